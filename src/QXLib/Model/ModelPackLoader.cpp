/*
 * Turns the entries of opened packages into resource-table items and links them to each other by
 * name. A Stages object carries the name-to-handle tables through one load: textures come first or
 * are resolved on request, then motions, then scripts, and models last, because the model pass
 * looks up the names entered before it. The two LoadModelFiles variants share Load and differ in
 * how Stages::Texture finds a handle. LoadModelObjectPack runs the load once per pack, then uses
 * the collected lists to fill the name tables and size the instance pool. The file-wide factory,
 * builder and furniture pointers are read during loading, so they must be set beforehand.
 */
#include "QXLib/Model/ModelPackLoader.h"

#include "QXLib/Core/CHashTable.h"
#include "QXLib/Core/QX_LooseList.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/Event/ParticleNameLookup.h"
#include "QXLib/Event/TZ_CEvent.h"
#include "QXLib/Event/TZ_CEventInstance.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/ModelTextureResolver.h"
#include "QXLib/Image/QX_CTexture_DDS.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Model/QX_CModel_MUA.h"
#include "QXLib/Model/QX_CMotion.h"
#include "QXLib/Model/QX_CMotionFile_MMOT.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/System/QX_Report.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kLocalBuckets = 512;

QX_CModelFactory_MUA g_builtinModels;
TZ_CEventFactory g_builtinScripts;
TZ_CEventInstanceFactory g_builtinInstances;
// The factories in use start at the built-ins, and the setter swaps null for a built-in, so the
// loaders use them without a null check.
QX_CResourceFactory* g_models = &g_builtinModels;
QX_CResourceFactory* g_scripts = &g_builtinScripts;
TZ_CEventInstanceFactory* g_instances = &g_builtinInstances;
// While this is null, models are loaded and linked but no geometry is prepared.
ModelGeometryBuilder g_geometry = nullptr;
CHashTable* g_furnitureNames = nullptr;
CHashTable* g_floorNames = nullptr;

// Null and unopened packages count as the same thing, so callers can pass optional packages
// straight through.
bool Usable(const QX_CPackage* p) { return p && p->IsOpen(); }

// Looks a name up in a table of TZFileHashNodes (case ignored); -1 when absent.
int32_t Lookup(const CHashTable* table, const char* name)
{
    if (!table || !name)
        return -1;
    CHashKeyC8P key(name);
    // The cast yields null both for a missed search and for a node of another type, so either case
    // ends as -1.
    const auto* node = dynamic_cast<const TZFileHashNode*>(table->Find(&key));
    return node ? node->handle : -1;
}

void AddName(CHashTable& table, const char* name, int32_t handle)
{
    // The cast below relies on this factory being the one handed to CreateNode. Callers add all
    // their names first and then call Build on the table.
    static TZFileHashNodeFactory factory;
    auto* node = static_cast<TZFileHashNode*>(table.CreateNode(&factory));
    node->key.text = name;
    node->handle = handle;
}

void AppendInitNode(QX_LooseList* list, const char* name, int32_t handle)
{
    // A null list means the caller does not want to know which files were loaded.
    if (!list)
        return;
    // The list takes over the node; LoadModelObjectPack frees its nodes with DeleteAll.
    auto* node = new C3DModelInitListNode;
    CopyString32(node->name, name);
    node->handle = handle;
    list->AddTail(node);
}

// Entry i of a package as a package of its own; false (reported) when it is not one.
bool OpenInner(const QX_CPackage& outer, uint32_t i, QX_CPackage* inner)
{
    std::string error;
    const char* name = outer.GetFileName(i);
    // The placeholder name keeps a null pointer out of Open when the entry has no name.
    if (inner->Open(outer.GetFileData(i), outer.GetFileSize(i), name ? name : "(unnamed)", &error))
        return true;
    ReportContinueError("3D object pack entry refused: %s\n", error.c_str());
    return false;
}

