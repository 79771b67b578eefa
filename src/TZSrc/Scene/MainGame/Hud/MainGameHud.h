#pragma once
// The HUD object controller: which named HUD objects of the match's "Script.bin" should
// exist. Every HUD element has a slot {request word, object}; the sequence, the rules, the
// characters and the scene commands only set or clear request words and a few parameter
// words, and once a frame MainGameHud::Update creates the requested objects that are
// missing, deletes the unrequested ones and hands the live ones their per-frame values.
//
// A slot keeps its object's id beside the pointer: the scene-object manager reuses pool
// records (with a new id each time), so an object has ended exactly when no live object of
// the scene group has the slot's id. A slot never writes through to a record that was
// reused for another object.
//
// One record exists for the process (GetInstance); the match loader resets it, the match
// frame updates it before the scene group's script step, the match scene's end removes
// every object. docs/hud.md.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Survival/SurvivalHudServices.h"

class GAME_CETCObjParam;
struct CharacterBuffEntry;
struct CharacterDebuffEntry;
class EffectObjectBase;
class MainGame_CBase;

struct HudObjectSlot {
    int32_t request = 0;  // 0: not wanted; any other value: wanted
    GAME_CETCObjParam* object = nullptr;
    int32_t id = 0;       // the object's id when it was created
    const char* entryName = nullptr;  // the entry the object was made from

    // Unrequested with an object: the object is deleted and the slot cleared. Requested
    // without one: the script entry of that name is created (none of that name: the slot
    // stays empty and is tried again on the next call).
    void Sync(const char* name);
    // Only when requested: request 0, the object deleted and cleared.
    void TurnOff();
    // Request 1, and the object created when missing.
    void ForceOn(const char* name);
    // The slot's object while it still lives (not finished, its id unchanged), else null.
    GAME_CETCObjParam* Live() const;
    // An object was created and has ended since (its own script ended it).
    bool HasEnded() const { return object != nullptr && Live() == nullptr; }
    // Clears the object without deleting it.
    void Forget()
    {
        object = nullptr;
        id = 0;
        entryName = nullptr;
    }
};

// Changes one value of the object and then of every descendant:
// 0 flags[a] = b; 1 position (a, b) (and the anchors of the object's id); 2 offset += (a, b)
// / (c ? 1000 : 1); 3 offset velocity = (a, b) / (c ? 1000 : 1); 4 object word[a] = b;
// 5 register[a] = b; 6 word[a] = b when word[c] == d and (e == -1 or word[e] == f);
// 7 scale (a, b) / 1000 unless word[c] == 1 (and the anchors; flag 0x400 when a != 1000);
// 8 first draw priority = a; 9 pause = a != 0. Indexes outside 0..7 change nothing; other
// ops change nothing but still walk the tree. A null object does nothing.
void SetETCObjTreeParam(GAME_CETCObjParam* object, int32_t op, int32_t a = 0, int32_t b = 0, int32_t c = 0,
                        int32_t d = 0, int32_t e = 0, int32_t f = 0);
// A child of that script entry with words [firstWord, firstWord + wordCount) of the parent,
// its position and its scale; null for a null parent or a missing entry.
GAME_CETCObjParam* CreateChildCopy(GAME_CETCObjParam* parent, const char* name, int32_t firstWord,
                                   int32_t wordCount);

class MainGameHud : public InGameHudServices {
public:
    // The coin kind of the coin shower's coins (3 iron, 2 gold, 1 rainbow).
    static constexpr int32_t kShowerCoinKind = 3;

    static MainGameHud& GetInstance();
    // The body whose anchors and tables the HUD uses (the registered match body unless a
    // test sets its own; null: none).
    static void SetBody(MainGame_CBase* body);
    static MainGame_CBase* GetBody();

    // The start state of a match (installs the record as the HUD the characters reach).
    void Reset();
    // One frame: every slot in line with its request, then the per-frame values.
    void Update();
    // Every HUD object deleted, the body's anchors emptied, the record uninstalled.
    void RemoveAll();
    // A new weather while the weather display is shown: its flag 0 cleared (its script
    // plays the change).
    void ClearWeatherFlag();
    // ---- The survival run's popups and texts (MainGameHudKivtan.cpp); nothing opens without
    // the survival run's UI controller.
    // The common popup with content kind 1 (a level gained), 3 (the rule's) or 4 (the
    // sequence's).
    void OpenKivtanPopupKind1() { OpenKivtanPopup(1); }
    void OpenKivtanPopupKind3() { OpenKivtanPopup(3); }
    void OpenKivtanPopupKind4() { OpenKivtanPopup(4); }
    // The treasure popup of that value: the box, its background and character with it.
    void OpenKivtanTreasure(int32_t value);
    // The survival run's result step (the result hand-over's frame 30): the result popup
    // (kind 4) opens once a match, while the run's UI controller is there.
    void ShowSurvivalResultStep();
    // The text animation of text 1..7 made afresh (on), or removed (on 0).
    void ShowKivtanText(int32_t on, int32_t text);
    // The two point-effect objects made again.
    void RestartPointEffects();
    // The cut-in queues emptied (a running cut-in deleted at once), and their waiting
    // requests dropped (running cut-ins go on).
    void ResetCutinQueues();
    void ClearCutinPending();

