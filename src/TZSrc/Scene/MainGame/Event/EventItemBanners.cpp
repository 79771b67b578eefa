// The catch burst, the out and winner banners, the round-end text and the damage numbers.
#include "TZSrc/Scene/MainGame/Event/EventItemBanners.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_EtcSprite.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"

using event_ramp::AlphaWhite;
using event_ramp::Ramp;
using event_ramp::RampInt;

namespace {

constexpr float kDesignToScreen = 0.666667f;

gameCharacter* CharacterOf(int32_t player)
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr && player >= 0 && player < GameState::kPlayerCount ? characters->GetCharacter(player) : nullptr;
}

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
    TextTransform t;
    t.matrix[0] = sx;
    t.matrix[5] = sy;
    t.matrix[12] = tx;
    t.matrix[13] = ty;
    return t;
}

void PlayMatchSe(int32_t number)
{
    if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
        sound->PlaySe(number, 0);
}

} // namespace

bool EventItemScreenPoint(const game_MainCameraManager* camera, const float world[3], float out[2])
{
    float screen[3];
    if (camera == nullptr || !camera->WorldToScreen(world, screen))
        return false;
    out[0] = screen[0] * 1280.0f;
    out[1] = screen[1] * 720.0f;
    return true;
}

bool DodgePlateName(int32_t player, char (&out)[64])
{
    const gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return false;
    if (c->IsComputerPlayer())
        std::snprintf(out, sizeof out, "UI_Dodge_CPU%d.hip", player + 1);
    else
        std::snprintf(out, sizeof out, "UI_Dodge_%dP.hip", player + 1);
    return true;
}

// ---- Catch burst ------------------------------------------------------------------------------

void game_EventItemJustCatch::Create()
{
    SetEndWhenStale(1);
    screenX = screenY = offsetX = offsetY = scale = 0.0f;
    colour = 0x00FFFFFFu;
    decoration = 255;
    FixScreenDepth(1.0f);
}

void game_EventItemJustCatch::Update()
{
    float at[3];
    UpdatePositionInto(at);
    if (GetOwnerKind() == 1) {
        // Over the owner character (the base position when it has none), plus the offset.
        if (const gameCharacter* c = CharacterOf(static_cast<int32_t>(GetOwner())); c != nullptr && c->GetPosition()) {
            const float* offset = GetOffsetVector();
            at[0] = c->GetPosition()->x + offset[0];
            at[1] = c->GetPosition()->y + offset[1];
            at[2] = c->GetPosition()->z + offset[2];
        }
    }
    float screen[2];
    if (EventItemScreenPoint(m_mainCamera, at, screen))
        screenX = screen[0], screenY = screen[1];
    FixScreenDepth(1.0f);
}

void game_EventItemJustCatch::Draw()
{
    Sprite("UI_Just.hip", screenX + offsetX, screenY + offsetY + 67.0f, scale, scale, colour, 51);
    if (decoration == 255)
        return;
    static const char* const kDecorations[3] = {"UI_Just_Deco01.hip", "UI_Just_Deco02.hip", "UI_Just_Deco03.hip"};
    Sprite(kDecorations[decoration < 2 ? decoration : 2], screenX, screenY, 2.0f, 2.0f, 0xFFFFFFFFu, 51, 0.1f);
}

