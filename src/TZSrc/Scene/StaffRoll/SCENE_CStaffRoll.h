#pragma once
// Scene 12, the staff roll: lines of text and effects that the roll's scene script places
// and moves while its music plays. Who asks for it sets the game state's mode word first:
// 9 from the gallery (which also sets the work's variant), 4 from the story. The mode and
// the variant choose the music and the effects; after the roll the gallery (mode 9), the
// story (mode 4), the continue step (mode 1) or the title screen without the logo follows.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

class SCENE_CStaffRoll : public SCENE_CBase {
public:
    static constexpr int32_t kImageSlot = 508;
    static constexpr int32_t kObjectSlot = 509;
    static constexpr int32_t kMusicSlot = 510;
    static constexpr int32_t kEffectSlot = 511;
    static constexpr int32_t kEffectImageSlot = 512;
    static constexpr int32_t kSeSlot = 582;
    static constexpr int32_t kFirstTextSlot = 583;   // staffroll0 .. staffroll3 in 583 .. 586

    SCENE_CStaffRoll();
    ~SCENE_CStaffRoll() override;

    // The music and effect packages of a mode word and variant.
    static const char* MusicOf(int32_t mode, int32_t variant);
    static const char* EffectsOf(int32_t mode, int32_t variant);
    // The text language's folder: "jpn" for language index 0, else "eng".
    static const char* TextFolderOf(int32_t languageIndex);
    // The scene that follows a roll in that mode (-1: the story decides).
    static int32_t NextSceneOf(int32_t mode);

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void Queue(const std::string& path, int32_t slot);

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    int32_t m_frame = 0;
};

// Registers scene 12 with its task and body (the game's start-up; tests).
void InstallStaffRollScene();
