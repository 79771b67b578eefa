// The older menus' base on the headless pads: the registry and its first-frame sort,
// opening and closing with the exclusive name, the quiet frames, the cursor walk and its
// auto-repeat, value steps over disabled values, the buttons and the cancel flags, and the
// menu sounds they play (read back from the headless sound engine).
#include "TZSrc/Scene/Consumer/MenuItemManager.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "ConsumerDrawSupport.h"
#include "MenuTestSupport.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/MenuListLayout.h"
#include "TZSrc/Sound/MenuSoundBank.h"
#include "../Debug/ReportSandbox.h"

namespace {

namespace pi = plat::input;
using menu_test::RecordingMenu;
using Strings = std::vector<std::string>;

class MenuItemManagerTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        // What the menus draw when UpdateAllMenus runs them goes into an empty buffer.
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        TextureListManager::GetInstance()->Init(64);
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        sound_.control->ClearCalls();
    }
    void TearDown() override
    {
        menuSounds_.Remove();
        sound_.Stop();
        TextureListManager::GetInstance()->Clear();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // A menu of `n` column items, set up and opened, past its quiet frames.
    void Open(RecordingMenu& menu, MenuItem* items, int32_t n, MenuListLayout* layout = nullptr)
    {
        menu_test::SetUpColumn(items, n);
        menu.Setup("TestMenu", items, n, nullptr, layout);
        menu.SetActive(1);
        for (int32_t i = 0; i < 15; ++i)
            Step(menu);
        menu.Take();
        Sounds();
    }
    // One frame: pad 0 reads `buttons`, then the menu runs.
    void Step(CMenuItemManager& menu, uint16_t buttons = 0)
    {
        Pad(0, buttons);
        Frame();
        menu.Update();
    }
    // The menu sounds played since the last call.
    std::vector<std::string> Sounds() { return sound_test::MenuSoundBank::TakePlayed(*sound_.control); }

    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
};

TEST_F(MenuItemManagerTest, ConstructionValuesAndSetUp)
{
    RecordingMenu menu;
    EXPECT_EQ(menu.visibleBottom, 9999);
    EXPECT_EQ(menu.visibleTop, -9999);
    EXPECT_STREQ(menu.cursorImage.c_str(), "select_carsol.hip");
    EXPECT_STREQ(menu.frameImage.c_str(), "option_waku.hip");
    EXPECT_EQ(menu.depth, 224);
    EXPECT_EQ(menu.pad, -100);
    EXPECT_EQ(menu.backX, 640);
    EXPECT_EQ(menu.frameDepth, -1);
    EXPECT_EQ(menu.wavePeriod, 24);
    EXPECT_EQ(menu.waveDelay, 14);
    EXPECT_FLOAT_EQ(menu.waveStep, 2.0f);

    MenuItem items[3];
    MenuListLayout layout;
    layout.posX = 1;
    layout.subtitle.Assign("OLD");
    menu.cursor = 2;
    menu.cursorFrame[1] = 50.0f;
    menu.holdCount = 7;
    const std::string longName(80, 'm');
    menu.Setup(longName.c_str(), items, 3, nullptr, &layout);
    EXPECT_EQ(std::strlen(menu.name.c_str()), 63u) << "names keep 63 characters";
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_EQ(menu.cursorFrame[1], 0.0f);
    EXPECT_EQ(menu.holdCount, 0);
    EXPECT_EQ(menu.heldDirection, kMenuDirNone);
    EXPECT_EQ(layout.posX, 95) << "the layout's default geometry";
    EXPECT_STREQ(layout.title.c_str(), menu.name.c_str());
    EXPECT_TRUE(layout.subtitle.empty());
    EXPECT_EQ(std::strlen(menu.FocusName().text), 31u) << "the exclusive name keeps 31";

    String64 s;
    s.Assign("abc");
    s.Assign(nullptr);
    EXPECT_TRUE(std::all_of(std::begin(s.text), std::end(s.text), [](char c) { return c == 0; }));
}

