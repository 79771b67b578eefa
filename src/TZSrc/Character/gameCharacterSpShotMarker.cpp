// The dodgeball special shots' court markers and shot operations: the marker event items
// placed, moved, turned, pulsed, read back and hidden (guides 25..28, target markers
// 29..34, line markers and the pocket court 35..54, floor pieces 55..58), the character's
// own steering while it aims, and the two shot operations: StartShot (effects and armed
// hits) and ReleaseShot (the held ball sent off). A marker item that is missing is skipped
// everywhere.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/detail/BallGameKit.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/detail/SpecialShotKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"

using namespace chara_kit;
using namespace ball_kit;
using namespace sp_kit;

namespace {


// Looks the item up afresh on each call and gives null when there is no event manager or no such
// item. No pointer is kept between calls, so callers test the result every time.
game_EventBase* Item(int32_t kind, int32_t owner)
{
    game_EventManager* events = Hub()->GetEventManager();
    return events != nullptr ? events->FindEventItem(kind, owner) : nullptr;
}

// Markers other than target markers belong to player slot 0's character.
game_EventBase* Shared(int32_t kind) { return Item(kind, 0); }

// Phase 2 is how the hide methods put an item away, the counterpart of the phase 0 that
// SetUpMarkerItem sets. Null is accepted, so a lookup can be passed straight in.
void Leave(game_EventBase* item)
{
    if (item != nullptr)
        item->SetPhase(2);
}

// Takes the bound as a pointer to member, so one helper serves both field axes. The fallback
// stands in while there is no sequence manager and lets the court geometry still be worked out.
float Field(float (MainGameSequenceManager::*bound)() const, float fallback)
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    return sequence != nullptr ? (sequence->*bound)() : fallback;
}

// The pulse fraction of an alpha: 2x before the middle, 2(1 - x) after, held to 0..1.
float Pulse(float x) { return std::clamp(2.0f * (x < 0.5f ? x : 1.0f - x), 0.0f, 1.0f); }

}  // namespace

// ---- Set-up and placement --------------------------------------------------------------------

void CharacterLogic::SetUpMarkerItem(game_EventBase* item, const float area[3], const float scale[3], int32_t follow)
{
    if (item == nullptr)
        return;
    // Puts the item back into a known state: area, scale, white colour and zero rotation. The
    // appear mode and the attached model are not touched here, so callers that change them must
    // deal with them on their own.
    item->SetPhase(0);
    item->SetAreaParam0(area[0]);
    item->SetAreaParam1(area[1]);
    item->SetAreaParam2(area[2]);
    item->SetScaleVector(scale[0], scale[1], scale[2]);
    item->SetDrawScale(1.0f, 0.0001f);
    item->SetColor(0xffffffffu);
    item->SetRotation(0.0f, 0.0f, 0.0f);
    // The offset is cleared for a non-following item alone. A following item keeps the offset from
    // its last use until the caller sets one, which is why PlacePocketCourt writes offsets itself.
    if (follow != 0) {
        item->SetFollow(1, 1);
    } else {
        item->SetFollow(0, 0);
        item->SetOffset(0.0f, 0.0f, 0.0f);
    }
}

// The angle is in radians about y, with zero along +z: the sine goes to area 0 (x) and the cosine
// to area 2 (z). Length 2 at a quarter turn gives an area of about (2, 0.03, 0).
void CharacterLogic::PlaceShotGuide(int32_t g, const float point[3], float angle, float length)
{
    game_EventBase* item = Shared(kGuideItem + g);
    if (item == nullptr)
        return;
    const float area[3] = {0.0f, 0.03f, 0.0f};
    const float scale[3] = {2.0f, 2.0f, 2.0f};
    SetUpMarkerItem(item, area, scale, 0);
    // Offset, rotation and area must be written after SetUpMarkerItem, which has just reset all
    // three.
    item->SetOffset(point[0], point[1], point[2]);
    item->SetRotation(0.0f, angle, 0.0f);
    item->SetAreaParam0(std::sin(angle) * length);
    item->SetAreaParam2(std::cos(angle) * length);
}

// Every target marker is a pair of items owned by the given player: the circle at kTargetItem + 2m
// and its edge one number above. Marker 1 therefore uses kTargetItem + 2 and + 3.
void CharacterLogic::PlaceTargetMarker(int32_t player, int32_t m, const float size[3])
{
    const float area[3] = {0.0f, 0.03f, 0.0f};
    if (game_EventBase* circle = Item(kTargetItem + 2 * m, player)) {
        SetUpMarkerItem(circle, area, size, 1);
        // Colours carry alpha in the top byte. 0xcc is 204 of 255, or 0.8, the same peak that
        // UpdateTargetMarker lets the edge reach.
        circle->SetColor(0xccffffffu);
        circle->AttachObject(0, "SPShoot_CircleA.hip", 1.0f);
    }
    if (game_EventBase* edge = Item(kTargetItem + 2 * m + 1, player)) {
        SetUpMarkerItem(edge, area, size, 1);
        edge->SetDrawScale(2.0f, 0.001f);
        edge->AttachObject(0, "SPShoot_CircleA_Edge.hip", 1.0f);
    }
}

