/*
 * Routes window messages to the input-method layer before the plain edit box sees them, and draws
 * the running composition and its candidate or reading window. HandleWindowMessage tries
 * OnImeNotify, then MsgProc, which offers the message to the layer and falls back to the base
 * class. In each frame Render draws the box first, then RenderComposition, which fetches the
 * string from the layer and stores its position, cursor and measured buffer. The candidate window
 * is placed from those stored values, so it has to be drawn afterwards.
 */
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/TextEntry/TextEntryFont.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeLayer.h"
#include "platform/TextInput.h"

#include <algorithm>
#include <vector>

namespace ti = plat::text_input;

namespace {

constexpr uint32_t kLayerComposition = 283;
constexpr uint32_t kLayerCandidates = 284;
constexpr uint32_t kBlendAlpha = 1;
constexpr int32_t kImeStateHideWithCaret = 18;
constexpr uint32_t kLangTraditionalChinese = 0x404;

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Counts 2 only for a high surrogate directly followed by a low one. A lone half, or a high half
// at the end of the text, counts as 1, so a loop stepping by this value always advances.
int32_t CharUnits(const std::u16string& t, int32_t i)
{
    const size_t k = static_cast<size_t>(i);
    return (k + 1 < t.size() && IsHigh(t[k]) && IsLow(t[k + 1])) ? 2 : 1;
}

int32_t XAt(QX_CUniBuffer& b, int32_t cp)
{
    int32_t x = 0;
    b.CPtoX(cp, false, &x);
    return x;
}

void FillRect(float x, float y, float w, float h, uint32_t colour, uint32_t layer)
{
    if (w > 0 && h > 0)
        DrawRectAt(x, y, w, h, 0.0f, colour, kBlendAlpha, layer, 1, 1);
}

void Text(int32_t font, float x, float y, uint32_t colour, uint32_t layer, std::u16string_view text)
{
    if (ITextEntryFont* f = GetTextEntryFont(); f && !text.empty())
        f->DrawText(font, x, y, colour, layer, text);
}

} // namespace

bool GAMESTEAM_ImeEditBox::s_composing = false;

GAMESTEAM_ImeEditBox& GAMESTEAM_ImeEditBox::GetInstance()
{
    static GAMESTEAM_ImeEditBox box;
    return box;
}

GAMESTEAM_ImeEditBox::GAMESTEAM_ImeEditBox()
{
    composition_.SetFontIndex(fontIndex_);
    candidateLine_.SetFontIndex(fontIndex_);
}

void GAMESTEAM_ImeEditBox::ResetForTests()
{
    // Assigns over the existing object, so references from GetInstance stay valid. The
    // input-method layer is not reset here.
    GetInstance() = GAMESTEAM_ImeEditBox();
    s_composing = false;
}

void GAMESTEAM_ImeEditBox::Initialize(plat::WindowHandle window)
{
    GetImeLayer().Initialize(window);
    GetImeLayer().Enable(true);
    GetInstance().window_ = window;
}

void GAMESTEAM_ImeEditBox::Uninitialize()
{
    GetImeLayer().Enable(false);
    GetImeLayer().Uninitialize();
    s_composing = false;
}

bool GAMESTEAM_ImeEditBox::OnImeNotify(uint32_t message)
{
    // With the layer disabled nothing is handled and the composing flag keeps its value.
    if (!GetImeLayer().IsEnabled())
        return false;
    switch (message) {
    case ti::kMsgImeStartComposition:
        GetInstance().composition_.Clear();
        s_composing = true;
        return true;
    case ti::kMsgInputLangChange:
        return true;
    case ti::kMsgImeEndComposition:
        s_composing = false;
        // Reported as not handled although the flag changed, so HandleWindowMessage still passes
        // the end of the composition on to MsgProc.
        return false;
    default:
        return false;
    }
}

bool GAMESTEAM_ImeEditBox::HandleWindowMessage(plat::WindowHandle, uint32_t message, uint64_t wparam,
                                               int64_t lparam)
{
    if (OnImeNotify(message))
        return true;
    return GetInstance().MsgProc(message, wparam, lparam);
}

bool GAMESTEAM_ImeEditBox::MsgProc(uint32_t message, uint64_t wparam, int64_t lparam)
{
    if (!active_)
        return false;
    if (message == plat::kMsgDestroy) {
        GetImeLayer().Uninitialize();
        return false;
    }
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    // The layer has first refusal: a key it consumes while composing never reaches the base class,
    // so it cannot also edit the text or close the box.
    if (layer.IsEnabled() && layer.ProcessMessage(message, wparam, lparam))
        return true;
    return GAMESTEAM_EditBox::MsgProc(message, wparam, lparam);
}

