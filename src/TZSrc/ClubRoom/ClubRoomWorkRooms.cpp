// The club room's rooms: the start and release of a room scene, entering a room, switching
// rooms with their characters, and the characters' files.
#include <algorithm>
#include <cstdio>
#include <string>

#include "TZSrc/ClubRoom/CClubRoomEditWidgets.h"
#include "TZSrc/ClubRoom/ClubRoomHeldObject.h"
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/File/QX_CFileRequestManager.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/CClubRoomCharacterManager.h"
#include "TZSrc/ClubRoom/CClubRoomHidableUI.h"
#include "TZSrc/ClubRoom/ClubRoomLayoutCheck.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/ClubRoomSetEffectFigure.h"
#include "TZSrc/ClubRoom/ClubRoomWork.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"

namespace {

constexpr float kFreeCursorX = 960.0f;
constexpr float kFreeCursorY = 560.0f;

// A code fit to name files: a filled row below 127.
const CharaRecord* CharacterRow(int32_t code)
{
    const CharaDataTable* table = GetCharaDataTable();
    // The range test comes first, so the table is never asked about a negative code or one from
    // kNoCharacter up.
    if (code < 0 || code >= ClubRoomWork::kNoCharacter || !table->IsCharaFilled(code))
        return nullptr;
    return table->GetRecord(code);
}

SystemData& Record() { return *CSaveDataManager::GetInstance()->GetSystemData(); }

// A view of bytes that belong to FileBufferTable: it holds good only until the slot is freed, and
// an empty view is null with size 0.
struct LoadedBuffer {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
};
// A slot of -1, which marks a file that was not loaded, gives the same empty view as a slot
// without a buffer, so callers need no test of their own.
LoadedBuffer Loaded(int32_t slot)
{
    const FileBufferTable& buffers = FileBufferTable::GetInstance();
    if (slot < 0 || buffers.GetBuffer(uint32_t(slot)) == nullptr)
        return {};
    return {static_cast<const uint8_t*>(buffers.GetBuffer(uint32_t(slot))), size_t(buffers.GetSize(uint32_t(slot)))};
}

} // namespace

// Takes the lowest free slot. The flags count from 0 while the returned id counts from
// kFirstCharacterSlot: with flags 0 and 1 taken, the next call returns kFirstCharacterSlot + 2.
// Only the number is reserved here; the memory behind it comes from FileBufferTable::Alloc in
// LoadCharacterResources. Returns -1 when every slot is taken.
int32_t ClubRoomWork::AllocateSlotId()
{
    for (int32_t i = 0; i < kCharacterSlotCount; ++i)
        if (slotTaken[i] == 0) {
            slotTaken[i] = 1;
            return kFirstCharacterSlot + i;
        }
    return -1;
}

// Ids outside the character range are ignored, so callers may pass -1 for a slot that was never
// filled, as the clean-up loops do. For a valid id the buffer and its flag go together, which lets
// AllocateSlotId hand the number out again.
void ClubRoomWork::FreeSlotId(int32_t slot)
{
    if (slot < kFirstCharacterSlot || slot >= kFirstCharacterSlot + kCharacterSlotCount)
        return;
    FileBufferTable::GetInstance().Free(uint32_t(slot));
    slotTaken[slot - kFirstCharacterSlot] = 0;
}

// Resets the bookkeeping only: no buffer is freed and no read is cancelled, so whatever is still
// held has to go through Release first. The -1 in fileRequests marks a free entry, which is what
// LoadCharacterResources searches for.
void ClubRoomWork::CreateResources()
{
    std::fill(std::begin(slotTaken), std::end(slotTaken), uint8_t(0));
    for (CharacterResources& r : resources)
        r = CharacterResources{};
    resourceCount = 0;
    std::fill(std::begin(fileRequests), std::end(fileRequests), -1);
}

