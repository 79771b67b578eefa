// The Basket displays: the shot charge per player, the go arrow of the ball holder, the goal
// score with its multiplier fonts and praise, the special-ball markers, the two ball guides
// and the wind indicator.
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Stage/gameBGManager.h"

using hud_access::CharacterOf;

namespace {

// The item kind that brings the chance ball font and the stronger goal sound.
constexpr int32_t kChanceBall = 13;

// Indices into basketGoal. The three fonts must stay next to each other, as the loops from
// kScoreFont to kMulFont2 address them as one range, and RemoveCompanions counts on seven values
// in total.
enum GoalSlot { kGoalBase, kScoreFont, kMulFont, kMulFont2, kNice, kGreat, kWonderful };

// The ball's holder (a player's character) while somebody holds it.
gameCharacter* Holder(const gameItem* ball)
{
    // Null also covers a ball in nobody's hands, so callers need a single check.
    return ball != nullptr && ball->IsHeld() ? CharacterOf(ball->GetOwnerPlayer()) : nullptr;
}

} // namespace

void MainGameHud::UpdateBasket()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        HudObjectSlot& s = shootCharge[p];
        bool fresh = false;
        // A charge under way opens the display, while a kept charge can only hold it open. It
        // closes once neither is true.
        if (hud_companion::IsShootCharging(*c)) {
            fresh = s.request == 0;
            s.request = 1;
        } else if (s.request != 0 && !hud_companion::IsShootChargeHeld(*c)) {
            s.request = 0;
        }
        s.Sync("VANTO_MainGameBasketShootCharge");
        // The player number is given once, on the update that opened the display, and after the
        // Sync so that there is an object to receive it.
        if (fresh)
            SetETCObjTreeParam(s.Live(), 4, 0, p);
    }
    UpdateBasketGoAnnounce();
    UpdateSPBallEffects();
    if (entryMain.request == 0) {
        ballPosGuide.TurnOff();
        basketExBallGuide.request = 0;
        basketExBallGuide.Sync(nullptr);
    } else {
        ballPosGuide.ForceOn("VANTO_BallPosGuide");
        // A slot with an object set but none live has finished playing, so its request is dropped
        // before the Sync below. The sound belongs to the frame on which the guide's counter reads
        // 36.
        if (basketExBallGuide.request != 0 && basketExBallGuide.object != nullptr) {
            const GAME_CETCObjParam* o = basketExBallGuide.Live();
            if (o != nullptr && o->frameCounter == 36)
                PlaySe(6, 0);
            else if (o == nullptr)
                basketExBallGuide.request = 0;
        }
        basketExBallGuide.Sync("VANTO_BasketExBallGuide");
    }
    UpdateWeatherWind();
}

void MainGameHud::SetChargeFlag(int32_t player, bool on)
{
    // Raises the request only; UpdateSPBallEffects makes the effect, moves it and drops the
    // request when it has ended.
    if (player >= 0 && player < GameState::kPlayerCount)
        spBallEffect[player].request = on ? 1 : 0;
}

void MainGameHud::UpdateBasketGoAnnounce()
{
    if (entryMain.request == 0) {
        goAnnounce.TurnOff();
        return;
    }
    MainGameSequenceManager* sequence = hud_access::Sequence();
    gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr;
    gameCharacter* holder = Holder(ball);
    if (holder == nullptr) {
        goAnnounce.TurnOff();
        return;
    }
    // Once a holder has reached the zone the arrow has done its work: goAnnounced blocks new
    // arrows, also for later holders, until ResetCompanions clears it.
    if (holder->IsStatus(kStatusBasketZoneBits)) {
        goAnnounced = 1;
        goAnnounce.TurnOff();
        return;
    }
    const int32_t right = sequence->GetBasketFlag() ? 1 : 0;
    // Word 0 of the arrow holds the side it was made for. If the basket has changed sides, the
    // arrow is removed now and the matching one can be made at the next update, because this one
    // returns either way.
    if (const GAME_CETCObjParam* shown = goAnnounce.Live()) {
        if (shown->paramWords[0] != right)
            goAnnounce.TurnOff();
        return;
    }
    if (goAnnounced != 0)
        return;
    // No arrow is live here, but the request of one that ended may still stand. The slot is
    // emptied before ForceOn is given the name for the current side.
    goAnnounce.request = 0;
    goAnnounce.Sync(nullptr);
    goAnnounce.ForceOn(right != 0 ? "BasketGoAnnounceRight" : "BasketGoAnnounceLeft");
    SetETCObjTreeParam(goAnnounce.Live(), 4, 0, right);
}

void MainGameHud::UpdateSPBallEffects()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        HudObjectSlot& s = spBallEffect[p];
        // The request falls before the Sync, so an effect that has ended is not kept wanted. A
        // live one follows the head, raised by 0.5.
        if (s.request != 0 && s.HasEnded())
            s.request = 0;
        s.Sync("SPBallActiveEffect");
        float at[2];
        if (s.request != 0 && hud_companion::GetHeadScreenPos(*c, 0.5f, at))
            SetETCObjTreeParam(s.Live(), 1, static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1]));
    }
}

void MainGameHud::UpdateWeatherWind()
{
    const MainGameSequenceManager* sequence = hud_access::Sequence();
    const gameBGManager* bg = game_MainGameCommon::GetInstance()->GetBGManager();
    // Without a background manager the kind is 0, which counts as no wind. Kinds 1 and 4 are the
    // two that show the indicator.
    const int32_t kind = bg != nullptr ? bg->GetWeatherKind() : 0;
    if (sequence == nullptr || sequence->GetRuleStateWord() == 0 || (kind != 1 && kind != 4)) {
        weatherWind.TurnOff();
        return;
    }
    if (weatherWind.request != 0)
        return;
    // The letter is chosen as the indicator comes and kept while it stays.
    const bool left = (kind == 1) != sequence->GetBasketFlag();
    weatherWind.ForceOn(left ? "VANTO_MainGameWeatherWindL" : "VANTO_MainGameWeatherWindR");
}

