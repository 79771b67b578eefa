#pragma once
// The parts of the equipment screens: the status panel (five values, alone or compared with
// the values a candidate item would give), the part header (the five positions as tabs with
// the worn items' names, levels and icons and the move cursor), the pick list of one
// position's owned items and the small window of one item's techniques. The panel, the
// header and the ability window draw onto the hub's scene objects by their draw-hook word and
// index (parameter words 0 and 2); the list draws its rows where the screen says.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"

class GAME_CETCObjParam;
class Survival_KeyManager;
namespace Scene::Common::UI {
template <class Item>
class BasicListCursor;
}
class game_EquipmentData;
struct Survival_Equipment;

// A text at (x, y) at the object's depth and layer, through the list painter.
void DrawEquipText(const GAME_CETCObjParam& object, const char* textId, float x, float y, float size, uint32_t colour,
                   int32_t number, int32_t verticalAlign, int32_t horizontalAlign);

class SurvivalStatusPanel {
public:
    enum Mode : int32_t { kCompare = 0, kCurrent = 1, kPlain = 2 };
    static constexpr int32_t kHeaderWord = 13, kValueWord = 1, kDeltaWord = 2;
    static constexpr int32_t kNothing = -1;  // a compare value with nothing to compare

    void Clear();
    // Current values, nothing to compare.
    void SetStatus(const SurvivalUI::Status& status);
    void SetCurrent(const SurvivalUI::Status& status) { current = status; }
    void SetCompare(const SurvivalUI::Status& status) { compare = status; }
    void ClearCompare();
    void DrawTexts(const GAME_CETCObjParam& object) const;

    bool visible = false;
    int32_t mode = kCompare;
    SurvivalUI::Status current;
    SurvivalUI::Status compare;
};

struct SurvivalPartEntry {
    char name[32] = {};  // the item's name text id; empty: no item
    char icon[32] = {};  // its icon image name without ".hip"
    uint8_t rarity = 0;
    uint8_t level = 0;   // enhance level; 0 not enhanced
};
using SurvivalPartEntries = std::array<SurvivalPartEntry, 5>;

class SurvivalEquipPartHeader {
public:
    static constexpr int32_t kNameWord = 6, kIconWord = 7, kCursorWord = 8, kTitleWord = 15;
    static constexpr uint32_t kFilterColour = 0xFFFF911Cu;

    void SetParts(const SurvivalPartEntries& entries, uint8_t selected);
    static void ClearPartEntries(SurvivalPartEntries& entries) { entries = SurvivalPartEntries{}; }
    // The entries of five items by position (null: an empty position), named from the tables.
    static SurvivalPartEntries EntriesOf(const SurvivalEquipLoadout::Slots& items, const game_EquipmentData& tables);
    // The text of an empty position.
    static const char* PlaceholderOf(int32_t position);
    void DrawTexts(const GAME_CETCObjParam& object) const;

    bool visible = false;
    SurvivalPartEntries entries{};
    uint8_t selectedPart = 0;
    bool cursorVisible = true;
    int32_t filterApplied = 0;
};

class SurvivalItemAbilityWindow {
public:
    static constexpr int32_t kTitleWord = 10, kRowWord = 11, kLevelWord = 12;
    struct Block {
        char title[32] = {};
        char rowText[3][32] = {};
        uint8_t level[3] = {};
    };

    void Open(const Block& block, std::function<void()> onClose, Survival_KeyManager* keys,
              std::function<void(uint8_t row)> onDecide, uint8_t rowCount);
    void Update();
    void DrawTexts(const GAME_CETCObjParam& object) const;
    // Closes without a sound; onClose must be set.
    void CloseQuietly();
    // The block of an item: its name and its techniques up to the first the tables lack.
    static Block BlockOf(const Survival_Equipment& item, const game_EquipmentData& tables, uint8_t* rowCount);

