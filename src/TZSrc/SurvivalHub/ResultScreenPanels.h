#pragma once
// The display parts the after-run screens (obtained equipment, sell) draw onto their layout
// objects: the status panel's result-screen values (draw-hook words 410 heading, 400 value,
// 401 difference), the technique panel of the item under the cursor (411 heading, 406 names,
// 407 level bars; user value the technique), which as the detail view also takes a cursor over
// the techniques, and the sell screen's part tabs (404 counts, 405 total, 408 highlight, 413
// switch keys).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"

class GAME_CETCObjParam;
class SurvivalPopupHost;
class Survival_KeyManager;
class game_EquipmentData;
struct Survival_Equipment;

// The text of an item's technique in slot 0-2 (name, level, description) in a text-only popup
// that its answer closes; nothing for an empty slot or a technique the tables lack.
void OpenTechniqueTextPopup(SurvivalPopupHost& popups, const game_EquipmentData& tables, const Survival_Equipment& item,
                            uint8_t slot);
// Deletes the scene objects recorded under that name and forgets them.
void DeleteRecordedObjects(std::vector<std::pair<const char*, int32_t>>& created, const char* name);

// The status panel on a result screen's object: mode 0 compares (the compare value shown,
// coloured against the current one), mode 1 shows the current values.
void StatusPanelDrawPart(const SurvivalStatusPanel& panel, const GAME_CETCObjParam& object);

struct ResultTechniqueBlock {
    char names[3][32] = {};  // technique name text ids (empty: no technique)
    SurvivalLevelPips bars[3];
};

class ResultEquipDetailView {
public:
    static constexpr int32_t kHeaderWord = 411, kNameWord = 406, kBarWord = 407;

    ResultEquipDetailView();
    ~ResultEquipDetailView();
    ResultEquipDetailView(const ResultEquipDetailView&) = delete;
    ResultEquipDetailView& operator=(const ResultEquipDetailView&) = delete;

    // The three names and bars; the cursor back to 0.
    void SetContent(const ResultTechniqueBlock& block);
    void Clear() { SetContent(ResultTechniqueBlock{}); }
    // Open over `techniques` (at least 1) rows; mode 0 puts the cursor column lower.
    void Open(std::function<void()> onCloseFn, std::function<void(uint8_t)> onTechniqueFn, uint8_t techniques,
              int32_t cursorMode);
    void Close();
    // Up and down (both ends wrap on a fresh press), decide reports the technique, back closes.
    void Update();
    void DrawPart(const GAME_CETCObjParam& object, bool inactive) const;

    char names[3][32] = {};
    SurvivalLevelPips bars[3];
    uint8_t cursor = 0;
    uint8_t count = 0;
    int32_t open = 0;
    int32_t mode = 1;
    Survival_KeyManager* keys = nullptr;
    std::function<void()> onClose;
    std::function<void(uint8_t)> onTechnique;
};

// The sell screen's part tabs: the held items of each part against 100 a part and 500 in all
// (red past them), the shown part's highlight and the glyphs of the keys that switch it.
class SellPartTabBar {
public:
    static constexpr int32_t kCountWord = 404, kTotalWord = 405, kHighlightWord = 408, kKeysWord = 413;

    void DrawPart(const GAME_CETCObjParam& object, bool detailOpen) const;

    int32_t counts[5] = {};
    uint8_t shownPart = 0;
};
