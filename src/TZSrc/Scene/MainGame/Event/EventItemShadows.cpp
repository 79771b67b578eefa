/*
 * Draws what lies under characters, items and scene characters: a model pressed flat, a coloured
 * ring with a base beneath it, and a leaning sprite quad. Each Draw first looks at the owner's
 * kind and leaves when that owner should show nothing, then takes the followed position and
 * submits its model or sprite on a layer. The ring's Update settles the ball-keep state, texture
 * frame and layer that its Draw reads, while Draw itself works out the layer for a player without
 * the ball. The sprite shadow picks its texture on its first phase frame, and its Draw does
 * nothing until one is attached.
 */
#include "TZSrc/Scene/MainGame/Event/EventItemShadows.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Chara2D/Character2DBase.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/SceneIds.h"

using Scene::Common::ObjectDraw::DrawModelPasses;
using Scene::Common::ObjectDraw::ModelPass;
using Scene::Common::Object::Character::Character2DBase;

namespace {

constexpr int32_t kRun = 1, kRedorore = 2, kBasket = 3, kDidaz = 4;
constexpr uint32_t kShadowColour = 0xA0000000u;
constexpr uint32_t kMarkFlags = 0x28000000u, kCutFlags = 0x20040000u, kColourFlags = 0x18000000u;
// Each ring texture stays for 8 updates, and 64 updates make a full cycle, so 64 / 8 gives the
// eight frames. The two values must change together, or the frame number leaves 1..8.
constexpr int32_t kRingFrames = 8;
constexpr int32_t kRingCycle = 64;
// Ring colours by player, and in Basket; the ring without a player.
constexpr uint32_t kPlayerColours[4] = {0xFF7FEA00u, 0xFF0097FFu, 0xFFFFD000u, 0xFFFF3D52u};
constexpr uint32_t kBasketColours[4] = {0xFFB0EC0Cu, 0xFF2FA9FFu, 0xFFFFF11Au, 0xFFFF726Fu};
constexpr uint32_t kNoPlayerRing = 0xFF8A4C3Fu, kNoPlayerRingBasket = 0xFF94400Du;
// ANDed with a player colour, a mask keeps its red, green and blue and lowers the alpha:
// 0xFF0097FF & 0xE5FFFFFF gives 0xE50097FF.
constexpr uint32_t kRingMask = 0xE5FFFFFFu, kBaseMask = 0xCCFFFFFFu;
constexpr uint32_t kBaseColour = 0x33999999u, kBaseColourBasket = 0x1ACCCCCCu;
constexpr float kKivtanLean = 1.1344640f;   // 65 degrees about x

// The position of the shadow, tilted in the race's side view; the tilt angle (radians) or 0.
float TiltedPosition(game_EventItemBase& item, float at[3])
{
    item.UpdatePositionInto(at);
    // Outside the side view the position stays as read and the angle is 0, so callers can use the
    // result as a rotation without asking which view is on.
    if (!game_MainGameCommon::GetInstance()->IsRunSideView())
        return 0.0f;
    TiltSpritePosition(at);
    return GetSpriteTiltDegrees() * (2.0f * std::numbers::pi_v<float>) / 360.0f;
}

// Null when there is no owner item or it is not a gameItemSlot; both callers test for that before
// using it.
gameItemSlot* OwnerItemSlot(const game_EventItemBase& item) { return dynamic_cast<gameItemSlot*>(GetEventOwnerItem(item)); }

uint32_t PlayerColour(int32_t player)
{
    const uint32_t* table = GetGameType() == kBasket ? kBasketColours : kPlayerColours;
    // The mask keeps the index inside the table, but it also turns -1 into 3, so Draw checks for a
    // negative player before asking for a colour.
    return table[player & 3];
}

} // namespace

// ---- The plain shadow ----------------------------------------------------------------------