void CharacterLogic::GetTargetMarkerCentre(float out[3], int32_t player, int32_t m)
{
    // The result is zeroed first, so a missing circle or a failed position read yields the origin.
    // The caller gets no other sign of failure, and StartShot would place its effect there.
    out[0] = out[1] = out[2] = 0.0f;
    game_EventBase* circle = Item(kTargetItem + 2 * m, player);
    float at[3];
    if (circle == nullptr || !circle->UpdatePosition(at))
        return;
    float area[3];
    circle->GetArea(area);
    // The item's own area is taken off its position, so the 0.03 lift given by PlaceTargetMarker
    // is not counted as part of the centre.
    out[0] = at[0] - area[0];
    out[1] = at[1] - area[1];
    out[2] = at[2] - area[2];
}

// Line k uses item numbers stepped by 5 from these rows. PlacePocketCourt sets up 35, 36 and 37 +
// 5k for its own pieces, so line markers and the pocket court cannot be shown together.
void CharacterLogic::PlaceLineMarker(int32_t k, const float size[3])
{
    const float x = size[0], y = size[1], z = size[2];
    // The pieces mirror each other across z. With z = 4 and scales read as full widths, the wave
    // is 1.8 deep around 0.9, covering 0 to 1.8, and the plane is 0.4 deep around 2, covering 1.8
    // to 2.2, so they meet without a gap.
    const struct {
        int32_t item;
        float area[3];
        float scale[3];
        bool turned;
        bool tinted;
        const char* model;
    } rows[4] = {
        {35, {x / 2, 0.03f, z / 2}, {x, y, 0.1f * z}, false, false, "SPShoot_PlaneB.hip"},
        {36, {x / 2, 0.03f, -z / 2}, {x, y, 0.1f * z}, false, false, "SPShoot_PlaneB.hip"},
        {38, {x / 2, 0.03f, 0.225f * z}, {x, y, 0.45f * z}, true, true, "SPShoot_Scroll_Wave.hip"},
        {39, {x / 2, 0.03f, -0.225f * z}, {x, y, 0.45f * z}, false, true, "SPShoot_Scroll_Wave.hip"},
    };
    for (const auto& row : rows) {
        game_EventBase* item = Shared(row.item + 5 * k);
        if (item == nullptr)
            continue;
        SetUpMarkerItem(item, row.area, row.scale, 1);
        // Items 38 and 39 share one wave model, and the half turn makes the two face opposite
        // ways. RotateLineMarker keeps the same half turn between them.
        if (row.turned)
            item->SetRotation(0.0f, std::numbers::pi_v<float>, 0.0f);
        if (row.tinted)
            item->SetColor(0xccffffffu);
        item->AttachObject(0, row.model, 1.0f);
    }
}

void CharacterLogic::PlaceScrollArrow(int32_t k, const float scale[3])
{
    game_EventBase* item = Shared(kScrollItem + 5 * k);
    if (item == nullptr)
        return;
    const float area[3] = {0.0f, 0.03f, 0.0f};
    SetUpMarkerItem(item, area, scale, 1);
    item->AttachObject(0, "SPShoot_Scroll_Arrow.hip", 1.0f);
    item->SetColor(0xccffffffu);
}

