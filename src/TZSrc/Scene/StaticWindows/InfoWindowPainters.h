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

// ---- The online windows --------------------------------------------------------------------
// Kind 1003: the current player list's name between two paging arrows.
void DrawPlayerListModeHeader(GAME_CETCObjParam* object);
// Kind 1004: the player-list manager's current list by its mode (0 battle results, 1 dated
// list, 2 to 4 match histories; any other mode nothing).
void DrawPlayerListByMode(GAME_CETCObjParam* object);
void DrawBattleResultList(GAME_CETCObjParam* object);
void DrawDatedPlayerList(GAME_CETCObjParam* object);
void DrawMatchHistoryList(GAME_CETCObjParam* object, int32_t mode);
// Kind 1005: the frame of the replay-list and ranking windows.
void DrawReplayRankingFrame(GAME_CETCObjParam* object);
// Kind 1008: the replay list's scroll bar, or its empty message without replays.
void DrawReplayList(GAME_CETCObjParam* object);
void DrawReplayListScrollBar(GAME_CETCObjParam* object, int32_t position);
// Kind 1010: the lobby list with each lobby's member count (the painter's text buffer
// keeps the last count drawn).
void DrawLobbyRoomList(GAME_CETCObjParam* object);
// Kind 1007: the challenge select's icon grid and the selected member's statistics.
void DrawChallengeSelect(GAME_CETCObjParam* object);
// Kind 1014: the room code window's frame, page arrows with their shoulder glyphs, and bar.
void DrawLobbyCodeWindow(GAME_CETCObjParam* object);
// Kind 1009: the player information window, by the player-information request's page word
// (0 the player card, 1 the online battle history, 2 the rank-lobby record, 3 the battle
// statistics, 4 the survival record; any other nothing). The pages read the shown profile
// block: the local player's own with the own-data word, else the requested player's peer
// block; a page's frame panel animates with the painter's work word 2.
void DrawPlayerInfoWindow(GAME_CETCObjParam* object);
void DrawPlayerCardPage(GAME_CETCObjParam* object);
void DrawOnlineBattleHistoryPage(GAME_CETCObjParam* object);
void DrawRankLobbyRecordPage(GAME_CETCObjParam* object);
void DrawBattleStatisticsPage(GAME_CETCObjParam* object);
void DrawSurvivalRecordPage(GAME_CETCObjParam* object);
// Two glowing arrows `spacing` apart about x, swinging out with the engine's frame counter.
void DrawPagingArrows(float x, float y, float spacing, float depth, uint32_t colour, int32_t layer);

// Registers the online windows' painters (false: removes them).
void InstallOnlineWindowPainters(bool install);
