// The eating race's actions (214..243 but the shared poses): taking a dish from the table,
// putting one down, handing both over, the laughs, the eating manager's dish steps, the
// eating skill and its pose. The eating race's manager owns the dishes and the eating state;
// these behaviours only decide when it is asked and what the character does meanwhile.
// "start" is action timer 0 or 1.
#include <cstdint>
#include <cstring>
#include <string>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"

using namespace chara_kit;

namespace {

// The dish bits: a dish in the first hand (bit 25) and in the second (bit 26). The code's
// hand 0 is the first hand; `lastDishHand` is 1 after the first hand took the last dish.
constexpr int32_t kHandFirst = 0;
constexpr int32_t kHandSecond = 1;
// The answer byte a take leaves alone when nothing was handed over.
constexpr int32_t kNoAnswer = 0x36;
constexpr int32_t kAnswerSecondVoice = 0x28;
constexpr int32_t kSkillPoseSlot = 21;

game_DidazInherentManager* Eating() { return Hub()->GetDidazManager(); }

EffectAt Above(const ActionCtx& x, const char* name, float height)
{
    EffectAt e;
    e.name = name;
    e.dy = height;
    e.mirror = FacesRight(x.w) ? 0 : 1;
    e.player = x.player();
    return e;
}

// Takes the touched food's dish into the free hand: the first hand while it is empty, then
// the second; nothing with both full. The voice follows the answer, unless the other hand
// already holds a dish in the eating race.
void TakeDish(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        const bool eating = x.type == kGameTypeDidaz;
        int32_t answer = kNoAnswer;
        int32_t hand = kHandFirst;
        if (eating && (x.w.status & kStatusDishHand1)) {
            if (x.w.status & kStatusDishHand2)
                return;
            hand = kHandSecond;
        }
        x.lg.TakeDish(x.player(), x.w.touchedFoodId, hand, &answer);
        const uint32_t other = hand == kHandSecond ? kStatusDishHand1 : kStatusDishHand2;
        if ((eating && (x.w.status & other)) || answer == kNoAnswer)
            return;
        Voice(x.lg, answer == kAnswerSecondVoice ? "433" : "430");
    });
}

// Puts the last taken dish down beside the character, a little towards the table's centre.
void PutDishDown(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        const int32_t hand = x.w.lastDishHand == 1 ? kHandFirst : kHandSecond;
        const uint32_t bit = hand == kHandFirst ? kStatusDishHand1 : kStatusDishHand2;
        const float inX = x.w.position.x > 0.0f ? -0.125f : (x.w.position.x < 0.0f ? 0.125f : 0.0f);
        const float inZ = x.w.position.z > 0.0f ? -0.125f : (x.w.position.z < 0.0f ? 0.125f : 0.0f);
        const float at[3] = {x.w.position.x + inX, x.w.position.y + 0.5f, x.w.position.z + inZ};
        float direction[3] = {FacesRight(x.w) ? 0.05f : -0.05f, 0.05f, 0.0f};
        if (!(x.type == kGameTypeDidaz && (x.w.status & bit)))
            direction[0] *= 1.5f;
        x.lg.ReleaseDish(hand, at, direction, 1.0f, 0);
        Se(28);
    });
}

// Both dishes go to the table; ten frames on the manager's dish step (with its side choice).
void HandOverBoth(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        game_DidazInherentManager* eating = Eating();
        if (x.start()) {
            if (x.w.action == kActionDishReleaseTaken && eating != nullptr) {
                int32_t held[2] = {0, 0};
                eating->GetHeldDishes(x.player(), held);
                x.w.carriedDishIds[0] = held[0];
                x.w.carriedDishIds[1] = held[1];
            }
            x.lg.ReleaseDish(kHandFirst, nullptr, nullptr, 0.0f, 0);
            x.lg.ReleaseDish(kHandSecond, nullptr, nullptr, 0.0f, 0);
        }
        if (x.w.actionTimer != 10)
            return;
        if (eating != nullptr) {
            int32_t held[2] = {0, 0};
            eating->GetHeldDishes(x.player(), held);
            eating->RunDishStep(x.player(), 1);
            if (held[0] != 0 && held[1] != 0)
                Voice(x.lg, "434");
        }
        Se(52);
    });
}

