// The survival run's UI controller, its header and footer bands.
#include "TZSrc/Survival/KivtanETCController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/Render/QX_CTexture.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Hud/HudCurves.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/KivtanPopups.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "TZSrc/SurvivalHub/HudText.h"

namespace {

// Reads the live match. Each getter looks its manager up again on every call and returns a neutral
// value when that manager is null, so the bands can be drawn before or after a run exists.
class MatchWorld : public KivtanHudWorld {
public:
    int32_t GetTimeFrames() const override
    {
        const MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager();
        // Without a sequence manager the time reads 0, which Timer::Update turns into the red
        // colour.
        return s != nullptr ? s->GetKivtanTime() : 0;
    }
    float GetDistance() const override
    {
        const MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager();
        return s != nullptr ? s->GetKivtanDistance() : 0.0f;
    }
    // On false, *rate is left untouched; HPGauge::Update depends on the return value and keeps its
    // last reading.
    bool GetHpRate(float* rate) const override
    {
        const gameCharacterManager* m = game_MainGameCommon::GetInstance()->GetCharacterManager();
        const gameCharacter* c = m != nullptr ? m->GetCharacter(0) : nullptr;
        if (c == nullptr)
            return false;
        *rate = c->GetStaminaRate();
        return true;
    }
    int32_t GetRunLevel() const override
    {
        const game_KivtanInherentManager* run = Run();
        // The fallback is 1, not 0, because run levels start at 1.
        return run != nullptr ? run->Level().level : 1;
    }
    float GetExpRate() const override
    {
        const game_KivtanInherentManager* run = Run();
        return run != nullptr ? run->Level().GetExpRate() : 0.0f;
    }
    int32_t GetSlotWeapon(int32_t slot) const override
    {
        const game_KivtanInherentManager* run = Run();
        return run != nullptr ? run->Weapons().GetSlotWeapon(slot) : 0;
    }
    int32_t GetWeaponLevel(int32_t type) const override
    {
        const game_KivtanInherentManager* run = Run();
        return run != nullptr ? run->Weapons().GetWeaponLevel(type) : 0;
    }
    int32_t GetMaxWeaponLevel(int32_t type) const override
    {
        const game_KivtanInherentManager* run = Run();
        return run != nullptr ? run->Weapons().GetMaxWeaponLevel(type) : 0;
    }
    float GetCooldownRate(int32_t type) const override
    {
        const game_KivtanInherentManager* run = Run();
        return run != nullptr ? run->Weapons().GetCooldownRate(type) : 0.0f;
    }

private:
    // May be null, so each caller tests the result before using it.
    static const game_KivtanInherentManager* Run() { return game_MainGameCommon::GetInstance()->GetKivtanManager(); }
};

// Null in either pointer means that the match's world or the game's painter is used. Both are
// borrowed: nothing here deletes them, so an installed object must outlive its use or be replaced
// with null first.
KivtanHudWorld* g_world = nullptr;
KivtanHudPainter* g_painter = nullptr;

// Turns an image name into a texture handle, or -1 when the lookup fails. Callers test for a
// negative handle and skip the draw.
int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    return GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr) ? handle : -1;
}

void Icon(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float scale)
{
    GetKivtanHudPainter().Image(name, x, y, depth, layer, colour, scale, false, 0);
}

void Box(float x, float y, float w, float h, float depth, int32_t layer, uint32_t colour, bool corner = false)
{
    GetKivtanHudPainter().Box(x, y, w, h, depth, layer, colour, corner);
}

// The parameter block keeps a bare pointer into value, so the string must live until the painter
// returns. A temporary passed as the argument does, since it lasts to the end of the calling
// statement.
void Text(const char* id, const std::u16string& value, float x, float y, float depth, int32_t layer, uint32_t colour,
          int32_t verticalAlign, int32_t horizontalAlign)
{
    HudTextParam p;
    p.x = x, p.y = y;
    p.depth = depth;
    p.layer = layer;
    p.textId = id;
    p.replacement = value.c_str();
    p.size = 40.0f;
    p.colour = colour;
    p.verticalAlign = verticalAlign;
    p.horizontalAlign = horizontalAlign;
    GetKivtanHudPainter().Text(p);
}

