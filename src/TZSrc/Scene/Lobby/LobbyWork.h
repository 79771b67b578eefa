#pragma once
// The older lobby's record (scene 14): a walkable 2D room larger than the screen, with the
// player's own avatar, up to 64 members' avatars, 16 arcade cabinets of two seats each, wall
// plates, boards, six prize machines and an exit door. One record lives for the run; the
// scene starts it on every entry (Start), steps it every frame until it ends (Step) and
// leaves it once (Leave). What happens at a cabinet or the door is the online flow's: the
// lobby only sends requests (NetworkFlow::PushRequest) and follows the lobby data.
//
// World coordinates are lobby pixels, x to the right, y down; the screen shows 1920 x 1080
// of the room through the own avatar's camera. Depths are negative, smaller further down.
//
// The members' records come from other players once online (CNetworkLobbyData): a record
// whose position lies outside the room, or whose seat names no cabinet of the room, is not
// shown at all; a field that indexes a table of the lobby (cabinet, side, pose, emote, look,
// rank) is checked before it is used, and a bad one draws nothing of its own.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

struct LobbyMemberRecord;

// The player's own avatar.
struct LobbyOwnAvatar {
    int32_t state = 0;
    int32_t x = 0, y = 0;
    int32_t prevX = 960, prevY = 2250;
    int32_t depth = 0;
    int32_t pose = 1;
    int32_t direction = 1;   // 0 faces left, 1 right
    int32_t spare = 0;
    int32_t speed = 2;       // 1..3; a step moves speed + 5 pixels
    int32_t speedWrapped = 0;
    int32_t blinkCounter = 0;
    int32_t blinkKind = 0;
    int32_t walkCycle = 0;
    int32_t idleFrames = 0;
    int32_t cameraX = 0, cameraY = 0;

    // The construction values; the position keeps its last value.
    void Construct();
    // Standing pose with its blink; asleep after five idle minutes.
    void Animate();
    // The walking images by the walk cycle, the room limits and the camera.
    void UpdatePose();
};

struct LobbyCabinet {
    int32_t x = 0, y = 0, depth = 0, index = 0;
    int32_t seatWords[2][2] = {{0, -1}, {0, -1}};
};

struct LobbyPanel {
    int32_t x = 0, y = 0, depth = 0;
    int32_t flag = 0;          // shown / active
    int32_t frameWords[2] = {};
    int32_t width = 96, height = 96;
    int32_t offsetX = 0, offsetY = 32;
    int32_t extra = 0;

    void ClearExtra() { extra = 0; }
};

// One member's avatar (slot k follows member record k).
struct LobbyAvatar {
    enum State : int32_t { kIdle = 0, kWalking = 1 };
    static constexpr int32_t kMessageUnits = 32;

    int32_t state = kIdle;
    int32_t active = 0;
    int32_t own = 0;
    int32_t memberKey = 0;
    QX_UserID user;
    int32_t x = 0, y = 0;
    int32_t visible = 0;
    int32_t nameShown = 0;
    uint32_t flags = 0;        // the member's flags: bit 0 asleep, 0x100 seated, 0x200 playing
    int32_t newMessage = 0;
    char16_t message[kMessageUnits] = {};
    int32_t marked = 0;        // the user is marked good on the player list
    int32_t targetX = 0, targetY = 0;
    int32_t spare[2] = {};
    int32_t pose = 1;
    int32_t direction = 0;
    int32_t depth = 0;
    uint8_t memberText[128] = {};
    int32_t walkCycle = 0;
    int32_t blinkCounter = 0;
    int32_t blinkKind = 0;
    int32_t sleepCounter = 0;
    // The lobby data's message counter of the message last taken.
    uint32_t chatSerial = 0;

    // Every field cleared but the user id and the blink kind; pose 1.
    void Construct();
    // The pose's image name part ("battle00" ... "win00"), null outside 0..11.
    static const char* GetPoseName(int32_t pose);
    // Walking images or the standing blink and sleep.
    void Animate();
    // Two pixels a frame toward the target on each axis, then the floor's edges.
    void WalkToTarget();
};

