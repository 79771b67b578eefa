/*
 * Turns requests for story resources into queued loaders. The engine's load list comes in through
 * LoadByType, which picks a folder or a method by the entry's type; the scene player also calls
 * some of the Load methods directly. A loader that has its slots ends up in Queue, which either
 * passes its ownership to the base class or takes the slots back and deletes it. Backgrounds,
 * characters, placements and image packages are checked against what is already known before a
 * loader is made. A false result can therefore mean a duplicate as well as a failure, and callers
 * cannot tell which.
 */
#include "TZSrc/Adv/AdvResourceLoadManager.h"

#include <algorithm>
#include <cstring>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/AdvResourceLoaders.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvSoundResourceManager.h"
#include "TZSrc/Adv/AdvUIResourceLoader.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Effect/EffectLoader.h"

namespace Scene::Adv {

namespace rm = Common::ResourceManagement;

namespace {

constexpr const char* kStaffrollImages = "adv/image/common/staffroll_ui.pac";
constexpr const char* kStaffrollFile = "adv/ui/staffroll/staffroll.json";

// strnlen bounds the read, so a name that fills all 32 bytes without a terminator is still copied
// correctly.
std::string Name32(const char (&name)[32]) { return std::string(name, strnlen(name, sizeof name)); }

} // namespace

bool AdvPathFits(const std::string& path, std::size_t maxLength)
{
    // The limit itself fits: with a maxLength of 255, a path of 255 characters passes and one of
    // 256 is reported, showing its first 64 characters.
    if (path.size() <= maxLength)
        return true;
    ReportContinueError("story: the path \"%.*s...\" is longer than %zu characters and is not loaded", 64, path.c_str(),
                        maxLength);
    return false;
}

AdvResourceLoadManager::AdvResourceLoadManager() : m_pool(kFirstPoolSlot, kPoolSlots)
{
    // Sets aside capacity; the list starts empty and may grow past four.
    m_loadedImagePackages.reserve(4);
}

AdvResourceLoadManager::~AdvResourceLoadManager() = default;

bool AdvResourceLoadManager::Queue(rm::IResourceLoader* loader, const int32_t* slots, int32_t count)
{
    // On true the loader belongs to the queue, which disposes of it through DeleteLoader, so
    // callers must not touch it afterwards. On false it is still owned here and both the slots and
    // the loader have to go.
    if (AddLoader(loader, rm::DeleteLoader))
        return true;
    m_pool.FreeMany(slots, count);
    delete loader;
    return false;
}

bool AdvResourceLoadManager::LoadByType(const advlib::AdvLoadFile& entry)
{
    const std::string name = Name32(entry.name);
    switch (entry.type) {
    // The entry carries a bare name: "ev01" becomes "adv/image/cg/ev01.pac".
    case advlib::kLoadCg: return LoadImagePackage(("adv/image/cg/" + name + ".pac").c_str());
    case advlib::kLoadSprite2d: return LoadImagePackage(("adv/image/sprite/" + name + ".pac").c_str());
    case advlib::kLoadBgm: return LoadSoundPackage(AdvSoundResourceManager::kMusic, "sound/BGM/" + name + ".pac");
    case advlib::kLoadBgModel: return LoadBG(entry);
    case advlib::kLoadCharacter: return LoadCharacter(entry);
    case advlib::kLoadStageObject: return LoadPlacement(entry);
    case advlib::kLoadStaffroll: return LoadStaffroll();
    default:
        ReportContinueError("読み込み未対応のリソースを読み込もうとしました。type[%d] file[%s]", entry.type, name.c_str());
        return false;
    }
}

bool AdvResourceLoadManager::LoadBG(const advlib::AdvLoadFile& entry)
{
    const std::string name = Name32(entry.name);
    AdvBGManager* bg = AdvSceneReference::GetInstance().bgManager;
    // The file paths come from the background manager's settings, so without a manager there is
    // nothing to load from.
    if (bg == nullptr || bg->IsLoaded(name.c_str()))
        return false;
    const AdvBGSetting* setting = bg->FindSetting(name.c_str());
    if (setting == nullptr)
        return false;
    // The setting gives the loader its three paths; the slots follow once the pool has granted
    // them.
    auto* loader = new AdvBGLoader(*setting);
    int32_t slots[3] = {-1, -1, -1};
    if (!m_pool.AllocMany(slots, 3)) {
        delete loader;
        return false;
    }
    // The slots follow AdvBGLoader::FileIndex: slots[0] for data, slots[1] for images, slots[2]
    // for collision.
    for (int32_t i = 0; i < 3; ++i)
        loader->File(i).heapId = slots[i];
    return Queue(loader, slots, 3);
}

bool AdvResourceLoadManager::LoadEmote(const char* animation, const char* images, const char* palettes)
{
    auto* loader = new rm::EffectLoader(AdvSceneReference::GetInstance().effectManager);
    loader->File(rm::EffectLoader::kFileData).path.Set(animation);
    loader->File(rm::EffectLoader::kFileImages).path.Set(images);
    loader->File(rm::EffectLoader::kFilePalettes).path.Set(palettes);
    // Slots in the order images, palettes, animation.
    int32_t slots[3] = {-1, -1, -1};
    if (!m_pool.AllocMany(slots, 3)) {
        delete loader;
        return false;
    }
    loader->File(rm::EffectLoader::kFileImages).heapId = slots[0];
    loader->File(rm::EffectLoader::kFilePalettes).heapId = slots[1];
    loader->File(rm::EffectLoader::kFileData).heapId = slots[2];
    return Queue(loader, slots, 3);
}

bool AdvResourceLoadManager::QueueInOneSlot(rm::SimpleFileLoader* loader, const std::string& path, int32_t fixedSlot)
{
    // Takes over the loader whatever the outcome: it is deleted here or handed to Queue. The path
    // is tested first, so one that is too long takes no slot. With fixedSlot 595 the pool is not
    // asked and slot stays 595; with kPoolSlot (-1) Alloc writes the slot number.
    int32_t slot = fixedSlot;
    if (!AdvPathFits(path, kMaxPath) || (fixedSlot == kPoolSlot && !m_pool.Alloc(&slot))) {
        delete loader;
        return false;
    }
    loader->File().path.Set(path.c_str());
    loader->File().heapId = slot;
    // A fixed slot lies outside the pool, which ignores giving it back.
    return Queue(loader, &slot, 1);
}

bool AdvResourceLoadManager::LoadModel(const AdvStageObjectSetting& setting)
{
    // The setting's path is used as it stands, with no folder added; its name is what
    // AdvModelLoader::Build later registers the pack under.
    return QueueInOneSlot(new AdvModelLoader(setting.name), std::string(setting.path, strnlen(setting.path, sizeof setting.path)));
}

bool AdvResourceLoadManager::LoadSprite(const AdvStageObjectSetting& setting)
{
    return QueueInOneSlot(new AdvSpriteLoader(setting.name), std::string(setting.path, strnlen(setting.path, sizeof setting.path)));
}

bool AdvResourceLoadManager::LoadSoundPackage(int32_t kind, const std::string& path)
{
    // Repeats are not looked for here: AdvSoundPackageLoader::StartLoad refuses a path that the
    // sound manager does not accept.
    return QueueInOneSlot(new AdvSoundPackageLoader(kind), path);
}

bool AdvResourceLoadManager::LoadVoicePackage(const char* path)
{
    // std::string cannot be built from a null pointer, so null becomes an empty path.
    return LoadSoundPackage(AdvSoundResourceManager::kVoice, path != nullptr ? path : "");
}

bool AdvResourceLoadManager::LoadImagePackage(const char* path, int32_t fixedSlot)
{
    const std::string text = path != nullptr ? path : "";
    // Paths are compared as exact text, so two spellings of one file would count as two packages.
    if (std::find(m_loadedImagePackages.begin(), m_loadedImagePackages.end(), text) != m_loadedImagePackages.end())
        return false;
    if (!QueueInOneSlot(new AdvScriptImagePackageLoader, text, fixedSlot))
        return false;
    // Recorded after queueing has succeeded, so a package refused for want of a slot can be asked
    // for again. Entries are not removed while the manager lives.
    m_loadedImagePackages.push_back(text);
    return true;
}

bool AdvResourceLoadManager::LoadCharacter(const advlib::AdvLoadFile& entry)
{
    const std::string name = Name32(entry.name);
    const CharaDataTable* table = GetCharaDataTable();
    // A missing table and an unknown code both end as -1 and are refused below.
    const int32_t character = table != nullptr ? table->FindCharaByCode(name.c_str()) : -1;
    if (character < 0) {
        // An index of -1 would go on into the character's file names.
        WriteAssertLog("story: create_character \"%s\" names no character of the character table; not loaded",
                       name.c_str());
        return false;
    }
    AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager;
    if (characters != nullptr && characters->IsRegistered(character))
        return false;
    int32_t slots[3] = {-1, -1, -1};
    // The slots are taken before the loader exists because its constructor needs them, so a
    // failure here leaves nothing to delete.
    if (!m_pool.AllocMany(slots, 3))
        return false;
    // The array order is that of AdvCharacterLoader::SlotIndex: images, actions, palettes.
    return Queue(new AdvCharacterLoader(character, slots), slots, 3);
}

bool AdvResourceLoadManager::LoadPlacement(const advlib::AdvLoadFile& entry)
{
    const std::string name = Name32(entry.name);
    AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager;
    if (objects != nullptr && objects->IsPlacementLoaded(name.c_str()))
        return false;
    int32_t slot = -1;
    if (!m_pool.Alloc(&slot))
        return false;
    // StagePlacementLoader builds and checks its own path when it starts, which is why this does
    // not go through QueueInOneSlot.
    return Queue(new StagePlacementLoader(name.c_str(), slot), &slot, 1);
}

bool AdvResourceLoadManager::LoadStaffroll()
{
    // The image package acts as the gate: a second request finds its path already recorded and
    // stops here, so the JSON file is not queued twice.
    if (!LoadImagePackage(kStaffrollImages))
        return false;
    auto* loader = new AdvUIResourceLoader;
    loader->SetKind(AdvUIResourceLoader::kKindStaffroll);
    return QueueInOneSlot(loader, kStaffrollFile);
}

} // namespace Scene::Adv
