/*
 * Copies equipment entries into flat display rows, gives each scroll element its own copy of all
 * those rows, and turns key presses into callbacks that carry the serial under the cursor. Setup
 * fills m_rows and builds the elements through a factory; afterwards the scroll view points an
 * element at another row by changing its rowIndex, which both drawing and the serial lookup go
 * through. Because the elements hold copies, a flag that changes later is written to the pooled
 * elements and to m_rows. Input is read only while the list is shown and no save is busy.
 */
#include "TZSrc/SurvivalHub/ResultEquipListView.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

// 1920 x 1080 becomes 1280 x 720, so an offset of 60 design units is 40 layout units.
constexpr float kResultRowDesign = 0.666667f;  // design units of a 1920 x 1080 screen to the layout's
constexpr uint32_t kResultRowWhite = 0xFFFFFFFFu, kResultRowYellow = 0xFFFFFF00u;
// The rows' images are clipped to the list like its texts (the list's mask value 5).
constexpr uint32_t kResultRowImageFlags = 0x10205;
constexpr float kResultRowTextDepth = 0.5f;

// The buffer is cleared first and at most 31 characters are copied, so the result always ends in a
// zero; a 40-character text loses its last 9. Null gives an empty text, which Draw takes as no
// icon or no name.
void CopyResultRowText(char (&out)[32], const char* text)
{
    std::memset(out, 0, sizeof out);
    if (text != nullptr)
        std::memcpy(out, text, strnlen(text, sizeof out - 1));
}

void ResultRowText(const char* id, float x, float y, int32_t layer, float size, uint32_t colour)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = kResultRowTextDepth;
    p.layer = layer;
    p.textId = id;
    p.size = size;
    p.colour = colour;
    p.verticalAlign = 1;
    p.horizontalAlign = 0;
    GetSurvivalListPainter().Text(p);
}

void ResultRowImage(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float sx, float sy,
              bool centred)
{
    GetSurvivalListPainter().Image(name, x, y, depth, layer, colour, sx, sy, kResultRowImageFlags, centred);
}

} // namespace

// ---- ResultEquipScrollElement ------------------------------------------------------------------

ResultEquipScrollElement::ResultEquipScrollElement(int32_t index, float rowHeight, std::vector<ResultEquipRow> records,
                                                   int32_t rowMode, std::function<void(uint32_t)> onRowFn)
    : rowIndex(index), rows(std::move(records)), onRow(std::move(onRowFn)), mode(rowMode)
{
    height = rowHeight;
    maskValue = 5;
    alpha = 255;
    scale = 1.0f;
}

// The range test also covers a negative index. A result of 0 does not tell an index out of range
// from the placeholder row, whose serial is 0 too.
uint32_t ResultEquipScrollElement::Serial() const
{
    return rowIndex >= 0 && size_t(rowIndex) < rows.size() ? rows[size_t(rowIndex)].serial : 0;
}

// Only selecting reports; deselecting just drops the cursor image. The flag is set before the
// call, so the callback already finds the row selected.
void ResultEquipScrollElement::SetSelect(bool on)
{
    selected = on ? 1 : 0;
    if (on && onRow)
        onRow(Serial());
}

void ResultEquipScrollElement::SetFavourite(uint8_t flag, uint32_t serial)
{
    for (ResultEquipRow& r : rows)
        if (r.serial == serial) {
            r.favourite = flag;
            return;
        }
}

void ResultEquipScrollElement::SetMarked(uint8_t flag, uint32_t serial)
{
    for (ResultEquipRow& r : rows)
        if (r.serial == serial) {
            r.marked = flag;
            return;
        }
}

