/*
 * Runs the ball game's weather as a small state machine with a current and a pending type.
 * LoadParams has to fill the table before ReadLotteryList can add the chances, and a fresh load
 * puts those chances back to 0. DrawLottery leaves the drawn type pending, Update starts it once
 * play allows and then counts frames to time the wind pulses and the obstacle drops. The current
 * type changes only in SetWeather, which also resets the counters and the force and sends the old
 * UFO away.
 */
#include "TZSrc/Stage/WeatherManager.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/detail/BasketObjectKit.h"
#include "TZSrc/Stage/detail/StageJson.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/game_StageObjectUfo.h"

using nlohmann::json;

namespace {
// The order must follow the WeatherType values, since a name's position here becomes its type
// number and its index in the table.
constexpr const char* kTypeNames[WeatherManager::kTypeCount] = {"Weather_None", "Weather_Wind", "Weather_Thunder",
                                                                 "Weather_Obstacle", "Weather_Tailwind"};
// The rule value that switches the ball game's gimmicks and weather on.
constexpr int32_t kRuleGimmicks = 8;
// The ball state of a dead ball: the weather ends.
constexpr int32_t kBallDead = 30;
constexpr int32_t kRandomStream = 1;

// Whole numbers of the file: integers, or fractions cut toward zero. A fraction past the
// 64-bit integers (or not finite) has no whole number: the file is refused.
int64_t Number(const json& record, const char* key)
{
    const json& value = record.at(key);
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The limits lie just inside the 64-bit range, because casting a double beyond it is
        // undefined. NaN fails both comparisons, so the negated test catches it too.
        if (!(number > -9.2e18 && number < 9.2e18))
            throw std::out_of_range(std::string("\"") + key + "\" is out of range");
        return static_cast<int64_t>(number);
    }
    return value.get<int64_t>();
}

// Update takes the counter modulo CoolTime for both winds, where 0 would divide by zero; obstacles
// with 0 would drop on every frame.
bool StepsByCoolTime(int32_t type)
{
    return type == kWeatherWind || type == kWeatherObstacle || type == kWeatherTailwind;
}
}  // namespace

// Indexing with a lane known only at run time needs the array to exist in memory, and before C++17
// that takes this definition outside the class.
constexpr float WeatherManager::kLanes[3];

const char* WeatherManager::TypeName(int32_t type)
{
    return type >= 0 && type < kTypeCount ? kTypeNames[type] : nullptr;
}

// The current and pending types and the UFO handle are left as they are.
void WeatherManager::Init()
{
    m_params.clear();
    m_frames = 0;
    m_counter = 0;
    m_started = 0;
    m_force[0] = m_force[1] = m_force[2] = 0.0f;
}

void WeatherManager::LoadParams(const char* text)
{
    if (text == nullptr)
        return;
    // Filled apart from m_params and moved in at the end, so an exception on the way leaves the
    // old table in place.
    std::vector<WeatherParam> records(kTypeCount);
    bool filled[kTypeCount] = {};
    const json document = json::parse(text, text + std::strlen(text));
    for (const json& element : document) {
        const std::string name = element.at("WeatherName").get<std::string>();
        int32_t type = -1;
        for (int32_t n = 0; n < kTypeCount; ++n) {
            if (name == kTypeNames[n]) {
                type = n;
                break;
            }
        }
        // Unknown names are passed over, and of two records with the same name the first one
        // counts.
        if (type < 0 || filled[type])
            continue;
        WeatherParam& r = records[static_cast<size_t>(type)];
        r.type = static_cast<uint8_t>(type);
        r.AttackStartFrame = static_cast<uint16_t>(Number(element, "AttackStartFrame"));
        r.CoolTime = static_cast<uint16_t>(Number(element, "CoolTime"));
        r.PersistenceFrame = static_cast<uint16_t>(Number(element, "PersistenceFrame"));
        r.CreateNum = static_cast<uint8_t>(Number(element, "CreateNum"));
        r.AttackLevel = static_cast<uint8_t>(Number(element, "AttackLevel"));
        // The fraction is cut before the division: 1500.7 becomes 1500 and then 1.5.
        r.Power = static_cast<float>(Number(element, "Power")) / 1000.0f;
        r.Range1 = static_cast<float>(Number(element, "Range1")) / 1000.0f;
        r.Range2 = static_cast<float>(Number(element, "Range2")) / 1000.0f;
        r.Range3 = static_cast<float>(Number(element, "Range3")) / 1000.0f;
        filled[type] = true;
    }
    for (int32_t n = 0; n < kTypeCount; ++n) {
        WeatherParam& r = records[static_cast<size_t>(n)];
        // Tested after the narrowing to 16 bits, so a CoolTime of 0.5 or of 65536, which both end
        // up as 0, is refused as well.
        if (filled[n] && StepsByCoolTime(n) && r.CoolTime == 0) {
            std::fprintf(stderr, "WeatherData.json: \"%s\" has a CoolTime of 0; that weather is never drawn\n",
                         kTypeNames[n]);
            r.type = WeatherParam::kUnused;
        }
    }
    m_params = std::move(records);
}

