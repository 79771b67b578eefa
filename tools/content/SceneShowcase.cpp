/*
 * Builds the solid images and the two sprite layouts that draw them, each part picking its image
 * by index from its own layout's names.
 */
#include "content/SceneShowcase.h"

namespace content_tools {

namespace {

// Only x is set: source origin and destination y keep JonPart's defaults.
formats2d_tools::JonPart Part(float x, float size, float destination, int32_t texture)
{
    formats2d_tools::JonPart p;
    p.source[2] = p.source[3] = size;
    p.destination[0] = x;
    p.destination[2] = p.destination[3] = destination;
    p.texture = texture;
    return p;
}

} // namespace

std::vector<ShowcaseImage> ShowcaseImages()
{
    // Sizes must match the source sizes given to Part below, 32, 32 and 16, so that a part covers
    // its whole image.
    return {{"fl_red.hip", 32, 0xFFE04030u}, {"fl_blue.hip", 32, 0xFF3060E0u}, {"fl_green.hip", 16, 0xFF40C060u}};
}

std::vector<formats2d_tools::JonLayout> ShowcaseLayouts()
{
    formats2d_tools::JonLayout parts;
    parts.names = {"fl_red.png", "fl_blue.png"};
    parts.parts.push_back(Part(0.0f, 32.0f, 64.0f, 0));
    formats2d_tools::JonPart blue = Part(64.0f, 32.0f, 64.0f, 1);
    blue.blend = 1;
    blue.alpha = 0.5f;
    parts.parts.push_back(blue);
    formats2d_tools::JonLayout square;
    square.names = {"fl_green.png"};
    // Texture 0 again, as names restart per layout; 16 texels stretch to 80, five times.
    square.parts.push_back(Part(0.0f, 16.0f, 80.0f, 0));
    return {parts, square};
}

} // namespace content_tools
