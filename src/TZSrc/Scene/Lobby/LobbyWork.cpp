/*
 * Sets up the lobby's room, ends its stay, and gives avatars their poses, limits and camera. Start
 * fills the record and places everything, then Step runs once a frame, calling Update until a
 * leave or an online battle ends the stay, and Leave stores the player's place for a later Start.
 * The record and the return state are single objects shared through their getters, and the flag
 * beside the stored place decides whether Start uses it. Depths are derived from y, so positions
 * and depths have to change together.
 */
#include "TZSrc/Scene/Lobby/LobbyWork.h"

#include "QXLib/Online/CNetworkLobbyData.h"
#include "TZSrc/ClubRoom/LobbyAvatarCodes.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Lobby/LobbyServices.h"

namespace {

// Bit 0 of the game-state flags: the scene's initialisation has ended.
constexpr int32_t kFlagSceneStarted = 1;
constexpr int32_t kFadeInFrames = 30;
constexpr int32_t kFadeOutFrames = 15;
constexpr int32_t kAlternateAccessory = 206;
constexpr int32_t kBlinkStart = 30;

// Offsets from (960, 384), paired by index with kCabinetDy: entry 4 stands at (200, 684). The
// middle column has cabinets at y 384, 784, 1784 and 2184, and the wide gap between the second and
// third is where the door stands at y 1400.
constexpr int32_t kCabinetDx[LobbyWork::kCabinets] = {0,    0,    0,    0,     -760,  -760, -760, -760,
                                                      760,  760,  760,  760,   -1520, -1520, 1520, 1520};
constexpr int32_t kCabinetDy[LobbyWork::kCabinets] = {0,   400, 1400, 1800, 300, 700, 1100, 1500,
                                                      300, 700, 1100, 1500, 600, 1000, 600, 1000};
constexpr int32_t kPlateXY[LobbyWork::kWallPlates][2] = {{-176, 784}, {1456, 784}, {-176, 1624}, {1456, 1624}};
constexpr int32_t kBoardXY[LobbyWork::kBoards][2] = {{418, 1527}, {845, 1618}, {1069, 1016}, {404, 855}};
constexpr int32_t kMachineXY[LobbyWork::kPrizeMachines][2] = {{640, 400},  {512, 464},  {384, 528},
                                                              {1280, 400}, {1408, 464}, {1536, 528}};
// Each depth is -3000 minus the machine's y in kMachineXY, as with y 464 and -3464, so the two
// tables must be changed together.
constexpr int32_t kMachineDepth[LobbyWork::kPrizeMachines] = {-3400, -3464, -3528, -3400, -3464, -3528};

// Lobby types that show the wall plates.
bool PlatesShown(int32_t type)
{
    switch (type) {
    case 0: case 2: case 3: case 5: case 6: case 8: case 9: return true;
    default: return false;
    }
}

// The standing pose with its blink: the counter runs 0..239 and draws a new kind at 0; kind
// 0 blinks (pose 2) above 230, kind 1 also at 221..225, kinds 2 and 3 never.
int32_t BlinkPose(int32_t& counter, int32_t& kind)
{
    // The kind is drawn again only when the counter wraps, so it holds for a whole round. Kind 0
    // closes the eyes for the nine frames 231..239; kind 1 adds five more at 221..225.
    counter = (counter + 1) % 240;
    if (counter == 0)
        kind = GetLobbyServices().Random(4);
    const bool blink = (kind == 0 && counter > 230) || (kind == 1 && ((counter >= 221 && counter <= 225) || counter > 230));
    return blink ? 2 : 1;
}

} // namespace

// ---- The avatars ------------------------------------------------------------------------------

void LobbyOwnAvatar::Construct()
{
    // The assignment resets every field, so the position has to be carried across it. That lets an
    // avatar with no usable record start where it last stood.
    const int32_t keepX = x, keepY = y;
    *this = LobbyOwnAvatar{};
    x = keepX;
    y = keepY;
}

void LobbyOwnAvatar::Animate()
{
    pose = BlinkPose(blinkCounter, blinkKind);
    if (++idleFrames >= LobbyWork::kSleepFrames)
        pose = 6;
    // Sleep repeats a loop of 66 frames: idleFrames reaches 18066, goes back to 18000 and so stays
    // in the sleeping range until an input sets it to 0.
    if (idleFrames == LobbyWork::kSleepFrames + 66)
        idleFrames = LobbyWork::kSleepFrames;
}

