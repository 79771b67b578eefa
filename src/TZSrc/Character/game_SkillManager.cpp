#include "TZSrc/Character/game_SkillManager.h"

#include <cstring>
#include <exception>
#include <vector>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterResourcePaths.h"
#include "TZSrc/Character/detail/CharacterJson.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"

using chara_json::json;
using chara_json::Member;

struct game_SkillManager::Tables {
    std::vector<RunSkillRecord> run;
    std::vector<BasketSkillRecord> basket;
};

namespace {

const char* const kSkillTypeNames[3] = {"Buff", "Debuff", "Attack"};

// The fields both record kinds share, read in the file's order.
template <class Record>
bool ReadCommon(const json& element, const char* (*nameOf)(int32_t), int32_t count, std::vector<Record>& table,
                Record*& out)
{
    const std::string& name = chara_json::String(Member(element, "SkillName"));
    int32_t number = -1;
    for (int32_t i = 0; i < count && number < 0; ++i)
        if (name == nameOf(i))
            number = i;
    if (number < 0)
        return false;
    Record& r = table[size_t(number)];
    r.skillNumber = uint8_t(number);
    const int32_t type = chara_json::FindName(kSkillTypeNames, 3, chara_json::String(Member(element, "SkillType")));
    if (type >= 0)
        r.skillType = uint8_t(type);
    r.coolTime = chara_json::WholeAs<int16_t>(Member(element, "CoolTime"));
    r.startFrame = chara_json::WholeAs<int16_t>(Member(element, "StartFrame"));
    r.attackStartFrame = chara_json::WholeAs<int16_t>(Member(element, "AttackStartFrame"));
    r.attackFrame = chara_json::WholeAs<int16_t>(Member(element, "AttackFrame"));
    r.attackLevel = chara_json::WholeAs<int8_t>(Member(element, "AttackLevel"));
    r.persistenceFrame = chara_json::WholeAs<int16_t>(Member(element, "PersistenceFrame"));
    out = &r;
    return true;
}

float Hundredths(const json& value) { return float(chara_json::WholeAs<int32_t>(value)) / 100.0f; }

void ReadRunElement(const json& element, std::vector<RunSkillRecord>& table)
{
    RunSkillRecord* r = nullptr;
    if (!ReadCommon(element, &GetRunSkillName, kRunSkillCount, table, r))
        return;
    const json& size = Member(element, "ColSize");
    if (size.is_number_integer()) {
        const float v = float(chara_json::Whole(size)) / 1000.0f;
        r->colSize[0] = r->colSize[1] = r->colSize[2] = v;
    } else {
        for (size_t i = 0; i < std::size(r->colSize); ++i)
            r->colSize[i] = chara_json::Float(chara_json::Element(size, i)) / 1000.0f;
    }
    if (element.contains("Magnification1st")) {
        r->magnification1st = Hundredths(element["Magnification1st"]);
        r->magnificationRate1st = Hundredths(Member(element, "MagnificationRate1st"));
        r->magnification2nd = Hundredths(Member(element, "Magnification2nd"));
        r->magnificationRate2nd = Hundredths(Member(element, "MagnificationRate2nd"));
        r->magnification = Hundredths(Member(element, "Magnification"));
        r->magnificationRate = Hundredths(Member(element, "MagnificationRate"));
    } else {
        const float v = Hundredths(Member(element, "Magnification"));
        r->magnification1st = r->magnificationRate1st = r->magnification2nd = v;
        r->magnificationRate2nd = r->magnification = r->magnificationRate = v;
    }
    r->data16 = chara_json::WholeAs<int16_t>(Member(element, "Data16"));
    r->data8 = chara_json::WholeAs<int8_t>(Member(element, "Data8"));
}

void ReadBasketElement(const json& element, std::vector<BasketSkillRecord>& table)
{
    BasketSkillRecord* r = nullptr;
    if (!ReadCommon(element, &GetBasketSkillName, kBasketSkillCount, table, r))
        return;
    r->colSize = chara_json::Float(Member(element, "ColSize")) / 1000.0f;
    r->magnification = Hundredths(Member(element, "Magnification"));
    r->data16 = chara_json::WholeAs<int16_t>(Member(element, "Data16"));
    r->data8 = chara_json::WholeAs<int8_t>(Member(element, "Data8"));
}

// Exactly `count` records: extra ones dropped, missing ones zero-filled.
template <class Record>
void Resize(std::vector<Record>& table, int32_t count)
{
    table.resize(size_t(count), Record{});
}

template <class Record>
void Empty(std::vector<Record>& table)
{
    std::vector<Record>().swap(table);
}

} // namespace

