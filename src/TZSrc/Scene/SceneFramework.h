#pragma once
// The scene framework as the engine's start-up reaches it: the scene controller task and
// the process-wide current controller, the scene-object manager's resident objects of the
// static scene body (group 1) and its title-sequence state, and the event-script task.
//
// The game's implementation answers unless another is installed with SetSceneFramework
// (tests): the controller is CSceneController, static objects come from the scene-object
// manager's group 1, the title-sequence state goes to the title's work record, and the
// event-script task is GAME_CEventControlTask.
#include <cstdint>

#include "QXLib/Core/QX_TaskList.h"

// The static scene body's object group: the resident objects of every scene.
constexpr int32_t SCENE_GROUP_RESIDENT = 1;

// Scene ids of the next-scene word the scene controller understands (0xffff = none).
constexpr int32_t SCENE_ID_NONE = 0xffff;

class ISceneFramework {
public:
    virtual ~ISceneFramework() = default;
    // A new scene-controller task (CSceneController).
    virtual QX_TaskNode* CreateSceneController() = 0;
    // Stores the node as the process-wide current scene controller (null forgets it).
    virtual void SetCurrentSceneController(QX_TaskNode* node) = 0;
    // GAME_CETCManager::CreateObjectByName (name, no parent, group 1), then the created
    // object's state word. False when no script entry has that name.
    virtual bool CreateStaticObject(const char* name, int32_t priorityWord) = 0;
    // Clears the two words of the scene-object manager's current scene state that the
    // resident objects' creation starts from.
    virtual void ClearCurrentSceneState() = 0;
    // The title-sequence state: the step the title scene starts at and its counter.
    virtual void SetTitleSequenceState(uint8_t mode, int32_t sixthWord) = 0;
    // A new event-script task (GAME_CEventControlTask).
    virtual QX_TaskNode* CreateEventControlTask() = 0;
    // GAME_CETCManager::UpdateObjects and DrawObjects: every live object of the group (the
    // fade controller runs the resident group 1 each frame).
    virtual void UpdateObjects(int32_t group) = 0;
    virtual void DrawObjects(int32_t group) = 0;
};

ISceneFramework& GetSceneFramework();
// nullptr restores the game's framework. The caller keeps ownership.
void SetSceneFramework(ISceneFramework* framework);

// The current scene controller set by SetCurrentSceneController through the framework
// (CSceneController).
void SetCurrentSceneController(QX_TaskNode* node);

class CSceneControllerTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return GetSceneFramework().CreateSceneController(); }
};

class GAME_CEventControlTaskFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return GetSceneFramework().CreateEventControlTask(); }
};
