/*
 * Runs the eating race one frame at a time: it plays the scenario's timeline of drops, speed-ups
 * and announcements, counts down the magic, fever and break of each player, and answers the
 * characters and computer players by asking the dish table. The manager owns the event data, the
 * displays and the dish table, which is built on the other two. Init must come first, and the
 * event data must be loaded before the first Update with `active` set, because the start scenario
 * is looked up once. From then on `scenario` and `event` point into the event data, so it must not
 * be loaded again in mid-race.
 */
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "QXLib/Core/QX_CRandom.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_BackObjectManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

constexpr int32_t kStream = 1;
constexpr int32_t kLinger = 30;
constexpr int32_t kMagicFrames = 25;
constexpr int32_t kFeverFrames = 900;
constexpr int32_t kBreakFrames = 136;
constexpr int32_t kCueSpeedUp = 4700;
constexpr int32_t kCueSpecialDrop = 4600;
constexpr int32_t kCueDrop = 4601;
constexpr int32_t kSeMagicStart = 148;
constexpr int32_t kSeMagicHit = 149;
constexpr int32_t kSeBreak = 151;
constexpr int32_t kMaxDrop = 12;
constexpr int32_t kMinBigEaterPlates = 21;
constexpr float kSeatSide = 1.25f;
// Taken as the low corners of cubes with side 1.25, these stand 3.125 apart and lie evenly about x
// = 0, with centres at -4.6875, -1.5625, 1.5625 and 4.6875. The index is the seat, which SeatOf
// gives for a player.
constexpr float kSeatCorners[4][3] = {
    {-5.3125f, 0.0f, -0.625f}, {-2.1875f, 0.0f, -0.625f}, {0.9375f, 0.0f, -0.625f}, {4.0625f, 0.0f, -0.625f}};
// Characters with their own magic effect set, and the one that shares the common set but
// its last part.
constexpr int32_t kOwnMagicSets[] = {6, 13, 20, 55, 56, 58};
constexpr int32_t kHalfOwnMagicSet = 43;
// The big eaters: character codes (record numbers) whose eater shows the big-eater poses
// from 21 plates on. The roster's list; the made-up roster names none.
constexpr int32_t kBigEaters[6] = {-1, -1, -1, -1, -1, -1};

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

// The match's time option in minutes: 0 -> 1, 1 -> 2, 4 -> 5, 9 -> 10, otherwise 3.
int32_t MinutesOfTimeOption(int32_t option)
{
    switch (option) {
    case 0: return 1;
    case 1: return 2;
    case 4: return 5;
    case 9: return 10;
    default: return 3;
    }
}

// Does nothing without a character or a position. `dz` sets effects on the same character apart in
// depth, as the magic does with -3, -2 and 0.
void PlayOn(int32_t player, const char* name, float dz, int32_t layer)
{
    const gameCharacter* c = CharacterOf(player);
    const CharacterVec3* at = c != nullptr ? c->GetPosition() : nullptr;
    if (at == nullptr)
        return;
    const float p[3] = {at->x, at->y, at->z + dz};
    PlayEffect(name, p, 0, 0, 0, layer, 0, 1.0f, player);
}

// Returns a string by value because the code is formatted into a local buffer; without a character
// it is empty.
std::string CodeOf(int32_t player)
{
    const gameCharacter* c = CharacterOf(player);
    char code[64];
    return c != nullptr ? GetCharaDataTable()->FormatWithCharaCode("%s", c->GetCharaIndex(), code, sizeof code) : "";
}

bool CannotBeAffected(const gameCharacter& c) { return c.IsDefeated(); }

} // namespace

game_DidazInherentManager::game_DidazInherentManager()
    : eventData(new DidazEventData), displays(new DidazDisplays)
{
    // Made in the body, once the event data and the displays exist, since it is handed both.
    dishes = new DidazDishTable(this, eventData, displays);
}

