/*
 * Fills name tables from model packs and answers lookups of handles by name. AddResource picks or
 * creates the named entry and calls LoadPacks, which opens the three sub-packs, passes them to the
 * model-pack loader and turns the lists it gets back into the hash tables that Lookup reads. Users
 * reach a resource in two steps: FindResourceID gives the id for a name, and FindResource gives
 * the pointer for that id. The pointer stays good until ReleaseAll or the manager's destruction.
 */
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The program-wide id counter: never reset, so ids are never handed out twice.
int32_t g_nextId = 65536;

int32_t AdvanceId() { return ++g_nextId; }

// A name node of a resource table: the key cut at its first "." and always terminated.
void AddNameNode(CHashTable& table, const char* fileName, int32_t handle)
{
    // Static because the table receives a pointer to the factory; one object serves every call.
    static Eff3DFileNameHashNodeFactory factory;
    auto* node = static_cast<Eff3DFileNameHashNode*>(table.CreateNode(&factory));
    if (!node)
        return;
    std::memset(node->key.name, 0, sizeof node->key.name);
    node->key.Set(fileName);
    // The cut is at the first dot, so "tree.low.mdl" is filed as "tree". Files that differ only
    // after that dot end up with the same key.
    CutExtension(node->key.name);
    node->key.name[sizeof node->key.name - 1] = '\0';
    node->handle = handle;
}

const int32_t* Lookup(const CHashTable* table, const char* name)
{
    // The name is used as given and is not cut here, so a caller who passes "tree.mdl" does not
    // find the model filed as "tree".
    if (!table || !name)
        return nullptr;
    const CHashKeyC32BYTE key(name);
    auto* node = dynamic_cast<Eff3DFileNameHashNode*>(table->Find(&key));
    // The result points into the table's node, so it lasts no longer than that node. Callers that
    // need the handle for longer should copy the value.
    return node ? &node->handle : nullptr;
}

} // namespace

// The tables own nodes that carry a name and a handle; the models, motions and events behind the
// handles are not owned here.
struct game_3DObjectResource::Object3DResourceData {
    std::unique_ptr<CHashTable> models;
    std::unique_ptr<CHashTable> motions;
    std::unique_ptr<CHashTable> events;
};

game_3DObjectResource::game_3DObjectResource() : m_data(std::make_unique<Object3DResourceData>())
{
    m_data->models = std::make_unique<CHashTable>(kModelBuckets);
    m_data->motions = std::make_unique<CHashTable>(kMotionBuckets);
    m_data->events = std::make_unique<CHashTable>(kEventBuckets);
}

game_3DObjectResource::~game_3DObjectResource()
{
    // The nodes are deleted while the tables still exist; the unique_ptrs free the tables
    // afterwards. The loop takes raw pointers because unique_ptrs cannot be copied into the list.
    for (auto* table : {m_data->models.get(), m_data->motions.get(), m_data->events.get()})
        if (table)
            table->DeleteAll();
}

CHashTable* game_3DObjectResource::GetModelTable() const { return m_data->models.get(); }
CHashTable* game_3DObjectResource::GetMotionTable() const { return m_data->motions.get(); }
CHashTable* game_3DObjectResource::GetEventTable() const { return m_data->events.get(); }

const int32_t* game_3DObjectResource::FindModel(const char* name) const { return Lookup(GetModelTable(), name); }
const int32_t* game_3DObjectResource::FindMotion(const char* name) const { return Lookup(GetMotionTable(), name); }
const int32_t* game_3DObjectResource::FindEvent(const char* name) const { return Lookup(GetEventTable(), name); }

