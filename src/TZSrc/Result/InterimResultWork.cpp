/*
 * Runs the interim result show: spoken lines, drum rolls and panels revealed from the last place
 * upwards. SetUp builds the objects and starts the fade-in, then Update is called once a frame and
 * returns 1 when the show is over. While running, it reads the keys and calls RunStep when no line
 * is playing and the pause has run out. RunStep requests the next line and picks the following
 * step from the ties in the standings. Online, the host decides about skipping, and the end waits
 * for the other players.
 */
#include "TZSrc/Result/InterimResultWork.h"

#include <cmath>
#include <cstdio>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Network/NetworkFlowPopups.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Result/ResultSkipGuide.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_GuideButton.h"
#include "TZSrc/UI/game_MenuHeader.h"

namespace ui = Scene::Common::UI;

namespace {

// Replacements for the two managers; null means that the standard class is created.
InterimResultWork::LiveMaker g_liveMaker = nullptr;
InterimResultWork::SoundMaker g_soundMaker = nullptr;

constexpr const char* kObjectNames[4] = {"Header", "VANTO_MainGameLive", "BG", "Canvas"};
// Every player's keys reach the flow through pad 0's controller (the pad the flow's "any
// pad" reads as).
constexpr int32_t kInputPad = 0;
constexpr const char* kNoOwner = "";
constexpr int32_t kMusicCue = 0;
constexpr int32_t kMusicSlot = 5;
// Online: the wait popup of the interim's end.
constexpr int32_t kStatusPopup = 55;

std::unique_ptr<game_LiveManagerRemake> MakeLive()
{
    return g_liveMaker != nullptr ? g_liveMaker() : std::make_unique<game_LiveManagerRemake>();
}
std::unique_ptr<game_SoundManager> MakeSound()
{
    return g_soundMaker != nullptr ? g_soundMaker() : std::make_unique<game_SoundManager>();
}

bool IsHostHere() { return GAME_CNetworkCtrl::GetInstance().IsHost(); }

} // namespace

// The makers are read in SetUp, so a change takes effect with the next SetUp.
void InterimResultWork::SetManagerMakers(LiveMaker live, SoundMaker sound)
{
    g_liveMaker = live;
    g_soundMaker = sound;
}

InterimResultWork::InterimResultWork() = default;
InterimResultWork::~InterimResultWork() = default;

ReportPanel* InterimResultWork::GetPanel(int32_t i) const { return i >= 0 && i < kPanels ? m_panels[i].get() : nullptr; }

void InterimResultWork::SetUp(const char* liveJson, size_t liveJsonSize)
{
    // Frees what an earlier run left behind, so SetUp can be called again on the same object.
    Release();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t i = 0; i < 4; ++i)
        if (GAME_CETCObjParam* o = objects.CreateObjectByName(kObjectNames[i], 0, 0))
            m_objectIds[i] = o->id;
    m_header = std::make_unique<ui::game_MenuHeader>();
    m_header->Setup(kTitleImage, nullptr, 0, nullptr);
    m_sound = MakeSound();
    m_sound->Init();
    m_guides = MakeResultSkipGuide();
    // Must come before OrderSides and the panels, which both read the standings.
    m_standings.Compute();
    ReportPanel::OrderSides(m_standings, m_panelSides);
    for (int32_t i = 0; i < kPanels; ++i) {
        const int32_t side = m_panelSides[i];
        m_panels[i] = ReportPanel::Create();
        m_panels[i]->Set(side, ReportPanel::IsComputerSide(side), m_standings.sides[side].rank,
                         m_standings.sides[side].score, 1);
    }
    m_live = MakeLive();
    m_live->Init();
    m_live->SetMode(1);
    // Publishes a plain pointer; m_live stays the owner.
    InterimSceneReference::GetInstance().live = m_live.get();
    m_live->SetLiveData(liveJson, liveJsonSize);
    m_phase = kPhaseFadeIn;
    m_step = m_subStep = 0;
    m_leaving = m_drum = 0;
    // Counter and target are equal, so the first step runs on the first frame after the fade-in.
    m_waitCounter = m_waitTarget = 0;
    m_lineWait = kLineWait;
    // The screen is covered at once, so the fade-in starts from a covered picture.
    FadeOutInstant();
    FadeInAll(kFadeFrames);
    int32_t bank = -1, cue = -1;
    PlayBgmById(kMusicCue, &bank, &cue, 0, 100);
    // The music starts at 50 and rises to 100 over the same frames as the picture's fade.
    FadeBgmVolume(50, 0);
    FadeBgmVolume(100, kFadeFrames);
}

