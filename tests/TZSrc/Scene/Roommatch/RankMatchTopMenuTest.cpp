// The rank-match top menu on the headless pads: its first state, the row cursor's stops and
// wraps with their sounds and slide, the stage and music choices, cancelling, and the texts
// its rows show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/KeyControlerTestSupport.h"
#include "TZSrc/Scene/Roommatch/CNetworkUIRankMatchTopMenu.h"
#include "TZSrc/Sound/MenuSoundBank.h"

namespace {

namespace pi = plat::input;
using Played = std::vector<std::string>;
using Menu = CNetworkUIRankMatchTopMenu;

constexpr uint16_t kUp = pi::kPadDpadUp;
constexpr uint16_t kDown = pi::kPadDpadDown;
constexpr uint16_t kOk = pi::kPadA;
constexpr uint16_t kNg = pi::kPadB;

// The two arrays are read in parallel, one entry for each row. The tests rely on this order: row 3
// is the stage row and row 4 the music row. Rows 0 and 1 have no text of their own here.
const int32_t kKinds[] = {Menu::kRowText, Menu::kRowCharacters, Menu::kRowText, Menu::kRowStage, Menu::kRowBgm};
const char* const kTexts[] = {nullptr, nullptr, "MM_Item_Plist", "TRI_QuickChangeStage", "TRI_QuickChangeBGM"};

class RankMatchTopMenuTest : public input_test::KeyControlerTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so the pads are there for as
        // long as the parts added here.
        KeyControlerTest::SetUp();
        GetGameState()->Init();
        ASSERT_TRUE(sound_.Start(64));
        ASSERT_TRUE(menuSounds_.Install());
        // Drops the calls that starting the engine and installing the bank recorded, so the first
        // Sounds() of a test does not see them.
        sound_.control->ClearCalls();
        OnlineMatchingStatus::GetInstance().Reset();
    }
    void TearDown() override
    {
        // The single menu, the matching status and the game state outlive a test, so they are put
        // back here for the next one.
        Menu::GetInstance().Reset();
        OnlineMatchingStatus::GetInstance().Reset();
        menuSounds_.Remove();
        sound_.Stop();
        GetGameState()->Init();
        KeyControlerTest::TearDown();
    }
    // Frames with the buttons held, then one frame with nothing held.
    void Hold(uint16_t buttons, int32_t frames)
    {
        // The loop runs frames + 1 times and the last pass holds nothing. Hold(kDown, 30) is
        // therefore 31 updates, and Press() is two: one with the key and one without. The empty
        // pass lets the next Press() count as a fresh one.
        for (int32_t i = 0; i <= frames; ++i) {
            Pad(0, i < frames ? buttons : 0);
            Frame();
            menu.Update();
        }
    }
    void Press(uint16_t buttons) { Hold(buttons, 1); }
    // Taking the names also empties the list, so a check sees the sounds since the last call and
    // not those of the whole test.
    Played Sounds() { return sound_test::MenuSoundBank::TakePlayed(*sound_.control); }
    // Open, its animation run out, with the five rows.
    void OpenWithRows()
    {
        menu.SetRows(kKinds, kTexts, 5);
        menu.Open();
        // One update more than kAnimFrames: the menu has to have passed the end of the animation
        // and be idle before it is given keys.
        for (int32_t i = 0; i <= Menu::kAnimFrames; ++i)
            menu.Update();
        ASSERT_EQ(menu.fadeState, Menu::kIdle);
        // Discards what opening played, so a test's first check starts from an empty list.
        Sounds();
    }

    Menu menu;
    sound_test::HeadlessSoundEngine sound_;
    sound_test::MenuSoundBank menuSounds_;
};

// Rows, choices, cursor, sub mode and the open state are all changed first, so the checks show
// that Reset() puts them back. The same checks then run on the single instance, which must start
// in the same state.
TEST_F(RankMatchTopMenuTest, ResetGivesTheFirstStateAndTheOnlyMenuIsBuiltWithIt)
{
    const int32_t stages[] = {1, 2, 256};
    menu.SetRows(kKinds, kTexts, 5);
    menu.SetChoices(Menu::kStageChoice, stages, 3, 2);
    menu.cursor = 3;
    menu.subMode = Menu::kStageChoice;
    menu.Open();
    EXPECT_EQ(menu.Reset(), -1);
    for (const Menu* m : {&menu, &Menu::GetInstance()}) {
        EXPECT_EQ(m->active, 0);
        EXPECT_EQ(m->x, 480);
        EXPECT_EQ(m->y, 576);
        EXPECT_EQ(m->spareWords[0], 480);
        EXPECT_EQ(m->spareWords[1], 921);
        EXPECT_EQ(m->cursor, 0);
        EXPECT_EQ(m->GetRowCount(), 0);
        EXPECT_EQ(m->subMode, Menu::kRowList);
        EXPECT_FLOAT_EQ(m->offsetX, 32.0f);
        EXPECT_FLOAT_EQ(m->alpha, 0.0f);
        for (const int32_t mode : {Menu::kStageChoice, Menu::kBgmChoice}) {
            const Menu::ChoiceList& list = m->GetChoices(mode);
            EXPECT_EQ(list.count, 0);
            EXPECT_EQ(list.index, 0);
            // The whole value array is checked, not just the three entries that were set: a reset
            // list holds kNoValue in the places past its count too.
            for (const int32_t value : list.values)
                ASSERT_EQ(value, Menu::kNoValue);
        }
    }
    EXPECT_EQ(&Menu::GetInstance(), &Menu::GetInstance());
}

