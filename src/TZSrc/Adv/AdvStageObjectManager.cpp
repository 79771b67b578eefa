/*
 * Turns JSON settings, placement files and loaded packs into the props of a story stage, and
 * moves, grounds and draws them. Settings and placements come first, since the lists of needed
 * packs are made by matching the placements' resource names with the settings and leaving out what
 * is loaded or refused. The packs come back through RegisterModel and RegisterSprite, and
 * RegisterResources must then put the models into the 3D resource before SetStage builds objects
 * from it. SetStage joins a placement entry, its setting and its loaded pack by name. The objects
 * hold pointers into the loaded sprites, so they are always dropped before the sprites.
 */
#include "TZSrc/Adv/AdvStageObjectManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <set>

#include "QXLib/Core/QX_Util.h"
#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/AdvCharacter.h"
#include "TZSrc/Scene/Draw/SpriteObjectDrawer.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Resource/TextureListFillers.h"

namespace Scene::Adv {

namespace {

using nlohmann::json;

// A probe from just above an object when its move itself crossed nothing: a prop resting on
// the floor starts each frame's fall on the surface, which the segment test may not count.
constexpr float kGroundProbe = 0.1f;
// The bit in the ground test's result flags that lets Update end a fall; a hit without it moves
// the object but leaves its velocity alone.
constexpr uint32_t kHitFloor = 0x1;

// Brings a looked-up name to the form the 32-byte name fields hold, so that an overlong name still
// equals its stored, shortened copy. Null is treated as an empty name.
std::string Cut31(const char* name)
{
    char field[32] = {};
    CopyString32(field, name != nullptr ? name : "");
    return field;
}

// Copies at most N - 1 bytes into a zeroed field, so the text is always terminated: a 40-character
// name in a 32-byte field keeps its first 31. The cut is silent, and the lookups have to shorten
// their names the same way.
template <std::size_t N>
void CopyText(char (&out)[N], const std::string& text)
{
    std::memset(out, 0, N);
    std::memcpy(out, text.data(), std::min(text.size(), N - 1));
}

// Why an element cannot be read, in the JSON reader's words; empty when it can.
struct ElementReader {
    // The reader refers to the element and does not copy it, so the parsed document must outlive
    // it.
    const json& element;
    std::string fault;
    const char* key = nullptr;