// The first image of a replacement package's "ddsimg.pac"; false when there is none.
bool ReplacementImage(const QX_CPackage* replacement, const uint8_t** data, uint32_t* size)
{
    if (!Usable(replacement))
        return false;
    const QX_CPackage::SearchResult found = replacement->SearchFile("ddsimg.pac");
    QX_CPackage images;
    // The outputs are written after every check has passed, so on failure the caller still holds
    // the pointer and size of its own image.
    if (!found.found || !OpenInner(*replacement, found.index, &images) || images.GetFileNum() == 0)
        return false;
    *data = images.GetFileData(0);
    *size = images.GetFileSize(0);
    return true;
}

// Makes a one-texture list from a DDS image. The handle is -1 only when no table entry could be
// made; once the entry exists its handle is returned even if the image is refused, so the name
// still resolves to a list without an uploaded texture.
void BuildTextureList(const char* name, const uint8_t* data, uint32_t size, int32_t* outHandle)
{
    *outHandle = -1;
    QX_CTextureListFactory* factory = GetTextureListFactory(kTextureListStatic);
    int32_t handle = -1;
    if (!factory || !TextureListManager::GetInstance()->AddItem(factory, &handle))
        return;
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    *outHandle = handle;
    if (!list)
        return;
    list->Alloc(1);
    static QX_CTextureFactory_DDS dds;
    int32_t index = 0;
    if (!list->AddTexture(data, &dds, &index, size))
        return;
    QX_CTexture* texture = list->GetTexture(0);
    if (!texture)
        return;
    texture->m_dataSize = size;
    texture->m_volumeAllowed = 1;
    texture->m_name = name;
    // Size and format come from the texture itself, so this has to follow AddTexture, and the
    // upload has to follow this.
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);
}

// The name tables of a single load, together with the choice between looking textures up and
// making them on request. It lives on the stack of the public loaders, so the names vanish on
// return while the handles already written into models and scripts remain.
struct Stages {
    CHashTable textures{kLocalBuckets};
    CHashTable motions{kLocalBuckets};
    CHashTable scripts{kLocalBuckets};
    CHashTable* textureNames = &textures;   // or one of the furniture cache's tables
    bool onDemand = false;
    ModelTextureContext resolver;

    // Empties just the three local tables. A furniture table reached through textureNames is left
    // alone because its nodes must outlast the load.
    ~Stages()
    {
        textures.DeleteAll();
        motions.DeleteAll();
        scripts.DeleteAll();
    }

    int32_t Texture(const char* name)
    {
        if (!onDemand)
            return Lookup(textureNames, name);
        // Starting at -1 gives the caller the usual "not found" value if the resolver does not set
        // a handle.
        int32_t handle = -1;
        ResolveModelTexture(resolver, &handle, name);
        return handle;
    }
};

void LoadTextures(Stages& s, const QX_CPackage& textures, CHashTable* textureNames, const QX_CPackage* replacement)
{
    // The first entry's name picks the table that receives the names. The comparison is
    // case-sensitive, and if the matching furniture table was not set the local table stays in
    // use.
    const char* first = textures.GetFileName(0);
    if (first && std::strcmp(first, "FURNITURE_W_001.dds") == 0 && g_furnitureNames)
        s.textureNames = g_furnitureNames;
    else if (first && std::strcmp(first, "floor01_side.dds") == 0 && g_floorNames)
        s.textureNames = g_floorNames;
    static Eff3DFileNameHashNodeFactory eff;
    for (uint32_t i = 0; i < textures.GetFileNum(); ++i) {
        const char* name = textures.GetFileName(i);
        const QX_ReadingScope place(name ? name : "entry " + std::to_string(i));
        const uint8_t* data = textures.GetFileData(i);
        uint32_t size = textures.GetFileSize(i);
        // The order of the tests matters: the replacement is opened only for an entry named
        // "replace.dds" with a usable replacement package. Success redirects data and size to the
        // replacement image, and failure is reported while both still describe the entry's own
        // image.
        if (name && std::strcmp(name, "replace.dds") == 0 && Usable(replacement) &&
            !ReplacementImage(replacement, &data, &size))
            ReportContinueError("No replacement image for %s: its own image is used\n", name);
        int32_t handle = -1;
        BuildTextureList(name, data, size, &handle);
        if (handle < 0)
            continue;
        // The caller's table is filled beside the load's own one, with a different node type.
        // Build is called below for the load's own table only.
        if (textureNames) {
            auto* node = static_cast<Eff3DFileNameHashNode*>(textureNames->CreateNode(&eff));
            node->key.Set(name);
            node->handle = handle;
        }
        AddName(*s.textureNames, name, handle);
    }
    s.textureNames->Build();
}

