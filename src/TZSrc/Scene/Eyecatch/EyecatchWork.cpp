/*
 * Plays a full-screen movie picked from the current event's game type and the save record's
 * language, and holds online peers together before the game goes on. EyecatchWork::Start builds
 * the scene objects, the menu background and the player; its Update drives the player until that
 * reports done, then starts a fade-out and counts a wait. Inside the player, End is the common way
 * out of choosing, loading and playing: offline it leads straight to done, online to the peer
 * wait. The player's elapsed count runs on through its states, so loading and the peer wait draw
 * on one time-out, which playing uses up too. Release undoes Start and belongs between two Starts.
 */
#include "TZSrc/Scene/Eyecatch/EyecatchWork.h"

#include <cstring>

#include "QXLib/Online/CNetworkLog.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/UI/game_MenuBackground.h"

namespace {

constexpr int32_t kMainPad = -100;
// The skip keys: any of them held.
constexpr int32_t kSkipKeys[] = {11, 14, 13, 12};
constexpr float kScreenWidth = 1280.0f;
constexpr float kScreenHeight = 720.0f;

// The online flow is online and an online match runs.
bool IsOnlineMatch() { return NetworkFlow::IsOnline() && NetworkFlow::GetOnlineMatchWord() != 0; }

// A member slot's member number (0..3), -1 for a slot without one.
int32_t MemberOf(const MemberSlot& slot)
{
    // Sides count from 1 and member numbers from 0: side 1 gives member 0. A side outside
    // 1..kSlots, 0 included, gives -1.
    const int32_t side = slot.host.Side();
    return side >= 1 && side <= NetSession::kSlots ? side - 1 : -1;
}

bool IsPresent(const MemberSlot& slot) { return slot.InUse(); }
// A member who left plays on as the computer.
bool HasLeft(const MemberSlot& slot) { return (slot.host.flags & kMemberComputer) != 0; }
// The eyecatch movie and the team of a member are fixed in the match record's side of the
// same number.
bool IsMovieFixed(const NetSession& session, int32_t member) { return session.battleRecord.sides[member].movieFixed != 0; }

bool AnySkipKeyHeld()
{
    for (int32_t key : kSkipKeys)
        if (IsKeyPress(kMainPad, key, ""))
            return true;
    return false;
}

// The type is looked up in the first rule record by the event's index. An index outside the table,
// such as -1, gives type 0, which EyecatchPlayer::Start treats as having no movie.
int32_t CurrentGameType()
{
    const GameState* game = GetGameState();
    const int32_t event = game->currentEvent;
    return event >= 0 && event < GameState::kEventCount ? game->eventRules[0].gameTypes[event] : 0;
}

} // namespace

// Type 2 in language 3 gives "Eyecatching_Dodgeball_KOR". Languages without a case of their own (1
// and 5 to 8) keep the English suffix. Type 0 in language 0 still gives "_JPN", so an empty result
// cannot serve as the test for a missing movie; the player's hasMovie does that.
std::string GetEyecatchMovieName(int32_t gameType, int32_t language)
{
    const char* base = "";
    switch (gameType) {
    case 1: base = "Eyecatching_Daishougai"; break;
    case 2: base = "Eyecatching_Dodgeball"; break;
    case 3: base = "Eyecatching_Basketball"; break;
    case 4: base = "Eyecatching_Didaz"; break;
    default: break;
    }
    const char* suffix = "_ENG";
    switch (language) {
    case 0: suffix = "_JPN"; break;
    case 2: suffix = "_CHI"; break;
    case 3: suffix = "_KOR"; break;
    case 4: suffix = "_CHI_SIM"; break;
    default: break;
    }
    return std::string(base) + suffix;
}

// The player calls this on each online frame of playing and on each frame of the peer wait, so a
// peer lost at either time is caught. A slot whose computer flag is set is passed over, which ends
// the sends for it. The host's own slot is skipped as well.
void ReplaceLostMembersWithCpu()
{
    NetSession* session = GetNetSession();
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    if (session == nullptr || !control.IsHost())
        return;
    for (int32_t s = 0; s < NetSession::kSlots; ++s) {
        const MemberSlot& slot = session->memberBlock.slots[s];
        if (s == session->memberBlock.myself || !IsPresent(slot) || HasLeft(slot) || session->peerConnected[s] != 0)
            continue;
        control.Send_SetCPU(s);
    }
}

// ---- The player -------------------------------------------------------------------------

void EyecatchPlayer::Start()
{
    state = kChoose;
    frame = 0;
    length = kLength;
    elapsed = 0;
    timeOut = kTimeOut;
    game_MovieBackground::Initialize(kScreenWidth, kScreenHeight, 0, 0, 1);
    const int32_t gameType = CurrentGameType();
    movieName = GetEyecatchMovieName(gameType, CSaveDataManager::GetInstance()->GetLanguage());
    // The range must match the cases of GetEyecatchMovieName. A new game type needs both changed,
    // or its movie is named but not opened.
    hasMovie = gameType >= 1 && gameType <= 4;
}

