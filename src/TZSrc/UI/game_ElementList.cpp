/*
 * Runs two scrolling item lists, one backed by a vector and one by a deque of limited size, over a
 * shared template that does layout, scrolling, cursor movement and the scroll bar. Setup stores
 * the parameters, adding an item remeasures the content, Update turns key state into a cursor move
 * or a scroll, and drawing places the items from the scroll position and then adds mask and bar.
 * Create has to come first: without a block the other methods do nothing or return a default. The
 * lists own their items and read keys through one input table that they share.
 */
#include "TZSrc/UI/game_ElementList.h"

#include <algorithm>

#include "QXLib/Render/RenderCommand.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/InputGuideGlyphs.h"

namespace Scene::Common::UI {

namespace {

void EngineCursorSound() { PlaySeCursor(); }
const ElementListInput kEngineInput = {IsKeyTrigger, IsKeyRepeat, IsKeyRelease, EngineCursorSound};
// Shared by both kinds of list. SetElementListInput keeps the pointer rather than a copy, so a
// replacement table must outlive its use here.
const ElementListInput* g_input = &kEngineInput;

// An empty exclusive name: a list is deaf while an exclusive UI owns the input.
const char kNoExclusiveName[32] = {};

// Scroll positions are sums of floats, so an edge counts as reached when the distance left is
// below this rather than exactly 0.
constexpr float kEdgeEpsilon = 1.1920929e-7f;
constexpr float kStretch[4] = {0.0f, 24.0f, 32.0f, 16.0f};
constexpr float kStickHintScale = 0.87f;
constexpr float kStickKeyRise = 13.0f;   // the up key above the hint's point, the down key below

int32_t FindBarImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

// `colour` with its alpha multiplied by `share` (0..1), truncated as every UI alpha is.
uint32_t WithAlphaShare(uint32_t colour, float share)
{
    return (colour & 0x00FFFFFFu) | (uint32_t(float(colour >> 24) * share) << 24);
}

void DrawIconAt(int32_t icon, float x, float y, float scale, uint32_t colour, float depth, int32_t layer)
{
    TextTransform t;
    t.matrix[0] = t.matrix[5] = scale;
    t.matrix[12] = x;
    t.matrix[13] = y;
    DrawIconGlyph(nullptr, icon, 0.0f, 0.0f, depth, layer, colour, 1, &t, 1, 0, 0);
}

} // namespace

void SetElementListInput(const ElementListInput* input) { g_input = input ? input : &kEngineInput; }
bool ElementListRepeat(int32_t pad, int32_t key) { return g_input->repeat(pad, key, kNoExclusiveName); }
void ElementListCursorSound() { g_input->cursorSound(); }

// The state both lists share; the bounded list keeps its items in a deque.
template <class Items>
struct ListCore {
    ScrollViewParam p;
    // Where the first item's top lies in the same coordinates as the origin, not an offset from
    // it: scrollY equals p.originY at the start and gets smaller the further the list has scrolled
    // down.
    float scrollX = 0.0f, scrollY = 0.0f;
    uint32_t colour = 0xFFFFFFFF;
    float scale = 1.0f;
    int32_t barNeeded = 0;
    int32_t inputEnabled = 1;
    int32_t holdUp = 0, holdDown = 0;
    Items items;
    // Indices into items, not pointers, so they must be rebuilt or cleared whenever items leave
    // the list.
    std::vector<int32_t> selectable;
    float contentLength = 0.0f;
    // Stays 0 in an empty list, so CursorValid has to be asked before it is used as an index.
    uint32_t cursor = 0;

    bool CursorValid() const { return cursor < items.size(); }
    game_ElementBase* Current() const { return CursorValid() ? items[cursor] : nullptr; }

    // Spacing lies between items and not after the last: three items of 30 with spacing 5 make
    // 100. Heights are read when an item is added, so an item must have its height by then.
    void Recompute()
    {
        float sum = 0.0f;
        for (const game_ElementBase* item : items) sum += item->height;
        if (!items.empty()) sum += p.spacing * float(items.size() - 1);
        contentLength = sum;
        const bool fits = scrollY >= p.originY && p.originY + scale * p.viewHeight >= scrollY + contentLength;
        // A view of no height has no track to show a bar in.
        barNeeded = (p.barAllowed && !fits && p.viewHeight > 0.0f) ? 1 : 0;
    }

