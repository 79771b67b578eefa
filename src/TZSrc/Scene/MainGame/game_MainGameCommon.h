#pragma once
// The hub through which in-game code reaches the managers of the running match. It is
// built on first use and lives until the process ends.
#include <cstdint>

// Game types as matches and content name them.
enum GameType : int32_t {
    kGameTypeRun = 1,
    kGameTypeRedorore = 2,
    kGameTypeBasket = 3,
    kGameTypeDidaz = 4,
    kGameTypeKivtan = 5,
};

class game_MainGameCommon {
public:
    static game_MainGameCommon* GetInstance();

    game_MainGameCommon(const game_MainGameCommon&) = delete;
    game_MainGameCommon& operator=(const game_MainGameCommon&) = delete;

    // The game type of the match being loaded or played. The match set-up stores it before
    // any manager loads; until then it is Run.
    void SetGameType(int32_t type) { gameType = type; }
    int32_t GetMatchGameType() const { return gameType; }

    // Whether the race's 2D course view is on and the sequence is early enough for the
    // sprites' tilt to apply to the 3D background. The match sequence sets it; until it is
    // built the view is never on.
    bool IsRunSideView() const { return runSideView; }
    void SetRunSideView(bool on) { runSideView = on; }

private:
    game_MainGameCommon() = default;
    ~game_MainGameCommon() = default;

    int32_t gameType = kGameTypeRun;
    bool runSideView = false;
};

// The current game type, 1..5; a stored value outside 1..5 counts as Run.
int32_t GetGameType();

// The tilt of match sprites about x, in degrees (-11); the race's side view tilts the 3D
// background by it as well.
float GetSpriteTiltDegrees();
