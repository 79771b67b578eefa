// The lobby's frame: which mode has the pads, the own avatar's walking and seat, the
// members' avatars following the lobby data, which of them are shown, and the idle time-out.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "QXLib/Online/CNetworkLobbyData.h"
#include "TZSrc/Legacy/LobbyWindows.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Lobby/LobbyServices.h"
#include "TZSrc/Scene/Lobby/LobbyWork.h"

namespace {

using Member = LobbyMemberRecord;

// The floor's four edges, t = x x 0.4 truncated.
int32_t Slope(int32_t x) { return int32_t(float(x) * 0.4f); }

// Pushes (x, y) back onto the floor edge by edge, a pixel at a time. On the upper edges the
// sideways step is left out while the avatar moves only left (upper left edge) or only right
// (upper right edge), so that it slides along the edge. `edgeDone` runs after each edge that
// needed a correction.
template <class EdgeDone>
void KeepOnFloor(int32_t& x, int32_t& y, bool onlyLeft, bool onlyRight, EdgeDone edgeDone)
{
    // Each pass takes y one pixel toward the floor and x never works against it, so every loop
    // ends. From (0, 500) the first edge wants y + Slope(x) to reach 590: with both steps the
    // point stops at (65, 565), since 565 + 26 is 591; with onlyLeft x stays 0 and y runs on to
    // 590.
    bool moved = false;
    while (y + Slope(x) < 590) {
        ++y;
        if (!onlyLeft)
            ++x;
        moved = true;
    }
    if (moved)
        edgeDone();
    moved = false;
    // This correction cannot undo the one before it: --x lowers Slope by at most one while ++y
    // adds one, so y + Slope(x) does not fall.
    while (y - Slope(x) < -165) {
        ++y;
        if (!onlyRight)
            --x;
        moved = true;
    }
    if (moved)
        edgeDone();
    moved = false;
    while (y - Slope(x) >= 2100) {
        --y;
        ++x;
        moved = true;
    }
    if (moved)
        edgeDone();
    moved = false;
    while (y + Slope(x) >= 2870) {
        --y;
        --x;
        moved = true;
    }
    if (moved)
        edgeDone();
}

// The min and max stop the last step on the target, so 99 goes to 100 and not to 101, and the
// avatar does not swing around its goal.
int32_t Toward(int32_t value, int32_t target)
{
    if (value < target)
        return std::min(value + 2, target);
    if (value > target)
        return std::max(value - 2, target);
    return value;
}

} // namespace

// One frame's keys for UpdateWalk. A record left at its defaults means "nothing pressed", which is
// what ReadWalkInputs returns whenever the pads are not the lobby's to read.
struct LobbyWork::Inputs {
    bool up = false, down = false, left = false, right = false;
    bool repeatUp = false, repeatDown = false;
    bool decide = false, cancel = false, menu = false, six = false, eleven = false;
    bool memberList = false, chat = false, chatAlt = false, phrases = false, chatLog = false;
    bool special = false;

    bool Any() const
    {
        return up || down || left || right || repeatUp || repeatDown || decide || cancel || menu || six || eleven ||
               memberList || chat || chatAlt || phrases || chatLog || special;
    }
};

// UpdateAvatars calls this for the other members who stand on the floor, after it has set the
// target from their records. A gap of 100 pixels on one axis takes 50 frames to close. The state
// is chosen from the step before the floor correction, and Animate then picks the walking or the
// standing images by it.
void LobbyAvatar::WalkToTarget()
{
    state = kIdle;
    const int32_t oldX = x, oldY = y;
    x = Toward(x, targetX);
    y = Toward(y, targetY);
    if (x > oldX)
        direction = 1;
    else if (x < oldX)
        direction = 0;
    if (x != oldX || y != oldY)
        state = kWalking;
    const bool up = y < oldY;
    // The direction of this step is passed on so that a purely sideways move along an upper edge
    // is not cancelled by the edge's own sideways push.
    KeepOnFloor(x, y, x < oldX && !up, x > oldX && !up, [] {});
}

