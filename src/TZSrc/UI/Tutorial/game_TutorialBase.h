#pragma once
// The tutorial overlay: a black veil, a framed sub-window and one explanation page at a
// time, paged by the pad, shown the first time the player reaches a screen. Each topic only
// builds its list of pages (game_TutorialTopics.h); the controller here loads the shared and
// the topic's image archives, fades, pages and remembers in the save record that the topic
// was seen. The host screen calls Update and Draw every frame and watches `active`.
#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/Tutorial/game_TutorialPage.h"

namespace Scene::Common::UI {

class game_MenuFooter;

// What the controller reaches outside itself. Null members take the process's own: the
// request ring, the file-buffer table, the file size query, image registration in the
// scene's texture table, the save record's flag word, pad 0's triggers and the confirm
// sound. Tests install their own through SetTutorialServices.
struct TutorialServices : ArchiveReadServices {
    // False when the bytes are no image.
    bool (*registerImage)(const char* name, const uint8_t* data, uint32_t size) = nullptr;
    bool (*isFlagSet)(uint32_t mask) = nullptr;
    void (*setFlag)(uint32_t mask) = nullptr;
    bool (*keyTrigger)(int32_t button) = nullptr;
    void (*playConfirm)() = nullptr;
};
// Installs `services` (null: the process's own again). Returns the ones installed before.
TutorialServices SetTutorialServices(const TutorialServices* services);
const TutorialServices& GetTutorialServices();

class game_TutorialPageList {
public:
    game_TutorialPageList();
    ~game_TutorialPageList();
    game_TutorialPageList(const game_TutorialPageList&) = delete;
    game_TutorialPageList& operator=(const game_TutorialPageList&) = delete;

    // Takes ownership of the page and appends it as the last one.
    void AddPage(game_TutorialBasePage* page);
    // Starts a turn by `delta` pages (clamped to the pages held). 0 while a turn runs,
    // pageCount when the page would not change, else the target.
    uint32_t RequestTurn(int32_t delta);
    // Starts a turn to page `index` (clamped to the last page).
    void GoTo(uint32_t index);
    void FinishTurn();
    void Update();
    void Draw(float alpha, int32_t layer);
    void RefreshGuides();
    // Deletes every page.
    void Clear();
    // Back to the first page with the footer set up afresh; the pages stay and stay
    // counted, so a closed tutorial can be opened again.
    void Reset();

    game_TutorialBasePage* GetPage(uint32_t index) const;
    game_MenuFooter& GetFooter() { return *footer; }

    uint32_t targetIndex = 0;
    uint32_t currentIndex = 0;
    uint32_t pageCount = 0;
    int32_t turning = 0;
    std::unique_ptr<game_MenuFooter> footer;
    std::vector<std::unique_ptr<game_TutorialBasePage>> list;
    float centreX = 960.0f;
    float centreY = 540.0f;

private:
    uint32_t StartTurnTo(uint32_t target);
};

class game_TutorialBase {
public:
    // States of Update.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRequestFiles = 1;
    static constexpr int32_t kWaitFiles = 2;
    static constexpr int32_t kFadeIn = 3;
    static constexpr int32_t kShowPages = 4;
    static constexpr int32_t kFadeOut = 5;

    // The file-buffer slots of the shared and of the topic's image archive.
    static constexpr uint32_t kSharedSlot = kSlotTutorialShared;
    static constexpr uint32_t kTopicSlot = kSlotTutorialTopic;

    game_TutorialBase();
    virtual ~game_TutorialBase();
    game_TutorialBase(const game_TutorialBase&) = delete;
    game_TutorialBase& operator=(const game_TutorialBase&) = delete;

    // The base empties the pages and rewinds everything; topics build their pages once.
    virtual void Setup();
    void Update();
    void Draw(int32_t layer);
    // Empties the pages and gives back the file buffers (a read still in flight is taken
    // back first).
    void Release();
    void MarkSeen();
    // Opens the tutorial as every host does: at the fade-in when the images are loaded,
    // else at the file requests. Nothing after a failed load (see loadFailed).
    void Open();
    // The images could not be loaded: the topic is skipped for as long as the tutorial lives
    // (hosts that would open it again go on without it).
    bool IsSkipped() const { return loadFailed != 0; }

    uint32_t topicFlag = 0;
    int32_t built = 0;
    const char* sceneName = "";
    float fadeCounter = 0.0f;
    float alpha = 0.0f;
    int32_t active = 0;
    int32_t imagesLoaded = 0;
    float fadeInFrames = 30.0f;
    float fadeOutFrames = 20.0f;
    game_TutorialPageList pages;
    int32_t state = kIdle;
    int32_t requestIds[2] = {-1, -1};
    // Set when the images could not be loaded (said once in "assert.txt"): the overlay
    // fades out without marking the topic seen and does not open again, so a later visit of
    // the screen tries once more and a fixed archive shows it then.
    int32_t loadFailed = 0;

private:
    struct Read {
        uint32_t slot = 0;
        char path[256] = {};
        bool held = false;     // the slot is allocated for this read
        bool pending = false;  // a read into the slot may still be running
    };

    void RequestFiles();
    void WaitFiles();
    void UpdateInput();
    void FadeOut();
    bool StartRead(int32_t index, const char* path);
    bool IsOwnRequest(int32_t index) const;
    // Takes back a read still in flight; false when it could not be settled.
    bool Settle(int32_t index);
    void FreeSlots();
    void Fail();
    bool RegisterArchive(int32_t index);

    Read m_reads[2];
};

} // namespace Scene::Common::UI
