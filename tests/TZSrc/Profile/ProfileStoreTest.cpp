// The profile store over a fake flow, the controller's session record and a fake clock: the
// sync rule at Load, the job queue (publish, save, fetch) and its save paths, the commits and
// title-list setters, IsUnchanged, the platform name, the main menus' registration steps and
// the default name.
#include <cstring>
#include <string>

#include "ProfileOnlineFakes.h"

namespace {

namespace online = Scene::Common::Online;
using Scene::Profile::Store;
using profile_test::ProfileOnlineTest;
using profile_test::Profile;
using profile_test::Write;
using profile_test::g_now;

// Each test sets up the save record, the own block and the flow's online answer first, then
// creates a store and calls CreateOnlineBlocks and Load, because Load is where the two sides are
// compared.
class ProfileStore : public ProfileOnlineTest {
protected:
    // Rounds of Update until the queue is empty (at most `limit`); whether it emptied.
    bool RunQueue(Store& store, int32_t limit = 50)
    {
        for (int32_t i = 0; i < limit && !store.GetJobs().empty(); ++i) {
            store.Update();
            // Plays the network's part: once a request has been recorded, an acknowledgement found
            // at 0 is set to 1 so that a publish can end. Saves are not completed here, so a test
            // with a save under way has to end it before calling this.
            if (NetworkFlow::GetInstance().profileUploadAck == 0 && !flow.pushed.empty())
                NetworkFlow::GetInstance().profileUploadAck = 1;
        }
        return store.GetJobs().empty();
    }
    // Writes the option straight into the system record: 1 lets a commit ask for the automatic
    // save, 0 keeps it from doing so.
    void SetAutoSaveOption(int32_t value) { SetRecordWord(*GetSystemData(), 616, value); }
};

TEST_F(ProfileStore, OnlineLoadWithAnEmptyBlockRefreshesThePlatformNameAndPublishes)
{
    flow.online = true;
    SetSaved(u"Local", 500);
    // Every byte is filled and no terminator is left, so the 32-byte comparison below fails if
    // even one old byte survives.
    std::memset(Saved().platformName, 'q', sizeof Saved().platformName);
    Store store;
    store.CreateOnlineBlocks();
    EXPECT_EQ(store.GetStep(), 1);
    store.Load();
    EXPECT_STREQ(store.GetWorkingCopy().platformName, "-");
    // The initialiser sets the first byte and the language zeroes the other 31.
    const char expected[32] = {'-'};
    EXPECT_EQ(std::memcmp(Saved().platformName, expected, sizeof expected), 0) << "terminated and zero-filled";
    ASSERT_EQ(store.GetJobs().size(), 1u);
    EXPECT_EQ(store.GetJobs().front(), Store::kJobPublish);
    EXPECT_NE(store.GetNameEntry(), nullptr);
    // The first Update already writes the block and pushes the request; RunQueue then supplies the
    // acknowledgement that lets the job leave the queue.
    store.Update();
    EXPECT_EQ(flow.pushed, std::vector<int32_t>{NetworkFlow::kRequestPublishProfile});
    EXPECT_EQ(std::u16string(online::ReadProfileBlock(OwnBlock()).name), u"Local");
    ASSERT_TRUE(RunQueue(store));
    EXPECT_EQ(online::ReadProfileBlock(OwnBlock()).changeTime, 500);
}

// The save record and the own block carry over from one step to the next while each step makes a
// new store. The times run 100 against 200, where the block wins; 300 against 200, where the
// record wins and is published; then 300 against 300.
TEST_F(ProfileStore, TheNewerTimeWinsBothWaysAndEqualTimesQueueNothing)
{
    flow.online = true;
    // The online block is newer: it comes into the save record, which is saved.
    SetSaved(u"Old", 100);
    Write(OwnBlock(), Profile(200, u"Newer"));
    // With the option off the save job would leave no mark on the save sequence, and the IsBusy
    // check below could not see it.
    SetAutoSaveOption(1);
    {
        Store store;
        store.CreateOnlineBlocks();
        store.Load();
        EXPECT_EQ(std::u16string(Saved().name), u"Newer");
        EXPECT_EQ(Saved().changeTime, 200);
        EXPECT_EQ(Saved().titleId, 7);
        EXPECT_STREQ(Saved().platformName, "-");
        ASSERT_EQ(store.GetJobs().size(), 1u);
        EXPECT_EQ(store.GetJobs().front(), Store::kJobSave);
        EXPECT_TRUE(SaveSequenceState::GetInstance().IsBusy()) << "the automatic save was asked for";
        EXPECT_TRUE(flow.pushed.empty());
    }
    // The save record is newer: it is published.
    SetSaved(u"Newest", 300);
    // Clears the save that the first step asked for, which nobody carried out and which would
    // otherwise still count as busy.
    SaveSequenceState::ResetForTests();
    {
        Store store;
        store.CreateOnlineBlocks();
        store.Load();
        ASSERT_EQ(store.GetJobs().size(), 1u);
        EXPECT_EQ(store.GetJobs().front(), Store::kJobPublish);
        ASSERT_TRUE(RunQueue(store));
        EXPECT_EQ(std::u16string(online::ReadProfileBlock(OwnBlock()).name), u"Newest");
    }
    // Equal times: nothing.
    {
        // The publish above copied the time 300 into the block, so both sides now agree.
        Store store;
        store.CreateOnlineBlocks();
        store.Load();
        EXPECT_TRUE(store.GetJobs().empty());
    }
    // Offline nothing is compared.
    flow.online = false;
    // 900 against the block's 300 would queue a publish if the flow were online.
    Saved().changeTime = 900;
    Store store;
    store.CreateOnlineBlocks();
    store.Load();
    EXPECT_TRUE(store.GetJobs().empty());
}

TEST_F(ProfileStore, CommitsStampTheTimeAndQueueAPublishOnlyOnlineThenTheSave)
{
    SetSaved(u"Me", 10);
    Store store;
    store.CreateOnlineBlocks();
    store.Load();
    g_now = 4242;
    // The sizeof counts the terminator too, seven units in all, so nothing of the earlier name can
    // follow the new one.
    std::memcpy(store.GetWorkingCopy().name, u"Edited", sizeof u"Edited");
    store.CommitWithTimestamp(false);
    EXPECT_EQ(Saved().changeTime, 4242);
    EXPECT_EQ(std::u16string(Saved().name), u"Edited");
    EXPECT_EQ(std::vector<uint8_t>(store.GetJobs().begin(), store.GetJobs().end()),
              std::vector<uint8_t>{Store::kJobSave})
        << "offline: the save alone";
    ASSERT_TRUE(RunQueue(store));

    flow.online = true;
    store.Update(); // the assist sees the flow online
    store.CommitWithTimestamp(false);
    // The order matters to this check: the publish is queued ahead of the save.
    EXPECT_EQ(std::vector<uint8_t>(store.GetJobs().begin(), store.GetJobs().end()),
              (std::vector<uint8_t>{Store::kJobPublish, Store::kJobSave}));
    // The two jobs from the commit above have not run yet, so the one save added here makes three.
    store.Commit(true);
    EXPECT_EQ(store.GetJobs().size(), 3u) << "skipping the publish queues the save alone";
    ASSERT_TRUE(RunQueue(store));
    EXPECT_EQ(online::ReadProfileBlock(OwnBlock()).changeTime, 4242);
}

TEST_F(ProfileStore, TheTitleListSettersCommitOnlyAChangedValue)
{
    SetSaved(u"Me", 10);
    // Set before Load, so that the working copy starts with these values and the first two setter
    // calls change nothing.
    Saved().titleListByte = 4;
    Saved().titleListValue = 17;
    Store store;
    store.CreateOnlineBlocks();
    store.Load();
    g_now = 2000;
    store.SetTitleListByte(4);
    store.SetTitleListValue(17);
    EXPECT_TRUE(store.GetJobs().empty());
    EXPECT_EQ(Saved().changeTime, 10) << "nothing committed";
    // 5 differs from 4, so the setter commits: the record takes the clock's 2000, and offline that
    // queues one save.
    store.SetTitleListByte(5);
    EXPECT_EQ(Saved().titleListByte, 5);
    EXPECT_EQ(Saved().changeTime, 2000);
    EXPECT_EQ(store.GetJobs().size(), 1u);
    // The clock moves on by one so that the second commit's stamp can be told from the first.
    g_now = 2001;
    store.SetTitleListValue(18);
    EXPECT_EQ(Saved().titleListValue, 18);
    EXPECT_EQ(Saved().changeTime, 2001);
}

TEST_F(ProfileStore, TheExplicitSaveRunsTheSaveSequenceAndTheNextCommitsFollowTheAutoSaveOption)
{
    SetSaved(u"Me", 10);
    Store store;
    store.CreateOnlineBlocks();
    store.Load();
    SetAutoSaveOption(0);
    // Mode 0 asks for the visible sequence for this save alone; the store goes back to mode 1 when
    // its queue empties.
    store.SetAutoSaveMode(0);
    store.Commit(false);
    EXPECT_TRUE(SaveSequenceState::GetInstance().IsRunning()) << "the visible save sequence";
    // Nothing in the test runs the sequence, and the save job would wait for it, so it is ended by
    // hand before the queue is run.
    SaveSequenceState::ResetForTests();
    ASSERT_TRUE(RunQueue(store));
    EXPECT_EQ(store.GetAutoSaveMode(), 1) << "set again when the queue emptied";

    // The job is queued even with the option off; it has no save to wait for and simply drains.
    store.Commit(false);
    EXPECT_FALSE(SaveSequenceState::GetInstance().IsRunning());
    EXPECT_FALSE(SaveSequenceState::GetInstance().IsBusy()) << "the option is off: no save";
    ASSERT_TRUE(RunQueue(store));
    SetAutoSaveOption(1);
    store.Commit(false);
    EXPECT_FALSE(SaveSequenceState::GetInstance().IsRunning());
    EXPECT_TRUE(SaveSequenceState::GetInstance().IsBusy()) << "the automatic save";
}

TEST_F(ProfileStore, AJobCodeZeroIsDroppedOnTheNextUpdateAndAWaitingSaveHoldsTheQueue)
{
    Store store;
    store.CreateOnlineBlocks();
    store.QueueJob(0);
    store.QueueJob(Store::kJobSave);
    // Stands in for a save still under way; the test decides when it ends by setting the count
    // back to 0.
    SaveSequenceState::GetInstance().pendingSaves = 1;
    // This Update takes away the zero code alone and leaves the save at the front for the next
    // one.
    store.Update();
    ASSERT_EQ(store.GetJobs().size(), 1u);
    EXPECT_EQ(store.GetJobs().front(), Store::kJobSave);
    store.Update();
    EXPECT_EQ(store.GetJobs().size(), 1u) << "the save is still busy";
    SaveSequenceState::GetInstance().pendingSaves = 0;
    store.Update();
    EXPECT_TRUE(store.GetJobs().empty());
}

TEST_F(ProfileStore, IsUnchangedComparesTheEditedFieldsAndNotTheTime)
{
    SetSaved(u"Me", 10);
    Store store;
    store.CreateOnlineBlocks();
    store.Load();
    EXPECT_TRUE(store.IsUnchanged());
    struct Case {
        const char* name;
        void (*edit)(SaveProfileSection&);
        bool unchanged;
    };
    // The change time and the verification word do not count as edits. The platform name is
    // changed at index 31, far behind the terminator of "-", which shows that the whole array is
    // compared and not just the text.
    const Case cases[] = {
        {"change time", [](SaveProfileSection& s) { s.changeTime = 99; }, true},
        {"name verification word", [](SaveProfileSection& s) { s.nameUnverified = 1; }, true},
        {"name", [](SaveProfileSection& s) { s.name[1] = u'x'; }, false},
        {"platform name's last byte", [](SaveProfileSection& s) { s.platformName[31] = 'x'; }, false},
        {"favourite", [](SaveProfileSection& s) { s.favouriteCharacter = 3; }, false},
        {"title", [](SaveProfileSection& s) { s.titleId = 2; }, false},
        {"day", [](SaveProfileSection& s) { s.dayOfWeek = 9; }, false},
        {"time to", [](SaveProfileSection& s) { s.timeTo = 9; }, false},
        {"tag 3", [](SaveProfileSection& s) { s.tags[2] = 9; }, false},
        {"title list byte", [](SaveProfileSection& s) { s.titleListByte = 9; }, false},
        {"title list value", [](SaveProfileSection& s) { s.titleListValue = 9; }, false},
    };
    for (const Case& c : cases) {
        // Each case starts from the saved values; without this the first real edit would stay and
        // make every later case read as changed.
        store.Revert();
        c.edit(store.GetWorkingCopy());
        EXPECT_EQ(store.IsUnchanged(), c.unchanged) << c.name;
    }
}

TEST_F(ProfileStore, ThePlatformNameOfADetachedStoreCountsAsTheDash)
{
    std::memset(Saved().platformName, 'q', sizeof Saved().platformName);
    Store store; // no online blocks
    // With no online blocks there is no platform name to ask for, and the dash goes into both the
    // saved record and the working copy.
    store.RefreshPlatformName();
    const char expected[32] = {'-'};
    EXPECT_EQ(std::memcmp(Saved().platformName, expected, sizeof expected), 0);
    EXPECT_EQ(std::memcmp(store.GetWorkingCopy().platformName, expected, sizeof expected), 0);
}

TEST_F(ProfileStore, RegistrationOfflineAnswersTwoAtOnce)
{
    Store store;
    store.Prepare();
    // The first call gives the final answer, with no name entry in between. Release then drops the
    // assist and the profile data that Prepare set up.
    EXPECT_EQ(store.RunRegistration(), Store::kRegisterOffline);
    store.Release();
    EXPECT_EQ(store.GetAssist(), nullptr);
    EXPECT_EQ(store.GetProfileData(), nullptr);
}

TEST_F(ProfileStore, RegistrationOnlineWithAProfileInTheBlockTakesItAndAnswersOne)
{
    flow.online = true;
    Write(OwnBlock(), Profile(800, u"Known"));
    Store store;
    store.Prepare();
    // A block that already holds a profile needs no name entry: the record takes it over in this
    // one call, and since the block was the source nothing is published back.
    EXPECT_EQ(store.RunRegistration(), Store::kRegisteredOnline);
    EXPECT_EQ(std::u16string(Saved().name), u"Known");
    EXPECT_EQ(Saved().changeTime, 800);
    EXPECT_TRUE(flow.pushed.empty());
}

TEST_F(ProfileStore, RegistrationOnlineWithAnEmptyBlockTakesTheDefaultNameAndPublishesIt)
{
    flow.online = true;
    SetAutoSaveOption(1);
    Store store;
    store.Prepare();
    // The first call only opens the name entry and its popup; the loop below carries the
    // registration on.
    EXPECT_EQ(store.RunRegistration(), Store::kRegistering);
    ASSERT_NE(store.GetRegistrationPopup(), nullptr);
    // The clock is turned after the entry has opened, so the stamp shows the time at which the
    // name was taken.
    g_now = 31337;
    int32_t answer = Store::kRegistering;
    for (int i = 0; i < 20 && answer == Store::kRegistering; ++i) {
        answer = store.RunRegistration();
        // The loop plays both outside parties, ending the save and acknowledging the upload, since
        // the registration would otherwise keep answering kRegistering.
        if (SaveSequenceState::GetInstance().IsBusy())
            SaveSequenceState::GetInstance().pendingSaves = 0; // the save ran
        if (!flow.pushed.empty())
            NetworkFlow::GetInstance().profileUploadAck = 1;
    }
    EXPECT_EQ(answer, Store::kRegisteredOnline);
    EXPECT_NE(Saved().name[0], 0) << "the default name";
    EXPECT_EQ(Saved().changeTime, 31337);
    EXPECT_EQ(flow.pushed, std::vector<int32_t>{NetworkFlow::kRequestPublishProfile});
    const online::ProfileFields sent = online::ReadProfileBlock(OwnBlock());
    EXPECT_EQ(std::u16string(sent.name), std::u16string(Saved().name));
    EXPECT_EQ(sent.changeTime, 31337);
}

TEST_F(ProfileStore, RegistrationThatGoesOfflineDuringTheNameEntryEndsWithoutAProfile)
{
    flow.online = true;
    Store store;
    store.Prepare();
    EXPECT_EQ(store.RunRegistration(), Store::kRegistering);
    flow.online = false;
    // Going offline does not end the registration in the same call: the entry is aborted first and
    // has to close.
    EXPECT_EQ(store.RunRegistration(), Store::kRegistering) << "the entry is aborted";
    EXPECT_EQ(store.GetStep(), 5);
    // The message window runs its closing steps first.
    int32_t answer = Store::kRegistering;
    for (int i = 0; i < 20 && answer == Store::kRegistering; ++i)
        answer = store.RunRegistration();
    EXPECT_EQ(answer, Store::kRegisterOffline);
}

TEST_F(ProfileStore, TheDefaultNameIsCutToThirtyUnitsBeforeItsLetter)
{
    for (int i = 0; i < 12; ++i) {
        Store::MakeDefaultPlayerName();
        const std::u16string name(Saved().name);
        ASSERT_FALSE(name.empty());
        // Thirty units of the base name and one letter make 31, which leaves the last of the
        // field's 32 units for the terminator.
        EXPECT_LE(name.size(), 31u);
        EXPECT_GE(name.back(), u'A');
        EXPECT_LE(name.back(), u'F');
        EXPECT_EQ(Saved().changeTime, g_now);
    }
    char16_t field[32];
    // Filled with nonzero bytes so that a missing terminator would show.
    std::memset(field, 0xFF, sizeof field);
    // Of the forty units thirty are kept, the letter lands at index 30 and the zero at index 31.
    Store::ComposeDefaultPlayerName(std::u16string(40, u'p'), u'C', field);
    EXPECT_EQ(std::u16string(field), std::u16string(30, u'p') + u"C");
    EXPECT_EQ(field[31], 0) << "always terminated";
    // The field still holds the long name here. "PlayerF" ends with its zero at index 7, so a zero
    // at index 8 shows that the rest was cleared as well.
    Store::ComposeDefaultPlayerName(u"Player", u'F', field);
    EXPECT_EQ(std::u16string(field), u"PlayerF");
    EXPECT_EQ(field[8], 0) << "zero-filled";
}

} // namespace
