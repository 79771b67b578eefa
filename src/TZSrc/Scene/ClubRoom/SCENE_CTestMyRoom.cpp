/*
 * Runs one club room visit as a scene task. Load picks the room and queues its files, WaitLoad
 * holds until they are in and the catalogue parses, Initialize builds models, textures, sound and
 * helpers, Main runs the frames, and Exit names the next scene. NextPhase moves between them, so a
 * phase that returns without calling it stays where it is. The ClubRoomWork singleton is the
 * shared centre: it borrows raw pointers to the switches, footer and popups that this scene owns.
 * Cleanup of the visit's resources is left to the destructor.
 */
#include "TZSrc/Scene/ClubRoom/SCENE_CTestMyRoom.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/ResourceTable.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomSwitch.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomMusicList.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/ClubRoom/FurniturePaletteImages.h"
#include "TZSrc/ClubRoom/FurnitureTextureCache.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/ClubRoom/ClubRoomLoadList.h"
#include "TZSrc/Scene/ClubRoom/ClubRoomScenePopups.h"
#include "TZSrc/Scene/ClubRoom/MyRoomTest_CBase.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/VantoMainMenu/MainMenuController.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/game_MenuFooter.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr int32_t kSceneMainMenu = 7;
constexpr int32_t kMusicSoundSlot = 5;
constexpr const char* kEntryPoint = "MyRoomTestEntryPoint0";
// The clear at the front of the draw list.
constexpr uint32_t kClearFront = 0x1000000;

bool Loaded(int32_t slot) { return FileBufferTable::GetInstance().GetBuffer(uint32_t(slot)) != nullptr; }

// False for an empty slot as well as for bytes that are not a package; the reason text is dropped,
// so callers report failures themselves.
bool OpenSlot(int32_t slot, const char* name, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    std::string why;
    return bytes != nullptr && out->Open(bytes, size_t(buffers.GetSize(uint32_t(slot))), name, &why);
}

// Each image of an inner package of the slot's archive, registered by its name.
int32_t LoadPackageTextures(const char* entryName, int32_t slot, int32_t format)
{
    QX_CPackage outer, inner;
    if (!OpenSlot(slot, entryName, &outer) ||
        rm::OpenPackageEntry(outer, entryName, &inner, nullptr) != rm::EntryOpen::kOpened)
        return 0;
    int32_t made = 0;
    for (uint32_t i = 0; i < inner.GetFileNum(); ++i) {
        // The format picks the last two arguments: 0 passes false and 1, 1 passes false and 0, 2
        // passes true and 0.
        const int32_t list = rm::CreateStaticImageList(inner.GetFileName(i), inner.GetFileData(i),
                                                       uint32_t(inner.GetFileSize(i)), format == 2, format == 0 ? 1 : 0);
        // One image that fails is skipped without stopping the others.
        if (list < 0)
            continue;
        GAME_CETCManager::GetInstance().RegistTexture(inner.GetFileName(i), list, 0, -1, 0);
        ++made;
    }
    return made;
}

void ReadParameters()
{
    QX_CPackage package;
    if (!OpenSlot(kClubRoomParamFileSlot, "data/clubroom/param.pac", &package)) {
        std::fprintf(stderr, "clubroom: data/clubroom/param.pac is missing; the characters take their defaults\n");
        return;
    }
    ClubRoomMasterData& master = ClubRoomMasterData::GetInstance();
    // Gives a view into the package's data, not a copy, so it must be used while the package is
    // alive. A file that is absent and one that is empty both come back empty and are skipped.
    auto text = [&package](const char* name) {
        const QX_CPackage::SearchResult e = package.SearchFile(name);
        return e.found ? std::string_view(reinterpret_cast<const char*>(package.GetFileData(e.index)),
                                          package.GetFileSize(e.index))
                       : std::string_view();
    };
    if (const std::string_view t = text("ReactionFurnitures.json"); !t.empty())
        master.LoadReactionFurnitures(t);
    if (const std::string_view t = text("BaseSettings.json"); !t.empty())
        master.LoadBaseSettings(t);
    // Runs even when both JSON files were absent, but not when the package itself could not be
    // opened.
    master.LoadCommonEmoteVoices();
}

