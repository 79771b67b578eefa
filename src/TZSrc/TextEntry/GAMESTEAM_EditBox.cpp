/*
 * Edits one line of UTF-16 text held in buffer_ and draws it. caret_ and selStart_ bound the
 * selection, which is empty when they are equal, and firstVisible_ is where the view starts;
 * positions count UTF-16 units. While the box is active, MsgProc sends keys to HandleKeyboard, IME
 * units to HandleResultUnit and typed characters to TypeCharacter. Edits change the buffer first,
 * then call PlaceCaret to clamp and scroll, then set selStart_ where needed, since PlaceCaret
 * leaves the selection's other end alone. Render scrolls once more before it draws.
 */
#include "TZSrc/TextEntry/GAMESTEAM_EditBox.h"

#include "QXLib/Render/RenderDraw.h"
#include "QXLib/TextEntry/TextEntryFont.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeEditBox.h"
#include "TZSrc/TextEntry/GAMESTEAM_ImeLayer.h"
#include "TZSrc/TextEntry/TextEntryLegacyServices.h"
#include "platform/TextInput.h"

#include <algorithm>

namespace ti = plat::text_input;

namespace {

constexpr uint32_t kLayerFrame = 277;
constexpr uint32_t kLayerText = 278;
constexpr uint32_t kBlendAlpha = 1;
// Counts clipboard units before filtering and is separate from maxLength_.
constexpr int32_t kPasteLimit = 256;
constexpr int32_t kBlinkPeriodEnd = 60;    // the counter runs 0..60
// Shown for counts 0 to 29, hidden for 30 to 60: 30 of every 61 renders.
constexpr int32_t kBlinkVisibleBelow = 30;

// A surrogate pair is a high unit followed by a low one; U+1F600 is stored as D83D DE00.
bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Units of the character starting at i (2 for a whole pair).
int32_t CharUnits(const std::u16string& t, int32_t i)
{
    const size_t k = static_cast<size_t>(i);
    return (k + 1 < t.size() && IsHigh(t[k]) && IsLow(t[k + 1])) ? 2 : 1;
}

// The longest prefix of at most `max` units that does not end inside a surrogate pair.
size_t WholePrefix(std::u16string_view t, size_t max)
{
    if (t.size() <= max)
        return t.size();
    // The text is longer than max here, so t[max] exists. For 'A', D83D, DE00 and max 2 the answer
    // is 1.
    if (max > 0 && IsHigh(t[max - 1]) && IsLow(t[max]))
        return max - 1;
    return max;
}

} // namespace

GAMESTEAM_EditBox::GAMESTEAM_EditBox()
    : buffer_(1)
{
    buffer_.SetFontIndex(fontIndex_);
}

void GAMESTEAM_EditBox::SetFontIndex(int32_t fontIndex)
{
    fontIndex_ = std::clamp(fontIndex, 0, 7);
    // The buffer keeps its own font index, so both are set together to keep caret positions and
    // drawn text in step.
    buffer_.SetFontIndex(fontIndex_);
}

int32_t GAMESTEAM_EditBox::LineHeight() const
{
    ITextEntryFont* font = GetTextEntryFont();
    const int32_t h = font ? font->GetLineHeight(fontIndex_) : 0;
    return h > 0 ? h : 24;
}

void GAMESTEAM_EditBox::SetDefaultRect()
{
    // A line height of 24 gives 16, so the box spans 352 to 368 around the middle line at 360.
    const int32_t height = LineHeight() * 2 / 3;
    box_.left = 128;
    box_.right = 1152;
    box_.top = 360 - height / 2;
    box_.bottom = box_.top + height;
}

void GAMESTEAM_EditBox::Activate()
{
    active_ = 1;
    result_ = 0;
    pendingHigh_ = 0;
}

// Also forgets a half-typed pair and a refused IME result, so neither carries over into the next
// use. Enter ends with 0, Escape with 1.
void GAMESTEAM_EditBox::Deactivate(int32_t result)
{
    active_ = 0;
    result_ = result;
    dropping_ = 0;
    pendingHigh_ = 0;
}

void GAMESTEAM_EditBox::SetText(const char16_t* text, bool selectAll)
{
    std::u16string_view t = text ? std::u16string_view(text) : std::u16string_view();
    t = t.substr(0, WholePrefix(t, static_cast<size_t>(std::max(maxLength_, 0))));
    // The cut view need not end in a zero, while the buffer is handed a zero-terminated string, so
    // a copy is made.
    const std::u16string copy(t);
    buffer_.SetText(copy.c_str());
    PlaceCaret(buffer_.GetTextSize());
    selStart_ = selectAll ? 0 : caret_;
}

