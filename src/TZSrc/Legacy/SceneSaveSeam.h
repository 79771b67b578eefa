#pragma once
// What the scenes and the scene controller ask of the save sequence: whether a save sequence
// runs, and whether a save runs or is pending. The static object group installs the real
// sequence (Consumer/SaveSequenceState.h); until then no save is ever running or pending.
// The seam has a name of its own: one program may hold only one SaveSequenceState.
class ISaveSequenceState {
public:
    virtual ~ISaveSequenceState() = default;
    virtual bool IsRunning() = 0;
    virtual bool IsBusy() = 0;
};

struct SceneSaveSeam {
    static bool IsRunning();
    static bool IsBusy();
    // nullptr restores the idle state. The caller keeps ownership.
    static void Install(ISaveSequenceState* state);
};
