#pragma once
// The title's state machine, one record for the whole run (GetTitleSequenceController): the
// maker's logo with its voice, the title screen with the title call and the music, the
// decide prompt, the exit confirmation, the start of the user-agreement and policy sequence
// and the hand-over to the main menu. Its state bytes survive between visits, which lets a
// scene that asks for the title choose where it begins (the Entry presets below); Setup and
// Teardown bracket one visit and make and delete its per-visit members.
//
// States: 1 logo -> 3 title screen -> 6 finished. Title steps run 0 -> ... -> 7 -> finished,
// or 4 -> 8 (quit, the program ends). Everything outside (objects, fades, pads, sounds, the
// exit popup, random draws, the quit) goes through ITitleSequenceServices.
#include <cstdint>
#include <memory>
#include <vector>

class TitleCharacterLoader;
class TitleCharacterSet;
class TitleEffectManager;
class TitleVisualTask;
namespace Scene::Common::UI {
class game_MenuFooter;
class game_CommonIcon;
}
class game_3DObjectResourceManager;
class game_MainCameraManager;

namespace Scene::Title {
class game_PrivacyPolicySequence;
}

namespace plat::math {
struct Vec2;
}

class TitleSequenceController {
public:
    enum State : uint8_t { kStateNone = 0, kStateLogo = 1, kStateTitle = 3, kStateFinished = 6 };
    enum TitleStep : uint8_t {
        kStepWaitBackground = 0,
        kStepWaitCharacters = 1,
        kStepShowTitle = 2,
        kStepIntro = 3,
        kStepPrompt = 4,
        kStepDecided = 5,
        kStepPolicy = 6,
        kStepLeave = 7,
        kStepQuit = 8,
    };
    enum LoadStep : uint8_t { kLoadStart = 0, kLoadWait = 1, kLoadDone = 2 };
    enum PolicyMode : uint8_t { kPolicyOff = 0, kPolicyPrompt = 1, kPolicyRunning = 2, kPolicyLookOnly = 3 };
    enum ExitConfirm : uint8_t { kExitOff = 0, kExitArmed = 1, kExitShown = 2 };
    // Entries of the created-object list.
    enum ObjectEntry : int32_t { kObjLogoBack = 0, kObjMakerLogo = 1, kObjLogo = 2, kObjTitleLogo = 4, kObjCount = 6 };

    // Keys of the pads, by the key controllers' index.
    static constexpr int32_t kKeyDecide = 1;
    static constexpr int32_t kKeyCancel = 2;
    static constexpr int32_t kKeyStart = 5;
    static constexpr int32_t kSkipFrom = 30;
    static constexpr int32_t kLogoVoiceFrame = 54;
    static constexpr int32_t kIntroFrames = 80;
    static constexpr int32_t kPromptBlinkFrame = 36;
    static constexpr int32_t kDecidedFrames = 35;
    static constexpr int32_t kLeaveFrames = 30;
    static constexpr int32_t kQuitFrames = 15;
    static constexpr int32_t kBeatCycle = 86;
    static constexpr int32_t kBeatOffset = 21;
    static constexpr int32_t kCharacterCount = 25;
    // The title characters, the logo voice's and the title call's candidates.
    static const int32_t kCharacters[kCharacterCount];

    TitleSequenceController();
    ~TitleSequenceController();
    TitleSequenceController(const TitleSequenceController&) = delete;
    TitleSequenceController& operator=(const TitleSequenceController&) = delete;

    // ---- Entry presets ------------------------------------------------------------------
    // The title starts at the maker's logo: state 1, frame 0.
    void PresetLogo();
    // The title starts at the title screen: state 3, frame 0, title step 0, prompt modes 0.
    void PresetTitleScreen();
    // Policy mode and exit confirmation 0, together.
    void ClearPromptModes();

    // ---- One visit ----------------------------------------------------------------------
    void Setup();
    // Creates the policy sequence from the loaded files (slots 331 and 332).
    void CreatePolicySequence();
    // One frame; true when the title is finished (state 6).
    bool Update();
    void Teardown();
    // The title scene's exit: the controller is left ready for the next visit at the title
    // screen (state 3, frame 0, title step 0, prompt modes 0).
    void LeaveForNextVisit();

    // ---- Drawing ------------------------------------------------------------------------
    void DrawEffects();
    void DrawFooter();
    void DrawPolicySequence();
    void DrawCharacters();
    void PlaceUICharacter(int32_t index, const float position[3], const float scale[3], int32_t layer, float depth);
    void DrawUICharacter(int32_t index);

    // ---- The title icon -----------------------------------------------------------------
    void CreateTitleIcon(float depth, int32_t layer);
    void DrawTitleIcon(const plat::math::Vec2& position, const plat::math::Vec2& scale, float alpha);
    void DeleteTitleIcon();
    bool HasTitleIcon() const { return m_icon != nullptr; }

