#pragma once
// The row of four game-type tabs above the skill panels: Run, Basket, Dodge and Didaz from
// left to right, each with its icon; the selected tab highlights from its 5th update on and
// is crowned by a balloon with the game's name that pops up in 15 updates (past full size,
// then settling) and fades in 5 when the tab is left. L1/R1 glyphs stand at both ends.
//
// A tab's own game type numbers its icon and title: 0 race, 1 dodgeball, 2 basketball,
// 3 eating race (the row holds them in the order 0, 2, 1, 3).
#include <cstdint>

namespace Scene::CharaMenu {

class game_FerroluneMenuGameTab {
public:
    static constexpr int32_t kPopUpdates = 15;
    static constexpr int32_t kFadeUpdates = 5;

    void Setup(int32_t type);
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;

    bool IsClosing() const { return closeCounter != -1; }
    static const char* TitleTextId(int32_t gameType);

    int32_t gameType = 0;
    int32_t selected = 0;
    int32_t highlight = 0;
    int32_t wasSelected = 0;
    int32_t showTitle = 0;
    int32_t openCounter = -1;
    float titleScaleX = 1.0f, titleScaleY = 1.0f;
    float openAlpha = 1.0f;
    int32_t bounceCounter = -1;   // an owner may start a second pop by setting 1
    int32_t closeCounter = -1;
    float closeAlpha = 1.0f;

private:
    // One step of a pop counter (1..15): the scales, the open alpha when asked, the
    // highlight on its 5th step; then the counter grows and ends after 15.
    void StepPop(int32_t* counter, bool setsAlpha);
};

class game_FerroluneMenuGameTabRow {
public:
    static constexpr int32_t kTabs = 4;
    static constexpr uint32_t kDimColour = 0x4C48404Du;

    game_FerroluneMenuGameTabRow() = default;
    ~game_FerroluneMenuGameTabRow();
    game_FerroluneMenuGameTabRow(const game_FerroluneMenuGameTabRow&) = delete;
    game_FerroluneMenuGameTabRow& operator=(const game_FerroluneMenuGameTabRow&) = delete;

    // Not dimmed; the four tabs made with the game types 0, 2, 1, 3.
    void Setup();
    // An index outside 0..3 changes nothing.
    void SetSelected(int32_t index, bool flag);
    void Update();
    void Draw(float x, float y, float depth, int32_t layer) const;
    void Release();

    int32_t dimmed = 0;
    game_FerroluneMenuGameTab* tabs[kTabs] = {};
};

} // namespace Scene::CharaMenu
