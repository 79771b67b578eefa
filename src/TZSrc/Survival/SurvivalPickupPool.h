#pragma once
// The survival run's pick-up items: up to 128 experience, equipment and clock items that
// defeated enemies and bosses throw. An item is launched with a random sideways and forward
// speed, falls under a growing downward pull, lands and snaps to the nearest lane, is drawn
// towards the player by the item magnet and is collected when the player's body touches it.
// The run's manager owns the pool (reset at the run's start and at every section start,
// stepped and drawn every frame); the enemies spawn items through the drop list interface;
// the collision manager tests the items against the stage and the player.
//
// What an item reads of the match and what a collection gives reach the match through a
// `SurvivalPickupWorld` (the match's own by default; tests install theirs).
#include <array>
#include <cstdint>
#include <memory>

#include "TZSrc/Survival/SurvivalCourseServices.h"

class TextureHandleList;

// The match as the pick-ups see it.
class SurvivalPickupWorld {
public:
    virtual ~SurvivalPickupWorld() = default;
    // The match sequence runs a sequence of its own (play is held): no item steps.
    virtual bool IsPlayHeld() const = 0;
    // The play sub-phase: landed items move only then.
    virtual bool IsPlayPhase() const = 0;
    // Player 0's position; false without one.
    virtual bool GetPlayerPosition(float out[3]) const = 0;
    // Player 0's technique k: true with its value.
    virtual bool GetTechnique(int32_t k, int32_t* value) const = 0;
    virtual float GetCameraX() const = 0;
    // The x of the current section's end line.
    virtual float GetSectionLength() const = 0;
    // Word n of the in-game master.
    virtual int32_t GetWord(int32_t n) const = 0;
    // What a collection gives: the run's experience, an overhead text on player 0, the HUD's
    // gauge flash and time bonus, a sound, the equipment obtained (with its achievements),
    // the rule's remaining time.
    virtual void AddExperience(int32_t amount) = 0;
    virtual void PushOverheadText(int32_t kind, int32_t value) = 0;
    virtual void FlashExpGauge() = 0;
    virtual void PushTimeBonus(int32_t frames) = 0;
    virtual void PlaySound(int32_t number) = 0;
    virtual void ObtainEquipment(int32_t id) = 0;
    virtual void AddTime(int32_t frames) = 0;
};
// The running match's world (the hub's sequence, characters, camera, run and HUD).
SurvivalPickupWorld& MatchPickupWorld();

class SurvivalPickupPool;

class SurvivalPickupItem : public SurvivalDrop {
public:
    void Reset();
    // Launched from P with the spawner's speed along x.
    void Start(int32_t code, const float position[3], float spawnerSpeed);
    // One frame (nothing for an inactive item).
    void Step(SurvivalPickupPool& pool);
    void OnWall(const float point[3]);
    void OnGround();
    // Taken by the player: what the code gives.
    void Collect(SurvivalPickupPool& pool);
    void SetValue(int32_t value) { m_value = static_cast<uint16_t>(value); }
    void SetEquipmentId(int32_t id) override { SetValue(id); }

    bool IsActive() const { return m_active != 0; }
    bool IsLanded() const { return m_landed != 0; }
    bool IsAttracted() const { return m_attracted != 0; }
    // Falling down and not landed: the collision pass tests it against the stage.
    bool NeedsGroundTest() const { return m_velocity[1] < 0.0f && m_landed == 0; }
    const float* GetPosition() const { return m_position; }
    float* GetPosition() { return m_position; }
    const float* GetPrevPosition() const { return m_previous; }
    const float* GetVelocity() const { return m_velocity; }
    const float* GetSize() const { return m_size; }
    void GetDrawPosition(float out[3]) const;
    int32_t GetCode() const { return m_code; }
    int32_t GetValue() const { return m_value; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetPullStep() const { return m_pull; }
    const int32_t* GetTexture() const { return m_texture; }
    const int32_t* GetSecondHandle() const { return m_second; }

private:
    void Animate(const TextureHandleList* list);
    void Move(SurvivalPickupPool& pool);

    float m_position[3] = {};
    float m_previous[3] = {};
    float m_velocity[3] = {};
    float m_accel = 0.0f;
    float m_size[3] = {};
    int32_t m_texture[2] = {-1, 0};  // list handle and index
    int32_t m_second[2] = {-1, 0};   // the palette: handle and sub-index
    float m_offset[3] = {};
    float m_angle = 0.0f;
    int32_t m_frame = 0;
    int32_t m_active = 0;
    int32_t m_landed = 0;
    int32_t m_attracted = 0;
    uint8_t m_pull = 0;
    uint8_t m_code = 0;
    uint16_t m_value = 0;
};

class SurvivalPickupPool : public SurvivalDropList {
public:
    static constexpr int32_t kCount = 128;

    SurvivalPickupPool();
    // Every record made once and reset.
    void Init();
    void SetTextureList(const TextureHandleList* list) { m_textures = list; }
    const TextureHandleList* GetTextureList() const { return m_textures; }
    // The first inactive item started; null when all 128 are in play (the drop is lost).
    SurvivalPickupItem* SpawnItem(int32_t code, const float position[3], float spawnerSpeed);
    SurvivalDrop* Spawn(int32_t code, const float position[3], const float throwVector[3]) override
    {
        return SpawnItem(code, position, throwVector != nullptr ? throwVector[0] : 0.0f);
    }
    void Update();
    void Draw();
    void Release() {}
    void ResetAll();
    // The holder of 0..127, null otherwise.
    SurvivalPickupItem* GetItem(int32_t index);
    const SurvivalPickupItem* GetItem(int32_t index) const;
    int32_t CountActive() const;
    bool IsExpSoundMarked() const { return m_expSound != 0; }
    void MarkExpSound() { m_expSound = 1; }

    // Tests install their world; null restores the match's.
    void SetWorld(SurvivalPickupWorld* world) { m_world = world; }
    SurvivalPickupWorld& World() const { return m_world != nullptr ? *m_world : MatchPickupWorld(); }

private:
    std::array<std::unique_ptr<SurvivalPickupItem>, kCount> m_items;
    const TextureHandleList* m_textures = nullptr;
    SurvivalPickupWorld* m_world = nullptr;
    int32_t m_expSound = 0;
};
