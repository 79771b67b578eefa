/*
 * Answers the survival code's questions from plain public fields, and records what that code does
 * in the same objects, so a test sets up fields, runs game code and then reads fields and `lines`.
 * KivtanScope owns the run, the context, the effects and the background, and hangs them on the
 * game's hub for its lifetime. Within the run, StepPlan moves to the next segment, BuildPlacement
 * copies that segment's placements, and the placement getters read the copy. The free functions at
 * the top and bottom build placements, describe or use up bullets, and prepare the runner.
 */
#pragma once
// Fakes of the survival run's declared services for the survival rule and stage objects:
// a scripted course plan (segments with their boss and notice words and placements, a
// goal), settings words, enemy records of every kind, a registry, a bullet pool and drop
// list that log what they are asked, the survival HUD and popups logging to `lines`, and
// the survival context and equipment data. Install with KivtanScope, which also makes the
// background's stage-object manager and registers the survival kinds.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "support/CharacterFakes.h"
#include "support/CharacterRig.h"
#include "support/FakeKivtan.h"

namespace kivtan_test {

// One stretch of the scripted course. The default one, with zero words and no placements, also
// stands for any position outside the plan.
struct Segment {
    int32_t boss = 0;
    int32_t notice = 0;
    std::vector<KivtanPlacement> placements;
};

// The height is always 0. The depth comes last because it has a default: Place(12, '1', 0) puts a
// stone at (12, 0, 0.63).
inline KivtanPlacement Place(float x, char kind, int32_t first, int32_t second = 0, float z = 0.63f)
{
    KivtanPlacement p;
    p.position[0] = x, p.position[1] = 0.0f, p.position[2] = z;
    p.kind = kind, p.first = first, p.second = second;
    return p;
}

// The run's real bullet pool as lines, in slot order: for each active bullet "bullet position
// X Y Z", then "bullet KIND level L side S volley V size X Y Z attack A knockback K speed S
// power P life L".
inline std::vector<std::string> DescribeBullets(const game_BulletObjectManager& pool)
{
    std::vector<std::string> out;
    for (int32_t i = 0; i < game_BulletObjectManager::kSlots; ++i) {
        const game_BulletObject* b = pool.GetSlot(i);
        if (b == nullptr || !b->IsActive())
            continue;
        char line[200];
        const float* p = b->GetPosition();
        // %g drops trailing zeros and keeps six significant digits, so 0.50 is written as 0.5;
        // expected lines must be written the same way.
        std::snprintf(line, sizeof line, "bullet position %g %g %g", static_cast<double>(p[0]),
                      static_cast<double>(p[1]), static_cast<double>(p[2]));
        out.push_back(line);
        const float* z = b->GetSize();
        std::snprintf(line, sizeof line, "bullet %d level %d side %d volley %d size %g %g %g attack %d knockback %d speed %d power %d life %d",
                      b->GetKind(), b->GetLevel(), b->GetSide(), b->GetVolley(), static_cast<double>(z[0]),
                      static_cast<double>(z[1]), static_cast<double>(z[2]), b->GetAttack(), b->GetKnockback(),
                      b->GetSpeed(), b->GetPower(), b->GetLife());
        out.push_back(line);
    }
    return out;
}

// Takes every free bullet of the pool (plain bullets of kind 99 that live long), so that no
// shot finds one; the count taken.
inline int32_t FillBullets(game_BulletObjectManager& pool)
{
    // The loop runs until the pool has nothing free, so a pool that is already full gives 0.
    int32_t taken = 0;
    while (game_BulletObject* b = pool.AcquireFree()) {
        b->SetLife(100000);
        b->Fire(99, 1, 1, 1);
        ++taken;
    }
    return taken;
}

// A drop that only remembers what it was given; `equipment` stays 0 when the game code never sets
// an id.
class FakeDrop : public SurvivalDrop {
public:
    void SetEquipmentId(int32_t id) override { equipment = id; }
    int32_t kind = 0;
    int32_t equipment = 0;
};

class FakeDrops : public SurvivalDropList {
public:
    // Never refuses, so a full drop list cannot be played with it, and both vectors passed in are
    // ignored. The returned pointer leads into `drops` and holds only until the next Spawn, which
    // may move the elements; an id has to be set before that.
    SurvivalDrop* Spawn(int32_t kind, const float[3], const float[3]) override
    {
        drops.emplace_back();
        drops.back().kind = kind;
        return &drops.back();
    }
    std::vector<FakeDrop> drops;
};

// Keeps plain pointers without owning them: an enemy has to be removed before its object goes.
// Adding one twice lists it twice.
class FakeRegistry : public SurvivalEnemyRegistry {
public:
    void Add(game_StageObjectEnemy* enemy) override { enemies.push_back(enemy); }
    void Remove(game_StageObjectEnemy* enemy) override
    {
        // Takes out the first match only and returns at once, since the erase invalidates the
        // iterator. An enemy that is not listed is ignored.
        for (auto it = enemies.begin(); it != enemies.end(); ++it) {
            if (*it == enemy) {
                enemies.erase(it);
                return;
            }
        }
    }
    void ForEachOfKind(int32_t kind, const std::function<void(game_StageObjectEnemy&)>& visit) override
    {
        // Walks a copy, so a visit may add or remove enemies without breaking the loop. One added
        // during the walk is not visited this time; one removed during it still is, so its object
        // has to live until the walk ends.
        const std::vector<game_StageObjectEnemy*> now = enemies;
        for (game_StageObjectEnemy* e : now) {
            if (e->GetEnemyKind() == kind)
                visit(*e);
        }
    }
    int32_t GetOverflow() const override { return overflow; }
    // The count never goes below 0: 2 with a delta of -5 becomes 0, and a later +1 gives 1.
    void AddOverflow(int32_t delta) override { overflow = std::max(overflow + delta, 0); }
    // Nothing in this class takes the mark back; a test that needs it cleared sets `marked`
    // itself.
    void MarkDefeat() override { marked = true; }
    bool IsDefeatMarked() const override { return marked; }
    std::vector<game_StageObjectEnemy*> enemies;
    int32_t overflow = 0;
    bool marked = false;
};

// The run: its plan, data and services.
class FakeRun : public chara_test::FakeKivtan {
public:
    // Fills in defaults that a test may overwrite afterwards, since the fields are public. Of the
    // equipment tables only the rank list gets data; the other four arguments are null.
    FakeRun()
    {
        // The player ranks the run's end walks the survival experience over.
        Equipment().Load(nullptr, nullptr, nullptr, nullptr,
                         R"([{"rank":1,"req_exp":0,"speed":0,"stamina":0,"power":0,"guts":0},
                             {"rank":2,"req_exp":1000,"speed":0,"stamina":0,"power":0,"guts":0},
                             {"rank":3,"req_exp":5000,"speed":0,"stamina":0,"power":0,"guts":0},
                             {"rank":4,"req_exp":20000,"speed":0,"stamina":0,"power":0,"guts":0}])");
        words[0] = 150;   // stage time, seconds
        words[8] = 50;    // scroll while slowed, percent
        words[9] = 150;
        words[10] = 50;
        words[11] = 100;  // knock-back x, rise
        words[12] = 80;
        words[13] = 200;
        words[14] = 120;
        words[15] = 300;
        words[16] = 150;
        words[43] = 600;  // segment-end bonus
        words[44] = 10;   // regeneration start
        words[45] = 5;    // regeneration interval
        // Gives 13 kinds 20 variants each, all with the same values, under the key kind * 100 +
        // variant: kind 51, variant 3 is 5103. Each row is its own copy, so a test can change
        // settings[5103] alone.
        for (int32_t kind = 51; kind <= 63; ++kind) {
            for (int32_t v = 1; v <= 20; ++v) {
                EnemySettingRow s;
                s.hp = 24;
                s.offense = 10;
                s.speed = 100;
                s.attack = 7;
                s.sight = 8;
                s.weight_lv = 1;
                s.col[0] = s.col[1] = s.col[2] = 1.0f;
                s.specif_param[0] = 20;
                s.specif_param[1] = 2;
                s.specif_param[2] = 40;
                s.specif_param[3] = 30;
                s.specif_param[4] = 60;
                s.specif_param[5] = 90;
                s.exp_drop[0] = 1;
                s.exp_drop[2] = 2;
                settings[kind * 100 + v] = s;
            }
        }
        // The same entry is pushed twice: the second background changes id, name and floor image
        // and keeps the position and parallax of the first. There is no id 2, so looking that up
        // gives null.
        KivtanBGEntry entry;
        entry.id = 1, entry.x = 100, entry.y = 2, entry.name = "st01", entry.floorImage = "kivtan_floor01";
        entry.parallax[0] = 90, entry.parallax[1] = 60, entry.parallax[2] = 20;
        backgrounds.push_back(entry);
        entry.id = 3, entry.name = "st03", entry.floorImage = "kivtan_floor03";
        backgrounds.push_back(entry);
    }