void ClubRoomWork::Release()
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    // The reads are cancelled before the slots are freed below, since each queued read was given
    // the address of one of those buffers.
    for (int32_t& id : fileRequests) {
        if (id >= 0)
            ring.Cancel(id);
        id = -1;
    }
    for (CharacterResources& r : resources) {
        for (int32_t* slot : {&r.images, &r.actions, &r.palettes, &r.voices}) {
            FreeSlotId(*slot);
            *slot = -1;
        }
        r.code = 0;
    }
    resourceCount = 0;
    setEffect.reset();
    floorList.Init(false);
    wallList.Init(true);
    for (CLobbyObject& o : floorObjects)
        o.Init();
    for (CLobbyWallObject& o : wallObjects)
        o.Init();
    std::fill(std::begin(grid), std::end(grid), int16_t(-1));
    roomShown = 0;
    roomBody = nullptr;
    musicSwitch = nullptr;
    roomSwitch = nullptr;
    questions = nullptr;
    footer = nullptr;
    footerRevision = -1;
    editState = kStateStart;
    previousState = kStateStart;
    guideCount = 0;
    // The room's values back to the first ones: the next room scene starts from them.
    floorData = ClubRoomFloorData{};
    pendingFloorData = ClubRoomFloorData{};
    backgroundId = 1;
    wallKind = 2;
    bgmId = 1;
    roomSize = 1;
    leaveTargetState = kNoLeaveState;
    leaveNextState = kNoLeaveState;
    leaveKind = kNone;
    enteringCharacter = kNoCharacter;
    viewOriginX = 960;
    pendingRequest = kNone;
    lastPlacement = -1;
    lastPopupAnswer = -1;
    unsavedChanges = 0;
    objectUnderCursor = 0;
    stateFrames = 0;
    orderBase = -1;
    for (DrawOrder& o : orderTable)
        o = DrawOrder{};
    Scene::ClubRoom::ReleaseClubRoomEditWidgets();
    GetHeldObject().Reset();
    heldCategory = -1;
    newPiece = 0;
}

// Empties the room so that EnterRoom can fill it. Character files and their slots are left alone,
// but characterCount and characterLoaded are cleared, so LoadCharacterVoices has to run after this
// for them to be set again. A viewOnly of 1 also resets the member avatars, each taking its own
// index as character slot.
void ClubRoomWork::InitRoom(int32_t viewOnly)
{
    if (viewOnly == 1)
        for (int32_t i = 0; i < kMemberAvatars; ++i) {
            memberAvatars[i].Reset();
            memberAvatars[i].SetCharacterSlot(i);
        }
    for (CLobbyObject& o : floorObjects)
        o.Init();
    for (CLobbyWallObject& o : wallObjects)
        o.Init();
    floorList.Init(false);
    wallList.Init(true);
    wallKind = 2;
    roomSize = 1;
    std::fill(std::begin(grid), std::end(grid), int16_t(-1));
    masterData = &ClubRoomMasterData::GetInstance();
    ResetMenus();
    editState = kStateStart;
    previousState = kStateStart;
    roomShown = 0;
    cellCursor = ClubRoomCellCursor{};
    wallCursorSlot = 0;
    cursorScreenX = kFreeCursorX;
    cursorScreenY = kFreeCursorY;
    wallCursorMode = 0;
    framesHeld = 0;
    cursorSpeed = 1.0f;
    ownerEditing = 0;
    doorScreenX = doorScreenY = 0;
    entranceSkipped = 0;
    enteringCharacter = kNoCharacter;
    characterCount = 0;
    std::fill(std::begin(characterLoaded), std::end(characterLoaded), 0);
    entranceStep = 0;
    entranceCount = 0;
    framesSinceStop = 60;
    pendingRequest = kNone;
    unsavedChanges = 0;
    Scene::ClubRoom::GetClubRoomHideState() = Scene::ClubRoom::ClubRoomHideState{};
    ForgetDroppedWordReports();
    Scene::ClubRoom::BuildClubRoomEditWidgets(GetClubRoomSelection().currentRoom, viewOnly != 1);
}

