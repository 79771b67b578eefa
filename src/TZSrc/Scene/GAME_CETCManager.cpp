/*
 * Runs script-driven scene objects from a fixed pool of records, in group 0 for the current scene
 * and group 1 for the static objects. Starting a script entry moves a record from the free list to
 * its group's live list; there the group's body updates and draws it until it is finished and
 * disposed of. Objects are referred to by id, and a record's id changes at each release, so an old
 * id does not find the record's next user. The manager also keeps the layouts, images and fonts
 * that objects use, and gives back the model, effect and text effect a released object still
 * holds.
 */
#include "TZSrc/Scene/GAME_CETCManager.h"

#include <cstring>

#include "QXLib/Layout/QX_CCollision_JON.h"
#include "QXLib/Event/QX_CModelScriptInstance.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CMotionFile.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/System/QX_Report.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFontBase.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/CETCSceneBodySet.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Text/GAME_CTextEffect.h"

namespace {

// Null until SetResidentImageLookup installs a function; until then FindResidentImage answers -1.
int32_t (*g_residentLookup)(const char*) = nullptr;

// Makes the image tables hold nodes of the derived type, which is what allows the lookups to use
// static_cast on what they find.
class TexNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeETCTex; }
};

class CollisionNodeFactory : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeETCCollsion; }
};

// Valid only for nodes of the free and live lists, which hold nothing but records of the pool.
GAME_CETCObjParam* AsObject(QX_ListNode* node) { return static_cast<GAME_CETCObjParam*>(node); }

} // namespace

GAME_CETCManager& GAME_CETCManager::GetInstance()
{
    static GAME_CETCManager manager;
    return manager;
}

GAME_CETCManager::GAME_CETCManager()
    : m_pool(std::make_unique<GAME_CETCObjParam[]>(kPoolSize)), m_inUse(std::make_unique<bool[]>(kPoolSize))
{
    // Ids begin at index + 1. That leaves 0 to mean "no parent" and lets FindObjectByID work back
    // from an id to its record.
    for (int32_t i = 0; i < kPoolSize; ++i) {
        m_pool[i].id = i + 1;
        m_free.AddTail(&m_pool[i]);
    }
    for (int32_t& font : m_fonts)
        font = -1;
}

GAME_CETCManager::~GAME_CETCManager()
{
    // The records stay in the pool; only the lists are let go (they own nothing).
    for (QX_LooseList& list : m_live)
        list.head = list.tail = nullptr;
    m_free.head = m_free.tail = nullptr;
}

int32_t GAME_CETCManager::GetFreeCount() const { return m_free.GetCount(); }

// Both create methods end here. The result is null for an entry outside the script, and also when
// the pool is used up; the second case makes a fatal report, which stops the scripts in
// UpdateObjects.
GAME_CETCObjParam* GAME_CETCManager::Take(int32_t entry, int32_t parentId, int32_t group)
{
    GAME_CETCScriptTable& table = GetScriptTable(group);
    if (entry < 0 || entry >= table.GetEntryCount())
        return nullptr;
    GAME_CETCObjParam* object = AsObject(m_free.RemoveHead());
    if (!object) {
        // Named by the script and the entry that asked (the running object's, when a script
        // creates it): a script that creates objects without a wait is found by its report.
        const GAME_CETCObjParam* asking = GetSceneBody(group)->current;
        const std::string source = table.GetSourceName().empty() ? std::string("scene script") : table.GetSourceName();
        ReportFatalError("Err:GAME_CETCManager::CreateObjectByID, ID(%d) ParentID(%d) group(%d): %s, entry \"%s\" "
                         "asked with all %d objects in use\n",
                         int(entry), int(parentId), int(group), source.c_str(),
                         asking ? asking->GetEntryName().c_str() : "", int(kPoolSize));
        return nullptr;
    }
    object->Reset();
    // What a record keeps through its resets names entries of the script of the group that
    // held it. A scene object's slots and reaction flag left in a record the static group
    // takes would have the static body's popup-script hook start a scene entry's index in
    // the static script: a popup window's root sent into an endless loop never deletes
    // itself when its window is handed back, and its painters stay with it. So a record
    // that changes group starts as a new manager's.
    if (object->keptGroup != (group & 1)) {
        object->ForgetKeptValues();
        object->keptGroup = group & 1;
    }
    object->runningEntry = table.GetEntryRecord(entry);
    object->firstCommand = table.GetEntryCode(entry);
    object->commandCount = GAME_CETCScriptTable::ReadCommandCount(object->runningEntry);
    object->entryIndex = entry;
    object->parentId = parentId;
    object->group = group & 1;
    // A free record already carries the id its next user will have, so this mark is what keeps
    // FindObjectByID from returning a record that is not in use.
    m_inUse[object - m_pool.get()] = true;
    // Added at the tail, so an object created by a running script is still reached by the walk in
    // UpdateObjects.
    m_live[group & 1].AddTail(object);
    return object;
}

