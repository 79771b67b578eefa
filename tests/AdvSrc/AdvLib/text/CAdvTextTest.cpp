// The message window in a running story engine on faked game services: typing speeds, the
// advance input, auto mode, fast-forward, name plates, read marks, event marks, voices, the
// skip hint and the suspend copy. Scripts run the real message command.
#include "AdvSrc/AdvLib/CAdvText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "AdvSrc/AdvLib/text/RecordingCanvas.h"
#include "AdvSrc/AdvLib/text/StoryTextFixture.h"
#include "QXLib/Text/ImmediateText.h"
#include "story/StoryScriptCompiler.h"
#include "support/ReportFolder.h"

namespace {

using advlib::CAdvEngine;
using advlib::CAdvText;

// Input numbers the tests put into services.triggers and services.repeats. The fake keeps a number
// set until the test clears it, so a trigger left in place acts again in the next frame. Number 2
// is also used as the backlog's cancel input further down, so its effect depends on whether the
// backlog is open.
constexpr int32_t kAdvanceButton = 1;
constexpr int32_t kFastForwardButton = 2;
constexpr int32_t kAutoButton = 14;

// A row NAME_x gives text x its name plate and a row CHID_x its speaker code. Read marks are
// numbered by the row's place once the labels are sorted: CHID_a, CHID_odd, NAME_a, a, b, c, d,
// ev, long, which puts a at 3 and b at 4. A new row that sorts before these shifts the marks 3 to
// 6 and 5004 expected below. The 28 equal glyphs of "long" have no space or tag, so its typed
// count is easy to work out.
const std::vector<std::pair<std::string, std::u16string>> kRows = {
    {"a", u"First line of the test."},
    {"NAME_a", u"Teller"},
    {"CHID_a", u"xTLR/teller"},
    {"b", u"Second."},
    {"c", u"Third."},
    {"d", u"Fourth."},
    {"long", std::u16string(28, u'q')},
    {"ev", u"ab<event>cdef<event>gh"},
    {"CHID_odd", u"A-b c"},
};

class AdvTextTest : public ::testing::Test {
protected:
    // The play scene queue is a singleton that outlives each test, so it is put back to a known
    // state before the engine is created, with readScenario set to 0 by its own assignment.
    void SetUp() override
    {
        CPlaySceneQueue::GetInstance().Reset();
        CPlaySceneQueue::GetInstance().readScenario = 0;
        advlib::CreateAdvEngine();
        engine = advlib::GetAdvEngine();
    }
    // Runs before the fixture's members are destroyed, so the fake services still exist while the
    // engine is taken down.
    void TearDown() override
    {
        advlib::DestroyAdvEngine();
        CPlaySceneQueue::GetInstance().Reset();
        CPlaySceneQueue::GetInstance().readScenario = 0;
    }

    // Starts the engine on "scene EntryMain" with the lines given, the window bound to the
    // test texts.
    void Start(const std::string& lines)
    {
        // The lines are wrapped in a scene head and "end", so each line passed in needs its own
        // line feed. A failed ASSERT leaves this helper but not the calling test, which would then
        // go on with the old text pointer.
        std::vector<std::vector<story_tool::ScriptCommand>> files;
        std::string error;
        ASSERT_TRUE(story_tool::ParseStorySources({{"test.fss", "scene EntryMain\n" + lines + "end\n"}}, files,
                                                  error))
            << error;
        script = story_tool::WriteStoryScript(files[0]);
        engine->Release();
        advlib::AdvStartRecord record;
        // The record takes a pointer and a size into the script bytes. They are held in a fixture
        // member and not in a local, so they are still there when later Update calls run the
        // script.
        record.files.push_back({script.data(), script.size(), "test.pac:test"});
        record.entryLabel = "EntryMain";
        ASSERT_TRUE(engine->Start(record));
        engine->Reset(nullptr);
        // The window is fetched and bound to the rows again on each start, so a test may call
        // Start several times and use text straight after it.
        text = engine->GetText();
        files_.Bind(*text, kRows);
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            engine->Update();
    }
    // Frames until the page completes; -1 when it does not within `limit`.
    int32_t FramesUntilComplete(int32_t limit)
    {
        // Counts from 1: a page that completes in the first Update gives 1. Completion is checked
        // after each frame, so the result is the exact frame and not an upper bound.
        for (int32_t i = 1; i <= limit; ++i) {
            engine->Update();
            if (text->IsPageComplete())
                return i;
        }
        return -1;
    }

