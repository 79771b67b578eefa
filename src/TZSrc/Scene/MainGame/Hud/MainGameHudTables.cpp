// The HUD's shared facts on the match body: the gauge table, the standings, the display
// order and the anchors, and the commands that work mainly on them.
#include <algorithm>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Legacy/BattlePauseWords.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"

namespace {

// A participant may still have no character yet, so code that reads character data checks
// CharacterOf for null as well.
bool TakesPart(int32_t player) { return GetGameState()->IsMatchPlayerPresent(player); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// A gauge texture's filled part runs from 0.171875 to 0.828125 in 42 steps.
float Quantised(float v)
{
    // The cast cuts down to the step below, so the gauge looks full only at 1. For example 0.99 *
    // 42 = 41.58 becomes step 41. A step is 1/64 of the texture, so step 41 lands on 0.8125 and
    // step 42 on 0.828125.
    const float q = static_cast<float>(static_cast<int32_t>(Clamp(v, 0.0f, 1.0f) * 42.0f)) / 42.0f;
    return (1.0f - q) * 0.171875f + q * 0.828125f;
}

// The Redorore actions during which the character shows its shot counter.
bool ShowsShotCounter(uint16_t action) { return action == kActionItemCharge || action == kActionItemChargeAir || action == kActionDodgeAimedThrow || action == kActionDodgeThrowAir; }

constexpr int32_t kMenuRetire = 1;

int32_t MenuState()
{
    // Without a sequence manager the state is 0, which the callers treat as no menu being open.
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    return sequence != nullptr ? sequence->GetMenuState() : 0;
}

// The retiring player the pause or result menu names (-1 without one).
int32_t RetiringPlayer() { return MenuState() == kMenuRetire ? GetPausePad() : -1; }

} // namespace

// ---- Gauge table ------------------------------------------------------------------------------

void MainGame_CBase::RefreshHud(int32_t reset)
{
    // Refills each participant's gauge row from the character and the HUD's own values. Rows of
    // players who don't take part keep their old numbers, and a participant without a character
    // gets just slots 0, 4 and 6.
    MainGameHud& hud = MainGameHud::GetInstance();
    const int32_t type = GetGameType();
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        if (!TakesPart(p))
            continue;
        float* g = gauges[p];
        g[0] = hud.staminaGauge[p][1];
        g[4] = hud.staminaGauge[p][0];
        g[6] = 1.0f;
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        int32_t speed = 0, stamina = 0, power = 0, konjo = 0, kashikosa = 0;
        c->GetStatuses(&speed, &stamina, &power, &konjo, &kashikosa);
        // A stamina status of 70 makes a full gauge of (70 + 30) * 1000 = 100000, so 25000 left
        // shows as 0.25.
        const float maxStamina = static_cast<float>((stamina + 30) * 1000);
        g[1] = maxStamina > 0.0f ? Clamp(static_cast<float>(c->GetStamina()) / maxStamina, 0.0f, 1.0f) : 0.0f;
        g[2] = Quantised(type == kGameTypeRedorore ? c->GetSpecialGaugeRate() : c->GetGaugeRate());
        g[5] = c->GetStaminaRate();
        g[7] = 0.0f;
        // Only Didaz fills this slot, as what is left of 1 in millionths: a value of 250000 gives
        // 0.75. A value of 0 leaves the slot at 0 instead of turning it into a full 1.
        if (const game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
            type == kGameTypeDidaz && eating != nullptr && eating->hudValue[p] != 0)
            g[7] = 1.0f - static_cast<float>(eating->hudValue[p]) / 1000000.0f;
        g[10] = 0.3125f;
        g[11] = type == kGameTypeRedorore && ShowsShotCounter(c->GetActionNo()) ? static_cast<float>(c->GetShotCounter())
                                                                                : 0.0f;
        // Basket's shot charge (full at 1: the scripts' "charge full" register).
        g[13] = type == kGameTypeBasket ? c->GetBasketCharge() : 0.0f;
        // Counts the refreshes during which either buff holds, up to 47. The count returns to 0
        // only when both are gone, so two overlapping buffs make one unbroken run.
        if (c->HasBuff(kBuffStaminaPickup) || c->HasBuff(kBuffCarrot)) {
            if (staminaAdd[p] < 47)
                ++staminaAdd[p];
        } else {
            staminaAdd[p] = 0;
        }
    }
    MainGameSequenceManager* sequence = game_MainGameCommon::GetInstance()->GetSequenceManager();
    const game_GameRuleBase* rule = sequence != nullptr ? sequence->GetRule() : nullptr;
    // Progress belongs to the match and not to one player, so it is stored in player 0's row.
    // Outside the running phase this step is skipped and the last progress stays on show.
    if (sequence != nullptr && sequence->GetMainPhase() == kMainRunning) {
        if (rule != nullptr && type == kGameTypeRun)
            gauges[0][kProgressSlot] = RaceProgress(rule->GetSectionIndex(), rule->GetRoundIndex(), rule->GetLapCount());
        else if (type == kGameTypeBasket)
            BasketProgress(sequence->GetBasketFlag());
    }
    // Each participant starts with its own index as its place, so no two share one before the
    // first ranking by score.
    if (reset != 0)
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            if (TakesPart(p))
                standings[p] = HudStanding{1.0f, static_cast<float>(p), p, 0, 0};
}

