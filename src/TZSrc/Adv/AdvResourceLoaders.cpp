/*
 * Reads story resources into file buffer slots and hands them to the managers that use them.
 * StartLoad requests the reads; Build checks that they succeeded and passes on names and slot
 * numbers rather than bytes. The managers are looked up in AdvSceneReference when needed, and a
 * Build that finds none still succeeds. Script image packages are the exception: their bytes are
 * opened during Build and each usable image is registered in the story engine. Backgrounds and
 * characters share the request, check and release steps of AdvThreeFileLoader, while the others
 * build on SimpleFileLoader.
 */
#include "TZSrc/Adv/AdvResourceLoaders.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/AdvSceneReference.h"
#include "TZSrc/Adv/AdvResourceLoadManager.h"
#include "TZSrc/Adv/AdvSoundResourceManager.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"

namespace Scene::Adv {

namespace rm = Common::ResourceManagement;

namespace {

// The inner packages of the one-file form, best resolution first.
constexpr const char* kResolutionPackages[] = {"fhd_ads.pac", "fhd_hds.pac", "hd_hds.pac"};
// Counts the terminator, hence names of at most 127 characters.
constexpr std::size_t kImageNameBytes = 128;


// The file's name up to its last "." (at most 127 characters).
std::string ImageName(const char* file)
{
    std::string name = file != nullptr ? file : "";
    // Only the last dot counts: "a.b.dds" gives "a.b", and a name without a dot is kept whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    if (name.size() >= kImageNameBytes)
        name.resize(kImageNameBytes - 1);
    return name;
}

} // namespace

// ---- Three files ----

AdvThreeFileLoader::~AdvThreeFileLoader()
{
    // Covers a loader dropped before its files were taken. After TakeFiles or a failed start this
    // releases the same files a second time, so ReleaseRequest has to accept a request that is
    // already gone.
    for (rm::LoaderFile& f : m_files)
        ReleaseRequest(f);
}

bool AdvThreeFileLoader::StartLoad()
{
    bool all = true;
    // RequestFile stands on the left of && on purpose: written the other way round, the first
    // failure would short-circuit the remaining requests and their missing files would go
    // unreported.
    for (int32_t i : m_order)
        all = RequestFile(m_files[i].path.c_str(), m_files[i].heapId, &m_files[i].requestId) && all;
    // One failure gives up the reads that did start, so a loader that returns false holds no
    // requests.
    if (!all)
        for (rm::LoaderFile& f : m_files)
            ReleaseRequest(f);
    return all;
}

bool AdvThreeFileLoader::IsLoaded()
{
    for (const rm::LoaderFile& f : m_files)
        if (!IsFileLoaded(f.requestId))
            return false;
    return true;
}

bool AdvThreeFileLoader::TakeFiles()
{
    // False covers both "still reading" and "a read failed"; CheckRead runs after the three files
    // have arrived.
    if (!IsLoaded() || !CheckRead(m_files, 3))
        return false;
    // The requests go, but the heapId values stay in m_files, and Build passes them on afterwards.
    for (rm::LoaderFile& f : m_files)
        ReleaseRequest(f);
    return true;
}

// ---- Background ----

AdvBGLoader::AdvBGLoader(const AdvBGSetting& setting) : m_setting(setting)
{
    // The slots are not known yet; LoadBG fills them in through File(). The setting is held by
    // value because Build uses its name once the reads are over.
    m_files[kFileData].path = setting.datFile;
    m_files[kFileImages].path = setting.imgFile;
    m_files[kFileCollision].path = setting.colFile;
}

bool AdvBGLoader::Build()
{
    if (!TakeFiles())
        return false;
    if (AdvBGManager* bg = AdvSceneReference::GetInstance().bgManager)
        bg->AddLoadedBG(m_setting.name, m_files[kFileData].heapId, m_files[kFileImages].heapId,
                        m_files[kFileCollision].heapId);
    // Reached after TakeFiles has succeeded, so a failed read leaves the loader unbuilt.
    m_built = true;
    return true;
}

// ---- Image packages ----

int32_t RegisterScriptImagePackage(const void* bytes, std::size_t size, const char* path)
{
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    QX_CPackage outer;
    std::string why;
    if (engine == nullptr || bytes == nullptr)
        return 0;
    // Bytes that are no package register nothing; the scene goes on (no file error is raised
    // for the load guard to end it with).
    if (!outer.Open(bytes, size, path, &why)) {
        WriteAssertLog("story: %s is no image package: %s", path != nullptr ? path : "", why.c_str());
        return 0;
    }
    int32_t registered = 0;
    // A package holding packages by resolution (one, or several of them) is the first form,
    // whatever else it holds: the best resolution it has is registered.
    for (const char* inner : kResolutionPackages) {
        // The names are tried in order and the first package that opens ends the search. With
        // "fhd_hds.pac" and "hd_hds.pac" present, the first name fails, the second opens and the
        // third is not looked at, even if no image of the second could be registered.
        QX_CPackage images;
        if (rm::OpenPackageEntry(outer, inner, &images, nullptr) != rm::EntryOpen::kOpened)
            continue;
        for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
            const char* file = images.GetFileName(i);
            const int32_t list = rm::CreateStaticImageList(file, images.GetFileData(i), images.GetFileSize(i), false, 1);
            // A bad image is skipped and the rest still register.
            if (list < 0)
                continue;
            // Images of this form have no palette list, which -1 stands for.
            engine->RegisterImage(list, -1, ImageName(file).c_str());
            ++registered;
        }
        return registered;
    }
    QX_CPackage images, palettes;
    // The second form goes by position, not by name: entry 0 holds the images and entry 1 their
    // palettes.
    if (outer.GetFileNum() < 2 || !rm::OpenPackageEntryAt(outer, 0, &images, nullptr) ||
        !rm::OpenPackageEntryAt(outer, 1, &palettes, nullptr))
        return 0;
    // Image i belongs to palette i, and the shorter package sets the count: five images with four
    // palettes give four pairs.
    for (uint32_t i = 0; i < images.GetFileNum() && i < palettes.GetFileNum(); ++i) {
        const char* file = images.GetFileName(i);
        const int32_t list = rm::CreateStaticImageList(file, images.GetFileData(i), images.GetFileSize(i), false, 1);
        const int32_t palette =
            TextureHandleList::CreatePaletteList(palettes.GetFileName(i), palettes.GetFileData(i), palettes.GetFileSize(i));
        if (list < 0 || palette < 0)
            continue;
        // The pair is registered under the image's file name; the palette's own name is not used
        // for it.
        engine->RegisterImage(list, palette, ImageName(file).c_str());
        ++registered;
    }
    return registered;
}

