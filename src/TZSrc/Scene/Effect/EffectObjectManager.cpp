/*
 * Keeps packs, each a parsed effect table with a texture list, and searches them by name to create
 * effects. A new effect enters the active list or, when deferred, the pending list, which the next
 * Update empties into the active one before stepping the effects. Update then drops the effects
 * whose active flag is gone and passes them to OnEffectFinished. The effect objects belong to the
 * derived manager: they come from its factory and are not deleted here.
 */
#include "TZSrc/Scene/Effect/EffectObjectManager.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Item/game_EffectAnimData.h"
#include "TZSrc/Scene/Effect/EffectObjectBase.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

#include <cstring>
#include <exception>
#include <string>

namespace Scene::Common::Object::Effect {

// The list is borrowed, either from a TextureSet or from the caller, and has to outlive the pack.
// The table sits behind a pointer so that records given to effects stay in place when the vector
// grows.
struct EffectObjectManager::Pack {
    int32_t slot;
    std::unique_ptr<game_EffectAnimData> data;
    const TextureHandleList* list;
};

// The list is held by pointer because packs keep its address while sets are moved within the
// vector.
struct EffectObjectManager::TextureSet {
    int32_t imageSlot;
    int32_t paletteSlot;
    std::unique_ptr<TextureHandleList> list;
};

namespace {

void CopyTag(char (&out)[32], const char* tag)
{
    std::memset(out, 0, sizeof out);
    if (tag)
        std::memcpy(out, tag, strnlen(tag, sizeof out - 1));
}

// The searched tag is cut the same way as the stored one: a 40-character tag is stored as 31
// characters and would otherwise never match. A null tag matches an entry with an empty tag.
bool SameTag(const EffectEntry& e, const char* tag)
{
    char cut[32];
    CopyTag(cut, tag);
    return std::strcmp(e.tag, cut) == 0;
}

} // namespace

EffectObjectManager::EffectObjectManager(int32_t owner, int32_t packCapacity, int32_t setCapacity) : m_owner(owner)
{
    // The capacities are reservations, not limits; a negative one counts as 0.
    m_packs.reserve(size_t(packCapacity > 0 ? packCapacity : 0));
    m_sets.reserve(size_t(setCapacity > 0 ? setCapacity : 0));
}

EffectObjectManager::~EffectObjectManager() = default;

int EffectObjectManager::Init() { return OnInit() & 1; }

bool EffectObjectManager::AddEffectResource(int32_t dataSlot, int32_t imageSlot, int32_t paletteSlot)
{
    // A set is shared only when both its archives are the requested ones: a set with the
    // same images and another palette archive would draw this pack in the wrong colours.
    for (const TextureSet& s : m_sets)
        if (s.imageSlot == imageSlot && s.paletteSlot == paletteSlot)
            return AddEffectResourceWithList(dataSlot, s.list.get());
    TextureSet set{imageSlot, paletteSlot, std::make_unique<TextureHandleList>()};
    if (!ResourceManagement::CreateTextureListFromHeap(set.list.get(), imageSlot) ||
        !ResourceManagement::CreatePaletteListFromHeap(set.list.get(), paletteSlot))
        return false;
    // The set is stored after the pack was accepted, so a refused pack leaves no set behind.
    // Moving the set keeps the list's address, which the pack already holds.
    if (!AddEffectResourceWithList(dataSlot, set.list.get()))
        return false;
    m_sets.push_back(std::move(set));
    return true;
}

bool EffectObjectManager::AddEffectResourceWithList(int32_t dataSlot, const TextureHandleList* list)
{
    if (!list || dataSlot < 0)
        return false;
    for (const Pack& p : m_packs)
        if (p.slot == dataSlot)
            return false;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(dataSlot));
    const int32_t size = buffers.GetSize(uint32_t(dataSlot));
    if (!bytes || size <= 0)
        return false;
    auto data = std::make_unique<game_EffectAnimData>();
    try {
        // The slot holds the file as read, without a terminating NUL.
        data->Load(std::string(reinterpret_cast<const char*>(bytes), size_t(size)).c_str());
    } catch (const std::exception& e) {
        ReportFatalError("%s: %s\n", GetEffectAnimTablePath(), e.what());
        return false;
    }
    m_packs.push_back({dataSlot, std::move(data), list});
    return true;
}

