/*
 * Turns one effect's state block into render commands in one of three ways: a camera-facing
 * sprite, a flat screen sprite or a posed 3D model. The sprite path settles a base position from
 * the attach kind, measures the image, shapes a UV window and a quad around the anchor, then
 * projects the corners and submits them. The screen path shares the window, rotation and
 * column-swap helpers but places its quad directly in screen coordinates. The block is also
 * written to: a bonded sprite stores the image of the piece being drawn, and a tilted model stores
 * its heading for the next draw.
 */
#include "TZSrc/Scene/MainGame/Effect/EffectDraw.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>
#include <utility>

#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/BillboardExtent.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "TZSrc/Scene/Object3D/game_3DObject.h"

namespace {

constexpr int32_t kEffectLayer = 46;
constexpr int32_t kScreenLayer = 130;
constexpr int32_t kScreenTopLayer = 141;
constexpr int32_t kModelLayer = 52;
// The three words share the low bits 7. The sprite draw strips those bits when the effect has no
// palette, while the screen draw passes 0 instead of the whole word.
constexpr uint32_t kFlagsAttached = 0x10007u;
constexpr uint32_t kFlagsAttachedBack = 0x30007u;
constexpr uint32_t kFlagsScreen = 0x20007u;
// Both factors apply to the pixel size before the billboard extent is computed: a 64 pixel wide
// image without a draw size enters as 64 * 1.5 * 0.55 = 52.8.
constexpr float kPixelFactor = 1.5f;
constexpr float kWorldFactor = 0.55f;

// The rotation of the frame: fixed, or blended from rotateFrom to rotateTo over the frame.
bool FrameRotation(const game_EffectObject& effect, float* degrees, bool fixedFirst = true)
{
    const EffectState& s = *effect.GetState();
    // A fixed angle wins over the swing, unless the caller passes fixedFirst as false, in which
    // case the flag is ignored.
    if (fixedFirst && (s.flags & kEffectFlagRotationFixed)) {
        *degrees = s.rotateFrom;
        return true;
    }
    if (!(s.flags & kEffectFlagRotateGiven))
        return false;
    const int32_t count = effect.GetFrameCount();
    // A frame index outside the record gives duration 0, which holds t at 0 and the angle at
    // rotateFrom instead of reading past the frames or dividing by zero.
    const int32_t duration =
        s.frameIndex >= 0 && s.frameIndex < count ? effect.GetRecord()->frames[size_t(s.frameIndex)].duration : 0;
    // The timer is cut to whole ticks, so the angle moves in steps even when the effect's speed is
    // fractional.
    const float t = duration > 0 ? std::trunc(s.timer) / static_cast<float>(duration) : 0.0f;
    // The sine makes this a swing out and back: with duration 10, tick 0 gives rotateFrom, tick 5
    // gives k = 1 and so rotateTo, and tick 10 is back at rotateFrom.
    const float k = std::fabs(std::sin(t * std::numbers::pi_v<float>));
    *degrees = s.rotateFrom * (1.0f - k) + s.rotateTo * k;
    return true;
}

// The eight floats are (u, v) pairs for the corners in sprite order, so exchanging the left and
// right pair of both rows mirrors the picture without moving the quad.
void SwapColumns(float uv[8])
{
    std::swap(uv[0], uv[2]);
    std::swap(uv[1], uv[3]);
    std::swap(uv[4], uv[6]);
    std::swap(uv[5], uv[7]);
}

} // namespace

// The anchor is the origin and smaller y is higher up: axis 1 with a = 4 and b = 2 gives x from -2
// to 2 and y from -2 to 0, so the quad stands on its anchor. Rotation and placement rely on the
// anchor being at (0, 0).
void BuildEffectQuad(float corners[4][3], int32_t axis, float a, float b)
{
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    switch (axis) {
    case 0: x0 = -a / 2, x1 = a / 2, y0 = -b / 2, y1 = b / 2; break;
    case 1: x0 = -a / 2, x1 = a / 2, y0 = -b, y1 = 0; break;
    case 2: x0 = 0, x1 = a, y0 = -b, y1 = 0; break;
    case 3: x0 = -a, x1 = 0, y0 = -b, y1 = 0; break;
    case 4: x0 = -a / 2, x1 = a / 2, y0 = 0, y1 = b; break;
    case 5: x0 = 0, x1 = a, y0 = 0, y1 = b; break;
    case 6: x0 = -a, x1 = 0, y0 = 0, y1 = b; break;
    default: break;
    }
    const float xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
        corners[i][0] = xs[i];
        corners[i][1] = ys[i];
        corners[i][2] = 0.0f;
    }
}

