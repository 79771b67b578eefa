// The catch burst, the out and winner banners, the round-end text and the damage numbers.
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_EtcSprite.h"
#include "TZSrc/Scene/MainGame/Event/EventOwners.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

using event_ramp::AlphaWhite;
using event_ramp::Key;
using event_ramp::Steps;
using event_ramp::Track;

namespace {

// Turns the out banner's layout units into units of the 1280 x 720 screen, two thirds each: the
// plate's x of 711 lands at 474 and its resting height of 384 at 256.
constexpr float kDesignToScreen = 0.666667f;

// One image by name, centred; a name that is not loaded draws nothing.
void Sprite(const char* name, float x, float y, float sx, float sy, uint32_t colour, int32_t layer, float depth = 0.0f,
            const TextTransform* transform = nullptr)
{
    EtcSpriteParam p;
    if (!p.SetTexture(name))
        return;
    p.x = x, p.y = y;
    p.scaleX = sx, p.scaleY = sy;
    p.colour = colour;
    p.layer = layer;
    p.depth = depth;
    p.transform = transform;
    DrawEtcSprite(p);
}

// Scaling (sx, sy, 1), then translation (tx, ty, 0), as a row-vector matrix.
TextTransform ScaleThenMove(float sx, float sy, float tx, float ty)
{
    // Only the scale and translation cells are written; the others keep what TextTransform starts
    // with. A point (x, y) lands at (x * sx + tx, y * sy + ty), so a sprite grows about (tx, ty)
    // and not about the screen's corner.
    TextTransform t;
    t.matrix[0] = sx;
    t.matrix[5] = sy;
    t.matrix[12] = tx;
    t.matrix[13] = ty;
    return t;
}

void PlayMatchSe(int32_t number)
{
    // A match with no sound manager stays silent, and the display goes on.
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
        sound->PlaySe(number, 0);
}

} // namespace

bool EventItemScreenPoint(const game_MainCameraManager* camera, const float world[3], float out[2])
{
    float screen[3];
    // out is left unwritten on failure, so a caller may read it only after a true result.
    if (camera == nullptr || !camera->WorldToScreen(world, screen))
        return false;
    // The camera gives fractions of the screen: (0.5, 0.5) becomes (640, 360).
    out[0] = screen[0] * 1280.0f;
    out[1] = screen[1] * 720.0f;
    return true;
}

bool DodgePlateName(int32_t player, char (&out)[64])
{
    const gameCharacter* c = CharacterOf(player);
    // out stays unwritten here too; both banners skip their whole drawing on false.
    if (c == nullptr)
        return false;
    // out is a reference to the whole array, so sizeof gives its 64 bytes and not a pointer's
    // size. Player 0 gets UI_Dodge_CPU1.hip as a computer player, otherwise UI_Dodge_1P.hip.
    if (c->IsComputerPlayer())
        std::snprintf(out, sizeof out, "UI_Dodge_CPU%d.hip", player + 1);
    else
        std::snprintf(out, sizeof out, "UI_Dodge_%dP.hip", player + 1);
    return true;
}

// ---- Catch burst ------------------------------------------------------------------------------

void game_EventItemJustCatch::Create()
{
    // From here on the item ends on a step that does not call KeepAlive, so a phase hook that
    // should leave it on screen has to make that call.
    SetEndWhenStale(1);
    // Scale 0 and alpha 0 keep the burst unseen until the first phase hook has set its values.
    screenX = screenY = offsetX = offsetY = scale = 0.0f;
    colour = 0x00FFFFFFu;
    decoration = 255;
    FixScreenDepth(1.0f);
}

// Works out only the anchor on the screen, anew each step, so the burst follows a moving
// character. The movement and size of the animation come from the phase hooks, and Draw adds the
// two together.
void game_EventItemJustCatch::Update()
{
    float at[3];
    UpdatePositionInto(at);
    if (GetOwnerKind() == kEventOwnerCharacter) {
        // Over the owner character (the base position when it has none), plus the offset.
        if (const gameCharacter* c = CharacterOf(static_cast<int32_t>(GetOwner())); c != nullptr && c->GetPosition()) {
            const float* offset = GetOffsetVector();
            at[0] = c->GetPosition()->x + offset[0];
            at[1] = c->GetPosition()->y + offset[1];
            at[2] = c->GetPosition()->z + offset[2];
        }
    }
    float screen[2];
    // When the point cannot be projected, the burst stays at its last screen point.
    if (EventItemScreenPoint(m_mainCamera, at, screen))
        screenX = screen[0], screenY = screen[1];
    FixScreenDepth(1.0f);
}

