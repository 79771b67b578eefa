/*
 * Runs one visit to the title, frame by frame: the logos, the title screen with its voice, music
 * and walking characters, the agreements, and then the way on or out. Setup makes the parts,
 * Update drives them and returns true once the visit has finished, and Teardown gives them up.
 * Nothing but the effects moves until the character loader is done; after that either the logo or
 * the title steps run, the latter followed by the watches on the agreements and the exit popup. A
 * title step ends by setting m_titleStep and a frame of -1, which the count at the end of
 * UpdateTitle turns into 0, so each step's frame-0 work runs once.
 */
#include "TZSrc/Title/TitleSequenceController.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "QXLib/System/QX_CApplication.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowInvitation.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/System/QX_SystemManager.h"
#include "TZSrc/Title/TitleCharacterLoader.h"
#include "TZSrc/Title/TitleCharacterSet.h"
#include "TZSrc/Title/TitleEffectManager.h"
#include "TZSrc/Title/TitleSequenceServices.h"
#include "TZSrc/Title/TitleVisualTask.h"
#include "TZSrc/Title/game_PrivacyPolicySequence.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_Sprite.h"
#include "platform/Math.h"

using Scene::Common::UI::game_CommonIcon;
using Scene::Title::game_PrivacyPolicySequence;

// Both the voices and the large characters are picked from this table. It lacks 126, which the
// character set lists among its candidates, so that character is not chosen here.
const int32_t TitleSequenceController::kCharacters[kCharacterCount] = {0, 10, 13, 20, 60, 1,  17, 55, 58, 73, 2,  6, 12,
                                                                      16, 72, 7, 8,  43, 82, 89, 5,  56, 66, 67, 125};

namespace {

ITitleSequenceServices& Services() { return GetTitleSequenceServices(); }

constexpr int32_t kFadeBlack = 0;
constexpr int32_t kFadeWhite = 1;
constexpr int32_t kSkipFadeFrames = 30;
constexpr int32_t kQuitFadeFrames = 15;
constexpr int32_t kMusicFadeFrames = 50;
constexpr int32_t kMusicSoundSlot = 5;
constexpr int32_t kVoiceSoundSlot = 21;
constexpr int32_t kTitleLogoLayer = 141;
constexpr int32_t kFooterLayer = 137;
constexpr int32_t kPolicyLayer = 142;
constexpr int32_t kFooterIcon = 2;
constexpr float kFooterOffsetY = -980.0f;
constexpr int32_t kIconOk = 1;
constexpr int32_t kSceneLogo = 3;
constexpr int32_t kSceneTitle = 5;
// Tags and script entries of the title logo's objects.
constexpr int32_t kTagPrompt = 1;
constexpr int32_t kTagIntro = 2;
// The logo voice leaves these out: they have no maker-logo line.
constexpr int32_t kNoLogoVoice[] = {72, 125, 89};
// The character whose title call comes in two variants.
constexpr int32_t kVariantCharacter = 89;
constexpr size_t kCueCapacity = 32;

// The title's steps on stderr, so that a run can be followed (the end-to-end tests read them).
void Note(const char* what) { TitleSequenceNote(what); }

} // namespace

// With the loop's frame count, so that pictures of a run can be asked for by frame.
void TitleSequenceNote(const char* what)
{
    const QX_SystemManager* system = GetSystemManager();
    const QX_CApplication* application = system ? system->GetApplication() : nullptr;
    if (application)
        std::fprintf(stderr, "title: %s (frame %u)\n", what, application->GetFrameCount());
    else
        std::fprintf(stderr, "title: %s\n", what);
}

namespace {

const char* CharacterCode(int32_t id)
{
    // An id without a record gives an empty code, so the cue name becomes for example
    // "morvane_.wav" and it is left to PlayVoice to report whether it could play.
    const CharaRecord* record = GetCharaDataTable()->GetRecord(id);
    return record ? record->code : "";
}

} // namespace

TitleSequenceController::TitleSequenceController() = default;

TitleSequenceController::~TitleSequenceController() = default;

// ---- Entry presets -------------------------------------------------------------------------

void TitleSequenceController::SetState(uint8_t state, int32_t frame)
{
    m_state = state;
    m_frame = frame;
}

