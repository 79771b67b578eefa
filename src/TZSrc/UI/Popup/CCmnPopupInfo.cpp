/*
 * Holds what one popup shows: up to four text lines handed out by index, a button array made anew
 * for each popup and handed out in order, and a root node for extra UI. Counters mark what is in
 * use, so a text index is good until ResetTexts, and a pointer from NextButton until the next
 * CreateButtons or ClearButtons. Text goes in either directly or from a text property.
 */
#include "TZSrc/UI/Popup/CCmnPopupInfo.h"

#include <algorithm>
#include <iterator>

#include "TZSrc/UI/Popup/CCmnPopupTextProperty.h"

namespace Scene::Common::UI {

namespace {
constexpr const char* kRootName = "ExtraUIRoot";
} // namespace

void CCmnExtraUIRoot::Draw(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha)
{
    SetDepth(depth, layer, true);
    DrawTree(&matrix, alpha);
}

bool CCmnPopupButtonItem::IsAnimating()
{
    return GetCurrentClip() != nullptr && GetAnimationFrame() < GetAnimationLength();
}

int32_t CCmnPopupButtonItem::GetAnswer()
{
    // Types other than 1 and 2 are no answer: a button of type 3 reports 0.
    const int32_t type = GetType();
    return type == 1 || type == 2 ? type : 0;
}

void CCmnPopupTextItem::Reset()
{
    m_text.Initialize(true);
    m_text.SetColour(kDefaultColour);
    m_text.SetLineHeight(kDefaultLineHeight);
}

void CCmnPopupTextItem::ApplyPropertyTo(game_LocalizedText& text, const CCmnPopupTextProperty& property)
{
    // The text layer shows format word 0 as the number ("^d;"); its style bits stay the
    // text's own, so no number can switch on wrapping or a colour style.
    int32_t words[5];
    // The words are changed in a copy, as the property is const. With words {7, 0, 0, 0, 0}, a
    // value of 12 puts 12 in front, while a value of 0 leaves the 7.
    std::copy(std::begin(property.formatWords), std::end(property.formatWords), words);
    if (property.value != 0)
        words[0] = property.value;
    text.SetIsTextId(property.flag != 0);
    text.SetFormatArgs(words);
    text.SetFormatText(0, property.insertedText);
    // Comes last, so that the text is measured with the flag, words and inserted id in place.
    text.SetTextID(property.textId, true);
}

void CCmnPopupTextItem::SetText(const char* text, int32_t style, int32_t isId)
{
    m_text.SetIsTextId(isId != 0);
    m_text.SetStyle(style);
    m_text.SetTextID(text ? text : "", true);
}

void CCmnPopupTextItem::FitToText()
{
    const UIPoint size = m_text.Measure();
    m_text.SetSize(size.x, size.y);
}

void CCmnPopupTextItem::Draw(const plat::math::Matrix& matrix, float depth, int32_t layer, float alpha)
{
    m_text.SetDepth(depth, layer, false);
    m_text.DrawTree(&matrix, alpha);
}

CCmnPopupInfo::CCmnPopupInfo() { ResetRoot(); }

CCmnPopupInfo::~CCmnPopupInfo() = default;

void CCmnPopupInfo::ResetRoot()
{
    m_root.Initialize(true);
    m_root.SetName(kRootName, 0);
}

void CCmnPopupInfo::Reset()
{
    ResetTexts();
    flags = 0;
    requestedWidth = 0.0f;
    requestedHeight = 0.0f;
    ClearButtons();
    ResetRoot();
}

void CCmnPopupInfo::ResetTexts()
{
    for (CCmnPopupTextItem& text : m_texts)
        text.Reset();
    m_textCount = 0;
}

void CCmnPopupInfo::CreateButtons(int32_t count)
{
    // Clearing old buttons empties the whole root, extra UI included, so a popup attaches its own
    // nodes after this call.
    ClearButtons();
    if (count <= 0)
        return;
    m_buttons = std::make_unique<CCmnPopupButtonItem[]>(size_t(count));
    m_buttonCapacity = count;
}

CCmnPopupButtonItem* CCmnPopupInfo::NextButton()
{
    if (m_buttonCount >= m_buttonCapacity)
        return nullptr;
    return &m_buttons[m_buttonCount++];
}

void CCmnPopupInfo::ClearButtons()
{
    // The root may still list the buttons as children: detach before they go.
    if (m_buttons)
        m_root.RemoveAllChildren();
    m_buttons.reset();
    m_buttonCapacity = 0;
    m_buttonCount = 0;
}

int32_t CCmnPopupInfo::AddTextItem()
{
    if (m_textCount >= kMaxTexts)
        return -1;
    // Cleared on handing out, so a reused line brings no earlier text or colour along.
    m_texts[m_textCount].Reset();
    return m_textCount++;
}

CCmnPopupTextItem* CCmnPopupInfo::GetTextItem(int32_t index)
{
    return index >= 0 && index < m_textCount ? &m_texts[index] : nullptr;
}

} // namespace Scene::Common::UI
