#pragma once
// The key guide of the older menu layer: the line of control hints a screen shows while it
// holds the input. Two records: the text shown now and the one before it. A screen calls
// SetText every frame it wants its hint up; the text reaches the layer's guide bar (guide
// line A, drawn by the static windows as the scrolling message) only while the owner name
// is the top exclusive UI name, so a message window that takes the input hides it. A
// restart request makes the next text rise again from the start of its display cycle (a
// screen asks for it when what the hint describes has just changed).
#include <cstdint>

class cons_Base;

class KeyGuide {
public:
    static constexpr int32_t kRecords = 2;
    static constexpr int32_t kTextChars = 64;
    static constexpr int32_t kOwnerChars = 32;

    struct Record {
        const cons_Base* imageSet = nullptr;   // the set the hint's glyphs come from
        char textId[kTextChars + 1] = {};      // at most 64 characters, empty: none
        char owner[kOwnerChars + 1] = {};
    };

    // Record 0 takes the text (the previous text moves to record 1 when it differs) and the
    // guide bar shows it while `owner` (null: empty) is the top exclusive name.
    static void SetText(const cons_Base* imageSet, const char* textId, const char* owner);
    // Both records cleared, no restart pending.
    static void Reset();
    // The restart flag: the next SetText starts the text's display cycle over.
    static void RequestRestart();
    static bool IsRestartRequested();
    static const Record& GetRecord(int32_t index);   // 0 or 1; other indices give record 0
};
