/*
 * Draws and drives the windows of the equipment screen: status values, part tabs, one item's
 * techniques, a technique summary and the pick list. A DrawTexts method takes one scene object at
 * a time: its draw-hook word selects the kind of content, its index selects the row. Item data is
 * first copied from the tables into fixed-size entries, and drawing reads those copies. The
 * windows that take input poll the key manager in Update and answer through callbacks, which they
 * drop when they close. Without a key manager their Update handles no decide or back key.
 */
#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/UI/ListCursor.h"

namespace {

// Alpha, red, green and blue from the top byte down, so kRed is full alpha with full red.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kYellow = 0xFFFFFF00u;
// The glyph colours leave the top byte zero, unlike the colours above.
constexpr uint32_t kGlyphGrey = 0x7F7F7Fu, kGlyphWhite = 0xFFFFFFu;
constexpr uint32_t kUnclipped = 0;
constexpr float kTextSize = 40.0f;
constexpr char kMoveIcon[] = "Survival_MoveIcon.hip";

struct Point {
    float x, y;
};

// The object's origin through its world matrix.
Point ScreenPoint(const GAME_CETCObjParam& o) { return {o.world[12], o.world[13]}; }

// The value is not range checked here; callers test it before they use it as a subscript.
int32_t IndexOf(const GAME_CETCObjParam& o) { return o.paramWords[kSurvivalUserValueWord]; }

void Text(const GAME_CETCObjParam& o, const char* id, float dx, uint32_t colour, int32_t number, int32_t vertical,
          int32_t horizontal)
{
    const Point at = ScreenPoint(o);
    DrawEquipText(o, id, at.x + dx, at.y, kTextSize, colour, number, vertical, horizontal);
}

void Image(const GAME_CETCObjParam& o, const char* name, float x, float y, float scale)
{
    GetSurvivalListPainter().Image(name, x, y, o.GetDepth(), o.renderLayer, kWhite, scale, scale, kUnclipped, false);
}

// Zeroes the whole buffer and copies at most 31 bytes, so the result is terminated even when the
// id is longer: a 40-character id is cut to 31. A null id gives an empty string.
void CopyId(char (&out)[32], const char* id)
{
    std::memset(out, 0, sizeof out);
    if (id != nullptr)
        std::memcpy(out, id, strnlen(id, sizeof out - 1));
}

// The row of the status panel's object index: speed, power, stamina, guts, the fifth value.
constexpr int32_t kPanelRows[5] = {0, 2, 1, 3, 4};

} // namespace

void DrawEquipText(const GAME_CETCObjParam& o, const char* id, float x, float y, float size, uint32_t colour,
                   int32_t number, int32_t vertical, int32_t horizontal)
{
    // Fields not set below keep the defaults of HudTextParam.
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = o.GetDepth();
    p.layer = o.renderLayer;
    p.textId = id;
    p.size = size;
    p.colour = colour;
    p.number = number;
    p.verticalAlign = vertical;
    p.horizontalAlign = horizontal;
    GetSurvivalListPainter().Text(p);
}

// ---- Status panel ------------------------------------------------------------------------

void SurvivalStatusPanel::Clear()
{
    visible = false;
    mode = kCompare;
    current = compare = SurvivalUI::Status{};
}

void SurvivalStatusPanel::SetStatus(const SurvivalUI::Status& status)
{
    // SetCurrent would leave old compare values standing; here they are dropped too.
    current = status;
    ClearCompare();
}

// Fills with -1 and not 0, because 0 is a real value: with 50 now and 0 to compare, the panel
// shows a loss of 50.
void SurvivalStatusPanel::ClearCompare()
{
    for (int32_t& v : compare.values)
        v = kNothing;
}