    // ---- From the other pieces ----------------------------------------------------------
    // The background viewer's managers (nulls when they go).
    void ConnectManagers(game_3DObjectResourceManager* resources, game_MainCameraManager* camera);
    // The background viewer built the stage.
    void SetBackgroundReady() { m_backgroundReady = 1; }
    // The visual task of this visit (the title scene makes it; Teardown destroys it).
    void SetVisualTask(TitleVisualTask* visual);
    // The character set asks for a new choice (only from title step 2 on).
    void RechooseCharacters();
    // Decide or start newly pressed on a connected pad, from the step's 30th frame on.
    bool IsSkipPressed();
    bool IsFading();

    // ---- Reads --------------------------------------------------------------------------
    uint8_t GetState() const { return m_state; }
    uint8_t GetLoadStep() const { return m_loadStep; }
    uint8_t GetLogoStep() const { return m_logoStep; }
    uint8_t GetTitleStep() const { return m_titleStep; }
    uint8_t GetPolicyMode() const { return m_policyMode; }
    uint8_t GetExitConfirm() const { return m_exitConfirm; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetVoiceCountdown() const { return m_voiceCountdown; }
    int32_t GetScoreOffset() const { return m_scoreOffset; }
    bool IsMusicStarted() const { return m_musicStarted != 0; }
    bool IsFadingOut() const { return m_fadingOut != 0; }
    bool IsBackgroundReady() const { return m_backgroundReady != 0; }
    int32_t GetObjectId(int32_t entry) const;
    TitleCharacterLoader* GetCharacterLoader() const { return m_characterLoader.get(); }
    TitleCharacterSet* GetCharacters() const { return m_characters.get(); }
    TitleEffectManager* GetEffects() const { return m_effects.get(); }
    TitleVisualTask* GetVisualTask() const { return m_visual; }
    Scene::Common::UI::game_MenuFooter* GetFooter() const { return m_footer.get(); }
    Scene::Title::game_PrivacyPolicySequence* GetPolicy() const { return m_policy.get(); }
    // The character id the voices would choose among (available ones; without 72, 125 and
    // 89 unless for the title call); 0 when none.
    int32_t PickVoiceCharacter(bool forTitleCall);
    // The last cue name a voice was played with (tests and the run log).
    const char* GetLastVoiceCue() const { return m_lastVoiceCue; }

    // Direct state for the presets of other scenes and tests.
    void SetState(uint8_t state, int32_t frame);
    // Every state byte and counter back to zero, as at program start (tests); the per-visit
    // members are left to Teardown.
    void ResetState();

private:
    void UpdateLogo();
    void UpdateTitle();
    void UpdatePolicyWatch();
    void UpdateExitConfirm();
    bool IsStartPressed(int32_t* pad);
    void StartPolicySequence(bool oneTime);
    void PlayLogoVoice();
    void PlayTitleCall();
    bool PlayVoiceOf(const char* prefix, int32_t character, const char* variant);
    void StartMusicAfterVoice();
    void StartScoreAnimation();
    void ChooseTitleCharacters();
    void SetTitleCharacter(int32_t n, int32_t id, int32_t actionType);
    void FinishTitle();
    void DeleteObjectEntry(int32_t entry);
    int32_t CreateObjectEntry(int32_t entry, const char* name);
    void CountFrame();

    uint8_t m_state = 0;
    uint8_t m_loadStep = 0;
    uint8_t m_logoStep = 0;
    uint8_t m_titleStep = 0;
    uint8_t m_policyMode = 0;
    uint8_t m_exitConfirm = 0;
    std::vector<int32_t> m_objectIds;
    int32_t m_frame = 0;
    int32_t m_voiceCountdown = 0;
    int32_t m_scoreOffset = 0;
    int32_t m_musicStarted = 0;
    int32_t m_fadingOut = 0;
    int32_t m_fadingOut2 = 0;
    int32_t m_backgroundReady = 0;
    std::unique_ptr<TitleCharacterLoader> m_characterLoader;
    std::unique_ptr<TitleCharacterSet> m_characters;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> m_footer;
    std::unique_ptr<Scene::Title::game_PrivacyPolicySequence> m_policy;
    std::unique_ptr<Scene::Common::UI::game_CommonIcon> m_icon;
    TitleVisualTask* m_visual = nullptr;
    std::unique_ptr<TitleEffectManager> m_effects;
    char m_lastVoiceCue[32] = {};
};

// The one title record of the run.
TitleSequenceController& GetTitleSequenceController();

// A step of the title on stderr: "title: <what> (frame N)", N the loop's frame count.
void TitleSequenceNote(const char* what);

// The debug top menu's way back to the title: with the logo, the logo preset and scene 3;
// without, the title-screen preset, a one-frame fade-out and scene 5.
void RequestTitleFromDebugMenu(bool withLogo);
