/*
 * Shows the caution notice for a number of frames that depends on the language, then hands over to
 * the title scene. One language archive is requested, polled and registered in turn, after which
 * m_frame alone times the dissolve, the second image and the closing fade. The scene ends only
 * when that fade has finished, and Exit then sets where the title is to begin.
 */
#include "TZSrc/Title/SCENE_CWarning.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Draw2D.h"
#include "TZSrc/Scene/Consumer/cons_IconGlyph.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/Fade/GAME_CFadeTask.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/SceneFramework.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Title/TitleFiles.h"

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr float kImageX = 640.0f;
constexpr float kImageY = 405.0f;
constexpr int32_t kDissolveStart = 299;
constexpr int32_t kDissolveEnd = 330;
constexpr int32_t kSecondFrom = 300;
constexpr int32_t kLanguageJapanese = 0;
constexpr uint8_t kTitleStateLogo = 1;

int32_t Language() { return CSaveDataManager::GetInstance()->GetLanguage(); }

void DrawNotice(const char* name, uint32_t colour, int32_t layer)
{
    int32_t handle = -1;
    // An image that is not found is skipped without stopping the frame count, so the scene still
    // ends on time.
    if (!GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr))
        return;
    DrawImageScaled(handle, kImageX, kImageY, 0.0f, colour, 1, layer, 1, 1.0f, 1.0f, nullptr, 0, 0, 0);
}

} // namespace

SCENE_CWarning::SCENE_CWarning() { m_name = "SCENE_CWarning"; }

SCENE_CWarning::~SCENE_CWarning()
{
    // The scene's resources go first, then the file buffers they were registered from.
    ReleaseSceneResources();
    FileBufferTable::GetInstance().FreeNonResident();
}

void SCENE_CWarning::Load()
{
    MarkSceneResourceLevel();
    // The temporary path string lives until the end of this statement, so its c_str() is valid for
    // the length of the call only.
    m_request = Scene::Title::RequestSlotRead(Scene::Title::TitleLanguageArchive(Language()).c_str(), kImageSlot);
    NextPhase();
}

void SCENE_CWarning::WaitLoad()
{
    if (!Scene::Title::IsSlotReadDone(m_request))
        return;
    QX_CFileRequestManager::GetInstance().ClearAll();
    m_request = -1;
    NextPhase();
}

void SCENE_CWarning::Initialize()
{
    FadeAllBgmVolume(100, 0);
    Scene::Title::RegisterTitleImages(kImageSlot, "data/ETC/title_simg_lang");
    // Puts the screen in the faded-out state first, so the fade in starts from there.
    FadeOutInstant();
    FadeInAll(kFadeFrames);
    std::fprintf(stderr, "caution: notice shown\n");
    NextPhase();
    m_frame = 0;
}

void SCENE_CWarning::Main()
{
    const int32_t language = Language();
    const int32_t limit = language == kLanguageJapanese ? kLimitJapanese : kLimitOther;
    // Tested for equality so the fade starts once; with >= it would be started again on each frame
    // of the wait below.
    if (m_frame == limit)
        FadeOut(kFadeFrames);
    const bool done = m_frame >= limit;
    ClearScreen(0, 0.0f, 0, kClearFront);
    const float alpha =
        InterpolateThreePhase(m_frame, 1.0f, kDissolveStart, 1.0f, kDissolveEnd, 0.0f, -1, 0.0f, -1, 0.0f);
    // The alpha is truncated to 0..255 and moved to the top byte over white: 1.0 gives 0xFFFFFFFF
    // and 0.5 gives 127, so 0x7FFFFFFF.
    DrawNotice(kFirstImage, (uint32_t(int32_t(alpha * 255.0f)) << 24) | 0xFFFFFFu, kLayerFirst);
    // First drawn on frame 301, when the first image has begun to dissolve at 299, so the two
    // overlap until 330.
    if (language == kLanguageJapanese && m_frame > kSecondFrom)
        DrawNotice(kSecondImage, 0xFFFFFFFFu, kLayerSecond);
    ++m_frame;
    // Drawing goes on above while both fades are awaited, so the picture stays up during the fade
    // out.
    if (done && IsFadeEnd(0) && IsFadeEnd(1))
        NextPhase();
}

void SCENE_CWarning::Exit()
{
    GetGameState()->nextScene = kSceneTitleLoop4;
    // The title that follows begins at the maker's logo.
    GetSceneFramework().SetTitleSequenceState(kTitleStateLogo, 0);
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "caution: the title follows at the logo\n");
    state = STATE_KILL;
}

void RegisterWarningScene(bool on)
{
    if (!on) {
        RegisterScene(kSceneWarning, nullptr);
        return;
    }
    // The caution screen runs no script; without a body of its own its id answers with the
    // title's body, as every such id does.
    RegisterScene(kSceneWarning, [] { return static_cast<QX_TaskNode*>(new SCENE_CWarning); },
                  nullptr);
}
