#pragma once
// The UI test scene (id 33), a development screen: it loads its archives, the title's
// images, the privacy-policy files, a music bank, the out-game and one club-room character's
// files and the tutorial images, then runs the UI-test record's pages over its scene
// objects. It never ends by itself; the scene controller's return takes it away, and its
// Exit asks for the match scene.
//
// A file of the load list that is missing or broken ends the scene through the load guard
// and the controller's return sequence (the file error shows, then the title).
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_CUITest : public SCENE_CBase {
public:
    // File-buffer slots of the scene's own archives.
    static constexpr int32_t kObjectSlot = 2898;
    static constexpr int32_t kImageSlot = 2897;
    static constexpr int32_t kTitleImageSlot = 2896;
    // File-buffer slots of the content files the load list names.
    static constexpr int32_t kTutorialSlot = 124;
    static constexpr int32_t kOutGameAnimSlot = 159;
    static constexpr int32_t kMusicSlot = 279;
    static constexpr int32_t kPolicyAnimationSlot = 331;
    static constexpr int32_t kPolicySettingSlot = 332;
    static constexpr int32_t kLicenseSettingSlot = 333;
    static constexpr int32_t kClubRoomImageSlot = 1639;
    static constexpr int32_t kClubRoomPaletteSlot = 1640;
    static constexpr int32_t kClubRoomAnimSlot = 1641;
    static constexpr int32_t kOutGameImageSlot = 2412;
    static constexpr int32_t kOutGamePaletteSlot = 2413;
    // The character whose club-room files the scene loads.
    static constexpr const char* kClubRoomCharacter = "amber";

    SCENE_CUITest();
    ~SCENE_CUITest() override;

    int32_t GetStep() const { return m_step; }

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    // Queues one content file; a file that cannot be queued sets the ring's open error.
    void Queue(const char* path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    int32_t m_step = 0;
};

// Registers scene 33 with its task and body (the game's start-up; tests).
void InstallUITestScene();
