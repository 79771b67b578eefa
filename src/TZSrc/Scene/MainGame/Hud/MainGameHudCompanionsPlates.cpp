// The player plates over the characters' heads and what pops up as their children: points,
// item get, the buff and debuff texts with their guides, the return mark, the ball-need icon
// and the skill-active effect; the stacked-position icons, the dodgeball's gauge smoothing
// and the four stacked message slots.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterCutin.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHud.h"
#include "TZSrc/Scene/MainGame/Hud/MainGameHudCompanionAccess.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"

using hud_access::CharacterOf;
using hud_access::InSubPhase;

namespace {

constexpr uint32_t kBallNeedKey = 0x10000;
constexpr int32_t kPopupSlots = 64;
constexpr uint16_t kCannonAction = 29;

// The text shown as a buff or debuff starts (-1: none).
int32_t BuffTextIndex(int32_t kind)
{
    // Several kinds share a text. The index also decides position, direction and guide in
    // ShowBuffText, so a new entry has to fit the rules there. Kinds that give -1 are skipped
    // before their start event is even looked at.
    switch (kind) {
    case 1: return 13;
    case 2: case 13: case 26: return 0;
    case 10: case 11: case 28: return 10;
    case 14: case 17: return 4;
    case 15: return 2;
    case 18: return 14;
    case 29: return 15;
    default: return -1;
    }
}

int32_t DebuffTextIndex(int32_t kind)
{
    // Debuffs share the index space of the buffs and use odd numbers below 12, which is how
    // ShowBuffText tells the two classes apart.
    switch (kind) {
    case 3: case 9: case 17: return 1;
    case 10: return 5;
    case 11: return 3;
    case 21: return 11;
    default: return -1;
    }
}

// How far left of the plate a text's guide starts.
int32_t GuideShift(int32_t index)
{
    static const int32_t shifts[16] = {-120, -120, -160, -160, -120, -120, -120, -120,
                                       -240, -240, -120, -200, -200, -160, -160, -120};
    // Entries 10, 12 and 15 are never applied: 10 and 15 show no guide, and 12 uses an effect
    // without a shift.
    return index >= 0 && index < 16 ? shifts[index] : 0;
}

// A made child kept in a slot (its id beside the pointer).
void Adopt(HudObjectSlot& slot, GAME_CETCObjParam* child)
{
    // The request is set even when the child could not be made, so callers that test it do not try
    // again on the next update. The slot has no entry name because its object was made as a child
    // copy, not through Sync.
    slot.request = 1;
    slot.object = child;
    slot.id = child != nullptr ? child->id : 0;
    slot.entryName = nullptr;
}

// The slot's object while it lives and is still attached to its parent.
GAME_CETCObjParam* AttachedChild(const HudObjectSlot& slot)
{
    GAME_CETCObjParam* o = slot.Live();
    // A child that has lost its parent counts as gone even while its object still lives.
    return o != nullptr && o->parentId != 0 ? o : nullptr;
}

bool Playing() { return !InSubPhase(kSubResultShow) && !InSubPhase(kSubResultPose) && InSubPhase(kSubPlay); }

// The plate's scale: natural in the dodgeball game, else the world size of a 64-pixel
// sprite at the character's head.
void ScaleLikePlate(GAME_CETCObjParam* o, const gameCharacter& c)
{
    if (o == nullptr)
        return;
    // Scales are given in thousandths, so 1000 is natural size.
    if (GetGameType() == kGameTypeRedorore) {
        SetETCObjTreeParam(o, 7, 1000, 1000, 7);
        return;
    }
    const CharacterVec3* at = c.GetPosition();
    if (at == nullptr)
        return;
    const float head[3] = {at->x, at->y + hud_companion::kHeadHeight, at->z};
    float half[2] = {};
    SpriteAnchor anchor{};
    // When the size cannot be worked out, the plate keeps the scale it had.
    if (!CalcSpriteWorldHalfSize(64.0f, 64.0f, head, game_MainGameCommon::GetInstance()->GetMainCameraManager(), 0.75f,
                                 half, &anchor))
        return;
    // The half sizes may come out negative, so their magnitudes are used: -0.8 becomes 800.
    SetETCObjTreeParam(o, 7, static_cast<int32_t>(std::fabs(half[0]) * 1000.0f),
                       static_cast<int32_t>(std::fabs(half[1]) * 1000.0f), 7);
}

void PlaceAt(GAME_CETCObjParam* o, const gameCharacter& c, float shift, float factor)
{
    float at[2];
    // Without a screen point the object stays at its last place.
    if (o != nullptr && hud_companion::GetPlateScreenPos(c, at, shift, factor))
        SetETCObjTreeParam(o, 1, static_cast<int32_t>(at[0]), static_cast<int32_t>(at[1]));
}

// Either the action or the buff is enough; UpdateStackedIcon asks this of both characters it
// compares.
bool InCannon(const gameCharacter& c) { return c.GetActionNo() == kCannonAction || c.HasBuff(kBuffRunSpeedModel); }

} // namespace

