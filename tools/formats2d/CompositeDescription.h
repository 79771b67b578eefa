#pragma once
// A composite image described for the tools: its size, the HIP files of its parts and the
// paint commands, one per line:
//   size WIDTH HEIGHT
//   part FILE               (parts are numbered from 0 in order; FILE relative to the
//                            description's folder)
//   paint PART X Y BLEND    (blend 0 copy, 17 copy leaving clear runs out, else blend)
// Blank lines and lines starting with '#' are ignored. The game itself builds composites
// in code; this text form lets the tools paint and inspect them.
#include "formats2d/ImageExport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace formats2d_tools {

struct CompositeDescription {
    struct Paint {
        int32_t part = 0;
        int32_t x = 0;
        int32_t y = 0;
        uint32_t blend = 0;
    };
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::string> parts;
    std::vector<Paint> paints;
};

bool ParseCompositeDescription(const std::string& text, CompositeDescription& out, std::string* error);
std::string FormatCompositeDescription(const CompositeDescription& description);

// Paints the composite with the game's composite texture onto a transparent black canvas.
// `partFiles` are the parts' file bytes in part order.
bool PaintComposite(const CompositeDescription& description, const std::vector<std::vector<uint8_t>>& partFiles,
                    RgbaImage& out, std::string* error);

} // namespace formats2d_tools
