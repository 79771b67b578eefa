#pragma once
// The painters of the shared information windows, by window kind, and the story save
// window. They are built with the windows that use them; each registers itself for its kind
// with SetInfoWindowPainter (StaticWindowDraw.h), and until then its kind draws nothing.
//
//   kinds 0..2, 4..9, 11   element painters (shadow, frames, title, arrows, option cursor,
//                          stripes, scroll bar, screen-position bars)
//   kind 3                 the rows of a list window
//   1003, 1004             online player-list header and list (battle results, dated list,
//                          match history by the player-list mode)
//   1005, 1008, 1010       replay list or ranking frame, replay scroll bar, lobby list
//   1007, 1014             challenge select, room code
//   1009                   the player-information window, one page painter per page
#include <cstdint>

class GAME_CETCObjParam;

void DrawPlayerInfoWindow(GAME_CETCObjParam* object);
void DrawPlayerCardPage(GAME_CETCObjParam* object);
void DrawOnlineBattleHistoryPage(GAME_CETCObjParam* object);
void DrawRankLobbyRecordPage(GAME_CETCObjParam* object);
void DrawBattleStatisticsPage(GAME_CETCObjParam* object);
void DrawSurvivalRecordPage(GAME_CETCObjParam* object);
void DrawPlayerListModeHeader(GAME_CETCObjParam* object);
void DrawBattleResultList(GAME_CETCObjParam* object);
void DrawDatedPlayerList(GAME_CETCObjParam* object);
void DrawMatchHistoryList(GAME_CETCObjParam* object, int32_t mode);
void DrawReplayRankingFrame(GAME_CETCObjParam* object);
void DrawReplayListScrollBar(GAME_CETCObjParam* object);
void DrawLobbyRoomList(GAME_CETCObjParam* object);
void DrawChallengeSelect(GAME_CETCObjParam* object);
void DrawLobbyCodeWindow(GAME_CETCObjParam* object);
void DrawPagingArrows(GAME_CETCObjParam* object);