void TitleSequenceController::ResetState()
{
    // Clears counters and flags only. The loader, characters, effects and object ids stay as they
    // are until Teardown.
    m_state = m_loadStep = m_logoStep = m_titleStep = m_policyMode = m_exitConfirm = 0;
    m_frame = m_voiceCountdown = m_scoreOffset = m_musicStarted = 0;
    m_fadingOut = m_fadingOut2 = m_backgroundReady = 0;
}

void TitleSequenceController::PresetLogo() { SetState(kStateLogo, 0); }

void TitleSequenceController::PresetTitleScreen()
{
    SetState(kStateTitle, 0);
    m_titleStep = kStepWaitBackground;
    ClearPromptModes();
}

void TitleSequenceController::ClearPromptModes()
{
    m_policyMode = kPolicyOff;
    m_exitConfirm = kExitOff;
}

// The next visit opens on the title screen and skips the logos, because Setup does not touch the
// state set here.
void TitleSequenceController::LeaveForNextVisit() { PresetTitleScreen(); }

// ---- One visit -----------------------------------------------------------------------------

void TitleSequenceController::Setup()
{
    // m_state and m_titleStep are left alone on purpose of order: a preset made before Setup
    // decides whether the visit opens with the logos or the title.
    m_frame = 0;
    m_loadStep = kLoadStart;
    m_logoStep = 0;
    m_fadingOut = m_fadingOut2 = m_backgroundReady = m_musicStarted = 0;
    // An id of 0 stands for "no object" in every entry. The list is empty before Setup and after
    // Teardown, so the entry functions then fail their range check and return without creating or
    // deleting.
    m_objectIds.assign(kObjCount, 0);
    m_characterLoader = std::make_unique<TitleCharacterLoader>();
    m_characterLoader->Enable();
    m_characters = std::make_unique<TitleCharacterSet>();
    m_characters->Create();
    // The set stays hidden while the logos run and the assets load; the intro step shows it.
    m_characters->SetVisible(0);
    m_effects = std::make_unique<TitleEffectManager>();
    m_effects->Init();
    // The out-game stage's back objects find the running title's manager there.
    SetTitleEffectManager(m_effects.get());
    m_characters->ConnectEffects(m_effects.get());
    m_footer = Scene::Common::UI::MakeOneGuideFooter(kFooterOffsetY, "GB_End", kFooterIcon);
    Services().CreateExitPopup();
}

void TitleSequenceController::CreatePolicySequence()
{
    // Has to be called before the player decides: without the sequence StartPolicySequence returns
    // at once, and the policy step has no agreement that could move it on to leaving.
    m_policy = std::make_unique<game_PrivacyPolicySequence>();
    m_policy->Load();
}

void TitleSequenceController::Teardown()
{
    for (int32_t& id : m_objectIds) {
        Services().DeleteObject(id);
        id = 0;
    }
    m_objectIds.clear();
    m_icon.reset();
    if (m_characterLoader) {
        m_characterLoader->Unload();
        m_characterLoader.reset();
    }
    if (m_characters) {
        m_characters->Release();
        m_characters.reset();
    }
    if (m_footer) {
        m_footer->Reset();
        m_footer.reset();
    }
    m_policy.reset();
    Services().DeleteExitPopup();
    // The visual task and the characters were given a plain pointer to the effect manager, so both
    // go before it does.
    TitleVisualTask::Destroy(m_visual);
    m_visual = nullptr;
    if (m_effects) {
        // The shared slot is cleared only while it still names this manager, so that another one
        // registered since is not lost.
        if (GetTitleEffectManager() == m_effects.get())
            SetTitleEffectManager(nullptr);
        m_effects->Release();
        m_effects.reset();
    }
}

void TitleSequenceController::SetVisualTask(TitleVisualTask* visual)
{
    // The task belongs to the controller from here on, as Teardown destroys it through this
    // pointer. Called before Setup, this passes it a null effect manager; ConnectManagers passes
    // the manager again.
    m_visual = visual;
    if (m_visual)
        m_visual->SetEffectManager(m_effects.get());
}