    // These are built before SetUp creates the engine and destroyed after TearDown has removed it,
    // so the engine runs with the fake services in place throughout.
    test_support::ReportFolder reports;
    advtest::FakeAdvServices services;
    advtest::StoryTextFiles files_;
    CAdvEngine* engine = nullptr;
    CAdvText* text = nullptr;
    std::vector<uint8_t> script;
};

TEST_F(AdvTextTest, EachTextSpeedTypesAtItsStep)
{
    struct Case {
        int32_t speed;
        int32_t frames;
        int32_t typed;
    };
    // Speed 3 shows all 28 glyphs in the first frame. Speed 0 types one glyph every 8 frames: none
    // after 7, one after 8, two after 16. Speed 2 types one a frame, 5 after 5. Speed 1 has 2
    // glyphs after 10 frames, and the out-of-range 9 gives the same count.
    const Case cases[] = {{3, 1, 28}, {0, 7, 0}, {0, 8, 1}, {0, 16, 2}, {1, 10, 2}, {2, 5, 5}, {9, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " after " << c.frames);
        services.messageSpeed = c.speed;
        Start("message long dummy dummy\n");
        Frames(c.frames);
        EXPECT_EQ(text->GetTypedCount(), c.typed);
        engine->Release();
    }
}

TEST_F(AdvTextTest, AdvanceCompletesTheTypingThenEndsThePageWithItsSound)
{
    services.messageSpeed = 0;
    Start("message long dummy dummy\nmessage b dummy dummy\n");
    Frames(3);
    // The trigger stays set for two frames, and each frame does one step. The first fills in the
    // remaining glyphs but leaves the page open, the second completes the page and plays se021.
    // Message b arrives in a third frame, with the trigger cleared so that it does not act on b as
    // well.
    services.triggers = {kAdvanceButton};
    Frames(1);
    EXPECT_EQ(text->GetTypedCount(), 28);
    EXPECT_FALSE(text->IsPageComplete());
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"0 12 long"}));   // its voice, which did not start
    Frames(1);
    EXPECT_TRUE(text->IsPageComplete());
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"0 12 long", "se se021"}));
    services.triggers.clear();
    Frames(1);
    EXPECT_STREQ(text->GetMessage().textId, "b");
}