// Full-width digits left-padded with full-width zeros to `digits`.
std::u16string ZeroPadded(int32_t value, size_t digits)
{
    std::u16string text;
    // A negative value is shown as zero, so no minus sign can upset the padding.
    FormatNumber(text, std::max(value, 0), true);
    // Padding only lengthens: 7 with four digits becomes 0007, while a number already longer than
    // that passes through whole. A caller that needs a fixed width must cap the value itself.
    if (text.size() < digits)
        text.insert(0, digits - text.size(), u'\uFF10');
    return text;
}

// Opaque colour with equal red and green and a separate blue: Shade(1, 1) is white, Shade(1, 0) is
// yellow.
uint32_t Shade(float shade, float blue) { return FloatToColor(1.0f, shade, shade, blue); }

} // namespace

KivtanHudWorld& MatchKivtanHudWorld()
{
    static MatchWorld world;
    return world;
}
void SetKivtanHudWorld(KivtanHudWorld* world) { g_world = world; }
KivtanHudWorld& GetKivtanHudWorld() { return g_world != nullptr ? *g_world : MatchKivtanHudWorld(); }

void KivtanHudPainter::Image(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour,
                             float scale, bool turned, int32_t tiltDegrees)
{
    const int32_t handle = FindImage(name);
    if (handle < 0)
        return;
    // An unturned image takes the plain scaled draw, and tiltDegrees is ignored.
    if (!turned) {
        DrawImageScaled(handle, x, y, depth, colour, 1, layer, 1, scale, scale, nullptr, 0, 0, 0);
        return;
    }
    const float angle = static_cast<float>(tiltDegrees) * (std::numbers::pi_v<float> / 180.0f);
    const float c = std::cos(angle), s = std::sin(angle);
    // A rotation about the z axis with no translation or scale; the scale goes to the draw call
    // separately. At 0 degrees it is the identity matrix.
    const float turn[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    DrawImageTransformed(handle, x, y, depth, colour, 1, layer, scale, scale, turn, 0);
}

void KivtanHudPainter::NineSlice(const char* name, const float rect[4], const float insets[4], float depth,
                                 int32_t layer, uint32_t colour)
{
    if (const int32_t handle = FindImage(name); handle >= 0)
        DrawSprite2D(handle, rect, insets, depth, layer, colour, 1, 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
}

namespace {

// The whole image stretched over the box (centred, or from its top-left corner): its centre
// rectangle is the image itself, whatever its texel size.
void StretchImage(const char* name, float x, float y, float w, float h, float depth, int32_t layer, uint32_t colour,
                  bool corner)
{
    const int32_t handle = FindImage(name);
    // The texture is needed for its size in texels. A missing image or texture ends the call
    // before that size is read.
    const QX_CTexture* texture = handle >= 0 ? FindDrawTexture(handle, 0, nullptr) : nullptr;
    if (texture == nullptr)
        return;
    const float rect[4] = {x, y, w, h};
    const float whole[4] = {0.0f, 0.0f, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    // The argument after the 1 selects the anchor: 0 puts the box's top-left corner at (x, y), 1
    // its centre.
    DrawSprite2D(handle, rect, whole, depth, layer, colour, 1, corner ? 0 : 1, nullptr, 0, 0, 0, 1.0f, 1.0f);
}

} // namespace

void KivtanHudPainter::Box(float x, float y, float w, float h, float depth, int32_t layer, uint32_t colour,
                           bool corner)
{
    // A plain box is the white image stretched to size, so the colour argument alone decides what
    // is seen.
    StretchImage("cmn_white.hip", x, y, w, h, depth, layer, colour, corner);
}

void KivtanHudPainter::Stretched(const char* name, float x, float y, float w, float h, float depth, int32_t layer,
                                 uint32_t colour)
{
    StretchImage(name, x, y, w, h, depth, layer, colour, false);
}

void KivtanHudPainter::CornerImage(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour,
                                   float scale)
{
    // Differs from the unturned path of Image in the argument after the layer: 0 here anchors the
    // top-left corner, where Image passes 1 for the centre.
    if (const int32_t handle = FindImage(name); handle >= 0)
        DrawImageScaled(handle, x, y, depth, colour, 1, layer, 0, scale, scale, nullptr, 0, 0, 0);
}

void KivtanHudPainter::Text(HudTextParam& text) { DrawHudTextPlain(text); }

void KivtanHudPainter::OutlinedText(HudTextParam& text, uint32_t outline, uint32_t fill, float radius, int32_t count)
{
    DrawHudText(text, outline, fill, radius, count);
}

void SetKivtanHudPainter(KivtanHudPainter* painter) { g_painter = painter; }
KivtanHudPainter& GetKivtanHudPainter()
{
    static KivtanHudPainter game;
    return g_painter != nullptr ? *g_painter : game;
}

namespace Scene::MainGame::Kivtan::ETC {

namespace {

// Both limits are exclusive: 15 whole seconds or fewer show red, 16 to 30 orange, 31 and up white.
constexpr int32_t kLowSeconds = 16, kWarnSeconds = 31;
// Unlike the seconds, these limits are inclusive: a rate equal to the limit already takes the
// warning colour.
constexpr float kLowRate = 0.1f, kWarnRate = 0.3f;
// The last counter value that still shakes. Counting starts at 0, so a hit shakes the heart for 15
// updates.
constexpr int32_t kShakeFrames = 14;
constexpr int32_t kHpBars = 20, kExpBars = 30;
constexpr int32_t kLastLevel = SurvivalPlayerLevel::kMaxLevel;
constexpr uint32_t kBandColour = 0xFF000000u;

} // namespace

const char* RewardKindIcon(int32_t kind) { return RewardIconOf(kind); }

void DangerTint::Update()
{
    // Either danger alone keeps the pulse going. The calm colours have zero alpha, so the bands
    // can draw the tint boxes every frame without testing for danger.
    if (timeDanger == 0 && hpDanger == 0) {
        overlay = line = 0x00FF0000u;
    } else {
        // Both colours follow one counter and so pulse together; the overlay peaks at alpha 0x4C,
        // about 30 percent, to keep the band readable, while the line becomes fully opaque.
        overlay = hud_curves::PulseColour60(counter, 0x00FF0000u, 0x4CFF0000u);
        line = hud_curves::PulseColour60(counter, 0x00FF0000u, 0xFFFF0000u);
    }
    // Counts while calm too, which is why the low-time and low-HP handlers reset it when the first
    // danger begins.
    ++counter;
}

// While on, the curve drives the icon's scale and tilt. While off, the icon rests at scale 5, the
// size the other band icons use, and the counter is held at 0 so the next beat starts from its
// beginning.
void BeatState::Update()
{
    if (on != 0) {
        float offset = 0.0f;
        hud_curves::ShakeCurve(counter, &scale, &offset);
        tilt = static_cast<int32_t>(offset);
        ++counter;
    } else {
        scale = 5.0f, tilt = 0, counter = 0;
    }
}

// ---- Header -------------------------------------------------------------------------------

void Distance::Draw(float x, float y, float depth, int32_t layer) const
{
    Icon("Survival_Header_Brask.hip", x - 846.0f * kDesign, y + 10.0f * kDesign, depth, layer, kWhite, 5.0f);
    std::u16string value;
    // The fraction is cut off, not rounded: 1234.9 shows as 1234.
    FormatNumber(value, static_cast<int32_t>(GetKivtanHudWorld().GetDistance()), true);
    Text("DUNEX_GAMEOVER_012", value, x - 290.0f * kDesign, y + 17.5f * kDesign, depth, layer, kWhite, 1, 2);
}

void Timer::Update()
{
    // Whole seconds at 60 frames each, rounded down: 960 frames give 16 and orange, 959 give 15
    // and red.
    seconds = GetKivtanHudWorld().GetTimeFrames() / 60;
    const uint32_t base = seconds < kLowSeconds ? kRed : seconds < kWarnSeconds ? kOrange : kWhite;
    colour = hud_curves::BlinkColour40(flashCounter, base, kGreen);
    beat.Update();
    int32_t finished = 0;
    // Every held bonus ages by one frame. The read index stays put during the loop, because the
    // entries are addressed relative to it; finished ones are just counted.
    for (int32_t i = 0, held = GetHeld(); i < held; ++i) {
        BonusEntry& e = entries[(read + i) % kRing];
        ++e.frame;
        if (hud_curves::SlideFadeCurve(e.frame, &e.y, &e.alpha))
            ++finished;
    }
    // Drops as many entries from the oldest end as have finished. This fits because entries are
    // queued in order and age at the same rate, so the oldest finish first. The index test stops
    // the loop at an empty ring.
    for (; finished > 0 && read != write; --finished)
        read = (read + 1) % kRing;
    ++flashCounter;
}

void Timer::PushBonus(int32_t frames)
{
    // Restarts the green blink of the clock and digits, even if one is still running.
    flashCounter = 0;
    // Six places hold at most five entries, so equal indices can only mean empty. When full, the
    // oldest bonus is dropped: with read 0 and write 5, read moves to 1, the new entry goes in
    // place 5, write wraps to 0 and five are still held.
    if (GetHeld() == kMaxHeld)
        read = (read + 1) % kRing;
    // Partial seconds are lost: 90 frames are announced as 1. Alpha starts at 0, so the entry
    // stays invisible until Update has run the curve for it.
    entries[write] = BonusEntry{frames / 60, 0.0f, 0, 0};
    write = (write + 1) % kRing;
}

void Timer::Draw(float x, float y, float depth, int32_t layer) const
{
    GetKivtanHudPainter().Image("Survival_Header_Clock.hip", x - 84.0f * kDesign, y + 16.0f * kDesign, depth, layer,
                                colour, beat.scale, true, beat.tilt);
    // The cap at 9999 keeps the number within its four digits.
    Text("Common_String_Value", ZeroPadded(std::min(seconds, 9999), 4), x + 125.0f * kDesign, y + 17.5f * kDesign,
         depth, layer, colour, 1, 2);
}

void Timer::DrawBonuses(float depth, int32_t layer) const
{
    for (int32_t i = 0, held = GetHeld(); i < held; ++i) {
        const BonusEntry& e = GetHeldEntry(i);
        // Clamping before the shift keeps an out-of-range curve value from wrapping into a wrong
        // alpha. The result is combined with both the outline and the fill colour so that they
        // fade together.
        const uint32_t alpha = static_cast<uint32_t>(std::clamp(e.alpha, 0, 255)) << 24;
        HudTextParam p;
        // A point of the screen's design layout, not of the band.
        p.x = 960.0f * kDesign, p.y = e.y * kDesign;
        p.depth = depth;
        p.layer = layer;
        p.textId = "DUNEX_GetClock";
        p.number = e.seconds;
        p.size = 40.0f;
        p.verticalAlign = 1, p.horizontalAlign = 1;
        GetKivtanHudPainter().OutlinedText(p, alpha | 0x0000ABFFu, alpha | 0x00FFFFFFu, 2.0f, 8);
    }
}

void HPGauge::Update()
{
    float r = 0.0f;
    // Without a character the whole gauge freezes: rate, colour, shake, beat and flash counter
    // keep their last values.
    if (!GetKivtanHudWorld().GetHpRate(&r))
        return;
    rate = r;
    const uint32_t base = rate <= kLowRate ? kRed : rate <= kWarnRate ? kOrange : kWhite;
    colour = hud_curves::BlinkColour40(flashCounter, base, flashColour);
    // The shake and the colour blink share flashCounter, so one reset starts both; the shake flag
    // tells a hit from a heal.
    if (shake != 0 && flashCounter <= kShakeFrames) {
        const float t = static_cast<float>(flashCounter) / 60.0f;
        // Offsets of up to 2 screen pixels, added after the design scaling. The axes swing at
        // different speeds, so the heart wobbles instead of sliding along a line; at counter 0 the
        // offset is (0, 2).
        shakeX = 2.0f * std::sin(48.3322f * t);
        shakeY = 2.0f * std::cos(34.906586f * t);
    } else {
        shakeX = shakeY = 0.0f;
    }
    beat.Update();
    ++flashCounter;
}

void HPGauge::Draw(float x, float y, float depth, int32_t layer) const
{
    GetKivtanHudPainter().Image("Survival_Header_Heart.hip", x + 340.0f * kDesign + shakeX,
                                y + 17.0f * kDesign + shakeY, depth, layer, colour, beat.scale, true, beat.tilt);
    // Only an exact zero shows no bars; the minimum of one below keeps any sliver of health
    // visible.
    if (rate == 0.0f)
        return;
    // One bar per 5 percent, rounded down and held to 1..20: a rate of 0.52 gives 10 bars, 0.01
    // gives 1.
    const int32_t bars = std::min(std::max(1, static_cast<int32_t>(rate / 0.05f)), kHpBars);
    for (int32_t k = 0; k < bars; ++k)
        Box(x + (407.5f + 25.0f * static_cast<float>(k)) * kDesign, y + 18.5f * kDesign, 14.0f * kDesign,
            34.0f * kDesign, depth, layer, colour);
}

void HPGauge::FlashDamage() { flashColour = kRed, flashCounter = 0, shake = 1; }
// Clears the shake flag, since resetting the counter would otherwise shake the heart again after
// an earlier hit.
void HPGauge::FlashHeal() { flashColour = kGreen, flashCounter = 0, shake = 0; }

// The animations count updates, not elapsed time, so this must run once per frame to keep their
// speed.
void Header::Update()
{
    timer.Update();
    gauge.Update();
    danger.Update();
}

void Header::Draw()
{
    // The band goes down first, and the widgets follow at the same depth. The tint and the bonus
    // texts use a smaller depth to lie in front of them.
    Box(x, y, 1920.0f * kDesign, 142.0f * kDesign, depth, layer, kBandColour);
    distance.Draw(x, y, depth, layer);
    timer.Draw(x, y, depth, layer);
    gauge.Draw(x, y, depth, layer);
    Box(x, y, 1920.0f * kDesign, 142.0f * kDesign, depth - 0.01f, layer, danger.overlay);
    // The line sits on the band's lower edge: the band reaches 71 design pixels below its centre,
    // and the line covers 65 to 71.
    Box(x, y + 68.0f * kDesign, 1920.0f * kDesign, 6.0f * kDesign, depth - 0.01f, layer, danger.line);
    timer.DrawBonuses(depth - 0.01f, layer);
}

// Safe to repeat while HP stays low: the pulse and the heart's beat are restarted only on entering
// the state. If the time danger is already pulsing, its counter is left alone so the tint does not
// jump.
void Header::OnHpLow()
{
    if (danger.timeDanger == 0) {
        if (danger.hpDanger != 0)
            return;
        danger.counter = 0;
    }
    if (danger.hpDanger == 0) {
        if (gauge.beat.on == 0)
            gauge.beat.counter = 0;
        gauge.beat.on = 1;
    }
    danger.hpDanger = 1;
}

// The counterpart of OnHpLow for the clock: a pulse already started by low HP runs on, and just
// the clock's beat begins.
void Header::OnTimeLow()
{
    if (danger.timeDanger == 0) {
        if (danger.hpDanger == 0)
            danger.counter = 0;
        if (timer.beat.on == 0)
            timer.beat.counter = 0;
        timer.beat.on = 1;
    }
    danger.timeDanger = 1;
}

// Stops the heart's beat, but the tint keeps pulsing while the time danger remains. The icon
// returns to its resting size at the next gauge update.
void Header::OnHpRecovered()
{
    if (danger.hpDanger != 0)
        gauge.beat.on = 0;
    danger.hpDanger = 0;
}

void Header::OnTimeRecovered()
{
    if (danger.timeDanger != 0)
        timer.beat.on = 0;
    danger.timeDanger = 0;
}

// ---- Footer -------------------------------------------------------------------------------

void Weapons::SetDisabled(bool disabled)
{
    // Restarts the cross animation on each disabling call, even if the slots are already disabled.
    // Footer::Update advances the counter while they stay so.
    if (disabled)
        crossCounter = 0, enabled = 0;
    else
        enabled = 1;
}

void Weapons::Draw(float x, float y, float depth, int32_t layer) const
{
    const KivtanHudWorld& world = GetKivtanHudWorld();
    for (int32_t i = 0; i < kSlots; ++i) {
        // Slots are 138 design pixels apart. The first icon is centred 156 to the right of the
        // band's origin, which is 104 screen pixels; the sixth is at 846.
        const float s = 138.0f * static_cast<float>(i) + 76.0f;
        const float px = x + (s + 80.0f) * kDesign, py = y - 35.0f * kDesign;
        // The list holds no gaps, so the positions past its end are the empty ones.
        if (i >= static_cast<int32_t>(list.size())) {
            Icon("Survival_EquipIcon_None.hip", px, py, depth, layer, kWhite, 5.0f);
            continue;
        }
        const WeaponEntry& w = list[static_cast<size_t>(i)];
        // These defaults serve the enabled state: the cross is drawn at scale 0, so it does not
        // show, and the icon has full brightness.
        float cross = 0.0f, shade = 1.0f;
        if (enabled == 0)
            hud_curves::PopScaleCurve(crossCounter, &cross, &shade);
        // The icon table also covers reward kinds that are not weapons, so the range check is
        // needed besides the null check.
        if (const char* icon = RewardKindIcon(w.type); icon != nullptr && w.type >= 1 && w.type <= 12)
            Icon(icon, px, py, depth, layer, Shade(shade, shade), 5.0f);
        Icon("Survival_WeaponIcon_X.hip", px, py, depth, layer, kRed, cross);
        if (enabled != 0) {
            // The dark box over the icon falls with the cooldown left: a 64-texel square of a
            // full-HD image at scale 1.5, from its top-left corner.
            const float rate = std::clamp(world.GetCooldownRate(w.type), 0.0f, 1.0f);
            // The top edge stays fixed and the height shrinks, so the icon is uncovered from
            // below: at rate 0.5 the box is 48 design pixels high, or 32 on screen.
            if (rate > 0.0f)
                Box(x + (s + 30.0f) * kDesign, y - 85.0f * kDesign, 96.0f * kDesign, 96.0f * rate * kDesign, depth,
                    layer, 0xAC000000u, true);
            // Drawn after the cooldown box so the frame stays on top of it; a disabled slot gets
            // the cross and no frame.
            Icon("Survival_WeaponIcon_Edge.hip", px, py, depth, layer, Shade(shade, shade), 5.0f);
        }
        // The level is the one stored by the last RefreshWeapons, while the maximum is read now. A
        // level gained since then does not show until the list is refreshed.
        if (w.level == world.GetMaxWeaponLevel(w.type)) {
            // The two debug parameters shift the label in design pixels. Zero blue makes it
            // yellow, and it dims with the icon while disabled.
            Icon("Survival_Footer_Max.hip", px + static_cast<float>(GetDebugParam(399)) * kDesign,
                 y + (43.0f + static_cast<float>(GetDebugParam(400))) * kDesign, depth, layer, Shade(shade, 0.0f),
                 5.0f);
        } else {
            std::u16string level;
            FormatNumber(level, w.level, true);
            Text("Common_String_Value", level, x + (s + 76.0f) * kDesign, y + 13.0f * kDesign, depth, layer,
                 Shade(shade, shade), 0, 1);
        }
    }
}

void LevelGauge::Flash()
{
    // At the last level the counter is left as it is, so no new flash starts.
    if (GetKivtanHudWorld().GetRunLevel() < kLastLevel)
        flashCounter = 0;
}

void LevelGauge::Draw(float x, float y, float depth, int32_t layer) const
{
    const KivtanHudWorld& world = GetKivtanHudWorld();
    Icon("Survival_Footer_Level.hip", x - 462.0f * kDesign, y - 44.0f * kDesign, depth, layer, kWhite, 5.0f);
    Text("Common_String_Value", ZeroPadded(world.GetRunLevel(), 2), x - 340.0f * kDesign, y - 46.5f * kDesign, depth,
         layer, kWhite, 1, 2);
    Icon("Survival_Footer_Exp.hip", x - 790.0f * kDesign, y + 16.0f * kDesign, depth, layer, colour, 5.0f);
    const float rate = world.GetExpRate();
    // As on the HP gauge, only an exact zero leaves the gauge without bars.
    if (rate == 0.0f)
        return;
    // Thirty bars at a full gauge: the rate times 30 (its quotient by the float 1/30 falls
    // just short of 30 at 1.0).
    const int32_t bars = std::min(std::max(1, static_cast<int32_t>(rate * 30.0f)), kExpBars);
    // Bar centres run from -718.5 to 6.5 design pixels around the band's origin, 25 apart, which
    // keeps a full gauge inside the frame drawn by Footer::Draw.
    for (int32_t k = 0; k < bars; ++k)
        Box(x + (-718.5f + 25.0f * static_cast<float>(k)) * kDesign, y + 15.5f * kDesign, 14.0f * kDesign,
            34.0f * kDesign, depth, layer, colour);
}

void Footer::Update()
{
    if (weapons.enabled == 0)
        ++weapons.crossCounter;
    // The level gauge has no update of its own, so its blink is advanced here. The colour tints
    // the experience label and bars, not the level number.
    level.colour = hud_curves::BlinkColour40(level.flashCounter, kWhite, kGreen);
    ++level.flashCounter;
    danger.Update();
}

void Footer::Draw()
{
    Box(x, y, 1920.0f * kDesign, 240.0f * kDesign, depth, layer, kBandColour);
    // Centre and size, not corners: the frame spans -898 to 62 design pixels across, behind the
    // level and experience displays.
    const float rect[4] = {x - 418.0f * kDesign, y - 12.0f * kDesign, 960.0f * kDesign, 156.0f * kDesign};
    // Despite the name, this is the centre rectangle in texels, as left, top, width and height: it
    // starts at (16, 16) and is 32 by 32.
    const float insets[4] = {16.0f, 16.0f, 32.0f, 32.0f};
    GetKivtanHudPainter().NineSlice("Survival_Footer_Flame.hip", rect, insets, depth, layer, kWhite);
    weapons.Draw(x, y, depth, layer);
    level.Draw(x, y, depth, layer);
    Box(x, y, 1920.0f * kDesign, 240.0f * kDesign, depth - 0.01f, layer, danger.overlay);
    // The line lies on the band's upper edge, 120 to 114 design pixels above its centre, facing
    // the play area as the header's line does.
    Box(x, y - 117.0f * kDesign, 1920.0f * kDesign, 6.0f * kDesign, depth - 0.01f, layer, danger.line);
}

// ---- Controller ---------------------------------------------------------------------------

Controller::Controller()
    : header(std::make_unique<Header>()), footer(std::make_unique<Footer>()), popup(std::make_unique<PopupHost>(this))
{
}

// The popup host was given a pointer to this controller, so it goes first, while the header and
// footer still exist. The destructor is defined here because PopupHost is only forward-declared in
// the header.
Controller::~Controller()
{
    popup.reset();
    footer.reset();
    header.reset();
}

// Header and footer keep separate tints. The footer's counter is reset under the same condition as
// the header's, so both bands pulse in step as long as both are updated each frame.
void Controller::OnHpLow()
{
    header->OnHpLow();
    // Must be tested before the flag below is set; otherwise the calm state would never be seen
    // and the pulse would start midway.
    if (footer->danger.timeDanger == 0 && footer->danger.hpDanger == 0)
        footer->danger.counter = 0;
    footer->danger.hpDanger = 1;
}

void Controller::OnHpRecovered()
{
    header->OnHpRecovered();
    footer->danger.hpDanger = 0;
}

void Controller::OnTimeLow()
{
    header->OnTimeLow();
    if (footer->danger.timeDanger == 0 && footer->danger.hpDanger == 0)
        footer->danger.counter = 0;
    footer->danger.timeDanger = 1;
}

// Clears one cause only; a low HP still keeps the footer's tint pulsing.
void Controller::OnTimeRecovered()
{
    header->OnTimeRecovered();
    footer->danger.timeDanger = 0;
}

void Controller::RefreshWeapons()
{
    const KivtanHudWorld& world = GetKivtanHudWorld();
    std::vector<WeaponEntry>& list = footer->weapons.list;
    // The list is a snapshot and is rebuilt from scratch, so this must be called after every
    // change of weapons or levels; closing a popup does it through AfterPopupClosed.
    list.clear();
    // Empty slots are skipped and later weapons move up: slots 3, 0, 7, 0, 0, 0 become the entries
    // 3 and 7, with 7 drawn in the second position.
    for (int32_t slot = 0; slot < Weapons::kSlots; ++slot)
        if (const int32_t type = world.GetSlotWeapon(slot); type != 0)
            list.push_back({type, world.GetWeaponLevel(type)});
}

// The controller keeps ownership; the pointer is valid for as long as the controller lives.
game_KivtanIngamePopupContent* Controller::GetPopupContent() { return popup.get(); }
float Controller::GetProgress() const { return popup->treasure->progress; }
void Controller::AddTreasureProgress(float step) { popup->treasure->AddProgress(step); }
int32_t Controller::GetTreasureRewardCount() const { return static_cast<int32_t>(popup->treasure->rewards.size()); }

int32_t Controller::GetTreasureRewardKind(int32_t i) const
{
    // An index outside the list gives 0, so a script may ask for more slots than there are
    // rewards.
    return i >= 0 && i < GetTreasureRewardCount() ? popup->treasure->rewards[static_cast<size_t>(i)].kind : 0;
}

} // namespace Scene::MainGame::Kivtan::ETC

// The object is allocated with new and ownership passes to the caller.
game_KivtanETCController* MakeKivtanETCController() { return new Scene::MainGame::Kivtan::ETC::Controller; }
