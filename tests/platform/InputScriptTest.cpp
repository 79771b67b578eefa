#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Runtime.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace plat::input;

class InputScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearInputScript();
        ResetHeadlessInput();
    }
    void TearDown() override
    {
        ClearInputScript();
        ResetHeadlessInput();
    }
    void Install(const std::string& text)
    {
        std::vector<ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParseInputScript(text, steps, &error)) << error;
        InstallInputScript(std::move(steps));
    }
    static uint16_t Buttons(int slot)
    {
        PadState s;
        return GetPadState(slot, s) ? s.buttons : uint16_t(0xFFFF);
    }
};

TEST_F(InputScriptTest, EachLineHoldsFromItsFrameUntilThePadsNextLine)
{
    Install("# pads and keys\n"
            "3 0 a lb\n"
            "\n"
            "5 0 none   # let go\n"
            "4 1 up lt rx=-32768 ly=32767\n"
            "6 1 unplug\n"
            "4 key enter j shift\n");
    SetHeadlessPad(0, PadState{0, kPadB});   // the back end's pad answers until the script takes the slot
    EXPECT_TRUE(AdvanceInputScript(2).empty());
    EXPECT_EQ(Buttons(0), kPadB);
    EXPECT_EQ(Buttons(1), 0xFFFF);   // no pad in slot 1 yet

    const std::vector<ScriptStep> third = AdvanceInputScript(3);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].text, "3 0 a lb");
    EXPECT_EQ(Buttons(0), kPadA | kPadLeftShoulder);

    EXPECT_EQ(AdvanceInputScript(4).size(), 2u);
    PadState one;
    ASSERT_TRUE(GetPadState(1, one));
    EXPECT_EQ(one.buttons, kPadDpadUp);
    EXPECT_EQ(one.leftTrigger, 255);
    EXPECT_EQ(one.thumbRX, -32768);
    EXPECT_EQ(one.thumbLY, 32767);
    EXPECT_EQ(GetPadType(1), PadType::Xbox);
    uint8_t keys[256];
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[0x0D], 0x80);
    EXPECT_EQ(keys['J'], 0x80);
    EXPECT_EQ(keys[0xA0], 0x80);
    EXPECT_EQ(keys[0x10], 0x80) << "the generic Shift follows the left one";
    EXPECT_EQ(keys['K'], 0);

    AdvanceInputScript(6);   // frames 5 and 6 both pass
    EXPECT_EQ(Buttons(0), 0);
    EXPECT_EQ(Buttons(1), 0xFFFF) << "an unplugged pad is gone";
    EXPECT_EQ(GetPadType(1), PadType::None);

    ClearInputScript();
    EXPECT_EQ(Buttons(0), kPadB) << "without a script the back end answers again";
}

TEST_F(InputScriptTest, APacketNumberChangesWithTheStateOnly)
{
    Install("1 0 a\n2 0 a\n3 0 b\n");
    PadState s;
    AdvanceInputScript(1);
    ASSERT_TRUE(GetPadState(0, s));
    const uint32_t first = s.packet;
    EXPECT_NE(first, 0u);
    AdvanceInputScript(2);
    ASSERT_TRUE(GetPadState(0, s));
    EXPECT_EQ(s.packet, first);
    AdvanceInputScript(3);
    ASSERT_TRUE(GetPadState(0, s));
    EXPECT_NE(s.packet, first);
}

TEST_F(InputScriptTest, ScriptedKeysAnswerEvenWhenTheKeyboardCannotBeRead)
{
    Install("1 key 0x41\n");
    SetHeadlessKeyboardReadable(false);
    uint8_t keys[256];
    EXPECT_FALSE(GetKeyboardState(keys)) << "before the key line the keyboard is the back end's";
    AdvanceInputScript(1);
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[0x41], 0x80);
    EXPECT_EQ(keys[0x42], 0);
}

