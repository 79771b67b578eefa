/*
 * Runs four key configuration screens that edit the pads' binding rows directly, so a change holds
 * from the moment it is made. The screens share g_words, which records the pad on each screen, a
 * join cooldown for each pad and whether the set was closed. OpenKeyConfigScreens pushes one
 * exclusive name for all four and gives the first screen its pad. UpdateKeyConfig must then run
 * every frame to let pads join, to hold back idle screens and to close the set once no screen has
 * a pad.
 */
#include "TZSrc/Scene/Consumer/KeyConfigMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/GuideLine.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Scene/Consumer/cons_Base.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"

namespace {

constexpr const char* kName = "KeyConfigMenu";
constexpr int32_t kScreens = 4;
constexpr int32_t kSwapSlots = 11;      // slots 0 to 10 take part in swapping
constexpr int32_t kJoinCooldown = 10;
constexpr int32_t kClearFrames = 15;

// The key controllers' button numbers the screens read.
constexpr int32_t kButtonJoinLeave = 5;
constexpr int32_t kButtonClear = 10;
// The buttons a binding can take, in the order they are tested.
constexpr int32_t kBindable[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 6, 21, 22, 23, 24};

constexpr const char* kItemNames[CKeyConfigMenu::kItems] = {
    "KYCF_Exit",    "KYCF_Default", "KYCF_MoveUp",  "KYCF_MoveDown", "KYCF_MoveLeft",
    "KYCF_MoveRIght", "KYCF_AttackA", "KYCF_AttackB", "KYCF_AttackC", "KYCF_AttackD",
    "KYCF_AttackE", "KYCF_AttackF", "KYCF_Pause",
};

struct KeyConfigWords {
    int32_t screenPad[kScreens] = {-1, -1, -1, -1};
    int32_t done = 0;
    int32_t joinCooldown[kScreens] = {};
};

KeyConfigWords g_words;

bool IsPadIndex(int32_t pad) { return pad >= 0 && pad < kScreens; }

uint8_t* BindingRow(int32_t pad) { return IsPadIndex(pad) ? GetSystemData()->padKeyRows[pad] : nullptr; }

void SayBinding(int32_t pad, int32_t slot, uint8_t button)
{
    std::fprintf(stderr, "keyconfig: pad %d slot %d = %d\n", int(pad), int(slot), int(button));
}

void SetBinding(int32_t pad, int32_t slot, uint8_t button)
{
    uint8_t* row = BindingRow(pad);
    if (!row || row[slot] == button)
        return;
    row[slot] = button;
    SayBinding(pad, slot, button);
}

} // namespace

CKeyConfigMenu::CKeyConfigMenu(int32_t screen) : screenIndex(screen)
{
    Setup(kName, menuItems, kItems, &GetResidentImageSet(), &layout);
    drawPriority = 1001;
    pad = screen;
    // The four screens share one name, pushed and popped once by the open and close functions;
    // without this flag each screen would push its own.
    SetFlags(kMenuKeepsExclusiveName);
    focusHoldoff = std::max(focusHoldoff, 10);
}

// An idle screen answers pad 0, so it is the focus holdoff, renewed by UpdateKeyConfig, that stops
// it from editing that pad's row.
int32_t CKeyConfigMenu::ScreenPadOrZero() const
{
    const int32_t p = g_words.screenPad[screenIndex];
    return p == -1 ? 0 : p;
}

void CKeyConfigMenu::BecomeIdle() { g_words.screenPad[screenIndex] = -1; }

void CKeyConfigMenu::BuildItems()
{
    const bool idle = g_words.screenPad[screenIndex] == -1;
    // Reads the frame as the previous run left it, since it is set further down: 149 + 491 - 187 =
    // 453, or 734 on the last screen.
    const int32_t x = int32_t(std::trunc(frameW * 0.5f + frameX)) - 187;
    for (int32_t i = 0; i < kItems; ++i) {
        MenuItem& item = menuItems[i];
        item.Setup(kItemNames[i], 0, 0, 0, i, kMenuLinkNone, kMenuLinkNone, i == 0 ? kItems - 1 : i - 1,
                   i == kItems - 1 ? 0 : i + 1, x, i * 45 + 135, 338, 42, &GetResidentImageSet(),
                   MenuItem::kValueInitial, 0, 0, 0, 0, -1);
        // Setup has just cleared the alignment and the no-label flag, so both have to be applied
        // again after it.
        if (i <= kItemDefault)
            item.labelAlign = 1;
        if (idle)
            item.SetFlags(kItemNoLabel);
    }

    frameW = 298.0f;
    frameH = 368.0f;
    frameX = screenIndex == 3 ? 772.0f : 491.0f;
    frameY = 140.0f;
    cursorPadH = -42.0f;
    cursorPadW = -47.0f;
    backImage.Assign("pose_1.hip");
    cursorOnTop = 0;
    cursorImage.Assign(idle ? "" : "select_carsol.hip");
    closeDelay = 12;
    depth = 229;
    visibleBottom = 582;
    visibleTop = 135;
    wavePeriod = 12;
    waveDelay = 4;
    SetFlags(kMenuCancelStaysOpen);

    layout.SetStyleFlags(kListKeyConfig);
    switch (screenIndex) {
    case 0: layout.SetExtraFlags(0x4); break;
    case 1: layout.SetStyleFlags(kListKeyConfigScreen1); break;
    case 2: layout.SetExtraFlags(kListKeyConfigScreen2); break;
    default: layout.SetExtraFlags(kListKeyConfigScreen3); break;
    }
    layout.headerHeight = 57;
    layout.rowHeight = 38;
    layout.titleOffsetX = -45;
    layout.rowInset = -20;
    layout.width = 168;
    layout.userWord = 40;
    constexpr int32_t kPosX[kScreens] = {76, 396, 716, 1036};
    layout.posX = kPosX[std::clamp(screenIndex, 0, kScreens - 1)];
}