void game_EventItemJustCatch::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    offsetX = 0.0f;
    int32_t alpha;
    if (f <= 3)
        alpha = RampInt(f, 0, 3, 0, 229), offsetY = Ramp(f, 0, 3, 0.0f, -32.0f), scale = Ramp(f, 0, 3, 0.2f, 0.6f);
    else if (f <= 5)
        alpha = RampInt(f, 3, 5, 229, 255), offsetY = Ramp(f, 3, 5, -32.0f, -64.0f), scale = Ramp(f, 3, 5, 0.6f, 1.3f);
    else if (f == 6)
        alpha = 255, offsetY = Ramp(f, 5, 6, -64.0f, -66.0f), scale = Ramp(f, 5, 6, 1.3f, 1.28f);
    else if (f <= 9)
        alpha = 255, offsetY = Ramp(f, 6, 9, -66.0f, -67.0f), scale = Ramp(f, 6, 9, 1.28f, 1.0f);
    else if (f <= 20)
        alpha = RampInt(f, 9, 20, 255, 242), offsetY = Ramp(f, 9, 20, -67.0f, -70.0f), scale = Ramp(f, 9, 20, 1.0f, 0.98f);
    else
        alpha = 242, offsetY = -70.0f, scale = 0.98f;
    decoration = f <= 1 ? 255 : f <= 5 ? 0 : f <= 8 ? 1 : f <= 11 ? 2 : 255;
    colour = AlphaWhite(alpha);
    if (f >= 20)
        SetPhase(1);
}

void game_EventItemJustCatch::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    offsetX = 0.0f;
    decoration = 255;
    int32_t alpha;
    if (f <= 6)
        alpha = RampInt(f, 0, 6, 242, 153), offsetY = Ramp(f, 0, 6, -70.0f, -74.0f), scale = Ramp(f, 0, 6, 0.98f, 1.08f);
    else if (f <= 13)
        alpha = RampInt(f, 6, 19, 153, 0), offsetY = Ramp(f, 6, 13, -74.0f, -93.0f), scale = Ramp(f, 6, 13, 1.08f, 1.5f);
    else if (f <= 19)
        alpha = RampInt(f, 6, 19, 153, 0), offsetY = Ramp(f, 13, 19, -93.0f, -119.0f), scale = Ramp(f, 13, 19, 1.5f, 2.0f);
    else
        alpha = 0, offsetY = -119.0f, scale = 2.0f;
    colour = AlphaWhite(alpha);
    if (f >= 20)
        SetPhase(2);
}

// ---- Out banner -------------------------------------------------------------------------------

void game_EventItemOutDisp::Create()
{
    SetEndWhenStale(1);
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
    messageOffset = static_cast<float>(MainGameHud::GetInstance().GetMessageOffset(player));
}

void game_EventItemOutDisp::Draw()
{
    char plate[64];
    if (!DodgePlateName(player, plate))
        return;
    const float by = (384.0f - bannerY - messageOffset) * kDesignToScreen;
    const float bx = (bannerX + 1138.0f + extraX) * kDesignToScreen;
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
    if (f == 0)
        MainGameHud::GetInstance().StartMessageSlot(player, 79);
    if (f <= 5)
        plateColour = AlphaWhite(RampInt(f, 0, 5, 0, 255)), plateY = Ramp(f, 0, 5, -200.0f, 0.0f);
    else if (f <= 9)
        plateColour = AlphaWhite(255), plateY = Ramp(f, 5, 9, 0.0f, 18.0f);
    else if (f <= 17)
        plateColour = AlphaWhite(255), plateY = Ramp(f, 9, 17, 18.0f, 0.0f);
    else
        plateColour = AlphaWhite(255), plateY = 0.0f;
    if (f >= 3) {
        if (f <= 8)
            bannerColour = AlphaWhite(RampInt(f, 3, 8, 0, 255)), bannerY = Ramp(f, 3, 8, -200.0f, 0.0f);
        else if (f <= 12)
            bannerColour = AlphaWhite(255), bannerY = Ramp(f, 8, 12, 0.0f, 20.0f);
        else if (f <= 17)
            bannerColour = AlphaWhite(255), bannerY = Ramp(f, 12, 17, 20.0f, 0.0f);
        else
            bannerColour = AlphaWhite(255), bannerY = 0.0f;
    }
    if (f >= 18) {
        decorationShown = 1;
        decorationColour = AlphaWhite(RampInt(f < 20 ? f : 20, 17, 20, 0, 128));
    }
    if (f >= 20)
        SetPhase(1);
}

