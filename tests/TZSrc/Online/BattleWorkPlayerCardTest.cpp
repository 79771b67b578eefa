// The online battle work's refresh step and records, and the player card numbers.
#include "QXLib/Online/OnlineRecordServices.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Online/PlayerCardData.h"
#include "TZSrc/Save/CSaveDataManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the calls of the refresh step and answers as the test sets.
class FakeHost final : public IBattleWorkRefreshHost {
public:
    // Only calls that act are logged. The queries answer from the fields without a trace, so an
    // expected log lists the work's actions and their order.
    void UpdateDerivedOption() override { log.push_back("derived"); }
    int32_t GetLoadedVoiceOption() override { return loadedVoice; }
    int32_t GetVoiceOption() override { return voice; }
    int32_t GetLanguage() override { return language; }
    int32_t GetResidentLanguage() override { return residentLanguage; }
    void ReleaseNarrationBank() override { log.push_back("release"); }
    bool QueueNarrationBank(int32_t* request) override
    {
        log.push_back("queue");
        *request = 42;
        return true;
    }
    void ResetResidentLoad() override { log.push_back("reset"); }
    void StepTextureLevel() override { log.push_back("texture"); }
    void LoadResidentData() override { log.push_back("load"); }
    bool IsResidentLoadFinished() override { return residentDone; }
    // Answers for 42 alone, the number that QueueNarrationBank hands out, so the work has to keep
    // that number and ask with it.
    bool IsFileRequestDone(int32_t request) override { return request == 42 && fileDone; }
    bool IsFileRequestFailed(int32_t request) override { return request == 42 && fileFailed; }
    void ReleaseFileRequest(int32_t request) override { log.push_back("free " + std::to_string(request)); }
    bool HasFileError() override { return fileError; }
    void OpenErrorPopup() override { log.push_back("popup"); }
    bool IsErrorPopupClosed() override { return popupClosed; }
    void CloseErrorPopup() override { log.push_back("close"); }
    void ClearFileRequests() override { log.push_back("clear"); }
    void RegisterResidentImages() override { log.push_back("register"); }
    void FinishNarrationBank() override
    {
        log.push_back("finish");
        // Makes the loaded state equal to the wanted one. Without this the next refresh would
        // again see a difference and never settle.
        loadedVoice = voice;
        residentLanguage = language;
    }

    // The loaded and the wanted settings start equal, so a new host gives no reason to reload.
    int32_t loadedVoice = 0, voice = 0, language = 1, residentLanguage = 1;
    bool residentDone = false, fileDone = false, fileFailed = false, fileError = false, popupClosed = false;
    std::vector<std::string> log;
};

class BattleWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The work is a singleton that outlives each test, so the host must be in place before the
        // first refresh call.
        NetworkBattleWork::SetRefreshHost(&host);
        // Bring the work to rest with nothing to do.
        Work().BeginRefresh();
        Work().SetRequestedValue(Work().GetCurrentValue());
        // Both loads have to report done, or a reload left to finish would keep the loop below
        // running forever.
        host.residentDone = host.fileDone = true;
        while (Work().StepRefresh() != 0) {
        }
        // Assigned in place, so the address given to the work stays valid while the log and the
        // answers go back to their defaults.
        host = FakeHost();
    }
    // The host is part of the fixture, so the singleton must let go of it before the fixture is
    // destroyed.
    void TearDown() override { NetworkBattleWork::SetRefreshHost(nullptr); }
    static NetworkBattleWork& Work() { return NetworkBattleWork::GetInstance(); }
    FakeHost host;
};

TEST_F(BattleWorkTest, NothingChangedEndsTheRefreshAtOnce)
{
    Work().BeginRefresh();
    EXPECT_EQ(Work().StepRefresh(), 0);
    EXPECT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshDone);
    // The derived option is updated even when nothing is reloaded.
    EXPECT_EQ(host.log, std::vector<std::string>{"derived"});
    EXPECT_EQ(Work().StepRefresh(), 0) << "done stays done";
}

