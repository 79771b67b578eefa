/*
 * Scrolls a long list with a small pool of row elements, about as many as fit in the window. Setup
 * fixes the geometry and mode, SetItems fills the pool, and from then on a step that brings a new
 * row into view rebinds the element farthest at the other end. The cursor, the pool's indexes and
 * rowZeroY, the position of row 0, have to move together, since Draw places an element from its
 * index and rowZeroY alone. Input reaches the steps through a replaceable table of functions that
 * all views share.
 */
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"

#include <algorithm>
#include <bit>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/UI/game_ElementList.h"

namespace {

using Scene::Common::UI::game_ElementBase;

bool ScrollEngineTrigger(int32_t pad, int32_t key) { return IsKeyTrigger(pad, key, ""); }
bool ScrollEngineRepeat(int32_t pad, int32_t key) { return IsKeyRepeat(pad, key, ""); }
void ScrollEngineSe(const char* name) { PlaySeByName(MakeName32(name)); }
const SurvivalListInput kScrollEngineInput = {ScrollEngineTrigger, ScrollEngineRepeat, ScrollEngineSe};
const SurvivalListInput* g_scrollInput = &kScrollEngineInput;

constexpr float kScrollBarWide = 21.333344f;  // 32 / 1.5 as stored
constexpr float kScrollMinThumb = 32.000015f;
constexpr float kScrollStickX = 10.666672f + 2.666668f;

// These values index both key tables below, so the tables must keep the order up, down, left,
// right.
enum ScrollKeys : int32_t { kScrollUp = 0, kScrollDown = 1, kScrollLeft = 2, kScrollRight = 3 };
constexpr int32_t kScrollPadKeys[4] = {7, 8, 9, 10};
constexpr int32_t kScrollStickKeys[4] = {21, 22, 23, 24};
constexpr int32_t kScrollPageSteps = 5;

float ScrollWordFloat(uint32_t w) { return std::bit_cast<float>(w); }

} // namespace

// The pointer is kept, not the table, so a caller's table must outlive its use here. Null brings
// back the engine's input.
void SetSurvivalListInput(const SurvivalListInput* input) { g_scrollInput = input != nullptr ? input : &kScrollEngineInput; }
const SurvivalListInput& GetSurvivalListInput() { return *g_scrollInput; }

// Floats are stored as their bit patterns in the word array. Setup reads the same word numbers
// back, so the two must change together.
ElementListLayout ElementListLayout::Make(float x, float y, float width, float height, int32_t scrollBar,
                                          float barOffsetX, int32_t rightStick, uint8_t layer, int32_t paging)
{
    ElementListLayout l;
    l.words[0] = std::bit_cast<uint32_t>(x);
    l.words[1] = std::bit_cast<uint32_t>(y);
    l.words[2] = std::bit_cast<uint32_t>(width);
    l.words[3] = std::bit_cast<uint32_t>(height);
    l.words[5] = static_cast<uint32_t>(scrollBar);
    l.words[7] = std::bit_cast<uint32_t>(barOffsetX);
    l.words[9] = static_cast<uint32_t>(rightStick);
    l.words[13] = layer;
    l.words[20] = static_cast<uint32_t>(paging);
    return l;
}

void SurvivalScrollView::Setup(const ElementListLayout& layout, int32_t rows, Rebind rebindFunction, int32_t listMode)
{
    x = ScrollWordFloat(layout.words[0]);
    y = ScrollWordFloat(layout.words[1]);
    width = ScrollWordFloat(layout.words[2]);
    height = ScrollWordFloat(layout.words[3]);
    scrollBarWanted = static_cast<int32_t>(layout.words[5]);
    barOffsetX = ScrollWordFloat(layout.words[7]);
    rightStick = static_cast<int32_t>(layout.words[9]);
    layer = static_cast<uint8_t>(layout.words[13] & 0xFFu);
    pagingEnabled = static_cast<int32_t>(layout.words[20]);
    visibleRows = rows;
    mode = listMode;
    // Whole units per row: a height of 449.3336 over 5 rows is cut to 449 and gives 89. Zero rows
    // fall back to 1 to avoid a division by zero.
    rowStep = rows != 0 ? static_cast<int64_t>(height) / rows : 1;
    elementX = x;
    rowZeroY = Top();
    scrollBarShown = 0;
    colour = 0xFFFFFFFFu;
    cursor = 0;
    rebind = std::move(rebindFunction);
}