    // Keeps the first fault only, so the report names the key where reading went wrong and not a
    // later consequence. It returns false so that a caller can fail and return in one expression.
    // The key is kept as a pointer, which is why string literals are passed.
    bool Fail(const char* at, const std::string& why)
    {
        if (fault.empty()) {
            key = at;
            fault = why;
        }
        return false;
    }
    bool IsObject()
    {
        return element.is_object() ||
               Fail("", std::string("cannot use operator[] with a string argument with ") + element.type_name());
    }
    const json* Find(const char* at, bool required)
    {
        // After a fault each further lookup yields null, so the readers can run on without
        // checking in between and still change nothing more.
        if (!fault.empty())
            return nullptr;
        const auto it = element.find(at);
        if (it == element.end()) {
            if (required)
                Fail(at, "is missing");
            return nullptr;
        }
        return &*it;
    }
    bool String(const char* at, std::string* out, bool required = true)
    {
        const json* v = Find(at, required);
        // A null here has two meanings: an optional key that is absent is a success and leaves the
        // caller's default, while a missing required key or an earlier fault is a failure.
        if (v == nullptr)
            return !required && fault.empty();
        if (!v->is_string())
            return Fail(at, std::string("type must be string, but is ") + v->type_name());
        *out = v->get<std::string>();
        return true;
    }
    // The value is passed beside its key so that a number inside an array is reported under the
    // array's key. Integers and fractions both count as numbers; a number written as a string does
    // not.
    bool Number(const char* at, const json& v, float* out)
    {
        if (!v.is_number())
            return Fail(at, std::string("type must be number, but is ") + v.type_name());
        *out = v.get<float>();
        return true;
    }
    // Three numbers.
    bool Point(const char* at, float (&out)[3], bool required)
    {
        // An absent optional point leaves the caller's default, such as a scale of 1, 1, 1. A
        // wrong type in the second or third number leaves the earlier ones already written, so the
        // result may be used only when this returns true.
        const json* v = Find(at, required);
        if (v == nullptr)
            return !required && fault.empty();
        if (!v->is_array() || v->size() != 3)
            return Fail(at, std::string("must be an array of 3 numbers, but is ") +
                                (v->is_array() ? "an array of " + std::to_string(v->size()) : v->type_name()));
        for (std::size_t i = 0; i < 3; ++i)
            if (!Number(at, (*v)[i], &out[i]))
                return false;
        return true;
    }
};

// Accepts a single name or an array of names and gathers both into one list. ["RenderBack",
// "NoZTest"] gives 2 | 512 = 514. A string that matches no known name is passed over without a
// fault; a value that is not a string is a fault.
void ReadRenderFlags(ElementReader& r, AdvStageObjectParams& params)
{
    const json* v = r.Find("RenderFlags", false);
    if (v == nullptr)
        return;
    std::vector<const json*> names;
    if (v->is_array())
        for (const json& name : *v)
            names.push_back(&name);
    else
        names.push_back(v);
    static constexpr std::pair<const char*, uint32_t> kNames[] = {
        {"RenderFront", AdvStageObjectParams::kRenderFront}, {"RenderBack", AdvStageObjectParams::kRenderBack},
        {"PersCancel", AdvStageObjectParams::kPersCancel},   {"NoZTest", AdvStageObjectParams::kNoZTest},
        {"NoZWrite", AdvStageObjectParams::kNoZWrite}};
    for (const json* name : names) {
        if (!name->is_string()) {
            r.Fail("RenderFlags", std::string("type must be string, but is ") + name->type_name());
            return;
        }
        for (const auto& [text, bit] : kNames)
            if (name->get_ref<const std::string&>() == text)
                params.renderFlags |= bit;
    }
}

// Reads only optional keys, and an absent one keeps the default in the struct. It returns nothing:
// a fault stays in the reader, and the callers must look at it afterwards to decide whether the
// setting counts.
void ReadParams(ElementReader& r, AdvStageObjectParams& params)
{
    if (const json* v = r.Find("GravityScale", false))
        r.Number("GravityScale", *v, &params.gravityScale);
    if (const json* shadow = r.Find("Shadow", false)) {
        if (!shadow->is_object()) {
            r.Fail("Shadow", std::string("cannot use operator[] with a string argument with ") + shadow->type_name());
            return;
        }
        // The presence of the "Shadow" object is what turns the shadow on, even when it holds no
        // keys; the scale then stays 1.
        params.shadow = 1;
        if (const auto scale = shadow->find("BaseScale"); scale != shadow->end()) {
            if (scale->is_array()) {
                if (scale->size() != 2) {
                    r.Fail("BaseScale", "must be a number or [x, z], but is an array of " + std::to_string(scale->size()));
                    return;
                }
                // An array gives x and z, a plain number gives both: [2, 3] ends as (2, 1, 3) and
                // 2 as (2, 1, 2). The middle value is never written here.
                if (r.Number("BaseScale", (*scale)[0], &params.shadowScale[0]))
                    r.Number("BaseScale", (*scale)[1], &params.shadowScale[2]);
            } else if (r.Number("BaseScale", *scale, &params.shadowScale[0])) {
                params.shadowScale[2] = params.shadowScale[0];
            }
        }
    }
    ReadRenderFlags(r, params);
}

bool Read3DSetting(ElementReader& r, AdvStageObject3DSetting& s)
{
    std::string name, model, pac, dat, img;
    // The required texts go into local strings first, and the chain stops at the first one that
    // fails, so the setting is still untouched when this returns false here. The object check
    // comes first so that an element of another type is reported as such and not as lacking
    // "Name".
    if (!r.IsObject() || !r.String("Name", &name) || !r.String("modelName", &model) || !r.String("pacFile", &pac) ||
        !r.String("datFile", &dat) || !r.String("imgFile", &img))
        return false;
    CopyText(s.name, name);
    CopyText(s.modelName, model);
    s.pacFile.Set(pac.c_str());
    CopyText(s.datFile, dat);
    CopyText(s.imgFile, img);
    ReadParams(r, s.params);
    // The optional parameters may have failed after the texts were copied, so the setting can be
    // half filled; the false result makes ReadSettings drop it.
    return r.fault.empty();
}

bool Read2DSetting(ElementReader& r, AdvStageObject2DSetting& s)
{
    // Works like Read3DSetting, but all three files named here (image, palette, animation) must
    // later be found in the pack, or RegisterSprite refuses the object.
    std::string name, pac, img, pal, anim;
    if (!r.IsObject() || !r.String("Name", &name) || !r.String("pacFile", &pac) || !r.String("imgFile", &img) ||
        !r.String("palFile", &pal) || !r.String("jsonFile", &anim))
        return false;
    CopyText(s.name, name);
    s.pacFile.Set(pac.c_str());
    CopyText(s.imgFile, img);
    CopyText(s.palFile, pal);
    CopyText(s.jsonFile, anim);
    ReadParams(r, s.params);
    return r.fault.empty();
}

bool ReadPlacementEntry(ElementReader& r, AdvStagePlacementEntry& e)
{
    std::string name, resource, visible, direction;
    bool hasVisible = false;
    if (!r.IsObject() || !r.String("Name", &name) || !r.String("Resource", &resource) ||
        !r.Point("Position", e.position, true) || !r.Point("Rotate", e.rotate, false) ||
        !r.Point("Scale", e.scale, false) || !r.String("Direction", &direction, false))
        return false;
    // "Visible" is expected as a string, so a JSON boolean is a fault and drops the entry. An
    // absent key counts as visible; when it is given, only the exact text "true" does, so "True"
    // gives 0.
    if (r.Find("Visible", false) != nullptr) {
        if (!r.String("Visible", &visible))
            return false;
        hasVisible = true;
    }
    CopyText(e.name, name);
    CopyText(e.resource, resource);
    CopyText(e.direction, direction);
    e.visible = !hasVisible || visible == "true" ? 1 : 0;
    return true;
}

void ReportElement(const char* file, const char* list, std::size_t index, const ElementReader& r)
{
    // Elements are counted from 1 in the report, so the first element of a list is element 1.
    ReportContinueError("story: %s: \"%s\" element %zu: \"%s\" %s; it is skipped", file, list, index + 1,
                        r.key != nullptr ? r.key : "", r.fault.c_str());
}

// The pack entry of exactly that name, found with SearchFile (a missing name is never
// entry 0).
bool FindEntry(const QX_CPackage& pack, const char* name, uint32_t* index)
{
    // The index is written even when nothing was found, so callers must test the result before
    // they use it.
    const QX_CPackage::SearchResult found = pack.SearchFile(name);
    *index = found.index;
    return found.found != 0;
}

bool OpenSlot(int32_t slot, const char* name, QX_CPackage* pack)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    const int32_t size = buffers.GetSize(uint32_t(slot));
    std::string why;
    // A slot with no bytes fails before the open, which leaves the reason empty; the report then
    // ends after "is not a package" without a colon.
    if (bytes != nullptr && size > 0 && pack->Open(bytes, std::size_t(size), name, &why))
        return true;
    ReportContinueError("story: the stage object pack %s is not a package%s%s", name, why.empty() ? "" : ": ",
                        why.c_str());
    return false;
}

} // namespace

