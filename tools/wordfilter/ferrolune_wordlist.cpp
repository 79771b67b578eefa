// ferrolune-wordlist: writes the program's banned-word table from the word list's sources.
//
//   ferrolune-wordlist --output TABLE.cpp SOURCE...
//
// The sources are read in order (their format: WordListSource.h); the first fault stops
// it with "file:line: reason" on stderr and exit code 1, and no table is written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WordListSource.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: ferrolune-wordlist --output TABLE.cpp SOURCE...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output" && i + 1 < argc)
            output = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage();
        else
            sources.push_back(arg);
    }
    if (output.empty() || sources.empty())
        return Usage();

    wordlist::CompiledList list;
    for (const std::string& source : sources) {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        wordlist::SourceError error;
        if (!wordlist::ReadWordListSource(text.str(), source, &list, &error)) {
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
            return 1;
        }
    }
    if (list.entries.empty()) {
        std::fprintf(stderr, "%s: the sources hold no entry\n", sources.front().c_str());
        return 1;
    }

    // Written beside and renamed, so that a stopped run never leaves half a table.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << wordlist::WriteBannedWordTable(list);
        if (!out.flush()) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot be written (%s)\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
