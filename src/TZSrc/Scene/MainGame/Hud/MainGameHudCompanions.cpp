// The remaining companions of the HUD controller: the dodgeball's coin-scatter guide and
// message slots, the eating race's guides and announcements, the intro's name plates, the
// result layout (decoration numbers and side icons), the markers over a character's head and
// over a stage gimmick, and the weather display's flag.
#include <algorithm>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDisplays.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"
#include "TZSrc/Scene/MainGame/Hud/MainGame_CBase.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Stage/game_StageObject.h"

using hud_access::CharacterOf;
using hud_access::InSubPhase;
using hud_access::Sequence;

namespace {

// A pair of whole screen units, the form in which SetETCObjTreeParam takes a position.
struct Point {
    int32_t x, y;
};

// The decoration numbers of a result with n places, slot by slot.
Point DecoNumberPosition(int32_t n, int32_t i)
{
    // Row n - 1 serves a result with n places and fills just its first n entries; the rest of the
    // row is zero. Three places, slot 1, reads table[2][1], which is 320, 770.
    static const Point table[4][4] = {{{700, 700}},
                                      {{770, 338}, {770, 770}},
                                      {{620, 338}, {320, 770}, {770, 770}},
                                      {{320, 338}, {770, 338}, {320, 770}, {770, 770}}};
    return n >= 1 && n <= 4 && i >= 0 && i < n ? table[n - 1][i] : Point{0, 0};
}

// The fine adjustment of the decoration numbers by the result value.
Point DecoNumberAdjustment(int32_t n, int32_t i)
{
    // These offsets are added to DecoNumberPosition by UpdateResultNumbers. The row is picked by
    // the result value, not by the number of decorations drawn, so a single decoration can still
    // be shifted.
    static const Point three[4] = {{-10, 25}, {35, 55}, {40, 55}, {0, 0}};
    static const Point four[4] = {{35, 35}, {40, 35}, {35, 71}, {40, 71}};
    if (i < 0 || i > 3)
        return {0, 0};
    // Values other than 3 and 4 need no adjustment and leave the laid-out position as it is.
    return n == 3 ? three[i] : n == 4 ? four[i] : Point{0, 0};
}

// Takes the running number of the icon among the live ones, not a player number;
// PlaceResultSideIcons does that counting.
Point SideIconPosition(int32_t n, int32_t c)
{
    static const Point table[4][4] = {{{268, 165}},
                                      {{268, 35}, {268, 511}},
                                      {{268, 35}, {55, 511}, {530, 511}},
                                      {{55, 35}, {530, 35}, {55, 511}, {530, 511}}};
    // A value outside 1 to 4, such as the -1 of ResultValue without a sequence, gives 0, 0 and
    // never indexes the table.
    return n >= 1 && n <= 4 && c >= 0 && c < n ? table[n - 1][c] : Point{0, 0};
}

void ResultMarks(int32_t marks[4])
{
    hud_companion::GetResultSummary(marks);
}

// The result kind: the rank of the first marked player (0 without one).
int32_t ResultKind(const int32_t marks[4])
{
    // Players are tried in order, so with several marks the lowest player number decides the kind
    // for the whole layout. Kind 0 means the row of decoNumber1 slots and kinds 1 to 3 mean a
    // single decoration.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (marks[p] == 1) {
            const gameCharacter* c = CharacterOf(p);
            return c != nullptr ? c->GetRank() : 0;
        }
    return 0;
}

int32_t ResultValue()
{
    // The -1 without a sequence makes the loops that run up to this value do nothing.
    const MainGameSequenceManager* s = Sequence();
    return s != nullptr ? s->GetResultValue() : -1;
}

