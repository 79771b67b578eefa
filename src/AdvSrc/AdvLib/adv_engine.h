#pragma once
// The story engine: one global instance that the story scene player creates and drives with
// Start, Reset, Update, Draw and Release. It owns the compiled scripts and the engine's
// parts, the colour fade of the fade commands, the delayed calls, the skip popups, the
// index of script images and the list of resources the scene's scripts need. The scene
// player reads its state word to know when to load the list, when to ask for the menu and
// when the scene is over; the engine calls nothing back in its host.
//
// What it asks of the game (keys, popups, fades, the story words of the game state) goes
// through the story game services (AdvGameServices.h).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "AdvSrc/AdvLib/AdvEngineParts.h"
#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "AdvSrc/AdvLib/CAdvDelayExecutor.h"
#include "AdvSrc/AdvLib/CAdvSoundObjectList.h"
#include "AdvSrc/AdvLib/script/adv_script.h"
#include "QXLib/Core/CHashTable.h"

namespace advlib {

constexpr int32_t kAdvLoadFileCount = 512;
constexpr int32_t kAdvImageBuckets = 64;
constexpr int32_t kAdvSeNameCount = 8;
constexpr int32_t kAdvDelayCallCount = 8;
constexpr std::size_t kAdvSuspendBlockSize = 76728;

// The resource kinds of the load list.
enum AdvLoadType : int32_t {
    kLoadCg = 7, kLoadSprite2d = 8, kLoadBgm = 9, kLoadBgModel = 12, kLoadCharacter = 13,
    kLoadStageObject = 14, kLoadStaffroll = 15
};

struct AdvLoadFile {
    char name[32];
    char sub[32];
    int32_t type;
};

// The colour fade: mode 0, 1 or 2 picks the draw priority; direction 1 fades out (the
// counter rises to the duration), 0 fades in (it falls to 0); colour 0x00RRGGBB.
struct AdvScreenFade {
    int32_t mode = 0;
    int32_t direction = 0;
    int32_t colour = 0;
    int32_t duration = 30;
    int32_t counter = 0;
};

// The engine's state that a story suspend keeps, one block in this order. The reserved
// area pads it to the block's fixed size.
struct AdvSuspendBlock {
    int32_t loadCount;
    AdvLoadFile loadList[kAdvLoadFileCount];
    float cameraOffset[3];
    float cameraWork[6];
    uint8_t reserved[41508];
    char bgmName[32];
    char seNames[kAdvSeNameCount][32];
    int32_t seCount;
    int32_t bgmVolume;
    int32_t seVolume;
    int32_t reservedWords[11];
    int32_t fadeSlot[5];
};
static_assert(sizeof(AdvSuspendBlock) == kAdvSuspendBlockSize, "the suspend block keeps its fixed size");

// The start record of a scene: its compiled scripts and the entry label.
using AdvStartRecord = AdvScriptLoadRecord;

// A node of the image index: a script image's name and the two values its loader gave.
class CHashNodeAdvIdx : public CHashNodeC32BYTE {
public:
    int32_t valueA = -1;
    int32_t valueB = -1;
};

class CHashNodeFactoryAdvIdx : public CHashNodeFactory {
public:
    CHashNode* Create() override { return new CHashNodeAdvIdx; }
};

class CAdvEngine : public AdvScriptEngineLink {
public:
    enum State : int32_t {
        kStateIdle = 0, kStateRunning = 1, kStateLoadRequested = 4, kStateSkipFadeOut = 9, kStateEnded = 10,
        kStateSkipConfirm = 11, kStateSkipDone = 12, kStateBackToMenuRequested = 13, kStateSkipSelect = 14,
        kStateSkipToWinConfirm = 15, kStateSkipChapterConfirm = 17
    };
    // The items of the skip selection.
    enum SkipItem : int32_t { kSkipTalk = 0, kSkipWin = 1, kSkipChapter = 2, kSkipClose = 3 };
    static constexpr int32_t kInputKindCount = 34;
    static constexpr int32_t kCaptureCamera = 28;
    static constexpr int32_t kSkipFadeFrames = 30;
    static constexpr int32_t kSceneStoryMenu = 29;
    static constexpr int32_t kLastChapterIndex = 6;

    CAdvEngine();
    ~CAdvEngine() override;
    CAdvEngine(const CAdvEngine&) = delete;
    CAdvEngine& operator=(const CAdvEngine&) = delete;

    // False without effect while running. Otherwise makes the parts, loads the scripts,
    // starts the entry label's scene, pre-scans its resources and asks for them (state
    // LoadRequested).
    virtual bool Start(const AdvStartRecord& record);
    virtual void Release();
    // keep 0 (or null) resets the pictures, the screen effect and the sound objects and
    // runs the scripts again.
    virtual void Reset(const int32_t* keep);
    virtual void Clear();
    virtual void Update();
    virtual void Draw();