    // Setup has to come first, because the mask value, mode and spacing are read here. In cursor
    // mode the first item is selected at once, selectable or not, as the cursor already stands on
    // it.
    void Append(game_ElementBase* item)
    {
        if (item->selectable) selectable.push_back(int32_t(items.size()));
        items.push_back(item);
        item->maskValue = uint8_t(p.maskValue);
        if (p.mode == kModeCursor && items.size() == 1 && CursorValid()) items[cursor]->SetSelect(true);
        Recompute();
    }

    void Clamp()
    {
        if (!p.clamp) return;
        // With origin 100, view 200 and content 500, scrollY is held between -200 and 100. Shorter
        // content is pinned to the origin, which also keeps clamp's lower bound from passing its
        // upper one.
        if (contentLength >= p.viewHeight)
            scrollY = std::clamp(scrollY, p.originY - (contentLength - p.viewHeight), p.originY);
        else
            scrollY = p.originY;
    }

    // Scrolls just far enough in one direction: min and max leave the position alone when the item
    // already lies within that edge.
    void ScrollIntoView(bool down, uint32_t index)
    {
        if (index >= items.size()) return;
        if (down) {
            // s is the distance from the content's top to the item's bottom. Five items of 50 with
            // spacing 10 and index 4 give 290, so with origin 0, view 200, scale 1 and no margin
            // scrollY becomes at most -90.
            float s = p.spacing * float(index);
            for (uint32_t i = 0; i <= index; ++i) s += items[i]->height;
            scrollY = std::min(scrollY, p.originY + scale * p.viewHeight + p.bottomMargin - s);
        } else {
            float rest = 0.0f;
            for (uint32_t i = index; i < items.size(); ++i) rest += items[i]->height;
            rest += p.spacing * float(items.size() - 1 - index);
            // rest runs from the item's top to the end, so contentLength - rest is the item's own
            // offset; for index 1 of the same five it is 290 - 230 = 60.
            scrollY = std::max(scrollY, p.originY + p.topMargin - (contentLength - rest));
        }
        Clamp();
    }

    int32_t AtTop() const
    {
        if (p.mode == kModeCursor) return cursor == 0 ? 1 : 0;
        return (p.originY - scrollY) < kEdgeEpsilon ? 1 : 0;
    }
    int32_t AtEnd() const
    {
        if (p.mode == kModeCursor) return (!items.empty() && cursor == items.size() - 1) ? 1 : 0;
        return (scrollY + contentLength - (p.viewHeight + p.originY)) < kEdgeEpsilon ? 1 : 0;
    }

    // One cursor move; true when the cursor changed.
    bool Move(bool down, bool withSound, bool wrap)
    {
        const int32_t count = int32_t(items.size());
        if (!CursorValid()) return false;
        int32_t candidate = -1;
        // Looks at each other item once, nearest first, going round the end even when wrapping is
        // off; a candidate found that way is refused below. With five items, cursor 4 and down,
        // the first tried is 0.
        for (int32_t i = 1; i < count; ++i) {
            int32_t c = down ? int32_t(cursor) + i : int32_t(cursor) - i;
            if (c >= count) c -= count;
            if (c < 0) c += count;
            if (items[c]->selectable) {
                candidate = c;
                break;
            }
        }
        if (candidate < 0 || uint32_t(candidate) == cursor) return false;
        if (!wrap && (down ? uint32_t(candidate) < cursor : uint32_t(candidate) > cursor)) return false;
        if (withSound && p.cursorSound) g_input->cursorSound();
        items[cursor]->SetSelect(false);
        items[candidate]->SetSelect(true);
        ScrollIntoView(down, uint32_t(candidate));
        cursor = uint32_t(candidate);
        return true;
    }

