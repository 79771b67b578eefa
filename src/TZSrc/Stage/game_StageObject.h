#pragma once
// The base of every interactive stage object (goals, check points, coins, item boxes,
// floors, gimmicks, basket goals, eating-race carts, survival pick-ups, robots and bosses).
// It holds one private record, StageObjectData, with the transform, collision shape,
// sprite animation, model, flags and timers, runs the update all kinds share
// (StepUpdate) and leaves the kind's own work to its virtual slots. Two intermediate bases
// add a block each: game_DynamicStageObject (two placements) and game_BreakableStageObject
// (hit points). Each kind registers its maker with the factory (game_StageObjectManager),
// which makes nothing for a type id without one.
//
// The characters and cameras read objects through the first group of virtual queries
// (position, offset, kind word, pushes); tests derive fakes from this class.
#include <cstdint>

class game_3DObject;
class game_3DObjectResourceManager;
struct CollisionMesh;
struct StageObjectData;

class game_StageObject {
public:
    // ShapeKind values.
    static constexpr int32_t kShapeSphere = 0;
    static constexpr int32_t kShapeBox = 1;
    static constexpr int32_t kShapeOrientedBox = 3;
    // The kill timer's blink: Active toggles while Timer is a multiple of this.
    static constexpr int32_t kBlinkPeriod = 8;
    static constexpr int32_t kBlinkFrames = 80;
    // The file buffer slot of the stage objects' own collision meshes ("stage_object.pac").
    static constexpr uint32_t kOwnMeshSlot = 261;

    game_StageObject();
    virtual ~game_StageObject();
    game_StageObject(const game_StageObject&) = delete;
    game_StageObject& operator=(const game_StageObject&) = delete;

    // ---- What the characters and cameras read ----------------------------------------
    // The attached position when one is attached, else Position.
    virtual const float* GetPositionConst() const;
    // The draw offset.
    virtual const float* GetOffset() const;
    // The category word (the factory's code for the kind).
    virtual int32_t GetKind() const;
    virtual bool IsActive() const;
    // Whether the object pushes the player: the belt conveyor and the whirlwind say so;
    // every other kind pushes nobody.
    virtual bool AffectsPlayer(int32_t player) const
    {
        (void)player;
        return false;
    }
    virtual void GetDirection(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual float GetSpeed() const { return 0.0f; }
    virtual float GetStrength() const { return 0.0f; }

    // ---- Kind slots -----------------------------------------------------------------
    // Kind set-up (from ReInit), per-frame work (from StepUpdate), release work (first in
    // Release), a player's touch, and a mesh hit at a point. Until a kind overrides them
    // they do nothing.
    virtual void Init() {}
    virtual void Update() {}
    virtual void OnRelease() {}
    virtual int32_t IsTouchable(int32_t player) { return (void)player, 1; }
    virtual int32_t OnTouch(int32_t player) { return (void)player, 0; }
    virtual void OnLand(const float point[3]) { (void)point; }

    // ---- Shared operations -----------------------------------------------------------
    // The update the manager runs for every object every frame.
    void StepUpdate();
    // AnimSet >= 0 and AnimNo 1 or 2: that number, nothing else; otherwise the touch slot.
    int32_t TryTouch(int32_t player);
    // Unless Dead: FrameCount 0, the kind's Init, then the animation set's tables looked up
    // again and the sprite handles of the current frame reloaded.
    void ReInit();
    void Restart(int32_t reinit);
    void SetAnimNo(int32_t number);
    // Creates the model from the resource "MainGameRes" of the resource manager.
    void CreateModel(const char* modelName);
    // Plays the model's motion (at most 31 characters of the name).
    void SetMotion(const char* motionName, int32_t stopAtEnd);
    void SetMeshName(const char* name);
    // Builds the object's own mesh from the entry MeshName of the package in slot 261,
    // moved by the position (x, y, -z). Nothing when there is no package or entry.
    void LoadOwnMesh();
    void MoveOwnMesh(const float displacement[3]);
    void KillAfter(int32_t frames);
    void BlinkAndKill();
    // The release slot, then the record and everything it owns. The object reads as empty
    // (and dead) afterwards.
    void Release();
    // Places the object: position (into the attached vector when one is attached),
    // rotation, scale.
    void SetTransform(const float position[3], const float rotation[3], const float scale[3]);

    float* GetPosition();
    const float* GetPrevPosition() const;
    // World position + Offset, in one shared vector the next call overwrites.
    const float* GetDrawPosition() const;
    float* GetRotation();
    float* GetScale();
    const float* GetCollisionSize() const;
    int32_t GetHandle() const;
    int32_t GetFrameCount() const;
    int32_t GetMotionFrame() const;
    int32_t GetAnimNo() const;
    void AttachPosition(float* position);
    void SetCollisionSphere(float radius);
    void SetCollisionBox(const float size[3]);
    void SetCollisionOrientedBox(const float size[3]);
    void Kill();
    void Hide();
    void Show();
    void Break();
    void Repair();
    // The coins' collectable word (1: it may be picked up; a thrown coin is not until it
    // comes down); nothing for other kinds.
    virtual void SetCollectable(int32_t value) { (void)value; }
    bool IsNotBroken() const;
    bool IsObjectDead() const;
    // A per-object flag word the computer runners read: an object whose word is not 0 is
    // no gimmick in their lane (0 when made).
    int32_t GetSkipFlag() const;
    void SetSkipFlag(int32_t flags);
    bool IsObjectActive() const;
    // Category 2, 3 or 4 (stone, hurdle, cone).
    bool IsObstacleCategory() const;

    void SetCategory(int32_t category);
    int32_t GetCategory() const;
    void SetHandle(int32_t handle);
    void SetResourceManager(game_3DObjectResourceManager* manager);
    void SetAlpha(uint8_t alpha);
    uint8_t GetAlpha() const;
    void SetColour(uint32_t colour);
    uint32_t GetColour() const;
    uint32_t GetAddColour() const;
    void SetDepthBias(float bias);
    void SetDrawParam(int32_t value);
    void SetPauseWithMatch(int32_t value);
    void SetGlow(int32_t enabled);
    void SetUserValueA(int32_t value);
    void SetUserValueB(int32_t value);
    // The set's id alone (FindAnimSet's answer); SetAnimSet or ReInit loads its tables.
    void SetAnimSetId(int32_t set);
    // With an animation set: its images and action lists from the background's 2D resources,
    // frame 0 and the sprite handles of entry 0 of the current list. Nothing without one, or
    // when the stage holds no resource of that id (the object then keeps no image).
    void SetAnimSet();
    // AnimSet = the name's position in the background's 2D object name list (the first 255
    // characters compared); unchanged when the name is not listed or there is no background.
    void FindAnimSet(const char* name);
    int32_t GetShapeKind() const;
    float GetRadius() const;
    int32_t GetMotionLength() const;
    int32_t GetOnStage() const;
    const CollisionMesh* GetOwnMesh() const;
    const char* GetMeshName() const;
    game_3DObject* GetModel() const;
    uint8_t* GetKindWork();
    int32_t GetTimer() const;

    // The record; null once released.
    StageObjectData* GetData() { return m_data; }
    const StageObjectData* GetData() const { return m_data; }

private:
    // The sprite animation step: the current entry takes effect at its first frame (an image
    // or an effect), then the frame and entry counters advance; a list that ends loops, or
    // holds its last entry and, with a next action, goes on with list 3.
    void StepSpriteAnimation();
    // The tables of the animation set, null when the background holds none of its id.
    bool LookUpAnimTables();
    // The handles of the current entry: its image, the palette of the sheet row.
    void LoadSpriteHandles();

    StageObjectData* m_data;
};

// Objects that switch between two placements (basket goals, dunk areas, texture shows).
class game_DynamicStageObject : public game_StageObject {
public:
    game_DynamicStageObject();
    ~game_DynamicStageObject() override;