GAME_CETCObjParam* GAME_CETCManager::CreateObjectByID(int32_t entry, int32_t parentId, int32_t group)
{
    return Take(entry, parentId, group);
}

GAME_CETCObjParam* GAME_CETCManager::CreateObjectByName(const char* name, int32_t parentId, int32_t group)
{
    const int32_t entry = GetScriptTable(group).FindEntry(name);
    return entry < 0 ? nullptr : Take(entry, parentId, group);
}

// The remainder by kIdStep gives the record and the whole id then has to match: with a step of S,
// id 2S + 5 leads to index 4, but is refused if that record has moved on to 3S + 5. This needs
// kIdStep to be larger than kPoolSize. An object of the other group is not found either.
GAME_CETCObjParam* GAME_CETCManager::FindObjectByID(int32_t id, int32_t group) const
{
    if (id <= 0)
        return nullptr;
    const int32_t index = id % kIdStep - 1;
    if (index < 0 || index >= kPoolSize || !m_inUse[index])
        return nullptr;
    GAME_CETCObjParam& object = m_pool[index];
    return object.id == id && object.group == (group & 1) ? &object : nullptr;
}

int32_t GAME_CETCManager::IsObjectAlive(int32_t id) const
{
    return FindObjectByID(id, 0) || FindObjectByID(id, 1) ? 1 : 0;
}

// Marks all descendants, in both groups, and frees nothing: lists that are being walked, here or
// in UpdateObjects, keep their links, and Dispose removes the records later. The answer tells
// whether there was a direct child.
bool GAME_CETCManager::DeleteChildren(int32_t parentId)
{
    bool found = false;
    for (QX_LooseList& list : m_live)
        for (QX_ListNode* n = list.head; n; n = n->next) {
            GAME_CETCObjParam* object = AsObject(n);
            // Objects without a parent store 0, so without the second test a call with 0 would
            // finish every one of them and all their descendants.
            if (object->parentId != parentId || parentId == 0)
                continue;
            found = true;
            object->finished = 1;
            DeleteChildren(object->id);
        }
    return found;
}

// Only marks the object and its descendants. Until Dispose takes it, the record stays in use and
// its id still finds it, but it is no longer drawn.
bool GAME_CETCManager::DeleteObjectByID(int32_t id)
{
    GAME_CETCObjParam* object = FindObjectByID(id, 0);
    if (!object)
        object = FindObjectByID(id, 1);
    if (!object)
        return false;
    object->finished = 1;
    DeleteChildren(id);
    return true;
}

// The body of group 0 is looked up by the current scene id on each call, so it changes as soon as
// that id does.
GAME_CETCObjectBase* GAME_CETCManager::GetSceneBody(int32_t group) const
{
    CETCSceneBodySet& set = CETCSceneBodySet::GetInstance();
    return (group & 1) ? &set.GetStaticBody() : &set.GetSceneBody(GetGameState()->sceneId);
}

