/*
 * Shows the recent button words of four pads as hex, newest first. The constructor advances each
 * pad's history once, and Run then only reads the rings, walking back from the current entry. Pads
 * without a key controler are skipped in both places.
 */
#include "TZSrc/Debug/DEBUG_CInput.h"

#include <cstdio>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"

namespace {
// Entries a line holds: each is "xxxxxx " (the button word in hex).
constexpr int32_t kEntriesPerLine = 10;
// 50 / 10 + 1 = 6: a heading and five rows, so pad 1 starts six lines below pad 0.
constexpr int32_t kLinesPerPad = DEBUG_CInput::kShownEntries / kEntriesPerLine + 1;
} // namespace

DEBUG_CInput::DEBUG_CInput() : GAME_CDebugBase("input")
{
    for (int32_t pad = 0; pad < kPadCount; ++pad)
        if (GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad))
            keys->AdvanceHistory();
}

void DEBUG_CInput::Run()
{
    Print(kTitleLine, kColourItem, "-------- Input Debug --------");
    for (int32_t pad = 0; pad < kPadCount; ++pad) {
        const int32_t line = kTitleLine + 1 + pad * kLinesPerPad;
        Printf(line, kColourItem, "pad %d", int(pad));
        GAME_KeyControler* keys = GetGameState()->GetKeyControler(pad);
        if (!keys)
            continue;
        // The newest entry first, going back through the ring.
        const QX_ListNode* entry = keys->ring.current;
        // entry carries on from row to row; if the links end early, the remaining rows print as
        // empty text.
        for (int32_t row = 0; row * kEntriesPerLine < kShownEntries; ++row) {
            char text[128] = {};
            size_t used = 0;
            for (int32_t i = 0; i < kEntriesPerLine && entry; ++i, entry = entry->prev) {
                const auto* key = static_cast<const GAME_CKeyRingBuffer*>(entry);
                // The mask keeps each entry to seven characters with its space, so ten take 70 of
                // the 128 bytes.
                used += size_t(std::snprintf(text + used, sizeof text - used, "%06X ", key->buttonWord & 0xFFFFFFu));
            }
            Print(line + 1 + row, kColourItem, text);
        }
    }
}
