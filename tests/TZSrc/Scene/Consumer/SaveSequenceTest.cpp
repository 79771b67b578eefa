// The save sequence on a fake save service and fake screens: the boot flows (no file, a
// valid file, a broken file), write failures and giving up, the background save, restarts,
// story slots, and requests the service refuses while another one runs. The screens answer
// as the test tells them, and the test reads what was shown, in order.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "QXLib/Save/SaveStatus.h"
#include "TZSrc/Input/UIExclusiveName.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/System/GAME_LegacyStartup.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "SaveSequenceTestSupport.h"

namespace {

using Seq = SaveSequenceState;
using savetest::FakeService;

// What the screens did, shared by every fake screen.
struct Screens {
    std::vector<std::string> shown;   // "kind message" per screen made
    int32_t answer = 0;               // what an open question answers on its next update
    int32_t waitsReplaced = 0;
    std::string lastExtra;
    std::string lastOwner;
    int32_t lastOwnerValue = -1;
};
// Points at the running test's record. The fake screens use it without a null check, so none may
// be made or asked for an answer outside SetUp and TearDown.
Screens* g_screens = nullptr;

// A screen without a window: it keeps nothing but its kind, and questions and notices read their
// answer from the shared record. The tests can thus step the sequence without any frames for
// opening and closing.
class FakeScreen final : public CSaveSequenceUI::UIController {
public:
    explicit FakeScreen(const SaveSequenceRequest& r) : kind_(r.kind) {}
    void SetOwner(int32_t value, const char (&name)[SaveSequenceRequest::kTextBytes]) override
    {
        g_screens->lastOwnerValue = value;
        g_screens->lastOwner = name;
    }
    void Open() override {}
    void Update() override {}
    int32_t GetAnswer() override
    {
        // Wait and saving screens never answer, so an answer set too early has no effect while one
        // of them is up.
        if (kind_ == SaveSequenceRequest::kWait || kind_ == SaveSequenceRequest::kSaving)
            return 0;
        return g_screens->answer;
    }
    bool ReplaceWaitTexts(const char*, const char*) override
    {
        // Counts attempts, also those a screen of another kind turns down. Returning true means
        // the shown wait took the new texts, and the sequence then makes no second screen. Going
        // from checking to loading therefore leaves one "wait " in the list and a count of 1.
        ++g_screens->waitsReplaced;
        return kind_ == SaveSequenceRequest::kWait;
    }

private:
    int32_t kind_;
};

std::unique_ptr<CSaveSequenceUI::UIController> MakeFake(const SaveSequenceRequest& r)
{
    // Indexed by the request's kind, so the order must follow the kind constants, and a new kind
    // needs its name here.
    static const char* kinds[] = {"none", "wait", "yesno", "select", "notice", "saving"};
    g_screens->shown.push_back(std::string(kinds[r.kind]) + " " + r.message);
    // For a wait this is the extra line. A screen without items leaves it empty.
    g_screens->lastExtra = r.itemCount > 0 ? r.items[0].text : "";
    return std::make_unique<FakeScreen>(r);
}

class SaveSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Seq::ResetForTests();
        ResetUIExclusiveNames();
        g_screens = &screens_;
        CSaveSequenceUI::SetMaker(&MakeFake);
        SetSaveSequenceService(&service_);
        savedSlide_ = SlideMessage::GetInstance();
        // Starts from an empty slide, so that an empty text id later proves that none was
        // requested.
        SlideMessage::GetInstance() = SlideMessage{};
    }
    void TearDown() override
    {
        // The sequence drops its fake screens while g_screens still points at the record.
        Seq::ResetForTests();
        SetSaveSequenceService(nullptr);
        CSaveSequenceUI::SetMaker(nullptr);
        g_screens = nullptr;
        ResetUIExclusiveNames();
        SlideMessage::GetInstance() = savedSlide_;
    }
    static Seq& S() { return Seq::GetInstance(); }
    // Runs updates until the state leaves `from` (at most `limit`); the frames it took.
    static int32_t RunWhile(int32_t from, int32_t limit = 400)
    {
        // Returns the limit when the state never changes, so a stuck sequence shows up in the next
        // state check.
        int32_t frames = 0;
        while (S().state == from && frames < limit) {
            S().Update();
            ++frames;
        }
        return frames;
    }
    // The open question answers; updates until the sequence leaves it.
    void AnswerWith(int32_t answer)
    {
        // The state is read once, before the loop, so the updates stop as soon as the question is
        // left. The answer is cleared at that point, and a following question does not take it as
        // its own. Five updates are the limit, so the question should be open before this is
        // called.
        screens_.answer = answer;
        RunWhile(S().state, 5);
        screens_.answer = 0;
    }
    static void Run(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i)
            S().Update();
    }

    FakeService service_;
    Screens screens_;
    SlideMessage savedSlide_;
};

