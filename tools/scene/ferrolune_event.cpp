// ferrolune-event SOURCE OUTPUT: compiles an event-program source into an "EVP0" container.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "scene/EventProgramWriter.h"

// Reads the whole source file into memory, parses it into commands and writes their encoded bytes
// to the output path. Wrong usage exits with 2, and a read, parse or write failure with 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ferrolune-event SOURCE OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ferrolune-event: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<scene_tools::EventCommand> commands;
    std::string error;
    if (!scene_tools::ParseEventSource(source, argv[1], commands, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = scene_tools::WriteEventProgram(commands);
    // Opened only after parsing succeeds, because truncation would otherwise destroy an existing
    // output on a faulty source.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Writes are buffered, so the flush is what brings a late disk error into the stream state
    // before success is returned.
    if (!out.flush()) {
        std::fprintf(stderr, "ferrolune-event: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