void game_EventItemShadow::Draw()
{
    // Height the model is pressed to, before the draw scale: 0.1 under a character (0.01 in
    // kRedorore), and 1.0 for an item or scene character unless the court case below lowers it.
    float h = 1.0f;
    const int32_t type = GetGameType();
    // Owner kind 4 counts as flat on the court from the start and a dodge ball joins it below; the
    // flag matters only in kRedorore.
    bool flatOnCourt = GetOwnerKind() == 4;
    switch (GetOwnerKind()) {
    case kEventOwnerCharacter: {
        gameCharacter* c = GetEventOwnerCharacter(*this);
        // A character that is not found does not hide the shadow, only one that is found and
        // disabled; the item case below also leaves on null.
        if (c != nullptr && !c->IsEnabled())
            return;
        h = type == kRedorore ? 0.01f : 0.1f;
        break;
    }
    case kEventOwnerItem: {
        gameItemSlot* item = OwnerItemSlot(*this);
        if (item == nullptr || !item->IsActive())
            return;
        if (item->IsDodgeBall()) {
            if (item->IsHeld())
                return;
            flatOnCourt = true;
        }
        break;
    }
    case kEventOwnerSceneCharacter:
        // The title screen hides its walking characters between showings: their shadows go
        // with them.
        if (GetGameState()->sceneId == kSceneTitleLoop5)
            if (const Character2DBase* c = GetEventOwnerSceneCharacter(*this); c != nullptr && !c->IsShownOnStage())
                return;
        break;
    default: break;
    }
    // Pins the shadow to height 0.005 however high the owner is. The offset is cleared first so
    // that at[1] is the bare followed height; with the old offset still in it the correction would
    // be wrong. An owner at 1.2 gets the offset -1.195, and the position read again further down
    // comes out at 0.005.
    if (flatOnCourt && type == kRedorore) {
        h = 0.01f;
        SetOffsetY(0.0f);
        float at[3];
        UpdatePositionInto(at);
        SetOffsetY(0.005f - at[1]);
    }
    if (!WasAlive())
        return;
    float at[3];
    const float a = TiltedPosition(*this, at);
    // The x scale serves both x and z, so the footprint keeps its proportions and only y is
    // pressed.
    const float scale[3] = {0.35f * GetDrawScaleX(), h * GetDrawScaleY(), 0.35f * GetDrawScaleX()};
    const float rotation[3] = {a, 0.0f, 0.0f};
    const int32_t layer = GetOwnerKind() == kEventOwnerSceneCharacter ? 21 : 16;
    DrawModelRequest q;
    if (!m_model.Request(q, at, scale, rotation, 0, layer))
        return;
    // The three stencil passes share one model request and one colour, and are handed over in this
    // order.
    const ModelPass passes[3] = {{2, kMarkFlags, 0x50710u, kShadowColour},
                                 {2, kCutFlags, 0x90710u, kShadowColour},
                                 {1, kColourFlags, 0x110500u, kShadowColour}};
    DrawModelPasses(q, passes, 3);
}

// ---- The player's ring ------------------------------------------------------------------------

void game_EventItemCharacterShadow::Create()
{
    SetEndWhenStale(0);
    m_ballKeep = 0;
    // Models, scale and offset are set only while the shadow model is unbound, so a second Create
    // neither loads again nor resets them. The offset sinks the shadow model by its own height,
    // which Draw adds back for the ring.
    if (m_resources != nullptr && !m_model.IsBound()) {
        m_model.Load(m_resources, "MainGameRes", "tube");
        m_ring.Load(m_resources, "MainGameRes", "white_box02");
        SetDrawScale(1.0f, 1.0f);
        SetOffsetY(-GetDrawScaleY());
    }
    AttachRingTextures(1);
}

void game_EventItemCharacterShadow::Release()
{
    m_model.Free();
    m_ring.Free();
}

// In kBasket, frame 3 gives "PlayerRingBasket_03.hip" with the unnumbered
// "PlayerRingBasket_Base.hip"; with the ball kept it gives "BallKeepRingBasket_S03.hip" and
// "BallKeepRingBasket_Base03.hip". The zero before the number is fixed text, so the names suit
// one-digit frames only.
void game_EventItemCharacterShadow::RingNames(int32_t frame, char ring[256], char base[256]) const
{
    const char* type = "";
    switch (GetGameType()) {
    case kRun: type = "Run"; break;
    case kRedorore: type = "Dodge"; break;
    case kBasket: type = "Basket"; break;
    case kDidaz: type = "Didaz"; break;
    default: break;
    }
    const char* prefix = m_ballKeep ? "BallKeepRing" : "PlayerRing";
    if (m_ballKeep) {
        std::snprintf(ring, 256, "%s%s_S0%d.hip", prefix, type, frame);
        std::snprintf(base, 256, "%s%s_Base0%d.hip", prefix, type, frame);
    } else {
        std::snprintf(ring, 256, "%s%s_0%d.hip", prefix, type, frame);
        std::snprintf(base, 256, "%s%s_Base.hip", prefix, type);
    }
}

void game_EventItemCharacterShadow::AttachRingTextures(int32_t frame)
{
    char ring[256], base[256];
    RingNames(frame, ring, base);
    AttachTexture(0, ring, nullptr);
    AttachTexture(1, base, nullptr);
}

