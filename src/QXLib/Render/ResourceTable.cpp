/*
 * Keeps resources in an array of owned pointers whose capacity is set by Init, with the array
 * index serving as the handle. Items are appended at the end and removed from the end, back to a
 * recorded mark, so the handles below the mark stay valid. The managers are single shared tables
 * created on first use, some adding typed access over the generic calls. The last part holds one
 * process-wide handler for system events.
 */
#include "QXLib/Render/ResourceTable.h"

#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CShader.h"
#include "QXLib/Render/QX_CTextureList.h"

#include <cstddef>
#include <new>

ResourceTable::ResourceTable(int levels)
{
    // Clamps the level count to 1 up to kMaxLevels, so 0 gives one level.
    m_levels = levels < 1 ? 1 : (levels > kMaxLevels ? kMaxLevels : levels);
}

ResourceTable::~ResourceTable() { Clear(); }

// Deletes from the newest item back to first and nulls each slot. m_count is left alone, so the
// caller has to lower it afterwards.
void ResourceTable::DeleteItemsDownTo(int32_t first)
{
    for (int32_t i = m_count - 1; i >= first; --i) {
        delete m_items[i];
        m_items[i] = nullptr;
    }
}

int ResourceTable::Init(int32_t capacity)
{
    if (capacity < 0)
        return 0;
    // Existing items are destroyed even when the new capacity is the same, which ends every handle
    // issued so far. The level marks are not touched.
    DeleteItemsDownTo(0);
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
    if (capacity > 0) {
        // The trailing parentheses set all slots to null.
        m_items = new QX_CResourceItem*[static_cast<size_t>(capacity)]();
        m_capacity = capacity;
    }
    return 1;
}

int ResourceTable::AddItem(QX_CResourceFactory* factory, int32_t* outHandle)
{
    // Room is checked before the factory runs, so no item is created that could not be stored.
    if (!factory || !outHandle || m_count >= m_capacity)
        return 0;
    QX_CResourceItem* item = factory->Create();
    if (!item)
        return 0;
    m_items[m_count] = item;
    *outHandle = m_count;
    ++m_count;
    return 1;
}

// Takes ownership of the item even on failure: without room or an output handle it is deleted, so
// the caller must not use or delete it after a 0.
int ResourceTable::StoreItem(QX_CResourceItem* item, int32_t* outHandle)
{
    if (!item)
        return 0;
    if (!outHandle || m_count >= m_capacity) {
        delete item;
        return 0;
    }
    m_items[m_count] = item;
    *outHandle = m_count;
    ++m_count;
    return 1;
}

QX_CResourceItem* ResourceTable::GetItem(int32_t handle) const
{
    // The unsigned comparison rejects negative handles too: -1 becomes 0xFFFFFFFF, which is above
    // any count.
    if (static_cast<uint32_t>(handle) >= static_cast<uint32_t>(m_count))
        return nullptr;
    return m_items[handle];
}

int ResourceTable::MarkLevel(int level)
{
    if (level < 0 || level >= m_levels)
        return 0;
    m_marks[level] = m_count;
    return 1;
}

// With a mark taken at 5 items and 9 now present, items 8 down to 5 are deleted and the count
// returns to 5. Handles 5 to 8 are then issued again, so old copies of them would name new items.
int ResourceTable::ReleaseToLevel(int level)
{
    if (level < 0 || level >= m_levels)
        return 0;
    int32_t mark = m_marks[level];
    // A mark above the count (an older, larger table state) releases nothing.
    if (mark < 0)
        mark = 0;
    if (mark >= m_count)
        return 1;
    DeleteItemsDownTo(mark);
    m_count = mark;
    return 1;
}

void ResourceTable::Clear()
{
    DeleteItemsDownTo(0);
    delete[] m_items;
    m_items = nullptr;
    m_count = 0;
    m_capacity = 0;
}

// ---- managers -------------------------------------------------------------------------

CameraManager* CameraManager::GetInstance()
{
    static CameraManager instance;
    return &instance;
}

int CameraManager::AddItem(QX_CCameraFactory* factory, int32_t* outHandle)
{
    return ResourceTable::AddItem(factory, outHandle);
}

QX_CCamera* CameraManager::GetCamera(int32_t handle) const
{
    // The cast is unchecked and relies on the table holding cameras only, which the typed AddItem
    // supports by accepting just a camera factory.
    return static_cast<QX_CCamera*>(GetItem(handle));
}

void CameraManager::UpdateAll()
{
    // The count is read again on each pass, so a camera added during an update is visited in the
    // same round.
    for (int32_t i = 0; i < GetCount(); ++i)
        if (QX_CCamera* camera = GetCamera(i))
            camera->Update();
}

ModelManager* ModelManager::GetInstance()
{
    static ModelManager instance;
    return &instance;
}

ModelInstanceManager* ModelInstanceManager::GetInstance()
{
    static ModelInstanceManager instance;
    return &instance;
}

MotionManager* MotionManager::GetInstance()
{
    static MotionManager instance;
    return &instance;
}

MotionFileManager* MotionFileManager::GetInstance()
{
    static MotionFileManager instance;
    return &instance;
}

EventDataManager* EventDataManager::GetInstance()
{
    static EventDataManager instance;
    return &instance;
}

TextTableManager* TextTableManager::GetInstance()
{
    static TextTableManager instance;
    return &instance;
}

TextureListManager* TextureListManager::GetInstance()
{
    static TextureListManager instance;
    return &instance;
}

int TextureListManager::AddItem(QX_CTextureListFactory* factory, int32_t* outHandle)
{
    return ResourceTable::AddItem(factory, outHandle);
}

QX_CTextureList* TextureListManager::GetTextureList(int32_t handle) const
{
    return static_cast<QX_CTextureList*>(GetItem(handle));
}

ShaderManager* ShaderManager::GetInstance()
{
    static ShaderManager instance;
    return &instance;
}

int ShaderManager::AddItem(QX_CShaderFactory* factory, int32_t* outHandle)
{
    return ResourceTable::AddItem(factory, outHandle);
}

QX_CShader* ShaderManager::GetShader(int32_t handle) const
{
    return static_cast<QX_CShader*>(GetItem(handle));
}

// ---- system events ----------------------------------------------------------------------

namespace {
QX_SystemEventHandler g_systemEventHandler = nullptr;
}

void NotifySystemEvent(const QX_SystemEvent& event)
{
    // Without a handler the event is dropped, not kept for later.
    if (g_systemEventHandler)
        g_systemEventHandler(event);
}

// Returns the replaced handler so that the caller can restore it or forward to it; null turns
// notification off.
QX_SystemEventHandler SetSystemEventHandler(QX_SystemEventHandler handler)
{
    QX_SystemEventHandler previous = g_systemEventHandler;
    g_systemEventHandler = handler;
    return previous;
}
