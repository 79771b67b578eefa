// The preset-phrase window: the phrase table in its tabs, the cursor wrapping at the ends
// of a tab and scrolling its nine rows, held keys stopping at the ends, tabs resetting the
// cursor, the chat request handed to the online flow, and the menu sounds it plays (on the
// headless sound engine, read back from the calls that started cues).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ResidentImagesSupport.h"

#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/PresetPhraseWindow.h"
#include "QXLib/Sound/SoundTestSupport.h"
#include "TZSrc/Sound/MenuSoundBank.h"

namespace {

using namespace sound_test;

// The online flow as the window meets it: a chat buffer and the requests pushed.
class FakeFlow final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t code) override
    {
        if (!accept)
            return 0;
        pushed.push_back(code);
        return 1;
    }
    char chat[NetworkFlow::kChatTextSize] = {};
    std::vector<int32_t> pushed;
    bool accept = true;
};

class PresetPhraseWindowTest : public SoundEngineTest {
protected:
    void SetUp() override
    {
        SoundEngineTest::SetUp();
        Manager().Create(64, new QX_CSoundBankFactory_XACT(), &Engine());
        Manager().SetMasterVolume(0.0f);
        ASSERT_TRUE(menu_.Install());
        control_->ClearCalls();
        saved_ = Window();
        Window() = PresetPhraseWindow{};
        SetNetworkFlowRequests(&flow_);
    }
    void TearDown() override
    {
        SetNetworkFlowRequests(nullptr);
        Window() = saved_;
        menu_.Remove();
        SoundEngineTest::TearDown();
    }

    static PresetPhraseWindow& Window() { return PresetPhraseWindow::GetInstance(); }
    // The menu sounds played since the last call, by cue name.
    std::vector<std::string> Played()
    {
        std::vector<std::string> played = MenuSoundBank::Played(control_->Calls());
        control_->ClearCalls();
        return played;
    }

    void Place(int32_t tab, int32_t cursor, int32_t top)
    {
        Window().tab = tab;
        Window().cursor = cursor;
        Window().top = top;
        Window().row = cursor - top;
    }

    FakeFlow flow_;
    PresetPhraseWindow saved_;
    MenuSoundBank menu_;
};

using Strings = std::vector<std::string>;

TEST_F(PresetPhraseWindowTest, OpeningFillsTheTabsFromThePhraseTable)
{
    PresetPhraseWindow& w = Window();
    w.Open();
    EXPECT_EQ(w.active, 1);
    EXPECT_EQ(w.slide, 10);
    EXPECT_EQ(Played(), Strings{"se004"});
    const int32_t counts[] = {19, 12, 20, 41, 9};
    for (int32_t t = 0; t < PresetPhraseWindow::kTabs; ++t)
        EXPECT_EQ(w.CountOf(t), counts[t]) << "tab " << t;
    // Phrase 101 sits after 6 in the first tab; the fourth tab ends 99, 100, 89.
    EXPECT_EQ(w.At(0, 5).phrase, 6);
    EXPECT_EQ(w.At(0, 6).phrase, 101);
    EXPECT_EQ(w.At(0, 7).phrase, 7);
    EXPECT_EQ(w.At(0, 18).phrase, 18);
    EXPECT_EQ(w.At(1, 0).phrase, 19);
    EXPECT_EQ(w.At(3, 37).phrase, 88);
    EXPECT_EQ(w.At(3, 38).phrase, 99);
    EXPECT_EQ(w.At(3, 39).phrase, 100);
    EXPECT_EQ(w.At(3, 40).phrase, 89);
    EXPECT_EQ(w.At(4, 8).phrase, 98);
    EXPECT_EQ(w.At(3, 40).tab, 3);
    EXPECT_EQ(w.At(3, 41).enabled, 0);
}

TEST_F(PresetPhraseWindowTest, TheCursorWrapsAtTheEndsAndScrollsTheNineRows)
{
    struct Case {
        const char* what;
        int32_t tab, cursor, top;
        bool down;
        int32_t cursorAfter, topAfter, rowAfter;
    };
    const Case cases[] = {
        {"first tab, last phrase, down wraps", 0, 18, 10, true, 0, 0, 0},
        {"down from the bottom row scrolls by one", 0, 8, 0, true, 9, 1, 8},
        {"down inside the rows", 0, 3, 0, true, 4, 0, 4},
        {"up from the top row scrolls back", 0, 9, 9, false, 8, 8, 0},
        {"fourth tab: down from entry 40 wraps", 3, 40, 32, true, 0, 0, 0},
        {"fourth tab: up from entry 0 to entry 40", 3, 0, 0, false, 40, 32, 8},
        {"last tab of nine: up from entry 0", 4, 0, 0, false, 8, 0, 8},
    };
    Window().Open();
    Played();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place(c.tab, c.cursor, c.top);
        c.down ? Window().CursorDown() : Window().CursorUp();
        EXPECT_EQ(Window().cursor, c.cursorAfter);
        EXPECT_EQ(Window().top, c.topAfter);
        EXPECT_EQ(Window().row, c.rowAfter);
        // The cursor sound plays on every move, wrapping too.
        EXPECT_EQ(Played(), Strings{"se002"});
    }
}

