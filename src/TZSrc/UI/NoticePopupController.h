#pragma once
// The notice popup the start-up shows while it waits (a common popup of the UI framework).
// The UI framework installs the popup with SetNoticePopupMaker; until then the popup never
// opens, so whoever waits for it to close goes on at once.
#include <cstdint>
#include <memory>
#include <string>

class INoticePopup {
public:
    virtual ~INoticePopup() = default;
    // NoticePopupController::SetMessage: text id, the extra item's text id (layout 1) and
    // the layout (0 or 1).
    virtual void SetMessage(const char* textId, const char* secondTextId, int32_t layout) = 0;
    // CmnPopupController::Open: takes a free window of the popup pool and starts opening it.
    virtual void Open() = 0;
    // CmnPopupController::Update: the per-frame step while opening or open.
    virtual void Update() = 0;
    // CmnPopupWindow::IsOpen and IsOpening.
    virtual bool IsOpen() const = 0;
    virtual bool IsOpening() const = 0;
};

// Makes a new popup; nullptr restores the inert one.
void SetNoticePopupMaker(INoticePopup* (*maker)());

class NoticePopupController {
public:
    NoticePopupController();
    ~NoticePopupController(); // releases the popup
    NoticePopupController(const NoticePopupController&) = delete;
    NoticePopupController& operator=(const NoticePopupController&) = delete;

    void SetMessage(const char* textId, const char* secondTextId, int32_t layout);
    void Open();
    void Update();
    bool IsOpen() const;
    bool IsOpening() const;
    // The text id last set (for diagnostics and tests).
    const std::string& GetTextId() const { return m_textId; }

private:
    std::unique_ptr<INoticePopup> m_popup;
    std::string m_textId;
};
