#pragma once
// The dummy story menu scene (id 35), a development stand-in for the story menu: it loads
// the four story teams' chapter lists and its music, then runs its record (DummyAdvMenuWork)
// until the record lets it end, for the story scene player (25) or back to the dummy main
// menu (34). The dummy main menu's third button opens it. It runs no scene objects: the
// record draws the menu frame and its buttons itself.
//
// A file of the load list that is missing ends the scene through the load guard; a chapter
// list that does not read leaves its team without chapters.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class DummyAdvMenuWork;

class SCENE_CDummyAdvMenu : public SCENE_CBase {
public:
    static constexpr int32_t kMusicSlot = 279;

    SCENE_CDummyAdvMenu();
    ~SCENE_CDummyAdvMenu() override;

    DummyAdvMenuWork& GetWork() { return *m_work; }

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
    std::unique_ptr<DummyAdvMenuWork> m_work;
};

class SCENE_CDummyAdvMenuFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 35 with its task (the game's start-up; tests).
void InstallDummyAdvMenuScene();