// Fills the room from one of two sources: a visit of 1 copies the host's summary, anything else
// reads the player's own slot for selection.currentRoom. Both paths then place the door and grant
// the starting items. The pieces are initialised first, so nothing of the previous room remains
// under the new layout.
void ClubRoomWork::EnterRoom(int32_t edit, int32_t visit, const ClubRoomSummary* host)
{
    for (CLobbyObject& o : floorObjects)
        o.Init();
    for (CLobbyWallObject& o : wallObjects)
        o.Init();
    ClubRoomSelection& selection = GetClubRoomSelection();
    // The number picks a room slot below, so it is forced into range and written back: -1 becomes
    // 0, and anything too large becomes the last room.
    selection.currentRoom = int16_t(std::clamp<int32_t>(selection.currentRoom, 0, kClubRoomSlotCount - 1));
    roomShown = 1;
    if (visit == 1) {
        editState = kStateLobby;
        // Starting from the empty layout means a visit without a host summary still has something
        // valid to apply.
        ClubRoomLayout layout = ClubRoomLayout::Empty();
        if (host != nullptr) {
            layout.wallKind = host->layout[1];
            layout.backgroundId = host->layout[3];
            layout.bgmId = host->music;
            layout.floorData.Read(host->floor);
            // The host's objectIds hold both lists in one row: entries 0 to 7 are the wall and 8
            // to 47 the floor, so floor piece 0 comes from entry 8 and floor piece 39 from entry
            // 47.
            for (int32_t i = 0; i < 8; ++i)
                layout.wall[i] = uint32_t(host->objectIds[i]);
            for (int32_t i = 0; i < 40; ++i)
                layout.floor[i] = uint32_t(host->objectIds[8 + i]);
        }
        // A visited room is none of the player's own, so -1 is passed where the other path gives
        // its room number.
        ApplyLayout(layout, -1);
    } else {
        ownerEditing = edit == 1 ? 1 : 0;
        roomSize = 1;
        ClubRoomLayout layout = ReadRoomSlot(Record(), selection.currentRoom);
        if (layout.inUse == 0)
            layout = ClubRoomLayout::Empty();
        ApplyLayout(layout, selection.currentRoom);
        // Back from a sub-screen the room shows as it was left, while its slot again holds
        // the room as last saved.
        if (edit == 1)
            RestoreBackupIntoSlot();
        Scene::ClubRoom::ShowClubRoomHeaderRoom(selection.currentRoom);
        editState = kStateStart;
    }
    // Read only after ApplyLayout, because the door's place comes from wall object 0 of the room
    // just laid out. cellA counts from 1 and the position lookup from 0, so cell 1 asks for slot
    // 0.
    const WallSlotOffset door = GetWallSlotPosition(wallObjects[0].cellA - 1);
    doorScreenX = door.x + viewOriginX;
    doorScreenY = door.y + viewOriginY - 48;
    // The first things every player owns.
    CSaveDataManager& save = *CSaveDataManager::GetInstance();
    // An item is granted only while none is owned, so entering again does not pile up copies.
    for (const auto& [category, id] : {std::pair{3, 1}, std::pair{4, 2}, std::pair{5, 1}, std::pair{5, 11}})
        if (save.GetPossessionCount(category, id) == 0)
            save.GrantItem(category, id, 1);
    if (edit == 1) {
        // The room menu comes with "Club-room room menu": back from a sub-screen the room
        // stays in its first state.
        selection.returnCode = 0;
        // On the player's own room editState is already kStateStart at this point; going by way of
        // kStateFloor makes the second call a change between two different states.
        ChangeState(kStateFloor);
        ChangeState(kStateStart);
    }
    std::fprintf(stderr, "clubroom: room %d entered (%d pieces, %d characters)\n", int(selection.currentRoom),
                 int(floorList.GetUsedCount()), int(characterCount));
}