    void ScrollStep(bool down)
    {
        const float remaining = down ? scrollY + contentLength - (p.viewHeight + p.originY) : p.originY - scrollY;
        // The step is cut to what is left, so 12 remaining with a step of 20 moves 12 and lands on
        // the edge. At the edge there is neither movement nor sound.
        if (remaining > 0.0f) {
            if (p.cursorSound) g_input->cursorSound();
            const float step = std::min(remaining, p.scrollStep);
            scrollY += down ? -step : step;
        }
        Clamp();
    }

    int32_t Key(int32_t key) const { return p.rightStick ? key + kStickKeyOffset : key; }

    void FreeInput(int32_t pad)
    {
        if (g_input->trigger(pad, Key(kKeyUp), kNoExclusiveName))
            holdUp = 1;
        else if (g_input->trigger(pad, Key(kKeyDown), kNoExclusiveName))
            holdDown = 1;
        // Releases are read after presses, so a key pressed and let go within one update does not
        // scroll. If both holds are set, up wins.
        if (g_input->release(pad, Key(kKeyUp), kNoExclusiveName))
            holdUp = 0;
        else if (g_input->release(pad, Key(kKeyDown), kNoExclusiveName))
            holdDown = 0;
        if (holdUp)
            ScrollStep(false);
        else if (holdDown)
            ScrollStep(true);
    }

    // The thumb length and the ratio (-1..0) of the bar; no division by a zero length.
    void Bar(float& track, float& thumb, float& ratio) const
    {
        track = p.viewHeight + p.trackExtra;
        // The thumb takes the share of the track that the view takes of the content: track and
        // view 300 with content 600 give 150, raised to kMinThumbLength if smaller.
        thumb = contentLength > 0.0f ? track * p.viewHeight / contentLength : track;
        thumb = std::max(thumb, kMinThumbLength);
        const float range = contentLength - p.viewHeight;
        ratio = range > 0.0f ? std::clamp((scrollY - p.originY) / range, -1.0f, 0.0f) : 0.0f;
    }

    void DrawMask(float x, float y, int32_t layer) const
    {
        DrawListMask(x, y, p.viewWidth * scale, p.viewHeight * scale, p.maskValue, colour, layer);
    }

    void DrawBar(float x, float y, float depth, int32_t layer, float thumbScale) const
    {
        if (!barNeeded) return;
        float track = 0.0f, thumb = 0.0f, ratio = 0.0f;
        Bar(track, thumb, ratio);
        const float barX = x + (p.viewWidth - kScrollBarWidth + p.barOffsetX) * scale;
        const float barY = y + p.barOffsetY * scale;
        const float thumbY =
            DrawScrollBar(barX, barY, track, thumb, ratio, scale, thumbScale, p.barStyle, colour, depth, layer);
        if (p.rightStick)
            DrawStickHint(barX + kStickHintX * scale + kStickHintInset, thumbY + thumb * 0.5f * scale, scale,
                          0xFFFFFFFFu, depth, layer);
    }

    // Items already in the list stay, and their selection flags are not touched. The bar stays off
    // until the next Append measures again.
    void Setup(const ScrollViewParam& param)
    {
        p = param;
        scrollX = param.originX;
        scrollY = param.originY;
        colour = 0xFFFFFFFF;
        scale = 1.0f;
        inputEnabled = 1;
        holdUp = holdDown = 0;
        cursor = 0;
        barNeeded = 0;
    }

    // After the items are gone: nothing selectable, cursor home, no bar.
    void ForgetItems()
    {
        selectable.clear();
        cursor = 0;
        barNeeded = 0;
    }