void InterimResultWork::Release()
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t& id : m_objectIds) {
        // 0 stands for no object. Ids are cleared after deletion, so a repeated Release deletes
        // nothing twice.
        if (id != 0)
            objects.DeleteObjectByID(id);
        id = 0;
    }
    for (auto& panel : m_panels) {
        if (panel)
            panel->Release();
        panel.reset();
    }
    if (m_header)
        m_header->Release();
    m_header.reset();
    if (m_live)
        m_live->Release();
    m_live.reset();
    if (m_sound)
        m_sound->Release();
    m_sound.reset();
    if (m_guides)
        m_guides->Reset();
    m_guides.reset();
}

bool InterimResultWork::IsLinePlaying() const { return m_live && m_live->IsBusy(); }

// Offline the player may skip; online only the host may, and the guests follow the host's signal.
bool InterimResultWork::MaySkip() const { return !IsOnlineBattle() || IsHostHere(); }

bool InterimResultWork::HasHostSkipSignal() const
{
    if (!IsOnlineBattle())
        return false;
    // Only the host's skip byte counts: a guest's byte is no reason to leave.
    const NetSession* session = GetNetSession();
    const NetBattleSide* side = session != nullptr ? session->PtrBattleSide(session->memberBlock.leader) : nullptr;
    return side != nullptr && side->skipState == NetSession::kSkipRequested;
}

void InterimResultWork::Cue(int32_t cue)
{
    std::fprintf(stderr, "interim: line %d\n", cue);
    if (m_live)
        m_live->RequestCue(cue, -1, kCueFrames, 0);
}

void InterimResultWork::Wait()
{
    // Update counts this pause only while no line plays. Afterwards counter and target stay equal,
    // so the next steps follow without a pause until Wait is called again.
    m_waitTarget = m_lineWait;
    m_waitCounter = 0;
}

void InterimResultWork::Go(int32_t step, int32_t subStep)
{
    // Only notes the next step. It runs on a later Update, once the line just requested has ended.
    m_step = step;
    m_subStep = subStep;
}

void InterimResultWork::ShowPanelsOfRank(int32_t rank)
{
    for (const auto& panel : m_panels)
        if (panel && panel->GetRecord().rank == rank)
            panel->SetVisible(1);
}

void InterimResultWork::ShowAllPanels()
{
    for (const auto& panel : m_panels)
        if (panel)
            panel->SetVisible(1);
}

void InterimResultWork::Skip()
{
    std::fprintf(stderr, "interim: skip\n");
    if (IsLinePlaying())
        m_live->Stop();
    // Equal values end a pause that is still running, so the closing step is not held up.
    m_waitCounter = m_waitTarget = 0;
    // The drum roll would otherwise go on through the closing lines.
    m_drum = 0;
    // The skipped reveals would have shown the panels one by one, so they are all shown here.
    ShowAllPanels();
    Go(kStepClosing, kSubStepLeaving);
}

