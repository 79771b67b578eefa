#pragma once
// The match's record of what each of the four players presses. Every frame a player's raw
// 16-bit key word (numpad direction in bits 0-3, buttons 1-6 in bits 4-9, button 7 in bit
// 13) becomes a normalised bit set, is compared with the frame before for newly pressed
// and released keys, and goes into a 50-entry history in which one entry stands for a run
// of identical frames. Characters read their controls only through this manager; the
// computer players write their decisions into it. Nothing allocates after construction.
#include <array>
#include <cstddef>
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "TZSrc/GameState/GameState.h"

// Normalised key bits: directions (a diagonal sets two) and buttons 1-7.
enum MainGameKeyBit : int32_t {
    kKeyUp = 0x1,
    kKeyRight = 0x2,
    kKeyDown = 0x4,
    kKeyLeft = 0x8,
    kKeyDirections = 0xF,
    kKeyButton1 = 0x1000,
    kKeyButton2 = 0x2000,
    kKeyButton3 = 0x4000,
    kKeyButton4 = 0x8000,
    kKeyButton5 = 0x10000,
    kKeyButton6 = 0x20000,
    kKeyButton7 = 0x40000,
    kKeyButtons1To6 = 0x3F000,
};

// A player's keys in one record: the normalised bits held now (the newest history node),
// pressed this frame and released this frame.
struct MainGameKeyView {
    uint32_t held = 0;
    uint32_t pressed = 0;
    uint32_t released = 0;
};

// The 16-bit key word of the battle key controller of the pad assigned to the player; 5
// (no input) when the player has no pad or the pad no controller.
uint16_t GetBattleKeyWord(int32_t player);

class MainGameKeyRecord {
public:
    static constexpr int32_t kHistorySize = 50;
    static constexpr uint16_t kNeutralKey = 5;

    struct Node {
        int32_t keys = 0;     // normalised bit set
        int32_t frames = 0;   // consecutive frames it was held
    };

    MainGameKeyRecord() { Reset(); enabled = 0; }

    // rawKey 5, every history node empty (the current node stays current), no presses or
    // releases, and the next step treats its keys as already held.
    void Reset();
    // One frame (see the file comment); the history advances only when a key changed.
    void Step();

    int32_t IsHold(int32_t mask) const { return Newest().keys & mask; }
    int32_t IsTrigger(int32_t mask) const { return pressed & mask; }
    int32_t IsRelease(int32_t mask) const { return released & mask; }

    const Node& Newest() const { return history[static_cast<size_t>(current)]; }
    // The node `back` entries before the newest (0 = newest), walking the ring.
    const Node& History(int32_t back) const;

    // The normalised bits of a raw key word: numpad 1-4 and 6-9 give directions, any
    // other value (0, 5, 10-15) none.
    static int32_t Normalise(uint16_t raw);

    uint16_t rawKey = kNeutralKey;
    uint8_t firstFrame = 1;
    uint8_t enabled = 0;
    int32_t pressed = 0;
    int32_t released = 0;

private:
    std::array<Node, kHistorySize> history{};
    int32_t current = 0;
};

class MainGameKeyManager : public gameManager {
public:
    // Resets the record of every player who takes part in the match.
    int Init() override;
    int Update() override { return 1; }
    int Release() override { return 1; }

    // The player's record; null outside 0..3.
    MainGameKeyRecord* GetRecord(int32_t player);
    const MainGameKeyRecord* GetRecord(int32_t player) const;
    // rawKey := the player's battle key word.
    virtual void ReadPad(int32_t player);
    // rawKey := word (recorded or remote keys, the computer players); nothing for a player
    // outside 0..3.
    void SetRawKey(int32_t player, uint16_t word);
    // The player's step, called once per frame by the player's character.
    virtual void Step(int32_t player);

    // The query families: the masked value (non-zero = true). Held reads the newest history
    // node, triggered and released this frame's sets. 0 for a player outside 0..3.
    int32_t IsHold(int32_t player, int32_t mask) const;
    int32_t IsTrigger(int32_t player, int32_t mask) const;
    int32_t IsRelease(int32_t player, int32_t mask) const;
    // Whether the four direction bits equal `pattern` exactly (kKeyDown | kKeyLeft for
    // down-left, 0 for neutral).
    bool IsDirectionHold(int32_t player, int32_t pattern) const;
    bool IsDirectionTrigger(int32_t player, int32_t pattern) const;
    bool IsDirectionRelease(int32_t player, int32_t pattern) const;
    // The four direction bits themselves.
    int32_t GetDirectionHold(int32_t player) const { return IsHold(player, kKeyDirections); }
    int32_t GetDirectionTrigger(int32_t player) const { return IsTrigger(player, kKeyDirections); }
    int32_t GetDirectionRelease(int32_t player) const { return IsRelease(player, kKeyDirections); }
    // The three sets in one record (zero for a player outside 0..3).
    virtual MainGameKeyView GetKeyView(int32_t player) const;
    // Any of buttons 1-6 newly pressed this frame.
    bool IsAnyButtonTrigger(int32_t player) const { return IsTrigger(player, kKeyButtons1To6) != 0; }

private:
    std::array<MainGameKeyRecord, GameState::kPlayerCount> records{};
};
