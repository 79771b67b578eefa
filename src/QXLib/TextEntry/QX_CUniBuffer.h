#pragma once
// The text buffer behind every edit box: a NUL-terminated UTF-16 text with a capacity in
// units, the font it is measured in, and an analysis of caret positions and word stops
// that is redone lazily after every change.
#include <cstdint>
#include <string>
#include <vector>

class QX_CUniBuffer {
public:
    static constexpr int32_t kMaxCapacity = 65535;

    // Capacity twice the requested size (at most kMaxCapacity); none for a size <= 0.
    explicit QX_CUniBuffer(int32_t initialSize = 1);

    // Grows the capacity: to twice `newSize`, or when that is not larger (or newSize is -1)
    // to 256 when empty and else to double; never above kMaxCapacity. False, unchanged,
    // once the capacity is at its maximum.
    bool SetBufferSize(int32_t newSize);
    int32_t GetBufferSize() const { return capacity_; }

    const char16_t* GetBuffer() const { return text_.c_str(); }
    const std::u16string& GetText() const { return text_; }
    int32_t GetTextSize() const { return static_cast<int32_t>(text_.size()); }
    // The unit at the index, 0 outside the text.
    char16_t operator[](int32_t index) const;

    void Clear();
    // Inserts one unit at the index (0..size); grows when full. False for a bad index or
    // when the capacity cannot grow.
    bool InsertChar(int32_t index, char16_t ch);
    // Removes the unit at the index; false outside the text.
    bool RemoveChar(int32_t index);
    // Inserts `count` units (all up to the first NUL when count is -1).
    bool InsertString(int32_t index, const char16_t* text, int32_t count = -1);
    // Replaces the text (up to its first NUL); a text of 65534 units or more is refused.
    bool SetText(const char16_t* text);

    // The x of the leading or trailing edge of the character at unit `cp` (cp = size:
    // the end of the text). False, x 0, without a font or for a position outside the text.
    bool CPtoX(int32_t cp, bool trailing, int32_t* x);
    // The unit under x and whether x lies in its right half.
    bool XtoCP(int32_t x, int32_t* cp, bool* trailing);
    // The start of the word before / after the position (0 / the text's size at the ends).
    void GetPriorItemPos(int32_t cp, int32_t* prior);
    void GetNextItemPos(int32_t cp, int32_t* next);

    int32_t GetFontIndex() const { return fontIndex_; }
    void SetFontIndex(int32_t fontIndex);
    bool IsDirty() const { return dirty_; }

private:
    // Measures the text again when it changed; false without a font.
    bool Analyse();

    std::u16string text_;
    int32_t capacity_ = 0;
    int32_t fontIndex_ = 0;
    bool dirty_ = true;
    bool measured_ = false;
    std::vector<int32_t> positions_;   // leading x of each unit, then the whole width
    std::vector<uint8_t> attrs_;       // word stops and white space, one per unit
};
