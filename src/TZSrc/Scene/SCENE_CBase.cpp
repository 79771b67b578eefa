/*
 * Drives a scene through its life one phase per frame, from a play-record snapshot through loading
 * and the main loop to exit, and gives scenes helpers for leaving, drawing and freeing what they
 * loaded. Update moves the phase on by itself only for the first two; after that it calls the
 * phase's hook and leaves the advance to the hook or to helpers that call NextPhase.
 * GameState::sceneLoading is the shared signal that a load is in progress, so each path through
 * the phases has to leave it right. The resource functions work in levels: MarkSceneResourceLevel
 * records what is to stay, and ReleaseSceneResources drops what was added since.
 */
#include "TZSrc/Scene/SCENE_CBase.h"

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Model/Model3DFileTable.h"
#include "QXLib/Online/OnlineMatchingStatus.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Render/QX_CTexture.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Sound/QX_CSoundBankManager.h"
#include "QXLib/Text/FontManager.h"
#include "QXLib/Text/QX_CFont_Tool.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Online/NetworkBattleWork.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSlotTable.h"
#include "TZSrc/System/GAME_CClassGenerator.h"

namespace {

// ClearScreen's insert flag: at the front of the draw list.
constexpr uint32_t kClearFront = 0x1000000;

// Scenes whose frames leave the online prompts alone: the match and the two online menus.
bool ShowsOnlinePrompts(int32_t sceneId)
{
    return sceneId == kSceneMainGame || sceneId == kSceneOnlineMatch || sceneId == kSceneTeamSelect;
}

// Optional hook, null until SetSceneEventScriptReset installs one. ReleaseSceneResources calls it
// and leaves it installed for the next scene.
void (*g_eventScriptReset)() = nullptr;

} // namespace

SCENE_CBase::SCENE_CBase() = default;

// The exit phase raises the loading flag and a scene may also end in mid-load, so the flag is
// dropped here. The game state has to outlive the scene.
SCENE_CBase::~SCENE_CBase() { GetGameState()->sceneLoading = 0; }

// True tells the caller to skip its load step for this frame. The phase is left alone, so the same
// check runs again on the next one.
bool SCENE_CBase::FileErrorGuard()
{
    if (QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE)
        return false;
    // While the resident-data reloader is busy, the error is its own to recover from.
    if (NetworkBattleWork::GetInstance().GetRefreshState() != NetworkBattleWork::kRefreshDone)
        return false;
    // The scene gives its load up: with the loading flag left set, the controller would wait
    // for the load to end before starting the return, and the load waits for the return.
    GameState* game = GetGameState();
    game->sceneLoading = 0;
    game->returnReason = GameState::kReturnTitle;
    return true;
}

int32_t SCENE_CBase::Update()
{
    GameState* game = GetGameState();
    // Both counters advance on each update, whatever the phase.
    ++game->frameCounters[0];
    ++game->frameCounters[1];
    OnlineMatchingStatus& matching = OnlineMatchingStatus::GetInstance();
    if (!ShowsOnlinePrompts(game->sceneId))
        matching.m_IsNoDisp = true;

    switch (m_phase) {
    // The reader thread is resumed before any phase that loads. Play time and clock are brought up
    // to date before the snapshot is taken, and the next phase waits until the snapshot is done.
    case kPhaseEntry:
        game->sceneLoading = 1;
        QXWin_CFileReader_Thread::GetInstance().Resume();
        game->UpdatePlayTime();
        game->UpdatePlayClock();
        GetPlayRecordData()->TakeSnapshot();
        m_phase = kPhaseSnapshot;
        break;
    case kPhaseSnapshot:
        if (GetPlayRecordData()->IsSnapshotDone())
            m_phase = kPhasePrepareLoad;
        break;
    case kPhasePrepareLoad:
        PrepareLoad();
        break;
    case kPhaseLoad:
        Load();
        break;
    case kPhaseLoadStep1:
        if (FileErrorGuard())
            break;
        GAME_CETCManager::GetInstance().flags |= GAME_CETCManager::kFlagSceneLoading;
        LoadStep1();
        break;
    case kPhaseLoadStep2:
        game->sceneLoading = 1;
        LoadStep2();
        break;
    case kPhaseLoadStep3:
        game->sceneLoading = 1;
        LoadStep3();
        break;
    case kPhaseWaitLoad:
        // The flag has to be raised before the guard: on a file error the guard clears it, and
        // raising it afterwards would undo that.
        game->sceneLoading = 1;
        if (FileErrorGuard())
            break;
        GAME_CETCManager::GetInstance().flags |= GAME_CETCManager::kFlagSceneLoading;
        WaitLoad();
        break;
    // The flag drops only after Initialize returns, so the scene still counts as loading while it
    // sets itself up.
    case kPhaseInitialize:
        Initialize();
        game->sceneLoading = 0;
        break;
    // The task list runs after Main, and within this switch only in this phase, so tasks left over
    // stand still once the scene moves on to its exit.
    case kPhaseMain:
        matching.m_MainPhaseRan = true;
        game->sceneLoading = 0;
        Main();
        m_tasks.Run();
        break;
    case kPhaseExit:
        // A save in progress holds the exit back. Nothing is torn down and the loading flag is not
        // raised until both checks are false.
        if (SceneSaveSeam::IsRunning() || SceneSaveSeam::IsBusy())
            break;
        game->sceneLoading = 1;
        game->OnSceneExit();
        Exit();
        break;
    case kPhaseFinished:
        Finished();
        break;
    default:
        break;
    }
    return 1;
}

