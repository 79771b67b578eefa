#pragma once
// The eyecatch (scene 21): the full-screen movie of the coming event's game type in the
// player's language, played between the screens that prepare an event. The players may
// skip it (online only the host), online peers wait for each other, and the character
// select (scene 17) follows.
//
// EyecatchPlayer, the movie and its states:
//   0 choose the movie -> 1 wait until it is ready -> 2 playing -> 3 waiting for the peers
//   (online) -> 4 done
// A movie that cannot be opened or decoded (an empty base name included), or that is not
// ready by the time-out, ends the eyecatch as a finished movie does.
//
// EyecatchWork (one for the run, GetEyecatchWork): the scene objects "BG" and "Canvas", the menu
// background, the player, then a 30-frame fade-out and a 60-frame wait.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/UI/game_MovieBackground.h"

namespace Scene::Common::UI {
class game_MenuBackground;
}

// The movie of a game type in a language (save-record language 0..8):
// "Eyecatching_<base>_<suffix>"; a type outside 1..4 has an empty base.
std::string GetEyecatchMovieName(int32_t gameType, int32_t language);

// Online (the online flow is online and an online match runs), the session's slots of
// members whose peer connection went and who have not left are handed to the computer by
// the host (GAME_CNetworkCtrl::Send_SetCPU). Nothing without a session or off the host.
void ReplaceLostMembersWithCpu();

class EyecatchPlayer : public Scene::Common::UI::game_MovieBackground {
public:
    enum State : int32_t { kChoose = 0, kWaitReady = 1, kPlaying = 2, kWaitPeers = 3, kDone = 4 };
    static constexpr int32_t kLength = 1380;
    static constexpr int32_t kTimeOut = 1500;
    // A skip is taken only while more than this many frames of the length remain.
    static constexpr int32_t kSkipMargin = 60;
    // The leave codes of a peer wait that timed out.
    static constexpr int32_t kLeaveCodeRoom = 22;
    static constexpr int32_t kLeaveCodeQuick = 24;

    virtual ~EyecatchPlayer() = default;
    void Start();
    // One frame; true once done.
    bool Update();
    // The movie, full screen, in states 2 to 4.
    void Draw(float x, float y, float depth, int32_t layer);
    void Release();
    // The peers' checks; true at once without a session, and once the time-out is reached
    // (after the time-out's log line, leave code and request word).
    bool WaitForPeers();

    int32_t state = kChoose;
    int32_t frame = 0;
    int32_t length = kLength;
    int32_t elapsed = 0;
    int32_t timeOut = kTimeOut;
    std::string movieName;
    // False for a game type that has no movie (none chosen, or the survival run): nothing is
    // opened and the eyecatch ends on its first frame.
    bool hasMovie = false;

protected:
    // The movie as the states read it: opened and ready, played to its end, and failed (it
    // could not be opened or decoded).
    virtual bool IsMovieReady() { return IsReady() != 0; }
    virtual bool IsMovieFinished() { return IsStopped() != 0; }
    virtual bool IsMovieFailed() { return IsFailed(); }

private:
    void End();
};

class EyecatchWork {
public:
    static constexpr int32_t kObjects = 6;
    static constexpr int32_t kWait = 60;
    static constexpr int32_t kFadeFrames = 30;

    EyecatchWork();
    ~EyecatchWork();
    EyecatchWork(const EyecatchWork&) = delete;
    EyecatchWork& operator=(const EyecatchWork&) = delete;

    void Start();
    // One frame; true once the eyecatch has ended.
    bool Update();
    void Release();
    EyecatchPlayer* GetPlayer() const { return player.get(); }
    // Start makes the player with this (null: an EyecatchPlayer); tests give their own.
    void SetPlayerMaker(std::unique_ptr<EyecatchPlayer> (*maker)()) { playerMaker = maker; }

    std::vector<int32_t> objectIds;
    std::unique_ptr<Scene::Common::UI::game_MenuBackground> background;
    std::unique_ptr<EyecatchPlayer> player;
    int32_t counter = 0;
    int32_t wait = kWait;
    int32_t phase = 0;   // 0 playing, 1 waiting
    std::unique_ptr<EyecatchPlayer> (*playerMaker)() = nullptr;
};

// The one eyecatch record of the run.
EyecatchWork& GetEyecatchWork();