void CharacterLogic::PlacePocketCourt(const float size[3])
{
    const float x = size[0], y = size[1], z = size[2];
    const float none[3] = {0.0f, 0.0f, 0.0f};
    const float floorArea[3] = {0.0f, 0.03f, 0.0f};
    for (int32_t piece = kFloorItem; piece < kFloorItem + kFloorPieces; ++piece) {
        game_EventBase* item = Shared(piece);
        if (item == nullptr)
            continue;
        // Floor pieces start with no size and no alpha. UpdatePocketCourt gives them both, and
        // StartShot passes over pieces whose width or depth is zero, so a pocket shot started
        // before the first update arms no floor hits.
        SetUpMarkerItem(item, floorArea, none, 1);
        item->SetColor(0x00ffffffu);
        item->SetAppearMode(2);
        item->AttachObject(0, "whiteBack.hip", 1.0f);
    }
    // The corner order must match the table in UpdatePocketCourt, since index k picks the items,
    // the quarter turn and the side of the court in both methods.
    static const float kCorners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    const float X = Field(&MainGameSequenceManager::GetFieldMaxX, 10.0f) + 0.5f;
    const float Z = Field(&MainGameSequenceManager::GetFieldMaxZ, 3.5f) + 0.5f;
    // Four strips form a ring around the field, each shifted 0.25 along its length so that it
    // butts against the next. With the fallbacks X = 10.5 and Z = 4, the first strip covers x 11
    // to 11.5 and z -4.5 to 4, and the second starts at z = 4.
    const float borderOffset[4][3] = {{X + 0.75f, 0.0f, -0.25f},
                                      {0.25f, 0.0f, Z + 0.75f},
                                      {-(X + 0.75f), 0.0f, 0.25f},
                                      {-0.25f, 0.0f, -(Z + 0.4f)}};
    const float borderScale[4][3] = {{0.5f, 0.0f, 2.0f * Z + 0.5f},
                                     {2.0f * X + 1.5f, 0.0f, 1.5f},
                                     {0.5f, 0.0f, 2.0f * Z + 0.5f},
                                     {2.0f * X + 1.5f, 0.0f, 0.8f}};
    const float scale[3] = {x, y, z};
    for (int32_t k = 0; k < std::ssize(kCorners); ++k) {
        // Quarter k is turned by k times 90 degrees, so one corner model serves all four.
        // UpdatePocketCourt relies on this turn when it swaps the extents of quarters 1 and 3.
        const float turn = static_cast<float>(k) * 2.0f * std::numbers::pi_v<float> * 0.25f;
        const float edgeArea[3] = {kCorners[k][0] * x / 2, 0.04f, kCorners[k][1] * z / 2};
        if (game_EventBase* edge = Shared(37 + 5 * k)) {
            SetUpMarkerItem(edge, edgeArea, scale, 1);
            edge->SetOffset(0.0f, 0.0f, 0.0f);
            edge->AttachObject(0, "SPShoot_Circle_SafeEdge.hip", 1.0f);
            edge->SetRotation(0.0f, turn, 0.0f);
            edge->SetColor(0xffffffffu);
            edge->SetAppearMode(2);
        }
        // The layers lie at different heights, safe area 0.03, edge 0.04 and border 0.05, so
        // pieces that overlap do not share a plane.
        const float safeArea[3] = {edgeArea[0], 0.03f, edgeArea[2]};
        if (game_EventBase* safe = Shared(35 + 5 * k)) {
            SetUpMarkerItem(safe, safeArea, scale, 1);
            safe->SetOffset(0.0f, 0.0f, 0.0f);
            safe->AttachObject(0, "SPShoot_Circle_Safe.hip", 1.0f);
            safe->SetRotation(0.0f, turn, 0.0f);
            safe->SetColor(0x00ffffffu);
            safe->SetAppearMode(2);
        }
        if (game_EventBase* border = Shared(36 + 5 * k)) {
            const float area[3] = {0.0f, 0.05f, 0.0f};
            SetUpMarkerItem(border, area, borderScale[k], 1);
            border->SetRotation(0.0f, std::numbers::pi_v<float>, 0.0f);
            border->SetOffset(borderOffset[k][0], borderOffset[k][1], borderOffset[k][2]);
            border->AttachObject(0, "SPShoot_PlaneB.hip", 1.0f);
        }
    }
}

// The launch point comes from the first floor piece, and the origin is returned when that item is
// missing.
void CharacterLogic::GetPocketLaunchPoint(float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    if (game_EventBase* item = Shared(kFloorItem))
        item->GetLaunchPoint(out);
}

// When the item is missing, out is left as it was, so callers must fill it beforehand. StartShot
// does so, and uses the returned flag to choose the effect layer.
bool CharacterLogic::GetLineMarkerAnchor(int32_t k, float out[3])
{
    game_EventBase* item = Shared(kLineItem + 5 * k);
    return item != nullptr && item->UpdatePosition(out);
}

// ---- Hiding --------------------------------------------------------------------------------------

void CharacterLogic::HideTargetMarkerCircle(int32_t player, int32_t m) { Leave(Item(kTargetItem + 2 * m, player)); }

void CharacterLogic::HideTargetMarker(int32_t player, int32_t m)
{
    Leave(Item(kTargetItem + 2 * m, player));
    Leave(Item(kTargetItem + 2 * m + 1, player));
}

void CharacterLogic::HideLineMarker(int32_t k)
{
    // These are the four numbers that PlaceLineMarker sets up and MoveLineMarker moves; the three
    // lists must stay in step. The scroll arrow of the line is hidden separately by
    // HideScrollArrow.
    for (int32_t item : {35, 36, 38, 39})
        Leave(Shared(item + 5 * k));
}

void CharacterLogic::HideScrollArrow(int32_t k) { Leave(Shared(kScrollItem + 5 * k)); }

void CharacterLogic::HidePocketCourt()
{
    for (int32_t piece = kFloorItem; piece < kFloorItem + kFloorPieces; ++piece) {
        if (game_EventBase* item = Shared(piece)) {
            // The appear mode goes back to 0 by hand because SetUpMarkerItem does not reset it.
            // The quarters' item numbers are reused by the line markers, which would otherwise
            // inherit mode 2.
            item->SetAppearMode(0);
            item->SetPhase(2);
        }
    }
    for (int32_t k = 0; k < kLines; ++k) {
        for (int32_t item : {37, 35}) {
            if (game_EventBase* found = Shared(item + 5 * k)) {
                found->SetAppearMode(0);
                found->SetPhase(2);
            }
        }
        // PlacePocketCourt gives the border strips no appear mode, so they need no reset here.
        Leave(Shared(36 + 5 * k));
    }
}

// ---- Motion and pulses ---------------------------------------------------------------------------

