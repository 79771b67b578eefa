/*
 * Draws the floor marks, the textured markers and the collision cylinder that event items put in a
 * match, and finds the object an item belongs to. Each Create loads a model and sets its offset
 * and draw scale through CreateModel; the plain circle and square then grow during their first ten
 * frames. To draw, an item takes its position, has its model fill a request and issues one or more
 * passes with it; if the model cannot be posed, nothing is drawn. Textured markers also hide while
 * their owner is missing or inactive. The moving square shifts its own offset in Update and turns
 * back at the edges of the field.
 */
#include "TZSrc/Scene/MainGame/Event/EventItemMarkers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"
#include "TZSrc/Stage/game_StageObject.h"

using Scene::Common::ObjectDraw::DrawModelPasses;
using Scene::Common::ObjectDraw::ModelPass;

namespace {

constexpr const char* kModelPack = "MainGameRes";
constexpr int32_t kGrowFrames = 10;
constexpr float kCircleRadius = 1.1175f;
constexpr float kCylinderHeight = 0.5988f;
constexpr int32_t kFloorLayer = 15;
constexpr int32_t kCylinderLayer = 51;
constexpr uint32_t kMarkFlags = 0x28000000u, kCutFlags = 0x20040000u, kColourFlags = 0x18000000u;
constexpr uint32_t kTextureFlags = 0x8000000u, kCylinderFlags = 0x4000050u;
// Black with the alpha in the top byte: 160, 64 and 96 of 255.
constexpr uint32_t kDark = 0xA0000000u, kSquareDark = 0x40000000u, kCylinderShade = 0x60000000u;
constexpr int32_t kRedorore = 2;

// The share of full size at a phase frame: 0 at frame 0, 0.5 at 5, and 1 from 10 on.
float GrowFactor(int32_t phaseFrame)
{
    return std::clamp(static_cast<float>(phaseFrame) / static_cast<float>(kGrowFrames), 0.0f, 1.0f);
}

} // namespace

gameCharacter* GetEventOwnerCharacter(const game_EventItemBase& item)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    // Kept at full width until the range test has passed, since for other owner kinds the same
    // field holds an address, and a shortened address could look like a player index.
    const intptr_t owner = item.GetOwner();
    return characters != nullptr && owner >= 0 && owner < GameState::kPlayerCount ? characters->GetCharacter(static_cast<int32_t>(owner))
                                                              : nullptr;
}

// Takes the owner as an item id without looking at the owner kind, so the caller has to check the
// kind first, as OwnerShown does.
gameItem* GetEventOwnerItem(const game_EventItemBase& item)
{
    game_ItemManager* items = game_MainGameCommon::GetInstance()->GetItemManager();
    return items != nullptr ? items->FindItemById(static_cast<int32_t>(item.GetOwner())) : nullptr;
}

game_StageObject* GetEventOwnerStageObject(const game_EventItemBase& item)
{
    // The owner field holds an address only for this kind; for a character it is an index, which
    // must not be read as a pointer. The object has to exist for as long as the item refers to it.
    return item.GetOwnerKind() == kEventOwnerStageObject ? reinterpret_cast<game_StageObject*>(item.GetOwner())
                                                         : nullptr;
}

const Scene::Common::Object::Character::Character2DBase* GetEventOwnerSceneCharacter(const game_EventItemBase& item)
{
    using Scene::Common::Object::Character::Character2DBase;
    // The same rule as for a stage object: the kind decides whether the number may be used as an
    // address.
    return item.GetOwnerKind() == kEventOwnerSceneCharacter ? reinterpret_cast<const Character2DBase*>(item.GetOwner())
                                                            : nullptr;
}

void EventItemModel::Free()
{
    // Release needs the object, so it comes before the reset. A second call finds no object and
    // only sets the two indices to -1 again.
    if (m_object)
        m_object->Release();
    m_object.reset();
    m_model = m_instance = -1;
}

