// The title's state machine stepped frame by frame with fake objects, fades, pads, sounds
// and random draws: the maker's logo and its voice, the skip rules, the title screen's steps,
// the decide prompt and its pads, the exit confirmation and the quit, the agreed policy and
// the hand-over, the title call's timing against the music and the background, the voice
// fallback and the choice of the title characters.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"
#include "TZSrc/Title/TitleCharacterLoader.h"
#include "TZSrc/Title/TitleCharacterSet.h"
#include "TZSrc/Title/TitleEffectManager.h"
#include "TZSrc/Title/TitleFakes.h"
#include "TZSrc/Title/TitleSequenceController.h"
#include "TZSrc/Title/TitleVisualTask.h"
#include "platform/Clock.h"

namespace {

using TSC = TitleSequenceController;
using titletest::FakeTitleServices;

// Stands in for the background viewer and keeps the events it is sent. It reports itself loaded
// from the start, which is separate from the controller's own SetBackgroundReady: the title still
// waits until a test calls that.
class RecordingBackground : public TitleBackgroundEvents {
public:
    bool IsBackgroundLoaded() const override { return true; }
    void SendEvent(const char* event) override { events.emplace_back(event); }
    std::vector<std::string> events;
};

// Drives a controller of its own instead of the shared one, one Update per frame. The character
// table, system data, game state and network flow are shared by the process, so SetUp saves what
// it or the tests change and TearDown writes it back.
class TitleSequenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTitleSequenceServices(&fake);
        plat::SetClock(&clock);
        savedAgreement = CSaveDataManager::GetInstance()->GetSystemData()->agreementLevel;
        // Agreed already: the policy sequence ends without showing anything.
        CSaveDataManager::GetInstance()->GetSystemData()->agreementLevel = 100;
        std::memcpy(savedRecords, GetCharaDataTable()->records, sizeof savedRecords);
        // Gives each title character a predictable code, from which the expected cue names follow:
        // character 10 gets "c10" and so "titlecall_c10.wav".
        for (int32_t id : TSC::kCharacters)
            std::snprintf(GetCharaDataTable()->records[id].code, sizeof(CharaRecord::code), "c%d", id);
        savedScene = GetGameState()->sceneId;
        savedMenuPad = GetGameState()->menuPad;
        flow = NetworkFlow::GetInstance();
    }
    void TearDown() override
    {
        // The controller is torn down while the fake services and the fake clock are still
        // installed; both are taken away only at the end.
        title.Teardown();
        title.ResetState();
        CSaveDataManager::GetInstance()->GetSystemData()->agreementLevel = savedAgreement;
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        GetGameState()->sceneId = savedScene;
        GetGameState()->menuPad = savedMenuPad;
        NetworkFlow::GetInstance() = flow;
        plat::SetClock(nullptr);
        SetTitleSequenceServices(nullptr);
    }

    // One visit from the preset: Setup, the policy sequence, the visual task, and the frames
    // the character loader takes (it reads nothing here and is done on its second frame).
    void Visit(bool logo)
    {
        // The preset chooses the state in which the visit starts, so it comes before Setup.
        if (logo)
            title.PresetLogo();
        else
            title.PresetTitleScreen();
        title.Setup();
        title.CreatePolicySequence();
        title.SetVisualTask(TitleVisualTask::Create(&background));
        // Update returns true only when the title has finished, hence the false expected from both
        // loading frames. These two calls do not advance the clock.
        EXPECT_FALSE(title.Update());  // the loader starts
        EXPECT_FALSE(title.Update());  // its reads are done: loaded, but not yet told
        ASSERT_EQ(title.GetLoadStep(), TSC::kLoadWait);
    }
    void Step(int32_t frames = 1)
    {
        // The clock moves on after the update, so the first stepped frame still sees the starting
        // time. The result of Update is dropped here; a test that needs it calls Update directly.
        for (int32_t i = 0; i < frames; ++i) {
            title.Update();
            clock.Advance(16667);
        }
    }
    // The key counts as newly triggered in each following frame until Release, so a press followed
    // by Step(5) is offered to the title five times.
    void Press(int32_t pad, int32_t key) { fake.triggers.insert({pad, key}); }
    void Release() { fake.triggers.clear(); }
    // From the logo to the title screen's intro (title step 3, its frame 0 done).
    void ToIntro(bool logo)
    {
        // Visit ends with the loader done but the controller not yet aware of it, so one more
        // frame is needed before the logo or title steps begin.
        Visit(logo);
        Step();  // loaded; the logo's first step or the title's step 0
        if (logo) {
            // The fake never ends a script by itself, so each logo object is ended by hand. One
            // frame then notices the end and the next one starts what follows, hence the two
            // frames each time.
            fake.End("CorpLogo_Morvane");
            Step(2);  // the maker's logo ends; the second logo begins
            fake.End("CorpLogo");
            Step(2);  // the second logo ends; the last logo step ends at once
        }
        ASSERT_EQ(title.GetState(), TSC::kStateTitle);
        // The title would stay in its waiting step without this, since no viewer runs here to
        // report the stage as ready.
        title.SetBackgroundReady();
        Step(3);  // step 0 ends, step 1 ends, step 2's frame 0
        Step();   // no fade runs: step 2 ends
        ASSERT_EQ(title.GetTitleStep(), TSC::kStepIntro);
        Step();   // the intro's frame 0
    }
    void ToPrompt()
    {
        // Leaves the title at the start of the prompt with the prompt's frame 0 still to run.
        // Tests that press keys step once more first, because that frame arms the decide and exit
        // modes.
        ToIntro(false);
        Step(TSC::kIntroFrames);
        ASSERT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    }

    FakeTitleServices fake;
    plat::FakeClock clock{5000000};
    RecordingBackground background;
    TSC title;
    int32_t savedAgreement = 0;
    CharaRecord savedRecords[CharaDataTable::kRecordCount];
    int32_t savedScene = 0;
    int32_t savedMenuPad = 0;
    NetworkFlow::State flow;
};

