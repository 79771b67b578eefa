#pragma once
// The survival hub scene (id 16): loads the hub's archives (its objects and images, the
// language's images, the equipment tables, the run data, the hub's texts and two music
// banks), has the survival context build the hub, runs the scene objects every frame until
// the context reports an exit code, covers the screen at once and leaves: code 1 for the
// match scene (the survival run), code 2 for the main menu.
//
// A file of the load list that is missing or broken ends the scene through the load guard
// (reported with its path); a missing entry of a loaded package is reported by name.
#include <cstdint>
#include <string>

#include "TZSrc/Scene/SCENE_CBase.h"
#include "TZSrc/Scene/SceneLoadList.h"

class SCENE_CSurvival : public SCENE_CBase {
public:
    // File-buffer slots of the load list.
    static constexpr int32_t kRunDataSlot = 2798;
    static constexpr int32_t kImageSlot = 2802;
    static constexpr int32_t kLanguageImageSlot = 2803;
    static constexpr int32_t kObjectSlot = 2804;
    static constexpr int32_t kEquipmentSlot = 2805;
    static constexpr int32_t kTextSlot = 2806;
    static constexpr int32_t kMusicSlot = 2807;
    static constexpr int32_t kSubMusicSlot = 2808;

    SCENE_CSurvival();
    ~SCENE_CSurvival() override;

    // The archive paths under "data/" by text-language index and language code.
    static std::string TextPackagePath(int32_t textLanguage);
    static std::string LanguageImagePath(const char* languageCode);
    // The next scene of an exit code (-1: unchanged).
    static int32_t NextSceneOf(int32_t exitCode);

protected:
    void PrepareLoad() override;
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    SceneLoadList m_loads;
};

// Registers scene 16 with its task and body (the game's start-up; tests); with false
// forgets it.
void InstallSurvivalScene(bool on = true);
