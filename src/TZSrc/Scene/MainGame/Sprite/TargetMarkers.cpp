/*
 * Draws the screen markers around one character in a Redorore match: a turning scope and a mark
 * while another player aims at it, and a countdown digit late in its special state. The small
 * functions turn a counter into a scale, an angle or an image name and keep no state.
 * DrawCharacterMarkers feeds them the aimer's counter for the first two images and the character's
 * own special counter for the digit, so either part can appear without the other.
 */
#include "TZSrc/Scene/MainGame/Sprite/TargetMarkers.h"

#include <cmath>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr float kMarkRise = 44.0f;        // virtual pixels above the anchor
constexpr int32_t kCountdownFrames = 180;
constexpr float kDigitScale = 0.25f;
constexpr float kPlateHeight = 1.35f;
constexpr float kHudWidth = 1920.0f, kHudHeight = 1080.0f;

// A scene image by name, drawn centred; an image the scene tables do not hold is not drawn.
void DrawNamedImage(const char* name, float x, float y, float scale, const TextTransform* transform)
{
    int32_t handle = 0, image = 0;
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, &image, nullptr, nullptr) || handle == 0 ||
        handle == -1)
        return;
    DrawImageScaled(handle, x, y, 0.0f, kWhite, 1, kSpriteLayerMarker, 1, scale, scale, transform, 0, image, 0);
}

} // namespace

float TargetScopeScale(int32_t t)
{
    if (t < 0)
        return 1.5f;
    // Shrinks from 1 at t = 0 through 0.75 at t = 8 to 0.5 at t = 16, the value held from then on,
    // so the end of the range shows no jump.
    if (t <= 16)
        return 1.0f - 0.0625f * static_cast<float>(t) * 0.5f;
    return 0.5f;
}

float TargetScopeDegrees(int32_t t)
{
    // A negative counter turns backwards as the remainder gives it.
    return static_cast<float>(t % 120) * 3.0f;
}

float TargetMarkScale(int32_t t)
{
    // t = 8 gives 1.5, t = 12 gives 1.2 and t = 16 gives 0.9; the next range starts from that same
    // 0.9 and reaches 1 at t = 20.
    if (t >= 8 && t <= 16)
        return 1.5f - 0.6f * static_cast<float>(t - 8) / 8.0f;
    if (t >= 17 && t <= 20)
        return 0.9f + 0.1f * static_cast<float>(t - 17) / 3.0f;
    if (t < 8)
        return 0.8f;
    return 1.0f;
}

const char* CountdownDigitImage(int32_t n)
{
    static const char* const kDigits[3] = {"font_1.hip", "font_2.hip", "font_3.hip"};
    if (n < 0 || n >= kCountdownFrames)
        return nullptr;
    // The range check keeps the index within 0..2: 179 / 60 is 2, 59 / 60 is 0.
    return kDigits[n / 60];
}

void DrawCharacterMarkers(const gameCharacter* character, float anchorX, float anchorY)
{
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    if (work == nullptr || GetGameType() != kGameTypeRedorore)
        return;
    const game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    int32_t aiming = -1;
    if (hub->FindDodgeTarget(static_cast<int32_t>(character->GetPlayerIndex()), &aiming)) {
        const gameCharacterManager* characters = hub->GetCharacterManager();
        const gameCharacter* aimer = characters != nullptr ? characters->GetCharacter(aiming) : nullptr;
        // Without an aimer the counter is -1, which selects the pre-aim sizes: scope 1.5, mark
        // 0.8.
        const int32_t t = aimer != nullptr ? aimer->GetAimCounter() : -1;
        const float x = anchorX * kSpriteScreenWidth, y = anchorY * kSpriteScreenHeight - kMarkRise;
        TextTransform scope;
        const float r = SpriteRadians(TargetScopeDegrees(t));
        const float c = std::cos(r), s = std::sin(r);
        // The translation sits in the last row and the scope is drawn at 0, 0, so it turns about
        // its own centre.
        const float m[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
        std::copy(m, m + 16, scope.matrix);
        DrawNamedImage("UI_TargetScope.hip", 0.0f, 0.0f, TargetScopeScale(t), &scope);
        DrawNamedImage("UI_TargetMark.hip", x, y, TargetMarkScale(t), nullptr);
    }
    if (!character->IsDodgeSpecialState())
        return;
    const char* digit = CountdownDigitImage(static_cast<int16_t>(work->specialCounter));
    float plate[3];
    if (digit == nullptr || !character->GetScreenPosition(plate, 0.0f, kPlateHeight))
        return;
    // The plate point in the HUD's 1920 x 1080 space, then in the virtual screen's.
    const float hx = plate[0] * kHudWidth, hy = plate[1] * kHudHeight;
    // A plate point of 0.5, 0.5 is 960, 540 in HUD space and puts the digit at about 634, 334.7.
    DrawNamedImage(digit, hx * 0.666667f - 6.000003f, hy * 0.666667f - 25.333345f, kDigitScale, nullptr);
}