void CharacterLogic::UpdateShotGuide(int32_t g, const float point[3], float angle, float length, float phase)
{
    game_EventBase* item = Shared(kGuideItem + g);
    if (item == nullptr)
        return;
    item->SetOffset(point[0], point[1], point[2]);
    item->SetRotation(0.0f, angle, 0.0f);
    // The guide swells by up to 0.25 in the first third of the phase, shrinks back in the second
    // and rests in the last. With length 2, phase 1/6 gives 2.125, phase 1/3 gives 2.25, phase 1/2
    // gives 2.125 again, and from 2/3 on it is 2.
    const float third = 1.0f / 3.0f;
    float l = length;
    if (phase < third)
        l = length + 0.25f * phase / third;
    else if (phase < 2.0f * third)
        l = length + 0.25f * (1.0f - (phase - third) / third);
    item->SetAreaParam0(std::sin(angle) * l);
    item->SetAreaParam2(std::cos(angle) * l);
}

void CharacterLogic::UpdateTargetMarker(int32_t player, int32_t m, const float point[3], const float size[3],
                                        float phase)
{
    if (game_EventBase* circle = Item(kTargetItem + 2 * m, player))
        circle->SetOffset(point[0], point[1], point[2]);
    game_EventBase* edge = Item(kTargetItem + 2 * m + 1, player);
    if (edge == nullptr)
        return;
    // The edge rides 0.01 above the circle, which keeps its own size and colour here; the pulse
    // below works on the edge alone.
    edge->SetOffset(point[0], point[1] + 0.01f, point[2]);
    // Alpha rises to 204 at phase 0.5 and falls back to zero at 1. Phase 0.25 gives a pulse of 0.5
    // and so an alpha of about 102.
    const uint32_t alpha = static_cast<uint32_t>(Pulse(phase) * 255.0f * 0.8f);
    edge->SetColor((alpha << 24) | 0xffffffu);
    // The edge grows throughout, quickly to 0.8 of the size at mid phase, then more slowly to 1.1
    // at the end. Phase 0.25 gives 0.4 and phase 0.75 gives 0.95, so it spreads past the circle as
    // it fades out.
    const float h = phase < 0.5f ? 0.8f * 2.0f * phase : 0.8f + 0.3f * 2.0f * (phase - 0.5f);
    edge->SetScaleVector(size[0] * h, size[1] * h, size[2] * h);
}

void CharacterLogic::UpdatePocketCourt(const float centre[3], const float size[3], float phase)
{
    const float X = Field(&MainGameSequenceManager::GetFieldMaxX, 10.0f) + 0.5f;
    const float Z = Field(&MainGameSequenceManager::GetFieldMaxZ, 3.5f) + 0.5f;
    // The centre's height is dropped, so the court stays at floor level whatever y the caller
    // passes.
    const float c[3] = {centre[0], 0.0f, centre[2]};
    static const float kCorners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    const float q = Pulse(phase);
    // The colour swings from (255, 41, 37) at phase 0 to (235, 123, 118) at phase 0.5 and back
    // again.
    const uint32_t red = static_cast<uint32_t>((1.0f - q) * 255.0f + q * 235.0f);
    const uint32_t green = static_cast<uint32_t>((1.0f - q) * 41.0f + q * 123.0f);
    const uint32_t blue = static_cast<uint32_t>((1.0f - q) * 37.0f + q * 118.0f);
    uint32_t alpha = 0;
    if (game_EventBase* first = Shared(kFloorItem)) {
        // The fade has no counter of its own: it reads the first floor piece's alpha back and
        // moves a tenth of the way to 0.8 per call, giving 20, then 38, from zero. Cutting to
        // whole numbers stops it near 195, short of 204. If that piece is missing, alpha stays 0
        // for the whole court.
        const float current = static_cast<float>(first->GetColor() >> 24) / 255.0f;
        alpha = static_cast<uint32_t>((current + (0.8f - current) * 0.1f) * 255.0f);
    }
    const uint32_t colour = (alpha << 24) | (red << 16) | (green << 8) | blue;
    for (int32_t t = 0; t < 4; ++t) {
        // The quarter's extent, shortened so that its outer corner stays inside the bounds.
        float ex = size[0] / 2, ez = size[2] / 2;
        // A quarter's centre lies ex from the court's centre and the quarter is 2 * ex wide, so
        // its outer corner is at twice ex. With X = 10.5, centre 8 and size 6, the right corner
        // would be 14, past the bound of 12.4, so ex drops from 3 to 2.2 and the corner lands on
        // 12.4.
        const float cornerX = c[0] + 2.0f * kCorners[t][0] * ex;
        const float cornerZ = c[2] + 2.0f * kCorners[t][1] * ez;
        const float boundX = X + 1.9f, boundZ = Z + 1.9f;
        if (std::fabs(cornerX) > boundX && ex > 0.0f)
            ex = std::max(0.0f, (boundX - kCorners[t][0] * c[0]) / 2.0f);
        if (std::fabs(cornerZ) > boundZ && ez > 0.0f)
            ez = std::max(0.0f, (boundZ - kCorners[t][1] * c[2]) / 2.0f);
        const float area[3] = {kCorners[t][0] * ex, 0.0f, kCorners[t][1] * ez};
        float extent[3] = {2.0f * ex, size[1], 2.0f * ez};
        // Quarters 1 and 3 were turned by 90 and 270 degrees when placed, so their own x and z
        // axes are exchanged with the court's and the extents must be exchanged too.
        if (t == 1 || t == 3)
            std::swap(extent[0], extent[2]);
        for (int32_t item : {35 + 5 * t, 37 + 5 * t}) {
            game_EventBase* piece = Shared(item);
            if (piece == nullptr)
                continue;
            piece->SetOffset(c[0], c[1], c[2]);
            piece->SetAreaParam0(area[0]);
            piece->SetAreaParam2(area[2]);
            // The extra one percent makes neighbouring quarters overlap slightly rather than
            // merely touch.
            piece->SetScaleVector(extent[0] * 1.01f, size[1], extent[2] * 1.01f);
            piece->SetColor(colour);
        }
    }
    const float left = -(X + 0.9f), right = X + 0.9f, near = -(Z + 0.4f), far = Z + 0.4f;
    // Each row is x from, x to, z from, z to. The four rectangles run around the court like a
    // pinwheel and cover the floor outside it without overlapping. StartShot reads these pieces
    // back as its hit boxes, so changing them changes where the pocket shot strikes.
    const float rects[4][4] = {
        {left, c[0] - size[0], near, c[2] + size[2]},
        {c[0] - size[0], right, near, c[2] - size[2]},
        {c[0] + size[0], right, c[2] - size[2], far},
        {left, c[0] + size[0], c[2] + size[2], far},
    };
    for (int32_t i = 0; i < kFloorPieces; ++i) {
        game_EventBase* piece = Shared(kFloorItem + i);
        if (piece == nullptr)
            continue;
        // Clamping collapses a rectangle that has no room left. With left = -11.4, centre -9 and
        // size 3, the first one would end at -12, so both its x values become -11.4 and its width
        // is 0.
        const float x0 = std::clamp(rects[i][0], left, right), x1 = std::clamp(rects[i][1], left, right);
        const float z0 = std::clamp(rects[i][2], near, far), z1 = std::clamp(rects[i][3], near, far);
        piece->SetOffset((x0 + x1) / 2.0f, 0.0f, (z0 + z1) / 2.0f);
        piece->SetScaleVector(std::fabs(x1 - x0), size[1], std::fabs(z1 - z0));
        piece->SetColor(colour);
    }
}