void TitleSequenceController::ConnectManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera)
{
    if (m_effects)
        m_effects->SetResourceManager(resources);
    if (m_visual)
        m_visual->SetEffectManager(m_effects.get());
    if (m_characters)
        m_characters->ConnectManagers(resources, camera, m_effects.get());
}

int32_t TitleSequenceController::GetObjectId(int32_t entry) const
{
    return entry >= 0 && size_t(entry) < m_objectIds.size() ? m_objectIds[size_t(entry)] : 0;
}

int32_t TitleSequenceController::CreateObjectEntry(int32_t entry, const char* name)
{
    // A negative entry turns into a huge unsigned value and fails the same test. A filled entry is
    // kept and its id returned, so repeated calls make one object; if creation gave 0, the next
    // call tries again.
    if (size_t(entry) >= m_objectIds.size())
        return 0;
    if (m_objectIds[size_t(entry)] == 0)
        m_objectIds[size_t(entry)] = Services().CreateObject(name);
    return m_objectIds[size_t(entry)];
}

void TitleSequenceController::DeleteObjectEntry(int32_t entry)
{
    if (size_t(entry) >= m_objectIds.size())
        return;
    Services().DeleteObject(m_objectIds[size_t(entry)]);
    m_objectIds[size_t(entry)] = 0;
}

void TitleSequenceController::CountFrame()
{
    // Stops at the largest value: the prompt can stay open without limit, and a signed overflow
    // would be undefined.
    if (m_frame < INT_MAX)
        ++m_frame;
}

// ---- The frame -----------------------------------------------------------------------------

bool TitleSequenceController::Update()
{
    if (m_effects && m_effects->GetCelebration() != 0)
        m_effects->Update();
    if (m_loadStep == kLoadStart) {
        if (m_characterLoader)
            m_characterLoader->Start();
        m_loadStep = kLoadWait;
        return false;
    }
    // When loading has finished, control falls through and the logo or title runs in this same
    // frame.
    if (m_loadStep == kLoadWait) {
        if (m_characterLoader && !m_characterLoader->IsLoaded())
            return false;
        m_loadStep = kLoadDone;
    }
    if (m_state == kStateLogo) {
        UpdateLogo();
    } else if (m_state == kStateTitle) {
        // UpdateTitle goes first and counts the frame; the two watches after it may then replace
        // the step it has chosen.
        UpdateTitle();
        UpdatePolicyWatch();
        UpdateExitConfirm();
        if (m_characters)
            m_characters->Update();
    }
    return m_state == kStateFinished;
}

void TitleSequenceController::UpdateLogo()
{
    // Each logo starts at frame 0: step 1 is the maker's logo, step 2 the second one. Step 3 has
    // no logo of its own and becomes 4 at once, and the end of step 4 leads to the title.
    if (m_frame == 0 && m_logoStep < 4) {
        ++m_logoStep;
        if (m_logoStep == 1) {
            CreateObjectEntry(kObjLogoBack, "CorpLogoBack");
            CreateObjectEntry(kObjMakerLogo, "CorpLogo_Morvane");
            Services().FadeInAll(1);
        } else if (m_logoStep == 2) {
            CreateObjectEntry(kObjLogo, "CorpLogo");
        } else if (m_logoStep == 3) {
            m_logoStep = 4;
        }
        GetGameState()->sceneId = kSceneLogo;
    } else if (m_logoStep == 1 && m_frame == kLogoVoiceFrame) {
        PlayLogoVoice();
    }
    CountFrame();
    bool ended = false;
    if (!m_fadingOut) {
        if (m_logoStep == 0)
            return;
        // The step number itself is used as the object entry, so the entry numbers of the two
        // logos must match their steps. A logo has ended when its script object is no longer
        // alive.
        if (!Services().IsObjectAlive(GetObjectId(m_logoStep))) {
            ended = true;
        } else if (m_logoStep != 1 && IsSkipPressed()) {
            // The maker's logo plays whole; the second logo may be cut short.
            Services().FadeOutSub(kSkipFadeFrames);
            m_fadingOut = 1;
        }
    } else if (!Services().IsFadeRunning(kFadeWhite)) {
        // After a skip the end of the fade counts, not the object's life; the object is deleted
        // below while the screen is covered, and the picture is then faded in again.
        ended = true;
    }
    if (!ended)
        return;
    DeleteObjectEntry(m_logoStep);
    if (m_logoStep >= 4) {
        m_titleStep = kStepWaitBackground;
        ClearPromptModes();
        m_state = kStateTitle;
        Note("the logo ended");
    }
    // Frame 0 makes the next call start the following logo, or the title's first step with its
    // fade-in.
    m_frame = 0;
    if (m_fadingOut) {
        Services().FadeInSub(kSkipFadeFrames);
        m_fadingOut = 0;
    }
}

