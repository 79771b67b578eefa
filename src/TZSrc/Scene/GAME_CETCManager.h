#pragma once
// The scene-object manager: the single owner of every named scene object, their scripts,
// the sprite layouts they use, the image names they draw and the scene fonts.
//
// Two groups: 0 holds the running scene's objects and is emptied when the scene's
// resources are released; 1 holds the static objects (loading indicator, save and network
// icons, shared windows) that outlive scenes and are rebuilt only by the scene
// controller's return. Objects live in a fixed pool of 768 records and only move between
// the free list and the live lists, so nothing is allocated per object or per frame.
//
// Object ids: record i starts with id i + 1; each time it is freed its id grows by 769,
// and past 98,431 becomes its remainder modulo 769. An id therefore always names its
// record (id mod 769 = index + 1) and carries a reuse count; 0 means "no parent".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Core/QX_LooseList.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"

class GAME_CETCObjParam;
class GAME_CETCObjectBase;
class QX_CCollision_JON;
class QX_CResourceFactory;

// A node of the texture tables: an image name and its four values.
class CHashNodeETCTex : public CHashNodeC32BYTE {
public:
    int32_t handle = -1;
    int32_t image = 0;
    int32_t companionHandle = -1;
    int32_t companionValue = 0;
};

// A node of the layout-name table: a name and one value.
class CHashNodeETCCollsion : public CHashNodeC32BYTE {
public:
    int32_t value = 0;
};

class GAME_CETCManager {
public:
    static constexpr int32_t kPoolSize = 768;
    static constexpr int32_t kIdStep = 769;
    static constexpr int32_t kIdLimit = 98431;
    static constexpr int32_t kGroups = 2;
    static constexpr int32_t kLayoutsPerGroup = 1024;
    static constexpr int32_t kSceneFonts = 24;
    static constexpr uint32_t kFlagSceneLoading = 4;

    // A sprite layout as loaded: the file bytes stay in their file buffer.
    struct LayoutData {
        const void* bytes = nullptr;
        uint32_t size = 0;
        std::string source;   // archive and entry, for the reports of a layout refused; may be empty
    };

    static GAME_CETCManager& GetInstance();

    GAME_CETCManager();
    virtual ~GAME_CETCManager();
    GAME_CETCManager(const GAME_CETCManager&) = delete;
    GAME_CETCManager& operator=(const GAME_CETCManager&) = delete;

    // ---- Objects -------------------------------------------------------------------------
    // A new object running entry `entry` of the group's script, or null when the entry
    // index is not below the group's entry count (nothing reported). An empty pool is
    // fatal ("Err:GAME_CETCManager::CreateObjectByID, ID(%d) ParentID(%d) group(%d)").
    GAME_CETCObjParam* CreateObjectByID(int32_t entry, int32_t parentId, int32_t group);
    // The first entry of that name (31 characters compared), then as CreateObjectByID.
    GAME_CETCObjParam* CreateObjectByName(const char* name, int32_t parentId, int32_t group);
    GAME_CETCObjParam* FindObjectByID(int32_t id, int32_t group) const;
    int32_t IsObjectAlive(int32_t id) const;
    // Finishes the object and, recursively, every object of either group below it. False
    // when no live object has the id.
    bool DeleteObjectByID(int32_t id);
    bool DeleteChildren(int32_t parentId);
    // One frame of a group: script steps, transforms, and the disposal of finished objects
    // without children.
    void UpdateObjects(int32_t group);
    // Every live, unfinished object of the group through its body's DrawObject.
    void DrawObjects(int32_t group);
    // Releases what the object holds, resets the record and advances its id.
    void ReleaseObject(GAME_CETCObjParam* object);
    // Every object of group 0 released and freed; the scene texture table, the group-0
    // layouts, the layout names and the group-0 script emptied.
    void ReleaseSceneData();
    void DeleteSceneObjects();
    void DeleteAllObjects();
    // Back to the state of a new manager, ids aside: no objects, tables, scripts, fonts or
    // flags (tests, and a full restart).
    void Clear();
    // The live objects of a group, in creation (update and draw) order.
    const QX_LooseList& GetLiveList(int32_t group) const { return m_live[group & 1]; }
    int32_t GetFreeCount() const;

    // The body that runs a group's objects: group 1 the static body, group 0 the body of
    // the current scene id (the title body for ids without one).
    GAME_CETCObjectBase* GetSceneBody(int32_t group) const;

    // ---- Scripts -------------------------------------------------------------------------
    GAME_CETCScriptTable& GetScriptTable(int32_t group) { return m_scripts[group & 1]; }
    const GAME_CETCScriptTable& GetScriptTable(int32_t group) const { return m_scripts[group & 1]; }
    const char* GetScriptString(int32_t index, int32_t group) const { return GetScriptTable(group).GetString(index); }