    // The plan.
    int32_t GetSegmentBossWord() const override { return Current().boss; }
    int32_t GetSegmentNoticeWord() const override { return Current().notice; }
    // Only whether the boss word is 0 matters here. In a boss segment the view reaches 50 further
    // than the boss distance, 500 against 450; otherwise both are 250.
    float GetViewDistance() const override { return Current().boss != 0 ? 500.0f : 250.0f; }
    float GetBossDistance() const override { return Current().boss != 0 ? 450.0f : 250.0f; }
    float GetGoalDistance() const override { return goal; }
    // The number is raised before it is logged, so the first call writes "step 0". It does not
    // stop at the plan's end; from there on the current segment is the empty one.
    void StepPlan() override
    {
        ++segment;
        lines.push_back("step " + std::to_string(segment));
    }
    void AdvanceCourse() override { lines.push_back("advance"); }
    // StepPlan leaves `built` alone, so the previous segment's placements are still served until
    // this is called. As a copy, it also does not follow later changes to `plan`.
    void BuildPlacement() override { built = Current().placements; }
    int32_t GetPlacementCount() const override { return static_cast<int32_t>(built.size()); }
    const KivtanPlacement* GetPlacement(int32_t n) const override
    {
        // A number out of range, negative ones included, gives null. The pointer leads into
        // `built`, so it holds until the next BuildPlacement.
        return n >= 0 && n < GetPlacementCount() ? &built[static_cast<size_t>(n)] : nullptr;
    }
    // '1' stone, '2' hurdle, '3'..'?' robots and bosses, then the pick-ups.
    int32_t GetPlacementTypeId(char kind) const override
    {
        // From '1' to '?' are 15 consecutive ASCII characters (the digits, then : ; < = > ?),
        // mapped onto consecutive type ids from kKivtanStone: '3' gives kKivtanStone + 2. This
        // needs the ids to stay in that order without gaps.
        if (kind >= '1' && kind <= '?')
            return kind - '1' + kKivtanStone;
        switch (kind) {
        case '-': return kKivtanMoney;
        case 'c': return kKivtanCarrot;
        case 'k': return kKivtanClock;
        case 'x': return kKivtanExp;
        case 'q': return kKivtanEquipment;
        case 's': return kKivtanSegway;
        case 't': return kKivtanTreasure;
        // An unknown character gives -1, which is no type id of this mapping.
        default: return -1;
        }
    }
    // Hands out the field itself, so what a test writes into `course` is seen at the next read.
    const KivtanCourseSetting* GetCourseSetting() const override { return &course; }
    const KivtanBGEntry* FindBGEntry(int32_t id) const override
    {
        // With two entries of one id the first wins. The pointer holds until `backgrounds` is
        // changed.
        for (const KivtanBGEntry& e : backgrounds) {
            if (e.id == id)
                return &e;
        }
        return nullptr;
    }
    bool IsCourseTypeSet() const override { return courseType; }
    int32_t GetClearReward() const override { return clearReward; }
    // Starts at 1 and rises by one for each 1800 frames, which is 30 seconds at 60 frames a
    // second. Both divisions cut: 1799 frames give 29 seconds and level 1, 1800 give level 2.
    int32_t GetDangerLevel(int32_t playFrames) const override { return 1 + playFrames / 60 / 30; }
    void ResetSegment(int32_t danger) override { lines.push_back("reset danger " + std::to_string(danger)); }
    void AddToSixSlotList(int32_t value) override { lines.push_back("six slot " + std::to_string(value)); }

