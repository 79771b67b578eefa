/*
 * Keeps an edit box's text and answers caret and word questions about it. Successful edits and
 * font changes only set dirty_; the next query runs Analyse, which rebuilds the caret positions
 * and the character attributes together. The capacity is a limit counted alongside the
 * std::u16string, not its storage, and it must stay larger than the text so that the NUL has room.
 * All buffers measure through one shared font pointer.
 */
#include "QXLib/TextEntry/QX_CUniBuffer.h"

#include "QXLib/TextEntry/TextEntryFont.h"
#include "platform/TextInput.h"

#include <algorithm>

namespace ti = plat::text_input;

namespace {
ITextEntryFont* g_font = nullptr;
}

ITextEntryFont* GetTextEntryFont() { return g_font; }
// The pointer is not owned. Setting it does not mark buffers dirty, so one that is already
// measured keeps its positions until its text or font index is changed.
void SetTextEntryFont(ITextEntryFont* font) { g_font = font; }

QX_CUniBuffer::QX_CUniBuffer(int32_t initialSize)
{
    if (initialSize > 0)
        SetBufferSize(initialSize);
}

bool QX_CUniBuffer::SetBufferSize(int32_t newSize)
{
    if (capacity_ >= kMaxCapacity)
        return false;
    int64_t size;
    // With a capacity of 256, a request for 200 gives 400, while one for 100 would give only 200
    // and so doubles to 512. The 64-bit sums keep the doubling from overflowing before the cap is
    // applied.
    if (newSize == -1 || int64_t(newSize) * 2 <= capacity_)
        size = capacity_ ? int64_t(capacity_) * 2 : 256;
    else
        size = int64_t(newSize) * 2;
    capacity_ = static_cast<int32_t>(std::min<int64_t>(size, kMaxCapacity));
    return true;
}

char16_t QX_CUniBuffer::operator[](int32_t index) const
{
    return (index >= 0 && index < GetTextSize()) ? text_[static_cast<size_t>(index)] : u'\0';
}

void QX_CUniBuffer::Clear()
{
    // The capacity is kept; only the text goes.
    text_.clear();
    dirty_ = true;
}

bool QX_CUniBuffer::InsertChar(int32_t index, char16_t ch)
{
    if (index < 0 || index > GetTextSize())
        return false;
    // The terminating NUL needs a unit of its own.
    if (GetTextSize() + 1 >= capacity_ && !SetBufferSize(-1))
        return false;
    // Growth is capped, so the room is checked again after it.
    if (GetTextSize() + 1 >= capacity_)
        return false;
    text_.insert(text_.begin() + index, ch);
    dirty_ = true;
    return true;
}

bool QX_CUniBuffer::RemoveChar(int32_t index)
{
    if (index < 0 || index >= GetTextSize())
        return false;
    text_.erase(text_.begin() + index);
    dirty_ = true;
    return true;
}

bool QX_CUniBuffer::InsertString(int32_t index, const char16_t* text, int32_t count)
{
    if (index < 0 || index > GetTextSize() || !text)
        return false;
    if (count < 0)
        count = static_cast<int32_t>(std::u16string_view(text).size());
    // Checked before the capacity grows, so an oversized insert changes nothing. The longest text
    // allowed is 65534 units, which leaves one for the NUL.
    if (int64_t(GetTextSize()) + count >= kMaxCapacity)
        return false;
    while (GetTextSize() + count >= capacity_)
        if (!SetBufferSize(GetTextSize() + count + 1))
            return false;
    text_.insert(static_cast<size_t>(index), text, static_cast<size_t>(count));
    dirty_ = true;
    return true;
}

bool QX_CUniBuffer::SetText(const char16_t* text)
{
    // A null pointer counts as an empty text and clears the buffer, whereas InsertString refuses
    // null.
    const std::u16string_view t = text ? std::u16string_view(text) : std::u16string_view();
    if (t.size() >= 65534)
        return false;
    while (static_cast<int32_t>(t.size()) >= capacity_)
        if (!SetBufferSize(static_cast<int32_t>(t.size()) + 1))
            return false;
    text_.assign(t);
    dirty_ = true;
    return true;
}

void QX_CUniBuffer::SetFontIndex(int32_t fontIndex)
{
    // Keeps the index within the eight font slots.
    fontIndex_ = std::clamp(fontIndex, 0, 7);
    dirty_ = true;
}

bool QX_CUniBuffer::Analyse()
{
    if (dirty_) {
        ITextEntryFont* font = GetTextEntryFont();
        // Without a font the advance function stays empty and the result counts as unmeasured, but
        // attrs_ is still rebuilt, so moving by words works without a font.
        measured_ = font != nullptr;
        const int32_t fi = fontIndex_;
        ti::AdvanceWidth advance;
        if (font)
            advance = [font, fi](std::u16string_view piece) { return font->GetAdvanceWidth(fi, piece); };
        positions_ = ti::CaretPositions(text_, advance);
        attrs_ = ti::LogicalAttributes(text_);
        // Only a measured text counts as analysed; without a font it is tried again.
        dirty_ = !measured_;
    }
    return measured_;
}

bool QX_CUniBuffer::CPtoX(int32_t cp, bool trailing, int32_t* x)
{
    if (x)
        *x = 0;
    if (!Analyse() || cp < 0 || cp > GetTextSize())
        return false;
    // positions_ has one entry more than the text has units, so cp equal to the size is a valid
    // index here.
    if (x)
        *x = trailing ? ti::TrailingX(positions_, text_, cp) : positions_[static_cast<size_t>(cp)];
    return true;
}

bool QX_CUniBuffer::XtoCP(int32_t x, int32_t* cp, bool* trailing)
{
    bool trail = false;
    int32_t unit = 0;
    const bool ok = Analyse();
    if (ok)
        unit = ti::UnitFromX(positions_, text_, x, &trail);
    // Both outputs are optional, and they are written on failure too, as 0 and false.
    if (cp)
        *cp = unit;
    if (trailing)
        *trailing = trail;
    return ok;
}

namespace {
// A word starts at a marked word stop or at a character that follows white space. It looks at the
// unit before i, so i must be at least 1; both callers begin or stop their loops accordingly.
bool IsWordStart(const std::vector<uint8_t>& a, int32_t i)
{
    const size_t k = static_cast<size_t>(i);
    return (a[k] & ti::kAttrWordStop) || (!(a[k] & ti::kAttrWhiteSpace) && (a[k - 1] & ti::kAttrWhiteSpace));
}
} // namespace

void QX_CUniBuffer::GetPriorItemPos(int32_t cp, int32_t* prior)
{
    Analyse();
    // A position past the end is pulled back to it. The search starts one unit before cp, so from
    // the start of a word it goes on to an earlier one.
    const int32_t start = std::min(cp, GetTextSize());
    for (int32_t i = start - 1; i > 0; --i)
        if (IsWordStart(attrs_, i)) {
            *prior = i;
            return;
        }
    *prior = 0;
}

void QX_CUniBuffer::GetNextItemPos(int32_t cp, int32_t* next)
{
    Analyse();
    // Starts after cp, so a caret already on a word start moves on; a negative cp is treated as 0.
    for (int32_t i = std::max(cp, 0) + 1; i < GetTextSize(); ++i)
        if (IsWordStart(attrs_, i)) {
            *next = i;
            return;
        }
    *next = GetTextSize();
}