TEST_F(MenuItemManagerTest, ItemSetUpByValueMode)
{
    struct Case {
        const char* what;
        int32_t before, mode, disabled;   // a value switched off; -1 none, -2 all
        int32_t after;
    };
    const Case cases[] = {
        {"mode 0 takes the initial value", 9, MenuItem::kValueInitial, -1, 2},
        {"mode 2 keeps a value inside the range (a new item has every value enabled)", 3,
         MenuItem::kValueClamped, -1, 3},
        {"mode 2 clamps a value above the range", 9, MenuItem::kValueClamped, -1, 4},
        {"mode 2 clamps a value below the range", -5, MenuItem::kValueClamped, -1, 0},
        {"mode 2 moves off a disabled value to the first enabled one", 3, MenuItem::kValueClamped, 3, 0},
        {"another mode keeps the value as it is", 9, 1, -1, 9},
        {"mode 2 with nothing enabled below the maximum takes the minimum", 9, MenuItem::kValueClamped, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuItem item;
        item.value = c.before;
        item.minValue = 0;
        item.maxValue = 4;
        item.flags = kItemGauge | kItemValueLine | 0x400u;
        if (c.disabled >= 0)
            item.valueEnabled[c.disabled] = 0;
        if (c.disabled == -2)
            std::fill(std::begin(item.valueEnabled), std::end(item.valueEnabled), uint8_t(0));
        item.Setup("ITEM", 2, 4, 0, 7, 1, 2, 3, 4, 10, 20, 30, 40, nullptr, c.mode, 0, 0, 0, 0, 0);
        EXPECT_EQ(item.value, c.after);
        EXPECT_EQ(item.flags, kItemSelectable | 0x400u) << "gauge and value-line bits cleared, selectable set";
        EXPECT_EQ(item.valueEnabled[3], 1) << "every value enabled again";
    }
}

TEST_F(MenuItemManagerTest, TheFirstFrameSortsTheRegistryOnceByDrawPriority)
{
    menu_test::SortPendingGuard guard;
    MenuRegistry& r = MenuRegistry::Get();
    const int32_t before = r.count;
    RecordingMenu a, b, c, d;
    a.drawPriority = 5;
    b.drawPriority = 1;
    c.drawPriority = 5;
    d.drawPriority = 1;
    ASSERT_EQ(r.count, before + 4);
    r.sortPending = 1;
    UpdateAllMenus();
    EXPECT_EQ(r.sortPending, 0);
    // The exchange sort over a, b, c, d by priority 5, 1, 5, 1: b, d, c, a. (Equal priorities
    // are never swapped with each other, but the swaps with others move c past a.)
    // The game's menus, when a test before this one built them, sort among these four; the
    // four keep this order among themselves.
    auto order = [&] {
        std::vector<const CMenuItemManager*> out;
        for (int32_t i = 0; i < r.count; ++i)
            if (r.menus[i] == &a || r.menus[i] == &b || r.menus[i] == &c || r.menus[i] == &d)
                out.push_back(r.menus[i]);
        return out;
    };
    const std::vector<const CMenuItemManager*> expected = {&b, &d, &c, &a};
    EXPECT_EQ(order(), expected);
    a.drawPriority = 0;
    UpdateAllMenus();
    EXPECT_EQ(order(), expected) << "later priority changes do not reorder";
}

TEST_F(MenuItemManagerTest, OpeningTakesTheNameAndPutsTheCursorOnASelectableItem)
{
    struct Case {
        const char* what;
        int32_t cursor;
        bool firstSelectable;   // item 0 unselectable when false
        int32_t cursorAfter, topAfter;
    };
    const Case cases[] = {
        {"an unselectable cursor item moves to the first selectable one, the list to the top", 0, false, 1, 0},
        {"a selectable cursor item keeps the cursor and the scroll", 2, true, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMenu menu;
        MenuItem items[4];
        MenuListLayout layout;
        menu_test::SetUpColumn(items, 4);
        if (!c.firstSelectable)
            items[0].ClearFlags(kItemSelectable);
        menu.Setup("OpenMenu", items, 4, nullptr, &layout);
        menu.cursor = c.cursor;
        layout.topRow = 3;
        layout.smoothTop = 3.0f;
        menu.SetActive(1);
        EXPECT_EQ(menu.cursor, c.cursorAfter);
        EXPECT_EQ(layout.topRow, c.topAfter);
        EXPECT_EQ(layout.smoothTop, float(c.topAfter));
        EXPECT_STREQ(GetTopUIExclusiveName(), "OpenMenu");
        EXPECT_EQ(menu.Take(), Strings{"open"});
        EXPECT_EQ(menu.decideTimer, 9999);
        menu.SetActive(0);
        EXPECT_EQ(menu.active, 0);
        EXPECT_EQ(GetUIExclusiveNameCount(), 0);
        EXPECT_EQ(menu.Take(), Strings{"close"});
    }
    // The flags that leave out the name and the hooks.
    RecordingMenu quiet;
    MenuItem items[2];
    menu_test::SetUpColumn(items, 2);
    quiet.Setup("Quiet", items, 2, nullptr, nullptr);
    quiet.SetFlags(kMenuKeepsExclusiveName | kMenuNoOpenHook | kMenuNoCloseHook);
    quiet.SetActive(1);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    quiet.SetActive(0);
    EXPECT_TRUE(quiet.Take().empty());
}

TEST_F(MenuItemManagerTest, InputWaitsFifteenUpdatesAfterOpeningAndTwelveAfterRegainingTheName)
{
    RecordingMenu menu;
    MenuItem items[3];
    menu_test::SetUpColumn(items, 3);
    menu.Setup("TestMenu", items, 3, nullptr, nullptr);
    menu.SetActive(1);
    // Down held from the opening: the first update that reads the pad (the 16th) moves.
    int32_t firstMove = 0;
    for (int32_t i = 1; i <= 16 && !firstMove; ++i) {
        Step(menu, pi::kPadDpadDown);
        if (menu.cursor != 0)
            firstMove = i;
    }
    EXPECT_EQ(firstMove, 16);
    Step(menu);
    menu.Take();

    // Another name on top for a while, then back: the update that reads first is the 12th
    // (the holdoff of 12 counts down to 0 over those updates).
    UIExclusiveName other;
    std::strcpy(other.name, "Other");
    PushUIExclusiveName(other);
    Step(menu, pi::kPadA);
    Step(menu);
    EXPECT_TRUE(menu.Take().empty()) << "no input while another name holds the focus";
    PopUIExclusiveName();
    firstMove = 0;
    const int32_t from = menu.cursor;
    for (int32_t i = 1; i <= 12 && !firstMove; ++i) {
        Step(menu, pi::kPadDpadDown);
        if (menu.cursor != from)
            firstMove = i;
    }
    EXPECT_EQ(firstMove, 12);
    Step(menu);

    // A decide pressed on a quiet update is not read later either.
    RecordingMenu fresh;
    MenuItem more[2];
    menu_test::SetUpColumn(more, 2);
    fresh.Setup("Fresh", more, 2, nullptr, nullptr);
    fresh.SetActive(1);
    for (int32_t i = 1; i <= 14; ++i)
        Step(fresh);
    Step(fresh, pi::kPadA);
    Step(fresh, pi::kPadA);
    EXPECT_EQ(fresh.Take(), Strings{"open"}) << "the press of update 15 is lost, 16 holds no new press";
    // The derived menu can hold input back.
    fresh.suspended = 1;
    Step(fresh);
    Step(fresh, pi::kPadA);
    EXPECT_TRUE(fresh.Take().empty());
    fresh.SetActive(0);
    menu.SetActive(0);
}

TEST_F(MenuItemManagerTest, HoldingDownRepeatsAndStopsAtTheWrapUntilReleased)
{
    for (bool wrapFlag : {false, true}) {
        SCOPED_TRACE(wrapFlag ? "flag 0x20: the repeat wraps on" : "the repeat stops at the wrap");
        RecordingMenu menu;
        MenuItem items[5];
        if (wrapFlag)
            menu.SetFlags(kMenuRepeatWraps);
        Open(menu, items, 5);
        std::vector<int32_t> moves;
        for (int32_t frame = 1; frame <= 40; ++frame) {
            const int32_t before = menu.cursor;
            Step(menu, pi::kPadDpadDown);
            if (menu.cursor != before)
                moves.push_back(frame);
        }
        if (!wrapFlag) {
            EXPECT_EQ(moves, (std::vector<int32_t>{1, 12, 16, 20})) << "item 4 reached, then held";
            EXPECT_EQ(menu.cursor, 4);
            EXPECT_EQ(Sounds(), (Strings{"se002", "se002", "se002", "se002"}));
            // Released and pressed again: it wraps to the top.
            Step(menu);
            Step(menu, pi::kPadDpadDown);
            EXPECT_EQ(menu.cursor, 0);
        } else {
            EXPECT_EQ(moves, (std::vector<int32_t>{1, 12, 16, 20, 24, 28, 32, 36, 40}));
            EXPECT_EQ(menu.cursor, (9 % 5));
        }
        EXPECT_EQ(menu.calls.front(), "moved 1");
    }
}

TEST_F(MenuItemManagerTest, AHorizontalPressLocksTheVerticalOutForEightFrames)
{
    RecordingMenu menu;
    MenuItem items[3];
    Open(menu, items, 3);
    Step(menu, pi::kPadDpadLeft | pi::kPadDpadUp);
    EXPECT_EQ(menu.cursor, 0) << "left and up together: left only (item 0 has no left link)";
    EXPECT_EQ(menu.heldDirection, kMenuDirLeft);
    EXPECT_EQ(menu.Take(), Strings{"left"});
    // Up alone within the 8 frames after the left press is ignored ...
    for (int32_t i = 0; i < 7; ++i) {
        Step(menu, pi::kPadDpadUp);
        EXPECT_EQ(menu.heldDirection, kMenuDirNone) << "frame " << i + 2;
    }
    // ... and taken once the lock has run out.
    Step(menu, pi::kPadDpadUp);
    EXPECT_EQ(menu.heldDirection, kMenuDirUp);
    EXPECT_EQ(menu.cursor, 2);
}

TEST_F(MenuItemManagerTest, ValuesStepOverDisabledOnesAndAHeldKeyStopsAtTheEnds)
{
    RecordingMenu menu;
    MenuItem items[1];
    Open(menu, items, 1);
    MenuItem& item = items[0];
    item.minValue = 0;
    item.maxValue = 4;
    item.value = 1;
    item.SetFlags(kItemValueLine);
    item.valueEnabled[2] = 0;
    Step(menu, pi::kPadDpadRight);
    EXPECT_EQ(item.value, 3) << "2 is skipped";
    EXPECT_EQ(item.rightFlash, 2) << "set to 1 by the step, then counted";
    EXPECT_EQ(menu.Take(), (Strings{"changed 0", "increased 3", "right"}));
    EXPECT_EQ(Sounds(), Strings{"se002"});
    // Held: 4 on the repeat, and there it stops until the key is released.
    for (int32_t i = 0; i < 40; ++i)
        Step(menu, pi::kPadDpadRight);
    EXPECT_EQ(item.value, 4);
    Step(menu);
    Step(menu, pi::kPadDpadRight);
    EXPECT_EQ(item.value, 0) << "a new press wraps";
    // Down the other way over the disabled value; no sound with flag 0x10.
    item.SetFlags(kItemSilentStep);
    item.value = 3;
    Step(menu);
    Step(menu, pi::kPadDpadLeft);
    EXPECT_EQ(item.value, 1);
    EXPECT_EQ(item.leftFlash, 2);
    menu.Take();
    Sounds();
    Step(menu);
    Step(menu, pi::kPadDpadLeft);
    EXPECT_EQ(item.value, 0);
    EXPECT_TRUE(Sounds().empty());

    // All values but the current one disabled: nothing changes, no hook, no sound.
    for (int32_t v = 0; v <= 4; ++v)
        item.valueEnabled[v] = 0;
    menu.Take();
    menu.StepValue(item, 1);
    EXPECT_EQ(item.value, 0);
    EXPECT_TRUE(menu.Take().empty());
    // A value outside its range whose range has nothing enabled stops too (never a hang).
    item.value = 99;
    menu.StepValue(item, 1);
    EXPECT_EQ(item.value, 99);
}

TEST_F(MenuItemManagerTest, TheLeftStepGoesToTheLastUnselectableItemPassed)
{
    // 0 -> 1 (unselectable value item) -> 2: moving left from 0 lands on 2 and steps 1.
    RecordingMenu menu;
    MenuItem items[3];
    Open(menu, items, 3);
    items[0].linkLeft = 1;
    items[1].linkLeft = 2;
    items[1].ClearFlags(kItemSelectable);
    items[1].SetFlags(kItemStepsValue);
    items[1].maxValue = 3;
    items[1].value = 2;
    Step(menu, pi::kPadDpadLeft);
    EXPECT_EQ(menu.cursor, 2);
    EXPECT_EQ(items[1].value, 1);
    EXPECT_EQ(menu.Take(), (Strings{"moved 2", "changed 2", "decreased 1", "left"}));
}

TEST_F(MenuItemManagerTest, ABrokenLinkWalkLeavesTheCursorWhereItWas)
{
    // Down from 0 runs round 1 -> 2 -> 1 ... through unselectable items and never returns.
    RecordingMenu menu;
    MenuItem items[3];
    Open(menu, items, 3);
    items[0].linkDown = 1;
    items[1].linkDown = 2;
    items[2].linkDown = 1;
    items[1].ClearFlags(kItemSelectable);
    items[2].ClearFlags(kItemSelectable);
    Step(menu, pi::kPadDpadDown);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(menu.Take().empty());
    // A walk back to its start stays there silently as well; a link outside the items is none.
    items[2].linkDown = 0;
    Step(menu);
    Step(menu, pi::kPadDpadDown);
    EXPECT_EQ(menu.cursor, 0);
    items[0].linkDown = 7;
    Step(menu);
    Step(menu, pi::kPadDpadDown);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuItemManagerTest, AListWhoseCursorIsFixedTakesNoUpOrDown)
{
    RecordingMenu menu;
    MenuItem items[3];
    MenuListLayout layout;
    Open(menu, items, 3, &layout);
    layout.SetStyleFlags(kListCursorFixed);
    Step(menu, pi::kPadDpadDown);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuItemManagerTest, ButtonsAndTheCancelFlags)
{
    struct Case {
        const char* what;
        uint32_t flags;
        uint16_t buttons;
        Strings calls;
        Strings sounds;
        bool staysOpen;
    };
    const Case cases[] = {
        {"decide", 0, pi::kPadA, {"decide"}, {}, true},
        {"decide first when decide and cancel come together", 0, pi::kPadA | pi::kPadB, {"decide"}, {}, true},
        {"cancel closes with the decide sound", 0, pi::kPadB, {"cancel", "close"}, {"se001"}, false},
        {"flag 0x4: the hook only, no sound", kMenuCancelStaysOpen, pi::kPadB, {"cancel"}, {}, true},
        {"flag 0x80: nothing, and no later button that frame", kMenuIgnoresCancel, pi::kPadB | pi::kPadStart, {}, {},
         true},
        {"button 5", 0, pi::kPadStart, {"button 5"}, {}, true},
        {"button 6 to its hook", 0, pi::kPadBack, {"button 6"}, {}, true},
        {"flag 0x8: button 6 cancels", kMenuButton6Cancels, pi::kPadBack, {"cancel", "close"}, {"se001"}, false},
        {"page buttons", 0, pi::kPadRightShoulder, {"page 1"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMenu menu;
        MenuItem items[2];
        menu.SetFlags(c.flags);
        Open(menu, items, 2);
        Step(menu, c.buttons);
        EXPECT_EQ(menu.Take(), c.calls);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(menu.active != 0, c.staysOpen);
        if (c.staysOpen)
            menu.SetActive(0);
        EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    }
}

TEST_F(MenuItemManagerTest, ACloseDelayKeepsTheMenuRunningAndAReopenCompletesTheCloseFirst)
{
    menu_test::SortPendingGuard guard;
    RecordingMenu menu;
    MenuItem items[2];
    menu.closeDelay = 8;
    Open(menu, items, 2);
    Step(menu, pi::kPadB);
    EXPECT_EQ(menu.active, 1) << "still drawn while it closes";
    EXPECT_EQ(menu.closing, 1);
    EXPECT_EQ(GetUIExclusiveNameCount(), 0) << "the name goes at once";
    int32_t frames = 0;
    while (menu.active && frames < 20) {
        menu.Update();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
    EXPECT_EQ(menu.closing, 0);

    // Reopened while closing: the close completes, then it opens from its first frame.
    menu.SetActive(1);
    Step(menu);
    menu.SetActive(0);
    menu.Update();
    menu.Update();
    menu.Take();
    menu.SetActive(1);
    EXPECT_EQ(menu.active, 1);
    EXPECT_EQ(menu.closing, 0);
    EXPECT_EQ(menu.closeTimer, 0);
    EXPECT_EQ(menu.frameCounter, 0);
    EXPECT_EQ(menu.Take(), Strings{"open"});
    EXPECT_EQ(GetUIExclusiveNameCount(), 1);
    menu.SetActive(0);
    menu.SetActive(0);
    EXPECT_EQ(menu.active, 0) << "a second close ends the closing at once";
}

TEST_F(MenuItemManagerTest, UpdateAllMenusRunsOpenMenusAndTracesThem)
{
    menu_test::SortPendingGuard guard;
    RecordingMenu menu;
    MenuItem items[2];
    menu_test::SetUpColumn(items, 2);
    menu.Setup("Traced", items, 2, nullptr, nullptr);
    testing::internal::CaptureStderr();
    UpdateAllMenus();
    menu.SetActive(1);
    UpdateAllMenus();
    UpdateAllMenus();
    EXPECT_EQ(menu.frameCounter, 2);
    DeactivateAllMenus();
    EXPECT_EQ(menu.active, 0);
    EXPECT_EQ(GetUIExclusiveNameCount(), 1) << "no focus change";
    UpdateAllMenus();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "menus: Traced on\nmenus: Traced off\n");
    EXPECT_EQ(menu.frameCounter, 2);
    EXPECT_EQ(menu.Take(), Strings{"open"}) << "no hooks from the deactivation";
    ResetUIExclusiveNames();
}

TEST_F(MenuItemManagerTest, AHundredAndFirstMenuIsAFatalReportNamingIt)
{
    report_test::ReportSandbox sandbox;
    MenuRegistry& r = MenuRegistry::Get();
    const int32_t before = r.count;
    {
        std::vector<std::unique_ptr<RecordingMenu>> menus;
        while (r.count < MenuRegistry::kCapacity)
            menus.push_back(std::make_unique<RecordingMenu>());
        RecordingMenu extra;
        EXPECT_EQ(r.count, MenuRegistry::kCapacity) << "never written past the array";
        EXPECT_TRUE(sandbox.boxes.empty()) << "reported once it has its name";
        extra.Setup("OneTooMany", nullptr, 0, nullptr, nullptr);
        ASSERT_EQ(sandbox.boxes.size(), 1u);
        EXPECT_NE(sandbox.Log().find("the menu \"OneTooMany\" is not registered"), std::string::npos)
            << sandbox.Log();
        EXPECT_TRUE(QX_HadFatalReport());
    }
    EXPECT_EQ(r.count, before) << "destroyed menus leave the registry";
}

} // namespace
