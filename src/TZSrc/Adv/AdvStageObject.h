#pragma once
// A story prop on the stage: a 3D model object or the story's 2D sprite object with its
// optional shadow, each with what the stage-object script commands drive (a move, a throw,
// an animation, a direction, the shadow) and what a character carrying it does (placing it
// at the hold point).
#include <cstdint>
#include <memory>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/StageObject/StageObject.h"

class game_3DObjectResourceManager;

namespace Scene::Adv {

// The object parameters of a stage object setting.
struct AdvStageObjectParams {
    // The names "RenderFlags" may hold, as bits of the flag word.
    static constexpr uint32_t kRenderFront = 1;
    static constexpr uint32_t kRenderBack = 2;
    static constexpr uint32_t kPersCancel = 256;
    static constexpr uint32_t kNoZTest = 512;
    static constexpr uint32_t kNoZWrite = 1024;

    float gravityScale = 1.0f;
    uint8_t shadow = 0;
    float shadowScale[3] = {1.0f, 1.0f, 1.0f};   // y is not used
    uint32_t renderFlags = 0;
};

// The story's sprite object: the common 2D stage object with a shadow drawn under it.
class AdvStageObject2D : public Common::Object::StageObject::StageObject2D {
public:
    static constexpr int32_t kShadowLayer = 65;
    static constexpr float kShadowHeight = 2.0f;
    static constexpr float kShadowDrop = -2.0f;

    AdvStageObject2D();
    ~AdvStageObject2D() override;

    // The object's draw, then its shadow at its position when it has one and it is enabled.
    void Draw() override;
    // The base's release; the shadow goes.
    void Release() override;
    // A shadow from the "tube" model of "adv_obj", scaled (x, 2, z) by the parameters'
    // shadow scale, 2 below the object, on layer 65, enabled. Once per object.
    void SetupShadow(game_3DObjectResourceManager* resources, const AdvStageObjectParams& params);
    // Has an effect only on an object with a shadow.
    void SetShadowEnabled(bool on);

    bool HasShadow() const { return m_shadow != nullptr; }
    bool IsShadowEnabled() const { return m_shadowEnabled != 0; }
    const Common::ObjectDraw::SimpleShadowDrawer* GetShadow() const { return m_shadow.get(); }

private:
    uint8_t m_shadowEnabled = 0;
    std::unique_ptr<Common::ObjectDraw::SimpleShadowDrawer> m_shadow;
};

// One object of the stage table: the stage object it owns, as the script commands see it.
class AdvStageObjectEntry final : public advlib::AdvStageProp {
public:
    explicit AdvStageObjectEntry(std::unique_ptr<Common::Object::StageObject> object);
    ~AdvStageObjectEntry();
    AdvStageObjectEntry(const AdvStageObjectEntry&) = delete;
    AdvStageObjectEntry& operator=(const AdvStageObjectEntry&) = delete;

    Common::Object::StageObject& Object() const { return *m_object; }
    // The 2D object, or null for a 3D one.
    AdvStageObject2D* Object2D() const { return m_object2D; }
    Common::Object::StageObject::StageObject3D* Object3D() const { return m_object3D; }

    const float* GetPropPosition() override { return m_object->GetPosition().position; }
    void PlaceAt(const float point[3]) override;
    // The object's straight move (gravity off on the way) at the speed per frame.
    void StartStraightMove(const float (*points)[3], int32_t count, float speed) override;
    void StartThrow(const float target[3], int32_t frames) override;
    void PlayPropAnimation(const char* name) override { m_object->PlayAnimation(name); }
    void SetPropDirection(const char* direction) override { m_object->SetDirection(direction); }
    void SetShadowEnabled(bool on) override;

private:
    std::unique_ptr<Common::Object::StageObject> m_object;
    AdvStageObject2D* m_object2D = nullptr;
    Common::Object::StageObject::StageObject3D* m_object3D = nullptr;
};

} // namespace Scene::Adv
