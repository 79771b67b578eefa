/*
 * Draws the match's items in two ways: as camera-facing quads in the world and as flat icons in
 * the HUD. The world path sends the item's hold position, and its mirrored point when the stage's
 * mirror touches it, through the sprite draw and, in Basket or for dodgeballs, the trail draw.
 * Both measure the image, size the quad through the camera, project it, scale it to virtual pixels
 * and end in one push helper. The icon path places its quad straight in screen space and needs the
 * camera just for a held item's depth. A missing image or failed measurement ends a draw before it
 * pushes anything.
 */
#include "TZSrc/Scene/MainGame/Sprite/ItemSprite.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/SpriteRing.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

// Opaque black, the first colour of a world ring copy; the holder's own colour goes in as the
// second.
constexpr uint32_t kRingColour = 0xFF000000u;
// The icon is 32 image pixels of the HUD's 1.5-times space wide at scale 1: 48 virtual pixels.
constexpr float kIconWidth = 32.0f * 1.5f;
// Depth codes of the HUD icons.
constexpr float kIconDepthDivisor = 485.0f;
constexpr float kIconHolderDepthCode = 1010.0f;

// Tested before a holder or owner number picks a ring colour, a trail colour or a thrower.
bool IsPlayer(int32_t p) { return p >= 0 && p <= 3; }

// The mirrored point of a position when the stage's mirror sees a unit box there.
bool MirroredPosition(const float position[3], float out[3])
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const StageMirror* mirror = sequence != nullptr ? sequence->GetMirrorObject() : nullptr;
    const float box[3] = {1.0f, 1.0f, 1.0f};
    // `out` is written only when the mirror contacts the box, so a caller may read it only after a
    // true result.
    if (mirror == nullptr || !mirror->Contacts(position, box))
        return false;
    mirror->GetMirroredPosition(position, out);
    return true;
}

// The wobble direction from the shot record the item was thrown with (its thrower's).
float ThrowerWobbleDegrees(gameItemSlot* item, float amplitude)
{
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const int32_t owner = item->GetOwnerPlayer();
    // A missing manager, an owner outside 0 to 3 or an absent character leaves the record null,
    // and ItemWobbleDegrees then answers 0 degrees.
    const gameCharacter* thrower = characters != nullptr && IsPlayer(owner) ? characters->GetCharacter(owner) : nullptr;
    const int32_t slot = item->GetShotRecordSlot();
    const DodgeNormalShotParams* record = thrower != nullptr ? thrower->GetShotRecord(slot) : nullptr;
    const int32_t level = thrower != nullptr ? thrower->GetShotPattern(slot) : 0;
    return ItemWobbleDegrees(record, level, amplitude, item->GetStateFrames());
}

bool HasDrawableImage(gameItemSlot* item)
{
    // The image list is read before the visibility test, so it has to exist for hidden items too.
    // Both 0 and -1 count as no image.
    const int32_t image = item->GetImage()[0];
    return item->IsVisibleThisFrame() && image != 0 && image != -1;
}

// Kinds 1..3 ring only while thrown; balls, the snow man and the skill objects never; any
// other kind always; dodgeballs never.
bool HasOwnerRing(gameItemSlot* item)
{
    // The ring takes the last holder's colour, so an item without a player as last holder gets
    // none. Dodgeballs are turned away here because the switch below would otherwise let an
    // unlisted kind through its default branch.
    if (!IsPlayer(item->GetLastHolder()) || item->IsDodgeBall())
        return false;
    switch (item->GetKind()) {
    case item_ball: case item_freeze_ball: case item_mud_ball:
        return item->IsThrown();
    case item_basketball: case item_chanceball_basket: case item_snow_man: case item_skill_a: case item_crashball:
    case item_skill_b: case item_skill_c: case item_skill_d:
        return false;
    default:
        return true;
    }
}

// The item sprite's shared request values.
struct ItemQuad {
    int32_t image = 0;
    // -1 stands for no palette: PushItemQuad turns it into a null pointer, and the draws leave the
    // flags at 0 for it.
    int32_t palette = -1;
    uint32_t paletteIndex = 0;
    int32_t shader = kSpriteShaderCharacter;
    uint32_t flags = 0;
    float depth = 0.0f;
};