void ResultEquipScrollElement::Draw(float x, float y, float depth, int32_t layer)
{
    if (rowIndex < 0 || size_t(rowIndex) >= rows.size())
        return;
    const ResultEquipRow& r = rows[size_t(rowIndex)];
    // Offsets are in design units from the row's own origin: at(41.5, 60) is x + 27.67, y + 40 in
    // the layout.
    auto at = [&](float dx, float dy) { return std::pair<float, float>{x + dx * kResultRowDesign, y + dy * kResultRowDesign}; };
    if (selected != 0) {
        const auto [px, py] = at(41.5f, 60.0f);
        ResultRowImage("Survival_MoveIcon.hip", px, py, depth, layer, kResultRowWhite, 1.0f, 1.0f, true);
    }
    if (r.marked != 0) {
        const auto [px, py] = at(90.0f, 22.5f);
        ResultRowImage("cmn_white.hip", px, py, depth, layer, 0x46FFFFFFu, 10.46875f, 1.09375f, false);
    }
    if (r.icon[0] != '\0') {
        // A 31-character icon name, ".hip" and the closing zero need 36 bytes, so the name is
        // never cut here.
        char image[40];
        std::snprintf(image, sizeof image, "%s.hip", r.icon);
        const auto [px, py] = at(131.5f, 60.0f);
        ResultRowImage(image, px, py, depth, layer, kResultRowWhite, 5.0f, 5.0f, true);
    }
    // A rarity the colour table lacks takes rarity 0's colour.
    const uint32_t colour = r.rarity < 4 ? kRarityColours[r.rarity] : kRarityColours[0];
    // The name is empty for a kind the table lacks and for the placeholder of an empty list. Both
    // get the same fixed text, further left because no icon stands before it.
    if (r.name[0] != '\0') {
        const auto [px, py] = at(209.5f, 60.0f);
        ResultRowText(r.name, px, py, layer, 36.0f, colour);
    } else {
        const auto [px, py] = at(65.0f, 60.0f);
        ResultRowText("DUNEX_Equipment_con_008", px, py, layer, 38.0f, kResultRowWhite);
    }
    if (r.favourite != 0) {
        const auto [px, py] = at(616.1f, 60.0f);
        ResultRowImage("Survival_Favorite_Star.hip", px, py, depth, layer, kResultRowWhite, 1.0f, 1.0f, true);
    }
    if (r.firstObtained != 0) {
        const auto [px, py] = at(235.0f, 20.0f);
        ResultRowImage("Survival_New.hip", px, py, depth, layer, kResultRowWhite, 1.0f, 1.0f, true);
    }
    if (r.equipped != 0) {
        // Same centre and scale as the item icon, and issued after it, so the worn mark covers the
        // icon's place instead of taking its own.
        const auto [px, py] = at(131.5f, 60.0f);
        ResultRowImage("Survival_Icon_Equipment.hip", px, py, depth, layer, kResultRowWhite, 5.0f, 5.0f, true);
    }
    // The level is placed after the name, so it needs a name to follow; its start is 10 design
    // units to the right of the name's. Level 0 shows nothing.
    if (r.level != 0 && r.name[0] != '\0') {
        const auto [px, py] = at(219.5f, 60.0f);
        GetSurvivalListPainter().TextAfter(px, py, kResultRowTextDepth, layer, "DUNEX_Equipment_Level", r.name, kResultRowYellow,
                                           r.level, 36.0f);
    }
    // The two flags never stand in for each other: in mode 1 a marked row that is not new gets the
    // strip behind it but no get mark, while in mode 0 a marked row gets both.
    if (mode == 0 ? r.marked != 0 : r.isNew != 0) {
        const auto [px, py] = at(695.5f, 60.0f);
        ResultRowImage("Survival_Get.hip", px, py, depth, layer, kResultRowWhite, 1.0f, 1.0f, true);
    }
}

// ---- ResultEquipListView -------------------------------------------------------------------------

ResultEquipListView::ResultEquipListView(const game_EquipmentData& tables, float x, float y, float width, float height,
                                         int32_t visibleRows)
    : m_visibleRows(visibleRows), m_tables(tables)
{
    m_view.Setup(ElementListLayout::Make(x, y, width, height, 1, 0.0f, 0, 5, 1), visibleRows,
                 [](SurvivalScrollView::Element* element, int32_t index) {
                     // The cast holds because both factories in Setup create this element type.
                     // Changing the index is enough to show another row, since the element already
                     // has every row.
                     static_cast<ResultEquipScrollElement*>(element)->rowIndex = index;
                 },
                 SurvivalScrollView::kCursorMode);
}

