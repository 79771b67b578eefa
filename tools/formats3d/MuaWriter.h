#pragma once
// Writes MUA models from a description: skeletons of nodes with keyed channels, meshes with
// their vertices and sub-meshes, materials with texture stages, keyed stage values and
// vectors, extra names and triples. Each stage gets its own texture reference (the stage and
// reference tables run in parallel). With `companion`, the vertices and indices go into a
// companion image instead of the main file.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace formats3d_tools {

struct Key {
    float v[4] = {0, 0, 0, 0};
    uint32_t frame = 0;
};

// A key at a frame with its four values.
Key KeyAt(uint32_t frame, float a, float b, float c, float d);

struct MuaVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float tangent[3] = {0, 0, 0};
    float uv0[2] = {0, 0};
    float uv1[2] = {0, 0};
    uint32_t colour = 0xFFFFFFFF;
    float blendIndex[3] = {0, 0, 0};
    float blendWeight[3] = {0, 0, 0};
};

struct MuaSubMesh {
    int32_t word = 0;
    std::vector<uint16_t> indices;
    int32_t tail = 0;
    std::vector<int32_t> entries;   // written when the revision is above 17
};

struct MuaMesh {
    std::string name;
    float value31 = 0, value32 = 0;   // the floats at 0 and 4
    int32_t word = 0;
    float values13[4] = {0, 0, 0, 0};    // codes 13-16
    float arrays[3][8] = {};             // codes 17-19
    float values20[11] = {};             // codes 20-30
    uint32_t code33 = 0;
    std::vector<MuaVertex> vertices;
    std::vector<MuaSubMesh> subMeshes;
};

struct MuaNode {
    std::string name;
    int32_t word13 = 0;
    float values[9] = {};    // codes 4-12
    float value44 = 0;       // codes 14-16
    int32_t words[4] = {0, -1, -1, -1};   // codes 0-3: 1 parent, 2 first child, 3 next sibling
    float matrices[3][16] = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    uint32_t frameCount = 0;
    std::vector<Key> channels[4];   // 0 translation, 1 fourth vector, 2 rotation, 3 scale
};

struct MuaSkeleton {
    int32_t word19 = 0, word17 = 0, word18 = 0;
    std::vector<MuaNode> nodes;
};

struct MuaStage {
    int32_t kind = 0;
    std::string texture;
    std::vector<Key> keys;
};

struct MuaMaterial {
    int32_t word = 0;
    float values[13] = {};
    std::vector<std::array<float, 4>> vectors;
    bool tailFromVectors = true;   // the word at 64 = the vector count
    int32_t tail = 0;              // used when tailFromVectors is false
    std::vector<MuaStage> stages;
};

struct MuaModel {
    uint32_t version = 1006;
    uint32_t revision = 18;
    std::vector<MuaSkeleton> skeletons;
    std::vector<MuaMesh> meshes;
    std::vector<MuaMaterial> materials;
    std::vector<std::string> extras;
    std::vector<std::array<int32_t, 3>> triples;
};

// The file image; with `companion`, *companion receives the vertex and index image and the
// main image carries no vertices or indices.
std::vector<uint8_t> WriteMua(const MuaModel& model, std::vector<uint8_t>* companion = nullptr);

// The (offset, count) entry of a section of a written image, and its patching, for tests
// that build inconsistent files.
uint32_t MuaSectionOffset(const std::vector<uint8_t>& image, int section);
uint32_t MuaSectionCount(const std::vector<uint8_t>& image, int section);

} // namespace formats3d_tools