// Image and palette index are arguments, not read from the quad, because the copies differ in
// them: a ring copy takes the next palette index and a trail entry its own image. Palette, shader,
// flags and depth are shared by the copies of one draw.
void PushItemQuad(const ItemQuad& q, int32_t image, uint32_t paletteIndex, uint32_t colour, uint32_t colour2,
                  int32_t layer, const float corners[4][3], const float uv[8])
{
    const int32_t* palette = q.palette == -1 ? nullptr : &q.palette;
    DrawSprite3D(&image, 0, palette, paletteIndex, &q.shader, q.depth, colour, colour2, 1, q.flags,
                 static_cast<uint32_t>(layer), &corners[0][0], uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

} // namespace

bool IsSequenceSubPhaseIn(SequenceSubPhase first, SequenceSubPhase last)
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    if (sequence == nullptr)
        return false;
    // Both ends are included and the phases are walked by numeric value, so the order of the
    // enumerators matters. A `first` above `last` checks nothing and gives false.
    for (int32_t p = first; p <= last; ++p) {
        if (sequence->CheckPhase(static_cast<SequenceSubPhase>(p), -1))
            return true;
    }
    return false;
}

void DrawItemSprite(const float pos[3], gameItemSlot* item, const game_MainCameraManager* camera, int32_t layer)
{
    float position[3] = {pos[0], pos[1], pos[2]};
    // The tilt has to come before the measuring: world size, depth and projected corners must all
    // start from the same turned point. It works on a copy, so the caller's position stays as it
    // was for the trail.
    ApplySideViewTilt(position);
    ItemQuad q;
    q.image = item->GetImage()[0];
    q.palette = static_cast<int32_t>(*item->GetPaletteHandle());
    q.paletteIndex = *item->GetPaletteIndex();
    q.flags = q.palette == -1 ? 0u : (kSpriteFlagDepthTest | kSpriteFlagPalette);
    SpriteImage image;
    if (!GetSpriteImage(q.image, 0, &image))
        return;
    float half[2];
    SpriteAnchor anchor;
    if (!CalcSpriteWorldHalfSize(static_cast<float>(image.w), static_cast<float>(image.h), position, camera,
                                 item->GetSizeFactor(), half, &anchor))
        return;
    q.depth = anchor.depth;
    float uv[8];
    CalcSpriteUVRect(image, uv);
    // Swapping the UV columns mirrors the picture and leaves the corners alone, so ring and wobble
    // copies made from the same UVs are mirrored with it.
    if (item->IsMovingRight())
        SwapSpriteUVColumns(uv);
    // A thrown dodgeball spins about its centre; every other item stands on its position.
    float offsets[4][3], corners[4][3];
    BuildSpriteCorners(half[0], half[1], item->GetSpinAngle(), !item->IsThrownDodgeBall(), offsets);
    if (!ProjectSpriteCorners(camera, offsets, position, corners))
        return;
    ScaleSpriteCorners(corners);

    if (HasOwnerRing(item) && !IsSequenceSubPhaseIn(kSubResultPose, kSubEnd)) {
        // Virtual pixels per image pixel, so the ring is about one image pixel thick at whatever
        // distance. A 64-pixel image that covers 96 virtual pixels gives a radius of 1.5. The
        // division is sound because GetSpriteImage refuses a width of 0.
        const float r = std::fabs(corners[0][0] - corners[1][0]) / static_cast<float>(image.w);
        const uint32_t owner = PlayerBaseColour(static_cast<uint32_t>(item->GetLastHolder()));
        ForEachSpriteRingCopy(r, [&](int32_t, float dx, float dy) {
            float shifted[4][3];
            ShiftSpriteCorners(corners, dx, dy, shifted);
            // Ring copies are pushed before the wobbling copies and the item itself, with the same
            // layer and depth.
            PushItemQuad(q, q.image, q.paletteIndex + 1, kRingColour, owner, layer, shifted, uv);
        });
    }

    const int32_t anim = item->GetBallAnim();
    if (item->IsThrownDodgeBall() && (anim == 3 || anim == 4)) {
        const float t = static_cast<float>(item->GetStateFrames());
        // The swing moves 9 degrees a frame, so it repeats after 40 frames. At frame 10 the sine
        // is 1 and the copies stand 32 virtual pixels out for animation 3 or 24 for animation 4;
        // at frame 20 they are back on the item.
        const float amplitude = std::sin(SpriteRadians(t * 9.0f)) * (anim == 3 ? 32.0f : 24.0f);
        const float alpha = SpriteRadians(ThrowerWobbleDegrees(item, amplitude));
        const float dx = std::sin(alpha) * amplitude, dy = std::cos(alpha) * amplitude;
        // Two copies go out in opposite directions from the unshifted corners, so they stay
        // symmetrical about the item.
        for (const float sign : {1.0f, -1.0f}) {
            float shifted[4][3];
            ShiftSpriteCorners(corners, sign * dx, sign * dy, shifted);
            PushItemQuad(q, q.image, q.paletteIndex, item->GetTintColor(), item->GetGlowColor(), layer, shifted, uv);
        }
    }
    PushItemQuad(q, q.image, q.paletteIndex, item->GetTintColor(), item->GetGlowColor(), layer, corners, uv);
}

