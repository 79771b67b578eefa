/*
 * Keeps a two-dimensional character that plays actions by name or number, moves under gravity and
 * shows one cell image at a time. Setup raises the flag that Update and both draw calls test, and
 * Release lowers it again. An Update runs the action player and the subclass hook first, then
 * applies gravity and velocity, then hands the angle to the drawer. Position, velocity and facing
 * live in the transform, which exists from construction, while the drawer exists only from Setup
 * to Release, so its users test for it.
 */
#include "TZSrc/Scene/Chara2D/Character2DBase.h"

#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "TZSrc/Scene/StageObject/StageObjectTransform.h"

#include <cstring>
#include <string>

namespace Scene::Common::Object::Character {


Character2DBase::Character2DBase() : m_transform(std::make_unique<StageObjectTransform2D>()) {}

Character2DBase::~Character2DBase() = default;

void Character2DBase::Setup(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures,
                            ICharacterActionProvider* actions)
{
    m_id = characterId;
    m_drawer = std::make_unique<ObjectDraw::CharacterDrawer>(textures);
    m_actions = actions;
    m_player.Bind(actions, this, &m_attributes);
    // The hook runs with the drawer and the player ready but before the flag is raised, so on a
    // first setup an Update or Draw called from it does nothing.
    OnSetup();
    m_setUp = 1;
}

// Changes the identity and the textures but keeps the action provider and the player's binding.
// OnSetup runs again, so an override must stand being called more than once.
void Character2DBase::SetCharacter(int32_t characterId, const ResourceManagement::ITextureHandleProvider* textures)
{
    m_id = characterId;
    if (m_drawer)
        m_drawer->SetProvider(textures);
    OnSetup();
}

void Character2DBase::PlayAction(const char* name) { m_player.PlayByName(name); }

void Character2DBase::PlayActionByNumber(int32_t number) { m_player.PlayByNumber(number); }

void Character2DBase::SetNextAction(const char* name) { m_player.SetNextByName(name); }

bool Character2DBase::HasAction(const char* name) const
{
    return m_actions && name && m_actions->FindActionByName(name) != nullptr;
}

// Clearing the loop attribute here keeps a loop asked for by one action from carrying over into
// the next.
void Character2DBase::OnActionStart() { ClearAttribute(kAttributeAnimLoop); }

void Character2DBase::HideImage()
{
    if (m_drawer)
        m_drawer->SetTextureList(-1);
}

void Character2DBase::ShowCell(const char* cell, const float pointA[3], const float pointB[3])
{
    if (m_drawer) {
        // No code, no images of its own: nothing is shown rather than another's cell.
        const std::string name = CharacterCellName(m_id, cell);
        if (!name.empty())
            m_drawer->SetCell(name.c_str());
        // A texture list of 0 is treated like a missing name: both end as -1, the value HideImage
        // uses.
        if (name.empty() || m_drawer->GetTextureList() == 0)
            m_drawer->SetTextureList(-1);
    }
    // The two points are stored even when no image is shown or no drawer exists.
    std::memcpy(m_attachA, pointA, sizeof m_attachA);
    std::memcpy(m_attachB, pointB, sizeof m_attachB);
}

int32_t Character2DBase::ProcessCommand(const ActionCommand& command, int32_t counter)
{
    return RunCharacterCommand(*this, command, counter);
}

bool Character2DBase::TestAttribute(uint32_t mask, int32_t mode) const
{
    return TestAttributeMask(m_attributes, mask, mode);
}

void Character2DBase::Update()
{
    if (!m_setUp)
        return;
    StageObjectTransform& t = m_transform->t;
    // Gives the player and the hook a previous position equal to where this frame starts.
    std::memcpy(t.previous, t.position, sizeof t.previous);
    m_player.Update();
    OnUpdate();
    // Taken again because the player or the hook may have moved the character; previous then
    // differs from position only by the velocity step below.
    std::memcpy(t.previous, t.position, sizeof t.previous);

    // Air wins when both attributes are set; with neither, the free value applies.
    const float g = HasAttribute(kAttributeAir) ? kGravityAir
                    : HasAttribute(kAttributeGround) ? kGravityGround
                                                     : kGravityFree;
    // The fall step itself grows and is then added to the velocity. With g times scale at -1, from
    // rest, the step runs -1, -2, -3, the velocity -1, -3, -6, and the height drops by 1, 4 and 10
    // in total.
    t.lastFallStep += g * t.gravityScale;
    t.velocity[1] += t.lastFallStep;
    for (int i = 0; i < 3; ++i)
        t.position[i] += t.velocity[i];
    // A character at or below the floor is put back at the respawn height with its fall cleared.
    // The previous position is set to the same place, so the jump does not look like movement;
    // sideways velocity is kept.
    if (t.position[1] <= kFloor) {
        t.position[1] = kRespawnHeight;
        t.previous[0] = t.position[0];
        t.previous[1] = kRespawnHeight;
        t.previous[2] = t.position[2];
        t.velocity[1] = 0.0f;
        t.lastFallStep = 0.0f;
    }
    // SetAngle only stores the degrees, so a new angle reaches the drawer with the next Update.
    if (m_drawer)
        m_drawer->SetAngle(float(m_transform->angle));
}

void Character2DBase::Draw()
{
    if (!m_setUp)
        return;
    if (m_drawer)
        m_drawer->Draw(m_transform->t.position, m_transform->facing);
    OnDraw();
}

void Character2DBase::DrawIndexed()
{
    if (!m_setUp)
        return;
    if (m_drawer)
        m_drawer->DrawIndexed(m_transform->t.position, m_transform->facing);
    OnDraw();
}

void Character2DBase::Release()
{
    // The hook comes first, while the drawer, the player and the action provider are still there
    // for it to use.
    OnRelease();
    m_player.Clear();
    m_drawer.reset();
    m_actions = nullptr;
    m_setUp = 0;
}

void Character2DBase::SetPosition(const float position[3])
{
    // Velocity and fall step are kept, so a falling character goes on falling from the new place
    // unless StopFalling is called too.
    std::memcpy(m_transform->t.position, position, sizeof m_transform->t.position);
}

const float* Character2DBase::GetPosition() const { return m_transform->t.position; }
const float* Character2DBase::GetVelocity() const { return m_transform->t.velocity; }
float Character2DBase::GetLastFallStep() const { return m_transform->t.lastFallStep; }

// Both values must be cleared: with the velocity alone at zero, the step built up so far would
// bring the speed back on the next Update.
void Character2DBase::StopFalling()
{
    m_transform->t.lastFallStep = 0.0f;
    m_transform->t.velocity[1] = 0.0f;
}

void Character2DBase::SetGravityScale(float scale) { m_transform->t.gravityScale = scale; }
void Character2DBase::SetDrawFlip(uint8_t facing) { m_transform->facing = facing; }
uint8_t Character2DBase::GetDrawFlip() const { return m_transform->facing; }
void Character2DBase::SetAngle(int32_t degrees) { m_transform->angle = degrees; }

void Character2DBase::SetPalette(int32_t index)
{
    // Without a drawer the value is dropped, not kept for a later Setup; the camera, colour and
    // layer setters below act the same way.
    if (m_drawer)
        m_drawer->SetPalette(index);
}

void Character2DBase::SetCameras(int32_t camera, int32_t scaleCamera)
{
    if (!m_drawer)
        return;
    m_drawer->SetCamera(camera);
    m_drawer->SetScaleCamera(scaleCamera);
}

void Character2DBase::SetDrawColour(uint32_t colour)
{
    if (m_drawer)
        m_drawer->SetColour(colour);
}

void Character2DBase::SetDrawLayer(int32_t layer)
{
    if (m_drawer)
        m_drawer->SetLayer(uint32_t(layer));
}

} // namespace Scene::Common::Object::Character