void GAMESTEAM_ImeEditBox::SetDefaultRect()
{
    GAMESTEAM_EditBox::SetDefaultRect();
    // Both buffers measure with their own font index. Render comes through here each frame, so a
    // font change reaches them before any width is taken.
    composition_.SetFontIndex(fontIndex_);
    candidateLine_.SetFontIndex(fontIndex_);
}

void GAMESTEAM_ImeEditBox::Activate()
{
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    // The flag starts at 0, so the layer stays disabled on activation until SetImeEnabled(true)
    // has been called.
    layer.Enable(imeAllowed_ != 0);
    layer.StartTextInput();
    s_composing = false;
    GAMESTEAM_EditBox::Activate();
}

void GAMESTEAM_ImeEditBox::Deactivate(int32_t result)
{
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    // Runs before the layer is disabled below, because the text is only taken over while the layer
    // is enabled. A composition "ab" arrives as 'a' with last false, then 'b' with last true. On a
    // box that is already inactive this step is skipped.
    if (active_) {
        // What was being composed counts as typed, as when the input method is told to
        // finish its string.
        const std::u16string rest = layer.FinalizeString();
        if (layer.IsEnabled())
            for (size_t i = 0; i < rest.size(); ++i)
                HandleResultUnit(rest[i], i + 1 == rest.size());
    }
    s_composing = false;
    layer.Enable(false);
    layer.StopTextInput();
    GAMESTEAM_EditBox::Deactivate(result);
}

void GAMESTEAM_ImeEditBox::Render()
{
    if (!active_)
        return;
    SetDefaultRect();
    GAMESTEAM_EditBox::Render();
    RenderComposition();
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    if (layer.IsShowingReadingWindow())
        RenderCandidateReadingWindow(true);
    else if (layer.IsShowingCandidateList())
        RenderCandidateReadingWindow(false);
}

void GAMESTEAM_ImeEditBox::RenderComposition()
{
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    const std::u16string text = layer.GetCompositionString();
    composition_.SetText(text.c_str());
    imeCursor_ = layer.GetImeCursor();

    const int32_t lineHeight = LineHeight();
    int32_t x = box_.left + XOf(caret_, false);
    int32_t y = box_.top;
    const int32_t size = composition_.GetTextSize();
    const int32_t total = XAt(composition_, size);
    // A composition that would cross the right edge starts at the box's left edge instead, half a
    // line higher. With a box from 128 to 1152, x 1128 and a width of 100 end at 1228, so x
    // becomes 128; a line height of 24 moves y up by 12.
    if (x + total > box_.right) {
        x = box_.left;
        y -= lineHeight / 2;
    }
    // Stored before the early return, so a candidate or reading window still has a current anchor
    // at the caret when the composition is empty.
    compX_ = x;
    compY_ = y;
    if (size == 0)
        return;
    layer.SetCandidateArea(x, y, total, lineHeight);

    // In this one state the background follows the caret blink, and the text turns white while it
    // is hidden. In other states the background stays on.
    const bool background = layer.GetState() != kImeStateHideWithCaret || caretVisible_;
    const uint32_t textColour = background ? colours[8] : 0xFFFFFFFFu;
    const std::u16string& t = composition_.GetText();
    int32_t lineX = x;
    int32_t lineY = y;
    for (int32_t i = 0; i < size;) {
        // The characters that fit before the box's right edge, at least one.
        const int32_t room = box_.right - lineX;
        int32_t j = i;
        while (j < size) {
            const int32_t n = CharUnits(t, j);
            // The j > i test accepts the first character even when it is wider than the room,
            // otherwise the outer loop would never end. With room 50 and characters 20 wide, two
            // fit (40) and the third (60) starts the next line.
            if (j > i && XAt(composition_, j + n) - XAt(composition_, i) > room)
                break;
            j += n;
        }
        const float w = static_cast<float>(XAt(composition_, j) - XAt(composition_, i));
        if (background)
            FillRect(static_cast<float>(lineX), static_cast<float>(lineY), w, static_cast<float>(lineHeight), colours[9],
                 kLayerComposition);
        Text(fontIndex_, static_cast<float>(lineX), static_cast<float>(lineY), textColour, kLayerComposition,
             std::u16string_view(t).substr(static_cast<size_t>(i), static_cast<size_t>(j - i)));
        lineX = box_.left;
        lineY += lineHeight;
        i = j;
    }
}