TEST_F(InputScriptTest, LinesOfOneFrameKeepTheirOrderAndLinesNeedNotBeSorted)
{
    Install("9 0 x\n2 0 a\n2 0 b\n");
    const std::vector<ScriptStep> taken = AdvanceInputScript(2);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(Buttons(0), kPadB);
    EXPECT_EQ(InputScriptLastFrame(), 9u);
}

TEST(InputScriptParse, BadLinesAreNamedByLineAndWord)
{
    struct Case {
        const char* text;
        const char* error;   // expected start of the message
    };
    const Case cases[] = {
        {"0 0 a\n", "line 1: \"0\" is no frame"},
        {"-3 0 a\n", "line 1: \"-3\" is no frame"},
        {"x 0 a\n", "line 1: \"x\" is no frame"},
        {"99999999999 0 a\n", "line 1: \"99999999999\" is no frame"},
        {"1\n", "line 1: a pad (0 to 3) or \"key\" must follow"},
        {"# c\n1 4 a\n", "line 2: \"4\" is no pad"},
        {"1 0 jump\n", "line 1: \"jump\" is no pad button"},
        {"1 0 lt=256\n", "line 1: \"lt=256\": a trigger takes 0 to 255"},
        {"1 0 lx=40000\n", "line 1: \"lx=40000\": a stick takes"},
        {"1 0 lx=\n", "line 1: \"lx=\": a stick takes"},
        {"1 0 unplug a\n", "line 1: an unplugged pad holds nothing"},
        {"1 key 0x100\n", "line 1: \"0x100\" is no key"},
        {"1 key f25\n", "line 1: \"f25\" is no key"},
        {"1 key ab\n", "line 1: \"ab\" is no key"},
        {"+5 0 a\n", "line 1: \"+5\" counts from a wait line, and none came before it"},
        {"wait   # nothing to wait for\n", "line 1: a wait line needs the start of the stderr line"},
        {"wait ready\n5 0 a\n", "line 2: \"5\": after a wait line every line counts from it"},
        {"wait ready\nm5 0 a\n", "line 2: \"m5\": after a wait line every line counts from it"},
        {"wait ready\n+0 0 a\n", "line 2: \"+0\" is no frame"},
        {"wait ready\n++5 0 a\n", "line 2: \"++5\" is no frame"},
        {"wait ready\n+-5 0 a\n", "line 2: \"+-5\" is no frame"},
        {"wait ready\n+5\n", "line 2: a pad (0 to 3) or \"key\" must follow"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptStep> steps;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, steps, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " said: " << error;
        EXPECT_TRUE(steps.empty()) << c.text;
    }
}

TEST(InputScriptParse, AMissingFileIsNamed)
{
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(LoadInputScriptFile("/nonexistent/script.txt", steps, &error));
    EXPECT_EQ(error, "/nonexistent/script.txt is missing");
}

TEST(InputScriptParse, KeysByNameAndCode)
{
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseInputScript("1 KEY Enter esc f1 f24 z 7 0x1b none\r\n", steps, &error)) << error;
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].pad, kScriptKeyboard);
    EXPECT_EQ(steps[0].keys, (std::vector<uint8_t>{0x0D, 0x1B, 0x70, 0x87, 'Z', '7', 0x1B}));
    EXPECT_EQ(steps[0].text, "1 KEY Enter esc f1 f24 z 7 0x1b none");
}

} // namespace

