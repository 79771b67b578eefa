#pragma once
// The computer players' manager: manager 0 of the match's table (none in Kivtan). It owns
// the rule object of the game type (one per game type) and, once per frame, asks it
// for the input word of each computer-controlled character and writes that word into the
// key manager where a pad's word goes. Code: src/TZSrc/Scene/MainGame/AI.
#include <cstdint>

#include "QXLib/File/FileBufferSlots.h"
#include "TZSrc/Common/gameManager.h"

class game_AIRule_Base;

class game_AIManager : public gameDeclaredManager {
public:
    // AI package slot of the file buffer table, filled by the match loader.
    static constexpr uint32_t kPackageSlot = kSlotMatchAi;

    // Builds the rule of the current game type (null for a type without one).
    game_AIManager();
    ~game_AIManager() override;
    game_AIManager(const game_AIManager&) = delete;
    game_AIManager& operator=(const game_AIManager&) = delete;

    // enabled := 1 and the rule's Reset.
    int Init() override;
    // The per-frame pass: nothing while disabled, while the pause or result menu is up, or
    // without a rule.
    int Update() override;
    // Deletes the rule.
    int Release() override;
    void Draw() override {}

    // Reads the AI package the match loader put into the file buffer table: the rule's own
    // files, then "Param.json". A malformed file ends the match start through the fatal
    // reporter, naming the package and the file.
    virtual void LoadData();
    // The race only: forgets the cached stage tests (the runners were put on their ready
    // positions); nothing in other game types.
    void ClearRunTable();

    game_AIRule_Base* GetRule() const { return rule; }
    // Replaces (and deletes) the rule; tests hand in their own.
    void SetRule(game_AIRule_Base* replacement);
    int32_t IsEnabled() const { return enabled; }
    void SetEnabled(int32_t on) { enabled = on; }

private:
    int32_t enabled = 1;
    game_AIRule_Base* rule = nullptr;
};
