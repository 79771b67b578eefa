#pragma once
// The move list ("Command List"): up to four panels, one per character, each listing up to
// 30 moves read from the text table at opening ("CMDLIST_<code2>_NAME<kind>..." rows with
// their "CMD", "ICON" and "GAUGE" texts). Panels 0 and 1 are the first side, 2 and 3 the
// second (drawn 60 pixels right, in blue); one panel has the focus and reads the pad under
// the exclusive UI name "CmdList". The consumer layer's update runs the manager (update,
// then draw) while it is open; its reset resets the rows.
//
// The battle pause menu's "BTPM_CommandList" and the training menu's "TG_COMMANDLIST" open
// it; nothing in the game opens either of those menus, so the list is reached in process
// only.
#include <cstdint>

class ICommandList {
public:
    virtual ~ICommandList() = default;
    // Opens the four panels for the pad with the characters of panels 0 to 3.
    virtual void Open(int32_t pad, int32_t id0, int32_t id1, int32_t id2, int32_t id3) = 0;
    virtual void Close() = 0;
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual bool IsOpen() = 0;
    virtual void Reset() = 0;
};

// The one manager, built on first use.
ICommandList& GetCommandListManager();

// The consumer layer's frame steps of the manager: update and draw while it is open, and
// its rows reset while it is open.
void UpdateCommandLists();
void ResetCommandLists();

// What a panel shows, for the tests and tools that look at it.
struct CommandListPanelView {
    int32_t state = 3;        // 0 fading in, 1 shown, 2 fading out, 3 hidden
    int32_t characterId = 0;
    int32_t side = 0;
    int32_t rowCount = 0;
    int32_t visibleRows = 0;
    int32_t cursor = 0;
    int32_t scroll = 0;
    int32_t maxScroll = 0;
    float alpha = 0.0f;
    float thumbY = 0.0f;
    // Row `row` asked for: its kind (0 to 4) and name id (0 and "" past the rows).
    int32_t rowKind = 0;
    const char* rowName = "";
};
struct CommandListManagerView {
    int32_t state = 3;        // 0 opening, 1 closing, 2 open, 3 closed
    int32_t focus = 0;
    int32_t pad = 0;
};
CommandListManagerView ViewCommandListManager();
CommandListPanelView ViewCommandListPanel(int32_t panel, int32_t row = 0);

// The scroll bar's thumb of a panel with maxScroll > 0: its length, kept within the
// 340-pixel track, and the top it eases to for the scroll position, kept on the track.
struct CommandListThumb {
    float length;
    float targetY;
};
CommandListThumb CommandListThumbFor(int32_t maxScroll, int32_t scroll);

// The challenge command list ("Mission Spec."): opened by the battle pause menu's
// "BTPM_ChallengeCommandDisplay", which nothing in the game opens.
void OpenChallengeCommandList();
