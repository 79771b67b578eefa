#pragma once
// A back object: a prop of the stage placed from a back-object definition, a sprite (2D) or
// a model (3D), that may react when a character touches it ("hit": effect, sound, camera
// shake, hit animation or model, moving away, fading, rainbow coins thrown onto the lanes)
// and otherwise loops a normal effect, blinks, snaps to the ground, rides a floating
// platform and carries a shadow.
//
// The object holds one shared control (ObjectCommonControl with its sprite or model kind),
// made in one allocation with its count. The manager numbers it, starts it, updates it each
// frame and deletes it when it asks; the collision manager may call its hit entry points
// (HitTest, TriggerHit). Everything it asks of the match goes through the hub and is skipped
// when the hub lacks that manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Stage/ObjectActionList.h"
#include "TZSrc/Stage/StageLayout.h"

class EffectObjectBase;
class TextureHandleList;
class game_3DObject;
class game_3DObjectResourceManager;
class game_BackObject;
class game_BackObjectManager;
class game_MainCameraManager;
struct BackObjectDefinition;

// A stage object a hit threw, flying from start to target.
struct EmittedObjectEntry {
    int32_t handle = 0;   // 0 once the flight is over
    float start[3] = {};
    float target[3] = {};
    float arcHeight = 2.0f;
};

// What a back object knows of one player's character this frame.
struct BackObjectBody {
    bool present = false;
    float position[3] = {};
    float size[3] = {};
    uint32_t actionValue = 0;
    int32_t actionNo = 0;
    bool flipped = false;
    float speed = 0.0f;
};

class ObjectCommonControl {
public:
    // Control bits.
    enum Bit : uint32_t {
        kDeleteRequested = 0x1,
        kDrawable = 0x2,
        kIs3D = 0x4,
        kUseHitModel = 0x8,
        kMotionPlaying = 0x10,
        kMotionLoops = 0x20,
        kFacingPositiveX = 0x40,
        kHitByOffence = 0x80,
        kTouchLock = 0x100,
        kHitActive = 0x200,
        kHitStarted = 0x400,
        kHitMotionPending = 0x800,
        kRebuildModels = 0x1000,
        kRidesPlatform = 0x2000,
    };
    // Sounds of the in-game table.
    static constexpr int32_t kSoundHit3D = 46;
    static constexpr int32_t kSoundHit3DStage = 47;   // stage records 5 and 11
    static constexpr int32_t kSoundHit2D = 48;
    static constexpr int32_t kSoundGateClose = 49;
    static constexpr int32_t kSoundGateOpen = 50;
    static constexpr int32_t kSoundLaunch = 56;
    static constexpr int32_t kCoinKind = 10;          // the rainbow coin stage object

    ObjectCommonControl() = default;
    virtual ~ObjectCommonControl() = default;
    ObjectCommonControl(const ObjectCommonControl&) = delete;
    ObjectCommonControl& operator=(const ObjectCommonControl&) = delete;

    // Kind-specific start, step and release; empty here.
    virtual void Init() {}
    virtual void UpdateSpecific() {}
    virtual void Release() {}

    void Setup(int32_t is3D, const BackObjectDefinition* definition, const float position[3],
               const float rotation[3], const float scale[3]);
    // The manager's start (it has given the id): state, start delay, partner, Init, shadow.
    void Start();
    // One frame of the common logic, then UpdateSpecific.
    void UpdateCommon();
    void ResetHitState();
    bool HitTest(const float point[3], const float bodySize[3]) const;
    bool IsOnScreen() const;
    void GetCollisionCenter(float out[3]) const;
    // The smoothed nearness of the camera's z; (1 - fade)^2.
    float GetCameraFade(float z);
    // The character of player 0..3 as this object sees it (absent: present false).
    static BackObjectBody GetBody(int32_t player);

    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    void Set(uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    bool HasDefinitionFlag(uint32_t mask) const;
    uint32_t CollisionWords() const;
    uint8_t CollisionKind() const;
    // Draw layer of the object's effects: 3 with CheckEffectZTest, else 0.
    int32_t EffectLayer() const;
    // Plays an effect at a point (flip, the effect layer, no owner, scale 1.0); null when
    // the match has no effect manager.
    EffectObjectBase* PlayPointEffect(const char* name, const float point[3], int32_t flip) const;
    // The hit and normal effects at (x, y, z - 0.05), scale.x as parameter with EffectSetScale.
    void PlayEffectHere(const char* name) const;

    int32_t id = -1;
    const BackObjectDefinition* definition = nullptr;
    uint32_t flags = 0;
    float position[3] = {};
    float drawOffset[3] = {};
    float velocity[3] = {};
    float scale[3] = {};
    float rotation[3] = {};
    float alpha = 1.0f;
    int32_t hitCountdown = -1;
    int32_t hitFrames = 0;
    float normalEffectTimer = 0.0f;
    float cameraFade = 0.0f;
    std::vector<EmittedObjectEntry> emitted;
    float emissionProgress = 0.0f;
    int32_t partnerId = -1;
    game_BackObject* partner = nullptr;
    uint32_t runEffectCounter[4] = {};
    uint32_t platformContact[4] = {};
    int32_t blinkAngle = 0;

    // The manager holding the object (given when it is added), and the object.
    game_BackObjectManager* manager = nullptr;
    game_BackObject* object = nullptr;

private:
    void DetectHit();
    void StartHitReaction();
    void Emit();
    void Fly();
};

class Object2DControl : public ObjectCommonControl, private ObjectActionHost {
public:
    void Init() override;
    void UpdateSpecific() override;
    void Release() override;