void Place(GAME_CETCObjParam* o, float x, float y)
{
    // The fractions are cut off, not rounded: 685.7 is placed at 685.
    SetETCObjTreeParam(o, 1, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void TurnOffAll(HudObjectSlot* slots, int32_t n)
{
    // The request is cleared before Sync is called, so the slot is no longer wanted when it is
    // brought up to date. The caller vouches for n, and a lone slot is passed by address with a
    // count of 1.
    for (int32_t i = 0; i < n; ++i) {
        slots[i].request = 0;
        slots[i].Sync(nullptr);
    }
}

} // namespace

// ---- Dodgeball ------------------------------------------------------------------------------

void MainGameHud::UpdateDodge()
{
    if (entryMain.request == 0) {
        coinScatterGuide.TurnOff();
    } else {
        // A guide that has played to its end gives up its request first. Otherwise the Sync below
        // would still see it as wanted.
        if (coinScatterGuide.request != 0 && coinScatterGuide.HasEnded())
            coinScatterGuide.request = 0;
        coinScatterGuide.Sync("VANTO_CoinScatterGuide");
    }
    if (specialBallBanner.HasEnded())
        specialBallBanner.TurnOff();
    else
        specialBallBanner.Sync("VANTO_MainGameSpecialBall_Dodge");
    for (MessageSlot& m : messageSlots) {
        // Counts down once per update and empties the slot on reaching 0, which also drops the
        // stacking offset that StartMessageSlot gave it. A message of 3 frames goes to 2, then 1,
        // and is emptied by the third update.
        m.frames = std::max(m.frames - 1, 0);
        if (m.frames < 1)
            m = MessageSlot{};
    }
}

void MainGameHud::SetCatchDisplay(int32_t player, int32_t frames)
{
    // The counter is a byte, so the frames are clamped before the cast: 300 is kept as 255 instead
    // of wrapping to 44. UpdateGaugeSmoothing counts it down.
    if (player >= 0 && player < GameState::kPlayerCount)
        dodgeBlink[player] = static_cast<uint8_t>(std::clamp(frames, 0, 255));
}

void MainGameHud::ShowSpecialBallBanner()
{
    // Made by the next update; a banner still showing starts again from its first frame.
    specialBallBanner.TurnOff();
    specialBallBanner.request = 1;
}

// ---- The eating race ------------------------------------------------------------------------
// Slots: didazGuides 0..3 the eater speed announcements, 4..7 the put-lane guides;
// didazEaterGuide the speed-up announcement; didazSlots 0..3 the combo meters, 4..7 the
// combos, 8..11 the pick-food arrows, 12..15 the eater skill guides, 16..19 the server combo
// guides.

void MainGameHud::SetEaterSkillGuide(int32_t player, bool on)
{
    // Just records the wish; the Sync in UpdateDidaz acts on it at the next update.
    if (player >= 0 && player < GameState::kPlayerCount)
        didazSlots[12 + player].request = on ? 1 : 0;
}

void MainGameHud::UpdateDidaz()
{
    UpdateDidazEaterCutins();
    // The race's display state keeps the flags of its announcements and combo displays.
    const game_DidazInherentManager* eating = game_MainGameCommon::GetInstance()->GetDidazManager();
    // The requests are copied from the race's displays before any slot is synced, so a flag takes
    // effect in the same update. Without a manager or displays the requests keep the values of the
    // last update.
    if (const DidazDisplays* shown = eating != nullptr ? eating->GetDisplays() : nullptr) {
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            didazGuides[p].request = shown->playerFlags[p][DidazDisplays::kEaterSpeedFlag] != 0 ? 1 : 0;
            didazSlots[p].request = shown->gaugeShown[p] != 0 ? 1 : 0;
            didazSlots[4 + p].request = shown->playerFlags[p][DidazDisplays::kComboFlag] != 0 ? 1 : 0;
        }
        didazEaterGuide.request = shown->speedUpBanner != 0 ? 1 : 0;
    }
    // Hands the player number to the slot's object. It has to follow the Sync or ForceOn, as the
    // object it addresses may have been made by that very call.
    auto tag = [](HudObjectSlot& s, int32_t p) { SetETCObjTreeParam(s.Live(), 4, 0, p); };
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        didazGuides[p].Sync("Didaz_EaterSpeedAnnounce");
        // ForceOn slots depend on no request flag: the put-lane guide, the pick-food arrow and the
        // server combo guide are kept up for the four players throughout. The slots that use Sync
        // follow the requests set above.
        didazGuides[4 + p].ForceOn("Didaz_PutLaneGuide");
        didazSlots[8 + p].ForceOn("Didaz_PickFoodArrow");
        didazSlots[12 + p].Sync("Didaz_EaterSkillGuide");
        didazSlots[16 + p].ForceOn("Didaz_ServerComboGuide");
        for (HudObjectSlot* s : {&didazGuides[p], &didazGuides[4 + p], &didazSlots[8 + p], &didazSlots[12 + p],
                                 &didazSlots[16 + p]})
            tag(*s, p);
    }
    didazEaterGuide.Sync("Didaz_SpeedUpAnnounce");
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        didazSlots[p].Sync("Didaz_Combo_Meter");
        didazSlots[4 + p].Sync("Didaz_Combo");
        tag(didazSlots[p], p);
        tag(didazSlots[4 + p], p);
    }
}

