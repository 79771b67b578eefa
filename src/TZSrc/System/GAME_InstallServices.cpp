/*
 * Plugs the game's implementations into the registration points of the engine, online, sound,
 * story and scene layers, and empties or switches off registration points when the run ends. The
 * small adapter classes keep no state of their own: each call is passed on to a singleton or the
 * game state, looked up at that moment. A single static object owns the adapters, because the
 * setters are given bare addresses that must stay valid for as long as they are registered.
 * GAME_InstallServices hands those addresses out along with plain function pointers, then adds the
 * scenes and stage object kinds; GAME_UninstallServices passes null or false to take registrations
 * back.
 */
#include "TZSrc/System/GAME_InstallServices.h"

#include "TZSrc/Online/NetworkBattleWork.h"

#include <climits>

#include "AdvSrc/AdvLib/AdvGameServices.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "QXLib/Input/ConfigSettingsRecord.h"
#include "QXLib/Input/KeyControllerAccess.h"
#include "QXLib/Input/QX_InputEnvironment.h"
#include "QXLib/Online/AchievementManager.h"
#include "QXLib/Online/OnlineRecordServices.h"
#include "QXLib/Online/PlayerListManager.h"
#include "QXLib/Render/CameraAndTexturePoolAccess.h"
#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/Sound/SoundVolumeControl.h"
#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_InputServices.h"
#include "TZSrc/Input/GAME_KeyControllerAccess.h"
#include "TZSrc/Legacy/MessageWindow.h"
#include "TZSrc/Legacy/StoryEngineServices.h"
#include "TZSrc/Profile/KeyConfigPage.h"
#include "TZSrc/Profile/Options/KeyConfigPopupPage.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Option/SCENE_COption.h"
#include "TZSrc/Scene/ClubRoom/SCENE_CTestMyRoom.h"
#include "TZSrc/Scene/Profile/SCENE_CProfile.h"
#include "TZSrc/Scene/Shop/SCENE_CShop.h"
#include "TZSrc/Scene/Event/GAME_CEventManager.h"
#include "TZSrc/Result/SCENE_CInterimResult.h"
#include "TZSrc/Scene/CharSelect/SCENE_CVantoCharSelect.h"
#include "TZSrc/Result/SCENE_CVantoResult.h"
#include "TZSrc/Scene/Eyecatch/SCENE_CEyecatch.h"
#include "TZSrc/SurvivalHub/SCENE_CSurvival.h"
#include "TZSrc/Scene/ReadyForRace/SCENE_ReadyForRace.h"
#include "TZSrc/Scene/AdvMenu/SCENE_CAdvMenu.h"
#include "TZSrc/Scene/AdvPlay/SCENE_CAdvPlay.h"
#include "TZSrc/Scene/Help/SCENE_Help.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Scene/Consumer/SlideMessage.h"
#include "TZSrc/Scene/LegacyMainMenu/SCENE_CMainMenuEX.h"
#include "TZSrc/Scene/Gallery/SCENE_CGallery.h"
#include "TZSrc/Scene/Lobby/SCENE_CLobby.h"
#include "TZSrc/Scene/Lobby3D/SCENE_CLobby3D.h"
#include "TZSrc/Scene/StaffRoll/SCENE_CStaffRoll.h"
#include "TZSrc/Scene/SceneObjectRequests.h"
#include "TZSrc/Scene/MainGame/SCENE_CMainGame.h"
#include "TZSrc/Scene/MainGame/game_GameResultBase.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/UITest/SCENE_CUITest.h"
#include "TZSrc/Debug/SCENE_CDummyAdvMenu.h"
#include "TZSrc/Debug/SCENE_CDummyMainMenu.h"
#include "TZSrc/Scene/LocalMatchMenu/SCENE_CLocalMatchMenu.h"
#include "TZSrc/Scene/OnlineMatch/SCENE_COnlineMatch.h"
#include "TZSrc/Scene/TeamSelect/SCENE_CTeamSelect.h"
#include "TZSrc/Scene/FerroluneMenu/SCENE_CFerroluneMenu.h"
#include "TZSrc/Scene/VantoMainMenu/SCENE_CVantoMainMenu.h"
#include "TZSrc/Stage/RunStageObjectKinds.h"
#include "TZSrc/Stage/BasketGimmickKinds.h"
#include "TZSrc/Stage/StageGimmickKinds.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Stage/game_StageObjectDidaz.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundFrontEndVolumeControl.h"
#include "TZSrc/Text/NodeModelGeometry.h"
#include "TZSrc/Title/SCENE_CTitleLoop.h"
#include "TZSrc/Title/SCENE_CWarning.h"
#include "TZSrc/UI/InputGuideGlyphs.h"