TEST_F(RankMatchTopMenuTest, ARepeatingDownStaysOnTheLastRowAndAFreshPressWraps)
{
    OpenWithRows();
    // Starting one row above the last leaves room for a single move, 3 to 4. The repeats in the
    // remaining held frames then meet the end of the list and must neither wrap nor sound.
    menu.cursor = 3;
    Hold(kDown, 30);
    EXPECT_EQ(menu.cursor, 4) << "the repeats after the first move stay on the last row";
    EXPECT_EQ(Sounds(), Played{"se002"}) << "only the move sounds";
    Press(kDown);
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_EQ(Sounds(), Played{"se002"});
    Press(kUp);
    EXPECT_EQ(menu.cursor, 4) << "up from the first row wraps on a fresh press";
    EXPECT_EQ(Sounds(), Played{"se002"});
    // From row 4 the held key makes four moves, 4 to 3, 2, 1 and 0, which is why four sounds are
    // expected. Repeats at row 0 are silent.
    Hold(kUp, 60);
    EXPECT_EQ(menu.cursor, 0) << "held up runs to the first row and stops there";
    EXPECT_EQ(Sounds(), (Played{"se002", "se002", "se002", "se002"}));
}

TEST_F(RankMatchTopMenuTest, AMoveSlidesTheCursorRowInOverFiveFrames)
{
    OpenWithRows();
    // Stepped by hand because Press() adds a second update, which would already have counted the
    // slide down from 5 to 4.
    Pad(0, kDown);
    Frame();
    menu.Update();
    EXPECT_EQ(menu.cursor, 1);
    EXPECT_EQ(menu.cursorSlideCounter, 5);
    EXPECT_FLOAT_EQ(menu.CursorSlide(), -10.0f);
    Pad(0, 0);
    // The slides for counters 4 down to 0. The first two frames cover 4.25 each (-10 to -5.75 to
    // -1.5) and the last three 0.5 each, so the row comes in fast and settles slowly.
    const float expected[] = {-5.75f, -1.5f, -1.0f, -0.5f, 0.0f};
    for (const float slide : expected) {
        Frame();
        menu.Update();
        EXPECT_FLOAT_EQ(menu.CursorSlide(), slide) << menu.cursorSlideCounter;
    }
    EXPECT_EQ(menu.cursorSlideCounter, 0);
}