    // ---- Entry points of the companions (MainGameHudCutIns.cpp, MainGameHudCompanions*.cpp)
    // The skill-active effect over the player's plate with the next update (value 1).
    void RequestSkillEffect(int32_t player, int32_t value);
    // Stacked message slot 0..3 for that many frames, and its vertical offset.
    void StartMessageSlot(int32_t slot, int32_t frames);
    int32_t GetMessageOffset(int32_t slot) const;
    // The result side icons of the players with a result mark on (1) or off (0).
    void SetResultSideIcons(int32_t value);
    // The result step: the decoration numbers of the result kind requested and placed with
    // the next update.
    void RequestResultLayout();
    // Both, with the side icons on: the rules' result step that shows the winners.
    void ShowResultLayout()
    {
        RequestResultLayout();
        SetResultSideIcons(1);
    }
    // A point popup object kept in the player's popup list; pushed: older popups rise 40.
    // Null when the list is full (the object stays a plain child of the plate).
    GAME_CETCObjParam* PushPointPopup(int32_t player, GAME_CETCObjParam* object, bool push);
    // The buff or debuff text of that index (and its guide) over the player's plate.
    void ShowBuffText(int32_t player, int32_t index);
    void LoadBuffIconTable();

    // ---- InGameHudServices ---------------------------------------------------------------
    int32_t GetPlayerFlag(int32_t player) const override
    {
        return player >= 0 && player < 4 ? playerFlags[player] : 0;
    }
    void SetPlayerFlag(int32_t player) override
    {
        if (player >= 0 && player < 4)
            playerFlags[player] = 1;
    }
    void HoldCourseDisplay(int32_t frames) override { courseHoldFrames = frames; }
    void SetDefeatMark(int32_t player, bool on) override
    {
        if (player >= 0 && player < 4)
            defeatMarks[player] = on ? 1 : 0;
    }
    void SetLowGutsWarning(bool on) override { lowGutsWarning = on ? 1 : 0; }
    // The dodgeball's catch display: the player's blink countdown, which the plate's colour
    // command flashes by while it runs down.
    void SetCatchDisplay(int32_t player, int32_t frames) override;
    // The Basket special ball's ready charge: the marker over the holder's head while on.
    void SetChargeFlag(int32_t player, bool on) override;
    // The eating race's skill guide of the player while its eater's gauge is full.
    void SetEaterSkillGuide(int32_t player, bool on) override;
    void SetCoinKind(int32_t player, int32_t kind) override;
    // The characters' skill mark (a skill's start, a partner's full gauge, a ball taken):
    // the skill-active effect over the plate with the next update; off drops a pending one.
    void SetPlayerMark(int32_t player, bool on) override { RequestSkillEffect(player, on ? 1 : 0); }
    // A shot's goal line over the player's head at the height (thousandths), the next update
    // makes it; its script ends it.
    void ShowGoalLine(int32_t player, int32_t height) override
    {
        if (player < 0 || player >= 4)
            return;
        lineInGoal3[player].request = 1;
        lineInGoal3Height[player] = height;
    }
    // A coin of the coin shower: the player's next points pop up as an iron coin's.
    void MarkCoins(int32_t player) override { SetCoinKind(player, kShowerCoinKind); }
    bool IsWeatherShown() const override { return weatherDisp.request != 0; }
    void SetWeatherShown(int32_t shown) override { weatherDisp.request = shown; }
    void RestartWeatherIndicator() override { ClearWeatherFlag(); }
    // The survival run's notices (4, 6 and 7 by the rule) as the text animation.
    void ShowTextNotice(int32_t notice) override { ShowKivtanText(1, notice); }
    // The dodgeball round's special-ball banner, made afresh by the next update; its script
    // ends it.
    void ShowSpecialBallBanner() override;
    void SetGimmickMark(int32_t handle) override
    {
        gimmickObject = handle;
        gimmickEffect.request = 1;
    }
    // The result presentation's words. The result word is the game result element's request
    // (the body's word 8). The winners' marks are request words of the fixed slots: word 2e
    // is the request of fixed slot e, so the words firstWord, firstWord + 2 ... request the
    // decoration numbers of the first winner's rank (slots 14..17, 18, 19 or 20), and the
    // board's shown word (72) is resultLayoutRequest, which places them with the next update.
    // The board opened shows the winners' side icons.
    void SetResultWord() override { gameResult.request = 1; }
    void MarkResultWinners(int32_t firstWord, int32_t count) override;
    void OpenResultBoard() override { SetResultSideIcons(1); }