void MainGameHud::UpdateBasketGoalScore(int32_t p)
{
    if (GetGameType() != kGameTypeBasket)
        return;
    // UpdatePlates calls down to here only for players that have a character, so c is used without
    // a check.
    gameCharacter* c = CharacterOf(p);
    MainGameSequenceManager* sequence = hud_access::Sequence();
    const int16_t points = static_cast<int16_t>(hud_companion::GoalPoints(*c));
    const bool menuClosed = sequence == nullptr || sequence->GetMenuState() == 0;
    if (points <= 0 || !menuClosed) {
        // One display serves the four players and this runs for each of them in turn. Only the
        // player who opened it may close it, or the others, with no points, would take it down in
        // the same update.
        if (basketGoal[kGoalBase].request != 0 && basketGoalPlayer == p) {
            for (HudObjectSlot& s : basketGoal)
                s.TurnOff();
            goalScoreLast = 0;
        }
        return;
    }
    gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr;
    const bool chance = ball != nullptr && ball->GetKind() == kChanceBall;
    if (basketGoal[kGoalBase].request == 0) {
        basketGoal[kGoalBase].ForceOn("BasketGoalScore_GoalBase");
        basketGoalPlayer = p;
        SetETCObjTreeParam(basketGoal[kGoalBase].Live(), 4, 0, p);
        if (ball != nullptr) {
            // The chance ball font takes the first multiplier slot unless the long range font is
            // there already. Then it moves to the second slot and is offset by 50 so that the two
            // do not overlap.
            int32_t chanceSlot = kMulFont;
            if (hud_companion::IsLongRange(*c, *ball)) {
                basketGoal[kMulFont].ForceOn("BasketShootMulFont_LongRange");
                chanceSlot = kMulFont2;
            }
            if (chance) {
                basketGoal[chanceSlot].ForceOn("BasketShootMulFont_ChanceBall");
                if (GAME_CETCObjParam* o = basketGoal[chanceSlot].Live())
                    o->offset[1] = chanceSlot == kMulFont ? 0.0f : 50.0f;
            }
        }
        basketGoal[kScoreFont].ForceOn("BasketGoalScore_ScoreFontCommon");
        // Empty font slots are skipped. The others start with the player, the points and a step
        // word of 0, from which UpdateBasketScoreFont goes on.
        for (int32_t i = kScoreFont; i <= kMulFont2; ++i)
            if (GAME_CETCObjParam* o = basketGoal[i].Live()) {
                o->paramWords[0] = p;
                o->paramWords[1] = points;
                o->paramWords[2] = 0;
                o->paramWords[4] = 0;
            }
        basketGoal[kNice].ForceOn("BasketGoalScore_Effect_Nice");
        PlaySe(chance ? 39 : 38, 0);
        goalScoreLast = points;
    } else if (points > goalScoreLast) {
        for (int32_t i = kScoreFont; i <= kMulFont2; ++i)
            if (GAME_CETCObjParam* o = basketGoal[i].Live()) {
                SetETCObjTreeParam(o, 4, 1, points);
                SetETCObjTreeParam(o, 4, 2, 0);
                // goalScoreLast still holds the previous score here, so the fonts receive both the
                // old and the new value. It must not be updated before this loop.
                SetETCObjTreeParam(o, 4, 4, goalScoreLast);
            }
        if (basketGoal[kGreat].request == 0) {
            basketGoal[kGreat].ForceOn("BasketGoalScore_Effect_Great");
            PlaySe(chance ? 39 : 38, 0);
        } else {
            basketGoal[kWonderful].ForceOn("BasketGoalScore_Effect_Wonderful");
            PlaySe(39, 0);
        }
        goalScoreLast = points;
    }
    UpdateBasketScoreFont(p);
}

void MainGameHud::UpdateBasketScoreFont(int32_t)
{
    MainGameSequenceManager* sequence = hud_access::Sequence();
    const gameItem* ball = sequence != nullptr ? sequence->GetBasketBall() : nullptr;
    GAME_CETCObjParam* base = basketGoal[kGoalBase].Live();
    GAME_CETCObjParam* font = basketGoal[kScoreFont].Live();
    // Shot states from 0 up count as in flight, except 30. The font waits until the state is
    // negative or 30.
    const bool inFlight = ball != nullptr && ball->GetShotState() >= 0 && ball->GetShotState() != 30;
    if (ball == nullptr || inFlight || basketGoal[kScoreFont].request == 0 || base == nullptr || font == nullptr)
        return;
    // Word 2 of the score font is its step. Steps 0 and 1 lead to 2, 2 to 3 on the next update,
    // and 4 to 5; steps 3 and 5 are left alone here. A higher score sets it back to 0 and the
    // sequence runs again.
    switch (font->paramWords[2]) {
    case 0:
    case 1:
        SetETCObjTreeParam(font, 4, 2, 2);
        SetETCObjTreeParam(font, 0, 3, 0);
        break;
    case 2: font->paramWords[2] = 3; break;
    case 4:
        SetETCObjTreeParam(base, 0, 1, 0);
        SetETCObjTreeParam(basketGoal[kMulFont].Live(), 0, 1, 0);
        SetETCObjTreeParam(basketGoal[kMulFont2].Live(), 0, 1, 0);
        font->paramWords[2] = 5;
        break;
    default: break;
    }
}