// out needs room for max + 1 units, because the terminator is written after up to max units of
// text. A pair that would be cut is left out whole.
int32_t GAMESTEAM_EditBox::GetText(char16_t* out, int32_t max) const
{
    if (!out)
        return 0;
    const size_t n = WholePrefix(buffer_.GetText(), static_cast<size_t>(std::max(max, 0)));
    std::copy_n(buffer_.GetText().data(), n, out);
    out[n] = u'\0';
    return static_cast<int32_t>(n);
}

int32_t GAMESTEAM_EditBox::GetTextWidth(const char16_t* text, int32_t count) const
{
    ITextEntryFont* font = GetTextEntryFont();
    if (!font || !text)
        return 0;
    std::u16string_view t(text);
    if (count > 0)
        t = t.substr(0, std::min<size_t>(t.size(), static_cast<size_t>(count)));
    return font->GetAdvanceWidth(fontIndex_, t);
}

// Scrolls only as far as the caret requires. A caret left of the view becomes its first character;
// one whose trailing edge passes the right side moves the view until that edge fits. Both
// positions are clamped first, because callers may just have shortened the text.
void GAMESTEAM_EditBox::PlaceCaret(int32_t position)
{
    caret_ = std::clamp(position, 0, buffer_.GetTextSize());
    firstVisible_ = std::clamp(firstVisible_, 0, buffer_.GetTextSize());
    int32_t xFirst = 0, x = 0, x2 = 0;
    buffer_.CPtoX(firstVisible_, false, &xFirst);
    buffer_.CPtoX(caret_, false, &x);
    if (caret_ == buffer_.GetTextSize())
        x2 = x;
    else
        buffer_.CPtoX(caret_, true, &x2);
    const int32_t width = box_.right - box_.left;
    if (x < xFirst) {
        firstVisible_ = caret_;
    } else if (x2 > xFirst + width) {
        const int32_t newLeft = x2 - width;
        int32_t cp = 0;
        bool trailing = false;
        buffer_.XtoCP(newLeft, &cp, &trailing);
        int32_t xNew = 0;
        buffer_.CPtoX(cp, false, &xNew);
        // With a width of 1024 and x2 at 1100 the new left edge is 76. If the character found
        // there starts at 70, the view begins one character later, or the caret's own character
        // would still stick out.
        if (xNew < newLeft && cp < buffer_.GetTextSize())
            cp += CharUnits(buffer_.GetText(), cp);
        firstVisible_ = cp;
    }
}

void GAMESTEAM_EditBox::DeleteSelection()
{
    const int32_t first = std::min(caret_, selStart_);
    const int32_t last = std::max(caret_, selStart_);
    // Later units move down after each removal, so the same index is removed every time. Without a
    // selection the loop does nothing, which lets callers call this unconditionally.
    for (int32_t i = first; i < last; ++i)
        buffer_.RemoveChar(first);
    PlaceCaret(first);
    selStart_ = caret_;
}

void GAMESTEAM_EditBox::CopyToClipboard()
{
    if (caret_ == selStart_)
        return;
    const int32_t first = std::min(caret_, selStart_);
    const int32_t last = std::max(caret_, selStart_);
    ti::SetClipboardText(std::u16string_view(buffer_.GetText()).substr(static_cast<size_t>(first),
                                                                        static_cast<size_t>(last - first)));
}

