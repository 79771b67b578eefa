#pragma once
// Popups that show a message with at most one button: the notice (with a button, the
// save-warning variant with a footer guide, or no button at all), the titled error notice
// and the waiting popup. None answers anything: the screen only learns that it closed.
#include <cstdint>
#include <memory>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"
#include "TZSrc/UI/Popup/CmnPopupController.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Common::UI {

// The footer guide row under the save-warning notice, faded in and out with the popup.
class ExtraFooter : public game_UIObject {
public:
    ExtraFooter();
    void Initialize(bool clearName) override;
    void Update() override;
    void Draw(const plat::math::Matrix& world, uint32_t colour) override;
    void PlayInAnimation() { PlayAnimation("in"); }
    void PlayOutAnimation() { PlayAnimation("out"); }
    game_MenuFooter& Footer() { return m_footer; }

private:
    game_MenuFooter m_footer;
};

// The keys of a popup with one button: decide decides it (or, while the cursor is hidden,
// shows the cursor); the direction keys move among the rows.
class CmnOneButtonPopup : public CmnPopupController {
protected:
    void OneButtonListKeys();
    void OneButtonKeys();
};

class NoticePopupController : public CmnOneButtonPopup {
public:
    enum Kind : int32_t { kKindButton = 0, kKindSaveAttention = 1, kKindNoButton = 2 };

    NoticePopupController();
    ~NoticePopupController() override;

    void SetMessage(const char* messageId, const char* buttonId, int32_t kind);
    // The message's inserted text id (not owned; null none) and number, after SetMessage.
    void SetMessageArguments(const char* insertedText, int32_t number);
    void Build() override;
    void BeginOpen() override;
    void BeginClose() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    int32_t GetKind() const { return m_kind; }
    ExtraFooter* GetFooter() const { return m_footer.get(); }
    game_LocalizedText& MessageText() { return m_messageText; }

private:
    bool TakesKeys() const;

    int32_t m_kind = kKindButton;
    CCmnPopupTextProperty m_message;
    char m_buttonId[64] = {};
    game_LocalizedText m_messageText;
    std::unique_ptr<ExtraFooter> m_footer;
};

class ErrorNoticePopupController : public CmnOneButtonPopup {
public:
    ErrorNoticePopupController() = default;

    void SetMessage(const char* titleId, const char* messageId, const char* buttonId, const char* extraId);
    void Build() override;
    void UpdateInput() override;
    void UpdateListInput() override;

private:
    CCmnPopupTextProperty m_title;
    CCmnPopupTextProperty m_message;
    CCmnPopupTextProperty m_extra;
    char m_buttonId[64] = {};
};

class TaskWaitPopupController : public CmnPopupController {
public:
    TaskWaitPopupController() = default;

    void SetMessage(const char* titleId, const char* messageId, const char* buttonId, int32_t hostFlag,
                    int32_t number);
    // Only while the window is open: the title and message again, the message with `n`.
    void SetNumber(int32_t n);
    void Build() override;
    void UpdateInput() override;
    void UpdateListInput() override;

    bool HasButton() const { return m_hasButton != 0; }

private:
    int32_t m_hasButton = 0;
    int32_t m_hostFlag = 0;
    CCmnPopupTextProperty m_title;
    CCmnPopupTextProperty m_message;
    int32_t m_titleIndex = -1;
    int32_t m_messageIndex = -1;
    char m_buttonId[64] = {};
};

} // namespace Scene::Common::UI