// ---- The logo --------------------------------------------------------------------------------

TEST_F(TitleSequenceTest, LogoStartsWithTheMakersLogoAndItsVoiceFiftyFourFramesIn)
{
    // The single step is frame 0 of the maker's logo, the next 53 are frames 1 to 53 and stay
    // silent, and the voice is played in frame 54. Its length can therefore still be set after the
    // logo has started.
    Visit(true);
    Step();
    EXPECT_EQ(title.GetLogoStep(), 1);
    EXPECT_EQ(fake.created, (std::vector<std::string>{"CorpLogoBack", "CorpLogo_Morvane"}));
    EXPECT_EQ(fake.fades, std::vector<std::string>{"inall 1"});
    EXPECT_EQ(GetGameState()->sceneId, 3);
    fake.cueLengths["morvane_c0.wav"] = 90;
    Step(53);
    EXPECT_TRUE(fake.voices.empty());
    Step();
    ASSERT_EQ(fake.voices.size(), 1u);
    EXPECT_EQ(fake.voices[0], "morvane_c0.wav");
    // The countdown takes the length reported for the cue.
    EXPECT_EQ(title.GetVoiceCountdown(), 90);
}

TEST_F(TitleSequenceTest, MakersLogoCannotBeSkipped)
{
    // Both skip keys are held for 200 frames, far beyond the thirty frames after which a skip is
    // accepted elsewhere, yet neither the step nor the fades change.
    Visit(true);
    Step();
    Press(0, TSC::kKeyDecide);
    Press(0, TSC::kKeyStart);
    Step(200);
    EXPECT_EQ(title.GetLogoStep(), 1);
    EXPECT_TRUE(std::find(fake.fades.begin(), fake.fades.end(), "outsub 30") == fake.fades.end());
    // The step ends when its object's script ends.
    fake.End("CorpLogo_Morvane");
    Step();
    // The frame that notices the ended script only sets the counter back to 0; the second logo's
    // object appears in the frame after it.
    EXPECT_EQ(title.GetFrame(), 0);
    Step();
    EXPECT_EQ(title.GetLogoStep(), 2);
    EXPECT_NE(fake.IdOf("CorpLogo"), 0);
    // The logo background stays.
    EXPECT_NE(fake.IdOf("CorpLogoBack"), 0);
}