// The view takes ownership of what the factory returns and deletes it in Clear. The pool should be
// empty on entry, because an element's index comes from the pool's size while the factory is given
// i.
void SurvivalScrollView::SetItems(const Factory& factory, int32_t itemCount)
{
    count = itemCount;
    const int32_t n = std::min(visibleRows, itemCount);
    for (int32_t i = 0; i < n; ++i) {
        Element* element = factory(i);
        pool.push_back({element, static_cast<int32_t>(pool.size())});
        element->maskValue = layer;
        if (pool.size() == 1)
            if (Element* first = FindElement(0))
                first->SetSelect(true);
        // Nine rows of 89 need 801, more than a window 449 high, so the bar appears if the layout
        // asked for it.
        const bool fits = Top() <= rowZeroY && rowZeroY + itemCount * rowStep <= Bottom();
        scrollBarShown = scrollBarWanted != 0 && !fits ? 1 : 0;
    }
    contentHeight = rowStep * itemCount;
}

void SurvivalScrollView::Clear()
{
    while (!pool.empty()) {
        Element* element = pool.back().element;
        element->Release();
        delete element;
        pool.pop_back();
    }
    cursor = 0;
}

// Frees the pool's storage without deleting the elements; Clear has to run first for that.
void SurvivalScrollView::Destroy()
{
    rebind = nullptr;
    std::vector<PoolEntry>().swap(pool);
}

// Rebinding leaves the pool out of index order, so a row has to be searched for and its place in
// the pool says nothing.
SurvivalScrollView::PoolEntry* SurvivalScrollView::EntryShowing(int32_t index)
{
    for (PoolEntry& e : pool)
        if (e.index == index)
            return &e;
    return nullptr;
}

SurvivalScrollView::Element* SurvivalScrollView::FindElement(int32_t index) const
{
    for (const PoolEntry& e : pool)
        if (e.index == index)
            return e.element;
    return nullptr;
}

// Needs a pool that is not empty, as does EntryWithSmallest; callers test this first.
SurvivalScrollView::PoolEntry& SurvivalScrollView::EntryWithLargest()
{
    return *std::max_element(pool.begin(), pool.end(),
                             [](const PoolEntry& a, const PoolEntry& b) { return a.index < b.index; });
}

SurvivalScrollView::PoolEntry& SurvivalScrollView::EntryWithSmallest()
{
    return *std::min_element(pool.begin(), pool.end(),
                             [](const PoolEntry& a, const PoolEntry& b) { return a.index < b.index; });
}

void SurvivalScrollView::UpdateRows()
{
    for (const PoolEntry& e : pool)
        e.element->Update();
}

// A row without an element is allowed: the cursor still moves, and just the highlight calls are
// skipped.
void SurvivalScrollView::SetCursor(int32_t index)
{
    if (Element* old = FindElement(cursor))
        old->SetSelect(false);
    cursor = index;
    if (Element* now = FindElement(index))
        now->SetSelect(true);
}

// Moves the highlight one row and scrolls only when it would leave the window.
void SurvivalScrollView::StepCursor(bool down, bool sound)
{
    if (count <= 1)
        return;
    // Wrapping replays single steps the other way, so the pool and rowZeroY stay in agreement.
    // With 9 items, up from row 0 makes 8 silent steps down to row 8, none of which wraps again.
    if (!down && cursor <= 0) {
        for (int32_t done = 0; done < count - 1; ++done)
            StepCursor(true, false);
        if (sound)
            PlayCursorSe();
        return;
    }
    if (down && cursor >= count - 1) {
        for (int32_t done = 0; done < count - 1; ++done)
            StepCursor(false, false);
        if (sound)
            PlayCursorSe();
        return;
    }
    const int32_t next = down ? cursor + 1 : cursor - 1;
    // The new row needs an element before SetCursor can highlight it. Moving down from row 4 with
    // rows 0 to 4 in the pool, the element of row 0 is rebound to row 5.
    if (EntryShowing(next) == nullptr && !pool.empty()) {
        PoolEntry& e = down ? EntryWithSmallest() : EntryWithLargest();
        e.index = next;
        rebind(e.element, next);
    }
    SetCursor(next);
    if (!down && rowZeroY + next * rowStep < Top())
        rowZeroY += rowStep;
    if (down && rowZeroY + (next + 1) * rowStep > Bottom())
        rowZeroY -= rowStep;
    if (sound)
        PlayCursorSe();
    UpdateRows();
}

