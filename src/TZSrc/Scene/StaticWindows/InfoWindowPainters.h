#pragma once
// The element painters of the list windows of the popup pool: a scene script lays a window
// out by making one painter object per element under the window's object (class commands
// 10307/10308 with the window kind in work word 0), and their depth order stacks shadow,
// frame, stripes, rows, cursor, arrows, scroll bar and title. Each painter reads its window
// through the painter frame of StaticWindowDraw.h and draws nothing when the parent's
// window index is not 0..3 or that window is free.
//
// Painter-owned work words: 5 the cursor's previous row, 6 the cursor's shake frames left,
// 7 an animation counter (arrows, screen-adjust bars) or the cursor's last row.
#include <cstdint>

class GAME_CETCObjParam;

// Kind 0: the drop shadow under the rows.
void DrawListWindowShadow(GAME_CETCObjParam* object);
// Kinds 1 and 2: the window frame (panel designs 4 and 5).
void DrawListWindowFrame(GAME_CETCObjParam* object);
// Kind 3: the rows: label, value (choice, number with gauge, check box, fixed or wide
// text), cell background and picture.
void DrawListWindowRows(GAME_CETCObjParam* object);
// Kind 4: the window's title in the bitmap font.
void DrawListWindowTitle(GAME_CETCObjParam* object);
// Kind 5: the choice arrows of each shown row with choices.
void DrawListWindowChoiceArrows(GAME_CETCObjParam* object);
// Kind 6: the cursor frame and star; a moved cursor shakes for 10 frames while the old
// frame fades.
void DrawListWindowCursor(GAME_CETCObjParam* object);
// Kind 7: a stripe under every other row in use.
void DrawListWindowStripes(GAME_CETCObjParam* object);
// Kinds 8 and 9: the scroll bar's track and its thumb.
void DrawListWindowScrollTrack(GAME_CETCObjParam* object);
void DrawListWindowScrollThumb(GAME_CETCObjParam* object);
// Kind 11: the pulsing bars and figures of the screen-adjust view.
void DrawScreenAdjustBars(GAME_CETCObjParam* object);

// Registers every list-window painter with SetInfoWindowPainter (false: removes them).
void InstallListWindowPainters(bool install);
