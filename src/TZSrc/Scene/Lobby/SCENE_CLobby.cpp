/*
 * Runs the lobby scene from loading its archives to choosing what follows. Load queues the
 * archives into fixed buffer slots, WaitLoad polls until they have arrived, Initialize registers
 * images, script and models out of those slots, Main runs the frames and Exit ends the scene. A
 * phase hands over with NextPhase, so each can rely on the work of the one before. The slot number
 * is the link between the phases: it is chosen in ArchivesFor and used again to find the bytes.
 * The game state itself lives in the shared LobbyWork, which Initialize starts and Main steps.
 */
#include "TZSrc/Scene/Lobby/SCENE_CLobby.h"

#include <cstdio>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Model/ModelPackLoader.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/ClubRoom/CWorldMapWindow.h"
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/PresetPhraseWindow.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Lobby/LobbyDrawing.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"
#include "TZSrc/Scene/Lobby/Lobby_CBase.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Scene/SceneArchives.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace rm = Scene::Common::ResourceManagement;

namespace {

constexpr uint32_t kClearFront = 0x1000000;
constexpr int32_t kFlagSceneStarted = 1;
constexpr int32_t kLeaveFadeFrames = 10;
constexpr int32_t kPalettesPerCharacter = 4;
constexpr float kPhraseWindowX = 0.0f, kPhraseWindowY = 32.0f;

// RoomNameFor picks from five consecutive entries beginning at kFirstRoom, so the other names are
// not reached through it.
constexpr const char* kRooms[SCENE_CLobby::kRoomNames] = {"l0", "l1", "l2", "l3", "l4", "l5",
                                                              "l6", "l7", "l8", "l9", "l10"};

// The loaded archive of a slot; false after reporting when it is no package.
bool OpenSlot(int32_t slot, const char* archiveName, QX_CPackage* out)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    const uint8_t* bytes = buffers.GetBuffer(uint32_t(slot));
    // Preset because a null buffer skips Open, which would otherwise be the one to fill in the
    // reason for the report.
    std::string why = "the archive was not loaded";
    if (!bytes || !out->Open(bytes, size_t(buffers.GetSize(uint32_t(slot))), archiveName, &why))
        return ReportBrokenArchive(archiveName, "package", why);
    return true;
}

// Every image of a package as a static texture list of its own, registered by its name.
void RegisterAll(const QX_CPackage& images, int32_t highResolution)
{
    for (uint32_t i = 0; i < images.GetFileNum(); ++i) {
        const char* name = images.GetFileName(i);
        const int32_t handle =
            rm::CreateStaticImageList(name, images.GetFileData(i), images.GetFileSize(i), false, highResolution);
        // An image that gives a negative handle is skipped, and the rest of the package is still
        // registered.
        if (handle >= 0)
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    }
}

// The images of an inner package of the slot's archive (by name, or the archive's entry 0
// when `inner` is null). A package the archive does not hold registers nothing; a broken
// one is reported (the scene then ends through the file-error path).
bool RegisterImages(int32_t slot, const char* archiveName, const char* inner, int32_t highResolution)
{
    QX_CPackage archive, images;
    if (!OpenSlot(slot, archiveName, &archive))
        return false;
    std::string why;
    // Absent and broken are told apart only when opening by name. With a null `inner`, any failure
    // to open entry 0 is reported as broken.
    if (inner) {
        switch (rm::OpenPackageEntry(archive, inner, &images, &why)) {
        case rm::EntryOpen::kOpened: break;
        case rm::EntryOpen::kAbsent: return true;
        case rm::EntryOpen::kBroken: return ReportBrokenArchive(archiveName, inner, why);
        }
    } else if (!rm::OpenPackageEntryAt(archive, 0, &images, &why)) {
        return ReportBrokenArchive(archiveName, "entry 0", why);
    }
    RegisterAll(images, highResolution);
    return true;
}

} // namespace

const char* SCENE_CLobby::RoomNameFor(int32_t worldMapIndex)
{
    // The remainder is taken twice because % keeps the sign of a negative index: -1 % 5 is -1,
    // plus 5 is 4, so -1 picks kFirstRoom + 4. An index of 7 picks kFirstRoom + 2.
    return kRooms[kFirstRoom + ((worldMapIndex % 5) + 5) % 5];
}

