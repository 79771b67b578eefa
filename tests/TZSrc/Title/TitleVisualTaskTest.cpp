// The title's music-synchronised background: the score's reading (defaults, cut names, the
// fatal report of a broken file), its playing (frame 0 never, shared frames, the loop on the
// millisecond timer), the start and stop events, and the title effect manager's gating.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../Scene/Draw/DrawTestSupport.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Result/ResultEffectObject.h"
#include "TZSrc/Title/MusicalScore.h"
#include "TZSrc/Title/TitleEffectManager.h"
#include "TZSrc/Title/TitleVisualTask.h"
#include "platform/Clock.h"
#include "support/FakeBackground.h"
#include "support/MatchSpriteCamera.h"
#include "support/ReportFolder.h"

namespace {

// Stands in for the title background: each event sent is appended to events in order, so a test
// can compare the whole list. Setting loaded to false makes the background report that it is not
// ready.
class FakeBackground : public TitleBackgroundEvents {
public:
    bool IsBackgroundLoaded() const override { return loaded; }
    void SendEvent(const char* event) override { events.emplace_back(event); }
    bool loaded = true;
    std::vector<std::string> events;
};

// A stage file in slot 168 for the test's life.
class StageFile {
public:
    // The slot gets exactly the text's bytes with no terminating zero, so a reader must go by the
    // size. There is one slot, so two StageFile objects must not be alive at the same time.
    explicit StageFile(const std::string& text)
    {
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        buffers.Alloc(MusicalScore::kStageFileBuffer, int32_t(text.size()));
        std::memcpy(buffers.GetBuffer(MusicalScore::kStageFileBuffer), text.data(), text.size());
    }
    ~StageFile() { FileBufferTable::GetInstance().Free(MusicalScore::kStageFileBuffer); }
};

// Runs one task against a fake background and a fake clock, so score time moves only when a test
// ticks or advances the clock.
class TitleVisualTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock goes in before the task is created, and TearDown destroys the task before
        // taking the clock out, so the task's whole life is spent on the fake clock.
        plat::SetClock(&clock);
        task = TitleVisualTask::Create(&background);
    }
    void TearDown() override
    {
        TitleVisualTask::Destroy(task);
        plat::SetClock(nullptr);
    }
    // Stop (reads the score), then the music starts.
    void Play(const std::string& score)
    {
        // The file lives only until this function returns. Playing still works afterwards because
        // Stop has already read the key frames into the task.
        StageFile file(score);
        task->Stop();
        // Drops the title_stop event that Stop has just sent, so later checks see only what the
        // score fires.
        background.events.clear();
        task->StartScore(1, 4);
    }
    // Ticks until `frame` score frames have passed; the events of that last tick.
    std::vector<std::string> TickTo(int32_t frame)
    {
        // Each pass clears the recorded events, so those of earlier ticks in the run are dropped.
        // If the frame has already been reached, nothing ticks and the result is empty.
        std::vector<std::string> last;
        // Only ask for a frame the score can reach: once the frame stops counting, for example
        // after the last key frame, this loop would not end.
        while (task->GetScoreFrame() < frame) {
            background.events.clear();
            task->Tick();
            last = background.events;
            // The clock counts microseconds, so 16667 is about one sixtieth of a second. It
            // advances after the tick, so the first tick runs at the very time the music started.
            clock.Advance(16667);
        }
        return last;
    }

    // One second in microseconds, so the loop timer is tested from a start time other than zero.
    plat::FakeClock clock{1000000};
    FakeBackground background;
    TitleVisualTask* task = nullptr;
    test_support::ReportFolder reports;
};

