/*
 * Forwards popup calls to an object from the installed maker, or to an inert one, so the methods
 * below need no null test.
 */
#include "TZSrc/UI/NoticePopupController.h"

namespace {

class InertPopup final : public INoticePopup {
public:
    void SetMessage(const char*, const char*, int32_t) override {}
    void Open() override {}
    void Update() override {}
    bool IsOpen() const override { return false; }
    bool IsOpening() const override { return false; }
};

INoticePopup* (*g_maker)() = nullptr;

} // namespace

// Affects only controllers constructed afterwards; an existing one keeps its popup.
void SetNoticePopupMaker(INoticePopup* (*maker)()) { g_maker = maker; }

NoticePopupController::NoticePopupController()
{
    INoticePopup* made = g_maker ? g_maker() : nullptr;
    m_popup.reset(made ? made : new InertPopup);
}

NoticePopupController::~NoticePopupController() = default;

void NoticePopupController::SetMessage(const char* textId, const char* secondTextId, int32_t layout)
{
    // A std::string cannot be built from null, so a null id is stored as empty, while the popup
    // gets the pointer as passed.
    m_textId = textId ? textId : "";
    m_popup->SetMessage(textId, secondTextId, layout);
}

void NoticePopupController::Open() { m_popup->Open(); }
void NoticePopupController::Update() { m_popup->Update(); }
bool NoticePopupController::IsOpen() const { return m_popup->IsOpen(); }
bool NoticePopupController::IsOpening() const { return m_popup->IsOpening(); }
