#pragma once
// One image file made into a texture list of its own (a static list of one texture, sized
// to the image and uploaded): how the start-up's fonts and the consumer layer's image sets
// turn loaded image files into drawable textures.
#include <cstdint>
#include <string>

// The platform class generator's image kinds.
constexpr int32_t kImageKindHip = 0;
constexpr int32_t kImageKindDds = 2;

// The texture-list handle, or -1 with the reason in `why`. `data` must outlive the list
// (the image keeps pointing into it).
int32_t GAME_MakeImageTexture(int32_t imageKind, const uint8_t* data, uint32_t size, float* width, float* height,
                              std::string* why);