namespace {

// Match lines ("mN") wait for the match and count from its first frame; the plain lines
// not yet reached then are dropped, whichever frame the match began on.
TEST_F(InputScriptTest, MatchLinesCountFromTheMatchsFirstFrameAndDropTheStartUpsRest)
{
    for (const uint32_t matchStart : {7u, 40u}) {
        SCOPED_TRACE("match from frame " + std::to_string(matchStart));
        ClearInputScript();
        Install("1 0 a\n"
                "10 0 b\n"
                "20 0 a\n"
                "50 0 x\n"
                "m2 0 right\n"
                "m5 1 up\n");
        for (uint32_t frame = 1; frame <= matchStart; ++frame)
            AdvanceInputScript(frame);
        EXPECT_EQ(Buttons(0), kPadA);   // from line 1, or from line 20
        StartInputScriptMatch();   // in the match's first frame
        EXPECT_TRUE(AdvanceInputScript(matchStart + 1).size() == 1) << "m2 is read in the match's second frame";
        EXPECT_EQ(Buttons(0), kPadDpadRight);
        AdvanceInputScript(matchStart + 3);
        EXPECT_EQ(Buttons(1), 0xFFFF) << "m5 not yet";
        AdvanceInputScript(matchStart + 4);
        EXPECT_EQ(Buttons(1), kPadDpadUp);
        AdvanceInputScript(matchStart + 60);
        EXPECT_EQ(Buttons(0), kPadDpadRight) << "the start-up's later lines were dropped";
        StartInputScriptMatch();   // a second match changes nothing
        EXPECT_TRUE(AdvanceInputScript(matchStart + 61).empty());
    }
}

TEST_F(InputScriptTest, WithoutMatchLinesTheMatchStartChangesNothing)
{
    Install("1 0 a\n30 0 b\n");
    AdvanceInputScript(5);
    StartInputScriptMatch();
    AdvanceInputScript(30);
    EXPECT_EQ(Buttons(0), kPadB);
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseInputScript("m0 0 a\n", steps, &error));
    EXPECT_FALSE(ParseInputScript("m 0 a\n", steps, &error));
}

}  // namespace

namespace {

// A text line keeps the rest of its line as typed, a comment sign and inner blanks
// included; a line without text is refused; it holds no pad or key.
TEST_F(InputScriptTest, ATextLineTypesTheRestOfItsLine)
{
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseInputScript("7 text Team #1  \xC3\x9C\r\n8 0 a\n", steps, &error)) << error;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].pad, kScriptText);
    EXPECT_EQ(steps[0].typed, "Team #1  \xC3\x9C");
    EXPECT_EQ(steps[0].text, "7 text Team #1  \xC3\x9C");
    EXPECT_EQ(steps[0].frame, 7u);
    EXPECT_FALSE(ParseInputScript("9 text\n", steps, &error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;

    Install("3 text hello\n");
    const std::vector<ScriptStep> taken = AdvanceInputScript(3);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].typed, "hello");
    EXPECT_EQ(Buttons(0), 0xFFFF) << "no pad is driven";
    uint8_t keys[256];
    EXPECT_FALSE(ScriptedKeys(keys)) << "no key is driven";
}

} // namespace

namespace {

// Wait lines: each keeps the start of the note it waits for (its comment gone) and the
// "+N" lines after it come sorted by N after it; the lines before the first wait keep their
// order (plain lines, then match lines).
TEST(InputScriptParse, AWaitLineTakesTheLinesAfterIt)
{
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseInputScript("m3 0 b\n"
                                 "2 0 a\n"
                                 "WAIT match: result menu open   # the menu\n"
                                 "+20 0 down\n"
                                 "+5 text hi\n"
                                 "wait mainmenu: main menu\n"
                                 "+1 key enter\n",
                                 steps, &error))
        << error;
    std::vector<std::string> order;
    for (const ScriptStep& step : steps)
        order.push_back(std::to_string(step.segment) + " " + std::to_string(step.frame) + " " + step.text);
    EXPECT_EQ(order, (std::vector<std::string>{"0 2 2 0 a", "0 3 m3 0 b", "1 0 WAIT match: result menu open",
                                               "1 5 +5 text hi", "1 20 +20 0 down", "2 0 wait mainmenu: main menu",
                                               "2 1 +1 key enter"}));
    EXPECT_EQ(steps[2].pad, kScriptWait);
    EXPECT_EQ(steps[2].typed, "match: result menu open");
    EXPECT_EQ(steps[3].typed, "hi");
}

