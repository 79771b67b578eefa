// ferrolune-story: story script sources to one script package.
//
//   ferrolune-story --out FILE SOURCE...
//       Compiles each source (docs/story.md) and writes the package FILE, one entry a source
//       named after it without its extension. A fault names the source and line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "story/StoryScriptCompiler.h"

int main(int argc, char** argv)
{
    std::string out;
    std::vector<story_tool::StorySource> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "ferrolune-story: cannot read %s\n", arg.c_str());
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({arg, text.str()});
    }
    if (out.empty() || sources.empty()) {
        std::fputs("usage: ferrolune-story --out FILE SOURCE...\n", stderr);
        return 2;
    }
    std::vector<uint8_t> package;
    std::string error;
    if (!story_tool::CompileStoryPackage(sources, package, error)) {
        std::fprintf(stderr, "ferrolune-story: %s\n", error.c_str());
        return 1;
    }
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(package.data()), std::streamsize(package.size()));
    if (!file) {
        std::fprintf(stderr, "ferrolune-story: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
