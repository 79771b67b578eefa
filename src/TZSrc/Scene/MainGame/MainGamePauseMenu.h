#pragma once
// The pause menu over a match as the match object drives it: created and initialised at the
// match's preparation, stepped once per frame before the managers update, drawn after
// everything else (also after a special draw) and shut down at teardown. The pause and result
// menus build it and install its maker (MainGameManagerMakers::pauseMenu); until then no
// match has one and these steps are skipped.
class MainGamePauseMenu {
public:
    virtual ~MainGamePauseMenu() = default;
    virtual void Init() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void Shutdown() {}
};