float MainGame_CBase::RaceProgress(int32_t section, int32_t lap, int32_t laps)
{
    // The goal: the first stage object of kind 1 (200 without one); the runner: the leader.
    float goal = 200.0f;
    // The search stops at the first match, so the order of the stage objects decides when several
    // have this kind.
    if (const game_StageObjectManager* objects = GetStageObjectManager())
        for (int32_t i = 0; i < objects->GetObjectCount(); ++i) {
            const game_StageObject* o = objects->GetObject(i);
            if (o != nullptr && o->GetKind() == 1) {
                goal = o->GetPositionConst()[0];
                break;
            }
        }
    float x = 1.0f;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        // Rank 0 alone isn't enough: without a position the search goes on, and if no character
        // fits, x keeps its default of 1.
        if (c != nullptr && c->GetRank() == 0 && c->GetPosition() != nullptr) {
            x = c->GetPosition()->x;
            break;
        }
    }
    return RaceProgressOf(section, lap, laps, x, goal);
}

void MainGame_CBase::BasketProgress(bool courtFlag)
{
    // How far the match camera has come across the court side's band.
    const game_MainCameraManager* camera = game_MainGameCommon::GetInstance()->GetMainCameraManager();
    // Both bands are 33.6 wide and differ only in where they begin. With the flag set, a camera at
    // x = 29 gives (29 - 12.2) / 33.6 = 0.5. Without a camera the slot keeps its last value.
    const float low = courtFlag ? 12.2f : 18.4f, high = courtFlag ? 45.8f : 52.0f;
    if (camera != nullptr && high > low)
        gauges[0][kProgressSlot] = Clamp((camera->GetCameraPosX() - low) / (high - low), 0.0f, 1.0f);
}

float MainGame_CBase::RaceProgressOf(int32_t section, int32_t lap, int32_t laps, float x, float goal)
{
    // A race counts as five equal sections, but from the second lap on as four, with the section
    // number lowered by one. Section 2 at x = 50 of 200 gives 2/5 + 0.25/5 + 0.001 = 0.451 on lap
    // 0, and 1/4 + 0.25/4 + 0.001 = 0.3135 on a later lap of several.
    float s = static_cast<float>(section);
    float k = 5.0f;
    if (laps > 1 && lap != 0) {
        s = static_cast<float>(section - 1);
        k = 4.0f;
    }
    // A goal at 0 would divide by zero, so the share within the section is then 0.
    const float share = goal != 0.0f ? Clamp(x / goal, 0.0f, 1.0f) : 0.0f;
    return s / k + share / k + 0.001f;
}

