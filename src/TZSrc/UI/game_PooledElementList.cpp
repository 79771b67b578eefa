/*
 * Scrolls a cursor through a long list while at most six items exist, by changing which row an
 * item stands for. Create comes first, then Setup for the view and pitch, then Build, which copies
 * the mask value and measures content with that pitch. UpdateInput turns keys into Step, which
 * relabels a far item when rows run short, moves cursor and scroll, and ends in Refresh so items
 * update for their new rows. Clear goes before Destroy, because the pool's item pointers are lost
 * with the block.
 */
#include "TZSrc/UI/game_PooledElementList.h"

#include <algorithm>

#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Common::UI {

struct PooledListBlock {
    float viewX = 0.0f, viewY = 0.0f, viewWidth = 0.0f, viewHeight = 0.0f;
    uint8_t maskValue = 0;
    int32_t barAllowed = 0;
    float barOffsetX = 0.0f;
    int32_t rightStick = 0;
    int32_t cursorSound = 0;
    std::vector<game_PooledElementList::Entry> pool;
    int64_t contentLength = 0;
    float scrollStep = 0.0f;
    int64_t pitch = 1;
    float itemX = 0.0f;
    // Screen y of row 0, so row r starts at scroll + r * pitch. It begins at the view's top and
    // falls as the list moves on: with pitch 40 and scroll 100, row 3 starts at 220.
    int64_t scroll = 0;
    int32_t barNeeded = 0;
    uint32_t colour = 0xFFFFFFFF;
    int32_t cursor = 0;
    int32_t itemCount = 0;
    uint8_t inputHeld = 0;

    game_PooledElementList::Entry* EntryOf(int64_t row)
    {
        for (auto& e : pool)
            if (e.second == row) return &e;
        return nullptr;
    }

    void UpdateBar()
    {
        contentLength = int64_t(pool.size()) * pitch;
        const int64_t top = int64_t(viewY), bottom = int64_t(viewY + viewHeight);
        const bool fits = scroll >= top && scroll + contentLength <= bottom;
        // A pitch below 1 or a view of no height gives no track to show a bar in.
        barNeeded = (barAllowed && !fits && pitch >= 1 && viewHeight > 0.0f) ? 1 : 0;
    }

    // The distance to the nearest pooled selectable row ahead (0: none) and whether the
    // search ended without needing a recycled item.
    int64_t Search(bool down, bool& enough) const
    {
        int64_t first = 0;
        enough = false;
        for (int64_t j = 1; j <= 9; ++j) {
            const int64_t row = down ? cursor + j : cursor - j;
            for (const auto& e : pool) {
                if (e.second != row || !e.first->selectable) continue;
                if (first == 0) {
                    // The nearest hit is kept while the search goes on. Moving down, a second
                    // selectable row ends it: from cursor 2 with rows 3 and 4 pooled and
                    // selectable, first is 1 and enough turns true at j = 2. Moving up, enough is
                    // set only when row 0 is the first hit; otherwise Step asks for the row
                    // beyond, which Relabel ignores if it is already pooled.
                    first = j;
                    if (!down && row == 0) enough = true;
                } else if (down) {
                    enough = true;
                }
                break;
            }
            if (enough) break;
        }
        return first;
    }

    // The entry with the lowest row (moving down) or the highest (moving up).
    game_PooledElementList::Entry* Far(bool down)
    {
        auto cmp = [](const auto& a, const auto& b) { return a.second < b.second; };
        auto it = down ? std::min_element(pool.begin(), pool.end(), cmp) : std::max_element(pool.begin(), pool.end(), cmp);
        return it == pool.end() ? nullptr : &*it;
    }

    // Gives the far entry row `row` unless that row is already shown or outside the list.
    void Relabel(bool down, int64_t row)
    {
        // Two items must not share a row, since EntryOf would find only the first of them.
        if (row < 0 || row >= itemCount || EntryOf(row)) return;
        if (game_PooledElementList::Entry* e = Far(down)) {
            if (e->second == cursor) return;   // the cursor row stays shown
            // With rows 0 to 5 pooled, the cursor on 4 and ten rows in all, a step down asks for
            // row 6: the lowest entry, row 0, becomes row 6 and the pool then covers 1 to 6.
            e->second = row;
        }
        if (down) contentLength = std::min<int64_t>(cursor, kPoolSize) * pitch;
    }
};

void game_PooledElementList::Create()
{
    if (!m_block) m_block = new PooledListBlock;
}

void game_PooledElementList::Destroy()
{
    delete m_block;
    m_block = nullptr;
}