// The turn is about the origin, which is the anchor and not the quad's middle, so a bottom-centre
// quad swings about its foot. It has to come after BuildEffectQuad and before any position is
// added.
void RotateEffectQuad(float degrees, float corners[4][3])
{
    const float r = SpriteRadians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    for (int i = 0; i < 4; ++i) {
        // Both values are copied first because the new x is written before the new y is worked out
        // from the old x.
        const float x = corners[i][0], y = corners[i][1];
        corners[i][0] = x * c - y * s;
        corners[i][1] = x * s + y * c;
    }
}

// Widens the UV window by the effect's scale so that a quad grown by the same factor shows the
// picture at its old size, with the rest falling outside the image. About the centre, u from 0 to
// 1 at scale 2 becomes -0.5 to 1.5. Note the argument order, right before left and bottom before
// top. Callers must multiply the quad by the returned S.
float ScaleEffectUVWindow(float& uR, float& uL, const game_EffectObject& effect, float& vB, float& vT,
                          const EffectDrawRules& rules)
{
    const EffectState& st = *effect.GetState();
    const float S = st.scale;
    // The scaled width and height are taken before an edge is moved, since the cases below change
    // the edges one after another and still need the original span.
    const float du = S * (uR - uL), dv = S * (vB - vT);
    switch (st.centralAxis) {
    case 0:
        uL = (uL - 0.5f) * S + 0.5f, uR = (uR - 0.5f) * S + 0.5f;
        vT = (vT + 0.5f) * S - 0.5f, vB = (vB + 0.5f) * S - 0.5f;
        break;
    case 1:
        if (!rules.clampBottomCentreAboutMiddle) {
            uL = uL * S - (du - 1.0f) / 2, uR = uR * S - (du - 1.0f) / 2;
            // The bottom edge stays put and the top takes the whole change: v from 0 to 1 at scale
            // 2 becomes -1 to 1.
            vT = vT * S - (dv - 1.0f);
            break;
        }
        uL = (uL - 0.5f) * S + 0.5f, uR = (uR - 0.5f) * S + 0.5f;
        vT = (vT + 0.5f) * S - 1.0f, vB = (vB + 0.5f) * S - 1.0f;
        break;
    case 2:
        uR = uR * S, uL = uL - (du - 1.0f);
        vT = vT * S - (dv - 1.0f);
        break;
    case 3:
        uR = uR * S;
        vT = S * vT - (dv - 1.0f);
        break;
    case 4:
        uL = uL * S - (du - 1.0f) / 2, uR = uR * S - (du - 1.0f) / 2;
        vB = vB * S + dv - 1.0f;
        break;
    // Other axes keep their window, yet S is still returned, so there the picture stretches with
    // the quad.
    default: break;
    }
    return S;
}

