#pragma once
// The help scene (id 31), reached from the main menu's help entry: loads the help archives,
// the help data, the header's image list and the music, then runs the help screen
// (HelpScreen) until the player leaves, and returns to the main menu (7). It has no scene
// body of its own: its script objects run on the title's body.
//
// A file of the load list that is missing or broken ends the scene through the load guard
// and the controller's return sequence (the file error shows, then the title).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_Help : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kObjectSlot = 2923;
    static constexpr int32_t kImageSlot = 2924;
    static constexpr int32_t kLanguageImageSlot = 2925;
    static constexpr int32_t kDataSlot = 2926;
    static constexpr int32_t kHeaderDatabaseSlot = 2421;
    static constexpr int32_t kMusicSlot = 279;

    SCENE_Help();
    ~SCENE_Help() override;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void Queue(const char* path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
};

class SCENE_HelpFactory {
public:
    static QX_TaskNode* Create();
};

// Registers scene 31 with its task and the title's body (the game's start-up; tests); with
// false forgets it.
void InstallHelpScene(bool on = true);