// ---- Popups ---------------------------------------------------------------------------------

GAME_CETCObjParam* MainGameHud::PushPointPopup(int32_t player, GAME_CETCObjParam* object, bool push)
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return nullptr;
    HudObjectSlot* free = nullptr;
    // The walk goes on after a free slot is found, because with push set each popup still shown
    // has to move by -40 to make room.
    for (HudObjectSlot& slot : popupSlots[player]) {
        GAME_CETCObjParam* shown = AttachedChild(slot);
        if (shown == nullptr) {
            if (free == nullptr)
                free = &slot;
            continue;
        }
        if (push)
            SetETCObjTreeParam(shown, 2, 0, -40);
    }
    // The shown popups have already been moved by now, even if nothing is added because the list
    // is full or the object is null.
    if (free == nullptr || object == nullptr)
        return nullptr;
    Adopt(*free, object);
    object->paramWords[6] = -1;
    return object;
}

void MainGameHud::ShowBuffText(int32_t player, int32_t index)
{
    if (index == -1 || player < 0 || player >= GameState::kPlayerCount)
        return;
    GAME_CETCObjParam* plate = playerPlate[player].Live();
    if (plate == nullptr)
        return;
    plate->paramWords[0] = player;
    // True for buff texts: the even indices and the whole range 12 to 15. So 2 and 13 are buffs,
    // while 1, 3, 5 and 11 are debuffs.
    const bool buffClass = index % 2 == 0 || (index >= 12 && index <= 15);
    if (GAME_CETCObjParam* text = PushPointPopup(player, CreateChildCopy(plate, "PlayerPointStringBuff", 0, 1), true)) {
        SetETCObjTreeParam(text, 4, 4, 1);
        SetETCObjTreeParam(text, 4, 1, index);
        // Buff texts start at -65 with velocity -1 and debuff texts at -105 with velocity 1, so
        // the two classes drift in opposite directions.
        SetETCObjTreeParam(text, 2, 0, buffClass ? -65 : -105);
        SetETCObjTreeParam(text, 3, 0, buffClass ? -1 : 1);
    }
    if (index == 10 || index == 15)
        return;
    const int32_t shift = GuideShift(index);
    GAME_CETCObjParam* guide = nullptr;
    // Index 12 comes from a pending skill effect, not from a buff kind, and brings its own effect
    // in place of a guide.
    if (index == 12) {
        guide = CreateChildCopy(plate, "SkillActiveEffect", 0, 8);
        SetETCObjTreeParam(guide, 2, 0, -65);
        SetETCObjTreeParam(guide, 3, 0, -1);
    } else {
        guide = CreateChildCopy(plate, "BuffGuideObject", 0, 3);
        int32_t word = buffClass ? 3 : 4, y = buffClass ? -25 : -145, velocity = buffClass ? -3 : 3;
        // These three override the values of their class. Index 2 gets word 5 at -160, -65 with
        // velocity -1; index 11 gets word 6 and starts at -200.
        if (index == 2 || index == 13 || index == 11) {
            word = index == 11 ? 6 : 5;
            y = -65;
            velocity = -1;
        }
        SetETCObjTreeParam(guide, 4, 4, word);
        SetETCObjTreeParam(guide, 2, shift, y);
        SetETCObjTreeParam(guide, 3, 0, velocity);
    }
    // No push this time: the text added above is already in the list and would be moved by -40
    // together with the older popups.
    PushPointPopup(player, guide, false);
}