TEST_F(SaveSequenceTest, BootWithoutAFileAsksToCreateItAndSavesForAtLeast61Frames)
{
    service_.exists = {Seq::kStatusAbsent};
    service_.save = {Seq::kStatusDone};
    S().StartLoad();
    // The exclusive name is taken by the start itself, before any update.
    EXPECT_STREQ(GetTopUIExclusiveName(), "SaveSequence");
    RunWhile(Seq::kChecking);
    ASSERT_EQ(S().state, Seq::kAskNewDataCreate);
    // The answer is still 0 during these updates, so the notice has to stay.
    Run(3);
    EXPECT_EQ(S().state, Seq::kAskNewDataCreate);   // waits for the notice
    screens_.answer = 1;
    RunWhile(Seq::kAskNewDataCreate);
    screens_.answer = 0;
    ASSERT_EQ(S().state, Seq::kSaving);
    const int32_t savingFrames = RunWhile(Seq::kSaving);
    EXPECT_GE(savingFrames, 61);
    Run(2);
    EXPECT_FALSE(S().IsRunning());
    EXPECT_EQ(GetUIExclusiveNameCount(), 0);
    // The checking wait has no message of its own, hence "wait " with nothing after it. Its text
    // is in the extra line.
    EXPECT_EQ(screens_.shown,
              (std::vector<std::string>{"wait ", "notice SVSQ_AskNewDataCreate", "saving "}));
    EXPECT_EQ(service_.requests, (std::vector<std::string>{"exists 0 -1", "save 0 -1"}));
    EXPECT_EQ(screens_.lastOwner, "SaveSequence");
    // The test never sets an owner. The value and the name both come from the sequence.
    EXPECT_EQ(screens_.lastOwnerValue, 2);
    EXPECT_EQ(S().ui.GetCurrent(), nullptr);
}

TEST_F(SaveSequenceTest, BootWithAValidFileShowsOneWaitPopupKeepingItsExtraLine)
{
    service_.exists = {Seq::kStatusPresent};
    service_.load = {Seq::kStatusDone};
    service_.busyFrames = 3;
    S().StartLoad();
    // Starting makes no screen. The first one appears during an update.
    ASSERT_EQ(screens_.shown.size(), 0u);
    Run(30);
    EXPECT_FALSE(S().IsRunning());
    EXPECT_EQ(service_.applied, 1);
    EXPECT_EQ(screens_.shown, (std::vector<std::string>{"wait "}));   // the loading wait reused it
    // Written only when a screen is made, so it still holds the line of the checking wait.
    EXPECT_EQ(screens_.lastExtra, "SVSQ_Checking");
    EXPECT_EQ(screens_.waitsReplaced, 1);
    EXPECT_EQ(service_.requests, (std::vector<std::string>{"exists 0 -1", "load 0 -1"}));
}

