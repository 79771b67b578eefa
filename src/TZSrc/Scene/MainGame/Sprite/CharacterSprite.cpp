/*
 * Draws a match character as a quad together with its rings, overlay, fading layers and mirror
 * image. BuildCharacterQuad reads the work record and fills a CharacterQuad that the later steps
 * share. DrawCharacterSprite then takes one of two routes: a character in view goes into the 3D
 * layers, while one that left the screen goes into a capture layer and reappears as a bubble at
 * the edge, its place noted in the marker table. Corners stay normalised until the off-screen test
 * is done and must be scaled before a push. The renderer class forwards to these functions and
 * converts prop requests.
 */
#include "TZSrc/Scene/MainGame/Sprite/CharacterSprite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/SpriteRing.h"
#include "TZSrc/Scene/MainGame/Sprite/StageObjectSprite.h"
#include "TZSrc/Scene/MainGame/Sprite/TargetMarkers.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"

const uint32_t PlayerColorTable[4] = {kPlayerBaseColours[0], kPlayerBaseColours[1], kPlayerBaseColours[2],
                                      kPlayerBaseColours[3]};

namespace {

constexpr uint32_t kSpriteFlags = kSpriteFlagDepthTest | kSpriteFlagPalette;                 // 0x10007
constexpr uint32_t kCaptureFlags = kSpriteFlagAlphaTestOff | kSpriteFlagDepthOff | kSpriteFlagPalette; // 0xA0007
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlinkRed = 0xFFFF4040u;
constexpr uint32_t kDarkPass = 0xFF000000u;
// The palette number of the ring copies, used in place of the character's own; their colour comes
// from the tint passed along.
constexpr uint32_t kRingPalette = 1;
// Radius of the glow ring as a multiple of the player ring's.
constexpr float kGlowRingReach = 2.33f;
// Stored as a character's bubble height while he has no bubble, so that UpdateIndicator passes him
// over.
constexpr float kNoBubble = -100.0f;
constexpr uint16_t kBlinkIgnoredAction = 13;

// One entry per player, written by DrawCharacterSprite and read through GetOffScreenMarker. An
// entry keeps its value until that player is drawn again or the table is reset.
OffScreenMarker g_markers[GameState::kPlayerCount];
// The answer for player numbers out of range, so that GetOffScreenMarker can return a reference in
// every case.
const OffScreenMarker kNeverShown{};
InGameCharacterSpriteRenderer g_renderer;

bool IsPlayer(int32_t p) { return p >= 0 && p < GameState::kPlayerCount; }

// Everything the main quad of a character gives the later steps.
struct CharacterQuad {
    int32_t image = 0;
    int32_t index = 0;
    int32_t palette = 0;
    uint32_t paletteNumber = 0;
    uint32_t colour = kWhite;
    uint32_t colour2 = 0;
    bool facesRight = false;
    SpriteImage metrics;
    float uv[8] = {};
    float half[2] = {};
    SpriteAnchor anchor;
    // Holds the tilted position when a tilt was asked for, not the one passed in.
    float position[3] = {};
    float offsets[4][3] = {};   // rolled and turned, before the view transform
    // Both corner arrays run top left, top right, bottom left, bottom right, the order the UVs use
    // too. ScaleSpriteCorners later changes this one to screen units in place.
    float corners[4][3] = {};   // normalised screen x, y and the anchor depth
};

float CameraYawDegrees(const game_MainCameraManager* camera)
{
    // Any missing link in the chain gives a yaw of 0, which leaves the quad unturned.
    const game_AvatarCameraManager* cameras = camera != nullptr ? camera->GetAvatarCameras() : nullptr;
    const game_AvatarCamera* avatar = cameras != nullptr ? cameras->GetCamera() : nullptr;
    return avatar != nullptr ? avatar->GetYaw() * 360.0f / (2.0f * std::numbers::pi_v<float>) : 0.0f;
}

// A character's corners: standing, rolled, then turned about the vertical axis against the
// avatar camera's yaw so that the quad keeps facing it.
void BuildCharacterCorners(const float half[2], float roll, const game_MainCameraManager* camera, float offsets[4][3])
{
    BuildSpriteCorners(half[0], half[1], roll, true, offsets);
    const float beta = SpriteRadians(-CameraYawDegrees(camera));
    const float c = std::cos(beta), s = std::sin(beta);
    for (int32_t i = 0; i < 4; ++i) {
        // Both old values are kept because the second line still needs the x from before the turn.
        // At 90 degrees the offset (1, 0) becomes (0, 1).
        const float x = offsets[i][0], z = offsets[i][2];
        offsets[i][0] = c * x - s * z;
        offsets[i][2] = c * z + s * x;
    }
}

// The main quad of a character; its corners stay normalised (x 0..1, y 0..1) for the
// off-screen test.
bool BuildCharacterQuad(gameCharacter* character, const float position[3], bool tilt,
                        const game_MainCameraManager* camera, CharacterQuad* q)
{
    // On false the quad may be filled in part, so the callers drop it and draw nothing.
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    if (work == nullptr || camera == nullptr)
        return false;
    q->image = work->cellIndex;
    q->index = work->cellSubIndex;
    if (!GetSpriteImage(q->image, q->index, &q->metrics))
        return false;
    q->palette = work->paletteHandle;
    q->paletteNumber = static_cast<uint32_t>(GetImplPaletteNumber(character));
    q->colour = work->tintColour;
    q->colour2 = work->addColour;
    q->facesRight = (work->status & kStatusFacesRight) != 0;
    // Copied before the tilt, so the caller's array stays unchanged and the size and the
    // projection below work from the same point.
    std::memcpy(q->position, position, sizeof q->position);
    if (tilt)
        ApplySideViewTilt(q->position);
    if (!CalcSpriteWorldHalfSize(static_cast<float>(q->metrics.w), static_cast<float>(q->metrics.h), q->position,
                                 camera, 1.0f, q->half, &q->anchor))
        return false;
    CalcSpriteUVRect(q->metrics, q->uv);
    // Mirroring through the texture coordinates leaves the corner order alone, which the
    // off-screen test depends on.
    if (q->facesRight)
        SwapSpriteUVColumns(q->uv);
    BuildCharacterCorners(q->half, work->spinAngle, camera, q->offsets);
    if (!ProjectSpriteCorners(camera, q->offsets, q->position, q->corners))
        return false;
    // All four corners take the depth of the anchor, so a rolled or turned quad still sorts as one
    // flat picture instead of having an edge nearer than the rest.
    for (auto& corner : q->corners)
        corner[2] = q->anchor.depth;
    return true;
}

// The image and its index are passed apart from the quad, so that overlays and fading layers can
// reuse its UVs and palette handle.
void Push3D(const CharacterQuad& q, int32_t image, int32_t index, uint32_t paletteNumber, int32_t shader,
            float depth, uint32_t colour, uint32_t colour2, uint32_t flags, int32_t layer, const float corners[4][3])
{
    DrawSprite3D(&image, static_cast<uint32_t>(index), &q.palette, paletteNumber, &shader, depth, colour, colour2, 1,
                 flags, static_cast<uint32_t>(layer), &corners[0][0], q.uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

// The counterpart of Push3D for the capture texture: the layer, the flags and the plain shader are
// fixed, and the corners are plain x, y pairs without a depth.
void PushScreen(const CharacterQuad& q, int32_t image, int32_t index, uint32_t paletteNumber, uint32_t colour,
                uint32_t colour2, const float corners[8])
{
    const int32_t shader = kSpriteShaderPlain;
    DrawScreenSprite(&image, static_cast<uint32_t>(index), &q.palette, paletteNumber, &shader, 0.0f, colour, colour2,
                     1, kCaptureFlags, kSpriteLayerCapture, corners, q.uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

// The facing overlay: the frame's name followed by "r.hip" (facing right) or "l.hip";
// false when the list does not hold it.
bool FindFacingOverlay(const gameCharacter* character, TextureHandleList* names, bool facesRight, int32_t* handle,
                       int32_t* index)
{
    const CharacterWork* work = character->GetWork();
    if (names == nullptr || work == nullptr)
        return false;
    char name[40];
    // The text may fill its array without a closing zero, so strnlen bounds the read. A frame
    // named "ab" that faces right is looked up as "abr.hip"; a name too long for the buffer is cut
    // by snprintf.
    std::snprintf(name, sizeof name, "%.*s%s", static_cast<int>(strnlen(work->text, sizeof work->text)), work->text,
                  facesRight ? "r.hip" : "l.hip");
    *index = 0;
    *handle = names->GetTextureHandle(name, index);
    // Both 0 and -1 count as no overlay.
    return *handle != 0 && *handle != -1;
}

// Player rings show only where they tell two alike characters apart: never in Basket nor
// in Didaz, and only while another character of the same kind stands close by.
bool WantsPlayerRing(const gameCharacter* character)
{
    const int32_t type = GetGameType();
    if (type == kGameTypeBasket || type == kGameTypeDidaz)
        return false;
    const CharacterWork* work = character->GetWork();
    const CharacterLogic* logic = character->GetLogic();
    if (work == nullptr || logic == nullptr)
        return false;
    bool near = false;
    for (int32_t p = 0; p < GameState::kPlayerCount && !near; ++p) {
        const gameCharacter* other = CharacterOf(p);
        const CharacterWork* o = other != nullptr ? other->GetWork() : nullptr;
        if (other == nullptr || other == character || o == nullptr || other->GetLogic()->charaEntry != logic->charaEntry)
            continue;
        // Close means less than 0.6 apart in x and less than 1.6 in y; z plays no part. The first
        // hit ends the loop.
        near = std::fabs(o->position.x - work->position.x) < 0.6f && std::fabs(o->position.y - work->position.y) < 1.6f;
    }
    // Once the result is shown the rings stay off, however close the characters stand.
    return near && !IsSequenceSubPhaseIn(kSubResultShow, kSubEnd);
}

void DrawPlayerRing3D(const gameCharacter* character, const CharacterQuad& q, const float corners[4][3], int32_t layer)
{
    // The index test guards the lookup in PlayerColorTable below.
    if (!WantsPlayerRing(character) || !IsPlayer(static_cast<int32_t>(character->GetPlayerIndex())))
        return;
    // The quad's width on the screen over the image's width in pixels is the size of one image
    // pixel, so the ring keeps its thickness relative to the character at any distance. A quad 200
    // units wide with a 100-pixel image gives r = 2. The corners must already be scaled.
    const float r = std::fabs(corners[0][0] - corners[1][0]) / static_cast<float>(q.metrics.w);
    const uint32_t colour = PlayerColorTable[character->GetPlayerIndex()];
    ForEachSpriteRingCopy(r, [&](int32_t, float dx, float dy) {
        float shifted[4][3];
        ShiftSpriteCorners(corners, dx, dy, shifted);
        Push3D(q, q.image, q.index, kRingPalette, kSpriteShaderCharacter, q.anchor.depth, colour, q.colour2,
               kSpriteFlags, layer, shifted);
    });
}

void DrawGlowRing(const gameCharacter* character, const CharacterQuad& q, const float corners[4][3],
                  TextureHandleList* names)
{
    // The negated comparison also returns when the alpha is not a number.
    if (!(character->GetGlowAlpha() > 0.01f) || IsSequenceSubPhaseIn(kSubResultShow, kSubEnd))
        return;
    // The angle as a fraction of a full turn, the form CharacterGlowColour expects.
    const float phase = character->GetGlowAngle() / (2.0f * std::numbers::pi_v<float>);
    const float r = std::fabs(corners[0][0] - corners[1][0]) / static_cast<float>(q.metrics.w) * kGlowRingReach;
    int32_t overlay = 0, overlayIndex = 0;
    // Looked up once, ahead of the loop, because the copies all share the same overlay.
    const bool hasOverlay = FindFacingOverlay(character, names, q.facesRight, &overlay, &overlayIndex);
    ForEachSpriteRingCopy(r, [&](int32_t i, float dx, float dy) {
        float shifted[4][3];
        ShiftSpriteCorners(corners, dx, dy, shifted);
        const uint32_t colour = CharacterGlowColour(i, phase);
        Push3D(q, q.image, q.index, kRingPalette, kSpriteShaderCharacter, q.anchor.depth, colour, 0, kSpriteFlags,
               kSpriteLayerDefault, shifted);
        if (hasOverlay)
            Push3D(q, overlay, overlayIndex, kRingPalette, kSpriteShaderCharacter, q.anchor.depth, colour, 0,
                   kSpriteFlags, kSpriteLayerDefault, shifted);
    });
}

// The bubble's horizontal offset: characters whose bubbles share an edge within 128 pixels
// step apart by 16, adopted after the target has differed for more than 5 frames and eased
// in at 10 percent per frame.
float UpdateIndicator(gameCharacter* character, float centreY, bool left)
{
    // The four slots are the eased offset in use, the bubble's centre height in screen units or
    // kNoBubble, the adopted target, and the number of calls for which a new target has differed.
    float* state = character->GetLogic()->indicatorState;
    state[1] = centreY;
    float target = 0.0f;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        const gameCharacter* other = CharacterOf(p);
        if (other == nullptr || other == character || other->GetLogic() == nullptr)
            continue;
        const float y = other->GetLogic()->indicatorState[1];
        // Tests for kNoBubble with a margin of 1 on either side, so no exact float comparison is
        // needed.
        if (y > -101.0f && y < -99.0f)
            continue;
        // Of two bubbles that are too close only the one with the smaller y steps aside; at equal
        // heights neither does. The step goes towards the middle of the screen. A left bubble at
        // 300, with others at 350 and 400, gets a target of 32.
        if (std::fabs(y - centreY) < 128.0f && centreY < y)
            target += left ? 16.0f : -16.0f;
    }
    return EaseCharacterIndicator(state, target);
}

// A fading layer has a position of its own and is projected afresh, but it borrows the size, UVs,
// palette and spin of the character's present frame.
void DrawAttachedLayers(gameCharacter* character, const CharacterQuad& q, const game_MainCameraManager* camera,
                        bool captured)
{
    const CharacterWork* work = character->GetWork();
    const float offset[3] = {0.0f, 0.0f, 0.0f};
    for (const CharacterFadeSlot& layer : work->fadeSlots) {
        // A slot with no life left or without an image handle is empty.
        if (layer.life == 0 || layer.image == 0 || layer.image == -1)
            continue;
        // The slot's alpha replaces the top byte and the character's tint keeps the rest: alpha
        // 0x80 with tint 0xFFFF4040 gives 0x80FF4040.
        const uint32_t colour = (static_cast<uint32_t>(layer.alpha) << 24) | (q.colour & 0xFFFFFFu);
        float tilted[3] = {layer.position.x, layer.position.y, layer.position.z};
        ApplySideViewTilt(tilted);
        float half[2];
        SpriteAnchor anchor;
        // A layer that cannot be projected is passed over without holding back the others.
        if (!CalcSpriteWorldHalfSize(static_cast<float>(q.metrics.w), static_cast<float>(q.metrics.h), tilted, camera,
                                     1.0f, half, &anchor))
            continue;
        float offsets[4][3];
        BuildCharacterCorners(half, work->spinAngle, camera, offsets);
        // The layer stands at its own x, tilted y and untilted z.
        const float at[3] = {layer.position.x + offset[0], tilted[1] + offset[1], layer.position.z + offset[2]};
        float corners[4][3];
        if (!ProjectSpriteCorners(camera, offsets, at, corners))
            continue;
        for (auto& corner : corners)
            corner[2] = anchor.depth;
        ScaleSpriteCorners(corners);
        // Shader, flags and layer switch as one set, because the capture layer is drawn plain and
        // without the depth test.
        const int32_t shader = captured ? kSpriteShaderPlain : kSpriteShaderCharacter;
        const uint32_t flags = captured ? kCaptureFlags : kSpriteFlags;
        const int32_t target = captured ? kSpriteLayerCapture : kSpriteLayerDefault;
        Push3D(q, layer.image, 0, q.paletteNumber, shader, anchor.depth, colour, 0, flags, target, corners);
        if (layer.texture != 0 && layer.texture != -1)
            Push3D(q, layer.texture, layer.frame, q.paletteNumber, shader, anchor.depth, colour, 0, flags, target,
                   corners);
    }
}

void DrawMirrorCopy(gameCharacter* character, TextureHandleList* names, const game_MainCameraManager* camera)
{
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const StageMirror* mirror = sequence != nullptr ? sequence->GetMirrorObject() : nullptr;
    const CharacterVec3* p = character->GetPosition();
    if (mirror == nullptr || p == nullptr)
        return;
    const float position[3] = {p->x, p->y, p->z};
    const float* body = gameCharacter::GetBodySize();
    // The reflection is drawn only while the body, at this position, touches the mirror.
    if (body == nullptr || !mirror->Contacts(position, body))
        return;
    float mirrored[3];
    mirror->GetMirroredPosition(position, mirrored);
    DrawCharacterReflection(mirrored, character, names, camera);
}

} // namespace

const OffScreenMarker& GetOffScreenMarker(int32_t player) { return IsPlayer(player) ? g_markers[player] : kNeverShown; }

void ResetOffScreenMarkers()
{
    for (OffScreenMarker& m : g_markers)
        m = OffScreenMarker{};
}

float EaseCharacterIndicator(float state[4], float target)
{
    // Counts the calls in a row on which the target differs from the adopted one. A single call
    // that agrees sets the count back to 0, so a target that flickers briefly never moves the
    // bubble.
    state[3] = std::fabs(target - state[2]) > 0.1f ? state[3] + 1.0f : 0.0f;
    // Reached on the sixth differing call in a row; on the next call the two agree again and the
    // count returns to 0.
    if (state[3] > 5.0f)
        state[2] = target;
    // Goes a tenth of the remaining way on each call: from 0 towards 16 the offset is 1.6, then
    // 3.04, and so on.
    state[0] = 0.1f * state[2] + 0.9f * state[0];
    return state[0];
}

uint32_t CharacterBlinkColour(uint16_t c, int32_t action)
{
    if (c == 0 || action == kBlinkIgnoredAction)
        return kWhite;
    // The higher the counter, the shorter the blink: the period falls from 40 through 20 and 15 to
    // 10 for counters of 185 and more.
    int32_t period = 10, threshold = 5;
    if (c < 80)
        period = 40, threshold = 20;
    else if (c < 140)
        period = 20, threshold = 10;
    else if (c < 185)
        period = 15, threshold = 8;
    // The red part comes first in each period. A counter of 50 gives 50 % 40 = 10, which is red;
    // 70 gives 30, above the threshold of 20, which is white.
    return c % period > threshold ? kWhite : kBlinkRed;
}

uint32_t CharacterGlowColour(int32_t copy, float phase)
{
    // Neighbouring copies lie 30 degrees apart on the colour wave, and a phase of 1 moves it by a
    // whole turn, so the glow runs round the ring without a jump.
    const float phi = SpriteRadians(static_cast<float>(copy) * 30.0f - 360.0f * phase);
    // Truncation cuts the wave into steps of 0.2. Copy 0 at phase 0 has a cosine of 1, so m is 1
    // and blue is 250; where the cosine is -1, m is 0 and blue is 100. Red and green stay full, so
    // the tint moves between near white and yellow.
    const float m = std::trunc(5.0f * (std::cos(phi) + 1.0f) / 2.0f) / 5.0f;
    const uint32_t blue = static_cast<uint32_t>(std::trunc((1.0f - m) * 100.0f + m * 250.0f));
    return 0xFFFFFF00u | (blue & 0xFFu);
}

void DrawCharacterSprite(gameCharacter* character, TextureHandleList* names, const game_MainCameraManager* camera)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    // A negative sub-index means there is no frame to draw.
    if (work == nullptr || work->cellSubIndex < 0)
        return;
    const float at[3] = {work->position.x, work->position.y, work->position.z};
    CharacterQuad q;
    if (!BuildCharacterQuad(character, at, true, camera, &q))
        return;
    const int32_t player = static_cast<int32_t>(character->GetPlayerIndex());
    const int32_t type = GetGameType();

    // Off the screen: the right edge does not count in the race (the field runs to the right),
    // and nothing counts in dodgeball (its court is always in view).
    bool left = q.corners[1][0] < 0.0f;
    // Corner 0 belongs to the left column and corner 1 to the right, so a character counts as gone
    // only when his whole width has left. The comparison with 0 and 1 holds only while the corners
    // are still normalised.
    bool right = q.corners[0][0] > 1.0f && type != kGameTypeRun;
    if (type == kGameTypeRedorore)
        left = right = false;
    const MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    // With a sequence manager a bubble is allowed during play only; without one the phase does not
    // matter.
    bool shown = (left || right) && (sequence == nullptr || sequence->CheckPhase(kSubPlay, -1));
    // Only players 0..3 own a column of the capture texture.
    shown = shown && IsPlayer(player);
    // Corners 0 and 2 are the two ends of the left column, so their mean is the middle height,
    // still in the range of normalised units.
    const float centreY = (q.corners[0][1] + q.corners[2][1]) / 2.0f;

    float bubble[8] = {}, bubbleUV[8] = {}, capture[8] = {};
    const float w = static_cast<float>(q.metrics.w), h = static_cast<float>(q.metrics.h);
    if (shown) {
        for (int32_t i = 0; i < 4; ++i) {
            const float ui = static_cast<float>(i & 1), vi = i >= 2 ? 1.0f : 0.0f;
            const float sx = (i & 1) ? 1.0f : -1.0f, sy = i < 2 ? -1.0f : 1.0f;
            const float edge = left ? 0.025f : 0.975f;
            // 2560 is twice the virtual width of 1280, so w / 2560 is half the image's width in
            // normalised units: 256 pixels reach 0.1 to either side of the edge position. The 1440
            // below does the same for a height of 720.
            bubble[i * 2] = kSpriteScreenWidth * (edge + sx * w / 2560.0f);
            bubble[i * 2 + 1] = kSpriteScreenHeight * (centreY + sy * h / 1440.0f);
            // The right bubble shows the character mirrored.
            const float u = static_cast<float>(player) + (left ? ui : 1.0f - ui);
            // Each player has a column as wide as the image. With w = 128, player 1 covers u from
            // 1 to 2, which is 0.25 to 0.5 of the 512-wide texture.
            bubbleUV[i * 2] = u * w / 512.0f;
            bubbleUV[i * 2 + 1] = -vi * h / 512.0f;
            // Built from the same u and vi as bubbleUV, so that each bubble corner samples the
            // place where the matching corner of the character was drawn; a change to one needs
            // the same change to the other.
            capture[i * 2] = (u * w / 512.0f) * kSpriteScreenWidth + 4.0f;
            capture[i * 2 + 1] = (vi * h / 512.0f) * kSpriteScreenHeight;
        }
    }
    // From here on the corners are in screen units, which the pushes and ring radii need; the edge
    // tests and centreY above had to come first.
    ScaleSpriteCorners(q.corners);
    // Used only to tint the bubble at the end; the character's own quads keep the tint of the work
    // record.
    const uint32_t blink = CharacterBlinkColour(character->GetLogic()->blinkCounter, work->action);

    if (shown) {
        const float offset = UpdateIndicator(character, centreY * kSpriteScreenHeight, left);
        // Only x moves. The marker further down is worked out from these shifted corners and so
        // follows the bubble.
        for (int32_t i = 0; i < std::ssize(bubble) / 2; ++i)
            bubble[i * 2] += offset;
        // The first bubble sets the layer up for all of them. Clearing it again for a second
        // character would wipe the first one's picture.
        if (!IsCaptureLayerPrepared()) {
            SetCaptureLayerPrepared();
            RenderLayerToTexture(kSpriteLayerCapture, 0.0f, kCaptureTextureSlot);
            ClearScreen(kSpriteLayerCapture, 0.0f, 0, 0);
        }
        if (WantsPlayerRing(character)) {
            // The size of one image pixel on the capture layer, found as in DrawPlayerRing3D.
            const float r = std::fabs(capture[0] - capture[2]) / w;
            ForEachSpriteRingCopy(r, [&](int32_t, float dx, float dy) {
                float shifted[8];
                for (int32_t i = 0; i < std::ssize(shifted) / 2; ++i)
                    shifted[i * 2] = capture[i * 2] + dx, shifted[i * 2 + 1] = capture[i * 2 + 1] + dy;
                PushScreen(q, q.image, q.index, kRingPalette, PlayerColorTable[player], q.colour2, shifted);
            });
        }
        PushScreen(q, q.image, q.index, q.paletteNumber, q.colour, q.colour2, capture);
    } else {
        // Clearing the state lets a later bubble start at offset 0 with no pending target, and
        // kNoBubble stops the others from making room for this one.
        float* state = character->GetLogic()->indicatorState;
        state[0] = 0.0f, state[1] = kNoBubble, state[2] = 0.0f, state[3] = 0.0f;
        // The rings share the anchor's depth with the character, so depth cannot separate them;
        // they are pushed ahead of his own quad.
        DrawGlowRing(character, q, q.corners, names);
        DrawPlayerRing3D(character, q, q.corners, kSpriteLayerDefault);
        Push3D(q, q.image, q.index, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, q.colour, q.colour2,
               kSpriteFlags, kSpriteLayerDefault, q.corners);
        // Repeats the same quad on the dark layer with an opaque black tint and no added colour.
        Push3D(q, q.image, q.index, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, kDarkPass, 0, kSpriteFlags,
               kSpriteLayerDark, q.corners);
    }

    int32_t overlay = 0, overlayIndex = 0;
    // The overlay must take the same route as the character, with the same corners, to stay in
    // register with him.
    if (FindFacingOverlay(character, names, q.facesRight, &overlay, &overlayIndex)) {
        if (shown)
            PushScreen(q, overlay, overlayIndex, q.paletteNumber, q.colour, q.colour2, capture);
        else
            Push3D(q, overlay, overlayIndex, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, q.colour,
                   q.colour2, kSpriteFlags, kSpriteLayerDefault, q.corners);
    }
    // Cleared here and filled again below only when a bubble is shown, so a player who comes back
    // into view loses his marker.
    if (IsPlayer(player))
        g_markers[player] = OffScreenMarker{};

    DrawAttachedLayers(character, q, camera, shown);
    DrawCharacterMarkers(character, q.anchor.x, q.anchor.y);
    DrawMirrorCopy(character, names, camera);

    // Comes after the pushes into the capture layer, whose texture the bubble samples.
    if (shown) {
        const int32_t* slot = QXDX_CRenderer::GetInstance()->GetPostEffectSlot(kCaptureTextureSlot);
        // Corners 0 and 3 lie opposite each other, so their mean is the bubble's centre; it is cut
        // to whole HUD units.
        g_markers[player].x = std::trunc((bubble[0] + bubble[6]) / 2.0f * kSpriteToHud);
        g_markers[player].y = std::trunc((bubble[1] + bubble[7]) / 2.0f * kSpriteToHud);
        g_markers[player].shown = 1.0f;
        // Without the capture texture no bubble is drawn, but the marker is already set.
        if (slot != nullptr) {
            const int32_t shader = kSpriteShaderPlain;
            DrawScreenSprite(slot, 0, nullptr, 0, &shader, 0.0f, blink, 0, 1, 0, kSpriteLayerDefault, bubble, bubbleUV,
                             nullptr, nullptr, nullptr, 0, nullptr, 0);
        }
    }
}

// The short path: the position is used without the tilt, and there is no off-screen test, ring or
// overlay, which is why the names list is not used.
void DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList*, const game_MainCameraManager* camera)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    if (work == nullptr)
        return;
    const float at[3] = {work->position.x, work->position.y, work->position.z};
    CharacterQuad q;
    if (!BuildCharacterQuad(character, at, false, camera, &q))
        return;
    ScaleSpriteCorners(q.corners);
    Push3D(q, q.image, q.index, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, q.colour, q.colour2,
           kSpriteFlags, kSpriteLayerDefault, q.corners);
}

