#pragma once
// The background stage table: one row of seven names per 3D background id (match, result,
// title and test stages). Field 0 is the file stem the name builders use; fields 3 and 4
// hold a four-letter code in upper and lower case; the others are names the background
// and stage code reads.
#include <cstdint>

struct BGData {
    static constexpr int kFieldCount = 7;
    static constexpr int kNameSize = 32;
    char name[kFieldCount][kNameSize];
};

constexpr int32_t BG_DATA_COUNT = 128;

// The table: 128 records; ids 0 to 33 are filled, the rest are empty.
const BGData* GetBGDataTable();

// Each builder writes into `destination` (at least 64 bytes) or, when it is null, into a
// static 64-byte buffer of its own, and returns it. The result is cut to 63 characters.
// An id without a row (above 33, negative or past the table) gives an empty stem.
char* MakeBGPackName(char* destination, int32_t id, int32_t unused);      // "bg_" + stem + ".pac"
char* MakeBGImagePackName(char* destination, int32_t id, int32_t unused); // "bg_" + stem + "_img.pac"
char* MakeBGVertexPackName(char* destination, int32_t id, int32_t unused);// "bg_" + stem + "_vtx.pac"
char* MakeBGCollisionName(char* destination, int32_t id, int32_t unused); // "bg_" + stem + "_col.fod"
char* MakeBGJsonName(char* destination, int32_t id, int32_t unused);      // stem + ".json"