TEST_F(PresetPhraseWindowTest, HeldKeysStopAtTheEndsAndFreshPressesWrap)
{
    PresetPhraseWindow& w = Window();
    w.Open();
    Played();
    Place(3, 40, 32);
    EXPECT_TRUE(w.IsAtLast());
    w.MoveCursor(true, false);
    EXPECT_EQ(w.cursor, 40);
    w.MoveCursor(true, true);
    EXPECT_EQ(w.cursor, 0);
    EXPECT_TRUE(w.IsAtFirst());
    w.MoveCursor(false, false);
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(Played(), Strings{"se002"});
    w.MoveCursor(false, true);
    EXPECT_EQ(w.cursor, 40);
    w.MoveCursor(false, false);
    EXPECT_EQ(w.cursor, 39);
    EXPECT_EQ(w.row, 7);
}

TEST_F(PresetPhraseWindowTest, AnEmptyTabKeepsTheCursorOnItsFirstPlaceAndSendsNothing)
{
    // Never opened: every tab is empty.
    PresetPhraseWindow& w = Window();
    EXPECT_EQ(w.GetCount(), 0);
    EXPECT_TRUE(w.IsAtFirst());
    EXPECT_TRUE(w.IsAtLast());
    w.CursorDown();
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.row, 0);
    w.CursorUp();
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.row, 0);
    EXPECT_EQ(Played(), (Strings{"se002", "se002"}));
    EXPECT_FALSE(w.Send());
    EXPECT_TRUE(flow_.pushed.empty());
}