TEST_F(SaveSequenceTest, ABrokenOrUnreadableFileIsNeverOverwrittenWithoutAnOk)
{
    const struct {
        const char* name;
        int32_t loadStatus;
        bool valid;
    } cases[] = {{"fails its check", Seq::kStatusDone, false},
                 {"unreadable", Seq::kStatusReadFailed, true},
                 {"refused for its size", SaveStatus::kWrongSize, true},
                 {"refused for its magic", SaveStatus::kWrongMagic, true},
                 {"refused for its version", SaveStatus::kBadVersion, true},
                 {"refused for its checksum", SaveStatus::kBadCheckSum, true}};
    for (const auto& c : cases) {
        // The loop reuses one fixture, so each case resets the sequence first and then replaces
        // the fakes it was using.
        Seq::ResetForTests();
        service_ = FakeService{};
        screens_ = Screens{};
        service_.exists = {Seq::kStatusPresent};
        service_.load = {c.loadStatus};
        service_.valid = c.valid;
        S().StartLoad();
        Run(20);
        EXPECT_EQ(S().state, Seq::kDataIsBroken) << c.name;
        EXPECT_EQ(service_.applied, 0) << c.name;
        EXPECT_EQ(screens_.shown.back(), "yesno SVSQ_DataIsBroken") << c.name;
        // The existence check and the load, with no save among them.
        EXPECT_EQ(service_.requests.size(), 2u) << c.name;   // nothing written yet
        AnswerWith(1);
        EXPECT_EQ(S().state, Seq::kSaving) << c.name;
    }
}

TEST_F(SaveSequenceTest, FailedWritesAskAndRetry)
{
    const struct {
        int32_t status;
        int32_t question;
        const char* text;
    } cases[] = {{Seq::kStatusWriteFailed, Seq::kAskRetry, "yesno SVSQ_AskRetry"},
                 {Seq::kStatusNoSpace, Seq::kAskHddControl, "yesno SVSQ_AskHDDControl"}};
    for (const auto& c : cases) {
        Seq::ResetForTests();
        service_ = FakeService{};
        screens_ = Screens{};
        service_.exists = {Seq::kStatusPresent};
        // The first write fails and the second succeeds, so one retry is enough to finish.
        service_.save = {c.status, Seq::kStatusDone};
        // Start goes from the check straight to saving. A load would add a fourth request to the
        // count below.
        S().Start();
        RunWhile(Seq::kChecking);
        RunWhile(Seq::kSaving);
        ASSERT_EQ(S().state, c.question) << c.text;
        // Gives the question's screen time to be made, since the state can change before the
        // screen is recorded.
        Run(2);
        EXPECT_EQ(screens_.shown.back(), c.text);
        screens_.answer = 1;
        RunWhile(c.question);
        screens_.answer = 0;
        EXPECT_EQ(S().state, Seq::kSaving) << c.text;
        // Longer than the minimum of 61 frames the saving state lasts, with some left over for the
        // sequence to end.
        Run(80);
        EXPECT_FALSE(S().IsRunning()) << c.text;
        EXPECT_EQ(service_.requests.size(), 3u) << c.text;   // exists, save, save again
    }
}

TEST_F(SaveSequenceTest, GivingUpDeclinesSavingAndTurnsAutoSaveOff)
{
    service_.exists = {Seq::kStatusPresent};
    service_.save = {Seq::kStatusWriteFailed};
    S().Start();
    // Covers the check and the minimum saving time. The failed write brings up its question only
    // after that.
    Run(70);
    ASSERT_EQ(S().state, Seq::kAskRetry);
    // Answer 2 is NG. It does not end the sequence but leads to a second question, where 1
    // confirms giving up and 2 goes back.
    AnswerWith(2);
    ASSERT_EQ(S().state, Seq::kAskCancel);
    Run(2);   // the cancel question waits; the old answer does not carry over
    EXPECT_EQ(S().state, Seq::kAskCancel);
    EXPECT_EQ(screens_.shown.back(), "yesno SVSQ_AskCancel");
    AnswerWith(2);   // NG: back to the question before
    EXPECT_EQ(S().state, Seq::kAskRetry);
    EXPECT_FALSE(service_.declined);
    // The retry question is made again after the way back, and needs an update before it can be
    // answered.
    Run(1);
    AnswerWith(2);
    AnswerWith(1);
    EXPECT_FALSE(S().IsRunning());
    EXPECT_TRUE(service_.declined);
    // Once saving is declined, the request is dropped on the spot and no background save is left
    // pending.
    S().RequestAutoSave();
    EXPECT_FALSE(S().IsBusy());
}