namespace {

// The catch burst: it rises and grows with a flash of decorations, then floats up, swells and
// fades.
constexpr uint8_t kNoDecoration = 255;
// The rise ends on its last beats at frame 20. The fade's last beats are at 19, so its frame 20
// holds them, already clear, and the item goes without a visible cut.
constexpr int32_t kCatchRiseEnd = 20, kCatchFadeEnd = 20;
// At frame 4, halfway from 229 to 255, the alpha is 242.
constexpr Key<int32_t> kCatchRiseAlpha[] = {{0, 0}, {3, 229}, {5, 255}, {9, 255}, {20, 242}};
constexpr Key<float> kCatchRiseY[] = {{0, 0.0f}, {3, -32.0f}, {5, -64.0f}, {6, -66.0f}, {9, -67.0f}, {20, -70.0f}};
constexpr Key<float> kCatchRiseScale[] = {{0, 0.2f}, {3, 0.6f}, {5, 1.3f}, {6, 1.28f}, {9, 1.0f}, {20, 0.98f}};
// Each beat closes its stretch: no decoration on frames 0 and 1, image 0 on 2 to 5, image 1 on 6
// to 8, image 2 on 9 to 11, then none again.
constexpr Key<int32_t> kCatchDecorations[] = {{1, kNoDecoration}, {5, 0}, {8, 1}, {11, 2}};
// The fade's first beats repeat the rise's last ones (alpha 242, height -70, scale 0.98). Change
// one side and the other has to follow, or the burst jumps when the phase changes.
constexpr Key<int32_t> kCatchFadeAlpha[] = {{0, 242}, {6, 153}, {19, 0}};
constexpr Key<float> kCatchFadeY[] = {{0, -70.0f}, {6, -74.0f}, {13, -93.0f}, {19, -119.0f}};
constexpr Key<float> kCatchFadeScale[] = {{0, 0.98f}, {6, 1.08f}, {13, 1.5f}, {19, 2.0f}};

} // namespace

void game_EventItemJustCatch::Draw()
{
    // The 67 cancels the rise at frame 9, where the offset is -67 and the scale 1.0: the burst
    // then sits right on its screen point. It starts 67 below that point and ends the rise 3 above
    // it.
    Sprite("UI_Just.hip", screenX + offsetX, screenY + offsetY + 67.0f, scale, scale, colour, 51);
    // This has to come before the lookup: 255 would be clamped to index 2 there, and the last
    // decoration would stay on screen.
    if (decoration == kNoDecoration)
        return;
    static const char* const kDecorations[3] = {"UI_Just_Deco01.hip", "UI_Just_Deco02.hip", "UI_Just_Deco03.hip"};
    // The decoration stays on the anchor at a fixed size, without the offset and scale of the
    // rising burst.
    Sprite(kDecorations[std::min<size_t>(decoration, std::size(kDecorations) - 1)], screenX, screenY, 2.0f, 2.0f,
           0xFFFFFFFFu, 51, 0.1f);
}

void game_EventItemJustCatch::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    offsetX = 0.0f;
    offsetY = Track(kCatchRiseY, f);
    scale = Track(kCatchRiseScale, f);
    decoration = static_cast<uint8_t>(Steps(kCatchDecorations, f, int32_t{kNoDecoration}));
    colour = AlphaWhite(Track(kCatchRiseAlpha, f));
    // Tested after the values are set, so frame 20 still shows the end of the rise before the fade
    // starts from the same values.
    if (f >= kCatchRiseEnd)
        SetPhase(1);
}

void game_EventItemJustCatch::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    offsetX = 0.0f;
    decoration = kNoDecoration;
    offsetY = Track(kCatchFadeY, f);
    scale = Track(kCatchFadeScale, f);
    colour = AlphaWhite(Track(kCatchFadeAlpha, f));
    // Phase 2 has an empty hook, which keeps nothing alive, so this is how the burst ends.
    if (f >= kCatchFadeEnd)
        SetPhase(2);
}