// A wait watches from the script's first frame: the first note that starts with its text
// satisfies it, the lines before it not yet reached are dropped and its own lines count from
// the frame that wrote the note; the next wait watches from the frame after.
TEST_F(InputScriptTest, AWaitsLinesCountFromTheFrameThatWroteItsNote)
{
    Install("3 0 a\n"
            "40 0 b\n"
            "wait menu open\n"
            "+1 0 b\n"
            "+10 0\n"
            "wait menu choice\n"
            "+2 0 x\n");
    EXPECT_TRUE(InputScriptWaits());
    AdvanceInputScript(1);
    NoteInputScriptText("the menu open");       // not at the line's start
    NoteInputScriptText("menu choice 2");       // the second wait's, not watched yet
    AdvanceInputScript(2);
    EXPECT_EQ(AdvanceInputScript(3).size(), 1u);
    EXPECT_EQ(Buttons(0), kPadA);
    NoteInputScriptText("menu open (free 700)");
    NoteInputScriptText("menu choice 0");       // the frame of the note before: not yet watched
    const std::vector<ScriptStep> fourth = AdvanceInputScript(4);
    ASSERT_EQ(fourth.size(), 2u) << "the wait, then its line of one frame after frame 3";
    EXPECT_EQ(fourth[0].pad, kScriptWait);
    EXPECT_EQ(fourth[1].text, "+1 0 b");
    EXPECT_EQ(Buttons(0), kPadB);
    EXPECT_EQ(InputScriptLastWaitFrame(), 0u) << "the last wait is not answered yet";
    AdvanceInputScript(8);
    NoteInputScriptText("menu choice 1");
    EXPECT_EQ(AdvanceInputScript(9).size(), 1u) << "the second wait; its line comes two frames after frame 8";
    EXPECT_EQ(InputScriptLastWaitFrame(), 8u) << "the frame that wrote the last wait's note";
    EXPECT_EQ(AdvanceInputScript(10).size(), 1u);
    EXPECT_EQ(Buttons(0), kPadX);
    EXPECT_TRUE(AdvanceInputScript(40).empty()) << "+10 of the first wait and line 40 were dropped";
    EXPECT_EQ(Buttons(0), kPadX);

    // Without its note a wait holds the rest for good; a match start does not pass it.
    ClearInputScript();
    Install("wait never\n+1 0 a\n");
    StartInputScriptMatch();
    AdvanceInputScript(500);
    EXPECT_EQ(Buttons(0), 0xFFFF);
    EXPECT_EQ(InputScriptLastFrame(), 0u);
    EXPECT_EQ(InputScriptLastWaitFrame(), 0u);
}

// In a match script the wait lines come after the match lines: the match's start drops the
// start-up's plain lines and the waits follow the match lines.
TEST_F(InputScriptTest, WaitLinesFollowTheMatchLines)
{
    Install("1 0 a\n90 0 b\nm2 0 right\nwait result\n+3 0 y\n");
    EXPECT_EQ(InputScriptLastFrame(), 90u);
    AdvanceInputScript(10);
    StartInputScriptMatch();
    AdvanceInputScript(11);
    EXPECT_EQ(Buttons(0), kPadDpadRight);
    NoteInputScriptText("result shown");
    AdvanceInputScript(12);
    AdvanceInputScript(13);
    EXPECT_EQ(Buttons(0), kPadDpadRight);
    AdvanceInputScript(14);
    EXPECT_EQ(Buttons(0), kPadY);
}

// The real stderr watched: what the process writes to fd 2 is noted by the next advance (in
// the frame it was written in), and fd 2 comes back unwatched.
TEST_F(InputScriptTest, TheWatchedStderrSatisfiesAWait)
{
    Install("wait input script test: ready\n+1 0 a\n");
    std::string error;
    ASSERT_TRUE(WatchStderrForInputScript(&error)) << error;
    AdvanceInputScript(1);
    std::fprintf(stderr, "input script test: ready (written in frame 1)\n");
    const std::vector<ScriptStep> second = AdvanceInputScript(2);
    UnwatchStderr();
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(Buttons(0), kPadA);
    int flags = fcntl(2, F_GETFD);
    EXPECT_GE(flags, 0) << "stderr is open again";
}

} // namespace