// Creates one file item per entry, one bone motion for its tracks and one material motion for each
// vector set that has values. Scripts later find the file item by name and reach the motions
// through the handles stored in it.
void LoadMotions(Stages& s, const QX_CPackage& motions, QX_LooseList* motionList)
{
    QX_CMotionFileFactory_MMOT mmot;
    QX_CBoneMotionFactory bones;
    QX_CMaterialMotionFactory materials;
    MotionFileManager* files = MotionFileManager::GetInstance();
    MotionManager* table = MotionManager::GetInstance();
    const QX_ReadingScope pack("mot.pac");
    for (uint32_t i = 0; i < motions.GetFileNum(); ++i) {
        const char* name = motions.GetFileName(i);
        const QX_ReadingScope place(name ? name : "entry " + std::to_string(i));
        int32_t fileHandle = -1;
        if (!files->AddItem(&mmot, &fileHandle))
            continue;
        auto* file = static_cast<QX_CMotionFile_MMOT*>(files->GetItem(fileHandle));
        file->Bind(motions.GetFileData(i), motions.GetFileSize(i));
        AppendInitNode(motionList, name, fileHandle);
        file->AllocMotionHandles(1);
        // The name leads to the file item, not to the bone motion, because LoadModels needs the
        // file to link its materials.
        AddName(s.motions, name, fileHandle);

        int32_t boneHandle = -1;
        if (table->AddItem(&bones, &boneHandle)) {
            file->SetMotionHandle(0, boneHandle);
            auto* bone = static_cast<QX_CBoneMotion*>(table->GetItem(boneHandle));
            bone->AllocNodes(file->GetTrackCount());
            for (int32_t t = 0; t < file->GetTrackCount(); ++t) {
                const int32_t keys = int32_t(file->GetTrackFrameCount(t));
                QX_CMotionOffsetNode* node = bone->GetNode(t);
                node->Init(keys, QX_CMotionOffsetNode::kFromMotionFile, 1);
                // A track of 30 frames gets the record {29, fileHandle, 0, t}. The third field is
                // 0 here, whereas a motion taken from a model puts its skeleton number there. A
                // track without frames leaves its record unset.
                if (keys > 0)
                    *node->GetRecord(0) = {keys - 1, fileHandle, 0, t};
            }
        }
        file->AllocMaterialMotions(file->GetVectorSetCount());
        for (int32_t set = 0; set < file->GetVectorSetCount(); ++set) {
            const int32_t n = file->GetVectorSetWord(0, set);
            int32_t handle = -1;
            // The count is tested first so that an empty set does not use up a motion table entry.
            // Both this case and a failed AddItem mark the set with -1.
            if (n <= 0 || !table->AddItem(&materials, &handle)) {
                file->SetMaterialMotion(set, -1, -1);
                continue;
            }
            auto* motion = static_cast<QX_CMaterialMotion*>(table->GetItem(handle));
            motion->AllocKeys(n);
            // Each key packs the set's four channel values, codes 0 to 3, into one colour.
            for (int32_t k = 0; k < n; ++k)
                motion->GetKey(k)->colour =
                    PackMotionColour(file->GetVectorValue(0, set, k), file->GetVectorValue(1, set, k),
                                     file->GetVectorValue(2, set, k), file->GetVectorValue(3, set, k));
            // The material is not known yet, since it depends on the model; LinkMotionMaterials
            // supplies it through SetMaterialIndex.
            file->SetMaterialMotion(set, handle, -1);
        }
    }
    s.motions.Build();
}

