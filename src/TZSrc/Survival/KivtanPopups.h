#pragma once
// The survival run's popups and their host. The host (PopupHost, the HUD's popup content)
// shows one popup at a time: the level-up choice (kind 1), the treasure reveal (kind 2), the
// pause (3) and the result (4, KivtanRunPopups.h). The in-game scene
// shows the window and the dimming with its two popup objects, steps the host while its
// window is open, closes the window once the host reports its popup finished and then
// closes the host. The host keeps the key-guide bar each popup fills.
//
// OverlapPopup and PopupCursorAnim are the small pieces of the popups that open over a
// popup: a window with its own dimming that grows and fades in 20 frames each way, and the
// fade and double blink of a selection cursor.
//
// Layout: design pixels of a 1920 x 1080 layout times 0.666667 added to the drawing origin
// (the popup content object's point on the 1280 x 720 screen); images centred unless said.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Survival/KivtanRewards.h"
#include "TZSrc/Survival/SurvivalHudServices.h"

namespace Scene::Common::UI {
class game_MenuFooter;
}

namespace Scene::MainGame::Kivtan::ETC {

using Scene::Common::UI::game_MenuFooter;

// Menu keys of the popups (pad 0).
enum PopupKey : int32_t {
    kKeyDecide = 1,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeySkip = 11,
};
enum PopupKind : int32_t { kPopupNone = 0, kPopupLevelUp = 1, kPopupTreasure = 2, kPopupPause = 3, kPopupResult = 4 };

// How the popups draw (through the HUD's painter): `colour` with the alpha (0..1) as its
// alpha channel; an image centred at its texel size times the scale (nothing for a null
// name); a survival text (vertical alignment 0 top, 1 middle; horizontal 0 left, 1 centre,
// 2 right; a wrap width in characters, 0 none), of size 40 and vertically centred in the
// short form; the title plate: "cmn_black.hip" stretched over a width x 72 box at design y
// -341 and the title image at -354.
uint32_t PopupWithAlpha(uint32_t colour, float alpha);
void PopupImage(const char* name, float x, float y, float depth, int32_t layer, uint32_t colour, float scale);
void PopupSizedText(const char* id, const std::u16string* value, int32_t number, float x, float y, float depth,
                    int32_t layer, uint32_t colour, float size, int32_t verticalAlign, int32_t horizontalAlign, int32_t wrap);
void PopupText(const char* id, const std::u16string* value, int32_t number, float x, float y, float depth, int32_t layer,
               uint32_t colour, int32_t horizontalAlign, int32_t wrap = 0);
void PopupTitlePlate(const char* title, float width, float x, float y, float depth, int32_t layer, uint32_t white);

class OverlapPopup {
public:
    enum State : int32_t {
        kClosed = 0,
        kDimmingIn = 1,
        kGrowing = 2,
        kFadingIn = 3,
        kOpen = 4,
        kFadingOut = 5,
        kShrinking = 6,
        kDimmingOut = 7,
    };
    virtual ~OverlapPopup() = default;
    // Everything at 0, the dimming starts, then the content's own opening.
    void Open();
    // From any state: the content fades out, the window shrinks, the dimming goes.
    void Close();
    // One frame of the states (the owner calls it while the popup is not closed).
    void Update();
    // The dimming over the screen, the window (once 64 design pixels high) and the content.
    void Draw(float x, float y, float depth, int32_t layer);

    int32_t state = kClosed;
    float windowScale = 0.0f;
    float dim = 0.0f;
    float contentAlpha = 0.0f;
    int32_t counter = 0;

protected:
    virtual void OnOpen() = 0;
    virtual void UpdateContent() = 0;
    virtual void DrawContent(float x, float y, float depth, int32_t layer, float alpha) = 0;

private:
    void Next();
};

class PopupCursorAnim {
public:
    enum Mode : int32_t { kFadeIn = 0, kFadeOut = 1, kDoubleBlink = 2 };
    virtual ~PopupCursorAnim() = default;
    // The counter and colour start again; the alpha keeps its value.
    void SetMode(int32_t m);
    void Update();

    int32_t mode = kFadeIn;
    float alpha = 0.0f;
    int32_t counter = 0;
    uint32_t colour = 0;
};

// A list of rewards with its cursor.
class ChoiceListCursor {
public:
    using ChangeCallback = void (*)(int32_t oldIndex, int32_t newIndex);
    explicit ChoiceListCursor(int32_t step) : pageStep(step) {}