void GAMESTEAM_EditBox::PasteFromClipboard()
{
    DeleteSelection();
    std::u16string clip;
    if (!ti::GetClipboardText(clip))
        return;
    clip = clip.substr(0, WholePrefix(clip, kPasteLimit));
    // The first line only; a carriage return ends it as well, and other control characters
    // are dropped rather than put into a one-line text.
    const size_t end = clip.find_first_of(u"\n\r");
    if (end != std::u16string::npos)
        clip.resize(end);
    const bool imeEnabled = GetImeLayer().IsEnabled();
    std::u16string keep;
    for (size_t i = 0; i < clip.size(); ++i) {
        const char16_t u = clip[i];
        if (u < 0x20 || u == 0x7F)
            continue;
        if (!imeEnabled && u >= 0x80)
            continue;
        if (IsHigh(u) && i + 1 < clip.size() && IsLow(clip[i + 1])) {
            // A pair is checked and kept as a whole; the extra step skips its low half.
            const std::u16string_view pair(clip.data() + i, 2);
            if (IsAllowed(pair))
                keep.append(pair);
            ++i;
            continue;
        }
        if (IsHigh(u) || IsLow(u))
            continue;   // a lone half
        if (IsAllowed(std::u16string_view(&clip[i], 1)))
            keep.push_back(u);
    }
    if (!keep.empty() && buffer_.InsertString(caret_, keep.c_str(), static_cast<int32_t>(keep.size()))) {
        int32_t caret = caret_ + static_cast<int32_t>(keep.size());
        const int32_t max = std::max(maxLength_, 0);
        if (buffer_.GetTextSize() > max) {
            // The whole text is cut, not just the pasted part: with a maximum of 5, pasting XY
            // after ab in abcd gives abXYc, and the caret goes to the end.
            std::u16string cut = buffer_.GetText().substr(0, static_cast<size_t>(max));
            if (!cut.empty() && IsHigh(cut.back()))
                cut.pop_back();
            buffer_.SetText(cut.c_str());
            caret = buffer_.GetTextSize();
        }
        PlaceCaret(caret);
    }
    selStart_ = caret_;
}

bool GAMESTEAM_EditBox::IsAllowed(std::u16string_view ch) const
{
    return allowed_.empty() || allowed_.find(ch) != std::u16string::npos;
}

bool GAMESTEAM_EditBox::TypeCharacter(std::u16string_view ch)
{
    // A refused character still counts as handled and leaves the selection as it was.
    if (!IsAllowed(ch))
        return true;
    DeleteSelection();
    const int32_t n = static_cast<int32_t>(ch.size());
    const int32_t len = buffer_.GetTextSize();
    if (insertMode_ || caret_ == len) {
        // Deleting the selection first may have made room; if the text is still full, the
        // character is dropped.
        if (len + n <= maxLength_ && buffer_.InsertString(caret_, ch.data(), n))
            PlaceCaret(caret_ + n);
    } else {
        // Overwrite: the whole character at the caret goes, then the new one takes its place.
        const int32_t old = CharUnits(buffer_.GetText(), caret_);
        // Text already longer than maxLength_ may be overwritten but must not grow. At length and
        // maximum 10, a pair over a single unit would make 11 and is refused.
        if (len - old + n <= std::max(maxLength_, len)) {
            for (int32_t i = 0; i < old; ++i)
                buffer_.RemoveChar(caret_);
            buffer_.InsertString(caret_, ch.data(), n);
            PlaceCaret(caret_ + n);
        }
    }
    selStart_ = caret_;
    ResetCaretBlink();
    return true;
}

// Takes an IME result one unit at a time, so the halves of a pair arrive in separate calls. With
// an allowed list set, surrogate halves and unlisted units are turned down with false; the other
// refusals answer true.
bool GAMESTEAM_EditBox::HandleResultUnit(char16_t unit, bool last)
{
    if (!allowed_.empty() && (IsHigh(unit) || IsLow(unit) || !IsAllowed(std::u16string_view(&unit, 1))))
        return false;
    // After a refusal the rest of the result is swallowed up to its last unit, which ends the
    // dropping.
    if (dropping_) {
        if (last)
            dropping_ = 0;
        return true;
    }
    if (unit == 0)
        return true;
    DeleteSelection();
    const int32_t len = buffer_.GetTextSize();
    const auto refuse = [&] {
        if (!last)
            dropping_ = 1;
        return true;
    };
    if (insertMode_ || caret_ == len) {
        // One place is left: a high unit would lose its partner, and a low unit fits only right
        // behind its high half.
        if (maxLength_ == len + 1) {
            if (IsHigh(unit))
                return refuse();
            if (IsLow(unit) && !(caret_ > 0 && IsHigh(buffer_[caret_ - 1])))
                return refuse();
        }
        if (len < maxLength_ && buffer_.InsertChar(caret_, unit))
            PlaceCaret(caret_ + 1);
    } else {
        const char16_t at = buffer_[caret_];
        const bool atPair = IsHigh(at) && IsLow(buffer_[caret_ + 1]);
        // A pair over a single unit also needs the following place, which the last allowed
        // position does not have.
        if (IsHigh(unit) && !atPair && !IsLow(at) && caret_ >= maxLength_ - 1)
            return refuse();
        // Both halves of an overwritten pair go, or a lone half would remain.
        if (atPair)
            buffer_.RemoveChar(caret_ + 1);
        buffer_.RemoveChar(caret_);
        buffer_.InsertChar(caret_, unit);
        PlaceCaret(caret_ + 1);
    }
    selStart_ = caret_;
    ResetCaretBlink();
    return true;
}

