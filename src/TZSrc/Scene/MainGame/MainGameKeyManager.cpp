/*
 * Turns the raw key word of each player into held, pressed and released bit sets and answers
 * queries about them. A frame has two steps per player, in this order: ReadPad or SetRawKey stores
 * a word in the player's record, then Step normalises it, compares it with the newest history node
 * and updates the history. Queries change nothing and repeat the last step's result. A word stays
 * in the record until it is replaced, so a Step without a new word sees the same keys still held.
 */
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"

#include "QXLib/Input/KeyControllerAccess.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"

namespace {

// Numpad digit -> direction bits; 0, 5 and 10-15 are neutral.
constexpr int32_t kDirectionOfNumpad[16] = {
    0, kKeyDown | kKeyLeft, kKeyDown, kKeyDown | kKeyRight, kKeyLeft, 0, kKeyRight, kKeyUp | kKeyLeft,
    kKeyUp, kKeyUp | kKeyRight, 0, 0, 0, 0, 0, 0,
};

// Raw word bit -> normalised button bit.
struct ButtonBit {
    uint16_t raw;
    int32_t normalised;
};
constexpr ButtonBit kButtons[] = {
    {1u << 4, kKeyButton1}, {1u << 5, kKeyButton2}, {1u << 6, kKeyButton3},  {1u << 7, kKeyButton4},
    {1u << 8, kKeyButton5}, {1u << 9, kKeyButton6}, {1u << 13, kKeyButton7},
};

// The bits compared for presses and releases, in the order they are tested.
constexpr int32_t kEdgeBits[] = {kKeyUp,      kKeyDown,    kKeyRight,   kKeyLeft,    kKeyButton1, kKeyButton2,
                                 kKeyButton3, kKeyButton4, kKeyButton5, kKeyButton6, kKeyButton7};

} // namespace

uint16_t GetBattleKeyWord(int32_t player)
{
    // A missing pad and a missing controller both give the neutral word, so ReadPad can store the
    // result without a test.
    const int32_t pad = GetGameState()->GetPlayerPad(player);
    if (pad < 0)
        return MainGameKeyRecord::kNeutralKey;
    GAME_KeyControler* controller = GetKeyControllerAccess().GetBattleKeyControler(pad);
    if (controller == nullptr)
        return MainGameKeyRecord::kNeutralKey;
    return static_cast<uint16_t>(controller->GetCombinedCommandInput());
}

// Direction and buttons are combined: raw 0x11 is numpad 1 plus bit 4 and gives kKeyDown |
// kKeyLeft | kKeyButton1, 0x100C. Raw bits 10 to 12, 14 and 15 have no entry in kButtons and are
// dropped.
int32_t MainGameKeyRecord::Normalise(uint16_t raw)
{
    int32_t bits = kDirectionOfNumpad[raw & 0xF];
    for (const ButtonBit& button : kButtons) {
        if (raw & button.raw)
            bits |= button.normalised;
    }
    return bits;
}

void MainGameKeyRecord::Reset()
{
    // enabled is left as it was, so a reset record goes on taking or ignoring keys as before.
    rawKey = kNeutralKey;
    for (Node& node : history)
        node = Node{};
    pressed = released = 0;
    firstFrame = 1;
}

void MainGameKeyRecord::Step()
{
    const int32_t previous = Newest().keys;
    // A disabled record counts as no keys at all. Keys held when it is switched off therefore come
    // out as released on the next step, and keys held when it is switched on come out as pressed,
    // unless that step is the first after Reset.
    const int32_t now = enabled ? Normalise(rawKey) : 0;
    pressed = released = 0;
    if (!firstFrame) {
        // Each bit is judged alone: going from down-left (0xC) to down-right (0x6) presses right
        // (0x2) and releases left (0x8), while down stays silent.
        for (const int32_t bit : kEdgeBits) {
            if ((now & bit) && !(previous & bit))
                pressed |= bit;
            else if (!(now & bit) && (previous & bit))
                released |= bit;
        }
    }
    // A change opens the next node, overwriting the oldest once the ring has gone round. Its count
    // starts at 0 because the increment below makes it 1. The first step has no edges, so it fills
    // the current node instead.
    if (pressed != 0 || released != 0) {
        current = (current + 1) % kHistorySize;
        history[static_cast<size_t>(current)].frames = 0;
    }
    Node& newest = history[static_cast<size_t>(current)];
    ++newest.frames;
    newest.keys = now;
    firstFrame = 0;
}