// Takes a position that is already mirrored and builds the quad there without the tilt. The facing
// is still the character's own, and the ring, body and overlay all go to the mirror layer.
void DrawCharacterReflection(const float mirrored[3], gameCharacter* character, TextureHandleList* names,
                             const game_MainCameraManager* camera)
{
    CharacterQuad q;
    if (!BuildCharacterQuad(character, mirrored, false, camera, &q))
        return;
    ScaleSpriteCorners(q.corners);
    DrawPlayerRing3D(character, q, q.corners, kSpriteLayerMirror);
    Push3D(q, q.image, q.index, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, q.colour, q.colour2,
           kSpriteFlags, kSpriteLayerMirror, q.corners);
    int32_t overlay = 0, overlayIndex = 0;
    if (FindFacingOverlay(character, names, q.facesRight, &overlay, &overlayIndex))
        Push3D(q, overlay, overlayIndex, q.paletteNumber, kSpriteShaderCharacter, q.anchor.depth, q.colour, q.colour2,
               kSpriteFlags, kSpriteLayerMirror, q.corners);
}

void DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* names,
                               const game_MainCameraManager* camera)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    if (work == nullptr || camera == nullptr)
        return;
    CharacterQuad q;
    q.image = work->cellIndex;
    q.index = work->cellSubIndex;
    if (!GetSpriteImage(q.image, q.index, &q.metrics))
        return;
    q.palette = work->paletteHandle;
    q.facesRight = (work->status & kStatusFacesRight) != 0;
    CalcSpriteUVRect(q.metrics, q.uv);
    if (q.facesRight)
        SwapSpriteUVColumns(q.uv);
    float p0[3] = {work->position.x, work->position.y, work->position.z};
    ApplySideViewTilt(p0);
    // The height on the screen is measured between the foot point and a point 1.8 world units
    // above it, so the picture spans that height whatever its size in pixels.
    const float top[3] = {p0[0], p0[1] + 1.8f, p0[2]};
    float s0[3], s1[3];
    if (!camera->WorldToScreen(p0, s0) || !camera->WorldToScreen(top, s1))
        return;
    const float height = std::fabs(s1[1] - s0[1]) * kSpriteScreenHeight;
    const float cx = s0[0] * kSpriteScreenWidth, bottom = s0[1] * kSpriteScreenHeight;
    // Keeps the image's proportions: at a screen height of 360 an image of 100 by 200 pixels gets
    // a half width of 90.
    const float halfWidth = 0.5f * static_cast<float>(q.metrics.w) * height / static_cast<float>(q.metrics.h);
    // The bottom edge lies on the projected foot point and the quad grows upwards from it.
    const float corners[8] = {cx - halfWidth, bottom - height, cx + halfWidth, bottom - height,
                              cx - halfWidth, bottom,          cx + halfWidth, bottom};
    const int32_t shader = kSpriteShaderPlain;
    DrawScreenSprite(&q.image, static_cast<uint32_t>(q.index), &q.palette, 0, &shader, 0.0f, work->tintColour,
                     work->addColour, 1, kSpriteFlagPalette, kSpriteLayerDefault, corners, q.uv, nullptr, nullptr,
                     nullptr, 0, nullptr, 0);
    int32_t overlay = 0, overlayIndex = 0;
    // The overlay reuses the corners and UVs of the body, so it covers exactly the same area.
    if (FindFacingOverlay(character, names, q.facesRight, &overlay, &overlayIndex))
        DrawScreenSprite(&overlay, static_cast<uint32_t>(overlayIndex), &q.palette, 0, &shader, 0.0f, work->tintColour,
                         work->addColour, 1, kSpriteFlagPalette, kSpriteLayerDefault, corners, q.uv, nullptr, nullptr,
                         nullptr, 0, nullptr, 0);
}

