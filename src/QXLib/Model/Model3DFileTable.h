#pragma once
// The 3D model file table: the pool of model-object instances that scene objects reserve,
// and the names of the loaded 3D-object models and motions (file name without extension,
// compared case-sensitively) with their resource handles. Also the name nodes the pack
// loaders use.
#include "QXLib/Core/CHashTable.h"

#include <cstdint>
#include <memory>

// A file name without extension (at most 31 characters) and a resource handle.
class Eff3DFileNameHashNode : public CHashNodeC32BYTE {
public:
    int32_t handle = -1;
};

class Eff3DFileNameHashNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new Eff3DFileNameHashNode; }
};

// A loaded model or motion file for the loader's caller: the file name (with extension) and
// its handles.
class C3DModelInitListNode : public QX_ListNode {
public:
    char name[32] = {};
    int32_t handle = -1;
    int32_t secondHandle = -1;
};

// A key that points at a C string (no copy): equal when the strings are equal ignoring ASCII
// case; the hash sums the upper-cased first, middle (length / 2) and last characters as
// signed bytes (an empty or null string hashes to 0).
class CHashKeyC8P : public CHashKey {
public:
    CHashKeyC8P() = default;
    explicit CHashKeyC8P(const char* t) : text(t) {}
    int IsEqual(const CHashKey* other) const override;
    int32_t GetHash() const override;

    const char* text = nullptr;
};

class CHashNodeC8P : public CHashNode {
public:
    CHashKeyC8P* GetKey() override { return &key; }
    CHashKeyC8P key;
};

// A package entry's name and the handle made from it.
class TZFileHashNode : public CHashNodeC8P {
public:
    int32_t handle = -1;
};

class TZFileHashNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new TZFileHashNode; }
};

class Model3DFileTable {
public:
    static constexpr uint32_t kNameBuckets = 63;

    static Model3DFileTable* GetInstance();

    Model3DFileTable();
    Model3DFileTable(const Model3DFileTable&) = delete;
    Model3DFileTable& operator=(const Model3DFileTable&) = delete;

    // n free slots, search start 0; 0 for n <= 0 (the slots are then gone).
    int Init(int32_t n);
    // The first free slot from the search start on, wrapping once; the search start moves
    // past it. -1 when every slot is in use. The slot is not marked.
    int32_t AcquireSlot();
    // 0 for a slot outside the table, else 1. Releasing also resets the slot's model
    // instance.
    int MarkSlotUsed(int32_t slot);
    int ReleaseSlot(int32_t slot);
    // The slot's instance handle (slot 0's for an index outside the table; -1 without slots).
    int32_t GetSlotHandle(int32_t slot) const;
    void SetSlotHandle(int32_t slot, int32_t handle);
    int32_t GetSlotCount() const { return m_count; }
    int32_t GetSearchStart() const { return m_next; }
    int IsSlotUsed(int32_t slot) const { return slot >= 0 && slot < m_count ? m_slots[slot].used : 0; }

    // Deletes every name of both tables (scene release).
    void ClearNames();
    CHashTable& ModelNames() { return m_modelNames; }
    CHashTable& MotionNames() { return m_motionNames; }
    // The handle under a file name (its extension is cut first); -1 when absent.
    int32_t FindModel(const char* fileName) const;
    int32_t FindMotion(const char* fileName) const;

private:
    struct Slot {
        int32_t used = 0;
        int32_t handle = -1;
    };
    std::unique_ptr<Slot[]> m_slots;
    int32_t m_count = 0;
    int32_t m_next = 0;
    CHashTable m_motionNames;
    CHashTable m_modelNames;
};

// Copies at most 127 characters into a 128-byte buffer, zero-fills the rest and sets byte
// 127 to 0; a null text leaves the buffer unchanged.
void CopyString128(char buffer[128], const char* text);
// Zeroes 64 bytes; returns the buffer.
void* ClearBuffer64(void* buffer);