void SurvivalStatusPanel::DrawTexts(const GAME_CETCObjParam& o) const
{
    if (!visible)
        return;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    if (word == kHeaderWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Stats_Header", kWhite);
        return;
    }
    const int32_t index = IndexOf(o);
    // This test guards both subscripts below, kPanelRows and the value arrays.
    if ((word != kValueWord && word != kDeltaWord) || index < 0 || index > 4)
        return;
    // Panel index 1 reads values[2] and index 2 reads values[1]; indices 0, 3 and 4 read their own
    // row.
    const int32_t row = kPanelRows[index];
    const int32_t v = current.values[row], c = compare.values[row];
    // Past the tests for "nothing", the values compare as unsigned.
    const uint32_t uv = uint32_t(v), uc = uint32_t(c);
    if (word == kValueWord) {
        const char* id = "Common_Numeric_Value";
        uint32_t colour = kWhite;
        int32_t number = v;
        // Compare mode shows the candidate's value in place of the current one. With 100 now, a
        // candidate of 120 shows 120 in yellow with the raise text, and 80 shows 80 in red with
        // the lower text. Equal values above 0 keep the plain numeric text in white.
        if (mode == kCompare) {
            number = c == kNothing ? v : c;
            if (c == kNothing || (v == 0 && c == 0))
                id = "DUNEX_Equipment_Neutral_Stats";
            else if (v == 0 || uc > uv)
                id = "DUNEX_Equipment_Raise_Stats";
            else if (uc < uv)
                id = "DUNEX_Equipment_Lower_Stats";
            // Without a candidate the colour must stay white: kNothing as unsigned is the largest
            // value and would count as a raise.
            if (c != kNothing)
                colour = uc < uv ? kRed : uc > uv ? kYellow : kWhite;
        } else if (mode == kCurrent && (v == 0 || v == kNothing)) {
            id = "DUNEX_Equipment_Neutral_Stats";
        }
        Text(o, id, 26.66668f, colour, number, 1, 1);
        return;
    }
    // The difference appears only for a real change, and in plain mode not at all. The larger
    // value is the one subtracted from, so the number is a plain amount: 100 against 80 gives 20
    // with the minus text.
    if (mode == kPlain || c == kNothing || c == v)
        return;
    if (uc < uv)
        Text(o, "DUNEX_Equipment_Minus_Stats", 33.333351f, kRed, int32_t(uv - uc), 1, 2);
    else
        Text(o, "DUNEX_Equipment_Plus_Stats", 33.333351f, kYellow, int32_t(uc - uv), 1, 2);
}

// ---- Part header -------------------------------------------------------------------------

void SurvivalEquipPartHeader::SetParts(const SurvivalPartEntries& list, uint8_t selected)
{
    entries = list;
    selectedPart = selected;
}

// Builds one entry per position. An item the tables lack keeps an empty name and icon but still
// gets its rarity and level, so DrawTexts shows the placeholder text with that level after it.
SurvivalPartEntries SurvivalEquipPartHeader::EntriesOf(const SurvivalEquipLoadout::Slots& items,
                                                       const game_EquipmentData& tables)
{
    SurvivalPartEntries list;
    ClearPartEntries(list);
    for (size_t i = 0; i < list.size(); ++i) {
        const Survival_Equipment* item = items[i];
        if (item == nullptr)
            continue;
        if (const EquipmentParam* param = tables.FindEquipment(item->equipmentId)) {
            CopyId(list[i].name, param->name_text_id);
            CopyId(list[i].icon, param->icon_image_name);
        }
        list[i].rarity = item->rarity;
        // Only the low byte is kept, so the entry holds 0 to 255.
        list[i].level = uint8_t(item->enhanceLevel & 0xFF);
    }
    return list;
}

const char* SurvivalEquipPartHeader::PlaceholderOf(int32_t position)
{
    // BODY and ARMS take the texts 03 and 02.
    static constexpr const char* kPlaceholders[5] = {"DUNEX_Equip_Part_01", "DUNEX_Equip_Part_03",
                                                     "DUNEX_Equip_Part_02", "DUNEX_Equip_Part_04",
                                                     "DUNEX_Equip_Part_05"};
    // A position outside 0 to 4 gives an empty text and not null, so the result can be used as a
    // string without a test.
    return position >= 0 && position < 5 ? kPlaceholders[position] : "";
}