void GAME_CETCManager::UpdateObjects(int32_t group)
{
    group &= 1;
    GAME_CETCObjectBase* body = GetSceneBody(group);
    QX_LooseList& live = m_live[group];
    // Objects created during the pass are appended and step in the same pass. A fatal
    // report ends the scripts' runs, in this pass and the frames the program still runs
    // before it ends: a script that asks for the impossible in a loop reports it once, not
    // once per command. The group's objects together run at most kCommandsPerGroupFrame
    // commands a frame.
    int32_t budget = GAME_CETCObjectBase::kCommandsPerGroupFrame;
    for (QX_ListNode* n = live.head; n && !QX_HadFatalReport(); n = n->next) {
        GAME_CETCObjParam* object = AsObject(n);
        if (object->finished || object->suspended)
            continue;
        body->current = object;
        // Later objects get what earlier ones left over: from a budget of 1000, an object that
        // returns 300 leaves 700 for the next.
        budget -= body->UpdateObject(budget);
    }
    // Outside a pass no object is running; Take would otherwise name the last one in its report as
    // the one that asked.
    body->current = nullptr;
    // All the marks are cleared before the first matrix is built, so no UpdateMatrix call meets a
    // mark left from the previous frame.
    for (QX_ListNode* n = live.head; n; n = n->next)
        AsObject(n)->matrixBuilt = 0;
    for (QX_ListNode* n = live.head; n; n = n->next)
        AsObject(n)->UpdateMatrix();
    // Records are freed only after the walks above, so an object that finishes in the middle of
    // the pass keeps its place in the list until here.
    Dispose(group);
    // The loading flag and the popup signals are cleared only after the static group's pass, so
    // its objects can still read them during it.
    if (group == 1) {
        flags &= ~kFlagSceneLoading;
        CETCSceneBodySet::GetInstance().ClearPopupSignals();
    }
}

void GAME_CETCManager::Dispose(int32_t group)
{
    QX_LooseList& live = m_live[group];
    for (QX_ListNode* n = live.head; n;) {
        // Free moves the record to the other list and so changes its links; the next node has to
        // be read first.
        QX_ListNode* following = n->next;
        GAME_CETCObjParam* object = AsObject(n);
        if (object->IsDisposable()) {
            if (object->parentId != 0) {
                // The parent can be in either group, whichever group the child is in. If its id no
                // longer finds anything, there is nothing to correct.
                GAME_CETCObjParam* parent = FindObjectByID(object->parentId, 0);
                if (!parent)
                    parent = FindObjectByID(object->parentId, 1);
                if (parent) {
                    if (parent->childCount > 0)
                        --parent->childCount;
                    // The record will be used again for another object, so the parent must not
                    // keep a pointer to it.
                    for (GAME_CETCObjParam*& slot : parent->children)
                        if (slot == object) {
                            slot = nullptr;
                            break;
                        }
                }
            }
            // The next object may have been the parent that just lost its last child; it is
            // checked when the walk reaches it.
            Free(object, group);
        }
        n = following;
    }
}

// The resources are given up and the id is advanced before the record becomes available again. It
// joins the tail while Take uses the head, so the records that were already free are used before
// it.
void GAME_CETCManager::Free(GAME_CETCObjParam* object, int32_t group)
{
    ReleaseObject(object);
    m_live[group].Remove(object);
    m_inUse[object - m_pool.get()] = false;
    m_free.AddTail(object);
}

// Only finished objects are left out here. A suspended one, which UpdateObjects passes over, goes
// on being drawn.
void GAME_CETCManager::DrawObjects(int32_t group)
{
    GAME_CETCObjectBase* body = GetSceneBody(group);
    for (QX_ListNode* n = m_live[group & 1].head; n; n = n->next) {
        GAME_CETCObjParam* object = AsObject(n);
        if (object->finished)
            continue;
        body->current = object;
        body->DrawObject();
    }
    body->current = nullptr;
}