// The shadow model is put on the needed list here, so GetNeededModels asks for it even when no
// placement has been read, as long as it has a setting.
AdvStageObjectManager::AdvStageObjectManager() : m_alwaysNeeded{kShadowSetting} {}

AdvStageObjectManager::~AdvStageObjectManager() { Release(); }

// ---- Settings ----

void AdvStageObjectManager::ReadSettings(const char* text, std::size_t size)
{
    if (text == nullptr || size == 0)
        return;
    // Parsing is told not to throw: broken text yields a discarded value, which is no object, so
    // both lists are then reported as missing. Null or empty text returns above without any
    // report.
    const json root = json::parse(text, text + size, nullptr, false);
    for (const char* list : {"3DObject", "2DObject"}) {
        const json* elements = root.is_object() && root.contains(list) ? &root[list] : nullptr;
        if (elements == nullptr || !elements->is_array()) {
            ReportContinueError("story: %s has no list \"%s\"; it has no such objects", kSettingFile, list);
            continue;
        }
        for (std::size_t i = 0; i < elements->size(); ++i) {
            ElementReader r{(*elements)[i], {}};
            // The first character of the list name selects the reader and the vector. Elements are
            // appended, so pointers returned by the Find functions do not survive another read,
            // and of two settings with one name the lookups return the first.
            if (list[0] == '3') {
                AdvStageObject3DSetting setting;
                if (Read3DSetting(r, setting))
                    m_settings3D.push_back(setting);
            } else {
                AdvStageObject2DSetting setting;
                if (Read2DSetting(r, setting))
                    m_settings2D.push_back(setting);
            }
            if (!r.fault.empty())
                ReportElement(kSettingFile, list, i, r);
        }
    }
}

