#pragma once
// Button hints: pad glyphs chosen by name, and the keyboard key bound to the same button
// blended over them for players at the keyboard. A hint draws its pad glyph with alpha
// 1 - a and, when a > 0, the bound key's glyph at the same place with alpha a, where a =
// GetKeyGlyphAlpha(): a 272-frame cycle (120 frames pad, 16 fading, 120 key, 16 back) that
// the "Option_System_ButtonGuide" setting can pin to the pad (1) or the key (2).
//
// Pad button slots index the two keyboard binding arrays of the save record (menu keys
// and action keys): 0 up, 1 down, 2 left, 3 right, 4 west, 5-7 the other face buttons (by
// layout), 8 R1, 9 L1, 10 R2, 11 L2, 12 R3, 21 start, 22 right stick up, 23 right stick
// down; 24 means no slot.
#include <cstdint>

namespace Scene::Common::UI {

constexpr int32_t kIconNameCount = 109;
constexpr int32_t kNoPadSlot = 24;
constexpr int32_t kKeyGlyphCycle = 272;

// Entry n of the shared table of glyph names (game_CommonIcon shows entry n); null
// outside 0..108.
const char* GetIconName(int32_t index);

// Which bindings a glyph drawn now stands for; callers set it around a draw and put 0
// back: 0 the menu keys, 1 the action keys, 2 pad glyphs only. It is the word the older
// icon drawing knows as GlyphInputStyle (TZSrc/UI/GlyphCrossfade.h).
enum GlyphKeyContextValue : int32_t { kGlyphMenuKeys = 0, kGlyphActionKeys = 1, kGlyphPadOnly = 2 };
extern int32_t& GlyphKeyContext;

// The alpha (0..1) of the keyboard glyph this frame; computed once per frame counter value.
float GetKeyGlyphAlpha();
// Forgets the value kept for the current frame, so the next call works it out again
// (tests: a value kept from another test's setting at the same frame would be stale).
void ResetKeyGlyphAlphaForTests();
// The pad button slot of an icon (as GetIconIndexByName gives it), or 24. Menus (no
// action layout) put the face buttons in the menu layout: "OK" is slot 5, "NG" slot 7.
// While a key glyph shows, a composite glyph ("LeftRight", "UpDown", "Cross", "LStick")
// stands for one direction, cycling with the frame counter. `isSmall` (when given)
// receives whether the icon is a small glyph.
int32_t GetPadGlyphSlot(int32_t icon, bool actionLayout, bool* isSmall);
// The icon of the keyboard-key glyph of an engine key code, the small twin when `small`;
// 0 for a key without a glyph (negative codes are unbound keys).
int32_t GetKeyboardKeyIcon(int32_t keyCode, bool small);
// The glyph of the menu key bound to a pad glyph's slot; 0 when there is none.
int32_t GetMenuKeyIconForPadGlyph(int32_t icon);
// The key glyph to blend over a pad glyph in the current GlyphKeyContext: the action key
// of its slot in context 1, else the menu key; 0 when there is none.
int32_t GetBoundKeyIconForPadGlyph(int32_t icon);

// Lets the icon drawing of the older menu layer cross-fade its pad glyphs through the
// functions above. Installed at start-up.
void InstallInputGuideGlyphs();
void UninstallInputGuideGlyphs();

} // namespace Scene::Common::UI