bool EventItemModel::Request(DrawModelRequest& q, const float position[3], const float scale[3],
                             const float rotation[3], int32_t frame, int32_t layer)
{
    // A model that cannot be posed leaves q as it was, and the callers then draw nothing.
    if (!Pose(frame))
        return false;
    // The request points into this object, so it must not be used after the model is gone.
    q.model = &m_model;
    q.instance = &m_instance;
    // The sizes come from q's arrays, because sizeof on the array parameters would give the size
    // of a pointer.
    std::memcpy(q.position, position, sizeof q.position);
    std::memcpy(q.scale, scale, sizeof q.scale);
    std::memcpy(q.rotation, rotation, sizeof q.rotation);
    q.frame = static_cast<uint32_t>(frame);
    q.layer = q.layer2 = static_cast<uint32_t>(layer);
    return true;
}

void game_EventItemModelKind::CreateModel(const char* name, float offsetY, float drawScaleY, int32_t layer)
{
    // Unlike the banners, these items do not end when a step goes by without KeepAlive.
    SetEndWhenStale(0);
    if (m_resources != nullptr)
        m_model.Load(m_resources, kModelPack, name);
    SetOffsetY(offsetY);
    // A negative draw scale or layer means that the current value stays.
    if (drawScaleY >= 0.0f)
        SetDrawScale(GetDrawScaleX(), drawScaleY);
    if (layer >= 0)
        SetLayer(layer);
}

bool game_EventItemModelKind::OwnerShown() const
{
    switch (GetOwnerKind()) {
    // Owners at or past the player count are no player slots and count as shown; a player slot
    // without a character hides the item.
    case kEventOwnerCharacter: return GetEventOwnerCharacter(*this) != nullptr || GetOwner() >= GameState::kPlayerCount;
    case kEventOwnerItem: {
        const gameItem* item = GetEventOwnerItem(*this);
        return item != nullptr && item->IsActive();
    }
    case kEventOwnerStageObject: {
        const game_StageObject* object = GetEventOwnerStageObject(*this);
        return object != nullptr && !object->IsObjectDead() && object->IsObjectActive();
    }
    default: return true;
    }
}

void game_EventItemModelKind::DrawTextured(int32_t frame)
{
    // Slot 0 carries the marker: without its texture nothing is drawn, even if other slots are
    // filled.
    if (!WasAlive() || !HasTexture(0) || !OwnerShown())
        return;
    float at[3];
    UpdatePositionInto(at);
    const float* s = GetScaleVector();
    // The horizontal draw scale acts only on the depth, so a marker at half growth has its full
    // width and half its length.
    const float scale[3] = {s[0], GetDrawScaleY(), s[2] * GetDrawScaleX()};
    DrawModelRequest q;
    if (!m_model.Request(q, at, scale, GetRotationVector(), frame, GetLayer()))
        return;
    // An override puts the marks and the textures into the same pass; otherwise the marks use 2
    // and the textures 1.
    const uint32_t mark = HasPassOverride() ? static_cast<uint32_t>(GetPassNumber()) : 2u;
    const uint32_t paint = HasPassOverride() ? static_cast<uint32_t>(GetPassNumber()) : 1u;
    const ModelPass marks[2] = {{mark, kMarkFlags, 0x50020u, 0u}, {mark, kCutFlags, 0x90020u, 0u}};
    DrawModelPasses(q, marks, 2);
    for (int32_t slot = 0; slot < kTextureSlots; ++slot) {
        if (!HasTexture(slot))
            continue;
        const TextureSlot& t = GetTextureSlot(slot);
        // Each slot works on its own copy, so the place, scale and layer of one slot do not carry
        // over to the next.
        DrawModelRequest p = q;
        const int32_t textures[4] = {t.handle, -1, -1, -1};
        p.textureOverrides = textures;
        uint32_t colour = GetColor();
        // Slot 0 uses the item's own place, scale, colour and layer; the later slots bring theirs.
        if (slot > 0) {
            for (int i = 0; i < std::ssize(p.position); ++i)
                p.position[i] = at[i] + t.offset[i];
            // Lifted a little so that the texture does not flicker against slot 0 at the same
            // height.
            p.position[1] += 0.01f;
            p.scale[0] = t.scale[0];
            p.scale[1] = t.scale[1];
            // A positive sub-texture depth wins; otherwise the slot's second scale also serves as
            // depth and grows with the marker.
            p.scale[2] = GetSubTextureDepth() > 0.0f ? GetSubTextureDepth() : t.scale[1] * GetDrawScaleX();
            // The slot's alpha over the item's colour: alpha 128 with 0xFFFF0000 gives 0x80FF0000.
            colour = (static_cast<uint32_t>(t.alpha) << 24) | (colour & 0x00FFFFFFu);
            p.layer = p.layer2 = static_cast<uint32_t>(t.layer);
        }
        const ModelPass pass = {paint, kTextureFlags, 0x10520u, colour};
        DrawModelPasses(p, &pass, 1);
    }
}

