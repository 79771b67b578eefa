/*
 * Turns one dish's draw values into a textured quad, in the world or flat on the HUD. For the
 * world quad the holder state first picks the position: the dish's own, or that of a character
 * plus an offset from the character's data. The point is then tilted, sized for the camera,
 * projected corner by corner and scaled to sprite units. The icon skips all camera work. Both
 * draws rely on GetSpriteImage to refuse an image without a size, and nothing is kept between
 * calls.
 */
#include "TZSrc/Scene/MainGame/Sprite/FoodSprite.h"

#include <cstring>
#include <iterator>

#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr uint8_t kHeldLast = 7;
constexpr uint8_t kCarriedFirst = 10, kCarriedLast = 13;
// Alpha 0x99 is 153 of 255, so the image shows at 60 percent with its colours unchanged.
constexpr uint32_t kFaded = 0x99FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kIconWidth = 41.6f;
constexpr int32_t kAlternateLayer = 15;

bool IsCarried(uint8_t state) { return state >= kCarriedFirst && state <= kCarriedLast; }

// A carried dish shows only while its carrier is in play carrying it, outside the actions
// that put it down or take it away.
bool CarrierShowsDish(const gameCharacter* c)
{
    // A null character leaves w null too, so GetTeamNo below is reached only with a real one.
    const CharacterWork* w = c != nullptr ? c->GetWork() : nullptr;
    if (w == nullptr || c->GetTeamNo() == 0 || (w->status & kStatusHolding) == 0)
        return false;
    // Both ranges include their ends and compare action ids as numbers, so they depend on the
    // order of the ids: an id inserted between two ends hides the dish as well.
    return !((w->action >= kActionHit && w->action <= kActionHitRecover) || (w->action >= kActionEatStop && w->action <= kActionEat952));
}

} // namespace

