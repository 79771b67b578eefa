#pragma once
// The club room's single work block, shared by the club room scene (the owner decorates
// the room) and the room match scene (the host's room is the lobby): the placement lists,
// the occupancy grid, the floor, the shown room's values, the edit and entrance state and
// what the other room members are told. Made on first use and kept for the run; the room
// scenes set it up and release what they made.
//
// It is the room the placement lists ask (grid, cost limits) and the club room the online
// layer asks for the announced room (IClubRoomWork).
#include <array>
#include <cstdint>
#include <memory>

#include "QXLib/Online/OnlineNeighbours.h"
#include "TZSrc/ClubRoom/CLobbyAvt.h"
#include "TZSrc/ClubRoom/CLobbyObject.h"
#include "TZSrc/ClubRoom/CNetworkUIMyRoomMenus.h"
#include "TZSrc/ClubRoom/ClubRoomCharacterRoom.h"
#include "TZSrc/ClubRoom/ClubRoomRecords.h"
#include "TZSrc/ClubRoom/FurniturePlacementList.h"

class ClubRoomHeldObject;
class ClubRoomMasterData;
class ClubRoomSetEffectFigure;
struct MemberParamPear;
struct NetMemberBlock;
class MyRoomTest_CBase;
namespace Scene::ClubRoom {
class CClubRoomSwitch;
}
namespace Scene::Common::UI {
class game_MenuFooter;
}