TEST_F(TitleSequenceTest, SecondLogoSkipsOnlyFromItsThirtiethFrameWithAFade)
{
    // The two frames after the end of the maker's logo include the second logo's first frame.
    // Step(28) thus stops at its 29th frame, without a fade, and the single step after it is the
    // 30th, where the held key is taken.
    Visit(true);
    Step();
    fake.End("CorpLogo_Morvane");
    Step(2);
    ASSERT_EQ(title.GetLogoStep(), 2);
    Press(1, TSC::kKeyStart);  // any connected pad
    Step(28);
    EXPECT_FALSE(title.IsFadingOut()) << title.GetFrame();
    Step();
    EXPECT_TRUE(title.IsFadingOut()) << title.GetFrame();
    EXPECT_EQ(fake.fades.back(), "outsub 30");
    Release();
    // Asking for a fade does not make the fake report one, so the test marks kind 1 as running
    // itself. The logo stays for as long as that lasts and is deleted in the first frame after it.
    fake.running.insert(1);
    Step(10);
    EXPECT_EQ(title.GetLogoStep(), 2);
    fake.running.clear();
    Step();
    EXPECT_EQ(fake.IdOf("CorpLogo"), 0);
    EXPECT_EQ(fake.fades.back(), "insub 30");
    EXPECT_FALSE(title.IsFadingOut());
}

TEST_F(TitleSequenceTest, SkipIgnoresPressesDuringTheFirstThirtyFrames)
{
    // Sets state and frame directly, without a visit, to test both sides of the limit: 29 refuses
    // and 30 accepts. With no pad connected the same key press is ignored.
    Press(0, TSC::kKeyDecide);
    title.SetState(TSC::kStateLogo, 29);
    EXPECT_FALSE(title.IsSkipPressed());
    title.SetState(TSC::kStateLogo, 30);
    EXPECT_TRUE(title.IsSkipPressed());
    fake.connected.clear();
    EXPECT_FALSE(title.IsSkipPressed());
}

TEST_F(TitleSequenceTest, MissingLogoObjectsEndTheirStepsAtOnce)
{
    // A refused object has id 0, which is never alive, so a logo step takes it for one that has
    // already ended. Six frames are enough to reach the title, which then waits because the
    // background was never reported ready.
    fake.refused = {"CorpLogo_Morvane", "CorpLogo"};
    Visit(true);
    Step(6);
    EXPECT_EQ(title.GetState(), TSC::kStateTitle);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepWaitBackground);
}

// ---- The title screen ------------------------------------------------------------------------

TEST_F(TitleSequenceTest, ReturnToTheTitleShowsNoLogo)
{
    // With the title preset no object is created at all, and the only fade is the one of zero
    // frames that shows the screen.
    Visit(false);
    Step();
    EXPECT_EQ(title.GetState(), TSC::kStateTitle);
    EXPECT_TRUE(fake.created.empty());
    EXPECT_EQ(fake.fades, std::vector<std::string>{"in 0"});
}

TEST_F(TitleSequenceTest, TitleWaitsForTheBackgroundThenShowsTheTitleLogo)
{
    // Twenty frames pass without progress although the background object already answers that it
    // is loaded; only SetBackgroundReady releases the step.
    Visit(false);
    Step(20);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepWaitBackground);
    title.SetBackgroundReady();
    Step(3);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepShowTitle);
    const int32_t logo = fake.IdOf("TitleVanto");
    ASSERT_NE(logo, 0);
    EXPECT_EQ(fake.layers[logo], 141);
    EXPECT_EQ(GetGameState()->sceneId, 5);
    // While a fade runs the step waits.
    fake.running.insert(0);
    Step(5);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepShowTitle);
    fake.running.clear();
    // The show step is left in the first frame in which fade kind 0 no longer runs.
    Step();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepIntro);
}

TEST_F(TitleSequenceTest, IntroEndsAfterEightyFramesAndSendsTitleStop)
{
    // Comes through the logo so that a logo background really exists before its removal is
    // checked.
    ToIntro(true);
    EXPECT_EQ(fake.IdOf("CorpLogoBack"), 0);
    EXPECT_EQ(background.events, std::vector<std::string>{"title_stop"});
    EXPECT_TRUE(title.GetCharacters()->IsVisible());
    // ToIntro has already run the intro's frame 0. These steps cover frames 1 to kIntroFrames - 1
    // and stay in the intro, and the next frame leaves it.
    Step(TSC::kIntroFrames - 1);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepIntro);
    Step();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
}

TEST_F(TitleSequenceTest, DecideDuringTheIntroGoesToThePromptAtOnce)
{
    ToIntro(false);
    // Makes sure the character is there before the key press, so that its absence afterwards is an
    // effect of the press.
    ASSERT_NE(title.GetCharacters()->GetUICharacter(0), nullptr);
    Step(10);
    Press(0, TSC::kKeyDecide);
    Step();
    Release();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    EXPECT_EQ(title.GetCharacters()->GetUICharacter(0), nullptr);
    const int32_t logo = fake.IdOf("TitleVanto");
    // Tag 2 with script 1 on the title logo marks the skipped intro.
    EXPECT_EQ(fake.tagged.back(), (FakeTitleServices::Tagged{logo, 2, 1}));
    EXPECT_EQ(fake.se, std::vector<std::string>{"se000.wav"});
}

