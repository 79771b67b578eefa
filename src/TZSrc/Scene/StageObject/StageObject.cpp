/*
 * Moves, animates and draws the placed objects of a staged scene. An update steps the scripted
 * task, then applies gravity and velocity to the object's transform, and Draw later copies that
 * transform into a drawer. The 2D object is also its animation player's processor: frames come
 * back through ProcessFrame, which passes them to the sprite drawer. That drawer exists only
 * between Setup and Release, and the 2D draw call and draw settings do nothing outside that span.
 */
#include "TZSrc/Scene/StageObject/StageObject.h"

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"

#include <cstring>
#include <numbers>
#include <string>

namespace Scene::Common::Object {

namespace {

float Radians(float degrees) { return degrees * (2.0f * std::numbers::pi_v<float>) / 360.0f; }

} // namespace

void StageObject::SetPosition(const float position[3])
{
    // The size comes from the member, since the array parameter is really a pointer and its sizeof
    // would be a pointer's.
    std::memcpy(GetPosition().position, position, sizeof GetPosition().position);
}

StageObject::Direction StageObject::ParseDirection(const char* direction)
{
    std::string word(direction ? direction : "");
    word = word.substr(0, 31);
    for (char& c : word)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (word == "right" || word == "r")
        return kDirectionRight;
    if (word == "left" || word == "l")
        return kDirectionLeft;
    ReportContinueError("StageObject3D::SetDirection : 向き設定文字列として「%s」は対応していません。",
                        direction ? direction : "");
    return kDirectionUnknown;
}

void StageObject::StepTaskAndFall(StageObjectTransform& t)
{
    // The task goes first, so a velocity it sets already counts in this update. `previous` is
    // copied after it and therefore holds the place the task left, before the velocity is added.
    m_task.Step();
    std::memcpy(t.previous, t.position, sizeof t.previous);
    const float fall = t.gravityScale * kGravity;
    // Velocity changes before position: from rest at scale 1, y falls by about 0.164 in the first
    // update and 0.327 in the second, 0.491 in total.
    t.velocity[1] += fall;
    for (int i = 0; i < std::ssize(t.position); ++i)
        t.position[i] += t.velocity[i];
    t.lastFallStep = fall;
}

// ---- 2D ----

struct StageObject::StageObject2D::Block {
    StageObjectTransform2D transform;
    const Animation::SpriteAnimationList* animations = nullptr;
    Animation::SpriteAnimationPlayer player;
    std::unique_ptr<ObjectDraw::SpriteObjectDrawer> drawer;
};

StageObject::StageObject2D::StageObject2D() : m_block(std::make_unique<Block>()) {}

// Defined here, where Block and the drawer are complete types, as the unique_ptr members need for
// their deletion.
StageObject::StageObject2D::~StageObject2D() = default;

void StageObject::StageObject2D::Setup(const Animation::SpriteAnimationList* animations, TextureHandleList* textures)
{
    m_block->animations = animations;
    m_block->drawer = std::make_unique<ObjectDraw::SpriteObjectDrawer>(textures);
    // The processor and the drawer are in place before Play, so the first frame has somewhere to
    // go.
    m_block->player.SetProcessor(this);
    m_block->drawer->SetPalette(0);
    if (animations && animations->Count() > 0)
        m_block->player.Play(animations->GetAt(0));
}

void StageObject::StageObject2D::SetCameras(int32_t camera, int32_t scaleCamera)
{
    // Cameras given before Setup or after Release are dropped, not remembered for the next drawer.
    if (!m_block->drawer)
        return;
    m_block->drawer->SetCamera(camera);
    m_block->drawer->SetScaleCamera(scaleCamera);
}

int32_t StageObject::StageObject2D::GetDrawFlags() const
{
    return m_block->drawer ? int32_t(m_block->drawer->GetRenderFlags()) : 0;
}

StageObjectTransform& StageObject::StageObject2D::GetPosition() { return m_block->transform.t; }

const StageObjectTransform& StageObject::StageObject2D::GetPositionConst() const { return m_block->transform.t; }

void StageObject::StageObject2D::Update()
{
    m_block->player.Update();
    StepTaskAndFall(m_block->transform.t);
}

void StageObject::StageObject2D::Draw()
{
    if (!m_block->drawer)
        return;
    const StageObjectTransform& t = m_block->transform.t;
    m_block->drawer->SetScale(t.scale[0], t.scale[1]);
    m_block->drawer->Draw(t.position, m_block->transform.facing);
}

void StageObject::StageObject2D::Release()
{
    // The block itself stays, so the transform and facing survive a Release and are still there at
    // the next Setup.
    m_block->animations = nullptr;
    m_block->player.Clear();
    m_block->drawer.reset();
}

void StageObject::StageObject2D::SetDirection(const char* direction)
{
    const Direction d = ParseDirection(direction);
    // The enum values double as the facing byte (0 left, 1 right). Unknown is -1 and would become
    // 255 in that byte, so it is filtered out.
    if (d != kDirectionUnknown)
        m_block->transform.facing = uint8_t(d);
}

void StageObject::StageObject2D::PlayAnimation(const char* name)
{
    m_block->player.Play(m_block->animations ? m_block->animations->FindByName(name) : nullptr);
}

void StageObject::StageObject2D::SetAnimation(const char* name)
{
    m_block->player.SetNext(m_block->animations ? m_block->animations->FindByName(name) : nullptr);
}

void StageObject::StageObject2D::SetDrawParam(int32_t layer)
{
    if (m_block->drawer)
        m_block->drawer->SetLayer(uint32_t(layer));
}

void StageObject::StageObject2D::SetDrawAnchor(int32_t mode)
{
    if (m_block->drawer)
        m_block->drawer->SetAnchorMode(mode);
}

void StageObject::StageObject2D::SetDrawFlags(int32_t flags)
{
    if (m_block->drawer)
        m_block->drawer->SetRenderFlags(uint32_t(flags));
}

int32_t StageObject::StageObject2D::ProcessFrame(const Animation::SpriteAnimationFrame& frame, int32_t counter)
{
    // The drawer receives a frame just once, at counter 0. With frameCount 3, counters 0 to 2
    // answer 0 and counter 3 answers 1; even a frameCount of 0 answers 0 at counter 0.
    if (counter == 0) {
        if (m_block->drawer)
            m_block->drawer->SetFrame(frame);
        return 0;
    }
    return counter >= frame.frameCount ? 1 : 0;
}

bool StageObject::StageObject2D::PlayNext(const char* name)
{
    PlayAnimation(name);
    // Tells whether the name exists in the list; by then an unknown name has already stopped the
    // animation.
    return m_block->animations && m_block->animations->FindByName(name) != nullptr;
}

uint8_t StageObject::StageObject2D::GetFacing() const { return m_block->transform.facing; }

Animation::SpriteAnimationPlayer& StageObject::StageObject2D::GetPlayer() { return m_block->player; }

ObjectDraw::SpriteObjectDrawer* StageObject::StageObject2D::GetDrawer() const { return m_block->drawer.get(); }

// ---- 3D ----

StageObject::StageObject3D::StageObject3D() = default;

StageObject::StageObject3D::~StageObject3D() = default;

void StageObject::StageObject3D::LoadModel(game_3DObjectResourceManager* manager, const char* packName,
                                           const char* modelName)
{
    m_drawer.Load(manager, packName, modelName);
}

void StageObject::StageObject3D::Update()
{
    StepTaskAndFall(m_transform);
    m_drawer.Update();
}

void StageObject::StageObject3D::Draw()
{
    const StageObjectTransform& t = m_transform;
    // The whole transform is handed over at each draw, so a change made after Update still shows
    // in the same frame.
    m_drawer.SetPosition(t.position[0], t.position[1], t.position[2]);
    m_drawer.SetScale(t.scale[0], t.scale[1], t.scale[2]);
    m_drawer.SetRotation(m_rotation[0], m_rotation[1], m_rotation[2]);
    m_drawer.Draw();
}

void StageObject::StageObject3D::SetDirection(const char* direction)
{
    const Direction d = ParseDirection(direction);
    if (d == kDirectionUnknown)
        return;
    // All three angles are replaced, so a tilt given through SetRotation is lost when the
    // direction is set.
    m_rotation[0] = 0.0f;
    m_rotation[1] = d == kDirectionRight ? Radians(180.0f) : 0.0f;
    m_rotation[2] = 0.0f;
}

void StageObject::StageObject3D::PlayAnimation(const char* name) { m_drawer.SetMotion(name); }

void StageObject::StageObject3D::SetDrawParam(int32_t layer) { m_drawer.SetLayer(uint32_t(layer)); }

} // namespace Scene::Common::Object