ResultEquipListView::~ResultEquipListView()
{
    m_view.Clear();
    m_view.Destroy();
}

void ResultEquipListView::Setup(const EquipDataList& entries, ResultListCallbacks callbacks,
                                SurvivalScrollView::Position position, Survival_KeyManager* keys, int32_t rowMode)
{
    m_shown = true;
    // The functions must be in place before the elements are built and the position restored,
    // because selecting a row reports through them at once.
    m_callbacks = std::move(callbacks);
    m_keys = keys;
    m_view.Clear();
    m_view.ResetScroll();
    m_rows.clear();
    for (const EquipDataList::Entry& entry : entries) {
        const Survival_Equipment& item = entry.equipment;
        ResultEquipRow row;
        row.serial = item.serial;
        // For a known kind the table's rarity is used and not the item's stored one, so the name's
        // colour follows the table.
        if (const EquipmentParam* kind = m_tables.FindEquipment(item.equipmentId)) {
            CopyResultRowText(row.icon, kind->icon_image_name);
            CopyResultRowText(row.name, kind->name_text_id);
            row.rarity = kind->rarity;
        } else {
            // A kind the table lacks: no icon, the empty-name text, the item's own rarity.
            row.rarity = item.rarity;
        }
        row.favourite = item.favorite;
        row.isNew = item.isNew;
        row.firstObtained = item.firstObtained;
        row.marked = entry.marked;
        row.equipped = item.equipped;
        // The row keeps one byte, so only the low eight bits are taken: 12 stays 12, and 0x10C
        // gives 12 as well.
        row.level = uint8_t(item.enhanceLevel & 0xFF);
        m_rows.push_back(row);
    }
    // Rows share the view's height evenly: a height of 400 with 5 visible rows gives 80 each. The
    // visible row count must not be zero.
    const float rowHeight = m_view.height / float(m_visibleRows);
    // m_callbacks is read when a row is selected, not when the element is built, so clearing
    // onCursor in Close silences elements made earlier.
    auto report = [this](uint32_t serial) {
        if (m_callbacks.onCursor)
            m_callbacks.onCursor(serial);
    };
    if (!m_rows.empty()) {
        // m_rows must be complete by now: the factory copies it as it stands whenever the view
        // asks for an element.
        m_view.SetItems(
            [this, rowHeight, rowMode, report](int32_t index) -> SurvivalScrollView::Element* {
                return new ResultEquipScrollElement(index, rowHeight, m_rows, rowMode, report);
            },
            int32_t(m_rows.size()));
    } else {
        // One row with an empty name and serial 0 keeps an element under the cursor, so the keys
        // still work on an empty list. Its rarity has no visible effect, since the empty-name text
        // is white.
        ResultEquipRow placeholder;
        placeholder.rarity = 1;
        m_view.SetItems(
            [rowHeight, rowMode, report, placeholder](int32_t index) -> SurvivalScrollView::Element* {
                return new ResultEquipScrollElement(index, rowHeight, {placeholder}, rowMode, report);
            },
            1);
    }
    m_view.ResetScroll();
    m_view.RestorePosition(position);
}

// On false the output is left untouched. On the placeholder row the result is true with serial 0,
// so callers have to expect 0.
bool ResultEquipListView::CursorSerial(uint32_t* serial) const
{
    const auto* element = static_cast<const ResultEquipScrollElement*>(m_view.GetCurrentElement());
    if (element == nullptr)
        return false;
    *serial = element->Serial();
    return true;
}