// ---- Out banner -------------------------------------------------------------------------------

namespace {

// The out banner: the player's plate drops in, the banner a little later, both bounce; the
// banner pulses with its decoration; both lift and fly off.
constexpr int32_t kOutMessageSlot = 79;
// The first two are also the frames from which the hook starts reading the matching tracks, so
// they have to stay in step with the beats below.
constexpr int32_t kOutBannerIn = 3, kOutDecorationIn = 18, kOutInEnd = 20;
constexpr Key<int32_t> kOutPlateInAlpha[] = {{0, 0}, {5, 255}};
constexpr Key<float> kOutPlateInY[] = {{0, -200.0f}, {5, 0.0f}, {9, 18.0f}, {17, 0.0f}};
constexpr Key<int32_t> kOutBannerInAlpha[] = {{kOutBannerIn, 0}, {8, 255}};
constexpr Key<float> kOutBannerInY[] = {{kOutBannerIn, -200.0f}, {8, 0.0f}, {12, 20.0f}, {17, 0.0f}};
// The decoration is first shown at frame 18, one frame into this ramp, with an alpha of 43.
constexpr Key<int32_t> kOutDecorationInAlpha[] = {{17, 0}, {20, 128}};
constexpr int32_t kOutPulseEnd = 45;
// The two beats at frame 3 make a jump: frame 3 shows 1.5 and frame 4 already 1.16, on the way
// from 1.2 to 1.0. Such a pair needs a beat before it, which catches the shared frame; as the
// first two beats it would divide by zero.
constexpr Key<float> kOutPulseScale[] = {{0, 1.0f}, {3, 1.5f}, {3, 1.2f}, {8, 1.0f}, {32, 1.2f}};
constexpr Key<int32_t> kOutPulseDecorationAlpha[] = {{0, 128}, {6, 255}, {32, 0}};
// The leave phase must not end before the banner is gone, or the banner would be cut off in the
// middle of its fade.
constexpr int32_t kOutPlateGone = 11, kOutBannerLifts = 4, kOutBannerGone = 14, kOutLeaveEnd = 14;
constexpr Key<float> kOutPlateLeaveY[] = {{0, 0.0f}, {4, -20.0f}, {kOutPlateGone, 300.0f}};
constexpr Key<int32_t> kOutPlateLeaveAlpha[] = {{0, 255}, {4, 255}, {kOutPlateGone, 0}};
constexpr Key<float> kOutBannerLeaveY[] = {{kOutBannerLifts, 0.0f}, {7, -20.0f}, {kOutBannerGone, 300.0f}};
constexpr Key<int32_t> kOutBannerLeaveAlpha[] = {{kOutBannerLifts, 255}, {7, 255}, {kOutBannerGone, 0}};

} // namespace

void game_EventItemOutDisp::Create()
{
    SetEndWhenStale(1);
    // Plate and banner wait at the first height of their entry tracks with alpha 0, so nothing
    // shows before the first hook.
    plateX = 0.0f, plateY = -200.0f, plateColour = 0;
    bannerX = 0.0f, bannerY = -200.0f, bannerColour = 0;
    bannerScaleX = bannerScaleY = 1.0f;
    decorationShown = 0, decorationColour = 0;
    extraX = messageOffset = 0.0f;
    FixScreenDepth(1.0f);
}

void game_EventItemOutDisp::BeginHook()
{
    KeepAlive();
    // Read again on each step of the three phases, so plate and banner keep following the player's
    // message position in the HUD.
    messageOffset = static_cast<float>(MainGameHud::GetInstance().GetMessageOffset(player));
}