void InterimResultWork::HandleInput()
{
    // Each press goes one stage further: it completes the text, then stops the line, then cuts the
    // pause. Guests can use it too, and it still works once the show is leaving.
    if (IsKeyTrigger(kInputPad, kKeyAdvance, kNoOwner)) {
        if (IsLinePlaying() && !m_live->IsTextDone())
            m_live->ShowWholeText();
        else if (IsLinePlaying())
            m_live->Stop();
        else
            m_waitCounter = m_waitTarget = 0;
        // A frame that handled the advance key does not look at the skip as well.
        return;
    }
    // Set with the last line; from then on a skip would send the flow back to the closing step.
    if (m_leaving != 0)
        return;
    const bool host = MaySkip();
    if (host && IsKeyTrigger(kInputPad, kKeySkip, kNoOwner)) {
        // Sent before the host's own skip, so that the guests can leave the show as well.
        if (IsOnlineBattle())
            GAME_CNetworkCtrl::GetInstance().SendFixedInterimSkip(GAME_CNetworkCtrl::GetInstance().GetOwnMemberSlot() - 1);
        Skip();
    } else if (!host && HasHostSkipSignal()) {
        Skip();
    }
}

void InterimResultWork::RunStep()
{
    // Number of sides in first, second and third place. Shared places use up the following ones:
    // two leaders are followed by count[2], not count[1].
    const int32_t L = m_standings.count[0];
    const int32_t G1 = m_standings.count[1];
    const int32_t G2 = m_standings.count[2];
    // Plays the line with the drum under it. The flag keeps Update asking for the loop until
    // reveal or Skip clears it.
    auto drumRoll = [this](int32_t cue, int32_t next) {
        Cue(cue);
        m_sound->PlaySe(kSoundDrumStart, 0);
        m_drum = 1;
        Go(m_step, next);
    };
    // Ends the drum, plays the two sounds and starts the pause, so the next line does not talk
    // over the reveal.
    auto reveal = [this](int32_t last) {
        m_drum = 0;
        m_sound->PlaySe(kSoundReveal, 0);
        m_sound->PlaySe(last, 0);
        Wait();
    };
    // Step and substep form one number: step 4, substep 10 is case 410. Substeps have to stay
    // below 100.
    switch (m_step * 100 + m_subStep) {
    case 0: Cue(8000); Go(0, 1); break;
    case 1:
        Cue(8001);
        // Goes straight to the reveal that fits the ties. Four leaders, or one leader and three
        // seconds, have everything shown at once; two sides sharing third place are revealed
        // together; otherwise the single last side comes first.
        if (L == 1)
            G1 == 3 ? Go(3, 3) : G2 == 2 ? Go(2, 3) : Go(1, 0);
        else if (L == 2)
            G2 == 2 ? Go(2, 3) : Go(1, 0);
        else if (L == 4)
            Go(3, 3);
        else
            Go(1, 0);
        break;
    case 100: drumRoll(8002, 1); break;
    case 101:
        // The panels stand in ranking order, so the last one is the lowest place. This step is
        // reached only when a single side is last.
        if (m_panels[kPanels - 1])
            m_panels[kPanels - 1]->SetVisible(1);
        reveal(kSoundRevealJingle);
        Go(1, 2);
        break;
    // With three leaders or two seconds there is no third place to show, so the flow moves on to
    // the final reveal. Without ties it goes on to third place.
    case 102: Cue(8003); L == 3 || G1 == 2 ? Go(3, 4) : Go(2, 0); break;
    case 200: drumRoll(8004, 1); break;
    case 201:
        // Ranks count from 0, so 2 is third place. Two sides sharing it appear together and are
        // followed by other lines.
        ShowPanelsOfRank(2);
        reveal(kSoundRevealJingle);
        G2 == 1 ? Go(2, 2) : Go(2, 4);
        break;
    case 202: Cue(8005); Go(3, 0); break;
    case 203: Cue(8002); Go(2, 1); break;
    case 204: Cue(8014); Go(2, 5); break;
    case 205: Cue(8015); Go(3, 0); break;
    case 300: Cue(8006); Go(3, 1); break;
    case 301: drumRoll(8007, 2); break;
    case 302: {
        ShowAllPanels();
        reveal(kSoundFinalReveal);
        int32_t s = 0;
        // Picks the line for the winner or the tie at the top: no ties give 0, two leaders with
        // two thirds give 6, four leaders give 3. The branches come together again at substep 1.
        if (L == 1)
            s = G1 == 3 ? 7 : G1 == 2 ? 9 : 0;
        else if (L == 2)
            s = G2 == 2 ? 6 : 5;
        else if (L == 3)
            s = 4;
        else if (L == 4)
            s = 3;
        Go(4, s);
        break;
    }
    // Steps 303 and 304 play a line without the drum and lead into the same final reveal.
    case 303: Cue(8002); Go(3, 2); break;
    case 304: Cue(8004); Go(3, 2); break;
    case 400: Cue(8008); Go(4, 1); break;
    case 401: Cue(8009); Go(4, 2); break;
    case 402:
        Cue(8010);
        // Blocks further skips and hides the footer from here on.
        m_leaving = 1;
        Go(IsOnlineBattle() ? kStepOnlineLeave : kStepFadeOut, 0);
        break;
    case 403: Cue(8011); Go(4, 1); break;
    case 404: Cue(8012); Go(4, 1); break;
    case 405: Cue(8013); Go(4, 1); break;
    case 406: Cue(8016); Go(4, 1); break;
    case 407: Cue(8017); Go(4, 8); break;
    case 408: Cue(8018); Go(4, 1); break;
    case 409: Cue(8019); Go(4, 10); break;
    case 410: Cue(8021); Go(4, 1); break;
    case 500:
        FadeBgmVolume(0, kFadeFrames);
        FadeOut(kFadeFrames);
        // Update stops calling RunStep in this phase, so the fade is started only once.
        m_phase = kPhaseFadeOut;
        break;
    // Repeats on each frame, since it requests no line and keeps its step until everyone is done.
    case 600: {
        GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
        // Tested first, so a player who wants to leave does not wait for the others.
        if (NetworkFlow::IsLeaveRequested()) {
            Go(kStepFadeOut, 0);
            break;
        }
        NetworkFlow::UpdateStatusPopup(kStatusPopup, "Online_Trans_title", "Online_Network_28", nullptr);
        if (control.IsExistSession()) {
            control.EnterInterimStep();
            if (control.IsAllBattlersInterimDone()) {
                control.SendInterimNext();
                NetworkFlow::CloseAllPopups();
                Go(kStepFadeOut, 0);
            }
        }
        break;
    }
    default: break;
    }
}