// Binds and names the scripts without resolving the names inside them. That waits for LoadModels,
// which links a script when a model refers to it.
void LoadScripts(Stages& s, const QX_CPackage& scripts)
{
    EventDataManager* table = EventDataManager::GetInstance();
    const QX_ReadingScope pack("scr.pac");
    for (uint32_t i = 0; i < scripts.GetFileNum(); ++i) {
        const char* name = scripts.GetFileName(i);
        const QX_ReadingScope place(name ? name : "entry " + std::to_string(i));
        int32_t handle = -1;
        if (!table->AddItem(g_scripts, &handle))
            continue;
        // The script factory can be replaced, so the item may be of another kind. It is then left
        // unbound but still entered by name.
        if (auto* event = dynamic_cast<TZ_CEvent*>(table->GetItem(handle)))
            event->Bind(scripts.GetFileData(i), scripts.GetFileSize(i));
        AddName(s.scripts, scripts.GetFileName(i), handle);
    }
    s.scripts.Build();
}

// Links a motion file's material vector sets to the model materials whose meshes carry the
// group's name. 0 after the fatal report.
int LinkMotionMaterials(QX_CModel& model, QX_CMotionFile& file)
{
    for (int32_t g = 0; g < file.GetGroupCount(); ++g) {
        const char* group = file.GetGroupName(g);
        // Position k serves twice: it selects the group's entry and the sub-mesh of the matching
        // mesh. For a group holding sets 4 and 5, set 4 takes the word of sub-mesh 0 and set 5
        // that of sub-mesh 1.
        for (int32_t k = 0; k < file.GetGroupTail(g); ++k) {
            const int32_t set = file.GetGroupEntry(g, k);
            // A set without values has nothing to animate, so it may lack a matching mesh without
            // failing the load.
            if (file.GetVectorSetWord(0, set) == 0)
                continue;
            bool matched = false;
            // The search does not stop at the first match. When several meshes carry the group's
            // name, the last one decides the material.
            for (int32_t mesh = 0; mesh < model.GetMeshCount(); ++mesh) {
                const char* name = model.GetMeshName(mesh);
                if (name && CompareStringNoCase(name, group) == 0) {
                    file.SetMaterialIndex(set, model.GetSubMeshWord(mesh, k));
                    matched = true;
                }
            }
            if (!matched) {
                ReportFatalError("Not Find Object Model Link Ex Motion Mesh Name Err - %s", group ? group : "");
                return 0;
            }
        }
    }
    return 1;
}