void TitleSequenceController::UpdateTitle()
{
    switch (m_titleStep) {
    case kStepWaitBackground:
        // Waits for m_backgroundReady, which Setup clears, so each visit waits for its own
        // background.
        if (m_frame == 0)
            Services().FadeIn(0);
        if (m_backgroundReady) {
            m_titleStep = kStepWaitCharacters;
            m_frame = -1;
        }
        break;
    case kStepWaitCharacters:
        if (!m_characterLoader || m_characterLoader->IsLoaded()) {
            m_titleStep = kStepShowTitle;
            m_frame = -1;
        }
        break;
    case kStepShowTitle:
        if (m_frame == 0) {
            if (m_characters) {
                // The order matters: the assets come first, then SetupCharacter(0), which fills
                // the candidates' texture lists, and only then the choice, which gives the
                // characters looks from those lists.
                m_characters->LoadAssets();
                m_characters->SetupCharacter(0);
                m_characters->SetupCharacter(1);
            }
            ChooseTitleCharacters();
            if (GetObjectId(kObjTitleLogo) == 0 && CreateObjectEntry(kObjTitleLogo, "TitleVanto") != 0)
                Services().SetObjectRenderLayer(GetObjectId(kObjTitleLogo), kTitleLogoLayer);
            Services().FadeInAll(1);
            GetGameState()->sceneId = kSceneTitle;
            Note("title screen");
        } else if (!IsFading()) {
            m_fadingOut2 = 0;
            m_titleStep = kStepIntro;
            m_frame = -1;
        }
        break;
    case kStepIntro:
        if (m_frame == 0) {
            // The logo's backdrop is kept until the fade into the title has ended, and the
            // characters and the footer appear in the same frame in which it goes.
            DeleteObjectEntry(kObjLogoBack);
            if (m_characters)
                m_characters->SetVisible(1);
            if (m_footer)
                m_footer->SetVisible(true);
            if (m_visual)
                m_visual->Stop();
        }
        // The intro ends by itself after kIntroFrames or at a press. Only the press has to clear
        // up what is still moving: it releases the small characters and starts the logo's intro
        // script entry 1.
        if (m_frame >= kIntroFrames) {
            m_titleStep = kStepPrompt;
            m_frame = -1;
        } else if (int32_t pad = 0; IsStartPressed(&pad)) {
            if (m_characters)
                m_characters->ReleaseUICharacters();
            Services().StartTaggedScript(GetObjectId(kObjTitleLogo), kTagIntro, 1);
            Services().PlaySe("se000.wav");
            m_titleStep = kStepPrompt;
            m_frame = -1;
        }
        break;
    case kStepPrompt:
        // The first frame only sets things up: it plays the title call and arms the exit question.
        // Decide is read from the next frame on, so the press that cut the intro short is not
        // taken twice.
        if (m_frame == 0) {
            Services().StartTaggedScript(GetObjectId(kObjTitleLogo), kTagPrompt, 0);
            PlayTitleCall();
            m_policyMode = kPolicyPrompt;
            m_exitConfirm = kExitArmed;
        } else {
            // The music goes first because it counts down the voice frames that
            // StartScoreAnimation then tests. The decided and policy steps repeat this pair, since
            // the player may decide while the voice is still speaking.
            StartMusicAfterVoice();
            StartScoreAnimation();
            if (int32_t pad = 0; IsStartPressed(&pad)) {
                m_titleStep = kStepDecided;
                m_frame = -1;
                // The pad stays 0 when an invitation and not a key ended the prompt.
                GetGameState()->menuPad = pad;
                Services().PlaySe("se007.wav");
                Services().PlaySe("se3010.wav");
                ClearPromptModes();
                Note("decide pressed");
            } else if (m_frame == kPromptBlinkFrame) {
                Services().StartTaggedScript(GetObjectId(kObjTitleLogo), kTagPrompt, 1);
            }
        }
        break;
    case kStepDecided:
        ClearPromptModes();
        StartMusicAfterVoice();
        StartScoreAnimation();
        if (m_frame == 0)
            Services().StartTaggedScript(GetObjectId(kObjTitleLogo), kTagPrompt, 2);
        if (m_frame >= kDecidedFrames) {
            StartPolicySequence(true);
            Note("the agreements");
            m_titleStep = kStepPolicy;
            m_frame = -1;
        }
        break;
    case kStepPolicy:
        StartMusicAfterVoice();
        StartScoreAnimation();
        break;
    case kStepLeave:
        if (m_frame == 0) {
            Services().FadeSoundSlotVolume(kMusicSoundSlot, 0, kMusicFadeFrames);
            Services().FadeOutSub(kLeaveFrames);
        }
        if (m_frame == kLeaveFrames) {
            // Returns before the count below, because FinishTitle has already set the state and
            // the frame.
            FinishTitle();
            return;
        }
        break;
    case kStepQuit:
        if (m_frame == 0) {
            Services().FadeOut(kQuitFadeFrames);
            Services().FadeSoundSlotVolume(kMusicSoundSlot, 0, kQuitFadeFrames);
            Services().FadeSoundSlotVolume(kVoiceSoundSlot, 0, kQuitFadeFrames);
        }
        if (m_frame == kQuitFrames) {
            Note("quit");
            Services().Quit();
            return;
        }
        break;
    default:
        break;
    }
    // The footer's guide is updated from the intro to the decided step, the span in which the
    // title is on screen and not yet covered by the agreements.
    if (m_state == kStateTitle && m_titleStep >= kStepIntro && m_titleStep <= kStepDecided && m_footer)
        m_footer->Update();
    CountFrame();
    if ((m_fadingOut || m_fadingOut2) && !IsFading())
        m_fadingOut = m_fadingOut2 = 0;
}