void CharacterLogic::MoveLineMarker(int32_t k, const float point[3])
{
    // Moving changes the offset alone. Each piece's place within the line is held in its area, so
    // the four keep their arrangement.
    for (int32_t item : {35, 36, 38, 39}) {
        if (game_EventBase* found = Shared(item + 5 * k))
            found->SetOffset(point[0], point[1], point[2]);
    }
}

// The roles of the size axes differ from PlaceLineMarker: here x is the span across which the
// pieces are spread and z is their width. Scale, rotation and the two flat area values are
// replaced, while the height in area 1 is kept.
void CharacterLogic::RotateLineMarker(int32_t k, const float size[3], float a)
{
    const float f = -a;
    const float x = size[0], y = size[1], z = size[2];
    // At a = 0, item 35 lies at (x/2, 0) with a turn of 90 degrees; at a quarter turn it lies at
    // (0, -x/2). The negated angle makes the area follow the same direction as the rotation, as in
    // PlaceShotGuide.
    const struct {
        int32_t item;
        float depth;
        float reach;
        float turn;
    } rows[4] = {
        {35, 0.1f, x / 2, a + std::numbers::pi_v<float> / 2},
        {36, 0.1f, -x / 2, a + std::numbers::pi_v<float> / 2},
        {38, 0.45f, 0.225f * x, a + 3 * std::numbers::pi_v<float> / 2},
        {39, 0.45f, -0.225f * x, a + std::numbers::pi_v<float> / 2},
    };
    for (const auto& row : rows) {
        game_EventBase* item = Shared(row.item + 5 * k);
        if (item == nullptr)
            continue;
        item->SetScaleVector(z, y, row.depth * x);
        item->SetAreaParam0(std::cos(f) * row.reach);
        item->SetAreaParam2(std::sin(f) * row.reach);
        item->SetRotation(0.0f, row.turn, 0.0f);
    }
}

// Snaps an input heading in degrees to 0, 90, 180 or 270, or gives -1 for no movement. A negative
// heading also gives -1.
float SpecialShotSteerHeading(float h, bool xAllowed, bool zAllowed)
{
    if (h < 0.0f || (!xAllowed && !zAllowed))
        return -1.0f;
    const bool down = h >= 225.0f && h <= 315.0f;
    const bool up = h >= 45.0f && h <= 135.0f;
    if (zAllowed) {
        // The two z ranges are tested first, then (both axes) straight along x.
        if (down)
            return 270.0f;
        if (up)
            return 90.0f;
        // With both axes allowed, x movement needs exactly 0 or 180, so 30 gives -1. With x alone,
        // the range is 45 degrees either way and 30 gives 0. The shared limit 45 gives 90 whenever
        // z is allowed.
        if (xAllowed && (h == 0.0f || h == 180.0f))
            return h;
        return -1.0f;
    }
    if (h <= 45.0f || h >= 315.0f)
        return 0.0f;
    if (h >= 135.0f && h <= 225.0f)
        return 180.0f;
    return -1.0f;
}

