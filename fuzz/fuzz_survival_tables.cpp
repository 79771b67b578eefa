// libFuzzer target: the survival run's tables as the run's manager reads them (the master,
// enemy settings, drop tables, player levels, course settings, areas and backgrounds, the four
// danger and random-event tables, the weapon settings), the five equipment tables and the
// hub's course table; and the hub's saved my-sets, equipment and run records (the rest as the
// save record's bytes). The first byte picks the reader, the rest is the file's text; every
// reader fault is an exception the loading caller reports, so one is caught here. Then what
// was read is looked up as the run does, the drops are drawn, and the sections of a run are
// drawn by the lottery and built.
#include "FuzzHarness.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Survival/SurvivalCourseData.h"
#include "TZSrc/Survival/SurvivalDangerState.h"
#include "TZSrc/Survival/SurvivalEnemyData.h"
#include "TZSrc/Survival/SurvivalIngameMaster.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalCourseTable.h"
#include "TZSrc/SurvivalHub/SurvivalEvents.h"
#include "TZSrc/SurvivalHub/SurvivalMySets.h"
#include "TZSrc/SurvivalHub/SurvivalRanking.h"
#include "TZSrc/SurvivalHub/Survival_Resources.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_harness::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int reader = data[0] % 20;
    // The readers take the file's text as a zero-terminated string.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    QX_CRandom::GetInstance()->Init(4);
    SurvivalIngameMaster master;
    SurvivalEnemyData enemies;
    SurvivalPlayerLevel level;
    SurvivalCourseData course;
    game_EquipmentData equipment;
    SurvivalDangerState danger;
    SurvivalWeaponData weapons;
    uint64_t sum = 0;
    try {
        switch (reader) {
        case 0: master.Load(text.c_str()); break;
        case 1: enemies.LoadSettings(text.c_str()); break;
        case 2: enemies.LoadDropTable(text.c_str()); break;
        case 3: enemies.LoadBossDropTable(text.c_str()); break;
        case 4: level.Load(text.c_str()); break;
        case 5: course.LoadCourseSetting(text.c_str(), data[0] / 13 % 6); break;
        case 6: course.LoadCourseArea(text.c_str(), data[0] / 13 % 6); break;
        case 7: course.LoadBgData(text.c_str()); break;
        case 13: danger.LoadEventGroups(text.c_str()); break;
        case 14: danger.LoadEventSettings(text.c_str()); break;
        case 15: danger.LoadDangerList(text.c_str()); break;
        case 16: danger.LoadDangerSetting(text.c_str()); break;
        case 17: weapons.Load(text.c_str()); break;
        case 18: {
            SurvivalCourseTable courses;
            courses.Read(text.c_str());
            for (int32_t i = -1; i <= 5; ++i)
                sum += uint32_t(courses.GetRow(i).goal) + std::string(courses.GetRow(i).musicName).size();
            break;
        }
        case 19: {
            // A damaged save: the bytes over the my-sets, the ranking, the owned entries and
            // their count.
            uint8_t* save = reinterpret_cast<uint8_t*>(GetSystemData());
            const size_t from = SurvivalMySetList::kSaveOffset;
            const size_t span = SurvivalSave::kObtainedSetOffset - from;
            std::vector<uint8_t> kept(save + from, save + from + span);
            std::memcpy(save + from, text.data(), std::min(text.size(), span));
            OwnedEquipmentList owned({}, {}, {}, &equipment);
            owned.LoadFromSave();
            for (Survival_Equipment* item : owned.GetEquipped())
                sum += item != nullptr ? item->GetTotalStatus() : 1u;
            for (int32_t part = -1; part <= 5; ++part)
                sum += owned.GetByPart(part).size();
            for (const SurvivalRunRecord& r : SurvivalRanking::SortedRuns())
                sum += uint32_t(r.GetDistance());
            sum += SurvivalRanking::Enter(SurvivalRunRecord{});
            // Registers and deletes write the sets back; the save they ask for is not made.
            SetSurvivalAutoSaveObserver([] {});
            SurvivalMySetList sets;
            sets.Load(&owned);
            for (const game_EquipmentMySet& set : sets.GetSets())
                sum += set.registered + set.serial[0];
            SurvivalMySetList::Items worn{};
            const std::vector<Survival_Equipment*> equipped = owned.GetEquipped();
            std::copy_n(equipped.begin(), std::min<size_t>(equipped.size(), worn.size()), worn.begin());
            for (int32_t set = -1; set <= SurvivalMySetList::kSets; ++set) {
                sum += sets.Register(set, worn);
                sets.Delete(set);
            }
            SetSurvivalAutoSaveObserver(nullptr);
            std::memcpy(save + from, kept.data(), span);
            break;
        }
        default: {
            const char* tables[5] = {};
            tables[reader - 8] = text.c_str();
            equipment.Load(tables[0], tables[1], tables[2], tables[3], tables[4]);
            break;
        }
        }
    } catch (const std::exception& e) {
        sum += std::string(e.what()).size();
    }
    for (int32_t i = -1; i <= kMasterWordCount; ++i)
        sum += uint32_t(master.GetWordAt(i));
    for (int32_t code = -1; code < 16; ++code)
        for (int32_t lv = 0; lv <= 21; lv += 3) {
            if (const EnemySettingRow* row = enemies.GetSetting(code, lv))
                sum += uint32_t(row->hp) + row->exp_drop[0];
            if (const auto* drops = enemies.GetDropList(code, lv))
                sum += drops->size();
            sum += enemies.RollEquipmentDrop(code, lv) + enemies.RollBossDrop(lv);
        }
    for (int32_t lv = 0; lv <= 100; lv += 9)
        sum += uint32_t(level.GetRow(lv).req_exp);
    for (int32_t frames : {0, 1799, 1800, 7200, 2147483647})
        if (const CourseAreaRow* area = course.GetAreaAt(frames))
            sum += uint32_t(area->bg_id) + uint32_t(course.GetDangerLevel(frames));
    for (int32_t bg = -1; bg < 8; ++bg)
        if (const CourseBgRow* row = course.FindBgData(bg))
            sum += uint32_t(row->scroll_c);
    for (uint16_t id = 0; id < 64; id += 7)
        sum += uint32_t(equipment.GetEquipmentRarity(id));
    for (int16_t rank = -1; rank < 8; ++rank)
        sum += equipment.FindPlayerRank(rank) != nullptr;
    // Sections of a run: the lottery, then the build, at each section start of a long run on
    // every danger level and course, with and without the techniques the builder reads.
    danger.Reset();
    SectionInputs in;
    in.courseDangerListId = 1;
    in.treasureCoolDuration = 500;
    in.technique = [&](int32_t k, int32_t* value) {
        *value = (data[0] + k) % 7;
        return (data[0] >> (k % 8) & 1) != 0;
    };
    for (int32_t section = 0; section < 60; ++section) {
        in.distance = section * 250;
        in.courseIndex = section % 5;
        in.beforePlay = section == 0;
        danger.SetDangerLevel(section % 42);
        danger.RunEventLottery(in);
        danger.BuildSection(in);
        sum += uint32_t(danger.GetEvent()) + danger.GetPlacements().size() + uint32_t(danger.GetGroupChance(section % 3));
        for (const SectionPlacement& p : danger.GetPlacements())
            sum += p.type + p.level;
        sum += std::string(danger.GetEventText(section % 2 == 0)).size() + danger.AreWeaponsAvailable();
        sum += uint32_t(SurvivalDangerState::DrawLevel(44 + section % 21, danger.GetCurrentDangerSetting(1)));
    }
    // The weapons given and raised as a run does, then every row looked up.
    for (int32_t t = -1; t <= kWeaponTypeCount; ++t)
        for (int32_t k = 0; k <= t % 3; ++k)
            weapons.AddWeapon(t);
    for (int32_t t = -1; t <= kWeaponTypeCount; ++t) {
        for (int32_t lv = 0; lv <= kWeaponLevelMax + 1; ++lv)
            if (const WeaponSettingRow* row = weapons.GetWeaponRow(t, lv))
                sum += row->attack + row->shots_num + std::string(row->desc).size();
        sum += uint32_t(weapons.GetWeaponLevel(t)) + weapons.CanOffer(t) + uint32_t(weapons.GetCooldownRate(t) * 8.0f);
    }
    std::vector<int32_t> choices;
    weapons.ListLevelUpChoices(choices, data[0] % 2 == 0);
    sum += choices.size();
    fuzz_harness::Sink(sum);
    fuzz_harness::EndInput();
    return 0;
}
