#pragma once
// The final result's sound packages beyond the scene's own banks: three lists of loaded
// packages, bound in order to sound slots 5, 21 and 22. The story scenes' manager behaves
// the same and shares this code.
#include <cstdint>
#include <vector>

class ResultSoundResourceManager {
public:
    static constexpr int32_t kLists = 3;
    static constexpr int32_t kNameBytes = 260;
    // The sound slot of each list.
    static constexpr int32_t kSlots[kLists] = {5, 21, 22};

    struct Entry {
        char name[kNameBytes] = {};
        int32_t fileBuffer = -1;  // the file-buffer id, -1 while not loaded
    };

    ResultSoundResourceManager() = default;
    virtual ~ResultSoundResourceManager();
    ResultSoundResourceManager(const ResultSoundResourceManager&) = delete;
    ResultSoundResourceManager& operator=(const ResultSoundResourceManager&) = delete;

    // Adds a package to list `list` (0..2); the name is cut to 259 bytes. False for another list.
    bool AddPackage(int32_t list, const char* name, int32_t fileBuffer);
    // For each list holding entries: the slot's sound bank made from the loaded buffers of
    // its entries (an entry whose buffer is missing or no package is left out). The number
    // of slots set up.
    int32_t SetUp();
    // Frees the file buffer of every loaded entry of the list and empties it.
    void ReleaseList(int32_t list);
    const std::vector<Entry>& GetList(int32_t list) const;

protected:
    // The entry of the list whose name is exactly `name`, or null.
    Entry* FindEntry(int32_t list, const char* name);

private:
    std::vector<Entry> m_lists[kLists];
};