float ItemWobbleDegrees(const DodgeNormalShotParams* record, int32_t level, float amplitude, int32_t frames)
{
    constexpr uint8_t kSplitShot = 3;
    // The level must lie within both the record's own count and the fixed size of its array, so a
    // count larger than the array cannot lead to a read past its end.
    if (record == nullptr || record->changeType != kSplitShot || record->changeParamCount == 0 || level < 0 ||
        level >= record->changeParamCount || level >= DodgeNormalShotParams::kChangeParamCount)
        return 0.0f;
    switch (record->changeParams[level]) {
    case 1:
        return 90.0f;
    case 2:
        // An amplitude of exactly 0 falls on the 90 degree side, but the offset is then 0 in
        // either case.
        return amplitude <= 0.0f ? 90.0f : 0.0f;
    case 3:
        // Frame 15 gives 90 degrees and frame 60 a full turn; the value is not wrapped, as it just
        // feeds sine and cosine.
        return static_cast<float>(frames) * 6.0f;
    default:
        return 0.0f;
    }
}

void DrawItemAfterimages(const float pos[3], gameItemSlot* item, const game_MainCameraManager* camera, int32_t layer)
{
    ItemQuad q;
    q.image = item->GetImage()[0];
    q.palette = static_cast<int32_t>(*item->GetPaletteHandle());
    q.paletteIndex = *item->GetPaletteIndex();
    // Unlike the item's own sprite, the trail asks for no depth test.
    q.flags = q.palette == -1 ? 0u : kSpriteFlagPalette;
    SpriteImage image;
    if (!GetSpriteImage(q.image, 0, &image) || camera == nullptr)
        return;
    const float position[3] = {pos[0], pos[1], pos[2]};
    float half[2];
    SpriteAnchor anchor;
    // The position passed in gives the world size and the one depth that the whole trail shares;
    // the places of the copies come from the entries themselves.
    if (!CalcSpriteWorldHalfSize(static_cast<float>(image.w), static_cast<float>(image.h), position, camera, 1.0f,
                                 half, &anchor))
        return;
    q.depth = anchor.depth;
    float uv[8], offsets[4][3], view[4][3];
    CalcSpriteUVRect(image, uv);
    BuildSpriteCorners(half[0], half[1], item->GetSpinAngle(), true, offsets);
    // The offsets are turned into world orientation once, since the entries share them and differ
    // just in the position added below.
    for (int32_t i = 0; i < std::ssize(offsets); ++i)
        camera->TransformToView(offsets[i], view[i]);
    uint32_t colour = item->GetTintColor();
    if (IsPlayer(item->GetOwnerPlayer()))
        colour = PlayerBaseColour(static_cast<uint32_t>(item->GetOwnerPlayer()));
    for (int32_t n = 0; n < gameItem::Data::kAfterimages; ++n) {
        const ItemAfterimage* a = item->GetAfterimage(n);
        // Each entry has its own flip, so it swaps a fresh copy; swapping the shared UVs would
        // carry one entry's mirroring into the next.
        float entryUV[8];
        std::copy(uv, uv + 8, entryUV);
        if (a->flip != 0)
            SwapSpriteUVColumns(entryUV);
        // An age of 0 marks an entry with nothing to draw. The loop goes on instead of stopping,
        // so later entries are still reached.
        if (a->age == 0)
            continue;
        // The entry's alpha replaces the top byte of the colour: alpha 128 with 0xFFFF0000 gives
        // 0x80FF0000.
        const uint32_t c = (static_cast<uint32_t>(a->alpha) << 24) | (colour & 0xFFFFFFu);
        float corners[4][3];
        bool projected = true;
        // Stops at the first corner that cannot be projected. The remaining corners are then
        // unset, which is why the entry is dropped as a whole.
        for (int32_t i = 0; i < std::ssize(view) && projected; ++i) {
            const float world[3] = {view[i][0] + a->position[0], view[i][1] + a->position[1],
                                    view[i][2] + a->position[2]};
            projected = camera->WorldToScreen(world, corners[i]);
        }
        if (!projected)
            continue;
        ScaleSpriteCorners(corners);
        // The entry's own image is drawn with the size and UVs measured from the item's current
        // image.
        PushItemQuad(q, static_cast<int32_t>(a->image), q.paletteIndex, c, 0, layer, corners, entryUV);
    }
}