// ---- Standings --------------------------------------------------------------------------------

float MainGame_CBase::StepStanding(int32_t player, int32_t rerank)
{
    // Gives the place to draw the player at, which may lie between two places while it moves. Only
    // a rerank of 1 changes the record, and the value returned is the one from before that change.
    // The glide advances with each such call, so its speed depends on one call per player and
    // frame.
    if (player < 0 || player >= GameState::kPlayerCount)
        return 0.0f;
    HudStanding& s = standings[player];
    const float shown = s.Shown();
    if (rerank != 1)
        return shown;
    int32_t participants = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (TakesPart(p))
            ++participants;
    bool placed[GameState::kPlayerCount] = {};
    int32_t place = 0;
    for (int32_t i = 0; i < participants; ++i) {
        int32_t pick = -1;
        int32_t best = -10000;
        // Picks the highest score not yet placed, round by round, until the asked player comes up.
        // The strict comparison gives a tie to the lower index: with scores 5, 9, 9, 2 player 1
        // gets place 0 and player 2 place 1.
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            gameCharacter* c = CharacterOf(p);
            if (c == nullptr || placed[p])
                continue;
            const int32_t score = c->GetScore();
            if (score > best) {
                best = score;
                pick = p;
            }
        }
        if (pick < 0)
            break;
        placed[pick] = true;
        if (pick == player) {
            place = i;
            s.points = static_cast<int16_t>(best);
            break;
        }
    }
    // A new place starts the glide from where the player is shown now, not from the old place, so
    // a change in the middle of a glide doesn't make the display jump.
    if (place != s.rank) {
        s.from = shown;
        s.rank = place;
        s.blend = 0.0f;
    } else {
        // While the place holds, the glide closes a tenth of the way per call and stays at 1 once
        // it has arrived.
        s.blend = std::min(s.blend + 0.1f, 1.0f);
    }
    return shown;
}

const char* MainGame_CBase::TopIconName(int32_t player) const
{
    // Works on the stored standings and not on live scores, so the answer is only as fresh as each
    // player's last StepStanding call with a rerank of 1.
    if (player < 0 || player >= GameState::kPlayerCount || standings[player].rank != 0)
        return "";
    // A leader who shares the points with another participant gets no icon, even though the
    // ranking has put one of them first.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (p != player && TakesPart(p) && standings[p].points == standings[player].points)
            return "";
    return "UI_TopIcon.hip";
}

// ---- Display order ----------------------------------------------------------------------------

void MainGame_CBase::ComputeDisplayOrder()
{
    // Fills displayOrder, which maps a position on screen to a player, with -1 for an empty
    // position. PlayerAtPosition and RankOfPosition read it, so it has to be brought up to date
    // before they are asked.
    const int32_t retiring = RetiringPlayer();
    if (MenuState() == kMenuRetire) {
        struct Pair {
            int32_t player, score;
        } pairs[GameState::kPlayerCount];
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            gameCharacter* c = CharacterOf(p);
            // The made-up scores set the order at the end of the list: the retiring player's -1
            // sorts behind scores of 0 and more, and an absent player's -2 behind that.
            pairs[p] = c == nullptr ? Pair{-1, -2} : Pair{p, p == retiring ? -1 : c->GetScore()};
        }
        // The stable sort leaves players with equal scores in index order, so tied players don't
        // swap positions between calls.
        std::stable_sort(std::begin(pairs), std::end(pairs),
                         [](const Pair& a, const Pair& b) { return a.score > b.score; });
        for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
            displayOrder[i] = -1;
        // Absent players sort behind the retiring one, so the first -1 marks the end of the
        // players to show.
        for (int32_t i = 0; i < GameState::kPlayerCount && pairs[i].player != -1; ++i)
            displayOrder[i] = static_cast<int8_t>(pairs[i].player);
        return;
    }
    for (int8_t& d : displayOrder)
        d = -1;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        const int32_t r = c->GetRank();
        // The rank byte is trusted to be 0..3; another value has no position.
        if (r < 0 || r >= GameState::kPlayerCount)
            continue;
        // Tied players carry the same rank, so a taken position passes the player on to the next
        // free one, wrapping round at the end. Ranks 0, 0, 1 put player 0 at 0, player 1 at 1 and
        // player 2 at 2.
        for (int32_t t = 0; t < GameState::kPlayerCount; ++t) {
            const int32_t pos = (r + t) % GameState::kPlayerCount;
            if (displayOrder[pos] == -1) {
                displayOrder[pos] = static_cast<int8_t>(p);
                break;
            }
        }
    }
}

