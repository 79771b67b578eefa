/*
 * Connects the survival popups to the running match and turns rewards into something that can be
 * shown and granted. Callers go through `GetKivtanPopupWorld`, which yields an installed world or
 * else the match's own adapter. A `RewardChoice` comes from `MakeWeaponChoice` or `RollItemReward`
 * with its amount already fixed, so what is displayed is also what is given. `ApplyReward` then
 * dispatches on the kind and changes the run first, the HUD second. Random draws use two streams,
 * one for item rolls and one for shuffling weapon candidates.
 */
#include "TZSrc/Survival/KivtanRewards.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Online/ScoreUploadRequest.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Debug/DebugParamTable.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Input/GAME_KeyQuery.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Survival/SurvivalHudServices.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"

namespace {

constexpr int32_t kRewardRollStream = 0, kRewardShuffleStream = 1;
// Index handed to `GetTechnique`; the value it returns is used in `RollItemReward` as a percentage
// added to the clock's time.
constexpr int32_t kTechniqueClockBonus = 23;

// Looked up again on each call rather than cached, so no pointer to a character is kept from one
// match to the next. Callers must handle null.
gameCharacter* PopupPlayer0()
{
    gameCharacterManager* characters = game_MainGameCommon::GetInstance()->GetCharacterManager();
    return characters != nullptr ? characters->GetCharacter(0) : nullptr;
}

// Holds no state: each method fetches the current manager when it is called. That is why a single
// static instance can serve one run after another, and why the methods need a fallback for when a
// manager is absent.
class PopupMatchWorld : public KivtanPopupWorld {
public:
    SurvivalWeaponData* GetWeapons() override
    {
        game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? &run->Weapons() : nullptr;
    }
    // Without a run every word reads 0, so `RollItemReward` then finds all odds at 0 and falls
    // through to large money with an amount of 0.
    int32_t GetMasterWord(int32_t n) const override
    {
        const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? run->GetWordAt(n) : 0;
    }
    // On false, `*rate` is left untouched, so a caller must test the result or set a starting
    // value.
    bool GetHpRate(float* rate) const override
    {
        const gameCharacter* c = PopupPlayer0();
        if (c == nullptr)
            return false;
        *rate = c->GetStaminaRate();
        return true;
    }
    // The lookup also yields a level, which is dropped here; only the value reaches the popups.
    bool GetTechnique(int32_t k, int32_t* value) const override
    {
        const gameCharacter* c = PopupPlayer0();
        int32_t level = 0;
        return c != nullptr && c->GetTechnique(k, &level, value);
    }
    // Returns -1 rather than 0 for a missing buff, so that it stays distinct from a buff whose
    // remaining frames have reached 0.
    int32_t GetBuffFrames(int32_t kind) const override
    {
        const gameCharacter* c = PopupPlayer0();
        const CharacterBuffEntry* buff = c != nullptr ? c->FindBuff(kind) : nullptr;
        return buff != nullptr ? buff->remaining : -1;
    }
    void Heal(int32_t amount) override
    {
        gameCharacter* c = PopupPlayer0();
        // Both the character and its logic object are needed, since the write goes through the
        // logic; otherwise the heal is dropped. The sum is capped below: with a maximum of 100, a
        // current 90 and an amount of 25, the result is 100 and not 115.
        if (c == nullptr || c->GetLogic() == nullptr)
            return;
        // The survival runner's hit points are its guts word.
        c->GetLogic()->SetGuts(std::min(c->GetMaxGuts(), c->GetStamina() + amount));
    }
    void AddTime(int32_t frames) override
    {
        if (MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager())
            s->AddKivtanTime(frames);
    }
    void AddMoney(int32_t amount) override
    {
        if (MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager())
            s->AddKivtanMoney(amount);
    }
    // The leading `::` is required. Inside the class the plain name finds this one-argument
    // member, which hides the global function of the same name. The same holds for `IsKeyRepeat`
    // and `GetRandRange`.
    bool IsKeyTrigger(int32_t key) const override { return ::IsKeyTrigger(0, key, ""); }
    bool IsKeyRepeat(int32_t key) const override { return ::IsKeyRepeat(0, key, ""); }
    void PlaySe(const char* name) override { PlaySeByName(MakeName32(name)); }
    void FadeSlotVolume(int32_t slot, int32_t percent, int32_t frames) override
    {
        FadeSoundSlotVolume(slot, percent, frames);
    }
    void PlayJingle(const char* name) override { PlaySlot4ByName(name, nullptr, nullptr, 0, 100); }
    void StopJingle() override { StopSlot4(); }
    void FadeSubMusic(int32_t percent, int32_t frames) override { FadeSubBgmVolume(percent, frames); }
    int32_t GetRandRange(int32_t low, int32_t high) override { return ::GetRandRange(low, high, kRewardRollStream); }
    uint32_t DrawShuffle() override { return GetRandomNum32(kRewardShuffleStream); }