void game_EventItemOutDisp::Draw()
{
    char plate[64];
    if (!DodgePlateName(player, plate))
        return;
    // Larger heights give a smaller y on screen: with no message offset, -200 lands at 389, 0 at
    // 256 and 300 at 56.
    const float by = (384.0f - bannerY - messageOffset) * kDesignToScreen;
    const float bx = (bannerX + 1138.0f + extraX) * kDesignToScreen;
    // The plate has a fixed scale of 0.5; the pulse of the second phase reaches only the banner
    // and its decoration, which share one place and scale.
    Sprite(plate, (plateX + 711.0f + extraX) * kDesignToScreen, (384.0f - plateY - messageOffset) * kDesignToScreen,
           0.5f, 0.5f, plateColour, 141);
    Sprite("UI_Dodge_Out.hip", bx, by, bannerScaleX, bannerScaleY, bannerColour, 141);
    if (decorationShown != 0)
        Sprite("UI_Dodge_Out_Deco.hip", bx, by, bannerScaleX, bannerScaleY, decorationColour, 141);
}

void game_EventItemOutDisp::PhaseStep1()
{
    BeginHook();
    const int32_t f = GetPhaseFrame();
    // Only the phase's frame 0 starts the message, so it is not started again on the frames that
    // follow.
    if (f == 0)
        MainGameHud::GetInstance().StartMessageSlot(player, kOutMessageSlot);
    plateColour = AlphaWhite(Track(kOutPlateInAlpha, f)), plateY = Track(kOutPlateInY, f);
    // A track runs its first ramp backwards before its first beat. Without this test frame 0 would
    // give a height of -320 and an alpha of -153, which wraps to 103, and the banner would show
    // too early.
    if (f >= kOutBannerIn)
        bannerColour = AlphaWhite(Track(kOutBannerInAlpha, f)), bannerY = Track(kOutBannerInY, f);
    if (f >= kOutDecorationIn) {
        decorationShown = 1;
        decorationColour = AlphaWhite(Track(kOutDecorationInAlpha, f));
    }
    if (f >= kOutInEnd)
        SetPhase(1);
}

void game_EventItemOutDisp::PhaseStep2()
{
    BeginHook();
    const int32_t f = GetPhaseFrame();
    // Only the banner's scale and the decoration's alpha change here; heights and the other
    // colours stay as the entry left them.
    bannerScaleX = bannerScaleY = Track(kOutPulseScale, f);
    decorationColour = AlphaWhite(Track(kOutPulseDecorationAlpha, f));
    if (f >= kOutPulseEnd)
        SetPhase(2);
}

void game_EventItemOutDisp::PhaseStep3()
{
    BeginHook();
    const int32_t f = GetPhaseFrame();
    plateY = Track(kOutPlateLeaveY, f);
    plateColour = f <= kOutPlateGone ? AlphaWhite(Track(kOutPlateLeaveAlpha, f)) : 0;
    // The banner leaves four frames after the plate. The lower bound keeps it still until then:
    // read at frame 0, the height track would give about 26.7 and not 0.
    if (f >= kOutBannerLifts && f <= kOutBannerGone)
        bannerY = Track(kOutBannerLeaveY, f), bannerColour = AlphaWhite(Track(kOutBannerLeaveAlpha, f));
    // Phase 3 has an empty hook, so the item is no longer kept alive and ends.
    if (f >= kOutLeaveEnd)
        SetPhase(3);
}

// ---- Winner banner ----------------------------------------------------------------------------

namespace {

// The winner banner pops in, its decoration cycles through its frames, then it fades.
constexpr int32_t kWinDecorationFrames = 4, kWinDecorationHold = 3;
constexpr int32_t kWinInEnd = 22, kWinShowEnd = 68, kWinFadeEnd = 10;
// Overshoots to 1.2 and dips to 0.85 before it settles at 1.0.
constexpr Key<float> kWinInScale[] = {{0, 0.0f}, {10, 1.2f}, {15, 0.85f}, {22, 1.0f}};
constexpr Key<int32_t> kWinInAlpha[] = {{0, 0}, {10, 255}};
constexpr Key<int32_t> kWinFadeAlpha[] = {{0, 255}, {kWinFadeEnd, 0}};

} // namespace

void game_EventItemWinDisp::Create()
{
    // Create clears player, so SetParam has to come after it.
    player = decorationFrame = 0;
    scaleX = scaleY = 0.0f;
    colour = 0;
    SetEndWhenStale(1);
    FixScreenDepth(1.0f);
}

