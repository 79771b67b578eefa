#pragma once
// Writes MMOT motions: tracks with keyed channels and bind matrices, named groups of entries
// and keyed vector sets, and the motion's two names.
#include "formats3d/MuaWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace formats3d_tools {

struct MmotTrack {
    float bind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    uint32_t frameCount = 0;
    std::vector<Key> channels[4];   // 0 translation, 1 fourth vector, 2 rotation, 3 scale
};

struct MmotGroup {
    int32_t word = 0;
    std::string name;
    std::vector<int32_t> entries;   // vector-set numbers; the word at 12 is their count
};

struct MmotVectorSet {
    std::vector<std::array<float, 4>> vectors;   // the word at 4 is their count
};

struct MmotMotion {
    std::string firstName = "motion";
    std::string secondName = "";
    std::vector<MmotTrack> tracks;
    std::vector<MmotGroup> groups;
    std::vector<MmotVectorSet> sets;
};

std::vector<uint8_t> WriteMmot(const MmotMotion& motion);

} // namespace formats3d_tools