void SurvivalEquipPartHeader::DrawTexts(const GAME_CETCObjParam& o) const
{
    if (!visible)
        return;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    if (word == kTitleWord) {
        // The same flag picks both text and colour, so the title changes as one while a filter is
        // on.
        GetSurvivalListPainter().BoxedText(o, filterApplied != 0 ? "DUNEX_Filter_Applied" : "DUNEX_Equip_Header",
                                           filterApplied != 0 ? kFilterColour : kWhite);
        return;
    }
    const int32_t e = IndexOf(o);
    // The index test comes before the entry is read, since entries has exactly five elements.
    if ((word != kNameWord && word != kIconWord && word != kCursorWord) || e < 0 || e > 4)
        return;
    const SurvivalPartEntry& entry = entries[size_t(e)];
    const Point at = ScreenPoint(o);
    if (word == kNameWord) {
        const char* name = entry.name[0] != '\0' ? entry.name : PlaceholderOf(e);
        // The mask folds the rarity into 0 to 3 for the colour table, so 5 would take colour 1.
        // The default number of HudTextParam is passed because a name has no number to show.
        Text(o, name, 0.0f, EquipScrollElement::kRarityColours[entry.rarity & 3], HudTextParam{}.number, 1, 0);
        if (entry.level > 0)
            GetSurvivalListPainter().TextAfter(at.x + 6.66667f, at.y, o.GetDepth(), o.renderLayer,
                                               "DUNEX_Equipment_Level", name, kYellow, entry.level, kTextSize);
    } else if (word == kIconWord) {
        // An empty icon name draws nothing. The joined string is a temporary that lives until the
        // Image call returns, so its pointer is valid for that call only.
        if (entry.icon[0] != '\0')
            Image(o, (std::string(entry.icon) + ".hip").c_str(), at.x, at.y, 5.0f);
    } else if (cursorVisible && e == selectedPart) {
        Image(o, kMoveIcon, at.x, at.y, 1.0f);
    }
}

// ---- Item ability window -----------------------------------------------------------------

void SurvivalItemAbilityWindow::Open(const Block& b, std::function<void()> close, Survival_KeyManager* keyManager,
                                     std::function<void(uint8_t)> decide, uint8_t rows)
{
    // The block is copied, so the window does not depend on the caller's block after opening.
    block = b;
    onClose = std::move(close);
    keys = keyManager;
    onDecide = std::move(decide);
    rowCount = rows;
    cursor = 0;
    // The row cursor starts hidden. This class only ever clears the field, so a caller that wants
    // the cursor sets it after Open.
    cursorShown = 0;
    open = true;
    PlaySurvivalSe("se402.wav");
}

SurvivalItemAbilityWindow::Block SurvivalItemAbilityWindow::BlockOf(const Survival_Equipment& item,
                                                                     const game_EquipmentData& tables,
                                                                     uint8_t* rowCount)
{
    Block b;
    if (const EquipmentParam* param = tables.FindEquipment(item.equipmentId))
        CopyId(b.title, param->name_text_id);
    // Counts the filled rows. Techniques 5, 0, 7 give one row at most: the 0 in the second slot
    // stops the loop, and the third is not looked at.
    uint8_t n = 0;
    // An empty slot (id 0) or a technique the tables lack ends the rows.
    for (; n < 3; ++n) {
        const TechniqueParam* technique = item.techniques[n] != 0 ? tables.FindTechnique(item.techniques[n]) : nullptr;
        if (technique == nullptr)
            break;
        // Rows are filled without gaps, so row n is technique slot n of the item, and the row
        // passed to onDecide can be used as that slot.
        CopyId(b.rowText[n], technique->name_text_id);
        b.level[n] = item.techniqueLevels[n];
    }
    *rowCount = n;
    return b;
}

