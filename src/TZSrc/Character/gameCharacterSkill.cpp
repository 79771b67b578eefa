// The skill actions: the start-up feedback of a fired skill, what each race, basketball and
// eating-race skill does on its firing frame, the splash attack (action 61) and the
// basketball five-way shot. Frame numbers and sizes come from the skill tables
// (game_SkillManager); the eating-race skills are fixed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numbers>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterCutin.h"
#include "TZSrc/Character/CharacterParams.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Stage/StageServices.h"

using namespace chara_kit;

namespace {

// These numbers are indices into the behaviour table filled at the end of the file. Race and
// basketball skills share 56, one race skill has 57, the eating race uses 218, and 61 is the dash
// that two race skills switch to.
constexpr uint16_t kSkillAction = 56;
constexpr uint16_t kRunSkill4Action = 57;
constexpr uint16_t kEaterSkillAction = 218;
constexpr uint16_t kSplashAction = 61;

int32_t Player(const CharacterLogic& logic) { return static_cast<int32_t>(logic.playerIndex); }

// Falls back to 0 when the player has no character entry, so the caller gets a usable number
// either way.
int32_t CharaId(const CharacterLogic& logic)
{
    const GameCharaEntry* entry = GetGameState()->GetPlayerChara(Player(logic));
    return entry != nullptr ? entry->chara : 0;
}

const game_SkillManager* Skills() { return Hub()->GetSkillManager(); }

// The player's option: whether a skill's cut-in holds the match.
int32_t SkillPauseWord() { return GetRecordWord(*GetSystemData(), SaveOption::kSkillPause); }

// Declared ahead because FireBasket calls it and its body stands further down.
void FiveWayShot(gameCharacter& c);

// Turns to the held side: right on conditions 4, 6, 9; left on 2, 5, 7.
void TurnToHeldSide(CharacterLogic& lg, CharacterWork& w)
{
    // The facing is read once, so one call turns at most once. The status bit and the rotation are
    // changed together, since other code here takes the side from the bit alone.
    const bool right = FacesRight(w);
    if (right && (lg.IsInputHeld(2) || lg.IsInputHeld(5) || lg.IsInputHeld(7))) {
        w.status &= ~kStatusFacesRight;
        w.rotation.y = 180.0f;
    } else if (!right && (lg.IsInputHeld(4) || lg.IsInputHeld(6) || lg.IsInputHeld(9))) {
        w.status |= kStatusFacesRight;
        w.rotation.y = 0.0f;
    }
}

// Plays an effect for the character. With mirrorWhenRight set it is flipped when facing right,
// otherwise when facing left. A caller that wants the skill steps to find the effect has to store
// the returned handle in slot 12.
EffectObjectBase* OnCharacter(const CharacterLogic& lg, const CharacterWork& w, const char* name, int32_t layer,
                              bool mirrorWhenRight)
{
    EffectAt e;
    e.name = name;
    e.layer = layer;
    e.player = Player(lg);
    e.mirror = (FacesRight(w) == mirrorWhenRight) ? 1 : 0;
    return Play(w, e);
}

// Runs before the skill itself takes effect: empties the gauge, raises the cut-in, holds the match
// if the option says so, and plays the burst, sounds and voice. The skill's real work waits for
// its firing frame in SkillAction.
void StartUp(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, int32_t type)
{
    w.status &= ~kStatusGaugeAnnounced;
    w.gauge = 0;
    RaiseCutinRequest(c);
    if (SkillPauseWord() != 0) {
        w.skillPause = 1;
        if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
            sequence->RequestSkillPause(50, Player(lg));
        w.spotlight = 0;
        // Both display flags are set so that a character who was blinking is not left hidden while
        // the match is held.
        lg.visible = 1;
        lg.blinkShown = 1;
    }
    EffectAt burst;
    char name[40];
    // At most 31 characters of the code plus the 4 of the suffix and the terminator make 36, which
    // fits the 40 bytes.
    std::snprintf(name, sizeof name, "%.31s_bst", lg.charaEntry != nullptr ? lg.charaEntry->code : "");
    burst.name = name;
    burst.dy = 0.8f;
    burst.dz = -0.1f;
    burst.player = Player(lg);
    Play(w, burst);
    const CharacterParams& params = *lg.data->GetParams();
    if (type == kGameTypeDidaz) {
        // For this buff the duration serves as a number of uses and not as a time: each skill
        // takes one, and the buff goes when none is left. From 2, the first skill leaves 1 and the
        // second removes it.
        if (CharacterBuffEntry* uses = lg.data->FindBuff(kBuffSkillBoost)) {
            if (uses->duration > 0)
                --uses->duration;
            if (uses->duration == 0)
                lg.RemoveBuff(kBuffSkillBoost);
        }
        // Skill numbers past the last real one end here, after the burst but before the sounds and
        // the result count.
        if (params.serverSkill > kServerSkillBarrier)
            return;
    } else if (type == kGameTypeRun && params.runSkill > kRunSkillBackTornado) {
        return;
    }
    Se(9);
    Hub()->PlayCharacterSe(CharaId(lg));
    Voice(lg, type == kGameTypeRun ? "055" : (type == kGameTypeBasket ? "223" : "446"));
    AddResult(2, lg.playerIndex, 1);
}

// Called once, on the skill's start frame. Effects that are to strike go into slot 12, where
// RunSkillEffect finds them and activates their hit at the right frame.
void FireRun(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, int32_t skill, const RunSkillRecord& record)
{
    switch (skill) {
    case kRunSkillSpeedRob: case kRunSkillStaminaCut:
        w.effectHandles[12] = OnCharacter(lg, w, skill == kRunSkillSpeedRob ? "Debuf1" : "Debuf2", 5, true);
        Se(129);
        break;
    case kRunSkillPieShot: c.SetAction(kActionPieShot); break;
    case kRunSkillSplash: c.SetAction(kSplashAction); break;
    case kRunSkillNebaneba: lg.ThrowSlime(); break;
    case kRunSkillLaserSpeedRob: case kRunSkillLaserStaminaCut: {
        const bool right = FacesRight(w);
        EffectAt shot;
        shot.name = "spshoot_300F";
        // The shot is centred half its hit width in front of the character, so that its near edge
        // lies at the character. A width of 3 gives 1.5 to the right or -1.5 to the left.
        shot.dx = (right ? 1.0f : -1.0f) * record.colSize[0] * 0.5f;
        shot.dy = 0.6f;
        shot.dz = -0.05f;
        shot.layer = 5;
        shot.player = Player(lg);
        shot.mirror = right ? 0 : 1;
        w.effectHandles[12] = Play(w, shot);
        // The beam copies the shot's height, depth, layer and mirroring but starts at the
        // character. Its handle is not kept, because the hit belongs to the shot in slot 12.
        EffectAt beam = shot;
        beam.name = skill == kRunSkillLaserSpeedRob ? "SD_beam" : "SC_beam";
        beam.dx = 0.0f;
        Play(w, beam);
        Se(skill == kRunSkillLaserSpeedRob ? 138 : 139);
        break;
    }
    case kRunSkillBackTornado: {
        // The whirlwind borrows the dash of action 61. SplashAttack checks the skill number, so
        // the splashes themselves do not appear with it.
        c.SetAction(kSplashAction);
        EffectAt field;
        field.name = "TField_run";
        field.player = Player(lg);
        w.effectHandles[12] = Play(w, field);
        if (game_EffectManager* effects = Hub()->GetEffectManager()) {
            effects->SetEffectFloatParam(w.effectHandles[12], 0.3f);
            // The hit is activated here at once, as RunSkillEffect has no start frame for this
            // skill and just clears its struck marks and ends it after attackFrame.
            effects->ActivateEffectHit(w.effectHandles[12], 0, record.colSize, record.attackFrame, 7, Player(lg));
        }
        Se(133);
        break;
    }
    default: break;
    }
}

// Called once, on the start frame. Some cases do their work here, others just switch the action
// and leave the rest to that action's behaviour.
void FireBasket(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, int32_t skill, const BasketSkillRecord& record)
{
    switch (skill) {
    case kBasketSkillShockWave: {
        char name[32];
        c.MakeBasketSkillName(name);
        w.effectHandles[12] = OnCharacter(lg, w, name, 0, true);
        Se(126);
        break;
    }
    case kBasketSkillStunDash: c.SetAction(kActionBasketSkillPose); break;
    case kBasketSkillDivingAttack: c.SetAction(kActionBasketDiveStart); break;
    case kBasketSkillBombThrow: lg.ThrowBomb(); break;
    case kBasketSkillBarrier: {
        game_StageObjectManager* objects = GetStageObjectManager();
        if (objects != nullptr) {
            const float at[3] = {w.position.x, w.position.y, w.position.z};
            // The table has one size, used for both x and z, while the height is fixed at 0.5.
            // Without a stage object manager no barrier is set up, but the sound is still played.
            const float size[3] = {record.colSize, 0.5f, record.colSize};
            objects->AddBarrier(at, size, Player(lg), record.magnification, record.persistenceFrame, record.colSize);
        }
        Se(131);
        break;
    }
    case kBasketSkillFiveWayShot:
        // The effect slot holds effect objects only: the shot leaves on the firing frame.
        FiveWayShot(c);
        break;
    default: break;
    }
}

// Called when the action timer is 2, for the eating race has no start frames in the skill tables.
// Its lengths and sizes are written out here and in ServerSkillEffect.
void FireEater(gameCharacter& c, CharacterLogic& lg, CharacterWork& w, int32_t skill)
{
    switch (skill) {
    case kServerSkillPower: c.SetAction(kActionEatSkillPose); break;
    case kServerSkillSpeed:
        lg.AddBuff(kBuffEatSpeedUp, 720, 0, 0, 0);
        OnCharacter(lg, w, "ssk_spup", 5, false);
        Se(25);
        break;
    case kServerSkillChange: {
        EffectAt e;
        e.name = "ssk_pfcg";
        e.dy = 0.6f;
        e.scale = 1.5f;
        Play(w, e);
        Se(23);
        break;
    }
    case kServerSkillTrap: lg.ThrowEaterSkillItem(); break;
    case kServerSkillDebuf: lg.ShowServerSkillField(); break;
    // Only the effect is started here. ServerSkillEffect gives it its hit on the sixth skill frame
    // through slot 12.
    case kServerSkillShock: w.effectHandles[12] = OnCharacter(lg, w, "ssk_sswb", 0, true); break;
    // 0x7fff is the largest signed 16-bit value, so the time is in effect very long. BarrierEffect
    // draws the barrier for as long as this buff exists.
    case kServerSkillBarrier: lg.AddBuff(kBuffShield, 0x7fff, 0, 0, 1); break;
    default: break;
    }
}

// Looks up the live cue by skill number, with 0 meaning none, which the caller tests. The rows are
// indexed directly, so a new skill needs its entry here when the matching count grows.
int32_t SkillCue(int32_t type, int32_t skill)
{
    static const int16_t kRun[8] = {6050, 6070, 6050, 6010, 6000, 6060, 6060, 6010};
    static const int16_t kBasket[6] = {6050, 6010, 6080, 6070, 6050, 6060};
    static const int16_t kEater[7] = {6050, 6010, 6000, 6070, 6000, 6050, 6040};
    if (type == kGameTypeRun && skill >= 0 && skill < kRunSkillCount)
        return kRun[skill];
    if (type == kGameTypeBasket && skill >= 0 && skill < kBasketSkillCount)
        return kBasket[skill];
    if (type == kGameTypeDidaz && skill >= 0 && skill < kServerSkillNone)
        return kEater[skill];
    return 0;
}

// Facing in the eating race's skill action: the held direction sets the angle.
void FaceEaterSkill(CharacterLogic& lg, CharacterWork& w)
{
    // The first held condition in this order wins, so with both 6 and 9 held the angle is 0 and
    // not 45. The angles 90 and 270 have side 0 and leave the left or right facing as it was.
    static const struct {
        uint32_t condition;
        float angle;
        int8_t side;  // 1 right, -1 left, 0 kept
    } kTurns[8] = {{6, 0.0f, 1}, {9, 45.0f, 1}, {8, 90.0f, 0}, {7, 135.0f, -1},
                   {5, 180.0f, -1}, {2, 225.0f, -1}, {3, 270.0f, 0}, {4, 315.0f, 1}};
    bool held = false;
    for (const auto& turn : kTurns) {
        if (lg.IsInputHeld(turn.condition) == 0)
            continue;
        w.rotation.y = turn.angle;
        if (turn.side > 0)
            w.status |= kStatusFacesRight;
        else if (turn.side < 0)
            w.status &= ~kStatusFacesRight;
        held = true;
        break;
    }
    // The flag is set while a direction is held, except for the shock skill, which turns the
    // character but leaves it at 0.
    w.inputAngleHeld = (held && lg.data->GetParams()->serverSkill != kServerSkillShock) ? 1 : 0;
}

// Drives a skill by its action timer: start-up in the first frame, the effect itself on the firing
// frame, then the clean-up. It serves three action numbers and works out the skill from the game
// type.
void SkillAction(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    const int32_t type = GetGameType();
    if (work == nullptr || (type != kGameTypeRun && type != kGameTypeBasket && type != kGameTypeDidaz))
        return;
    CharacterLogic& lg = *c.GetLogic();
    CharacterWork& w = *work;
    const CharacterParams& params = *lg.data->GetParams();
    const int32_t skill = type == kGameTypeRun ? params.runSkill
                                                : (type == kGameTypeBasket ? params.basketSkill : params.serverSkill);
    const uint16_t t = w.actionTimer;
    if (t <= 1) {
        // The bomb is thrown to the side the character faces, so a held direction has to turn him
        // before the action begins.
        if (type == kGameTypeBasket && skill == kBasketSkillBombThrow)
            TurnToHeldSide(lg, w);
        uint16_t own = kSkillAction;
        if (type == kGameTypeRun && skill == kRunSkillNebaneba)
            own = kRunSkill4Action;
        else if (type == kGameTypeDidaz)
            own = kEaterSkillAction;
        // A skill entered under another action number is first moved to its own, and the start-up
        // is left for the call made under that action. Without the return, the gauge, cut-in and
        // sounds would be handled here as well.
        if (w.action != own) {
            c.SetAction(own);
            return;
        }
        StartUp(c, lg, w, type);
    }
    bool fired = false;
    if (type == kGameTypeDidaz) {
        if (t == 2) {
            FireEater(c, lg, w, skill);
            fired = true;
        }
    } else if (t > 1) {
        // The timer is compared for equality, so the skill fires on the one frame that matches. A
        // start frame of 0 or 1 does not fire, because this part begins at 2. A missing manager or
        // record means nothing happens.
        const game_SkillManager* skills = Skills();
        if (type == kGameTypeRun) {
            const RunSkillRecord* record = skills != nullptr ? skills->GetRunSkill(skill) : nullptr;
            if (record != nullptr && t == record->startFrame) {
                FireRun(c, lg, w, skill, *record);
                fired = true;
            }
        } else {
            const BasketSkillRecord* record = skills != nullptr ? skills->GetBasketSkill(skill) : nullptr;
            if (record != nullptr && t == record->startFrame) {
                FireBasket(c, lg, w, skill, *record);
                fired = true;
            }
        }
    }
    // Setting skillFrames to 0 starts the clock that RunSkillEffect and ServerSkillEffect go by.
    // It comes after the firing, so their frames count from the moment the effect exists.
    if (fired) {
        w.status &= ~kStatusGaugeAnnounced;
        w.skillFrames = 0;
        w.gaugeFullFrames = 0;
        c.RefreshGaugeCapacity();
        if (const int32_t cue = SkillCue(type, skill))
            Live(lg, cue);
    }
    // The action is checked again because the firing may have changed it, as the power skill does.
    // The new action's facing is then left alone.
    if (type == kGameTypeDidaz && c.GetWork() != nullptr && w.action == kEaterSkillAction)
        FaceEaterSkill(lg, w);
}

// The dash shared by the splash and the whirlwind. Both get the afterimage, sound and smoke; skill
// 3 alone goes on to the three splashes, and any other skill gets the dash effect instead.
void SplashAttack(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    CharacterWork& w = *work;
    const int32_t skill = lg.data->GetParams()->runSkill;
    const uint16_t t = w.actionTimer;
    if (t <= 1) {
        if (t == 1) {
            if (skill != 3) {
                EffectAt dash;
                dash.name = "atkdash";
                dash.dx = FacesRight(w) ? -1.0f : 1.0f;
                dash.dz = -0.15f;
                dash.player = Player(lg);
                dash.mirror = FacesRight(w) ? 0 : 1;
                Play(w, dash);
            }
            Se(11);
        }
        // The angle is set straight to the faced side, which ends any turn still under way when
        // the dash begins.
        w.rotation.y = FacesRight(w) ? 0.0f : 180.0f;
        lg.AddBuff(kBuffAfterimage, 20, 17, 255, 0);
    }
    if (t == 16) {
        EffectAt smoke;
        smoke.name = "runsmoke";
        Play(w, smoke);
    }
    const game_SkillManager* skills = Skills();
    const RunSkillRecord* record = skills != nullptr ? skills->GetRunSkill(3) : nullptr;
    // The spacing has to be above 0 because it is the divisor in the remainder below.
    if (GetGameType() != kGameTypeRun || skill != 3 || record == nullptr || record->data16 <= 0)
        return;
    const int32_t step = record->data16;
    const int32_t s = static_cast<int32_t>(t) - record->attackStartFrame;
    // Three splashes, one spacing apart. With a start frame of 10 and a spacing of 8 they come at
    // t = 10, 18 and 26; t = 34 gives s = 24, which is no longer below 3 * 8.
    if (s < 0 || s >= 3 * step || s % step != 0)
        return;
    EffectObjectBase* splash = OnCharacter(lg, w, "splash_f", 0, true);
    // Only the first splash carries the hit and the character effect. The two later ones are for
    // show, so the attack does not strike three times over.
    if (s != 0)
        return;
    if (game_EffectManager* effects = Hub()->GetEffectManager()) {
        // The height is doubled from the table's value, the other two sizes are taken as they are.
        const float size[3] = {record->colSize[0], 2.0f * record->colSize[1], record->colSize[2]};
        effects->ActivateEffectHit(splash, 0, size, record->attackFrame, 3, Player(lg));
    }
    EffectAt chara;
    chara.name = "splash_Chara";
    chara.dx = 0.5f;
    chara.layer = 7;
    chara.player = Player(lg);
    chara.mirror = FacesRight(w) ? 1 : 0;
    Play(w, chara);
}

// Sends out a fan of shots centred on the faced side. It is used both by the skill's firing and
// through the step table, and reads record 5 itself so that it does not depend on the caller's
// skill.
void FiveWayShot(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    const game_SkillManager* skills = Skills();
    const BasketSkillRecord* record = skills != nullptr ? skills->GetBasketSkill(5) : nullptr;
    if (work == nullptr || record == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    CharacterWork& w = *work;
    const bool right = FacesRight(w);
    const float facing = right ? 0.0f : 180.0f;
    const int32_t count = record->data8;
    const float spread = static_cast<float>(record->data16);
    // For 5 shots over 60 degrees the step is 15, so facing right they leave at -30, -15, 0, 15
    // and 30. There is one gap fewer than there are shots, and a single shot gets a step of 0 to
    // avoid dividing by zero.
    const float stepAngle = count > 1 ? spread / static_cast<float>(count - 1) : 0.0f;
    float a = facing - spread / 2.0f;
    char name[40];
    c.MakeBasketSkillName(name);
    // The suffix is cut to the room left after the made name, keeping the last byte for the
    // terminator.
    std::strncat(name, "_p2", sizeof name - std::strlen(name) - 1);
    EffectAt muzzle;
    muzzle.name = name;
    muzzle.dx = right ? 1.6f : -1.6f;
    muzzle.dy = 0.5f;
    muzzle.dz = 0.1f;
    muzzle.player = Player(lg);
    Play(w, muzzle);
    game_StageObjectManager* objects = GetStageObjectManager();
    for (int32_t i = 0; i < count; ++i) {
        const float r = a * std::numbers::pi_v<float> / 180.0f;
        // Angles turn in the ground plane with positive ones towards negative z: 0 gives +x, 90
        // gives -z and 180 gives -x. This is why the left facing can simply start from 180.
        const float d[3] = {std::cos(r), 0.0f, -std::sin(r)};
        // Each shot starts 1.6 out along its own direction and 0.5 up, so the middle one begins at
        // the x and height of the muzzle effect.
        const float at[3] = {w.position.x + 1.6f * d[0], w.position.y + 0.5f, w.position.z + 1.6f * d[2]};
        if (objects != nullptr) {
            FiveWayShotRequest shot;
            shot.size[0] = 2.5f, shot.size[1] = 1.0f, shot.size[2] = record->colSize;
            shot.player = Player(lg);
            // The speed is a tenth of the table's magnification: 5 gives 0.5, split over the axes
            // by the direction, which has length 1.
            for (int k = 0; k < std::ssize(d); ++k)
                shot.velocity[k] = d[k] * (record->magnification / 10.0f);
            shot.angle = a;
            // The persistence value is used here as a scale in ten-thousandths, so 10000 means
            // 1.0. How long the shot lasts comes from attackFrame instead.
            shot.scale = static_cast<float>(record->persistenceFrame) / 10000.0f;
            shot.frames = record->attackFrame;
            shot.level = record->attackLevel;
            shot.skill = 5;
            objects->AddFiveWayShot(at, shot);
        }
        a += stepAngle;
    }
    // One sound for the whole fan, outside the loop so that it is not played once per shot.
    Se(143);
}

}  // namespace

// Enters the behaviours under their action numbers. The table must reach at least index 218, as
// nothing here checks its size.
void InstallSkillBehaviours(gameCharacter::ActionBehaviour* table)
{
    table[kSkillAction] = SkillAction;
    table[kRunSkill4Action] = SkillAction;
    table[kEaterSkillAction] = SkillAction;
    table[kSplashAction] = SplashAttack;
}

// Offers the five-way shot as a step too, so that code outside this file can fire it without going
// through SkillAction.
void InstallSkillSteps(CharacterSteps& steps) { steps.basketFiveWayShot = FiveWayShot; }