void MainGameHud::RequestSkillEffect(int32_t player, int32_t value)
{
    if (player < 0 || player >= GameState::kPlayerCount)
        return;
    // Only whether the value is nonzero matters later: UpdatePlayerDisplays then shows text 12 and
    // clears it. A nonzero value also holds the automatic ball-need icon back for 60 counts; zero
    // leaves that delay alone.
    skillEffectPending[player] = value;
    if (value != 0)
        ballNeedDelay[player] = 60;
}

// ---- Message slots ------------------------------------------------------------------------

void MainGameHud::StartMessageSlot(int32_t slot, int32_t frames)
{
    // A message still running is not restarted; its remaining frames and offset stay.
    if (slot < 0 || slot > 3 || messageSlots[slot].frames > 0)
        return;
    messageSlots[slot] = MessageSlot{frames, 0};
    int32_t shown = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (i != slot && messageSlots[i].frames > 0) {
            // The newcomer starts at 0 and the others make room by 150. Starting slots 0, 1 and 2
            // in turn gives 0, then 150 and 0, then 300, 150 and 0. With two others shown
            // everything moves back by 150, so the three end centred at 150, 0 and -150.
            messageSlots[i].offset += 150;
            ++shown;
        }
    if (shown >= 2)
        for (MessageSlot& m : messageSlots)
            if (m.frames > 0)
                m.offset -= 150;
}

int32_t MainGameHud::GetMessageOffset(int32_t slot) const
{
    return slot >= 0 && slot < 4 ? messageSlots[slot].offset : 0;
}

// ---- Plates -------------------------------------------------------------------------------

void MainGameHud::UpdatePlates()
{
    // This check is what lets UpdatePlate, UpdatePlayerDisplays, UpdateBasketGoalScore and
    // UpdateStackedIcon use the character without testing it for null.
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (CharacterOf(p) != nullptr)
            UpdatePlate(p);
    // Stored after the loop, so a change of phase10 is seen by the plates of all players in the
    // same update and not just by the first.
    resultPlateWord = phase10;
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p)
        if (CharacterOf(p) != nullptr)
            UpdateStackedIcon(p);
    if (GetGameType() == kGameTypeRedorore)
        UpdateGaugeSmoothing();
}

void MainGameHud::UpdatePlate(int32_t p)
{
    gameCharacter* c = CharacterOf(p);
    HudObjectSlot& plate = playerPlate[p];
    const int32_t type = GetGameType();
    char name[32];
    std::snprintf(name, sizeof name, "PlayerStamina%d", p + 1);
    // The request as the last update left it. 0 means the plate is appearing now and still needs
    // its children.
    const int32_t before = plate.request;
    auto wanted = [&] { return entryMain.request != 0 && hud_companion::IsHudShown(*c) ? 1 : 0; };
    // Drops the plate and makes it again within one update, which leaves it with the given icon as
    // its child in place of the earlier ones. It gives null if no object came of it.
    auto remake = [&](const char* child) {
        plate.request = 0;
        plate.Sync(nullptr);
        plate.request = 1;
        plate.Sync(name);
        GAME_CETCObjParam* o = plate.Live();
        if (o == nullptr)
            return o;
        o->paramWords[0] = p;
        CreateChildCopy(o, child, 0, 1);
        return o;
    };
    plate.request = wanted();
    const CharacterVec3* at = c->GetPosition();
    // In the dodgeball game a character without stamina that is above a height of 5 has left the
    // field, and its plate goes.
    const bool thrownOut = type == kGameTypeRedorore && c->GetStamina() <= 0 && at != nullptr && at->y > 5.0f;
    if (thrownOut) {
        plate.request = 0;
    } else if (plate.request != 0) {
        plate.Sync(name);
        // The plate is remade when the phase word differs from its previous value, not on each
        // update of the result, since that would start the icon over every time.
        if (InSubPhase(kSubResultShow) && phase6Last != phase6Before) {
            remake("PlayerIconInGoal1");
        } else if (InSubPhase(kSubResultPose) && phase7Last != phase7Before) {
            remake("PlayerIconInGoal2");
        } else if (before == 0) {
            if (GAME_CETCObjParam* o = plate.Live()) {
                o->paramWords[0] = p;
                if (type == kGameTypeRedorore) {
                    CreateChildCopy(o, "PlayerStaminaCommon_Dodge", 0, 1);
                } else {
                    CreateChildCopy(o, "PlayerStaminaCommon", 0, 1);
                    CreateChildCopy(o, "PlayerIconPBase", 0, 1);
                }
            }
        }
    }
    if (type == kGameTypeRun && InSubPhase(kSubResultHandOver)) {
        plate.Sync(name);
        if (resultPlateWord != phase10)
            if (GAME_CETCObjParam* o = remake("PlayerIconResultPlayerPlate1"))
                SetETCObjTreeParam(o, 8, 1);
        if (hud_companion::GetRunPlateState() == 1)
            plate.request = wanted();
    }
    // Called whether or not the plate is shown, because the goal display does not hang on it.
    // Outside the Basket game it returns at once.
    UpdateBasketGoalScore(p);
    // Popups that have ended or come loose are forgotten here, before UpdatePlayerDisplays looks
    // for free slots for new ones.
    for (HudObjectSlot& slot : popupSlots[p])
        if (slot.object != nullptr && AttachedChild(slot) == nullptr)
            slot = HudObjectSlot{};
    UpdatePlayerDisplays(p);
}