// ---- Intro plates ---------------------------------------------------------------------------

void MainGameHud::UpdateIntroPlates()
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return;
    const bool intro = sequence->CheckPhase(kSubIntroduction, -1);
    int32_t count = 0;
    // The counter names the player being introduced, so one more than that is the number of
    // plates: counter 2 shows plates 0, 1 and 2. Players already introduced keep their plates. If
    // the match is not running or there is no live manager, the count stays 0.
    if (intro && sequence->GetMainPhase() == kMainRunning && game_MainGameCommon::GetInstance()->GetLiveManager() != nullptr)
        count = hud_companion::GetIntroCounter() + 1;
    if (GetGameType() == kGameTypeDidaz) {
        // Here the counter is used directly as a player number, so it is clamped to 0..3 before
        // the lookups.
        const int32_t p = std::clamp(hud_companion::GetIntroCounter(), 0, 3);
        gameCharacter* second = hud_access::SecondCharacterOf(p);
        // Plate 0 belongs to the player's character and plate 1, with flag 1, to its second
        // character. Both characters must exist for either plate to be updated.
        for (int32_t k = 0; k < 2; ++k) {
            if (!intro) {
                introPlate[k].request = 0;
                introPlate[k].Sync(nullptr);
            } else if (CharacterOf(p) != nullptr && second != nullptr) {
                UpdateIntroPlate(k, k == 0 ? p : static_cast<int32_t>(second->GetPlayerIndex()), k != 0 ? 1 : 0);
            }
        }
        return;
    }
    for (int32_t k = 0; k < GameState::kPlayerCount; ++k) {
        const int32_t player = hud_companion::GetIntroPlayer(k);
        // The 0xFF given where there is no k-th intro player is caught here, and plate k is then
        // left untouched.
        if (player < 0 || player >= GameState::kPlayerCount)
            continue;
        if (intro && k < count) {
            UpdateIntroPlate(k, player, 0);
        } else {
            introPlate[k].request = 0;
            introPlate[k].Sync(nullptr);
        }
    }
}

void MainGameHud::UpdateIntroPlate(int32_t k, int32_t player, int32_t flag)
{
    HudObjectSlot& slot = introPlate[k];
    slot.request = 1;
    slot.Sync("VANTO_IntroNamePlate");
    GAME_CETCObjParam* o = slot.Live();
    // The object is placed and given its words again on each update, so a plate that has no live
    // object yet simply waits for a later one.
    if (o == nullptr)
        return;
    const int32_t n = hud_companion::GetIntroPlayerCount();
    // The plates are spaced by 1920 * w and centred on 960. Four players give w = 0.25, a spacing
    // of 480 and positions from 240 to 1680. The clamp stops the spacing from growing for small
    // counts: two players use 1 / 3.5, about 549 apart, at 685 and 1234.
    const float w = 1.0f / std::clamp(static_cast<float>(n), 3.5f, 4.0f);
    const float x = 960.0f + 1920.0f * w * (static_cast<float>(k) - static_cast<float>(n - 1) / 2.0f);
    Place(o, x, 740.0f);
    SetETCObjTreeParam(o, 4, 0, player);
    SetETCObjTreeParam(o, 4, 1, flag);
    SetETCObjTreeParam(o, 4, 2, 1);
}

// ---- Result layout --------------------------------------------------------------------------