namespace {

// A scene object's attached text effect, drawn where the object stands (blend 1, its
// depth, layer and draw flags as the object gives them).
void DrawAttachedTextEffect(int32_t handle, float x, float y, float depth, uint32_t flags, int32_t layer)
{
    // The drawer takes the layer before the depth and the flags last, so the arguments change
    // places here. The layer becomes unsigned on the way: -1 would arrive as 4294967295.
    DrawTextEffect(handle, x, y, 0.0f, uint32_t(layer), depth, 1, flags);
}

// Both constants are compared with the game state's matchMode. As they differ, at most one of
// IsNetworkGameMode and IsMatchMode6 can be true at a time.
constexpr int32_t kNetworkGameMode = 11;
constexpr int32_t kLegacyPadMenuMode = 6;

// What the key controllers and key queries ask of the game state and the save record.
class GameInputServices final : public GAME_InputServices {
public:
    // Read from the game state on each call, so a change of menu pad shows at the next query.
    int32_t GetMenuPad() override { return GetGameState()->menuPad; }
    // The game state's controller of the pad; a negative pad has none.
    GAME_KeyControler* GetKeyControler(int32_t pad) override
    {
        // A negative pad is answered here and never reaches the game state; any other number is
        // passed on as it is.
        return pad < 0 ? nullptr : GetGameState()->GetKeyControler(pad);
    }
    bool IsOnlineBattle() override { return GetGameState()->IsOnlineBattle(); }
    bool IsNetworkGameMode() override { return GetGameState()->matchMode == kNetworkGameMode; }
    bool IsMatchMode6() override { return GetGameState()->matchMode == kLegacyPadMenuMode; }
    const uint8_t* GetPadKeyRow(int32_t pad) override
    {
        // The record's rows are used for pads 0 to 3 only: pad 3 reads padKeyRows[3], while -1 and
        // 4 get the base class's answer. The test must come before the indexing.
        if (pad < 0 || pad > 3)
            return GAME_InputServices::GetPadKeyRow(pad);
        // The caller gets a pointer into the live record, not a copy, so later changes to the key
        // settings show through it.
        return GetSystemData()->padKeyRows[pad];
    }
    // Also points into the live record, so it follows changes to the keys without being fetched
    // again.
    const uint8_t* GetActionKeySet() override { return GetSystemData()->actionKeySet; }
};

// A new save record's player lists are bound by the online layer's list manager.
class PlayerListBindingLink final : public IPlayerListBinding {
public:
    // The manager is looked up when the binding is asked for, not when this link is registered, so
    // installing the link does not touch it.
    void BindLists() override { PlayerListManager::GetInstance().BindLists(); }
};

// The game state's cameras are the renderer's camera table; its joint texture pool is the
// renderer's.
class RendererCameraLink final : public ICameraAndTexturePoolAccess {
public:
    // What comes back is a handle from the renderer's table, not a camera; SetCameraView below
    // still has to resolve it.
    int32_t GetCameraHandle(int32_t n) override { return QXDX_CRenderer::GetInstance()->GetCamera(n); }
    void SetCameraView(int32_t n, const CameraView& view) override
    {
        // Two lookups: the number n gives a handle in the renderer's table, and the camera manager
        // turns that handle into the object. If it has no such camera, the view is dropped without
        // a report.
        QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(GetCameraHandle(n));
        if (!camera)
            return;
        for (int i = 0; i < 3; ++i) {
            // The current and the stored vectors are written together so that they agree
            // afterwards; setting only one pair would leave the camera with two different
            // positions.
            camera->eye[i] = camera->storedEye[i] = view.eye[i];
            camera->target[i] = camera->storedTarget[i] = view.target[i];
        }
        // Unlike the eye and target, these three are written to a single field each. No matrix is
        // worked out here.
        camera->fovY = view.fieldOfView;
        camera->farZ = view.farDistance;
        camera->aspect = view.aspect;
    }
    void ForgetJointTextureOwners() override { JointTexturePool::GetInstance()->ForgetOwners(); }
};

// Achievements the save record unlocks go to the online layer's queue.
class AchievementQueueLink final : public IAchievementQueue {
public:
    void Push(int32_t number) override { AchievementManager::GetInstance().Push(number); }
};

// Text looked up for the save record's language.
bool SaveLanguageIsChineseOrKorean()
{
    // Asked anew for each query, so the answer follows the record's language. While there is no
    // save manager the answer is false.
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    return save && save->IsChineseOrKoreanLanguage();
}

// Owns every adapter object that GAME_InstallServices registers by address. An adapter added here
// also needs its setter call there and the matching null call in GAME_UninstallServices.
struct Links {
    QX_ConfigSettingsWriter configWriter;
    AchievementQueueLink achievements;
    GAME_KeyControllerAccess keyControllers;
    GameInputServices inputServices;
    SoundFrontEndVolumeControl volumes;
    PlayerListBindingLink playerLists;
    RendererCameraLink cameras;
};

// Built on the first call and kept until the program exits. Later calls return the same object, so
// installing again registers the same addresses.
Links& GetLinks()
{
    static Links links;
    return links;
}

} // namespace