// For scenes that must not begin loading while earlier file requests are still queued: the phase
// advances on the first frame that finds the queue empty.
void SCENE_CBase::PrepareLoadWhenRingIdle()
{
    if (QX_CFileRequestManager::GetInstance().GetQueuedCount() == 0)
        NextPhase();
}

void SCENE_CBase::LeaveTo(int32_t nextScene)
{
    GameState* game = GetGameState();
    // The first destination wins: if something has already chosen the next scene, a later call
    // still ends this one but does not redirect it.
    if (game->nextScene == GameState::kNoScene)
        game->nextScene = nextScene;
    StopSceneSounds(0);
    this->state = STATE_KILL;
}

// One frame of the object manager. The clear is issued after the update but carries the front
// flag, so it goes ahead of the draw list. The frame that finishes is still drawn before the phase
// advances.
void SCENE_CBase::RunObjectsFrame(bool finished)
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (finished)
        NextPhase();
}

// Has to run once the common resources are loaded and before a scene adds its own: what exists at
// this point survives ReleaseSceneResources, and what is added later goes.
void MarkSceneResourceLevel()
{
    MotionManager::GetInstance()->MarkLevel(0);
    TextureListManager::GetInstance()->MarkLevel(0);
    ModelManager::GetInstance()->MarkLevel(0);
    ModelInstanceManager::GetInstance()->MarkLevel(0);
    QX_CSoundBankManager::GetInstance().SetLevel(0);
    FontManager::GetInstance()->MarkLevel(0);
    TextTableManager::GetInstance()->MarkLevel(0);
}

// A second level on top of the scene's, for texture lists alone. Lists added after this call can
// be dropped with ReleaseTextureListLevel1 while the scene's earlier ones stay.
void MarkTextureListLevel1() { TextureListManager::GetInstance()->MarkLevel(1); }

void ReleaseTextureListLevel1() { TextureListManager::GetInstance()->ReleaseToLevel(1); }

void SetSceneEventScriptReset(void (*reset)()) { g_eventScriptReset = reset; }

void ReleaseSceneResources()
{
    // The running effects go before the scene's banks they were started from; bank 0 (the
    // common effects) stays.
    ReleaseParticleBanks();
    // The slots are cleared well before the sound banks are released further down.
    GetSoundSlotTable().Clear();
    if (g_eventScriptReset)
        g_eventScriptReset();
    // Fonts and texts go before the texture lists, because a font made by LoadFontPackage holds
    // the handle of its list.
    FontManager::GetInstance()->ReleaseToLevel(0);
    TextTableManager::GetInstance()->ReleaseToLevel(0);
    GAME_CETCManager::GetInstance().ReleaseSceneData();
    Model3DFileTable::GetInstance()->ClearNames();
    MotionManager::GetInstance()->ReleaseToLevel(0);
    MotionFileManager::GetInstance()->ReleaseToLevel(0);
    TextureListManager::GetInstance()->ReleaseToLevel(0);
    ModelManager::GetInstance()->ReleaseToLevel(0);
    ModelInstanceManager::GetInstance()->ReleaseToLevel(0);
    // Recorded draw commands are dropped before the vertex buffers they may refer to.
    RenderCommandBuffer::GetInstance()->Reset();
    // Geometry the scene kept across frames (room models, backgrounds) goes with it.
    VertexBufferManager::GetInstance()->ResetAll();
    QX_CSoundBankManager::GetInstance().ReleaseToLevel(0);
    // Loaded file buffers go last, after the managers whose items were made from them.
    FileBufferTable::GetInstance().FreeNonResident();
}