void DrawItem(gameItemSlot* item, const game_MainCameraManager* camera)
{
    if (item == nullptr || item->IsMotionEffectOn() || !HasDrawableImage(item))
        return;
    float position[3], mirrored[3];
    item->GetHoldPosition(position);
    const bool basket = GetGameType() == kGameTypeBasket;
    // The test is made on the untilted hold position; DrawItemSprite applies the tilt to whichever
    // point it is given.
    if (MirroredPosition(position, mirrored))
        DrawItemSprite(mirrored, item, camera, kSpriteLayerMirror);
    DrawItemSprite(position, item, camera, basket ? kSpriteLayerBasketItem : kSpriteLayerDefault);
    // Basketballs and thrown dodgeballs leave their trail behind them (an item without
    // a trail has no entry to draw).
    if (basket || item->IsDodgeBall()) {
        if (MirroredPosition(position, mirrored))
            DrawItemAfterimages(mirrored, item, camera, kSpriteLayerMirror);
        DrawItemAfterimages(position, item, camera, kSpriteLayerDefault);
    }
}

void DrawItemAfterimagesOnly(gameItemSlot* item, const game_MainCameraManager* camera)
{
    if (item == nullptr || !HasDrawableImage(item))
        return;
    float position[3], mirrored[3];
    item->GetHoldPosition(position);
    if (MirroredPosition(position, mirrored))
        DrawItemAfterimages(mirrored, item, camera, kSpriteLayerMirror);
    DrawItemAfterimages(position, item, camera, kSpriteLayerDefault);
}