void LobbyOwnAvatar::UpdatePose()
{
    if (pose == 8) {
        // With the speeds 1..3 the cycle is 14 frames long: 0..3 show pose 8, 4..7 pose 9, 8..10
        // pose 10 and 11..13 pose 9 again. Speed 0 would give the full 28.
        const int32_t d = speed == 0 ? 1 : 2;
        const int32_t c = walkCycle;
        pose = c > 21 / d ? 9 : c > 14 / d ? 10 : c > 7 / d ? 9 : 8;
        walkCycle = (c + 1) % (28 / d);
    } else {
        // The cycle keeps running while the avatar stands, up to 27. A walk that starts at 20
        // shows pose 9 and then continues at 21 % 14, which is 7.
        walkCycle = (walkCycle + 1) % 28;
    }
    // IsSoundMember tests positions against these same limits, ends included. Without the clamp a
    // published position could fail that test and the member would not be shown. It also comes
    // before the camera, which is derived from the result.
    y = y < LobbyWork::kMinY ? LobbyWork::kMinY : y > LobbyWork::kMaxY ? LobbyWork::kMaxY : y;
    x = x < LobbyWork::kMinX ? LobbyWork::kMinX : x > LobbyWork::kMaxX ? LobbyWork::kMaxX : x;
    const int32_t cx = x - 960, cy = y - 576;
    // The camera keeps the avatar at screen point (960, 576) until the view meets the room's
    // border. With a screen of 1920 x 1080 the view stays within x -1672..3572 and y 0..4198; for
    // example, at x 3512 the camera stops at 1652 and the avatar moves right of the middle.
    cameraX = cx < -1672 ? -1672 : cx > 1652 ? 1652 : cx;
    cameraY = cy < 0 ? 0 : cy > 3118 ? 3118 : cy;
}

void LobbyAvatar::Construct()
{
    // Everything else returns to its default, active and chatSerial included, so UpdateAvatars
    // treats the slot as new the next time a member is in it.
    const QX_UserID keepUser = user;
    const int32_t keepKind = blinkKind;
    *this = LobbyAvatar{};
    user = keepUser;
    blinkKind = keepKind;
}

const char* LobbyAvatar::GetPoseName(int32_t p) { return FindLobbyAvatarPoseName(p); }

void LobbyAvatar::Animate()
{
    // A walking avatar returns before the blink and sleep code, so the asleep flag has no effect
    // until it stops. The 28 frames show pose 8 for 0..7, 9 for 8..14, 10 for 15..21 and 9 again
    // for 22..27.
    if (state == kWalking) {
        const int32_t c = walkCycle;
        pose = c <= 7 ? 8 : c <= 14 ? 9 : c <= 21 ? 10 : 9;
        walkCycle = (c + 1) % 28;
        return;
    }
    if (state != kIdle)
        return;
    pose = BlinkPose(blinkCounter, blinkKind);
    if (flags & LobbyMemberRecord::kFlagAsleep) {
        pose = 6;
        sleepCounter = (sleepCounter + 1) % 66;
    } else {
        sleepCounter = 0;
    }
}

int32_t CompareLobbyDistance(const LobbyDistance& a, const LobbyDistance& b)
{
    // Equal distances must give 0: UpdateAvatars sorts by "less than zero", and a tie reported as
    // less would break the strict order that std::stable_sort requires.
    return a.distance < b.distance ? -1 : a.distance > b.distance ? 1 : 0;
}

bool IsAlternateAccessory(int32_t id) { return id == kAlternateAccessory; }

// ---- The record -------------------------------------------------------------------------------

void LobbyWork::Create()
{
    // The constructor runs this once. The menu, list and emote modes are not touched here; they
    // have their initial values from the class, and Start resets them on every entry.
    mainObject = -1;
    stateWords[0] = stateWords[1] = stateWords[2] = 0;
    leaveRequested = leavingForFlow = windowOpened = 0;
    ownAvatar.Construct();
    for (LobbyCabinet& c : cabinets)
        c = LobbyCabinet{};
    // One bound serves both arrays, which holds because kWallPlates and kBoards are both 4; they
    // have to stay equal for this loop.
    for (LobbyPanel* group : {wallPlates, boards})
        for (int32_t i = 0; i < kWallPlates; ++i)
            group[i] = LobbyPanel{};
    for (LobbyPanel& p : prizeMachines)
        p = LobbyPanel{};
    for (LobbyAvatar& a : avatars)
        a = LobbyAvatar{};
    for (LobbyDistance& d : distances)
        d = LobbyDistance{};
    for (LobbyDistance& d : cabinetList)
        d = LobbyDistance{};
    for (LobbyMemberRow& r : memberRows)
        r = LobbyMemberRow{};
}