LobbyWork::Inputs LobbyWork::ReadWalkInputs()
{
    Inputs in;
    // The delay swallows whole frames: the keys are not even asked for, so a press made during it
    // is lost and not kept for later.
    if (inputDelay > 0) {
        --inputDelay;
        return in;
    }
    ILobbyServices& s = GetLobbyServices();
    // RequestFlow sets lobbyInput to 0, so after a request the walk gets no keys until lobbyInput
    // is set again. One press thus cannot send a second request on the next frame.
    if (s.HasExclusiveName() || NetworkFlow::GetInstance().lobbyInput == 0)
        return in;
    in.up = s.IsKeyPress(kKeyUp);
    in.down = s.IsKeyPress(kKeyDown);
    in.left = s.IsKeyPress(kKeyLeft);
    in.right = s.IsKeyPress(kKeyRight);
    in.repeatUp = s.IsKeyRepeat(kKeyUp);
    in.repeatDown = s.IsKeyRepeat(kKeyDown);
    in.decide = s.IsKeyTrigger(kKeyDecide);
    in.cancel = s.IsKeyTrigger(kKeyCancel);
    in.memberList = s.IsKeyTrigger(kKeyMemberList);
    in.eleven = s.IsKeyTrigger(kKeyEleven);
    in.chat = s.IsKeyTrigger(kKeyChat);
    in.chatAlt = s.IsKeyTrigger(kKeyChatAlt);
    in.phrases = s.IsKeyTrigger(kKeyPhrases);
    in.chatLog = s.IsKeyTrigger(kKeyChatLog);
    in.menu = s.IsKeyTrigger(kKeyMenu);
    in.six = s.IsKeyTrigger(kKeySix);
    in.special = s.IsSpecialTrigger();
    // UpdateWalk calls this before Animate, so a sleeping avatar wakes on the very frame of the
    // key. Held directions count here too, which keeps a long walk from ending in the sleeping
    // pose.
    if (in.Any())
        ownAvatar.idleFrames = 0;
    return in;
}

// True also means that OwnRecord is not null; UpdateWalk's seated branch relies on that when it
// reads the record's flags.
bool LobbyWork::OwnSeated() const
{
    const Member* own = OwnRecord();
    return own && (own->flags & Member::kFlagSeated);
}

// Update tests memberListMode before lobbyMenuMode, so the list has to be switched off here or it
// would go on taking the frame in place of the menu.
void LobbyWork::EnterLobbyMenu()
{
    lobbyMenuMode = 1;
    windowOpened = 0;
    memberListMode = 0;
}

void LobbyWork::OpenChat()
{
    RequestFlow(NetworkFlow::kRequestTextChat);
    // The log is advanced only when it is closed, so asking for the chat with the log already up
    // leaves it as it is.
    if (!GetLobbyWindows().IsChatLogOpen())
        GetLobbyWindows().AdvanceChatLog();
}

void LobbyWork::OpenPhrases()
{
    GetLobbyServices().OpenPresetPhrase();
    inputDelay = kWindowDelay;
}

// All bounds are exclusive. The cabinet at (960, 384) blocks x 761..1159 and y 419..517; the
// machine at (640, 400), moved up by its offset of -60, blocks x 541..739 and y 277..403; the door
// at (960, 1400) blocks x 865..1055 and y 1321..1447. The floor's edges are not tested here, as
// KeepOnFloor sees to them.
bool LobbyWork::IsBlocked(int32_t x, int32_t y) const
{
    for (const LobbyCabinet& c : cabinets)
        if (std::abs(x - c.x) < 200 && y > c.y + 34 && y < c.y + 134)
            return true;
    for (const LobbyPanel& m : prizeMachines)
        if (m.flag && std::abs(x - (m.x + m.offsetX)) < m.width / 2 && std::abs(y - (m.y + m.offsetY)) < m.height / 2)
            return true;
    return std::abs(x - doorX) < 96 && y > doorY - 80 && y < doorY + 48;
}