// Gives back what the object holds, then makes its id invalid. The three releases come before
// Reset because they work from the object's flags and handles.
void GAME_CETCManager::ReleaseObject(GAME_CETCObjParam* object)
{
    if (!object)
        return;
    ReleaseObjectModel(object);
    StopObjectEffect(object);
    if (object->flags & GAME_CETCObjParam::kFlagTextEffect) {
        TextEffectStore::GetInstance()->ReleaseTextEffect(object->textEffect);
        object->flags &= ~GAME_CETCObjParam::kFlagTextEffect;
    }
    object->Reset();
    // With a step of S, record 4 goes from id 5 to S + 5 and then 2S + 5: the remainder stays the
    // same and an id kept from an earlier use no longer matches.
    object->id += kIdStep;
    // Past the limit the id falls back to its remainder, index + 1, so it stays positive and still
    // leads to the same record.
    if (object->id > kIdLimit)
        object->id %= kIdStep;
}

// Frees every record of the group, finished or not. The head is read anew each time because Free
// removes it. The group is used as an index without masking, here as in Dispose and Free, so it
// must be 0 or 1.
void GAME_CETCManager::ReleaseGroup(int32_t group)
{
    while (QX_ListNode* n = m_live[group].head)
        Free(AsObject(n), group);
}

void GAME_CETCManager::DeleteSceneObjects() { ReleaseGroup(0); }

void GAME_CETCManager::DeleteAllObjects()
{
    ReleaseGroup(0);
    ReleaseGroup(1);
}

// Drops what belongs to the scene and leaves the static group's objects, images, layouts and
// script in place. The objects go first because their records refer to entries of the script that
// is cleared last.
void GAME_CETCManager::ReleaseSceneData()
{
    ReleaseGroup(0);
    m_sceneTextures.DeleteAll();
    // The count rises when an image table is changed or emptied, so a lookup result kept from
    // before can be recognised as out of date.
    ++m_textureGeneration;
    for (LayoutData& layout : m_layouts[0])
        layout = LayoutData{};
    m_layoutCount[0] = 0;
    m_layoutNames.DeleteAll();
    m_scripts[0].Clear();
}

// Empties both groups and sets flags and font slots back to their start values. The pool itself is
// kept and its records are reused.
void GAME_CETCManager::Clear()
{
    DeleteAllObjects();
    ReleaseSceneData();
    m_staticTextures.DeleteAll();
    ++m_textureGeneration;
    for (LayoutData& layout : m_layouts[1])
        layout = LayoutData{};
    m_layoutCount[1] = 0;
    m_scripts[1].Clear();
    for (int32_t& font : m_fonts)
        font = -1;
    flags = 0;
    overlaySuppress = 0;
    // A record keeps a few values through its resets; a new manager's records have never
    // had them set.
    for (int32_t i = 0; i < kPoolSize; ++i)
        m_pool[static_cast<size_t>(i)].ForgetKeptValues();
}

// ---- Layouts --------------------------------------------------------------------------------

int32_t GAME_CETCManager::RegistCollision(const void* bytes, uint32_t size, int32_t group, std::string_view source)
{
    group &= 1;
    if (m_layoutCount[group] >= kLayoutsPerGroup)
        return 0;
    const int32_t index = m_layoutCount[group]++;
    // Only the address and size of the layout are stored, so the buffer must stay in place until
    // the group's layouts are cleared. The source name is copied into a string.
    m_layouts[group][index] = LayoutData{bytes, size, std::string(source)};
    return index;
}

// An index that was not registered gives an empty record, so callers need no range check of their
// own.
GAME_CETCManager::LayoutData GAME_CETCManager::GetCollision(int32_t index, int32_t group) const
{
    group &= 1;
    return index >= 0 && index < m_layoutCount[group] ? m_layouts[group][index] : LayoutData{};
}

void GAME_CETCManager::RegistCollisionName(const char* name, int32_t value)
{
    CollisionNodeFactory factory;
    auto* node = static_cast<CHashNodeETCCollsion*>(m_layoutNames.CreateNode(&factory));
    // The key is set before Build, so that the table is built with the node under its name.
    node->key.Set(name);
    node->value = value;
    m_layoutNames.Build();
}

