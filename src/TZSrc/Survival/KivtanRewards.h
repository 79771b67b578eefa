#pragma once
// The rewards of the survival popups: the level-up offers three, a treasure box hands out
// one, three or five. A reward is a weapon (new, or one level higher), a carrot (hit
// points), a clock (time) or money. What the rewards read and change of the run, and the
// keys, sounds and random draws the popups use, go through a KivtanPopupWorld: the match's
// own unless a test installs one.
#include <cstdint>
#include <vector>

class SurvivalWeaponData;
class game_EquipmentData;
class game_KivtanETCController;

// What the result popup reads of the run at its end (the match sequence's survival words).
struct KivtanRunOutcome {
    int32_t elapsed = 0;      // play frames
    float distance = 0.0f;
    int32_t score = 0;        // the distance truncated at the run's end
    int32_t money = 0;        // the run's coins
    int32_t rankExp = 0;      // run level x sections passed
    bool cleared = false;
};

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

    // ---- What the pause and result popups read and ask (a test world keeps the defaults
    // it does not need; the match's world answers every one) ----
    // Player 0's five run stats: speed, stamina, power, guts, wisdom (zeros without one).
    virtual void GetRunStats(int32_t out[5]) const
    {
        for (int32_t i = 0; i < 5; ++i)
            out[i] = 0;
    }
    // The run's equipment tables (null without a run).
    virtual const game_EquipmentData* GetEquipment() const { return nullptr; }
    virtual KivtanRunOutcome GetRunOutcome() const { return {}; }
    // The selected course (from 0) and its first-clear reward.
    virtual int32_t GetSelectedCourse() const { return 0; }
    virtual int32_t GetCourseClearReward() const { return 0; }
    // The save record's survival experience, the point record's second amount and the
    // largest distance of the ten local run records.
    virtual uint64_t GetSurvivalExperience() const { return 0; }
    virtual uint64_t GetSecondAmount() const { return 0; }
    virtual int32_t GetBestRunDistance() const { return 0; }
    // A score for the online rankings (kept in the save record offline) and whether the
    // last one is done.
    virtual void SubmitScore(int32_t kind, int32_t value) { (void)kind, (void)value; }
    virtual bool IsScoreSubmitted() const { return true; }
    // The survival mode's music of that variant (2 the clear jingle, 3 the game-over one).
    virtual void PlayModeMusic(int32_t variant) { (void)variant; }
    // A debug tuning value of the result's layout (0 unless changed in the debug menu).
    virtual int32_t GetTuning(int32_t index) const { (void)index; return 0; }
    // A line for stderr.
    virtual void Note(const char* line) { (void)line; }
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
