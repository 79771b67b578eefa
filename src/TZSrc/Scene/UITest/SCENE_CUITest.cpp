#include "TZSrc/Scene/UITest/SCENE_CUITest.h"

#include <cstdio>
#include <string>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "TZSrc/Scene/Resource/ResourceLoadManager.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/UITest/UITestWork.h"
#include "TZSrc/Scene/UITest/UITest_CBase.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr int32_t kMusicSoundSlot = 5;
constexpr uint32_t kClearFront = 0x1000000;
// Bit 0 of the game-state flags: set by every menu scene when it starts.
constexpr int32_t kFlagMenuStarted = 1;
constexpr const char* kRootEntry = "UITestRoot";
constexpr int32_t kFadeInFrames = 30;

} // namespace

SCENE_CUITest::SCENE_CUITest() : m_loads(std::make_unique<rm::ResourceLoadManager>()) {}

SCENE_CUITest::~SCENE_CUITest()
{
    Scene::UITest::SetUITestWork(nullptr);
    m_loads.reset();   // a load still queued is taken back before its slots go
    ReleaseSceneResources();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (int32_t slot : {kObjectSlot, kImageSlot, kTitleImageSlot, kTutorialSlot, kOutGameAnimSlot, kMusicSlot,
                         kPolicyAnimationSlot, kPolicySettingSlot, kLicenseSettingSlot, kClubRoomImageSlot, kClubRoomPaletteSlot,
                         kClubRoomAnimSlot, kOutGameImageSlot, kOutGamePaletteSlot})
        buffers.Free(uint32_t(slot));
}

void SCENE_CUITest::Queue(const char* path, int32_t slot)
{
    if (!m_loads->AddFile(path, slot))
        QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
}

void SCENE_CUITest::Load()
{
    GetGameState()->sceneId = kSceneUITest;
    MarkSceneResourceLevel();
    // A missing archive leaves the error word set: the next load guard ends the scene.
    rm::AddSceneArchives(*m_loads, "UITest", "UITest", kObjectSlot, kImageSlot);
    rm::AddImageArchive(*m_loads, "ETC/title_simg.pac", kTitleImageSlot);
    Queue("ui/ui_keyframe_anim_privacypolicy.pac", kPolicyAnimationSlot);
    Queue("ui/ui_policy_setting.json", kPolicySettingSlot);
    Queue("ui/ui_policy_license_setting.json", kLicenseSettingSlot);
    Queue("sound/BGM/bgm001.pac", kMusicSlot);
    Queue("char/char_outgame_img.pac", kOutGameImageSlot);
    Queue("char/char_outgame_pal.pac", kOutGamePaletteSlot);
    Queue("char/char_outgame_anim.json", kOutGameAnimSlot);
    const std::string code = kClubRoomCharacter;
    Queue(("clubroom/character/char_" + code + "_img_clubroom.pac").c_str(), kClubRoomImageSlot);
    Queue(("char/char_" + code + "_pal.pac").c_str(), kClubRoomPaletteSlot);
    Queue(("clubroom/character/char_" + code + "_anim_clubroom.json").c_str(), kClubRoomAnimSlot);
    Queue("ETC/tutorial_simg.pac", kTutorialSlot);
    NextPhase();
}

void SCENE_CUITest::WaitLoad()
{
    m_loads->Update();
    // A broken archive leaves the phase here: the load guard takes the error next frame.
    if (!m_loads->IsLoading() && QX_CFileRequestManager::GetInstance().GetFileError() == QX_FILEERR_NONE) {
        std::fprintf(stderr, "uitest: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CUITest::Initialize()
{
    rm::RegisterArchiveImages(kTutorialSlot, "data/ETC/tutorial_simg.pac", false);
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    QX_CPackage music;
    if (OpenLoadedPackage(buffers.GetBuffer(kMusicSlot), size_t(buffers.GetSize(kMusicSlot)),
                          "data/sound/BGM/bgm001.pac", &music))
        SetupSoundSlot(kMusicSoundSlot, &music, 1, 0);
    FadeAllBgmVolume(100, 0);
    // Whatever covers the screen as the scene comes in (the start-up's white cover when the
    // scene is asked for at start, a menu's fade) goes back over 30 frames: the scene never
    // ends, so nothing would uncover it otherwise.
    FadeInAll(kFadeInFrames);
    auto work = std::make_unique<Scene::UITest::UITestWork>();
    work->Build();
    Scene::UITest::SetUITestWork(std::move(work));
    GetGameState()->flags |= kFlagMenuStarted;
    // The scene's first object; a script without it leaves the screen to the pages.
    const GAME_CETCObjParam* root = GAME_CETCManager::GetInstance().CreateObjectByName(kRootEntry, 0, 0);
    std::fprintf(stderr, "uitest: %s %s\n", kRootEntry, root ? "created" : "is not in the scene script");
    m_step = 1;
    NextPhase();
}

void SCENE_CUITest::Main()
{
    if (Scene::UITest::UITestWork* work = Scene::UITest::GetUITestWork())
        work->Update();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    if (Scene::UITest::UITestWork* work = Scene::UITest::GetUITestWork())
        work->Draw();
}

void SCENE_CUITest::Exit()
{
    LeaveTo(kSceneMainGame);
    StopBgm();
    m_step = 2;
}

void InstallUITestScene()
{
    static UITest_CBase body;
    RegisterScene(kSceneUITest, [] { return static_cast<QX_TaskNode*>(new SCENE_CUITest); }, &body);
}