// Handles one key per call, in the order up, down, decide, back. A held up or down key stops at
// the first or last row; only a fresh press wraps round to the other end.
void SurvivalItemAbilityWindow::Update()
{
    if (!open || keys == nullptr)
        return;
    int32_t move = 0;
    const int32_t last = int32_t(rowCount) - 1;
    if (keys->IsRepeat(SurvivalKey::kUp)) {
        if (cursor > 0 || keys->IsTrigger(SurvivalKey::kUp, SurvivalKey::kLockFrames))
            move = -1;
    } else if (keys->IsRepeat(SurvivalKey::kDown)) {
        if (int32_t(cursor) < last || keys->IsTrigger(SurvivalKey::kDown, SurvivalKey::kLockFrames))
            move = 1;
    } else if (keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        if (onDecide)
            onDecide(cursor);
        return;
    } else if (keys->IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        CloseQuietly();
        return;
    }
    // The count test prevents a division by zero for an item without techniques.
    if (move != 0 && rowCount > 0) {
        PlaySurvivalSe("se401.wav");
        // Adding rowCount keeps the sum from going negative: with 3 rows, up from row 0 gives (0 -
        // 1 + 3) % 3 = 2, and down from row 2 gives 0.
        cursor = uint8_t((cursor + move + rowCount) % rowCount);
    }
}

// Moves the callback to a local and clears the window before running it, so a callback that calls
// Open again keeps what it has just set. Without a callback only the state is cleared.
void SurvivalItemAbilityWindow::CloseQuietly()
{
    const std::function<void()> close = std::move(onClose);
    open = false;
    onClose = nullptr;
    onDecide = nullptr;
    if (close)
        close();
}

void SurvivalItemAbilityWindow::DrawTexts(const GAME_CETCObjParam& o) const
{
    if (!open)
        return;
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const int32_t e = IndexOf(o);
    if (word == kTitleWord) {
        Text(o, block.title, 0.0f, kWhite, HudTextParam{}.number, 1, 1);
        // The glyph is grey while the row cursor is shown and white otherwise.
        GetSurvivalListPainter().GlyphBeforeBoxed(o, "West", block.title, 8.0f, 4.0f,
                                                  cursorShown != 0 ? kGlyphGrey : kGlyphWhite);
    } else if (word == kRowWord && e >= 0 && e < 3) {
        Text(o, block.rowText[e], 0.0f, kWhite, HudTextParam{}.number, 1, 0);
        if (cursorShown != 0 && e == cursor)
            Image(o, kMoveIcon, 545.3336f, 510.6669f + float(e) * 40.00002f, 1.0f);
    } else if (word == kLevelWord && e >= 0 && e < 3 && block.level[e] != 0) {
        Text(o, "DUNEX_Technic_004", 0.0f, kWhite, block.level[e], 1, 2);
    }
}

// ---- Level pips and the technique window -----------------------------------------------

void SurvivalLevelPips::Draw(const GAME_CETCObjParam& o) const
{
    // Zero pips draw nothing, even when the bar is shown.
    if (!shown || total < 1)
        return;
    static constexpr uint32_t kStateColours[3] = {kWhite, kYellow, kRed};
    const Point at = ScreenPoint(o);
    // With total 5, filled 3 and state 1, pips 0 to 2 are yellow and pips 3 and 4 grey. A filled
    // count above total just colours the whole bar.
    for (uint32_t i = 0; i < total; ++i) {
        uint32_t colour = 0xFF464646u;
        if (i < filled) {
            // An unknown state would read past the colour table. Skipping the pip leaves its place
            // empty, because the position comes from i and the grey pips do not move up.
            if (state < 0 || state > 2)
                continue;
            colour = kStateColours[state];
        }
        // A spacing of 30 puts the pips 20 apart, so pip 2 is drawn 40 to the right of the object.
        GetSurvivalListPainter().Image("cmn_white.hip", at.x + float(i) * spacing * 0.666667f, at.y, o.GetDepth(),
                                       o.renderLayer, colour, 0.375f, 0.46875f, kUnclipped, false);
    }
}