    // Fills all five slots in every case, using the index itself as the `CharacterStatusKind`.
    // `PausePopupContent::Open` relies on this order when it rearranges the stats for display.
    void GetRunStats(int32_t out[5]) const override
    {
        const gameCharacter* c = PopupPlayer0();
        const gameCharacterData* data = c != nullptr ? c->GetData() : nullptr;
        for (int32_t i = 0; i < 5; ++i)
            out[i] = data != nullptr ? data->GetEffectiveStatus(static_cast<CharacterStatusKind>(i), 0) : 0;
    }
    const game_EquipmentData* GetEquipment() const override
    {
        const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? &run->Equipment() : nullptr;
    }
    KivtanRunOutcome GetRunOutcome() const override
    {
        // Starts from the struct's defaults, so without a sequence manager the result is an
        // uncleared run with zero totals.
        KivtanRunOutcome o;
        if (const MainGameSequenceManager* s = game_MainGameCommon::GetInstance()->GetSequenceManager()) {
            o.elapsed = s->GetKivtanElapsed();
            o.distance = s->GetKivtanDistance();
            o.score = s->GetKivtanScore();
            o.money = s->GetKivtanMoney();
            o.rankExp = s->GetKivtanRankExp();
            o.cleared = s->IsKivtanCleared();
        }
        return o;
    }
    int32_t GetSelectedCourse() const override
    {
        const SurvivalContext* context = GetSurvivalContext();
        return context != nullptr ? context->GetSelectedCourse() : 0;
    }
    int32_t GetCourseClearReward() const override
    {
        const game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? run->GetClearReward() : 0;
    }
    uint64_t GetSurvivalExperience() const override { return GetSystemData()->survivalExperience; }
    uint64_t GetSecondAmount() const override { return GetSystemData()->pointRecord.secondAmount; }
    int32_t GetBestRunDistance() const override { return SurvivalSave::GetBestDistance(); }
    void SubmitScore(int32_t kind, int32_t value) override { ScoreUploadRequest(kind, value); }
    bool IsScoreSubmitted() const override { return IsScoreUploadDone(); }
    void PlayModeMusic(int32_t variant) override
    {
        if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager())
            sound->RequestMusic(kGameTypeKivtan, variant, 0);
    }
    int32_t GetTuning(int32_t index) const override { return GetDebugParam(index); }
    void Note(const char* line) override { std::fprintf(stderr, "%s\n", line); }
};

// Not owned. Whoever installs a world must keep it alive until another one, or null, is installed.
KivtanPopupWorld* g_popupWorld = nullptr;

} // namespace

// The function-local static is built on the first call, so it does not depend on the
// initialisation order of other globals.
KivtanPopupWorld& MatchKivtanPopupWorld()
{
    static PopupMatchWorld world;
    return world;
}
void SetKivtanPopupWorld(KivtanPopupWorld* world) { g_popupWorld = world; }
KivtanPopupWorld& GetKivtanPopupWorld() { return g_popupWorld != nullptr ? *g_popupWorld : MatchKivtanPopupWorld(); }