TEST_F(BattleWorkTest, AChangeReloadsInOrderAndTakesTheRequestedValue)
{
    struct Case {
        const char* what;
        void (*change)(FakeHost&, NetworkBattleWork&);
    };
    const Case cases[] = {
        {"voice", [](FakeHost& h, NetworkBattleWork&) { h.voice = 3; }},
        {"language", [](FakeHost& h, NetworkBattleWork&) { h.language = 4; }},
        {"flag", [](FakeHost&, NetworkBattleWork& w) { w.RequestRefresh(); }},
        {"value", [](FakeHost&, NetworkBattleWork& w) { w.SetRequestedValue(w.GetCurrentValue() + 1); }},
    };
    // The host is not replaced between cases. Finishing a reload copies the wanted settings to the
    // loaded ones, so the next case starts with its own change as the only difference.
    for (const Case& c : cases) {
        host.log.clear();
        host.residentDone = host.fileDone = false;
        const int32_t before = Work().GetCurrentValue();
        c.change(host, Work());
        Work().BeginRefresh();
        EXPECT_EQ(Work().StepRefresh(), 1) << c.what;
        // One step starts the whole reload: the old bank is released before the new one is queued,
        // and the texture level is stepped twice before the resident data is loaded.
        EXPECT_EQ(host.log, (std::vector<std::string>{"derived", "release", "queue", "reset", "texture", "texture",
                                                      "load"}));
        host.log.clear();
        EXPECT_EQ(Work().StepRefresh(), 1);
        // The two loads end separately. The refresh is over only when both have, so one of them
        // alone still gives 1.
        host.residentDone = true;
        EXPECT_EQ(Work().StepRefresh(), 1) << "the file is still being read";
        host.fileDone = true;
        EXPECT_EQ(Work().StepRefresh(), 0);
        // The request's slot is freed before the images are registered and the bank is finished.
        EXPECT_EQ(host.log, (std::vector<std::string>{"free 42", "register", "finish"}));
        EXPECT_FALSE(Work().IsRefreshRequested());
        // The previous value is what was current before the reload, also in the cases that leave
        // the value itself unchanged.
        EXPECT_EQ(Work().GetPreviousValue(), before);
        Work().BeginRefresh();
        EXPECT_EQ(Work().StepRefresh(), 0) << c.what << ": settled";
    }
}

TEST_F(BattleWorkTest, AReadErrorShowsThePopupAndRetriesAfterItCloses)
{
    Work().RequestRefresh();
    Work().BeginRefresh();
    // This step starts the loads and leaves the work waiting on them, which is where the error is
    // met.
    Work().StepRefresh();
    host.log.clear();
    host.fileError = true;
    EXPECT_EQ(Work().StepRefresh(), 1);
    EXPECT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshErrorPopup);
    EXPECT_EQ(Work().StepRefresh(), 1) << "waits for the popup";
    host.popupClosed = true;
    host.log.clear();
    // The step that finds the popup closed also starts the retry. Old requests are cleared before
    // the popup is closed and a new read is queued.
    EXPECT_EQ(Work().StepRefresh(), 1);
    EXPECT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshReloading);
    EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "close", "release", "queue", "reset", "texture", "texture",
                                                  "load"}));
    // While reloading an error is not looked at again.
    host.residentDone = host.fileDone = true;
    // The host's error answer is still set to true, yet the reload ends because both loads are
    // done.
    EXPECT_EQ(Work().StepRefresh(), 0);
}