TEST_F(SaveSequenceTest, ABackgroundSaveWithoutAFileShowsOneSlideAndEnds)
{
    service_.exists = {Seq::kStatusAbsent};
    S().RequestAutoSave();
    EXPECT_TRUE(S().IsBusy());
    Run(20);
    EXPECT_FALSE(S().IsBusy());
    EXPECT_STREQ(SlideMessage::GetInstance().textId, "BGSave_Error_Slide");
    // The check is the only request: a background save does not create a missing file.
    EXPECT_EQ(service_.requests, (std::vector<std::string>{"exists 0 -1"}));
    EXPECT_TRUE(screens_.shown.empty());
}

TEST_F(SaveSequenceTest, ABackgroundSaveWaitsForTheForegroundAndHoldsIt)
{
    // One status of each kind for the foreground and one for the background save.
    service_.exists = {Seq::kStatusPresent, Seq::kStatusPresent};
    service_.save = {Seq::kStatusDone, Seq::kStatusDone};
    S().Start();
    S().RequestAutoSave();
    S().Update();
    // The background request is accepted but stays in phase 0 as long as the foreground sequence
    // runs.
    EXPECT_EQ(S().backgroundPhase, 0);   // the foreground runs
    Run(80);
    EXPECT_FALSE(S().IsRunning());
    Run(10);
    EXPECT_FALSE(S().IsBusy());
    // The check and the save, once for each of the two.
    EXPECT_EQ(service_.requests.size(), 4u);
    EXPECT_STREQ(SlideMessage::GetInstance().textId, "");

    // With auto save off in the service, the request never makes the sequence busy.
    service_.autoSave = false;
    S().RequestAutoSave();
    EXPECT_FALSE(S().IsBusy());
}

TEST_F(SaveSequenceTest, StartWhileRunningRestartsWithoutASecondName)
{
    // Keeps the first check unfinished, so the second Start meets a running sequence.
    service_.busyFrames = 100;
    S().Start();
    Run(3);
    S().Start();
    EXPECT_EQ(S().state, Seq::kChecking);
    // The restart keeps the name it already holds. A second entry would remain on the list after
    // the sequence had ended.
    EXPECT_EQ(GetUIExclusiveNameCount(), 1);
}

TEST_F(SaveSequenceTest, ARefusedRequestIsRepeatedUntilAccepted)
{
    service_.refusals = 3;
    service_.exists = {Seq::kStatusAbsent};
    S().Start();
    // The three updates use up the three refusals. The fake does not record a refused request, so
    // the list is still empty.
    Run(3);
    EXPECT_EQ(S().state, Seq::kChecking);   // the old status was not read
    EXPECT_TRUE(service_.requests.empty());
    // Within two more updates the request is accepted and its absent status read.
    Run(2);
    EXPECT_EQ(service_.requests, (std::vector<std::string>{"exists 0 -1"}));
    EXPECT_EQ(S().state, Seq::kAskNewDataCreate);
}

TEST_F(SaveSequenceTest, StorySlotsOutsideTheRangeAreSavedAsSlotZero)
{
    const struct {
        int32_t slot;
        int32_t saved;
    } cases[] = {{5, 5}, {99, 99}, {100, 0}, {9998, 9998}, {9999, 9999}, {12345, 0}};
    for (const auto& c : cases) {
        Seq::ResetForTests();
        service_ = FakeService{};
        // The slot must be set before the state is entered, since the first update already sends
        // the save.
        S().storySlot = c.slot;
        S().SetState(Seq::kStorySaving);
        S().Update();
        EXPECT_EQ(service_.requests, (std::vector<std::string>{"save 3 " + std::to_string(c.saved)})) << c.slot;
    }
}