    // ---- Words the match sequence and the rules write -------------------------------------
    // The HUD as the match starts: the main element, score and live on; the crown switch
    // from the sequence's state word (on when 0, Run excepted); the timer in the ball games
    // and the eating race; the round display in dodgeball.
    void StartHud(int32_t sequenceWord);
    // The start countdown's display on (with force an existing one is made afresh), and off
    // (its object goes with the next update).
    void ShowCountdown(bool force);
    void HideCountdown() { entryCountDown.request = 0; }
    // The result display: the game result element and the winners' words.
    void SetResultDisplay(int32_t on);
    int32_t GetResultDisplay() const { return resultDisplay; }
    // Every element's request cleared (the match's end; objects go with the next update).
    void ClearRequests();
    // The play clock's words, written by the play monitor as the clock runs out: the end
    // countdown (the last five seconds, then the time-up or game-set image); the one-minute
    // warning, requested for 181 update frames; the end display (the game set), which once
    // on keeps a later end countdown from starting over it; the time-up of a basketball
    // limit reached with the ball dead (the overtime display and its loss-time guide); and
    // the buzzer of a limit reached on a shared lead, which the next update sounds once.
    void SetEndCountdownShown(bool on) { finishCountDown.request = on ? 1 : 0; }
    bool IsEndCountdownShown() const { return finishCountDown.request != 0; }
    void StartTimeWarning()
    {
        timeLeft.request = 1;
        timeLeftFrames = kTimeWarningFrames;
    }
    void StartEndDisplay()
    {
        gameSet.request = 1;
        finishCountDown.request = 0;
    }
    bool IsEndDisplayShown() const { return gameSet.request != 0; }
    void ShowTimeUp()
    {
        overtimeDisp.request = 1;
        lossTimeGuide.request = 1;
    }
    bool IsTimeUpShown() const { return overtimeDisp.request != 0; }
    void SoundBuzzer() { buzzer = 1; }
    static constexpr int32_t kTimeWarningFrames = 180;
    // The in-game sound of the buzzer (the time-up sound).
    static constexpr int32_t kBuzzerSound = 3;

    // The objects made ("+NAME") and removed ("-NAME") by the last update, for the trace.
    const std::string& GetFrameEvents() const { return frameEvents; }
    static void NoteEvent(char sign, const char* name);

    // Script entry names by game type.
    static const char* EntryMainName(int32_t gameType);
    static const char* LiveName(int32_t gameType);
    static const char* GameResultName(int32_t gameType);

    // A cut-in queue: at most one waiting request per player, one cut-in running at a
    // time, started in player order once the running one has timed out. The starter sets
    // the duration and makes the object (MainGameHudCutIns.cpp).
    struct HudCutinQueue {
        using Starter = void (*)(int32_t* remaining, HudObjectSlot* slot);
        int32_t remaining = 0;
        HudObjectSlot slot;
        int32_t pending[4] = {};
        uint8_t current = 0xFF;
        void Update(Starter starter);
        void Reset();
    };
    // A buff or debuff icon of a player's group (MainGameHudBuffIcons.cpp).
    struct HudBuffIcon {
        CharacterBuffEntry* buff = nullptr;
        CharacterDebuffEntry* debuff = nullptr;
        int32_t state = 0;  // 0 new or finished, 1 shown
        HudObjectSlot slot;
    };
    // A HUD object that owns a particle effect.
    struct EffectOwner {
        GAME_CETCObjParam* object = nullptr;
        int32_t id = 0;
        EffectObjectBase* effect = nullptr;
    };