void MainGameHud::UpdatePlayerDisplays(int32_t p)
{
    gameCharacter* c = CharacterOf(p);
    HudObjectSlot& plate = playerPlate[p];
    if (plate.request == 0) {
        plate.Sync(nullptr);
        return;
    }
    const int32_t type = GetGameType();
    GAME_CETCObjParam* o = plate.Live();
    // A popup made as a child copy of the plate, kept in the popup list.
    auto popup = [&](const char* name, int32_t value, int32_t kind) {
        o->paramWords[0] = p;
        GAME_CETCObjParam* made = PushPointPopup(p, CreateChildCopy(o, name, 0, 1), true);
        if (made == nullptr)
            return;
        // Word 4 is 0 for these popups and 1 for the buff texts of ShowBuffText.
        SetETCObjTreeParam(made, 4, 4, 0);
        SetETCObjTreeParam(made, 4, 1, value);
        SetETCObjTreeParam(made, 4, 2, kind);
        SetETCObjTreeParam(made, 2, 0, -85);
    };
    if (o != nullptr && Playing()) {
        if (type != kGameTypeRedorore) {
            if (c->HasDebuff(kDebuffOutOfPlay)) {
                // The request guards the creation, so the mark is made once and stays until the
                // debuff ends.
                if (returnMark[p].request == 0)
                    Adopt(returnMark[p], CreateChildCopy(o, "PlayerReturnCommon", 0, 1));
            } else {
                returnMark[p].TurnOff();
            }
        }
        const int16_t points = static_cast<int16_t>(c->GetScore());
        // The popup shows the difference to the score last seen. That score is not updated while
        // the plate is hidden or play is stopped, so a rise from 3 to 8 in that time appears as a
        // single 5. The Basket game has its own goal display instead.
        if (points != lastScore[p] && type != kGameTypeBasket) {
            int32_t kind = type == kGameTypeRun ? (c->GetResultKind() & 0xFF) : (c->GetRank() & 0xFF);
            // An override of 1 or more replaces the kind for one popup and is then used up.
            if (pointKindOverride[p] >= 1) {
                kind = pointKindOverride[p];
                pointKindOverride[p] = 0;
            }
            popup("PlayerPointCommon", points - lastScore[p], kind);
        }
        lastScore[p] = points;
        const int32_t pointUp = c->HasBuff(kBuffAudience) ? 1 : 0;
        // Shown on the update where the buff ends: it was there last time and is gone now.
        if (pointUpLast[p] != 0 && pointUp == 0)
            popup("PlayerPointCommonPointUpEnd", 50, 2);
        pointUpLast[p] = pointUp;
        const int32_t holds = type == kGameTypeRedorore ? (c->GetHoldItemID() > 0 ? 1 : 0)
                                                        : (c->IsStatus(kStatusInHand) ? 1 : 0);
        // Fires when the hands go from empty to full. ResetCompanions starts the last value at 1,
        // so an item held from the very start shows nothing.
        if (holds != 0 && holds != itemHeldLast[p]) {
            GAME_CETCObjParam* got = CreateChildCopy(o, "DrawItemGet", 0, 1);
            if (type != kGameTypeRedorore)
                SetETCObjTreeParam(got, 2, 0, -20);
        }
        itemHeldLast[p] = holds;
        if (type == kGameTypeRedorore) {
            HudObjectSlot& need = ballNeedIcon[p];
            if (need.request == 0) {
                // With a full gauge and no ball held, the icon comes at the player's key or by
                // itself once the delay has reached 0. Showing it sets the delay to -1, and from
                // then on the key is needed until RequestSkillEffect starts a new delay.
                const bool wants = c->IsStatus(kStatusGaugeFull) && !c->IsStatus(kStatusHolding) &&
                                   ((hud_companion::InputWord(p) & kBallNeedKey) != 0 || ballNeedDelay[p] == 0);
                if (wants) {
                    ballNeedDelay[p] = -1;
                    Adopt(need, CreateChildCopy(o, "DrawBallNeedIcon", 0, 1));
                    if (need.object != nullptr)
                        need.object->paramWords[0] = p;
                }
            } else {
                // The icon is taken down when it has come loose from the plate or its counter has
                // passed 111, which also frees the slot for the next request.
                GAME_CETCObjParam* icon = AttachedChild(need);
                if (icon == nullptr || icon->frameCounter > 111)
                    need.TurnOff();
            }
        }
        // Stops at 0, where the automatic icon is due, and leaves the -1 of no pending icon
        // untouched.
        if (ballNeedDelay[p] > 0)
            --ballNeedDelay[p];
        // While the world stands still, start events and pending skill effects are left as they
        // are, and their texts come when it moves again.
        if (!hud_companion::IsWorldStopped()) {
            for (int32_t kind = 0; kind <= 30; ++kind) {
                const int32_t index = BuffTextIndex(kind);
                // The index is tested first, so events of kinds without a text are neither taken
                // nor cleared here.
                if (index >= 0 && hud_companion::TakeBuffStartEvent(*c, kind)) {
                    ShowBuffText(p, index);
                    // Without this the same start would show its text again on the next update.
                    hud_companion::ClearBuffStartEvent(*c, kind);
                }
            }
            for (int32_t kind = 0; kind <= 26; ++kind) {
                const int32_t index = DebuffTextIndex(kind);
                if (index >= 0 && hud_companion::TakeDebuffStartEvent(*c, kind)) {
                    ShowBuffText(p, index);
                    hud_companion::ClearDebuffStartEvent(*c, kind);
                }
            }
            if (skillEffectPending[p] != 0) {
                skillEffectPending[p] = 0;
                ShowBuffText(p, 12);
            }
        }
    }
    const MainGameSequenceManager* sequence = hud_access::Sequence();
    if (sequence != nullptr && sequence->CheckPhase(kSubResultPose, 210))
        plate.request = 0;
    if (plate.request != 0) {
        // The height of the plate above the character's position. A character out of play or with
        // the balloon debuff gets a higher plate, except in the eating race, where the height is
        // fixed.
        const float factor =
            type == kGameTypeDidaz ? 1.45f : (c->HasDebuff(kDebuffOutOfPlay) || c->HasDebuff(kDebuffBalloon) ? 1.85f : 1.35f);
        PlaceAt(plate.Live(), *c, 0.0f, factor);
        ScaleLikePlate(plate.Live(), *c);
    } else {
        plate.Sync(nullptr);
    }
}