// Here the cursor is the top visible row, and each step scrolls the whole window by one.
void SurvivalScrollView::StepRow(bool down, bool sound)
{
    if (count <= 1)
        return;
    // With 9 items and 5 visible, the cursor runs from 0 to 4: at 4 the bottom row is 8, the last,
    // and another step down goes back 4 steps to 0. A list that fits the window makes no steps and
    // at most plays the sound.
    const bool wrap = down ? cursor + visibleRows - 1 >= count - 1 : cursor <= 0;
    if (wrap) {
        for (int32_t done = 0; done < count - visibleRows; ++done)
            StepRow(!down, false);
        if (sound)
            PlayCursorSe();
        return;
    }
    if (!down) {
        const int32_t next = cursor - 1;
        if (EntryShowing(next) == nullptr && !pool.empty()) {
            PoolEntry& e = EntryWithLargest();
            e.index = next;
            rebind(e.element, next);
        }
        SetCursor(next);
        rowZeroY += rowStep;
    } else {
        const int32_t next = cursor + 1;
        // The old top row is deselected before its element is reused below; the other way round,
        // the element would carry its highlight to the bottom row.
        SetCursor(next);
        const int32_t bottom = next + visibleRows - 1;
        if (EntryShowing(bottom) == nullptr && !pool.empty()) {
            PoolEntry& e = EntryWithSmallest();
            e.index = bottom;
            rebind(e.element, bottom);
        }
        rowZeroY -= rowStep;
    }
    if (sound)
        PlayCursorSe();
    UpdateRows();
}

void SurvivalScrollView::Step(bool down, bool sound)
{
    if (mode == kCursorMode)
        StepCursor(down, sound);
    else if (mode == kRowMode)
        StepRow(down, sound);
}

bool SurvivalScrollView::IsAtEnd() const
{
    if (mode == kCursorMode)
        return cursor == count - 1;
    if (mode == kRowMode)
        return cursor + visibleRows == count;
    return false;
}

// Handles one direction per call, with up before down before paging. A held key repeats until the
// edge and stops there; wrapping round takes a fresh press.
void SurvivalScrollView::UpdateInput(int32_t pad)
{
    const int32_t* keys = rightStick != 0 ? kScrollStickKeys : kScrollPadKeys;
    const SurvivalListInput& in = *g_scrollInput;
    if (in.repeat(pad, keys[kScrollUp])) {
        if (cursor != 0 || in.trigger(pad, keys[kScrollUp]))
            Step(false, true);
        return;
    }
    if (in.repeat(pad, keys[kScrollDown])) {
        if (!IsAtEnd() || in.trigger(pad, keys[kScrollDown]))
            Step(true, true);
        return;
    }
    if (pagingEnabled == 0)
        return;
    for (const bool down : {false, true}) {
        const int32_t key = keys[down ? kScrollRight : kScrollLeft];
        if (!in.repeat(pad, key))
            continue;
        const auto atEdge = [this, down] { return down ? IsAtEnd() : cursor == 0; };
        // A page is up to five steps and ends early at the edge: with 9 items in cursor mode,
        // right from row 6 stops at 8. From the edge itself, a fresh press makes one step, which
        // wraps.
        int32_t steps = kScrollPageSteps;
        if (atEdge()) {
            if (!in.trigger(pad, key))
                return;
            steps = 1;
        }
        for (int32_t i = 0; i < steps; ++i) {
            // The test skips the first step, since a press at the edge is meant to get through and
            // wrap.
            if (i > 0 && atEdge())
                break;
            Step(down, false);
        }
        PlayCursorSe();
        return;
    }
}