void LobbyWork::UpdateWalk()
{
    ILobbyWindows& windows = GetLobbyWindows();
    const Inputs in = ReadWalkInputs();
    LobbyOwnAvatar& me = ownAvatar;
    me.prevX = me.x;
    me.prevY = me.y;
    // Animate sets a standing or sleeping pose first, the direction keys overwrite it with 8, and
    // UpdatePose at the end turns 8 into an image of the walk. In another order the avatar would
    // slide along in a standing pose.
    me.Animate();
    for (LobbyPanel& m : prizeMachines)
        m.frameWords[0] = m.frameWords[1] = 0;

    if (windows.IsChatLogOpen()) {
        // The chat log has the direction keys; the avatar stands.
        if (inputDelay > 0) {
            // ReadWalkInputs has already taken one from the delay this frame, so with the log open
            // it runs down twice as fast. After a scroll sets 3, the next frame brings it to 1 and
            // returns, the one after brings it to 0 with empty inputs, and the third can scroll
            // again.
            --inputDelay;
            return;
        }
        if (in.repeatUp) {
            windows.ScrollChatLog(-1);
            inputDelay = kMoveDelay;
        } else if (in.repeatDown) {
            windows.ScrollChatLog(1);
            inputDelay = kMoveDelay;
        } else if (in.memberList) {
            OpenMemberList();
        } else if (in.chat || in.chatAlt || in.special) {
            OpenChat();
        } else if (in.phrases) {
            OpenPhrases();
        } else if (in.chatLog || in.cancel) {
            ToggleChat();
        }
        guideMode = kGuideWalking;
    } else if (OwnSeated()) {
        const bool playing = (OwnRecord()->flags & Member::kFlagPlaying) != 0;
        if (in.decide) {
            if (!playing)
                RequestFlow(NetworkFlow::kRequestSeatedConfirm);
        } else if (in.cancel) {
            RequestFlow(playing ? NetworkFlow::kRequestStandUpPlaying : NetworkFlow::kRequestStandUp);
        } else if (in.menu) {
            EnterLobbyMenu();
        } else if (in.memberList) {
            OpenMemberList();
        } else if (in.eleven) {
        } else if (in.chat || in.chatAlt || in.special) {
            OpenChat();
        } else if (in.phrases) {
            OpenPhrases();
        } else if (in.chatLog) {
            ToggleChat();
        }
        guideMode = kGuideSeated;
    } else {
        const int32_t step = me.speed + 5;
        // The floor correction comes before this frame's step and therefore repairs the last one.
        // It renews prevX and prevY after each edge, so a move undone below goes back to the
        // corrected place and not to the one off the floor.
        KeepOnFloor(me.x, me.y, in.left && !in.up, in.right && !in.up, [&me] {
            me.prevX = me.x;
            me.prevY = me.y;
        });
        // Each move is undone on its own axis when it runs into something.
        if (in.up) {
            // The pose is set before the collision test, so an avatar pushing against a cabinet
            // goes on walking on the spot. As x and y are undone separately, a diagonal move into
            // an obstacle can still slide along it.
            me.pose = 8;
            me.y -= step;
            if (IsBlocked(me.x, me.y))
                me.y = me.prevY;
        }
        if (in.down) {
            me.pose = 8;
            me.y += step;
            if (IsBlocked(me.x, me.y))
                me.y = me.prevY;
        }
        if (in.left) {
            me.pose = 8;
            me.direction = 0;
            me.x -= step;
            if (IsBlocked(me.x, me.y))
                me.x = me.prevX;
        }
        if (in.right) {
            me.pose = 8;
            me.direction = 1;
            me.x += step;
            if (IsBlocked(me.x, me.y))
                me.x = me.prevX;
        }
        if (in.decide) {
            int32_t seat = -1;
            for (int32_t j = 0; j < kCabinets && seat < 0; ++j) {
                const LobbyCabinet& c = cabinets[j];
                // The seat zone reaches lower than the blocked box, which ends at c.y + 134, so a
                // player standing just below the cabinet is in it. For the cabinet at y 384 it
                // covers y 457..551.
                if (me.y <= c.y + 72 || me.y >= c.y + 168)
                    continue;
                // Seats are numbered two to a cabinet, the left one even: cabinet 3 gives 6 on its
                // left and 7 on its right. The strip of 64 pixels on either side of the middle
                // belongs to neither seat.
                if (me.x > c.x - 176 && me.x < c.x - 64)
                    seat = 2 * j;
                else if (me.x > c.x + 64 && me.x < c.x + 176)
                    seat = 2 * j + 1;
            }
            if (seat >= 0) {
                // The seat number is stored before the request is pushed, so that it is in place
                // when the request is handled.
                NetworkFlow::GetInstance().seatRequest = seat;
                RequestFlow(NetworkFlow::kRequestTakeSeat);
            } else if (std::abs(me.x - doorX) < 128 && std::abs(me.y - doorY) < 128) {
                me.y = me.prevY;
                RequestFlow(NetworkFlow::kRequestLeaveLobby);
            }
        } else if (in.cancel) {
            // From the starting speed of 2, one press gives 3 and the next wraps to 1.
            // speedWrapped lasts a single frame, as Update clears it before the modes run.
            if (++me.speed > 3) {
                me.speed = 1;
                me.speedWrapped = 1;
            }
        } else if (in.menu) {
            EnterLobbyMenu();
            GetLobbyServices().PlaySe("se004.wav");
        } else if (in.memberList) {
            OpenMemberList();
        } else if (in.eleven) {
        } else if (in.chat || in.special) {
            OpenChat();
        } else if (in.phrases) {
            OpenPhrases();
        } else if (in.chatLog) {
            ToggleChat();
        }
        guideMode = kGuideWalking;
    }
    me.UpdatePose();
    // At equal y this is 12 lower than the depth of another walking member. Against a cabinet,
    // whose depth is -10124 - c.y, the order changes at c.y + 60, inside the blocked box: for the
    // cabinet at y 384 with depth -10508, an avatar above it at y 402 has -10466 and one below it
    // at y 518 has -10582.
    me.depth = -me.y - 10064;
}

