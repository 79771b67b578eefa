#pragma once
// The rewards of the survival popups: the level-up offers three, a treasure box hands out
// one, three or five. A reward is a weapon (new, or one level higher), a carrot (hit
// points), a clock (time) or money. What the rewards read and change of the run, and the
// keys, sounds and random draws the popups use, go through a KivtanPopupWorld: the match's
// own unless a test installs one.
#include <cstdint>
#include <vector>

class SurvivalWeaponData;
class game_KivtanETCController;

// What the popups use of the match.
class KivtanPopupWorld {
public:
    virtual ~KivtanPopupWorld() = default;
    // The run's weapon data; null without a run.
    virtual SurvivalWeaponData* GetWeapons() = 0;
    // Word n of the run's in-game master (0 without a run).
    virtual int32_t GetMasterWord(int32_t n) const = 0;
    // Player 0's hit points over their maximum (false without the character), its technique
    // k (false when it has none) and the frames left of its buff of that kind (-1: none).
    virtual bool GetHpRate(float* rate) const = 0;
    virtual bool GetTechnique(int32_t k, int32_t* value) const = 0;
    virtual int32_t GetBuffFrames(int32_t kind) const = 0;
    // Player 0's hit points raised by `amount`, at most to the maximum, through the
    // character's setter (which tells the HUD of the low mark's crossing).
    virtual void Heal(int32_t amount) = 0;
    // The run's time and money (the match sequence's survival words).
    virtual void AddTime(int32_t frames) = 0;
    virtual void AddMoney(int32_t amount) = 0;
    // Menu keys of pad 0 (no input owner): newly pressed, and repeating.
    virtual bool IsKeyTrigger(int32_t key) const = 0;
    virtual bool IsKeyRepeat(int32_t key) const = 0;
    // A menu sound by file name; the sound slots' volumes (percent over frames); the jingle
    // on slot 4 at full volume and its stop; the sub music's fade.
    virtual void PlaySe(const char* name) = 0;
    virtual void FadeSlotVolume(int32_t slot, int32_t percent, int32_t frames) = 0;
    virtual void PlayJingle(const char* name) = 0;
    virtual void StopJingle() = 0;
    virtual void FadeSubMusic(int32_t percent, int32_t frames) = 0;
    // low + a draw of random stream 0 modulo (high - low + 1); a raw 32-bit draw of stream 1.
    virtual int32_t GetRandRange(int32_t low, int32_t high) = 0;
    virtual uint32_t DrawShuffle() = 0;
};

// The match's world; the world the popups use (null puts the match's back).
KivtanPopupWorld& MatchKivtanPopupWorld();
void SetKivtanPopupWorld(KivtanPopupWorld* world);
KivtanPopupWorld& GetKivtanPopupWorld();

namespace Scene::MainGame::Kivtan::ETC {

enum RewardKind : uint8_t {
    kRewardNone = 0,
    kRewardWeaponFirst = 1,
    kRewardWeaponLast = 12,
    kRewardCarrot = 13,
    kRewardClock = 14,
    kRewardClockLarge2 = 15,  // larger clock pictures, never rolled
    kRewardClockLarge3 = 16,
    kRewardMoneySmall = 17,
    kRewardMoneyMedium = 18,
    kRewardMoneyLarge = 19,
};
constexpr int32_t kRewardKindCount = 20;

struct RewardChoice {
    uint8_t kind = kRewardNone;
    uint8_t level = 0;    // weapons: the level the weapon will have; items: 0
    uint16_t value = 0;   // items: the amount (its low 16 bits); weapons: 0
    const char* name = "";
    const char* description = "";
};

inline bool IsWeaponReward(int32_t kind) { return kind >= kRewardWeaponFirst && kind <= kRewardWeaponLast; }
inline bool IsClockReward(int32_t kind) { return kind >= kRewardClock && kind <= kRewardClockLarge3; }

// The icon of a kind (0..19), its icon from level 11 up (null for items) and its name text
// id; null outside 0..19.
const char* RewardIconOf(int32_t kind);
const char* RewardHighIconOf(int32_t kind);
const char* RewardNameOf(int32_t kind);

// Types 2..12 are their own kind; type 1 and anything else kind 1.
int32_t RewardKindOfWeapon(int32_t type);
// The weapon candidates of the level-up (every type that can be offered, or only the held
// ones that can still rise), each once, in an order shuffled by random stream 1.
void ListShuffledWeaponChoices(const SurvivalWeaponData& weapons, std::vector<int32_t>& list, bool upgradesOnly);
// The choice of weapon type t: its next level and the description of that level's row.
RewardChoice MakeWeaponChoice(const SurvivalWeaponData& weapons, int32_t type);
// An item: a carrot (money instead at full hit points), a clock or money, by the master's
// odds and one draw of random stream 0.
RewardChoice RollItemReward();
// Gives the reward to the run; the HUD's heal flash and time bonus go to `ui` (may be null).
void ApplyReward(const RewardChoice& choice, game_KivtanETCController* ui);

} // namespace Scene::MainGame::Kivtan::ETC