// ---- Circles --------------------------------------------------------------------------------

void game_EventItemAoECircle::Create() { CreateModel("tube", -1.0f, -1.0f, -1); }

void game_EventItemAoECircle::PhaseStep1()
{
    SetDrawScale(GrowFactor(GetPhaseFrame()), GetDrawScaleY());
    // The scale is set first, so the phase ends with the circle at exactly full size.
    if (GetPhaseFrame() >= kGrowFrames)
        SetPhase(1);
}

void game_EventItemAoECircle::Draw()
{
    // One radius for both floor axes keeps the circle round; only the first part of the item's
    // scale counts.
    const float r = GetDrawScaleX() * kCircleRadius * GetScaleVector()[0];
    const float scale[3] = {r, GetDrawScaleY(), r}, rotation[3] = {0.0f, 0.0f, 0.0f};
    DrawPlain(scale, rotation, kDark);
}

// The shared drawing of the plain circle and square: two passes in the dark shade, then one in the
// item's colour. It uses the floor layer whatever layer the item has set, and it does not ask
// whether the owner is shown.
void game_EventItemModelKind::DrawPlain(const float scale[3], const float rotation[3], uint32_t dark)
{
    if (!WasAlive())
        return;
    float at[3];
    UpdatePositionInto(at);
    DrawModelRequest q;
    if (!m_model.Request(q, at, scale, rotation, 0, kFloorLayer))
        return;
    const ModelPass passes[3] = {{2, kMarkFlags, 0x50720u, dark},
                                 {2, kCutFlags, 0x90720u, dark},
                                 {1, kColourFlags, 0x10500u, GetColor()}};
    DrawModelPasses(q, passes, 3);
}

// ---- Squares ---------------------------------------------------------------------------------

void game_EventItemAoESquare::Create()
{
    CreateModel("white_box00", -0.5f, -1.0f, -1);
    SetRotation(0.0f, 0.0f, 0.0f);
}

void game_EventItemAoESquare::PhaseStep1()
{
    // Mode 2 keeps the draw scale it was given but still waits the ten frames before the next
    // phase.
    if (m_growMode != 2)
        SetDrawScale(GrowFactor(GetPhaseFrame()), GetDrawScaleY());
    if (GetPhaseFrame() >= kGrowFrames)
        SetPhase(1);
}

void game_EventItemAoESquare::Draw()
{
    const float* s = GetScaleVector();
    const float scale[3] = {s[0], GetDrawScaleY(), s[2] * GetDrawScaleX()};
    DrawPlain(scale, GetRotationVector(), kSquareDark);
}

// The tiny draw scale presses the box almost flat.
void game_EventItemAoESquareTex::Create() { CreateModel("white_box00", -0.0001f, 0.0001f, kFloorLayer); }
void game_EventItemAoESquareTex2::Create() { CreateModel("white_box01", -0.0001f, 0.0001f, kFloorLayer); }
void game_EventItemAoECircleTex::Create() { CreateModel("white_tube", 0.0f, 0.001f, kFloorLayer); }
void game_EventItemAoESquareScr::Create() { CreateModel("white_box02_xscr", 0.0f, 0.001f, -1); }