TEST_F(SaveSequenceTest, AFullStorageAtAStorySaveEndsOnEitherAnswer)
{
    for (int32_t answer : {1, 2}) {
        Seq::ResetForTests();
        service_ = FakeService{};
        service_.save = {Seq::kStatusNoSpace};
        S().storySlot = 3;
        S().SetState(Seq::kStorySaving);
        RunWhile(Seq::kStorySaving);
        ASSERT_EQ(S().state, Seq::kStorySaveErrorCapacity);
        // Lets the question open, so that the answer goes to it.
        Run(1);
        AnswerWith(answer);
        EXPECT_FALSE(S().IsRunning()) << answer;
        // The exclusive name must be released on this path too, although the sequence was entered
        // through SetState and not through a start.
        EXPECT_EQ(GetUIExclusiveNameCount(), 0) << answer;
    }
}

// The start-up's seam: its first step loads, its later step saves, and it waits while a
// sequence runs. A player who gave up saving at the boot's question is not saved over.
TEST_F(SaveSequenceTest, TheBootLoadsThenSavesUnlessSavingWasDeclined)
{
    ILegacyStartup& boot = GetConsumerStartup();
    service_.exists = {Seq::kStatusPresent, Seq::kStatusPresent};
    service_.save = {Seq::kStatusDone};
    boot.StartSaveSequenceStep1();
    EXPECT_TRUE(boot.IsSaveSequenceRunning());
    // The two steps differ in this mode: 1 goes on from the check to loading, 0 to saving.
    EXPECT_EQ(S().loadMode, 1);
    RunWhile(Seq::kChecking);
    RunWhile(Seq::kLoading);
    Run(2);
    EXPECT_FALSE(boot.IsSaveSequenceRunning());
    boot.StartSaveSequenceStep58();
    EXPECT_TRUE(boot.IsSaveSequenceRunning());
    EXPECT_EQ(S().loadMode, 0);
    RunWhile(Seq::kChecking);
    RunWhile(Seq::kSaving);
    Run(2);
    EXPECT_FALSE(boot.IsSaveSequenceRunning());
    EXPECT_EQ(service_.requests, (std::vector<std::string>{"exists 0 -1", "load 0 -1", "exists 0 -1", "save 0 -1"}));

    // After a decline the later step starts nothing, so the count stays at the four requests made
    // before.
    service_.declined = true;
    boot.StartSaveSequenceStep58();
    EXPECT_FALSE(boot.IsSaveSequenceRunning());
    EXPECT_EQ(service_.requests.size(), 4u);
}

TEST(SaveSequenceRequest, BuildersFillDefaultsAndCutLongTexts)
{
    SaveSequenceRequest r;
    r.MakeYesNo("Question", "", "");
    EXPECT_STREQ(r.LastItemText(1), "MSGW_OK");
    EXPECT_STREQ(r.LastItemText(2), "MSGW_NG");
    // The message field holds 32 bytes with its terminator, so 40 letters are cut to 31. A null
    // label gets the same default as an empty one.
    r.MakeNotice(std::string(40, 'm').c_str(), nullptr);
    EXPECT_EQ(std::strlen(r.message), 31u);
    EXPECT_EQ(r.itemCount, 1);
    EXPECT_STREQ(r.LastItemText(1), "MSGW_OK");
    // Building again on the same request discards the item left by the notice.
    r.MakeWait("Title", "", "");
    EXPECT_EQ(r.itemCount, 0);
    r.MakeSelect("Pick");
    // Items past the maximum are dropped, and the count stays at the limit.
    for (int32_t i = 0; i < 5; ++i)
        r.AddItem("Item", i);
    EXPECT_EQ(r.itemCount, SaveSequenceRequest::kMaxItems);

    SaveSequenceUIHolder holder;
    // A request that no builder has filled has kind 0, and the holder refuses it.
    SaveSequenceRequest none;
    EXPECT_FALSE(holder.Show(none));
}

} // namespace
