// ferrolune-save DESCRIPTION.json DATA_HOME [CATALOGUE_SOURCE]: writes the save folder that
// DESCRIPTION.json describes (tools/save/SaveFolderWriter.h) under DATA_HOME, the folder the
// game is then started with as its XDG_DATA_HOME. The furniture catalogue source defaults to
// the test content set's.
#include <cstdio>
#include <string>
#include <vector>

#include "content/ContentFolderWriter.h"
#include "save/SaveFolderWriter.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: ferrolune-save DESCRIPTION.json DATA_HOME [CATALOGUE_SOURCE]\n");
        return 2;
    }
    const std::string catalogue = argc == 4 ? argv[3] : "content/test/src/clubroom/catalogue.json";
    std::vector<uint8_t> description, source;
    std::string error;
    if (!content_tools::ReadWholeFile(argv[1], description, &error) ||
        !content_tools::ReadWholeFile(catalogue, source, &error) ||
        !save_tools::WriteSaveFolder(std::string(description.begin(), description.end()),
                                     std::string(source.begin(), source.end()), argv[2], &error)) {
        std::fprintf(stderr, "ferrolune-save: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
