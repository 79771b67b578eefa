// The hub's shared tools: the event library, the animation player and its executors, the
// key gate, the footer guide's stack, the sub-scene manager and the resources panel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalKeyGuide.h"
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"
#include "TZSrc/Scene/TestSceneScript.h"

namespace {

// ---- Events ----------------------------------------------------------------------------

TEST(SurvivalEvents, TakeOneDeliversOnceAndCompletesOnceOverTwoPublishes)
{
    Subject subject;
    int next = 0, completed = 0;
    subject.AsObservable()->Take(1)->Subscribe([&](Unit) { ++next; }, [&] { ++completed; });
    subject.OnNext({});
    subject.OnNext({});
    EXPECT_EQ(next, 1);
    EXPECT_EQ(completed, 1);
    // Zero shows that the finished chain has left the subject, not merely that it stopped passing
    // events on.
    EXPECT_EQ(subject.GetObserverCount(), 0u);
}

TEST(SurvivalEvents, DisposingInsideOnNextKeepsTheOthersOfThatPublish)
{
    Subject subject;
    std::vector<std::string> calls;
    // Declared ahead of the subscription because the callback captures it by reference. It is
    // filled when Subscribe returns, before the first publish can run the callback.
    std::shared_ptr<Disposable> first;
    first = subject.AsObservable()->Subscribe([&](Unit) {
        calls.push_back("first");
        first->Dispose();
    });
    subject.AsObservable()->Subscribe([&](Unit) { calls.push_back("second"); });
    // The first publish reaches both subscribers although the first one removes itself in the
    // middle of it; the second publish reaches only the other. This gives first, second, second.
    subject.OnNext({});
    subject.OnNext({});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(SurvivalEvents, WhereThenTakeRunsOnTheFirstEventThatHolds)
{
    Subject subject;
    int events = 0, ran = 0, ranAt = 0;
    subject.AsObservable()
        ->Where([&](Unit) { return ++events >= 3; })
        ->Take(1)
        ->Subscribe([&](Unit) { ranAt = events, ++ran; });
    // Events 4 and 5 would pass the predicate too, so ran would be 3 if Take did not end the chain
    // after its first value.
    for (int i = 0; i < 5; ++i)
        subject.OnNext({});
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranAt, 3);
}

TEST(SurvivalEvents, OneObservableSharesItsDisposerAndATriggerEndsItsChains)
{
    Subject subject;
    int a = 0, b = 0;
    // Both subscriptions are made on this one observable, unlike below, where each chain starts
    // from its own AsObservable call and has its own disposer.
    std::shared_ptr<Observable> shared = subject.AsObservable();
    std::shared_ptr<Disposable> da = shared->Subscribe([&](Unit) { ++a; });
    shared->Subscribe([&](Unit) { ++b; });
    da->Dispose();
    // Disposing a second time has to be harmless, since a subscription may be ended by hand and
    // again by its owner.
    da->Dispose();
    subject.OnNext({});
    EXPECT_EQ(a + b, 0) << "disposing either subscription ends both";

    int c = 0, d = 0, continued = 0;
    {
        // The trigger lives only in this block, so its destruction at the closing brace is what
        // ends the three chains added to it.
        auto owner = std::make_unique<ObservableDestroyTrigger>();
        subject.AsObservable()->Subscribe([&](Unit) { ++c; })->AddTo(*owner);
        subject.AsObservable()->Subscribe([&](Unit) { ++d; })->AddTo(*owner);
        // This predicate never holds, so Take never completes the chain by itself. Only the owner
        // can remove it, and the observer count of 0 at the end proves that it did.
        subject.AsObservable()->Where([](Unit) { return false; })->Take(1)->Subscribe([&](Unit) {
            ++continued;
        })->AddTo(*owner);
        subject.OnNext({});
    }
    // Published after the owner is gone: c and d stay at the 1 they reached inside the block.
    subject.OnNext({});
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(subject.GetObserverCount(), 0u);
}

TEST(SurvivalEvents, ASubscriptionWithoutOnNextIsRefused)
{
    Subject subject;
    // The handle of a refused subscription is not null but already disposed, so a caller can treat
    // it like any other.
    std::shared_ptr<Disposable> refused = subject.AsObservable()->Subscribe(std::function<void(Unit)>{});
    EXPECT_TRUE(refused->IsDisposed());
    EXPECT_EQ(subject.GetObserverCount(), 0u);
}

// ---- Animation player ------------------------------------------------------------------

TEST(UIAnimationPlayer, TheTableHoldsItsRowsOncePerPair)
{
    const std::vector<UIAnimationDuration>& rows = GetSurvivalAnimationDurations();
    EXPECT_EQ(rows.size(), 179u);
    UIAnimationPlayer player(rows);
    // A pair without a row, such as 11/0 or 5/0, gives -1. That differs from 35/6, which is found
    // and has a length of 0.
    struct Case {
        int32_t object, script, frames;
    };
    for (const Case& c : {Case{0, 0, 70}, Case{0, 1, 46}, Case{0, 2, 1}, Case{36, 4, 25}, Case{35, 6, 0},
                          Case{11, 6, 40}, Case{11, 9, 100}, Case{11, 0, -1}, Case{5, 0, -1}, Case{18, 9, 20},
                          Case{33, 0, 10}, Case{25, 3, 25}})
        EXPECT_EQ(player.FindFrames(c.object, c.script), c.frames) << c.object << "/" << c.script;
}

TEST(UIAnimationPlayer, PlaysEndOnTheFrameAfterTheirLengthAndARestartKeepsTheCallback)
{
    UIAnimationPlayer player(GetSurvivalAnimationDurations());
    int first = 0, second = 0;
    player.Play(6, 1, [&] { ++first; });
    // The play is 25 frames long. These calls use up the length, and the callback waits for the
    // one after them.
    for (int frame = 1; frame <= 25; ++frame)
        player.ExecuteEveryFrame();
    // The pair is still being tracked, so this call queues another start but changes neither the
    // callback nor the remaining time: second is never called. The two pending starts also show
    // that ExecuteEveryFrame leaves the start queue alone.
    player.Play(6, 1, [&] { ++second; });
    EXPECT_EQ(player.GetPendingCount(), 2u) << "a restart starts the script again";
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(player.IsPlaying());
    player.ExecuteEveryFrame();
    EXPECT_EQ(first, 1) << "object 6's script 1 ends on the 26th frame";
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(player.IsPlaying());

    // Start takes no callback and serves scripts whose end nobody waits for.
    player.Start(0, 0);
    EXPECT_FALSE(player.IsPlaying()) << "Start tracks nothing";

    int missing = 0;
    // 5/0 has no row, yet its callback must not be lost, or a caller waiting for it would never go
    // on. It ends on the first frame.
    player.Play(5, 0, [&] { ++missing; });
    player.ExecuteEveryFrame();
    EXPECT_EQ(missing, 1) << "a pair without a row plays for 0 frames";
}

TEST(UIAnimationPlayer, ACallbackMayPlayAgainAndThirtyTrackedPlaysFit)
{
    UIAnimationPlayer player(GetSurvivalAnimationDurations());
    int chained = 0;
    // The inner Play is made while ExecuteEveryFrame is handling the ended one, so the player must
    // cope with its plays growing from within a callback.
    player.Play(13, 0, [&] { player.Play(13, 1, [&] { ++chained; }); });
    for (int i = 0; i < 43; ++i)
        player.ExecuteEveryFrame();
    EXPECT_EQ(chained, 1);
    int ended = 0;
    // Three objects with ten scripts each make 30 different pairs. They have to differ, because a
    // second play of a pair that is still running would lose its callback and ended would fall
    // short.
    for (int object = 14; object <= 16; ++object)
        for (int script = 0; script < 10; ++script)
            player.Play(object, script, [&] { ++ended; });
    EXPECT_TRUE(player.IsPlaying());
    for (int i = 0; i < 25; ++i)
        player.ExecuteEveryFrame();
    EXPECT_EQ(ended, 30);
}

TEST(UIAnimationPlayer, FlushStartsEveryLiveObjectOfTheIdAndOnlyOnce)
{
    // The script bytes have to outlive the objects and the script table, which is why both are
    // emptied at the end of the test.
    std::vector<uint8_t> script;
    scene_test::LoadSceneScript(script, "survival.fls");
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.DeleteAllObjects();
    GAME_CETCObjParam* a = objects.CreateObjectByName("TitleEntry1", 0, 0);
    GAME_CETCObjParam* b = objects.CreateObjectByName("TitleEntry1", 0, 0);
    GAME_CETCObjParam* other = objects.CreateObjectByName("TitleEntry2", 0, 0);
    ASSERT_TRUE(a && b && other);
    objects.UpdateObjects(0);
    // The entry is looked up by name, so the test does not depend on the order of entries in the
    // script.
    const int32_t selected = objects.GetScriptTable(0).FindEntry("EntrySelected");
    UIAnimationPlayer player(GetSurvivalAnimationDurations());
    // The pair 2/1 has to resolve to TitleEntry1 and its EntrySelected script: both objects of
    // that name move there, and TitleEntry2 stays where it was.
    player.Play(2, 1, {});
    player.FlushStarts();
    EXPECT_EQ(a->entryIndex, selected);
    EXPECT_EQ(b->entryIndex, selected);
    EXPECT_NE(other->entryIndex, selected);
    // The queue is empty after a flush, so a flush on the next frame would not start the scripts
    // anew.
    EXPECT_EQ(player.GetPendingCount(), 0u);
    objects.DeleteAllObjects();
    objects.GetScriptTable(0).Clear();
}

TEST(SurvivalExecutorList, RunsInOrderAndRemovesWithoutDeleting)
{
    struct Recorder : IEveryFrameExecutor {
        std::vector<int>* log;
        int id;
        Recorder(std::vector<int>* l, int i) : log(l), id(i) {}
        void ExecuteEveryFrame() override { log->push_back(id); }
    };
    std::vector<int> log;
    // Both executors live on the stack and the list gets only their addresses; it must never
    // delete them, neither on Remove nor when it ends.
    Recorder one(&log, 1), two(&log, 2);
    SurvivalExecutorList list;
    list.Add(&one);
    list.Add(&two);
    list.ExecuteAll();
    list.Remove(&one);
    // The first round logs 1 and 2; this one logs only 2, as the first executor has been taken
    // out.
    list.ExecuteAll();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
}

// ---- Key gate and footer ---------------------------------------------------------------

struct FakeKeys {
    static inline std::vector<int32_t> down;
    static bool Has(int32_t c)
    {
        for (int32_t d : down)
            if (d == c)
                return true;
        return false;
    }
};

class SurvivalKeyGate : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakeKeys::down.clear();
        // The same function answers for trigger and repeat, so a key in down looks freshly pressed
        // on each frame. Whatever the gate refuses is then due to its lock, not to the keys.
        SurvivalKeySource keys{FakeKeys::Has, FakeKeys::Has};
        SetSurvivalKeySource(&keys);
    }
    void TearDown() override
    {
        SetSurvivalKeySource(nullptr);
        FakeKeys::down.clear();
    }
};

