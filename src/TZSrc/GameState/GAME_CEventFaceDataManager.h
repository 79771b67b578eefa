#pragma once
// Which characters' face images an event needs: up to five {code, id} entries.
#include <cstdint>

struct EventFaceEntry {
    char code[32];
    int32_t id;
};

class GAME_CEventFaceDataManager {
public:
    static constexpr int32_t kEntryCount = 5;

    static GAME_CEventFaceDataManager* GetInstance();

    // Count 0, every entry empty.
    void Clear();
    // Entry n; entry 0 for n outside 0..4.
    const EventFaceEntry* GetEntry(int32_t n) const;
    int32_t GetCount() const { return count; }
    // Adds the face of a character named by its upper-case code ("EX" stands for the code
    // "ex"). Ignored when five entries are listed, when the name is no character's code, or
    // when the same code and id are listed already. Returns 1 when an entry was added.
    int AddFace(const char* name, int32_t id);

    int32_t count = 0;
    EventFaceEntry entries[kEntryCount] = {};

private:
    GAME_CEventFaceDataManager() = default;
};