    int32_t GetCount() const { return static_cast<int32_t>(list.size()); }
    // Wrapped into the list (wrap on) or clamped to it; no callback.
    void SetIndex(int32_t i);
    // By delta as SetIndex does; the callback hears of a change.
    void Move(int32_t delta);
    // The direction keys of pad 0; whether the index changed.
    bool HandleInput();

    int32_t pageStep = 0;
    int32_t wrap = 0;
    int32_t orientation = 0;  // 0 vertical, 1 horizontal
    int32_t pageJump = 0;
    std::vector<RewardChoice> list;
    int32_t index = 0;
    ChangeCallback onChange = nullptr;

private:
    int32_t Fit(int32_t i) const;
};

class LevelUpPopupContent {
public:
    static constexpr int32_t kChoices = 3;
    virtual ~LevelUpPopupContent() = default;
    // A fresh list of three choices: the run's weapon candidates first, items for the rest.
    void Open();
    void Update();
    bool IsFinished() const { return decided != 0 || skipped != 0; }
    // The choice at the cursor given to the run, unless skipped.
    void Apply(game_KivtanETCController* ui);
    void Draw(float x, float y, float depth, int32_t layer, float alpha) const;

    ChoiceListCursor cursor{5};
    int32_t decided = 0;
    int32_t skipsLeft = 1;   // for the whole run: the content lives as long as the HUD
    int32_t skipsTotal = 1;
    int32_t skipped = 0;
    int32_t skipFocus = 0;

private:
    void Skip();
};

class TreasurePopupContent {
public:
    static constexpr int32_t kJingleFrame = 15, kRevealFrame = 690;
    explicit TreasurePopupContent(game_MenuFooter* guide) : keyGuide(guide) {}
    virtual ~TreasurePopupContent() = default;
    // Levels 1..3: the prize and 2 x level - 1 rewards rolled and given to the run at once,
    // the music down and the jingle's slot up. Any other level: nothing.
    void Open(int32_t treasureLevel);
    void AddProgress(float step);
    void Update();
    bool IsFinished() const;
    // The rewards' HUD effects (time bonus texts, the heal flash), the jingle stopped and
    // the music restored.
    void Close(game_KivtanETCController* ui);
    void Draw(float x, float y, float depth, int32_t layer, float alpha) const;

    game_MenuFooter* keyGuide = nullptr;
    std::vector<RewardChoice> rewards;
    int32_t money = 0;
    float progress = 0.0f;
    int32_t level = 0;
    int32_t frame = 0;
    int32_t revealed = 0;
    int32_t skippedThisFrame = 0;
};

class PausePopupContent;
class ResultPopupContent;

// The HUD's popup content: the host of the survival popups.
class PopupHost : public game_KivtanIngamePopupContent {
public:
    explicit PopupHost(game_KivtanETCController* ui);
    ~PopupHost() override;

    void Open(int32_t kind, int32_t argument) override;
    void Update() override;
    bool IsFinished() const override;
    void Close() override;
    int32_t GetKind() const override { return kind; }
    // The treasure's reveal has ended (the scene ends the box's presentation then).
    bool IsTreasureFinished() const override { return treasure->revealed != 0; }
    void Draw(float x, float y, float depth, int32_t layer, float alpha) override;
    bool IsRetireConfirmed() const override;
    void SetResultFirstClear() override;
    void SetResultRankUp(int32_t before, int32_t after) override;
    // For the match trace: " | popup KIND" and, while a popup shows, its rewards
    // (" offered K/L/V ..." or " prize M rewards K/L/V ..."; the pause's " page P selection
    // S result R"; the result's " state S").
    void AppendTrace(std::string& out) const;

    int32_t kind = kPopupNone;
    std::unique_ptr<LevelUpPopupContent> levelUp;
    std::unique_ptr<TreasurePopupContent> treasure;
    std::unique_ptr<game_MenuFooter> keyGuide;
    std::unique_ptr<PausePopupContent> pause;
    std::unique_ptr<ResultPopupContent> result;

private:
    game_KivtanETCController* m_ui = nullptr;
};

} // namespace Scene::MainGame::Kivtan::ETC