    virtual void OnTurn() {}

    void SetPlacementA(const float position[3]);
    void SetPlacementB(const float position[3]);
    void SetBoxA(const float size[3]);
    void SetBoxB(const float size[3]);
    void SetValue(int32_t value);
    int32_t GetValue() const;
    bool IsPlacementB() const;
    void SetMirror(int32_t mirror);
    // The box of placement B while the flag is set, else A's.
    void ApplyBox();
    // Moves to the placement the flag names, mirrors, takes its box, OnTurn, flips the flag,
    // ReInit.
    void Turn();

private:
    struct DynamicBlock;
    DynamicBlock* m_block;
};

// Objects with hit points (survival robots, breakable props).
class game_BreakableStageObject : public game_StageObject {
public:
    static constexpr int32_t kHitRingSize = 9;   // eight ids kept

    game_BreakableStageObject();
    ~game_BreakableStageObject() override;

    virtual void OnDamage(int32_t attacker, int32_t hitKind, int32_t skill) { (void)attacker, (void)hitKind, (void)skill; }
    virtual void OnDamageFrom(int32_t attacker, int32_t hitKind) { (void)attacker, (void)hitKind; }
    virtual void OnKnockLanded() {}
    int32_t OnTouch(int32_t player) override;

    void SetHitPoints(int32_t points);
    int32_t GetHitPoints() const;
    int32_t GetMaxHitPoints() const;
    bool IsDestroyed() const;
    bool WasHitBy(int32_t hitId) const;
    void Destroy(int32_t attacker, int32_t hitKind);
    // A hit id of 0 or less is not remembered.
    void Damage(int32_t attacker, int32_t amount, int32_t hitKind, int32_t hitId, int32_t skill);

private:
    struct BreakableBlock;
    BreakableBlock* m_block;
};
