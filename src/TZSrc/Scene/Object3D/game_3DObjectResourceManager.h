#pragma once
// A scene's 3D resources: every model pack it loads goes into a named resource
// (game_3DObjectResource) holding, by file name without extension, the handles of the
// pack's models and motions in the renderer's tables, and of its material events. The
// manager keeps the resources by name and by a numeric id; 3D objects (game_3DObject) bind
// to a resource by id and take their model and motions from it by name.
//
// Ids come from one program-wide counter that starts at 65536 and is never reset: creating
// a resource advances it once before its packs are loaded and once after, and the resource
// keeps the second value. So the first resource of a run is 65538, the next 65540, and no
// id is ever handed out twice; -1 means "no resource".
//
// The models, instances, motions and events themselves belong to the renderer's tables and
// go when the scene releases them to its level mark; a resource only holds their handles.
#include <cstdint>
#include <memory>

class CHashTable;
class QX_CPackage;

class game_3DObjectResource {
public:
    static constexpr uint32_t kModelBuckets = 128;
    static constexpr uint32_t kMotionBuckets = 512;
    static constexpr uint32_t kEventBuckets = 128;

    game_3DObjectResource();
    virtual ~game_3DObjectResource();
    game_3DObjectResource(const game_3DObjectResource&) = delete;
    game_3DObjectResource& operator=(const game_3DObjectResource&) = delete;

    // Loads the pack's "mdl.pac", "mot.pac" and "scr.pac" (found by exact name) with its
    // textures from `imagePack` through the model-pack loader and adds every model and
    // motion to the tables under its file name cut at the first "." (at most 31
    // characters); the events the models play are listed in the event table. `plain` 1
    // loads the textures as they are; any other value lets "replace.dds" take the image
    // pack's replacement. A missing sub-pack is reported and that kind left out; a null or
    // unopened model pack loads nothing. Always 1.
    int LoadPacks(const QX_CPackage* modelPack, const QX_CPackage* imagePack, int32_t plain);

    // The handle stored under an exact name (case-sensitive, no extension), or null.
    const int32_t* FindModel(const char* name) const;
    const int32_t* FindMotion(const char* name) const;
    const int32_t* FindEvent(const char* name) const;

    CHashTable* GetModelTable() const;
    CHashTable* GetMotionTable() const;
    CHashTable* GetEventTable() const;

private:
    struct Object3DResourceData;
    std::unique_ptr<Object3DResourceData> m_data;
};

class game_3DObjectResourceManager {
public:
    static constexpr int32_t kNoResource = -1;

    game_3DObjectResourceManager();
    virtual ~game_3DObjectResourceManager();
    game_3DObjectResourceManager(const game_3DObjectResourceManager&) = delete;
    game_3DObjectResourceManager& operator=(const game_3DObjectResourceManager&) = delete;

    // Loads the packs into the resource of that name: a known name adds to its resource, a
    // new one creates a resource with a fresh id (its name kept only when shorter than 32
    // characters, so a longer name can never be found again).
    void AddResource(const char* name, const QX_CPackage* modelPack, const QX_CPackage* imagePack, int32_t plain);
    // Writes the id of the first resource of that name (exact bytes), or -1; returns outId.
    int32_t* FindResourceID(int32_t* outId, const char* name) const;
    // The resource of the first entry with that id, or null (also for a null id).
    game_3DObjectResource* FindResource(const int32_t* id) const;
    // Destroys every resource and entry; the manager is empty (and usable) afterwards.
    void ReleaseAll();

    int32_t GetCount() const;

private:
    struct Entries;
    std::unique_ptr<Entries> m_entries;
};
