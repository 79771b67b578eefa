#pragma once
// The main menu's widgets: the tab bar with its three tab items, the four entry buttons
// with their icons (and the manager that lays them out per tab), the image display with
// the selected entry's thumbnail or movie, and the news button. Lengths are in the
// 1280 x 720 UI space (authored for 1920 x 1080, stored at 2/3).
//
// The widgets only name their animations: "MainMenuTabItem", "MainMenuButton" and
// "MainMenuButtonIcon" of the menu's UI animation package. A button's look follows the
// string events of its animations ("on", "off", "disabled_on", "disabled_off").
#include <cstdint>
#include <vector>

#include "TZSrc/UI/game_MovieBackground.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace plat::math {
struct Matrix;
}

namespace Scene::Common::UI {
class UIObjectAnimationManager;
}

namespace Scene::VantoMainMenu {
struct MainMenuTabRecord;
}

namespace Scene::VantoMainMenu::UI {

using Common::UI::game_CommonIcon;
using Common::UI::game_LocalizedText;
using Common::UI::game_SliceSprite;
using Common::UI::game_Sprite;
using Common::UI::game_UIObject;
using Common::UI::UIClipTable;
using Common::UI::UIObjectAnimationManager;

class game_VantoMainMenuTabItem : public game_UIObject {
public:
    game_VantoMainMenuTabItem() { game_VantoMainMenuTabItem::Initialize(true); }
    void Initialize(bool clearName) override;
    // Depth and layer as the base; recursive, the two texts then draw 0.01 nearer.
    void SetDepth(float depth, int32_t layer, bool recursive) override;

    void Setup(int32_t tab, const UIClipTable& list);
    // Plays "<tab name>_in" when selected, "<tab name>_default" otherwise.
    void SetSelected(bool selected);
    const MainMenuTabRecord* GetRecord() const { return m_record; }
    game_Sprite& OffText() { return m_offText; }
    game_Sprite& OnText() { return m_onText; }

private:
    const MainMenuTabRecord* m_record = nullptr;
    game_UIObject m_off, m_on;
    game_SliceSprite m_offBg;
    game_Sprite m_offIcon, m_offText;
    game_Sprite m_onBg, m_onIcon, m_onText;
    game_UIObject m_efRoot;
    game_Sprite m_ef[4];
};

class game_VantoMainMenuTab : public game_UIObject {
public:
    game_VantoMainMenuTab() { game_VantoMainMenuTab::Initialize(true); }
    void Initialize(bool clearName) override;
    void Setup(const UIObjectAnimationManager& animations);
    void Select(int32_t tab);
    game_VantoMainMenuTabItem& Item(int32_t tab) { return m_items[tab]; }
    game_CommonIcon& LeftIcon() { return m_lb; }
    game_CommonIcon& RightIcon() { return m_rb; }

private:
    game_CommonIcon m_lb;
    game_VantoMainMenuTabItem m_items[3];
    game_CommonIcon m_rb;
    game_Sprite m_line02, m_line01;
};

class game_VantoMainMenuButtonIcon : public game_UIObject {
public:
    game_VantoMainMenuButtonIcon() { game_VantoMainMenuButtonIcon::Initialize(true); }
    void Initialize(bool clearName) override;
    // Plays the icon's animation named by the event text.
    void OnAnimationEvent(float value, const char* text) override;
    void Setup(const UIClipTable& list);
    void SetEntry(int32_t entry);
    game_Sprite& IconOn() { return m_on; }
    game_Sprite& IconOff() { return m_off; }

private:
    game_Sprite m_on, m_off;
};

class game_VantoMainMenuButton : public game_UIObject {
public:
    game_VantoMainMenuButton() { game_VantoMainMenuButton::Initialize(true); }
    static constexpr uint32_t kTextSelected = 0xFFFFFFFFu;
    static constexpr uint32_t kTextPlain = 0xFF794016u;
    static constexpr uint32_t kTextLocked = 0xFF3C200Bu;

