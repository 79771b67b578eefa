#pragma once
// The body of the static object group: the objects that outlive scene changes and carry the
// program-wide overlays (loading, save and network indicators, notice ticker, scrolling
// message, status line), the scene objects of the common popup windows and the painters of
// the shared information windows. The fade controller has the scene-object manager update
// and draw every live static object through this body every frame.
//
// An object's state word picks what the body does with it; the roots get theirs when they
// are created ("NowLoadingMain" 2, "AutoSaveMain" 11, "NetAccessMain" 12,
// "StaticEternalObjectMain" 3), every other object from the class command that makes it or
// from its script. What appears where is the static script's business.
//
// Work words of an object are its parameter words 0..7 (set by the scripts' SetParamWord);
// the kind-10 painter's "anchored" mark is its first work value, which no command writes.
#include <cstdint>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"

class ETCObjectStatic_CBase : public GAME_CETCObjectBase {
public:
    enum State : int32_t {
        kStateChild = 1,
        kStateLoadingIndicator = 2,
        kStateEternal = 3,
        kStateNoticeTicker = 4,
        kStateScrollingMessage = 5,
        kStateStatusAnchor = 6,
        kStateStatusLine = 7,
        kStatePopupSpawner = 8,
        kStateWindowRoot = 9,
        kStateWindowPainter = 10,
        kStateSaveIndicator = 11,
        kStateNetworkIndicator = 12,
        kStateChild13 = 13,
        kStateChild14 = 14,
        kStateChild15 = 15,
        kStateChild16 = 16,
        kStateChild17 = 17,
    };
    enum Opcode : int32_t {
        kCmdCreateStaticChild = 10293,
        kCmdSetDrawLayer282 = 10294,
        kCmdSetDrawLayer249 = 10295,
        kCmdSetDrawLayer250 = 10296,
        kCmdSetDrawLayer251 = 10297,
        kCmdSetDrawLayer252 = 10298,
        kCmdSetBodyMode = 10299,
        kCmdReserved10300 = 10300,
        kCmdCreateStaticChildAt = 10301,
        kCmdCreateNoticeTicker = 10302,
        kCmdSetResidentImageByString = 10303,
        kCmdCreateScrollingMessage = 10304,
        kCmdCreateStatusLineAnchor = 10305,
        kCmdCreatePopupSpawner = 10306,
        kCmdCreateWindowPainter = 10307,
        kCmdCreateWindowPainterAt = 10308,
        kCmdSetDrawLayer254 = 10309,
        kCmdSetDrawLayer142 = 10310,
        kCmdWaitWhileOnline = 10311,
        kCmdCreateStaticChild13 = 10312,
        kCmdCreateStaticChild14 = 10313,
        kCmdCreateStaticChild15 = 10314,
        kCmdCreateStaticChild16 = 10315,
        kCmdCreateStaticChild17 = 10316,
        kCmdReserved10317 = 10317,
        kCmdSetPopupBackground01 = 10318,
        kCmdSetPopupBackground00 = 10319,
        kFirstClassOpcode = kCmdCreateStaticChild,
        kLastClassOpcode = kCmdSetPopupBackground00,
    };
    // The scene-mode word at which a released state-1 child deletes itself.
    static constexpr int32_t kSceneModeStaticTest = 16;
    static constexpr float kNoticeAnchorX = 640.0f, kNoticeAnchorY = 683.0f;
    static constexpr float kMessageX = 48.0f, kMessageY = 642.0f;
    static constexpr float kStatusOriginX = 1305.0f, kStatusOriginY = 40.0f;
    static constexpr int32_t kOverlayLayer = 275;
    static constexpr float kNoticePriority = -1100.0f;

    ETCObjectStatic_CBase();

    void UpdateState() override;
    void DrawObject() override;

    // The body's mode word: 0 at construction, 1 after command 10299. State-1 children wait
    // for 2, which nothing in the game writes.
    int32_t mode = 0;

    // ---- Class commands (opcode order) ----------------------------------------------------
    int32_t Cmd_CreateStaticChild(const int32_t* operands);
    int32_t Cmd_SetDrawLayer282(const int32_t* operands);
    int32_t Cmd_SetDrawLayer249(const int32_t* operands);
    int32_t Cmd_SetDrawLayer250(const int32_t* operands);
    int32_t Cmd_SetDrawLayer251(const int32_t* operands);
    int32_t Cmd_SetDrawLayer252(const int32_t* operands);
    int32_t Cmd_SetBodyMode(const int32_t* operands);
    int32_t Cmd_Reserved10300(const int32_t* operands);
    int32_t Cmd_CreateStaticChildAt(const int32_t* operands);
    int32_t Cmd_CreateNoticeTicker(const int32_t* operands);
    int32_t Cmd_SetResidentImageByString(const int32_t* operands);
    int32_t Cmd_CreateScrollingMessage(const int32_t* operands);
    int32_t Cmd_CreateStatusLineAnchor(const int32_t* operands);
    int32_t Cmd_CreatePopupSpawner(const int32_t* operands);
    int32_t Cmd_CreateWindowPainter(const int32_t* operands);
    int32_t Cmd_CreateWindowPainterAt(const int32_t* operands);
    int32_t Cmd_SetDrawLayer254(const int32_t* operands);
    int32_t Cmd_SetDrawLayer142(const int32_t* operands);
    int32_t Cmd_WaitWhileOnline(const int32_t* operands);
    int32_t Cmd_CreateStaticChild13(const int32_t* operands);
    int32_t Cmd_CreateStaticChild14(const int32_t* operands);
    int32_t Cmd_CreateStaticChild15(const int32_t* operands);
    int32_t Cmd_CreateStaticChild16(const int32_t* operands);
    int32_t Cmd_CreateStaticChild17(const int32_t* operands);
    int32_t Cmd_Reserved10317(const int32_t* operands);
    int32_t Cmd_SetPopupBackground01(const int32_t* operands);
    int32_t Cmd_SetPopupBackground00(const int32_t* operands);

    // ---- Per-state updates -----------------------------------------------------------------
    void UpdateStaticChild();
    void UpdateLoadingIndicator();
    void UpdateNoticeTicker();
    void UpdateScrollingMessage();
    void SpawnPopupWindowObjects();
    void WatchPopupWindowClose();
    void UpdateInfoWindowByKind();
    void UpdateInfoPageArrow();
    void UpdateSaveIndicator();
    void UpdateNetworkIndicator();

protected:
    int32_t ExecClassCommand(int32_t slot, const int32_t* operands) override;

private:
    // A child of the current object in `state`; null when it cannot be made.
    GAME_CETCObjParam* CreateChild(int32_t entry, int32_t state);
    int32_t CreatePlacedChild(const int32_t* operands, int32_t state);
    int32_t SetDrawLayer(int32_t layer);
    int32_t SetPopupBackground(int32_t layer, const char* const (&images)[4]);
};

// The static body the game installs (one for the run).
ETCObjectStatic_CBase& GetStaticBody();
// Installs the static body, the popup pool's signals, the guide display's reset at the
// return sequence, the resident image lookup of the scene objects, the save sequence as the
// scene controller asks it and the list windows' painters; false restores the framework's
// defaults.
void InstallStaticWindows(bool install);