void TitleSequenceController::FinishTitle()
{
    DeleteObjectEntry(kObjTitleLogo);
    Services().StopAllSound();
    Scene::VantoMainMenu::GetMainMenuController().ResetCursor();
    // From now on Update returns true on every call until a preset or reset changes the state.
    m_state = kStateFinished;
    m_frame = 0;
    Note("finished");
}

void TitleSequenceController::UpdatePolicyWatch()
{
    if (!m_policy)
        return;
    // The sequence is updated before it is tested, so an agreement given in this frame counts at
    // once. Only the one-time run leads on; the look-only mode leaves the title where it is.
    if (m_policy->IsActive())
        m_policy->Update();
    if (m_policyMode == kPolicyRunning && m_titleStep == kStepPolicy && !m_policy->IsActive() && m_policy->IsAgreed()) {
        m_titleStep = kStepLeave;
        // UpdateTitle has already counted this frame, so the next one enters the leave step at -1
        // and does nothing; its fades begin the frame after. The quit step set by
        // UpdateExitConfirm starts in the same way.
        m_frame = -1;
        Note("agreed");
    }
}

void TitleSequenceController::UpdateExitConfirm()
{
    ITitleSequenceServices& services = Services();
    if (!services.HasExitPopup())
        return;
    services.UpdateExitPopup();
    switch (m_exitConfirm) {
    // Even when the question is not armed, a popup opened elsewhere is noticed here, so that its
    // answer is still handled.
    case kExitOff:
        if (services.IsExitPopupShowing())
            m_exitConfirm = kExitShown;
        break;
    case kExitArmed:
        if (services.IsExitPopupShowing()) {
            m_exitConfirm = kExitShown;
            break;
        }
        if (m_policy && m_policy->IsActive())
            break;
        // Looks for the first player who holds pad 0 while it is connected. Players with other
        // pads are passed over, so only pad 0 can ask to quit.
        for (int32_t player = 0; player < 4; ++player) {
            const int32_t pad = services.GetPlayerPad(player);
            if (pad != 0 || !services.IsPadConnected(pad))
                continue;
            if (services.IsKeyTrigger(0, kKeyCancel) && !services.IsExitPopupShowing()) {
                services.OpenExitPopup();
                m_exitConfirm = kExitShown;
                Note("exit asked");
            }
            break;
        }
        break;
    case kExitShown:
        if (services.IsExitPopupShowing())
            break;
        // Any answer but 0 quits, whichever step the title is in; 0 arms the question again.
        if (services.GetExitPopupAnswer() != 0) {
            m_titleStep = kStepQuit;
            m_policyMode = kPolicyOff;
            m_frame = -1;
            m_exitConfirm = kExitOff;
        } else {
            m_exitConfirm = kExitArmed;
        }
        break;
    default:
        break;
    }
}

