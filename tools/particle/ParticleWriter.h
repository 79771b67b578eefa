#pragma once
// Writes particle banks: the records, curves and names files of a bank's data package, and
// the package itself, in the layout the game reads. Tests and the test content set build
// their particle fixtures with it.
#include <cstdint>
#include <string>
#include <vector>

#include "QXLib/Particle/ParticleData.h"

namespace particle_tools {

// One record with its own look, emitter and motion blocks. Child links name other records
// of the bank by index (-1 none). The blocks' pointer fields are ignored.
struct RecordDesc {
    std::string name;
    uint32_t flags = 0;
    uint32_t flags2 = 0;
    uint32_t countMax = 1, countMin = 1;
    uint32_t lifeMax = 0, lifeMin = 0;
    uint32_t delayMax = 0, delayMin = 0;
    uint32_t birthDelay = 0;
    uint32_t interval = 0;
    uint32_t deathDelay = 0;
    ParticleAnimeData anime;
    ParticleEmitData emit;
    ParticleMoveData move;
    int32_t birthChild = -1;
    int32_t intervalChild = -1;
    int32_t deathChild = -1;
};

struct BankDesc {
    std::vector<RecordDesc> records;
    std::vector<std::vector<PointAnimeKey>> curves;
};

// Records file: header, the records (72 bytes each), then each record's look, emitter and
// motion blocks in record order.
std::vector<uint8_t> WriteRecordsFile(const BankDesc& bank);
std::vector<uint8_t> WriteCurvesFile(const BankDesc& bank);
// Names longer than 31 characters are written whole up to 32 bytes (no terminator then).
std::vector<uint8_t> WriteNamesFile(const BankDesc& bank);

// Byte offsets inside the records file written for a bank of `recordCount` records.
uint32_t RecordOffset(uint32_t index);
uint32_t AnimeOffset(uint32_t recordCount, uint32_t index);
uint32_t EmitOffset(uint32_t recordCount, uint32_t index);
uint32_t MoveOffset(uint32_t recordCount, uint32_t index);

// The data package (entries "records", "curves", "names" in that order). False with a
// message when a child link names no record of the bank or the package cannot be built.
bool BuildDataPackage(const BankDesc& bank, std::vector<uint8_t>& out, std::string* error);
// An image package of one entry holding `image` (a HIP or DDS file).
bool BuildImagePackage(const std::vector<uint8_t>& image, std::vector<uint8_t>& out, std::string* error);
// Builds a package from the three particle files as given (for tests of broken files).
bool BuildDataPackageFromFiles(const std::vector<uint8_t>& records, const std::vector<uint8_t>& curves,
                               const std::vector<uint8_t>& names, std::vector<uint8_t>& out, std::string* error);

} // namespace particle_tools