int32_t CKeyConfigMenu::OnOpen()
{
    BuildItems();
    SelectFirstItem();
    if (const MenuItem* item = CursorItem()) {
        cursorFrame[0] = float(item->x);
        cursorFrame[1] = float(item->y);
        cursorFrame[2] = float(item->width);
        cursorFrame[3] = float(item->height);
    }
    depth = 224;
    return 0;
}

int32_t CKeyConfigMenu::OnClose()
{
    depth = 221;
    return 0;
}

int32_t CKeyConfigMenu::PreUpdate()
{
    BuildItems();
    return 0;
}

// Does the binding work from the base update's suspend query. Returning 1 after a binding keeps
// the same press from also reaching the direction and button handling of that frame. The base
// calls this even during the focus holdoff, hence the check made here.
int32_t CKeyConfigMenu::IsInputSuspended()
{
    if (focusHoldoff > 0)
        return 0;
    const int32_t p = ScreenPadOrZero();
    const Name32 who = FocusName();
    const bool onActionRow = cursor >= kFirstActionRow && cursor < kItems;
    const int32_t slot = cursor - kFirstActionRow;
    uint8_t* row = BindingRow(p);

    int32_t& flashColour = userWords[0];
    int32_t& holdCounter = userWords[1];
    if (IsKeyPress(p, kButtonClear, who.text)) {
        if (onActionRow && row) {
            ++holdCounter;
            // The alpha byte wraps as the counter keeps rising past the clear.
            const uint32_t alpha = uint32_t(122 - 6 * holdCounter) & 0xFFu;
            // Only the alpha of the white flash changes: 116 at count 1, 32 at count 15, and at
            // count 21 the -4 wraps to 252.
            flashColour = int32_t((alpha << 24) | 0xFFFFFFu);
            // An empty slot is not cleared again, so there the counter just keeps rising while the
            // button is held.
            if (holdCounter >= kClearFrames && row[slot] != 0) {
                SetBinding(p, slot, 0);
                holdCounter = 0;
                RestartFlash();
                PlaySeBuzzer();
            }
        }
    } else {
        holdCounter = 0;
        flashColour = -1;
    }

    if (!onActionRow || !row)
        return 0;
    for (int32_t button : kBindable) {
        if (!IsKeyTrigger(p, button, who.text))
            continue;
        // save.dat is the owner's file: a byte that is no button number is swapped as it
        // stands.
        const uint8_t previous = row[slot];
        // The button's old slot takes over this slot's button: with 13 in slot 2 and 11 in slot 5,
        // pressing 11 on slot 2 leaves 11 in slot 2 and 13 in slot 5. Slots 7 to 10 have no row on
        // the screen but can be swapped as well.
        for (int32_t other = 0; other < kSwapSlots; ++other)
            if (other != slot && row[other] == button) {
                SetBinding(p, other, previous);
                break;
            }
        SetBinding(p, slot, uint8_t(button));
        RestartFlash();
        PlaySeConfirm();
        return 1;
    }
    return 0;
}

int32_t CKeyConfigMenu::OnDecide()
{
    // Leaving idles this screen alone; UpdateKeyConfig closes the set when the last one goes idle.
    if (cursor == kItemExit) {
        BecomeIdle();
        RestartFlash();
        PlaySeConfirm();
    } else if (cursor == kItemDefault) {
        const int32_t p = ScreenPadOrZero();
        if (const uint8_t* row = BindingRow(p)) {
            // The differences are logged before the reset, while the old row is still there to
            // compare.
            const uint8_t* defaults = CSaveDataManager::GetDefaultPadKeyRow();
            for (int32_t s = 0; s < 32; ++s)
                if (row[s] != defaults[s])
                    SayBinding(p, s, defaults[s]);
        }
        CSaveDataManager::GetInstance()->ResetPadKeyRow(p);
        RestartFlash();
        PlaySeDecide();
    }
    return 0;
}