const LobbyMemberRecord* LobbyWork::OwnRecord()
{
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    // Looked up anew on each call, so callers see the current record and have to check it for null
    // before using it.
    return data->GetMember(data->FindOwnMember());
}

bool LobbyWork::IsSoundMember(const LobbyMemberRecord& r)
{
    if (r.x < kMinX || r.x > kMaxX || r.y < kMinY || r.y > kMaxY)
        return false;
    // Cabinet and side are tested only for a seated member, since nothing reads them for one who
    // stands. UpdateAvatars indexes the cabinets by this field and depends on the range 0..15.
    if (r.flags & LobbyMemberRecord::kFlagSeated)
        return r.cabinet >= 0 && r.cabinet < kCabinets && (r.side == 0 || r.side == 1);
    return true;
}

void LobbyWork::Start()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& windows = GetLobbyWindows();
    // 1-2. The main object and the words.
    mainObject = s.CreateMainObject();
    stateWords[0] = stateWords[1] = stateWords[2] = 0;
    leaveRequested = leavingForFlow = windowOpened = 0;
    lobbyMenuMode = 0;
    for (int32_t& w : nineWords)
        w = 0;
    memberListMode = memberCursor = memberCursorRow = 0;
    firstWatchedRow = 0;
    lastWatchedRow = 7;
    memberScroll = 0;
    playerListMode = 0;
    idleCounter = 0;
    emoteMode = emoteColumn = emoteRow = emotePresses = 0;
    emoteCode = 0;
    guideMode = kGuideWalking;
    for (const void*& table : accessoryTables)
        table = nullptr;
    nameDisplay = 1;
    doorX = kDoorX;
    doorY = kDoorY;
    // 3. The player card, the player lists.
    windows.HidePlayerCard();
    s.SortPlayerLists();
    s.ResetPlayerListCursor();
    // 4. The own avatar: at the own record's place when there is a sound one.
    ownAvatar.Construct();
    // Construct has kept the last position, so without a sound record the avatar stays where it
    // was on the previous visit.
    if (const LobbyMemberRecord* own = OwnRecord(); own && IsSoundMember(*own)) {
        ownAvatar.x = ownAvatar.prevX = own->x;
        ownAvatar.y = ownAvatar.prevY = own->y;
    }
    // 5. The room.
    for (int32_t j = 0; j < kCabinets; ++j) {
        LobbyCabinet& c = cabinets[j];
        c = LobbyCabinet{};
        c.x = 960 + kCabinetDx[j];
        c.y = 384 + kCabinetDy[j];
        // The same as -10124 - c.y, since c.y is 384 plus the offset. The depths of walking and
        // seated avatars are set against this value.
        c.depth = -10508 - kCabinetDy[j];
        c.index = j;
    }
    const bool plates = PlatesShown(NetworkFlow::GetInstance().lobbyType);
    for (int32_t i = 0; i < kWallPlates; ++i) {
        LobbyPanel& p = wallPlates[i];
        p = LobbyPanel{};
        p.x = kPlateXY[i][0];
        p.y = kPlateXY[i][1];
        p.depth = -3096 - p.y;
        p.flag = plates ? 1 : 0;
    }
    for (int32_t i = 0; i < kBoards; ++i) {
        LobbyPanel& p = boards[i];
        p = LobbyPanel{};
        p.x = kBoardXY[i][0];
        p.y = kBoardXY[i][1];
        p.depth = -3032 - p.y;
    }
    for (int32_t i = 0; i < kPrizeMachines; ++i) {
        LobbyPanel& p = prizeMachines[i];
        p = LobbyPanel{};
        p.x = kMachineXY[i][0];
        p.y = kMachineXY[i][1];
        p.depth = kMachineDepth[i];
        p.flag = 1;
        p.width = 200;
        p.height = 128;
        // IsBlocked measures from the shifted centre, so the box lies mostly above the machine's
        // own y: at y 400 the centre is 340.
        p.offsetY = -60;
    }
    // 6. The avatars.
    for (int32_t k = 0; k < kAvatars; ++k) {
        avatars[k].Construct();
        // Random starting counts from 0 to 29 keep the avatars from blinking in step.
        avatars[k].blinkCounter = s.Random(kBlinkStart);
        distances[k] = LobbyDistance{};
    }
    for (LobbyDistance& d : cabinetList)
        d = LobbyDistance{};
    // 7. The own state.
    PublishOwnState(0);
    // 8. The members' places.
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    // Only places and flags are set and active stays 0, so the first UpdateAvatars still builds
    // each avatar in full from its record.
    for (int32_t k = 0; k < kAvatars; ++k) {
        const LobbyMemberRecord* r = data->GetMember(k);
        if (!r->present || !IsSoundMember(*r))
            continue;
        LobbyAvatar& a = avatars[k];
        a.x = a.targetX = r->x;
        a.y = a.targetY = r->y;
        a.flags = r->flags;
    }
    // 9. The chat log.
    windows.ResetChatLog();
    // 10. Back from a match: the place kept by the last leave.
    const LobbyReturnState& back = GetLobbyReturnState();
    // This comes after the own record's position was taken and therefore overrides it. cameraX is
    // not stored; UpdatePose computes it from x on the first walking frame. The flag is not
    // cleared here but by ClearLobbyReturnFlag.
    if (back.flag) {
        ownAvatar.cameraY = back.cameraY;
        ownAvatar.x = back.x;
        ownAvatar.y = back.y;
        nameDisplay = back.nameDisplay;
    }
    // 11.
    s.FadeOutInstant();
    // The instant fade-out covers the screen first, so the room appears through the 30-frame
    // fade-in and not abruptly.
    s.FadeInAll(kFadeInFrames);
    inputDelay = kStartDelay;
}

