/*
 * Pairs a scrolling list with a toggle popup and gives each frame's update to one of them, chosen
 * by m_open. Create builds both; before it, or after Release, the methods find null pointers and
 * do nothing. Update reports how the popup closed but leaves m_open set, so the owner must call
 * Close before the list moves again.
 */
#include "TZSrc/Profile/ListWithPopup.h"

#include "TZSrc/UI/Popup/CmnTogglePopups.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Profile {

namespace ui = Scene::Common::UI;

ListWithPopup::ListWithPopup() = default;

ListWithPopup::~ListWithPopup() { Release(); }

void ListWithPopup::Create(const ui::ScrollViewParam& layout)
{
    m_list = std::make_unique<ui::game_ElementList>();
    m_list->Create();
    m_list->Setup(layout);
    m_popup = std::make_unique<ui::ToggleButtonPopupController>();
}

void ListWithPopup::Open()
{
    m_open = 1;
    if (m_popup)
        m_popup->Open();
}

ListWithPopup::Step ListWithPopup::Update(bool paused, int32_t pad)
{
    if (!m_open) {
        if (!paused && m_list)
            m_list->Update(pad);
        return Step::kNone;
    }
    if (!m_popup)
        return Step::kNone;
    m_popup->Update();
    if (m_popup->IsShowing())
        return Step::kNone;
    // Reported again on each later Update until Close or a new Open, because nothing here clears
    // m_open.
    return m_popup->GetAnswer() == 1 ? Step::kAccepted : Step::kDismissed;
}

void ListWithPopup::ClearRows()
{
    if (!m_list)
        return;
    m_list->Clear();
    m_list->ResetScroll();
    m_list->ResetCursor();
}

void ListWithPopup::Draw(float x, float y, float shiftX, float shiftY, float depth, float alpha, int32_t layer)
{
    if (!m_list)
        return;
    // The product is truncated, so 0.5 gives 127. The mask keeps the low byte and does not clamp,
    // which is why alpha has to stay within 0..1.
    m_list->SetAlpha(uint8_t(uint32_t(int32_t(alpha * 255.0f)) & 0xFFu));
    m_list->DrawOffset(x - shiftX, y - shiftY, depth, layer);
}

ui::game_ElementBase* ListWithPopup::CurrentElement() const
{
    return m_list ? m_list->GetCurrentElement() : nullptr;
}

void ListWithPopup::SelectCurrentRow()
{
    if (ui::game_ElementBase* row = CurrentElement())
        row->SetSelect(true);
}

void ListWithPopup::ReleasePopupWindow()
{
    if (m_popup)
        m_popup->ReleaseWindow();
}

void ListWithPopup::Release()
{
    if (m_list) {
        // The rows are deleted while the list that holds them still exists.
        m_list->DeleteElements();
        m_list->Destroy();
        m_list.reset();
    }
    if (m_popup) {
        m_popup->ReleaseWindow();
        m_popup.reset();
    }
}

// Reads tab 0 alone. Buttons {off, on, on} give 1; a group index past the end gives -1, the same
// as a group with nothing on.
int32_t FirstOnInGroup(const ui::ToggleButtonPopupController& popup, size_t group)
{
    const ui::ToggleValues& values = popup.GetValues();
    if (!values.empty() && group < values[0].size())
        for (size_t i = 0; i < values[0][group].size(); ++i)
            if (values[0][group][i])
                return int32_t(i);
    return -1;
}

} // namespace Scene::Profile