TEST_F(TitleSequenceTest, PromptTakesDecideOnPadZeroOnly)
{
    // Three conditions are tried in turn: the right key on pad 1, pad 0 while no player owns it,
    // and pad 0 owned by player 3. Only the last one decides.
    ToPrompt();
    Step();  // the prompt's frame 0: the title call, the modes armed
    EXPECT_EQ(title.GetPolicyMode(), TSC::kPolicyPrompt);
    EXPECT_EQ(title.GetExitConfirm(), TSC::kExitArmed);
    Press(1, TSC::kKeyDecide);
    Step(5);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    Release();
    // Pad 0 must be one player's pad.
    fake.pads[0] = 2;
    Press(0, TSC::kKeyDecide);
    Step(5);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    // The key from the previous try is still held, so giving pad 0 to player 3 is the only change
    // needed. The menu pad is set to 3 beforehand so that the 0 read afterwards proves it was
    // written, with the pad and not the player.
    fake.pads[3] = 0;
    GetGameState()->menuPad = 3;
    Step();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepDecided);
    EXPECT_EQ(GetGameState()->menuPad, 0);
    EXPECT_EQ(fake.se, (std::vector<std::string>{"se007.wav", "se3010.wav"}));
    EXPECT_EQ(title.GetPolicyMode(), TSC::kPolicyOff);
    EXPECT_EQ(title.GetExitConfirm(), TSC::kExitOff);
}

// An accepted invitation counts as decide; while the invitation waits for the restarted
// screens, the title tells it they are up (request 3).
TEST_F(TitleSequenceTest, AcceptedInvitationCountsAsDecide)
{
    // Each of the three invitation states decides without any key. Only kInviteChoosePad leaves
    // the request queue empty, read as 0; the two accepted states queue the request that the
    // screens are ready.
    for (const int32_t state : {int32_t(NetworkFlow::kInviteChoosePad), int32_t(NetworkFlow::kInviteAccepted),
                                int32_t(NetworkFlow::kInviteAcceptedCommandLine)}) {
        NetworkFlow::ResetForTests();
        ToPrompt();
        Step();
        NetworkFlow::GetInstance().invitationState = state;
        NetworkFlow::GetInstance().invitationPending = 1;
        Step();
        EXPECT_EQ(title.GetTitleStep(), TSC::kStepDecided) << state;
        EXPECT_EQ(NetworkFlow::PopRequest(), state == NetworkFlow::kInviteChoosePad ? 0 : NetworkFlow::kRequestInviteScreensReady)
            << state;
        // The same controller goes through all three passes, so it is torn down and reset before
        // the next visit.
        title.Teardown();
        title.ResetState();
    }
    NetworkFlow::ResetForTests();
}

TEST_F(TitleSequenceTest, AReturnForAnAcceptedInvitationStartsTheTitleOnAtOnceAndOnlyOnce)
{
    ToPrompt();
    Step();
    // The fixture restores the scene id and the menu pad but not the next scene, so this test
    // keeps and restores that itself.
    const int32_t next = GetGameState()->nextScene;
    NetworkFlow::StartReturnForInvite();
    EXPECT_EQ(GAME_CETCManager::GetInstance().titleStart.mode, GAME_CETCManager::kTitleStartOnline);
    EXPECT_EQ(GAME_CETCManager::GetInstance().titleStart.word, 0);
    EXPECT_EQ(GetGameState()->nextScene, kSceneTitleLoop5);
    Step();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepDecided);
    // The start mode is cleared as it is taken, so the same return cannot decide a later prompt
    // again.
    EXPECT_EQ(GAME_CETCManager::GetInstance().titleStart.mode, 0) << "taken";
    GetGameState()->nextScene = next;
}

TEST_F(TitleSequenceTest, PromptBlinksOnItsThirtySixthFrame)
{
    ToPrompt();
    const int32_t logo = fake.IdOf("TitleVanto");
    // The prompt's frame 0 starts script 0 on the logo. The following kPromptBlinkFrame steps end
    // exactly in the frame that starts script 1, so the last recorded call is the blink.
    Step();
    EXPECT_EQ(fake.tagged.back(), (FakeTitleServices::Tagged{logo, 1, 0}));
    Step(TSC::kPromptBlinkFrame);
    EXPECT_EQ(fake.tagged.back(), (FakeTitleServices::Tagged{logo, 1, 1}));
}

