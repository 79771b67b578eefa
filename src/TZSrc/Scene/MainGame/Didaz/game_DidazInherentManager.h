#pragma once
// The eating race's services: its own manager and the live food objects of its table, as
// the characters, the computer players, the HUD and the stage objects reach them. Built in
// src/TZSrc/Scene/MainGame/Didaz (docs/match.md, "The eating race").
#include <cstddef>
#include <cstdint>
#include <string>

#include "TZSrc/Common/gameManager.h"

class DidazDishTable;
class DidazEventData;
class DidazDisplays;
struct DidazScenario;
struct DidazEvent;
class TextureHandleList;
class game_MainCameraManager;
class game_StageObject;

// One live food object of the eating race's table: it hands its dishes over, places a
// dish that is put down, knows each dish's value and notes a player's drop.
class game_DidazFoodObject {
public:
    virtual ~game_DidazFoodObject() = default;
    // Hands the dish over into the player's hand (0 or 1); false when it refuses.
    virtual bool HandOverDish(int32_t foodId, int32_t dishId, int32_t hand) = 0;
    // Puts a dish it knows down at the position, moving along the direction at the speed;
    // false for a dish it does not know.
    virtual bool PlaceDish(int32_t dishId, const float position[3], const float direction[3], float speed) = 0;
    virtual int32_t GetDishValue(int32_t dishId) const = 0;
    virtual void NoteDrop(int32_t player, int32_t value) = 0;
};

// How the eating race's manager sees a player at the table.
enum DidazEatingState : int32_t {
    kDidazWaiting = 0,
    kDidazEating = 1,
    kDidazHolding = 2,
};

// The eating race's own manager (the match's per-mode manager in game type 4): it owns the
// dish table, the event data of "DidazEventData.json" and the displays, runs the scenario
// timeline (dish drops onto the food carts, speed-ups, announcements), the three per-player
// skill timers (magic, fever, break) and the seat checks, then updates the dishes and the
// displays (Scene/MainGame/Didaz, docs/match.md "The eating race"). The characters' view of
// it (food objects, eating state, dish steps) maps onto the dish table; test fakes override
// what they answer themselves.
class game_DidazInherentManager : public gameDeclaredManager {
public:
    game_DidazInherentManager();
    ~game_DidazInherentManager() override;
    game_DidazInherentManager(const game_DidazInherentManager&) = delete;
    game_DidazInherentManager& operator=(const game_DidazInherentManager&) = delete;

    int Init() override;
    int Update() override;
    int Release() override;
    void Draw() override;

    // The live food object of that id, or null.
    virtual game_DidazFoodObject* FindFoodObject(int32_t foodId);
    // Where the dish of that id is (on a plate stack, else on the field); false for none.
    // The effects attached to a dish follow it through this.
    virtual bool GetDishPosition(int32_t dishId, float out[3]) const;
    virtual int32_t GetEatingState(int32_t player) const;
    // The per-player fast flag (the eater runs with FastRun while it is set). Neutral: none
    // of the eating race's steps sets a fast flag, so no eater runs fast by it.
    virtual bool IsFast(int32_t player) const { return (void)player, false; }
    // Frames the player's fever has run (0 on its first frame); -1 while none runs.
    virtual int32_t GetFeverFrame(int32_t player) const;
    // Dishes the player has eaten in this match.
    virtual int32_t GetEatenCount(int32_t player) const;
    // The ids of the two dish objects the player holds (0 = none).
    virtual void GetHeldDishes(int32_t player, int32_t out[2]) const;
    // Marks the two dish objects the player held as released.
    virtual void ReleaseHeldDishes(int32_t player);
    // The eating actions' steps: a dish step (with the side choice), the eater skill steps
    // and the fever step.
    virtual void RunDishStep(int32_t player, int32_t side);
    virtual void RunSkillStep(int32_t player, int32_t skill);
    virtual void RunFeverStep(int32_t player);
    // Records that the player used server skill 2. Neutral: nothing of the eating race reads
    // the record (its own server skill steps keep what they need).
    virtual void NoteServerSkill2(int32_t player) { (void)player; }
    // The food objects as the characters' hands use them.
    virtual bool HasFoodObjects() const;
    // Hands the dish of a food object to a hand (0, 1); false when refused.
    virtual bool HandOverDish(int32_t food, int32_t dish, int32_t hand);
    virtual bool KnowsDish(int32_t dish) const;
    // Places a dish (position and direction may be null) and, for a drop, notes it for the
    // player with the dish's value.
    virtual void PlaceDish(int32_t dish, const float* position, const float* direction, float speed);
    virtual void NoteDrop(int32_t player, int32_t dish) { (void)player, (void)dish; }
    // The text of "DidazEventData.json" the loader read, or null when missing; the sized
    // form is what the loader calls (the entry's size bounds the parse).
    virtual void LoadEventData(const char* text);
    virtual void LoadEventData(const char* text, size_t size);

