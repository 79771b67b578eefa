// ferrolune-movieclip OUT.wmv [frames [width height]]: writes the test pattern clip.
#include "movie/MovieClipWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Exits with 2 when the output path is missing and with 1 when the write fails, so a calling
// script can tell the two apart.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.wmv [frames [width height]]\n", argv[0]);
        return 2;
    }
    movie_tools::ClipShape shape;
    if (argc >= 3)
        shape.frames = std::atoi(argv[2]);
    // A width with no height after it is ignored: with argc 4 the shape keeps its own default
    // size.
    if (argc >= 5) {
        shape.width = std::atoi(argv[3]);
        shape.height = std::atoi(argv[4]);
    }
    std::string error;
    if (!movie_tools::WriteClip(argv[1], shape, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