game_DidazInherentManager::~game_DidazInherentManager()
{
    // The table goes first, as it was built on the two objects deleted after it.
    delete dishes;
    delete eventData;
    delete displays;
}

int game_DidazInherentManager::Init()
{
    // Until `active` is set the timeline rests and StartMagic, StartFever and StartBreak are
    // ignored.
    active = 0;
    scenarioClock = 0;
    // Makes the first StepScenario work out the start scenario's name from the players then
    // present; "First" below is a placeholder that gets overwritten there.
    scenarioChosen = 0;
    scenarioName = "First";
    firstDrop = 1;
    scenario = nullptr;
    event = nullptr;
    eventIndex = 0;
    eatingSpeed = 100;
    std::fill(std::begin(magicTimer), std::end(magicTimer), 0);
    std::fill(std::begin(feverTimer), std::end(feverTimer), 0);
    std::fill(std::begin(breakTimer), std::end(breakTimer), 0);
    std::memset(breakHandled, 0, sizeof breakHandled);
    std::fill(std::begin(footPanels), std::end(footPanels), nullptr);
    return 1;
}

int game_DidazInherentManager::Release()
{
    // These two go back to 100 here and are left alone by Init, so values set before Init survive
    // it.
    eatingRate = 100;
    dishCount = 100;
    return 1;
}

void game_DidazInherentManager::Draw() { dishes->Draw(); }

int game_DidazInherentManager::Update()
{
    // While the hub has no sequence manager or a focus is active, the whole race holds: clock,
    // timers, dishes and displays all keep their state.
    if (Hub()->GetSequenceManager() == nullptr || Hub()->IsFocusActive())
        return 1;
    if (active != 0) {
        StepScenario();
        const float size[3] = {kSeatSide, kSeatSide, kSeatSide};
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            if (gameCharacter* c = CharacterOf(p))
                c->UpdateTableZone(kSeatCorners[DidazDishTable::SeatOf(p)], size);
        // The steps run before the countdown further down, so each timer value is met by one
        // Update and the tests for an exact frame fire once per run.
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            if (magicTimer[p] != 0)
                StepMagic(p);
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            if (breakTimer[p] != 0)
                StepBreak(p);
        // The timers stop at 0, which means idle, both for the loops above and for the Start
        // functions.
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            magicTimer[p] -= magicTimer[p] > 0 ? 1 : 0;
            feverTimer[p] -= feverTimer[p] > 0 ? 1 : 0;
            breakTimer[p] -= breakTimer[p] > 0 ? 1 : 0;
        }
    }
    // Runs even when the race is not active. The dishes go first, so the displays read this
    // frame's gauges and stacks from the table.
    dishes->Update();
    displays->Update(dishes);
    return 1;
}

// Counts the players from 0 up to the first empty place. Three characters with time option 4 give
// "First_3Player_5Min", and the event file must have a scenario of that name.
std::string game_DidazInherentManager::MakeStartScenarioName() const
{
    int32_t players = 0;
    while (players < GameState::kPlayerCount && CharacterOf(players) != nullptr)
        ++players;
    const int32_t minutes = MinutesOfTimeOption(GetGameState()->GetMatchRule(0));
    return "First_" + std::to_string(players) + "Player_" + std::to_string(minutes) + "Min";
}