void CharacterLogic::SteerSpecialShotMove(int32_t xAllowed, int32_t zAllowed)
{
    CharacterWork* work = Work();
    // With neither axis allowed the method leaves speed and rotation untouched, which differs from
    // the full stop made below when there is no usable heading.
    if (work == nullptr || (xAllowed == 0 && zAllowed == 0))
        return;
    const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
    float v = record.moveSpeed;
    if (const gameItem* held = FindItem(work->heldItemHandle); held != nullptr && held->GetKind() == item_omoball)
        v *= 0.5f;
    const float heading = SpecialShotSteerHeading(GetInputHeading(1), xAllowed != 0, zAllowed != 0);
    if (heading >= 0.0f) {
        work->rotation.y = heading;
        work->speed = v;
        return;
    }
    work->speed = 0.0f;
    // Standing still, the character turns square to its side, 0 or 180, so a heading left over
    // from moving along z does not remain.
    work->rotation.y = FacesRight(*work) ? 0.0f : 180.0f;
}

// ---- The shot operations ------------------------------------------------------------------------

void CharacterLogic::ArmShotHit(int32_t kind, EffectObjectBase* effect, const float* size, const float* rotation,
                                int32_t flag)
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr || effect == nullptr)
        return;
    const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
    // Shapes other than 0 and 1 are all passed on as 2. A null size below means the record's own
    // collision size.
    const int32_t shape = record.collisionShape == 0 ? 0 : (record.collisionShape == 1 ? 1 : 2);
    const float* box = size != nullptr ? size : record.collisionSize;
    const int32_t ballKind = work->specialShot.heldBallKind;
    effects->ActivateShapedEffectHit(effect, shape, box, record.attackFrame, kind & 0xff, ballKind, rotation);
    const float f = GetGameType() == kGameTypeRedorore && data->HasBuff(kBuffHit20) ? 1.5f : 1.0f;
    const float s = GetShotDamageScale(ballKind, 1);
    // The product is cut to a whole number: power 15 with the 1.5 factor and a shot scale of 1
    // gives 22.
    const int32_t damage = static_cast<int32_t>(static_cast<float>(record.attackPower) * f * s);
    effects->SetEffectDrawParam(effect, damage, record.attackLevel, flag);
    EffectHandle* hit = effects->FindHitEffectOf(effect);
    if (hit == nullptr || !InRange(work->action, kActionHit, kActionHitRecover))
        return;
    // A shot armed while its shooter is being hit strikes nobody.
    const gameCharacterManager* manager = Hub()->GetCharacterManager();
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        if (p == static_cast<int32_t>(playerIndex))
            continue;
        // Sets one struck bit per other player present, at kStruckMarkBit plus the slot number.
        // The shooter's own bit is skipped.
        if (manager != nullptr && manager->GetCharacter(p) != nullptr && manager->GetCharacter(p)->GetWork() != nullptr)
            hit->SetFlags(1u << (EffectHandle::kStruckMarkBit + p));
    }
}

// The points a shot's effects follow (a marker's circle, a pocket item, a line marker's anchor)
// are read into the caller's own array on the frame the shot starts, and that array ends with
// the call: handed to the effect manager as a point to follow, it was read after its frame was
// gone, so what an effect struck depended on what the stack held. The effect is placed on the
// point instead, on the attach kind the caller names, and stays there.
EffectObjectBase* CharacterLogic::PlayShotEffect(const char* name, const float point[3], int32_t mirror, int32_t layer)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    // A null result is acceptable to callers: ArmShotHit returns at once on a null effect, and
    // StartShot tests the pointer before setting parameters.
    if (effects == nullptr || name == nullptr)
        return nullptr;
    EffectPlayRequest request;
    request.name = name;
    request.position = point;
    request.mirror = mirror;
    request.layer = layer;
    request.player = static_cast<int32_t>(playerIndex);
    return effects->PlayEffect(request);
}

// Builds an effect name from the character's code and a suffix, so code "abc" with "_thunder"
// gives "abc_thunder". Without a chara entry the suffix stands alone, and longer names are cut to
// fit 64 bytes with the terminator.
void CharacterLogic::CodeName(char out[64], const char* suffix) const
{
    out[0] = '\0';
    const char* code = charaEntry != nullptr ? charaEntry->code : "";
    std::snprintf(out, 64, "%s%s", code, suffix);
}