    void SetAction(const char* name) { player.SetAction(name, *this); }
    void SetImage();
    // Whether the action lists can be stepped and drawn; a sprite without them says so
    // once on stderr and stays hidden.
    bool HasPlayableAction();

    TextureHandleList* textureList = nullptr;
    const ObjectActionList::Lists* actionLists = nullptr;
    int32_t imageHandle = -1;
    int32_t imageIndex = 0;
    int32_t paletteHandle = -1;
    int32_t paletteRow = -1;
    ObjectActionPlayer player;
    EffectObjectBase* confettiEffect = nullptr;
    float confettiSpeed = 1.0f;
    int32_t confettiFollowsSequence = 0;
    float confettiTimer = 0.0f;
    float fireworkTimer = 0.0f;
    bool reportedNoAction = false;

private:
    void ShowActionImage(const ObjectActionEntry& entry) override;
    void PlayActionEffect(const ObjectActionEntry& entry) override;
    void PlayActionSound(const ObjectActionEntry& entry) override;
    void ResetActionHitState() override { ResetHitState(); }
    void ToggleActionFacing() override { flags ^= kFacingPositiveX; }
    void RequestActionDelete() override { flags |= kDeleteRequested; }
    void StepConfetti(int32_t subPhase);
    void StepFirework();
    const char* HitActionName(bool second) const;
};

class Object3DControl : public ObjectCommonControl {
public:
    ~Object3DControl() override;
    void Init() override;
    void UpdateSpecific() override;
    void Release() override;

    void CreateModels();
    void PlayHitMotion();
    game_3DObject* GetModel() const { return Has(kUseHitModel) ? hitModel.get() : normalModel.get(); }
    // The player whose start gate this is, -1 for none.
    int32_t FindGatePlayer() const;

    std::unique_ptr<game_3DObject> normalModel;
    std::unique_ptr<game_3DObject> hitModel;
    float motionSpeed = 0.0f;
    float motionFrame = 0.0f;
    int32_t motionFrameCount = 1;
    game_3DObjectResourceManager* resourceManager = nullptr;
    uint8_t gateStarted = 0, gateReversed = 0, gateDone = 0;
    int32_t swayCounter = 0;
    float sinkVelocity = 0.0f;
    float tiltVelocity = 0.0f;

private:
    void StepGate(int32_t player);
    void StepPlatform();
    void StepMotion();
    // Selects a motion of the current model: its frame count into motionFrameCount.
    void SelectMotion(const char* name);
};

class game_BackObject {
public:
    using Placement = BackObjectPlacement;

    // The control of the placement's kind (3D when is3D is non-zero), set up from the
    // placement; a 3D control keeps the resource manager.
    explicit game_BackObject(const Placement& placement, game_3DObjectResourceManager* resources = nullptr);
    virtual ~game_BackObject();
    game_BackObject(const game_BackObject&) = delete;
    game_BackObject& operator=(const game_BackObject&) = delete;

    static game_BackObject* Create(const Placement& placement, game_3DObjectResourceManager* resources);

    virtual void Start();
    // UpdateCommon, except during the world stop for InterlockWorldStop objects.
    virtual void Update();
    // Draws the drawable object on its layer when on screen; whether something was drawn.
    virtual bool Draw(game_MainCameraManager* camera);
    virtual void Release();
    virtual bool IsDeleteRequested() const;
    virtual bool HitTest(const float point[3], const float size[3]) const;
    virtual game_3DObject* GetModel() const;
    virtual const float* GetDrawPosition() const;
    virtual float GetRotationZ() const;

    int32_t GetId() const;
    void SetId(int32_t id);
    const BackObjectDefinition* GetDefinition() const;
    bool HasDefinitionFlag(uint32_t mask) const;
    const Placement& GetPlacement() const { return m_placement; }
    // The manager that holds the object (the manager sets it before Start).
    void SetManager(game_BackObjectManager* manager);

    float* GetPosition();
    float* GetRotation();
    float* GetScale();
    // position + drawOffset reflected in z about the object's drawn z; tilted like the
    // characters in the race's side view.
    void GetMirrorPosition(const float point[3], float out[3]) const;
    float GetAlpha() const;
    bool IsFacingPositiveX() const;
    void SetFacing(bool positiveX);
    bool IsDrawable() const;
    void SetDrawable(bool on);
    bool Is2D() const;
    bool HasModel() const;
    void RequestDelete();
    // The hit starts on the next update, whatever touches the object.
    void TriggerHit();
    bool IsOnScreen() const;
    // 2D action lists (nothing for a model).
    void SetAction(const char* name);
    int32_t GetActionId() const;
    const ObjectActionEntry* GetCurrentEntry() const;
    float GetMotionFrame() const;
    int32_t GetMotionFrameCount() const;
    int32_t GetImageHandle() const;
    int32_t GetPaletteHandle() const;
    int32_t GetPaletteRow() const;
    TextureHandleList* GetTextureList() const;

    ObjectCommonControl* GetControl() const { return m_control.get(); }
    Object2DControl* Get2DControl() const;
    Object3DControl* Get3DControl() const;

private:
    Placement m_placement;
    std::shared_ptr<ObjectCommonControl> m_control;
    mutable float m_drawn[3] = {};   // GetDrawPosition's answer
};
