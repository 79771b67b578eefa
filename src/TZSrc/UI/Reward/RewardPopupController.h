#pragma once
// The reward popup: shows something the player has just received over one OK button.
// Resources and items appear in a revealing list above the resource panel (layout
// "ResourcePopup1"); a joining character, a newly opened club room or a club-room
// character unlock appear with a burst of light (layout "ScoutPopup"). The screen (or the
// reward sequence) calls one text setter, then one set-up, then Open, and Update every
// frame; the popup has no answer and ends when its button is decided, which it takes only
// once the display has finished its show.
#include <cstdint>
#include <functional>
#include <memory>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/Reward/RewardAcquireSequence.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::Object::Character {
class UICharacter;
}

namespace Scene::Common::UI {

class game_RewardDisplayBase;

// The popup's text lines: segments at size 40 in the popup colour or highlighted.
class game_RewardTextDisplay : public game_DisplayText {
public:
    static constexpr float kLineSpacing = 16.0f;

    bool HasLines() const { return GetItemCount() > 0; }
};

class RewardPopupController : public CmnPopupController, public IRewardPopup {
public:
    // Title x, title y, text y, text offset, display y, button y offset.
    struct Rect {
        float titleX, titleY, textY, textOffset, displayY, buttonY;
    };

    RewardPopupController();
    ~RewardPopupController() override;

    // Texts.
    void ClearText() override;
    void SetScoutText(int32_t characterId) override;
    void SetOpenText();
    void SetDunexUnlockText();

    // Displays; each drops the display and callbacks of the set-up before.
    void SetupResourceGet(const RewardDisplayList& list) override;
    void SetupScoutCharacter(int32_t characterId,
                             Object::Character::UICharacterCosplayable* character) override;
    void SetupContentPlayable();
    void SetupDunexUnlock(Object::Character::UICharacter* character);

    void Build() override;
    void OnOpened() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    // The sequence's side.
    bool OpenPopup() override;
    bool HasLiveWindow() const override { return IsShowing(); }
    bool IsWindowShown() const override;
    void UpdatePopup() override { Update(); }
    void DecidePopup() override { DecideCurrentItem(); }
    void SetPlacementOffset(float x, float y) override;
    float GetPlacementOffsetX() const { return m_placementOffset[0]; }
    float GetPlacementOffsetY() const { return m_placementOffset[1]; }

    const char* GetLayoutName() const { return m_layoutName; }
    const CCmnPopupTextProperty& GetHeader() const { return m_message; }
    game_RewardDisplayBase* GetDisplay() const { return m_display.get(); }
    game_RewardTextDisplay& Text() { return m_text; }
    const Rect& GetRect(bool withLines) const { return withLines ? m_rectA : m_rectB; }

private:
    void DropDisplay();
    void SetLayout(const char* layout, const char* header);
    void SetRects(const Rect& rect, bool adjustForLanguage);

    CCmnPopupTextProperty m_message;
    char m_buttonId[64] = {};
    char m_layoutName[32] = {};
    std::unique_ptr<game_RewardDisplayBase> m_display;
    std::function<void(int32_t)> m_closedCursor;
    std::function<void(int32_t)> m_openCursor;
    game_RewardTextDisplay m_text;
    Rect m_rectA{};
    Rect m_rectB{};
    float m_placementOffset[2] = {};
};

} // namespace Scene::Common::UI
