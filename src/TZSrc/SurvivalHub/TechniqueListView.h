#pragma once
// A scrolling list of techniques with their levels: the technique page of the survival
// run's pause popup (the techniques the player's character holds in the running match) and
// the equipment screen's overview (rows given by the screen, previews of level changes
// among them). The decide key reports the technique at the cursor and its level after.
#include <cstdint>
#include <functional>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalListRows.h"
#include "TZSrc/SurvivalHub/SurvivalScrollView.h"

class Survival_KeyManager;
class game_EquipmentData;

class TechniqueListView {
public:
    using OnDecide = std::function<void(uint8_t technique, uint8_t level)>;
    // Whether the character holds technique i and at which level.
    using Holds = std::function<bool(int32_t technique, int32_t* level)>;
    static constexpr int32_t kTechniqueCount = 42;
    static constexpr float kMarkX = 366.6668f;

    TechniqueListView(float x, float y, float w, float h, int32_t rows, float marksX);
    ~TechniqueListView();
    TechniqueListView(const TechniqueListView&) = delete;
    TechniqueListView& operator=(const TechniqueListView&) = delete;

    // The rows of techniques 1..42 that `holds` answers for (a technique without its table
    // row left out), highest level (capped at its maximum) first, then by id.
    static std::vector<TechniqueListRow> BuildRows(const Holds& holds, const game_EquipmentData& table);

    // Replaces the rows (one placeholder row for none); cursor at the top and hidden.
    void SetList(const std::vector<TechniqueListRow>& rows);
    // The techniques of that player's character in the running match, with the run's tables.
    void OpenForPlayer(int32_t player, OnDecide decide, Survival_KeyManager* keys);
    void Open(const std::vector<TechniqueListRow>& rows, OnDecide decide, Survival_KeyManager* keys);
    void Close();
    void Update();
    void Draw(float depth, int32_t layer, float alpha);
    void SetCursorVisible(bool on);

    int32_t visibleRows = 0;
    float markX = 0.0f;
    SurvivalScrollView view;
    Survival_KeyManager* keyManager = nullptr;
    bool active = false;
    OnDecide onDecide;
};