    // ---- The eating race's own operations ----
    void SetDishTextureSource(const TextureHandleList* source);
    void SetDishCamera(game_MainCameraManager* camera);
    void CreateDishes();
    void SetUpStage();
    void ResetDishes();
    void StartMagic(int32_t player);
    void StartFever(int32_t player);
    void StartBreak(int32_t player);
    bool IsFever(int32_t player) const;
    int32_t GetFeverTime(int32_t player) const;
    bool IsBigEater(int32_t characterCode, int32_t player) const;
    void TurnCarriedDishesSweet(int32_t player);
    // The dish services the computer players name.
    int32_t GetLiveFoodCount() const;
    game_DidazFoodObject* GetLiveFood(int32_t n);
    game_DidazFoodObject* GetStackFood(int32_t player, int32_t n);
    int32_t GetComboCount(int32_t player) const;
    bool IsComboFree(int32_t player) const;
    bool MatchesCombo(const uint8_t kinds[5]) const;

    DidazDishTable* GetDishTable() const { return dishes; }
    DidazEventData* GetEventData() const { return eventData; }
    DidazDisplays* GetDisplays() const { return displays; }
    int32_t GetEatingSpeedPercent() const { return eatingSpeed; }
    int32_t GetEatingRatePercent() const { return eatingRate; }
    int32_t GetDishCountPercent() const { return dishCount; }
    // The scenario's start name for the players present and the time option.
    std::string MakeStartScenarioName() const;
    // The foot panel of a seat (set by SetUpStage).
    game_StageObject* GetFootPanel(int32_t seat) const { return seat >= 0 && seat < 4 ? footPanels[seat] : nullptr; }

    // What the HUD reads of the race (its seat, serving and speed displays): per player the
    // seat record (role byte, seat value, speed and the speed's last gain), the serving
    // record (value, role byte) and the per-player value (repeat count; the speed digit of
    // the other roles); the finish flag (hides the skill prompt, freezes the serving
    // markers); each team's table position where a table stands.
    struct HudSeat {
        uint8_t role = 0;
        int32_t seat = 0;
        int32_t speed = 0;
        int32_t gain = 0;
    };
    struct HudServing {
        int32_t value = 0;
        uint8_t role = 0;
    };
    HudSeat hudSeats[4];
    HudServing hudServing[4];
    int32_t hudValue[4] = {};
    int32_t hudFinish = 0;
    bool hudTableShown[4] = {};
    float hudTablePosition[4][3] = {};

    int32_t active = 0;
    int32_t scenarioClock = 0;
    int32_t scenarioChosen = 0;
    std::string scenarioName;
    int32_t firstDrop = 0;
    const DidazScenario* scenario = nullptr;
    const DidazEvent* event = nullptr;
    int32_t eventIndex = 0;
    int32_t eatingSpeed = 100;
    int32_t eatingRate = 100;
    int32_t dishCount = 100;
    int32_t magicTimer[4] = {};
    int32_t feverTimer[4] = {};
    int32_t breakTimer[4] = {};
    int32_t breakHandled[4][4] = {};
    game_StageObject* footPanels[4] = {};

private:
    void StepScenario();
    void FireEvent(const DidazEvent& e);
    void Drop(const DidazEvent& e);
    void StepMagic(int32_t player);
    void StepBreak(int32_t player);

    DidazDishTable* dishes = nullptr;
    DidazEventData* eventData = nullptr;
    DidazDisplays* displays = nullptr;
};

// The running eating race's food object of that id (through its manager), or null.
game_DidazFoodObject* FindFoodObject(int32_t foodId);