int32_t LobbyWork::Step()
{
    ILobbyServices& s = GetLobbyServices();
    // Once either flag is set, Update no longer runs: no keys, no avatar movement and no published
    // state. Later calls only wait for the fade.
    if (!leaveRequested && !leavingForFlow) {
        if (NetworkFlow::GetFlowKind() == NetworkFlow::kFlowKindLobby)
            Update();
        if (IsOnlineBattle()) {
            leavingForFlow = 1;
            s.FadeOut(kFadeOutFrames);
            s.CloseLobbyWindows();
        }
        // If the main object has died, the stay ends in this same call, even in normal running and
        // without waiting for a fade.
        if (s.IsObjectAlive(mainObject))
            return 0;
    } else if (s.IsFading() && s.IsObjectAlive(mainObject)) {
        return 0;
    }
    s.DeleteObject(mainObject);
    GetGameState()->flags &= ~kFlagSceneStarted;
    return 1;
}

void LobbyWork::Leave()
{
    GetLobbyServices().CloseLobbyWindows();
    // Publishing with emote 0 takes back an emote that was still showing. It is done while
    // ownAvatar still holds the place that is stored below.
    PublishOwnState(0);
    LobbyReturnState& back = GetLobbyReturnState();
    // The place is stored on every leave, whatever the reason. Whether the next Start uses it
    // depends only on the flag, which this method leaves alone.
    back.cameraY = ownAvatar.cameraY;
    back.x = ownAvatar.x;
    back.y = ownAvatar.y;
    back.nameDisplay = nameDisplay;
    GetLobbyWindows().ClearChatLog();
    GetLobbyServices().HidePresetPhrase();
}

void LobbyWork::PublishOwnState(uint8_t emote)
{
    LobbyOwnState own;
    // The emote goes in the top byte and the other 24 bits are zero: emote 5 gives 0x05000000.
    own.first = uint32_t(emote) << 24;
    own.x = float(ownAvatar.x);
    own.y = float(ownAvatar.y);
    own.lobbyByte = GetLobbyServices().GetLobbyByte();
    CDummyNetworkLobbyData::GetInstance()->PublishOwnState(own);
}

void LobbyWork::RequestFlow(int32_t code)
{
    // Clearing lobbyInput makes ReadWalkInputs return nothing from the next frame on, so the
    // player cannot walk or ask again while the request is pending.
    NetworkFlow::GetInstance().lobbyInput = 0;
    NetworkFlow::PushRequest(code);
}

bool LobbyWork::GetAccessoryOffset(int32_t, int32_t, int32_t, int32_t* x, int32_t* y, int32_t* front) const
{
    // The offset tables come with the accessories' data, which nothing loads yet: without
    // them no accessory has a place, so none is drawn.
    *x = *y = *front = 0;
    return false;
}

LobbyWork& GetLobbyWork()
{
    // Built on the first call, with Create run by the constructor, and kept until the program
    // ends. Values from one visit are therefore still there at the next unless Start resets them.
    static LobbyWork work;
    return work;
}

LobbyReturnState& GetLobbyReturnState()
{
    // Kept apart from LobbyWork so that Create and Start, which reset the record, do not wipe the
    // stored place.
    static LobbyReturnState state;
    return state;
}

// Only the flag changes; the stored position, camera and name setting stay until the next Leave
// writes over them.
void ClearLobbyReturnFlag() { GetLobbyReturnState().flag = 0; }
void SetLobbyReturnFlag() { GetLobbyReturnState().flag = 1; }