void AdvStageObjectManager::ReadSharedImages(const void* pack, std::size_t size)
{
    // The old list goes even when the new pack cannot be opened. A null pack therefore just
    // empties it, without a report.
    m_sharedImages.clear();
    QX_CPackage images;
    std::string why;
    if (pack == nullptr || size == 0 || !images.Open(pack, size, "object3D/AllImg.pac", &why)) {
        if (pack != nullptr)
            ReportContinueError("story: object3D/AllImg.pac is not a package (%s); the props have no images",
                                why.c_str());
        return;
    }
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        SharedImage image;
        const char* name = images.GetFileName(i);
        CopyText(image.name, name != nullptr ? name : "");
        // Only the pointer is kept, and RegisterResources reads through it later, so the data must
        // stay in memory after this call.
        image.data = images.GetFileData(i);
        image.size = images.GetFileSize(i);
        m_sharedImages.push_back(image);
    }
}

const AdvStageObject3DSetting* AdvStageObjectManager::Find3DSetting(const char* name) const
{
    const std::string cut = Cut31(name);
    for (const AdvStageObject3DSetting& s : m_settings3D)
        if (cut == s.name)
            return &s;
    return nullptr;
}

const AdvStageObject2DSetting* AdvStageObjectManager::Find2DSetting(const char* name) const
{
    const std::string cut = Cut31(name);
    for (const AdvStageObject2DSetting& s : m_settings2D)
        if (cut == s.name)
            return &s;
    return nullptr;
}

// A model is found as soon as RegisterModel has noted it, whether or not RegisterResources has put
// it into the 3D resource yet.
const AdvStageObjectManager::LoadedModel* AdvStageObjectManager::FindModel(const char* name) const
{
    const std::string cut = Cut31(name);
    for (const LoadedModel& m : m_models)
        if (cut == m.name)
            return &m;
    return nullptr;
}

const AdvStageObjectManager::LoadedSprite* AdvStageObjectManager::FindSprite(const char* name) const
{
    const std::string cut = Cut31(name);
    for (const LoadedSprite& s : m_sprites)
        if (cut == s.name)
            return &s;
    return nullptr;
}

// Refused names count as loaded, which keeps a bad pack from being requested again and again. They
// are compared without cutting, which works because both the refused names and the placements'
// resource names were already cut when stored.
bool AdvStageObjectManager::IsLoaded(const std::string& name) const
{
    return FindModel(name.c_str()) != nullptr || FindSprite(name.c_str()) != nullptr ||
           std::find(m_refused.begin(), m_refused.end(), name) != m_refused.end();
}

namespace {

// The needed settings by their index in the setting list, each once, in setting order.
template <class Setting>
void ListNeeded(const std::set<std::size_t>& indices, const std::vector<Setting>& settings,
                std::vector<AdvStageObjectSetting>* out)
{
    // The set holds each index once and in ascending order, so a resource used by five placement
    // entries gives one pack, and the packs follow the setting file's order.
    for (std::size_t i : indices) {
        AdvStageObjectSetting pack;
        std::memcpy(pack.name, settings[i].name, sizeof pack.name);
        std::memcpy(pack.path, settings[i].pacFile.c_str(), sizeof settings[i].pacFile.text);
        out->push_back(pack);
    }
}

} // namespace