struct LobbyDistance {
    int32_t distance = 3200000;
    int32_t index = -1;
};

// Orders distance entries by distance: -1, 0 or 1.
int32_t CompareLobbyDistance(const LobbyDistance& a, const LobbyDistance& b);

struct LobbyMemberRow {
    int32_t index = 0;     // avatar slot, -1 none
    int32_t valid = 0;
    uint32_t userLow = 0, userHigh = 0;
    int32_t stale = 0;     // the slot now holds another user: no card opens
    int32_t spare = 0;
};

// Accessory 206 has a second image for the mirrored avatar.
bool IsAlternateAccessory(int32_t id);

class LobbyWork {
public:
    static constexpr int32_t kCabinets = 16;
    static constexpr int32_t kWallPlates = 4;
    static constexpr int32_t kBoards = 4;
    static constexpr int32_t kPrizeMachines = 6;
    static constexpr int32_t kAvatars = 64;
    static constexpr int32_t kShownAvatars = 20;
    static constexpr int32_t kNamedAvatars = 8;
    static constexpr int32_t kListRowPixels = 80;
    static constexpr int32_t kListViewRows = 6;
    static constexpr int32_t kIdleTimeout = 54000;   // 15 minutes
    static constexpr int32_t kSleepFrames = 18000;   // 5 minutes
    static constexpr int32_t kDoorX = 960, kDoorY = 1400;
    static constexpr int32_t kEmptyDistance = 3200000;
    // Where the room ends: the own avatar's limits, which a member's position must keep.
    static constexpr int32_t kMinX = -1612, kMaxX = 3512, kMinY = 300, kMaxY = 4144;

    // Menu inputs of the main pad.
    enum Key : int32_t {
        kKeyDecide = 3,
        kKeyCancel = 4,
        kKeyMenu = 5,
        kKeySix = 6,
        kKeyUp = 7,
        kKeyDown = 8,
        kKeyLeft = 9,
        kKeyRight = 10,
        kKeyEleven = 11,
        kKeyMemberList = 14,
        kKeyChat = 15,
        kKeyPhrases = 16,
        kKeyChatAlt = 17,
        kKeyChatLog = 18,
    };
    // What the player is doing, for the scene's guide display.
    enum Guide : int32_t {
        kGuideWalking = 0,
        kGuideMemberList = 1,
        kGuideEmotes = 2,
        kGuideLobbyMenu = 3,
        kGuideSeated = 4,
        kGuidePlayerCard = 5,
        kGuidePlayerCardList = 6,
        kGuidePlayerList = 7,
        kGuidePlayerListTab0 = 8,
        kGuidePlayerListTab1 = 9,
        kGuidePhrases = 10,
    };
    // Lobby menu item ids.
    enum MenuItem : int32_t {
        kItemNameDisplay = 0,     // "NM_PlayerNameDisp"
        kItemCharacterSelect = 1, // "BTPM_CharacterSelect"
        kItemStage = 2,           // "TRI_QuickChangeStage"
        kItemBgm = 3,             // "TRI_QuickChangeBGM"
        kItemSix = 6,
        kItemPlayerList = 7,      // "MM_Item_Plist"
        kItemRankEntry = 8,       // "MM_Item_RankEntry"
        kItemNine = 9,
        kItemLeave = 10,          // "NM_PlayerOut"
        kItemEleven = 11,
        kItemClose = 12,          // "NM_Close"
    };
    static constexpr int32_t kWindowDelay = 10;
    static constexpr int32_t kMoveDelay = 3;
    static constexpr int32_t kValueDelay = 2;
    static constexpr int32_t kStartDelay = 8;

    LobbyWork() { Create(); }

    // The element arrays at their construction values, the first five words cleared.
    void Create();
    void Destroy() {}
    // The scene's start: the room, the avatars, the own place (restored after a match).
    void Start();
    // Once a frame: 1 when the lobby ends.
    int32_t Step();
    // Once when the lobby is left: the own state published, the place kept for a return.
    void Leave();