TEST_F(RankMatchTopMenuTest, DecideOnTheStageRowOpensItsChoiceWhichStepsWithinTheList)
{
    const int32_t stages[] = {1, 256, 7};
    const int32_t music[] = {512, 3};
    // The choices are set before the menu opens, and opening has to keep them. The last argument
    // is the starting index.
    menu.SetChoices(Menu::kStageChoice, stages, 3, 0);
    menu.SetChoices(Menu::kBgmChoice, music, 2, 0);
    OpenWithRows();
    menu.cursor = 3;
    Press(kOk);
    EXPECT_EQ(menu.subMode, Menu::kStageChoice);
    EXPECT_EQ(menu.items[3].marked, 1);
    EXPECT_EQ(menu.items[3].counter, 10);
    EXPECT_EQ(menu.decided, 1);
    EXPECT_EQ(Sounds(), Played{"se000"});
    Press(kUp);
    EXPECT_EQ(menu.GetChoices(Menu::kStageChoice).index, 0) << "the first value stays";
    EXPECT_EQ(Sounds(), Played{});
    // Moves the index from 0 to 1. The held key below then has one step left, 1 to 2, so the two
    // moves together give the two sounds checked.
    Press(kDown);
    EXPECT_EQ(menu.choiceSlideCounter, 4) << "set to 5, then one frame without a key";
    Hold(kDown, 40);
    EXPECT_EQ(menu.GetChoices(Menu::kStageChoice).index, 2) << "the last value stays";
    EXPECT_EQ(menu.cursor, 3) << "the row cursor does not move meanwhile";
    EXPECT_EQ(Sounds(), (Played{"se002", "se002"}));
    Press(kNg);
    EXPECT_EQ(menu.subMode, Menu::kRowList);
    EXPECT_EQ(menu.items[3].marked, 0);
    EXPECT_EQ(menu.cancelled, 0) << "cancel ends the choice, not the menu";
    // Leaving the choice plays se000, the same sound as decide, and not the se001 heard when the
    // menu itself is cancelled.
    EXPECT_EQ(Sounds(), Played{"se000"});

    menu.cursor = 4;
    Press(kOk);
    EXPECT_EQ(menu.subMode, Menu::kBgmChoice);
    Press(kDown);
    EXPECT_EQ(menu.GetChoices(Menu::kBgmChoice).index, 1);
    // Decide ends a choice just as cancel does: the menu is back on its row list with the index
    // kept where it was stepped to.
    Press(kOk);
    EXPECT_EQ(menu.subMode, Menu::kRowList);

    // Decide on another row only decides.
    menu.cursor = 0;
    // Clears the sounds of the music choice so the next check sees the decide alone.
    Sounds();
    Press(kOk);
    EXPECT_EQ(menu.subMode, Menu::kRowList);
    EXPECT_EQ(menu.decided, 1);
    EXPECT_EQ(Sounds(), Played{"se000"});
}

TEST_F(RankMatchTopMenuTest, CancelClosesWithItsWordsAndTheFlowsCloseIsSilent)
{
    OpenWithRows();
    Press(kNg);
    EXPECT_EQ(menu.fadeState, Menu::kClosing);
    EXPECT_EQ(menu.cancelled, 1);
    EXPECT_EQ(menu.decided, 0);
    EXPECT_EQ(menu.closedByQuestion, 1);
    EXPECT_EQ(Sounds(), Played{"se001"});
    // Ten updates without a key are enough for the closing animation to end and the menu to go
    // inactive.
    Hold(0, 9);
    EXPECT_EQ(menu.active, 0);

    OpenWithRows();
    // Closing by call instead of by key. No update has run since, so alpha is still full, and no
    // sound is played.
    menu.StartClose();
    EXPECT_EQ(menu.fadeState, Menu::kClosing);
    EXPECT_FLOAT_EQ(menu.alpha, 1.0f);
    EXPECT_EQ(menu.cancelled, 1);
    EXPECT_EQ(Sounds(), Played{});
}

TEST_F(RankMatchTopMenuTest, RowsShowTheEntryTextAndTheChosenValues)
{
    struct Case {
        int32_t mode, value;
        const char* text;
    };
    // The values 256 and 512 have words of their own. Other values are appended to the row's text
    // after a V, so 3 on the stage row gives TRI_QuickChangeStageV3.
    const Case cases[] = {
        {Menu::kStageChoice, 256, "RANDOM"}, {Menu::kStageChoice, 512, "AUTO"},
        {Menu::kStageChoice, 3, "TRI_QuickChangeStageV3"}, {Menu::kBgmChoice, 512, "AUTO"},
        {Menu::kBgmChoice, 12, "TRI_QuickChangeBGMV12"},
    };
    menu.SetRows(kKinds, kTexts, 5);
    char text[32];
    for (const Case& c : cases) {
        // A list of one value with index 0, so the row has to show exactly that value.
        menu.SetChoices(c.mode, &c.value, 1, 0);
        menu.RowText(c.mode == Menu::kStageChoice ? 3 : 4, text);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    // A null pointer goes with a count of 0 and empties the list.
    menu.SetChoices(Menu::kStageChoice, nullptr, 0, 0);
    menu.RowText(3, text);
    EXPECT_STREQ(text, "") << "no choices: no value";
    menu.RowText(2, text);
    EXPECT_STREQ(text, "MM_Item_Plist");
    // Row 0 was given no text, so what it shows comes from the matching status: the entry text
    // now, the cancel text once a mode is set below.
    menu.RowText(0, text);
    EXPECT_STREQ(text, "MM_Item_RankEntry");
    OnlineMatchingStatus::GetInstance().mode = OnlineMatchingStatus::kModeQuickMatch;
    menu.RowText(0, text);
    EXPECT_STREQ(text, "MM_Item_RankEntryCancel") << "while a matching runs";
    // Row 9 is past the five rows and must leave an empty string in the buffer, not the text of
    // the call before.
    menu.RowText(9, text);
    EXPECT_STREQ(text, "");
}

} // namespace