namespace Scene::MainGame::Kivtan::ETC {

namespace {

// Indexed by `RewardKind`, so the order must follow the enum. Entry 0 repeats the carrot picture,
// which means kind 0 still gives a usable icon and not null.
constexpr const char* kIcons[kRewardKindCount] = {
    "Survival_TresureCarrot_01.hip", "Survival_WeaponIcon_01.hip",    "Survival_WeaponIcon_02.hip",
    "Survival_WeaponIcon_03.hip",    "Survival_WeaponIcon_04.hip",    "Survival_WeaponIcon_05.hip",
    "Survival_WeaponIcon_06.hip",    "Survival_WeaponIcon_07.hip",    "Survival_WeaponIcon_08.hip",
    "Survival_WeaponIcon_09.hip",    "Survival_WeaponIcon_10.hip",    "Survival_WeaponIcon_11.hip",
    "Survival_WeaponIcon_12.hip",    "Survival_TresureCarrot_01.hip", "Survival_TresureClock_01.hip",
    "Survival_TresureClock_02.hip",  "Survival_TresureClock_03.hip",  "Survival_TresureMoney_01.hip",
    "Survival_TresureMoney_02.hip",  "Survival_TresureMoney_03.hip"};
// Only entries 0 to 12 are written out; the remaining ones, for carrot, clocks and money, are
// filled with null by the language.
constexpr const char* kHighIcons[kRewardKindCount] = {
    nullptr,
    "Survival_TecIcon_Weapon_01.hip",
    "Survival_TecIcon_Weapon_02.hip",
    "Survival_TecIcon_Weapon_03.hip",
    "Survival_TecIcon_Weapon_04.hip",
    "Survival_TecIcon_Weapon_05.hip",
    "Survival_TecIcon_Weapon_06.hip",
    "Survival_TecIcon_Weapon_07.hip",
    "Survival_TecIcon_Weapon_08.hip",
    "Survival_TecIcon_Weapon_09.hip",
    "Survival_TecIcon_Weapon_10.hip",
    "Survival_TecIcon_Weapon_11.hip",
    "Survival_TecIcon_Weapon_12.hip"};
// Same indexing as the icon tables. The three clock kinds share one text id, and so do the three
// money kinds.
constexpr const char* kNames[kRewardKindCount] = {
    "DUNEX_ITEM_001",   "DUNEX_WEAPON_001", "DUNEX_WEAPON_002", "DUNEX_WEAPON_003", "DUNEX_WEAPON_004",
    "DUNEX_WEAPON_005", "DUNEX_WEAPON_006", "DUNEX_WEAPON_007", "DUNEX_WEAPON_008", "DUNEX_WEAPON_009",
    "DUNEX_WEAPON_010", "DUNEX_WEAPON_011", "DUNEX_WEAPON_012", "DUNEX_ITEM_001",   "DUNEX_ITEM_002",
    "DUNEX_ITEM_002",   "DUNEX_ITEM_002",   "DUNEX_ITEM_003",   "DUNEX_ITEM_003",   "DUNEX_ITEM_003"};

// The kind arrives as a signed number, so the lower bound matters as much as the upper one: a
// negative value would otherwise index in front of the table.
bool InTable(int32_t kind) { return kind >= 0 && kind < kRewardKindCount; }

// The amount is cut to 16 bits: 70000 would be stored as 4464. The text pointers are kept as given
// and not copied; the callers here pass string literals, which live as long as the program.
RewardChoice Item(RewardKind kind, int32_t value, const char* name, const char* description)
{
    RewardChoice c;
    c.kind = kind;
    c.value = static_cast<uint16_t>(value);
    c.name = name;
    c.description = description;
    return c;
}

RewardChoice Money(RewardKind kind, int32_t value)
{
    return Item(kind, value, "DUNEX_ITEM_003", "DUNEX_ITEMDetails_003");
}

// A uniform index in 0..bound - 1 from stream 1, without the bias of the top partial range
// of 32-bit values (those draws are rejected and drawn again).
uint32_t UniformBelow(KivtanPopupWorld& world, uint32_t bound)
{
    const uint64_t range = uint64_t{1} << 32;
    // The largest multiple of `bound` that fits the range, computed in 64 bits because 2^32 does
    // not fit in 32. For a bound of 3 the limit is 4294967295, so just one draw value is rejected;
    // for a power of two none is. `bound` must not be 0.
    const uint64_t limit = range - range % bound;
    for (;;) {
        const uint64_t r = world.DrawShuffle();
        if (r < limit)
            return static_cast<uint32_t>(r % bound);
    }
}

} // namespace

const char* RewardIconOf(int32_t kind) { return InTable(kind) ? kIcons[kind] : nullptr; }
const char* RewardHighIconOf(int32_t kind) { return InTable(kind) ? kHighIcons[kind] : nullptr; }
const char* RewardNameOf(int32_t kind) { return InTable(kind) ? kNames[kind] : nullptr; }

// The result lies in 1..12 for any input, which lets `MakeWeaponChoice` index the name table
// without a range check.
int32_t RewardKindOfWeapon(int32_t type) { return type >= 2 && type <= 12 ? type : 1; }

void ListShuffledWeaponChoices(const SurvivalWeaponData& weapons, std::vector<int32_t>& list, bool upgradesOnly)
{
    weapons.ListLevelUpChoices(list, upgradesOnly);
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    // Each entry is swapped with a position at or before it, so every order is equally likely:
    // three entries take draws below 2 and below 3, giving 2 x 3 = 6 outcomes for 6 orders.
    // Starting at 1 means that an empty or single-entry list draws nothing.
    for (size_t i = 1; i < list.size(); ++i) {
        const size_t j = UniformBelow(world, static_cast<uint32_t>(i + 1));
        if (i != j)
            std::swap(list[i], list[j]);
    }
}

RewardChoice MakeWeaponChoice(const SurvivalWeaponData& weapons, int32_t type)
{
    const int32_t next = weapons.GetWeaponLevel(type) + 1;
    RewardChoice c;
    c.kind = static_cast<uint8_t>(RewardKindOfWeapon(type));
    c.level = static_cast<uint8_t>(next);
    c.name = kNames[c.kind];
    const WeaponSettingRow* row = weapons.GetWeaponRow(type, next);
    // A level without a row gets an empty string, so the description stays printable. Otherwise
    // the pointer refers to the row's own text, which must outlive the choice.
    c.description = row != nullptr ? row->desc : "";
    return c;
}

// One draw from 0..99 is compared with running sums of the odds. With carrot 20, clock 30, small
// 25 and medium 15, the draws 0-19 give a carrot, 20-49 a clock, 50-74 small money, 75-89 medium
// money and 90-99 large money. The order of the tests is therefore part of the odds.
RewardChoice RollItemReward()
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    const int32_t carrot = world.GetMasterWord(kMasterTreasureOddsCarrot);
    const int32_t clock = world.GetMasterWord(kMasterTreasureOddsClockLv1);
    const int32_t small = world.GetMasterWord(kMasterTreasureOddsTpLv1);
    const int32_t medium = world.GetMasterWord(kMasterTreasureOddsTpLv2);
    const int32_t r = world.GetRandRange(0, 99);
    if (r < carrot) {
        float rate = 1.0f;
        // A failed read counts as full hit points, so without a character the carrot's share also
        // turns into medium money.
        if (world.GetHpRate(&rate) && rate < 1.0f)
            return Item(kRewardCarrot, world.GetMasterWord(kMasterCarrotHeal), "DUNEX_ITEM_001", "DUNEX_ITEMDetails_001");
        return Money(kRewardMoneyMedium, world.GetMasterWord(kMasterTpM));
    }
    if (r < carrot + clock) {
        int32_t v = world.GetMasterWord(kMasterClockS);
        // The bonus is a percentage and the sum is truncated: 605 frames with a bonus of 10 make
        // 665.5, stored as 665.
        if (int32_t w = 0; world.GetTechnique(kTechniqueClockBonus, &w))
            v = static_cast<int32_t>(v + v * static_cast<double>(w) * 0.01);
        return Item(kRewardClock, v, "DUNEX_ITEM_002", "DUNEX_ITEMDetails_002");
    }
    if (r < carrot + clock + small)
        return Money(kRewardMoneySmall, world.GetMasterWord(kMasterTpS));
    if (r < carrot + clock + small + medium)
        return Money(kRewardMoneyMedium, world.GetMasterWord(kMasterTpM));
    // The rest of the range, whatever the odds leave (the large money's own odds are unread).
    return Money(kRewardMoneyLarge, world.GetMasterWord(kMasterTpL));
}

// A kind outside the tested ranges, such as `kRewardNone`, changes nothing.
void ApplyReward(const RewardChoice& choice, game_KivtanETCController* ui)
{
    KivtanPopupWorld& world = GetKivtanPopupWorld();
    if (IsWeaponReward(choice.kind)) {
        // Weapon kinds 1..12 are passed on directly as weapon types. The level in the choice is
        // not handed over; it serves the display.
        if (SurvivalWeaponData* weapons = world.GetWeapons())
            weapons->AddWeapon(choice.kind);
    } else if (choice.kind == kRewardCarrot) {
        world.Heal(choice.value);
        if (ui != nullptr)
            ui->FlashHpHeal();
    } else if (IsClockReward(choice.kind)) {
        world.AddTime(choice.value);
        if (ui != nullptr)
            ui->PushTimeBonus(choice.value);
    } else if (choice.kind >= kRewardMoneySmall && choice.kind <= kRewardMoneyLarge) {
        world.AddMoney(choice.value);
    }
}

} // namespace Scene::MainGame::Kivtan::ETC