void SCENE_CLobby::ArchivesFor(const char* language, int32_t lobbyNumber, int32_t worldMapIndex,
                               Archive (&out)[kArchiveCount])
{
    // A null language becomes an empty string, since a std::string must not be built from a null
    // pointer.
    const std::string lang = language ? language : "";
    const std::string room = RoomNameFor(worldMapIndex);
    char lobby[16];
    // The lobby number counts from zero but the file names count from one, padded to three digits:
    // lobby 0 uses lobby_simg_bg001.pac and lobby 11 uses lobby_simg_bg012.pac.
    std::snprintf(lobby, sizeof lobby, "%03d", lobbyNumber + 1);
    // The order of the rows is the order in which Load queues the archives. Afterwards an archive
    // is identified by its slot and not by its place in the table.
    const Archive table[kArchiveCount] = {
        {kSlotPlayerIcons, "ETC/player_icon_allin_000.pac"},
        {kSlotNetworkImages, "ETC/network_simg.pac"},
        {kSlotNetworkLanguageImages, "ETC/network_simg_" + lang + ".pac"},
        {kSlotBackground, std::string("ETC/lobby_simg_bg") + lobby + ".pac"},
        {kSlotRoomObjects, "Lobbyobj/" + lang + "/lobbyobj_my.pac"},
        {kSlotRoomModels, "lobbybg/lobbybg_" + room + ".pac"},
        {kSlotRoomModelImages, "lobbybg/lobbybg_" + room + "_img.pac"},
        {kSlotFloorWallModels, "lobbybg/lobbybg_floor_wall_" + room + ".pac"},
        {kSlotFloorWallImages, "lobbybg/lobbybg_floor_wall_" + room + "_img.pac"},
        {kSlotCharacterIcons, "common/cmn_ch_ic.pac"},
        {kSlotDecals, "ETC/network_decal.pac"},
        {kSlotLobbyImages, "ETC/lobby_simg.pac"},
        {kSlotLobbyObjects, "ETC/lobby_obj.pac"},
        {kSlotAvatars, "ETC/lobby_avatar.pac"},
    };
    for (int32_t i = 0; i < kArchiveCount; ++i)
        out[i] = table[i];
}

// Returns how many pose images were registered. An unreadable archive and a missing inner package
// both give 0, so the count alone does not tell them apart; only the broken cases are reported.
int32_t SCENE_CLobby::LoadAvatarImages(const void* bytes, size_t size, const char* archiveName)
{
    QX_CPackage archive, palettes, images;
    std::string why;
    if (!bytes || !archive.Open(bytes, size, archiveName, &why)) {
        ReportBrokenArchive(archiveName, "package", why);
        return 0;
    }
    for (const char* inner : {"paldata_fhd_hds.pac", "palimg_fhd_hds.pac"}) {
        // The fourth letter tells the two names apart: "paldata" has 'd' there and "palimg" has
        // 'i'. A renamed or added package has to keep this test working.
        QX_CPackage& out = inner[3] == 'd' ? palettes : images;
        switch (rm::OpenPackageEntry(archive, inner, &out, &why)) {
        case rm::EntryOpen::kOpened: break;
        // Palettes and images are both needed, so if either package is absent nothing is
        // registered, and no error is raised.
        case rm::EntryOpen::kAbsent: return 0;
        case rm::EntryOpen::kBroken: ReportBrokenArchive(archiveName, inner, why); return 0;
        }
    }
    int32_t registered = 0;
    for (int32_t c = 0; c < GetLobbyAvatarCharaCount(); ++c) {
        const char* code = GetLobbyAvatarCharaCode(c);
        // The code is pasted into file names below, so an entry that fails the check is dropped
        // before any name is built.
        if (!IsValidLegacyAvatarCode(code))
            continue;
        // 1. The character's four colour variants as one palette list.
        char name[64];
        std::snprintf(name, sizeof name, "pal_%s00.hpl", code);
        const QX_CPackage::SearchResult first = palettes.SearchFile(name);
        // Without its 00 palette a character gets no poses at all, even if the images are there.
        if (!first.found)
            continue;
        TextureHandleList list;
        if (!list.InitPaletteList(kPalettesPerCharacter))
            continue;
        // Only the first palette is looked up by name; the others are taken by position, so a
        // character's variants must lie next to each other in the package. A first index of 8
        // takes entries 8 to 11, and the file count cuts the run short at the end of the package.
        for (uint32_t i = first.index; i < first.index + kPalettesPerCharacter && i < palettes.GetFileNum(); ++i)
            list.AddPalette(palettes.GetFileName(i), palettes.GetFileData(i), palettes.GetFileSize(i), 1);
        list.CreateTextures();
        // Passed with each pose registered below, so all poses of a character share one set of
        // colours.
        const int32_t paletteList = list.GetPaletteListHandle();
        // 2-3. Each pose present, drawn with that palette list.
        for (int32_t pose = 0; pose < kLobbyAvatarPoseCount; ++pose) {
            std::snprintf(name, sizeof name, "lobbyav_%s_%s.hip", code, GetLobbyAvatarPoseName(pose));
            const QX_CPackage::SearchResult found = images.SearchFile(name);
            // A missing pose is no error: it is left out and does not count towards the result.
            if (!found.found)
                continue;
            const int32_t handle = rm::CreateStaticImageList(name, images.GetFileData(found.index),
                                                             images.GetFileSize(found.index), false, 1);
            if (handle < 0)
                continue;
            GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, paletteList, 0);
            ++registered;
        }
    }
    return registered;
}