bool TitleSequenceController::IsStartPressed(int32_t* pad)
{
    const NetworkFlow::State& flow = NetworkFlow::GetInstance();
    // An invitation passes before the agreements and the popup are looked at. It is not used up
    // here, so each call returns true while it is pending, and *pad is left as the caller set it.
    if (flow.invitationState != 0 && flow.invitationPending != 0) {
        // The screens have restarted for an accepted invitation: it may choose its pad.
        if (flow.invitationState == NetworkFlow::kInviteAccepted ||
            flow.invitationState == NetworkFlow::kInviteAcceptedCommandLine)
            NetworkFlow::PushRequest(NetworkFlow::kRequestInviteScreensReady);
        return true;
    }
    // Back at the title for an accepted invitation: on at once, once.
    GAME_CETCManager::TitleStartRecord& start = GAME_CETCManager::GetInstance().titleStart;
    if (start.mode == GAME_CETCManager::kTitleStartOnline) {
        start = {};
        return true;
    }
    if ((m_policy && m_policy->IsActive()) || Services().IsExitPopupShowing())
        return false;
    for (int32_t player = 0; player < 4; ++player) {
        const int32_t assigned = Services().GetPlayerPad(player);
        if (assigned != 0 || !Services().IsPadConnected(assigned))
            continue;
        // The first match decides the result: if pad 0 has not pressed decide, the remaining
        // players are not asked.
        if (!Services().IsKeyTrigger(0, kKeyDecide))
            return false;
        *pad = 0;
        return true;
    }
    return false;
}

bool TitleSequenceController::IsSkipPressed()
{
    // Any of the four pads may skip, with start or decide. A press before frame kSkipFrom of the
    // current step is dropped and not remembered. The logo and the script's skippable wait both
    // use this test.
    bool pressed = false;
    for (int32_t pad = 0; pad < 4; ++pad)
        if (Services().IsPadConnected(pad) &&
            (Services().IsKeyTrigger(pad, kKeyStart) || Services().IsKeyTrigger(pad, kKeyDecide)))
            pressed = true;
    return pressed && m_frame >= kSkipFrom;
}

bool TitleSequenceController::IsFading()
{
    return Services().IsFadeRunning(kFadeBlack) || Services().IsFadeRunning(kFadeWhite);
}

void TitleSequenceController::StartPolicySequence(bool oneTime)
{
    if (!m_policy || m_policy->IsActive())
        return;
    auto* parts = new game_PrivacyPolicySequence::SequencePartsContainer;
    if (oneTime)
        parts->SetUpOneTimeParts();
    else
        parts->SetUpLookOnlyParts();
    m_policy->SetParts(parts);
    m_policy->Start();
    // The mode tells UpdatePolicyWatch whether the end of the sequence leads out of the title. It
    // stays unchanged when the sequence is missing or already running.
    m_policyMode = oneTime ? kPolicyRunning : kPolicyLookOnly;
}

// ---- Voices and music ----------------------------------------------------------------------

int32_t TitleSequenceController::PickVoiceCharacter(bool forTitleCall)
{
    // Room for the whole table, as each id is entered at most once. One of the available ids is
    // drawn with equal chance; with none left the answer is 0, the character that also serves as
    // the fallback voice.
    int32_t candidates[kCharacterCount];
    int32_t count = 0;
    for (int32_t id : kCharacters) {
        if (!Services().IsCharacterAvailable(id))
            continue;
        bool excluded = false;
        if (!forTitleCall)
            for (int32_t no : kNoLogoVoice)
                excluded = excluded || id == no;
        if (!excluded)
            candidates[count++] = id;
    }
    if (count == 0)
        return 0;
    return candidates[Services().GetRandRange(0, count - 1)];
}