void MainGameHud::RequestResultLayout()
{
    int32_t marks[4];
    ResultMarks(marks);
    const int32_t kind = ResultKind(marks);
    // Kind 1 takes decoNumber2, kind 2 decoNumber3 and kind 3 decoNumber4, one decoration for the
    // whole result. UpdateResultNumbers makes the same choice again when it places them, so the
    // two must stay in step.
    if (kind >= 1 && kind <= 3) {
        HudObjectSlot* single[3] = {&decoNumber2, &decoNumber3, &decoNumber4};
        single[kind - 1]->request = 1;
    } else {
        // The upper limit is the size of decoNumber1; a value of -1 or 0 requests nothing.
        const int32_t n = std::min(ResultValue(), 4);
        for (int32_t i = 0; i < n; ++i)
            decoNumber1[i].request = 1;
    }
    // The slots are only requested here. The flag has the next UpdateResultNumbers place whatever
    // objects are live by then.
    resultLayoutRequest = 1;
}

void MainGameHud::MarkResultWinners(int32_t firstWord, int32_t count)
{
    // Only request words (even words of the fixed slots) are marked; a word past them or an
    // odd one (a slot's object) is never written.
    if (firstWord >= 0 && firstWord % 2 == 0)
        for (int32_t k = 0; k < std::min(count, 4); ++k)
            if (HudObjectSlot* slot = FixedSlot(firstWord / 2 + k))
                slot->request = 1;
    // Raised even if no slot was marked, since slots requested elsewhere may still need placing.
    resultLayoutRequest = 1;
}

void MainGameHud::SetResultSideIcons(int32_t value)
{
    // Kept as the signal for PlaceResultSideIcons, which acts once on a nonzero value. The marked
    // players' slots receive the value itself as their request, and the others keep the request
    // they had.
    resultSideIconParam = value;
    int32_t marks[4];
    ResultMarks(marks);
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (marks[p] == 1)
            resultSideIcon[p].request = value;
}

void MainGameHud::UpdateResultNumbers()
{
    if (gameResult.request != 0) {
        // The display order is worked out on the first update that finds the result requested. The
        // flag is set even without a body, so this is not tried again later.
        if (resultOnce == 0) {
            if (MainGame_CBase* body = GetBody())
                body->ComputeDisplayOrder();
            resultOnce = 1;
        }
        // Cleared on each update while the result is requested, not just on the first.
        if (GAME_CETCObjParam* o = gameResult.Live())
            o->scriptFlags[0] = o->scriptFlags[1] = 0;
    }
    if (resultLayoutRequest == 0)
        return;
    // Taken down before the work, so one request gives one placement and later updates leave the
    // decorations alone.
    resultLayoutRequest = 0;
    int32_t marks[4];
    ResultMarks(marks);
    const int32_t kind = ResultKind(marks);
    const int32_t n = ResultValue();
    HudObjectSlot* slots[4] = {&decoNumber1[0], &decoNumber1[1], &decoNumber1[2], &decoNumber1[3]};
    int32_t count = n;
    // A single decoration takes the place of slot 0 and the count drops to 1, while n keeps the
    // real result value for the adjustment below.
    if (kind >= 1 && kind <= 3) {
        HudObjectSlot* single[3] = {&decoNumber2, &decoNumber3, &decoNumber4};
        slots[0] = single[kind - 1];
        count = 1;
    }
    for (int32_t i = 0; i < std::min(count, 4); ++i) {
        if (slots[i]->request == 0)
            continue;
        GAME_CETCObjParam* o = slots[i]->Live();
        // Position goes by the count and adjustment by the result value. A single decoration with
        // value 3 lands at 700 - 10, 700 + 25, so 690, 725. In a row of four, the last lands at
        // 770 + 40, 770 + 71, so 810, 841.
        const Point at = DecoNumberPosition(count, i), fine = DecoNumberAdjustment(n, i);
        SetETCObjTreeParam(o, 4, 0, count);
        SetETCObjTreeParam(o, 1, at.x + fine.x, at.y + fine.y);
    }
}

void MainGameHud::PlaceResultSideIcons()
{
    if (resultSideIconParam == 0)
        return;
    // Cleared even if no icon is live, so SetResultSideIcons must be called again for another
    // placement.
    resultSideIconParam = 0;
    const int32_t n = ResultValue();
    int32_t c = 0;
    for (int32_t i = 0; i < 4; ++i) {
        GAME_CETCObjParam* o = resultSideIcon[i].Live();
        if (o == nullptr)
            continue;
        // c advances for live icons alone, which closes the gaps between players. With value 2 and
        // icons for players 1 and 3, they take 268, 35 and 268, 511, while the word set below
        // still carries the real player number.
        const Point at = SideIconPosition(n, c++);
        SetETCObjTreeParam(o, 1, at.x, at.y);
        SetETCObjTreeParam(o, 4, 1, i);
    }
}

