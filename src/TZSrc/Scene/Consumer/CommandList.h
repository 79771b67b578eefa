#pragma once
// The command lists the older menus open: the per-character move list ("Command List") and
// the challenge command list ("Mission Spec."). The pause menu and the training menus open
// them; the consumer layer's update runs the move list while it is open.
//
// Neither list is built yet: the move list's manager is inert (it never opens, so IsOpen
// answers false and the layer's update never runs it) and the challenge list does nothing;
// each says so once on stderr when something asks it to open.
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

// The one manager.
ICommandList& GetCommandListManager();

// Opens the challenge command list.
void OpenChallengeCommandList();