SCENE_CLobby::SCENE_CLobby() { m_name = "SCENE_CLobby"; }

SCENE_CLobby::~SCENE_CLobby()
{
    // When the scene ends through Main, LobbyWork::Leave has already run, so it must tolerate a
    // second call. The call here covers a scene destroyed in another phase.
    m_loads.ReleaseScene();
    GetLobbyWork().Leave();
}

void SCENE_CLobby::Load()
{
    GetGameState()->sceneId = kSceneLobby;
    MarkSceneResourceLevel();
    Archive archives[kArchiveCount];
    const char* language = CSaveDataManager::GetInstance()->GetLanguageCodeOf(-1);
    // Lobby number and map index are read once, here, so the room's archives stay the same for the
    // life of this scene object even if the selection changes later.
    const int32_t lobby = NetworkFlow::GetInstance().lobbyNumber;
    const int32_t map = CWorldMapWindow::GetInstance().GetSelectedIndex();
    ArchivesFor(language, lobby, map, archives);
    std::fprintf(stderr, "lobby: room %s of lobby %03d\n", RoomNameFor(map), lobby + 1);
    // A missing archive leaves the error word set: the next load guard ends the scene.
    for (const Archive& a : archives)
        if (!m_loads.Queue(a.path, a.slot))
            std::fprintf(stderr, "lobby: data/%s cannot be read\n", a.path.c_str());
    // The phase advances even when an archive could not be queued, and the loop above still queues
    // the remaining ones.
    NextPhase();
}

void SCENE_CLobby::WaitLoad()
{
    // Until Poll reports completion the phase does not change, so the check is simply repeated on
    // the next call.
    if (m_loads.Poll()) {
        QX_CFileRequestManager::GetInstance().ClearAll();
        std::fprintf(stderr, "lobby: archives loaded\n");
        NextPhase();
    }
}