void SetUpCamera()
{
    // The stored view is the main camera's: only the 3D lobby set it before, and a camera
    // never given one sits at the origin looking along y, edge-on to the room's plane.
    GetGameState()->ResetMainCamera();
    QX_CCamera* camera = CameraManager::GetInstance()->GetCamera(0);
    if (camera == nullptr)
        return;
    // Takes over the stored view that the reset above has just filled in, so the reset has to come
    // first.
    std::memcpy(camera->eye, camera->storedEye, sizeof camera->eye);
    std::memcpy(camera->up, camera->storedUp, sizeof camera->up);
    std::memcpy(camera->target, camera->storedTarget, sizeof camera->target);
    camera->Update();
    camera->orthoBlend = 1.0f;
    camera->viewHeight = 788.0f;
    // The height is fixed and the width follows the aspect: at 16:9 it is about 1401. These values
    // and the new target are set after Update, so that call still worked with the stored view.
    camera->viewWidth = camera->aspect * 788.0f;
    camera->target[0] = 0.0f;
    camera->target[1] = 2.0f;
    camera->target[2] = 0.0f;
}

} // namespace

SCENE_CTestMyRoom::SCENE_CTestMyRoom() = default;

// The order matters. A music read still under way is cancelled first, because it writes into a
// file buffer. The room work is released while the switches, footer and popups it points to still
// exist, as members are destroyed only after this body. The body and the cache outlive the scene,
// so they must forget this visit's objects here.
SCENE_CTestMyRoom::~SCENE_CTestMyRoom()
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    if (m_musicRequest >= 0)
        ring.Cancel(m_musicRequest);
    ClubRoomWork::GetInstance().Release();
    GetMyRoomBody().ResetRoom();
    FurnitureTextureCache::GetInstance().Reset();
    FurnitureTextureCache::GetInstance().ReleaseTextures();
    if (m_characters)
        m_characters->Release();
    m_characters.reset();
    m_loads.ReleaseScene();
}

void SCENE_CTestMyRoom::Load()
{
    GetGameState()->sceneId = kSceneTestMyRoom;
    // Set before the first resource of the visit is created.
    MarkSceneResourceLevel();
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    work.CreateResources();
    SystemData& record = *CSaveDataManager::GetInstance()->GetSystemData();
    ClubRoomSelection& selection = GetClubRoomSelection();
    // Asking for the index uses up the handed room, so the result is kept in the selection and
    // read from there by the steps below.
    selection.currentRoom = SelectClubRoomLayoutIndex(selection, record);
    m_characters = std::make_unique<CClubRoomCharacterManager>();
    m_characters->Init();
    work.SwitchRoom(selection.currentRoom, 1);
    // The music id comes from the saved slot of the chosen room and must be set before the archive
    // name is asked for.
    work.bgmId = ReadRoomSlot(record, selection.currentRoom).bgmId;
    // The music of this load: entry 0 drawn once, here.
    m_musicSwitch = std::make_unique<Scene::ClubRoom::CClubRoomSwitch>(&work);
    m_musicSwitch->Setup(1);
    const std::string music = m_musicSwitch->GetMusicArchiveName(work.bgmId);
    const std::string language = CSaveDataManager::GetInstance()->GetLanguageCode();
    for (const ClubRoomLoadEntry& e : MakeClubRoomLoadList("mybg", language, music)) {
        const std::string path = "data/" + e.path;
        const int64_t size = ContentFileSize(path.c_str());
        if (size <= 0) {
            // The catalogue and the script are needed; anything else leaves its slot empty.
            if (e.slot == kClubRoomCatalogueSlot || e.slot == kClubRoomObjectSlot) {
                std::fprintf(stderr, "clubroom: %s is missing\n", path.c_str());
                // Returns without NextPhase, so the scene does not go on to wait for files; the
                // file error is what reports the failure.
                QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_OPEN);
                return;
            }
            std::fprintf(stderr, "clubroom: %s is missing; its slot stays empty\n", path.c_str());
            continue;
        }
        if (e.musicBuffer) {
            FileBufferTable& buffers = FileBufferTable::GetInstance();
            const int32_t capacity = GetBgmBufferSize();
            // The tests run in this order: a file larger than the buffer allocates nothing, and a
            // failed allocation requests no read. The buffer gets the fixed music capacity instead
            // of the file's size.
            if (size > capacity || !buffers.Alloc(uint32_t(e.slot), capacity) ||
                !QX_CFileRequestManager::GetInstance().RequestRead(buffers.GetBuffer(uint32_t(e.slot)), path.c_str(), 0,
                                                                   uint32_t(size), 0, &m_musicRequest)) {
                // Marks that no read is pending, so WaitLoad does not wait for music and the
                // destructor has nothing to cancel.
                m_musicRequest = -1;
                std::fprintf(stderr, "clubroom: %s could not be read; the room stays silent\n", path.c_str());
            }
            m_musicPath = path;
            // Music is read through its own request and stays out of the load queue, which is why
            // WaitLoad checks it separately.
            continue;
        }
        m_loads.Queue(e.path, e.slot);
    }
    NextPhase();
}