TEST_F(SurvivalKeyGate, AnAcceptedTriggerLocksTheNextFourFrames)
{
    Survival_KeyManager keys;
    FakeKeys::down = {3, 2};
    // The second argument sets the lock: with 5, the gate refuses for four frames and opens again
    // on the fifth.
    ASSERT_TRUE(keys.IsTrigger(3, 5));
    for (int frame = 1; frame <= 4; ++frame) {
        keys.ExecuteEveryFrame();
        // Key 2 is refused although key 3 caused the lock, so the lock covers the whole gate and
        // not one key.
        EXPECT_FALSE(keys.IsTrigger(2, 5)) << "frame f + " << frame;
        EXPECT_FALSE(keys.IsRepeat(2)) << "frame f + " << frame;
    }
    keys.ExecuteEveryFrame();
    // The repeat is asked before the trigger on purpose: it is accepted, leaves the counter at 0,
    // and so the trigger still passes in the same frame.
    EXPECT_TRUE(keys.IsRepeat(2));
    EXPECT_EQ(keys.lockCounter, 0) << "a repeat never locks";
    EXPECT_TRUE(keys.IsTrigger(2, 5)) << "frame f + 5";
    FakeKeys::down.clear();
    // The trigger accepted just above has locked the gate again. Without this reset the refusal
    // below would come from the lock instead of the missing key.
    keys.lockCounter = 0;
    EXPECT_FALSE(keys.IsTrigger(3, 5));
    // A trigger that was not accepted must not start a lock.
    EXPECT_EQ(keys.lockCounter, 0);
}