// Constructor and destructor are defined here because the header only forward-declares the cursor
// type, and the unique_ptr needs the full type to delete it.
SurvivalTechniqueWindow::SurvivalTechniqueWindow() = default;
SurvivalTechniqueWindow::~SurvivalTechniqueWindow() = default;

// Does not look at open, so the caller decides when the window takes input. Cursor moves come
// first, then decide or back.
void SurvivalTechniqueWindow::Update()
{
    if (keys == nullptr)
        return;
    // Moves wait until the key lock has run out. Mode 0 leaves the input to the cursor itself;
    // other modes step it with left and right here.
    if (cursor && keys->lockCounter < 1) {
        if (cursor->mode == 0) {
            cursor->UpdateInput(GAME_MENU_PAD, "");
        } else {
            const int32_t last = cursor->Count() - 1;
            if (IsSurvivalKeyRepeat(SurvivalKey::kLeft)) {
                // A held key stops at either end; at the end only a fresh press is passed to
                // MoveBy.
                if (cursor->current > 0 || IsSurvivalKeyTrigger(SurvivalKey::kLeft))
                    cursor->MoveBy(-1);
            } else if (IsSurvivalKeyRepeat(SurvivalKey::kRight)) {
                if (cursor->current < last || IsSurvivalKeyTrigger(SurvivalKey::kRight))
                    cursor->MoveBy(1);
            }
        }
    }
    if (keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        if (onDecide)
            onDecide(selectedRow);
    } else if (keys->IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        // The callback runs on a copy and before the reset, so it still sees the selected row and
        // the cursor. Whatever it sets in the fields below is wiped afterwards, unlike in
        // CloseQuietly.
        const std::function<void()> close = onClose;
        if (close)
            close();
        open = false;
        selectedRow = 0;
        onClose = nullptr;
        onDecide = nullptr;
        cursor.reset();
    }
}

void SurvivalTechniqueWindow::DrawTexts(const GAME_CETCObjParam& o) const
{
    const int32_t word = o.paramWords[kSurvivalDrawHookWord];
    const int32_t r = IndexOf(o);
    if (word == kTitleWord) {
        GetSurvivalListPainter().BoxedText(o, "DUNEX_Technic_001", kWhite);
        return;
    }
    if (word == kCursorWord) {
        // Compared before the row bounds test below, so the selected index gets its icon even when
        // rows is empty.
        if (r == selectedRow) {
            const Point at = ScreenPoint(o);
            Image(o, kMoveIcon, at.x, at.y, 1.0f);
        }
        return;
    }
    // The range test relies on the words from kNameWord to kPipsWord being consecutive, 200 to
    // 203. A new word in between would fall into the last branch and draw pips.
    if (word < kNameWord || word > kPipsWord || r < 0 || size_t(r) >= rows.size())
        return;
    const TechniqueDetailRow& row = rows[size_t(r)];
    const Point at = ScreenPoint(o);
    if (word == kNameWord) {
        Text(o, row.name, 0.0f, kWhite, HudTextParam{}.number, 1, 0);
    } else if (word == kTotalWord) {
        Text(o, "DUNEX_Technic_004", 0.0f, kWhite, row.total, 1, 1);
    } else if (word == kPositionWord) {
        // The second index byte: the position's column.
        const int32_t c = o.paramWords[kSurvivalColumnWord];
        // Column c is the equipment position; one that gives no level stays blank.
        if (c >= 0 && c < 5 && row.positions[c] != 0)
            DrawEquipText(o, "DUNEX_Technic_004", at.x, at.y, 38.0f, kWhite, row.positions[c], 1, 1);
    } else if (r < kRows) {
        // There are 15 pip bars but rows may be longer, so row 15 and later show their texts
        // without a bar.
        pips[size_t(r)].Draw(o);
    }
}