TEST_F(BattleWorkTest, AFailedReadFreesItsSlotAndShowsThePopupInEitherLoadingState)
{
    // A short or failed read finishes the request without the ring's error word: it must
    // not be taken for the narration bank, and its slot must come back.
    Work().RequestRefresh();
    Work().BeginRefresh();
    Work().StepRefresh();
    host.log.clear();
    // The request counts as done and failed together, so the work has to look at the failure
    // before it uses the data.
    host.residentDone = host.fileDone = host.fileFailed = true;
    EXPECT_EQ(Work().StepRefresh(), 1);
    EXPECT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshErrorPopup);
    // Neither "register" nor "finish" appears: the slot is given back and nothing else is done
    // with the read.
    EXPECT_EQ(host.log, (std::vector<std::string>{"free 42", "popup"}));

    host.popupClosed = true;
    EXPECT_EQ(Work().StepRefresh(), 1);
    ASSERT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshReloading);
    host.log.clear();
    // Unlike the general file error, a failed request is noticed while reloading too.
    EXPECT_EQ(Work().StepRefresh(), 1) << "the retried read failed too";
    EXPECT_EQ(Work().GetRefreshState(), NetworkBattleWork::kRefreshErrorPopup);
    EXPECT_EQ(host.log, (std::vector<std::string>{"free 42", "popup"}));
    EXPECT_TRUE(Work().IsRefreshRequested()) << "nothing was taken from the failed read";

    host.fileFailed = false;
    // The popup already counts as closed, so this step queues the read again. The next one finds
    // it done without a failure and finishes.
    EXPECT_EQ(Work().StepRefresh(), 1);
    host.log.clear();
    EXPECT_EQ(Work().StepRefresh(), 0);
    EXPECT_EQ(host.log, (std::vector<std::string>{"free 42", "register", "finish"}));
}

TEST_F(BattleWorkTest, EnvironmentChangesAskForARefresh)
{
    EXPECT_FALSE(Work().IsRefreshRequested());
    // Clearing the environment is itself a change that asks for a refresh, since its values may
    // differ afterwards.
    OnlineEnvFile::GetInstance().Clear();
    EXPECT_TRUE(Work().IsRefreshRequested());
    Work().BeginRefresh();
    host.residentDone = host.fileDone = true;
    while (Work().StepRefresh() != 0) {
    }
    EXPECT_FALSE(Work().IsRefreshRequested());
    OnlineEnvFile::GetInstance().CheckAndParse(3); // not a package
    // Even data that is refused raises the request.
    EXPECT_TRUE(Work().IsRefreshRequested());
}

TEST_F(BattleWorkTest, CountsVersionAndTheConfiguredValue)
{
    EXPECT_EQ(Work().GetDefaultCount(), 6);
    EXPECT_EQ(Work().GetOnlineVersion(), 6);
    SystemData* record = CSaveDataManager::GetInstance()->GetSystemData();
    // The system data belongs to the shared save manager, so the word is kept here and put back
    // after the loop.
    const int32_t saved = GetRecordWord(*record, 620);
    const struct {
        int32_t option;
        int32_t value;
    } cases[] = {{0, 6}, {1, 0}, {3, 2}, {-5, 6}};
    // A positive option gives the number one below it, so 3 gives 2. Zero and negative options
    // fall back to 6, which is also the default count.
    for (const auto& c : cases) {
        SetRecordWord(*record, 620, c.option);
        EXPECT_EQ(Work().GetConfiguredValue(), c.value) << c.option;
    }
    SetRecordWord(*record, 620, saved);

    NetworkBattleWork::InstallRecordServices();
    EXPECT_EQ(GetNetworkBattleWorkInfo().GetDefaultCount(), 6);
    // Takes the installed service back out, so that later tests don't find it.
    SetNetworkBattleWorkInfo(nullptr);

    const NetworkBattleWork::SlotRecord& r = Work().GetRecord(9);
    EXPECT_EQ(r.two, 2);
    EXPECT_EQ(r.three, 3);
    // The checks read far into the arrays, because an initialisation that stops after the first
    // elements would pass a look at index 0.
    EXPECT_EQ(r.entries[127].first, 7);
    EXPECT_EQ(r.entries[127].rest[27], 0);
    EXPECT_EQ(r.ones0[8], 1);
    EXPECT_EQ(r.zeros1[383], 0);
    EXPECT_EQ(r.ones1[2], 1);
}

// ---- Player card -----------------------------------------------------------------------

class FakeLobbyInfo final : public ILobbyInfoStats {
public:
    // Any kind other than 0 gives -9, so the 1500 expected below shows which kind was asked for.
    int32_t GetRating(int32_t kind) override { return kind == 0 ? 1500 : -9; }
    // Character 3 has ordinary numbers, 4 has no games and the others have a million, which gives
    // the win rate a plain case, a zero divisor and a rounding case.
    int32_t GetGames(int32_t character) override { return character == 3 ? 3 : character == 4 ? 0 : 1000000; }
    int32_t GetWins(int32_t character) override { return character == 3 ? 2 : 999999; }
    int32_t GetThirdStat(int32_t character) override { return character * 10; }
};