int32_t MainGame_CBase::RankOfPosition(int32_t pos) const
{
    const int32_t player = PlayerAtPosition(pos);
    gameCharacter* c = CharacterOf(player);
    if (c == nullptr)
        return 0xff;
    // With no menu open the character's own rank stands. With one open, the ranks are adjusted as
    // if the retiring player had already dropped to last.
    const int32_t d = c->GetRank();
    if (MenuState() == 0)
        return d;
    const int32_t retiring = RetiringPlayer();
    if (player == retiring) {
        // The retiring player takes the last place among the characters present: with four of them
        // that is rank 3.
        int32_t count = 0;
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
            if (CharacterOf(p) != nullptr)
                ++count;
        return count - 1;
    }
    gameCharacter* r = CharacterOf(retiring);
    // Players behind the retiring one move up: if rank 1 retires, rank 2 shows as 1 and rank 3 as
    // 2. Without a retiring character, 0xff lies above the ranks 0 to 3 and nobody moves.
    const int32_t cr = r != nullptr ? r->GetRank() : 0xff;
    return d > cr ? d - 1 : d;
}

int32_t MainGame_CBase::CountLivePlayers(int32_t player) const
{
    // The result is a number picked by the count, not the count itself. One player gives 1; two
    // give 1 for player 0 and 2 for the other; any other count hands the player index back
    // unchanged.
    int32_t n = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (GetGameState()->matchPlayers[p].notTakingPart == 0)
            ++n;
    if (n == 1)
        return 1;
    if (n == 2)
        return player == 0 ? 1 : 2;
    return player;
}

// ---- Commands -----------------------------------------------------------------------------------

int32_t MainGame_CBase::Cmd_RegisterAnchor(const int32_t*)
{
    // Stores the object's placing as it is at this moment, so it has to run before a command moves
    // the object. The placing commands below work from this copy, which keeps their results from
    // building up frame after frame.
    const GAME_CETCObjParam& o = *current;
    anchors.push_back(HudAnchor{o.id, o.position[0], o.position[1], o.offset[0], o.offset[1], o.scale[0], o.scale[1]});
    return 1;
}

int32_t MainGame_CBase::Cmd_UpdateDisplayOrder(const int32_t*)
{
    ComputeDisplayOrder();
    return 1;
}

int32_t MainGame_CBase::Cmd_TopIcon(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    // The icon grows with the glide: halfway, at a blend of 0.5, it is drawn at 0.4, and at rest
    // at 0.8. A player index out of range gives a scale of 0.
    const float blend = player >= 0 && player < GameState::kPlayerCount ? standings[player].blend : 0.0f;
    current->scale[0] = current->scale[1] = 0.8f * blend;
    if (GetGameType() == kGameTypeRun && MainGameHud::GetInstance().crownSwitch == 0)
        current->SetImage(0, "");
    else
        current->SetImage(0, TopIconName(player));
    return 1;
}