void MainGameHud::UpdateStackedIcon(int32_t p)
{
    gameCharacter* c = CharacterOf(p);
    HudObjectSlot& slot = stackedIcon[p];
    // n counts the other cannon characters at the same spot and k those of them with a higher
    // player number; together they give this icon its place in the row.
    int32_t n = 0, k = 0;
    const CharacterVec3* at = c->GetPosition();
    if (at != nullptr && InCannon(*c)) {
        for (int32_t q = 0; q < GameState::kPlayerCount; ++q) {
            gameCharacter* other = q != p ? CharacterOf(q) : nullptr;
            const CharacterVec3* there = other != nullptr ? other->GetPosition() : nullptr;
            if (there == nullptr || !InCannon(*other))
                continue;
            const float dx = there->x - at->x, dy = there->y - at->y, dz = there->z - at->z;
            // Compared as a squared distance, so this is a distance of about 0.1.
            if (dx * dx + dy * dy + dz * dz < 0.010000001f) {
                ++n;
                k += q > p ? 1 : 0;
            }
        }
    }
    if (n == 0) {
        // A character alone at its spot needs no separate icon.
        slot.TurnOff();
        return;
    }
    slot.ForceOn("PlayerIconPBase_CamOut");
    GAME_CETCObjParam* o = slot.Live();
    if (o == nullptr)
        return;
    SetETCObjTreeParam(o, 4, 0, static_cast<int32_t>(c->GetPlayerIndex()));
    // Spreads the icons 0.5 apart around the middle. For two players the lower number has n = 1, k
    // = 1 and gets -0.25, the higher one 0.25. For three the shifts are -0.5, 0 and 0.5.
    PlaceAt(o, *c, 0.25f * static_cast<float>(n) - 0.5f * static_cast<float>(k), 2.0f);
    ScaleLikePlate(o, *c);
}