int game_3DObjectResource::LoadPacks(const QX_CPackage* modelPack, const QX_CPackage* imagePack, int32_t plain)
{
    using namespace Scene::Common::ResourceManagement;
    // Tables that exist are kept, so a further call adds its names to those of earlier packs.
    if (!m_data->models)
        m_data->models = std::make_unique<CHashTable>(kModelBuckets);
    if (!m_data->motions)
        m_data->motions = std::make_unique<CHashTable>(kMotionBuckets);
    if (!m_data->events)
        m_data->events = std::make_unique<CHashTable>(kEventBuckets);
    if (!modelPack || !modelPack->IsOpen())
        return 1;

    // Each sub-pack is looked for by name and a miss is a miss: taken as entry 0 it would
    // load the pack's first sub-pack as models, motions or events of the wrong kind.
    struct Part {
        const char* entry;
        const char* what;
        QX_CPackage pack;
        // Stays null unless the entry opens, and null is what tells the loader that this kind is
        // left out. It points at the pack member beside it, so a Part must not be copied or moved
        // once this is set.
        const QX_CPackage* use = nullptr;
    } parts[3] = {{"mdl.pac", "models", {}}, {"scr.pac", "events", {}}, {"mot.pac", "motions", {}}};
    for (Part& p : parts) {
        std::string why;
        // An absent entry and a broken one have the same effect, and loading goes on with the
        // other parts. They are told apart only so that the report can give the reason for a
        // broken one.
        switch (OpenPackageEntry(*modelPack, p.entry, &p.pack, &why)) {
        case EntryOpen::kOpened: p.use = &p.pack; break;
        case EntryOpen::kAbsent:
            ReportContinueError("3D model pack without %s: its %s are left out\n", p.entry, p.what);
            break;
        case EntryOpen::kBroken:
            ReportContinueError("3D model pack entry %s refused (%s): its %s are left out\n", p.entry, why.c_str(),
                                p.what);
            break;
        }
    }
    const QX_CPackage* images = imagePack && imagePack->IsOpen() ? imagePack : nullptr;
    QX_LooseList modelList, motionList;
    // The loader takes models, motions, events, while the array holds models, events, motions;
    // hence the indices 0, 2, 1. The last argument is the source of replacement textures, which is
    // null when `plain` is 1.
    LoadModelFiles(parts[0].use, parts[2].use, parts[1].use, images, &modelList, &motionList, nullptr, nullptr,
                   plain == 1 ? nullptr : images);

    // The events the models play, by file name (each once).
    std::set<std::string> listed;
    static Eff3DFileNameHashNodeFactory eventNodes;
    for (QX_ListNode* n = modelList.head; n; n = n->GetNext()) {
        const auto* init = static_cast<const C3DModelInitListNode*>(n);
        auto* model = dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(init->handle));
        if (!model)
            continue;
        for (int32_t e = 0; e < model->GetHandleCount(QX_CModel::kScriptHandles); ++e) {
            const int32_t handle = model->GetHandle(QX_CModel::kScriptHandles, e);
            const char* name = model->GetExtraName(e);
            // The order of the tests matters: a name enters the set only after its handle has
            // proved valid. A model with handle -1 for an event therefore does not hide a later
            // model that has a valid handle for the same name.
            if (handle < 0 || !name || !listed.insert(name).second)
                continue;
            auto* node = static_cast<Eff3DFileNameHashNode*>(m_data->events->CreateNode(&eventNodes));
            // Event names are stored as the model gives them, without the cut at the dot that
            // AddNameNode makes for models and motions.
            node->key.Set(name);
            node->handle = handle;
        }
    }
    // Build follows once all nodes of this call are in the table, and the same order is kept for
    // models and motions below.
    m_data->events->Build();

    for (QX_ListNode* n = modelList.head; n; n = n->GetNext()) {
        const auto* init = static_cast<const C3DModelInitListNode*>(n);
        AddNameNode(*m_data->models, init->name, init->handle);
    }
    m_data->models->Build();
    for (QX_ListNode* n = motionList.head; n; n = n->GetNext()) {
        const auto* init = static_cast<const C3DModelInitListNode*>(n);
        AddNameNode(*m_data->motions, init->name, init->handle);
    }
    m_data->motions->Build();
    // The lists are only the loader's report. They can go now because the names and handles have
    // been copied into the nodes.
    modelList.DeleteAll();
    motionList.DeleteAll();
    return 1;
}

// ---- the manager ----

struct Object3DResourceEntry {
    std::unique_ptr<game_3DObjectResource> resource;
    // Holds up to 31 characters and the terminator. It stays empty when the given name does not
    // fit.
    char name[32] = {};
    int32_t id = game_3DObjectResourceManager::kNoResource;
};

struct game_3DObjectResourceManager::Entries {
    std::vector<std::unique_ptr<Object3DResourceEntry>> list;
};

game_3DObjectResourceManager::game_3DObjectResourceManager() : m_entries(std::make_unique<Entries>()) {}

game_3DObjectResourceManager::~game_3DObjectResourceManager() { ReleaseAll(); }

void game_3DObjectResourceManager::AddResource(const char* name, const QX_CPackage* modelPack,
                                               const QX_CPackage* imagePack, int32_t plain)
{
    // A null name counts as the empty name, so repeated calls with null share one resource.
    if (!name)
        name = "";
    for (const auto& entry : m_entries->list) {
        if (std::strncmp(entry->name, name, sizeof entry->name) != 0 || std::strlen(name) >= sizeof entry->name)
            continue;
        if (game_3DObjectResource* resource = FindResource(&entry->id))
            resource->LoadPacks(modelPack, imagePack, plain);
        return;
    }
    // A name of 32 or more characters matches no entry above, so each call with it gets here and
    // makes another resource.
    auto entry = std::make_unique<Object3DResourceEntry>();
    entry->resource = std::make_unique<game_3DObjectResource>();
    entry->id = AdvanceId();
    if (std::strlen(name) < sizeof entry->name)
        std::memcpy(entry->name, name, std::strlen(name) + 1);
    // The entry joins the list only after its packs are loaded, so FindResource and FindResourceID
    // cannot return it half filled.
    entry->resource->LoadPacks(modelPack, imagePack, plain);
    entry->id = AdvanceId();
    m_entries->list.push_back(std::move(entry));
}

int32_t* game_3DObjectResourceManager::FindResourceID(int32_t* outId, const char* name) const
{
    if (!outId)
        return outId;
    *outId = kNoResource;
    // The limit of 32 is the size of an entry's name field. The id has already been set to -1, so
    // a name that is too long is reported like an unknown one.
    if (!name || std::strlen(name) >= 32)
        return outId;
    for (const auto& entry : m_entries->list)
        if (std::strcmp(entry->name, name) == 0) {
            *outId = entry->id;
            break;
        }
    return outId;
}

game_3DObjectResource* game_3DObjectResourceManager::FindResource(const int32_t* id) const
{
    if (!id)
        return nullptr;
    // The entries are held by pointer, so adding more of them can move the list's storage but not
    // a resource that an object already refers to.
    for (const auto& entry : m_entries->list)
        if (entry->id == *id)
            return entry->resource.get();
    return nullptr;
}

// Ids are not taken back: an object that still holds an old id gets null from FindResource, not a
// resource created later. Resource pointers kept by objects become invalid here.
void game_3DObjectResourceManager::ReleaseAll() { m_entries->list.clear(); }

int32_t game_3DObjectResourceManager::GetCount() const { return int32_t(m_entries->list.size()); }