void AdvStageObjectManager::GetNeededModels(std::vector<AdvStageObjectSetting>* out) const
{
    if (out == nullptr)
        return;
    out->clear();
    std::set<std::size_t> needed;
    // Only names that have a 3D setting and no 2D setting are taken here, and GetNeededSprites
    // applies the mirrored test. A name present in both setting lists is therefore requested by
    // neither.
    const auto take = [&](const std::string& name) {
        if (IsLoaded(name) || Find2DSetting(name.c_str()) != nullptr)
            return;
        // The setting's distance from the start of the vector is its index, which serves as the
        // sort key and removes duplicates.
        if (const AdvStageObject3DSetting* s = Find3DSetting(name.c_str()))
            needed.insert(std::size_t(s - m_settings3D.data()));
    };
    for (const AdvStagePlacement& placement : m_placements)
        for (const std::string& name : placement.resources)
            take(name);
    for (const std::string& name : m_alwaysNeeded)
        take(name);
    ListNeeded(needed, m_settings3D, out);
}

void AdvStageObjectManager::GetNeededSprites(std::vector<AdvStageObjectSetting>* out) const
{
    if (out == nullptr)
        return;
    out->clear();
    std::set<std::size_t> needed;
    for (const AdvStagePlacement& placement : m_placements)
        for (const std::string& name : placement.resources) {
            if (IsLoaded(name) || Find3DSetting(name.c_str()) != nullptr)
                continue;
            if (const AdvStageObject2DSetting* s = Find2DSetting(name.c_str()))
                needed.insert(std::size_t(s - m_settings2D.data()));
        }
    ListNeeded(needed, m_settings2D, out);
}

// ---- Placements ----

void AdvStageObjectManager::AddPlacement(const char* name, int32_t slot)
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    const int32_t size = buffers.GetSize(uint32_t(slot));
    // Without a buffer no placement is added, so IsPlacementLoaded stays false for the name.
    // Otherwise all texts are copied out, and the placement needs nothing from the slot
    // afterwards.
    if (bytes == nullptr || size <= 0)
        return;
    AddPlacementText(name, reinterpret_cast<const char*>(bytes), std::size_t(size));
}

void AdvStageObjectManager::AddPlacementText(const char* name, const char* text, std::size_t size)
{
    AdvStagePlacement placement;
    CopyString32(placement.name, name != nullptr ? name : "");
    const std::string file = std::string(kPlacementFolder) + placement.name + ".json";
    const json root = text != nullptr ? json::parse(text, text + size, nullptr, false) : json();
    const json* list = root.is_object() && root.contains("StageObject") ? &root["StageObject"] : nullptr;
    std::set<std::string> resources;
    if (list == nullptr || !list->is_array()) {
        ReportContinueError("story: %s has no list \"StageObject\"; the stage has no objects", file.c_str());
    } else {
        for (std::size_t i = 0; i < list->size(); ++i) {
            ElementReader r{(*list)[i], {}};
            AdvStagePlacementEntry entry;
            if (!ReadPlacementEntry(r, entry)) {
                ReportElement(file.c_str(), "StageObject", i, r);
                continue;
            }
            // Resources are collected only from entries that were read whole, so a skipped entry
            // does not cause a pack to be loaded. The set makes the names distinct and sorted.
            resources.insert(entry.resource);
            placement.entries.push_back(entry);
        }
    }
    placement.resources.assign(resources.begin(), resources.end());
    // The placement is added even when its file was faulty, so IsPlacementLoaded is true and a
    // stage set to it is simply empty.
    m_placements.push_back(std::move(placement));
}

bool AdvStageObjectManager::IsPlacementLoaded(const char* name) const
{
    const std::string cut = Cut31(name);
    for (const AdvStagePlacement& p : m_placements)
        if (cut == p.name)
            return true;
    return false;
}

// ---- Packs ----