void game_DidazInherentManager::StepScenario()
{
    if (scenarioChosen == 0) {
        scenarioName = MakeStartScenarioName();
        // Set whether or not the lookup finds anything: with no such scenario the timeline stays
        // still until Init, instead of searching again each frame.
        scenarioChosen = 1;
        scenario = eventData->FindScenario(scenarioName);
    }
    if (scenario == nullptr)
        return;
    // Looked up afresh from eventIndex on each call; null means that all events of the scenario
    // have fired and just the change to the next one is awaited.
    event = eventIndex < static_cast<int32_t>(scenario->events.size()) ? &scenario->events[static_cast<size_t>(eventIndex)]
                                                                       : nullptr;
    if (event != nullptr) {
        // File times are seconds and the clock counts frames, 60 to the second, so time 5 fires at
        // clock 300. The product is taken in 64 bits because a large time from the file could
        // overflow 32. The loop lets several events due by now fire in one frame. Events go in
        // file order: one with an earlier time than the event before it waits for that event.
        while (static_cast<int64_t>(scenarioClock) >= static_cast<int64_t>(event->time) * 60) {
            FireEvent(*event);
            ++eventIndex;
            if (eventIndex >= static_cast<int32_t>(scenario->events.size())) {
                // The return skips the common increment at the end, so the clock is advanced here;
                // the change time is first looked at on the next call.
                ++scenarioClock;
                event = nullptr;
                return;
            }
            event = &scenario->events[static_cast<size_t>(eventIndex)];
        }
    } else if (static_cast<int64_t>(scenarioClock) >= static_cast<int64_t>(scenario->nextChangeTime) * 60) {
        // nextChangeTime counts from the start of the scenario, not from its last event, so a
        // change time already past leads on at the next call. If null comes back, the timeline
        // ends there.
        scenario = eventData->PickNextScenario(*scenario);
        eventIndex = 0;
        scenarioClock = 0;
    }
    // After a change this makes the clock 1 before the new scenario's events are looked at; an
    // event at time 0 still fires, since the test is for at least.
    ++scenarioClock;
}

void game_DidazInherentManager::FireEvent(const DidazEvent& e)
{
    switch (e.type) {
    case didaz::kEventDrop:
        Drop(e);
        break;
    case didaz::kEventSpeedUp:
        // The new speed stays until another SpeedUp event or Init replaces it.
        eatingSpeed = e.speed;
        displays->ShowSpeedUp();
        RequestLiveComment(kCueSpeedUp, -1, kLinger, kStream);
        break;
    case didaz::kEventAnnounce:
        displays->QueueAnnouncement(e.announce, e.dispTime, e.defaultTime);
        break;
    default:
        break;
    }
}

void game_DidazInherentManager::Drop(const DidazEvent& e)
{
    // Single precision, as the count has always been worked out.
    int32_t n = static_cast<int32_t>(std::ceil(static_cast<float>(dishCount) * static_cast<float>(e.drop) / 100.0f));
    // `drop` is a percentage of dishCount, rounded up: dishCount 50 with drop 5 gives 2.5 and so 3
    // dishes. The bounds make a drop of 0 still bring one dish and hold a large one to 12.
    n = std::clamp(n, 1, kMaxDrop);
    bool special = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t id = dishes->SpawnDish(eventData->PickFood(e.foodTable));
        // The kind is read back from the dish itself because PickFood may have answered with a
        // wildcard such as 55.
        const DidazDish* d = id > 0 ? dishes->FindFoodObject(id) : nullptr;
        if (!special && d != nullptr && d->GetKind() == didaz::kKindNinjinHamburg)
            special = true;
    }
    // The cart is started last, after the dishes have been spawned and its speed and deliverer
    // set.
    dishes->SetCartSpeed(e.cartSpeed);
    dishes->SetCartDeliver(e.deliver);
    dishes->StartCart(static_cast<uint8_t>(eventData->PickArea(e.areaTable)), firstDrop);
    // The first drop after Init gets no live comment. The flag is cleared below this test, as
    // StartCart also has to see its old value.
    if (firstDrop == 0)
        RequestLiveComment(special ? kCueSpecialDrop : kCueDrop, -1, kLinger, kStream);
    firstDrop = 0;
}