// Draws one quad, or three in a row for a bonded effect, with bx and by carrying the running
// offset from piece to piece. A missing image or a failed projection returns from the whole draw,
// so pieces after it are left out while earlier ones are already submitted.
void DrawEffectSprite(game_EffectObject& effect, const game_MainCameraManager* camera, const EffectDrawRules& rules)
{
    EffectState& s = *effect.GetState();
    if (camera == nullptr)
        return;
    const bool bonded = (s.flags & kEffectFlagBond) != 0;
    const int32_t segments = bonded ? 3 : 1;
    const bool flip = (s.flags & kEffectFlagFlip) != 0;
    float bx = 0.0f, by = 0.0f;
    // A copy, so that mirroring x for the character's facing below does not change the stored
    // position.
    float P[3] = {s.position[0], s.position[1], s.position[2]};
    const int32_t kind = s.attachKind;
    // Stays null outside the match or for an index outside 0..3; the uses below test for that and
    // fall back to the plain position.
    gameCharacter* attached =
        rules.matchWorld && s.attachIndex >= 0 && s.attachIndex <= 3 ? CharacterOf(s.attachIndex) : nullptr;
    if (kind == kAttachPlayerShown && attached != nullptr && !attached->IsEnabled())
        return;
    // The stored x offset is meant for a flipped character, so it is negated for one that is not.
    if (kind == kAttachPlayerFacing && P[0] != 0.0f && attached != nullptr && !attached->IsFlipped())
        P[0] = -P[0];
    float characterY = 0.0f;
    for (int32_t seg = 0; seg < segments; ++seg) {
        uint32_t f = 7;
        float Q0[3] = {P[0], P[1], P[2]};
        if (!rules.matchWorld) {
            effect.GetPosition(Q0, true);
        } else if (kind == kAttachGuardDash) {
            f = kFlagsAttached;
        } else if (kind >= kAttachPlayerFirst && kind <= kAttachPlayerLast && attached != nullptr) {
            f = kFlagsAttached;
            // The back variant is chosen only while the character is out of its special run state
            // and the effect's layer flag is clear.
            if (!attached->IsRunSpecialState() && s.layerFlag == 0)
                f = kFlagsAttachedBack;
            const CharacterVec3* c = attached->GetPosition();
            float offset[3] = {P[0], P[1], P[2]}, view[3];
            // The offset goes through the camera's transform before the character's position is
            // added, so it is laid out along the camera's axes instead of the world's.
            camera->TransformToView(offset, view);
            Q0[0] = view[0] + c->x, Q0[1] = view[1] + c->y, Q0[2] = view[2] + c->z;
            // Kept for the sideways correction after projection; for the other attach kinds it
            // stays 0.
            characterY = c->y;
        } else if (kind == kAttachSecondCharacter) {
            gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
            const gameCharacter* eater = characters != nullptr && s.attachIndex >= 0 && s.attachIndex <= 3
                                             ? characters->GetSecondCharacter(s.attachIndex)
                                             : nullptr;
            // Without a second character the sprite is still drawn, at its plain position and with
            // the default flags.
            if (const CharacterVec3* c = eater != nullptr ? eater->GetPosition() : nullptr) {
                Q0[0] += c->x, Q0[1] += c->y, Q0[2] += c->z;
                f = s.layerFlag ? kFlagsAttached : kFlagsAttachedBack;
            }
        } else if (kind == kAttachDish) {
            float dish[3];
            if (!EffectDishPosition(s.attachId, dish))
                return;
            Q0[0] += dish[0], Q0[1] += dish[1], Q0[2] += dish[2];
            f = kFlagsAttachedBack;
        } else if (kind == kAttachTarget || kind == kAttachTargetTilted || kind == kAttachLinkedHit) {
            // A linked effect's sprite stands where its world position is, on the point of
            // the hit it follows (its plain position when that hit has ended), as its
            // particle does; drawn at the plain position it would stand near the origin.
            effect.GetPosition(Q0, true);
            f = s.layerFlag ? kFlagsAttached : 7u;
        }
        // In a bonded effect only the middle piece tiles, because it is the one stretched to the
        // given size; the two end pieces keep the ordinary shader.
        const int32_t shader = rules.wrapRepeat && (s.drawBits & kEffectDrawWrapRepeat) && (!bonded || seg == 1)
                                   ? kSpriteShaderTiled
                                   : kSpriteShaderCharacter;
        int32_t imageHandle = s.imageHandle, imageSub = s.imageSub;
        if (bonded) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%d.hip", s.imageName, seg);
            // Set to -1 first so that a failed lookup, which answers 0, ends the draw below and
            // does not reuse the image of the previous piece.
            imageHandle = -1;
            if (const TextureHandleList* images = effect.GetImages()) {
                int32_t sub = 0;
                const int32_t h = images->GetTextureHandle(name, &sub);
                if (h != 0)
                    imageHandle = h, imageSub = sub;
            }
            // The block is overwritten per piece, so after a full draw it names the image of piece
            // 2.
            s.imageHandle = imageHandle;
            s.imageSub = imageSub;
        }
        SpriteImage image;
        if (imageHandle == -1 || !GetSpriteImage(imageHandle, imageSub, &image))
            return;
        float DW, DH, kx = kPixelFactor, ky = kPixelFactor;
        if (s.drawWidth != 0 && s.drawHeight != 0) {
            DW = s.drawWidth, DH = s.drawHeight;
            kx = DW / static_cast<float>(image.w) * kPixelFactor;
            ky = DH / static_cast<float>(image.h) * kPixelFactor;
        } else {
            DW = static_cast<float>(static_cast<uint16_t>(image.w));
            DH = static_cast<float>(static_cast<uint16_t>(image.h));
        }
        float half[2], anchor[4];
        if (!CalcBillboardHalfExtent(kx * kWorldFactor * DW, ky * kWorldFactor * DH, Q0, camera, half, anchor))
            return;
        float hw = half[0], hh = half[1];
        // The image may fill just part of its texture: 48 by 64 pixels in a 64 by 128 texture
        // gives uR 0.75 and vB 0.5.
        float uL = 0.0f, uR = DW / image.tw, vT = 0.0f, vB = DH / image.th;
        const float S0 = s.scale;
        const float stepSign = rules.mirroredBondSteps && flip ? -1.0f : 1.0f;
        const float sizeStep = rules.mirroredBondSteps ? S0 : 1.0f;
        if (s.flags & kEffectFlagSizeGiven) {
            // The given size belongs to the middle piece of a bonded effect or to the single quad.
            // The window grows with it to keep the texel size: an extent of 20 set to 50 turns uR
            // 1 into 2.5, which the tiling shader repeats.
            if ((bonded && seg == 1) || (!bonded && seg == 0)) {
                if (s.sizeX > 0.0f) {
                    uR = s.sizeX / hw * uR, hw = s.sizeX;
                    if (bonded)
                        bx += stepSign * s.sizeX * 0.5f * sizeStep;
                }
                if (s.sizeY > 0.0f) {
                    vB = s.sizeY / hh * vB, hh = s.sizeY;
                    if (bonded)
                        by += stepSign * s.sizeY * 0.5f * sizeStep;
                }
            }
        }
        // Taken after the half step above, so this is the place of the current piece, from which
        // the next one is measured.
        const float startBx = bx, startBy = by;
        float S = S0;
        if ((s.drawBits & kEffectDrawClamp) || (rules.matchWorld && (s.lightBits & kEffectLightSpot)))
            S = ScaleEffectUVWindow(uR, uL, effect, vB, vT, rules);
        float uv[8] = {uL, -vT, uR, -vT, uL, -vB, uR, -vB};
        // The columns are swapped for an effect without the flip flag. An effect that faces with
        // its player ignores its own flag in the match and goes by the character.
        const bool facingFlip = kind == kAttachPlayerFacing && rules.matchWorld
                                    ? attached != nullptr && attached->IsFlipped()
                                    : !flip;
        if (facingFlip)
            SwapColumns(uv);
        float corners[4][3];
        BuildEffectQuad(corners, s.centralAxis, hw * S, hh * S);
        float degrees = 0.0f;
        if (FrameRotation(effect, &degrees))
            RotateEffectQuad(degrees, corners);
        // The draw offset and the bond step are added before the tilt, so the tilt sees the final
        // position of the piece.
        float Q[3] = {Q0[0] + s.drawOffset[0], Q0[1] + s.drawOffset[1], Q0[2] + s.drawOffset[2]};
        if (bonded)
            Q[0] += bx, Q[1] += by;
        if (rules.matchWorld)
            ApplySideViewTilt(Q);
        float screen[4][3];
        if (!ProjectSpriteCorners(camera, corners, Q, screen))
            return;
        // Projects the corners a second time at the character's height and takes over just the x,
        // so that raising the sprite by its draw offset does not also push it sideways on the
        // screen.
        if (effect.GetAttachIndex() != -1 && s.drawOffset[1] != 0.0f) {
            for (int i = 0; i < 4; ++i) {
                float world[3], p[3];
                camera->TransformToView(corners[i], world);
                const float at[3] = {world[0] + Q[0], characterY, world[2] + Q[2]};
                if (camera->WorldToScreen(at, p))
                    screen[i][0] = p[0];
            }
        }
        ScaleSpriteCorners(screen);
        const bool palette = s.paletteHandle != -1 && s.paletteSub != -1;
        if (!palette)
            f &= ~7u;
        DrawSprite3D(&image.list, static_cast<uint32_t>(image.index), palette ? &s.paletteHandle : nullptr,
                     palette ? static_cast<uint32_t>(s.paletteSub) : 0u, &shader, anchor[2] + s.priority, s.colour, 0,
                     static_cast<uint32_t>(s.blend), f, kEffectLayer, &screen[0][0], uv, nullptr, nullptr, nullptr, 0,
                     nullptr, 0);
        // The step leads to the edge of the piece just drawn. At scale 1, unflipped, with a first
        // piece 20 wide and sizeX 100, the pieces are placed at 0, 10 + 50 = 60 and 60 + 50 = 110.
        if (bonded) {
            if (s.sizeX > 0.0f)
                bx = startBx + stepSign * hw * S * 0.5f;
            if (s.sizeY > 0.0f)
                by = startBy + stepSign * hh * S * 0.5f;
        }
    }
}