int32_t InterimResultWork::Update()
{
    // Without the managers there is nothing to play, so the show counts as over at once.
    if (!m_live || !m_sound)
        return 1;
    // Comes before the sound update, so the request made in this frame is there when the manager
    // runs.
    if (m_drum != 0)
        m_sound->RequestLoop(kSoundDrumLoop);
    m_sound->Update();
    if (m_guides)
        m_guides->Update();
    if (m_phase == kPhaseFadeIn) {
        // Keys and steps start on the following frame; during the fade only the sound and the
        // guides are updated.
        if (IsFadeFinished())
            m_phase = kPhaseRunning;
        return 0;
    }
    if (m_phase == kPhaseFadeOut)
        return IsFadeFinished() ? 1 : 0;
    HandleInput();
    if (!IsLinePlaying()) {
        // The pause ends on equality. With a target of 3, three frames count up and the fourth
        // runs the step.
        if (m_waitCounter == m_waitTarget)
            RunStep();
        else if (m_waitCounter < m_waitTarget)
            ++m_waitCounter;
    }
    if (m_header)
        m_header->Update();
    // After RunStep, so a line requested in this frame already gets this update.
    m_live->Update();
    for (const auto& panel : m_panels)
        if (panel)
            panel->Tick();
    return 0;
}

void InterimResultWork::DrawFooter(const GAME_CETCObjParam& object) const
{
    // The guide is shown only to those who may skip, the same condition as in MaySkip.
    if (IsOnlineBattle() && !IsHostHere())
        return;
    if (m_leaving != 0 || !m_guides)
        return;
    DrawResultSkipGuide(*m_guides, ResultSkipGuideAlpha(object.frameCounter), object.renderLayer);
}

InterimResultWork& GetInterimResultWork()
{
    // One shared object, created on the first call; SetUp and Release give it its contents and
    // take them away.
    static InterimResultWork work;
    return work;
}
