/*
 * Draws 2D stage objects with an optional shadow, and wraps a stage object in a table entry that
 * places it or gives it a move task. An entry owns its object and works out its 2D or 3D kind
 * once, at construction; shadow switching on an entry that is not 2D does nothing.
 */
#include "TZSrc/Adv/AdvStageObject.h"

#include "TZSrc/Adv/AdvMoveTask.h"

namespace Scene::Adv {

namespace {

constexpr const char* kShadowResource = "adv_obj";
constexpr const char* kShadowModel = "tube";

} // namespace

// ---- 2D objects ----

AdvStageObject2D::AdvStageObject2D() = default;

AdvStageObject2D::~AdvStageObject2D() = default;

void AdvStageObject2D::Draw()
{
    StageObject2D::Draw();
    if (m_shadow == nullptr || m_shadowEnabled == 0)
        return;
    const float* p = GetPositionConst().position;
    // The shadow takes the object's position again at each draw, so it follows a moving object;
    // the fixed drop comes from the offset set in SetupShadow.
    m_shadow->SetPosition(p[0], p[1], p[2]);
    m_shadow->Draw();
}

void AdvStageObject2D::Release()
{
    StageObject2D::Release();
    m_shadow.reset();
    m_shadowEnabled = 0;
}

void AdvStageObject2D::SetupShadow(game_3DObjectResourceManager* resources, const AdvStageObjectParams& params)
{
    // A second call keeps the first shadow and its scale even when the params differ; Release must
    // come before a new setup.
    if (m_shadow != nullptr)
        return;
    m_shadow = std::make_unique<Common::ObjectDraw::SimpleShadowDrawer>();
    m_shadow->Load(resources, kShadowResource, kShadowModel);
    m_shadow->SetScaleA(params.shadowScale[0], kShadowHeight, params.shadowScale[2]);
    m_shadow->SetOffset(0.0f, kShadowDrop, 0.0f);
    m_shadow->SetLayer(kShadowLayer);
    m_shadowEnabled = 1;
}

void AdvStageObject2D::SetShadowEnabled(bool on)
{
    // Without a shadow the flag stays 0, so a request made before SetupShadow is not remembered.
    if (m_shadow != nullptr)
        m_shadowEnabled = on ? 1 : 0;
}

// ---- Table entries ----

AdvStageObjectEntry::AdvStageObjectEntry(std::unique_ptr<Common::Object::StageObject> object)
    : m_object(std::move(object))
{
    m_object2D = dynamic_cast<AdvStageObject2D*>(m_object.get());
    m_object3D = dynamic_cast<Common::Object::StageObject::StageObject3D*>(m_object.get());
}

AdvStageObjectEntry::~AdvStageObjectEntry()
{
    // A running task points into the object's placement record: it ends first.
    m_object->ClearTask();
}

void AdvStageObjectEntry::PlaceAt(const float point[3])
{
    m_object->SetPosition(point);
    // Ending the task stops an earlier move from carrying the object away from the new point.
    m_object->ClearTask();
}

void AdvStageObjectEntry::StartStraightMove(const float (*points)[3], int32_t count, float speed)
{
    ObjectStraightMoveTask task(&m_object->GetPosition());
    task.speed = speed;
    for (int32_t i = 0; i < count; ++i)
        task.AddWaypoint(points[i]);
    m_object->SetTask(task);
}

void AdvStageObjectEntry::StartThrow(const float target[3], int32_t frames)
{
    ProjectileMoveTask task(&m_object->GetPosition());
    task.SetTarget(target, frames);
    m_object->SetTask(task);
}

void AdvStageObjectEntry::SetShadowEnabled(bool on)
{
    if (m_object2D != nullptr)
        m_object2D->SetShadowEnabled(on);
}

} // namespace Scene::Adv