// Packs are searched in the order they were added, so the first one wins when two contain the same
// name. Setup has to precede the initializer, since it resets the position and flags the
// initializer sets.
const EffectEntry* EffectObjectManager::Create(const char* name, IEffectObjectInitializer* initializer,
                                               const char* tag, bool deferred)
{
    const Pack* pack = nullptr;
    int32_t index = -1;
    for (const Pack& p : m_packs)
        if ((index = p.data->FindEffect(name)) != -1) {
            pack = &p;
            break;
        }
    if (!pack)
        return nullptr;
    EffectObjectBase* e = CreateEffectObject();
    if (!e)
        return nullptr;
    e->Setup(pack->data->GetEffect(index), pack->list);
    if (initializer && !initializer->Initialize(e)) {
        // Handed back as well: a pooled object would otherwise be lost to the pool.
        e->Release();
        OnEffectFinished(e);
        return nullptr;
    }
    // The derived manager hears of the effect before it is activated and before it has an entry in
    // either list.
    OnEffectCreated(e, initializer);
    if (!deferred)
        e->Activate();
    std::vector<EffectEntry>& list = deferred ? m_pending : m_active;
    EffectEntry entry;
    entry.effect = e;
    entry.id = m_nextId++;
    CopyTag(entry.tag, tag);
    list.push_back(entry);
    return &list.back();
}

const EffectEntry* EffectObjectManager::CreateEffect(const char* name, IEffectObjectInitializer* initializer,
                                                     const char* tag)
{
    return Create(name, initializer, tag, false);
}

const EffectEntry* EffectObjectManager::CreateEffectDeferred(const char* name, IEffectObjectInitializer* initializer,
                                                             const char* tag)
{
    return Create(name, initializer, tag, true);
}

// Ends one effect per call: the first match among the active ones, then among the pending ones.
// The entry is erased before the callback, so the callback finds the lists already updated.
void EffectObjectManager::FinishEffect(const char* tag)
{
    for (std::vector<EffectEntry>* list : {&m_active, &m_pending})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (SameTag(*it, tag)) {
                EffectObjectBase* e = it->effect;
                list->erase(it);
                OnEffectFinished(e);
                return;
            }
}

void EffectObjectManager::FinishAll()
{
    // The entries are moved to a local list first, so callbacks that create effects do not disturb
    // the loop.
    std::vector<EffectEntry> all;
    all.swap(m_active);
    for (const EffectEntry& e : all)
        e.effect->Finish();
    all.insert(all.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    for (const EffectEntry& e : all)
        OnEffectFinished(e.effect);
}

int EffectObjectManager::Update()
{
    // Deferred effects are activated here and get their first step in this same update.
    for (EffectEntry& e : m_pending) {
        e.effect->Activate();
        m_active.push_back(e);
    }
    m_pending.clear();
    std::vector<EffectObjectBase*> finished;
    for (EffectEntry& e : m_active) {
        e.effect->Update();
        if (!e.effect->HasFlags(kEffectActive))
            finished.push_back(e.effect);
    }
    // The pointers were collected before the entries go, and the callbacks come last, so an effect
    // handed back is no longer in the active list when the derived manager reuses it.
    std::erase_if(m_active, [](const EffectEntry& e) { return !e.effect->HasFlags(kEffectActive); });
    for (EffectObjectBase* e : finished)
        OnEffectFinished(e);
    return 1;
}

void EffectObjectManager::Draw()
{
    for (const EffectEntry& e : m_active)
        e.effect->Draw();
}

int EffectObjectManager::Release()
{
    for (const EffectEntry& e : m_active) {
        e.effect->Finish();
        e.effect->Release();
    }
    m_active.clear();
    // Effects point into the packs' tables and draw from the lists, so the active ones are
    // released before packs and sets go.
    m_packs.clear();
    m_sets.clear();
    OnRelease();
    return 1;
}

int32_t EffectObjectManager::GetPackCount() const { return int32_t(m_packs.size()); }
int32_t EffectObjectManager::GetSetCount() const { return int32_t(m_sets.size()); }
const TextureHandleList* EffectObjectManager::GetPackList(int32_t pack) const
{
    return pack >= 0 && size_t(pack) < m_packs.size() ? m_packs[size_t(pack)].list : nullptr;
}

} // namespace Scene::Common::Object::Effect
