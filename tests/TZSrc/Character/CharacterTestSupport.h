#pragma once
// Shared pieces of the character data tests: the match's game type and random stream 1 set
// for one test and put back after it, and the test content set's character sources.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/SourcePaths.h"

namespace chara_test {

using nlohmann::json;

// Sets the hub's game type for the test's lifetime.
class GameTypeScope {
public:
    explicit GameTypeScope(int32_t type) : previous_(game_MainGameCommon::GetInstance()->GetMatchGameType())
    {
        game_MainGameCommon::GetInstance()->SetGameType(type);
    }
    ~GameTypeScope() { game_MainGameCommon::GetInstance()->SetGameType(previous_); }
    void Set(int32_t type) { game_MainGameCommon::GetInstance()->SetGameType(type); }

private:
    int32_t previous_;
};

// Base of the tests: Run by default, two seeded random streams (stream 1 draws the
// character type).
class CharacterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QX_CRandom::GetInstance()->Init(2);
        SeedRandom(QX_CRandom::GetInstance()->GetGenerator(1), 20261217u);
    }
    void TearDown() override { QX_CRandom::GetInstance()->Init(2); }

    GameTypeScope gameType{kGameTypeRun};
};

// Base of the character tests that build characters: every player takes part and plays at
// this machine unless the test says otherwise (Players); the game state's match players
// are put back afterwards.
class CharacterMatchTest : public CharacterDataTest {
protected:
    void SetUp() override
    {
        CharacterDataTest::SetUp();
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            saved_[i] = GetGameState()->matchPlayers[i];
        Players({0, 1, 2, 3});
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            GetGameState()->matchPlayers[i] = saved_[i];
        CharacterDataTest::TearDown();
    }
    static void Players(std::initializer_list<int32_t> present)
    {
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            GetGameState()->matchPlayers[i] = GameMatchPlayer{1, 0};
        for (int32_t i : present)
            GetGameState()->matchPlayers[i] = GameMatchPlayer{0, 1};
    }

private:
    GameMatchPlayer saved_[GameState::kPlayerCount];
};

inline std::string ReadSource(const std::string& relative)
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An action document holding `entries` as its "AnimList" (and "CharaStatus" when given).
inline std::string Document(const json& entries, const json& status = json())
{
    json doc = {{"AnimList", entries}};
    if (!status.is_null())
        doc["CharaStatus"] = status;
    return doc.dump();
}

// One entry with a main list.
inline json Entry(const std::string& name, const json& commands)
{
    return {{"ActionName", name}, {"ActionList", commands}};
}

} // namespace chara_test