// ---- Equipment list window ---------------------------------------------------------------

SurvivalEquipListWindow::SurvivalEquipListWindow(const game_EquipmentData* equipmentTables,
                                                 SurvivalItemAbilityWindow* abilities, Survival_KeyManager* keyManager)
    : tables(equipmentTables), abilityWindow(abilities), keys(keyManager)
{
    ElementListLayout layout =
        ElementListLayout::Make(170.66675f, 336.66684f, 449.33356f, 292.00015f, 1, 0.0f, 0, 5, 1);
    // Words the view does not read; they travel with the block.
    const float eleven = 10.0f;
    // Copies the float's bytes as they are, with no conversion to the word's type.
    std::memcpy(&layout.words[11], &eleven, sizeof eleven);
    layout.words[12] = 1;
    list.Setup(
        layout, kVisibleRows,
        [](SurvivalScrollView::Element* element, int32_t index) {
            // Tells an element which record it stands for. This cast and those in CursorSerial and
            // SetFavourite rely on the factories in Open building EquipScrollElement objects and
            // nothing else.
            static_cast<EquipScrollElement*>(element)->rowIndex = index;
        },
        SurvivalScrollView::kCursorMode);
}

SurvivalEquipListWindow::~SurvivalEquipListWindow()
{
    // The elements were built from a pointer to rows, so the list lets them go before the records
    // are cleared.
    list.Clear();
    rows.clear();
    list.Destroy();
}

// Stores the callbacks, copies the items into rows, builds the list over them and then places the
// cursor. The item pointers are not kept, as each row copies what it needs.
void SurvivalEquipListWindow::Open(const std::vector<Survival_Equipment*>& items, OnSerial decide,
                                   std::function<void()> back, OnSerial rowSelected, OnSerial key17, OnSerial key15,
                                   OnSort key11, SurvivalScrollView::Position savedPosition, bool playSound,
                                   Survival_KeyManager* keyManager)
{
    open = true;
    onDecide = std::move(decide);
    onBack = std::move(back);
    onRowSelected = std::move(rowSelected);
    onKey17 = std::move(key17);
    onKey15 = std::move(key15);
    onKey11 = std::move(key11);
    keys = keyManager;
    if (playSound)
        PlaySurvivalSe("se402.wav");
    list.elementX = list.x;
    // The cast drops the fraction of the list's top edge.
    list.rowZeroY = int64_t(list.y);
    list.cursor = 0;
    rows.clear();
    // Stays 0 when nothing is worn, so the list then opens on its first row.
    int32_t worn = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // The pointers are followed without a test, so items must not contain null.
        const Survival_Equipment& item = *items[i];
        EquipListRow row;
        row.key = item.serial;
        // Without tables, or for an item they lack, the row keeps an empty name but is still
        // listed.
        if (const EquipmentParam* param = tables != nullptr ? tables->FindEquipment(item.equipmentId) : nullptr)
            CopyId(row.name, param->name_text_id);
        row.favourite = item.favorite;
        row.equipped = item.equipped;
        row.rarity = item.rarity;
        row.level = uint8_t(item.enhanceLevel & 0xFF);
        rows.push_back(row);
        if (item.equipped != 0)
            worn = int32_t(i);
    }
    const float rowHeight = list.height / float(kVisibleRows);
    // The outer function takes the records, the inner one makes the element for an index. Both
    // capture this, which holds because the window cannot be copied. onRowSelected is looked up at
    // the moment of the call, so once Close has emptied it a late selection does nothing.
    auto factory = [this, rowHeight](const std::vector<EquipListRow>* records) {
        return [this, rowHeight, records](int32_t index) -> SurvivalScrollView::Element* {
            return new EquipScrollElement(index, rowHeight, records, [this](uint32_t serial) {
                if (onRowSelected)
                    onRowSelected(serial);
            });
        };
    };
    if (rows.empty()) {
        // One empty row: its element shows the empty-name text and reports serial 0.
        const std::vector<EquipListRow> placeholder(1);
        list.SetItems(factory(&placeholder), 1);
        list.ResetScroll();
    } else {
        const int32_t count = int32_t(rows.size());
        list.SetItems(factory(&rows), count);
        list.ResetScroll();
        // The worn item's line: at the top of the view when the list allows, else the view
        // shows the last rows.
        const int32_t shown = std::min(count, kVisibleRows);
        list.RestorePosition({std::min(worn + shown - 1, count - 1), (shown - 1) - std::min(count - 1 - worn, shown - 1)});
    }
    // Comes last so that a saved position overrides the worn item's place.
    list.RestorePosition(savedPosition);
}

