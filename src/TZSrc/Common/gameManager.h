#pragma once
// Base of every in-game manager (characters, items, effects, camera, collision,
// background, sound, story).

class gameManager {
public:
    virtual ~gameManager() = default;
    virtual int Init() = 0;
    virtual int Update() = 0;
    virtual int Release() = 0;
    // Managers that draw nothing keep this.
    virtual void Draw() {}
};