void game_PooledElementList::Setup(const ScrollViewParam& param, float pitch)
{
    if (!m_block) return;
    PooledListBlock& b = *m_block;
    b.viewX = param.originX;
    b.viewY = param.originY;
    b.viewWidth = param.viewWidth;
    b.viewHeight = param.viewHeight;
    b.maskValue = uint8_t(param.maskValue);
    b.barAllowed = param.barAllowed;
    b.barOffsetX = param.barOffsetX;
    b.rightStick = param.rightStick;
    b.cursorSound = param.cursorSound;
    b.scrollStep = param.scrollStep;
    b.itemX = param.originX;
    // Fractions are dropped so row positions stay whole: a pitch of 40.5 becomes 40, and 0.5
    // becomes 0, which keeps the bar off.
    b.pitch = int64_t(pitch);
    b.scroll = int64_t(param.originY);
    b.barNeeded = 0;
    b.colour = 0xFFFFFFFF;
    b.cursor = 0;
}

void game_PooledElementList::Build(Factory factory, int32_t count)
{
    if (!m_block || !factory) return;
    PooledListBlock& b = *m_block;
    const int32_t size = std::clamp(count, 0, kPoolSize);
    for (int32_t i = 0; i < size && b.pool.size() < size_t(kPoolSize); ++i) {
        game_ElementBase* item = factory(i);
        if (!item) continue;
        // The row comes from the pool's size rather than i, so a factory that returns null for one
        // index leaves no gap in the row numbers.
        b.pool.emplace_back(item, int64_t(b.pool.size()));
        item->maskValue = b.maskValue;
        if (b.pool.size() == 1)
            if (Entry* e = b.EntryOf(b.cursor)) e->first->SetSelect(true);
        b.UpdateBar();
    }
    // The full count is kept although at most six items were made; Step and Relabel use it as the
    // end of the list.
    b.itemCount = std::max(count, 0);
}

void game_PooledElementList::Clear()
{
    if (!m_block) return;
    for (auto it = m_block->pool.rbegin(); it != m_block->pool.rend(); ++it) {
        // The list deletes the items itself, so the factory must hand over objects made with new
        // that nothing else frees. The pool is emptied afterwards so no lookup can return a dead
        // pointer.
        it->first->Release();
        delete it->first;
    }
    m_block->pool.clear();
    m_block->cursor = 0;
}

void game_PooledElementList::Draw(float depth, int32_t layer)
{
    if (!m_block) return;
    const PooledListBlock& b = *m_block;
    const int64_t viewTop = int64_t(b.viewY), viewBottom = int64_t(b.viewY + b.viewHeight);
    for (const Entry& e : b.pool) {
        const int64_t top = b.scroll + e.second * b.pitch;
        if (top + b.pitch >= viewTop && top <= viewBottom) e.first->Draw(b.itemX, float(top), depth, layer);
    }
    DrawListMask(b.viewX, b.viewY, b.viewWidth, b.viewHeight, b.maskValue, b.colour, layer);
    if (!b.barNeeded || b.contentLength <= 0) return;
    const float content = float(b.contentLength);
    const float thumb = b.viewHeight * b.viewHeight / content;
    const float range = content - b.viewHeight;
    // 0 is the top and -1 the end, as scroll falls while the list moves on. With content 600 in a
    // view of 300, the thumb is 150 and the range 300, so a scroll 150 less than viewY gives -0.5.
    const float ratio = range > 0.0f ? std::clamp((float(b.scroll) - b.viewY) / range, -1.0f, 0.0f) : 0.0f;
    const float barX = b.viewX + b.viewWidth - kScrollBarWidth + b.barOffsetX;
    const float thumbY = DrawScrollBar(barX, b.viewY, b.viewHeight, thumb, ratio, 1.0f, 1.0f, 0, b.colour, depth, layer);
    if (b.rightStick)
        DrawStickHint(barX + kStickHintX + kStickHintInset, thumbY + thumb * 0.5f, 1.0f, 0xFFFFFFFFu, depth, layer);
}

void game_PooledElementList::UpdateInput(int32_t pad)
{
    if (!m_block) return;
    // With rightStick set, the same two keys are shifted to the stick's codes. Up is tested first,
    // so it wins when both repeat.
    const int32_t offset = m_block->rightStick ? kStickKeyOffset : 0;
    if (ElementListRepeat(pad, kKeyUp + offset)) {
        m_block->inputHeld = 1;
        Step(false, true);
    } else if (ElementListRepeat(pad, kKeyDown + offset)) {
        m_block->inputHeld = 1;
        Step(true, true);
    } else {
        m_block->inputHeld = 0;
    }
}