void Laugh(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (!x.start())
            return;
        Voice(x.lg, "415");
        if (x.w.position.x >= 0.0f)
            x.w.status |= kStatusFacesRight;
        else
            x.w.status &= ~kStatusFacesRight;
        Play(x.w, Above(x, "laugh", 0.35f));
    });
}

void WaitLaugh(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        const game_DidazInherentManager* eating = Eating();
        if (x.w.actionTimer != 1 || eating == nullptr || eating->GetEatenCount(x.player()) <= 0)
            return;
        Voice(x.lg, "417");
        Play(x.w, Above(x, "laugh", 0.35f));
    });
}

void DishStep(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (game_DidazInherentManager* eating = Eating())
            eating->RunDishStep(x.player(), 0);
    });
}

// The eating skill's start: the effect, voice and marks; its step on frame 9 by the
// character's eater skill.
void EatingSkill(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        game_DidazInherentManager* eating = Eating();
        if (x.start()) {
            x.w.eatingFlag = 0;
            Se(9);
            if (InGameHudServices* hud = GetInGameHudServices())
                hud->SetPlayerMark(x.player(), true);
            Play(x.w, Above(x, "es_skill", 0.8f));
            Voice(x.lg, "445");
            Live(x.lg, 6500);
        }
        if (x.w.actionTimer != 9)
            return;
        const int32_t skill = x.c.GetEaterSkill();
        switch (skill) {
        case 0:
        case 2:
            if (eating != nullptr)
                eating->RunSkillStep(x.player(), skill);
            break;
        case 1:
            if (eating != nullptr)
                eating->RunFeverStep(x.player());
            Se(152);
            break;
        case 3:
            x.lg.AddBuff(kBuffSkillBoost, 3, 0, 0, 0);
            Play(x.w, Above(x, "es_skillmax", 0.0f));
            Se(150);
            break;
        default: break;
        }
    });
}

// The eating skill's pose: the power-up effect in its slot, faded out from frame 22.
void SkillPose(gameCharacter& c)
{
    WithAction(c, [](ActionCtx& x) {
        if (x.start()) {
            SetScratchInt(x.w, 2, 0);
            SetScratchInt(x.w, 3, 0);
            Se(11);
            x.w.rotation.y = FacesRight(x.w) ? 0.0f : 180.0f;
            x.lg.AddBuff(kBuffAfterimage, 20, 17, 255, 0);
            std::string name = x.lg.charaEntry != nullptr ? x.lg.charaEntry->code : "";
            name += "_ssk_pwds";
            EffectAt e = Above(x, name.c_str(), 0.0f);
            e.layer = 8;
            e.scale = 0.6f;
            x.lg.EndEffectSlot(kSkillPoseSlot, nullptr);
            x.w.effectHandles[kSkillPoseSlot] = Play(x.w, e);
        }
        const uint16_t t = x.w.actionTimer;
        if (t >= 22 && x.w.effectHandles[kSkillPoseSlot] != nullptr) {
            if (t >= 27) {
                x.lg.EndEffectSlot(kSkillPoseSlot, nullptr);
            } else if (game_EffectManager* effects = Hub()->GetEffectManager()) {
                effects->SetEffectFloatParam(x.w.effectHandles[kSkillPoseSlot],
                                             1.0f - static_cast<float>(t - 22) / 5.0f);
            }
        }
        if (t == 16) {
            EffectAt e = Above(x, "runsmoke", 0.0f);
            e.layer = 7;
            Play(x.w, e);
        }
        if (x.lg.IsInputHeld(4) || x.lg.IsInputHeld(6) || x.lg.IsInputHeld(9))
            x.w.status |= kStatusFacesRight;
        else if (x.lg.IsInputHeld(2) || x.lg.IsInputHeld(5) || x.lg.IsInputHeld(7))
            x.w.status &= ~kStatusFacesRight;
        const float heading = x.lg.GetInputHeading(1);
        if (heading != -360.0f)
            x.w.rotation.y = heading;
    });
}

}  // namespace

void InstallDidazBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[214] = TakeDish;
    table[215] = PutDishDown;
    table[216] = HandOverBoth;
    table[217] = HandOverBoth;
    table[220] = Laugh;
    table[221] = WaitLaugh;
    table[227] = WaitLaugh;
    for (uint16_t a : {222, 223, 228, 229})
        table[a] = DishStep;
    table[225] = EatingSkill;
    table[231] = EatingSkill;
    table[243] = SkillPose;
}