TEST_F(TitleSequenceTest, HundredFrameTitleCallStartsTheMusicAtHundredAndTheBackgroundAtThirtyFive)
{
    fake.cueLengths["titlecall_c0.wav"] = 100;
    ToPrompt();
    // Drops the "title_stop" sent by the intro, so that the first event seen in the loop belongs
    // to the prompt.
    background.events.clear();
    Step();  // the call
    ASSERT_EQ(fake.voices.back(), "titlecall_c0.wav");
    // For a call of 100 frames this is 121 % 86 = 35, the frame in which the background has to
    // start. The music follows at 100, when the call is over, 65 frames later.
    EXPECT_EQ(title.GetScoreOffset(), (100 + 21) % 86);
    int32_t startFrame = -1, musicFrame = -1;
    // Frames are counted from the one after the call. The loop runs 20 frames past the music, so a
    // second start of the music or a second background event would show in the checks below.
    for (int32_t frame = 1; frame <= 120; ++frame) {
        Step();
        if (startFrame < 0 && !background.events.empty())
            startFrame = frame;
        if (musicFrame < 0 && fake.musicStarts > 0)
            musicFrame = frame;
    }
    EXPECT_EQ(background.events, std::vector<std::string>{"title_start"});
    EXPECT_EQ(startFrame, 35);
    EXPECT_EQ(musicFrame, 100);
    EXPECT_EQ(fake.musicStarts, 1);
    EXPECT_TRUE(title.GetVisualTask()->IsRunning());
}

TEST_F(TitleSequenceTest, VoiceFallsBackToTheFirstRecordsCue)
{
    // Character 0 is out of the choice, but its cue still serves as the fallback: availability
    // limits the draw, not the replacement.
    fake.unavailable = {0};
    fake.randoms = {0};  // the first available candidate: 10
    fake.cueLengths["titlecall_c0.wav"] = 40;
    ToPrompt();
    fake.voices.clear();
    // Queued again because the choice of the title characters on the way to the prompt draws from
    // the same queue. Cue c10 has no length entry, so it fails and c0 is tried next.
    fake.randoms = {0};
    Step();
    EXPECT_EQ(fake.voices, (std::vector<std::string>{"titlecall_c10.wav", "titlecall_c0.wav"}));
    EXPECT_EQ(title.GetVoiceCountdown(), 40);
}

TEST_F(TitleSequenceTest, CharacterWithVariantsCallsOneOfTwoCues)
{
    for (const int32_t variant : {0, 1}) {
        fake.noneAvailable = false;
        // One controller serves both passes, so the visit of the pass before is ended here.
        title.Teardown();
        title.ResetState();
        fake.unavailable.clear();
        // Leaves character 89 as the only candidate, which makes the chosen voice certain.
        for (int32_t id : TSC::kCharacters)
            if (id != 89)
                fake.unavailable.insert(id);
        // The character's code c89 is followed by 0 and the variant's digit: titlecall_c8900.wav
        // for variant 0 and titlecall_c8901.wav for variant 1.
        const std::string cue = std::string("titlecall_c890") + char('0' + variant) + ".wav";
        fake.cueLengths[cue] = 20;
        ToPrompt();
        fake.voices.clear();
        // The call draws twice: first the candidate, where 0 is the only index, then the variant.
        fake.randoms = {0, variant};
        Step();
        ASSERT_FALSE(fake.voices.empty());
        EXPECT_EQ(fake.voices[0], cue);
    }
}

TEST_F(TitleSequenceTest, LogoVoiceLeavesOutTheCharactersWithoutALogoLine)
{
    // Four characters stay available. With false, 72, 89 and 125 are left out and 13 remains
    // alone, so the draw cannot matter; with true, index 2 is 89.
    fake.unavailable.clear();
    for (int32_t id : TSC::kCharacters)
        if (id != 72 && id != 125 && id != 89 && id != 13)
            fake.unavailable.insert(id);
    EXPECT_EQ(title.PickVoiceCharacter(false), 13);
    // The title call takes them all: 13, 72, 89, 125 in table order.
    fake.randoms = {2};
    EXPECT_EQ(title.PickVoiceCharacter(true), 89);
    // With nobody available both choices fall back to character 0 and do not fail.
    fake.noneAvailable = true;
    EXPECT_EQ(title.PickVoiceCharacter(false), 0);
    EXPECT_EQ(title.PickVoiceCharacter(true), 0);
}