class ClubRoomWork final : public FurniturePlacementHost,
                           public IClubRoomWork,
                           public LobbyObjectHost,
                           public ClubRoomCharacterRoom {
public:
    static constexpr int32_t kGridSize = 17;
    static constexpr int32_t kOutsideRoom = 0xFF01;
    static constexpr int32_t kFloorCostLimit = 250;
    static constexpr int32_t kWallCostLimit = 50;
    static constexpr int32_t kNone = 0xFFFF;        // no leave kind, no pending request
    static constexpr int32_t kNoLeaveState = 22;
    static constexpr int32_t kNoCharacter = 127;
    static constexpr int32_t kFileRequests = 24;
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kMemberAvatars = 4;

    struct DrawOrder {
        int16_t order = -1;
        int32_t link = -1;
        uint8_t changed = 0;
    };

    static ClubRoomWork& GetInstance();
    ~ClubRoomWork();

    // ---- What the placement lists ask -----------------------------------------------------------
    // The floor object covering cell (x, y), -1 when empty; kOutsideRoom outside 1..16.
    int32_t GetCell(int32_t x, int32_t y) const override;
    // The room's counted cost plus `cost` would pass 250 (floor) or 50 (walls).
    bool WouldExceedFloorCost(int32_t cost) const override;
    bool WouldExceedWallCost(int32_t cost) const override;
    void OnLayoutChanged() override { unsavedChanges = 1; }
    // The costs of the pieces in the room: the floor list's, and the wall list's without
    // the door.
    int32_t CountFloorCost() const;
    int32_t CountWallCost() const;

    // ---- The grid -----------------------------------------------------------------------------
    // Empty or the door mat, inside the room.
    bool IsCellFree(int32_t x, int32_t y) const override;
    // Writes the floor object's index into the cells of its footprint (cells outside 0-16
    // are skipped); ClearGrid writes -1 into a rectangle the same way.
    void MarkGrid(int32_t index);
    void ClearGrid(int32_t x, int32_t y, int32_t width, int32_t depth);
    // The placed pieces of a kind (the wall list for category 2).
    int32_t CountPlaced(int32_t category, int32_t id) const;
    // Wall slot 0-15's pixel offset from the room origin; (0, 0) for any other slot (a wall
    // position word holds 6 bits, the table 16 slots).
    WallSlotOffset GetWallSlotPosition(int32_t slot) const { return GetWallSlotOffset(slot); }
    // The door mat's cell for wall position p (1-17) and a mat of `size` panels; (-1, -1)
    // outside 1-17.
    static LobbyCell GetWallDoorCell(int32_t position, int32_t size);
    // The room model's wall object.
    static const char* GetRoomWallName() { return "room_wall"; }

    // ---- Placed furniture -------------------------------------------------------------------------
    // Every frame: the placements become the floor and wall objects (alphas 1.0; 0 for a
    // held new piece, 0.5 for a held piece's old spot, a 0..0.4 pulse for pending floor-kind
    // markers), removed placements are freed, the grid follows, depths are refreshed and
    // the blink counter steps.
    void UpdateObjects();
    // One object from the catalogue: a floor object (index below 128) for any category but
    // 2, a wall object (index below 16) for category 2. Categories 6 and above are ignored.
    // False when the object was not set up (ignored, or reset for a piece the catalogue
    // lacks; the door mat then keeps only its identity).
    bool SetupObject(int32_t index, int32_t id, int32_t category, int32_t x, int32_t y);
    // The draw order of floor pieces sharing a diagonal, into the order table.
    void SortObjects();
    // The floor objects in draw order: the unchanged ones in index order, then the changed
    // ones by their order value. Answers how many were written.
    int32_t GetFloorDrawSequence(int16_t (&out)[FurniturePlacementList::kFloorCapacity]) const;

    // ---- What the furniture objects ask -----------------------------------------------------------
    int32_t GetRoomOriginY() const override { return viewOriginY; }
    int32_t GetViewKind() const override { return viewKind; }
    // Sound n ("se%03d.wav"); a number with bit 15 set plays nothing.
    void PlaySe(int32_t number) override;
    int32_t FindFloorOwner(int32_t a, int32_t b, int32_t width, int32_t depth) const override;
    int32_t FindWallOwner(int32_t position, int32_t width) const override;

    // ---- What the furniture draws ask ---------------------------------------------------------------
    uint32_t GetEditState() const override { return editState; }
    // The hide state shows the UI fully.
    bool IsUiShown() const override;
    // State 4 with a floor kind held in floor paint mode 1.
    bool IsChoosingFloorPanels() const override;
    int32_t GetSubmenuState() const override { return submenuState; }
    bool IsMarkedPendingFloorKind(int32_t serial) const override;
    // The room size is always 1, shown at its own size.
    float GetZoomFactor() const override { return 1.0f; }
    // A character of the character manager walks in from outside.
    bool IsAnyoneInExternalWalk() const override;
    // The catalogue's usable flag of the wall piece.
    bool IsWallPieceUsable(int32_t id) const override;
    int32_t GetDisplayCategory(int32_t id, int32_t category) const override;
    // The placed furniture as the room draws it: the floor pieces in draw order, then the
    // 16 wall pieces.
    void DrawFurniture();

    // ---- What the club-room characters ask -----------------------------------------------------
    // The entrance step.
    int32_t GetRoomPhase() const override { return entranceStep; }
    bool IsWalkable(int32_t a, int32_t b) const override { return IsCellFree(a, b); }
    // The marked entry of a list is the piece the edit mode holds.
    bool IsObjectEdited(int32_t kind, int32_t index) const override;
    void SetOwnAvatarPosition(int32_t px, int32_t py) override { ownAvatar.SetPosition(px, py); }
    void MoveCursorTo(float px, float py) override
    {
        cursorScreenX = px;
        cursorScreenY = py;
    }
    void MoveCursorToCell(int32_t a, int32_t b) override
    {
        cellCursor.a = int16_t(a);
        cellCursor.b = int16_t(b);
    }
    // The nearest cell by Manhattan distance that is walkable and no other character's,
    // when the character's own is not.
    void RelocateCharacter(CClubRoomCharacter& character) override;
    void EndCarry() override;
    // The submenu is open.
    bool IsMenuOpen() const override { return submenuState != 0; }

    // ---- What the online layer asks -------------------------------------------------------------
    // The announced room of the save record (CSaveDataManager::GetAnnouncedRoomLayout).
    ClubRoomSummary GetSummary() override;
    // The own avatar's character, 255 for none.
    uint32_t GetAvatarNumber() override { return ownAvatar.GetAvatarNumber(); }
    // The own avatar's position (x, y), then its character, pose, second accessory, facing
    // and first accessory: what a member's avatar takes from the member's slot.
    AvatarLook GetAvatarLook() override;
    // The ready mark (status A) of the member avatar of session slot `slot`; 0 outside 0-3.
    uint32_t GetMemberRoomWord(int32_t slot) override;

    // ---- The entrance and the members ----------------------------------------------------------
    static constexpr int32_t kEntranceDraws = 256;
    // The character manager's character of the slot when it shows a character; else null.
    static CClubRoomCharacter* GetPresentCharacter(int32_t slot);
    // A random cell (1-16 each way, stream 0) that is free and no other character's, drawn
    // at most 256 times; false, the cell unchanged, when none came up (a full room would
    // otherwise draw for ever).
    bool DrawFreeCell(const CClubRoomCharacter* self, int32_t* x, int32_t* y) const;
    // One frame of the characters' entrance: one drawn to come in through the door, the
    // others placed on free cells, the door opened after 30 frames, the newcomer walking in
    // while the door's frame is 9-19; done (step 4) once someone is busy in the room.
    void UpdateEntrance();
    void ResetEntrance();
    // The wall piece showing the door plays its animation once, with its sound.
    void OpenDoor();
    bool HasDoor() const;
    // The slot's character walks in from outside the door: from the door mat + (2, 0) on the
    // left wall (door position below 9), else + (0, 1).
    void PlaceMemberAtDoor(int32_t slot);
    // A member's character code may index the character table and name files: a filled row
    // below 126 (the set effect figure's 126 and "none" included, anything else is none).
    static bool IsMemberCharacterCode(int32_t code);
    // What a member's avatar takes from the member's record: the position (kept on the
    // room's floor), the character (-1 for none or a code that is not valid), pose, second
    // accessory and facing.
    struct MemberLook {
        int32_t x = 0;
        int32_t y = 0;
        int32_t character = -1;
        int32_t pose = 0;
        int32_t accessory = 0;
        int32_t facing = 0;
    };
    static MemberLook ReadMemberLook(const MemberParamPear& pear);
    // The room lobby's member avatars follow the session's member slots (none offline: every
    // avatar is parked at the door, inactive). `ownSlot` is the session's own member slot.
    void UpdateMemberAvatars(const NetMemberBlock* members, int32_t ownSlot);

    // ---- Placing furniture ----------------------------------------------------------------------------
    // The piece the edit mode carries.
    ClubRoomHeldObject& GetHeldObject();
    // A piece added at the floor cursor (a floor kind on the odd cell of its panel) or at the
    // wall cursor; 0 when the list refuses it. Unless stamped it is a new piece.
    int32_t PlaceFloorFurniture(int32_t id, int32_t category, int32_t turned, int32_t stamped);
    int32_t PlaceWallFurniture(int32_t id, int32_t turned);
    // Carries placed piece `index` (-1: the one under the cursor); the door mat carries its
    // door. States 4 and 5.
    void PickUpFloorObject(int32_t index);
    void PickUpWallObject(int32_t index);
    // Sets the carried piece where it is, when its place is free (or its own) and the cost
    // limit holds; with R2 held and more owned than placed a copy is carried on.
    void SetFloorObjectDown();
    void SetWallObjectDown();
    // The steps of states 4 and 5.
    void UpdateHeldFloorObject();
    void UpdateHeldWallObject();
    // More of the carried piece owned than placed (the door and floor kinds never stamp).
    bool CanStamp(const ClubRoomHeldObject& held) const;
    // Wall position (made odd) for the door, its mat on the floor in front of it.
    void PlaceDoor(int32_t position);
    // The cell is free and no other character's.
    bool IsCellFreeForCharacter(int32_t x, int32_t y, const CClubRoomCharacter* character) const;
    // Every character off the pieces: the first free cell of growing rings up to radius 16,
    // else it keeps its place (false).
    void RelocateCharacters();
    bool RelocateCharacter(CClubRoomCharacter& character, int32_t strict);
    // The counters of a set piece; 1 the first time furniture 182 is set (the set effect).
    int32_t CheckAchievement(int32_t id, int32_t category);

    // ---- The edit mode -----------------------------------------------------------------------------
    // States: 0 floor cursor (entered on start), 1 a member's room (nothing edited), 2 floor
    // cursor, 3 wall cursor, 4 and 5 holding a floor or wall piece, 6 and 7 choosing the
    // wall kind or background, 8 carrying a character, 9 and 10 the storage dialog, 11 the
    // room menu, 13 switching rooms, 14 fading in after it, 15 the music popup, 16 the set
    // effect, 17 the exit question, 18 the save question, 19 the floor question, 20 the cost
    // question, 21 leaving.
    enum EditState : uint32_t {
        kStateStart = 0, kStateLobby = 1, kStateFloor = 2, kStateWall = 3, kStateHoldFloor = 4,
        kStateHoldWall = 5, kStateWallKind = 6, kStateBackground = 7, kStateCarry = 8, kStateStorageWall = 9,
        kStateStorageFloor = 10, kStateRoomMenu = 11, kStateSwitch = 13, kStateSwitchFadeIn = 14,
        kStateMusic = 15, kStateSetEffect = 16, kStateExitQuestion = 17, kStateSaveQuestion = 18,
        kStateFloorQuestion = 19, kStateCostQuestion = 20, kStateLeaving = 21,
    };
    // Menu buttons the room reads.
    enum MenuButton : int32_t {
        kButtonCancel = 2, kButtonDecide = 3, kButtonUp = 7, kButtonDown = 8, kButtonLeft = 9, kButtonRight = 10,
        kButtonNorth = 11, kButtonWest = 14, kButtonLauncher = 15, kButtonCharacterMenu = 17, kButtonShop = 18,
        kButtonDash = 19,
    };
    // A footer guide: its text and the glyph tag ("^mOK;").
    struct Guide {
        const char* textId = nullptr;
        const char* glyphTag = nullptr;
    };
    static constexpr int32_t kMaxGuides = 8;
    // The guide sets: 0 holding, 1 holding plain, 2 painting, 3 pasting, 4 wall cursor, 5
    // floor cursor, 6 room menu, 7 carrying, 8 cancel and set.
    void SetHeldGuides(int32_t kind);
    void ChangeState(uint32_t state);
    // Every present character forgets its pending action and takes its draw depth again.
    void StopCharacters();
    // One frame of the room switch (state 13; the state's frame counter is its step): the
    // loading fade, then, once it has covered the room and no save runs, the current room's
    // characters and layout; their files; their joining; then the fade back (state 14).
    void StepRoomSwitch();
    // One frame of the edit mode and the room (nothing before the room is shown).
    void Update();
    // One step of the state machine.
    void StepEditState();
    // The menu keys (launcher, character menu, shop, cancel); true when one was taken.
    bool UpdateMenuKeys();
    // The cursor steps; 0 when the menu keys should run.
    int32_t UpdateFloorCursor();
    int32_t UpdateWallCursor();
    // The pull of the characters on the free pointer, added to it.
    void ApplyCursorGravity(float* x, float* y);
    void SetPointerToCell(int32_t a, int32_t b);
    void SetPointer(float x, float y)
    {
        cursorScreenX = x;
        cursorScreenY = y;
    }
    // The room's whole draw, every frame once it is shown.
    void Draw();

    // ---- Leaving ------------------------------------------------------------------------------------
    // With unsaved changes the save question opens (1); without, a next state other than 22
    // is entered or the kind becomes the pending scene (0), unless a cost limit is passed:
    // then the cost question opens (1).
    int32_t RequestLeave(int32_t target, int32_t next, int32_t kind);
    void OpenExitPopup(int32_t target, int32_t next, int32_t kind);
    // Kind 20 the shop, 28 the character menu: the room stored with its backup and the scene
    // requested; other kinds do nothing.
    void OpenSubScreen(int32_t kind, int32_t shopPage, bool playSound);
    // The room as shown into the current room slot (backup 1 first keeps the slot as it was
    // last saved, unless a valid backup exists; backup 0 drops the backup).
    void StoreCurrentLayout(bool backup);
    // Writes a layout into room slot `slot` (below 5) of the save data.
    void SaveLayout(const ClubRoomLayout& layout, int32_t slot);
    // Kind 0 a room slot, 2 the empty room (favourites, kind 1, belong to the layout list):
    // the pieces, wall kind, background and music of the record.
    void LoadLayout(int32_t slot, int32_t kind);
    // The room as a layout record (in use 1, room size 1).
    ClubRoomLayout MakeLayout() const;
    // Applies a layout's words and kinds to the room (the words checked first).
    void ApplyLayout(ClubRoomLayout layout, int32_t room);
    // The walls in the wall kind and every floor panel in its kind (open panels the open
    // kind, the others the closed kind), through the furniture texture cache.
    void ShowRoomKinds();

    // The question of the current state (17-20), once per opening.
    void StepQuestion();
    // A valid backup back into the current room's slot, then invalid.
    void RestoreBackupIntoSlot();

    Guide guides[kMaxGuides];
    // The room's scene body (its tiles and grids) and the music switch, when the room
    // scene has made them.
    MyRoomTest_CBase* roomBody = nullptr;
    Scene::ClubRoom::CClubRoomSwitch* musicSwitch = nullptr;
    Scene::ClubRoom::CClubRoomSwitch* roomSwitch = nullptr;
    // The footer that shows the guides (the room scene's), and the guides' revision it shows.
    Scene::Common::UI::game_MenuFooter* footer = nullptr;
    int32_t guideRevision = 0;
    int32_t footerRevision = -1;
    int32_t wallCursorSlot = 0;
    int32_t wallCursorShown = 0;
    int32_t cellOnGrid = 0;
    int32_t guideCount = 0;
    int32_t subScreenKind = kNone;
    int32_t questionOpened = 0;   // the question of the state was opened this visit
    // What the edit mode asks of its questions (yes/no and select popups); the room scene
    // installs its popups, tests a fake. Null: every question answers at once with no.
    class Questions {
    public:
        enum Kind : int32_t { kExit = 0, kSave = 1, kFloor = 2, kCost = 3 };
        virtual ~Questions() = default;
        virtual void Open(int32_t kind, const char* message, const char* first, const char* second,
                          const char* cancel) = 0;
        virtual bool IsOpen(int32_t kind) const = 0;
        // Yes/no: 1 yes, 0 no. Select: the choice, the cancel choice's index when cancelled.
        virtual int32_t GetAnswer(int32_t kind) const = 0;
    };
    Questions* questions = nullptr;
    // The save sequence the save question starts (tests count it); null: the save data
    // manager's.
    void (*startSave)() = nullptr;
    bool (*isSaving)() = nullptr;

    // ---- Rooms and their characters -------------------------------------------------------------------
    static constexpr int32_t kResourceEntries = 6;
    static constexpr int32_t kFirstCharacterSlot = 614;
    static constexpr int32_t kCharacterSlotCount = 1024;
    static constexpr int32_t kFigureCode = 126;
    static constexpr int32_t kVoiceSoundSlot = 23;
    // A character's four file-buffer slots (-1 none): images, actions, palettes, voices.
    struct CharacterResources {
        int32_t code = 0;
        int32_t images = -1;
        int32_t actions = -1;
        int32_t palettes = -1;
        int32_t voices = -1;
    };
    // The slot allocator and the six resource entries (the load's first step).
    void CreateResources();
    // Everything the room scenes made, given back.
    void Release();
    // The room's start: the lists, grid, kinds and cursors reset, the catalogue taken from
    // slot 2433; view only 1 (a member's room) keeps the editing parts out.
    void InitRoom(int32_t viewOnly);
    // The room comes on screen: edit 1 as its owner (the current room slot, the backup
    // written back), visit 1 a host's room from `host` (null offline: the empty room), or
    // neither as a viewer.
    void EnterRoom(int32_t edit, int32_t visit, const ClubRoomSummary* host = nullptr);
    // The room's characters (the user team of the room's index) and their files; keep 1
    // (the scene's load) keeps the texture lists and the room as loaded.
    void SwitchRoom(int32_t room, int32_t keep);
    // Queues the four files of a character into the next resource entry; false when no
    // entry or no slot id is left, or the code is no filled row (nothing queued).
    bool LoadCharacterResources(int32_t code);
    // Every request done (each released as it is); false while one is pending.
    bool AreAllFilesLoaded();
    // The characters of the loaded entries join the room; their voices go to sound slot 23.
    void LoadCharacterVoices();
    int32_t AllocateSlotId();
    void FreeSlotId(int32_t slot);

    CharacterResources resources[kResourceEntries];
    uint8_t slotTaken[kCharacterSlotCount] = {};
    int32_t resourceCount = 0;
    // While the room's one-time event is pending, every room loads the code-126 figure's
    // files and builds it once they are in (LoadCharacterVoices); the set effect state plays
    // it. Null when none is built.
    std::unique_ptr<ClubRoomSetEffectFigure> setEffect;
    // The figure of the code-126 entry's loaded files, unless the event is set or a figure
    // is built already.
    void BuildSetEffectFigure();
    // The record whose one-time event flag the room reads (null: the save data manager's).
    bool (*isEventFlagSet)() = nullptr;

    // ---- The edit menus ---------------------------------------------------------------------------
    // Every menu back to its first state and handed the catalogue (the room's start does it).
    void ResetMenus();

    // ---- Members ----------------------------------------------------------------------------------
    FurniturePlacementList floorList;
    FurniturePlacementList wallList;
    DrawOrder orderTable[FurniturePlacementList::kFloorCapacity];
    int16_t orderBase = -1;
    // Row-major by x: cell (x, y) at x * 17 + y; -1 empty, else the floor object.
    int16_t grid[kGridSize * kGridSize];
    ClubRoomFloorData floorData;
    ClubRoomFloorData pendingFloorData;
    uint8_t openPanelCount = 0;
    int32_t panelsChanged = 0;
    uint32_t floorPaintMode = 1;   // 1 choose panels, 2 apply kind
    int32_t framesHeld = 0;
    float cursorSpeed = 0.0f;
    int16_t framesSinceStop = 0;
    ClubRoomMasterData* masterData;
    int32_t wallCursorMode = 0;
    int32_t viewKind = 1;
    int32_t backgroundId = 1;
    int32_t backgroundBeforeDialog = -1;
    int32_t wallKind = 2;
    int16_t bgmId = 1;
    int32_t roomSize = 1;
    uint32_t editState = 0;
    uint32_t previousState = 0;
    uint32_t stateFrames = 0;
    int32_t leaveTargetState = kNoLeaveState;
    int32_t leaveNextState = kNoLeaveState;
    int32_t leaveKind = kNone;
    int32_t entranceStep = 0;
    int16_t entranceCount = 0;
    int32_t enteringCharacter = kNoCharacter;
    int32_t viewOriginX = 960;
    int32_t viewOriginY;            // the floor origin: 270 plus "DBM_MyRoomGridOffsetY"
    int32_t roomShown = 0;
    int32_t ownerEditing = 0;
    int32_t unsavedChanges = 0;
    ClubRoomSummary summary;
    int16_t characterCount = 0;
    ClubRoomTimeStamp timeStamp;
    char timeText[32] = {};
    int32_t fileRequests[kFileRequests];
    int32_t characterLoaded[kMembers] = {};
    int32_t nextResourceSlot = 0;
    int32_t lastPopupAnswer = -1;
    int32_t doorScreenX = 0;
    int32_t doorScreenY = 0;
    int32_t entranceSkipped = 0;
    int32_t floorPopupChoice = 0;
    int32_t pendingRequest = kNone;
    int32_t newPiece = 0;
    int32_t objectUnderCursor = 0;
    int16_t lastPlacement = -1;
    int16_t blinkCounter = 0;
    int32_t charactersWalk = 1;
    // The category of the held piece, -1 while none is held (the held object sets it).
    int32_t heldCategory = -1;
    // The state word of the submenu the edit mode opens.
    int32_t submenuState = 0;
    CLobbyAvtMyself ownAvatar;
    CLobbyAvtOthers memberAvatars[kMemberAvatars];
    // The edit cursor as the characters move it: its screen point and its cell.
    float cursorScreenX = 0.0f;
    float cursorScreenY = 0.0f;
    ClubRoomCellCursor cellCursor;
    std::array<CLobbyObject, FurniturePlacementList::kFloorCapacity> floorObjects;
    // The edit mode's menus; the three background lists differ only in how it uses them.
    CNetworkUIMyRoomEdit roomMenu;
    CNetworkUIMyRoomEditFavMenu favouritesMenu;
    CNetworkUIMyRoomEditFavSlotSelect favouriteSlotMenu;
    CNetworkUIMyRoomBgEdit backgroundMenus[3];
    CNetworkUIMyRoomWallEdit wallMenu;
    CNetworkUIMyRoomFloorEdit floorMenu;
    CNetworkUIMyRoomEditTopMenu topMenu;
    std::array<CLobbyWallObject, FurniturePlacementList::kWallCapacity> wallObjects;

    ClubRoomWork(const ClubRoomWork&) = delete;
    ClubRoomWork& operator=(const ClubRoomWork&) = delete;

private:
    ClubRoomWork();
    void ReleaseHeld();
    void PickUpCopy(int32_t index);
};

// Installs the club room's answers to the engine (the announced room, the catalogue's item
// lookup); with false puts the stand-ins back.
void InstallClubRoomSeams(bool install);
