#pragma once
// The draws of the static objects and the hooks that tie a window painter to a window of the
// popup pool. The static body's per-state draw hands an object to one of these by its state
// word; a state-10 object is a window painter, chosen by its window kind (work word 0).
//
// A window counts as in use when it is neither free (0), opening (1) nor handed back for
// deletion (4). The painter frame: window = pool entry named by work word 1 of the painter's
// parent (kinds 100 to 102: the painter's own work word 1); origin = window centre plus the
// painter's world translation; depth from its priorities; layer its draw layer; every
// colour's alpha its alpha.
#include <cstdint>

class GAME_CETCObjParam;

namespace Scene::Common::UI {
class CmnPopupWindow;
}

enum InfoWindowKind : int32_t {
    kWindowShadow = 0,
    kWindowFrameStyle4 = 1,
    kWindowFrameStyle5 = 2,
    kWindowRows = 3,
    kWindowTitle = 4,
    kWindowChoiceArrows = 5,
    kWindowOptionCursor = 6,
    kWindowRowStripes = 7,
    kWindowScrollTrack = 8,
    kWindowScrollThumb = 9,
    kWindowAnchoredUnderList = 10,
    kWindowScreenAdjustBars = 11,
    kWindowExtraUI = 100,
    kWindowTextItem = 101,
    kWindowFitFrame = 102,
    kWindowFollowCentre = 1000,
    kWindowFollowCentre2 = 1002,
    kWindowPlayerListHeader = 1003,
    kWindowPlayerList = 1004,
    kWindowReplayRankingFrame = 1005,
    kWindowChallengeSelect = 1007,
    kWindowReplayScrollBar = 1008,
    kWindowPlayerInfo = 1009,
    kWindowLobbyList = 1010,
    kWindowInfoPageArrow = 1012,
    kWindowRoomCode = 1014,
};

// A painter of one window kind (the element, row, list and information-window painters).
using InfoWindowPainter = void (*)(GAME_CETCObjParam* object);
// Installs the painter of a kind (null removes it). Kinds without a painter draw nothing;
// kinds 100 and 101 are drawn here and take no painter.
void SetInfoWindowPainter(int32_t kind, InfoWindowPainter painter);
InfoWindowPainter GetInfoWindowPainter(int32_t kind);

// Window i of the pool when i is 0..3, else null.
Scene::Common::UI::CmnPopupWindow* FindPoolWindow(int32_t index);
bool IsWindowInUse(const Scene::Common::UI::CmnPopupWindow* window);
// The painter frame's window: by the parent's work word 1 (null without a parent or for an
// index outside 0..3).
Scene::Common::UI::CmnPopupWindow* GetPainterWindow(const GAME_CETCObjParam* object);
// By the object's own work word 1.
Scene::Common::UI::CmnPopupWindow* GetOwnWindow(const GAME_CETCObjParam* object);

// The state-10 draw: the painter of the object's window kind. Kind 1009 draws only while the
// own-data word is set or the player-information request is open.
void DrawInfoWindowByKind(GAME_CETCObjParam* object);
// States 2, 4, 5 and 7.
void DrawLoadingScreenOverlay(GAME_CETCObjParam* object);
void DrawNoticeTicker(GAME_CETCObjParam* object);
void DrawScrollingMessage(GAME_CETCObjParam* object);
void DrawStatusTextLine(GAME_CETCObjParam* object);
// Kind 100: the window's extra UI, updated and drawn with the object's matrix, depth, layer
// and alpha; nothing when the window is not in use or has none.
void UpdateWindowExtraUI(GAME_CETCObjParam* object);
void DrawWindowExtraUI(GAME_CETCObjParam* object);
// Kind 101: the window's text item of index work word 2.
void UpdateWindowTextItem(GAME_CETCObjParam* object);
void DrawWindowTextItem(GAME_CETCObjParam* object);
// Kind 102: the object's image-layer-0 frame stretched to the size the popup asked for.
void FitWindowFrameToImage(GAME_CETCObjParam* object);
// Starts the open (0), close (1) or third (2) script of the object when its window root's
// window asks for it.
void SyncWindowFrameScript(GAME_CETCObjParam* object);
// The first ancestor in state 9; the object itself when it is its own parent or its parent
// is gone; null for null.
GAME_CETCObjParam* FindWindowRootObject(GAME_CETCObjParam* object);