void LobbyWork::UpdateAvatars()
{
    ILobbyServices& s = GetLobbyServices();
    CDummyNetworkLobbyData* data = CDummyNetworkLobbyData::GetInstance();
    int32_t refX = ownAvatar.x, refY = ownAvatar.y;
    for (int32_t k = 0; k < kAvatars; ++k) {
        const Member& r = *data->GetMember(k);
        LobbyAvatar& a = avatars[k];
        // Only records that pass IsSoundMember go further, which is what allows r.cabinet to index
        // the cabinets below. The entry in distances is reset as well, because last frame's sort
        // left some other avatar's entry in slot k.
        if (!r.present || !IsSoundMember(r)) {
            a.Construct();
            distances[k] = LobbyDistance{};
            continue;
        }
        // A new key means that another member has taken the slot. The avatar is then rebuilt at
        // the record's position, so that it does not walk across the room from where the previous
        // member stood.
        if (!a.active || a.memberKey != r.memberKey) {
            a.Construct();
            a.active = 1;
            a.own = r.own;
            a.memberKey = r.memberKey;
            a.user = r.user;
            a.x = r.x;
            a.y = r.y;
            a.marked = s.IsMarkedGood(r.user) ? 1 : 0;
            a.blinkCounter = s.Random(30);
            // A message sent before the member came into view is not news.
            a.chatSerial = r.chatSerial;
        }
        a.targetX = r.x;
        a.targetY = r.y;
        a.flags = r.flags;
        if (r.chatSerial != a.chatSerial) {
            a.chatSerial = r.chatSerial;
            int32_t n = 0;
            // A message of 32 units fills the array with no closing zero, so readers must stop at
            // kMessageUnits. The rest is cleared to remove the tail of a longer earlier message.
            for (; n < LobbyAvatar::kMessageUnits && r.chat[n] != 0; ++n)
                a.message[n] = r.chat[n];
            for (int32_t i = n; i < LobbyAvatar::kMessageUnits; ++i)
                a.message[i] = 0;
            a.newMessage = 1;
        }
        if (r.flags & Member::kFlagSeated) {
            const LobbyCabinet& c = cabinets[r.cabinet];
            // Side 0 sits on the left facing right, side 1 on the right facing left. At the
            // cabinet at (960, 384), side 1 gives (1080, 484). A seated avatar is put straight in
            // its place, without WalkToTarget.
            a.x = c.x + (r.side == 0 ? -120 : 120);
            a.y = c.y + 100;
            a.depth = -c.y - 10152;
            a.direction = r.side == 0 ? 1 : 0;
            a.state = LobbyAvatar::kIdle;
            a.Animate();
            if (r.flags & Member::kFlagPlaying)
                a.pose = 0;
            // The result is tested after the playing flag, so its pose replaces pose 0 once the
            // cabinet shows a result.
            if (data->GetCabinet(r.cabinet)->state == LobbyCabinetRecord::kResult) {
                if (r.result == 1)
                    a.pose = 11;
                else if (r.result == 2)
                    a.pose = 3;
            }
            if (r.own) {
                a.visible = a.nameShown = 1;
                ownAvatar.x = a.x;
                // The seat lies inside the cabinet's blocked box, so the own avatar's walking
                // position is kept below it. After standing up the player is at c.y + 244, clear
                // of the box and of the seat zone. Distances are still measured from the seat
                // itself.
                ownAvatar.y = c.y + 244;
                refX = a.x;
                refY = c.y + 100;
            } else {
                a.visible = a.nameShown = 0;
            }
        } else if (r.own) {
            a.depth = ownAvatar.depth;
            a.x = ownAvatar.x;
            a.y = ownAvatar.y;
            a.direction = ownAvatar.direction;
            a.pose = ownAvatar.pose;
            a.visible = a.nameShown = 1;
            // The own avatar's sleep comes from ownAvatar.idleFrames through the copied pose, not
            // from the flag in the record.
            a.flags &= ~Member::kFlagAsleep;
        } else {
            a.depth = -a.y - 10052;
            a.WalkToTarget();
            a.Animate();
            a.visible = a.nameShown = 0;
        }
    }
    // Distances from the reference point (the own seat when seated), once it is known.
    for (int32_t k = 0; k < kAvatars; ++k) {
        if (!avatars[k].active)
            continue;
        const double dx = double(avatars[k].x) - refX, dy = double(avatars[k].y) - refY;
        // Two points of the room are at most about 6405 pixels apart, far under the 3200000 of an
        // empty entry, so empty entries sort behind all real ones.
        distances[k] = {int32_t(std::sqrt(dx * dx + dy * dy)), k};
    }
    // The entries are in slot order before the sort, and a stable sort keeps that order for equal
    // distances. Members at the same distance therefore do not swap places from frame to frame at
    // the limit of those shown.
    std::stable_sort(distances, distances + kAvatars,
                     [](const LobbyDistance& a, const LobbyDistance& b) { return CompareLobbyDistance(a, b) < 0; });
    for (int32_t i = 0; i < kShownAvatars; ++i) {
        const int32_t k = distances[i].index;
        if (k < 0)
            continue;
        // The own avatar is in this count at distance 0, so it normally uses one of the 20 places
        // and one of the 8 names.
        avatars[k].visible = 1;
        if (i < kNamedAvatars)
            avatars[k].nameShown = 1;
    }
}

