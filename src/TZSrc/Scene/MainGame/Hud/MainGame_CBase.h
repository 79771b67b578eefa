#pragma once
// The match scene's body (scene 1): it runs the common script commands of its objects
// through GAME_CETCObjectBase and the 186 class commands of MainGameCommands.h, which read
// the match and turn it into the images, numbers, colours, positions and draw callbacks of
// the HUD object that is executing (`current`). Beside the commands it keeps the HUD's
// shared facts: the gauge table refreshed once a frame, the players' standings, the display
// order and the anchor list (docs/hud.md).
//
// One body exists for the program (registered with scene 1 and published through the hub,
// game_MainGameCommon::SetMainGameBody); tests make their own.
#include <cstdint>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameCommands.h"

class MainGamePauseMenu;
class MainGame_CBase;

// Where a HUD object sits at rest, registered by command 10294 and looked up by object id.
struct HudAnchor {
    int32_t id = 0;
    float x = 0.0f, y = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
};

// A player's standing as the plates and crowns show it: the shown rank slides from `from`
// to `rank` as `blend` goes from 0 to 1 (0.1 a reranking step).
struct HudStanding {
    float blend = 1.0f;
    float from = 0.0f;
    int32_t rank = 0;
    int32_t points = 0;  // the player's score when last ranked (16-bit)
    int32_t spare = 0;

    float Shown() const { return blend * static_cast<float>(rank) + (1.0f - blend) * from; }
};

// A HUD object's painter, run by DrawObject after the object itself with the body (whose
// current object is the one drawn; the painters of HudDrawCallbacks.h take it as the match
// body).
using HudDrawCallback = void (*)(GAME_CETCObjectBase& body);

class MainGame_CBase : public GAME_CETCObjectBase {
public:
    static constexpr int32_t kGaugeSlots = 14;
    static constexpr int32_t kClassCommandCount = 186;
    // Gauge slot 3 of player 0: the match-wide progress value.
    static constexpr int32_t kProgressSlot = 3;
    // Object flags the HUD sets and tests.
    static constexpr uint32_t kFlagHideChildren = 0x40;
    static constexpr uint32_t kFlagScrollTexture = 0x80000;
    static constexpr uint32_t kFlagOwnerDepth = 0x80000000u;
    // Draw layers: 41..51 sort with the 3D scene, 140..142 are overlay groups.
    static constexpr int32_t kLayerOwnerDepth = 46;
    static constexpr int32_t kLayerSceneLow = 41;
    static constexpr int32_t kLayerSceneHigh = 51;

    MainGame_CBase();
    ~MainGame_CBase() override;

    // ---- What the match frame hands the body ---------------------------------------------
    void SetGoalFlag(int32_t value) { goalFlag = value; }
    int32_t GetGoalFlag() const { return goalFlag; }
    // The match's pause menu and its fast-forward speed word (-1 not offered, 0..2), handed
    // over at the match's start and taken back (null) at its teardown.
    void SetPauseMenu(MainGamePauseMenu* menu) { pauseMenu = menu; }
    MainGamePauseMenu* GetPauseMenu() const { return pauseMenu; }
    void SetSpeedIndexWord(const int32_t* word) { speedIndexWord = word; }
    const int32_t* GetSpeedIndexWord() const { return speedIndexWord; }
    // The HUD's set-up once the match's files are built: the HUD record back to its start
    // state (MainGameHud::Reset).
    virtual void MainGameHudSetup();
    // The in-game result display (the game result element and the winners' words), as the
    // eating race's result step asks for it.
    virtual void SetResultDisplay(int32_t on);
    // The survival run's text handle, built from its font package at loading (-1: none).
    void SetSurvivalTextHandle(int32_t handle) { survivalTextHandle = handle; }
    int32_t GetSurvivalTextHandle() const { return survivalTextHandle; }

    // ---- The body's operations -----------------------------------------------------------
    // Every object is placed in the design space (its position scale two thirds); in the
    // survival run, objects linked to the survival HUD follow its state with their script.
    void UpdateState() override;
    // The object (at its owner's depth with flag 0x80000000), then its draw callback.
    void DrawObject() override;