void game_EventItemOutDisp::PhaseStep2()
{
    BeginHook();
    const int32_t f = GetPhaseFrame();
    float s;
    if (f <= 3)
        s = Ramp(f, 0, 3, 1.0f, 1.5f);
    else if (f <= 8)
        s = Ramp(f, 3, 8, 1.2f, 1.0f);
    else if (f <= 32)
        s = Ramp(f, 8, 32, 1.0f, 1.2f);
    else
        s = 1.2f;
    bannerScaleX = bannerScaleY = s;
    decorationColour = AlphaWhite(f <= 6 ? RampInt(f, 0, 6, 128, 255) : f <= 32 ? RampInt(f, 6, 32, 255, 0) : 0);
    if (f >= 45)
        SetPhase(2);
}

void game_EventItemOutDisp::PhaseStep3()
{
    BeginHook();
    const int32_t f = GetPhaseFrame();
    if (f <= 4)
        plateY = Ramp(f, 0, 4, 0.0f, -20.0f), plateColour = AlphaWhite(255);
    else if (f <= 11)
        plateY = Ramp(f, 4, 11, -20.0f, 300.0f), plateColour = AlphaWhite(RampInt(f, 4, 11, 255, 0));
    else
        plateY = 300.0f, plateColour = 0;
    if (f >= 4) {
        if (f <= 7)
            bannerY = Ramp(f, 4, 7, 0.0f, -20.0f), bannerColour = AlphaWhite(255);
        else if (f <= 14)
            bannerY = Ramp(f, 7, 14, -20.0f, 300.0f), bannerColour = AlphaWhite(RampInt(f, 7, 14, 255, 0));
    }
    if (f >= 14)
        SetPhase(3);
}

// ---- Winner banner ----------------------------------------------------------------------------

void game_EventItemWinDisp::Create()
{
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
    const TextTransform left = ScaleThenMove(scaleX / 2.0f, scaleY / 2.0f, 307.33316f, 311.0f);
    Sprite(plate, -32.0f, 0.0f, 2.0f, 2.0f, colour, 131, 0.0f, &left);
    char banner[64] = "UI_Dodge_Win.hip";
    if (decorationFrame >= 1 && decorationFrame <= 4)
        std::snprintf(banner, sizeof banner, "UI_Dodge_Win_Deco%d.hip", decorationFrame);
    const TextTransform right = ScaleThenMove(scaleX / 2.0f, scaleY / 2.0f, 821.33344f, 311.0f);
    Sprite(banner, -16.0f, 0.0f, 2.0f, 2.0f, colour, 131, 0.0f, &right);
}

void game_EventItemWinDisp::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    float s;
    if (f <= 10)
        s = Ramp(f, 0, 10, 0.0f, 1.2f), colour = AlphaWhite(RampInt(f, 0, 10, 0, 255));
    else if (f <= 15)
        s = Ramp(f, 10, 15, 1.2f, 0.85f), colour = AlphaWhite(255);
    else if (f <= 22)
        s = Ramp(f, 15, 22, 0.85f, 1.0f), colour = AlphaWhite(255);
    else
        s = 1.0f, colour = AlphaWhite(255);
    scaleX = scaleY = s;
    if (f >= 22) {
        // The decoration's first frame comes with the next phase's first frame.
        decorationFrame = 1;
        SetPhase(1);
    }
}

void game_EventItemWinDisp::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    if (f % 3 == 0)
        decorationFrame = (f / 3) % 4 + 1;
    if (f >= 68)
        SetPhase(2);
}

void game_EventItemWinDisp::PhaseStep3()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    colour = AlphaWhite(f <= 10 ? RampInt(f, 0, 10, 255, 0) : 0);
    if (f >= 10)
        SetPhase(3);
}

// ---- Round-end text ---------------------------------------------------------------------------

