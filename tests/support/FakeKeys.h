#pragma once
// The fake of the match's key manager for the character and match tests.
#include <cstdint>
#include <optional>

#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"

namespace chara_test {

// The real key history, counting the pad reads and steps each player's character asks for.
class FakeKeys : public MainGameKeyManager {
public:
    void ReadPad(int32_t player) override
    {
        ++reads[player & 3];
        MainGameKeyManager::ReadPad(player);
    }
    void Step(int32_t player) override
    {
        ++advances[player & 3];
        MainGameKeyManager::Step(player);
    }
    // A view the test sets stands for the keys of every player; without one the real
    // history answers.
    MainGameKeyView GetKeyView(int32_t player) const override
    {
        return view ? *view : MainGameKeyManager::GetKeyView(player);
    }
    std::optional<MainGameKeyView> view;
    int32_t reads[4] = {};
    int32_t advances[4] = {};
};

} // namespace chara_test