void AdvStageObjectManager::RegisterModel(const char* name, int32_t slot)
{
    // Only the name and slot are noted here. The pack is opened in RegisterResources, so its
    // buffer must still be in the slot at that time.
    LoadedModel model;
    CopyString32(model.name, name != nullptr ? name : "");
    model.slot = slot;
    m_models.push_back(model);
}

void AdvStageObjectManager::RegisterSprite(const char* name, int32_t slot)
{
    const std::string cut = Cut31(name);
    const AdvStageObject2DSetting* setting = Find2DSetting(cut.c_str());
    QX_CPackage pack;
    if (setting == nullptr || !OpenSlot(slot, setting->pacFile.c_str(), &pack)) {
        m_refused.push_back(cut);
        return;
    }
    // The order image, palette, animation is shared by the names and the indices, and the loading
    // below relies on it: 0 feeds the textures, 1 the palettes, 2 the animations.
    uint32_t entries[3] = {};
    const char* names[3] = {setting->imgFile, setting->palFile, setting->jsonFile};
    // All three entries are looked up before anything is created, so a refused pack leaves no
    // half-built sprite behind.
    for (int32_t i = 0; i < 3; ++i)
        if (!FindEntry(pack, names[i], &entries[i])) {
            ReportContinueError("story: the stage object pack %s has no entry %s; the object %s is not built",
                                setting->pacFile.c_str(), names[i], cut.c_str());
            m_refused.push_back(cut);
            return;
        }
    LoadedSprite sprite;
    CopyText(sprite.name, cut);
    sprite.slot = slot;
    // The lists live on the heap because Make2D hands their addresses to objects; those addresses
    // stay the same when the sprite is moved into the vector or the vector grows.
    sprite.textures = std::make_unique<TextureHandleList>();
    using namespace Common::ResourceManagement;
    CreateTextureListFromPac(sprite.textures.get(), pack.GetFileData(entries[0]), pack.GetFileSize(entries[0]));
    CreatePaletteListFromPac(sprite.textures.get(), pack.GetFileData(entries[1]), pack.GetFileSize(entries[1]));
    sprite.animations = std::make_unique<Common::Animation::SpriteAnimationList>();
    const std::string document = std::string(setting->pacFile.c_str()) + ": " + setting->jsonFile;
    sprite.animations->Load(pack.GetFileData(entries[2]), pack.GetFileSize(entries[2]), "ObjList", document.c_str());
    m_sprites.push_back(std::move(sprite));
}

bool AdvStageObjectManager::RegisterResources()
{
    // A model whose pack is refused is no loaded model: its objects are not built and it is
    // not asked for again.
    const auto refuse = [this](LoadedModel& model) {
        // The name is saved before it is blanked. A blank name only marks the model, since erasing
        // it here would upset the loop that is running over the vector; the marked ones are
        // removed together after it.
        m_refused.push_back(model.name);
        model.name[0] = '\0';
    };
    // Without a resource manager no model is marked as registered, so a later call, once one is
    // set, still takes them.
    for (LoadedModel& model : m_models) {
        // Each model goes in once: added again at every later load it would be built twice.
        if (model.registered || m_resources == nullptr)
            continue;
        model.registered = true;
        const AdvStageObject3DSetting* setting = Find3DSetting(model.name);
        QX_CPackage pack, data;
        if (setting == nullptr || !OpenSlot(model.slot, setting->pacFile.c_str(), &pack)) {
            refuse(model);
            continue;
        }
        uint32_t index = 0;
        std::string why;
        // The model data is a package inside the pack: the entry is found first, and its bytes are
        // then opened as a package of their own. The reason stays empty when the entry is missing,
        // which tells the two cases apart in the report.
        if (!FindEntry(pack, setting->datFile, &index) ||
            !data.Open(pack.GetFileData(index), pack.GetFileSize(index), setting->datFile, &why)) {
            ReportContinueError("story: the stage object pack %s has no model data %s%s%s; the object %s is not built",
                                setting->pacFile.c_str(), setting->datFile, why.empty() ? "" : ": ", why.c_str(),
                                model.name);
            refuse(model);
            continue;
        }
        QX_CPackage images;
        bool haveImages = false;
        // Looks for a shared image pack with the same name as one of this pack's entries and takes
        // the first that opens. If one fails to open the search goes on, and with none the model
        // is added without images.
        for (uint32_t i = 0; i < pack.GetFileNum() && !haveImages; ++i) {
            const char* entry = pack.GetFileName(i);
            for (const SharedImage& image : m_sharedImages)
                if (!haveImages && entry != nullptr && std::strcmp(entry, image.name) == 0)
                    haveImages = images.Open(image.data, image.size, image.name, nullptr);
        }
        m_resources->AddResource(kResourceName, &data, haveImages ? &images : nullptr, 1);
    }
    std::erase_if(m_models, [](const LoadedModel& model) { return model.name[0] == '\0'; });
    // Tells whether any model is loaded at all, not whether this call added one, so a repeated
    // call with nothing new still returns true.
    return !m_models.empty();
}