// Claims a resource entry for the character and queues its files; nothing is read yet when it
// returns. True means the entry was taken, not that each file was found: a missing one is reported
// and skipped. False means no entry was left, the code has no row, or the slots ran out.
// AreAllFilesLoaded must report true before the bytes are used.
bool ClubRoomWork::LoadCharacterResources(int32_t code)
{
    if (resourceCount >= kResourceEntries)
        return false;
    const CharaRecord* row = CharacterRow(code);
    if (row == nullptr) {
        std::fprintf(stderr, "clubroom: character %d is no character of the table; not loaded\n", int(code));
        return false;
    }
    CharacterResources& r = resources[resourceCount];
    const std::string c = row->code;
    struct File {
        std::string path;
        int32_t* slot;
    };
    // Each path is paired with the field of the entry that will hold its slot, so the loops below
    // treat all files alike.
    std::vector<File> files = {{"data/clubroom/character/char_" + c + "_anim_clubroom.json", &r.actions},
                               {"data/clubroom/character/char_" + c + "_img_clubroom.pac", &r.images},
                               {"data/char/char_" + c + "_pal.pac", &r.palettes}};
    // The figure has no voice file, so it needs three slots where a member needs four.
    if (code != kFigureCode)
        files.push_back({"data/sound/Voice/partvoice_" + c + ".pac", &r.voices});
    // All slots are reserved before anything is queued, so a shortage can be undone whole. If four
    // are needed and two are free, ids ends as two slots and two -1, and FreeSlotId gives back the
    // two and ignores the rest.
    int32_t ids[4] = {-1, -1, -1, -1};
    for (size_t i = 0; i < files.size(); ++i)
        if ((ids[i] = AllocateSlotId()) < 0) {
            for (const int32_t id : ids)
                FreeSlotId(id);
            std::fprintf(stderr, "clubroom: no file buffer left for character %d\n", int(code));
            return false;
        }
    // The entry counts as taken only from here on, so the early returns above leave the table as
    // it was and the next character can use the same entry.
    r.code = code;
    ++resourceCount;
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    for (size_t i = 0; i < files.size(); ++i) {
        // The buffer has to exist before the read is queued, as the read is given its address.
        // Alloc takes a signed 32-bit size, hence the upper bound.
        const int64_t size = ContentFileSize(files[i].path.c_str());
        if (size <= 0 || size > INT32_MAX || !buffers.Alloc(uint32_t(ids[i]), int32_t(size))) {
            // A missing file leaves its slot empty: the character shows without it.
            std::fprintf(stderr, "clubroom: %s is missing; its slot stays empty\n", files[i].path.c_str());
            FreeSlotId(ids[i]);
            continue;
        }
        // The request is tracked in the first free entry of fileRequests, where AreAllFilesLoaded
        // and Release look for it. With no entry free or the request refused, the slot is given
        // back, and the resource field is set only after a successful request, so it never names a
        // freed slot.
        int32_t* request = std::find(std::begin(fileRequests), std::end(fileRequests), -1);
        if (request == std::end(fileRequests) ||
            !ring.RequestRead(buffers.GetBuffer(uint32_t(ids[i])), files[i].path.c_str(), 0, 0, 0, request)) {
            std::fprintf(stderr, "clubroom: %s could not be queued\n", files[i].path.c_str());
            FreeSlotId(ids[i]);
            continue;
        }
        *files[i].slot = ids[i];
    }
    return true;
}

// Made to be called repeatedly until it returns true. The loop does not stop at the first
// unfinished read: each call releases whatever has finished and frees its entry for reuse. With
// nothing queued the answer is true at once.
bool ClubRoomWork::AreAllFilesLoaded()
{
    QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
    bool done = true;
    for (int32_t& id : fileRequests) {
        if (id < 0)
            continue;
        if (!ring.IsDone(id)) {
            done = false;
            continue;
        }
        ring.Release(id);
        id = -1;
    }
    return done;
}