// An unknown name gives 0, which can also be the index of a layout; FindCollisionIndex tells the
// two cases apart.
int32_t GAME_CETCManager::FindCollisionByName(const char* name) const
{
    if (!name)
        return 0;
    const CHashKeyC32BYTE key(name);
    const auto* node = static_cast<const CHashNodeETCCollsion*>(m_layoutNames.Find(&key));
    return node ? node->value : 0;
}

bool GAME_CETCManager::FindCollisionIndex(const char* name, int32_t* index) const
{
    if (!name || !index)
        return false;
    const CHashKeyC32BYTE key(name);
    const auto* node = static_cast<const CHashNodeETCCollsion*>(m_layoutNames.Find(&key));
    if (!node)
        return false;
    *index = node->value;
    return true;
}

// ---- Images ---------------------------------------------------------------------------------

CHashNodeETCTex* GAME_CETCManager::FindIn(const CHashTable& table, const char* name)
{
    const CHashKeyC32BYTE key(name);
    return static_cast<CHashNodeETCTex*>(table.Find(&key));
}

void GAME_CETCManager::RegistTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                                     int32_t companionValue)
{
    if (!name)
        return;
    ++m_textureGeneration;
    // A name the scene already has gets its values overwritten in the same node. A new name that
    // the static images already use is dropped, so the static image stays in force.
    CHashNodeETCTex* node = FindIn(m_sceneTextures, name);
    if (!node) {
        if (FindIn(m_staticTextures, name))
            return;
        TexNodeFactory factory;
        node = static_cast<CHashNodeETCTex*>(m_sceneTextures.CreateNode(&factory));
        node->key.Set(name);
        m_sceneTextures.Build();
    }
    node->handle = handle;
    node->image = image;
    node->companionHandle = companionHandle;
    node->companionValue = companionValue;
}

// The image stays through scene changes, until Clear. A scene image registered later under the
// same name gives way to it, but one registered earlier is still found first by FindTexture.
void GAME_CETCManager::RegistStaticTexture(const char* name, int32_t handle, int32_t image, int32_t companionHandle,
                                           int32_t companionValue)
{
    if (!name)
        return;
    ++m_textureGeneration;
    TexNodeFactory factory;
    auto* node = static_cast<CHashNodeETCTex*>(m_staticTextures.CreateNode(&factory));
    node->key.Set(name);
    node->handle = handle;
    node->image = image;
    node->companionHandle = companionHandle;
    node->companionValue = companionValue;
    m_staticTextures.Build();
}

bool GAME_CETCManager::FindTexture(const char* name, int32_t* handle, int32_t* image, int32_t* companionHandle,
                                   int32_t* companionValue) const
{
    if (!name)
        return false;
    const CHashNodeETCTex* node = FindIn(m_sceneTextures, name);
    if (!node)
        node = FindIn(m_staticTextures, name);
    if (!node)
        return false;
    // Each output may be null when the caller does not want it. When the name is not found, none
    // of them is written.
    if (handle)
        *handle = node->handle;
    if (image)
        *image = node->image;
    if (companionHandle)
        *companionHandle = node->companionHandle;
    if (companionValue)
        *companionValue = node->companionValue;
    return true;
}

// The extensions are tried in the order listed and the first one present decides; its last
// occurrence is replaced, so "face.png.png" becomes "face.png.hip". Old and new are four
// characters long, so the length and the end of the string stay as they are. A spelling such as
// ".Png" is left alone.
void GAME_CETCManager::ToHipName(char (&name)[256])
{
    static const char* const kExtensions[] = {".bmp", ".BMP", ".png", ".PNG", ".tga", ".TGA"};
    for (const char* extension : kExtensions) {
        char* last = nullptr;
        for (char* at = std::strstr(name, extension); at; at = std::strstr(at + 1, extension))
            last = at;
        if (last) {
            std::memcpy(last, ".hip", 4);
            return;
        }
    }
}