void game_EventItemDodgeRoundEnd::Create()
{
    SetEndWhenStale(1);
    SetColor(0xFFFFFFFFu);
    FixScreenDepth(1.0f);
    scaleX = scaleY = 3.0f;
    colour = 0;
    PlayMatchSe(3);
}

void game_EventItemDodgeRoundEnd::Draw()
{
    Sprite("font_gameset.hip", 640.0003f, 317.3335f, 1.5f * scaleX, 1.5f * scaleY, colour, 141);
}

void game_EventItemDodgeRoundEnd::PhaseStep1()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    const int32_t g = f < 16 ? f : 16;
    colour = AlphaWhite(RampInt(g, 0, 16, 0, 255));
    scaleX = scaleY = Ramp(g, 0, 16, 3.0f, 0.8f);
    if (f >= 17)
        SetPhase(1);
}

void game_EventItemDodgeRoundEnd::PhaseStep2()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    scaleX = scaleY = f <= 27 ? Ramp(f, 0, 27, 0.8f, 1.0f) : 1.0f;
    if (f >= 60)
        SetPhase(2);
}

void game_EventItemDodgeRoundEnd::PhaseStep3()
{
    KeepAlive();
    const int32_t f = GetPhaseFrame();
    colour = AlphaWhite(f <= 8 ? RampInt(f, 0, 8, 255, 0) : 0);
    if (f >= 9)
        SetPhase(3);
}

// ---- Damage number ----------------------------------------------------------------------------

void game_EventItemDamage::SetValue(int32_t value)
{
    negative = value < 0 ? 1 : 0;
    shownValue = static_cast<int32_t>(std::llabs(static_cast<long long>(value)) / 1000);
    int32_t digits = 1;
    for (int32_t v = shownValue; v >= 10 && digits < 7; v /= 10)
        ++digits;
    digitCount = static_cast<uint8_t>(digits);
    std::memset(text, 0, sizeof text);
    // At most seven digits: a larger value keeps its last seven.
    std::snprintf(text, sizeof text, "%u", static_cast<uint32_t>(shownValue) % 10000000u);
}

void game_EventItemDamage::Create()
{
    SetEndWhenStale(1);
    shownValue = 0;
    std::memset(text, 0, sizeof text);
    text[0] = '0';
    digitCount = 1;
    negative = 0;
    block = EventItemParam{};
    FixScreenDepth(1.0f);
}

void game_EventItemDamage::Update()
{
    block.SetDefaults();
    const int32_t n = GetFrameCount() + 1;
    SetFrameCount(n);
    CockpitTextEntry& e = block.entry;
    const uint32_t tint = negative != 0 ? 0x0040FF40u : 0x00FFFFFFu;
    if (n <= 5) {
        e.scale[0] = Ramp(n, 0, 5, 3.7f, 1.0f);
        e.colour = 0xFF000000u | tint;
    } else if (n <= 8) {
        e.scale[0] = Ramp(n, 5, 8, 2.0f, 4.0f);
    } else if (n <= 17) {
        e.scale[0] = Ramp(n, 8, 17, 4.0f, 2.0f);
    } else if (n <= 25) {
        e.scale[0] = 2.0f;
    } else if (n <= 80) {
        e.scale[0] = 2.0f;
        e.colour = static_cast<uint32_t>(RampInt(n, 25, 80, 255, 0)) << 24 | tint;
    } else {
        e.colour = 0;
    }
    // Not kept alive after frame 80: the item ends with this step.
    if (n <= 80)
        KeepAlive();
    e.flags = 0x101;
    e.font = 0;
    block.text = text;
    float at[3], screen[2];
    UpdatePositionInto(at);
    if (EventItemScreenPoint(m_mainCamera, at, screen))
        e.x = screen[0], e.y = screen[1];
    FixScreenDepth(1.0f);
}

void game_EventItemDamage::Draw() { DrawCockpitTextList(&block, 1, 51); }