bool TitleSequenceController::PlayVoiceOf(const char* prefix, int32_t character, const char* variant)
{
    // Cut to 31 characters, as the sound front end keeps cue names.
    const std::string name = std::string(prefix) + CharacterCode(character) + variant + ".wav";
    const size_t n = std::min(name.size(), kCueCapacity - 1);
    std::memcpy(m_lastVoiceCue, name.data(), n);
    m_lastVoiceCue[n] = '\0';
    return Services().PlayVoice(m_lastVoiceCue, &m_voiceCountdown);
}

void TitleSequenceController::PlayLogoVoice()
{
    // Playing also fills the voice countdown, so a later title call replaces the value the logo
    // voice left.
    if (PlayVoiceOf("morvane_", PickVoiceCharacter(false), ""))
        return;
    // The table's first record has every line.
    PlayVoiceOf("morvane_", 0, "");
}

void TitleSequenceController::PlayTitleCall()
{
    const int32_t character = PickVoiceCharacter(true);
    bool played;
    if (character == kVariantCharacter) {
        const char* variant = Services().GetRandRange(0, 1) == 0 ? "00" : "01";
        played = PlayVoiceOf("titlecall_", character, variant);
    } else {
        played = PlayVoiceOf("titlecall_", character, "");
    }
    if (!played)
        played = PlayVoiceOf("titlecall_", 0, "");
    // With a countdown of L = 100 the offset is (100 + 21) % 86 = 35. The background starts on the
    // 35th count and the music on the 100th, 65 frames later, which is 21 short of a full cycle.
    m_scoreOffset = (m_voiceCountdown + kBeatOffset) % kBeatCycle;
}

void TitleSequenceController::StartMusicAfterVoice()
{
    if (m_musicStarted)
        return;
    // A countdown of 1 falls to 0 and starts the music in the same call, so the music begins
    // exactly on the L-th call. With no countdown it begins on the first one.
    if (m_voiceCountdown != 0) {
        --m_voiceCountdown;
        if (m_voiceCountdown != 0)
            return;
    }
    int32_t bank = 0, cue = -1;
    Services().PlayTitleMusic(&bank, &cue);
    if (m_visual)
        m_visual->StartScore(bank, cue);
    m_musicStarted = 1;
}

void TitleSequenceController::StartScoreAnimation()
{
    // Needs a voice that is still counting, and a visual task whose title has not started; the
    // last test keeps StartTitle from being called again.
    if (!m_visual || m_voiceCountdown == 0 || m_visual->HasStartedTitle())
        return;
    // The count runs out on the frame (L + 21) mod 86 after the call, and the background
    // starts on that frame, so that its 86-frame cycle stands in time with the music that
    // starts L frames after the call.
    if (m_scoreOffset != 0)
        --m_scoreOffset;
    if (m_scoreOffset == 0)
        m_visual->StartTitle();
}

// ---- Title characters ----------------------------------------------------------------------

void TitleSequenceController::RechooseCharacters()
{
    // Up to this step the assets have not been loaded, so there is nothing to choose from. The
    // comparison relies on the steps being numbered in the order they run.
    if (m_titleStep > kStepWaitCharacters)
        ChooseTitleCharacters();
}

void TitleSequenceController::ChooseTitleCharacters()
{
    // One action type is drawn for the whole showing, so two characters do the same thing. Of the
    // numbers 0..99, those below 70 bring one character and the other 30 bring two.
    const int32_t actionType = TitleCharacterSet::PickActionType(Services().GetRandRange(0, 99));
    const int32_t howMany = Services().GetRandRange(0, 99) < 70 ? 1 : 2;
    if (m_characters) {
        // Both are hidden first; otherwise a showing with one character would keep the second from
        // the last showing.
        m_characters->SetCharacterVisible(0, 0);
        m_characters->SetCharacterVisible(1, 0);
    }
    int32_t candidates[kCharacterCount];
    int32_t count = 0;
    // The list holds positions in kCharacters, not ids.
    for (int32_t i = 0; i < kCharacterCount; ++i)
        if (Services().IsCharacterAvailable(kCharacters[i]))
            candidates[count++] = i;
    // With no character available, id 0 still appears in the first place, so the stage is not left
    // empty.
    if (count == 0) {
        SetTitleCharacter(0, 0, actionType);
        return;
    }
    for (int32_t n = 0; n < howMany && count > 0; ++n) {
        const int32_t pick = Services().GetRandRange(0, count - 1);
        SetTitleCharacter(n, kCharacters[candidates[pick]], actionType);
        // The chosen one is replaced by the last left, so the two differ.
        candidates[pick] = candidates[--count];
    }
}

