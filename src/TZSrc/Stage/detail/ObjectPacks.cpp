/*
 * Turns loaded object packs into name lists, and those lists into the resource indices that back
 * object definitions carry. Files are read into buffer slots by QueuePackRead; the other pack
 * helpers open a slot through SlotPackage and treat an empty one as a pack without entries. Names
 * must be registered before definitions are resolved or textures added, because both look entries
 * up in the lists. An index is a position in such a list, so the order in which packs are
 * registered matters.
 */
#include "TZSrc/Stage/detail/ObjectPacks.h"

#include <climits>
#include <cstring>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Stage/BGDataTable.h"
#include "TZSrc/Stage/BackObjectDefinition.h"

namespace {
// The background table's field of the model name.
constexpr int kModelNameField = 2;
}  // namespace

const char* StageModelName(int32_t stage)
{
    // An unknown stage gives an empty name, so the table is never read out of bounds.
    if (stage < 0 || stage >= BG_DATA_COUNT)
        return "";
    return GetBGDataTable()[stage].name[kModelNameField];
}

std::string StageJsonPath(int32_t stage)
{
    char name[64];
    return std::string("data/bg/stage/") + MakeBGJsonName(name, stage, 0);
}

std::string StageCollisionPath(int32_t stage)
{
    char name[64];
    return std::string("data/bg/col/") + MakeBGCollisionName(name, stage, 0);
}

// An empty slot gives a package that is not open, which callers have to test before using its
// entries.
QX_CPackage SlotPackage(uint32_t slot)
{
    QX_CPackage package;
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(slot);
    if (bytes != nullptr)
        package.Open(bytes, static_cast<size_t>(buffers.GetSize(slot)), "object pack", nullptr);
    return package;
}

// An entry name up to the first ".pac" in it (whole when there is none).
std::string StripPac(const char* name)
{
    const char* pac = std::strstr(name, ".pac");
    return pac != nullptr ? std::string(name, static_cast<size_t>(pac - name)) : std::string(name);
}

void RegisterPackNames(std::vector<std::string>& names, uint32_t slot)
{
    const QX_CPackage package = SlotPackage(slot);
    if (!package.IsOpen())
        return;
    for (uint32_t i = 0; i < package.GetFileNum(); ++i) {
        if (const char* name = package.GetFileName(i))
            names.push_back(StripPac(name));
    }
}