// Works out whether the owner keeps the ball, restarts the ring when that changes, chooses the
// layer and moves the texture cycle on. Ball keeping exists only in kRedorore and kBasket; in
// other game types the plain ring keeps turning.
void game_EventItemCharacterShadow::Update()
{
    int32_t ballKeep = 0;
    bool animate = true;
    const int32_t type = GetGameType();
    if (type == kRedorore || type == kBasket) {
        if (GetOwnerKind() == kEventOwnerCharacter) {
            if (gameCharacter* c = GetEventOwnerCharacter(*this)) {
                // In these two game types a player without the ball gets a still ring, while one
                // holding it, or a ball that is itself the owner, gets the moving ball-keep ring.
                if (c->IsStatus(kStatusHolding))
                    ballKeep = 1;
                else
                    animate = false;
            }
        } else if (GetOwnerKind() == kEventOwnerItem) {
            ballKeep = 1;
        }
    }
    // The two states use different texture names, so a change must attach new textures at once and
    // start the cycle from frame 1.
    if (ballKeep != m_ballKeep) {
        m_ballKeep = ballKeep;
        SetFrameCount(0);
        AttachRingTextures(1);
    }
    // A character without the ball gets no layer here, because Draw sets it from the players'
    // positions.
    if (m_ballKeep)
        m_ringLayer = 22;
    else if (GetOwnerKind() != kEventOwnerCharacter)
        m_ringLayer = 21;
    if (!animate) {
        AttachRingTextures(GetFrameCount() / kRingFrames + 1);
        return;
    }
    // A count of 64 wraps to 0 and attaches texture 1 again; 8 attaches texture 2 and 56 attaches
    // texture 8. Between those steps the attached textures stay.
    int32_t n = GetFrameCount();
    if (n >= kRingCycle)
        n -= kRingCycle;
    if (n % kRingFrames == 0)
        AttachRingTextures(n / kRingFrames + 1);
    SetFrameCount(n + 1);
}

void game_EventItemCharacterShadow::Draw()
{
    // With both textures absent even the dark shadow is left out; with one absent, the loop below
    // skips just that slot.
    if (!HasTexture(0) && !HasTexture(1))
        return;
    int32_t ringPlayer = -1, itemPlayer = -1;
    const int32_t type = GetGameType();
    switch (GetOwnerKind()) {
    case kEventOwnerCharacter: {
        gameCharacter* c = GetEventOwnerCharacter(*this);
        if ((c != nullptr && !c->IsEnabled()) || !WasAlive())
            return;
        if (c == nullptr)
            break;
        ringPlayer = static_cast<int32_t>(c->GetPlayerIndex());
        // Orders the rings of players without the ball by depth. The count starts at 1 and grows
        // by one for each other enabled player at a smaller z, so a player with two such others
        // gets layer 21 - 3 = 18. Equal z values share a layer, and a missing manager or position
        // leaves the count at 1.
        if (!m_ballKeep) {
            const CharacterVec3* mine = c->GetPosition();
            int32_t count = 1;
            gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
            for (int32_t p = 0; p < GameState::kPlayerCount && characters != nullptr && mine != nullptr; ++p) {
                gameCharacter* other = characters->GetCharacter(p);
                if (other == nullptr || other == c || !other->IsEnabled() || other->GetPosition() == nullptr)
                    continue;
                count += other->GetPosition()->z < mine->z ? 1 : 0;
            }
            m_ringLayer = 21 - count;
        }
        break;
    }
    case kEventOwnerItem: {
        gameItemSlot* item = OwnerItemSlot(*this);
        if (item == nullptr || !item->IsActive() || item->IsHeld())
            return;
        // A thrown ball shows no ring in kRedorore. In kBasket, with no state or in flight, its
        // base takes the colour of the owning player while the ring above keeps the neutral
        // colour.
        if (item->IsThrown()) {
            if (type == kRedorore)
                return;
            if (type == kBasket && (item->GetState() == kItemStateNone || item->IsFlyingState()))
                itemPlayer = item->GetOwnerPlayer();
        }
        break;
    }
    default: break;
    }
    float at[3];
    const float a = TiltedPosition(*this, at);
    const float rotation[3] = {a, 0.0f, 0.0f};
    const float shadowScale[3] = {GetDrawScaleX(), GetDrawScaleY(), GetDrawScaleX()};
    DrawModelRequest q;
    if (m_model.Request(q, at, shadowScale, rotation, 0, m_ringLayer)) {
        const ModelPass passes[2] = {{2, kMarkFlags, 0x30710u, kShadowColour}, {2, kCutFlags, 0x90710u, kShadowColour}};
        DrawModelPasses(q, passes, 2);
    }
    uint32_t ringColour = type == kBasket ? kNoPlayerRingBasket : kNoPlayerRing;
    if (ringPlayer >= 0)
        ringColour = kRingMask & PlayerColour(ringPlayer);
    // Adds back the height that Create took off through the offset: with scale 1 and a followed
    // height of 0, the shadow sits at -1 and the ring at 0.
    const float ringAt[3] = {at[0], at[1] + GetDrawScaleY(), at[2]};
    const float ringScale[3] = {1.55f * GetDrawScaleX(), 0.001f, 1.55f * GetDrawScaleX()};
    for (int32_t slot = 0; slot < 2; ++slot) {
        if (!HasTexture(slot))
            continue;
        // The base lies 0.01 under the ring so that the two flat boxes do not share one plane.
        float p[3] = {ringAt[0], ringAt[1] - (slot == 1 ? 0.01f : 0.0f), ringAt[2]};
        DrawModelRequest r;
        if (!m_ring.Request(r, p, ringScale, rotation, 0, m_ringLayer))
            return;
        // The request keeps a pointer to this local array, so the passes must be drawn before the
        // loop body ends.
        const int32_t textures[4] = {GetTextureSlot(slot).handle, -1, -1, -1};
        r.textureOverrides = textures;
        uint32_t colour = ringColour;
        if (slot == 1)
            colour = itemPlayer >= 0 ? (kBaseMask & PlayerColour(itemPlayer))
                                     : (type == kBasket ? kBaseColourBasket : kBaseColour);
        const ModelPass pass = {1, kColourFlags, 0x110500u, colour};
        DrawModelPasses(r, &pass, 1);
    }
}

