// ferrolune-testcontent: builds the runnable test content set.
//
//   ferrolune-testcontent --key KEYFILE --out DIR MANIFEST
//       Writes the generated sources (sound banks, images, tables) into DIR.sources and
//       then the content folder DIR from the manifest, as ferrolune-pack build does.
#include <cstdio>
#include <cstring>
#include <string>

#include "content/TestContent.h"

int main(int argc, char** argv)
{
    std::string key, out, manifest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc)
            key = argv[++i];
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (manifest.empty() && argv[i][0] != '-')
            manifest = argv[i];
        else
            manifest.clear(), key.clear();
    }
    if (key.empty() || out.empty() || manifest.empty()) {
        std::fputs("usage: ferrolune-testcontent --key KEYFILE --out DIR MANIFEST\n", stderr);
        return 2;
    }
    std::string error;
    if (!content_tools::BuildTestContent(manifest, key, out, &error)) {
        std::fprintf(stderr, "ferrolune-testcontent: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