// With duplicate names the first position wins, so packs registered earlier take precedence.
int32_t IndexOfName(const std::vector<std::string>& names, const char* name)
{
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// Looks each definition's resources up in the names; a definition whose resource (or
// non-empty hit resource) is missing goes, the last one moving into its place.
void ResolveBackObjectResources(std::vector<BackObjectDefinition>& definitions, const std::vector<std::string>& names)
{
    size_t i = 0;
    while (i < definitions.size()) {
        BackObjectDefinition& d = definitions[i];
        // An empty resource name also yields -1 and so removes the definition, whereas an empty
        // hit name is allowed and just leaves the hit index at -1.
        d.resourceIndex = d.resourceName[0] != '\0' ? IndexOfName(names, d.resourceName) : -1;
        d.hitResourceIndex = d.hitResourceName[0] != '\0' ? IndexOfName(names, d.hitResourceName) : -1;
        if (d.resourceIndex == -1 || (d.hitResourceName[0] != '\0' && d.hitResourceIndex == -1)) {
            // The index does not advance after a removal, so the definition moved in is checked
            // next. If B is missing from A, B, C, then C takes its place and the result is A, C;
            // the order is not kept. The test avoids moving the last element onto itself.
            if (i + 1 != definitions.size())
                d = std::move(definitions.back());
            definitions.pop_back();
            continue;
        }
        ++i;
    }
}

size_t PackEntryCount(uint32_t slot)
{
    const QX_CPackage package = SlotPackage(slot);
    return package.IsOpen() ? package.GetFileNum() : 0;
}

void RegisterPackTextures(game_3DObjectResourceManager& resources, uint32_t slot, uint32_t imageSlot,
                          const std::vector<std::string>& names3D, const char* resourceName)
{
    const QX_CPackage images = SlotPackage(imageSlot);
    const QX_CPackage pack = SlotPackage(slot);
    if (!images.IsOpen() || !pack.IsOpen())
        return;
    for (uint32_t i = 0; i < pack.GetFileNum(); ++i) {
        const char* entry = pack.GetFileName(i);
        if (entry == nullptr)
            continue;
        const std::string name = StripPac(entry);
        // Takes only entries that end right at their first ".pac" and are registered: "box.pac"
        // passes, "box.pac.bin" does not.
        if (name + ".pac" != entry || IndexOfName(names3D, name.c_str()) < 0)
            continue;
        QX_CPackage inner;
        if (!inner.Open(pack.GetFileData(i), pack.GetFileSize(i), entry, nullptr))
            continue;
        QX_CPackage model, textures;
        for (uint32_t k = 0; k < inner.GetFileNum(); ++k) {
            const char* innerName = inner.GetFileName(k);
            if (innerName == nullptr)
                continue;
            // Inside "box.pac" the model is the entry "box_dat.pac"; other entries serve as names
            // to find the textures by in the image pack.
            if (name + "_dat.pac" == innerName) {
                model.Open(inner.GetFileData(k), inner.GetFileSize(k), innerName, nullptr);
                continue;
            }
            for (uint32_t j = 0; j < images.GetFileNum(); ++j) {
                const char* imageName = images.GetFileName(j);
                if (imageName != nullptr && StripPac(imageName) + ".pac" == innerName)
                    textures.Open(images.GetFileData(j), images.GetFileSize(j), imageName, nullptr);
            }
        }
        // An entry lacking either half adds nothing.
        if (model.IsOpen() && textures.IsOpen())
            resources.AddResource(resourceName, &model, &textures, 1);
    }
}

bool QueuePackRead(const std::string& path, uint32_t slot, int32_t* size, int32_t* id)
{
    const int64_t bytes = path.empty() ? -1 : GetFileSize(path.c_str(), 1);
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The size has to be known first, since the buffer must exist before the read is requested.
    // Empty files and sizes that do not fit 32 bits are refused, and a failure frees the slot so
    // that no earlier content is taken for this file.
    if (bytes <= 0 || bytes >= INT32_MAX || !buffers.Alloc(slot, static_cast<int32_t>(bytes))) {
        buffers.Free(slot);
        return false;
    }
    *size = static_cast<int32_t>(bytes);
    if (!QX_CFileRequestManager::GetInstance().RequestRead(buffers.GetBuffer(slot), path.c_str(), 0,
                                                           static_cast<uint32_t>(bytes), 0, id)) {
        buffers.Free(slot);
        return false;
    }
    return true;
}

void ReportStageLoadError(const std::string& file, const char* text) { ReportFatalError("%s: %s", file.c_str(), text); }

void RegisterObjectPackNames(std::vector<std::string>& names3D, std::vector<std::string>& names2D, bool all,
                             uint32_t slot3DAll, uint32_t slot3DOwn, uint32_t slot2DAll, uint32_t slot2DCurrent)
{
    if (all) {
        names3D.clear();
        names2D.clear();
        RegisterPackNames(names3D, slot3DAll);
        RegisterPackNames(names3D, slot3DOwn);
        RegisterPackNames(names2D, slot2DAll);
    } else {
        // The shared 2D names stand first, so a stage change cuts only the tail: with 40 shared
        // and 12 stage names the list shrinks from 52 to 40 before the new ones are added, and the
        // shared indices stay valid. The shared pack must still be in its slot, as an empty slot
        // counts 0 and clears the list.
        const size_t keep = PackEntryCount(slot2DAll);
        if (names2D.size() > keep)
            names2D.resize(keep);
    }
    RegisterPackNames(names2D, slot2DCurrent);
}

void LoadStageModel(game_BG3D& background, game_3DObjectResourceManager* resources, int32_t stage,
                    const char* resourceName)
{
    // Stays at this value when there is no resource manager to ask.
    int32_t id = game_3DObjectResourceManager::kNoResource;
    if (resources != nullptr)
        resources->FindResourceID(&id, resourceName);
    background.LoadModel(&id, resources, StageModelName(stage));
}