// True means the key press is used up. While the box is active that holds for unknown keys too;
// Tab, Escape and Insert answer false, Insert after doing its work.
bool GAMESTEAM_EditBox::HandleKeyboard(uint32_t message, uint64_t key, int64_t)
{
    if (!active_ || message != plat::kMsgKeyDown)
        return false;
    const uint32_t mods = ti::GetModifiers();
    const bool shift = (mods & ti::kModShift) != 0;
    const bool ctrl = (mods & ti::kModCtrl) != 0;
    const std::u16string& t = buffer_.GetText();
    bool moved = false;
    switch (static_cast<uint32_t>(key)) {
    case ti::kVkTab:
    case ti::kVkEscape:
        return false;
    case ti::kVkHome:
        PlaceCaret(0);
        moved = true;
        break;
    case ti::kVkEnd:
        PlaceCaret(buffer_.GetTextSize());
        moved = true;
        break;
    case ti::kVkLeft:
        if (ctrl) {
            int32_t p = caret_;
            buffer_.GetPriorItemPos(caret_, &p);
            PlaceCaret(p);
        } else if (caret_ > 0) {
            int32_t p = caret_ - 1;
            // Landing on a low half steps back once more, so the caret does not stop inside a
            // pair.
            if (p > 0 && IsLow(t[static_cast<size_t>(p)]) && IsHigh(t[static_cast<size_t>(p - 1)]))
                --p;
            PlaceCaret(p);
        }
        moved = true;
        break;
    case ti::kVkRight:
        if (ctrl) {
            int32_t p = caret_;
            buffer_.GetNextItemPos(caret_, &p);
            PlaceCaret(p);
        } else if (caret_ < buffer_.GetTextSize()) {
            PlaceCaret(caret_ + CharUnits(t, caret_));
        }
        moved = true;
        break;
    case ti::kVkInsert:
        if (ctrl)
            CopyToClipboard();
        else if (shift)
            PasteFromClipboard();
        else
            insertMode_ = !insertMode_;
        return false;
    case ti::kVkDelete:
        if (caret_ != selStart_) {
            DeleteSelection();
        } else if (caret_ < buffer_.GetTextSize()) {
            const int32_t n = CharUnits(t, caret_);
            for (int32_t i = 0; i < n; ++i)
                buffer_.RemoveChar(caret_);
            PlaceCaret(caret_);
        }
        ResetCaretBlink();
        return true;
    case ti::kVkUp:
    case ti::kVkDown:
        return true;
    default:
        return true;
    }
    if (moved) {
        // With Shift held selStart_ stays behind as the anchor, which makes or extends the
        // selection.
        if (!shift)
            selStart_ = caret_;
        ResetCaretBlink();
    }
    return true;
}

bool GAMESTEAM_EditBox::MsgProc(uint32_t message, uint64_t wparam, int64_t lparam)
{
    if (!active_)
        return false;
    switch (message) {
    case plat::kMsgKeyDown:
    case plat::kMsgKeyUp:
    case plat::kMsgSysKeyDown:
    case plat::kMsgSysKeyUp:
        return HandleKeyboard(message, wparam, lparam);
    case ti::kMsgImeResultUnit:
        return HandleResultUnit(static_cast<char16_t>(wparam & 0xFFFF), lparam == 1);
    case plat::kMsgChar:
        break;
    default:
        return false;
    }

    const char16_t ch = static_cast<char16_t>(wparam & 0xFFFF);
    const uint32_t mods = ti::GetModifiers();
    // Control characters never become text.
    if (ch < 0x20 || ch == 0x7F) {
        pendingHigh_ = 0;
        switch (ch) {
        case 1:   // Ctrl+A
            if (selStart_ == caret_) {
                selStart_ = 0;
                PlaceCaret(buffer_.GetTextSize());
            }
            break;
        case 3:   // Ctrl+C
            CopyToClipboard();
            break;
        case 24:   // Ctrl+X
            CopyToClipboard();
            DeleteSelection();
            break;
        case 8:   // Backspace
            if (selStart_ != caret_) {
                DeleteSelection();
            } else if (caret_ > 0) {
                const std::u16string& t = buffer_.GetText();
                int32_t n = 1;
                if (caret_ > 1 && IsLow(t[static_cast<size_t>(caret_ - 1)]) &&
                    IsHigh(t[static_cast<size_t>(caret_ - 2)]))
                    n = 2;
                // Each removal is at caret_ - n, since the rest of the text closes up; PlaceCaret
                // runs after the loop because it changes caret_.
                for (int32_t i = 0; i < n; ++i)
                    buffer_.RemoveChar(caret_ - n);
                PlaceCaret(caret_ - n);
                selStart_ = caret_;
            }
            ResetCaretBlink();
            break;
        case 13:   // Enter
            Deactivate(0);
            break;
        case 22:   // Ctrl+V
            PasteFromClipboard();
            break;
        case 27:   // Escape
            // Ctrl with the left bracket also arrives as 27 and does not cancel the box.
            if (!(mods & ti::kModCtrl))
                Deactivate(1);
            break;
        default:
            break;
        }
        return true;
    }

    // A pair typed as two character messages goes in as one character, so that it never
    // lands half in the text.
    if (IsHigh(ch)) {
        pendingHigh_ = ch;
        return true;
    }
    if (IsLow(ch)) {
        if (!pendingHigh_)
            return true;
        const char16_t pair[2] = {pendingHigh_, ch};
        pendingHigh_ = 0;
        return TypeCharacter(std::u16string_view(pair, 2));
    }
    pendingHigh_ = 0;
    return TypeCharacter(std::u16string_view(&ch, 1));
}