void game_EventItemWinDisp::Draw()
{
    char plate[64];
    if (!DodgePlateName(player, plate))
        return;
    // The matrix halves what the sprite doubles, so scale 1 shows the image at its own size. The
    // plate's x is then 307.3 - 16, about 291.3, and it grows about the matrix's translation.
    const TextTransform left = ScaleThenMove(scaleX / 2.0f, scaleY / 2.0f, 307.33316f, 311.0f);
    Sprite(plate, -32.0f, 0.0f, 2.0f, 2.0f, colour, 131, 0.0f, &left);
    char banner[64] = "UI_Dodge_Win.hip";
    // Frame 0, before the cycle starts, keeps the plain banner image.
    if (decorationFrame >= 1 && decorationFrame <= kWinDecorationFrames)
        std::snprintf(banner, sizeof banner, "UI_Dodge_Win_Deco%d.hip", decorationFrame);
    const TextTransform right = ScaleThenMove(scaleX / 2.0f, scaleY / 2.0f, 821.33344f, 311.0f);
    Sprite(banner, -16.0f, 0.0f, 2.0f, 2.0f, colour, 131, 0.0f, &right);
}

void game_EventItemWinDisp::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    scaleX = scaleY = Track(kWinInScale, f);
    colour = AlphaWhite(Track(kWinInAlpha, f));
    if (f >= kWinInEnd) {
        // The decoration's first frame comes with the next phase's first frame.
        decorationFrame = 1;
        SetPhase(1);
    }
}

void game_EventItemWinDisp::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    // Each image holds three frames: 0 to 2 show image 1, 3 to 5 image 2, 9 to 11 image 4, and 12
    // starts over. The last change before the phase ends is at 66, which leaves image 3 on screen
    // for the fade.
    if (f % kWinDecorationHold == 0)
        decorationFrame = (f / kWinDecorationHold) % kWinDecorationFrames + 1;
    if (f >= kWinShowEnd)
        SetPhase(2);
}

void game_EventItemWinDisp::PhaseStep3()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    // Only the alpha changes, so plate and banner fade together.
    colour = AlphaWhite(Track(kWinFadeAlpha, f));
    if (f >= kWinFadeEnd)
        SetPhase(3);
}

// ---- Round-end text ---------------------------------------------------------------------------

namespace {

// The round-end text shrinks in from three times its size, settles, and fades.
constexpr int32_t kRoundEndSe = 3;
constexpr int32_t kRoundEndInEnd = 17, kRoundEndShowEnd = 60, kRoundEndFadeEnd = 9;
constexpr Key<int32_t> kRoundEndInAlpha[] = {{0, 0}, {16, 255}};
constexpr Key<float> kRoundEndInScale[] = {{0, 3.0f}, {16, 0.8f}};
// Starts at the 0.8 the entry ends on, grows to full size by frame 27 and holds it until 60.
constexpr Key<float> kRoundEndShowScale[] = {{0, 0.8f}, {27, 1.0f}};
constexpr Key<int32_t> kRoundEndFadeAlpha[] = {{0, 255}, {8, 0}};

} // namespace

void game_EventItemDodgeRoundEnd::Create()
{
    SetEndWhenStale(1);
    SetColor(0xFFFFFFFFu);
    FixScreenDepth(1.0f);
    scaleX = scaleY = 3.0f;
    // Clear until the first hook runs, so the text does not flash at three times its size.
    colour = 0;
    // Played from Create and not from a hook, so it sounds once for each time the item is set up.
    PlayMatchSe(kRoundEndSe);
}

void game_EventItemDodgeRoundEnd::Draw()
{
    // The image has a base scale of 1.5, so the text goes from 4.5 down to 1.2 and settles at 1.5.
    Sprite("font_gameset.hip", 640.0003f, 317.3335f, 1.5f * scaleX, 1.5f * scaleY, colour, 141);
}

void game_EventItemDodgeRoundEnd::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    colour = AlphaWhite(Track(kRoundEndInAlpha, f));
    scaleX = scaleY = Track(kRoundEndInScale, f);
    if (f >= kRoundEndInEnd)
        SetPhase(1);
}

void game_EventItemDodgeRoundEnd::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    scaleX = scaleY = Track(kRoundEndShowScale, f);
    if (f >= kRoundEndShowEnd)
        SetPhase(2);
}

void game_EventItemDodgeRoundEnd::PhaseStep3()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    colour = AlphaWhite(Track(kRoundEndFadeAlpha, f));
    if (f >= kRoundEndFadeEnd)
        SetPhase(3);
}