uint32_t SurvivalEquipListWindow::CursorSerial() const
{
    const auto* element = static_cast<const EquipScrollElement*>(list.GetCurrentElement());
    // The record is found through the element's own rowIndex, which is checked first, as the
    // element may be missing or its index out of range.
    if (element == nullptr || element->rowIndex < 0 || size_t(element->rowIndex) >= element->rows.size())
        return 0;
    return element->rows[size_t(element->rowIndex)].key;
}

void SurvivalEquipListWindow::Update()
{
    if (!open)
        return;
    list.UpdateInput(SurvivalScrollView::kMainPad);
    if (keys == nullptr)
        return;
    // Read after the list has handled its input, so a key pressed in the same call acts on the row
    // the cursor has just reached.
    const uint32_t serial = CursorSerial();
    if (keys->IsTrigger(SurvivalKey::kDecide, SurvivalKey::kLockFrames)) {
        if (onDecide)
            onDecide(serial);
        // Close also runs the back callback, so a decision reports through onDecide first and
        // onBack second.
        Close();
    } else if (keys->IsTrigger(SurvivalKey::kBack, SurvivalKey::kLockFrames)) {
        PlaySurvivalSe("se400.wav");
        // While the ability window is open, back only runs onBack; the list stays open and keeps
        // the callback for the next press.
        if (abilityWindow == nullptr || !abilityWindow->open)
            Close();
        else if (onBack)
            onBack();
    } else if (keys->IsTrigger(kAbilityKey, SurvivalKey::kLockFrames)) {
        if (onKey15)
            onKey15(serial);
    } else if (keys->IsTrigger(kFavouriteKey, SurvivalKey::kLockFrames)) {
        if (onKey17)
            onKey17(serial);
    } else if (keys->IsTrigger(kSortKey, SurvivalKey::kLockFrames)) {
        // The position has the type Open takes as savedPosition, so a caller can reopen the list
        // at the same place.
        if (onKey11)
            onKey11(serial, list.GetPosition());
    }
}

void SurvivalEquipListWindow::Draw(float depth, int32_t layer)
{
    if (open)
        list.Draw(depth, layer);
}

void SurvivalEquipListWindow::Close()
{
    open = false;
    // Emptying onBack before the call means that a Close from inside the callback does not run it
    // a second time.
    const std::function<void()> back = std::move(onBack);
    onBack = nullptr;
    if (back)
        back();
    // Cleared only after the callback, which can therefore still ask for CursorSerial. The records
    // in rows stay until the next Open or the destructor.
    list.Clear();
    list.cursor = 0;
    onDecide = nullptr;
    onRowSelected = nullptr;
    onKey17 = nullptr;
    onKey15 = nullptr;
    onKey11 = nullptr;
}

// Hands flag and serial to every pooled element, since the loop does not know which one shows the
// item.
void SurvivalEquipListWindow::SetFavourite(uint32_t serial, uint8_t flag)
{
    for (const SurvivalScrollView::PoolEntry& entry : list.pool)
        static_cast<EquipScrollElement*>(entry.element)->SetFavoriteMark(flag, serial);
}
