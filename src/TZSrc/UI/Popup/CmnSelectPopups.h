#pragma once
// Popups that offer a vertical list of choices and answer with the chosen index (-1 when
// nothing was chosen): the select popup (a message over up to 4 choices), the pause menu
// (a title and up to 5 choices whose description follows the cursor) and the result menu
// (a title, up to 4 choices with descriptions and a countdown that decides by itself).
// Select and pause have an optional cancel choice that the cancel key picks directly. A
// choice past the popup's capacity is refused with a report naming the popup.
#include <cstdint>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_TextWidgets.h"
#include "TZSrc/UI/game_TimerUI.h"

namespace Scene::Common::UI {

class CCmnPopupTextItem;

struct CmnPopupChoice {
    char textId[64] = {};
    int32_t kind = 0;      // 0 normal, 2 the cancel choice
    int32_t icon = 109;    // 109 no glyph, 2 the cancel glyph
    char descriptionId[64] = {};
};

// The answer word and the cancel choice the list popups share.
class CmnChoicePopup : public CmnPopupController {
public:
    // The chosen index, or -1 when nothing was chosen.
    int32_t GetAnswer() const { return m_answer; }
    int32_t GetCancelIndex() const { return m_cancelIndex; }

protected:
    // Decide answers the cursor; cancel (with a cancel choice) picks that choice. Whether
    // either happened.
    bool DecideOrCancel();
    void Cancel(bool showCursor);

    int32_t m_answer = -1;
    int32_t m_cancelIndex = -1;
};

class SelectPopupController : public CmnChoicePopup {
public:
    static constexpr int32_t kMaxChoices = 4;

    SelectPopupController();
    // False (and a report) when the popup holds its 4 choices already.
    bool AddItem(const char* textId);
    bool AddCancelItem(const char* textId);
    void ClearItems();
    void SetMessage(const char* textId, bool refresh);
    void Build() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    int32_t GetItemCount() const { return m_count; }
    game_LocalizedText& MessageText() { return m_messageText; }

private:
    bool Append(const char* textId, int32_t kind, int32_t icon);

    CCmnPopupTextProperty m_message;
    CmnPopupChoice m_choices[kMaxChoices];
    int32_t m_count = 0;
    game_LocalizedText m_messageText;
};

class PausePopupController : public CmnChoicePopup {
public:
    static constexpr int32_t kMaxChoices = 5;

    PausePopupController() = default;
    bool AddItem(const char* textId, const char* descriptionId);
    bool AddCancelItem(const char* textId, const char* descriptionId);
    void ClearItems();
    void SetTitle(const char* textId, int32_t value);
    void Build() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    int32_t GetItemCount() const { return m_count; }
    CCmnPopupTextItem* GetDescriptionItem() const { return m_description; }

private:
    bool Append(const char* textId, const char* descriptionId, int32_t kind, int32_t icon);
    void ShowDescription();

    char m_titleId[64] = {};
    int32_t m_titleValue = 0;
    CmnPopupChoice m_choices[kMaxChoices];
    int32_t m_count = 0;
    CCmnPopupTextItem* m_description = nullptr;
};

class ResultPopupController : public CmnChoicePopup {
public:
    static constexpr int32_t kMaxChoices = 4;

    ResultPopupController() = default;
    bool AddItem(const char* textId, const char* descriptionId);
    void ClearItems();
    void SetTitle(const char* textId);
    void SetTimer(int32_t frames);
    void ClearTimer();
    void SetTimeoutChoice(int32_t index) { m_timeoutChoice = index; }
    void Build() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    int32_t GetRemainingFrames() const { return m_remaining; }
    int32_t GetItemCount() const { return m_count; }
    game_TimerUI& Timer() { return m_timer; }
    CCmnPopupTextItem* GetDescriptionItem() const { return m_description; }

private:
    void ShowDescription();
    // The countdown; true when it decided or closed the popup this frame.
    bool CountDown();
    void Keys();

    int32_t m_timeoutChoice = -1;
    int32_t m_remaining = 0;
    int32_t m_total = 0;
    char m_titleId[64] = {};
    CmnPopupChoice m_choices[kMaxChoices];
    int32_t m_count = 0;
    CCmnPopupTextItem* m_description = nullptr;
    game_TimerUI m_timer;
};

} // namespace Scene::Common::UI