// Called from the choose, ready and playing states only, and it leaves them in each branch, so the
// member signal goes out at most once per Start. Online without a session or an own slot there is
// nobody to signal for, and the player is done at once.
void EyecatchPlayer::End()
{
    if (!IsOnlineMatch()) {
        state = kDone;
        return;
    }
    NetSession* session = GetNetSession();
    const MemberSlot* own = session ? session->PtrMyselfSlot() : nullptr;
    if (own == nullptr) {
        state = kDone;
        return;
    }
    GAME_CNetworkCtrl::GetInstance().SendMemberSignal(MemberOf(*own), 1);
    state = kWaitPeers;
}

// Runs one state per call. A state set here is acted on in the next call, except done, which the
// return value reports at once: a movie that ends offline returns true in the same frame, while
// online the first peer check comes a frame later.
bool EyecatchPlayer::Update()
{
    const bool online = IsOnlineMatch();
    switch (state) {
    case kChoose:
        // A name without its base names no file: asking the movie layer for it would only
        // log an open failure.
        if (!hasMovie) {
            End();
            break;
        }
        ChangeMovie(movieName.c_str());
        state = kWaitReady;
        break;
    case kWaitReady:
        // Readiness is tested before the time-out, so a movie that becomes ready on the very last
        // frame is still played.
        if (IsMovieReady())
            state = kPlaying;
        // A movie that does not open, or never gets ready, ends as a finished one does.
        else if (IsMovieFailed() || elapsed >= timeOut)
            End();
        break;
    case kPlaying: {
        // The frame count stops at the length, so the remainder used below does not go negative.
        if (frame < length)
            ++frame;
        const bool finished = IsMovieFailed() || IsMovieFinished();
        // Playing also ends by count, even if the movie never reports its end: with length 1380
        // and margin 60, frame 1320 leaves 60 and goes on, frame 1321 leaves 59 and ends.
        if (finished || length - frame < kSkipMargin) {
            End();
        } else if (AnySkipKeyHeld()) {
            // Online the key counts for the host alone. The other members are released by the
            // movie marks in the match record, read in the branch below.
            if (!online || GAME_CNetworkCtrl::GetInstance().IsHost())
                End();
        } else if (online) {
            if (NetSession* session = GetNetSession()) {
                // One mark is enough to end the movie here, whichever side it belongs to;
                // WaitForPeers afterwards asks for the marks of all members still present.
                for (int32_t s = 0; s < NetSession::kSlots; ++s)
                    if (IsMovieFixed(*session, s)) {
                        End();
                        break;
                    }
            }
        }
        // End may have changed the state a few lines above. Once it is done, no more slots are
        // handed over.
        if (online && (state == kPlaying || state == kWaitPeers))
            ReplaceLostMembersWithCpu();
        break;
    }
    case kWaitPeers:
        ReplaceLostMembersWithCpu();
        if (WaitForPeers())
            state = kDone;
        break;
    default: break;
    }
    // Runs in each state, the wait for readiness included, so the movie layer gets its frame
    // update while the player is still waiting for it.
    game_MovieBackground::Update();
    // Counted after the state's work and held at the limit, so the time-out test stays true once
    // it has been reached.
    if (elapsed < timeOut)
        ++elapsed;
    return state == kDone;
}

