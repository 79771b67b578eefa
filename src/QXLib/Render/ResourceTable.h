#pragma once
// Fixed-capacity handle tables behind every engine resource manager. A handle is the
// item's index; -1 means "no resource". Tables grow only at their end and shrink only back
// to a remembered count (a level mark), so a scene can drop everything it loaded in one call
// while resources loaded before its mark keep their handles.
#include <cstdint>

// Base of every item a resource table holds: the table owns its items and deletes them
// through this virtual destructor.
class QX_CResourceItem {
public:
    QX_CResourceItem() = default;
    QX_CResourceItem(const QX_CResourceItem&) = delete;
    QX_CResourceItem& operator=(const QX_CResourceItem&) = delete;
    virtual ~QX_CResourceItem() = default;
};

// A factory makes one item per call; null when it cannot.
class QX_CResourceFactory {
public:
    virtual ~QX_CResourceFactory() = default;
    virtual QX_CResourceItem* Create() = 0;
};

class ResourceTable {
public:
    static constexpr int kMaxLevels = 16;

    // `levels`: how many level marks the table keeps (1..16).
    explicit ResourceTable(int levels = 2);
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;
    virtual ~ResourceTable();

    // Deletes every item (newest first), then makes room for `capacity` items, all null.
    // The level marks are left as they are. Returns 1 (0 for a negative capacity).
    int Init(int32_t capacity);
    // Creates one item through the factory and appends it; its index goes to *outHandle.
    // 0, storing nothing, without factory or out parameter, when the table is full or the
    // factory made nothing.
    int AddItem(QX_CResourceFactory* factory, int32_t* outHandle);
    // The item, or null when the handle (taken as unsigned) is not below the count.
    QX_CResourceItem* GetItem(int32_t handle) const;
    // mark[level] = count. 0 for a level the table does not keep.
    int MarkLevel(int level);
    // Deletes the items created after mark[level], newest first, and cuts the count back
    // to the mark. 0 for a level the table does not keep.
    int ReleaseToLevel(int level);
    // Deletes every item, frees the array, capacity and count become 0 (process exit).
    void Clear();

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }
    int GetLevelCount() const { return m_levels; }
    int32_t GetMark(int level) const { return level >= 0 && level < m_levels ? m_marks[level] : 0; }

protected:
    // Appends an item a subclass made itself (same checks as AddItem; deletes the item
    // when it cannot be stored).
    int StoreItem(QX_CResourceItem* item, int32_t* outHandle);

private:
    void DeleteItemsDownTo(int32_t first);

    QX_CResourceItem** m_items = nullptr;
    int32_t m_capacity = 0;
    int32_t m_count = 0;
    int32_t m_marks[kMaxLevels] = {};
    int m_levels = 2;
};

class QX_CCamera;
class QX_CCameraFactory;
class QX_CShader;
class QX_CShaderFactory;
class QX_CTextureList;
class QX_CTextureListFactory;

// The process-wide tables (function-local statics created on first use). Capacities are
// set by the engine's start-up; GetInstance never allocates items.

// Cameras (two). The camera controller task updates them once a frame.
class CameraManager : public ResourceTable {
public:
    CameraManager() : ResourceTable(2) {}
    static CameraManager* GetInstance();
    // Only camera factories add to this table, so its items are cameras.
    int AddItem(QX_CCameraFactory* factory, int32_t* outHandle);
    QX_CCamera* GetCamera(int32_t handle) const;
    // Calls every camera's Update in handle order.
    void UpdateAll();
};

// Models (levels 0-1).
class ModelManager : public ResourceTable {
public:
    ModelManager() : ResourceTable(2) {}
    static ModelManager* GetInstance();
};

// Model instances (levels 0-15).
class ModelInstanceManager : public ResourceTable {
public:
    ModelInstanceManager() : ResourceTable(16) {}
    static ModelInstanceManager* GetInstance();
};

// Bone and material motions (levels 0-1).
class MotionManager : public ResourceTable {
public:
    MotionManager() : ResourceTable(2) {}
    static MotionManager* GetInstance();
};

// Motion files (levels 0-1; never marked, so a scene exit empties them).
class MotionFileManager : public ResourceTable {
public:
    MotionFileManager() : ResourceTable(2) {}
    static MotionFileManager* GetInstance();
};

// Event data (levels 0-1; never marked).
class EventDataManager : public ResourceTable {
public:
    EventDataManager() : ResourceTable(2) {}
    static EventDataManager* GetInstance();
};

// Text tables (levels 0-1).
class TextTableManager : public ResourceTable {
public:
    TextTableManager() : ResourceTable(2) {}
    static TextTableManager* GetInstance();
};

// Texture lists (levels 0-2).
class TextureListManager : public ResourceTable {
public:
    TextureListManager() : ResourceTable(3) {}
    static TextureListManager* GetInstance();
    // Only texture-list factories add to this table, so its items are texture lists.
    int AddItem(QX_CTextureListFactory* factory, int32_t* outHandle);
    QX_CTextureList* GetTextureList(int32_t handle) const;
};

// Shaders (never released by level).
class ShaderManager : public ResourceTable {
public:
    ShaderManager() : ResourceTable(1) {}
    static ShaderManager* GetInstance();
    // Only shader factories add to this table, so its items are shaders.
    int AddItem(QX_CShaderFactory* factory, int32_t* outHandle);
    QX_CShader* GetShader(int32_t handle) const;
};

// A system event for the registered handler: {code, value}.
struct QX_SystemEvent {
    int32_t code;
    int32_t value;
};
using QX_SystemEventHandler = void (*)(const QX_SystemEvent& event);

// Passes the event to the registered handler; does nothing when none is registered (the
// state of this program: nothing registers one).
void NotifySystemEvent(const QX_SystemEvent& event);
// Registers the handler (null removes it); returns the previous one.
QX_SystemEventHandler SetSystemEventHandler(QX_SystemEventHandler handler);