void ResultEquipListView::Update()
{
    if (!m_shown || IsSurvivalSaveBusy())
        return;
    // The cursor moves before the action keys are tested, so a decide in the same frame acts on
    // the row just reached. It also moves when no key manager was given.
    m_view.UpdateInput(SurvivalScrollView::kMainPad);
    if (m_keys == nullptr)
        return;
    auto pressed = [this](int32_t key) { return m_keys->IsTrigger(key, SurvivalKey::kLockFrames); };
    // Without an element under the cursor the function is not called at all; on an empty list's
    // row it is called with 0.
    auto withSerial = [this](const std::function<void(uint32_t)>& fn) {
        uint32_t serial = 0;
        if (CursorSerial(&serial) && fn)
            fn(serial);
    };
    auto call = [](const std::function<void()>& fn) {
        if (fn)
            fn();
    };
    // A function may rebuild this list; each is called from a copy.
    const ResultListCallbacks c = m_callbacks;
    // A pressed key ends the chain even when its function is empty: with onKey5 unset, keys 5 and
    // 3 pressed together do nothing.
    if (pressed(kKey5))
        call(c.onKey5);
    else if (pressed(SurvivalKey::kDecide))
        withSerial(c.onDecide);
    else if (pressed(kSortKey))
        call(c.onSort);
    else if (pressed(kDetailKey))
        withSerial(c.onDetail);
    else if (pressed(SurvivalKey::kBack))
        call(c.onBack);
    else if (pressed(kKey17))
        withSerial(c.onKey17);
    else if (pressed(kKey16))
        call(c.onKey16);
    else if (pressed(kKey18))
        withSerial(c.onKey18);
}

void ResultEquipListView::Draw(float depth, int32_t layer)
{
    if (m_shown)
        m_view.Draw(depth, layer);
}

// The other six functions stay until the next Setup replaces the whole set; Update cannot reach
// them while the list is hidden.
void ResultEquipListView::Close()
{
    m_shown = false;
    m_view.Clear();
    m_view.cursor = 0;
    m_callbacks.onCursor = nullptr;
    m_callbacks.onDecide = nullptr;
    m_callbacks.onSort = nullptr;
}

void ResultEquipListView::SetFavourite(uint32_t serial, uint8_t flag)
{
    // The elements' copies change what is on screen now; m_rows feeds elements built later and
    // GetRows, so both must agree.
    for (const SurvivalScrollView::PoolEntry& entry : m_view.pool)
        static_cast<ResultEquipScrollElement*>(entry.element)->SetFavourite(flag, serial);
    for (ResultEquipRow& r : m_rows)
        if (r.serial == serial) {
            r.favourite = flag;
            break;
        }
}

// Both copies change here too. In row mode 0 this switches the get mark as well as the strip
// behind the row.
void ResultEquipListView::SetMarked(uint32_t serial, uint8_t flag)
{
    for (const SurvivalScrollView::PoolEntry& entry : m_view.pool)
        static_cast<ResultEquipScrollElement*>(entry.element)->SetMarked(flag, serial);
    for (ResultEquipRow& r : m_rows)
        if (r.serial == serial) {
            r.marked = flag;
            break;
        }
}

// Turning it on reports the serial again through onCursor, even though the cursor has not moved.
void ResultEquipListView::SetCurrentSelected(bool on)
{
    if (SurvivalScrollView::Element* element = m_view.GetCurrentElement())
        element->SetSelect(on);
}

void ResultEquipListView::MoveToLast()
{
    m_view.RestorePosition({m_view.count - 1, m_view.count - 1});
}

void ResultEquipListView::MoveCursorToSerial(const EquipDataList& entries, uint32_t serial)
{
    const auto* element = static_cast<const ResultEquipScrollElement*>(m_view.GetCurrentElement());
    // An index counted in the entries means something only if the elements were built from as many
    // rows. An empty list also stops here: its one placeholder row does not match 0 entries.
    if (element == nullptr || element->rows.size() != entries.Count())
        return;
    int32_t index = 0, i = 0;
    for (const EquipDataList::Entry& entry : entries) {
        // The search runs on after a match, so serials 7, 9, 7 give index 2 for 7. An absent
        // serial leaves 0.
        if (entry.equipment.serial == serial)
            index = i;
        ++i;
    }
    m_view.AdvanceBy(index);
}
