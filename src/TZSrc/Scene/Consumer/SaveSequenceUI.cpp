/*
 * Builds the save sequence's screen requests and holds the one popup object that shows them. The
 * Make functions fill a fixed-size record with text ids and answer values. Show hands that record
 * to the installed maker, or reuses the current wait popup, and Poll then updates the popup and
 * keeps its answer until Reset or the next Show clears it.
 */
#include "TZSrc/Scene/Consumer/SaveSequenceUI.h"

#include <cstring>

#include "TZSrc/Scene/Fade/FadeSceneObjects.h"

namespace {
constexpr int32_t kStaticGroup = 1;
}

void CopySaveSequenceText(char (&to)[SaveSequenceRequest::kTextBytes], const char* from)
{
    // Zeroing first and copying at most one byte less than the buffer keeps the text terminated; a
    // longer text is cut, a null one gives an empty text.
    std::memset(to, 0, sizeof to);
    if (from)
        std::memcpy(to, from, strnlen(from, sizeof to - 1));
}

void SaveSequenceRequest::ClearItems()
{
    for (Item& item : items)
        item = Item{};
    itemCount = 0;
}

void SaveSequenceRequest::AddItem(const char* text, int32_t value)
{
    if (itemCount < 0 || itemCount >= kMaxItems)
        return;
    CopySaveSequenceText(items[itemCount].text, text);
    items[itemCount].value = value;
    ++itemCount;
}

void SaveSequenceRequest::AddOkNgItems(const char* okText, const char* ngText)
{
    // The values 1 and 2 match the answers SaveSequenceState::Update tests for OK and NG.
    AddItem(okText && *okText ? okText : "MSGW_OK", 1);
    AddItem(ngText && *ngText ? ngText : "MSGW_NG", 2);
}

void SaveSequenceRequest::MakeWait(const char* titleText, const char* messageText, const char* extra)
{
    kind = kWait;
    CopySaveSequenceText(title, titleText);
    CopySaveSequenceText(message, messageText);
    ClearItems();
    if (extra && *extra)
        AddItem(extra, 2);
}

void SaveSequenceRequest::MakeYesNo(const char* messageText, const char* okText, const char* ngText)
{
    // The title is left as it was; among the Make functions only MakeWait writes it.
    kind = kYesNo;
    CopySaveSequenceText(message, messageText);
    ClearItems();
    AddOkNgItems(okText, ngText);
}

void SaveSequenceRequest::MakeSelect(const char* messageText)
{
    kind = kSelect;
    CopySaveSequenceText(message, messageText);
    ClearItems();
}

void SaveSequenceRequest::MakeNotice(const char* messageText, const char* buttonText)
{
    kind = kNotice;
    CopySaveSequenceText(message, messageText);
    ClearItems();
    AddItem(buttonText && *buttonText ? buttonText : "MSGW_OK", 1);
}

void SaveSequenceRequest::MakeSaving()
{
    kind = kSaving;
    ClearItems();
}

const char* SaveSequenceRequest::LastItemText(int32_t value) const
{
    const char* text = nullptr;
    // There is no early exit, so the last of several equal values wins; null means no match, and
    // the pointer lives only as long as the request.
    for (int32_t i = 0; i < itemCount && i < kMaxItems; ++i)
        if (items[i].value == value)
            text = items[i].text;
    return text;
}

namespace CSaveSequenceUI {
namespace {
Maker g_maker = nullptr;
}
void SetMaker(Maker maker) { g_maker = maker; }
Maker GetMaker() { return g_maker; }
} // namespace CSaveSequenceUI

void SaveSequenceUIHolder::Reset()
{
    m_current.reset();
    m_answer = 0;
    m_shown.kind = SaveSequenceRequest::kNone;
    CopySaveSequenceText(m_shown.title, nullptr);
    CopySaveSequenceText(m_shown.message, nullptr);
    m_shown.ClearItems();
}

void SaveSequenceUIHolder::Poll()
{
    if (!m_current)
        return;
    m_current->Update();
    m_answer = m_current->GetAnswer();
}

void SaveSequenceUIHolder::Install(std::unique_ptr<CSaveSequenceUI::UIController> object)
{
    m_current = std::move(object);
    if (m_current)
        m_current->Open();
}

bool SaveSequenceUIHolder::Show(const SaveSequenceRequest& request)
{
    if (request.kind < SaveSequenceRequest::kWait || request.kind > SaveSequenceRequest::kSaving)
        return false;
    m_answer = 0;
    // Needs the previous screen's kind, so m_shown may be overwritten only after this test. When
    // ReplaceWaitTexts answers false a new popup is made.
    const bool reused = request.kind == SaveSequenceRequest::kWait && m_shown.kind == SaveSequenceRequest::kWait &&
                        m_current && m_current->ReplaceWaitTexts(request.title, request.message);
    if (!reused) {
        const CSaveSequenceUI::Maker maker = CSaveSequenceUI::GetMaker();
        // Without a maker no popup exists and the answer stays 0, though Show still returns true.
        Install(maker ? maker(request) : nullptr);
        // A new wait popup gets its window object at once, so it shows from this frame.
        if (request.kind == SaveSequenceRequest::kWait && m_current)
            GetFadeSceneObjects().UpdateObjects(kStaticGroup);
    }
    if (m_current)
        m_current->SetOwner(request.ownerValue, request.ownerName);
    m_shown = request;
    return true;
}