void DrawEffectScreen(game_EffectObject& effect, const EffectDrawRules& rules)
{
    EffectState& s = *effect.GetState();
    float at[3];
    effect.GetPosition(at, false);
    const int32_t shader = rules.wrapRepeat && (s.drawBits & kEffectDrawWrapRepeat) ? kSpriteShaderTiled : kSpriteShaderPlain;
    const int32_t layer = s.attachKind == kAttachScreenTop ? kScreenTopLayer : kScreenLayer;
    SpriteImage image;
    if (s.imageHandle == -1 || !GetSpriteImage(s.imageHandle, s.imageSub, &image))
        return;
    float W = static_cast<float>(image.w), H = static_cast<float>(image.h);
    float uL = 0.0f, uR = W / image.tw, vT = 0.0f, vB = (rules.screenClampNegativeV ? -H : H) / image.th;
    float S = s.scale;
    const bool clamp = (s.drawBits & kEffectDrawClamp) != 0;
    const bool spot = rules.matchWorld && (s.lightBits & kEffectLightSpot) != 0;
    // A spotlight is sized by how tall one world unit appears at the character: a unit that
    // projects to a height of 0.08 gives a factor of 0.08 * 18.75 = 1.5. If either projection
    // fails, the image keeps its pixel size.
    if (spot) {
        float c[3] = {0.0f, 0.0f, 0.0f};
        if (gameCharacter* character = CharacterOf(s.attachIndex)) {
            const CharacterVec3* p = character->GetPosition();
            c[0] = p->x, c[1] = p->y, c[2] = p->z;
        }
        ApplySideViewTilt(c);
        const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
        float p0[3] = {}, p1[3] = {};
        const float up[3] = {c[0], c[1] + 1.0f, c[2]};
        if (camera != nullptr && camera->WorldToScreen(c, p0) && camera->WorldToScreen(up, p1)) {
            const float k = std::fabs(p1[1] - p0[1]) * 18.75f;
            W *= k, H *= k;
        }
        S = ScaleEffectUVWindow(uR, uL, effect, vB, vT, rules);
    } else if (clamp) {
        S = ScaleEffectUVWindow(uR, uL, effect, vB, vT, rules);
    } else {
        // Only the plain case scales the size here; the clamped and spotlight cases leave W and H
        // alone and apply S when the quad is built.
        W *= S, H *= S;
    }
    // Both routes hand over a negative v, but the order matters: about the centre at scale 2, a
    // window of 0 to -1 becomes 0.5 to -1.5, while 0 to 1 negated afterwards becomes -0.5 to -2.5.
    if (!rules.screenClampNegativeV)
        vT = -vT, vB = -vB;
    float uv[8] = {uL, vT, uR, vT, uL, vB, uR, vB};
    if (!(s.flags & kEffectFlagFlip))
        SwapColumns(uv);
    float quad[4][3];
    // Clamped and spotlight quads are centred on the position and not rotated; plain ones stand on
    // it, whatever the central axis says.
    if (clamp || spot) {
        const float xs[4] = {-S * W / 2, S * W / 2, -S * W / 2, S * W / 2};
        const float ys[4] = {-S * H / 2, -S * H / 2, S * H / 2, S * H / 2};
        for (int i = 0; i < 4; ++i)
            quad[i][0] = xs[i], quad[i][1] = ys[i], quad[i][2] = 0.0f;
    } else {
        const float xs[4] = {-W / 2, W / 2, -W / 2, W / 2}, ys[4] = {-H, -H, 0.0f, 0.0f};
        for (int i = 0; i < 4; ++i)
            quad[i][0] = xs[i], quad[i][1] = ys[i], quad[i][2] = 0.0f;
        float degrees = 0.0f;
        // The rotate flag is required even for a fixed angle, unlike in the sprite draw.
        if ((s.flags & kEffectFlagRotateGiven) && FrameRotation(effect, &degrees, rules.screenFixedRotation))
            RotateEffectQuad(degrees, quad);
    }
    float corners[8];
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] = quad[i][0] + at[0];
        corners[2 * i + 1] = quad[i][1] + at[1];
    }
    const bool palette = s.paletteHandle != -1 && s.paletteSub != -1;
    // The depth is the stored z itself, while x and y come from GetPosition.
    DrawScreenSprite(&image.list, static_cast<uint32_t>(image.index), palette ? &s.paletteHandle : nullptr,
                     palette ? static_cast<uint32_t>(s.paletteSub) : 0u, &shader, s.position[2], s.colour, 0,
                     static_cast<uint32_t>(s.blend), palette ? kFlagsScreen : 0u, static_cast<uint32_t>(layer), corners,
                     uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
}