void game_DidazInherentManager::StepMagic(int32_t i)
{
    // StartMagic sets 25, so the Updates that follow see 25, 24 and so on to 1: the effects begin
    // on the second and the hit lands on the twenty-fifth.
    if (magicTimer[i] == 24) {
        const gameCharacter* self = CharacterOf(i);
        const int32_t id = self != nullptr ? self->GetCharaIndex() : -1;
        const std::string code = CodeOf(i);
        const bool own = std::find(std::begin(kOwnMagicSets), std::end(kOwnMagicSets), id) != std::end(kOwnMagicSets);
        for (const char* part : {"_m3", "_m2", "_m1", "_m0"}) {
            // Character 13 takes all four parts from its own "esmgc_" set, character 43 takes just
            // "_m0" from its own, and the others use "eskill_magic" throughout.
            const bool mine = own || (id == kHalfOwnMagicSet && std::strcmp(part, "_m0") == 0);
            PlayOn(i, ((mine ? "esmgc_" + code : std::string("eskill_magic")) + part).c_str(), -2.0f, 2);
        }
        PlayOn(i, "eskill_magic_s", -3.0f, 2);
        PlayOn(i, "es_mmmagic", 0.0f, 2);
        PlaySe(kSeMagicStart, 0);
    }
    if (magicTimer[i] != 1)
        return;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = p != i ? CharacterOf(p) : nullptr;
        if (c == nullptr || CannotBeAffected(*c))
            continue;
        // A shield is used up in place of the hit, and its bearer keeps the carried dishes because
        // the rest of the loop is skipped.
        if (c->HasBuff(kBuffShield)) {
            c->RemoveBuff(kBuffShield);
            continue;
        }
        // The guard buff and the voice are for those on the ground; someone in the air gets the
        // hit reaction instead. Both lose their dishes below.
        if (c->IsStatus(kStatusAirborne)) {
            c->SetStatus(kStatusHitReaction);
        } else {
            c->AddBuff(kBuffGuard, 180, 0, 0, 0);
            PlayVoice(p, "119", -1);
        }
        const float offset1[3] = {0.5f, 0.3f, 0.0f}, velocity1[3] = {0.1f, 0.1f, 0.0f};
        const float offset0[3] = {-0.5f, 0.3f, 0.0f}, velocity0[3] = {-0.1f, 0.1f, 0.0f};
        // The dish of slot 1 flies off towards +x and that of slot 0 towards -x, so the two part.
        for (const int32_t slot : {1, 0}) {
            DidazDish* d = dishes->FindFoodObject(c->GetCarryObjectID(slot));
            // The carrier is compared as well, so that a dish which is no longer with this player
            // is not thrown. The slot is released in either case, which leaves both hands empty.
            if (d != nullptr && d->GetCarrier() == p)
                d->Throw(nullptr, slot == 1 ? offset1 : offset0, slot == 1 ? velocity1 : velocity0);
            c->ReleaseDish(slot, nullptr, nullptr, 0.0f, 0);
        }
    }
    // Happens once per magic, even if shields stopped it for all the others.
    Hub()->ShakeCamera(32, 0.5f, 0.55f);
    PlaySe(kSeMagicHit, 0);
    if (const gameCharacter* self = CharacterOf(i))
        Hub()->PlayCharacterSe(self->GetCharaIndex());
}

// breakHandled[k][i] takes player i out of player k's break for the rest of its run. The shield is
// tested on each frame, so one gained at any time before the end still cancels the break for its
// bearer, after the effects have been shown too.
void game_DidazInherentManager::StepBreak(int32_t k)
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = i != k ? CharacterOf(i) : nullptr;
        if (c == nullptr || CannotBeAffected(*c) || breakHandled[k][i] != 0)
            continue;
        if (c->HasBuff(kBuffShield)) {
            c->RemoveBuff(kBuffShield);
            breakHandled[k][i] = 1;
        } else if (breakTimer[k] == kBreakFrames - 1) {
            // StartBreak sets 136, so these effects come on the second Update of the break. The
            // sound is requested once for each player affected.
            PlayOn(i, "es_breaktm_b", 0.01f, 9);
            PlayOn(i, "es_breaktm_f", -0.01f, 9);
            PlayOn(i, ("es_Bre_" + CodeOf(k)).c_str(), -0.02f, 9);
            PlaySe(kSeBreak, 0);
        } else if (breakTimer[k] == 1) {
            // The break takes hold on its last frame; until then it has been effects alone.
            c->AddBuff(kBuffPowerGlove, 480, 0, 0, 0);
        }
    }
}