TEST(SurvivalFooterGuide, TypesMapToTheirActionsAndTheStackShowsItsTop)
{
    struct Case {
        int32_t type, action;
    };
    // Type 9 gives -1, and types outside the table on either side, such as 10 and -1, fall back to
    // 108.
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{2, 12}, Case{3, 18}, Case{4, 20}, Case{5, 22}, Case{6, 4},
                          Case{7, 24}, Case{8, 26}, Case{9, -1}, Case{10, 108}, Case{-1, 108}})
        EXPECT_EQ(SurvivalFooterGuide::ActionIndexOf(c.type), c.action) << c.type;
    EXPECT_STREQ(SurvivalFooterGuide::kPairGlyphText, "^mL1;^mR1;");

    SurvivalFooterGuide footer;
    EXPECT_FALSE(footer.IsVisible());
    footer.Push({{0, "GB_Decide"}, {1, "GB_Return"}});
    footer.Push({{9, "GB_Decide"}, {12, "GB_Return"}});
    EXPECT_TRUE(footer.IsVisible());
    // The first set is still on the stack, so the footer goes back to it and stays visible.
    footer.Pop();
    EXPECT_TRUE(footer.IsVisible());
    EXPECT_EQ(footer.GetDepth(), 1u);
    footer.Pop();
    EXPECT_FALSE(footer.IsVisible()) << "popping the last set hides the footer";
    footer.Push({{0, "GB_Decide"}});
    EXPECT_TRUE(footer.IsVisible());
    // Released with a set still pushed, so the stack need not be emptied first.
    footer.Release();
}