void CharacterLogic::StartShot(int32_t kindIn)
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr)
        return;
    const int32_t kind = kindIn & 0xff;
    const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
    const CharacterVec3 p = work->position;
    char name[64];
    // Plays an effect and arms its hit in one step. Effects started through PlayShotEffect
    // directly are for show and get no hit from this method.
    auto armed = [&](const char* effect, const float at[3], int32_t mirror, int32_t layer,
                     const float* size, const float* rotation, int32_t flag) {
        EffectObjectBase* e = PlayShotEffect(effect, at, mirror, layer);
        ArmShotHit(kind, e, size, rotation, flag);
        return e;
    };
    switch (kind) {
    case kSpShotLaserBeam: {
        const float at[3] = {p.x + 10.0f, p.y + 0.25f, p.z};
        armed("spshoot_5F", at, 0, 0, nullptr, nullptr, 0);
        const float beam[3] = {p.x + 0.65f, p.y + 0.6f, p.z - 0.05f};
        CodeName(name, "_umbeam");
        PlayShotEffect(name, beam, 0, 4);
        break;
    }
    case kSpShotMeteor:
    case kSpShotTornado: {
        float centre[3];
        GetTargetMarkerCentre(centre, static_cast<int32_t>(playerIndex), 0);
        const float at[3] = {centre[0], centre[1] + 0.25f, centre[2]};
        EffectObjectBase* e = armed("spshoot_5F", at, 0, 0, nullptr, nullptr, 0);
        // The meteor plays a second effect scaled by half the collision size, while the tornado
        // scales the armed effect itself by a fifth. A size of 6 gives 3 and 1.2.
        if (kind == kSpShotMeteor) {
            CodeName(name, "_SP_meteo");
            EffectObjectBase* meteor = PlayShotEffect(name, at, 0, 0);
            if (effects != nullptr && meteor != nullptr)
                effects->SetEffectFloatParam(meteor, record.collisionSize[0] * 0.5f);
        } else if (effects != nullptr && e != nullptr) {
            effects->SetEffectFloatParam(e, record.collisionSize[0] / 5.0f);
        }
        break;
    }
    case kSpShotThunder: {
        const gameCharacterManager* manager = Hub()->GetCharacterManager();
        for (int32_t other = 0; other < GameState::kPlayerCount; ++other) {
            if (other == static_cast<int32_t>(playerIndex) || manager == nullptr)
                continue;
            const gameCharacter* target = manager->GetCharacter(other);
            // Thunder strikes once per opponent who is present and has stamina left, at marker 0
            // owned by that opponent rather than by the shooter.
            if (target == nullptr || target->GetWork() == nullptr || target->GetStamina() <= 0)
                continue;
            float centre[3];
            GetTargetMarkerCentre(centre, other, 0);
            const float at[3] = {centre[0], centre[1] + 0.25f, centre[2]};
            armed("spshoot_5F", at, 0, 0, nullptr, nullptr, 0);
            CodeName(name, "_thunder");
            EffectObjectBase* bolt = PlayShotEffect(name, at, 0, 0);
            if (effects != nullptr && bolt != nullptr)
                effects->SetEffectFloatParam(bolt, record.collisionSize[0] / 5.0f);
        }
        break;
    }
    case kSpShotRotate:
        for (int32_t n = 0; n < kRotateLines; ++n) {
            const float at[3] = {0.0f, record.collisionSize[1] * 0.5f, 0.0f};
            // The cursor angle is in degrees and the lines stand 120 degrees apart: a cursor at 30
            // gives 30, 150 and 270, converted to radians for the hit's rotation.
            const float theta = static_cast<float>(work->specialShot.cursorAngle + 120 * n) * 2.0f * std::numbers::pi_v<float> / 360.0f;
            const float rotation[3] = {0.0f, theta, 0.0f};
            // The slot is ended before its handle is overwritten; otherwise an effect still
            // running there could no longer be reached through it. The crane game shot below uses
            // slots 35 and 36 too.
            EndEffectSlot(35 + n, nullptr);
            work->effectHandles[35 + n] = armed("spshoot_70F", at, 0, 0, record.collisionSize, rotation, 0);
        }
        break;
    case kSpShotVertical: {
        const float rapid[3] = {p.x, 0.0f, 4.0f};
        CodeName(name, "_rapid");
        PlayShotEffect(name, rapid, 0, 0);
        const float at[3] = {p.x, p.y + 0.25f, 0.0f};
        armed("spshoot_5F", at, FacesRight(*work) ? 0 : 1, 0, nullptr, nullptr, 0);
        break;
    }
    case kSpShotPocket: {
        // The pocket shot strikes the floor outside the court: each floor piece with a real area
        // becomes a hit box of its drawn size, raised by 0.5.
        for (int32_t piece = kFloorItem; piece < kFloorItem + kFloorPieces; ++piece) {
            game_EventBase* item = Shared(piece);
            if (item == nullptr)
                continue;
            float scale[3];
            item->GetScaleVector(scale);
            if (scale[0] <= 0.0f || scale[2] <= 0.0f)
                continue;
            float at[3] = {0.0f, 0.0f, 0.0f};
            item->UpdatePosition(at);
            at[1] += 0.5f;
            armed("spshoot_5F", at, 0, 13, scale, nullptr, 0);
        }
        float launch[3];
        GetPocketLaunchPoint(launch);
        CodeName(name, "_SP_pocket");
        PlayShotEffect(name, launch, 0, 0);
        break;
    }
    case kSpShotCranegame: {
        // Two crossing hits, the first stretched along x and the second along z, each on its own
        // line marker's anchor. A missing marker leaves the anchor at the origin and changes the
        // layer from 13 to 0.
        float anchor[3] = {0.0f, 0.0f, 0.0f};
        const bool hasFirst = GetLineMarkerAnchor(0, anchor);
        const float first[3] = {anchor[0], anchor[1] + 0.5f, anchor[2]};
        const float firstSize[3] = {80000.0f, record.collisionSize[1], record.collisionSize[2]};
        EndEffectSlot(35, nullptr);
        work->effectHandles[35] = armed("spshoot_300F", first, 0, hasFirst ? 13 : 0, firstSize, nullptr, 1);
        float anchor2[3] = {0.0f, 0.0f, 0.0f};
        const bool hasSecond = GetLineMarkerAnchor(1, anchor2);
        const float second[3] = {anchor2[0], anchor2[1] + 0.5f, anchor2[2]};
        const float secondSize[3] = {record.collisionSize[0], record.collisionSize[1], 6000.0f};
        EndEffectSlot(36, nullptr);
        work->effectHandles[36] =
            armed("spshoot_300F", second, 0, hasSecond ? 13 : 0, secondSize, nullptr, 1);
        break;
    }
    default:
        break;
    }
}