    // Data.
    const EnemySettingRow* GetEnemySetting(int32_t kind, int32_t variant) const override
    {
        // The limit also keeps the keys apart: without it, kind 51 with variant 101 would read
        // 5201, the row of kind 52, variant 1.
        if (variant < 1 || variant > 20)
            return nullptr;
        // Looks up with find, as operator[] would add an empty row for an unknown kind and cannot
        // be used in a const method.
        auto it = settings.find(kind * 100 + variant);
        return it != settings.end() ? &it->second : nullptr;
    }
    SurvivalEnemyRegistry* GetEnemyRegistry() override { return &registry; }
    SurvivalDropList* GetDropList() override { return &dropList; }
    // No chance is involved: the entry is 2 whatever the table, and GetRandomTableValue makes 20
    // of it, so results drawn from a table are known in advance.
    int32_t PickRandomTableEntry(int32_t) override { return 2; }
    int32_t GetRandomTableValue(int32_t, int32_t entry) const override { return entry * 10; }
    int32_t PickEquipmentDrop(int32_t, int32_t) override { return equipmentDrop; }
    // An id that the test did not put into `equipment` has rarity -1, so it matches no real one.
    int32_t GetEquipmentRarity(int32_t id) const override
    {
        auto it = equipment.find(id);
        return it != equipment.end() ? it->second : -1;
    }
    int32_t ListEquipmentOfRarity(int32_t rarity, int16_t* out, int32_t capacity) const override
    {
        int32_t n = 0;
        // The map is walked by rising id, so the order is fixed. The answer is the number written,
        // not the number that exist: with 132 and 140 of the asked rarity and room for one, it
        // writes 132 and returns 1.
        for (const auto& [id, r] : equipment) {
            if (r == rarity && n < capacity)
                out[n++] = static_cast<int16_t>(id);
        }
        return n;
    }
    int32_t GetRewardTaken() const override { return rewardTaken; }
    void SetRewardTaken(int32_t value) override { rewardTaken = value; }

