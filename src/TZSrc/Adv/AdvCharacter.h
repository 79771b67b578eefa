#pragma once
// The people of a story scene: 2D sprite characters standing on the 3D background. Each
// has five named action slots (what it plays standing, falling, landing, walking and
// jumping), gravity with a ground test against the background's collision mesh, a shadow,
// a prop it may carry and a slot for one running move task.
#include <cstdint>
#include <memory>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/Chara2D/TitleCharacterActionProvider.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/Draw/SpriteDrawer.h"
#include "TZSrc/Scene/StageObject/ObjectTask.h"
#include "TZSrc/Scene/StageObject/StageObjectTransform.h"
#include "platform/Math.h"

class gameCharacterActionManager;
class game_3DObjectResourceManager;

namespace Scene::Adv {

// A story character's images and palettes, by name and by index.
class AdvCharacterTextureList : public Common::ObjectDraw::RegistryProvider {
public:
    AdvCharacterTextureList() : RegistryProvider(&m_list) {}
    TextureHandleList& List() { return m_list; }

private:
    TextureHandleList m_list;
};

// A story character's actions: its own first, the common story actions second.
class AdvCharacterActionDataManager : public Common::Object::Character::TitleCharacterActionProvider {
public:
    void Point(const gameCharacterActionManager* own, const gameCharacterActionManager* common)
    {
        SetManagers(own, common);
    }
};

// The segment test against the current background's collision mesh (none without a
// background: nothing is hit). With `raise` the start is lifted by 1. A floor hit, and any
// hit with `raise`, is lowered by 0.01 again, so the point is on the surface.
bool AdvGroundTest(const float from[3], const float to[3], float radius, float outPoint[3], uint32_t* outFlags,
                   bool raise);

class AdvCharacter final : public Common::Object::Character::Character2DBase, public advlib::AdvStageCharacter {
public:
    // The story's attribute word.
    static constexpr uint32_t kFlagFixDirection = 0x1;
    // The base's state bits.
    static constexpr uint32_t kStateLanded = 0x1;
    static constexpr uint32_t kStateFalling = 0x2;
    static constexpr uint32_t kStateOnGround = 0x80;
    // The shadow's model and look.
    static constexpr const char* kShadowResource = "adv_obj";
    static constexpr const char* kShadowModel = "tube";
    static constexpr int32_t kSpriteLayer = 84;
    static constexpr int32_t kShadowLayer = 65;
    static constexpr float kShadowDrop = -2.0f;
    // How far below a new character the ground is looked for.
    static constexpr float kGroundSearch = 100.0f;

    static const char* DefaultAction(int32_t slot);

    AdvCharacter();
    ~AdvCharacter() override;

    int32_t ProcessCommand(const ActionCommand& command, int32_t counter) override;
    // The base's handling, then landed and falling are cleared: the next ground test
    // reports landing or falling again.
    void OnActionStart() override;

    // The ground test's answers of the manager's update.
    void Land(uint32_t flags, const float point[3]);
    void Fall();
    // Velocity reset, landed and on-ground cleared, falling set: a throw starts in the air.
    void LeaveGround();

    void StartTask(const Common::Object::ObjectTask& task) { m_task.Set(task); }
    void StopTask() { m_task.Clear(); }
    Common::Object::ObjectTask* GetTask() const { return m_task.Get(); }

    bool HasFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    Common::Object::StageObjectTransform& PositionBlock() { return Transform().t; }
    const float* GetShadowOffset() const { return m_shadowOffset; }
    bool IsShadowVisible() const { return m_shadowVisible != 0; }
    advlib::AdvStageProp* GetAttachedProp() const { return m_attached; }
    // Where a carried prop sits: the cell's hold offset (mirrored when facing left) from the
    // position, 0.2 nearer the camera.
    void GetHoldPoint(float out[3]) const;
    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    const Common::ObjectDraw::SimpleShadowDrawer& Shadow() const { return m_shadow; }

    // ---- What the script commands drive ----
    const float* GetCharacterPosition() override { return PositionBlock().position; }
    void Warp(const float point[3]) override { SetPosition(point); }
    void PlayAction(const char* name) override { Character2DBase::PlayAction(name); }
    const char* GetActionName(int32_t slot) const override;
    void SetActionName(int32_t slot, const char* name) override;
    void ResetActionName(int32_t slot) override;
    void SetFixDirection(bool on) override;
    void SetFacing(uint8_t facing) override { SetDrawFlip(facing); }
    void SetShadowVisible(bool on) override { m_shadowVisible = on ? 1 : 0; }
    void AttachProp(advlib::AdvStageProp* prop) override { m_attached = prop; }
    // Puts the carried prop once more at the hold point, then lets it go.
    void DetachProp() override;
    void StartStraightMove(const float (*points)[3], int32_t count, bool ownSpeed, float speed,
                           const char* arrivalAction) override;
    void StartThrow(const float target[3], int32_t frames) override;
    void PlaceAt(const float point[3]) override;

protected:
    // Default slots, texture 0, the neutral action, a snap to the ground below, cameras 0
    // and 1, the shadow's model and look.
    void OnSetup() override;
    // The task step; a carried prop follows; the shadow follows.
    void OnUpdate() override;
    // The shadow, when visible.
    void OnDraw() override;
    void OnRelease() override {}

private:
    void PlaySlot(int32_t slot);
    // Velocity and fall speed 0.
    void ResetVelocity();

    uint32_t m_flags = 0;
    Common::Object::ObjectTaskSlot m_task;
    uint8_t m_shadowVisible = 1;
    Common::ObjectDraw::SimpleShadowDrawer m_shadow;
    float m_shadowOffset[3] = {0.0f, kShadowDrop, 0.0f};
    advlib::AdvStageProp* m_attached = nullptr;
    char m_actions[advlib::AdvStageCharacter::kSlotCount][16] = {};
    game_3DObjectResourceManager* m_resources = nullptr;
};

} // namespace Scene::Adv
