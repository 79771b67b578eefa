#pragma once
// The result presentation a rule owns once its match is over: the winners and the others
// posed, the placings shown, achievements counted, then the reward sequence and the result
// menu. The rule forwards its result operations here and calls Update every frame; nothing
// happens while `active` is clear. Each presentation is a switch on `step`; steps it does
// not list run the default step (reward, menu, step + 1).
#include <cstdint>
#include <memory>

namespace Scene::Common::UI {
class RewardAcquireSequence;
}

// What the result presentation asks of the result menu. Until the pause and result menus
// install their maker there is none: the presentation then counts as answered once the
// reward sequence is idle, so a finished match still leaves (docs/match.md).
class game_ResultMenu {
public:
    virtual ~game_ResultMenu() = default;
    virtual void Init() {}
    // 1 while the reward has just ended, 0 once the answer is left to the following event.
    virtual void SetMode(int32_t mode) { (void)mode; }
    virtual void Update() {}
    // The chosen item, -1 while none.
    virtual int32_t GetAnswer() const { return -1; }
};
using ResultMenuMaker = std::unique_ptr<game_ResultMenu> (*)();
// null restores "no menu".
void SetResultMenuMaker(ResultMenuMaker maker);
// A result menu from the installed maker; null while there is none.
std::unique_ptr<game_ResultMenu> MakeResultMenu();

class game_GameResultBase {
public:
    game_GameResultBase();
    virtual ~game_GameResultBase();
    game_GameResultBase(const game_GameResultBase&) = delete;
    game_GameResultBase& operator=(const game_GameResultBase&) = delete;

    virtual void Update() = 0;
    virtual void Skip() = 0;
    virtual void ShowFinishers();
    virtual void PoseFinishers();
    virtual bool GetCloseUp(uint8_t* out)
    {
        *out = 0;
        return false;
    }

    void ResetResult();
    int32_t* GetWinners(int32_t out[4]) const;
    int32_t GetWinnerCount() const;
    void StartReward();
    void StepReward();
    void StepMenu();
    // StepReward, StepMenu, step + 1.
    void DefaultStep();
    // Once the presentation is over (stage 2) and while its reward runs, the reward popup
    // stands (x, y) from its place; the eating race moves it 50 to the left, the others
    // keep it in place. Every presentation calls it at the end of its frame.
    void PlaceReward(float x, float y);
    // The local player's achievements after a result: the rank-0 counter, the flag-word
    // counter and the two score counters (the first `ruleCount` rule values at defaults).
    void CountAchievements(int32_t rankCounter, int32_t flagCounter, int32_t scoreCounterA, int32_t scoreCounterB,
                           int32_t ruleCount) const;
    // The local player: offline the game state's main player, online the own member's
    // player (members 1..4 only); -1 when there is none.
    static int32_t LocalPlayer();
    // The pause menu's give-up state is set.
    static bool IsGiveUp();
    // The HUD's result word, set as the achievements are counted.
    static void SetHudResultWord();
    // The winners' marks on the HUD: the first word by the rank of the first winner in slot
    // order (0 when there is none), and how many winners (at most four).
    void MarkWinners() const;
    static int32_t WinnerMarkWord(int32_t rank);
    // The closing step: the winners marked (unless a player gave up), the result board opened.
    void CloseResult() const;
    // The current avatar camera's field of view for the result (the presentations use 23
    // and 45); nothing without a main camera or an avatar camera.
    static void SetResultCamera(float degrees);

    // Where the presentation stands: still presenting, the placings shown, over (the reward and
    // the menu may still run).
    enum Stage : int32_t { kStagePresenting = 0, kStagePlacings = 1, kStageOver = 2 };
    // The timeline the ball games and the eating race share: the frame (step) of each beat.
    // Between the beats the step only counts on (DefaultStep).
    enum PodiumFrame : uint64_t {
        kFramePodium = 0,         // the players are placed (the eating race waits for its fade-in)
        kFramePlacings = 5,       // the placings appear
        kFramePoses = 15,         // the finishers pose
        kFrameShowResult = 30,    // the result word is shown and the achievements counted
        kFrameShowResultHold = 31, // one frame more
        kFrameClose = 90,         // the result closes
    };

    int32_t active = 0;
    uint64_t step = 0;
    int32_t stage = kStagePresenting;
    int32_t hudCode = 0;
    int32_t rewardRunning = 0;
    int32_t finished = 0;
    int32_t menuShown = 0;
    std::unique_ptr<Scene::Common::UI::RewardAcquireSequence> reward;
    std::unique_ptr<game_ResultMenu> menu;
    // The competition-clear amounts last asked for (money, fans).
    int64_t rewardMoney = 0, rewardFans = 0;
};

// The podium tables of the ball games: x and z by player slot, kept for the whole program
// run. Rewritten from the winner count and the sequence's player order, except after a
// give-up or with exactly one winner (then they keep what they held).
struct ResultPodiumTables {
    float x[4];
    float z[4];
};
ResultPodiumTables& BasketPodiumTables();
ResultPodiumTables& RedororePodiumTables();
// `basket` picks the Basket x lists, else the dodgeball ones.
void UpdatePodiumTables(ResultPodiumTables& tables, bool basket);

class game_RunResultSequence : public game_GameResultBase {
public:
    void Update() override;
    void Skip() override;
    // Once: the placings (two winners or more, no give-up), then the finishers shown and
    // posed at their line-up positions.
    void ShowFinalPoses();

    int32_t finalPosesShown = 0;
    // The drawn podium list, and each player's podium spot (x, z) from step 0.
    float podiumX[4] = {};
    float podiumSlotX[4] = {};
    float podiumZ[4] = {};
    // The line-up (x, z) by slot, from step 93.
    float lineUp[4][2] = {};
    int32_t placingsShown = 0;

private:
    void DrawPodium();
    void ComputeLineUp();
};

// The ball games' result presentations (steps 0..90): podium poses from the game's podium
// tables, the finishers shown and posed, the achievements, then the reward and the menu.
// The dodgeball one shares the steps and the skip with its own tables and counters and has
// no close-up.
class game_BasketResultSequence : public game_GameResultBase {
public:
    void Update() override;
    void Skip() override;
    // The present players within bonus x 50 result points of the running best, at most 3.
    bool GetCloseUp(uint8_t* out) override;
    // The margin unit of the close-up count.
    int16_t bonus = 0;

protected:
    // The steps of both ball games: the game's podium tables and achievement counters.
    void UpdateSteps(ResultPodiumTables& tables, bool basket, int32_t rankCounter, int32_t scoreA, int32_t scoreB);
};

class game_RedororeResultSequence : public game_BasketResultSequence {
public:
    void Update() override;
    bool GetCloseUp(uint8_t* out) override { return game_GameResultBase::GetCloseUp(out); }
};
