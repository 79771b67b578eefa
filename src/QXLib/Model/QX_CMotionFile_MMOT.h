#pragma once
// MMOT motions: one track per bone (keyed translation, rotation quaternion, scale and a
// fourth keyed vector, plus a bind matrix and a frame count), named groups of entries and
// keyed vector sets. The reader binds to the file image in place.
//
// File (little-endian): 32 bytes the writers start with "MMOT", the name indices of the
// motion's first and second names at 32 and 36, 8 free bytes, then at 48 a table of 9
// sections {offset from the file start, record count, 8 free bytes}: tracks (224 bytes),
// key ranges (16), keys (32), groups (32), group entries (32), vector sets (32), vectors
// (32), name table (16) and the string pool (bytes). See docs/formats3d.md.
//
// The whole file is checked when bound (extents, names, key, entry and vector runs, group
// entries naming existing vector sets, ascending key frames); a refused file is reported
// through the continue-error path and reads as empty. Accessors check their arguments.
#include "QXLib/Model/QX_CMotionFile.h"

#include <cstdint>
#include <vector>

class QX_CMotionFile_MMOT : public QX_CMotionFile {
public:
    static constexpr int kSectionCount = 9;
    static constexpr uint32_t kHeaderSize = 48 + kSectionCount * 16;
    enum Section : int { kTracks = 0, kKeyRanges, kKeys, kGroups, kGroupEntries, kVectorSets, kVectors, kNameTable, kStringPool };
    static const uint32_t kRecordSize[kSectionCount];

    QX_CMotionFile_MMOT() = default;
    ~QX_CMotionFile_MMOT() override = default;

    int Bind(const void* file, uint32_t size) override;
    int32_t GetTrackCount() const override { return Count(kTracks); }
    uint32_t GetTrackFrameCount(int32_t track) const override;
    int GetTrackMatrix(int32_t kind, int32_t track, uint32_t frame, float out[16]) override;
    int32_t GetGroupCount() const override { return Count(kGroups); }
    const char* GetGroupName(int32_t group) const override;
    int32_t GetGroupWord(int32_t group) const override;
    int32_t GetGroupTail(int32_t group) const override;
    int32_t GetGroupEntry(int32_t group, int32_t n) const override;
    int32_t GetVectorSetCount() const override { return Count(kVectorSets); }
    int32_t GetVectorSetWord(int32_t ignored, int32_t set) const override;
    float GetVectorValue(int32_t code, int32_t set, int32_t n) const override;
    const char* GetSecondName() const override;
    const char* GetFirstName() const override;

    // The class's own sampling behind GetTrackMatrix: channel 0 translation, 1 the fourth
    // vector, 2 rotation quaternion, 3 scale.
    int GetTrackKey(int32_t channel, int32_t track, uint32_t frame, float out[4]);
    bool IsBound() const { return m_file != nullptr; }

private:
    struct Cursor {
        uint32_t lastKey;
        uint32_t lastFrame;
    };

    int32_t Count(int section) const { return m_file ? int32_t(m_count[section]) : 0; }
    const uint8_t* Record(int section, uint32_t i) const;
    const char* Name(uint32_t nameIndex) const;
    const uint8_t* Track(int32_t track) const;
    const char* Check(const uint8_t* file, uint32_t size);
    void Clear();

    const uint8_t* m_file = nullptr;
    const uint8_t* m_header = nullptr;
    const uint8_t* m_table = nullptr;
    const uint8_t* m_section[kSectionCount] = {};
    uint32_t m_count[kSectionCount] = {};
    std::vector<Cursor> m_cursors;   // track x 4 channels
};

class QX_CMotionFileFactory_MMOT : public QX_CMotionFileFactory {
public:
    QX_CResourceItem* Create() override { return new QX_CMotionFile_MMOT; }
};