// ---- Sub-scene manager -----------------------------------------------------------------

struct SceneLog {
    // Kept apart from the scenes so that the notes written by their destructors can still be read
    // afterwards.
    std::vector<std::string> calls;
};

class LoggedScene : public Survival_ISceneBase {
public:
    LoggedScene(SceneLog& log, int32_t id) : m_log(log), m_id(id) {}
    ~LoggedScene() override { Note("delete"); }
    // Only id 0 is resident, which is what makes the manager keep it instead of deleting it when
    // another scene takes over.
    bool IsResident() const override { return m_id == 0; }
    void SetActive(bool active) override { Note(active ? "active" : "inactive"); }
    void Build() override { Note("build"); }
    void Release() override { Note("release"); }
    void Update() override {}
    void Draw(GAME_CETCObjParam*) override {}
    void OnEnter() override { Note("enter"); }

private:
    void Note(const char* what) { m_log.calls.push_back(std::to_string(m_id) + " " + what); }
    SceneLog& m_log;
    int32_t m_id;
};

SurvivalSceneMaker LoggedMaker(SceneLog& log, std::vector<int32_t> built)
{
    // The log is captured by reference and must outlive the manager and its scenes; the list of
    // ids is copied, because the maker is used long after this call has returned. An id not in the
    // list gives null, which is how the manager learns that a screen is not built.
    return [&log, built](int32_t id, SurvivalSceneManager&) -> std::unique_ptr<Survival_ISceneBase> {
        for (int32_t b : built)
            if (b == id)
                return std::make_unique<LoggedScene>(log, id);
        return nullptr;
    };
}

TEST(SurvivalSceneManager, TheTitleIsCachedAndOthersGoAfterTheNewEntry)
{
    SceneLog log;
    {
        SurvivalSceneManager manager(LoggedMaker(log, {0, 7}));
        int callbacks = 0;
        manager.ChangeScene(7, [&](Survival_ISceneBase*) { ++callbacks; });
        EXPECT_EQ(manager.GetPreviousId(), 0) << "the first change leaves previous at 0";
        manager.ChangeScene(0, [&](Survival_ISceneBase*) { ++callbacks; });
        EXPECT_EQ(manager.GetPreviousId(), 7);
        // No callback is given, which has to be allowed. Scene 7 was deleted on the change before,
        // so it is built again here.
        manager.ChangeScene(7);
        manager.ChangeScene(0, [&](Survival_ISceneBase*) { ++callbacks; });
        EXPECT_EQ(callbacks, 2) << "the cached title runs no second creation callback";
        // Each change runs the new scene's active and enter before the old scene hears of it. The
        // old one then goes inactive, and scene 7 is also released and deleted. The title stays in
        // memory, so its second entry has no build.
        EXPECT_EQ(log.calls, (std::vector<std::string>{
                                 "7 build", "7 active", "7 enter",                                   //
                                 "0 build", "0 active", "0 enter", "7 inactive", "7 release", "7 delete",  //
                                 "7 build", "7 active", "7 enter", "0 inactive",                     //
                                 "0 active", "0 enter", "7 inactive", "7 release", "7 delete"}));
        // Emptied so that only the calls made by the manager's destructor remain to be checked.
        log.calls.clear();
    }
    EXPECT_EQ(log.calls, (std::vector<std::string>{"0 release", "0 delete"})) << "the title is released once";
}

TEST(SurvivalSceneManager, AScreenNotBuiltEntersTheTitleInstead)
{
    SceneLog log;
    SurvivalSceneManager manager(LoggedMaker(log, {0}));
    manager.ChangeScene(0);
    log.calls.clear();
    // The maker has nothing for 4. The title is already current, so it is activated and entered
    // again without going inactive first.
    manager.ChangeScene(4);
    ASSERT_NE(manager.GetCurrent(), nullptr);
    EXPECT_EQ(manager.GetCurrentId(), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"0 active", "0 enter"}));
}

// ---- Resources panel -------------------------------------------------------------------