const MainGameKeyRecord::Node& MainGameKeyRecord::History(int32_t back) const
{
    // The double modulo brings a negative or large `back` into 0..49. With current 1 and back 3
    // the index is (1 - 3 + 50) % 50 = 48.
    const int32_t steps = ((back % kHistorySize) + kHistorySize) % kHistorySize;
    return history[static_cast<size_t>((current - steps + kHistorySize) % kHistorySize)];
}

int MainGameKeyManager::Init()
{
    GameState* state = GetGameState();
    // Records of absent players are not touched and keep whatever they held.
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (state->IsMatchPlayerPresent(player))
            records[static_cast<size_t>(player)].Reset();
    }
    return 1;
}

MainGameKeyRecord* MainGameKeyManager::GetRecord(int32_t player)
{
    return player >= 0 && player < GameState::kPlayerCount ? &records[static_cast<size_t>(player)] : nullptr;
}

const MainGameKeyRecord* MainGameKeyManager::GetRecord(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount ? &records[static_cast<size_t>(player)] : nullptr;
}

void MainGameKeyManager::ReadPad(int32_t player)
{
    if (MainGameKeyRecord* record = GetRecord(player))
        record->rawKey = GetBattleKeyWord(player);
}

void MainGameKeyManager::SetRawKey(int32_t player, uint16_t word)
{
    if (MainGameKeyRecord* record = GetRecord(player))
        record->rawKey = word;
}

void MainGameKeyManager::Step(int32_t player)
{
    if (MainGameKeyRecord* record = GetRecord(player))
        record->Step();
}

int32_t MainGameKeyManager::IsHold(int32_t player, int32_t mask) const
{
    const MainGameKeyRecord* record = GetRecord(player);
    return record != nullptr ? record->IsHold(mask) : 0;
}

int32_t MainGameKeyManager::IsTrigger(int32_t player, int32_t mask) const
{
    const MainGameKeyRecord* record = GetRecord(player);
    return record != nullptr ? record->IsTrigger(mask) : 0;
}

int32_t MainGameKeyManager::IsRelease(int32_t player, int32_t mask) const
{
    const MainGameKeyRecord* record = GetRecord(player);
    return record != nullptr ? record->IsRelease(mask) : 0;
}

bool MainGameKeyManager::IsDirectionHold(int32_t player, int32_t pattern) const
{
    // The record test is needed because the direction getter answers 0 for an invalid player,
    // which would otherwise match the neutral pattern 0.
    return GetRecord(player) != nullptr && GetDirectionHold(player) == pattern;
}

bool MainGameKeyManager::IsDirectionTrigger(int32_t player, int32_t pattern) const
{
    return GetRecord(player) != nullptr && GetDirectionTrigger(player) == pattern;
}

bool MainGameKeyManager::IsDirectionRelease(int32_t player, int32_t pattern) const
{
    return GetRecord(player) != nullptr && GetDirectionRelease(player) == pattern;
}

MainGameKeyView MainGameKeyManager::GetKeyView(int32_t player) const
{
    const MainGameKeyRecord* record = GetRecord(player);
    if (record == nullptr)
        return MainGameKeyView{};
    return MainGameKeyView{static_cast<uint32_t>(record->Newest().keys), static_cast<uint32_t>(record->pressed),
                           static_cast<uint32_t>(record->released)};
}