    // ---- Layouts -------------------------------------------------------------------------
    // The layout's index in the group's table, or 0 when the table already holds 1024.
    int32_t RegistCollision(const void* bytes, uint32_t size, int32_t group, std::string_view source = {});
    // The layout of that index, or an empty one when the index is not below the count.
    LayoutData GetCollision(int32_t index, int32_t group) const;
    int32_t GetCollisionCount(int32_t group) const { return m_layoutCount[group & 1]; }
    void RegistCollisionName(const char* name, int32_t value);
    int32_t FindCollisionByName(const char* name) const;
    // The same, false (index untouched) when no layout has that name.
    bool FindCollisionIndex(const char* name, int32_t* index) const;

    // ---- Images --------------------------------------------------------------------------
    // A name neither table knows goes to the scene table; a name the scene table holds has
    // its values replaced; a name only the static table holds is left alone.
    void RegistTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                       int32_t companionValue);
    void RegistStaticTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                             int32_t companionValue);
    // Changes whenever an image is registered or the tables are emptied: a drawer that keeps
    // what it found by name finds it again then.
    uint64_t GetTextureGeneration() const { return m_textureGeneration; }
    // The scene table first, then the static one; each non-null out pointer receives its
    // value. A null name is not found.
    bool FindTexture(const char* name, int32_t* handle, int32_t* image, int32_t* companionHandle,
                     int32_t* companionValue) const;
    // Image name n of the layout, with ".bmp", ".png" or ".tga" (either case) renamed
    // ".hip", looked up as FindTexture.
    bool FindLayoutTexture(const QX_CCollision_JON& layout, int32_t image, int32_t* handle, int32_t* imageRef,
                           int32_t* companionHandle, int32_t* companionValue) const;
    // The name with its first listed image extension (last occurrence) renamed ".hip".
    static void ToHipName(char (&name)[256]);

    // ---- Fonts ---------------------------------------------------------------------------
    // A font made by the factory in the engine's font table, stored in scene font slot n,
    // given the texture of image 0 of group-0 layout `layout`.
    bool RegistFont(int32_t slot, QX_CResourceFactory* factory, int32_t layout);
    bool GetSceneFont(int32_t slot, int32_t* handle) const;

    // ---- Resources held by objects -------------------------------------------------------
    // Binds a loaded 3D-object model (and, when a motion name is given, that motion) to a
    // free instance of the 3D model file table and hands it to the object: model, instance
    // and slot into the object, flag 0x00010000 set; 1. Names are file names, extensions
    // cut. 0 with the object unchanged and the slot left free when the object already holds
    // a model, no slot is free, either name is unknown or the model is larger than the pool's
    // instances.
    int32_t LoadObjectModel(GAME_CETCObjParam* object, const char* modelName, const char* motionName);
    // Gives the object's instance back to the table (when it holds one).
    void ReleaseObjectModel(GAME_CETCObjParam* object);
    // 0 when the object already has an effect; otherwise starts the particle effect of that
    // name on the object's render layer (its id into the object, flag 0x00040000 when it
    // runs) and answers 1.
    int32_t StartObjectEffect(GAME_CETCObjParam* object, const char* name);
    void StopObjectEffect(GAME_CETCObjParam* object);

    // The legacy layer's resident image of that name (-1 when absent; the legacy layer
    // installs the lookup).
    static int32_t FindResidentImage(const char* name);
    static void SetResidentImageLookup(int32_t (*lookup)(const char* name));
    // The attached text effect follows the object's frame counter.
    static void AdvanceTextEffect(int32_t handle, uint32_t frame);

    uint32_t flags = 0;
    // Non-zero: the static group's notice ticker and scrolling message draw nothing.
    int32_t overlaySuppress = 0;
    // How the title scene starts next: mode 1 (after a return for an accepted invitation)
    // goes on at once as if start were pressed, which leads back into the online menus;
    // the title takes the record once (mode back to 0).
    struct TitleStartRecord {
        int32_t mode = 0;
        int32_t word = 0;
    } titleStart;
    static constexpr int32_t kTitleStartOnline = 1;

private:
    GAME_CETCObjParam* Take(int32_t entry, int32_t parentId, int32_t group);
    void Free(GAME_CETCObjParam* object, int32_t group);
    void ReleaseGroup(int32_t group);
    void Dispose(int32_t group);
    static CHashNodeETCTex* FindIn(const CHashTable& table, const char* name);

    std::unique_ptr<GAME_CETCObjParam[]> m_pool;
    std::unique_ptr<bool[]> m_inUse;
    QX_LooseList m_live[kGroups];
    QX_LooseList m_free;
    CHashTable m_sceneTextures{64};
    CHashTable m_staticTextures{64};
    uint64_t m_textureGeneration = 0;
    LayoutData m_layouts[kGroups][kLayoutsPerGroup];
    int32_t m_layoutCount[kGroups] = {0, 0};
    CHashTable m_layoutNames{1024};
    GAME_CETCScriptTable m_scripts[kGroups];
    int32_t m_fonts[kSceneFonts];
};