// ---- Exit confirmation and quit --------------------------------------------------------------

TEST_F(TitleSequenceTest, CancelOpensTheExitPopupOnlyAtThePrompt)
{
    ToIntro(false);
    Press(0, TSC::kKeyCancel);
    Step(5);
    EXPECT_EQ(fake.popupOpens, 0);
    Release();
    // Five intro frames have already passed, so these steps run five frames into the prompt. The
    // exit mode is therefore armed without the extra step that other tests take.
    Step(TSC::kIntroFrames);
    ASSERT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    Press(0, TSC::kKeyCancel);
    Step();
    EXPECT_EQ(fake.popupOpens, 1);
    EXPECT_EQ(title.GetExitConfirm(), TSC::kExitShown);
    Release();
    // While the window is up, decide does nothing.
    Press(0, TSC::kKeyDecide);
    Step(3);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
    Release();
    // "No": the window closes and the prompt listens again.
    fake.popupShowing = false;
    fake.popupAnswer = 0;
    Step();
    EXPECT_EQ(title.GetExitConfirm(), TSC::kExitArmed);
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepPrompt);
}

TEST_F(TitleSequenceTest, CancelAfterDecideOpensNothing)
{
    // Cancel worked at the prompt, but the decision switches the exit mode off, so the same key
    // held for three frames of the decided step opens nothing.
    ToPrompt();
    Step();
    Press(0, TSC::kKeyDecide);
    Step();
    Release();
    ASSERT_EQ(title.GetTitleStep(), TSC::kStepDecided);
    Press(0, TSC::kKeyCancel);
    Step(3);
    EXPECT_EQ(fake.popupOpens, 0);
}

TEST_F(TitleSequenceTest, YesFadesOutForFifteenFramesAndQuits)
{
    ToPrompt();
    Step();
    Press(0, TSC::kKeyCancel);
    Step();
    Release();
    fake.popupShowing = false;
    // An answer of 1 is the "yes" that leads to the quit step; 0 only closes the window.
    fake.popupAnswer = 1;
    Step();
    EXPECT_EQ(title.GetTitleStep(), TSC::kStepQuit);
    EXPECT_EQ(title.GetPolicyMode(), TSC::kPolicyOff);
    // The confirmation runs after the step's frame was counted: the quit step's frame 0 is
    // the frame after next.
    Step(2);
    EXPECT_EQ(fake.fades.back(), "out 15");
    // Sound slots 5 and 21 go down to 0 percent over the same 15 frames as the picture.
    EXPECT_EQ(fake.soundFades, (std::vector<FakeTitleServices::SoundFade>{{5, 0, 15}, {21, 0, 15}}));
    // Frame 0 has started the fades and these are frames 1 to 14, still without a quit. The quit
    // comes in frame 15, once the fade has had its full length.
    Step(14);
    EXPECT_EQ(fake.quits, 0);
    Step();
    EXPECT_EQ(fake.quits, 1);
}

// ---- Policy and hand-over --------------------------------------------------------------------

TEST_F(TitleSequenceTest, AgreedPolicyEndsTheTitleAndFinishesThirtyFramesLater)
{
    fake.cueLengths["titlecall_c0.wav"] = 10;
    ToPrompt();
    Step();
    Press(0, TSC::kKeyDecide);
    Step();
    Release();
    const int32_t logo = fake.IdOf("TitleVanto");
    Step();
    EXPECT_EQ(fake.tagged.back(), (FakeTitleServices::Tagged{logo, 1, 2}));
    // The step before was the decided step's frame 0, so this reaches frame kDecidedFrames - 1,
    // the last one that stays; the next frame moves on to the policy.
    Step(TSC::kDecidedFrames - 1);
    ASSERT_EQ(title.GetTitleStep(), TSC::kStepDecided);
    Step();
    ASSERT_EQ(title.GetTitleStep(), TSC::kStepPolicy);
    EXPECT_EQ(title.GetPolicyMode(), TSC::kPolicyRunning);
    // Already agreed: the sequence ends within three frames and step 7 follows.
    int32_t frames = 0;
    // Limited to 10 frames so that a policy that never ends fails the test and does not hang it.
    while (title.GetTitleStep() == TSC::kStepPolicy && frames < 10) {
        Step();
        ++frames;
    }
    EXPECT_LE(frames, 4);
    ASSERT_EQ(title.GetTitleStep(), TSC::kStepLeave);
    // The watch runs after the step's frame was counted: step 7's frame 0 is the frame after
    // next.
    Step(2);
    ASSERT_FALSE(fake.soundFades.empty());
    EXPECT_EQ(fake.soundFades.back(), (FakeTitleServices::SoundFade{5, 0, 50}));
    EXPECT_EQ(fake.fades.back(), "outsub 30");
    bool done = false;
    int32_t n = 0;
    while (!done && n < 40) {
        // Update is called directly because its return value, true in the frame that finishes the
        // title, is what this loop waits for.
        done = title.Update();
        ++n;
    }
    EXPECT_EQ(n, 30);
    EXPECT_EQ(title.GetState(), TSC::kStateFinished);
    EXPECT_EQ(fake.IdOf("TitleVanto"), 0);
    EXPECT_EQ(fake.stopAll, 1);
}