// Passing needs three things together: good enough connections, a fixed team on each side and the
// movie marks. They are worked out even when the time is up, because the log line reports which of
// them failed. Update leaves the state on true, so the log line and the leave request happen once.
bool EyecatchPlayer::WaitForPeers()
{
    NetSession* session = GetNetSession();
    if (session == nullptr)
        return true;
    const MemberSlot* own = session->PtrMyselfSlot();
    const int32_t ownMember = own ? MemberOf(*own) : -1;
    const bool room = NetworkFlow::IsRoomMatch();
    GAME_CNetworkCtrl& control = GAME_CNetworkCtrl::GetInstance();
    const int32_t threshold = OnlineEnvFile::GetInstance().GetAntennaThreshold();
    bool rttOk = true;
    for (int32_t s = 0; s < NetSession::kSlots; ++s) {
        const MemberSlot& slot = session->memberBlock.slots[s];
        if (s == session->memberBlock.myself || !IsPresent(slot) || HasLeft(slot))
            continue;
        const int32_t member = MemberOf(slot);
        // A tier above the threshold passes. In a room match one peer at or below it blocks;
        // otherwise only peers with a lower member number do. For own member 2 that means members
        // 0 and 1 count and member 3 is ignored.
        if (NetworkFlow::GetTierIndex(control.GetMemberPing(member)) > threshold)
            continue;
        if (room || member < ownMember)
            rttOk = false;
    }
    // Unlike the movie marks below, this makes no exception for empty slots or for members who
    // left: each side's mark must be set.
    bool teamFixed = true;
    for (int32_t s = 0; s < NetSession::kSlots; ++s)
        teamFixed = teamFixed && session->battleRecord.sides[s].teamFixed != 0;
    // Member 0's own mark, and every other member's mark unless it left (an empty slot has
    // nobody to wait for).
    bool movieFixed = IsMovieFixed(*session, 0);
    for (int32_t s = 1; s < NetSession::kSlots; ++s) {
        const MemberSlot& slot = session->memberBlock.slots[s];
        movieFixed = movieFixed && (IsMovieFixed(*session, s) || !IsPresent(slot) || HasLeft(slot));
    }
    const bool pass = rttOk && teamFixed && movieFixed;
    // Before the time-out a failed check only means another frame of waiting. At the time-out the
    // wait ends either way, and the leave request is made only if a check still fails.
    if (elapsed < timeOut)
        return pass;
    if (!pass) {
        CNetworkLog::GetInstance().Write(u"bIsFixedTeam=%d bIsFixedMovie=%d bIsRTTOK=%d", int32_t(teamFixed),
                                         int32_t(movieFixed), int32_t(rttOk));
        control.SetLeaveCode(room ? kLeaveCodeRoom : kLeaveCodeQuick);
        control.SetRequestWord(1);
    }
    return true;
}

void EyecatchPlayer::Draw(float x, float y, float depth, int32_t layer)
{
    // Done is included, so the movie is still drawn beneath the fade-out that EyecatchWork starts
    // when the player ends.
    if (state >= kPlaying)
        game_MovieBackground::Draw(x, y, depth, layer, false);
}

void EyecatchPlayer::Release() { game_MovieBackground::Release(); }

// ---- The work -----------------------------------------------------------------------------

EyecatchWork::EyecatchWork() = default;
// Defined here and not in the header, which only forward-declares game_MenuBackground: deleting it
// through the unique_ptr needs the complete type.
EyecatchWork::~EyecatchWork() = default;

void EyecatchWork::Start()
{
    if (IsOnlineMatch())
        if (NetSession* session = GetNetSession())
            std::memset(session->inputBuffers, 0, sizeof session->inputBuffers);
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    // Entries without an object hold 0, which Release takes as nothing to delete. Two of the six
    // are filled here, and a failed creation leaves its entry 0.
    objectIds.assign(kObjects, 0);
    const char* names[] = {"BG", "Canvas"};
    for (int32_t i = 0; i < 2; ++i)
        if (const GAME_CETCObjParam* object = objects.CreateObjectByName(names[i], 0, 0))
            objectIds[size_t(i)] = object->id;
    background = std::make_unique<Scene::Common::UI::game_MenuBackground>();
    background->Load(128);
    // A maker that is set must return a player, since Start is called on the result at once.
    player = playerMaker ? playerMaker() : std::make_unique<EyecatchPlayer>();
    player->Start();
    counter = 0;
    wait = kWait;
    phase = 0;
    // Black at once, then back over 30 frames; the start-up's white cover (when the game
    // starts here) goes with it.
    FadeOutInstant();
    // Must follow the instant fade-out: FadeInAll restarts only fades that are already active, and
    // the call above is what makes the black one active.
    FadeInAll(kFadeFrames);
    int32_t bank = 0, cue = 0;
    PlayBgmById(0, &bank, &cue, 0, 100);
    FadeBgmVolume(50, 0);
    FadeBgmVolume(0, 15);
}

bool EyecatchWork::Update()
{
    if (!player)
        return false;
    // The frame on which the player ends starts the fade and still returns false. The next 60
    // calls count the wait and the 60th returns true, so the 30-frame fade has time to end first.
    if (phase == 0) {
        if (player->Update()) {
            FadeOut(kFadeFrames);
            phase = 1;
        }
        return false;
    }
    if (counter < wait)
        ++counter;
    return counter >= wait;
}

// May be called without a Start or twice in a row: the list is then empty and the pointers are
// null, so nothing is deleted.
void EyecatchWork::Release()
{
    GAME_CETCManager& objects = GAME_CETCManager::GetInstance();
    for (int32_t id : objectIds)
        if (id != 0)
            objects.DeleteObjectByID(id);
    objectIds.clear();
    background.reset();
    if (player)
        player->Release();
    player.reset();
}

// Built on the first call and kept until the program ends. The scene drives it and the scene body
// draws from it, so both see the same player.
EyecatchWork& GetEyecatchWork()
{
    static EyecatchWork work;
    return work;
}