TEST_F(TitleVisualTaskTest, ScoreReadsKeysAndKeepsDefaults)
{
    MusicalScore score;
    // Each row covers one reading rule: a whole number with the default scale, a fraction with
    // position and scale, a boolean frame with a name of 36 characters, and a missing KeyFrame.
    const std::string text = R"({"MusicalScore": [
        {"KeyFrame": 3, "Anim": "beat"},
        {"KeyFrame": 4.9, "Effect": "spark", "Pos": [1, 2, 3], "Scale": 2.5},
        {"KeyFrame": true, "Anim": "abcdefghijklmnopqrstuvwxyz0123456789"},
        {"Anim": "nokey"}]})";
    score.ReadText(text.data(), text.size(), "test.json");
    ASSERT_EQ(score.GetCount(), 4);
    EXPECT_EQ(score.GetKeyFrame(0).frame, 3);
    // Kind 0 is an Anim key, sent to the background as an event; kind 1 is an Effect key, which
    // goes to the effect manager.
    EXPECT_EQ(score.GetKeyFrame(0).kind, 0);
    EXPECT_STREQ(score.GetKeyFrame(0).name, "beat");
    EXPECT_EQ(score.GetKeyFrame(0).scale, 1.0f);
    EXPECT_EQ(score.GetKeyFrame(1).frame, 4);  // truncated
    EXPECT_EQ(score.GetKeyFrame(1).kind, 1);
    EXPECT_EQ(score.GetKeyFrame(1).position[2], 3.0f);
    EXPECT_EQ(score.GetKeyFrame(1).scale, 2.5f);
    // JSON true is accepted as a number and becomes 1.
    EXPECT_EQ(score.GetKeyFrame(2).frame, 1);
    EXPECT_EQ(std::string(score.GetKeyFrame(2).name), "abcdefghijklmnopqrstuvwxyz01234");  // 31 characters
    // A missing KeyFrame reads as 0, a frame that never fires when the score is played.
    EXPECT_EQ(score.GetKeyFrame(3).frame, 0);
    EXPECT_TRUE(reports.Log().empty());
}

TEST_F(TitleVisualTaskTest, MissingOrEmptyScoreHasNoKeyFrames)
{
    for (const std::string text : {R"({"Stage": 1})", R"({"MusicalScore": []})"}) {
        MusicalScore score;
        score.ReadText(text.data(), text.size(), "test.json");
        EXPECT_EQ(score.GetCount(), 0) << text;
        // With no key frames, index 0 is already the end.
        EXPECT_TRUE(score.IsEnd(0)) << text;
    }
}

TEST_F(TitleVisualTaskTest, BrokenScoreIsAFatalReportNamingTheFile)
{
    // Each row pairs a broken score with words its report must contain: a wrong frame type, a
    // wrong name type, text cut off in the middle, and 3e9, which is above the 32-bit limit of
    // 2147483647.
    const struct {
        const char* text;
        const char* words;
    } rows[] = {{R"({"MusicalScore": [{"KeyFrame": "one", "Anim": "a"}]})", "type must be number, but is string"},
                {R"({"MusicalScore": [{"KeyFrame": 1, "Anim": 5}]})", "type must be string"},
                {R"({"MusicalScore": [)", "parse"},
                {R"({"MusicalScore": [{"KeyFrame": 3e9, "Anim": "a"}]})", "frame number out of the 32-bit range"}};
    for (const auto& row : rows) {
        StageFile file(row.text);
        MusicalScore score;
        score.Read();
        // A failed read leaves no key frames behind.
        EXPECT_EQ(score.GetCount(), 0) << row.text;
        const std::string log = reports.Log();
        EXPECT_NE(log.find(MusicalScore::kStageFile), std::string::npos) << row.text << "\n" << log;
        EXPECT_NE(log.find(row.words), std::string::npos) << row.text << "\n" << log;
    }
}

TEST_F(TitleVisualTaskTest, EmptySlotLeavesTheScoreAsItWas)
{
    // Makes sure the slot is empty. Unlike a broken file, an empty slot is not an error: the read
    // returns without a report.
    FileBufferTable::GetInstance().Free(MusicalScore::kStageFileBuffer);
    MusicalScore score;
    score.Read();
    EXPECT_EQ(score.GetCount(), 0);
    EXPECT_TRUE(reports.Log().empty());
}

TEST_F(TitleVisualTaskTest, StopSendsTitleStopAndStartTitleActsOncePerVisit)
{
    // Stop reads the score, so the slot needs a valid file even though this test plays nothing.
    StageFile file(R"({"MusicalScore": []})");
    task->Stop();
    ASSERT_EQ(background.events, std::vector<std::string>{"title_stop"});
    task->StartTitle();
    task->StartTitle();
    // The second StartTitle call adds no event.
    EXPECT_EQ(background.events, (std::vector<std::string>{"title_stop", "title_start"}));
    EXPECT_TRUE(task->HasStartedTitle());
}

