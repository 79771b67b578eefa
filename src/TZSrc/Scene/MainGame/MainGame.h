#pragma once
// The match object: it owns the fifteen managers of one match for the length of that
// match, creates them in a fixed order, publishes them in the hub, has the loader read the
// match's files, initialises and wires the managers, updates and draws them once per frame
// and releases them when the match ends. The main-game scene drives it through its phase
// slots: Prepare, RestartLoading, PollLoading (until true), Start, RunFrame (until true),
// Teardown.
//
// Managers whose subsystems are not built yet come from the makers those subsystems (or
// tests) install; a manager nobody makes stays null and every loop skips it.
#include <array>
#include <cstdint>
#include <memory>

class gameManager;
class gameCharacterManager;
class game_AIManager;
class game_ItemManager;
class gameBGManager;
class game_MainCameraManager;
class gameCollisionManager;
class game_EffectManager;
class game_EventManager;
class game_SoundManager;
class game_LiveManagerRemake;
class game_SkillManager;
class MainGameSequenceManager;
class game_DidazInherentManager;
class game_KivtanInherentManager;
class MainGameKeyManager;
class MainGameLoader;
class game_3DObjectResourceManager;
class MainGamePauseMenu;

// Indices of the manager table: the order of Init, Update, Draw and Release.
enum MainGameManagerIndex : int32_t {
    kManagerAI = 0,
    kManagerKeys = 1,
    kManagerCharacters = 2,
    kManagerCamera = 3,
    kManagerPerMode = 4,
    kManagerItems = 5,
    kManagerBackground = 6,
    kManagerEvents = 7,
    kManagerSound = 8,
    kManagerCollision = 9,
    kManagerEffects = 10,
    kManagerUnused = 11,
    kManagerLive = 12,
    kManagerSkills = 13,
    kManagerSequence = 14,
    kManagerCount = 15,
};

// How the match makes the managers of subsystems that build them elsewhere. A null maker
// makes nothing (the entry stays null); the key manager is always the match's own, and the
// characters, skills, sound, main camera and sequence are the real managers unless a maker
// replaces them.
struct MainGameManagerMakers {
    game_AIManager* (*ai)() = nullptr;
    gameCharacterManager* (*characters)(bool extraCharacters) = nullptr;
    game_ItemManager* (*items)() = nullptr;
    gameBGManager* (*background)() = nullptr;
    game_MainCameraManager* (*camera)() = nullptr;
    gameCollisionManager* (*collision)() = nullptr;
    game_EffectManager* (*effects)() = nullptr;
    game_EventManager* (*events)() = nullptr;
    game_SoundManager* (*sound)() = nullptr;
    game_LiveManagerRemake* (*live)() = nullptr;
    game_SkillManager* (*skills)() = nullptr;
    MainGameSequenceManager* (*sequence)() = nullptr;
    game_DidazInherentManager* (*didaz)() = nullptr;
    game_KivtanInherentManager* (*kivtan)() = nullptr;
    // The pause menu (not a manager): null makes none.
    MainGamePauseMenu* (*pauseMenu)() = nullptr;
};
// Installs the makers (copied); nullptr restores the defaults.
void SetMainGameManagerMakers(const MainGameManagerMakers* makers);

// What a match frame asks of the renderer: the render set-up, the afterimage trail's
// screen copies and sprites. The match uses the renderer's own (MainGameRenderScreen)
// unless another is installed (tests record them).
class MainGameScreen {
public:
    virtual ~MainGameScreen() = default;
    // Layer 1 into texture 3, depth and colour cleared at its front, the screen copied into
    // texture 3 at layer 53.
    virtual void SetUpFrame() {}
    // Copies the screen into render-target texture `texture` at `layer`.
    virtual void CopyScreen(int32_t texture, int32_t layer) { (void)texture, (void)layer; }
    // A full-screen sprite of render-target texture `texture` at `layer`, additive-free
    // blend 0x20000, white with `alpha`.
    virtual void DrawTrailSprite(int32_t texture, int32_t layer, float alpha) { (void)texture, (void)layer, (void)alpha; }
};
// nullptr: the renderer's own again.
void SetMainGameScreen(MainGameScreen* screen);

struct MainGameWork {
    static constexpr int32_t kTrailSlots = 10;
    static constexpr int32_t kTrailFirstTexture = 15;
    static constexpr int32_t kTrailCaptureLayer = 129;
    static constexpr int32_t kTrailDrawLayer = 130;

    std::array<gameManager*, kManagerCount> managers{};
    gameCharacterManager* characters = nullptr;
    game_ItemManager* items = nullptr;
    gameBGManager* background = nullptr;
    MainGameSequenceManager* sequence = nullptr;
    MainGameKeyManager* keys = nullptr;
    game_MainCameraManager* camera = nullptr;
    game_EffectManager* effects = nullptr;
    gameCollisionManager* collision = nullptr;
    game_EventManager* events = nullptr;
    game_SoundManager* sound = nullptr;
    MainGameLoader* loader = nullptr;
    game_3DObjectResourceManager* resources = nullptr;
    game_AIManager* ai = nullptr;
    gameManager* spare = nullptr;
    game_LiveManagerRemake* live = nullptr;
    game_SkillManager* skills = nullptr;
    gameManager* perMode = nullptr;
    MainGamePauseMenu* pauseMenu = nullptr;

    int32_t ranThisFrame = 1;
    float savedFieldOfView = -1.0f;
    int32_t trailIndex = 0;
    std::array<int32_t, kTrailSlots> trailFlags{};
    int32_t overlayFrames = 0;
    int32_t followBlendCounter = 0;
    int32_t followCurrent = -1;
    int32_t followPrevious = -1;
    float followBlend = 1.0f;
    std::array<int32_t, 2> fastForwardFactors{2, 6};
    int32_t speedIndex = -1;
    // Frames run since the start (the trace's frame number, 1 first).
    int32_t frameCount = 0;

    void CreateManagers();
    void StartManagers();
    // The stage model packages and their images into the 3D resources ("MainGameRes").
    void AddMatchModels();
    // One update of the manager set; true when the match is over.
    bool UpdateManagers();
    void DrawManagers();
    // Releases and deletes every manager, in table order.
    void ReleaseManagers();
};

class MainGame {
public:
    MainGame();
    virtual ~MainGame();
    MainGame(const MainGame&) = delete;
    MainGame& operator=(const MainGame&) = delete;

    // False only when the work record is missing.
    bool Prepare();
    bool RestartLoading();
    bool PollLoading();
    bool Start();
    // One match frame; true when the match is over (nothing is drawn in that frame).
    bool RunFrame();
    bool Teardown();

    bool IsPrepared() const { return prepared != 0; }
    MainGameWork* GetWork() { return work.get(); }

private:
    std::unique_ptr<MainGameWork> work;
    uint8_t prepared = 0;
};