void WeatherManager::ReadLotteryList(const LayoutDocument& document)
{
    if (!HasParams() || !document.value.is_object())
        return;
    const json* list = stage_json::Optional(document.value, "WeatherLotteryList");
    if (list == nullptr)
        return;
    for (const json& element : *list) {
        const std::string name = stage_json::ReadString(stage_json::Required(element, "WeatherName"));
        for (int32_t type = 0; type < kTypeCount; ++type) {
            if (name != kTypeNames[type])
                continue;
            // When a weather is listed twice the later entry wins, unlike in LoadParams.
            SetLottery(type, static_cast<uint8_t>(stage_json::ReadInt(stage_json::Required(element, "DefaultPer"))),
                       static_cast<uint8_t>(stage_json::ReadInt(stage_json::Required(element, "ExtraPer"))));
            break;
        }
    }
}

void WeatherManager::SetLottery(int32_t type, uint8_t defaultPer, uint8_t extraPer)
{
    // The type is used as an index here, so a refused record takes its chances too, but FindParam
    // never returns it to the draw.
    if (type < 0 || static_cast<size_t>(type) >= m_params.size())
        return;
    m_params[static_cast<size_t>(type)].DefaultPer = defaultPer;
    m_params[static_cast<size_t>(type)].ExtraPer = extraPer;
}

// Compares the stored type and not the index, which is what hides refused records from the
// callers; they must expect null.
const WeatherParam* WeatherManager::FindParam(int32_t type) const
{
    for (const WeatherParam& r : m_params) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

// The chances are laid end to end along the roll. With 20, 30, 10 and 0 for types 1 to 4, a roll
// of 45 fails against 20, becomes 25 and falls under 30, so thunder is drawn; a roll of 60 or more
// passes them all and gives no weather. A type without a record is skipped, and its share goes to
// no weather.
void WeatherManager::DrawLottery(int32_t late)
{
    if (GetGameState()->GetMatchRule(kRuleGimmicks) == 0)
        return;
    int32_t roll = GetRandRange(0, 99, kRandomStream);
    for (int32_t type = kWeatherWind; type <= kWeatherTailwind; ++type) {
        const WeatherParam* r = FindParam(type);
        if (r == nullptr)
            continue;
        const int32_t p = late != 0 ? r->ExtraPer : r->DefaultPer;
        if (roll < p) {
            m_pending = static_cast<uint8_t>(type);
            return;
        }
        roll -= p;
    }
    // A draw of no weather takes effect at once, while a drawn type waits for Update.
    m_pending = 0;
    SetWeather(kWeatherNone);
}

// The UFO is held by handle and looked up again each time, so one that is already gone is simply
// forgotten. Handle 0 means there is none.
void WeatherManager::DismissUfo()
{
    game_StageObjectManager* objects = m_owner != nullptr ? m_owner->GetStageObjectManager() : nullptr;
    game_StageObject* ufo = objects != nullptr && m_ufo != 0 ? objects->FindByHandle(m_ufo) : nullptr;
    if (ufo != nullptr) {
        if (auto* machine = dynamic_cast<game_StageObjectUfo*>(ufo))
            machine->Dismiss();
        else
            ufo->Kill();
    }
    m_ufo = 0;
}

// The pending type is not touched, so a weather drawn while play is stopped survives the reset to
// none.
void WeatherManager::SetWeather(int32_t type)
{
    DismissUfo();
    m_current = static_cast<uint8_t>(type);
    m_frames = 0;
    m_started = 0;
    m_counter = 0;
    m_force[0] = m_force[1] = m_force[2] = 0.0f;
    if (type == kWeatherWind) {
        // Both winds act along x only, with opposite signs: a Power of 1.5 gives -1.5 here and 1.5
        // for the tailwind. Without a record the force stays 0.
        if (const WeatherParam* r = FindParam(kWeatherWind))
            m_force[0] = -r->Power;
    } else if (type == kWeatherTailwind) {
        if (const WeatherParam* r = FindParam(kWeatherTailwind))
            m_force[0] = r->Power;
    } else if (type == kWeatherThunder && m_owner != nullptr) {
        static const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
        static const float kHalf[3] = {0.5f, 0.5f, 0.5f};
        if (game_StageObject* ufo = m_owner->SpawnStageObject(kKindUfo, kOrigin, kOrigin, kHalf))
            m_ufo = ufo->GetHandle();
    }
    InGameHudServices* hud = GetInGameHudServices();
    // Ending the weather only hides the indicator; the sound and the live comment belong to a
    // weather that starts.
    if (type == kWeatherNone) {
        if (hud != nullptr)
            hud->SetWeatherShown(0);
        return;
    }
    if (hud != nullptr) {
        if (hud->IsWeatherShown())
            hud->RestartWeatherIndicator();
        else
            hud->SetWeatherShown(1);
    }
    PlaySe(kChangeSe, 0);
    RequestLiveComment(kChangeCue, -1, 30, 1);
}

void WeatherManager::Update()
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    const MainGameSequenceManager* sequence = hub->GetSequenceManager();
    if (sequence == nullptr || hub->IsFocusActive())
        return;
    if (!sequence->CheckPhase(kSubPlay, -1)) {
        if (m_current != kWeatherNone)
            SetWeather(kWeatherNone);
        return;
    }
    if (GetGameType() == kGameTypeBasket) {
        const gameItem* ball = basket_kit::Ball();
        if (ball == nullptr)
            return;
        if (ball->GetState() == kBallDead) {
            SetWeather(kWeatherNone);
            return;
        }
        // While the flag is set the counters stand still and a pending weather does not start.
        if (ball->IsLaunchFlagSet())
            return;
    }
    // A pending type equal to the current one does not restart it and stays pending. If wind is
    // drawn during wind, it blows on, and once play stops and resumes the pending wind starts
    // anew.
    if (m_pending != 0 && m_pending != m_current) {
        SetWeather(m_pending);
        m_pending = 0;
        return;
    }
    m_frames += 1;
    m_counter += 1;
    if (m_current == kWeatherWind || m_current == kWeatherTailwind) {
        const WeatherParam* r = FindParam(m_current);
        // A refused record gives null here, which keeps the modulo below from dividing by zero.
        if (r == nullptr || sequence->GetRuleStateWord() == 0)
            return;
        // The pulse count begins with the first frame on which the rule state word is not 0,
        // however long the weather has been current.
        if (m_started == 0) {
            m_started = 1;
            m_counter = 0;
        }
        const int32_t c = r->CoolTime;
        const bool side = basket_kit::SideFlag();
        // The two winds blow in opposite directions, so their effect is mirrored for opposite
        // sides.
        const int32_t mirror = m_current == kWeatherWind ? (side ? 1 : 0) : (side ? 0 : 1);
        // The pulses alternate between two places. With a CoolTime of 60 the first place is used
        // at 0, 120 and 240, the second at 60 and 180. The double step must be tested first, as
        // its multiples are also multiples of the single one.
        if (m_counter % (2 * c) == 0) {
            const float at[3] = {320.0f, 240.0f, 0.0f};
            PlayEffect("weather_wind", at, mirror, 2, -1, 0, 1, 1.0f, 0);
        } else if (m_counter % c == 0) {
            const float at[3] = {760.0f, 480.0f, 0.0f};
            PlayEffect("weather_wind", at, mirror, 2, -1, 0, 1, 1.0f, 0);
        }
        if (m_counter == 0)
            PlaySe(kWindSe, 0);
        return;
    }
    if (m_current == kWeatherObstacle) {
        const WeatherParam* r = FindParam(kWeatherObstacle);
        if (r == nullptr)
            return;
        // The first drop comes at count 1. The restart at 1 stands for the drop made on this same
        // frame, so with a CoolTime of 300 the drops are 299 frames apart.
        if (m_counter >= r->CoolTime) {
            m_counter = 1;
            DropObstacles(*r);
        } else if (m_counter == 1) {
            DropObstacles(*r);
        }
    }
}