    // ---- The record (request words are written by their owners, docs/hud.md) --------------
    HudObjectSlot entryMain, live, entryCountDown, entryLapChange, gameResult, liveInGoal, seqChange, score;
    HudObjectSlot lineInGoal1, lineInGoal2, inGoal2Effect, goalWhiteOut, timer, overtimeDisp;
    HudObjectSlot decoNumber1[4], decoNumber2, decoNumber3, decoNumber4, resultSideIcon[4];
    HudObjectSlot finishCountDown, gameSet, timeLeft, dodgeRoundDisp, dodgeCpuSkip, coinScatterGuide, weatherDisp;
    HudObjectSlot introPlate[4];
    int32_t resultLayoutRequest = 0;
    int32_t buzzer = 0;  // set by SoundBuzzer, cleared by the update that sounds it
    int32_t resultSideIconParam = 0;
    int32_t timeLeftFrames = 0;
    HudCutinQueue skillCutins, didazEaterCutins, dodgeShootCutins;
    HudObjectSlot playerPlate[4];
    int32_t itemHeldLast[4] = {};
    HudObjectSlot ballNeedIcon[4];
    int32_t skillEffectPending[4] = {};
    int32_t ballNeedDelay[4] = {-1, -1, -1, -1};
    HudObjectSlot shootCharge[4];
    int16_t lastScore[4] = {};
    int32_t pointUpLast[4] = {};
    int16_t goalScoreLast = 0;
    int8_t pointKindOverride[4] = {};
    float camOutPos[4][3] = {};
    HudObjectSlot ready4Race[5];
    HudObjectSlot gimmickEffect;
    uint8_t hudFrames = 0;
    int32_t clearPlayerMarks = 0;
    int32_t gimmickObject = 0;
    int32_t resultOnce = 0;
    int32_t survivalResultShown = 0;
    const int32_t* matchPointer = nullptr;
    // The survival run's in-game UI controller while a survival match runs (its owner installs it).
    game_KivtanETCController* kivtanUi = nullptr;
    // The controller the set-up made (kivtanUi points to it); destroyed with the objects.
    std::unique_ptr<game_KivtanETCController> ownedKivtanUi;
    GAME_CETCObjParam* playerGroup[4] = {};
    std::vector<EffectOwner> effectOwners;
    int32_t phase6Last = 0, phase7Last = 0, phase10 = 0;
    int32_t phase6Before = 0, phase7Before = 0;  // the two flags of the frame before
    int32_t resultPlateWord = 0;
    int32_t crownSwitch = 0;
    HudObjectSlot stackedIcon[4], camOutIcon[4], returnMark[4];
    HudObjectSlot basketGoal[7];
    int32_t basketGoalPlayer = 0;
    HudObjectSlot ballPosGuide, lossTimeGuide, basketExBallGuide, goAnnounce;
    int32_t goAnnounced = 0;
    HudObjectSlot lineInGoal3[4];
    int32_t lineInGoal3Height[4] = {};
    HudObjectSlot weatherWind;
    HudObjectSlot spBallEffect[4];
    HudObjectSlot specialBallBanner;
    float staminaGauge[4][8] = {};
    uint8_t dodgeBlink[4] = {};
    HudObjectSlot popupSlots[4][64];
    std::vector<HudBuffIcon> buffIcons[4];
    int32_t buffIconExists[31] = {};
    int32_t debuffIconExists[27] = {};
    struct MessageSlot {
        int32_t frames = 0;
        int32_t offset = 0;
    } messageSlots[4];
    int32_t coinScatterFlag = 0;
    HudObjectSlot didazGuides[8], didazEaterGuide, didazSlots[20];
    HudObjectSlot commonPopup, popupContent, treasureBox, treasureBgColor, treasureChara, pointEffects,
        pointEffectsEx, textAnimation;

    // The marks the characters set: the per-player flags (item effect 22), the survival
    // course display's hold, the defeat marks and the low-guts warning.
    int32_t playerFlags[4] = {};
    int32_t courseHoldFrames = 0;
    int32_t defeatMarks[4] = {};
    int32_t lowGutsWarning = 0;
    int32_t resultDisplay = 0;
    int32_t winnerWords[4] = {};

    // The 32 fixed slots (entryMain through weatherDisp) in their order.
    static constexpr int32_t kFixedSlots = 32;
    HudObjectSlot* FixedSlot(int32_t i);

private:
    void UpdateKivtan();
    void OpenKivtanPopup(int32_t kind);
    void MakeKivtanUi();
    void UpdateHudOn();
    void UpdateHudOff();
    void UpdateBuzzer();
    void UpdateFinishCountDown();
    void UpdateTimeLeft();
    void UpdateLossTimeGuide();
    void UpdateReady4Race();
    void UpdatePhaseFlags();
    void UpdateCamOutIcons();
    // The companions' steps of the frame.
    void UpdateSkillCutins();
    void UpdateDidazEaterCutins();
    void UpdateBuffIcons(int32_t player);
    void UpdateDodge();
    void UpdateDidaz();
    void UpdateBasket();
    void UpdateBasketGoAnnounce();
    void UpdateSPBallEffects();
    void UpdateWeatherWind();
    void UpdateBasketGoalScore(int32_t player);
    void UpdateBasketScoreFont(int32_t player);
    void UpdatePlates();
    void UpdatePlate(int32_t player);
    void UpdatePlayerDisplays(int32_t player);
    void UpdateStackedIcon(int32_t player);
    void UpdateGaugeSmoothing();
    void UpdateLineInGoal3();
    void UpdateGimmickEffects();
    void UpdateIntroPlates();
    void UpdateIntroPlate(int32_t k, int32_t player, int32_t flag);
    void UpdateResultNumbers();
    void PlaceResultSideIcons();
    void ResetCompanions();
    void RemoveCompanions();

    std::string frameEvents;
};