void game_PooledElementList::Step(bool down, bool withSound)
{
    if (!m_block) return;
    PooledListBlock& b = *m_block;
    if (b.pool.size() < 2) return;
    if (down ? b.cursor >= b.itemCount - 1 : b.cursor < 1) return;

    bool enough = false;
    int64_t e = b.Search(down, enough);
    // Done before the cursor moves, so Relabel still protects the row being left, and the row
    // after the target is ready for the next step.
    if (e > 0 && !enough) b.Relabel(down, down ? b.cursor + e + 1 : b.cursor - e - 1);
    // Nothing selectable ahead: bring the next row in and look again, a bounded number of
    // times; when the rows hold nothing selectable the cursor stays and nothing moves.
    for (int32_t tries = 0; e == 0 && tries < b.itemCount; ++tries) {
        const int64_t next = down ? b.cursor + 1 : b.cursor - 1;
        if (b.EntryOf(next)) break;   // already shown and not selectable: relabelling adds nothing
        b.Relabel(down, next);
        e = b.Search(down, enough);
        if (!b.EntryOf(next)) break;
    }
    if (e == 0) return;

    SetCursorIndex(int32_t(down ? b.cursor + e : b.cursor - e));
    if (down) {
        // The cursor row's bottom edge decides: with a view from 100 to 400, pitch 100 and scroll
        // 100, row 3 ends at 500, so scroll becomes 0 and the row ends at 400.
        if ((int64_t(b.cursor) + 1) * b.pitch + b.scroll > int64_t(b.viewY + b.viewHeight)) b.scroll -= b.pitch;
    } else if (int64_t(b.cursor) * b.pitch + b.scroll < int64_t(b.viewY)) {
        b.scroll += b.pitch;
    }
    if (withSound && b.cursorSound) ElementListCursorSound();
    Refresh(false);
}

void game_PooledElementList::Refresh(bool hideAll)
{
    if (!m_block) return;
    PooledListBlock& b = *m_block;
    const int64_t viewTop = int64_t(b.viewY), viewBottom = int64_t(b.viewY + b.viewHeight);
    for (Entry& e : b.pool) {
        const int64_t top = b.scroll + e.second * b.pitch;
        const bool shown = !hideAll && top + b.pitch > viewTop && top < viewBottom;
        e.first->alpha = shown ? 255 : 0;
        e.first->Update();
    }
}

void game_PooledElementList::Reset()
{
    if (!m_block || m_block->pool.empty()) return;
    PooledListBlock& b = *m_block;
    // The old row must be deselected before the labels are rewritten, as EntryOf finds the item by
    // its label.
    if (Entry* e = b.EntryOf(b.cursor)) e->first->SetSelect(false);
    b.cursor = 0;
    for (size_t i = 0; i < b.pool.size(); ++i) b.pool[i].second = int64_t(i);
    b.itemX = b.viewX;
    b.scroll = int64_t(b.viewY);
    b.pool[0].first->SetSelect(true);
    Refresh(false);
}

void game_PooledElementList::SetCursorIndex(int32_t row)
{
    if (!m_block) return;
    // Neither row needs an item: one that is not pooled is still stored as the cursor, and
    // GetCurrentElement then returns null.
    if (Entry* e = m_block->EntryOf(m_block->cursor)) e->first->SetSelect(false);
    m_block->cursor = row;
    if (Entry* e = m_block->EntryOf(row)) e->first->SetSelect(true);
}

game_ElementBase* game_PooledElementList::GetCurrentElement() const
{
    if (!m_block) return nullptr;
    Entry* e = m_block->EntryOf(m_block->cursor);
    return e ? e->first : nullptr;
}

const std::vector<game_PooledElementList::Entry>* game_PooledElementList::GetPool() const
{
    return m_block ? &m_block->pool : nullptr;
}
int32_t game_PooledElementList::GetCursorIndex() const { return m_block ? m_block->cursor : 0; }
int32_t game_PooledElementList::IsInputHeld() const { return m_block ? m_block->inputHeld : 0; }
void game_PooledElementList::SetItemCount(int32_t count)
{
    if (m_block) m_block->itemCount = count;
}
void game_PooledElementList::SetCurrentSelected(bool selected)
{
    if (game_ElementBase* item = GetCurrentElement()) item->SetSelect(selected);
}
int64_t game_PooledElementList::GetScrollPosition() const { return m_block ? m_block->scroll : 0; }
int64_t game_PooledElementList::GetContentLength() const { return m_block ? m_block->contentLength : 0; }
int32_t game_PooledElementList::IsBarNeeded() const { return m_block ? m_block->barNeeded : 0; }

} // namespace Scene::Common::UI
