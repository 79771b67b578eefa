#pragma once
// Writes a small movie of a known pattern: each frame is four flat quadrants whose
// top-left colour tells the frame number, and the sound is a sine tone. The container is
// ASF with WMV2 video and WMA2 sound, which the Debian ffmpeg libraries both write and
// read. Flat areas survive the lossy codecs, so a reader can check the centre of each
// quadrant against PatternColor within a small tolerance.
#include <cstdint>
#include <string>
#include <vector>

namespace movie_tools {

struct ClipShape {
    int width = 64;          // multiples of 16
    int height = 48;
    int frames = 10;
    int framesPerSecond = 10;
    bool sound = true;
    int sampleRate = 44100;  // stereo
    double toneHz = 440.0;
};

// Quadrant 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right; colour 0xRRGGBB.
uint32_t PatternColor(int frame, int quadrant);
// The colour of pixel (x, y) of a frame.
uint32_t PatternPixel(const ClipShape& shape, int frame, int x, int y);
// The centre pixel of a quadrant (where checks sample).
void QuadrantCentre(const ClipShape& shape, int quadrant, int* x, int* y);

// Writes the clip to `path`. False with a message when the libraries refuse.
bool WriteClip(const std::string& path, const ClipShape& shape, std::string* error);
// The same clip as bytes (written through a temporary file beside `scratchFolder`).
bool MakeClipBytes(const std::string& scratchFolder, const ClipShape& shape, std::vector<uint8_t>& bytes,
                   std::string* error);

} // namespace movie_tools