    bool open = false;
    Block block;
    std::function<void()> onClose;
    Survival_KeyManager* keys = nullptr;
    std::function<void(uint8_t)> onDecide;
    uint8_t cursor = 0;
    uint8_t rowCount = 0;
    int32_t cursorShown = 0;
};

// A bar of level pips: small squares, the first `filled` coloured by the state (0 white,
// 1 yellow, 2 red; any other state leaves them out), the rest grey.
class SurvivalLevelPips {
public:
    void Draw(const GAME_CETCObjParam& object) const;

    bool shown = false;
    uint32_t filled = 0;
    uint32_t total = 0;
    float spacing = 0.0f;  // the pip step before the 2/3 screen factor
    int32_t state = 0;
};

struct TechniqueDetailRow {
    char name[32] = {};
    uint8_t total = 0;
    uint8_t reserved = 0;
    uint8_t positions[5] = {};  // the level each position gives, HEAD to FEET
};

// The loadout's techniques with what each position gives and a pip bar per row, under a row
// cursor. The equipment screen keeps one built; nothing in the hub fills it, so only its
// title and the move icon of row 0 show.
class SurvivalTechniqueWindow {
public:
    static constexpr int32_t kNameWord = 200, kPositionWord = 201, kTotalWord = 202, kPipsWord = 203,
                             kCursorWord = 204, kTitleWord = 205;
    static constexpr int32_t kRows = 15;

    SurvivalTechniqueWindow();
    ~SurvivalTechniqueWindow();
    void Update();
    // Every object by its draw-hook word, open or not.
    void DrawTexts(const GAME_CETCObjParam& object) const;

    bool open = false;
    std::vector<TechniqueDetailRow> rows;
    int32_t selectedRow = 0;
    std::function<void()> onClose;
    std::function<void(int32_t row)> onDecide;
    std::unique_ptr<Scene::Common::UI::BasicListCursor<uint8_t>> cursor;
    std::array<SurvivalLevelPips, kRows> pips;
    Survival_KeyManager* keys = nullptr;
};

class SurvivalEquipListWindow {
public:
    using OnSerial = std::function<void(uint32_t serial)>;
    using OnSort = std::function<void(uint32_t serial, SurvivalScrollView::Position position)>;
    static constexpr int32_t kVisibleRows = 7;
    static constexpr int32_t kFavouriteKey = 17, kAbilityKey = 15, kSortKey = 11;

    SurvivalEquipListWindow(const game_EquipmentData* tables, SurvivalItemAbilityWindow* abilityWindow,
                            Survival_KeyManager* keys);
    ~SurvivalEquipListWindow();
    SurvivalEquipListWindow(const SurvivalEquipListWindow&) = delete;
    SurvivalEquipListWindow& operator=(const SurvivalEquipListWindow&) = delete;

    // Opens on the worn item (the last of the items with the equipped flag), then on the
    // saved position (a last index of 0 keeps it).
    void Open(const std::vector<Survival_Equipment*>& items, OnSerial decide, std::function<void()> back,
              OnSerial rowSelected, OnSerial key17, OnSerial key15, OnSort key11,
              SurvivalScrollView::Position savedPosition, bool playSound, Survival_KeyManager* keyManager);
    void Update();
    void Draw(float depth, int32_t layer);
    // Closed, the back callback run, the rows released, the callbacks dropped.
    void Close();
    void SetFavourite(uint32_t serial, uint8_t flag);
    // The serial of the row under the cursor (0 for none).
    uint32_t CursorSerial() const;

    int32_t visibleRows = kVisibleRows;
    const game_EquipmentData* tables;
    SurvivalItemAbilityWindow* abilityWindow;
    SurvivalScrollView list;
    Survival_KeyManager* keys;
    bool open = false;
    OnSerial onDecide;
    std::function<void()> onBack;
    OnSerial onRowSelected;
    OnSerial onKey17;
    OnSerial onKey15;
    OnSort onKey11;
    std::vector<EquipListRow> rows;
};