// ---- The stage ----

std::unique_ptr<AdvStageObjectEntry> AdvStageObjectManager::Make3D(const AdvStagePlacementEntry& entry,
                                                                   const AdvStageObject3DSetting& setting) const
{
    auto object = std::make_unique<Common::Object::StageObject::StageObject3D>();
    object->LoadModel(m_resources, kResourceName, setting.modelName);
    object->SetPosition(entry.position);
    object->SetRotation(entry.rotate);
    // RenderFront is the one render flag looked at for a 3D object: with it the layer is 91,
    // otherwise 64.
    object->SetDrawParam((setting.params.renderFlags & AdvStageObjectParams::kRenderFront) != 0 ? kLayer3DFront
                                                                                                 : kLayer3D);
    return std::make_unique<AdvStageObjectEntry>(std::move(object));
}

std::unique_ptr<AdvStageObjectEntry> AdvStageObjectManager::Make2D(const AdvStagePlacementEntry& entry,
                                                                   const LoadedSprite& sprite,
                                                                   const AdvStageObject2DSetting& setting) const
{
    auto object = std::make_unique<AdvStageObject2D>();
    // The object receives plain pointers to the sprite's lists and does not own them, so it must
    // be gone before the sprite is removed.
    object->Setup(sprite.animations.get(), sprite.textures.get());
    object->SetPosition(entry.position);
    object->SetDrawParam(kLayer2D);
    object->SetCameras(0, 1);
    const AdvStageObjectParams& params = setting.params;
    if (params.shadow != 0)
        object->SetupShadow(m_resources, params);
    // Replaces the layer 84 set above with 81, so this has to come after it.
    if ((params.renderFlags & AdvStageObjectParams::kRenderBack) != 0)
        object->SetDrawParam(kLayer2DBack);
    if ((params.renderFlags & AdvStageObjectParams::kPersCancel) != 0)
        object->SetDrawAnchor(Common::ObjectDraw::SpriteObjectDrawer::kAnchorVerticalEdges);
    // The two flags work in opposite ways: NoZTest clears a draw bit, NoZWrite sets one. Starting
    // from 0x10000, both together give 0x20000. The other bits are kept.
    if ((params.renderFlags & AdvStageObjectParams::kNoZTest) != 0)
        object->SetDrawFlags(int32_t(uint32_t(object->GetDrawFlags()) & ~kDrawZTest));
    if ((params.renderFlags & AdvStageObjectParams::kNoZWrite) != 0)
        object->SetDrawFlags(int32_t(uint32_t(object->GetDrawFlags()) | kDrawNoZWrite));
    return std::make_unique<AdvStageObjectEntry>(std::move(object));
}