TEST_F(AdvTextTest, AutoModeWaitsForTheTypingTheVoiceAndThirtyFramesOfCompletion)
{
    // Set on the engine before Start, and the window takes it over: IsAutoMode is already true
    // before the first frame.
    engine->autoMode = 1;
    struct Case {
        const char* what;
        int32_t speed;
        const char* id;
        bool voice;
        int32_t length;
        int32_t frames;
    };
    const Case cases[] = {
        // Typed whole in frame 1; its end frame is 30 after frame 2, and 31 after that.
        {"no voice", 3, "a", false, 0, 63},
        // The voice ends at frame 100 of the message: 31 frames later.
        {"voice", 3, "a", true, 100, 131},
        // A short voice: the typing ends at frame 28, then 30 frames of completion.
        {"short voice", 2, "long", true, 1, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messageSpeed = c.speed;
        // Only an id in playable gets a voice that starts, so clearing the set keeps the voice of
        // one case out of the next. The flag hasVoice then tells whether the voice started, not
        // whether it was asked for.
        services.playable.clear();
        if (c.voice)
            services.playable.insert(c.id);
        services.cueLength = c.length;
        Start(std::string("message ") + c.id + " dummy dummy\nwait_key\n");
        EXPECT_TRUE(text->IsAutoMode());
        EXPECT_EQ(FramesUntilComplete(400), c.frames);
        EXPECT_EQ(text->GetMessage().hasVoice, c.voice ? 1 : 0);
        engine->Release();
    }
}

TEST_F(AdvTextTest, TheAutoInputTurnsAutoModeOnAndOffWithItsSounds)
{
    Start("message a dummy dummy\nwait_key\n");
    Frames(1);
    // The trigger is left set for two frames and toggles auto mode in each: on with se000 in the
    // first, off with se001 in the second. The window's flag and the engine's autoMode have to
    // change together.
    services.triggers = {kAutoButton};
    Frames(1);
    EXPECT_TRUE(text->IsAutoMode());
    EXPECT_EQ(engine->autoMode, 1);
    EXPECT_TRUE(text->GetGuideBar().IsAuto());
    EXPECT_EQ(services.sounds.back(), "se se000.wav");
    Frames(1);
    EXPECT_FALSE(text->IsAutoMode());
    EXPECT_EQ(engine->autoMode, 0);
    EXPECT_EQ(services.sounds.back(), "se se001.wav");
}

TEST_F(AdvTextTest, ATextWithANameEntryGetsItsPlateAndSpeakerCode)
{
    Start("message a dummy dummy\nmessage b dummy dummy\n");
    Frames(1);
    EXPECT_STREQ(text->GetMessage().nameId, "NAME_a");
    // From the row "xTLR/teller": the leading x is dropped and the slash ends the code.
    EXPECT_STREQ(text->GetMessage().charaCode, "TLR");
    EXPECT_TRUE(text->GetPresenter().IsNamePlateShown());
    services.triggers = {kAdvanceButton};
    // One frame ends the page of a, the next puts up b. As b has no NAME_b row, the name id is
    // emptied and the plate taken away; without that, the plate of a would stay over another
    // speaker's line.
    Frames(2);
    services.triggers.clear();
    EXPECT_STREQ(text->GetMessage().textId, "b");
    EXPECT_STREQ(text->GetMessage().nameId, "");
    EXPECT_FALSE(text->GetPresenter().IsNamePlateShown());
    // The name option off or skip mode on hides the plate.
    services.nameDisplay = 0;
    Start("message a dummy dummy\nwait_key\n");
    Frames(1);
    EXPECT_FALSE(text->GetPresenter().IsNamePlateShown());
}

TEST_F(AdvTextTest, CharacterCodesKeepLettersAndDigitsAndCutAtASlash)
{
    Start("wait_key\n");
    EXPECT_EQ(text->LookUpCharacterCode("a"), "TLR");
    // A character that is neither a letter nor a digit becomes 0 and keeps its place, so "A-b c"
    // gives A0b0c. A text without a CHID row gives an empty code.
    EXPECT_EQ(text->LookUpCharacterCode("odd"), "A0b0c");
    EXPECT_EQ(text->LookUpCharacterCode("b"), "");
}

TEST_F(AdvTextTest, FastForwardPassesReadMessagesEveryTwoFramesAndUnreadOnesEveryTen)
{
    const std::string source = "message a dummy dummy\nmessage b dummy dummy\nmessage c dummy dummy\n"
                               "message d dummy dummy\nwait_key\n";
    for (bool read : {true, false}) {
        SCOPED_TRACE(read ? "read" : "unread");
        services.readMarks.clear();
        if (read)
            services.readMarks = {3, 4, 5, 6};   // the rows of a, b, c and d, by label
        Start(source);
        services.repeats = {kFastForwardButton};
        std::vector<int32_t> added;
        int32_t stored = 0;
        // A message counts as passed when the backlog's stored count changes. Four unread messages
        // at ten frames each fit well within the 60 frames; the limit keeps the loop from running
        // on if the script stalls.
        for (int32_t frame = 1; frame <= 60 && added.size() < 4; ++frame) {
            engine->Update();
            if (text->GetBacklog().GetStoredCount() != stored) {
                stored = text->GetBacklog().GetStoredCount();
                added.push_back(frame);
            }
        }
        services.repeats.clear();
        ASSERT_EQ(added.size(), 4u);
        const int32_t gap = read ? 2 : 10;
        // The gap between the first two messages is not checked, only the two after it, where
        // fast-forward is running steadily.
        EXPECT_EQ(added[2] - added[1], gap);
        EXPECT_EQ(added[3] - added[2], gap);
        engine->Release();
        text = nullptr;
    }
}

TEST_F(AdvTextTest, ReadMarksLieApartByScenarioAndNeverBeyondTheirCounts)
{
    struct Case {
        int32_t scenario, index, mark;
    };
    // Scenarios 0 to 3 have 5000 marks each, 4 has 8000 from 20000, 5 to 10 have 3000 each from
    // 28000, and 11 to 19 have 1000 each from 46000, up to 54999. For scenario 10 and index 2999
    // that is 28000 + 5 * 3000 + 2999 = 45999. An index at or past its scenario's count gives -1,
    // as it would otherwise fall on the next scenario's marks.
    const Case cases[] = {{0, 0, 0},         {1, 0, 5000},      {3, 4999, 19999}, {4, 0, 20000}, {4, 7999, 27999},
                          {5, 0, 28000},     {10, 2999, 45999}, {11, 0, 46000},   {19, 999, 54999},
                          {0, 5000, -1},     {11, 1000, -1},    {20, 0, -1},      {-1, 0, -1},   {2, -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CAdvText::ReadMarkIndex(c.scenario, c.index), c.mark) << c.scenario << " " << c.index;

    CPlaySceneQueue::GetInstance().readScenario = 1;
    // The same text is shown twice. The first showing finds no mark and sets 5000 + 4 = 5004; the
    // second finds that mark and counts as read.
    Start("message b dummy dummy\nmessage b dummy dummy\nwait_key\n");
    Frames(1);
    EXPECT_FALSE(text->IsAlreadyRead());
    EXPECT_EQ(services.readMarks, (std::set<int32_t>{5004}));   // row 4 of the sorted table
    services.triggers = {kAdvanceButton};
    Frames(2);
    EXPECT_TRUE(text->IsAlreadyRead());
    // Skip mode keeps no marks.
    services.readMarks.clear();
    services.skipMode = 1;
    Start("message b dummy dummy\nwait_key\n");
    Frames(1);
    EXPECT_TRUE(services.readMarks.empty());
}

TEST_F(AdvTextTest, EventMarksLetTheScriptRunOnWhileTheTextTypes)
{
    // At one glyph a frame, two frames reach the first mark, which lies after "ab". The second
    // lies after six glyphs and is still ahead. Index -1 counts as reached.
    services.messageSpeed = 2;
    Start("message ev dummy dummy\nwait 3\nmessage b dummy dummy\n");
    EXPECT_FALSE(text->IsEventReached(0));
    Frames(2);
    EXPECT_EQ(text->GetEventCount(), 2);
    EXPECT_TRUE(text->IsEventReached(0));
    EXPECT_FALSE(text->IsEventReached(1));
    EXPECT_TRUE(text->IsEventReached(-1));
    // The script ran on to its wait at the first mark; the page types on.
    Frames(1);
    EXPECT_EQ(engine->GetScript()->GetContext(0).eventCounter, 1);
    EXPECT_FALSE(text->IsPageComplete());
}

TEST_F(AdvTextTest, AMissingTextIsAMessageOfOneEmptyLine)
{
    Start("message nothere dummy dummy\nmessage b dummy dummy\n");
    Frames(1);
    // An unknown id does not stop the script. The empty page waits for the advance input like
    // another page, and b follows.
    EXPECT_EQ(text->GetMessage().missing, 1);
    EXPECT_EQ(text->GetMessage().lineCount, 1);
    EXPECT_EQ(text->GetMessage().glyphCount, 0);
    services.triggers = {kAdvanceButton};
    Frames(2);
    EXPECT_STREQ(text->GetMessage().textId, "b");
}

TEST_F(AdvTextTest, SkipModeShowsTheHintAndItsButtonAsksTheSkipCheckWindow)
{
    advtest::RecordingCanvas canvas;
    services.skipMode = 1;
    for (int32_t language : {0, 1}) {
        services.language = language;
        Start("message a dummy dummy\nwait_key\n");
        Frames(1);
        // The canvas keeps its draws until cleared. Without this, lines[0] in the second pass
        // would still be the hint of the first language at 710.
        canvas.Clear();
        engine->Draw();
        ASSERT_TRUE(canvas.Wrote(u"SKIP[  ]"));
        EXPECT_FLOAT_EQ(canvas.lines[0].second, language == 0 ? 710.0f : 47.0f);
        EXPECT_EQ(canvas.lineFlags[0], QX_TEXTFLAG_RIGHT) << "it ends at 1230, round the glyph at 1170";
        EXPECT_EQ(std::count(canvas.glyphs.begin(), canvas.glyphs.end(), "Start"), 1);
        EXPECT_FALSE(canvas.Drew("Story_SpeechArrow_00"));
    }
    // In skip mode the auto button sends the skip check message, made of the event and its OK and
    // NG replies, and leaves auto mode off.
    services.triggers = {kAutoButton};
    services.playerControllerBits = 5;
    Frames(1);
    ASSERT_EQ(services.legacyMessages.size(), 1u);
    EXPECT_EQ(services.legacyMessages[0], "SKIPCHECK_ACEVENT SKIPCHECK_ACEVENT_OK SKIPCHECK_ACEVENT_NG");
    EXPECT_FALSE(text->IsAutoMode());
}

TEST_F(AdvTextTest, AMessageOnThePageIsSavedComplete)
{
    services.messageSpeed = 0;
    Start("message long dummy dummy\nwait_key\n");
    // At speed 0 one glyph is typed after 8 frames, so the page is saved in the middle of its
    // typing. The copy still holds all 28 glyphs as typed.
    Frames(9);
    ASSERT_EQ(text->GetTypedCount(), 1);
    std::vector<uint8_t> saved(CAdvText::kSavedStateSize);
    text->SaveState(saved.data());
    int32_t typed = 0, fade = 0;
    // The offsets 12, 16 and 96 are places in the saved copy, so a change to its layout has to be
    // followed here. The values are copied out with memcpy, as a byte buffer promises no alignment
    // for them.
    std::memcpy(&typed, saved.data() + 12, 4);
    std::memcpy(&fade, saved.data() + 16, 4);
    EXPECT_EQ(typed, 28);
    EXPECT_EQ(fade, 33);
    advlib::AdvMessageEntry page{};
    std::memcpy(&page, saved.data() + 96, sizeof page);
    EXPECT_STREQ(page.textId, "long");
}

TEST_F(AdvTextTest, TheWindowDrawsItsBubbleTextArrowsAndGuideBar)
{
    advtest::RecordingCanvas canvas;
    Start("message a dummy dummy\nwait_key\n");
    Frames(2);
    canvas.Clear();
    engine->Draw();
    for (const char* name : {"Story_SpeechBubble_03", "Story_SpeechBubble_04", "Story_NameBg_00", "Story_SpeechArrow_00",
                             "Story_SpeechArrow_01", "Story_GuideIcon_Auto02", "Story_GuideIcon_Log"})
        EXPECT_TRUE(canvas.Drew(name)) << name;
    // The message's glyphs without its spaces, then the name's.
    ASSERT_EQ(canvas.quads.size(), 2u);
    // "First line of the test." has 5 + 4 + 2 + 3 + 5 = 19 glyphs besides its four spaces, and
    // "Teller" has 6. The message is drawn before the name.
    EXPECT_EQ(canvas.quads[0], 19);
    EXPECT_EQ(canvas.quads[1], 6);
}

TEST_F(AdvTextTest, TheBacklogOpensScrollsReplaysAVoiceAndClosesWithItsSounds)
{
    constexpr int32_t kLogButton = 18, kCancelButton = 2, kUpButton = 7;
    services.playable = {"a"};
    services.cuePlaying = true;
    services.cueLength = 20;
    Start("message a dummy dummy\nmessage b dummy dummy\nwait_key\n");
    Frames(1);
    services.triggers = {kAdvanceButton};
    Frames(2);
    services.triggers = {kLogButton};
    Frames(1);
    ASSERT_TRUE(text->backlogOpen);
    EXPECT_EQ(services.sounds.back(), "se se004.wav");
    // The backlog opens on its newest entry: with a and b stored, that is index 1. One step up
    // reaches a, the entry with a voice.
    EXPECT_EQ(text->GetBacklog().GetCursor(), 1);
    services.triggers.clear();
    services.repeats = {kUpButton};
    Frames(1);
    services.repeats.clear();
    EXPECT_EQ(text->GetBacklog().GetCursor(), 0);
    services.sounds.clear();
    services.triggers = {kAdvanceButton};
    Frames(1);
    // The voice channel is stopped before the replay starts on it, and the order is part of the
    // check. The list was cleared just before, so it holds this frame's calls alone.
    EXPECT_EQ(services.sounds, (std::vector<std::string>{"stop 0 12", "0 12 a"}));
    EXPECT_TRUE(text->GetBacklog().voicePlaying);
    EXPECT_EQ(text->GetBacklog().playingEntry, 0);
    // A replayed voice that ends is stopped in the next frame.
    services.triggers.clear();
    services.cuePlaying = false;
    Frames(1);
    EXPECT_FALSE(text->GetBacklog().voicePlaying);
    services.triggers = {kCancelButton};
    // An input still held down when the backlog closes sets keyReleaseWait, and the flag falls in
    // the first frame after the release.
    services.presses = {4};
    Frames(1);
    EXPECT_FALSE(text->backlogOpen);
    EXPECT_TRUE(text->keyReleaseWait);
    EXPECT_EQ(services.sounds.back(), "se se001.wav");
    services.triggers.clear();
    services.presses.clear();
    Frames(1);
    EXPECT_FALSE(text->keyReleaseWait);
}

// A stage that records the window title's calls.
class TitleStage final : public advlib::AdvStage {
public:
    // Registers itself as the stage on construction and unregisters on destruction. Copying is
    // deleted, because the end of a copy would unregister the original too.
    TitleStage() { advlib::SetAdvStage(this); }
    ~TitleStage() override { advlib::SetAdvStage(nullptr); }
    TitleStage(const TitleStage&) = delete;
    TitleStage& operator=(const TitleStage&) = delete;
    void SetUpWindowTitle(const char* title, int32_t variant, float yOffset) override
    {
        calls.push_back(std::string("setup ") + title + " " + std::to_string(variant) + " " +
                        std::to_string(int(yOffset)));
    }
    void ShowWindowTitle() override { calls.push_back("show"); }
    void HideWindowTitle() override { calls.push_back("hide"); }
    void DrawWindowTitle() override { calls.push_back("draw"); }
    std::vector<std::string> calls;
};

TEST_F(AdvTextTest, TheWindowsChapterTitleShowsOverTheBacklogForTheFourScenariosOnly)
{
    constexpr int32_t kLogButton = 18, kCancelButton = 2;
    struct Case {
        int32_t scenario;
        int32_t language;
        const char* setup;
        bool drawn;
    };
    // The second field of the setup call is scenario + 1 for scenarios 0 and 3, and 0 for scenario
    // 4. The last is the vertical offset, which goes with the language: 0, 3 and -5. Scenario 4
    // still gets its setup, show and hide, but no draw.
    const Case cases[] = {{0, 0, "setup chapter_a1 1 0", true}, {3, 3, "setup chapter_a1 4 3", true},
                          {4, 4, "setup chapter_a1 0 -5", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        TitleStage stage;
        StoryResultRecord record;
        record.scenario = c.scenario;
        record.chapterId = "chapter_a1";
        CPlaySceneQueue::GetInstance().SetStoryRecord(record);
        services.language = c.language;
        Start("message a dummy dummy\nwait_key\n");
        Frames(1);
        services.triggers = {kLogButton};
        Frames(1);
        services.triggers.clear();
        engine->Draw();
        services.triggers = {kCancelButton};
        Frames(1);
        services.triggers.clear();
        std::vector<std::string> expected = {c.setup, "show"};
        if (c.drawn)
            expected.push_back("draw");
        expected.push_back("hide");
        // Compared before the engine is released, so calls made during the release cannot enter
        // the list.
        EXPECT_EQ(stage.calls, expected);
        engine->Release();
    }
    // The record lives in the singleton queue, so the last case's chapter is taken out again.
    CPlaySceneQueue::GetInstance().SetStoryRecord({});
}

}  // namespace
