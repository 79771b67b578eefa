#pragma once
// Whether a title is earned is worked out from the save record every time the title list is
// built; titles are never granted or stored one by one. A TitleQuery takes a few derived
// statistics once (Refresh: furniture kinds owned, all rooms open, all roster characters
// scouted, the best survival result) and then, for one title id and one mode, decides
// whether the title is earned and either counts it or builds its list row.
//
// Record fields read (byte offsets of the 715,904-byte record): the menu and online flags
// at 211,424 and 211,428; the play counters from 211,432 (random play, Run, Dodge,
// Basket, Didaz, then per character); the fans at 190,928 and the lifetime points at
// 211,696 (signed 64-bit); bit 2 of story-progress bytes 6, 13, 20 and 27; the first
// word of room records 1-4 (174,492 + 624 k); the furniture counts at 177,612; the scout
// flags at 192,406 + id; the result (int32 at +68) of the ten 92-byte survival run
// records at 209,890.
#include <cstdint>
#include <string>

namespace Scene::Common::UI {
struct UIAnimSequenceSet;
}

namespace Scene::Profile {

class TitlePlate;
class game_TitleElement;
struct TitleRecord;

enum TitleQueryMode : int32_t {
    kTitleQueryAll = 0,
    kTitleQueryUnearned = 1,
    kTitleQueryEarned = 2,
    kTitleQueryCountEarned = 10,   // builds nothing; an earned title adds to the counts
};

// What a row is built from; the row copies it and owns the plate.
struct TitleEntryData {
    TitlePlate* plate = nullptr;
    std::string nameId;
    std::string conditionId;
    std::string argumentText;   // the character's name for per-character titles
    int32_t conditionNumber = 0;
    int64_t target = 0;
    int64_t current = 0;
    uint8_t chosen = 0;
    uint8_t hidden = 0;   // the title's character is not open yet: "KIV_Unknown" shows
};

// The offset of the survival run records and their layout, as the survival context keeps
// its local run ranking.
constexpr int32_t kSurvivalRunRecords = 209890;
constexpr int32_t kSurvivalRunRecordCount = 10;
constexpr int32_t kSurvivalRunRecordSize = 92;
constexpr int32_t kSurvivalRunResultOffset = 68;

class TitleQuery {
public:
    explicit TitleQuery(const Common::UI::UIAnimSequenceSet* sequenceSet) : m_sequenceSet(sequenceSet) {}

    // The derived statistics from the live record, once per list window.
    void Refresh();
    // The row of title `titleId` in that mode, or null (an id outside 0..65, a family
    // outside 0..14, a mode that leaves the title out, or the count-earned mode). The caller
    // owns the row.
    game_TitleElement* Build(int32_t titleId, int32_t mode);
    // What a row would be built from, without building it: whether the title is earned and
    // its texts and numbers (the plate left null). False for an id or family outside the
    // table.
    bool Evaluate(int32_t titleId, TitleEntryData* entry, bool* earned) const;
    // The same for a given row standing at `titleId`.
    bool EvaluateRow(const TitleRecord& row, int32_t titleId, TitleEntryData* entry, bool* earned) const;

    int32_t RoomsUnlocked() const { return m_roomsUnlocked; }
    int32_t AllScouted() const { return m_allScouted; }
    int32_t FurnitureKinds() const { return m_furnitureKinds; }
    int64_t BestSurvivalResult() const { return m_bestSurvivalResult; }
    uint8_t EarnedCount() const { return m_earnedCount; }
    int32_t EarnedBonusCount() const { return m_earnedBonusCount; }

private:
    const Common::UI::UIAnimSequenceSet* m_sequenceSet;
    int32_t m_roomsUnlocked = 0;
    int32_t m_allScouted = 0;
    int32_t m_furnitureKinds = 0;
    uint8_t m_earnedCount = 0;
    int32_t m_earnedBonusCount = 0;
    int64_t m_bestSurvivalResult = 0;
};

} // namespace Scene::Profile
