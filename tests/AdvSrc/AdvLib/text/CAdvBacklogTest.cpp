// The backlog ring, its cursor and paging, its drawing and the replay of a message's voice.
#include "AdvSrc/AdvLib/CAdvText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "AdvSrc/AdvLib/text/RecordingCanvas.h"
#include "AdvSrc/AdvLib/text/StoryTextFixture.h"

namespace {

using advlib::AdvMessageEntry;
using advlib::CAdvBacklog;

// The entry starts zeroed and gets an id made from n, which lets a test see which message sits at
// an index. The id is cut to the size of its array if it would not fit.
AdvMessageEntry Entry(int32_t n, bool voice = false)
{
    AdvMessageEntry entry{};
    std::snprintf(entry.textId, sizeof entry.textId, "m%d", n);
    entry.glyphCount = 3;
    entry.lineCount = 1;
    entry.hasVoice = voice ? 1 : 0;
    return entry;
}

TEST(AdvBacklogTest, SixHundredMessagesKeepTheLast511AndTheCursorStopsAtTheOldest)
{
    auto log = std::make_unique<CAdvBacklog>();
    // An empty log refuses to open and stays closed, so callers must look at the result.
    EXPECT_FALSE(log->Open());
    EXPECT_FALSE(log->IsOpen());
    for (int32_t n = 0; n < 600; ++n)
        log->Append(Entry(n));
    // Of 600 messages the first 89 have been overwritten. Index 0 is always the oldest one kept,
    // so it now holds m89 and index 510 holds m599.
    EXPECT_EQ(log->GetStoredCount(), 511);
    ASSERT_TRUE(log->Open());
    EXPECT_EQ(log->GetCursor(), 510);
    // Three entries are in view, so with the cursor on the newest the view starts at 511 - 3 =
    // 508. That is also the scroll range.
    EXPECT_EQ(log->GetViewTop(), 508);
    EXPECT_STREQ(log->GetEntry(510).textId, "m599");
    EXPECT_FLOAT_EQ(log->GetScrollRange(), 508.0f);
    EXPECT_TRUE(log->IsScrolling());
    // A step far past the start is clamped to the oldest entry and does not wrap round the ring.
    log->MoveCursor(-1000);
    EXPECT_EQ(log->GetCursor(), 0);
    EXPECT_EQ(log->GetViewTop(), 0);
    EXPECT_FLOAT_EQ(log->GetScrollPosition(), 0.0f);
    EXPECT_STREQ(log->GetEntry(0).textId, "m89");
    log->MoveCursor(-1);
    EXPECT_EQ(log->GetCursor(), 0);
}

TEST(AdvBacklogTest, CursorAndPagesMoveTheViewOnlyWithinTheStoredEntries)
{
    struct Case {
        const char* what;
        int32_t count;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        void (*move)(CAdvBacklog&);
        int32_t cursor, view;
    };
    // A page is three entries and moves cursor and view together: from 9 and 7, one page up gives
    // 6 and 4. Single steps move the view only when the cursor leaves it: of ten entries, 7 is
    // still in the view 7 to 9, while 6 pulls the top to 6.
    const Case cases[] = {
        {"two: both shown, cursor on the second", 2, [](CAdvBacklog&) {}, 1, 0},
        {"page down on the newest", 10, [](CAdvBacklog& l) { l.PageDown(); }, 9, 7},
        {"page up", 10, [](CAdvBacklog& l) { l.PageUp(); }, 6, 4},
        {"page up twice then down", 10, [](CAdvBacklog& l) { l.PageUp(); l.PageUp(); l.PageDown(); }, 6, 4},
        {"up within the view", 10, [](CAdvBacklog& l) { l.MoveCursor(-2); }, 7, 7},
        {"up past the view", 10, [](CAdvBacklog& l) { l.MoveCursor(-3); }, 6, 6},
        {"down at the newest", 10, [](CAdvBacklog& l) { l.MoveCursor(1); }, 9, 7},
        {"page up at the oldest", 3, [](CAdvBacklog& l) { l.PageUp(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto log = std::make_unique<CAdvBacklog>();
        for (int32_t n = 0; n < c.count; ++n)
            log->Append(Entry(n));
        ASSERT_TRUE(log->Open());
        c.move(*log);
        EXPECT_EQ(log->GetCursor(), c.cursor);
        EXPECT_EQ(log->GetViewTop(), c.view);
        // The scroll position follows the top of the view and not the cursor.
        EXPECT_FLOAT_EQ(log->GetScrollPosition(), float(c.view));
    }
}

TEST(AdvBacklogTest, ThePulseAndThePressFollowTheirKeys)
{
    float w = 0.0f, h = 0.0f;
    // The selected frame's size changes with the count: the width is 1424 at 10 and 1432 at 21.
    CAdvBacklog::PulseSize(10, &w, &h);
    EXPECT_FLOAT_EQ(w, 1424.0f);
    EXPECT_FLOAT_EQ(h, 249.0f);
    CAdvBacklog::PulseSize(21, &w, &h);
    EXPECT_FLOAT_EQ(w, 1432.0f);
    CAdvBacklog::PulseSize(45, &w, &h);
    EXPECT_FLOAT_EQ(h, 241.0f);
    // The press shrinks to 0.8 at 5 and is back at full size at 9, passing 0.9 on the way down and
    // on the way up.
    EXPECT_FLOAT_EQ(CAdvBacklog::PressScale(2), 0.9f);
    EXPECT_FLOAT_EQ(CAdvBacklog::PressScale(5), 0.8f);
    EXPECT_FLOAT_EQ(CAdvBacklog::PressScale(7), 0.9f);
    EXPECT_FLOAT_EQ(CAdvBacklog::PressScale(9), 1.0f);
}

// The helpers are declared before the window, so they exist when SetUp creates it and are
// destroyed after it.
class BacklogDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<advlib::CAdvText>();
        window->Init({});
        window->Reset(nullptr);
        // Only m1 has a name text, so a name plate can be drawn only when m1 is in view.
        files.Bind(*window, {{"m0", u"Zero."}, {"m1", u"One."}, {"m2", u"Two."}, {"NAME_m1", u"Teller"}});
    }

    advtest::FakeAdvServices services;
    advtest::RecordingCanvas canvas;
    advtest::StoryTextFiles files;
    std::unique_ptr<advlib::CAdvText> window;
};

TEST_F(BacklogDrawTest, ThreeEntriesWithTheirNamesAndTheBarWhenTheyScroll)
{
    // Four messages are one more than the view holds, which is what brings out the scroll bar. The
    // view covers the last three, and m1 is among them.
    for (int32_t n : {0, 1, 2, 0})
        window->AddMessage(("m" + std::to_string(n)).c_str(), 0);
    ASSERT_TRUE(window->GetBacklog().Open());
    // Opening the backlog places its cursor, while this flag makes the window draw the log. The
    // test sets both.
    window->backlogOpen = true;
    window->Draw();
    EXPECT_EQ(canvas.rects, (std::vector<uint32_t>{0xCC000000u}));
    EXPECT_EQ(std::count(canvas.names.begin(), canvas.names.end(), "Story_Log_TextFocusBg"), 4);   // the selected twice
    EXPECT_TRUE(canvas.Drew("Common_SelectFrame"));
    EXPECT_TRUE(canvas.Drew("Story_NameBg_00"));
    EXPECT_TRUE(canvas.Drew("cmn_icon_a_"));
    EXPECT_TRUE(canvas.Drew("Common_Scroll_02"));
    EXPECT_TRUE(canvas.Drew("Common_ScrollBar_02"));
    EXPECT_TRUE(canvas.Wrote(u"Back"));
    EXPECT_FALSE(canvas.Drew("Story_VoiceIcon_00"));
    EXPECT_EQ(canvas.lines.size(), 1u) << "no voice hint without a voice";
    EXPECT_FALSE(canvas.Drew("Story_SpeechBubble_03")) << "the log is drawn instead of the bubble";
}

TEST_F(BacklogDrawTest, TwoEntriesDrawNoBar)
{
    window->AddMessage("m0", 0);
    window->AddMessage("m1", 0);
    ASSERT_TRUE(window->GetBacklog().Open());
    window->backlogOpen = true;
    window->Draw();
    EXPECT_FALSE(window->GetBacklog().IsScrolling());
    EXPECT_FALSE(canvas.Drew("Common_Scroll_02"));
    // Two entries in view and the selected one drawn a second time make three plates.
    EXPECT_EQ(std::count(canvas.names.begin(), canvas.names.end(), "Story_Log_TextFocusBg"), 3);
}

TEST_F(BacklogDrawTest, AnEntryWithAVoiceShowsItsIconAndReplaysIt)
{
    // Only m1 can be played, so its entry alone is expected to carry a voice.
    services.playable = {"m1"};
    services.cuePlaying = true;
    window->AddMessage("m1", 1);
    window->AddMessage("m2", 1);
    ASSERT_EQ(window->GetBacklog().GetEntry(0).hasVoice, 1);
    ASSERT_TRUE(window->GetBacklog().Open());
    window->backlogOpen = true;
    // The log opens on the newest entry, m2. The cursor must go up to m1 before the voice hint can
    // appear.
    window->GetBacklog().MoveCursor(-1);
    window->Draw();
    EXPECT_TRUE(canvas.Drew("Story_VoiceIcon_00"));
    EXPECT_EQ(canvas.lines.size(), 2u) << "the voice hint follows the return hint";
    EXPECT_EQ(std::count(canvas.glyphs.begin(), canvas.glyphs.end(), "OK"), 1);
    // The footer's plate lies behind both hints and their glyphs, on their layer: it is
    // drawn first.
    const int32_t plate = canvas.Position("image Common_Footer");
    // The position is used as an offset from the start of the order list below, so it must not be
    // negative.
    ASSERT_GE(plate, 0);
    for (const char* hint : {"line", "glyph NG", "glyph OK"}) {
        EXPECT_GT(canvas.Position(hint), plate) << hint;
    }
    // Both hint lines are counted from the plate onward, so neither was drawn before it.
    EXPECT_EQ(std::count(canvas.order.begin() + plate, canvas.order.end(), "line"), 2);
}

}  // namespace