int32_t CKeyConfigMenu::OnCancel()
{
    if (cursor == kItemExit || cursor == kItemDefault) {
        BecomeIdle();
        RestartFlash();
        PlaySeDecide();
    }
    return 0;
}

int32_t CKeyConfigMenu::OnButton5()
{
    // The pad is read before BecomeIdle forgets it. Button 5 also joins, so the cooldown keeps
    // this press from putting the pad straight back on a screen.
    const int32_t p = ScreenPadOrZero();
    if (IsPadIndex(p))
        g_words.joinCooldown[p] = kJoinCooldown;
    BecomeIdle();
    PlaySeConfirm();
    return 0;
}

void OpenKeyConfigScreens(int32_t pad)
{
    UIExclusiveName record;
    std::snprintf(record.name, sizeof record.name, "%s", kName);
    PushUIExclusiveName(record);
    for (int32_t j = 0; j < kScreens; ++j) {
        CKeyConfigMenu& screen = GetKeyConfigScreen(j);
        // Cleared before SetActive, whose OnOpen builds the items from it; the first screen gets
        // its pad below and its labels with the next PreUpdate.
        g_words.screenPad[j] = -1;
        screen.pad = -1;
        screen.SetActive(1);
    }
    g_words.screenPad[0] = pad;
    GetKeyConfigScreen(0).pad = pad;
    g_words.done = 0;
}

bool IsKeyConfigOnTop() { return std::strcmp(GetTopUIExclusiveName(), kName) == 0; }

void CloseKeyConfigMenus()
{
    // The done flag stops a second close from popping another name.
    if (!IsKeyConfigOnTop() || g_words.done != 0)
        return;
    for (int32_t& p : g_words.screenPad)
        p = -1;
    g_words.done = 1;
    for (int32_t j = 0; j < kScreens; ++j) {
        CKeyConfigMenu& screen = GetKeyConfigScreen(j);
        if (screen.active)
            screen.SetActive(0);
    }
    PopUIExclusiveName();
}

int32_t GetKeyConfigScreenPad(int32_t screen)
{
    return screen >= 0 && screen < kScreens ? g_words.screenPad[screen] : -1;
}

int32_t GetKeyConfigJoinCooldown(int32_t pad) { return IsPadIndex(pad) ? g_words.joinCooldown[pad] : 0; }

void UpdateKeyConfig()
{
    if (!IsKeyConfigOnTop())
        return;
    GuideLine::GetB().SetText(0, "KYCF_Control", kName);
    GuideLine::GetA().SetText(0, "KYCF_KeyConfigTips", kName);
    for (int32_t& cooldown : g_words.joinCooldown)
        if (cooldown > 0)
            --cooldown;

    const auto inUse = [] {
        return std::any_of(std::begin(g_words.screenPad), std::end(g_words.screenPad),
                           [](int32_t p) { return p != -1; });
    };
    if (inUse()) {
        GameState* game = GetGameState();
        for (int32_t i = 0; i < kScreens; ++i) {
            if (!game->IsPadConnected(i) || g_words.joinCooldown[i] != 0)
                continue;
            if (!IsKeyTrigger(i, kButtonJoinLeave, kName))
                continue;
            // The first idle screen is taken: with screen pads {0, -1, -1, -1}, pad 2 gets screen
            // 1. If two pads press in the same frame, the lower pad number is served first.
            for (int32_t j = 0; j < kScreens; ++j) {
                if (g_words.screenPad[j] != -1)
                    continue;
                CKeyConfigMenu& screen = GetKeyConfigScreen(j);
                g_words.screenPad[j] = i;
                screen.pad = i;
                // Keeps the press that joined from being read by the screen as its own button 5,
                // which would leave again.
                screen.focusHoldoff = std::max(screen.focusHoldoff, 10);
                PlaySeConfirm();
                break;
            }
        }
    }
    for (int32_t j = 0; j < kScreens; ++j)
        if (g_words.screenPad[j] == -1) {
            CKeyConfigMenu& screen = GetKeyConfigScreen(j);
            // The base update takes one off each time, so renewing the holdoff here every frame
            // keeps an idle screen from reading input.
            screen.focusHoldoff = std::max(screen.focusHoldoff, 4);
        }
    if (!inUse())
        CloseKeyConfigMenus();
}

void ResetKeyConfigForTests() { g_words = KeyConfigWords{}; }