void GAMESTEAM_ImeEditBox::RenderCandidateReadingWindow(bool reading)
{
    GAMESTEAM_ImeLayer& layer = GetImeLayer();
    const int32_t maxEntries = reading ? 4 : 10;
    std::vector<std::u16string> entries;
    // The list ends at the first empty entry, even if later indexes hold text.
    for (int32_t i = 0; i < maxEntries; ++i) {
        std::u16string c = layer.GetCandidate(i);
        if (c.empty())
            break;
        entries.push_back(std::move(c));
    }
    if (entries.empty())
        return;
    const int32_t selected = layer.GetSelectedCandidate();
    const bool vertical = reading || layer.IsCandidateListVertical();
    const uint32_t* c = reading ? &colours[0] : &colours[4];   // text, window, selected text, selected background
    const int32_t lineHeight = LineHeight();

    int32_t width = 0;
    int32_t height = lineHeight;
    // Both stay 0 for a vertical list or when the selected index matches no entry.
    selCandidateOffset_ = 0;
    selCandidateLength_ = 0;
    if (vertical) {
        for (const std::u16string& e : entries)
            width = std::max(width, GetTextWidth(e.c_str(), 0));
        height = lineHeight * static_cast<int32_t>(entries.size());
    } else {
        std::u16string line;
        for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k) {
            if (k == selected) {
                // Offset and length count UTF-16 units in the joined line, not pixels. For "ab",
                // "c", "de" with index 2 selected, the line is "ab c de ", the offset 5 and the
                // length 2.
                selCandidateOffset_ = static_cast<int32_t>(line.size());
                selCandidateLength_ = static_cast<int32_t>(entries[static_cast<size_t>(k)].size());
            }
            line += entries[static_cast<size_t>(k)];
            line += u' ';
        }
        candidateLine_.SetText(line.c_str());
        width = XAt(candidateLine_, candidateLine_.GetTextSize());
    }

    int32_t x = compX_;
    // For this language the window follows the cursor inside the composition. The clamp is needed
    // because the cursor starts at -1 and comes from the layer, not from this buffer.
    if (layer.GetPrimaryLanguage() == kLangTraditionalChinese)
        x += XAt(composition_, std::clamp(imeCursor_, 0, composition_.GetTextSize()));
    // Keeps the 2-pixel margin inside the box's right edge: with width 200 and right edge 1152, x
    // becomes 950 and the window spans 948 to 1152.
    if (x + width + 2 > box_.right)
        x = box_.right - width - 2;
    const int32_t y = compY_ + lineHeight;
    candidateRect_ = {x - 2, y, x + width + 2, y + height};

    FillRect(static_cast<float>(x - 2), static_cast<float>(y), static_cast<float>(width + 4), static_cast<float>(height),
         c[1], kLayerCandidates);
    if (vertical) {
        for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k) {
            const float ey = static_cast<float>(y + k * lineHeight);
            if (k == selected)
                FillRect(static_cast<float>(x - 2), ey, static_cast<float>(width + 4), static_cast<float>(lineHeight), c[3],
                     kLayerCandidates);
            Text(fontIndex_, static_cast<float>(x), ey, k == selected ? c[2] : c[0], kLayerCandidates,
                 entries[static_cast<size_t>(k)]);
        }
    } else {
        Text(fontIndex_, static_cast<float>(x), static_cast<float>(y), c[0], kLayerCandidates,
             candidateLine_.GetText());
        // The whole line is already drawn in the normal colour, so the selected entry is covered
        // with its background and drawn again on top. The range check guards the index into
        // entries; outside it nothing is highlighted.
        if (selected >= 0 && selected < static_cast<int32_t>(entries.size())) {
            const int32_t sx = XAt(candidateLine_, selCandidateOffset_);
            const int32_t sw = XAt(candidateLine_, selCandidateOffset_ + selCandidateLength_) - sx;
            FillRect(static_cast<float>(x + sx), static_cast<float>(y), static_cast<float>(sw),
                 static_cast<float>(lineHeight), c[3], kLayerCandidates);
            Text(fontIndex_, static_cast<float>(x + sx), static_cast<float>(y), c[2], kLayerCandidates,
                 entries[static_cast<size_t>(selected)]);
        }
    }
}

int32_t InitializeCom() { return 1; }

void ImeProc::Reset()
{
    // Clears the full arrays rather than just the first unit, so nothing of an earlier, longer
    // text remains behind the terminator.
    std::fill(std::begin(composition), std::end(composition), u'\0');
    std::fill(std::begin(reading), std::end(reading), u'\0');
    cursor = 0;
    candidateCount = 0;
    selectedCandidate = 0;
}