class SurvivalResourcesPanel : public ::testing::Test {
protected:
    void SetUp() override { std::memcpy(m_saved, Bytes() + SurvivalSave::kPointsOffset, sizeof m_saved), Clear(); }
    void TearDown() override
    {
        // Puts back 16 bytes, the points and the fans behind them; the miles lie elsewhere and
        // were kept by Clear.
        std::memcpy(Bytes() + SurvivalSave::kPointsOffset, m_saved, sizeof m_saved);
        Write(SurvivalSave::kMilesOffset, m_miles);
    }
    static uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(GetSystemData()); }
    template <class T>
    static void Write(size_t offset, T value)
    {
        std::memcpy(Bytes() + offset, &value, sizeof value);
    }
    void Clear()
    {
        // The miles are backed up here, not in SetUp, so Clear may run only once per test: a
        // second call would replace the backup with the 0 written below.
        std::memcpy(&m_miles, Bytes() + SurvivalSave::kMilesOffset, sizeof m_miles);
        // The type is named because it decides how many bytes are written; a plain 0 would be an
        // int and clear only part of the 64-bit word.
        Write<int64_t>(SurvivalSave::kPointsOffset + 8, 0);
        Write<uint64_t>(SurvivalSave::kMilesOffset, 0);
    }
    uint8_t m_saved[16] = {};
    uint64_t m_miles = 0;
};

TEST_F(SurvivalResourcesPanel, AmountsAreCappedAndFormatted)
{
    Survival_Resources panel;
    panel.Load();
    struct Case {
        int64_t amount;
        const char* shown;
    };
    // Amounts stop at 999,999,999, so 1000000000 is shown as that while 999999998 passes
    // unchanged. A negative amount is not raised to 0.
    for (const Case& c : {Case{1000000000, "999,999,999"}, Case{999999998, "999,999,998"}, Case{0, "0"},
                          Case{-5, "-5"}}) {
        panel.SetPoints(c.amount);
        // Each char is widened to one UTF-16 unit, which works because the expected texts are
        // plain ASCII.
        EXPECT_EQ(panel.GetText(Survival_Resources::kPoints), std::u16string(c.shown, c.shown + std::strlen(c.shown)))
            << c.amount;
    }
    Write<uint64_t>(SurvivalSave::kMilesOffset, 1234567);
    // The argument 5 does not reach the text.
    panel.SetMiles(5);
    EXPECT_EQ(panel.GetText(Survival_Resources::kMiles), u"1,234,567") << "the miles line shows the saved miles";
}

TEST_F(SurvivalResourcesPanel, FansAreFormattedOnlyWhenTheyChangeAndMilesMoveUpWithoutThem)
{
    Survival_Resources panel;
    panel.Load();
    // Taken after Load, which may format the fans itself, so the checks below compare with this
    // count and not with 0.
    const int32_t formats = panel.GetFansFormatCount();
    panel.Refresh();
    EXPECT_EQ(panel.GetFansFormatCount(), formats);
    // The fans are the 64-bit word right behind the points.
    Write<int64_t>(SurvivalSave::kPointsOffset + 8, 4200);
    panel.Refresh();
    EXPECT_EQ(panel.GetFansFormatCount(), formats + 1);
    EXPECT_EQ(panel.GetText(Survival_Resources::kFans), u"4,200");

    panel.ShowAll();
    EXPECT_FLOAT_EQ(panel.PlaceOf(Survival_Resources::kMiles).bandY, 94.667f);
    EXPECT_FLOAT_EQ(panel.PlaceOf(Survival_Resources::kMiles).bandWidth, 273.333f);
    // Without the fans line the miles band moves up by 40, from 94.667 to 54.667, and its text
    // sits 20 below the band's top.
    panel.ShowPointsAndMiles();
    EXPECT_FLOAT_EQ(panel.PlaceOf(Survival_Resources::kMiles).bandY, 54.667f);
    EXPECT_FLOAT_EQ(panel.PlaceOf(Survival_Resources::kMiles).textY, 74.667f);
    panel.ShowPointsOnly();
    EXPECT_TRUE(panel.IsShown(Survival_Resources::kPoints));
    EXPECT_FALSE(panel.IsShown(Survival_Resources::kMiles));

    // The callers pass the integer part of the object's alpha: 0.5 gives 0, 1.0 gives 255.
    EXPECT_EQ(Survival_Resources::ColourAlphaOf(uint8_t(0.5f)), 0);
    EXPECT_EQ(Survival_Resources::ColourAlphaOf(uint8_t(1.0f)), 255);
}

} // namespace