// The leading :: in the body selects the free function; without it the name would find this member
// and the call would recurse without end. The two forwards below need it for the same reason.
void InGameCharacterSpriteRenderer::DrawCharacterSprite(gameCharacter* character, TextureHandleList* textures,
                                                        game_MainCameraManager* camera)
{
    ::DrawCharacterSprite(character, textures, camera);
}

void InGameCharacterSpriteRenderer::DrawCharacterSpriteKivtan(gameCharacter* character, TextureHandleList* textures,
                                                              game_MainCameraManager* camera)
{
    ::DrawCharacterSpriteKivtan(character, textures, camera);
}

void InGameCharacterSpriteRenderer::DrawCharacterScreenSprite(gameCharacter* character, TextureHandleList* textures,
                                                              game_MainCameraManager* camera)
{
    ::DrawCharacterScreenSprite(character, textures, camera);
}

namespace {

// A null rotation gives three zeros, so requests without one need no special case; half of pi
// gives 90.
void ToDegrees(const float* radians, float out[3])
{
    for (int32_t i = 0; i < 3; ++i)
        out[i] = radians != nullptr ? radians[i] * 360.0f / (2.0f * std::numbers::pi_v<float>) : 0.0f;
}

// The result holds pointers into the request and to the rotation array, so it must be used while
// both are still alive.
ObjectSprite PropSprite(const InGameSpriteDraw& r, const float rotation[3])
{
    ObjectSprite s;
    s.position = r.position;
    s.paletteIndex = &r.paletteRow;
    s.names = r.textures;
    s.image = &r.imageHandle;
    // A handle of -1 stands for no palette and is passed on as null.
    s.palette = r.paletteHandle == -1 ? nullptr : &r.paletteHandle;
    s.camera = r.camera;
    s.scale = r.scale;
    s.rotation = rotation;
    s.sizeFactor = r.factor;
    s.flip = r.facingPositiveX;
    s.colour = r.colour;
    s.layer = r.layer;
    return s;
}

} // namespace

