#pragma once
// What a popup shows on one of its text lines: a text id, the five format words the text
// layer inserts, the number shown with the text, the text id the markup inserts ("^s0;")
// and whether the id is a text-table id (1) or the literal text (0). Popups keep these
// until they build their window.
#include <cstdint>

class CCmnPopupTextProperty {
public:
    CCmnPopupTextProperty() { Reset(); }
    virtual ~CCmnPopupTextProperty() = default;

    // Empty text id, format words 0, value 0, no inserted text, flag 1.
    void Reset();
    // Copies at most 63 characters; null empties the id.
    void SetTextId(const char* textId);
    bool HasText() const { return textId[0] != '\0'; }

    char textId[64];
    int32_t formatWords[5];
    int32_t value;
    // Not owned: it must outlive the window the property is built into (null none).
    const char* insertedText;
    uint8_t flag;
};