bool GAME_CETCManager::FindLayoutTexture(const QX_CCollision_JON& layout, int32_t image, int32_t* handle,
                                         int32_t* imageRef, int32_t* companionHandle, int32_t* companionValue) const
{
    const char* source = layout.GetName(image);
    if (!source)
        return false;
    char name[256] = {};
    // At most 255 characters are copied into the zero-filled array, so the name is always
    // terminated for the search in ToHipName.
    std::memcpy(name, source, strnlen(source, sizeof name - 1));
    ToHipName(name);
    return FindTexture(name, handle, imageRef, companionHandle, companionValue);
}

// ---- Fonts ----------------------------------------------------------------------------------

bool GAME_CETCManager::RegistFont(int32_t slot, QX_CResourceFactory* factory, int32_t layoutIndex)
{
    if (slot < 0 || slot >= kSceneFonts || !factory)
        return false;
    int32_t handle = -1;
    if (!FontManager::GetInstance()->AddFont(factory, &handle))
        return false;
    m_fonts[slot] = handle;
    // The font's picture is image 0 of a scene layout, found by name, so it has to be registered
    // before the font. If it is not found, the font is still registered and the call succeeds, but
    // its texture handle is not set here.
    QX_CCollision_JON layout;
    const LayoutData data = GetCollision(layoutIndex, 0);
    layout.Bind(data.bytes, data.size);
    int32_t texture = -1;
    if (FindLayoutTexture(layout, 0, &texture, nullptr, nullptr, nullptr))
        if (QX_CFontBase* font = FontManager::GetInstance()->GetFont(handle))
            font->m_textureHandle = texture;
    return true;
}

bool GAME_CETCManager::GetSceneFont(int32_t slot, int32_t* handle) const
{
    // A valid slot without a font also answers true, with the handle -1.
    if (slot < 0 || slot >= kSceneFonts || !handle)
        return false;
    *handle = m_fonts[slot];
    return true;
}

// ---- Resources held by objects --------------------------------------------------------------

int32_t GAME_CETCManager::LoadObjectModel(GAME_CETCObjParam* object, const char* modelName, const char* motionName)
{
    // A second model would leak the first one's slot: the object keeps only one.
    if (!object || !modelName || (object->flags & GAME_CETCObjParam::kFlagModel))
        return 0;
    Model3DFileTable* table = Model3DFileTable::GetInstance();
    const int32_t modelHandle = table->FindModel(modelName);
    auto* model = dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(modelHandle));
    if (!model)
        return 0;
    QX_CMotionFile* motion = nullptr;
    // No name, or an empty one, means a model without a motion; a name that leads to no motion
    // file makes the whole load fail.
    if (motionName && *motionName) {
        motion = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(table->FindMotion(motionName)));
        if (!motion)
            return 0;
    }
    // Taken only once model and motion are found, so the returns above have nothing to give back.
    // From here on a failure has to release the slot.
    const int32_t slot = table->AcquireSlot();
    if (slot < 0)
        return 0;
    const int32_t instanceHandle = table->GetSlotHandle(slot);
    auto* instance = dynamic_cast<QX_CModelInstance*>(ModelInstanceManager::GetInstance()->GetItem(instanceHandle));
    // The pool's instances are sized for the largest model of the packs loaded with it; a
    // model loaded later may not fit, and binding it would leave meshes without entries.
    if (!instance || model->GetMeshCount() > instance->GetMeshCount() ||
        model->GetSkeletonCount() > instance->GetNodeCount() ||
        model->GetMaterialCount() > instance->GetMaterialCount()) {
        table->ReleaseSlot(slot);
        return 0;
    }

    // The instance comes from a pool, so what its last user left is cleared before the new model
    // is bound.
    instance->Reset();
    instance->model = model;
    for (int32_t m = 0; m < model->GetMeshCount(); ++m)
        instance->GetMesh(m)->word |= 0x1;
    // Every node group plays the named motion, else its own keyed bones.
    const int32_t boneMotion = motion && motion->GetMotionHandleCount() > 0 ? motion->GetMotionHandle(0) : -1;
    // A motion file without any motion handle gives -1 to every node; the model's own bones are
    // used only when no motion was named.
    for (int32_t s = 0; s < model->GetSkeletonCount(); ++s)
        instance->GetNode(s)->motion = motion ? boneMotion : model->GetHandle(QX_CModel::kBoneMotionHandles, s);
    // The model's own material motions are the default and must be set first, because the motion's
    // material sets further down overwrite some of them.
    for (int32_t m = 0; m < model->GetMaterialCount(); ++m)
        instance->GetMaterial(m)->words[0] = model->GetHandle(QX_CModel::kMaterialMotionHandles, m);
    // Each node group gets its own event (the model's script the group names), started
    // afresh; a pooled instance may still hold the previous model's event.
    for (int32_t s = 0; s < model->GetSkeletonCount(); ++s) {
        QX_CModelScriptInstance* player = instance->GetNode(s)->attachment.get();
        if (!player)
            continue;
        const int32_t eventIndex = model->GetNodeWord(19, s, 0);
        auto* event = eventIndex == -1 ? nullptr
                                       : dynamic_cast<QX_CModelScript*>(EventDataManager::GetInstance()->GetItem(
                                             model->GetHandle(QX_CModel::kScriptHandles, eventIndex)));
        // Null is passed on too, so a node group without a script drops the event left by the
        // previous model.
        player->SetEvent(event);
        if (event)
            player->Start(nullptr);
    }
    // The motion's material sets drive the materials their groups were linked to.
    if (motion)
        for (int32_t i = 0; i < motion->GetMaterialMotionCount(); ++i)
            if (QX_CMaterialInst* material = instance->GetMaterial(motion->GetMaterialIndex(i)))
                if (motion->GetMaterialMotion(i) >= 0)
                    material->words[0] = motion->GetMaterialMotion(i);
    table->MarkSlotUsed(slot);

    // The slot and the flag belong together: ReleaseObjectModel gives back modelFile only while
    // kFlagModel is set.
    object->modelHandle = modelHandle;
    object->modelInstance = instanceHandle;
    object->modelFile = slot;
    object->flags |= GAME_CETCObjParam::kFlagModel;
    return 1;
}