void InGameCharacterSpriteRenderer::DrawModel(const InGameModelDraw& r)
{
    if (r.model == nullptr)
        return;
    // A local array that m only refers to; it has to last until DrawObjectModel returns.
    float rotation[3];
    ToDegrees(r.rotation, rotation);
    ObjectModel m;
    m.position = r.position;
    m.rotation = rotation;
    m.scale = r.scale;
    m.model = r.model->GetModelHandle();
    m.instance = r.model->GetInstanceHandle();
    m.time = static_cast<int32_t>(r.frame);
    m.length = r.frameCount;
    m.colour = ObjectModelColour(r.model, r.colour);
    m.layer = r.layer;
    DrawObjectModel(m);
}

void InGameCharacterSpriteRenderer::DrawSpriteImage(const InGameSpriteDraw& r)
{
    float rotation[3];
    ToDegrees(r.rotation, rotation);
    DrawObjectSprite(PropSprite(r, rotation));
}

// Takes the same request as DrawSpriteImage and differs only in the final call, so a new field
// belongs in PropSprite to reach both.
void InGameCharacterSpriteRenderer::DrawSpriteFromList(const InGameSpriteDraw& r)
{
    float rotation[3];
    ToDegrees(r.rotation, rotation);
    DrawObjectSpriteFacing(PropSprite(r, rotation));
}

InGameCharacterSpriteRenderer& InGameCharacterSprites() { return g_renderer; }
