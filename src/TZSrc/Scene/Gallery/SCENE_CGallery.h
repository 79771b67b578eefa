#pragma once
// Scene 13, the gallery: two tabs of pictures (list 0) and movies (list 1), each browsed by
// a VisualTask, with a header of tab plates and a question before going back to the main
// menu. The game state's mode word chooses the variant: 9 the gallery ("gallery/" packages,
// image set "gr_gallery"); any other value the item shop ("itemshop/", "gr_itemshop").
//
// Load list (file-buffer slot): "data/sound/BGM/ABCD.pac" (2832, the gallery's music),
// "data/<folder>/<folder>_data/<language code>/<folder>_text.pac" (2829: font picture,
// glyph data and the ATF text table), the two list packages
// "data/<folder>/<folder>_data/gallery_illust_data.pac" and "gallery_movie_data.pac" (2830,
// 2831; the shop's "itemshop_sound_data.pac" and "itemshop_color_data.pac"), and the scene
// archives "data/ETC/gallery_obj.pac" (2880, the script that starts "GalleryEntryPoint")
// and "data/ETC/gallery_simg.pac" (2881); beside them the image set's archives.
//
// The current tab and both tabs' GalleryTaskState outlive the scene: a leave to the staff
// roll keeps them, so the roll hands back to the same cells (the roll returns to scene 13
// in mode 9); an ordinary leave, after "STRY_AskBackMainMenu", clears them and asks for
// the main menu (scene 7) unless another party wrote a next scene.
#include <cstdint>
#include <memory>
#include <string>

#include "TZSrc/Scene/SCENE_CBase.h"

namespace Scene::Common::ResourceManagement {
class ResourceLoadManager;
}

namespace Gallery {
struct GalleryTaskState;
class VisualTask;
} // namespace Gallery

class SCENE_CGallery : public SCENE_CBase {
public:
    static constexpr int32_t kTextSlot = 2829;
    static constexpr int32_t kListSlots[2] = {2830, 2831};
    static constexpr int32_t kMusicSlot = 2832;
    static constexpr int32_t kObjectSlot = 2880;
    static constexpr int32_t kImageSlot = 2881;
    static constexpr int32_t kSwitchFrames = 7;
    static constexpr int32_t kLeaveFrames = 20;
    static constexpr int32_t kKeyBack = 4;
    static constexpr int32_t kKeyTabLeft = 15;
    static constexpr int32_t kKeyTabRight = 16;
    static constexpr const char* kTabSound = "000_airdash_1.wav";
    static constexpr const char* kEntryObject = "GalleryEntryPoint";
    static constexpr const char* kBackQuestion = "STRY_AskBackMainMenu";

    SCENE_CGallery();
    ~SCENE_CGallery() override;

    // The package paths of a mode word (language code for the text package).
    static std::string TextPackagePath(int32_t mode, const char* languageCode);
    static std::string ListPackagePath(int32_t mode, int32_t list);

    // ---- Parts of a frame, in the order Main runs them (tests run them one by one) ----
    void UpdateTasks();
    // The tab keys of the current tab: only the routine of that tab runs.
    void UpdateTabKeys();
    void UpdateTabKeysOnFirst();
    void UpdateTabKeysOnSecond();
    void UpdateTabAnimation();
    void DrawTabHeader();
    // The leave: the back question, a task's leave request, the veil and fade to the end.
    void UpdateLeave();
    bool CheckBackToMenu();
    // The entry of a visit once the lists are read: the two tasks restored from their
    // records and the current tab's task activated.
    void CreateTasks();
    // The initialisation and exit phases on their own (tests).
    void InitializeScene() { Initialize(); }
    void ExitScene() { Exit(); }

    Gallery::VisualTask* GetTask(int32_t tab) const;
    int32_t currentTab = 0;
    int32_t questionOpen = 0;
    int32_t leaving = 0;
    int32_t fadeLevel = 0;
    int32_t previousTab = 0;
    int32_t oldTab = 0;
    int32_t switchTimer = 0;
    int32_t entryObject = -1;

protected:
    void Load() override;
    void WaitLoad() override;
    void Initialize() override;
    void Main() override;
    void Exit() override;

private:
    void SwitchTab(int32_t from);
    // The scene object "GalleryEntryPoint"; its id, -1 when the script has no such entry.
    int32_t StartGalleryEntryObject();
    void ReadTexts();
    void ReadLists();
    void StartMusic();

    std::unique_ptr<Scene::Common::ResourceManagement::ResourceLoadManager> m_loads;
    std::unique_ptr<Gallery::VisualTask> m_tasks2[2];
    bool m_setStarted = false;
    int32_t m_setMode = 0;
};

class SCENE_CGalleryFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override;
};

// The record of tab 0 or 1 (any other index gives tab 0's), kept for the whole run.
Gallery::GalleryTaskState& GetGalleryTaskState(int32_t tab);
// The tab that had the input when the gallery was last left by a choice.
int32_t& GetGallerySavedTab();

// Registers scene 13 with its task and body (the game's start-up; tests).
void InstallGalleryScene();
