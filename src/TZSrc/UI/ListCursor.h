#pragma once
// The index cursor menus put in front of a list: the selectable item numbers in display
// order, the position in that list, wrap and paging rules and a callback told of every
// move. It reads the menu keys itself and holds no drawing state: its owner moves the
// visible list from the callback.
//
// The owner sets the fields after construction. Vertical mode steps with up and down (menu
// keys 7, 8) and, with page keys on, pages with left and right (9, 10); horizontal mode
// steps with left and right. A held key stops at either end; only a fresh press steps past
// it (wrapping when `wrap` is set, no move otherwise). A page command stops on the first
// or last item. An empty list keeps position 0 and calls nothing.
//
// ListCursor holds ints, ByteListCursor bytes (the team panel's grade cursor); both behave
// the same.
#include <cstdint>
#include <functional>
#include <vector>

namespace Scene::Common::UI {

template <class Item>
class BasicListCursor {
public:
    enum Mode : int32_t { kVertical = 0, kHorizontal = 1 };
    using ChangeCallback = std::function<void(int32_t oldPosition, int32_t newPosition)>;

    int32_t pageSize = 0;
    int32_t wrap = 0;
    int32_t mode = kVertical;
    int32_t pageKeys = 0;
    std::vector<Item> items;
    int32_t current = 0;
    ChangeCallback onChanged;

    int32_t Count() const { return int32_t(items.size()); }
    // The item at the position; Item{} for an empty list.
    Item CurrentItem() const { return current >= 0 && current < Count() ? items[size_t(current)] : Item{}; }
    // The position of the first item equal to `item`, -1 when there is none.
    int32_t Find(Item item) const;
    // Empties the list and puts the position back on 0, then takes the new items.
    void SetItems(std::vector<Item> list);
    // Puts the position on `position` without a callback: wrapped into the list when `wrap`
    // is set, else clamped (0 for an empty list).
    void SetPosition(int32_t position);

    // Moves by n (negative: towards the first item), wrapping or clamping; calls the
    // callback with (old, new) when the position changed. Answers the new position.
    int32_t MoveBy(int32_t n);
    // One frame of the vertical mode's keys on `pad` with the exclusive name `focus`.
    void UpdateInput(int32_t pad, const char* focus);
    // One frame of the mode's keys; true when the position changed.
    bool Update(int32_t pad, const char* focus);

private:
    int32_t Wrapped(int32_t target) const;
};

using ListCursor = BasicListCursor<int32_t>;
using ByteListCursor = BasicListCursor<uint8_t>;

extern template class BasicListCursor<int32_t>;
extern template class BasicListCursor<uint8_t>;

} // namespace Scene::Common::UI