// Binds each model, builds the motions stored in the model itself, then resolves script and
// texture names. It needs the motion and script tables built beforehand. Entries that get no table
// slot are skipped; a failed material link ends the whole load with 0 and leaves the items created
// so far in their tables.
int LoadModels(Stages& s, const QX_CPackage& models, QX_LooseList* modelList, const QX_CPackage* companions)
{
    ModelManager* table = ModelManager::GetInstance();
    MotionManager* motions = MotionManager::GetInstance();
    QX_CBoneMotionFactory bones;
    QX_CMaterialMotionFactory materials;
    const QX_ReadingScope pack("mdl.pac");
    for (uint32_t i = 0; i < models.GetFileNum(); ++i) {
        const char* fileName = models.GetFileName(i);
        const QX_ReadingScope place(fileName ? fileName : "entry " + std::to_string(i));
        int32_t modelHandle = -1;
        if (!table->AddItem(g_models, &modelHandle))
            continue;
        auto* model = dynamic_cast<QX_CModel*>(table->GetItem(modelHandle));
        if (!model)
            continue;
        // Companions are paired with models by position, not by name, so both packages must keep
        // the same order. Models beyond the companion count bind without one.
        const bool withCompanion = Usable(companions) && i < companions->GetFileNum();
        // The model keeps pointing at this image, so the package bytes have to stay in memory as
        // long as the model does.
        model->Bind(models.GetFileData(i), models.GetFileSize(i), withCompanion ? companions->GetFileData(i) : nullptr,
                    withCompanion ? companions->GetFileSize(i) : 0);
        AppendInitNode(modelList, fileName, modelHandle);

        for (int32_t sk = 0; sk < model->GetSkeletonCount(); ++sk) {
            // Word 20 is the key count used for each node below. A skeleton is passed over when
            // its first node has no keys or has bit 0x10 set in word 18, and its motion handle
            // then stays -1.
            if ((model->GetNodeWord(18, sk, 0) & 0x10) || model->GetNodeWord(20, sk, 0) == 0)
                continue;
            int32_t handle = -1;
            if (!motions->AddItem(&bones, &handle))
                continue;
            model->SetHandle(QX_CModel::kBoneMotionHandles, sk, handle);
            auto* bone = static_cast<QX_CBoneMotion*>(motions->GetItem(handle));
            bone->AllocNodes(model->GetNodeCount(sk));
            for (int32_t n = 0; n < model->GetNodeCount(sk); ++n) {
                const int32_t keys = model->GetNodeWord(20, sk, n);
                QX_CMotionOffsetNode* node = bone->GetNode(n);
                node->Init(keys, QX_CMotionOffsetNode::kFromModel, 1);
                // A node with 12 keys gets {11, modelHandle, sk, n}, which names the model as the
                // source rather than a motion file.
                if (keys > 0)
                    *node->GetRecord(0) = {keys - 1, modelHandle, sk, n};
            }
        }
        for (int32_t m = 0; m < model->GetMaterialCount(); ++m) {
            const int32_t n = model->GetMaterialTail(0, m);
            int32_t handle = -1;
            // A material without keys, or without a free table entry, keeps the handle -1 from
            // binding.
            if (n <= 0 || !motions->AddItem(&materials, &handle))
                continue;
            model->SetHandle(QX_CModel::kMaterialMotionHandles, m, handle);
            auto* motion = static_cast<QX_CMaterialMotion*>(motions->GetItem(handle));
            motion->AllocKeys(n);
            for (int32_t k = 0; k < n; ++k)
                motion->GetKey(k)->colour =
                    PackMotionColour(model->GetMaterialVector(0, m, k), model->GetMaterialVector(1, m, k),
                                     model->GetMaterialVector(2, m, k), model->GetMaterialVector(3, m, k));
        }
        for (int32_t e = 0; e < model->GetHandleCount(QX_CModel::kScriptHandles); ++e) {
            const int32_t scriptHandle = Lookup(&s.scripts, model->GetExtraName(e));
            if (scriptHandle < 0)
                continue;
            model->SetScriptHandle(e, scriptHandle);
            auto* event = dynamic_cast<TZ_CEvent*>(EventDataManager::GetInstance()->GetItem(scriptHandle));
            if (!event || !event->IsBound())
                continue;
            // The handle tables belong to the script, not to the model, so a script named by two
            // models is resolved again for the second. Table 0 receives textures, table 1 motion
            // files and table 2 particle numbers.
            for (int32_t n = 0; n < event->GetTableSize(0); ++n)
                event->GetTable(0)[n] = s.Texture(event->GetName0(n));
            for (int32_t n = 0; n < event->GetTableSize(1); ++n) {
                const int32_t fileHandle = Lookup(&s.motions, event->GetName1(n));
                // A motion name that is not found is stored as -1, and linking is skipped when no
                // motion file comes back for the handle.
                event->GetTable(1)[n] = fileHandle;
                auto* file = dynamic_cast<QX_CMotionFile*>(MotionFileManager::GetInstance()->GetItem(fileHandle));
                if (file && !LinkMotionMaterials(*model, *file))
                    return 0;
            }
            for (int32_t n = 0; n < event->GetTableSize(2); ++n)
                event->GetTable(2)[n] = LookupParticleNumber(event->GetName2(n));
        }
        for (int32_t r = 0; r < model->GetHandleCount(QX_CModel::kTextureHandles); ++r)
            model->SetTextureHandle(r, s.Texture(model->GetTextureName(r)));
        // Called last so that the builder sees the model with its motions, scripts and textures
        // already linked.
        if (g_geometry)
            g_geometry(modelHandle);
    }
    return 1;
}

