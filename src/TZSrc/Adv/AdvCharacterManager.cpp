/*
 * Keeps two tables: resource slots found by character code, and characters on stage found by
 * script handle. Registering a code builds its textures and actions from file buffers, and
 * creating a character then hands it pointers into that slot, so a code has to be registered first
 * and its slot has to outlive the characters made from it. The slots in turn point at one shared
 * set of common actions. Each frame the characters step and are then tested against the ground.
 * Init switches Update, Draw and Release on, and Release tears everything down from the characters
 * inward.
 */
#include "TZSrc/Adv/AdvCharacterManager.h"

#include <cstring>
#include <exception>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

namespace Scene::Adv {

namespace {

// Serves only as the name in the error report; the text itself is handed in by the caller of
// LoadCommonActions.
constexpr const char* kCommonActionFile = "adv/character/default_anim_adv.json";
// A probe from just above the character when the move itself crossed nothing.
constexpr float kProbeHeight = 0.1f;

// Copies the buffer into a string because the reader is given a bare C string and needs the
// terminating zero. A missing or empty buffer gives an empty string, which LoadActions skips.
std::string ActionFileText(int32_t slot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    const int32_t size = buffers.GetSize(uint32_t(slot));
    return bytes != nullptr && size > 0 ? std::string(reinterpret_cast<const char*>(bytes), size_t(size))
                                        : std::string();
}

// The action reader's checks: a document it refuses is reported and leaves the set empty.
void LoadActions(gameCharacterActionManager& set, const std::string& text, bool common, const char* what)
{
    if (text.empty())
        return;
    try {
        // The reader takes a character's own document as its first argument and the common one as
        // its second.
        if (common)
            set.Load(nullptr, text.c_str(), nullptr, nullptr, nullptr);
        else
            set.Load(text.c_str(), nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception& e) {
        // Drops whatever was read before the exception, so that no half-loaded set stays in use.
        set.Release();
        ReportContinueError("story: the actions of %s are refused: %s", what, e.what());
    }
}

} // namespace

// The common set exists as an object from here to the end of the manager; loading and releasing
// only change its content.
AdvCharacterManager::AdvCharacterManager() : m_common(std::make_unique<gameCharacterActionManager>()) {}

AdvCharacterManager::~AdvCharacterManager() { Release(); }

int AdvCharacterManager::Init()
{
    m_initialised = 1;
    return 1;
}

void AdvCharacterManager::LoadCommonActions(const char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return;
    // Empties the set in place instead of making a new one, because the slots registered earlier
    // hold its address. Null or empty input returns before this and keeps the old actions, while a
    // refused text loses them.
    m_common->Release();
    LoadActions(*m_common, std::string(text, size), true, kCommonActionFile);
}

AdvCharacterManager::Slot* AdvCharacterManager::FindSlot(int32_t code)
{
    // The used test matters because a free slot holds the code -1: without it a search for -1
    // would return a free slot.
    for (Slot& slot : m_slots)
        if (slot.used && slot.files.code == code)
            return &slot;
    return nullptr;
}

const AdvCharacterManager::Slot* AdvCharacterManager::FindSlot(int32_t code) const
{
    return const_cast<AdvCharacterManager*>(this)->FindSlot(code);
}

bool AdvCharacterManager::IsRegistered(int32_t code) const { return FindSlot(code) != nullptr; }

bool AdvCharacterManager::RegisterCharacter(const AdvCharacterFiles& files)
{
    if (IsRegistered(files.code))
        return false;
    // Takes the lowest free slot; nothing is written to it until both refusals are past.
    Slot* slot = nullptr;
    for (Slot& s : m_slots)
        if (slot == nullptr && !s.used)
            slot = &s;
    if (slot == nullptr)
        return false;
    slot->files = files;
    slot->textures = std::make_unique<AdvCharacterTextureList>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // Images and palettes go through the same steps into one texture list. A buffer that is
    // missing or empty is passed over and the registration still succeeds, with that part of the
    // list unfilled.
    for (const auto& [fill, index] : {std::pair{&Common::ResourceManagement::CreateTextureListFromPac, files.imageSlot},
                                      std::pair{&Common::ResourceManagement::CreatePaletteListFromPac, files.paletteSlot}}) {
        const uint8_t* bytes = buffers.GetBuffer(uint32_t(index));
        const int32_t size = buffers.GetSize(uint32_t(index));
        if (bytes != nullptr && size > 0)
            fill(&slot->textures->List(), bytes, uint32_t(size));
    }
    slot->own = std::make_unique<gameCharacterActionManager>();
    const std::string source = FileBufferTable::GetInstance().DescribeSource(uint32_t(files.actionSlot));
    LoadActions(*slot->own, ActionFileText(files.actionSlot), false, source.c_str());
    slot->actions = std::make_unique<AdvCharacterActionDataManager>();
    // Links the character's own actions with the shared common set by plain pointers, so the
    // common actions may be loaded before or after this call.
    slot->actions->Point(slot->own.get(), m_common.get());
    // Set last, so FindSlot can't return the slot before its textures and actions are in place.
    slot->used = 1;
    return true;
}

bool AdvCharacterManager::CreateCharacter(int32_t code, const char* handle)
{
    // The null test has to come first, as the map lookup would build a std::string from the
    // pointer.
    if (handle == nullptr || m_characters.count(handle) != 0 || int32_t(m_characters.size()) >= kMaxCharacters)
        return false;
    Slot* slot = FindSlot(code);
    if (slot == nullptr)
        return false;
    auto character = std::make_unique<AdvCharacter>();
    // Characters get the resource manager held at this moment; setting another on this manager
    // later reaches only characters created afterwards.
    character->SetResourceManager(m_resources);
    // Taken before the move, which leaves `character` empty.
    AdvCharacter* made = character.get();
    m_characters.emplace(handle, std::move(character));
    made->Setup(code, slot->textures.get(), slot->actions.get());
    return true;
}

// The map keeps ownership: the pointer is good until RemoveAllCharacters or Release.
AdvCharacter* AdvCharacterManager::FindCharacter(const char* handle) const
{
    if (handle == nullptr)
        return nullptr;
    const auto found = m_characters.find(handle);
    return found != m_characters.end() ? found->second.get() : nullptr;
}

void AdvCharacterManager::GetCharacters(std::vector<AdvCharacter*>* out) const
{
    out->clear();
    for (const auto& [handle, character] : m_characters)
        out->push_back(character.get());
}

void AdvCharacterManager::RemoveAllCharacters()
{
    for (auto& [handle, character] : m_characters)
        character->Release();
    m_characters.clear();
}

const AdvCharacterTextureList* AdvCharacterManager::GetTextures(int32_t code) const
{
    const Slot* slot = FindSlot(code);
    return slot != nullptr ? slot->textures.get() : nullptr;
}

const AdvCharacterActionDataManager* AdvCharacterManager::GetActions(int32_t code) const
{
    const Slot* slot = FindSlot(code);
    return slot != nullptr ? slot->actions.get() : nullptr;
}

// The ground tests run in a second loop, so every character has taken its step before the first
// one is tested.
int AdvCharacterManager::Update()
{
    if (!m_initialised)
        return 1;
    for (auto& [handle, character] : m_characters)
        character->Update();
    for (auto& [handle, character] : m_characters) {
        const Common::Object::StageObjectTransform& t = character->PositionBlock();
        float hit[3];
        uint32_t flags = 0;
        // Tests the path of this frame's step, from the previous position to the new one, so that
        // ground passed in between is found too.
        bool found = AdvGroundTest(t.previous, t.position, 0.0f, hit, &flags, false);
        if (!found) {
            // With a height of 2.0 this tests from 2.1 down to 2.0, which also gives a character
            // that did not move a path with some length.
            const float above[3] = {t.position[0], t.position[1] + kProbeHeight, t.position[2]};
            flags = 0;
            found = AdvGroundTest(above, t.position, 0.0f, hit, &flags, false);
        }
        // `hit` is read only when one of the two tests succeeded, as it is not initialised before.
        if (found)
            character->Land(flags, hit);
        else
            character->Fall();
    }
    return 1;
}

void AdvCharacterManager::Draw()
{
    if (!m_initialised)
        return;
    for (auto& [handle, character] : m_characters)
        character->Draw();
}

// Characters go first because they were given pointers into the slots, and the common set goes
// last because the slots point at it. A second call does nothing, so the destructor may follow an
// explicit Release. After a new Init the common actions and the characters have to be loaded
// again.
int AdvCharacterManager::Release()
{
    if (!m_initialised)
        return 1;
    RemoveAllCharacters();
    for (Slot& slot : m_slots) {
        if (slot.own)
            slot.own->Release();
        // Frees the slot's objects and puts back the defaults: unused, with code -1.
        slot = Slot{};
    }
    m_common->Release();
    m_initialised = 0;
    return 1;
}

} // namespace Scene::Adv
