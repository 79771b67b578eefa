#pragma once
// The single-line edit box the game draws itself: caret, selection, word jumps, the
// clipboard, insert and overwrite modes, a length limit in UTF-16 units and an optional
// list of allowed characters. It takes input only between Activate and Deactivate; Enter
// leaves result 0, Escape result 1.
#include "QXLib/TextEntry/QX_CUniBuffer.h"

#include <cstdint>
#include <string>

class GAMESTEAM_EditBox {
public:
    struct Rect {
        int32_t left = 0;
        int32_t top = 0;
        int32_t right = 0;
        int32_t bottom = 0;
    };

    GAMESTEAM_EditBox();
    virtual ~GAMESTEAM_EditBox() = default;

    // A key message (key-down only acts); true when handled.
    virtual bool HandleKeyboard(uint32_t message, uint64_t key, int64_t extra);
    // The edit box takes no mouse input: never handled.
    virtual bool HandleMouse() { return false; }
    // Key messages, characters and input-method result units; true when handled.
    virtual bool MsgProc(uint32_t message, uint64_t wparam, int64_t lparam);
    // Box from x 128 to 1152, two thirds of the font's line height high, centred on y 360.
    virtual void SetDefaultRect();
    virtual bool IsActive() const { return active_ != 0; }
    // Draws the frame, selection, text and caret, and advances the caret blink.
    virtual void Render();
    virtual void Activate();
    virtual void Deactivate(int32_t result);
    virtual bool CanHaveFocus() const { return IsActive(); }
    virtual int32_t GetResult() const { return result_; }
    virtual void SetTextColor(uint32_t colour) { textColour_ = colour; }

    // Puts the text (cut to the maximum length at a whole character), caret at its end,
    // everything selected when asked.
    void SetText(const char16_t* text, bool selectAll = false);
    // Copies at most `max` units (never half a surrogate pair) and a terminating NUL into
    // `out`, which must hold max + 1 units. Returns the units copied.
    int32_t GetText(char16_t* out, int32_t max) const;
    const char16_t* GetTextBuffer() const { return buffer_.GetBuffer(); }
    int32_t GetTextLength() const { return buffer_.GetTextSize(); }
    // Pixel width of the first `count` units of the text (all when count <= 0) in the box's font.
    int32_t GetTextWidth(const char16_t* text, int32_t count) const;
    void CopyToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();
    void PlaceCaret(int32_t position);

    void SetMaxLength(int32_t units) { maxLength_ = units; }
    int32_t GetMaxLength() const { return maxLength_; }
    // Only these characters may be typed; null or empty allows everything.
    void SetAllowedCharacters(const char16_t* allowed) { allowed_ = allowed ? allowed : u""; }
    const std::u16string& GetAllowedCharacters() const { return allowed_; }
    void SetFontIndex(int32_t fontIndex);
    int32_t GetFontIndex() const { return fontIndex_; }

    int32_t GetCaret() const { return caret_; }
    int32_t GetSelectionStart() const { return selStart_; }
    int32_t GetFirstVisible() const { return firstVisible_; }
    bool IsInsertMode() const { return insertMode_ != 0; }
    bool IsCaretVisible() const { return caretVisible_ != 0; }
    int32_t GetBlinkCounter() const { return blinkCounter_; }
    const Rect& GetRect() const { return box_; }

    uint32_t GetTextColour() const { return textColour_; }
    uint32_t GetSelectedTextColour() const { return selTextColour_; }
    uint32_t GetSelectionColour() const { return selColour_; }
    uint32_t GetCaretColour() const { return caretColour_; }

protected:
    void ResetCaretBlink() { blinkCounter_ = 0; caretVisible_ = 1; }
    // A typed character (one code point, one or two units) at the caret.
    bool TypeCharacter(std::u16string_view ch);
    // One unit of finished input-method text; `last` marks the last unit of a result.
    bool HandleResultUnit(char16_t unit, bool last);
    // Line height of the box's font (24 when the font cannot tell).
    int32_t LineHeight() const;
    // The left edge, relative to the first visible unit, of the character at unit cp.
    int32_t XOf(int32_t cp, bool trailing);
    bool IsAllowed(std::u16string_view ch) const;

    mutable QX_CUniBuffer buffer_;
    int32_t blinkCounter_ = 0;
    int32_t caretVisible_ = 1;
    int32_t caret_ = 0;
    int32_t insertMode_ = 1;
    int32_t selStart_ = 0;
    int32_t firstVisible_ = 0;
    uint32_t textColour_ = 0xFFFFFFFFu;
    uint32_t selTextColour_ = 0xFFFFFFFFu;
    uint32_t selColour_ = 0xFF3399FFu;
    uint32_t caretColour_ = 0xFFFF0000u;
    int32_t maxLength_ = 16;
    int32_t active_ = 0;
    int32_t result_ = 0;
    int32_t dropping_ = 0;
    int32_t fontIndex_ = 1;
    std::u16string allowed_;
    Rect box_;
    char16_t pendingHigh_ = 0;   // the first half of a typed pair, waiting for its second
};
