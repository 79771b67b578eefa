#include "TZSrc/UI/Popup/CmnPopupWindow.h"

#include <cstring>
#include <memory>

namespace Scene::Common::UI {

namespace {

// The engine's 32-byte copy: at most 31 characters, the rest zero.
void CopyString32(char (&out)[32], const char* text)
{
    std::memset(out, 0, sizeof out);
    if (text)
        std::strncpy(out, text, sizeof out - 1);
}

} // namespace

CCmnWindowItemBox::CCmnWindowItemBox()
{
    std::memset(label, 0, sizeof label);
    std::memset(choiceNames, 0, sizeof choiceNames);
    std::memset(choiceValues, 0, sizeof choiceValues);
    std::memset(noteText, 0, sizeof noteText);
    std::memset(plainText, 0, sizeof plainText);
}

void CCmnWindowItemBox::Reset()
{
    for (int32_t i = 0; i < kMaxChoices; ++i) {
        choiceNames[i][0] = '\0';
        choiceValues[i] = 0;
    }
    kind = 0;
    flags = 0;
    choice = savedChoice = initialChoice = 0;
    noteText[0] = '\0';
    plainText[0] = u'\0';
    cellStyle = 0;
    pictureHandle = -1;
    pictureWidth = pictureHeight = 0;
    pictureScale = pictureYFactor = 1.0f;
    minimum = 0;
    maximum = 1;
    value = savedValue = initialValue = 0;
    selectable = nullptr;
}

void CCmnWindowItemBox::AddChoice(const char* name, int32_t choiceValue)
{
    int32_t named = 0;
    for (const auto& slot : choiceNames)
        named += slot[0] != '\0';
    if (named >= kMaxChoices)
        return;
    for (int32_t i = 0; i < kMaxChoices; ++i) {
        if (choiceNames[i][0] == '\0') {
            CopyString32(choiceNames[i], name);
            choiceValues[i] = choiceValue;
            return;
        }
    }
}

const char* CCmnWindowItemBox::GetChoiceNameAt(int32_t n) const
{
    if (n < 0 || n >= kMaxChoices || choiceNames[n][0] == '\0')
        return nullptr;
    return choiceNames[n];
}

int32_t CCmnWindowItemBox::GetGaugeLength() const
{
    if (maximum == minimum)
        return 0;
    return int32_t(float(gaugeWidth) * float(value - minimum) / float(maximum - minimum));
}

CmnPopupWindow::CmnPopupWindow() = default;

void CmnPopupWindow::Reset()
{
    m_state = kStateFree;
    m_layoutName[0] = '\0';
    m_resource = -1;
    m_scrollTop = 0;
    m_displayName = nullptr;
    m_title[0] = '\0';
    m_cursor = m_painterWord = m_lastVisible = m_visibleSpan = m_itemCount = m_reserved = 0;
    m_x = m_y = m_width = m_height = 0;
    m_extraWidth = m_extraHeight = 0;
    m_listHeightOverride = 0;
    m_secondFlags = 0;
    m_openedMarker = 0;
    for (CCmnWindowItemBox& item : m_items)
        item.Reset();
    m_popupInfo.Reset();
    m_drawingObject = nullptr;
    m_extraUI = nullptr;
    m_placementOffset[0] = m_placementOffset[1] = 0.0f;
}

void CmnPopupWindow::SetLayout(const char* name, int32_t resource)
{
    m_state = kStateOpening;
    CopyString32(m_layoutName, name);
    m_resource = resource;
    m_drawingObject = nullptr;
}

void CmnPopupWindow::SetTitle(const char* textId)
{
    std::memset(m_title, 0, sizeof m_title);
    if (textId)
        std::strncpy(m_title, textId, sizeof m_title - 1);
}

CCmnWindowItemBox* CmnPopupWindow::FindItemById(int32_t id)
{
    for (CCmnWindowItemBox& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

CCmnWindowItemBox* CmnPopupWindow::AppendRow(const char* label)
{
    if (m_itemCount >= kMaxItems)
        return nullptr;
    CCmnWindowItemBox& item = m_items[m_itemCount];
    item.kind = 1;
    CopyString32(item.label, label);
    m_visibleSpan = m_itemCount;
    ++m_itemCount;
    return &item;
}

bool CmnPopupWindow::AddItem(const char* label, ICmnSelectableUI* selectable)
{
    CCmnWindowItemBox* item = AppendRow(label);
    if (!item)
        return false;
    item->selectable = selectable;
    return true;
}

void CmnPopupWindow::AddItemWithId(const char* label, int32_t id)
{
    if (CCmnWindowItemBox* item = AppendRow(label))
        item->id = id;
}

void CmnPopupWindow::AddChoiceWithValueAt(int32_t i, const char* name, int32_t value)
{
    if (CCmnWindowItemBox* item = FindItem(i))
        item->AddChoice(name, value);
}

void CmnPopupWindow::AddChoiceById(const char* name, int32_t id)
{
    if (CCmnWindowItemBox* item = FindItemById(id))
        item->AddChoice(name, 0);
}

namespace {

void ApplyRange(CCmnWindowItemBox* item, int32_t value, int32_t min, int32_t max, int32_t width)
{
    if (!item)
        return;
    item->flags |= CCmnWindowItemBox::kFlagRange;
    item->value = value;
    item->minimum = min;
    item->maximum = max;
    item->gaugeWidth = width;
}

void ApplyValue(CCmnWindowItemBox* item, int32_t v)
{
    if (!item)
        return;
    if (item->IsRange())
        item->value = v;
    else
        item->choice = v;
}

} // namespace

void CmnPopupWindow::SetRange(int32_t i, int32_t value, int32_t min, int32_t max, int32_t width)
{
    ApplyRange(FindItem(i), value, min, max, width);
}

void CmnPopupWindow::SetRangeById(int32_t id, int32_t value, int32_t min, int32_t max, int32_t width)
{
    ApplyRange(FindItemById(id), value, min, max, width);
}

void CmnPopupWindow::SetItemValue(int32_t i, int32_t v) { ApplyValue(FindItem(i), v); }

void CmnPopupWindow::SetItemValueById(int32_t v, int32_t id) { ApplyValue(FindItemById(id), v); }

int32_t CmnPopupWindow::GetItemValue(int32_t i) const
{
    if (i < 0 || i >= kMaxItems)
        return 0;
    const CCmnWindowItemBox& item = m_items[i];
    return item.IsRange() ? item.value : item.choice;
}

void CmnPopupWindow::SetCommittedValueById(int32_t id, int32_t v)
{
    CCmnWindowItemBox* item = FindItemById(id);
    if (!item)
        return;
    if (item->IsRange())
        item->initialValue = v;
    else
        item->initialChoice = v;
}

void CmnPopupWindow::SaveValueById(int32_t id)
{
    CCmnWindowItemBox* item = FindItemById(id);
    if (!item)
        return;
    item->flags |= CCmnWindowItemBox::kFlagValueSaved;
    if (item->IsRange())
        item->savedValue = item->value;
    else
        item->savedChoice = item->choice;
}

void CmnPopupWindow::CursorNext()
{
    ++m_cursor;
    if (m_cursor >= m_itemCount) {
        m_cursor = 0;
        m_scrollTop = 0;
        m_lastVisible = m_visibleSpan;
    }
    if (m_lastVisible < m_cursor) {
        ++m_scrollTop;
        ++m_lastVisible;
    }
}

void CmnPopupWindow::CursorPrev()
{
    --m_cursor;
    if (m_cursor < 0) {
        m_cursor = m_itemCount - 1;
        m_lastVisible = m_itemCount - 1;
        m_scrollTop = m_itemCount - m_visibleSpan - 1;
    }
    if (m_cursor < m_scrollTop) {
        --m_scrollTop;
        --m_lastVisible;
    }
}

bool CmnPopupWindow::StepValue(int32_t direction)
{
    // An empty window has no cursor row to change.
    if (m_cursor < 0 || m_cursor >= kMaxItems)
        return false;
    CCmnWindowItemBox& item = m_items[m_cursor];
    if (item.kind == 0 || (item.flags & CCmnWindowItemBox::kFlagLocked))
        return false;
    if (item.IsRange()) {
        item.value += direction;
        if (item.value > item.maximum)
            item.value = item.minimum;
        else if (item.value < item.minimum)
            item.value = item.maximum;
        return true;
    }
    if (item.IsChoiceFixed())
        return false;
    // At most one lap: a choice index set from outside the slots still ends.
    const int32_t start = item.choice;
    int32_t at = start;
    for (int32_t steps = 0; steps < CCmnWindowItemBox::kMaxChoices; ++steps) {
        at += direction;
        if (at >= CCmnWindowItemBox::kMaxChoices)
            at = 0;
        else if (at < 0)
            at = CCmnWindowItemBox::kMaxChoices - 1;
        if (item.choiceNames[at][0] != '\0' || at == start)
            break;
    }
    item.choice = at;
    return item.choiceNames[at][0] != '\0';
}

} // namespace Scene::Common::UI