SurvivalScrollView::Position SurvivalScrollView::GetPosition() const
{
    Position p;
    if (pool.empty())
        return p;
    int32_t largest = pool.front().index, smallest = pool.front().index;
    for (const PoolEntry& e : pool)
        largest = std::max(largest, e.index), smallest = std::min(smallest, e.index);
    p.lastIndex = largest;
    p.cursorRow = cursor - std::min(count, smallest);
    return p;
}

// Replays steps on a list whose cursor is at 0. For 20 items, 5 visible, rows 3 to 7 shown and the
// cursor on 4, the saved values are 7 and 1: seven steps down put row 7 at the bottom, then 5 - 1
// - 1 = 3 steps up reach row 4.
void SurvivalScrollView::RestorePosition(const Position& pos)
{
    if (pos.lastIndex == 0)
        return;
    for (int32_t i = 0, n = std::min(pos.lastIndex, count - 1); i < n; ++i)
        StepCursor(true, false);
    for (int32_t i = 0, n = std::min(visibleRows, count) - pos.cursorRow - 1; i < n; ++i)
        StepCursor(false, false);
}

void SurvivalScrollView::AdvanceBy(int32_t n)
{
    // The limit of count - 1 keeps a start from row 0 from wrapping past the last row.
    for (int32_t i = 0, steps = std::min(n, count - 1); i < steps; ++i)
        StepCursor(true, false);
}

void SurvivalScrollView::ResetScroll()
{
    elementX = x;
    rowZeroY = Top();
    SetCursor(0);
}

void SurvivalScrollView::SetAlpha(float alpha)
{
    // Replaces the top byte of the colour and leaves the other three: 0.5 gives 127, or 0x7F. The
    // clamp keeps values outside 0 to 1 from spilling over.
    const int32_t share = std::clamp(static_cast<int32_t>(alpha * 255.0f), 0, 255);
    colour = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(share) << 24);
    const uint8_t rowAlpha = static_cast<uint8_t>(static_cast<int32_t>(alpha) & 0xFF);
    for (const PoolEntry& e : pool)
        e.element->alpha = rowAlpha;
}

void SurvivalScrollView::Draw(float depth, int32_t drawLayer)
{
    for (const PoolEntry& e : pool) {
        const int64_t top = rowZeroY + e.index * rowStep, bottom = top + rowStep;
        // Rows that overlap the window's edge are drawn too, so a row can reach outside it.
        if (static_cast<float>(bottom) >= y && static_cast<float>(top) <= y + height)
            e.element->Draw(elementX, static_cast<float>(top), depth, drawLayer);
    }
    Scene::Common::UI::DrawListMask(x, y, width, height, layer, colour, drawLayer);
    if (scrollBarShown == 0)
        return;
    const float barX = x + width - kScrollBarWide + barOffsetX;
    const float content = static_cast<float>(contentHeight);
    // The thumb takes the window's share of the content: 449.33 squared over 801 is about 252. The
    // minimum keeps it visible on long lists.
    const float thumb = std::max(content > 0.0f ? height * height / content : height, kScrollMinThumb);
    const float range = content - height;
    // Runs from 0 at the top to -1 at the end. Cut row steps can overshoot: four rows down is -356
    // over a range of 351.67, about -1.01, which the clamp brings back to -1.
    const float ratio =
        range != 0.0f ? std::clamp(static_cast<float>(rowZeroY - Top()) / range, -1.0f, 0.0f) : 0.0f;
    const float thumbTop = Scene::Common::UI::DrawScrollBarImages("Survival_Scroll.hip", "Survival_ScrollBar.hip", barX,
                                                                  y, kScrollBarWide, height, thumb, ratio, 1.0f, 1.0f,
                                                                  colour, depth, drawLayer);
    if (rightStick != 0)
        Scene::Common::UI::DrawStickHint(barX + kScrollStickX, thumbTop + thumb * 0.5f, 1.0f, 0xFFFFFFFFu, depth, drawLayer);
}

void SurvivalScrollView::PlayCursorSe() const { g_scrollInput->playSe("se401.wav"); }
