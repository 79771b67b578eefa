#pragma once
// The interim result's record (scene 24), kept for the program's run
// (CETCSceneBodySet::interimResultWork) and filled between its scene's set-up and
// release: the screen's objects, title header, four report panels, commentator, sound
// manager and skip guide, the standings, and the commentary flow that runs frame by frame.
//
// The flow: the screen fades in; the commentator (cues 8000..8021 of "Live.json") speaks
// line after line while the panels appear from the last place upward with drum rolls and
// reveal sounds; the lines after the reveal follow the shape of the standings. Key 3 shows
// a typing line whole, ends a whole one, or ends a pause; key 11 skips to the closing
// lines (online only the host may, and a guest follows the host's skip). Then the screen
// fades out and the scene ends.
#include <cstdint>
#include <memory>

#include "TZSrc/Result/ResultAwards.h"

class GAME_CETCObjParam;
class ReportPanel;
class game_LiveManagerRemake;
class game_SoundManager;
namespace Scene::Common::UI {
class game_GuideButtonManager;
class game_MenuHeader;
}

class InterimResultWork {
public:
    static constexpr int32_t kObjectCount = 6;
    static constexpr int32_t kPanels = 4;
    static constexpr int32_t kLineWait = 120;
    static constexpr int32_t kCueFrames = 120;
    static constexpr int32_t kFadeFrames = 30;
    static constexpr const char* kTitleImage = "Report_Middle_Text.hip";
    static constexpr const char* kFooterImage = "Common_Footer.hip";
    static constexpr uint32_t kFooterColour = 0xB4625D7Du;
    // Menu keys.
    static constexpr int32_t kKeyAdvance = 3;
    static constexpr int32_t kKeySkip = 11;
    // Sounds of the sound manager.
    static constexpr int32_t kSoundDrumStart = 70;
    static constexpr int32_t kSoundDrumLoop = 71;
    static constexpr int32_t kSoundReveal = 41;
    static constexpr int32_t kSoundRevealJingle = 72;
    static constexpr int32_t kSoundFinalReveal = 73;
    // Phases.
    enum Phase : int32_t { kPhaseFadeIn = 0, kPhaseRunning = 1, kPhaseFadeOut = 2 };
    // Steps of the flow table (step.sub-step); the sub-steps keep their numbers.
    enum Step : int32_t {
        kStepOpening = 0,
        kStepLastPlace = 1,
        kStepThirdPlace = 2,
        kStepLeaders = 3,
        kStepClosing = 4,
        kStepFadeOut = 5,
        kStepOnlineLeave = 6,
    };
    static constexpr int32_t kSubStepLeaving = 2;

    // Makers of the commentator and the sound manager (tests hand in fakes; null: the
    // real ones).
    using LiveMaker = std::unique_ptr<game_LiveManagerRemake> (*)();
    using SoundMaker = std::unique_ptr<game_SoundManager> (*)();
    static void SetManagerMakers(LiveMaker live, SoundMaker sound);

    InterimResultWork();
    ~InterimResultWork();
    InterimResultWork(const InterimResultWork&) = delete;
    InterimResultWork& operator=(const InterimResultWork&) = delete;

    // Objects, header, managers, guide, standings and panels from scratch; the live data
    // is the text of "Live.json" (null: no lines); the fade-in and the music start.
    void SetUp(const char* liveJson, size_t liveJsonSize);
    // One frame of the flow; 1 once the screen has faded out.
    int32_t Update();
    void Release();
    // The skip guide's footer at an object (the pulse from its frame counter).
    void DrawFooter(const GAME_CETCObjParam& object) const;

    // ---- What the body, the scene and the tests read -------------------------------------
    int32_t GetPhase() const { return m_phase; }
    int32_t GetStep() const { return m_step; }
    int32_t GetSubStep() const { return m_subStep; }
    int32_t GetWaitCounter() const { return m_waitCounter; }
    int32_t GetWaitTarget() const { return m_waitTarget; }
    int32_t IsLeaving() const { return m_leaving; }
    int32_t IsDrumOn() const { return m_drum; }
    const ResultRanking& GetStandings() const { return m_standings; }
    // The side shown at display position i (0 the top).
    int32_t GetPanelSide(int32_t i) const { return i >= 0 && i < kPanels ? m_panelSides[i] : -1; }
    ReportPanel* GetPanel(int32_t i) const;
    game_LiveManagerRemake* GetLive() const { return m_live.get(); }
    game_SoundManager* GetSound() const { return m_sound.get(); }
    Scene::Common::UI::game_MenuHeader* GetTitleHeader() const { return m_header.get(); }
    Scene::Common::UI::game_GuideButtonManager* GetGuides() const { return m_guides.get(); }
    int32_t GetObjectId(int32_t i) const { return i >= 0 && i < kObjectCount ? m_objectIds[i] : 0; }

private:
    bool MaySkip() const;
    bool HasHostSkipSignal() const;
    void HandleInput();
    void Skip();
    void RunStep();
    void Cue(int32_t cue);
    void Wait();
    void Go(int32_t step, int32_t subStep);
    void ShowPanelsOfRank(int32_t rank);
    void ShowAllPanels();
    bool IsLinePlaying() const;

    int32_t m_objectIds[kObjectCount] = {};
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> m_header;
    std::unique_ptr<ReportPanel> m_panels[kPanels];
    int32_t m_panelSides[kPanels] = {};
    std::unique_ptr<game_LiveManagerRemake> m_live;
    std::unique_ptr<Scene::Common::UI::game_GuideButtonManager> m_guides;
    ResultRanking m_standings;
    int32_t m_phase = kPhaseFadeIn;
    int32_t m_step = 0;
    int32_t m_subStep = 0;
    int32_t m_lineWait = kLineWait;
    int32_t m_waitCounter = 0;
    int32_t m_waitTarget = 0;
    std::unique_ptr<game_SoundManager> m_sound;
    int32_t m_drum = 0;
    int32_t m_leaving = 0;
};

InterimResultWork& GetInterimResultWork();