// Called again until everything is in; each check returns early and the next call starts over from
// the top.
void SCENE_CTestMyRoom::WaitLoad()
{
    if (!m_loads.Poll())
        return;
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    if (m_musicRequest >= 0) {
        if (!ring.IsDone(m_musicRequest))
            return;
        ring.Release(m_musicRequest);
        // Forgotten once released, so neither a later call nor the destructor touches the request
        // again.
        m_musicRequest = -1;
    }
    if (!ClubRoomWork::GetInstance().AreAllFilesLoaded())
        return;
    // Parsed only when all reads are finished, since it works on the catalogue's file buffer. A
    // failure sets the file error and the phase does not advance.
    if (!ClubRoomMasterData::GetInstance().LoadCatalogue(uint32_t(kClubRoomCatalogueSlot))) {
        std::fprintf(stderr, "clubroom: data/clubroom/database.pac holds no usable catalogue\n");
        ring.SetFileError(QX_FILEERR_BROKEN);
        return;
    }
    NextPhase();
}

// Works in two steps. The first call builds everything and sets m_initStep to 1; that call and the
// following ones then update objects and characters until all characters are ready, and only then
// is the room entered and faded in.
void SCENE_CTestMyRoom::Initialize()
{
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    if (m_initStep == 0) {
        SetUpCamera();
        // The floor and wall packages register their kinds' images in the cache's tables as
        // they load, so a tile or the walls can show the kind the room gives them. Tables of
        // an earlier visit name images freed with it: fresh ones are made.
        FurnitureTextureCache& cache = FurnitureTextureCache::GetInstance();
        cache.Reset();
        cache.ReleaseTextures();
        cache.GetFloorTextures();
        cache.GetWallTextures();
        // The models: floor, wall, grid and background with their images.
        const int32_t packs[4][2] = {{kClubRoomBackgroundSlot, kClubRoomBackgroundImageSlot},
                                     {kClubRoomWallModelSlot, kClubRoomWallModelImageSlot},
                                     {kClubRoomFloorModelSlot, kClubRoomFloorModelImageSlot},
                                     {kClubRoomGridModelSlot, kClubRoomGridModelImageSlot}};
        QX_CPackage models[4], images[4];
        int32_t count = 0;
        // The count rises only when both archives of a pair open, which keeps models and images
        // matched and without gaps. If the wall's images are missing, the background stays at 0,
        // the floor takes 1, the grid 2, and count is 3.
        for (const auto& p : packs)
            if (OpenSlot(p[0], "club room models", &models[count]) && OpenSlot(p[1], "club room model images", &images[count]))
                ++count;
        if (count > 0)
            LoadModelObjectPack(models, images, count, 1);
        // The models built their geometry into the vertex buffers as they loaded: it is kept
        // for the visit, else each frame's end rewinds over it and the frame's sprites write
        // in its place (the room's parts then drew whatever was left there, or nothing).
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        LoadPackageTextures("fhd_ads.pac", kClubRoomMainMenuImageSlot, 0);
        LoadPackageTextures("hd_hds.pac", kClubRoomItemImageSlot, 0);
        LoadPackageTextures("ddsimg.pac", kClubRoomItemImageSlot, 2);
        LoadPackageTextures("ddsimg.pac", kClubRoomBgImageSlot, 2);
        LoadPackageTextures("fhd_hds.pac", kClubRoomImageSlot, 0);
        // The plates and the editor's widgets, drawn at their own size.
        LoadPackageTextures("fullimg.pac", kClubRoomImageSlot, 1);
        LoadPackageTextures("fhd_ads.pac", kClubRoomImageSlot, 0);
        LoadPackageTextures("fhd_ads.pac", kClubRoomLanguageImageSlot, 0);
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        if (Loaded(kClubRoomFurnitureImageSlot))
            RegisterFurniturePaletteImages(buffers.GetBuffer(uint32_t(kClubRoomFurnitureImageSlot)),
                                           size_t(buffers.GetSize(uint32_t(kClubRoomFurnitureImageSlot))),
                                           "data/ETC/clubroom_f_simg.pac");
        LoadPackageTextures("ddsimg.pac", kClubRoomBackgroundPictureSlot, 2);
        if (Loaded(kClubRoomActionSlot))
            m_characters->LoadCommonActions(kClubRoomActionSlot);
        ReadParameters();
        work.InitRoom(0);
        // The work gets plain pointers from here on; the scene keeps ownership. All of them are
        // set before EnterRoom is called below.
        work.roomBody = &GetMyRoomBody();
        work.musicSwitch = m_musicSwitch.get();
        // A second switch on the same work, set up with 0, while the one made in Load was set up
        // with 1 and handles the music.
        m_roomSwitch = std::make_unique<Scene::ClubRoom::CClubRoomSwitch>(&work);
        m_roomSwitch->Setup(0);
        work.roomSwitch = m_roomSwitch.get();
        m_footer = std::make_unique<Scene::Common::UI::game_MenuFooter>();
        m_footer->Initialize(1, nullptr, nullptr);
        m_footer->SetGuideCharacterVisible(false);
        work.footer = m_footer.get();
        m_popups = std::make_unique<ClubRoomScenePopups>();
        work.questions = m_popups.get();
        work.LoadCharacterVoices();
        QX_CPackage music;
        // When the music did not arrive, the slot does not open and the sound slot is left alone;
        // the visit goes on.
        if (OpenSlot(kClubRoomMusicSlot, m_musicPath.c_str(), &music))
            SetupSoundSlot(kMusicSoundSlot, &music, 1, 1);
        // The scene script: a missing one ends the scene as a broken file.
        if (!AttachSceneObjects(buffers.GetBuffer(uint32_t(kClubRoomObjectSlot)),
                                uint32_t(buffers.GetSize(uint32_t(kClubRoomObjectSlot))), "data/ETC/myroomtest_obj.pac") ||
            GAME_CETCManager::GetInstance().CreateObjectByName(kEntryPoint, 0, 0) == nullptr) {
            std::fprintf(stderr, "clubroom: data/ETC/myroomtest_obj.pac holds no %s\n", kEntryPoint);
            QX_CFileRequestManager::GetInstance().SetFileError(QX_FILEERR_BROKEN);
            return;
        }
        m_initStep = 1;
    }
    // Runs on every call, including the one that built the scene, so the script can make the
    // room's parts while the characters are still loading.
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    m_characters->Update();
    if (!m_characters->AreAllReady())
        return;
    work.EnterRoom(1, 0);
    FadeInAll(30);
    int32_t bank = 0, cue = -1;
    PlayBgmById(0, &bank, &cue, 0, 100);
    // The level is set to 50 first and then raised to 100; the other way round the music would end
    // at 50.
    FadeBgmVolume(50, 0);
    FadeBgmVolume(100, 10);
    FadeAllBgmVolume(100, 0);
    m_leaving = false;
    m_nextScene = ClubRoomWork::kNone;
    NextPhase();
}

