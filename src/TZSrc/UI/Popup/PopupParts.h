#pragma once
// The pieces every popup Build shares: a button row item, text lines from properties, and
// the frame size a window asks of its host. Sizes are layout units; a requested frame
// size is the layout size times kFrameScale.
#include <cstdint>

#include "TZSrc/UI/Popup/CCmnPopupInfo.h"

class CCmnPopupTextProperty;

namespace Scene::Common::UI {

class CmnPopupWindow;

constexpr float kFrameScale = 1.4999993f;
constexpr float kMinButtonWidth = 266.666809f;
constexpr int32_t kNoGlyph = 109;
constexpr int32_t kPopupResource = 9;
constexpr uint32_t kPopupTextColour = 0xFF794016u;
constexpr uint32_t kPopupWhite = 0xFFFFFFFFu;
// The frame around a message over buttons: side margin, and the gap terms.
constexpr float kFrameSideMargin = 53.333359f;
constexpr float kFrameEdge = 37.333351f;
constexpr float kFrameGap = 38.666687f;
constexpr float kMessageTop = 63.333363f;
constexpr float kButtonRowY = -85.333374f;

// The window's next button: a row labelled `label` whose selectable it is, set up with the
// kind and glyph. Null when the popup info holds no free button or the window is full.
CCmnPopupButtonItem* AddPopupButton(CmnPopupWindow& window, const char* label, int32_t kind, int32_t icon);
float MeasuredButtonWidth(game_DesignButton& button);
void SetButtonWidth(game_DesignButton& button, float width);
// A text line from a property, pivot (0.5, 0.5), measured; `colour` 0 keeps the default.
// Its index, or -1 when four lines are in use.
int32_t AddPropertyText(CmnPopupWindow& window, const CCmnPopupTextProperty& property, uint32_t colour);
// The message text a popup keeps itself, above its buttons: the property's text in the
// popup colour, centred on the top edge at kMessageTop, attached to the extra-UI root.
void SetupMessageText(CmnPopupWindow& window, game_LocalizedText& text, const CCmnPopupTextProperty& property);
// Flag 0x02 and the requested width for a layout width.
void RequestFrameWidth(CmnPopupWindow& window, float layoutWidth);
// A message over buttons: width, height and gaps from the two rectangles (no buttons: the
// message alone), flags 0x0E (plus `extraFlags`).
void RequestMessageFrame(CmnPopupWindow& window, const game_UIObject::Rect& message,
                         const game_UIObject::Rect* buttons, uint32_t extraFlags);
// The width the legacy text layer gives a line (size 36, unscaled, black).
float MeasureLegacyLine(const char* textId, int32_t value);
// Every row button keeps its placement as its saved state: a clip played on a button
// starts from the saved state, so a button placed after it was set up would jump back.
void SaveButtonPlacement(CmnPopupWindow& window);
// The select frame of a player's pad (1 to 3); other pads keep the default frame.
void ApplyPlayerSelectFrame(game_DesignButton& button, int32_t pad);
// The union of the nodes' rectangles (empty list: all zero).
game_UIObject::Rect UnionOfRects(const UIObjectList& nodes);

} // namespace Scene::Common::UI
