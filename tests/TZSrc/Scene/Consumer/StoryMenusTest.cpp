// The story selection menus on the headless pads: the page ring both ways with its slides,
// the main menu's links, the load menu's six rows and its buzzer on an empty slot, cancel
// that never closes them, and the save service's story-slot answers they show.
#include "TZSrc/Scene/Consumer/StoryMenus.h"

#include <string>
#include <vector>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/LegacyMenus.h"
#include "TZSrc/Sound/MenuSoundBank.h"

namespace {

namespace pi = plat::input;

// Drives the four story selection menus with simulated pad frames and checks which page is active,
// where the cursor stands and which sounds were played. A test opens a menu, lets its slide
// finish, presses a button for one frame and then looks at the menus and the shared page record.
// The menus are global objects, so the fixture clears their state before and after each test. The
// last test asks the save service directly for the answers the load menu shows.
std::vector<CStoryMenuBase*> StoryMenus()
{
    // The order matters: a menu's index here is its page number in the page record, 0 being the
    // main menu.
    return {&GetStoryMainMenu(), &GetStoryLoadMenu(), &GetStoryTipsMenu(), &GetTZWXTipsMenu()};
}

class StoryMenusTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        KeyControlerTest::SetUp();
        RenderCommandBuffer::GetInstance()->Init(0x100000);
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        for (CStoryMenuBase* m : StoryMenus())
            m->active = m->closing = m->cursor = m->focusHoldoff = 0;
    }
    void TearDown() override
    {
        for (CStoryMenuBase* m : StoryMenus()) {
            m->active = m->closing = m->cursor = m->focusHoldoff = 0;
            m->transition = 1;
        }
        MessageWindow::GetInstance(0)->ResetState();
        menuSounds_.Remove();
        sound_.Stop();
        RenderCommandBuffer::GetInstance()->Init(0);
        KeyControlerTest::TearDown();
    }

    // One frame: pad 0 reads `buttons`, then every open story menu runs.
    void Step(uint16_t buttons = 0)
    {
        // The pad is set before the frame is run, so that the menus updated below see this frame's
        // buttons.
        Pad(0, buttons);
        Frame();
        // The active flag is read as the loop goes: a page opened during an update runs in this
        // same frame if it stands later in the list, otherwise from the next one.
        for (CStoryMenuBase* m : StoryMenus())
            if (m->active)
                m->Update();
    }
    // Twenty frames without buttons let a slide finish and release the last button, so that the
    // next press counts as a new one.
    void Settle()
    {
        for (int32_t i = 0; i < 20; ++i)
            Step();
    }
    void Open(CStoryMenuBase& menu)
    {
        menu.SetActive(1);
        Settle();
        // Throws away the sounds of opening, so that a test sees only those of its own presses.
        Sounds();
    }
    std::vector<std::string> Sounds() { return sound_test::MenuSoundBank::TakePlayed(*sound_.control); }

    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
};

TEST_F(StoryMenusTest, ThePageButtonsTurnTheRingWithASlideFromTheSideTheyPoint)
{
    struct Case {
        const char* what;
        uint16_t button;
        // The pages reached by each press, as indices into StoryMenus(); the fourth press is back
        // at 0.
        std::vector<int32_t> pages;
        int32_t transition;
    };
    const Case cases[] = {
        {"button 16: load, story tips, tips, main", pi::kPadRightShoulder, {1, 2, 3, 0}, 1},
        {"button 15: the other way", pi::kPadLeftShoulder, {3, 2, 1, 0}, 2},
    };
    const std::vector<CStoryMenuBase*> menus = StoryMenus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(GetStoryMainMenu());
        EXPECT_EQ(GetStoryPageRecord().current, 0);
        int32_t from = 0;
        for (int32_t page : c.pages) {
            Step(c.button);
            EXPECT_EQ(menus[size_t(from)]->closing, 1) << "the page closes itself";
            CStoryMenuBase& next = *menus[size_t(page)];
            EXPECT_EQ(next.active, 1);
            EXPECT_EQ(next.transition, c.transition);
            EXPECT_EQ(next.depth, 224);
            // The page turned to is on top of the name stack at once, while the old one is still
            // closing.
            EXPECT_STREQ(GetTopUIExclusiveName(), next.name.c_str());
            EXPECT_EQ(GetStoryPageRecord().current, page);
            EXPECT_EQ(GetStoryPageRecord().previous, from);
            Settle();
            EXPECT_EQ(menus[size_t(from)]->active, 0);
            // Depth 224 belongs to the page coming in; a page that has closed is back at 221.
            EXPECT_EQ(menus[size_t(from)]->depth, 221);
            from = page;
        }
        GetStoryMainMenu().SetActive(0);
        Settle();
        // The second case must not find names left on the stack by the first.
        ResetUIExclusiveNames();
    }
}