TEST_F(TitleVisualTaskTest, NothingPlaysBeforeTheMusicOrWithoutALoadedBackground)
{
    StageFile file(R"({"MusicalScore": [{"KeyFrame": 1, "Anim": "a"}]})");
    task->Stop();
    background.events.clear();
    task->Tick();
    EXPECT_TRUE(background.events.empty());
    // Ticks before StartScore do not count, so the score begins at frame 0 whenever the music
    // starts.
    EXPECT_EQ(task->GetScoreFrame(), 0);
    task->StartScore(1, 4);
    background.loaded = false;
    task->Tick();
    EXPECT_EQ(task->GetScoreFrame(), 0);
    background.loaded = true;
    task->Tick();
    // The tick without a loaded background did not use up frame 1, so the key is delayed rather
    // than lost. The clock has not moved in this test: frames count ticks, not elapsed time.
    EXPECT_EQ(background.events, std::vector<std::string>{"a"});
}

TEST_F(TitleVisualTaskTest, KeyFrameAtFrameZeroNeverFiresAndHoldsBackTheRest)
{
    Play(R"({"MusicalScore": [{"KeyFrame": 0, "Anim": "zero"}, {"KeyFrame": 2, "Anim": "two"}]})");
    for (int32_t i = 0; i < 10; ++i) {
        task->Tick();
        clock.Advance(16667);
    }
    EXPECT_TRUE(background.events.empty());
    // The index stays on the first key because a key fires only when its frame equals the current
    // one, and the first tick already compares frame 1. If a passed frame also matched, "zero"
    // would fire on that tick and "two" on the next.
    EXPECT_EQ(task->GetKeyIndex(), 0);
}

TEST_F(TitleVisualTaskTest, KeyFramesSharingAFrameFireInTheSameTick)
{
    Play(R"({"MusicalScore": [{"KeyFrame": 2, "Anim": "a"}, {"KeyFrame": 2, "Anim": "b"}, {"KeyFrame": 5, "Anim": "c"}]})");
    EXPECT_TRUE(TickTo(1).empty());
    // One tick fires keys for as long as the next one has the same frame, in the order of the
    // file.
    EXPECT_EQ(TickTo(2), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(TickTo(4).empty());
    EXPECT_EQ(TickTo(5), std::vector<std::string>{"c"});
    // At the end of the score nothing more happens, and the frame stops counting.
    task->Tick();
    EXPECT_EQ(task->GetScoreFrame(), 5);
}

TEST_F(TitleVisualTaskTest, ScoreRestartsAfterTheLoopTimeAlsoBeforeItsEnd)
{
    // The second key lies far beyond the loop time, so the score is still unfinished when the
    // timer runs out.
    Play(R"({"MusicalScore": [{"KeyFrame": 1, "Anim": "first"}, {"KeyFrame": 1000000, "Anim": "never"}]})");
    EXPECT_EQ(TickTo(1), std::vector<std::string>{"first"});
    TickTo(50);
    // TickTo has already advanced the clock 50 times, 833350 microseconds in all. Taking that and
    // 2000 off the loop time leaves the clock 2 milliseconds short of the restart.
    clock.Advance(uint64_t(TitleVisualTask::kLoopMilliseconds) * 1000 - 50 * 16667 - 2000);
    background.events.clear();
    task->Tick();  // 246.169 s: not yet
    EXPECT_TRUE(background.events.empty());
    // The tick before the restart still counts as an ordinary frame, 50 to 51.
    EXPECT_EQ(task->GetScoreFrame(), 51);
    clock.Advance(2000);
    task->Tick();  // 246.171 s: the score starts again
    EXPECT_EQ(background.events, std::vector<std::string>{"first"});
    // The restart and the first new frame share one tick: the frame goes back to 0, counts to 1
    // and fires the key there, which moves the index to 1.
    EXPECT_EQ(task->GetScoreFrame(), 1);
    EXPECT_EQ(task->GetKeyIndex(), 1);
}

TEST_F(TitleVisualTaskTest, EffectKeyFrameBeforeTheManagerIsSetIsSkipped)
{
    Play(R"({"MusicalScore": [{"KeyFrame": 1, "Effect": "spark"}, {"KeyFrame": 2, "Anim": "after"}]})");
    TickTo(1);
    // The key is passed over although nothing was shown. If the index waited for a manager,
    // "after" would never fire at frame 2.
    EXPECT_EQ(task->GetKeyIndex(), 1);
    EXPECT_EQ(TickTo(2), std::vector<std::string>{"after"});
}

// ---- The title effect manager ---------------------------------------------------------------

constexpr const char* kEffectTable = R"({"PaletteItemOffset": 0, "EffectList": [
    {"EffectName": "spark", "PaletteID": -1, "AnimData": [{"Image": "fx_a", "Frame": 3}]}]})";

