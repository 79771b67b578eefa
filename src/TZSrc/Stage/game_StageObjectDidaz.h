#pragma once
// The eating race's stage objects: the two food carts (type ids 16, 17) that roll across the
// back of the stage with a stack of dishes and throw them one by one toward the served
// seats; the four foot panels (18..21, one per seat) that light up under a seated player;
// the food monitor (22) showing the current announcement; the three top monitors (23..25)
// showing the current leader. The eating-race manager fills and starts the carts and assigns
// the players to the panels; all of them draw through event items of their own.
#include <cstdint>
#include <string>

#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Stage/game_StageObject.h"

class game_EventBase;
class game_BackObject;

class game_StageObjectFoodCart : public game_DynamicStageObject, public DidazCart {
public:
    static constexpr int32_t kSlots = 12;
    static constexpr float kStartX = -16.0f;
    static constexpr float kNearStartX = -8.0f;
    static constexpr float kEndX = 16.0f;
    static constexpr float kCartZ = -3.64f;

    explicit game_StageObjectFoodCart(int32_t index) : cartIndex(index) {}

    void Init() override;
    void Update() override;
    void OnRelease() override;

    bool AddDish(DidazDish* dish) override;
    void SetSpeed(int32_t percent) override { speed = percent; }
    void SetDeliver(int32_t npc) override { SetKind(npc); }
    void StartRun(uint8_t target, int32_t nearStart) override;
    void StopRun() override;
    int32_t GetCartIndex() const override { return cartIndex; }
    void SetGates(game_BackObject* entry, game_BackObject* exit) override
    {
        gateA = entry;
        gateB = exit;
    }

    // 0 the first look, 1 the second; another value keeps the look.
    void SetKind(int32_t kind);
    // The seats a target serves (bit n: seat n) and the drop x of each slot.
    static int32_t ServedSeats(uint8_t target);
    void PlanDropPoints(uint8_t target);
    void ThrowCurrent();
    static const float* StackOffset(int32_t kind, int32_t slot);

    int32_t cartIndex;
    float cartPosition[3] = {kStartX, 0.0f, kCartZ};
    float frontMarker[3] = {kStartX, 0.0f, kCartZ};
    float rearMarker[3] = {kStartX, 0.0f, kCartZ};
    DidazDish* dishes[kSlots] = {};
    float dropX[kSlots] = {};
    int32_t dishCount = 0;
    int32_t currentSlot = 0;
    int32_t speed = 100;
    uint8_t kind = 0;
    int32_t running = 0;
    int32_t gatePassedA = 0, gatePassedB = 0;
    game_BackObject* gateA = nullptr;
    game_BackObject* gateB = nullptr;
    game_EventBase* shadow = nullptr;
    game_EventBase* circles[2] = {};
};

class game_StageObjectFoodFootPanel : public game_DynamicStageObject, public DidazFootPanel {
public:
    explicit game_StageObjectFoodFootPanel(int32_t seatIndex) : seat(seatIndex) {}
    void Init() override;
    void Update() override;
    int32_t GetSeat() const override { return seat; }
    void SetPlayer(int32_t index) override;
    // The picture the panel shows now ("" for none).
    const std::string& GetShown() const { return shown; }

    int32_t seat;
    int32_t player = -1;
    int32_t lit = 0;

private:
    void Show(const std::string& name);
    game_EventBase* square = nullptr;
    std::string shown;
};

class game_StageObjectFoodMonitor : public game_DynamicStageObject {
public:
    void Init() override;
    void Update() override;
    // The monitor picture of an announcement kind; null for 15, 20 and unknown kinds.
    static const char* TextureOf(int32_t kind);
    const std::string& GetShown() const { return shown; }

    uint8_t shownAnnouncement = 20;

private:
    void Show(const char* name);
    game_EventBase* square = nullptr;
    std::string shown;
};

class game_StageObjectTopMonitor : public game_DynamicStageObject {
public:
    explicit game_StageObjectTopMonitor(int32_t v) : variant(v) {}
    void Init() override;
    void Update() override;
    const std::string& GetShown() const { return shown; }

    int32_t variant;
    int32_t showing = 0;
    int32_t counter = 0;
    int32_t leader = 0;

private:
    void Show(const std::string& name);
    game_EventBase* square = nullptr;
    std::string shown;
};

void RegisterDidazStageObjectKinds();
// Removes exactly the makers RegisterDidazStageObjectKinds added.
void UnregisterDidazStageObjectKinds();
