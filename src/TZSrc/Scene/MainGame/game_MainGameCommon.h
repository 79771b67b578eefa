#pragma once
// The hub through which in-game code reaches the managers of the running match. It is
// built on first use and lives until the process ends.

class game_MainGameCommon {
public:
    static game_MainGameCommon* GetInstance();

    game_MainGameCommon(const game_MainGameCommon&) = delete;
    game_MainGameCommon& operator=(const game_MainGameCommon&) = delete;

private:
    game_MainGameCommon() = default;
    ~game_MainGameCommon() = default;
};