TEST_F(StoryMenusTest, TheMainMenusBottomRowLeadsDownToThePrologueAndTheOpening)
{
    CStoryMainMenu& menu = GetStoryMainMenu();
    Open(menu);
    EXPECT_STREQ(menu.menuItems[2].name.c_str(), "STMN_am");
    EXPECT_STREQ(menu.menuItems[15].name.c_str(), "STMN_oc");
    struct Case {
        int32_t from, to;
    };
    for (const Case& c : {Case{14, 0}, Case{15, 1}, Case{16, 0}, Case{0, 3}, Case{11, 16}}) {
        SCOPED_TRACE(c.from);
        // The cursor is placed directly, so each link is tested without walking to its row.
        menu.cursor = c.from;
        Step(pi::kPadDpadDown);
        Step();
        EXPECT_EQ(menu.cursor, c.to);
    }
    Sounds();
    Step(pi::kPadA);
    Step();
    EXPECT_EQ(menu.active, 1) << "decide does nothing";
    EXPECT_EQ(menu.closing, 0);
}

TEST_F(StoryMenusTest, TheLoadMenuWalksItsSixRowsAndButtonFourteenOnAnEmptySlotBuzzes)
{
    CStoryLoadMenu& menu = GetStoryLoadMenu();
    Open(menu);
    std::vector<int32_t> visited;
    // Seven presses over six rows also show the wrap from 5 to 0 and the step after it.
    for (int32_t i = 0; i < 7; ++i) {
        Step(pi::kPadDpadDown);
        Step();
        visited.push_back(menu.cursor);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3, 4, 5, 0, 1}));
    // The cursor stands on 1 after the walk, so the first press leads to 0 and the second wraps to
    // 5.
    Step(pi::kPadDpadUp);
    Step();
    Step(pi::kPadDpadUp);
    Step();
    EXPECT_EQ(menu.cursor, 5) << "up from the first slot row to the last";
    // Clears the cursor sounds, or the list compared below would hold more than the buzzer.
    Sounds();
    Step(pi::kPadX);
    Step();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"se008"});
    EXPECT_EQ(MessageWindow::GetInstance(0)->IsOpen(), 0) << "no delete question for an empty slot";
    Step(pi::kPadA);
    Step();
    EXPECT_TRUE(Sounds().empty()) << "decide on an empty slot does nothing";
    EXPECT_STREQ(menu.menuItems[0].widgets[2].name.c_str(), "SVID_NoSaveData");
    EXPECT_STREQ(menu.menuItems[0].widgets[5].name.c_str(), "dmy.hip");
    // Item 6 is the first one after the six rows; as it cannot be selected, the cursor wraps at 5.
    EXPECT_FALSE(menu.menuItems[6].IsSelectable());
}

TEST_F(StoryMenusTest, CancelNeverClosesAStoryMenu)
{
    for (CStoryMenuBase* menu : StoryMenus()) {
        SCOPED_TRACE(menu->name.c_str());
        Open(*menu);
        Step(pi::kPadB);
        EXPECT_EQ(menu->active, 1);
        EXPECT_EQ(menu->closing, 0);
        // The limit of 99 leaves room for one count taken within the pressing frame itself.
        EXPECT_GE(menu->focusHoldoff, 99) << "it ignores the pad for the next 100 updates";
        // This is the sound PlaySeDecide plays, not the se007 of PlaySeCancel.
        EXPECT_EQ(Sounds(), std::vector<std::string>{"se001"});
        // Cancel left the menu open, so the test closes it before it goes on to the next one.
        menu->SetActive(0);
        Settle();
        ResetUIExclusiveNames();
    }
}

TEST(StorySlots, TheSaveServiceKeepsNoStoryCharactersInItsSlots)
{
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    // Slots 0 and 5 are the load menu's first and last rows, -1 and 99 lie outside; all get the
    // same answer.
    for (int32_t slot : {-1, 0, 5, 99}) {
        EXPECT_STREQ(save.GetStorySlotTitle(slot), "SVID_NoSaveData");
        EXPECT_EQ(save.GetStorySlotCharacter(slot), -1);
    }
    EXPECT_EQ(save.GetStorySlotDate(-1), "");
    struct Case {
        int32_t character;
        const char* plate;
    };
    // Characters 0 and 13 have plates of their own, while 14 and above and negative numbers fall
    // back to the dummy.
    for (const Case& c : {Case{-1, "dmy.hip"}, Case{0, "lname_am_0.hip"}, Case{13, "lname_oc_0.hip"},
                          Case{14, "dmy.hip"}, Case{17, "dmy.hip"}, Case{18, "dmy.hip"}, Case{-5, "dmy.hip"}})
        EXPECT_STREQ(StoryNamePlateOf(c.character), c.plate) << c.character;
}

} // namespace
