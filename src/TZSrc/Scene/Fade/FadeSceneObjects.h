#pragma once
// What the fades need of the scene-object manager (GAME_CETCManager) and the common scene
// script: the resident objects of group 1 that the fade controller updates and draws every
// frame, the texture tables the fades look their images up in, and the tables the fade
// start-up fills from the resident packages. The scene-object manager answers unless
// another implementation is installed (tests).
#include <cstdint>

class IFadeSceneObjects {
public:
    virtual ~IFadeSceneObjects() = default;

    // GAME_CETCManager::UpdateObjects / DrawObjects: every live object of the group.
    virtual void UpdateObjects(int32_t group) = 0;
    virtual void DrawObjects(int32_t group) = 0;
    // GAME_CETCManager::FindTexture: the scene table first, then the static one. True when
    // found; each non-null out pointer receives its value.
    virtual bool FindTexture(const char* name, int32_t* handle, int32_t* image, int32_t* companionHandle,
                             int32_t* companionValue) = 0;
    // GAME_CETCManager::RegistStaticTexture: always adds a node to the static table.
    virtual void RegistStaticTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                                     int32_t companionValue) = 0;
    // GAME_CETCManager::RegistCollision: a sprite layout (a file image that outlives the
    // table) into the group's layout table; its index, or 0 when the table is full.
    virtual int32_t RegistCollision(const void* layout, uint32_t size, int32_t group) = 0;
    // GAME_CETCScriptTable::SetData of the group's script table: 1 when the script was
    // accepted; a refused one is reported and marks the file ring broken.
    virtual int32_t SetScriptData(int32_t group, const void* script, uint32_t size) = 0;
};

IFadeSceneObjects& GetFadeSceneObjects();
// nullptr restores the scene-object manager's. The caller keeps ownership.
void SetFadeSceneObjects(IFadeSceneObjects* objects);
// The scene-object manager's implementation.
IFadeSceneObjects& GetSceneObjectsForFades();