void GAME_CETCManager::ReleaseObjectModel(GAME_CETCObjParam* object)
{
    if (!(object->flags & GAME_CETCObjParam::kFlagModel))
        return;
    Model3DFileTable::GetInstance()->ReleaseSlot(object->modelFile);
    object->flags &= ~GAME_CETCObjParam::kFlagModel;
}

// An object holds one effect at a time, so a second start is refused with 0. The answer 1 does not
// mean that an effect runs: it is also given without a name or when the start fails, and
// kFlagEffect tells the cases apart.
int32_t GAME_CETCManager::StartObjectEffect(GAME_CETCObjParam* object, const char* name)
{
    if (!object || (object->flags & GAME_CETCObjParam::kFlagEffect))
        return 0;
    ParticleStartParam param;
    param.frontLayer = param.backLayer = object->renderLayer;
    // The start is given the address of the object's own field, which stays valid because the
    // records of the pool do not move.
    param.outId = &object->effectId;
    if (name && StartParticleEffect(&param, name))
        object->flags |= GAME_CETCObjParam::kFlagEffect;
    return 1;
}

void GAME_CETCManager::StopObjectEffect(GAME_CETCObjParam* object)
{
    // The flag is what makes effectId meaningful; without it the id may belong to an effect
    // stopped before.
    if (!(object->flags & GAME_CETCObjParam::kFlagEffect))
        return;
    ParticleManager::GetInstance()->StopEffect(object->effectId);
    object->flags &= ~GAME_CETCObjParam::kFlagEffect;
}

int32_t GAME_CETCManager::FindResidentImage(const char* name)
{
    return g_residentLookup && name ? g_residentLookup(name) : -1;
}

void GAME_CETCManager::SetResidentImageLookup(int32_t (*lookup)(const char* name)) { g_residentLookup = lookup; }

void GAME_CETCManager::AdvanceTextEffect(int32_t handle, uint32_t frame)
{
    // A handle that leads to no effect is passed over.
    if (GAME_CTextEffect* effect = TextEffectStore::GetInstance()->GetTextEffect(handle))
        effect->Update(int32_t(frame));
}