void DrawItemIcon(gameItemSlot* item, const ItemIconRequest& r)
{
    if (item == nullptr || !item->IsInUse())
        return;
    const int32_t icon = item->GetIconImage()[0];
    SpriteImage image;
    if (!GetSpriteImage(icon, 0, &image))
        return;
    const float x = r.screen[0] * kHudToSprite, y = r.screen[1] * kHudToSprite;
    // This factor brings any image to 48 virtual pixels and keeps its proportions. A 64-pixel
    // image gets 0.75; as item_kaiju it gets 1.125 and comes out 72 wide.
    float k = kIconWidth / static_cast<float>(image.w);
    float yo = 0.0f;
    switch (item->GetKind()) {
    case item_mud_ball: k *= 0.5f, yo = 2.0f; break;
    case item_kaiju: k *= 1.5f; break;
    case item_magic_hand: k *= 0.7f, yo = 1.0f; break;
    case item_snow_man: case item_autocatch_glove: k *= 0.75f; break;
    case item_carrot: k *= 0.65f, yo = 2.0f; break;
    default: break;
    }
    const float s = r.scale * k;
    const float w = static_cast<float>(image.w) * s, h = static_cast<float>(image.h) * s;
    // Screen y grows downwards, so the second row sits on the requested point and the icon extends
    // up from it. A positive `yo` lowers the whole icon.
    const float corners[8] = {x - w / 2, y - h + yo, x + w / 2, y - h + yo, x - w / 2, y + yo, x + w / 2, y + yo};
    float uv[8];
    CalcSpriteUVRect(image, uv);
    const int32_t paletteHandle = static_cast<int32_t>(*item->GetPaletteHandle());
    const int32_t* palette = paletteHandle == -1 ? nullptr : &paletteHandle;
    const uint32_t flags = palette != nullptr ? (kSpriteFlagDepthOff | kSpriteFlagPalette) : 0u;
    const uint32_t paletteIndex = *item->GetPaletteIndex();
    const int32_t shader = kSpriteShaderPlain;
    const int32_t holder = item->GetLastHolder();
    if (r.ring && IsPlayer(holder) && !IsSequenceSubPhaseIn(kSubResultPose, kSubEnd)) {
        // About 2.5 x scale virtual pixels around the icon.
        const float ringWidth = std::trunc(w / r.scale / 2.5f);
        const float radius = ringWidth > 0.0f ? w / ringWidth : 0.0f;
        // The ring takes the icon's alpha in both of its colours, so the two fade together.
        const uint32_t alpha = r.colour & 0xFF000000u;
        const uint32_t owner = alpha | (PlayerBaseColour(static_cast<uint32_t>(holder)) & 0xFFFFFFu);
        ForEachSpriteRingCopy(radius, [&](int32_t, float dx, float dy) {
            float shifted[8];
            for (int32_t i = 0; i < std::ssize(shifted) / 2; ++i)
                shifted[i * 2] = corners[i * 2] + dx, shifted[i * 2 + 1] = corners[i * 2 + 1] + dy;
            DrawScreenSprite(&icon, 0, palette, paletteIndex + 1, &shader, r.depth, alpha, owner, r.blend, flags,
                             static_cast<uint32_t>(r.layer), shifted, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
        });
    }
    DrawScreenSprite(&icon, 0, palette, paletteIndex, &shader, r.depth, r.colour, r.colour2, r.blend, flags,
                     static_cast<uint32_t>(r.layer), corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

float ItemIconDepth(gameItemSlot* item, float code, bool useHolder)
{
    const float plain = code / kIconDepthDivisor;
    if (!useHolder || item == nullptr || !item->IsHeld())
        return plain;
    const gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    const gameCharacter* holder = characters != nullptr ? characters->GetCharacter(item->GetOwnerPlayer()) : nullptr;
    const CharacterVec3* at = holder != nullptr ? holder->GetPosition() : nullptr;
    if (at == nullptr)
        return plain;
    // The code is a fine offset along z from the holder: 1110 moves the point by 100 / 100000 =
    // 0.001 world units.
    const float point[3] = {at->x, at->y, at->z + (code - kIconHolderDepthCode) / 1000.0f / 100.0f};
    float half[2];
    SpriteAnchor anchor;
    // Called for the anchor's depth alone; the 64 x 64 size has no effect on the result. A point
    // that cannot be measured falls back to the plain depth.
    if (!CalcSpriteWorldHalfSize(64.0f, 64.0f, point, game_MainGameCommon::GetInstance()->GetMainCameraManager(), 1.0f,
                                 half, &anchor))
        return plain;
    return anchor.depth;
}

namespace {

ItemIconRequest IconAt(const float screen[2], uint32_t blend, int32_t layer, float depth)
{
    ItemIconRequest r;
    r.screen[0] = screen[0], r.screen[1] = screen[1];
    r.blend = blend;
    r.layer = layer;
    r.depth = depth;
    return r;
}

} // namespace

void DrawHeldItemIcon(gameItemSlot* item, const float screen[2], uint32_t blend, int32_t layer, bool useHolderDepth,
                      float depthCode)
{
    // Checked here as well as in DrawItemIcon, because the item's colours are read before that
    // call.
    if (item == nullptr || !item->IsInUse())
        return;
    ItemIconRequest r = IconAt(screen, blend, layer, ItemIconDepth(item, depthCode, useHolderDepth));
    r.colour = item->GetTintColor();
    r.colour2 = item->GetGlowColor();
    DrawItemIcon(item, r);
}

void DrawItemIconAtDepth(gameItemSlot* item, const float screen[2], uint32_t blend, int32_t layer, float depthCode,
                         float scale, uint32_t colour)
{
    if (item == nullptr || !item->IsInUse())
        return;
    // Asks for the holder's depth in all cases; ItemIconDepth itself returns to the plain depth
    // when the item is not held.
    ItemIconRequest r = IconAt(screen, blend, layer, ItemIconDepth(item, depthCode, true));
    r.scale = scale;
    r.colour = colour;
    r.colour2 = item->GetGlowColor();
    r.ring = true;
    DrawItemIcon(item, r);
}