// ---- The survival run's shadow --------------------------------------------------------------

void game_EventItemKivtanShadow::Create()
{
    SetEndWhenStale(0);
    SetLayer(21);
}

void game_EventItemKivtanShadow::Update()
{
    // The size is read only on the first phase frame, so a scale changed later keeps the texture
    // already chosen. A scale of exactly 1 takes the first texture.
    if (GetPhaseFrame() == 0)
        AttachTexture(0, GetDrawScaleX() > 1.0f ? "kivtan_shadow_02.hip" : "kivtan_shadow_01.hip", nullptr);
}

void game_EventItemKivtanShadow::Draw()
{
    if (!HasTexture(0) || m_mainCamera == nullptr)
        return;
    switch (GetOwnerKind()) {
    case kEventOwnerCharacter: {
        gameCharacter* c = GetEventOwnerCharacter(*this);
        if (c == nullptr || !c->IsEnabled())
            return;
        break;
    }
    case kEventOwnerItem: {
        const gameItem* item = GetEventOwnerItem(*this);
        if (item == nullptr || !item->IsActive())
            return;
        break;
    }
    default: break;
    }
    float centre[3];
    UpdatePositionInto(centre);
    float half[2];
    SpriteAnchor anchor;
    // The 64 x 64 sprite's half size at this point is needed only to lower the quad; its width and
    // height come from the draw scale. The anchor supplies the depth.
    if (!CalcSpriteWorldHalfSize(64.0f, 64.0f, centre, m_mainCamera, 1.0f, half, &anchor))
        return;
    const float w = GetDrawScaleX(), h = GetDrawScaleY();
    const float xs[4] = {-w / 2, w / 2, -w / 2, w / 2}, ys[4] = {-h / 2, -h / 2, h / 2, h / 2};
    const float c = std::cos(kKivtanLean), s = std::sin(kKivtanLean);
    float corners[4][3];
    // Leans the upright quad by 65 degrees about x and lowers it by half[1]. With h = 2, a corner
    // at y = -1 goes to about -0.42 - half[1] in y and -0.91 in z.
    for (int i = 0; i < std::ssize(corners); ++i) {
        corners[i][0] = xs[i];
        corners[i][1] = ys[i] * c - half[1];
        corners[i][2] = ys[i] * s;
    }
    float screen[4][3];
    if (!ProjectSpriteCorners(m_mainCamera, corners, centre, screen))
        return;
    ScaleSpriteCorners(screen);
    // One depth for the four corners makes the leaning quad count as a single sprite, instead of
    // each corner keeping its own projected depth.
    for (auto& corner : screen)
        corner[2] = anchor.depth;
    const float uv[8] = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 1.0f, -1.0f};
    const TextureSlot& t = GetTextureSlot(0);
    DrawSprite3D(&t.handle, static_cast<uint32_t>(t.image), nullptr, 0, nullptr, anchor.depth, kShadowColour, 0, 1,
                 0x20006u, static_cast<uint32_t>(GetLayer()), &screen[0][0], uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}