// Swaps the characters of one room for those of another. The new files are only queued here, so
// the caller has to wait for AreAllFilesLoaded and then run LoadCharacterVoices to get the
// characters on screen. With keep at 0 the room's layout is loaded as well.
void ClubRoomWork::SwitchRoom(int32_t room, int32_t keep)
{
    // Characters and the figure go before the resource entries, because both were set up from the
    // files in those slots.
    if (CClubRoomCharacterManager* m = CClubRoomCharacterManager::GetInstance())
        m->RemoveAllCharacters();
    entranceStep = 0;
    entranceCount = 0;
    setEffect.reset();
    for (CharacterResources& r : resources) {
        if (keep == 0)
            for (int32_t* slot : {&r.images, &r.actions, &r.palettes, &r.voices})
                FreeSlotId(*slot);
        r = CharacterResources{};
    }
    resourceCount = 0;
    std::fill(std::begin(fileRequests), std::end(fileRequests), -1);
    const SystemData& record = Record();
    // Room n is peopled by user team n. The clamp serves only the team: room -1 loads the members
    // of team 0, while the test at the end uses the unclamped number and loads no layout.
    const int32_t team = std::clamp(room, 0, kClubRoomSlotCount - 1);
    // Team 0 is used whatever its deleted flag says. Entries fill without gaps, so a resource
    // index is not a place in the team: members 5, kNoCharacter, 9 end up in entries 0 and 1 if
    // both load.
    if (team == 0 || record.userTeams.deleted[team] == 0)
        for (const int32_t id : record.userTeams.members[team])
            if (id != kNoCharacter)
                LoadCharacterResources(id);
    // The isEventFlagSet hook, when present, answers in place of the save data. The figure is
    // loaded only while the flag is off, and BuildSetEffectFigure makes the same test.
    if (!(isEventFlagSet ? isEventFlagSet() : CSaveDataManager::GetInstance()->IsEventFlagSet()))
        LoadCharacterResources(kFigureCode);
    if (keep == 0 && room >= 0 && room < kClubRoomSlotCount)
        LoadLayout(room, 0);
}

// Turns the loaded files into characters, and not just voices: it adds each member to the
// character manager, sets up their voice packages and builds the figure. It reads the buffers
// directly, so it must wait until AreAllFilesLoaded has returned true.
void ClubRoomWork::LoadCharacterVoices()
{
    characterCount = 0;
    CClubRoomCharacterManager* m = CClubRoomCharacterManager::GetInstance();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    std::vector<QX_CPackage> voices;
    for (int32_t i = 0; i < kMembers && i < resourceCount; ++i) {
        const CharacterResources& r = resources[i];
        // Without images there is nothing to show, so the member is passed over but keeps its
        // index. With images in entries 0 and 2 only, characterCount becomes 2 and characterLoaded
        // is set at 0 and 2.
        if (r.images < 0 || r.code == kFigureCode)
            continue;
        ++characterCount;
        if (m != nullptr)
            m->AddCharacter(r.code, r.images, r.palettes, r.actions, i, this);
        characterLoaded[i] = 1;
        QX_CPackage package;
        if (r.voices >= 0 && OpenLoadedPackage(buffers.GetBuffer(uint32_t(r.voices)),
                                               size_t(buffers.GetSize(uint32_t(r.voices))), "partvoice", &package))
            voices.push_back(package);
    }
    // All voices share one sound slot, so they are collected first and handed over in a single
    // call. If no package opened, the slot is not touched.
    if (!voices.empty())
        SetupSoundSlot(kVoiceSoundSlot, voices.data(), int32_t(voices.size()), 1);
    BuildSetEffectFigure();
}

// Builds the figure at most once: an existing one is kept until Release or SwitchRoom drops it.
// Nothing happens while the event flag is set or when the figure's images did not load.
void ClubRoomWork::BuildSetEffectFigure()
{
    if (setEffect != nullptr || (isEventFlagSet ? isEventFlagSet() : CSaveDataManager::GetInstance()->IsEventFlagSet()))
        return;
    for (int32_t i = 0; i < resourceCount; ++i) {
        const CharacterResources& r = resources[i];
        if (r.code != kFigureCode || r.images < 0)
            continue;
        // Palettes or actions that did not load are passed on as null with size 0; only the images
        // are required.
        const LoadedBuffer images = Loaded(r.images), palettes = Loaded(r.palettes), actions = Loaded(r.actions);
        const CClubRoomCharacterManager* m = CClubRoomCharacterManager::GetInstance();
        setEffect = std::make_unique<ClubRoomSetEffectFigure>();
        setEffect->Prepare(images.bytes, images.size, palettes.bytes, palettes.size,
                           reinterpret_cast<const char*>(actions.bytes), actions.size,
                           m != nullptr ? m->GetCommonActions() : nullptr);
        return;
    }
}