void game_DidazInherentManager::StartMagic(int32_t player)
{
    // A magic that is already running is not restarted, so its hit cannot be put off by asking
    // again.
    if (active != 0 && player >= 0 && player < GameState::kPlayerCount && magicTimer[player] == 0)
        magicTimer[player] = kMagicFrames;
}

void game_DidazInherentManager::StartFever(int32_t player)
{
    if (active != 0 && player >= 0 && player < GameState::kPlayerCount)
        feverTimer[player] = kFeverFrames;
}

void game_DidazInherentManager::StartBreak(int32_t player)
{
    if (active == 0 || player < 0 || player >= GameState::kPlayerCount || breakTimer[player] != 0)
        return;
    breakTimer[player] = kBreakFrames;
    // The marks of this player's previous break are still there and would exempt the same
    // opponents again.
    std::fill(std::begin(breakHandled[player]), std::end(breakHandled[player]), 0);
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        gameCharacter* c = i != player ? CharacterOf(i) : nullptr;
        if (c == nullptr)
            continue;
        // Marked for the whole break, so a player who is defeated at its start stays exempt even
        // on coming back before it ends.
        if (CannotBeAffected(*c))
            breakHandled[player][i] = 1;
        if (c->HasBuff(kBuffShield)) {
            c->RemoveBuff(kBuffShield);
            breakHandled[player][i] = 1;
        }
    }
}

bool game_DidazInherentManager::IsFever(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount && feverTimer[player] != 0;
}

// Frames that are left, counting down from 900; GetFeverFrame gives the frames that have passed.
int32_t game_DidazInherentManager::GetFeverTime(int32_t player) const
{
    return player >= 0 && player < GameState::kPlayerCount ? feverTimer[player] : 0;
}

bool game_DidazInherentManager::IsBigEater(int32_t characterCode, int32_t player) const
{
    return dishes->GetPlatesEaten(player) >= kMinBigEaterPlates &&
           std::find(std::begin(kBigEaters), std::end(kBigEaters), characterCode) != std::end(kBigEaters);
}

void game_DidazInherentManager::TurnCarriedDishesSweet(int32_t player) { dishes->TurnCarriedDishesSweet(player); }

void game_DidazInherentManager::SetDishTextureSource(const TextureHandleList* source) { dishes->SetTextureSource(source); }

void game_DidazInherentManager::SetDishCamera(game_MainCameraManager* camera) { dishes->SetCamera(camera); }

void game_DidazInherentManager::CreateDishes() { dishes->CreateAll(); }

void game_DidazInherentManager::ResetDishes()
{
    dishes->ResetAll();
    // Stops any magic, fever or break under way, so none of them reaches into the fresh dishes.
    // The scenario and its clock are left as they are; Init resets those.
    std::fill(std::begin(magicTimer), std::end(magicTimer), 0);
    std::fill(std::begin(feverTimer), std::end(feverTimer), 0);
    std::fill(std::begin(breakTimer), std::end(breakTimer), 0);
}