// A valid value splits into hundreds and remainder: 426 is grade 4, step 26. The highest step
// depends on the grade: 53 for grade 0, 52 for grade 1, 26 for grade 4 and 43 for grade 10. A
// value beyond it, such as 427, gives 0 for both, the same answer as for the value 0.
TEST(PlayerCardTest, RankGradesAndSteps)
{
    const struct {
        int32_t value;
        int32_t grade;
        int32_t step;
    } cases[] = {
        {0, 0, 0},   {1, 0, 1},    {53, 0, 53},   {54, 0, 0},    {60, 0, 0},      {99, 0, 0},
        {100, 1, 0}, {152, 1, 52}, {153, 0, 0},   {426, 4, 26},  {427, 0, 0},     {604, 6, 4},
        {703, 7, 3}, {800, 8, 0},  {952, 9, 52},  {1000, 10, 0}, {1043, 10, 43},  {1044, 0, 0},
        {-1, 0, 0},  {INT32_MIN, 0, 0}, {INT32_MAX, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerCardData::GetRankGrade(c.value), c.grade) << c.value;
        EXPECT_EQ(PlayerCardData::GetRankStep(c.value), c.step) << c.value;
    }
}

TEST(PlayerCardTest, StatisticsOfTheCurrentMember)
{
    FakeLobbyInfo info;
    SetLobbyInfoStats(&info);
    PlayerCardData& card = PlayerCardData::GetInstance();
    // Points into the shared card data, so what is written through it is seen by the card's own
    // methods and has to be undone at the end.
    PlayerCardEntry* entry = card.GetEntry(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(card.GetEntry(130), nullptr);
    EXPECT_EQ(card.GetEntry(-1), nullptr);

    card.SetCurrentMember(5);
    // Negative ids mark an entry without a player. Each statistic then answers -1, which keeps it
    // apart from a real 0.
    for (int32_t id : {-1, -2, -3}) {
        entry->characterId = id;
        EXPECT_FALSE(card.IsPlayer()) << id;
        EXPECT_EQ(card.GetGames(), -1);
        EXPECT_EQ(card.GetWins(), -1);
        EXPECT_EQ(card.GetThirdStat(), -1);
        EXPECT_EQ(card.GetWinRate(), -1);
        EXPECT_EQ(card.GetCharacterRating(), -1);
    }
    entry->characterId = 3;
    entry->data[2] = 11;
    entry->data[3] = 12;
    EXPECT_TRUE(card.IsPlayer());
    EXPECT_EQ(card.GetGames(), 3);
    EXPECT_EQ(card.GetWins(), 2);
    // 2 / 3 is 66.67 percent, and the fraction is cut off, not rounded.
    EXPECT_EQ(card.GetWinRate(), 66) << "2 wins in 3 games";
    EXPECT_EQ(card.GetThirdStat(), 30);
    EXPECT_EQ(card.GetCharacterRating(), 1500);
    EXPECT_EQ(card.GetMemberId(5), 3);
    EXPECT_EQ(card.GetMemberWord(5), 11);
    EXPECT_EQ(card.GetMemberWord2(5), 12);
    EXPECT_EQ(card.GetMemberId(500), -1);
    entry->characterId = 4;
    EXPECT_EQ(card.GetWinRate(), 0) << "no games";
    entry->characterId = 7;
    // The rate is 99.9999 percent, which rounding would turn into 100.
    EXPECT_EQ(card.GetWinRate(), 99) << "999999 / 1000000 in floats";

    // The setter takes the index as it is; the range matters when the member is looked up.
    card.SetCurrentMember(200);
    EXPECT_FALSE(card.IsPlayer()) << "a current member out of range is empty";
    card.SetCurrentMember(0);
    *entry = PlayerCardEntry();
    // The statistics object is local to this test, so the global pointer must not keep it.
    SetLobbyInfoStats(nullptr);
}

} // namespace
