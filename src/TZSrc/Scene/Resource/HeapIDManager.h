#pragma once
// Hands out file-buffer slot numbers to scenes that load a changing set of files: ids
// first .. first + count - 1, one bit each, lowest free id first.
#include <cstdint>
#include <memory>

namespace Scene::Common::ResourceManagement {

class HeapIDManager {
public:
    HeapIDManager(int32_t first, uint32_t count);
    virtual ~HeapIDManager();
    HeapIDManager(const HeapIDManager&) = delete;
    HeapIDManager& operator=(const HeapIDManager&) = delete;

    // The lowest free id; -1 and false when none is free.
    bool Alloc(int32_t* outId);
    // n ids one after the other, or false (nothing taken) when fewer than n are free.
    bool AllocMany(int32_t* outIds, int32_t n);
    // Frees an id this manager handed out; any other value (-1, another manager's range)
    // is ignored.
    void Free(int32_t id);
    // Frees every id of the array that is not -1; returns n.
    int32_t FreeMany(const int32_t* ids, int32_t n);
    int32_t FreeCount() const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace Scene::Common::ResourceManagement