// Sorts the stage's objects into carts and foot panels by their type, makes the two gates, then
// joins the parts: gates to carts, carts to the dish table, players to panels. The gates have to
// exist before the carts are given them.
void game_DidazInherentManager::SetUpStage()
{
    gameBGManager* bg = Hub()->GetBGManager();
    game_StageObjectManager* objects = bg != nullptr ? bg->GetStageObjectManager() : nullptr;
    DidazCart* carts[2] = {};
    std::fill(std::begin(footPanels), std::end(footPanels), nullptr);
    for (int32_t i = 0; objects != nullptr && i < objects->GetObjectCount(); ++i) {
        game_StageObject* o = objects->GetObject(i);
        if (DidazCart* cart = dynamic_cast<DidazCart*>(o)) {
            const int32_t index = cart->GetCartIndex();
            // Carts with another index are left out, and of two with the same index the later one
            // counts.
            if (index == 0 || index == 1)
                carts[index] = cart;
        } else if (DidazFootPanel* panel = dynamic_cast<DidazFootPanel*>(o)) {
            const int32_t seat = panel->GetSeat();
            if (seat >= 0 && seat < GameState::kPlayerCount)
                footPanels[seat] = o;
        }
    }
    // The gates are one more back object each, made from the first stage placement of their
    // definition; a definition the stage does not place gives no gate.
    static const struct {
        const char* name;
        float x;
    } kGates[2] = {{"ooguigate_in", -7.1f}, {"ooguigate_out", 7.1f}};
    game_BackObject* gates[2] = {};
    game_BackObjectManager* backObjects = bg != nullptr ? bg->GetBackObjectManager() : nullptr;
    for (int32_t g = 0; g < 2 && backObjects != nullptr; ++g) {
        const int32_t definition = bg->FindDefinitionId(kGates[g].name);
        const float at[3] = {kGates[g].x, 0.0f, -3.5f}, rotation[3] = {}, scale[3] = {1.0f, 1.0f, 1.0f};
        const int32_t id = definition >= 0 ? bg->CreateBackObject(definition, at, rotation, scale, 0) : -1;
        gates[g] = id >= 0 ? backObjects->FindById(id) : nullptr;
    }
    for (int32_t c = 0; c < 2; ++c) {
        if (carts[c] != nullptr)
            carts[c]->SetGates(gates[0], gates[1]);
        // Called for both indices; where the stage has no such cart, null is handed over.
        dishes->SetCart(c, carts[c]);
    }
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        if (CharacterOf(p) == nullptr)
            continue;
        // Panels are kept by seat, so the player is first turned into a seat. The cast of a null
        // entry gives null, which passes over a seat without a panel.
        if (DidazFootPanel* panel = dynamic_cast<DidazFootPanel*>(footPanels[DidazDishTable::SeatOf(p)]))
            panel->SetPlayer(p);
    }
}

// ---- The characters' view ------------------------------------------------------------------

game_DidazFoodObject* game_DidazInherentManager::FindFoodObject(int32_t foodId) { return dishes->FindFoodObject(foodId); }

// Id 0 means no dish. The stacks are searched before the field, and `out` is left untouched when
// the answer is false.
bool game_DidazInherentManager::GetDishPosition(int32_t dishId, float out[3]) const
{
    if (dishId == 0)
        return false;
    const DidazDish* d = dishes->FindStackDish(dishId);
    if (d == nullptr)
        d = dishes->FindFoodObject(dishId);
    if (d == nullptr)
        return false;
    const float* p = d->GetFoodObjectPos();
    out[0] = p[0], out[1] = p[1], out[2] = p[2];
    return true;
}

// Eating comes before holding: a player with a dish to eat and another in hand counts as eating.
int32_t game_DidazInherentManager::GetEatingState(int32_t player) const
{
    if (dishes->HasDishToEat(player))
        return kDidazEating;
    int32_t held[2];
    GetHeldDishes(player, held);
    return held[0] != 0 || held[1] != 0 ? kDidazHolding : kDidazWaiting;
}

int32_t game_DidazInherentManager::GetFeverFrame(int32_t player) const
{
    // The remaining time turned round: a timer of 900 gives frame 0 and a timer of 1 gives 899,
    // while -1 says there is no fever.
    return IsFever(player) ? kFeverFrames - feverTimer[player] : -1;
}

int32_t game_DidazInherentManager::GetEatenCount(int32_t player) const { return dishes->GetPlatesEaten(player); }

