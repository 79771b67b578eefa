#pragma once
// Writes JON sprite layouts (see src/QXLib/Layout/QX_CCollision_JON.h).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace formats2d_tools {

struct JonPart {
    float source[4] = {0, 0, 0, 0};        // x, y, width, height in texture pixels
    float destination[4] = {0, 0, 0, 0};   // x, y, width, height
    int32_t wordA = 0;
    float valueA = 0;
    float alpha = 1;
    int32_t blend = 0;
    float angle = 0;                       // radians
    float pivotX = 0;
    float pivotY = 0;
    int32_t texture = 0;
    int32_t wordB = 0;
    int32_t wordC = 0;
    int32_t wordD = 0;
};

struct JonPoint {
    float x = 0;
    float y = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

struct JonLayout {
    std::vector<std::string> names;                 // at most 31 characters each
    std::vector<std::array<uint8_t, 52>> recordsA;  // passed through
    std::vector<JonPart> parts;
    std::vector<std::array<uint8_t, 308>> recordsC; // passed through
    std::vector<std::vector<JonPoint>> pointLists;
};

// The file. False with a message for a name that does not fit, more than 65535 records of
// one kind or more than 252 point lists.
bool WriteJon(const JonLayout& layout, std::vector<uint8_t>& out, std::string* error);

} // namespace formats2d_tools