// ---- Damage number ----------------------------------------------------------------------------

namespace {

// The damage number pops, swells and settles opaque, holds, then fades out and ends.
constexpr int32_t kDamageDigits = 7;
// Has to change together with kDamageDigits, and text needs one byte more than the digits for its
// end mark.
constexpr uint32_t kDamageModulus = 10000000u;   // ten to the kDamageDigits
constexpr int32_t kDamagePopEnd = 5, kDamageHoldEnd = 25, kDamageEnd = 80;
// Frame 5 shows 1.0 and frame 6 already 2.67, since the second beat at 5 restarts the ramp from
// 2.0.
constexpr Key<float> kDamageScale[] = {{0, 3.7f}, {kDamagePopEnd, 1.0f}, {kDamagePopEnd, 2.0f}, {8, 4.0f},
                                       {17, 2.0f}, {kDamageEnd, 2.0f}};
// Read only after frame 25: before it the ramp would pass 255 (278 at frame 20) and no longer fit
// the alpha byte. At frame 52 the alpha is 129.
constexpr Key<int32_t> kDamageFadeAlpha[] = {{kDamageHoldEnd, 255}, {kDamageEnd, 0}};

} // namespace

void game_EventItemDamage::SetValue(int32_t value)
{
    negative = value < 0 ? 1 : 0;
    // Widened first because the size of the lowest 32-bit value does not fit 32 bits. The division
    // drops the rest: -1500 shows as 1 with the negative mark, and 999 shows as 0.
    shownValue = static_cast<int32_t>(std::llabs(static_cast<long long>(value)) / 1000);
    int32_t digits = 1;
    // Counts the divisions by ten: 1234 goes to 123, 12 and 1, which makes 4 digits. Zero still
    // counts as one.
    for (int32_t v = shownValue; v >= 10 && digits < kDamageDigits; v /= 10)
        ++digits;
    digitCount = static_cast<uint8_t>(digits);
    std::memset(text, 0, sizeof text);
    // At most seven digits: a larger value keeps its last seven.
    std::snprintf(text, sizeof text, "%u", static_cast<uint32_t>(shownValue) % kDamageModulus);
}

void game_EventItemDamage::Create()
{
    SetEndWhenStale(1);
    shownValue = 0;
    std::memset(text, 0, sizeof text);
    // The item shows 0 until SetValue is called, which has to be after Create or its number is
    // lost.
    text[0] = '0';
    digitCount = 1;
    negative = 0;
    block = EventItemParam{};
    FixScreenDepth(1.0f);
}

void game_EventItemDamage::Update()
{
    // The block is rebuilt each step, so whatever the branches below leave unset falls back to its
    // default.
    block.SetDefaults();
    // The timeline runs on the item's own frame count and not on the phase frame. The first step
    // is already frame 1, with a scale of 3.16.
    const int32_t n = GetFrameCount() + 1;
    SetFrameCount(n);
    CockpitTextEntry& e = block.entry;
    const uint32_t tint = negative != 0 ? 0x0040FF40u : 0x00FFFFFFu;
    // Past the end the number keeps its default size and turns clear.
    if (n <= kDamageEnd)
        e.scale[0] = Track(kDamageScale, n);
    if (n <= kDamagePopEnd)
        e.colour = 0xFF000000u | tint;
    else if (n > kDamageEnd)
        e.colour = 0;
    else if (n > kDamageHoldEnd)
        e.colour = static_cast<uint32_t>(Track(kDamageFadeAlpha, n)) << 24 | tint;
    // Not kept alive after the end: the item ends with this step.
    if (n <= kDamageEnd)
        KeepAlive();
    e.flags = 0x101;
    e.font = 0;
    block.text = text;
    float at[3], screen[2];
    UpdatePositionInto(at);
    // Without a screen point the text keeps the block's default place for this step.
    if (EventItemScreenPoint(m_mainCamera, at, screen))
        e.x = screen[0], e.y = screen[1];
    FixScreenDepth(1.0f);
}

// Shows the block as the last Update filled it.
void game_EventItemDamage::Draw() { DrawCockpitTextList(&block, 1, 51); }