int32_t MainGame_CBase::Cmd_TopIconOffset(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    StepStanding(player, 0);
    if (player < 0 || player >= GameState::kPlayerCount || FindAnchor(current->id) == nullptr)
        return 1;
    const bool leader = standings[player].rank == 0;
    // The shift is added to the position, so the position must have been set afresh beforehand, or
    // repeated calls would push the icon further away each time.
    current->position[0] += leader ? 44.0f : 31.0f;
    current->position[1] += leader ? 28.0f : 22.0f;
    return 1;
}

int32_t MainGame_CBase::Cmd_PlaceByStanding(const int32_t* a)
{
    const int32_t player = ResolvePlayer(a[0]);
    // This step has to come before the rank is read below, since with a[1] at 1 it can change the
    // rank.
    const float v = StepStanding(player, a[1]);
    const HudAnchor* anchor = FindAnchor(current->id);
    if (anchor == nullptr || player < 0 || player >= GameState::kPlayerCount)
        return 1;
    const bool leader = standings[player].rank == 0;
    const float s = leader ? 0.85f : 0.6f;
    const float k = leader ? 0.85f : 0.4f;
    const float extra = leader && a[1] == 0 ? -5.0f : 0.0f;
    int32_t n = 0;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (TakesPart(p))
            ++n;
    const float aa = Clamp(v, 0.0f, 1.0f);
    // The first gap, between places 0 and 1, is 266 wide and the later ones 216, so the place is
    // split into its first unit and the rest. The inner maximum keeps the upper limit from going
    // negative with a single participant.
    const float bb = Clamp(v - 1.0f, 0.0f, static_cast<float>(std::max(n - 2, 0)));
    // The row is centred on the anchor and shrunk by 0.6. With four participants, place 0 lands at
    // (0 - 1.5 * 216) * 0.6 = -194.4 from the anchor, place 1 at -34.8, place 2 at 94.8 and place
    // 3 at 224.4.
    current->position[0] =
        (aa * 266.0f + (bb - static_cast<float>(n - 1) / 2.0f) * 216.0f) * 0.6f + anchor->x;
    // The smaller scale sits a little lower to make up for its size: -115.2 from the anchor at
    // 0.6, against -123.2 for the leader at 0.85.
    current->position[1] = anchor->y - 128.0f - (s - 1.0f) * 32.0f;
    current->scale[0] = anchor->scaleX * s;
    current->scale[1] = anchor->scaleY * s;
    current->offset[0] = anchor->offsetX * s;
    current->offset[1] = anchor->offsetY * k + extra;
    return 1;
}

int32_t MainGame_CBase::Cmd_SlideFromAnchor(const int32_t*)
{
    const HudAnchor* anchor = FindAnchor(current->id);
    // A state byte of 0 has no ramp to follow: the object stays where it is.
    if (anchor == nullptr || current->paramBytes[0] == 0)
        return 1;
    // The loop counter is the elapsed part and the parameter byte the length. The ratio isn't
    // limited, so a counter that runs past the byte carries the object beyond the target.
    const float t = static_cast<float>(current->loopCounters[0]) / static_cast<float>(current->paramBytes[0]);
    const int32_t type = GetGameType();
    // The height of the end point depends on the mode. The run opening is tested first and wins
    // over the game type.
    float target = 480.0f;
    if (game_MainGameCommon::GetInstance()->IsRunOpening())
        target = 120.0f;
    else if (type == kGameTypeRedorore)
        target = 75.0f;
    else if (type == kGameTypeBasket || type == kGameTypeDidaz)
        target = 73.0f;
    // The distance covered is cut to whole units. From an anchor at x = 76, counter 5 of 10 gives
    // 76 + 500 = 576.
    current->position[0] = anchor->x + static_cast<float>(static_cast<int32_t>(t * (1076.0f - anchor->x)));
    current->position[1] = anchor->y + static_cast<float>(static_cast<int32_t>(t * (target - anchor->y)));
    return 1;
}