    // AdvScriptEngineLink.
    int32_t GetState() const override { return state_; }
    void SetState(int32_t state, int32_t pending) override;
    void ClearLoadList() override;
    // The same name with the same type is kept once; the 513th entry is refused with an
    // assertion report.
    void AddLoadFile(int32_t type, const char* name, const char* subName) override;
    const char* GetJumpTarget() const override { return jumpTarget_; }
    bool IsInputFired(int32_t kind) override { return IsInputKind(kind); }
    void SetCurrentSceneName(const char* name) override;

    int32_t GetPendingState() const { return pending_; }
    bool IsRunning() const { return running_; }
    int32_t GetLoadFileCount() const { return block_.loadCount; }
    // Entry n of the load list; null outside it.
    const AdvLoadFile* GetLoadFile(int32_t n) const;
    void SetJumpTarget(const char* name);
    const char* GetCurrentSceneName() const { return currentScene_; }

    // The image index: RegisterImage adds a node and rebuilds the table; "capture" is
    // always found as the capture camera's texture.
    void RegisterImage(int32_t valueA, int32_t valueB, const char* name);
    bool FindImage(const char* name, int32_t* valueA, int32_t* valueB) const;
    static int32_t GetAdvCameraIndex(int32_t n) { return 25 + n; }
    // The texture handle of the renderer's render target n; -1 when it has none.
    static int32_t GetRenderTargetHandle(int32_t n);

    bool IsInputKind(int32_t kind);
    bool IsAnyInputKind();

    void RequestBackToMenu() { state_ = kStateBackToMenuRequested; }
    void Resume() { state_ = kStateRunning; }
    void OpenSkipConfirm();
    void OpenSkipToWinConfirm(int32_t cursor);
    void OpenSkipSelect();
    void StartSkipFadeOut();

    // The colour fade: one step towards its end, and its draw.
    AdvScreenFade& GetScreenFade() { return fade_; }
    void StepScreenFade();
    void DrawScreenFade() const;

    // The suspend block with the colour fade in its last words, and the four contexts.
    void SaveSuspendData(AdvSuspendBlock* block, AdvScriptContext (&contexts)[kScriptContextCount]) const;
    const AdvSuspendBlock& GetSuspendBlock() const { return block_; }
    // The sound commands keep the music name and volumes and the looping sound names here.
    AdvSuspendBlock& GetSuspendBlock() { return block_; }

    CAdvScript* GetScript() const { return script_.get(); }
    CAdvText* GetText() const { return text_.get(); }
    CAdvObjectList* GetObjectList() const { return objects_.get(); }
    CAdvScreenEffect* GetScreenEffect() const { return effect_.get(); }
    CAdvDelayExecutor* GetDelayExecutor() const { return delay_.get(); }
    CAdvSoundObjectList* GetSoundObjectList() const { return sounds_.get(); }

    // The bloom of set_bloom and the message window's auto mode, kept across scenes.
    float bloomParams[2] = {};
    float bloomStrength = 0.0f;
    int32_t autoMode = 0;

private:
    void ResetCamera();
    void OpenPopup(AdvPopup& popup, int32_t state, const char* windowName, int32_t cursor);
    void OpenQuestion(int32_t state, const char* textId, const char* secondLine, const char* windowName,
                      int32_t cursor);
    // Steps the popup; false while it is still open, else pops its exclusive name.
    bool StepPopup(AdvPopup& popup);
    void UpdateSkipConfirm();
    void UpdateSkipSelect();
    void UpdateSkipToWinConfirm();
    void UpdateSkipChapterConfirm();
    void CompleteSkip(bool winScript);
    void BackToScript();

    bool running_ = false;
    int32_t state_ = kStateIdle;
    int32_t pending_ = -1;
    std::unique_ptr<CAdvText> text_;
    std::unique_ptr<CAdvScript> script_;
    std::unique_ptr<CAdvScreenEffect> effect_;
    AdvScreenFade fade_;
    std::unique_ptr<CAdvDelayExecutor> delay_;
    std::unique_ptr<CAdvObjectList> objects_;
    std::unique_ptr<CAdvSoundObjectList> sounds_;
    std::unique_ptr<AdvPopup> confirmPopup_;
    std::unique_ptr<AdvPopup> selectPopup_;
    CHashTable images_{kAdvImageBuckets};
    bool confirmFromSelect_ = false;
    AdvSuspendBlock block_{};
    char jumpTarget_[32] = {};
    char currentScene_[32] = {};
};

void CreateAdvEngine();
void DestroyAdvEngine();
// The engine; null before CreateAdvEngine and after DestroyAdvEngine.
CAdvEngine* GetAdvEngine();

}  // namespace advlib