bool AdvScriptImagePackageLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // A negative size must become 0 before it is turned into size_t, where it would be enormous.
    const int32_t size = buffers.GetSize(uint32_t(m_file.heapId));
    const std::string path = std::string("data/") + m_file.path.c_str();
    // A package that yields no image is noted on stderr, yet Build succeeds so that the scene can
    // go on.
    if (RegisterScriptImagePackage(buffers.GetBuffer(uint32_t(m_file.heapId)), size_t(size > 0 ? size : 0),
                                   path.c_str()) == 0)
        std::fprintf(stderr, "story: %s registers no image\n", path.c_str());
    return true;
}

// ---- Sound packages ----

bool AdvSoundPackageLoader::StartLoad()
{
    AdvSoundResourceManager* sounds = AdvSceneReference::GetInstance().soundResourceManager;
    // Registering comes before reading: Build finds the entry again by the same kind and path, and
    // a refused path starts no read.
    if (sounds == nullptr || !sounds->Register(m_kind, m_file.path.c_str()))
        return false;
    return SimpleFileLoader::StartLoad();
}

bool AdvSoundPackageLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    AdvSoundResourceManager* sounds = AdvSceneReference::GetInstance().soundResourceManager;
    // Gives the entry made in StartLoad the slot its bytes are in. A missing entry is reported but
    // does not fail the loader.
    if (sounds == nullptr || !sounds->SetSlot(m_kind, m_file.path.c_str(), m_file.heapId))
        ReportContinueError("story: the sound package %s was read but its list does not hold it", m_file.path.c_str());
    return true;
}