    void Initialize(bool clearName) override;
    void OnAnimationEvent(float value, const char* text) override;
    void Setup(const UIClipTable& buttonList, const UIClipTable& iconList, int32_t textLanguage);
    void SetEntry(int32_t entry);
    void SetLook(bool selected, bool locked);

    int32_t GetEntry() const { return m_entry; }
    bool IsSelected() const { return m_selected != 0; }
    bool IsLocked() const { return m_locked != 0; }
    void SetLocked(bool locked) { m_locked = locked ? 1 : 0; }
    game_SliceSprite& Button() { return m_button; }
    game_LocalizedText& Text() { return m_text; }
    game_Sprite& Lock() { return m_lock; }
    game_VantoMainMenuButtonIcon& Icon() { return m_icon; }

private:
    void ShowLook(bool selected, bool locked);

    game_SliceSprite m_button;
    game_LocalizedText m_text;
    game_SliceSprite m_frame;
    game_Sprite m_lock;
    game_VantoMainMenuButtonIcon m_icon;
    int32_t m_entry = 0;
    uint8_t m_selected = 0;
    uint8_t m_locked = 0;
};

// Plays MainMenuButtonAnimNames[kind] on the button; kind 0 plays nothing.
void PlayMainMenuButtonAnim(game_VantoMainMenuButton& button, int32_t kind);

class game_VantoMainMenuMenuButtonManager {
public:
    static constexpr int32_t kButtons = 4;
    static constexpr int32_t kLayer = 139;

    virtual ~game_VantoMainMenuMenuButtonManager() = default;
    void Setup(const UIObjectAnimationManager& animations);
    // Shows one button per entry of the list, "in" on the current entry and "out" on the
    // others ("disabledin" and "disabledout" for a locked entry).
    void Layout(const std::vector<int32_t>& list, int32_t currentEntry);
    // The first button holding the entry plays the kind (locked: 1 becomes 3, 2 and 7
    // become 4); nothing when no button holds it.
    void PlayAnim(int32_t entry, int32_t kind);
    // Some shown button runs an animation that does not loop and has not ended.
    bool IsAnimating() const;
    void Update();
    void Draw(const plat::math::Matrix& matrix, float alpha, float depth, int32_t layer);
    game_VantoMainMenuButton& Button(int32_t i) { return m_buttons[i]; }

private:
    game_VantoMainMenuButton m_buttons[kButtons];
};

class game_VantoMainMenuImageDisplay : public game_UIObject {
public:
    enum Mode : int32_t { kModeStill = 0, kModeMovie = 1 };
    enum Phase : int32_t { kPhaseWaiting = 0, kPhaseReady = 1, kPhaseShowing = 2 };

    game_VantoMainMenuImageDisplay();
    void Initialize(bool clearName) override;
    // Mode 1 only: the movie steps; the movie replaces the thumbnail on the update after it
    // became ready.
    void Update() override;

    void Show(int32_t entry);
    void SetOverlay(const char* image, float offsetX, float offsetY);
    void SetArea(float width, float height);
    void AddMovies(const std::vector<const char*>& names);

    int32_t GetMode() const { return m_mode; }
    int32_t GetPhase() const { return m_phase; }
    game_Sprite& Thumbnail() { return m_thumbnail; }
    game_Sprite& Movie() { return m_movie; }
    game_Sprite& Overlay() { return m_overlay; }
    Common::UI::game_MovieBackground& MovieBackground() { return m_background; }

private:
    game_Sprite m_thumbnail, m_movie, m_overlay;
    Common::UI::game_MovieBackground m_background;
    int32_t m_mode = kModeStill;
    int32_t m_phase = kPhaseWaiting;
    float m_overlayOffset[2] = {};
};

class game_VantoMainMenuNewsButton : public game_UIObject {
public:
    game_VantoMainMenuNewsButton() { game_VantoMainMenuNewsButton::Initialize(true); }
    void Initialize(bool clearName) override;
    void Setup();
    game_Sprite& Icon() { return m_icon; }
    game_CommonIcon& GuideIcon() { return m_guideIcon; }

private:
    game_Sprite m_icon;
    game_CommonIcon m_guideIcon;
};

} // namespace Scene::VantoMainMenu::UI