TEST_F(TitleSequenceTest, LeavingPresetsTheNextVisitAtTheTitleScreen)
{
    ToPrompt();
    Step();
    // Teardown removes the members, and LeaveForNextVisit then presets the state. The checks cover
    // both: no member is left, no object or popup is left in the fake, and the title starts from
    // step 0.
    title.Teardown();
    title.LeaveForNextVisit();
    EXPECT_EQ(title.GetState(), TSC::kStateTitle);
    EXPECT_EQ(title.GetFrame(), 0);
    EXPECT_EQ(title.GetTitleStep(), 0);
    EXPECT_EQ(title.GetPolicyMode(), 0);
    EXPECT_EQ(title.GetExitConfirm(), 0);
    EXPECT_EQ(title.GetCharacters(), nullptr);
    EXPECT_EQ(title.GetVisualTask(), nullptr);
    EXPECT_FALSE(fake.popupExists);
    EXPECT_TRUE(fake.objects.empty());
}

TEST_F(TitleSequenceTest, DebugMenuPresetsTheTitleWithOrWithoutTheLogo)
{
    // The debug menu acts on the shared controller, not on the fixture's own, so this test resets
    // it and restores the next scene by hand.
    TSC& shared = GetTitleSequenceController();
    const int32_t next = GetGameState()->nextScene;
    RequestTitleFromDebugMenu(false);
    EXPECT_EQ(shared.GetState(), TSC::kStateTitle);
    EXPECT_EQ(shared.GetTitleStep(), 0);
    // The requested scene tells the two starts apart: 5 goes straight to the title and 3 begins
    // with the logo, the same ids that the game state shows during those phases.
    EXPECT_EQ(GetGameState()->nextScene, 5);
    EXPECT_EQ(fake.fades, std::vector<std::string>{"outsub 1"});
    RequestTitleFromDebugMenu(true);
    EXPECT_EQ(shared.GetState(), TSC::kStateLogo);
    EXPECT_EQ(shared.GetFrame(), 0);
    EXPECT_EQ(GetGameState()->nextScene, 3);
    shared.ResetState();
    GetGameState()->nextScene = next;
}

// ---- Title characters ------------------------------------------------------------------------

TEST_F(TitleSequenceTest, TwoTitleCharactersAreAlwaysDistinct)
{
    // Action 0, two characters (70 or more), then candidate 3 twice: the second pick is the
    // one that took the first one's place.
    fake.randoms = {0, 99, 3, 3};
    ToIntro(false);
    TitleCharacterSet* set = title.GetCharacters();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsCharacterShown(0));
    EXPECT_TRUE(set->IsCharacterShown(1));
    const int32_t first = set->GetTitleCharacter(0)->GetCharacterId();
    const int32_t second = set->GetTitleCharacter(1)->GetCharacterId();
    EXPECT_EQ(first, TSC::kCharacters[3]);
    // The picked entry is replaced by the last one, and the list gets shorter. After index 3 is
    // taken, entry 24 stands at index 3, so drawing 3 again yields entry 24 and not the same
    // character twice.
    EXPECT_EQ(second, TSC::kCharacters[24]);
    EXPECT_NE(first, second);
}

