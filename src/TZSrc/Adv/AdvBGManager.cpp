/*
 * Keeps the backgrounds a story may show and swaps the one on screen. Three steps feed each other:
 * ReadSettings turns the JSON list into settings, AddLoadedBG records the buffer slots of the
 * files that were read, and RegisterResources puts their packs into one shared resource. ChangeBG
 * then joins the three by name, taking the model name from the setting, the model from the shared
 * resource and the collision mesh from the buffer. Packs that have not been registered by then
 * cannot be found by ChangeBG. Update, Draw and GetCollision work on the current background and do
 * nothing, or give null, while there is none.
 */
#include "TZSrc/Adv/AdvBGManager.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"

namespace Scene::Adv {

namespace {

using nlohmann::json;

constexpr const char* kListKey = "BGList";

bool SameName(const char* stored, const char* name) { return std::strcmp(stored, name) == 0; }

// `name` as a 32-byte field keeps it: lookups compare against the cut name.
std::string Cut31(const char* name)
{
    // A name of 40 characters is compared by its first 31, the same cut the stored fields went
    // through; compared whole, it would never match its own entry. Null becomes an empty name.
    char field[32] = {};
    CopyString32(field, name != nullptr ? name : "");
    return field;
}

} // namespace

AdvBGManager::AdvBGManager() { m_settings.reserve(8); }

AdvBGManager::~AdvBGManager() { Release(); }

int AdvBGManager::Update()
{
    if (m_current)
        m_current->Update();
    return 1;
}

void AdvBGManager::Draw()
{
    if (m_current)
        m_current->Draw();
}

int AdvBGManager::Release()
{
    ReleaseCurrentBG();
    return 1;
}

void AdvBGManager::ReadSettings(const char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return;
    // With exceptions off, malformed text gives a discarded value, which is no object, so it ends
    // in the same report as a file without the list.
    const json root = json::parse(text, text + size, nullptr, false);
    const json* list = root.is_object() && root.contains(kListKey) ? &root[kListKey] : nullptr;
    if (list == nullptr || !list->is_array()) {
        ReportContinueError("story: %s has no list \"%s\"; no background is set", kSettingFile, kListKey);
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& element = (*list)[i];
        const char* keys[5] = {"Name", "modelName", "datFile", "imgFile", "colFile"};
        const char* missing = nullptr;
        // The first missing key is kept for the report. An element that is no object at all fails
        // on "Name".
        for (const char* key : keys)
            if (missing == nullptr && (!element.is_object() || !element.contains(key) || !element[key].is_string()))
                missing = key;
        if (missing != nullptr) {
            // Elements are counted from 1 in the report: index 0 reads as element 1.
            ReportContinueError("story: %s: \"%s\" element %zu has no string \"%s\"; it is skipped", kSettingFile,
                                kListKey, i + 1, missing);
            continue;
        }
        AdvBGSetting setting;
        // get_ref throws when the value is not a string, so these lines rely on the key check
        // above.
        CopyString32(setting.name, element["Name"].get_ref<const std::string&>().c_str());
        CopyString32(setting.modelName, element["modelName"].get_ref<const std::string&>().c_str());
        setting.datFile.Set(element["datFile"].get_ref<const std::string&>().c_str());
        setting.imgFile.Set(element["imgFile"].get_ref<const std::string&>().c_str());
        setting.colFile.Set(element["colFile"].get_ref<const std::string&>().c_str());
        // Appending may move the vector's storage, so a pointer from FindSetting must not be held
        // across another ReadSettings.
        m_settings.push_back(setting);
    }
}

const AdvBGSetting* AdvBGManager::FindSetting(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const std::string cut = Cut31(name);
    for (const AdvBGSetting& setting : m_settings)
        if (SameName(setting.name, cut.c_str()))
            return &setting;
    return nullptr;
}

bool AdvBGManager::IsLoaded(const char* name) const
{
    if (name == nullptr)
        return false;
    const std::string cut = Cut31(name);
    for (const LoadedBG& bg : m_loaded)
        if (SameName(bg.name, cut.c_str()))
            return true;
    return false;
}

// Names are not checked for duplicates: a second entry of the same name is stored too, and
// ChangeBG uses the first.
void AdvBGManager::AddLoadedBG(const char* name, int32_t datSlot, int32_t imgSlot, int32_t colSlot)
{
    LoadedBG bg;
    CopyString32(bg.name, name != nullptr ? name : "");
    bg.datSlot = datSlot;
    bg.imgSlot = imgSlot;
    bg.colSlot = colSlot;
    m_loaded.push_back(bg);
}

bool AdvBGManager::RegisterResources()
{
    // Without a resource manager no entry is marked, so a call after SetResourceManager still
    // registers them all.
    if (m_resources == nullptr)
        return !m_loaded.empty();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (LoadedBG& bg : m_loaded) {
        // Each background's packs go in once: added again at every later load they would
        // build their models a second time.
        if (bg.registered)
            continue;
        // Marked before the packs are opened, so an entry whose model pack does not open is not
        // tried again.
        bg.registered = true;
        QX_CPackage models, images;
        const int32_t modelSize = buffers.GetSize(uint32_t(bg.datSlot));
        const int32_t imageSize = buffers.GetSize(uint32_t(bg.imgSlot));
        const uint8_t* modelBytes = buffers.GetBuffer(uint32_t(bg.datSlot));
        const uint8_t* imageBytes = buffers.GetBuffer(uint32_t(bg.imgSlot));
        // The model pack is required and the image pack optional: models without images are still
        // added, with a null image pack.
        if (modelBytes == nullptr || modelSize <= 0 || !models.Open(modelBytes, size_t(modelSize), bg.name, nullptr))
            continue;
        const bool haveImages =
            imageBytes != nullptr && imageSize > 0 && images.Open(imageBytes, size_t(imageSize), bg.name, nullptr);
        m_resources->AddResource(kResourceName, &models, haveImages ? &images : nullptr, 0);
    }
    return !m_loaded.empty();
}

void AdvBGManager::ChangeBG(const char* name)
{
    const std::string cut = Cut31(name);
    const LoadedBG* loaded = nullptr;
    for (const LoadedBG& bg : m_loaded)
        if (loaded == nullptr && SameName(bg.name, cut.c_str()))
            loaded = &bg;
    if (loaded == nullptr) {
        WriteAssertLog("BgName[%s] is not loaded.", cut.c_str());
        return;
    }
    // Reached once the name is known to be loaded, so a wrong name leaves the old background
    // standing.
    ReleaseCurrentBG();
    m_current = std::make_unique<game_BG3D>();
    // The id stays -1 when there is no resource manager; LoadModel is called all the same.
    int32_t id = -1;
    if (m_resources != nullptr)
        m_resources->FindResourceID(&id, kResourceName);
    const AdvBGSetting* setting = FindSetting(cut.c_str());
    m_current->LoadModel(&id, m_resources, setting != nullptr ? setting->modelName : "");
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* collision = buffers.GetBuffer(uint32_t(loaded->colSlot));
    const int32_t size = buffers.GetSize(uint32_t(loaded->colSlot));
    std::string why;
    // A background without collision bytes passes silently, while a mesh that is refused is
    // reported. Either way the background stays current.
    if (collision != nullptr && size > 0 && !m_current->SetCollisionMesh(collision, size_t(size), &why))
        ReportContinueError("story: the collision mesh of background %s does not hold together (%s); it has no "
                            "ground", cut.c_str(), why.c_str());
}

void AdvBGManager::ReleaseCurrentBG()
{
    // Release runs before the object is destroyed. With no current background both steps do
    // nothing, so the call can be repeated.
    if (m_current)
        m_current->Release();
    m_current.reset();
}

CollisionMesh* AdvBGManager::GetCollision() const
{
    return m_current ? m_current->GetCollisionMesh() : nullptr;
}

} // namespace Scene::Adv