int32_t DrawFoodSprite(const FoodDrawInput& dish, const game_MainCameraManager* camera)
{
    if (!dish.active || camera == nullptr)
        return 0;
    const bool carried = IsCarried(dish.holderState);
    const bool held = dish.holderState <= kHeldLast;
    // Only carried dishes ask their carrier; one held in hand (0..7) is drawn whatever its holder
    // is doing.
    if (carried && !CarrierShowsDish(CharacterOf(dish.holderState - kCarriedFirst)))
        return 0;
    float position[3];
    std::memcpy(position, dish.position, sizeof position);
    float holderHeight = 0.0f;
    const gameCharacter* holder = nullptr;
    // State 6 gives 6 & 3 = player 2 and state 12 gives 12 - 10 = player 2. State 15 matches
    // neither range, so holder stays null.
    if (held || carried)
        holder = CharacterOf(held ? (dish.holderState & 3) : dish.holderState - kCarriedFirst);
    const CharacterWork* hw = holder != nullptr ? holder->GetWork() : nullptr;
    // Without a holder, its work or its data, the dish keeps its own position.
    if (hw != nullptr && holder->GetData() != nullptr) {
        const bool first = dish.holderState <= 3 || (carried && (hw->status & kStatusDishHand1) == 0);
        const float* offset = first ? holder->GetData()->GetItemPos() : holder->GetData()->GetItemPos2();
        const float x = offset != nullptr ? offset[0] : 0.0f;
        // The offset is written for a character facing right and is mirrored for the other side:
        // with x = 0.3 and the holder at 5, the dish is at 5.3 facing right and at 4.7 facing
        // left.
        position[0] = hw->position.x + ((hw->status & kStatusFacesRight) != 0 ? x : -x);
        position[1] = hw->position.y + (offset != nullptr ? offset[1] : 0.0f);
        position[2] = hw->position.z + (offset != nullptr ? offset[2] : 0.0f);
        // Taken before the tilt and without the item offset; the screen x of a held dish is worked
        // out from it below.
        holderHeight = hw->position.y;
    }
    SpriteImage image;
    if (!GetSpriteImage(dish.image, 0, &image))
        return 0;
    // The tilt mixes y and z, so it must come after the holder's offset has been added.
    ApplySideViewTilt(position);
    float half[2];
    SpriteAnchor anchor;
    if (!CalcSpriteWorldHalfSize(static_cast<float>(image.w), static_cast<float>(image.h), position, camera, 1.0f,
                                 half, &anchor))
        return 0;
    float uv[8], offsets[4][3], corners[4][3];
    CalcSpriteUVRect(image, uv);
    BuildSpriteCorners(half[0], half[1], dish.rotation[2], true, offsets);
    if (!ProjectSpriteCorners(camera, offsets, position, corners))
        return 0;
    // A dish in hand keeps to its holder's height for its screen x.
    if (held && hw != nullptr) {
        // Projects each corner a second time at the holder's height and takes over only the x; the
        // y and depth of the first projection stay, and a corner that fails here keeps its first
        // x. This has to run before ScaleSpriteCorners, because WorldToScreen's values are still
        // unscaled.
        for (int32_t i = 0; i < std::ssize(offsets); ++i) {
            float world[3];
            camera->TransformToView(offsets[i], world);
            const float at[3] = {world[0] + position[0], holderHeight, world[2] + position[2]};
            float screen[3];
            if (camera->WorldToScreen(at, screen))
                corners[i][0] = screen[0];
        }
    }
    ScaleSpriteCorners(corners);
    const int32_t shader = kSpriteShaderCharacter;
    const int32_t* palette = dish.palette == -1 ? nullptr : &dish.palette;
    const uint32_t flags = palette != nullptr ? (kSpriteFlagDepthTest | kSpriteFlagPalette) : 0u;
    // The kind is compared with the character '0', not the number 0. A carried dish is faded
    // whatever its kind.
    const uint32_t colour = dish.kind == '0' || carried ? kFaded : kWhite;
    const int32_t layer = dish.alternateLayer ? kAlternateLayer : kSpriteLayerDefault;
    const uint32_t blend = dish.alternateLayer ? 0u : 1u;
    DrawSprite3D(&image.list, 0, palette, static_cast<uint32_t>(dish.paletteIndex), &shader, anchor.depth, colour,
                 dish.flash != 0 ? kWhite : 0u, blend, flags, static_cast<uint32_t>(layer), &corners[0][0], uv,
                 nullptr, nullptr, nullptr, 0, nullptr, 0);
    return 1;
}

// Reads only the image and palette fields of the dish: active and holderState are not looked at,
// so the caller decides whether an icon is wanted.
int32_t DrawFoodIcon(const FoodDrawInput& dish, const float screen[2], uint32_t blend, int32_t layer)
{
    SpriteImage image;
    if (!GetSpriteImage(dish.image, 0, &image))
        return 0;
    const float x = screen[0] * kHudToSprite, y = screen[1] * kHudToSprite;
    // One factor for both sides keeps the image's proportions: 208 x 104 pixels give s = 0.2 and
    // an icon of 41.6 x 20.8.
    const float s = kIconWidth / static_cast<float>(image.w);
    const float w = static_cast<float>(image.w) * s, h = static_cast<float>(image.h) * s;
    const float corners[8] = {x - w / 2, y - h, x + w / 2, y - h, x - w / 2, y, x + w / 2, y};
    float uv[8];
    CalcSpriteUVRect(image, uv);
    const int32_t shader = kSpriteShaderPlain;
    const int32_t* palette = dish.palette == -1 ? nullptr : &dish.palette;
    const uint32_t flags = palette != nullptr ? (kSpriteFlagDepthOff | kSpriteFlagPalette) : 0u;
    DrawScreenSprite(&image.list, 0, palette, static_cast<uint32_t>(dish.paletteIndex), &shader, 0.0f, kWhite, 0,
                     blend, flags, static_cast<uint32_t>(layer), corners, uv, nullptr, nullptr, nullptr, 0, nullptr, 0);
    return 1;
}