    // Leaves selectable and cursor referring to items that are gone, so both callers run
    // ForgetItems next.
    void ReleaseAll()
    {
        for (game_ElementBase* item : items) {
            item->Release();
            delete item;
        }
        items.clear();
    }
};

struct ElementListBlock : ListCore<std::vector<game_ElementBase*>> {};
struct BoundedListBlock : ListCore<std::deque<game_ElementBase*>> {
    // 0 means that nothing is accepted, not that there is no limit.
    uint32_t capacity = 0;
};

void DrawListMask(float x, float y, float w, float h, uint32_t maskValue, uint32_t colour, int32_t layer)
{
    RC_Rect rect{};
    rect.layer = uint32_t(layer);
    rect.stencil = kMaskRectMode | (maskValue & 0xFF);
    // The four corners go round clockwise from the top left. The size field carries the top right
    // corner, not a width and height.
    rect.xy[0] = x;
    rect.xy[1] = y;
    rect.size[0] = x + w;
    rect.size[1] = y;
    rect.corners23[0] = x + w;
    rect.corners23[1] = y + h;
    rect.corners23[2] = x;
    rect.corners23[3] = y + h;
    rect.z = 0.0f;
    rect.colour = colour;
    for (uint32_t& c : rect.cornerColours) c = 0xFFFFFFFF;
    rect.blend = 1;
    rect.flags = 47;
    DrawRect(rect);
}

float DrawScrollBarImages(const char* trackName, const char* thumbName, float barX, float barY, float width,
                          float track, float thumbLength, float ratio, float scale, float thumbScale, uint32_t colour,
                          float depth, int32_t layer)
{
    const float trackRect[4] = {barX, barY, width, track};
    DrawSprite2D(FindBarImage(trackName), trackRect, kStretch, depth, layer, colour, 0, 0,
                 nullptr, 0, 0, 0, scale, scale);
    // Subtracting a ratio of -1..0 moves the thumb down: track 300, thumb 150, ratio -0.5 and
    // thumbScale 1 put it 75 below the track's top, and -1 sets its end on the track's end.
    const float thumbY = barY - (track - thumbLength) * ratio * thumbScale;
    const float thumbRect[4] = {barX, thumbY, width, thumbLength};
    DrawSprite2D(FindBarImage(thumbName), thumbRect, kStretch, depth, layer, colour, 0, 0, nullptr, 0, 0, 0, scale,
                 scale);
    return thumbY;
}

float DrawScrollBar(float barX, float barY, float track, float thumbLength, float ratio, float scale,
                    float thumbScale, int32_t style, uint32_t colour, float depth, int32_t layer)
{
    const char* trackName = style == 1 ? "Common_Scroll_02.hip" : "Common_Scroll.hip";
    const char* thumbName = style == 1 ? "Common_ScrollBar_02.hip" : "Commonm_ScrollBar.hip";
    return DrawScrollBarImages(trackName, thumbName, barX, barY, kScrollBarDrawWidth, track, thumbLength, ratio, scale,
                               thumbScale, colour, depth, layer);
}

void DrawStickHint(float x, float y, float scale, uint32_t colour, float depth, int32_t layer)
{
    // "RStick_S" is no button of the bindings, so the icon drawing does not fade it by
    // itself: the hint fades it against the keys bound to the stick's up and down.
    const float a = GetKeyGlyphAlpha();
    const float k = kStickHintScale * scale;
    // The stick and the keys share the alpha between them: with a at 0.25 the stick gets 0.75 of
    // it and the keys 0.25.
    DrawIconAt(GetIconIndexByName(MakeName32("RStick_S")), x, y, k, WithAlphaShare(colour, 1.0f - a), depth, layer);
    if (a <= 0.0f) return;
    const uint32_t keyColour = WithAlphaShare(colour, a);
    const int32_t up = GetMenuKeyIconForPadGlyph(GetIconIndexByName(MakeName32("RSUp")));
    const int32_t down = GetMenuKeyIconForPadGlyph(GetIconIndexByName(MakeName32("RSDown")));
    // An unbound key has no glyph (0): nothing stands in for it.
    if (up > 0) DrawIconAt(up, x, y - kStickKeyRise, k, keyColour, depth, layer);
    if (down > 0) DrawIconAt(down, x, y + kStickKeyRise, k, keyColour, depth, layer);
}

// ---- game_ElementList ----

void game_ElementList::Create()
{
    if (!m_block) m_block = new ElementListBlock;
}

void game_ElementList::Destroy()
{
    // Deletes the block but not the items, which it holds as plain pointers; Clear or
    // DeleteElements has to run first to free them.
    delete m_block;
    m_block = nullptr;
}

void game_ElementList::Setup(const ScrollViewParam& param)
{
    if (!m_block) return;
    m_block->Setup(param);
}

// The list takes the item over and deletes it later. A result of 0 can mean a refused item as well
// as an unneeded bar.
int32_t game_ElementList::AddElement(game_ElementBase* item)
{
    if (!m_block || !item) return 0;
    m_block->Append(item);
    return m_block->barNeeded;
}

void game_ElementList::Clear()
{
    if (!m_block) return;
    for (auto it = m_block->items.rbegin(); it != m_block->items.rend(); ++it) {
        (*it)->Release();
        delete *it;
    }
    m_block->items.clear();
    m_block->ForgetItems();
}

// Leaving the selectable indices and the cursor behind would let the next add in cursor
// mode select an item that is gone, so this resets them as Clear does.
void game_ElementList::DeleteElements()
{
    if (!m_block) return;
    m_block->ReleaseAll();
    m_block->ForgetItems();
}

bool game_ElementList::Update(int32_t pad)
{
    if (!m_block) return false;
    // Input comes first, so the items update with the selection this frame's keys have made.
    const bool changed = UpdateInput(pad);
    UpdateElements();
    return changed;
}

// Reports cursor changes alone: free scrolling returns false even when the list moved.
bool game_ElementList::UpdateInput(int32_t pad)
{
    if (!m_block || !m_block->inputEnabled) return false;
    ElementListBlock& b = *m_block;
    const uint32_t before = b.cursor;
    if (b.p.mode != kModeCursor) {
        b.FreeInput(pad);
        return false;
    }
    const auto trig = [&](int32_t key) { return g_input->trigger(pad, b.Key(key), kNoExclusiveName); };
    const auto rep = [&](int32_t key) { return g_input->repeat(pad, b.Key(key), kNoExclusiveName); };
    const bool wrap = b.p.wrap != 0;
    if (rep(kKeyUp)) {
        // At the first item a held key stops and a fresh press goes on to Move, which may then
        // wrap; the same holds at the end for down.
        if (!(b.AtTop() && !trig(kKeyUp))) b.Move(false, true, wrap);
    } else if (rep(kKeyDown)) {
        if (!(b.AtEnd() && !trig(kKeyDown))) b.Move(true, true, wrap);
    } else if (b.p.paging) {
        for (int dir = 0; dir < 2; ++dir) {
            const bool down = dir == 1;
            const int32_t key = down ? kKeyPageDown : kKeyPageUp;
            if (!rep(key)) continue;
            const bool atEdge = down ? b.AtEnd() : b.AtTop();
            if (atEdge && !trig(key)) break;
            const int32_t count = atEdge ? 1 : kPageItems;
            for (int32_t i = 0; i < count; ++i) {
                // Stops a page at the edge instead of letting it run round; the first step is
                // exempt so a fresh press there can still wrap.
                if (down ? b.AtEnd() && i > 0 : b.AtTop() && i > 0) break;
                b.Move(down, false, wrap);
            }
            if (b.cursor != before) g_input->cursorSound();
            break;
        }
    }
    return b.cursor != before;
}

void game_ElementList::UpdateElements()
{
    if (!m_block) return;
    for (game_ElementBase* item : m_block->items) item->Update();
}

void game_ElementList::Step(bool down)
{
    if (!m_block) return;
    ElementListBlock& b = *m_block;
    if (b.p.mode == kModeCursor) {
        b.Move(down, false, b.p.wrap != 0);
    } else {
        const int32_t sound = b.p.cursorSound;
        b.p.cursorSound = 0;
        b.ScrollStep(down);
        b.p.cursorSound = sound;
    }
    UpdateElements();
}

void game_ElementList::DrawAt(float depth, int32_t layer)
{
    if (!m_block) return;
    DrawOffset(0.0f, 0.0f, depth, layer);
}

void game_ElementList::DrawOffset(float dx, float dy, float depth, int32_t layer)
{
    if (!m_block) return;
    const ElementListBlock& b = *m_block;
    const float x = b.p.originX + dx, y = b.p.originY + dy;
    // The item's top relative to the view, before scaling; the scale is applied when it is drawn.
    // An item of height 50 is skipped at -60 but drawn at -50, where it still touches the edge.
    float o = b.scrollY - b.p.originY;
    for (game_ElementBase* item : b.items) {
        if (o + item->height >= 0.0f && o <= b.p.viewHeight) item->Draw(x, y + o * b.scale, depth, layer);
        o += item->height + b.p.spacing;
    }
    b.DrawMask(x, y, layer);
    b.DrawBar(x, y, depth, layer, b.scale);
}

// With throughSelectable the index counts selectable items: if those are items 1, 3 and 4, index 1
// means item 3. Without it an unselectable item can be chosen too.
void game_ElementList::SetCursor(uint32_t index, bool throughSelectable)
{
    if (!m_block) return;
    ElementListBlock& b = *m_block;
    if (throughSelectable) {
        if (index >= b.selectable.size()) return;
        index = uint32_t(b.selectable[index]);
    }
    if (index >= b.items.size() || index == b.cursor) return;
    // Must run before the cursor changes, as the old cursor gives the direction.
    b.ScrollIntoView(index > b.cursor, index);
    if (b.CursorValid()) b.items[b.cursor]->SetSelect(false);
    b.cursor = index;
    b.items[index]->SetSelect(true);
}

void game_ElementList::ResetScroll()
{
    if (!m_block) return;
    m_block->scrollX = m_block->p.originX;
    m_block->scrollY = m_block->p.originY;
    m_block->cursor = 0;
}

void game_ElementList::ResetCursor()
{
    if (!m_block) return;
    ElementListBlock& b = *m_block;
    // Has to precede ResetScroll, which sets the cursor to 0 and so loses the item to deselect.
    if (b.CursorValid()) b.items[b.cursor]->SetSelect(false);
    ResetScroll();
    if (!b.items.empty()) b.items[0]->SetSelect(true);
}

void game_ElementList::SetCurrentSelected(bool selected)
{
    if (game_ElementBase* item = GetCurrentElement()) item->SetSelect(selected);
}

game_ElementBase* game_ElementList::GetCurrentElement() const { return m_block ? m_block->Current() : nullptr; }
uint32_t game_ElementList::GetCursorIndex() const { return m_block ? m_block->cursor : 0; }
const std::vector<game_ElementBase*>* game_ElementList::GetElements() const
{
    return m_block ? &m_block->items : nullptr;
}
int32_t game_ElementList::IsAtTop() const { return m_block ? m_block->AtTop() : 0; }
int32_t game_ElementList::IsAtEnd() const { return m_block ? m_block->AtEnd() : 0; }
float game_ElementList::GetScrollRange() const
{
    return m_block ? m_block->contentLength - m_block->p.viewHeight : 0.0f;
}

float game_ElementList::GetScrollRatio() const
{
    if (!m_block) return 0.0f;
    // The result runs from 0 at the top to 1 at the end, unlike Bar's -1..0, because the range is
    // taken as view minus content: 200 - 500 = -300, so a scroll of -150 gives 0.5.
    const float range = m_block->p.viewHeight - m_block->contentLength;
    if (range >= 0.0f) return 0.0f;   // content not longer than the view
    return std::clamp((m_block->scrollY - m_block->p.originY) / range, 0.0f, 1.0f);
}

float game_ElementList::GetScrollStep() const { return m_block ? m_block->p.scrollStep : 0.0f; }
void game_ElementList::SetScrollStep(float step)
{
    if (m_block) m_block->p.scrollStep = step;
}

// Moves the list and returns it to its start; MoveTo keeps how far it was scrolled.
void game_ElementList::SetPosition(float x, float y)
{
    if (!m_block) return;
    m_block->p.originX = m_block->scrollX = x;
    m_block->p.originY = m_block->scrollY = y;
}

void game_ElementList::MoveTo(float x, float y)
{
    if (!m_block) return;
    // Shifts by the origin's change, so it has to come before the new origin is stored: origin 100
    // and scroll 40 moved to 150 give scroll 90.
    m_block->scrollX += x - m_block->p.originX;
    m_block->scrollY += y - m_block->p.originY;
    m_block->p.originX = x;
    m_block->p.originY = y;
}

void game_ElementList::SetOrigin(float x, float y, int32_t resetScroll)
{
    if (!m_block) return;
    m_block->p.originX = x;
    m_block->p.originY = y;
    if (resetScroll) {
        m_block->scrollX = x;
        m_block->scrollY = y;
    }
}

// Reaches the items now in the list; one added later keeps its own alpha. SetScale works the same
// way.
void game_ElementList::SetAlpha(uint8_t a)
{
    if (!m_block) return;
    m_block->colour = (uint32_t(a) << 24) | 0xFFFFFF;
    for (game_ElementBase* item : m_block->items) item->alpha = a;
}

void game_ElementList::SetScale(float s)
{
    if (!m_block) return;
    m_block->scale = s;
    for (game_ElementBase* item : m_block->items) item->scale = s;
}

void game_ElementList::SetInputEnabled(int32_t enabled)
{
    if (m_block) m_block->inputEnabled = enabled;
}

void game_ElementList::ReleaseHolds()
{
    // Needed when input is switched off during a press, since UpdateInput then returns before it
    // can see the release.
    if (m_block) m_block->holdUp = m_block->holdDown = 0;
}

void game_ElementList::SetCurrentEnabled(bool enabled)
{
    if (game_ElementBase* item = GetCurrentElement()) item->SetEnabled(enabled);
}

int32_t game_ElementList::GetCurrentValue() const
{
    game_ElementBase* item = GetCurrentElement();
    return item ? item->GetValue() : 0;
}

int32_t game_ElementList::IsCurrentDecidable() const
{
    game_ElementBase* item = GetCurrentElement();
    return item ? item->IsDecidable() : 0;
}

void game_ElementList::CancelCurrent()
{
    if (game_ElementBase* item = GetCurrentElement()) item->OnCancel();
}

void game_ElementList::BroadcastValue(int32_t value, int32_t skipCurrent)
{
    if (!m_block) return;
    for (uint32_t i = 0; i < m_block->items.size(); ++i)
        if (!(skipCurrent && i == m_block->cursor)) m_block->items[i]->SetValue(value);
}

float game_ElementList::GetScrollY() const { return m_block ? m_block->scrollY : 0.0f; }
float game_ElementList::GetContentLength() const { return m_block ? m_block->contentLength : 0.0f; }
int32_t game_ElementList::IsBarNeeded() const { return m_block ? m_block->barNeeded : 0; }
uint32_t game_ElementList::GetColour() const { return m_block ? m_block->colour : 0; }

// ---- game_BoundedElementList ----

void game_BoundedElementList::Create(uint32_t capacity)
{
    if (!m_block) m_block = new BoundedListBlock;
    // Runs on later calls too, so the limit can be changed; lowering it removes nothing by itself,
    // as AddElement drops at most one item for each one added.
    m_block->capacity = capacity;
}

void game_BoundedElementList::Destroy()
{
    delete m_block;
    m_block = nullptr;
}

void game_BoundedElementList::Setup(const ScrollViewParam& param)
{
    if (!m_block) return;
    m_block->Setup(param);
    m_block->p.paging = 0;   // the bounded list never pages
}

int32_t game_BoundedElementList::AddElement(game_ElementBase* item)
{
    if (!m_block || !item) return 0;
    BoundedListBlock& b = *m_block;
    if (b.capacity > 0 && b.items.size() >= b.capacity) {
        game_ElementBase* oldest = b.items.front();
        b.items.pop_front();
        oldest->Release();
        delete oldest;
        // Positions moved down by one: rebuild the selectable indices and keep the cursor inside.
        b.selectable.clear();
        for (uint32_t i = 0; i < b.items.size(); ++i)
            if (b.items[i]->selectable) b.selectable.push_back(int32_t(i));
        // The items shifted down by one, so cursor 3 becomes 2 and stays on the same item.
        if (b.cursor > 0) --b.cursor;
    } else if (b.capacity == 0) {
        // Capacity 0 deletes the item at once, so the caller must not use its pointer after the
        // call.
        item->Release();
        delete item;
        return b.barNeeded;
    }
    b.Append(item);
    return b.barNeeded;
}

void game_BoundedElementList::Clear()
{
    if (!m_block) return;
    m_block->ReleaseAll();
    m_block->ForgetItems();
}

bool game_BoundedElementList::Update(int32_t pad)
{
    if (!m_block) return false;
    BoundedListBlock& b = *m_block;
    const uint32_t before = b.cursor;
    if (b.inputEnabled) {
        if (b.p.mode == kModeCursor) {
            const auto trig = [&](int32_t key) { return g_input->trigger(pad, b.Key(key), kNoExclusiveName); };
            const auto rep = [&](int32_t key) { return g_input->repeat(pad, b.Key(key), kNoExclusiveName); };
            const bool wrap = b.p.wrap != 0;
            // A fresh press may wrap, while a held key passes false and stops at the ends. The
            // press is tested first so that it decides when both queries report the key.
            if (trig(kKeyUp))
                b.Move(false, true, wrap);
            else if (rep(kKeyUp))
                b.Move(false, true, false);
            else if (trig(kKeyDown))
                b.Move(true, true, wrap);
            else if (rep(kKeyDown))
                b.Move(true, true, false);
        } else {
            b.FreeInput(pad);
        }
    }
    for (game_ElementBase* item : b.items) item->Update();
    return b.cursor != before;
}

void game_BoundedElementList::DrawAt(float depth, int32_t layer)
{
    if (!m_block) return;
    const BoundedListBlock& b = *m_block;
    const float x = b.p.originX, y = b.p.originY;
    float o = (b.scrollY - b.p.originY) * b.scale;
    for (game_ElementBase* item : b.items) {
        if (o + item->height * b.scale >= 0.0f && o <= b.p.viewHeight * b.scale) item->Draw(x, y + o, depth, layer);
        o += (item->height + b.p.spacing) * b.scale;
    }
    b.DrawMask(x, y, layer);
    b.DrawBar(x, y, depth, layer, 1.0f);
}

void game_BoundedElementList::ScrollToEdge(bool toEnd)
{
    if (!m_block || m_block->items.empty()) return;
    BoundedListBlock& b = *m_block;
    if (b.CursorValid()) b.items[b.cursor]->SetSelect(false);
    b.scrollX = b.p.originX;
    if (!toEnd) {
        b.scrollY = b.p.originY;
        b.cursor = 0;
    } else {
        const float step = b.p.scrollStep;
        // A large borrowed step lets one ScrollStep reach the end, provided no more than 10000 is
        // left to scroll; the real step is put back after it.
        b.p.scrollStep = 10000.0f;
        b.ScrollStep(true);
        b.p.scrollStep = step;
        b.cursor = uint32_t(b.items.size() - 1);
    }
    b.items[b.cursor]->SetSelect(true);
}

// -1 tells a list that was not created from an empty one, which gives 0.
int32_t game_BoundedElementList::GetCount() const { return m_block ? int32_t(m_block->items.size()) : -1; }
uint32_t game_BoundedElementList::GetCursorIndex() const { return m_block ? m_block->cursor : 0; }
game_ElementBase* game_BoundedElementList::GetCurrentElement() const
{
    return m_block ? m_block->Current() : nullptr;
}
game_ElementBase* game_BoundedElementList::GetElement(uint32_t index) const
{
    return (m_block && index < m_block->items.size()) ? m_block->items[index] : nullptr;
}
float game_BoundedElementList::GetScrollY() const { return m_block ? m_block->scrollY : 0.0f; }
float game_BoundedElementList::GetContentLength() const { return m_block ? m_block->contentLength : 0.0f; }
int32_t game_BoundedElementList::IsBarNeeded() const { return m_block ? m_block->barNeeded : 0; }

} // namespace Scene::Common::UI
