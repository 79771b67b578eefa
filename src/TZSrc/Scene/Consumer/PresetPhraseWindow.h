#pragma once
// The preset-phrase window of the online lobby: 101 ready-made chat phrases in five tabs,
// nine rows shown at a time, one of which the player sends as a chat message. One window
// for the whole program, built on first use; the main menu and the lobby scene open it,
// feed it the player's keys and draw it each frame, the room screens hide it.
//
// A tab's entries end at the first entry that is not enabled. The cursor is an index into
// the current tab, `top` the first entry shown and `row` the cursor's screen row, so that
// cursor = top + row. Opening rebuilds the tabs from the built-in phrase table but keeps
// the tab and the cursor, so a window opened again shows where it was left.
#include <cstdint>

class PresetPhraseWindow {
public:
    static constexpr int32_t kTabs = 5;
    static constexpr int32_t kEntriesPerTab = 44;
    static constexpr int32_t kVisibleRows = 9;
    static constexpr int32_t kSlideFrames = 10;
    static constexpr int32_t kPhraseCount = 101;

    struct Entry {
        int32_t enabled = 0;
        int32_t tab = 0;
        int32_t phrase = 0;   // the text "PMML_Message%03d" and the chat text "^t:%03d"
    };

    // The window, zeroed when first used.
    static PresetPhraseWindow& GetInstance();

    // Refills the tabs from the phrase table (a row past a tab's 44 entries is skipped),
    // starts the opening slide, shows the window and plays the window-open sound.
    void Open();
    // One entry up or down with the cursor sound, wrapping at the ends of the tab and
    // scrolling the nine rows by one when the cursor leaves them.
    void CursorUp();
    void CursorDown();
    bool IsAtFirst() const;
    bool IsAtLast() const;
    // What the lobby screens do with the up and down keys: a key that only repeats stops
    // at the end of the tab, a fresh press moves on and wraps.
    void MoveCursor(bool down, bool newlyPressed);
    // The neighbouring tab (wrapping over the five), cursor on its first entry; no sound
    // (the screen plays the cursor sound).
    void PreviousTab();
    void NextTab();
    // Writes "^t:<phrase number>" into the online flow's outgoing chat text, pushes the
    // chat request and closes the window. False, with the window left open, when there is
    // no phrase under the cursor or the flow refused the request.
    bool Send();
    // Closes with the decide sound; Hide closes without a sound.
    void Close();
    void Hide();
    // Advances the opening slide (also while hidden) and, while shown, draws the window
    // with its centre column at x + 503, its panel 274 below y.
    void Draw(float x, float y);

    // The number of entries of the current tab.
    int32_t GetCount() const { return CountOf(tab); }
    int32_t CountOf(int32_t tabIndex) const;
    const Entry& At(int32_t tabIndex, int32_t index) const { return entries[tabIndex][index]; }
    // The horizontal offset of the opening slide for a frame 0..10 of it.
    static float SlideOffset(int32_t frame);

    int32_t active = 0;
    int32_t tab = 0;
    int32_t cursor = 0;
    int32_t top = 0;
    int32_t row = 0;
    Entry entries[kTabs][kEntriesPerTab] = {};
    int32_t slide = 0;
};