void TitleSequenceController::SetTitleCharacter(int32_t n, int32_t id, int32_t actionType)
{
    if (!m_characters)
        return;
    m_characters->SetCharacter(n, id);
    // The dish is drawn for each character separately, so two may carry different ones; other
    // action types pass 0.
    const int32_t food =
        actionType == TitleCharacterSet::kActionFood ? Services().GetRandRange(0, TitleCharacterSet::kFoodCount - 1) : 0;
    m_characters->PlayActionType(n, actionType, food);
    m_characters->SetCharacterVisible(n, 1);
}

// ---- Drawing -------------------------------------------------------------------------------

void TitleSequenceController::DrawEffects()
{
    // The same test as in Update, so effects are drawn only while they are also being moved. Each
    // draw function here tests its part first, so a call before Setup or after Teardown draws
    // nothing.
    if (m_effects && m_effects->GetCelebration() != 0)
        m_effects->Draw();
}

void TitleSequenceController::DrawFooter()
{
    if (m_footer)
        m_footer->Draw(1.0f, 0.0f, kFooterLayer);
}

void TitleSequenceController::DrawPolicySequence()
{
    if (m_policy && m_policy->IsActive())
        m_policy->Draw(0.0f, kPolicyLayer);
}

void TitleSequenceController::DrawCharacters()
{
    if (m_characters)
        m_characters->Draw();
}

void TitleSequenceController::PlaceUICharacter(int32_t index, const float position[3], const float scale[3],
                                               int32_t layer, float depth)
{
    if (m_characters)
        m_characters->PlaceUICharacter(index, position, scale, layer, depth);
}

void TitleSequenceController::DrawUICharacter(int32_t index)
{
    if (m_characters)
        m_characters->DrawUICharacter(index);
}

void TitleSequenceController::CreateTitleIcon(float depth, int32_t layer)
{
    // An existing icon keeps its depth and layer; DeleteTitleIcon has to come first if they are to
    // change.
    if (m_icon)
        return;
    m_icon = std::make_unique<game_CommonIcon>();
    m_icon->Initialize(true);
    m_icon->SetIcon(kIconOk);
    m_icon->SetPropertyValue(0, 0.0f);
    m_icon->SetPropertyValue(1, 1.3333f);
    m_icon->SetPivot(1.0f, 0.5f);
    m_icon->SetDepth(depth, layer, true);
}

void TitleSequenceController::DrawTitleIcon(const plat::math::Vec2& position, const plat::math::Vec2& scale, float alpha)
{
    if (m_icon)
        m_icon->DrawTreeAt(&position, &scale, 0.0f, alpha);
}

void TitleSequenceController::DeleteTitleIcon() { m_icon.reset(); }

TitleSequenceController& GetTitleSequenceController()
{
    // One controller serves every visit and lives until the program ends, which is why Setup and
    // Teardown, not its constructor and destructor, make and drop the parts.
    static TitleSequenceController controller;
    return controller;
}

void RequestTitleFromDebugMenu(bool withLogo)
{
    TitleSequenceController& title = GetTitleSequenceController();
    if (withLogo) {
        // The preset sets the controller's entry state and nextScene asks for the scene to go with
        // it, so both must name the same start. Only the way straight to the title fades out
        // first, in one frame.
        title.PresetLogo();
        GetGameState()->nextScene = kSceneLogo;
        return;
    }
    title.PresetTitleScreen();
    Services().FadeOutSub(1);
    GetGameState()->nextScene = kSceneTitle;
}