// ---- Stage object packs ----

AdvModelLoader::AdvModelLoader(const char* name) { CopyString32(m_name, name != nullptr ? name : ""); }

bool AdvModelLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    // The manager is looked up now rather than when the loader was made; if there is none, the
    // pack is simply not registered.
    if (AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager)
        objects->RegisterModel(m_name, m_file.heapId);
    return true;
}

// The name is copied into the loader's own field, since it is needed again in Build, well after
// the constructor's argument may have gone.
AdvSpriteLoader::AdvSpriteLoader(const char* name) { CopyString32(m_name, name != nullptr ? name : ""); }

bool AdvSpriteLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    if (AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager)
        objects->RegisterSprite(m_name, m_file.heapId);
    return true;
}

// ---- Characters ----

AdvCharacterLoader::AdvCharacterLoader(int32_t character, const int32_t (&slots)[3]) : m_character(character)
{
    // No table or no record leaves the code empty, and then none of the three paths is set below.
    const CharaRecord* record = GetCharaDataTable() != nullptr ? GetCharaDataTable()->GetRecord(character) : nullptr;
    const std::string code = record != nullptr ? std::string(record->code, strnlen(record->code, sizeof record->code))
                                               : std::string();
    // Listed in SlotIndex order, because the loop uses one index for paths, slots and files. A
    // code "abc" gives "adv/character/char_abc_img_adv.pac" at index 0.
    const std::string paths[3] = {"adv/character/char_" + code + "_img_adv.pac",
                                  "adv/character/char_" + code + "_anim_adv.json",
                                  GetCharaPaletteArchivePath(character)};
    for (int32_t i = 0; i < 3; ++i) {
        m_files[i].heapId = slots[i];
        // A path past its field is not read, never cut into another file's name.
        if (!code.empty() && AdvPathFits(paths[i], kMaxPath))
            m_files[i].path.Set(paths[i].c_str());
    }
    // Changes the order of the requests to 2, 1, 0 and nothing else; m_files keeps its SlotIndex
    // layout.
    m_order[0] = kSlotPalettes;
    m_order[1] = kSlotActions;
    m_order[2] = kSlotImages;
}

bool AdvCharacterLoader::Build()
{
    if (!TakeFiles())
        return false;
    if (AdvCharacterManager* characters = AdvSceneReference::GetInstance().characterManager)
        characters->RegisterCharacter(
            {m_character, m_files[kSlotImages].heapId, m_files[kSlotActions].heapId, m_files[kSlotPalettes].heapId});
    m_built = true;
    return true;
}

// ---- Stage placements ----

StagePlacementLoader::StagePlacementLoader(const char* name, int32_t slot)
{
    CopyString32(m_name, name != nullptr ? name : "");
    m_file.heapId = slot;
}

bool StagePlacementLoader::StartLoad()
{
    // The path is built here rather than in the constructor because StartLoad can refuse one that
    // is too long by returning false.
    const std::string path = std::string(AdvStageObjectManager::kPlacementFolder) + m_name + ".json";
    // A path past its field is not read, never cut into another file's name.
    if (!AdvPathFits(path, kMaxPath))
        return false;
    // Must be set before the base class starts the read, which uses it.
    m_file.path.Set(path.c_str());
    return SimpleFileLoader::StartLoad();
}

bool StagePlacementLoader::Build()
{
    if (!SimpleFileLoader::Build())
        return false;
    // Added under the name that LoadPlacement passes to IsPlacementLoaded, which is how a repeated
    // request is recognised.
    if (AdvStageObjectManager* objects = AdvSceneReference::GetInstance().stageObjectManager)
        objects->AddPlacement(m_name, m_file.heapId);
    return true;
}

} // namespace Scene::Adv