// Poses the model at the effect's current tick and submits it. It must run before the manager
// refreshes drawnPosition, because the heading is the movement since the previous draw.
void DrawEffectModel(game_EffectObject& effect)
{
    EffectState& s = *effect.GetState();
    if (s.model3D == nullptr)
        return;
    float at[3];
    effect.GetPosition(at, true);
    for (int i = 0; i < std::ssize(at); ++i)
        at[i] += s.drawOffset[i];
    float rotation[3] = {0.0f, 0.0f, 0.0f};
    if (s.attachKind == kAttachTargetTilted) {
        const float d[3] = {at[0] - s.drawnPosition[0], at[1] - s.drawnPosition[1], at[2] - s.drawnPosition[2]};
        // The limit is on the squared distance, so a move of 0.1 or less keeps the last heading
        // and a nearly still model does not spin. Moving towards negative x gives 0, and moving
        // towards positive z gives a quarter turn.
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] > 0.01f)
            s.rendererWord = std::atan2(d[2], -d[0]);
        rotation[1] = s.rendererWord;
    }
    const int32_t* model = s.model3D->GetModelHandle();
    const int32_t* instanceHandle = s.model3D->GetInstanceHandle();
    if (model == nullptr || instanceHandle == nullptr || *model == -1 || *instanceHandle == -1)
        return;
    const int32_t frame = static_cast<int32_t>(s.timer);
    // The pose is set before the request is built; a model that cannot be posed at this frame is
    // not drawn.
    if (!Scene::Common::ObjectDraw::PoseModelAtFrame(*model, *instanceHandle, frame))
        return;
    DrawModelRequest q;
    q.model = model;
    q.instance = instanceHandle;
    std::memcpy(q.position, at, sizeof q.position);
    q.scale[0] = q.scale[1] = q.scale[2] = s.scale;
    std::memcpy(q.rotation, rotation, sizeof q.rotation);
    q.frame = static_cast<uint32_t>(frame);
    q.blend = 1;
    q.layer = q.layer2 = kModelLayer;
    q.overrideCount = 1;
    // The request points at the colour in the state block and at the model's own handles; it holds
    // no copies of them.
    q.overrides = &s.colour;
    DrawModel(q);
}
