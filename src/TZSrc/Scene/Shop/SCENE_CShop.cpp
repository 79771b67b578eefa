/*
 * Runs the shop scene as a chain of phases, each ending in NextPhase: queue the archives, poll
 * them and check the catalogue, register images and music, run the controller frame by frame, then
 * leave. A phase that returns without NextPhase is entered again, which is how waiting works here.
 * The controller and the object body are reached through global accessors and are not members, so
 * Initialize resets them on entry and the destructor releases the controller. m_finished is the
 * latch between running the controller and waiting for the closing fade.
 */
#include "TZSrc/Scene/Shop/SCENE_CShop.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/File/QXWin_CFileReader_Thread.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/Shop/Shop_CBase.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// The guide voice and music slots are not listed here, so Exit leaves those two buffers alone.
constexpr int32_t kFreedOnExit[] = {
    SCENE_CShop::kObjectSlot,         SCENE_CShop::kImageSlot,      SCENE_CShop::kLanguageImageSlot,
    SCENE_CShop::kGuideCharacterSlot, SCENE_CShop::kHeaderDatabaseSlot, SCENE_CShop::kItemDatabaseSlot,
    SCENE_CShop::kCatalogueSlot,      SCENE_CShop::kFurnitureImageSlot, SCENE_CShop::kParamSlot,
};
constexpr const char* kFurnitureImages = "data/ETC/clubroom_f_simg.pac";
constexpr const char* kMusic = "data/sound/BGM/bgm005.pac";

// An empty file counts as missing too, because the size has to be above zero.
bool FileExists(const std::string& path)
{
    std::string why;
    return QXWin_CFileReader_Thread::GetInstance().GetFileSize(path.c_str(), 1, &why) > 0;
}

} // namespace

SCENE_CShop::SCENE_CShop() = default;

SCENE_CShop::~SCENE_CShop()
{
    // The controller is not a member of the scene, so destroying the scene would not release it
    // without this call.
    GetShopController().Release();
    m_loads.ReleaseScene();
}

void SCENE_CShop::Load()
{
    GetGameState()->sceneId = kSceneShop;
    MarkSceneResourceLevel();
    const std::string lang = CSaveDataManager::GetInstance()->GetLanguageCode();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    m_loads.QueueSceneArchives("shop", "shop", kObjectSlot, kImageSlot);
    m_loads.QueueImageArchive("ETC/shop_simg_lang/shop_simg_" + lang + ".pac", kLanguageImageSlot);
    const std::string header = "ui/ui_headerimage_database_" + lang + ".json";
    // Queued paths are relative to data/, while this check needs the whole path. Testing first
    // keeps a missing table from being queued and raising a file error.
    if (FileExists("data/" + header))
        m_loads.Queue(header, kHeaderDatabaseSlot);
    else
        std::fprintf(stderr, "shop: data/%s is missing; the header shows its images without paddings\n",
                     header.c_str());
    m_loads.Queue("ui/ui_guidecharacter.pac", kGuideCharacterSlot);
    m_loads.Queue("sound/Voice/voiceguidemessage.pac", kGuideVoiceSlot);
    m_loads.Queue("ui/ui_shopitem_database.json", kItemDatabaseSlot);
    m_loads.Queue("clubroom/database.pac", kCatalogueSlot);
    m_loads.Queue("ETC/clubroom_f_simg.pac", kFurnitureImageSlot);
    m_loads.Queue("clubroom/param.pac", kParamSlot);
    m_loads.Queue("sound/BGM/bgm005.pac", kMusicSlot);
    NextPhase();
}

void SCENE_CShop::WaitLoad()
{
    // Returning here keeps the phase, so the poll is repeated until the list reports that it is
    // done.
    if (!m_loads.Poll())
        return;
    // The catalogue is checked whole here: a refused one ends the scene as a broken file.
    if (!ClubRoomMasterData::GetInstance().LoadCatalogue(uint32_t(kCatalogueSlot))) {
        std::fprintf(stderr, "shop: data/clubroom/database.pac holds no usable catalogue\n");
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
        return;
    }
    std::fprintf(stderr, "shop: loaded\n");
    NextPhase();
}

void SCENE_CShop::Initialize()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    RegisterFurniturePaletteImages(buffers.GetBuffer(uint32_t(kFurnitureImageSlot)),
                                   size_t(buffers.GetSize(uint32_t(kFurnitureImageSlot))), kFurnitureImages);
    QX_CPackage music;
    if (OpenLoadedPackage(buffers.GetBuffer(uint32_t(kMusicSlot)), size_t(buffers.GetSize(uint32_t(kMusicSlot))), kMusic,
                          &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 1);
    FadeInAll(30);
    int32_t bank = 0, cue = -1;
    PlayBgmById(0, &bank, &cue, 0, 100);
    FadeBgmVolume(50, 0);
    FadeBgmVolume(100, 10);
    FadeAllBgmVolume(100, 0);
    // The body outlives the scene, so texts and numbers kept by object id from an earlier visit
    // are dropped before the controller starts.
    GetShopBody().ClearValues();
    GetShopController().Initialize();
    m_finished = 0;
    NextPhase();
}

void SCENE_CShop::Main()
{
    GAME_CShopCtr& shop = GetShopController();
    // Once Update reports the end, m_finished stops it from being called again, so the fade is
    // started a single time.
    if (m_finished == 0 && shop.Update()) {
        ShowLoadingFade();
        if (shop.GetNextSceneId() == GAME_CShopCtr::kSceneMainMenu &&
            Scene::VantoMainMenu::GetMainMenuController().GetCursor().SelectEntryById(kSceneShop))
            std::fprintf(stderr, "shop: main menu cursor on entry of scene %d\n", kSceneShop);
        m_finished = 1;
    }
    // The objects keep running during the closing fade. The argument turns true when the
    // controller has ended and the fade is over.
    RunObjectsFrame(m_finished == 1 && IsFadeFinished());
}

void SCENE_CShop::Exit()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (const int32_t slot : kFreedOnExit)
        buffers.Free(uint32_t(slot));
    GameState* game = GetGameState();
    // The result has to be read before the destructor releases the controller.
    game->nextScene = GetShopController().GetNextSceneId();
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "shop: leaving for scene %d\n", game->nextScene);
    state = STATE_KILL;
}

QX_TaskNode* SCENE_CShopFactory::Create() { return CreateRegisteredScene(kSceneShop); }

void InstallShopScene()
{
    // Registration comes before SCENE_CShopFactory::Create, which asks for the scene by this id.
    // Each creation makes a new scene, but they share the one body.
    RegisterScene(kSceneShop, [] { return static_cast<QX_TaskNode*>(new SCENE_CShop); }, &GetShopBody());
}