void AdvStageObjectManager::SetStage(const char* placement)
{
    const std::string cut = Cut31(placement);
    const AdvStagePlacement* found = nullptr;
    for (const AdvStagePlacement& p : m_placements)
        if (found == nullptr && cut == p.name)
            found = &p;
    // The placement is searched for before anything is cleared, so an unknown name leaves the
    // current stage standing.
    if (found == nullptr)
        return;
    ClearObjects();
    for (const AdvStagePlacementEntry& entry : found->entries) {
        // Of several entries with one name, the first that could be built is kept. An entry whose
        // pack was not loaded is never stored, so a later one of the same name can still take its
        // place.
        if (m_objects.count(entry.name) != 0)
            continue;
        std::unique_ptr<AdvStageObjectEntry> made;
        const AdvStageObjectParams* params = nullptr;
        const AdvStageObject3DSetting* setting3D = Find3DSetting(entry.resource);
        const AdvStageObject2DSetting* setting2D = Find2DSetting(entry.resource);
        // Both the loaded pack and the setting are needed, and the 3D pair is tried before the 2D
        // one. An entry with neither is skipped without a report.
        if (FindModel(entry.resource) != nullptr && setting3D != nullptr) {
            made = Make3D(entry, *setting3D);
            params = &setting3D->params;
        } else if (const LoadedSprite* sprite = FindSprite(entry.resource); sprite != nullptr && setting2D != nullptr) {
            made = Make2D(entry, *sprite, *setting2D);
            params = &setting2D->params;
        } else {
            continue;
        }
        Common::Object::StageObject& object = made->Object();
        // Scale, gravity and direction are applied here because they are the same for both kinds
        // of object; without a direction in the entry the object keeps the one it was built with.
        std::memcpy(object.GetPosition().scale, entry.scale, sizeof entry.scale);
        object.GetPosition().gravityScale = params->gravityScale;
        if (entry.direction[0] != '\0')
            object.SetDirection(entry.direction);
        m_objects.emplace(entry.name, std::move(made));
    }
}

// The manager keeps ownership. The pointer ends with ClearObjects, and so also with Release or a
// SetStage that finds its placement.
AdvStageObjectEntry* AdvStageObjectManager::FindObject(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto it = m_objects.find(name);
    return it != m_objects.end() ? it->second.get() : nullptr;
}

void AdvStageObjectManager::ClearObjects()
{
    // Each object releases what it holds while it still exists; only then does clearing the map
    // delete them.
    for (auto& [name, entry] : m_objects)
        entry->Object().Release();
    m_objects.clear();
}

int AdvStageObjectManager::Update()
{
    // All objects finish their own update before the first ground test, so each test sees the
    // movement of this frame.
    for (auto& [name, entry] : m_objects)
        entry->Object().Update();
    for (auto& [name, entry] : m_objects) {
        Common::Object::StageObjectTransform& t = entry->Object().GetPosition();
        float hit[3];
        uint32_t flags = 0;
        bool found = AdvGroundTest(t.previous, t.position, 0.0f, hit, &flags, false);
        if (!found) {
            // With the floor at 0, a prop resting there that falls to -0.02 starts its move on the
            // surface, which may not count; the probe from 0.08 down to -0.02 crosses it. The
            // flags are reset so that nothing from the first test is carried over.
            const float above[3] = {t.position[0], t.position[1] + kGroundProbe, t.position[2]};
            flags = 0;
            found = AdvGroundTest(above, t.position, 0.0f, hit, &flags, false);
        }
        if (!found)
            continue;
        // The whole position is replaced, not just the height. Only a floor hit clears the
        // vertical speed, which would otherwise carry on into the next frame; sideways speed is
        // kept.
        std::memcpy(t.position, hit, sizeof t.position);
        if ((flags & kHitFloor) != 0)
            t.velocity[1] = 0.0f;
    }
    return 1;
}

void AdvStageObjectManager::Draw()
{
    for (auto& [name, entry] : m_objects)
        entry->Object().Draw();
}

int AdvStageObjectManager::Release()
{
    // The objects go first because they point into the sprites' textures and animations. The slots
    // are freed before the list is cleared, as the list is what knows them. Settings, placements,
    // models and refused names stay, so after this GetNeededSprites lists the dropped sprites
    // again. A second call finds both lists empty, so the destructor may follow an explicit
    // release.
    ClearObjects();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (LoadedSprite& sprite : m_sprites)
        buffers.Free(uint32_t(sprite.slot));
    m_sprites.clear();
    return 1;
}

} // namespace Scene::Adv