void game_EventItemSquareMove::Create()
{
    CreateModel("white_box01", 0.0f, 0.001f, kFloorLayer);
    // Create stops the square, so a velocity has to be set after it.
    m_velocity[0] = m_velocity[1] = m_velocity[2] = 0.0f;
}

void game_EventItemSquareMove::Update()
{
    if (GetPhase() != 0 && GetPhase() != 1)
        return;
    float minX = 0.0f, maxX = 0.0f;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (GetGameType() == kRedorore && sequence != nullptr) {
        minX = sequence->GetFieldMinX();
        maxX = sequence->GetFieldMaxX();
    }
    if (m_growMode != 1)
        return;
    const float* offset = GetOffsetVector();
    // The velocity is per second at 60 steps a second: 120 moves the square 2 units a step.
    SetOffsetX(offset[0] + m_velocity[0] / 60.0f);
    SetOffsetY(offset[1] + m_velocity[1] / 60.0f);
    SetOffsetZ(offset[2] + m_velocity[2] / 60.0f);
    float at[3];
    UpdatePositionInto(at);
    const float x = at[0];
    float reflected = x;
    // All three parts turn round, so the square goes back along its path and does not glance off
    // the edge.
    auto reverse = [this] {
        for (float& v : m_velocity)
            v = -v;
    };
    // The sign test keeps a square that is already on its way back from being turned again. With
    // the edge at 10, a square at 10.5 is put back to 9.5.
    if (x > maxX && m_velocity[0] > 0.0f) {
        reverse();
        reflected = maxX - (x - maxX);
    }
    // Tests the value from the first edge, so a step that overshoots a narrow field can turn at
    // both.
    if (reflected < minX && m_velocity[0] < 0.0f) {
        reverse();
        reflected = minX + (minX - reflected);
    }
    // The edges are tested on the final position but only the offset can be set, so the difference
    // is added: -1 in the example above, 0 without a turn.
    SetOffsetX(GetOffsetVector()[0] + (reflected - x));
}

void game_EventItemSquareMove::Draw()
{
    if (!WasAlive())
        return;
    float at[3];
    UpdatePositionInto(at);
    const float* s = GetScaleVector();
    const float scale[3] = {s[0], GetDrawScaleY(), s[2] * GetDrawScaleX()};
    DrawModelRequest q;
    if (!m_model.Request(q, at, scale, GetRotationVector(), 0, kFloorLayer))
        return;
    const uint32_t pass = HasPassOverride() ? static_cast<uint32_t>(GetPassNumber()) : 1u;
    // Each filled slot is drawn at the same place in the item's colour, and slot 0 may be empty
    // here.
    for (int32_t slot = 0; slot < kTextureSlots; ++slot) {
        if (!HasTexture(slot))
            continue;
        DrawModelRequest p = q;
        const int32_t textures[4] = {GetTextureSlot(slot).handle, -1, -1, -1};
        p.textureOverrides = textures;
        const ModelPass paint = {pass, kTextureFlags, 0u, GetColor()};
        DrawModelPasses(p, &paint, 1);
    }
}

// ---- The cylinder ------------------------------------------------------------------------------

void game_EventItemColCylinder::Create() { CreateModel("tube", 0.0f, -1.0f, -1); }

void game_EventItemColCylinder::Draw()
{
    float at[3];
    UpdatePositionInto(at);
    // Sized by the draw scale alone; the item's scale vector plays no part.
    const float s = GetDrawScaleX() * kCircleRadius;
    const float scale[3] = {s, GetDrawScaleY() * kCylinderHeight, s}, rotation[3] = {0.0f, 0.0f, 0.0f};
    DrawModelRequest q;
    if (!m_model.Request(q, at, scale, rotation, 0, kCylinderLayer))
        return;
    // The dark shade goes first and the item's colour after it, both in pass 1.
    const ModelPass passes[2] = {{1, kTextureFlags, 0u, kCylinderShade}, {1, kCylinderFlags, 0u, GetColor()}};
    DrawModelPasses(q, passes, 2);
}
