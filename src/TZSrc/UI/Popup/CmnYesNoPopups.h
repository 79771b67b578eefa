#pragma once
// Popups that ask a yes/no question with two buttons, the negative one first: the general
// confirmation, the in-match retire confirmation and the cost confirmation (an amount
// before and after spending). All three answer 1 when the positive button was decided and
// 0 for the negative one, a cancel or no decision.
#include <cstdint>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

// The keys and answer rule the three share.
class CmnTwoButtonPopup : public CmnPopupController {
public:
    int32_t GetAnswer() const { return m_answer; }
    void UpdateInput() override;
    void UpdateListInput() override;

protected:
    // The cost popup reads the direction keys before decide and cancel.
    virtual bool DirectionKeysFirst() const { return false; }
    int32_t m_answer = 0;

private:
    void MoveHidden(int32_t index);
};

// The message of the yes/no and retire popups and their button labels.
class CmnQuestionPopup : public CmnTwoButtonPopup {
public:
    CmnQuestionPopup();
    void SetMessage(const char* textId, const char* okId, const char* ngId);
    // With lines: `append` adds a line, else the last line is replaced. Without lines the
    // message starts again with this line and the default labels.
    void AddText(const char* textId, bool append);
    void AddPlayerName(const char16_t* name, uint32_t colour, bool append);
    void SetLineValue(int32_t n);
    void SetLineFlag(uint8_t flag);
    game_DisplayText& Message() { return m_message; }
    const char* GetOkId() const { return m_okId; }
    const char* GetNgId() const { return m_ngId; }

protected:
    // Builds the two buttons, the message and the frame for the given layout.
    void BuildQuestion(const char* layout, float buttonY, float messageY, bool drawAbove);
    virtual void OnResetMessage() {}

    char m_okId[64] = {};
    char m_ngId[64] = {};
    game_DisplayText m_message;

private:
    void StartMessage(const char* textId);
};

class YesNoPopupController : public CmnQuestionPopup {
public:
    // The priority flag draws the window above the other popups.
    void SetMessage(const char* textId, const char* okId, const char* ngId, int32_t priority);
    void Build() override;

protected:
    void OnResetMessage() override { m_priority = 0; }

private:
    int32_t m_priority = 0;
};

class PauseRetirePopupController : public CmnQuestionPopup {
public:
    void Build() override;
};

class CostPopupController : public CmnTwoButtonPopup {
public:
    static constexpr float kIconSize = 50.666691f;
    static constexpr uint32_t kLessColour = 0xFF2E85E6u;

    CostPopupController();
    // Clears the message's argument.
    void SetCost(const char* textId, int32_t before, int32_t after);
    // The text id the message's "^s0;" shows (not owned: it must live until the popup is
    // built; null: none).
    void SetMessageArgument(const char* textId) { m_argument = textId; }
    const char* GetMessageArgument() const { return m_argument; }
    void Build() override;
    CCmnPopupTextProperty& MessageProperty() { return m_message; }
    void SetResourceKind(int32_t kind) { m_resourceKind = kind; }

protected:
    bool DirectionKeysFirst() const override { return true; }

private:
    CCmnPopupTextProperty m_message;
    int32_t m_before = 0;
    int32_t m_after = 0;
    game_Sprite m_icons[2];
    int32_t m_resourceKind = 2;
    const char* m_argument = nullptr;
};

} // namespace Scene::Common::UI