    // HUD and popups.
    int32_t GetPopupWord() const override { return popup; }
    bool IsRetireChosen() const override { return retired; }
    // This is only logged; `popup` and `retired` do not change by it. A test plays the player's
    // answer by setting them itself.
    void OpenPausePopup() override { lines.push_back("pause popup"); }
    void RefreshFooterList() override { lines.push_back("footer list"); }
    // The argument means off, not on: 0 logs "footer mark on", any other value "footer mark off".
    void SetFooterSegmentMark(int32_t off) override { lines.push_back("footer mark " + std::string(off ? "off" : "on")); }
    void RefreshStaminaGauge() override { lines.push_back("stamina gauge"); }
    void ShowTimeBonus(int32_t frames) override { lines.push_back("time bonus " + std::to_string(frames)); }
    void StartLowTimeWarning() override { lines.push_back("low time on"); }
    void StopLowTimeWarning() override { lines.push_back("low time off"); }
    void ShowCourseClearNotice() override { lines.push_back("course clear"); }
    void ShowRankUp(int32_t a, int32_t b) override
    {
        lines.push_back("rank up " + std::to_string(a) + " " + std::to_string(b));
    }
    // Copies the values, so the caller's array may go afterwards; a second call replaces the first
    // list.
    void SetResultHistory(const uint16_t* values, int32_t count) override { history.assign(values, values + count); }

    // Outside the plan, before the first step (-1) as well as after the last segment, this gives
    // the empty segment, so the getters need no check of their own. With two segments planned,
    // index 2 already reads boss 0 and no placements.
    const Segment& Current() const
    {
        // Static because a reference to it is returned.
        static const Segment none;
        return segment >= 0 && segment < static_cast<int32_t>(plan.size()) ? plan[static_cast<size_t>(segment)] : none;
    }

    std::vector<Segment> plan;
    int32_t segment = -1;  // the first End steps onto segment 0
    // Empty until the first BuildPlacement.
    std::vector<KivtanPlacement> built;
    float goal = 0.0f;
    KivtanCourseSetting course;
    std::vector<KivtanBGEntry> backgrounds;
    bool courseType = false;
    int32_t clearReward = 500;
    // Keyed by kind * 100 + variant, as GetEnemySetting looks it up.
    std::map<int32_t, EnemySettingRow> settings;
    FakeRegistry registry;
    FakeDrops dropList;
    // What PickEquipmentDrop answers every time, whatever its arguments.
    int32_t equipmentDrop = 0;
    std::map<int32_t, int32_t> equipment;  // id -> rarity
    int32_t rewardTaken = 0;
    int32_t popup = 0;
    bool retired = false;
    std::vector<uint16_t> history;
};

// Effects as the stage objects play them (the hub's PlayEffect): "play NAME[ mirrored]",
// and "stop" as the fake logs it.
class FakeSpawns : public chara_test::FakeEffects {
public:
    EffectObjectBase* SpawnEffect(const EffectSpawnRequest& request) override
    {
        // Only the name and the mirroring are passed on; the rest of the request is dropped, so it
        // cannot be checked through this fake.
        EffectPlayRequest play;
        play.name = request.name;
        play.mirror = request.mirror;
        return PlayEffect(play);
    }
};