int Load(Stages& s, const QX_CPackage* models, const QX_CPackage* motions, const QX_CPackage* scripts,
         QX_LooseList* modelList, QX_LooseList* motionList, const QX_CPackage* companions)
{
    // Motions and scripts go before models because LoadModels looks both up by name. A package
    // that is not usable simply leaves its names unresolved.
    if (Usable(motions))
        LoadMotions(s, *motions, motionList);
    if (Usable(scripts))
        LoadScripts(s, *scripts);
    // Only this stage can fail the load; the earlier ones skip what they cannot add.
    if (Usable(models) && !LoadModels(s, *models, modelList, companions))
        return 0;
    return 1;
}

} // namespace

void SetModelPackFactories(QX_CResourceFactory* models, QX_CResourceFactory* scripts,
                           TZ_CEventInstanceFactory* eventInstances)
{
    g_models = models ? models : &g_builtinModels;
    g_scripts = scripts ? scripts : &g_builtinScripts;
    g_instances = eventInstances ? eventInstances : &g_builtinInstances;
}

ModelGeometryBuilder SetModelGeometryBuilder(ModelGeometryBuilder builder)
{
    const ModelGeometryBuilder previous = g_geometry;
    g_geometry = builder;
    return previous;
}

void SetFurnitureTextureNameTables(CHashTable* furniture, CHashTable* floor)
{
    g_furnitureNames = furniture;
    g_floorNames = floor;
}

int LoadModelFiles(const QX_CPackage* models, const QX_CPackage* motions, const QX_CPackage* scripts,
                   const QX_CPackage* textures, QX_LooseList* modelList, QX_LooseList* motionList,
                   CHashTable* textureNames, const QX_CPackage* companions, const QX_CPackage* replacement)
{
    Stages s;
    // Texture names must be in place before Load, since scripts and models look them up while
    // being linked.
    if (Usable(textures))
        LoadTextures(s, *textures, textureNames, replacement);
    return Load(s, models, motions, scripts, modelList, motionList, companions);
}

int LoadModelFilesOnDemand(const QX_CPackage* models, const QX_CPackage* motions, const QX_CPackage* scripts,
                           const QX_CPackage* textures, QX_LooseList* modelList, QX_LooseList* motionList,
                           CHashTable* fileNames, const QX_CPackage* companions, const QX_CPackage* replacement)
{
    Stages s;
    // With this set, Stages::Texture goes to the resolver, and the local texture table stays
    // empty.
    s.onDemand = true;
    static TextureFileHashNodeFactory nodes;
    // Unusable packages are handed over as null, so the resolver does not receive a closed one.
    s.resolver.texturePackage = Usable(textures) ? textures : nullptr;
    s.resolver.replacementPackage = Usable(replacement) ? replacement : nullptr;
    s.resolver.nameTable = fileNames;
    s.resolver.nodeFactory = fileNames ? &nodes : nullptr;
    return Load(s, models, motions, scripts, modelList, motionList, companions);
}