void MainGameHud::UpdateGaugeSmoothing()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        gameCharacter* c = CharacterOf(p);
        if (c == nullptr)
            continue;
        float* g = staminaGauge[p];
        const float rate = c->GetStaminaRate();
        // Word 7 is the rate last seen. A change sets both targets to the new rate and starts from
        // the larger value for bar 0 and the smaller for bar 1. When the rate falls, bar 1 drops
        // at once and bar 0 trails; when it rises, bar 0 leads and bar 1 climbs.
        if (rate != g[7]) {
            g[6] = 30.0f;
            g[2] = std::max(g[7], rate);
            g[3] = std::min(g[7], rate);
            g[4] = g[5] = g[7] = rate;
        }
        // The timer is read before it is lowered, so the first update after a change still shows
        // the start values. From 1.0 to 0.4, bar 0 is at 1.0 with t = 30, at 0.7 with t = 15 and
        // at 0.4 with t = 0.
        const float t = g[6];
        g[6] = std::max(t - 1.0f, 0.0f);
        const float f = 1.0f - t / 30.0f;
        g[1] = g[3] * (1.0f - f) + g[5] * f;
        g[0] = g[2] * (1.0f - f) + g[4] * f;
        if (dodgeBlink[p] > 0)
            --dodgeBlink[p];
    }
}

// ---- Start and end of a match -------------------------------------------------------------

void MainGameHud::ResetCompanions()
{
    for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
        lastScore[p] = 0;
        pointUpLast[p] = 0;
        pointKindOverride[p] = 0;
        // Bars, start and target values full; the timer (word 6) at 0.
        for (float& g : staminaGauge[p])
            g = 1.0f;
        staminaGauge[p][6] = 0.0f;
        dodgeBlink[p] = 0;
        // Counts as already holding, so that the first update gives no item-get effect.
        itemHeldLast[p] = 1;
        // The slots here are overwritten with empty ones, not turned off; taking the objects down
        // is the work of RemoveCompanions.
        ballNeedIcon[p] = HudObjectSlot{};
        skillEffectPending[p] = 0;
        // -1 means no automatic icon is due; 0 would bring one as soon as the gauge is full.
        ballNeedDelay[p] = -1;
        messageSlots[p] = MessageSlot{};
        for (HudObjectSlot& s : popupSlots[p])
            s = HudObjectSlot{};
        buffIcons[p].clear();
        returnMark[p] = stackedIcon[p] = playerPlate[p] = HudObjectSlot{};
        shootCharge[p] = spBallEffect[p] = lineInGoal3[p] = introPlate[p] = HudObjectSlot{};
    }
    for (HudObjectSlot& s : basketGoal)
        s = HudObjectSlot{};
    for (HudObjectSlot* s : {&ballPosGuide, &lossTimeGuide, &basketExBallGuide, &goAnnounce, &weatherWind, &gimmickEffect,
                             &specialBallBanner})
        *s = HudObjectSlot{};
    goalScoreLast = 0;
    goAnnounced = 0;
    resultLayoutRequest = 0;
    resultSideIconParam = 0;
    resultPlateWord = 0;
    // The last and previous words start equal, as do phase10 and resultPlateWord, so the change
    // tests in UpdatePlate do not remake a plate at the start of a match.
    phase6Last = phase7Last = phase6Before = phase7Before = phase10 = 0;
    ClearAllCutinRequests();
    LoadBuffIconTable();
}