void SCENE_CLobby::Initialize()
{
    FadeAllBgmVolume(100, 0);
    // Images.
    RegisterImages(kSlotLobbyImages, "data/ETC/lobby_simg.pac", "fullimg.pac", 0);
    // The results are not tested here: a broken package has already been reported inside
    // RegisterImages, and one the archive lacks counts as success. The last argument is 1 for the
    // fhd packages and 0 for fullimg.pac.
    RegisterImages(kSlotLobbyImages, "data/ETC/lobby_simg.pac", "fhd_ads.pac", 1);
    RegisterImages(kSlotLobbyImages, "data/ETC/lobby_simg.pac", "fhd_hds.pac", 1);
    RegisterImages(kSlotNetworkImages, "data/ETC/network_simg.pac", "fullimg.pac", 0);
    RegisterImages(kSlotNetworkImages, "data/ETC/network_simg.pac", "fhd_hds.pac", 1);
    RegisterImages(kSlotNetworkImages, "data/ETC/network_simg.pac", "fhd_ads.pac", 1);
    // The path is only a label for error reports. The bytes come from the slot, so the language
    // need not be filled in.
    RegisterImages(kSlotNetworkLanguageImages, "data/ETC/network_simg_<language>.pac", "fhd_hds.pac", 1);
    RegisterImages(kSlotBackground, "data/ETC/lobby_simg_bg.pac", nullptr, 0);
    // The avatars.
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The images above and these avatars are registered before the script is attached, so their
    // names are already known when its objects ask for them through SetImage.
    const int32_t poses = LoadAvatarImages(buffers.GetBuffer(kSlotAvatars), size_t(buffers.GetSize(kSlotAvatars)),
                                           "data/ETC/lobby_avatar.pac");
    // The script and its layouts.
    AttachSceneObjects(buffers.GetBuffer(kSlotLobbyObjects), uint32_t(buffers.GetSize(kSlotLobbyObjects)),
                       "data/ETC/lobby_obj.pac");
    // The room's model packs.
    QX_CPackage packs[2], textures[2];
    // Index 0 is the room and index 1 the floor and walls in both arrays, and the two must stay
    // aligned. The && chain stops at the first archive that fails to open, and then no model pack
    // is loaded at all.
    if (OpenSlot(kSlotRoomModels, "data/lobbybg (room models)", &packs[0]) &&
        OpenSlot(kSlotFloorWallModels, "data/lobbybg (floor and wall models)", &packs[1]) &&
        OpenSlot(kSlotRoomModelImages, "data/lobbybg (room images)", &textures[0]) &&
        OpenSlot(kSlotFloorWallImages, "data/lobbybg (floor and wall images)", &textures[1]))
        LoadModelObjectPack(packs, textures, 2, 1);
    VertexBufferManager::GetInstance()->ResetAll();
    VertexBufferManager::GetInstance()->CommitAll();
    std::fprintf(stderr, "lobby: %d avatar images\n", poses);
    // Has to happen before the phase changes, since Main steps this work at the start of its first
    // frame.
    GetLobbyWork().Start();
    NetworkFlow::PushRequest(NetworkFlow::kRequestLobbyStart);
    NextPhase();
}

void SCENE_CLobby::Main()
{
    LobbyWork& work = GetLobbyWork();
    // The lobby state is stepped before the objects so that they update and draw from this frame's
    // values. The result is held until the end, which means the frame in which the player leaves
    // is still drawn in full.
    const int32_t leave = work.Step();
    lobby_draw::GetNameCache().Tick();
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    objects.UpdateObjects(0);
    UpdateParticles();
    ClearScreen(0, 0.0f, 0, kClearFront);
    objects.DrawObjects(0);
    DrawParticles();
    PresetPhraseWindow::GetInstance().Draw(kPhraseWindowX, kPhraseWindowY);
    if (leave) {
        FadeOut(kLeaveFadeFrames);
        // Clears bit 0 alone and keeps the other flags: a value of 5 becomes 4.
        GetGameState()->flags &= ~kFlagSceneStarted;
        // Comes after the drawing above, because the objects read their data from this work.
        work.Leave();
        NextPhase();
    }
}

void SCENE_CLobby::Exit()
{
    // nextScene is written only in the else branch; for an online battle it is left untouched
    // here. Each branch also settles the return flag, so a value from an earlier visit does not
    // carry over.
    if (IsOnlineBattle()) {
        // The online flow chooses what follows; the lobby keeps the player's place.
        SetLobbyReturnFlag();
        std::fprintf(stderr, "lobby: an online battle takes over\n");
    } else {
        ClearLobbyReturnFlag();
        GetGameState()->nextScene = kSceneMainMenuEX;
        std::fprintf(stderr, "lobby: leaving for scene %d\n", int(kSceneMainMenuEX));
    }
    StopSceneSounds(0);
    StopBgm();
    // Exit is the last phase, so it sets the kill state in place of calling NextPhase.
    state = STATE_KILL;
}

void InstallLobbyScene()
{
    // The factory makes a new scene object each time it is called, while the script body is the
    // single static instance, so whatever the body holds persists between visits. The cast gives
    // the lambda its QX_TaskNode* return type.
    RegisterScene(kSceneLobby, [] { return static_cast<QX_TaskNode*>(new SCENE_CLobby); }, &GetLobbyBody());
}