int32_t GAME_ReadSaveRecordWord(uint32_t offset)
{
    // GetRecordWord takes a signed offset, so larger values must be stopped before the cast:
    // 4294967295 would otherwise turn into -1. Offsets up to INT32_MAX are passed on unchanged.
    if (offset > uint32_t(INT32_MAX))
        return 0;
    return GetRecordWord(*GetSystemData(), int32_t(offset));
}

void GAME_InstallServices()
{
    Links& links = GetLinks();
    // The setters receive addresses inside the static Links object, which is why a local object
    // could not be used here.
    SetConfigSettingsWriter(&links.configWriter);
    SetKeyControllerAccess(&links.keyControllers);
    GAME_SetInputServices(&links.inputServices);
    SetSoundVolumeControl(&links.volumes);
    // This reader is a plain function and needs no object kept alive; the same goes for the
    // message request, language query and effect drawer below.
    SetSoundSaveRecordReader(&GAME_ReadSaveRecordWord);
    NetworkBattleWork::InstallRecordServices();
    SetAchievementQueue(&links.achievements);
    SetPlayerListBinding(&links.playerLists);
    SetCameraAndTexturePoolAccess(&links.cameras);
    // The story engine's services come from their own accessor and are not part of Links.
    advlib::SetAdvGameServices(&GetStoryEngineServices());
    QX_SetSystemMessageRequest(&SetSlideMessage);
    QX_SetTextLanguageQuery(&SaveLanguageIsChineseOrKorean);
    SetEffectDrawFunction(&DrawAttachedTextEffect);
    InstallConsumerLayer();
    // Functions that take a flag work both ways: true installs here, and the same function with
    // false removes in GAME_UninstallServices.
    InstallClubRoomSeams(true);
    InstallMessageWindowSeams(true);
    GAME_InstallEventScripts(true);
    Scene::Common::UI::InstallInputGuideGlyphs();
    SetKeyConfigPageMaker(&Scene::Options::MakeKeyConfigPopupPage);
    InstallStaticWindows(true);
    // An installer without a flag cannot be undone by calling it again. The teardown clears this
    // scene by its id instead, with RegisterScene(kSceneUITest, nullptr).
    InstallUITestScene();
    InstallDummyMainMenuScene();
    InstallDummyAdvMenuScene();
    InstallMainMenuEXScene();
    InstallLobbyScene();
    InstallLobby3DScene();
    InstallStaffRollScene();
    InstallGalleryScene();
    RegisterTitleScenes(true);
    InstallVantoMainMenuScene();
    InstallHelpScene(true);
    InstallStoryScenes(true);
    InstallAdvMenuScene(true);
    InstallLocalMatchMenuScene();
    InstallOnlineMatchScene();
    InstallTeamSelectScene();
    InstallOptionScene();
    InstallProfileScene();
    InstallShopScene();
    InstallClubRoomScene();
    InstallFerroluneMenuScene();
    InstallInterimResultScene(true);
    InstallVantoResultScene(true);
    InstallEyecatchScene(true);
    InstallSurvivalScene(true);
    InstallVantoCharSelectScene(true);
    InstallReadyForRaceScene(true);
    RegisterWarningScene(true);
    RegisterMainGameScene();
    // Each of these six groups of stage object kinds has an Unregister partner, called in the same
    // order at the end of GAME_UninstallServices.
    RegisterRunStageObjectKinds();
    RegisterBasketGimmickKinds();
    RegisterDidazStageObjectKinds();
    RegisterKivtanStageObjectKinds();
    RegisterBasketStageObjectKinds();
    RegisterStageGimmickKinds();
}