void CharacterLogic::ReleaseShot(int32_t kindIn)
{
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    const int32_t kind = kindIn & 0xff;
    const DodgeSpecialShotParams& record = data->GetParams()->dodgeSpecialShot;
    if (gameItem* held = FindItem(work->heldItemHandle))
        held->MarkPlayer(static_cast<int32_t>(playerIndex));
    // The rows are indexed by shot kind, so their order is fixed, and a new kind needs a row here
    // as well as a wider limit in the test below.
    const struct {
        float offset[3];
        float velocity[3];
        int32_t launch;
        bool levelled;
    } rows[10] = {
        {{0.0f, 0.6f, 0.0f}, {100.0f, 0.0f, 0.0f}, 19, true},
        {{0.6f, 0.65f, 0.0f}, {0.0f, 1.2f, 0.0f}, 20, true},
        {{0.6f, 0.65f, 0.0f}, {0.0f, 1.2f, 0.0f}, 21, true},
        {{0.0f, 0.6f, 0.0f}, {0.0f, 1.2f, 0.0f}, 20, true},
        {{0.0f, 0.6f, 0.0f}, {0.0f, 1.2f, 0.0f}, 24, true},
        {{0.6f, 0.65f, 0.0f}, {0.0f, 1.2f, 0.0f}, 20, false},
        {{0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}, 22, true},
        {{0.0f, 0.6f, 0.0f}, {0.0f, 0.0f, -0.95f}, 25, true},
        {{0.6f, 0.65f, 0.0f}, {0.0f, 1.2f, 0.0f}, 24, true},
        {{0.0f, 0.6f, 0.0f}, {0.0f, 1.2f, 0.0f}, 20, true},
    };
    if (kind <= 9) {
        const auto& row = rows[kind];
        const float at[3] = {work->position.x + row.offset[0], work->position.y + row.offset[1],
                             work->position.z + row.offset[2]};
        float velocity[3] = {row.velocity[0], row.velocity[1], row.velocity[2]};
        int32_t frames = 30;
        // Kind 6 has no velocity in its row and takes it from the cursor instead: 90 degrees at
        // speed 0.6 gives about (0, 0, 0.6). A negative record speed means 0.6, while zero is kept
        // as zero.
        if (kind == 6) {
            const float a = static_cast<float>(work->specialShot.cursorAngle) * std::numbers::pi_v<float> / 180.0f;
            const float s = record.ballShootSpeed < 0.0f ? 0.6f : record.ballShootSpeed;
            velocity[0] = std::cos(a) * s;
            velocity[2] = std::sin(a) * s;
            frames = record.attackFrame;
            // The handle is saved here so that the flying ball can still be found after
            // ReleaseAndTakeReserve has given up the held one.
            work->specialShot.releasedBall = work->heldItemHandle;
        }
        const int32_t level = row.levelled ? record.attackLevel : 0;
        GetBallGameServices().SpawnItem(work->heldItemHandle, row.launch, at, velocity, frames, level, 0, 0);
        // The ball's effect is fetched and armed after SpawnItem has launched it, so this hit
        // travels with the ball's own effect rather than with one played by StartShot.
        if (kind == 6) {
            if (gameItem* flying = FindItem(work->specialShot.releasedBall))
                ArmShotHit(kind, flying->GetEffect(), nullptr, nullptr, 0);
            const int32_t sound = SpecialShotSound(CharacterId());
            if (sound > 0)
                Hub()->PlaySeTimed(sound, record.attackFrame, 0, 0);
        }
    }
    // Runs for kinds above 9 as well, so the held ball is given up even when nothing was launched.
    ReleaseAndTakeReserve();
}

// Gives 0 when the player has no chara entry; ReleaseShot passes the result on to choose its
// sound.
int32_t CharacterLogic::CharacterId() const
{
    const GameCharaEntry* entry = GetGameState()->GetPlayerChara(static_cast<int32_t>(playerIndex));
    return entry != nullptr ? entry->chara : 0;
}
