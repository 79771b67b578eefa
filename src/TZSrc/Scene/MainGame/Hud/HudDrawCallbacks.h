#pragma once
// The HUD's draw callbacks: painters the match body runs after drawing a HUD object (its
// current object), installed by the body's commands. Each reads the object's words and the
// match, and draws a localized text (GAME_CETCObjectBase::DrawTextById), an icon, a bar or
// an item sprite. docs/hud.md lists what each draws and which are still neutral.
#include <cstdint>

class GAME_CETCObjectBase;
class MainGame_CBase;

void DrawChargeBarCallback(GAME_CETCObjectBase& body);
void DrawCharacterChargeBarCallback(GAME_CETCObjectBase& body);
void DrawPadButtonIconCallback(GAME_CETCObjectBase& body);
void DrawPadButtonIconActiveCallback(GAME_CETCObjectBase& body);
void DrawPadButtonIconIfSkillCallback(GAME_CETCObjectBase& body);
void DrawPadButtonIconIfReadyCallback(GAME_CETCObjectBase& body);
void DrawPadButtonIconIfStatusCallback(GAME_CETCObjectBase& body);
void DrawResultRankDigitCallback(GAME_CETCObjectBase& body);
void DrawStageObjectPointCallback(GAME_CETCObjectBase& body);
void DrawScoreCallback(GAME_CETCObjectBase& body);
void DrawRankTextCallback(GAME_CETCObjectBase& body);
void DrawObjectNameCallback(GAME_CETCObjectBase& body);
void DrawEventTextCallback(GAME_CETCObjectBase& body);
void DrawBossDistanceCallback(GAME_CETCObjectBase& body);
void DrawHeldItemIconCallback(GAME_CETCObjectBase& body);
void DrawHeldItemSpriteCallback(GAME_CETCObjectBase& body);
void DrawHeldItemSpriteOnStatusCallback(GAME_CETCObjectBase& body);
void DrawLiveCommentCallback(GAME_CETCObjectBase& body);
void DrawCharacterNameCallback(GAME_CETCObjectBase& body);
void DrawSurvivalPlayerTextCallback(GAME_CETCObjectBase& body);
void DrawEaterDishCallback0(GAME_CETCObjectBase& body);
void DrawEaterDishCallback1(GAME_CETCObjectBase& body);
void DrawResultBoardTextCallback(GAME_CETCObjectBase& body);
void DrawOnlineNameCallback(GAME_CETCObjectBase& body);
void DrawPlayerNameCallback(GAME_CETCObjectBase& body);
void DrawUltimateShotNameCallback(GAME_CETCObjectBase& body);
void DrawSkillNameCallback(GAME_CETCObjectBase& body);
void DrawSurvivalPanelCallbackA(GAME_CETCObjectBase& body);
void DrawSurvivalPanelCallbackB(GAME_CETCObjectBase& body);
void DrawSurvivalPanelCallbackC(GAME_CETCObjectBase& body);

// The object text of command 10311 (kind by object word 0).
void DrawObjectTextOf(MainGame_CBase& body);

// ---- Pieces the painters share (tested on their own) ----------------------------------------
// The icon name of a pad action for a player's configured key row: actions 0, 1 and 9 have
// fixed icons ("West", "South", "OK_S"); others the name of the configured button; "" for
// a button code without an icon.
const char* PadActionIconName(int32_t action, const uint8_t keyRow[32]);
// One digit of the elapsed match time after `frames` frames for a result-board code 13..17
// (tens of minutes, minutes, tens of seconds, seconds, tenths of a second).
int32_t ResultBoardTimeDigit(int64_t frames, int32_t code);
// The held-item icon's size, scale (of the object, 1.5 x the icon scale) and offset.
struct HeldItemIconLayout {
    float width = 16.0f, height = 16.0f;
    float scale = 1.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
};
HeldItemIconLayout LayoutHeldItemIcon(int32_t kind, bool dodgeBallStyle);
// The rank suffix of a 0-based rank ("st", "nd", "rd", "th").
const char* RankSuffix(int32_t rank);
// The kind of the item a player holds (0: none) and whether a kind is a ball: the item the
// match's item manager names as the character's held item, unless lookups are installed
// (tests).
void SetHeldItemKindLookup(int32_t (*kindOf)(int32_t player), bool (*isBall)(int32_t kind));
int32_t GetHeldItemKindOf(int32_t player);
bool IsBallItemKind(int32_t kind);

// What the painters draw besides texts, for tests (null: the renderer). The game installs no
// sink; the calls a test's sink leaves out do nothing, so each test records only its own.
class HudPaintSink {
public:
    virtual ~HudPaintSink() = default;
    virtual void Rect(float x, float y, float width, float height, uint32_t colour) = 0;
    virtual void Icon(const char* name, float x, float y, float scaleX, float scaleY) = 0;
    // A carried dish's icon (hand 0 or 1) at a point of the 1920 x 1080 HUD space.
    virtual void Dish(int32_t hand, int32_t dishId, float x, float y, int32_t layer)
    {
        (void)hand, (void)dishId, (void)x, (void)y, (void)layer;
    }
    // A held item's icon at a screen point: through the holder's depth (`atStatus`, the
    // status form) or at a depth code with a scale and colour.
    virtual void HeldItem(int32_t itemId, float x, float y, float scale, uint32_t colour, bool atStatus)
    {
        (void)itemId, (void)x, (void)y, (void)scale, (void)colour, (void)atStatus;
    }
    // A player's name at a screen point.
    virtual void Name(const char16_t* text, float x, float y, uint32_t colour) { (void)text, (void)x, (void)y, (void)colour; }
};
void SetHudPaintSink(HudPaintSink* sink);