int LoadModelObjectPack(const QX_CPackage* packs, const QX_CPackage* texturePackages, int32_t count, int32_t)
{
    QX_LooseList modelList, motionList;
    int result = 1;
    // A null pack array skips the loop but still counts as success, so the instance slots are
    // created with zero-sized maxima.
    for (int32_t i = 0; i < count && packs; ++i) {
        const QX_CPackage& pack = packs[i];
        if (!pack.IsOpen())
            continue;
        QX_CPackage inner[3];
        const QX_CPackage* parts[3] = {nullptr, nullptr, nullptr};   // models, motions, scripts
        // "mdlscr.pac" takes precedence; "scr.pac" is searched for only when the first is absent.
        const QX_CPackage::SearchResult found[3] = {pack.SearchFile("mdl.pac"), pack.SearchFile("mot.pac"),
                                                    pack.SearchFile("mdlscr.pac").found ? pack.SearchFile("mdlscr.pac")
                                                                                       : pack.SearchFile("scr.pac")};
        // A part stays null when its entry is missing or refused, and LoadModelFiles then leaves
        // that kind out.
        for (int k = 0; k < 3; ++k)
            if (found[k].found && OpenInner(pack, found[k].index, &inner[k]))
                parts[k] = &inner[k];
        const QX_CPackage* textures = texturePackages ? &texturePackages[i] : nullptr;
        if (!LoadModelFiles(parts[0], parts[1], parts[2], textures, &modelList, &motionList, nullptr, nullptr,
                            textures)) {
            // The remaining packs are not loaded, and the zero result also skips the name tables
            // and instances below.
            result = 0;
            break;
        }
    }
    Model3DFileTable* table = Model3DFileTable::GetInstance();
    int32_t meshes = 0, skeletons = 0, materials = 0;
    if (result) {
        Eff3DFileNameHashNodeFactory factory;
        auto addName = [&](CHashTable& names, const C3DModelInitListNode* n) {
            auto* node = static_cast<Eff3DFileNameHashNode*>(names.CreateNode(&factory));
            // The name is copied into the key before the extension is cut, so the list node keeps
            // its full file name.
            node->key.Set(n->name);
            CutExtension(node->key.name);
            node->handle = n->handle;
        };
        for (QX_ListNode* n = modelList.head; n; n = n->GetNext()) {
            const auto* init = static_cast<const C3DModelInitListNode*>(n);
            addName(table->ModelNames(), init);
            if (auto* model = dynamic_cast<QX_CModel*>(ModelManager::GetInstance()->GetItem(init->handle))) {
                // An instance must be able to show whichever model it is given, so each maximum is
                // taken separately. Models with 3 meshes and 2 skeletons and with 1 mesh and 5
                // skeletons give instances of 3 meshes and 5 nodes.
                meshes = std::max(meshes, model->GetMeshCount());
                skeletons = std::max(skeletons, model->GetSkeletonCount());
                materials = std::max(materials, model->GetMaterialCount());
            }
        }
        for (QX_ListNode* n = motionList.head; n; n = n->GetNext())
            addName(table->MotionNames(), static_cast<const C3DModelInitListNode*>(n));
        // Built once, after the names of every pack have been added.
        table->ModelNames().Build();
        table->MotionNames().Build();

        TZ_CModelObjInstanceFactory instances;
        for (int32_t slot = 0; slot < table->GetSlotCount(); ++slot) {
            int32_t handle = -1;
            if (!ModelInstanceManager::GetInstance()->AddItem(&instances, &handle))
                continue;
            table->SetSlotHandle(slot, handle);
            auto* instance = static_cast<TZ_CModelObjInstance*>(ModelInstanceManager::GetInstance()->GetItem(handle));
            instance->AllocMeshes(meshes);
            instance->AllocNodes(skeletons);
            instance->AllocMaterials(materials);
            for (int32_t m = 0; m < meshes; ++m)
                instance->GetMesh(m)->word |= 0x1;
            // Each node stands for a skeleton, gets an event instance from the current factory,
            // and starts with no motion.
            for (int32_t n = 0; n < skeletons; ++n) {
                instance->CreateAttachment(n, g_instances);
                instance->GetNode(n)->motion = -1;
            }
        }
    }
    // Both outcomes reach this point, so the list nodes are freed after a failed load as well.
    modelList.DeleteAll();
    motionList.DeleteAll();
    return result;
}