// One frame: popups, room work, footer, music and objects are updated first, then the screen is
// cleared and objects, the work's own drawing and particles follow in that order. Popups come
// before the work, so it sees this frame's answers.
void SCENE_CTestMyRoom::Main()
{
    ClubRoomWork& work = ClubRoomWork::GetInstance();
    m_popups->Update();
    work.Update();
    m_footer->Update();
    m_musicSwitch->PlayRoomMusicWhenLoaded();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    UpdateParticles();
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    work.Draw();
    DrawParticles();
    // A request is taken once: it is copied, cleared, and m_leaving blocks further ones. The room
    // keeps updating and drawing until the fade is over.
    if (!m_leaving && work.pendingRequest != ClubRoomWork::kNone) {
        m_leaving = true;
        ShowLoadingFade();
        m_nextScene = work.pendingRequest;
        work.pendingRequest = ClubRoomWork::kNone;
        // Going back to the main menu puts its cursor on the club room's entry.
        if (m_nextScene == kSceneMainMenu)
            Scene::VantoMainMenu::GetMainMenuController().GetCursor().SelectEntryById(kSceneTestMyRoom);
    }
    if (m_leaving && IsFadeFinished())
        NextPhase();
}

void SCENE_CTestMyRoom::Exit()
{
    m_loads.TakeBack();
    GameState* game = GetGameState();
    // Handed to the game state before m_nextScene is reset below.
    game->nextScene = m_nextScene;
    StopSceneSounds(0);
    StopBgm();
    std::fprintf(stderr, "clubroom: leaving for scene %d\n", int(m_nextScene));
    m_leaving = false;
    m_nextScene = ClubRoomWork::kNone;
    // Ends the task; the visit's room, character and texture resources are released in the
    // destructor.
    state = STATE_KILL;
}

void InstallClubRoomScene()
{
    // Registers a factory, so each visit gets a new scene object, together with the one lasting
    // body that runs the script's class commands.
    RegisterScene(kSceneTestMyRoom, [] { return static_cast<QX_TaskNode*>(new SCENE_CTestMyRoom); }, &GetMyRoomBody());
}
