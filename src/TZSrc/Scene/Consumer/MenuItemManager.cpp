// The older menus' registry, set-up, opening and closing, and their per-frame update: the
// pad read under the menu's name, the cursor walk along the item links, the value steps and
// the buttons handed to the derived menu.
#include "TZSrc/Scene/Consumer/MenuItemManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Debug/TzAssert.h"

namespace {

// The key controllers' button numbers the menus read.
enum MenuButton : int32_t {
    kButtonDecide = 3,
    kButtonCancel = 4,
    kButton5 = 5,
    kButton6 = 6,
    kButtonUp = 7,
    kButtonDown = 8,
    kButtonLeft = 9,
    kButtonRight = 10,
    kButton11 = 11,
    kButton14 = 14,
    kButtonPageLeft = 15,
    kButtonPageRight = 16,
    kButton17 = 17,
    kButton18 = 18,
};

constexpr int32_t kInputAfterOpenFrames = 16;
// Has to stay at or above kInputAfterOpenFrames, or the open counter would stop short and the menu
// would never read input.
constexpr int32_t kOpenFramesCap = 20;
constexpr int32_t kFocusHoldoff = 12;
constexpr int32_t kCrossLock = 8;
constexpr int32_t kHighlightMax = 5;
constexpr int32_t kFlashEnd = 10000;

bool SameName(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// A link that names an item of the menu; anything else counts as no link.
bool IsItemIndex(const CMenuItemManager& m, int32_t index) { return index >= 0 && index < m.itemCount; }

UIExclusiveName ExclusiveNameOf(const CMenuItemManager& m)
{
    UIExclusiveName record;
    // Copies the whole fixed-size buffer, so the focus name's text must be at least as large as
    // the record's.
    std::memcpy(record.name, m.FocusName().text, sizeof record.name);
    return record;
}

// A direction fires on its first frame, then every 4th frame from the 12th, and every
// other frame from the 120th.
bool Fires(int32_t holdCount)
{
    if (holdCount == 1)
        return true;
    if (holdCount >= 12 && holdCount < 120)
        return holdCount % 4 == 0;
    // Held from the start, a direction fires at counts 1, 12, 16, 20 and so on to 116, then at
    // 121, 123 and every odd count after.
    return holdCount >= 120 && holdCount % 2 == 1;
}

} // namespace

void String64::Assign(const char* source)
{
    // The old text is wiped before the copy, so source must not point into this same object.
    // Longer text is cut to leave room for the terminator, and null leaves the text empty.
    std::memset(text, 0, sizeof text);
    if (source)
        std::memcpy(text, source, strnlen(source, sizeof text - 1));
}

// ---- Items -------------------------------------------------------------------------------

void MenuItem::Setup(const char* itemName, int32_t initial, int32_t maximum, int32_t minimum, int32_t itemId,
                     int32_t left, int32_t right, int32_t up, int32_t down, int32_t px, int32_t py, int32_t w,
                     int32_t h, const cons_Base* set, int32_t valueMode, int32_t style, int32_t e1, int32_t e2,
                     int32_t e3, int32_t e4)
{
    if (itemName)
        name.Assign(itemName);
    initialValue = initial;
    maxValue = maximum;
    minValue = minimum;
    id = itemId;
    linkLeft = left;
    linkRight = right;
    linkUp = up;
    linkDown = down;
    x = px;
    y = py;
    width = w;
    height = h;
    imageSet = set;
    colourStyle = style;
    extra1 = e1;
    extra2 = e2;
    extra3 = e3;
    extra4 = e4;
    // The initial value is taken as given, without a range check. The clamped mode keeps the
    // item's present value across a repeated set-up, moving it only if it is out of range or
    // disabled; other modes leave it alone.
    if (valueMode == kValueInitial) {
        value = initialValue;
    } else if (valueMode == kValueClamped) {
        // The enabled flags as they stand: the ones of this set-up are all 1 below.
        value = std::clamp(value, minValue, std::max(minValue, maxValue));
        if (!IsValueEnabled(value)) {
            int32_t first = minValue;
            for (int32_t v = minValue; v < maxValue; ++v)
                if (IsValueEnabled(v)) {
                    first = v;
                    break;
                }
            value = first;
        }
    }
    leftFlash = rightFlash = highlight = labelAlign = 0;
    labelOffsetX = gaugeExtent = 0.0f;
    // Flags outside these are kept. Gauge, step, value-line and no-label flags are dropped, so a
    // menu that rebuilds its items has to set them again after each Setup.
    flags = (flags & ~(kItemGauge | kItemStepsValue | kItemValueLine | kItemNoLabel)) | kItemSelectable;
    for (MenuItemWidget& widget : widgets)
        widget = MenuItemWidget{};
    backImage.Assign(nullptr);
    frontImage.Assign(nullptr);
    iconIndex = 0;
    // Disabled values do not survive a set-up either; the caller disables them again afterwards.
    std::memset(valueEnabled, 1, sizeof valueEnabled);
}

int32_t MenuItem::IsValueEnabled(int32_t v) const
{
    // The table is indexed from minValue: with minValue 5, value 7 is entry 2. The 64-bit
    // difference cannot overflow. Values below the minimum count as disabled, those past the
    // table's end as enabled.
    const int64_t offset = int64_t(v) - minValue;
    if (offset < 0)
        return 0;
    return offset >= kEnabledValues ? 1 : valueEnabled[offset];
}

bool MenuItem::IsAtLowEnd() const
{
    // Disabled values do not count as room to move: at value 3 with 0 to 2 disabled, the item is
    // already at its low end. The 64-bit counter lets the loop end even when minValue is the
    // smallest int32_t.
    for (int64_t v = int64_t(value) - 1; v >= minValue; --v)
        if (IsValueEnabled(int32_t(v)))
            return false;
    return true;
}

bool MenuItem::IsAtHighEnd() const
{
    for (int64_t v = int64_t(value) + 1; v <= maxValue; ++v)
        if (IsValueEnabled(int32_t(v)))
            return false;
    return true;
}

int32_t MenuItem::LinkOf(int32_t direction) const
{
    switch (direction) {
    case kMenuDirUp: return linkUp;
    case kMenuDirDown: return linkDown;
    case kMenuDirLeft: return linkLeft;
    case kMenuDirRight: return linkRight;
    default: return kMenuLinkNone;
    }
}

// ---- Registry ----------------------------------------------------------------------------

MenuRegistry& MenuRegistry::Get()
{
    static MenuRegistry registry;
    return registry;
}

CMenuItemManager::CMenuItemManager()
{
    cursorImage.Assign("select_carsol.hip");
    frameImage.Assign("option_waku.hip");
    Register();
}

CMenuItemManager::~CMenuItemManager()
{
    MenuRegistry& r = MenuRegistry::Get();
    CMenuItemManager** end = r.menus + r.count;
    // A menu that did not fit into the registry is not found here. Otherwise the later menus move
    // down one place, which keeps their order.
    CMenuItemManager** at = std::find(r.menus, end, this);
    if (at == end)
        return;
    std::copy(at + 1, end, at);
    r.menus[--r.count] = nullptr;
}

void CMenuItemManager::Register()
{
    MenuRegistry& r = MenuRegistry::Get();
    if (r.count < MenuRegistry::kCapacity) {
        r.menus[r.count++] = this;
        return;
    }
    // The set of menus is fixed: a menu past the registry's end is a broken invariant. It is
    // reported by its name, which a menu under construction only gets at its set-up.
    if (name.empty())
        overflowPending_ = true;
    else
        ReportOverflow();
}

void CMenuItemManager::ReportOverflow()
{
    overflowPending_ = false;
    TzAssertFatal(__FILE__, __LINE__, "MenuRegistry is full (%d menus): the menu \"%s\" is not registered",
                  MenuRegistry::kCapacity, name.c_str());
}

void CMenuItemManager::Setup(const char* menuName, MenuItem* itemArray, int32_t count, const cons_Base* set,
                             MenuListLayout* layout)
{
    if (menuName)
        name.Assign(menuName);
    // Comes after the name is assigned, because the report quotes it.
    if (overflowPending_)
        ReportOverflow();
    itemsBase = items = itemArray;
    // Without an item array the count is 0, so the item loops and index checks never touch the
    // null pointer.
    itemCount = itemArray ? std::max(count, 0) : 0;
    cursor = 0;
    imageSet = set;
    std::fill(std::begin(cursorFrame), std::end(cursorFrame), 0.0f);
    cursorPadW = cursorPadH = 0.0f;
    openFrames = 0;
    listLayout = layout;
    if (layout) {
        // The layout goes back to its defaults here, so a menu's own layout settings have to
        // follow Setup.
        layout->SetDefaults();
        layout->title.Assign(name.c_str());
        layout->subtitle.Assign(nullptr);
    }
    heldDirection = kMenuDirNone;
    holdCount = waitRelease = horizontalLock = verticalLock = 0;
}

bool CMenuItemManager::HasFocus() const { return SameName(GetTopUIExclusiveName(), FocusName().text); }

MenuItem* CMenuItemManager::CursorItem() const { return IsItemIndex(*this, cursor) ? &items[cursor] : nullptr; }

void CMenuItemManager::SelectFirstItemKeepScroll()
{
    // Stays 0 when no item is selectable; CursorItem then still returns item 0, or null if the
    // menu has no items.
    cursor = 0;
    for (int32_t i = 0; i < itemCount; ++i)
        if (items[i].IsSelectable()) {
            cursor = i;
            return;
        }
}

void CMenuItemManager::SelectFirstItem()
{
    SelectFirstItemKeepScroll();
    if (listLayout) {
        listLayout->topRow = 0;
        listLayout->smoothTop = 0.0f;
    }
}

void CMenuItemManager::SetActive(int32_t value)
{
    // A call during a delayed close ends that close at once. SetActive(1) then opens the menu
    // afresh, while SetActive(0) finds it already inactive and returns, so neither the name nor
    // OnClose is handled twice.
    if (closing) {
        closeTimer = closeDelay;
        if (closeDelay > 0) {
            active = 0;
            closing = 0;
        }
    }
    if (value == active)
        return;
    if (value != 0) {
        active = value;
        closing = closeTimer = openFrames = frameCounter = 0;
        // The name is pushed before OnOpen runs. kMenuKeepsExclusiveName must not change between
        // opening and closing, or pushes and pops no longer pair up.
        if (!(flags & kMenuKeepsExclusiveName))
            PushUIExclusiveName(ExclusiveNameOf(*this));
        heldDirection = kMenuDirNone;
        holdCount = waitRelease = horizontalLock = verticalLock = 0;
        decideTimer = flashTimer = cursorMoveTimer = kTimerCap;
        if (!(flags & kMenuNoOpenHook))
            OnOpen();
        const MenuItem* item = CursorItem();
        // The cursor of the last visit, or the one OnOpen chose, is kept as long as it is on a
        // selectable item.
        if (!item || !item->IsSelectable())
            SelectFirstItem();
        return;
    }
    if (!(flags & kMenuKeepsExclusiveName))
        PopUIExclusiveName();
    closeTimer = 0;
    // With a delay the menu stays active, so it is still updated and drawn until Update has
    // counted closeDelay frames. The name is already popped, and OnClose runs now, at the start of
    // the delay.
    if (closeDelay > 0) {
        closing = 1;
    } else {
        active = 0;
        closing = 0;
    }
    if (!(flags & kMenuNoCloseHook))
        OnClose();
}

// ---- The frame ---------------------------------------------------------------------------

void CMenuItemManager::Update()
{
    if (listLayout)
        listLayout->Update(*this);
    PreUpdate();
    // Taken after PreUpdate, which may rebuild the items or move the cursor, and before the input
    // hook; Move starts its walk from here.
    const int32_t remembered = cursor;
    if (openFrames < kOpenFramesCap)
        ++openFrames;
    ++frameCounter;
    if (closing) {
        ++closeTimer;
        if (closeDelay > 0 && closeTimer >= closeDelay) {
            active = 0;
            closing = 0;
        }
    }
    if (!HasFocus()) {
        // Holds input back after another name was on top, so the press that closed the other
        // window is not read here as well. From 12, the twelfth update with focus brings it to 0
        // and reads input again.
        focusHoldoff = std::max(focusHoldoff, kFocusHoldoff);
    } else if (focusHoldoff != 0) {
        --focusHoldoff;
    }
    for (int32_t* timer : {&decideTimer, &flashTimer, &cursorMoveTimer})
        if (*timer < kTimerCap)
            ++*timer;

    // IsInputSuspended stands first so that it is called in every update, also while the later
    // conditions block input. CKeyConfigMenu reads its bindings in it, so reordering the
    // conditions would change when that happens.
    if (IsInputSuspended() == 0 && openFrames >= kInputAfterOpenFrames && focusHoldoff <= 0 &&
        !(flags & kMenuIgnoresPad)) {
        ReadDirection();
        if (directionLock == 0 && itemsHidden == 0 && heldDirection != kMenuDirNone && Fires(holdCount))
            Move(heldDirection, remembered);
        // Buttons come after the move, so a decide in the same frame acts on the new cursor
        // position.
        ReadButtons();
    }

    for (int32_t i = 0; i < itemCount; ++i) {
        MenuItem& item = items[i];
        item.highlight = i == cursor ? std::min(item.highlight + 1, kHighlightMax) : std::max(item.highlight - 1, 0);
        // A flash counter of 0 is at rest; StepValue starts it at 1 and it counts up here until
        // kFlashEnd puts it back to 0.
        for (int32_t* flash : {&item.leftFlash, &item.rightFlash})
            if (*flash > 0 && ++*flash >= kFlashEnd)
                *flash = 0;
    }
    PostUpdate();
}

void CMenuItemManager::ReadDirection()
{
    const Name32 who = FocusName();
    const bool right = IsKeyPress(pad, kButtonRight, who.text);
    const bool left = IsKeyPress(pad, kButtonLeft, who.text);
    const bool down = IsKeyPress(pad, kButtonDown, who.text);
    const bool up = IsKeyPress(pad, kButtonUp, who.text);
    int32_t direction = kMenuDirNone;
    // After StopRepeat all four directions must be up in the same update. That update still yields
    // no direction, so a new press counts from the next one.
    if (waitRelease) {
        if (!right && !left && !down && !up)
            waitRelease = 0;
    } else {
        // A later match overrides an earlier one; a horizontal press locks the vertical
        // ones out for this frame and the next seven, and the other way round.
        if (left && horizontalLock == 0) {
            direction = kMenuDirLeft;
            verticalLock = kCrossLock;
        }
        if (right && horizontalLock == 0) {
            direction = kMenuDirRight;
            verticalLock = kCrossLock;
        }
        // With no lock running, a horizontal press above has already set verticalLock, so left and
        // up pressed together give left. Among opposites, right beats left and down beats up.
        if (up && verticalLock == 0) {
            direction = kMenuDirUp;
            horizontalLock = kCrossLock;
        }
        if (down && verticalLock == 0) {
            direction = kMenuDirDown;
            horizontalLock = kCrossLock;
        }
    }
    if (horizontalLock)
        --horizontalLock;
    if (verticalLock)
        --verticalLock;
    if (direction == heldDirection && direction != kMenuDirNone) {
        ++holdCount;
    } else {
        // A changed direction starts at count 1, which Fires accepts at once; without a direction
        // the count is 0.
        holdCount = direction != kMenuDirNone ? 1 : 0;
        heldDirection = direction;
    }
}

void CMenuItemManager::StopRepeat()
{
    holdCount = 0;
    heldDirection = kMenuDirNone;
    waitRelease = 1;
}

void CMenuItemManager::Move(int32_t direction, int32_t remembered)
{
    const bool vertical = direction == kMenuDirUp || direction == kMenuDirDown;
    // A list whose cursor never moves takes no up or down.
    if (vertical && listLayout && listLayout->TestStyleFlags(kListCursorFixed))
        return;
    // An empty menu, or a cursor that names no item, has nowhere to start from.
    if (!IsItemIndex(*this, remembered))
        return;

    // The walk: along the links to the first selectable item, or back to the start. A walk
    // that reaches neither within itemCount steps (a broken table) leaves the cursor.
    int32_t stepItem = remembered;
    const int32_t first = items[remembered].LinkOf(direction);
    if (IsItemIndex(*this, first) && first != remembered) {
        int32_t at = first, lastPassed = -1;
        bool reached = false;
        for (int32_t steps = 0; steps < itemCount; ++steps) {
            if (items[at].IsSelectable()) {
                reached = true;
                break;
            }
            lastPassed = at;
            const int32_t next = items[at].LinkOf(direction);
            if (next == remembered || !IsItemIndex(*this, next))
                break;
            at = next;
        }
        if (reached) {
            // The cursor is already on its new item when OnCursorMoved runs.
            cursor = at;
            OnCursorMoved(direction);
            PlaySeCursor();
            cursorMoveTimer = 0;
            // If the walk passed over non-selectable items, a left or right press steps the value
            // of the last one passed, not of the item the cursor left or reached.
            if (lastPassed >= 0)
                stepItem = lastPassed;
        } else {
            cursor = remembered;
        }
    }

    if (direction == kMenuDirLeft || direction == kMenuDirRight) {
        const int32_t delta = direction == kMenuDirLeft ? -1 : 1;
        MenuItem& item = items[stepItem];
        if (item.flags & (kItemStepsValue | kItemValueLine)) {
            StepValue(item, delta);
            delta < 0 ? OnValueDecreased(item.value) : OnValueIncreased(item.value);
        }
        // Called on every left or right that gets this far, whether or not the cursor moved or a
        // value changed.
        delta < 0 ? OnLeft() : OnRight();
        return;
    }

    // Up and down stop repeating where the next press would wrap to the other end.
    const int32_t link = items[cursor].LinkOf(direction);
    if (!IsItemIndex(*this, link))
        return;
    // Looks ahead from the new cursor position for the next selectable item in the same direction;
    // finding none counts as a wrap.
    bool wraps = link == cursor;
    if (!wraps) {
        int32_t at = link;
        bool found = false;
        for (int32_t steps = 0; steps < itemCount; ++steps) {
            if (items[at].IsSelectable() && at != cursor) {
                found = true;
                break;
            }
            const int32_t next = items[at].LinkOf(direction);
            if (next == cursor || !IsItemIndex(*this, next))
                break;
            at = next;
        }
        // Item order stands for screen order. In a three-item ring, going down from 1 to 2 finds 0
        // next, and 0 <= 2 means a wrap, so a held key rests on the last item until it is
        // released.
        wraps = !found || (direction == kMenuDirUp ? at >= cursor : at <= cursor);
    }
    if (wraps && !(flags & kMenuRepeatWraps))
        StopRepeat();
}

void CMenuItemManager::StepValue(MenuItem& item, int32_t delta)
{
    const int32_t start = item.value;
    int64_t v = start;
    bool found = false;
    // Every value of the range once at most: a value outside a range whose values are all
    // disabled would otherwise never come back to its start.
    const int64_t span = int64_t(item.maxValue) - item.minValue + 2;
    for (int64_t steps = 0; steps < std::max<int64_t>(span, 1); ++steps) {
        v += delta;
        // Past either end the value wraps: in a range of 0 to 3, one step up from 3 gives 0.
        // Disabled values are skipped, so with 2 disabled a step up from 1 gives 3.
        if (v < item.minValue)
            v = item.maxValue;
        else if (v > item.maxValue)
            v = item.minValue;
        // Back at the start, no other value is enabled; nothing changes, and no hook or sound
        // follows.
        if (v == start)
            return;
        if (item.IsValueEnabled(int32_t(v))) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    item.value = int32_t(v);
    (delta > 0 ? item.rightFlash : item.leftFlash) = 1;
    // Landing on either end stops the repeat, also after a wrap. A two-value item therefore takes
    // one step for each press.
    if (item.IsAtLowEnd() || item.IsAtHighEnd())
        StopRepeat();
    OnValueChanged(cursor);
    if (!(item.flags & kItemSilentStep))
        PlaySeCursor();
}

void CMenuItemManager::Cancel()
{
    // The hook runs while the menu is still active and holds its name. With kMenuCancelStaysOpen
    // the rest, closing and sound included, is up to the hook.
    OnCancel();
    if (flags & kMenuCancelStaysOpen)
        return;
    SetActive(0);
    PlaySeDecide();
}

void CMenuItemManager::ReadButtons()
{
    const Name32 who = FocusName();
    auto pressed = [&](int32_t button) { return IsKeyTrigger(pad, button, who.text); };
    // One button is handled per update, the first match in this order: decide and cancel pressed
    // together only decide.
    if (pressed(kButtonDecide)) {
        OnDecide();
        decideTimer = 0;
    } else if (pressed(kButtonCancel)) {
        if (!(flags & kMenuIgnoresCancel))
            Cancel();
    } else if (pressed(kButton11)) {
        OnButton11();
    } else if (pressed(kButton14)) {
        OnButton14();
    } else if (pressed(kButtonPageLeft)) {
        OnPageButton(0);
    } else if (pressed(kButtonPageRight)) {
        OnPageButton(1);
    } else if (pressed(kButton17)) {
        OnButton17();
    } else if (pressed(kButton18)) {
        OnButton18();
    } else if (pressed(kButton5)) {
        OnButton5();
    } else if (pressed(kButton6)) {
        if (flags & kMenuButton6Cancels)
            Cancel();
        else
            OnButton6();
    }
}

// ---- Every menu --------------------------------------------------------------------------

void UpdateAllMenus()
{
    MenuRegistry& r = MenuRegistry::Get();
    // Menus with a lower drawPriority are updated and drawn first. Register appends without asking
    // for a new sort, so a menu added later stays at the end until sortPending is set again.
    if (r.sortPending) {
        r.sortPending = 0;
        for (int32_t i = 0; i < r.count; ++i)
            for (int32_t j = i + 1; j < r.count; ++j)
                if (r.menus[i]->drawPriority > r.menus[j]->drawPriority)
                    std::swap(r.menus[i], r.menus[j]);
    }
    // The count is read again after each menu: a hook may build another.
    for (int32_t i = 0; i < r.count; ++i) {
        CMenuItemManager& menu = *r.menus[i];
        // Sampled before the update, so a menu that closes itself in Update is still drawn this
        // frame and traced as off on the next call. Turning off and on again between two calls
        // leaves no trace line.
        const bool running = menu.active != 0;
        if (running != menu.tracedRunning_) {
            menu.tracedRunning_ = running;
            std::fprintf(stderr, "menus: %s %s\n", menu.name.c_str(), running ? "on" : "off");
        }
        if (!running)
            continue;
        // Each menu is drawn right after its own update, before later menus are updated; what a
        // later menu changes in an earlier one shows a frame later.
        menu.Update();
        menu.Draw();
    }
}

void DeactivateAllMenus()
{
    MenuRegistry& r = MenuRegistry::Get();
    // Only the active flag is dropped: OnClose does not run and no exclusive name is popped, so
    // names still pushed are left to the caller. A close that was under way is cleared up by the
    // next SetActive.
    for (int32_t i = 0; i < r.count; ++i)
        r.menus[i]->active = 0;
}