int64_t GetFileSize(const char* path, int32_t flag)
{
    return QXWin_CFileReader_Thread::GetInstance().GetFileSize(path, flag);
}

int32_t RequestFileRead(void* buffer, const char* path, uint32_t fileOffset, uint32_t size, uint32_t chunk,
                        int32_t* outRequest)
{
    return QX_CFileRequestManager::GetInstance().RequestRead(buffer, path, fileOffset, size, chunk, outRequest);
}

// Stops a fixed set of slot pairs. The pair (4, 0) is spared unless flag is nonzero, so a sound
// there plays on through LeaveTo, which passes 0.
void StopSceneSounds(int32_t flag)
{
    static constexpr int32_t kSlots[][2] = {{0, 3}, {1, 3}, {0, 4},  {1, 4}, {0, 5},  {1, 5},  {0, 10},
                                            {1, 10}, {0, 2}, {1, 2}, {4, 2}, {4, 9}, {0, 12}, {1, 12}};
    for (const auto& slot : kSlots)
        StopSound(slot[0], slot[1]);
    if (flag)
        StopSound(4, 0);
}

// Makes a list of exactly one texture from an image in memory and returns its handle, or -1 on any
// failure. The sizes are written only on success, and either pointer may be null.
int32_t CreateFontImageList(const void* image, uint32_t size, float* width, float* height)
{
    GAME_CClassGenerator* generator = GetClassGenerator();
    QX_CTextureListFactory* lists = generator ? generator->GetTextureListFactory(1) : nullptr;
    QX_CTextureFactory* hip = generator ? generator->GetTextureFactory(0) : nullptr;
    if (!lists || !hip || !image)
        return -1;
    TextureListManager* textures = TextureListManager::GetInstance();
    int32_t listHandle = -1;
    if (!textures->AddItem(lists, &listHandle))
        return -1;
    QX_CTextureList* list = textures->GetTextureList(listHandle);
    // Room for the one texture has to be allocated before it can be added.
    if (!list || !list->Alloc(1) || !list->AddTexture(image, hip, nullptr, size))
        return -1;
    QX_CTexture* texture = list->GetTexture(0);
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0)
        return -1;
    // The list takes its size and format from the texture just read, which is why empty dimensions
    // are turned away first.
    list->Create(texture->GetWidth(), texture->GetHeight(), texture->GetFormat(), 1);
    list->Upload(0, 0);
    if (width)
        *width = float(texture->GetWidth());
    if (height)
        *height = float(texture->GetHeight());
    return listHandle;
}

// Expects three files in fixed order: 0 the glyph image, 1 the font data, 2 the text table. They
// are chained by handle, text to font and font to texture list, so the caller needs only the text
// handle. Returns 1 on success and 0 otherwise, and outTextHandle is written only on success.
int32_t LoadFontPackage(const QX_CPackage* package, int32_t, int32_t* outTextHandle)
{
    if (!package || !package->IsOpen() || package->GetFileNum() < 3)
        return 0;
    float textureWidth = 0.0f, textureHeight = 0.0f;
    const int32_t listHandle =
        CreateFontImageList(package->GetFileData(0), package->GetFileSize(0), &textureWidth, &textureHeight);
    if (listHandle < 0)
        return 0;

    FontManager* fonts = FontManager::GetInstance();
    QX_CFontFactory_Tool fontFactory;
    int32_t fontHandle = -1;
    if (!fonts->AddFont(&fontFactory, &fontHandle))
        return 0;
    // The cast holds because the item was made just above by the matching factory; the text table
    // below relies on the same.
    auto* font = static_cast<QX_CFont_Tool*>(fonts->GetFont(fontHandle));
    if (!font || !font->SetFontData(package->GetFileData(1), package->GetFileSize(1)))
        return 0;
    font->SetTexture(listHandle, textureWidth, textureHeight);

    QX_CText_ATFFactory textFactory;
    int32_t textHandle = -1;
    if (!TextTableManager::GetInstance()->AddItem(&textFactory, &textHandle))
        return 0;
    auto* text = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(textHandle));
    if (!text)
        return 0;
    text->Bind(package->GetFileData(2), package->GetFileSize(2));
    if (!text->IsBound())
        return 0;
    text->m_fontHandle = fontHandle;
    if (outTextHandle)
        *outTextHandle = textHandle;
    return 1;
}