// Supplies the chosen course and loadout, and keeps what the run hands back at its end.
class FakeContext : public SurvivalContext {
public:
    FakeContext()
    {
        // Gives the five places distinct ids, 132 to 136, so a mix-up of places shows.
        for (int32_t i = 0; i < 5; ++i)
            loadout.equipmentIds[i] = uint16_t(132 + i);
    }
    int32_t GetSelectedCourse() const override { return course; }
    const SurvivalRunLoadout* GetRunLoadout() const override { return &loadout; }
    void MarkReturnedFromRun() override { pending = true; }
    void SetRunResult(const SurvivalRunRecord& s) override
    {
        // Keeps a copy of the latest record; the counter tells a test whether the result was
        // handed over once, twice or not at all.
        summary = s;
        summaries++;
    }
    int32_t course = 2;
    bool pending = false;
    int32_t summaries = 0;
    SurvivalRunRecord summary;
    SurvivalRunLoadout loadout;
};

// Installs the run and the context, a background (its stage-object manager)
// and the survival kinds; puts everything back when it goes.
class KivtanScope {
public:
    KivtanScope()
    {
        // The old values are read before anything is replaced, as the destructor puts back these
        // four. The run and the survival context are not saved: they are set to null at the end,
        // so scopes must not be nested, or the inner one's end would leave the outer without both.
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        savedType_ = hub->GetMatchGameType();
        savedBackground_ = hub->GetBGManager();
        savedItems_ = hub->GetItemManager();
        savedEffects_ = hub->GetEffectManager();
        hub->SetEffectManager(&effects);
        hub->SetGameType(kGameTypeKivtan);
        hub->SetKivtanManager(&run);
        hub->SetItemManager(nullptr);
        // Initialised before the hub is given it, so the hub does not point to a background that
        // is not set up.
        background.Init();
        hub->SetBGManager(&background);
        SetSurvivalContext(&context);
        RegisterKivtanStageObjectKinds();
    }
    ~KivtanScope()
    {
        // The stage objects go first, while the run, the effects and the registered kinds are
        // still in place, so whatever an object does on its way out still finds them.
        if (game_StageObjectManager* objects = background.GetStageObjectManager())
            objects->Clear();
        UnregisterKivtanStageObjectKinds();
        SetSurvivalContext(nullptr);
        game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
        hub->SetKivtanManager(nullptr);
        // Released while the hub still points to it; the saved background takes its place right
        // after. The members themselves are destroyed only after this body, when the hub no longer
        // refers to them.
        background.Release();
        hub->SetBGManager(savedBackground_);
        hub->SetItemManager(savedItems_);
        hub->SetEffectManager(savedEffects_);
        hub->SetGameType(savedType_);
    }
    // Relies on the manager that the background holds since the constructor, so it must not be
    // used after a test releases the background itself.
    game_StageObjectManager& Objects() { return *background.GetStageObjectManager(); }

    // Members are destroyed in reverse order, so the background goes before the effects, the
    // context and the run, which its objects may use.
    FakeRun run;
    FakeContext context;
    FakeSpawns effects;
    gameBGManager background;

private:
    int32_t savedType_ = 0;
    gameBGManager* savedBackground_ = nullptr;
    game_ItemManager* savedItems_ = nullptr;
    game_EffectManager* savedEffects_ = nullptr;
};

// The character rig of a survival run: one runner in slot 0.
inline chara_rig::RigSetup SurvivalRig()
{
    // The code of slot 0 is left as the setup has it; a test that wants another runner changes it
    // before building the rig.
    chara_rig::RigSetup setup;
    setup.gameType = kGameTypeKivtan;
    setup.codes[1] = setup.codes[2] = setup.codes[3] = "";
    return setup;
}

// Gives the runner a survival technique of that value (its level and the run's entry).
inline void Equip(gameCharacter& runner, FakeRun& run, int32_t technique, int32_t value)
{
    // A technique is recorded in two places, the runner's data block and the run, and this keeps
    // them in step. The level is always 1, whatever the value. The runner must already have its
    // data, and `technique` must be a valid index for the level array. Calling it again for the
    // same technique replaces the value.
    runner.GetData()->GetBlock()->survivalLevels[technique] = 1;
    run.equipped[technique] = true;
    run.effect[technique] = value;
}

}  // namespace kivtan_test