void game_DidazInherentManager::GetHeldDishes(int32_t player, int32_t out[2]) const
{
    // 0 stands for an empty hand. The dish carried in the first mode goes to out[0] and the other
    // to out[1], whatever their order in the field.
    out[0] = out[1] = 0;
    for (const DidazDish& d : dishes->field) {
        if (!d.IsValid() || d.GetCarrier() != player)
            continue;
        out[d.IsCarriedFirstMode() ? 0 : 1] = d.GetId();
    }
}

void game_DidazInherentManager::ReleaseHeldDishes(int32_t player)
{
    // What the hand-over did not put on the stack falls where it is.
    for (DidazDish& d : dishes->field)
        if (d.IsValid() && d.GetCarrier() == player)
            d.Throw(nullptr, nullptr, nullptr);
}

// Side 0 bites the top of the player's stack; any other value stacks what the player holds.
void game_DidazInherentManager::RunDishStep(int32_t player, int32_t side)
{
    if (side == 0) {
        dishes->BiteTop(player);
        return;
    }
    int32_t held[2];
    // The ids are gathered before anything is stacked, since stacking changes what the player
    // carries. The first-mode dish is put on the stack before the other.
    GetHeldDishes(player, held);
    for (const int32_t id : held)
        if (id != 0)
            dishes->PutOnStack(player, id);
}

void game_DidazInherentManager::RunSkillStep(int32_t player, int32_t skill)
{
    // Skills other than 0 and 2 start nothing here.
    if (skill == 0)
        StartMagic(player);
    else if (skill == 2)
        StartBreak(player);
}

void game_DidazInherentManager::RunFeverStep(int32_t player) { StartFever(player); }

bool game_DidazInherentManager::HasFoodObjects() const { return true; }

bool game_DidazInherentManager::HandOverDish(int32_t food, int32_t dish, int32_t hand)
{
    return dishes->PickUpDish(food, dish, hand == 0, nullptr) != 0;
}

bool game_DidazInherentManager::KnowsDish(int32_t dish) const
{
    return const_cast<DidazDishTable*>(dishes)->FindFoodObject(dish) != nullptr;
}

void game_DidazInherentManager::PlaceDish(int32_t dish, const float* position, const float* direction, float speed)
{
    // Neither a place nor a direction: the hand-over gives the dish to the table. It stays
    // with its carrier until the hand-over's dish step stacks it; what the step leaves falls
    // when the hand-over ends (ReleaseHeldDishes). Made free here, the step found nothing
    // carried and no dish ever reached a stack.
    if (position == nullptr && direction == nullptr)
        return;
    if (DidazDish* d = dishes->FindFoodObject(dish))
        d->PlaceDish(dish, position, direction, speed);
}

void game_DidazInherentManager::LoadEventData(const char* text)
{
    // Null becomes length 0, which Load takes as no file, leaving the event data empty.
    LoadEventData(text, text != nullptr ? std::strlen(text) : 0);
}

// Load's result is not passed on: after a refused file the data is empty, no start scenario is
// found and the timeline stays still.
void game_DidazInherentManager::LoadEventData(const char* text, size_t size) { eventData->Load(text, size); }

// ---- The computer players' view ------------------------------------------------------------

int32_t game_DidazInherentManager::GetLiveFoodCount() const { return dishes->CountFieldDishes(); }

game_DidazFoodObject* game_DidazInherentManager::GetLiveFood(int32_t n) { return dishes->GetFieldDish(n); }

game_DidazFoodObject* game_DidazInherentManager::GetStackFood(int32_t player, int32_t n)
{
    return dishes->GetStackDish(player, n);
}

int32_t game_DidazInherentManager::GetComboCount(int32_t player) const { return dishes->GetComboGauge(player); }

bool game_DidazInherentManager::IsComboFree(int32_t player) const { return IsFever(player); }

bool game_DidazInherentManager::MatchesCombo(const uint8_t kinds[5]) const { return dishes->AnyComboMatches(kinds); }