TEST_F(PresetPhraseWindowTest, TabsWrapAndPutTheCursorOnTheirFirstEntry)
{
    PresetPhraseWindow& w = Window();
    w.Open();
    Played();
    Place(4, 5, 0);
    w.NextTab();
    EXPECT_EQ(w.tab, 0);
    EXPECT_EQ(w.cursor, 0);
    Place(0, 12, 4);
    w.PreviousTab();
    EXPECT_EQ(w.tab, 4);
    EXPECT_EQ(w.cursor, 0);
    EXPECT_EQ(w.top, 0);
    EXPECT_EQ(w.row, 0);
    w.NextTab();
    EXPECT_EQ(w.tab, 0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PresetPhraseWindowTest, ClosingKeepsThePlaceForTheNextOpening)
{
    PresetPhraseWindow& w = Window();
    w.Open();
    Place(2, 15, 7);
    w.Close();
    EXPECT_EQ(w.active, 0);
    EXPECT_EQ(w.slide, 0);
    EXPECT_EQ(Played(), (Strings{"se004", "se001"}));
    // Closing a closed window still plays its sound; hiding plays none.
    w.Close();
    w.Hide();
    EXPECT_EQ(Played(), Strings{"se001"});
    w.Open();
    EXPECT_EQ(w.tab, 2);
    EXPECT_EQ(w.cursor, 15);
    EXPECT_EQ(w.top, 7);
    EXPECT_EQ(w.row, 8);
}

TEST_F(PresetPhraseWindowTest, SendingWritesTheChatTextAndPushesTheChatRequest)
{
    PresetPhraseWindow& w = Window();
    w.Open();
    Place(0, 7, 0);   // phrase 7
    std::memset(flow_.chat, 'x', sizeof flow_.chat);
    EXPECT_TRUE(w.Send());
    EXPECT_STREQ(flow_.chat, "^t:007");
    EXPECT_TRUE(std::all_of(flow_.chat + 6, flow_.chat + sizeof flow_.chat, [](char c) { return c == 0; }));
    EXPECT_EQ(flow_.pushed, std::vector<int32_t>{NetworkFlow::kRequestSendChat});
    EXPECT_EQ(flow_.pushed[0], 59);
    EXPECT_EQ(w.active, 0);
    EXPECT_EQ(w.slide, 0);

    // A refused request leaves the window open for another try.
    w.Open();
    Place(0, 6, 0);   // phrase 101
    flow_.accept = false;
    EXPECT_FALSE(w.Send());
    EXPECT_STREQ(flow_.chat, "^t:101");
    EXPECT_EQ(w.active, 1);
    flow_.accept = true;
    EXPECT_TRUE(w.Send());
    EXPECT_EQ(flow_.pushed.size(), 2u);
}

TEST_F(PresetPhraseWindowTest, WithoutTheOnlineFlowTheRecordsRingTakesTheRequestAndFlowZeroDropsIt)
{
    SetNetworkFlowRequests(nullptr);
    NetworkFlow::ResetForTests();
    PresetPhraseWindow& w = Window();
    w.Open();
    Place(1, 0, 0);
    EXPECT_TRUE(w.Send());
    EXPECT_STREQ(NetworkFlow::GetOutgoingChatText(), "^t:019");
    EXPECT_EQ(w.active, 0);
    EXPECT_EQ(NetworkFlow::GetInstance().requests[0], NetworkFlow::kRequestSendChat);
    NetworkFlow::Update();
    EXPECT_EQ(NetworkFlow::PopRequest(), 0);
    NetworkFlow::ResetForTests();
}

TEST_F(PresetPhraseWindowTest, TheOpeningSlideRunsTenFramesEvenWhileHidden)
{
    EXPECT_FLOAT_EQ(PresetPhraseWindow::SlideOffset(0), -480.0f);
    EXPECT_NEAR(PresetPhraseWindow::SlideOffset(4), -4.8f, 1e-4f);
    EXPECT_NEAR(PresetPhraseWindow::SlideOffset(2), -242.4f, 1e-4f);
    EXPECT_FLOAT_EQ(PresetPhraseWindow::SlideOffset(10), 0.0f);
    PresetPhraseWindow& w = Window();
    w.Open();
    w.Hide();
    w.slide = 3;
    w.Draw(0.0f, 0.0f);
    EXPECT_EQ(w.slide, 2);
    for (int i = 0; i < 5; ++i)
        w.Draw(0.0f, 0.0f);
    EXPECT_EQ(w.slide, 0);
}

// The window drawn over the test content set's resident images (the window's own images
// are not among them: the set's placeholder, 64 x 64, stands in for each).
class PresetPhraseWindowDrawTest : public consdraw::ResidentDrawTest {
protected:
    void SetUp() override
    {
        ResidentDrawTest::SetUp();
        std::string error;
        ASSERT_TRUE(images_.Build(&error)) << error;
        saved_ = PresetPhraseWindow::GetInstance();
        PresetPhraseWindow::GetInstance() = PresetPhraseWindow{};
    }
    void TearDown() override
    {
        PresetPhraseWindow::GetInstance() = saved_;
        ResidentDrawTest::TearDown();
    }

    struct Box {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    };
    // The extents of the nine-slice frames drawn, in drawing order.
    static std::vector<Box> Frames(const std::vector<consdraw::Command>& commands)
    {
        std::vector<Box> boxes;
        for (const consdraw::Command& c : commands) {
            if (c.id != uint32_t(QX_RC_SPRITE_LIST) || c.Head().vertexCount != 36u)
                continue;
            Box b;
            for (const RC_SpriteListVertex& v : c.Vertices()) {
                b.left = std::min(b.left, v.x);
                b.right = std::max(b.right, v.x);
                b.top = std::min(b.top, v.y);
                b.bottom = std::max(b.bottom, v.y);
            }
            boxes.push_back(b);
        }
        return boxes;
    }

    consdraw::ResidentImages images_;
    PresetPhraseWindow saved_;
};

TEST_F(PresetPhraseWindowDrawTest, RowsCursorAndScrollBarFollowTheTopEntry)
{
    PresetPhraseWindow& w = PresetPhraseWindow::GetInstance();
    // Hidden: nothing at all.
    w.Draw(137.0f, 74.0f);
    EXPECT_TRUE(consdraw::TakeCommands().empty());

    w.Open();
    w.slide = 0;   // the slide is over: the window's centre column is at 137 + 503 = 640
    w.tab = 3;
    w.cursor = 40;
    w.top = 32;
    w.row = 8;
    w.Draw(137.0f, 74.0f);
    const std::vector<Box> frames = Frames(consdraw::TakeCommands());
    const float bx = 640.0f, by = 384.0f;
    // The cursor frame on the ninth row, 836 wide and as high as its image (88); the thumb of
    // 9 of 41 entries (67 of 307) at entry 32 and the track below it, as wide as their images
    // (16).
    const auto has = [&frames](float left, float top, float width, float height) {
        for (const Box& b : frames)
            if (b.left == left && b.top == top && b.right - b.left == width && b.bottom - b.top == height)
                return true;
        return false;
    };
    EXPECT_TRUE(has(bx - 398.0f, by - 185.0f + 8 * 37.0f, 836.0f, 88.0f));
    EXPECT_TRUE(has(bx + 473.0f, std::trunc(by - 182.0f + 32.0f * 307.0f / 41.0f), 16.0f, 67.0f));
    EXPECT_TRUE(has(bx + 473.0f, by - 182.0f, 16.0f, 307.0f));
    // The shadow, 952 x 410 round (640, 348).
    EXPECT_TRUE(has(bx - 476.0f, by - 36.0f - 205.0f, 952.0f, 410.0f));
}

} // namespace