game_SkillManager::game_SkillManager() = default;
game_SkillManager::~game_SkillManager() = default;

game_SkillManager::Tables& game_SkillManager::Block()
{
    if (!tables)
        tables = std::make_unique<Tables>();
    return *tables;
}

int game_SkillManager::Release()
{
    tables.reset();
    return 0;
}

int game_SkillManager::ReadSkillFile(const char* text, int32_t gameType)
{
    Tables& t = Block();
    if (gameType == kGameTypeRun) {
        Resize(t.run, kRunSkillRecords);
        Empty(t.basket);
    } else if (gameType == kGameTypeBasket) {
        Resize(t.basket, kBasketSkillRecords);
        Empty(t.run);
    } else {
        return 0;
    }
    if (!text)
        return 0;
    const json root = json::parse(text);
    for (const json& element : root) {
        if (gameType == kGameTypeRun)
            ReadRunElement(element, t.run);
        else
            ReadBasketElement(element, t.basket);
    }
    return 0;
}

int game_SkillManager::Load(const char* text)
{
    const int32_t type = GetGameType();
    try {
        return ReadSkillFile(text, type);
    } catch (const std::exception& e) {
        ReportFatalError("%s:%s: %s\n", kSkillDataArchivePath,
                         type == kGameTypeBasket ? kBasketSkillDataName : kRunSkillDataName, e.what());
        return -1;
    }
}

const RunSkillRecord* game_SkillManager::GetRunSkill(int32_t number) const
{
    const uint8_t n = uint8_t(number);
    return tables && n < tables->run.size() ? &tables->run[n] : nullptr;
}

const BasketSkillRecord* game_SkillManager::GetBasketSkill(int32_t number) const
{
    const uint8_t n = uint8_t(number);
    return tables && n < tables->basket.size() ? &tables->basket[n] : nullptr;
}

int32_t game_SkillManager::GetRunSkillCount() const { return tables ? int32_t(tables->run.size()) : 0; }
int32_t game_SkillManager::GetBasketSkillCount() const { return tables ? int32_t(tables->basket.size()) : 0; }

#define FL_RUN_GETTER(function, field)                           \
    float game_SkillManager::function(int32_t number) const      \
    {                                                            \
        const RunSkillRecord* r = GetRunSkill(number);           \
        return r ? r->field : 1.0f;                              \
    }
FL_RUN_GETTER(GetRunMagnification1st, magnification1st)
FL_RUN_GETTER(GetRunMagnificationRate1st, magnificationRate1st)
FL_RUN_GETTER(GetRunMagnification2nd, magnification2nd)
FL_RUN_GETTER(GetRunMagnificationRate2nd, magnificationRate2nd)
FL_RUN_GETTER(GetRunMagnification, magnification)
FL_RUN_GETTER(GetRunMagnificationRate, magnificationRate)
#undef FL_RUN_GETTER

float game_SkillManager::GetSkillMagnification(int32_t number) const
{
    switch (GetGameType()) {
    case kGameTypeRun:
        return GetRunMagnification(number);
    case kGameTypeBasket: {
        const BasketSkillRecord* r = GetBasketSkill(number);
        return r ? r->magnification : 1.0f;
    }
    default:
        return 1.0f;
    }
}