// ---- World markers --------------------------------------------------------------------------

void MainGameHud::UpdateLineInGoal3()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        HudObjectSlot& s = lineInGoal3[p];
        if (s.request == 0) {
            s.Sync(nullptr);
            continue;
        }
        // An ended marker drops its request and is emptied here; going on to the Sync below would
        // ask for it again.
        if (s.HasEnded()) {
            s.request = 0;
            s.Sync(nullptr);
            continue;
        }
        // Must be read before the Sync, which fills the slot; afterwards a new object could not be
        // told from an old one.
        const bool fresh = s.object == nullptr;
        s.Sync("VANTO_MainGameLineInGoal3");
        GAME_CETCObjParam* o = s.Live();
        if (o == nullptr)
            continue;
        // The height the character asked for stays with the object.
        if (fresh)
            o->auxValue = static_cast<float>(lineInGoal3Height[p]) / 1000.0f;
        float at[2];
        // Projected anew each update so the marker follows the head. If there is no screen point,
        // it stays where it was last placed.
        if (hud_companion::GetHeadScreenPos(*c, o->auxValue, at))
            Place(o, at[0], at[1]);
    }
}

void MainGameHud::UpdateGimmickEffects()
{
    if (gimmickEffect.request == 0) {
        gimmickEffect.Sync(nullptr);
        return;
    }
    // Read before the Sync for the same reason as in UpdateLineInGoal3: the kind is written only
    // to a newly made object.
    const bool fresh = gimmickEffect.object == nullptr;
    gimmickEffect.Sync("VANTO_GimmickEffect");
    GAME_CETCObjParam* o = gimmickEffect.Live();
    game_StageObjectManager* objects = GetStageObjectManager();
    // The gimmick is looked up by handle on each update instead of keeping a pointer, as the stage
    // object may go away while the effect plays. The effect then keeps its last place.
    const game_StageObject* target = objects != nullptr ? objects->FindByHandle(gimmickObject) : nullptr;
    if (o == nullptr || target == nullptr)
        return;
    float at[2];
    if (const float* position = target->GetPositionConst(); position != nullptr &&
                                                            hud_companion::WorldToHudScreen(position, at))
        Place(o, at[0], at[1]);
    if (fresh)
        o->paramWords[0] = target->GetKind() & 0xFF;
}

void MainGameHud::ClearWeatherFlag()
{
    if (GAME_CETCObjParam* o = weatherDisp.Live())
        o->scriptFlags[0] = 0;
}

// ---- Scene end ------------------------------------------------------------------------------

void MainGameHud::RemoveCompanions()
{
    for (HudCutinQueue* q : {&skillCutins, &didazEaterCutins, &dodgeShootCutins}) {
        q->remaining = 1;
        q->Reset();
    }
    // The slots are turned off before the list is cleared, because the icons hold the slots
    // through which their objects are reached.
    for (std::vector<HudBuffIcon>& icons : buffIcons) {
        for (HudBuffIcon& icon : icons)
            TurnOffAll(&icon.slot, 1);
        icons.clear();
    }
    // 64 is the popup capacity per player, the same number as kPopupSlots beside the plates.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        TurnOffAll(popupSlots[p], 64);
    // The arrays decay to pointers in this list and lose their size, so the 4 must match their
    // declared length.
    for (HudObjectSlot* group : {returnMark, ballNeedIcon, stackedIcon, shootCharge, spBallEffect, lineInGoal3,
                                 introPlate})
        TurnOffAll(group, 4);
    // One slot for each GoalSlot value of the Basket displays, seven in all.
    TurnOffAll(basketGoal, 7);
    for (HudObjectSlot* s : {&ballPosGuide, &lossTimeGuide, &basketExBallGuide, &goAnnounce, &weatherWind,
                             &gimmickEffect, &specialBallBanner})
        TurnOffAll(s, 1);
}
