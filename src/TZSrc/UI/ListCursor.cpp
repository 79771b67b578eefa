/*
 * Moves a position through a list of items as menu keys are pressed. Update picks the keys of the
 * mode and turns them into steps for MoveBy, which wraps or clamps through Wrapped, stores the
 * position and then tells the owner's callback. SetItems and SetPosition change the position
 * without the callback, so an owner using them has to move its visible list itself.
 */
#include "TZSrc/UI/ListCursor.h"

#include <algorithm>
#include <utility>

#include "TZSrc/Input/GAME_KeyQuery.h"

namespace Scene::Common::UI {

namespace {

enum MenuKey : int32_t { kKeyUp = 7, kKeyDown = 8, kKeyLeft = 9, kKeyRight = 10 };

} // namespace

template <class Item>
int32_t BasicListCursor<Item>::Find(Item item) const
{
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : int32_t(it - items.begin());
}

template <class Item>
void BasicListCursor<Item>::SetItems(std::vector<Item> list)
{
    items.clear();
    current = 0;
    items = std::move(list);
}

template <class Item>
int32_t BasicListCursor<Item>::Wrapped(int32_t target) const
{
    // The count must not be 0 here, so callers test for an empty list first. With 5 items, wrap
    // turns -1 into (-1 + 5) % 5 = 4 and 5 into 0; the count is added because % keeps the sign of
    // a negative target.
    const int32_t count = Count();
    if (wrap)
        return ((target % count) + count) % count;
    return target < 0 ? 0 : std::min(target, count - 1);
}

template <class Item>
void BasicListCursor<Item>::SetPosition(int32_t position)
{
    current = Count() == 0 ? 0 : Wrapped(position);
}

template <class Item>
int32_t BasicListCursor<Item>::MoveBy(int32_t n)
{
    // Nothing to stand on: the position stays 0 (a modulo by the count would divide by 0).
    if (Count() == 0) {
        current = 0;
        return current;
    }
    const int32_t old = current;
    current = Wrapped(int32_t(int64_t(current) + n));
    if (current != old && onChanged)
        onChanged(old, current);
    return current;
}

template <class Item>
void BasicListCursor<Item>::UpdateInput(int32_t pad, const char* focus)
{
    const int32_t last = Count() - 1;
    // The chain lets one key act per frame: up before down before left before right.
    if (IsKeyRepeat(pad, kKeyUp, focus)) {
        if (current != 0 || IsKeyTrigger(pad, kKeyUp, focus))
            MoveBy(-1);
    } else if (IsKeyRepeat(pad, kKeyDown, focus)) {
        if (current != last || IsKeyTrigger(pad, kKeyDown, focus))
            MoveBy(1);
    } else if (IsKeyRepeat(pad, kKeyLeft, focus)) {
        if (!pageKeys)
            return;
        if (current == 0 && IsKeyTrigger(pad, kKeyLeft, focus))
            MoveBy(-1);
        else
            MoveBy(-std::min(current, pageSize));
    } else if (IsKeyRepeat(pad, kKeyRight, focus)) {
        if (!pageKeys)
            return;
        // With 10 items, a page of 4 and position 7, paging moves by min(9 - 7, 4) = 2 and lands
        // on the last item.
        if (current == last && IsKeyTrigger(pad, kKeyRight, focus))
            MoveBy(1);
        else
            MoveBy(std::min(last - current, pageSize));
    }
}

template <class Item>
bool BasicListCursor<Item>::Update(int32_t pad, const char* focus)
{
    const int32_t before = current;
    if (mode == kVertical) {
        UpdateInput(pad, focus);
    } else if (mode == kHorizontal) {
        if (IsKeyRepeat(pad, kKeyLeft, focus)) {
            if (current != 0 || IsKeyTrigger(pad, kKeyLeft, focus))
                MoveBy(-1);
        } else if (IsKeyRepeat(pad, kKeyRight, focus)) {
            if (current != Count() - 1 || IsKeyTrigger(pad, kKeyRight, focus))
                MoveBy(1);
        }
    }
    return current != before;
}

// The member bodies live in this file, so another item type needs its own line here.
template class BasicListCursor<int32_t>;
template class BasicListCursor<uint8_t>;

} // namespace Scene::Common::UI