// Distance from the box's left side; negative for positions scrolled out to the left.
int32_t GAMESTEAM_EditBox::XOf(int32_t cp, bool trailing)
{
    int32_t xFirst = 0, x = 0;
    buffer_.CPtoX(firstVisible_, false, &xFirst);
    buffer_.CPtoX(cp, trailing, &x);
    return x - xFirst;
}

void GAMESTEAM_EditBox::Render()
{
    // The box or the font may have changed since the last scroll, so the view is settled before
    // anything is measured against it.
    PlaceCaret(caret_);
    const int32_t width = box_.right - box_.left;
    const int32_t height = box_.bottom - box_.top;
    const float left = static_cast<float>(box_.left);
    const float top = static_cast<float>(box_.top);

    if (ITextEntryLegacyServices* legacy = GetTextEntryLegacyServices())
        legacy->DrawWindowFrame(6, left + width / 2.0f, top + height / 2.0f, static_cast<float>(width - 16),
                                static_cast<float>(height - 127), kLayerFrame);

    const int32_t selFirst = std::min(caret_, selStart_);
    const int32_t selLast = std::max(caret_, selStart_);
    if (selFirst != selLast) {
        // Cut to the box: a selection running from -40 to 100 is drawn from 0 to 100.
        const int32_t x1 = std::clamp(XOf(selFirst, false), 0, width);
        const int32_t x2 = std::clamp(XOf(selLast, false), 0, width);
        if (x2 > x1)
            DrawRectAt(left + static_cast<float>(x1), top, static_cast<float>(x2 - x1), static_cast<float>(height),
                       0.0f, selColour_, kBlendAlpha, kLayerFrame, 1, 1);
    }

    if (ITextEntryFont* font = GetTextEntryFont()) {
        const std::u16string& t = buffer_.GetText();
        // Everything visible in the text colour, then the selected part again over it.
        for (int pass = 0; pass < 2; ++pass) {
            for (int32_t i = firstVisible_; i < buffer_.GetTextSize();) {
                const int32_t n = CharUnits(t, i);
                // A character that would cross the right side is left out, and so is everything
                // after it.
                if (XOf(i, true) > width)
                    break;
                const bool selected = i >= selFirst && i < selLast;
                if (pass == 0 || selected)
                    font->DrawText(fontIndex_, left + static_cast<float>(XOf(i, false)), top,
                                   pass == 0 ? textColour_ : selTextColour_, kLayerText,
                                   std::u16string_view(t).substr(static_cast<size_t>(i), static_cast<size_t>(n)));
                i += n;
            }
            if (selFirst == selLast)
                break;
        }
    }

    if (++blinkCounter_ > kBlinkPeriodEnd)
        blinkCounter_ = 0;
    caretVisible_ = blinkCounter_ < kBlinkVisibleBelow ? 1 : 0;
    // The counter keeps running while the IME composes; only the drawing stops.
    if (caretVisible_ && !GAMESTEAM_ImeEditBox::IsComposing()) {
        const int32_t x = XOf(caret_, false);
        DrawRectAt(left + static_cast<float>(x), top, 2.0f, static_cast<float>(height), 0.0f, caretColour_,
                   kBlendAlpha, kLayerText, 1, 1);
    }
}