void GAME_UninstallServices()
{
    // Null takes the adapter out of use but does not destroy it: the Links object lives on, so
    // GAME_InstallServices can be called again afterwards.
    SetConfigSettingsWriter(nullptr);
    SetKeyControllerAccess(nullptr);
    GAME_SetInputServices(nullptr);
    SetSoundVolumeControl(nullptr);
    SetSoundSaveRecordReader(nullptr);
    SetNetworkBattleWorkInfo(nullptr);
    SetAchievementQueue(nullptr);
    SetPlayerListBinding(nullptr);
    SetCameraAndTexturePoolAccess(nullptr);
    advlib::SetAdvGameServices(nullptr);
    QX_SetSystemMessageRequest(nullptr);
    QX_SetTextLanguageQuery(nullptr);
    SetEffectDrawFunction(nullptr);
    UninstallConsumerLayer();
    InstallClubRoomSeams(false);
    InstallMessageWindowSeams(false);
    GAME_InstallEventScripts(false);
    Scene::Common::UI::UninstallInputGuideGlyphs();
    SetKeyConfigPageMaker(nullptr);
    InstallStaticWindows(false);
    // A null maker is registered under the scene's id, in place of the one its installer supplied.
    RegisterScene(kSceneUITest, nullptr);
    RegisterScene(kSceneDummyMainMenu, nullptr);
    RegisterScene(kSceneDummyAdvMenu, nullptr);
    RegisterScene(kSceneMainMenuEX, nullptr);
    RegisterScene(kSceneStaffRoll, nullptr);
    RegisterScene(kSceneGallery, nullptr);
    RegisterWarningScene(false);
    RegisterTitleScenes(false);
    RegisterScene(kSceneVantoMainMenu, nullptr);
    InstallHelpScene(false);
    InstallStoryScenes(false);
    InstallAdvMenuScene(false);
    RegisterScene(kSceneLocalMatchMenu, nullptr);
    RegisterScene(kSceneTeamSelect, nullptr);
    RegisterScene(kSceneFerroluneMenu, nullptr);
    InstallInterimResultScene(false);
    InstallVantoResultScene(false);
    InstallEyecatchScene(false);
    InstallSurvivalScene(false);
    InstallVantoCharSelectScene(false);
    InstallReadyForRaceScene(false);
    RegisterScene(kSceneMainGame, nullptr);
    SetResultMenuMaker(nullptr);
    UnregisterRunStageObjectKinds();
    UnregisterBasketGimmickKinds();
    UnregisterDidazStageObjectKinds();
    UnregisterKivtanStageObjectKinds();
    UnregisterBasketStageObjectKinds();
    UnregisterStageGimmickKinds();
}