    // ---- The frame (walking, avatars) -----------------------------------------------------
    void Update();
    void UpdateWalk();

    // ---- The modes ------------------------------------------------------------------------
    void UpdateLobbyMenu();
    void OpenMemberList();
    void UpdateMemberList();
    void UpdatePlayerCard();
    void UpdatePlayerList();
    void UpdateEmoteGrid();
    void UpdatePresetPhrase();
    void ToggleChat();

    // The accessory's offset for a character and pose and whether it is drawn in front;
    // false while no offset tables are loaded (nothing fills them yet) or the accessory,
    // character or pose is outside them.
    bool GetAccessoryOffset(int32_t accessory, int32_t kind, int32_t pose, int32_t* x, int32_t* y,
                            int32_t* front) const;

    // The own member record (the first present record marked as the local player), or null.
    static const LobbyMemberRecord* OwnRecord();
    // The record is fit to be shown: its position inside the room and, when seated, its
    // cabinet one of the room's sixteen and its side 0 or 1.
    static bool IsSoundMember(const LobbyMemberRecord& record);

    // ---- The record ---------------------------------------------------------------------
    int32_t mainObject = -1;
    int32_t stateWords[3] = {};
    int32_t leaveRequested = 0;
    int32_t leavingForFlow = 0;
    int32_t windowOpened = 0;
    LobbyOwnAvatar ownAvatar;
    LobbyCabinet cabinets[kCabinets];
    LobbyPanel wallPlates[kWallPlates];
    LobbyPanel boards[kBoards];
    LobbyPanel prizeMachines[kPrizeMachines];
    LobbyAvatar avatars[kAvatars];
    LobbyDistance distances[kAvatars];
    LobbyDistance cabinetList[kCabinets];
    int32_t lobbyMenuMode = 0;
    int32_t inputDelay = 0;
    int32_t nineWords[9] = {};
    LobbyMemberRow memberRows[kAvatars];
    int32_t spareWord = 0;
    int32_t nameDisplay = 1;
    int32_t memberListMode = 0;
    int32_t memberCursor = 0, memberCursorRow = 0;
    int32_t firstWatchedRow = 0, lastWatchedRow = 7;
    int32_t memberScroll = 0;
    int32_t playerListMode = 0;
    int32_t doorX = kDoorX, doorY = kDoorY;
    int32_t idleCounter = 0;
    int32_t emoteMode = 0;
    int32_t emoteColumn = 0, emoteRow = 0;
    int32_t emotePresses = 0;
    int16_t emoteCode = 0;   // the low byte is the code
    int32_t guideMode = kGuideWalking;
    const void* accessoryTables[3] = {};

private:
    struct Inputs;
    Inputs ReadWalkInputs();
    void RequestFlow(int32_t code);
    void PublishOwnState(uint8_t emote);
    void UpdateAvatars();
    void EnterLobbyMenu();
    void OpenChat();
    void OpenPhrases();
    bool IsBlocked(int32_t x, int32_t y) const;
    bool OwnSeated() const;
    // The window rule of the modes: a foreign window is closed first; with none open the
    // mode's window is opened. True when the mode may read its inputs this frame.
    bool WindowRule(int32_t window);
    bool IsLocalUser(const QX_UserID& user) const;
    // The player card shown over a list, when it is: true after its frame.
    bool RunShownPlayerCard();
    void SayMissing(int32_t window);
    bool m_missingSaid[5] = {};
};

// The one record (the scene-body set's).
LobbyWork& GetLobbyWork();

// What survives the scene for a return from a match started at a cabinet.
struct LobbyReturnState {
    int32_t flag = 0;
    int32_t cameraY = 0, x = 0, y = 0;
    int32_t nameDisplay = 0;
};
LobbyReturnState& GetLobbyReturnState();
void ClearLobbyReturnFlag();
void SetLobbyReturnFlag();
