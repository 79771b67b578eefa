#pragma once
// The story scene's props: the object settings (read once from
// "adv/stageobject/adv_obj_setting.json"), the stage placements (one file
// "adv/stageobject/<name>.json" each), the model and sprite packs in memory and the objects
// of the current stage, each under the name its placement gives it. It tells the scene
// player which packs a scene needs, puts the loaded models into the 3D resource "adv_obj"
// (whose "tube" model is also every shadow, the characters' too), builds the objects when a
// script sets a stage, keeps them on the ground and draws them in byte-wise name order.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Adv/AdvStageObject.h"
#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Animation/SpriteAnimation.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

class TextureHandleList;
class game_3DObjectResourceManager;

namespace Scene::Adv {

// A model or sprite pack the stage objects need: the setting's name and pack path.
struct AdvStageObjectSetting {
    char name[32] = {};
    char path[260] = {};
};

// A 3D object setting. Texts keep at most their width less one character.
struct AdvStageObject3DSetting {
    char name[32] = {};
    char modelName[32] = {};
    Common::ResourceManagement::String256 pacFile;
    int32_t slot = -1;
    char datFile[64] = {};
    char imgFile[64] = {};
    AdvStageObjectParams params;
};

struct AdvStageObject2DSetting {
    char name[32] = {};
    Common::ResourceManagement::String256 pacFile;
    int32_t slot = -1;
    char imgFile[64] = {};
    char palFile[64] = {};
    char jsonFile[64] = {};
    AdvStageObjectParams params;
};

// One object of a placement file.
struct AdvStagePlacementEntry {
    char name[32] = {};
    char resource[32] = {};
    uint8_t visible = 1;
    float position[3] = {0, 0, 0};
    float rotate[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    char direction[32] = {};
};

// A placement file as read: its entries in file order and their distinct resource names
// in ascending byte-wise order.
struct AdvStagePlacement {
    char name[32] = {};
    std::vector<AdvStagePlacementEntry> entries;
    std::vector<std::string> resources;
};

class AdvStageObjectManager : public gameManager {
public:
    static constexpr const char* kResourceName = "adv_obj";
    static constexpr const char* kSettingFile = "adv/stageobject/adv_obj_setting.json";
    static constexpr const char* kPlacementFolder = "adv/stageobject/";
    // Loaded for every scene: the characters' and the sprites' shadows come from it.
    static constexpr const char* kShadowSetting = "Shadow";
    static constexpr int32_t kLayer3D = 64;
    static constexpr int32_t kLayer3DFront = 91;
    static constexpr int32_t kLayer2D = 84;
    static constexpr int32_t kLayer2DBack = 81;
    // Bits of a 2D object's render flags word.
    static constexpr uint32_t kDrawZTest = 0x10000;
    static constexpr uint32_t kDrawNoZWrite = 0x20000;

    AdvStageObjectManager();
    ~AdvStageObjectManager() override;

    int Init() override { return 1; }
    // Every object's update in name order, then each one's ground test from where it was to
    // where it is: a hit puts it on the hit point, a floor hit ends its fall.
    int Update() override;
    void Draw() override;
    // The objects go, and the loaded sprites with their textures, animations and buffers.
    int Release() override;

    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }

    // Appends one setting per element of "3DObject" and "2DObject", in order. A file that is
    // no JSON or lacks a list, and an element lacking a required key or holding a value of
    // the wrong type, is reported once naming the file, the element and the key; that element
    // is skipped, the others kept.
    void ReadSettings(const char* text, std::size_t size);
    // "object3D/AllImg.pac": the name and data of each of its entries, in pack order.
    void ReadSharedImages(const void* pack, std::size_t size);
    // The settings of the placements' resources (and of "Shadow" for the models) that are
    // neither loaded nor refused, in setting order, each once.
    void GetNeededModels(std::vector<AdvStageObjectSetting>* out) const;
    void GetNeededSprites(std::vector<AdvStageObjectSetting>* out) const;

    // Reads the placement file in the slot under the name (no buffer: nothing). A file
    // without "StageObject" is reported and kept with no objects; an entry lacking "Name",
    // "Resource" or "Position" or holding a value of the wrong type is reported and skipped.
    void AddPlacement(const char* name, int32_t slot);
    // The same from text, for the slot's reader and the fuzz harness.
    void AddPlacementText(const char* name, const char* text, std::size_t size);
    bool IsPlacementLoaded(const char* name) const;
    const std::vector<AdvStagePlacement>& GetPlacements() const { return m_placements; }

    // A model pack read into its buffer slot.
    void RegisterModel(const char* name, int32_t slot);
    // A sprite pack read into its slot: its images, palettes and "ObjList" animations. A pack
    // lacking an entry its setting names is reported with the pack and the entry and not
    // registered (nor asked for again).
    void RegisterSprite(const char* name, int32_t slot);
    // The loaded models not yet in "adv_obj" go in; true when any model is loaded.
    bool RegisterResources();

    // The stage's objects replaced by those of the first placement of that name; a name
    // with no placement changes nothing.
    void SetStage(const char* placement);
    // The object of that name, or none.
    AdvStageObjectEntry* FindObject(const char* name) const;
    // Every object released and deleted.
    void ClearObjects();

    const std::vector<AdvStageObject3DSetting>& Get3DSettings() const { return m_settings3D; }
    const std::vector<AdvStageObject2DSetting>& Get2DSettings() const { return m_settings2D; }
    const std::map<std::string, std::unique_ptr<AdvStageObjectEntry>>& GetObjects() const { return m_objects; }
    int32_t GetLoadedModelCount() const { return int32_t(m_models.size()); }
    int32_t GetLoadedSpriteCount() const { return int32_t(m_sprites.size()); }
    int32_t GetSharedImageCount() const { return int32_t(m_sharedImages.size()); }

private:
    struct LoadedModel {
        char name[32] = {};
        int32_t slot = -1;
        bool registered = false;   // its packs are in "adv_obj"
    };
    struct SharedImage {
        char name[64] = {};
        const uint8_t* data = nullptr;
        uint32_t size = 0;
    };
    struct LoadedSprite {
        char name[32] = {};
        int32_t slot = -1;
        std::unique_ptr<TextureHandleList> textures;
        std::unique_ptr<Common::Animation::SpriteAnimationList> animations;
    };

    const AdvStageObject3DSetting* Find3DSetting(const char* name) const;
    const AdvStageObject2DSetting* Find2DSetting(const char* name) const;
    bool IsLoaded(const std::string& name) const;
    const LoadedModel* FindModel(const char* name) const;
    const LoadedSprite* FindSprite(const char* name) const;
    std::unique_ptr<AdvStageObjectEntry> Make3D(const AdvStagePlacementEntry& entry, const AdvStageObject3DSetting& setting) const;
    std::unique_ptr<AdvStageObjectEntry> Make2D(const AdvStagePlacementEntry& entry, const LoadedSprite& sprite,
                                                const AdvStageObject2DSetting& setting) const;

    game_3DObjectResourceManager* m_resources = nullptr;
    std::vector<AdvStagePlacement> m_placements;
    std::vector<std::string> m_alwaysNeeded;
    std::vector<AdvStageObject3DSetting> m_settings3D;
    std::vector<AdvStageObject2DSetting> m_settings2D;
    std::vector<LoadedModel> m_models;
    std::vector<SharedImage> m_sharedImages;
    std::vector<LoadedSprite> m_sprites;
    // Sprite packs that lacked an entry: not asked for again.
    std::vector<std::string> m_refused;
    std::map<std::string, std::unique_ptr<AdvStageObjectEntry>> m_objects;
};

} // namespace Scene::Adv