TEST_F(TitleSequenceTest, NoAvailableCharacterShowsCharacterZero)
{
    fake.noneAvailable = true;
    // The 99 asks for two characters, but with no candidates only the first place is filled, with
    // character 0, and the second stays hidden.
    fake.randoms = {0, 99};
    ToIntro(false);
    TitleCharacterSet* set = title.GetCharacters();
    EXPECT_TRUE(set->IsCharacterShown(0));
    EXPECT_FALSE(set->IsCharacterShown(1));
    EXPECT_EQ(set->GetTitleCharacter(0)->GetCharacterId(), 0);
}

TEST_F(TitleSequenceTest, ActionTypesByTheDrawnNumber)
{
    // Tests both ends of each range: 0 to 49, 50 to 64, 65 to 79, 80 to 94 and 95 to 99. Out of
    // 100 numbers the types 0 to 4 thus get 50, 15, 15, 15 and 5.
    const struct {
        int32_t r, type;
    } rows[] = {{0, 0}, {49, 0}, {50, 1}, {64, 1}, {65, 2}, {79, 2}, {80, 3}, {94, 3}, {95, 4}, {99, 4}};
    for (const auto& row : rows)
        EXPECT_EQ(TitleCharacterSet::PickActionType(row.r), row.type) << row.r;
}

TEST_F(TitleSequenceTest, CharacterLoaderIsLoadedOneFrameLate)
{
    TitleCharacterLoader loader;
    EXPECT_TRUE(loader.IsLoaded());  // idle
    loader.Start();                  // not enabled: nothing
    EXPECT_EQ(loader.GetState(), TitleCharacterLoader::kIdle);
    loader.Enable();
    loader.Start();
    EXPECT_EQ(loader.GetState(), TitleCharacterLoader::kLoading);
    // IsLoaded is more than a query: this call moves the loader from loading to loaded but still
    // answers false, and only the next call answers true. This is why Visit needs two updates.
    EXPECT_FALSE(loader.IsLoaded());  // every read done in this frame: not yet
    EXPECT_EQ(loader.GetState(), TitleCharacterLoader::kLoaded);
    EXPECT_TRUE(loader.IsLoaded());
}

TEST_F(TitleSequenceTest, SixtyOneFramesWithoutCharactersAfterBothLeaveTheScreen)
{
    TitleCharacterSet set;
    set.Create();
    set.SetupCharacter(0);
    set.SetupCharacter(1);
    set.SetCharacter(0, 0);
    set.SetCharacter(1, 10);
    float edge = 100.0f;
    // Both callbacks capture local variables by reference, so changing edge moves the characters
    // on or off the screen for the next Update, without any real drawing.
    set.SetRightEdgeQuery([&edge](const float*) { return edge; });
    int32_t rechosen = 0;
    set.SetRechoose([&rechosen] { ++rechosen; });
    set.Update();
    EXPECT_EQ(set.GetOffscreenCount(), 0);
    edge = -100.0f;  // both are far beyond the right edge
    // The first update off the screen makes the count 1 and 59 more make it 60, still without a
    // new choice. The 61st calls the callback once and sets the count back to 0.
    set.Update();
    EXPECT_EQ(set.GetOffscreenCount(), 1);
    for (int32_t i = 0; i < 59; ++i)
        set.Update();
    EXPECT_EQ(set.GetOffscreenCount(), 60);
    EXPECT_EQ(rechosen, 0);
    set.Update();
    EXPECT_EQ(rechosen, 1);
    EXPECT_EQ(set.GetOffscreenCount(), 0);
    set.Release();
}

TEST_F(TitleSequenceTest, RechooseActsOnlyFromTitleStepTwo)
{
    Visit(false);
    Step();
    // A choice of characters draws random numbers, so an unchanged number of draws shows that the
    // call did nothing this early in the title.
    const size_t before = fake.draws.size();
    title.RechooseCharacters();
    EXPECT_EQ(fake.draws.size(), before);
}

// ---- Effects ---------------------------------------------------------------------------------

TEST_F(TitleSequenceTest, EffectManagerIsEnabledWhenTheCharactersAssetsAreLoaded)
{
    Visit(false);
    Step();
    // The effect manager exists from the start of the visit but stays without its celebration
    // effect and not set up. Both change within the three frames after the background is ready.
    ASSERT_NE(title.GetEffects(), nullptr);
    EXPECT_FALSE(title.GetEffects()->GetCelebration() != 0);
    EXPECT_FALSE(title.GetEffects()->IsSetUp());
    title.SetBackgroundReady();
    Step(3);
    EXPECT_TRUE(title.GetEffects()->GetCelebration() != 0);
    EXPECT_TRUE(title.GetEffects()->IsSetUp());
}

} // namespace