    // ---- Shared HUD facts ----------------------------------------------------------------
    // The gauge table, stamina-add counters and progress; reset 1 also resets the standings.
    void RefreshHud(int32_t reset);
    // The race's progress for gauge slot 3: sections run of five (of four after the first
    // lap of a race of more laps), plus the leader's share of the goal distance, plus 0.001.
    float RaceProgress(int32_t section, int32_t lap, int32_t laps);
    static float RaceProgressOf(int32_t section, int32_t lap, int32_t laps, float x, float goal);
    // The skill icon's name (without ".hip") of a game type's table by the character's index
    // for it; null outside the table.
    static const char* SkillIconName(int32_t gameType, int32_t index);
    // Basket's progress for gauge slot 3: the match camera's x across the court side's band
    // (left alone without a camera).
    void BasketProgress(bool courtFlag);
    // The display order from the rank bytes, or by score during the retire state.
    void ComputeDisplayOrder();
    // One standing step of a player (rerank 1 ranks again); the shown rank before the step.
    float StepStanding(int32_t player, int32_t rerank);
    // "UI_TopIcon.hip" for the sole leader, else "".
    const char* TopIconName(int32_t player) const;
    // The rank to show at a display position; 0xff when empty.
    int32_t RankOfPosition(int32_t pos) const;
    // The current object's player: its player byte, else its word 0 (-1 without an object).
    int32_t GetPlayerOfObject() const;
    // An operand `player`: the given index, or the current object's player for -1.
    int32_t ResolvePlayer(int32_t player) const { return player == -1 ? GetPlayerOfObject() : player; }
    // The player at a display position (-1 when empty or outside 0..3).
    int32_t PlayerAtPosition(int32_t pos) const;
    // A layout index for the eating race's tables: 1 with one live player; with two, 1 for
    // player 0 and 2 for the other; else the player index.
    int32_t CountLivePlayers(int32_t player) const;

    // The first anchor of that object id, or null.
    HudAnchor* FindAnchor(int32_t id);
    std::vector<HudAnchor>& GetAnchors() { return anchors; }

    // The draw callback of the current object (null clears it).
    void SetDrawCallback(HudDrawCallback callback);
    // A digit cell of a digit sheet (4 x n square cells of `size`): the digit's cell appended
    // to the current object and cell 0 drawn at about two thirds of its size; and cell 0
    // moved onto another digit.
    void AddGlyphCellForDigit(int32_t size, int32_t digit);
    void MoveGlyphCell(int32_t size, int32_t digit);
    // The buff and debuff icons' pulse: the scale by scale / 1000, the side offset by the
    // icon's place (word 3), the blink in the last 60 frames (word 2) and the end at 0.
    void BuffPulse(int32_t scale);
    // Whether the skill-max effect shows: with a second character (work not 0) its full
    // skill gauge, else the character's skill ready (and the special shot in dodgeball),
    // never while invincible.
    bool IsSkillMaxShown(int32_t player, int32_t work) const;

    float gauges[GameState::kPlayerCount][kGaugeSlots] = {};
    HudStanding standings[GameState::kPlayerCount];
    int8_t displayOrder[GameState::kPlayerCount] = {-1, -1, -1, -1};
    uint8_t staminaAdd[GameState::kPlayerCount] = {};
    struct BasketPlus {
        float flyBlend = 0.0f;
        float startX = 0.0f, startY = 0.0f;
        float targetX = 0.0f, targetY = 0.0f;
        float countBlend = 0.0f;
        int32_t soundPlayed = 0;
    } basketPlus;

    // ---- Class commands (Cmd_<name> of MainGameCommands.h) -------------------------------
#define FL_DECLARE_MAINGAME_COMMAND(op, nm, count, kd) virtual int32_t Cmd_##nm(const int32_t* operands);
    MAINGAME_CLASS_COMMANDS(FL_DECLARE_MAINGAME_COMMAND)
#undef FL_DECLARE_MAINGAME_COMMAND

    // The opcode and operand count of a class slot (0..185); false outside.
    static bool DescribeClassSlot(int32_t index, int32_t* opcode, int32_t* operandCount);

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    // The object (current) through one of the common commands, by opcode.
    void Common(int32_t opcode, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0, int32_t e = 0);
    void SlideIn(const int32_t* operands, int32_t direction);
    void InstallPadIcon(int32_t action, HudDrawCallback callback);
    // The eating race's speed digit: cell 0 moved onto the digit, or the cell made.
    void ShowDigitCell(int32_t digit);
    // The eating race's arrows: role word, painter, and the side step while not ready.
    void PlaceEaterArrow(int32_t role, HudDrawCallback callback, int32_t side);
    // Scale (0, 0) when not shown; shown with a scale x of 0 or less: the anchor's scale.
    void RestoreScaleIf(bool shown);

    int32_t goalFlag = 0;
    int32_t survivalTextHandle = -1;
    MainGamePauseMenu* pauseMenu = nullptr;
    const int32_t* speedIndexWord = nullptr;
    std::vector<HudAnchor> anchors;
};