// Places at most one roll in each of the three lanes, so a CreateNum of 5 still drops three.
void WeatherManager::DropObstacles(const WeatherParam& record)
{
    if (m_owner == nullptr)
        return;
    bool taken[3] = {};
    const float x = basket_kit::SideFlag() ? kDropXSide : kDropXOther;
    for (int32_t n = 0; n < record.CreateNum; ++n) {
        int32_t lane = GetRandRange(0, 2, kRandomStream);
        int32_t tries = 0;
        // A taken lane passes the roll on to the next, 2 wrapping to 0. Three steps lead back to
        // the drawn lane, so if that is still taken all lanes are full.
        while (taken[lane] && tries < 3) {
            lane = (lane + 1) % 3;
            ++tries;
        }
        if (taken[lane])
            return;   // every lane has its roll
        taken[lane] = true;
        const float at[3] = {x, kDropY, kLanes[lane]};
        static const float kZero[3] = {0.0f, 0.0f, 0.0f};
        static const float kOne[3] = {1.0f, 1.0f, 1.0f};
        if (game_StageObject* roll = m_owner->SpawnStageObject(kKindObstacle, at, kZero, kOne)) {
            const float box[3] = {record.Range1, record.Range2, record.Range3};
            roll->SetCollisionBox(box);
        }
    }
}

int32_t WeatherManager::GetUfoPosition(float out[3]) const
{
    const game_StageObjectManager* objects = m_owner != nullptr ? m_owner->GetStageObjectManager() : nullptr;
    const game_StageObject* ufo = objects != nullptr && m_ufo != 0 ? objects->FindByHandle(m_ufo) : nullptr;
    // On 0 the output is left unwritten.
    if (ufo == nullptr)
        return 0;
    const float* p = ufo->GetPositionConst();
    out[0] = p[0], out[1] = p[1], out[2] = p[2];
    return 1;
}

void WeatherManager::Release()
{
    // Done first, while the owner's object manager can still find the handle.
    DismissUfo();
    m_params.clear();
    m_params.shrink_to_fit();
}
