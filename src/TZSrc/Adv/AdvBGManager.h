#pragma once
// The story scene's background: the list of every background the story may use (read once
// from "adv/bgmodel/adv_bg_setting.json"), the list of those whose files are in memory, and
// the current one, a 3D background model with its collision mesh. Scripts change it by
// name; the characters' ground test reads its mesh.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/Scene/Resource/IResourceLoader.h"

class game_3DObjectResourceManager;
class game_BG3D;
struct CollisionMesh;

namespace Scene::Adv {

// One background of the setting file. Texts keep at most their width less one character.
struct AdvBGSetting {
    char name[32] = {};
    char modelName[32] = {};
    Common::ResourceManagement::String256 datFile;
    Common::ResourceManagement::String256 imgFile;
    Common::ResourceManagement::String256 colFile;
};

class AdvBGManager : public gameManager {
public:
    // The resource every loaded background's packs go into.
    static constexpr const char* kResourceName = "adv_bg";
    static constexpr const char* kSettingFile = "adv/bgmodel/adv_bg_setting.json";

    AdvBGManager();
    ~AdvBGManager() override;

    int Init() override { return 1; }
    // The current background's frame and motion, when there is one.
    int Update() override;
    void Draw() override;
    // The current background goes; both lists stay.
    int Release() override;

    void SetResourceManager(game_3DObjectResourceManager* resources) { m_resources = resources; }
    // Appends one setting per "BGList" element, in order. A file without the list, or an
    // element lacking a key or holding a non-string, is reported naming the file and the
    // key; that element is skipped, the others kept.
    void ReadSettings(const char* text, std::size_t size);
    // The first setting of that name, or null.
    const AdvBGSetting* FindSetting(const char* name) const;
    const std::vector<AdvBGSetting>& GetSettings() const { return m_settings; }
    bool IsLoaded(const char* name) const;
    // A background whose three files are read, with their buffer slots.
    void AddLoadedBG(const char* name, int32_t datSlot, int32_t imgSlot, int32_t colSlot);
    // The packs of the loaded backgrounds not yet registered into the one "adv_bg"
    // resource; true when any background is loaded.
    bool RegisterResources();
    // Makes the named loaded background current, built afresh (also when it is the current
    // one: its motion restarts). A name not loaded is reported and changes nothing.
    void ChangeBG(const char* name);
    // The current background dropped (a scene (re)load).
    void ReleaseCurrentBG();
    // The current background's collision mesh, or null without one.
    CollisionMesh* GetCollision() const;
    game_BG3D* GetCurrent() const { return m_current.get(); }

    struct LoadedBG {
        char name[32] = {};
        int32_t datSlot = -1;
        int32_t imgSlot = -1;
        int32_t colSlot = -1;
        bool registered = false;   // its packs are in the "adv_bg" resource
    };
    const std::vector<LoadedBG>& GetLoaded() const { return m_loaded; }

private:
    game_3DObjectResourceManager* m_resources = nullptr;
    std::unique_ptr<game_BG3D> m_current;
    std::vector<AdvBGSetting> m_settings;
    std::vector<LoadedBG> m_loaded;
};

} // namespace Scene::Adv
