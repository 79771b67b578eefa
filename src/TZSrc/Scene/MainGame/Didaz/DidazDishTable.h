#pragma once
// The eating race's world of dishes, owned by its manager: 176 dish objects made once per
// match in fixed slots (four plate stacks of five, 32 on the field, four carried-dish
// markers, four piles of 30 plates as three columns of ten), placed by seat. It spawns
// dishes onto the food carts, lets characters pick them up and put them on their stacks,
// applies the bites, counts the plates each player has eaten and matches each new stack
// against the combos (the combo gauge lives here too).
//
// The seat of a player: with one participant seat 1; with two, player 0 seat 1 and the other
// seat 2; otherwise the player's index.
#include <cstdint>
#include <string>
#include <vector>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDish.h"

class DidazDisplays;
class DidazEventData;
struct FoodDrawInput;
class TextureHandleList;
class game_DidazInherentManager;
class game_MainCameraManager;
class game_BackObject;

// What the dish draws (on the table, in a hand, as a HUD icon) read of a dish.
FoodDrawInput FoodDrawInputOf(const DidazDish& dish);

// A food cart as the dish table drives it (the stage's food carts implement it).
class DidazCart {
public:
    virtual ~DidazCart() = default;
    // Takes the dish onto the cart (state 8); false when the cart is full.
    virtual bool AddDish(DidazDish* dish) = 0;
    virtual void SetSpeed(int32_t percent) = 0;
    // The delivery NPC kind (0, 1; 2 none) the cart looks like.
    virtual void SetDeliver(int32_t kind) = 0;
    // Starts a run toward the seats of the target pattern; a run going on is stopped first.
    virtual void StartRun(uint8_t target, int32_t nearStart) = 0;
    // Every dish on the cart given back (the run stops).
    virtual void StopRun() = 0;
    // The cart's index (0, 1) and the two gates it passes (null when a gate was not made).
    virtual int32_t GetCartIndex() const = 0;
    virtual void SetGates(game_BackObject* entry, game_BackObject* exit) { (void)entry, (void)exit; }
};

// A seat's foot panel as the manager assigns it.
class DidazFootPanel {
public:
    virtual ~DidazFootPanel() = default;
    virtual int32_t GetSeat() const = 0;
    virtual void SetPlayer(int32_t player) = 0;
};

// A combo found on a stack: its name, points and lane length.
struct DidazFoundCombo {
    std::string name;
    int32_t points = 0;
    int32_t length = 0;
};

class DidazDishTable {
public:
    static constexpr int32_t kStackSlots = 5;
    static constexpr int32_t kFieldSlots = 32;
    static constexpr int32_t kPileSlots = 30;
    static constexpr int32_t kDishCount = GameState::kPlayerCount * kStackSlots + kFieldSlots + GameState::kPlayerCount + GameState::kPlayerCount * kPileSlots;
    static constexpr int32_t kMaxPlates = 999;
    static constexpr int32_t kGaugeMax = 99;
    static constexpr int32_t kDecayFrames = 60;

    DidazDishTable(game_DidazInherentManager* owner, const DidazEventData* eventData, DidazDisplays* shown);

    void SetTextureSource(const TextureHandleList* list) { source = list; }
    void SetCamera(game_MainCameraManager* manager3d) { camera = manager3d; }
    void SetCart(int32_t index, DidazCart* cart);
    DidazCart* GetCart(int32_t index) const { return index == 0 || index == 1 ? carts[index] : nullptr; }
    int32_t GetCurrentCart() const { return currentCart; }

    void CreateAll();
    void ResetAll();
    void DestroyAll();
    void PlaceEmptyPlates();
    void PlaceMarkers();

    int32_t SpawnDish(int32_t code);
    void SetCartSpeed(int32_t percent);
    void SetCartDeliver(int32_t kind);
    void StartCart(uint8_t target, int32_t nearStart);

    int32_t PickUpDish(int32_t player, int32_t id, bool firstMode, uint8_t* kind);
    int32_t PutOnStack(int32_t player, int32_t id);
    int32_t BiteTop(int32_t player);
    void TurnCarriedDishesSweet(int32_t player);

    DidazDish* FindFoodObject(int32_t id);
    const DidazDish* FindStackDish(int32_t id) const;
    DidazDish* GetStackDish(int32_t player, int32_t index);
    DidazDish* GetFieldDish(int32_t n);
    int32_t CountFieldDishes() const;
    bool HasDishToEat(int32_t player) const;
    bool IsStackNotFull(int32_t player) const;
    float GetEatingFraction(int32_t player) const;
    int32_t GetPlatesEaten(int32_t player) const { return Valid(player) ? platesEaten[player] : 0; }
    int32_t GetComboGauge(int32_t player) const { return Valid(player) ? gauge[player] : 0; }
    int32_t IsBitten() const { return bitten; }

    void Update();
    void Draw();

    // Combos: the kinds d[0..4] are newest first (54 past the stack's bottom).
    bool MatchCombo(const uint8_t d[5], const struct DidazCombo& combo) const;
    std::vector<DidazFoundCombo> FindCombos(const uint8_t d[5]) const;
    bool AnyComboMatches(const uint8_t d[5]) const;
    void CheckCombos(int32_t player, int32_t newestSlot);
    void DecayGauge(int32_t player);

    // The seat of a player (see above) and its tables.
    static int32_t SeatOf(int32_t player);
    static const float* StackPosition(int32_t seat, int32_t slot);
    static const float* PileBase(int32_t seat, int32_t column);

    DidazDish stacks[GameState::kPlayerCount][kStackSlots];
    DidazDish field[kFieldSlots];
    DidazDish markers[GameState::kPlayerCount];
    DidazDish piles[GameState::kPlayerCount][kPileSlots];
    DidazCart* carts[2] = {};
    int32_t currentCart = 0;
    game_MainCameraManager* camera = nullptr;
    const TextureHandleList* source = nullptr;
    int32_t gauge[GameState::kPlayerCount] = {};
    int32_t decayCountdown[GameState::kPlayerCount] = {};
    int32_t decaying[GameState::kPlayerCount] = {};
    int32_t comboChain[GameState::kPlayerCount] = {};
    int32_t platesEaten[GameState::kPlayerCount] = {};
    int32_t bitten = 0;
    int32_t serial = 0;

private:
    static bool Valid(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }
    bool ElementMatches(uint8_t kind, uint8_t food, uint8_t attribute) const;
    void CountPlate(int32_t player, uint8_t kind);
    void ShiftStack(int32_t player);
    void MakeEmptyPlate(int32_t player, int32_t slot);

    game_DidazInherentManager* manager;
    const DidazEventData* data;
    DidazDisplays* displays;
};
