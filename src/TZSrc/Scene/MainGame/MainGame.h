#pragma once
// The match object: it owns the fifteen managers of one match for the length of that
// match, creates them in a fixed order, publishes them in the hub, has the loader read the
// match's files, initialises and wires the managers, updates and draws them once per frame
// and releases them when the match ends. The main-game scene drives it through its phase
// slots: Prepare, RestartLoading, PollLoading (until true), Start, RunFrame (until true),
// Teardown.
//
// Every manager is the match's own unless a test installs a maker for it (its fake); a
// manager a maker answers null for stays null and every loop skips it.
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
game_KivtanInherentManager* MakeKivtanInherentManager();
class MainGameKeyManager;
class MainGameLoader;
class game_3DObjectResourceManager;
class MainGamePauseMenu;
MainGamePauseMenu* MakeMainGamePauseMenu();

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
// computer players, characters, skills, sound, main camera and sequence are the real
// managers unless a maker replaces them.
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
    // The survival run's manager (game type 5 only): the run's own unless replaced.
    game_KivtanInherentManager* (*kivtan)() = MakeKivtanInherentManager;
    // The pause menu (not a manager): the match's own unless replaced; null makes none.
    MainGamePauseMenu* (*pauseMenu)() = MakeMainGamePauseMenu;
};
// Installs the makers (copied); nullptr restores the defaults.
void SetMainGameManagerMakers(const MainGameManagerMakers* makers);

// What a match frame asks of the renderer: the render set-up, the afterimage trail's
// screen copies and sprites. The match uses the renderer's own (MainGameRenderScreen)
// unless another is installed (tests record them).
class MainGameScreen {
public:
    virtual ~MainGameScreen() = default;
    // Layer 1 into texture 3, depth and colour cleared at its front.
    virtual void SetUpFrame() {}
    // Copies the screen into render-target texture `texture` at `layer`.
    virtual void CopyScreen(int32_t texture, int32_t layer) { (void)texture, (void)layer; }
    // Everything drawn at `layer` this frame goes into render-target texture `texture` (the
    // 1280 x 720 screen units over the whole texture) instead of onto the screen.
    virtual void DrawLayerInto(int32_t texture, int32_t layer) { (void)texture, (void)layer; }
    // A full-screen sprite of render-target texture `texture` at `layer`, additive-free
    // blend 0x20000, white with `alpha`.
    virtual void DrawTrailSprite(int32_t texture, int32_t layer, float alpha) { (void)texture, (void)layer, (void)alpha; }

    // The overlays' drawing. Rectangles are (x, y, width, height) in 1280 x 720 screen units;
    // a texture window is (u0, v0, u1, v1) with 0..1 running from the top left.
    // Asks the renderer for render-target texture `texture` of that size (kept when it is
    // there already).
    virtual void CreateRenderTarget(int32_t texture, int32_t width, int32_t height)
    {
        (void)texture, (void)width, (void)height;
    }
    // An untextured filled rectangle, alpha blended.
    virtual void DrawRect(int32_t layer, const float rect[4], float depth, uint32_t colour)
    {
        (void)layer, (void)rect, (void)depth, (void)colour;
    }
    // The window of render-target texture `texture` drawn into the rectangle.
    virtual void DrawTexture(int32_t texture, int32_t layer, const float rect[4], const float window[4], float depth,
                             uint32_t colour, uint32_t blend)
    {
        (void)texture, (void)layer, (void)rect, (void)window, (void)depth, (void)colour, (void)blend;
    }
    // A named image (the scene's or a resident one) drawn into the rectangle, its texture
    // rows shifted down by `vOffset` pixels; a rectangle height of 0 takes the image's own
    // height.
    virtual void DrawImage(const char* name, int32_t layer, const float rect[4], float vOffset, uint32_t colour,
                           uint32_t blend)
    {
        (void)name, (void)layer, (void)rect, (void)vOffset, (void)colour, (void)blend;
    }
    // The quad of render-target texture `texture` whose corners (top left, top right,
    // bottom left, bottom right) are the 0..1 screen points `corners`, drawn into the
    // rectangle with the four blur tap weights; `size` is the texture size the batch names.
    virtual void DrawBlurredQuad(int32_t texture, int32_t layer, const float corners[8], const float rect[4],
                                 const float weights[4], uint32_t blend, const int32_t size[2])
    {
        (void)texture, (void)layer, (void)corners, (void)rect, (void)weights, (void)blend, (void)size;
    }
};
// nullptr: the renderer's own again.
void SetMainGameScreen(MainGameScreen* screen);
// The installed screen, else the renderer's own.
MainGameScreen& GetMainGameScreen();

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

    // The overlays' render targets and layers.
    static constexpr int32_t kCaptureTexture = 8;       // 1920 x 1080 screen copies
    static constexpr int32_t kFollowTexture = 9;        // 1110 x 750
    static constexpr int32_t kRegionTexture = 10;       // 1110 x 360
    static constexpr int32_t kSpotlightTexture = 15;
    // The monitor pictures' layer: drawn into their texture, never onto the screen, and
    // before the stage model's layer 10.
    static constexpr int32_t kOverlayLayer = 9;
    static constexpr int32_t kRegionCaptureLayer = 45;
    static constexpr int32_t kSpotlightCaptureLayer = 129;
    static constexpr int32_t kDimLayer = 130;

    void CreateManagers();
    void StartManagers();
    // The stage model packages and their images into the 3D resources ("MainGameRes").
    void AddMatchModels();
    // One update of the manager set; true when the match is over.
    bool UpdateManagers();
    void DrawManagers();
    // Releases and deletes every manager, in table order.
    void ReleaseManagers();

    // The overlays (MainGameOverlays.cpp).
    // Every manager's Draw in table order, then the script objects of group 0.
    void DrawWorld();
    // Black at 0.7 over the whole screen at layer 130.
    void DrawDimPanel();
    // A panel of the capture texture: focus and panel in 0..1 screen units, the window
    // centred on the focus (kept inside the texture across) and `zoom` times magnified.
    void DrawSpotlight(int32_t texture, float focusX, float focusY, float zoom, float panelX, float panelY,
                       float panelWidth, float panelHeight);
    // Narrows the current avatar camera to `degrees`, saving its own field of view the first
    // time; RestoreFieldOfView puts the saved one back.
    void SetFieldOfView(float degrees);
    void RestoreFieldOfView();
    // The leading player's monitor picture (texture 9) and the event object's region picture
    // (texture 10); each alternates a capture frame and a draw frame.
    void DrawFollowView();
    void DrawRegionView();
    void DrawScanLines(uint32_t colour, int32_t offset);
    // The special draws of the introduction (mode 1) and the line-up (mode 3).
    void DrawSpotlightMode1();
    void DrawSpotlightMode3();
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