// Supplies what an effect needs before it can show: the effect table in its buffer slot, the image
// list and a camera. Setup is left to each test, so the state before it can be checked too.
class TitleEffectManagerTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        drawtest::DrawTest::SetUp();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        const size_t n = std::strlen(kEffectTable);
        ASSERT_EQ(buffers.Alloc(ResultEffectManager::kEffectTableBuffer, int32_t(n)), 1);
        std::memcpy(buffers.GetBuffer(ResultEffectManager::kEffectTableBuffer), kEffectTable, n);
        // The table names the image "fx_a", while the list holds it with its .hip extension.
        drawtest::Register(images, "fx_a.hip", drawtest::AddList(64, 64, {{32, 32}}));
        images.Finalize();
        // Throws away commands recorded during the set-up, so a test that expects no drawing sees
        // only its own.
        drawtest::TakeCommands();
    }
    void TearDown() override
    {
        // Effects are released first, while the table buffer and the drawing fixture still exist.
        effects.Release();
        FileBufferTable::GetInstance().Free(ResultEffectManager::kEffectTableBuffer);
        drawtest::DrawTest::TearDown();
    }

    test_support::ReportFolder reports;
    TextureHandleList images;
    test_support::MatchSpriteCamera camera;
    TitleEffectManager effects;
};

TEST_F(TitleEffectManagerTest, NothingBeforeSetupThenTheResultManagersWork)
{
    const float at[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_FALSE(effects.IsSetUp());
    EXPECT_FALSE(effects.GetCelebration() != 0);
    EXPECT_EQ(effects.Init(), 1);
    // No pool yet: nothing can start, and update and draw touch nothing.
    EXPECT_EQ(effects.CreateEffect("spark", at, 1, 0, -1, nullptr, nullptr, 1.0f, 0), 0);
    EXPECT_EQ(effects.Update(), 0);
    effects.Draw();
    EXPECT_TRUE(drawtest::TakeCommands().empty());

    effects.Setup(&images, &camera);
    EXPECT_TRUE(effects.IsSetUp());
    const int32_t handle = effects.CreateEffect("spark", at, 1, 0, -1, nullptr, nullptr, 1.0f, 0);
    // The refused call before Setup used up no serial, so the first real effect still gets the
    // first one. A handle of 0 means no effect was created.
    EXPECT_EQ(handle, ResultEffectManager::kFirstSerial);
    ASSERT_NE(effects.Find(handle), nullptr);
    effects.Update();
    effects.Draw();
    EXPECT_FALSE(drawtest::TakeCommands().empty());
    // A name the table lacks shows nothing.
    EXPECT_EQ(effects.CreateEffect("missing", at, 1, 0, -1, nullptr, nullptr, 1.0f, 0), 0);
}

TEST_F(TitleEffectManagerTest, ScoreEffectsGoThroughTheTitleManager)
{
    plat::FakeClock clock{0};
    plat::SetClock(&clock);
    // The platform clock and the task are put back however the test ends.
    struct ClockBack {
        ~ClockBack() { plat::SetClock(nullptr); }
    } clockBack;
    FakeBackground background;
    // Declared after the clock, its guard and the background, so it is destroyed before them, also
    // when an ASSERT leaves the test early. The effect manager belongs to the fixture and outlives
    // the task as well.
    const std::unique_ptr<TitleVisualTask, void (*)(TitleVisualTask*)> owned(TitleVisualTask::Create(&background),
                                                                             &TitleVisualTask::Destroy);
    TitleVisualTask* task = owned.get();
    effects.Setup(&images, &camera);
    // The manager must be set before the tick that reaches the key, otherwise the effect is
    // skipped.
    task->SetEffectManager(&effects);
    {
        StageFile file(R"({"MusicalScore": [{"KeyFrame": 1, "Effect": "spark", "Pos": [1, 0, 0], "Scale": 2}]})");
        task->Stop();
    }
    task->StartScore(0, 4);
    task->Tick();
    // The task does not hand back the effect's handle, so the object is looked up by the first
    // serial, which a fresh manager gives to its first effect.
    ResultEffectObject* object = effects.Find(ResultEffectManager::kFirstSerial);
    ASSERT_NE(object, nullptr);
    EXPECT_STREQ(object->GetState()->name, "spark");
}

} // namespace
