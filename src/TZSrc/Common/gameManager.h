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

// The base of a manager whose subsystem declares it before building it: until its own class
// overrides them, its Init, Update and Release do nothing and succeed, so the match can
// hold it in its manager table.
class gameDeclaredManager : public gameManager {
public:
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
};