void LobbyWork::Update()
{
    ILobbyServices& s = GetLobbyServices();
    ILobbyWindows& windows = GetLobbyWindows();
    // 1. Any menu input keeps the stay alive.
    for (const int32_t key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyDecide, kKeyCancel, kKeyMemberList, kKeyEleven,
                              kKeyChat, kKeyChatAlt, kKeyPhrases, kKeyChatLog, kKeyMenu, kKeySix})
        if (s.IsKeyTrigger(key)) {
            // Only fresh presses reset the stay; a key that is merely held does not. idleFrames is
            // reset here too because ReadWalkInputs does not run while another mode has the pads.
            idleCounter = 0;
            ownAvatar.idleFrames = 0;
            break;
        }
    ownAvatar.speedWrapped = 0;
    // 2. The mode that has the pads.
    const auto cardGuide = [&windows] {
        const int32_t page = windows.GetPlayerCardPageKind();
        return page == 3 || page == 4 ? kGuidePlayerCardList : kGuidePlayerCard;
    };
    // The first mode that matches takes the frame, so the order of these tests is the priority
    // when several are set. Outside UpdateWalk the avatar only gets Animate: it neither moves nor
    // has its camera updated, but it still blinks and falls asleep.
    if (s.IsPresetPhraseOpen()) {
        ownAvatar.Animate();
        UpdatePresetPhrase();
    } else if (memberListMode) {
        ownAvatar.Animate();
        UpdateMemberList();
        guideMode = windows.IsPlayerCardShown() ? cardGuide() : kGuideMemberList;
    } else if (playerListMode) {
        ownAvatar.Animate();
        UpdatePlayerList();
        if (windows.IsPlayerCardShown()) {
            guideMode = cardGuide();
        } else {
            const int32_t mode = s.GetPlayerListMode();
            guideMode = mode == 0 ? kGuidePlayerListTab0 : mode == 1 ? kGuidePlayerListTab1 : kGuidePlayerList;
        }
    } else if (lobbyMenuMode) {
        ownAvatar.Animate();
        UpdateLobbyMenu();
        guideMode = kGuideLobbyMenu;
    } else if (emoteMode) {
        ownAvatar.Animate();
        UpdateEmoteGrid();
        guideMode = kGuideEmotes;
    } else {
        UpdateWalk();
    }
    // 3-4. The avatars and which of them show.
    UpdateAvatars();
    // 5. The own state with the emote.
    PublishOwnState(uint8_t(emoteCode & 0xFF));
    // 6. Fifteen minutes without input end the stay.
    if (++idleCounter > kIdleTimeout) {
        // The count starts again so that the request is sent once and not on every later frame.
        // The limit of 54000 frames is fifteen minutes at 60 frames a second.
        idleCounter = 0;
        RequestFlow(NetworkFlow::kRequestIdleTimeout);
    }
}
