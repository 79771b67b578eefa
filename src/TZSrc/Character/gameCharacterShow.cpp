// The show effects the reactions, the skills and the update call: just-timing feedback, the
// race slipstream, the dodgeball ball clock, the life of the skill effects, the spotlight,
// the barrier and the recovery effect.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/PlayerColours.h"
#include "TZSrc/Character/detail/CharacterReactionKit.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"

using namespace chara_kit;

namespace {

// The just-catch display (event item 10) of the character: an existing one is refreshed, a
// new one starts at the character.
void ShowJustDisplay(const CharacterLogic& logic, const CharacterWork& work, float parameter)
{
    game_EventManager* events = Hub()->GetEventManager();
    if (events == nullptr)
        return;
    // The item is placed at the character's position, copied into a local array that has to
    // outlive the CreateEventItem call below.
    const float at[3] = {work.position.x, work.position.y, work.position.z};
    const int32_t owner = static_cast<int32_t>(logic.playerIndex);
    // The lookup has to come before CreateEventItem, because its answer becomes that call's last
    // argument: 1 when this player's item already exists, 0 when a new one is wanted.
    const bool shown = events->FindEventItem(kEventItemJustCatch, owner) != nullptr;
    if (game_EventBase* item = events->CreateEventItem(kEventItemJustCatch, owner, at, 0, shown ? 1 : 0))
        item->SetAreaParam0(parameter);
}

// Starts an effect attached to the character, dx sideways, 1.0 down and 0.15 along negative z,
// mirrored when the character faces left. It returns null without an effect manager, and the
// callers here ignore the handle, so nothing in this code stops the effect later.
EffectObjectBase* Attached(const CharacterLogic& logic, const CharacterWork& work, const char* name, float dx)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr)
        return nullptr;
    const float offset[3] = {dx, -1.0f, -0.15f};
    EffectPlayRequest request;
    request.name = name;
    request.position = offset;
    request.layer = 5;
    request.player = static_cast<int32_t>(logic.playerIndex);
    request.attach = 1;
    request.mirror = FacesRight(work) ? 0 : 1;
    return effects->PlayEffect(request);
}

}  // namespace

// Picks the feedback by game type, and other types show nothing. The first argument has no
// influence. A non-zero forced value matters in the race alone, where it stands in for the guard
// dash and gives the success display whatever the press count is.
void CharacterLogic::ShowJustTiming(int32_t first, int32_t forced)
{
    (void)first;
    CharacterWork* work = Work();
    if (work == nullptr)
        return;
    switch (GetGameType()) {
    case kGameTypeRun:
        if (!(work->status & kStatusGuardDash) && forced == 0)
            return;
        // Fewer than six guard presses counts as well timed: 5 presses give the success effect,
        // the afterimage and the event item, while 6 give just the plain effect below.
        if (work->guardPressCount < 6 || forced != 0) {
            Attached(*this, *work, "just_success", 0.0f);
            AddBuff(kBuffAfterimage, 30, 17, 255, 0);
            ShowJustDisplay(*this, *work, 1.5f);
        } else {
            // This branch is reached with forced at 0, so the sideways offset handed over is 0.0.
            Attached(*this, *work, "just_normal", static_cast<float>(forced));
        }
        break;
    case kGameTypeRedorore:
        Attached(*this, *work, "just_success", 0.0f);
        AddDebuff(kDebuffHitTint, 12, 22, 0);
        ShowJustDisplay(*this, *work, 1.2f);
        break;
    case kGameTypeBasket:
        Attached(*this, *work, "just_success", 0.0f);
        ShowJustDisplay(*this, *work, 2.7f);
        break;
    default: break;
    }
}

// ---- The race slipstream ------------------------------------------------------------------

namespace {


const gameCharacterManager* Characters() { return Hub()->GetCharacterManager(); }

// The smallest x gap to a runner ahead on the same side and nearly the same line; -1 none.
float LeaderGap(const CharacterLogic& logic, const CharacterWork& work)
{
    const gameCharacterManager* manager = Characters();
    // -1 doubles as "no leader yet", which is why the comparison further down accepts any gap
    // while best is negative.
    float best = -1.0f;
    if (manager == nullptr)
        return best;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        if (i == static_cast<int32_t>(logic.playerIndex) || !GetGameState()->IsMatchPlayerPresent(i))
            continue;
        const gameCharacter* other = manager->GetCharacter(i);
        const CharacterWork* ow = other != nullptr ? other->GetWork() : nullptr;
        if (ow == nullptr || FacesRight(*ow) != FacesRight(work))
            continue;
        // A runner ahead has the larger x, so dx is negative for him. With this character at x 10
        // and the other at 12, dx is -2 and the gap is 2. Runners less than 0.5 ahead, or more
        // than 0.75 away in z, do not count.
        const float dx = work.position.x - ow->position.x;
        const float dz = work.position.z - ow->position.z;
        if (dx > -0.5f || dz > 0.75f || dz < -0.75f)
            continue;
        if (best < 0.0f || -dx < best)
            best = -dx;
    }
    // A leader 100 or more ahead is treated as none, so callers need to test just the sign: 99.5
    // is returned as it is, 100 becomes -1.
    return best >= 100.0f ? -1.0f : best;
}

// Builds up a counter while a leader is in reach and lets it run down otherwise; the buff is
// renewed on each call that raises the counter to the wait length or beyond. The running-down part
// means a short loss of the leader does not cost the whole build-up.
void Slipstream(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr || GetGameType() != kGameTypeRun)
        return;
    CharacterLogic& lg = *c.GetLogic();
    // Any action other than running throws the build-up away at once, unlike losing the leader,
    // which lowers it by one per call.
    if (work->action != kActionRun) {
        work->slipCounter = 0;
        return;
    }
    const float gap = LeaderGap(lg, *work);
    // The gap is recorded before the counter is touched, and -1 is stored too when nobody is
    // ahead, so the record does not keep an old distance.
    if (PlayerHitHistory::Record* history = History(lg))
        history->slipstreamDistance = gap;
    const CharacterParams& params = *lg.data->GetParams();
    const int32_t wait = params.slipStreamWaitFrame;
    if (gap >= 0.0f) {
        ++work->slipCounter;
        // With a wait of 30, the buff is first given on the 30th call in a row behind a leader and
        // given again on each further one. Once the leader is lost it is no longer renewed and
        // lives on what is left of its slipStreamFrame + 2.
        if (work->slipCounter >= wait) {
            lg.AddBuff(kBuffSlipstream, params.slipStreamFrame + 2, 0, 0, 0);
            // The cap at twice the wait limits how long the build-up can outlast the leader. With
            // a wait of 30 the counter stops at 60. It also keeps the 16-bit counter from climbing
            // without end during a long chase.
            if (work->slipCounter > 2 * wait)
                work->slipCounter = static_cast<uint16_t>(2 * wait);
            // The cue goes out one step below the cap, at 59 for a wait of 30. A counter resting
            // at 60 goes to 61 and back to 60, so the cue is not repeated unless the counter has
            // first dropped below 59.
            if (2 * wait == work->slipCounter + 1)
                Live(lg, 5110);
        }
    } else if (work->slipCounter > 0) {
        --work->slipCounter;
    }
    // The effect follows the buff and not the counter, so it goes on after the leader is lost for
    // as long as the buff exists. It is started anew at elapsed 1, 61, 121 and so on.
    const CharacterBuffEntry* buff = lg.data->FindBuff(kBuffSlipstream);
    if (buff != nullptr && buff->elapsed % 60 == 1) {
        if (game_EffectManager* effects = Hub()->GetEffectManager()) {
            const float offset[3] = {0.0f, 0.0f, -0.15f};
            EffectPlayRequest request;
            request.name = "slipstream";
            request.position = offset;
            request.layer = 7;
            request.player = static_cast<int32_t>(lg.playerIndex);
            request.attach = 1;
            request.mirror = FacesRight(*work) ? 0 : 1;
            effects->PlayEffect(request);
        }
    }
}

// ---- The dodgeball ball clock -----------------------------------------------------------------

void BallClock(gameCharacter& c)
{
    // The clock runs only in the dodgeball game, unpaused, while an ordinary ball is held. In the
    // other cases it is left as it stands, neither counted down nor refilled.
    CharacterWork* work = c.GetWork();
    if (work == nullptr || GetGameType() != kGameTypeRedorore || (work->status & kStatusSpecialBall) ||
        Hub()->IsPaused() || !(work->status & kStatusHolding))
        return;
    CharacterLogic& lg = *c.GetLogic();
    const int32_t limit = lg.data->GetParams()->dodgeBallClockViolation;
    const uint16_t a = work->action;
    if (a == kActionItemCharge || a == kActionItemChargeAir || a == kActionDodgeAimedThrow || a == kActionDodgeThrowAir) {
        // Charging, aiming or throwing refills the clock, so the ball cannot be taken away in the
        // middle of a throw. A negative limit is raised to 0 first, since the cast to 16 bits
        // would turn it into a very large count.
        work->ballClock = static_cast<uint16_t>(limit > 0 ? limit : 0);
        return;
    }
    // The count and the test share one call: a clock at 1 drops to 0 and the ball leaves at once.
    // A clock that is already 0 releases it too.
    if (work->ballClock > 0)
        --work->ballClock;
    if (work->ballClock > 0)
        return;
    const float h = FacesRight(*work) ? 1.0f : -1.0f;
    // The ball leaves 0.05 faster than the character moves, so that it gets clear of a running
    // holder. At speed 0.1 facing left the x velocity is -0.15.
    const float velocity[3] = {h * (work->speed + 0.05f), 0.0f, 0.0f};
    lg.LaunchHeldBall(28, velocity, 0, 0.6f);
    if (MainGameSequenceManager* sequence = Hub()->GetSequenceManager())
        sequence->NotifyBallClockViolation(static_cast<int32_t>(lg.playerIndex));
}

// ---- The race skill effect's life ----------------------------------------------------------------

void RunSkillEffect(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    const game_SkillManager* skills = Hub()->GetSkillManager();
    if (work == nullptr || skills == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const int32_t number = lg.data->GetParams()->runSkill;
    const RunSkillRecord* record = skills->GetRunSkill(number);
    // Skill 3 is left out because SplashAttack activates its hit itself, on the timer of its
    // action.
    if (record == nullptr || number == 3)
        return;
    // d is the number of frames the hit is given, a is the value of skillFrames at which it
    // starts. SkillAction sets skillFrames to 0 when the skill fires, so both count from the
    // firing frame.
    const int32_t d = record->attackFrame;
    const int32_t a = record->attackStartFrame;
    game_EffectManager* effects = Hub()->GetEffectManager();
    // Skill 7 had its hit activated when it was fired in FireRun, so here it needs just its marks
    // cleared, its particles and its end.
    if (number == 7) {
        // The whirlwind strikes the other players again and again: their struck marks are
        // cleared every frame.
        EffectHandle* hit = effects != nullptr && work->effectHandles[12] != nullptr
                                ? effects->FindHitEffectOf(work->effectHandles[12])
                                : nullptr;
        if (hit != nullptr) {
            // One bit is collected for each player except the owner, whose own mark is left as it
            // is.
            uint32_t others = 0;
            for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
                if (p != static_cast<int32_t>(lg.playerIndex))
                    others |= 1u << (EffectHandle::kStruckMarkBit + p);
            }
            hit->ClearFlags(others);
        }
        // Particles appear at skillFrames 1, 6, 11 and so on, at the whirlwind's present position
        // when it can be read. The array is declared outside the condition because the request
        // keeps a pointer to it until Play.
        if (work->skillFrames % 5 == 1) {
            EffectAt e;
            e.name = "tornado_ptc1";
            e.player = static_cast<int32_t>(lg.playerIndex);
            float at[3];
            if (effects != nullptr && work->effectHandles[12] != nullptr &&
                effects->GetEffectPosition(work->effectHandles[12], at))
                e.at = at;
            Play(*work, e);
        }
        // The slot is let go on the first frame past d. Dropping the handle does not stop the
        // effect here, it just ends this skill's hold on slot 12.
        if (work->skillFrames > d) {
            work->effectHandles[12] = nullptr;
            work->skillFrames = 0;
        }
        return;
    }
    if (d <= 0)
        return;
    // The hit starts on frame a, and on the next one the slot is released and the invincibility
    // ends. With a = 10 and d = 20, frame 10 starts the hit and frame 11 lets go, the length
    // having already been handed over with the activation.
    if (work->skillFrames == a) {
        const float* size = record->colSize;
        // Three equal sizes select mode 2, anything else mode 0: {1.25, 1.25, 1.25} gives 2 and
        // {2, 1, 2} gives 0. The comparison is exact.
        const int32_t mode = (size[0] == size[1] && size[1] == size[2]) ? 2 : 0;
        if (effects != nullptr)
            effects->ActivateEffectHit(work->effectHandles[12], mode, size, d, number,
                                       static_cast<int32_t>(lg.playerIndex));
    } else if (work->skillFrames > a) {
        work->effectHandles[12] = nullptr;
        work->skillFrames = 0;
        work->status &= ~kStatusInvincible;
    }
}

// The "dara" fields of server skill 4: four timed records and the main record (the last),
// each living 420 frames (its hit from frame 29) and then fading for 60.
constexpr int32_t kDaraSkill = 4;
// The main record has the last index. New fields start in the records below it, and
// ShowServerSkillField moves the oldest one up here when another is cast.
constexpr int32_t kDaraMain = CharacterWork::kServerSkillRecords - 1;
constexpr uint16_t kDaraLife = 420;
constexpr uint16_t kDaraHitFrame = 29;
// FadeServerSkillRecord clears the record once the fade count reaches this, which is timer 480
// when counted from the field's start.
constexpr int32_t kDaraFadeFrames = 60;

// Whether the field's effect has struck any player (its struck marks).
bool HasStruckAnyone(game_EffectManager& effects, EffectObjectBase* effect)
{
    // Before the hit is activated there may be no hit effect to find, and that counts as nobody
    // struck.
    const EffectHandle* hit = effects.FindHitEffectOf(effect);
    return hit != nullptr && (hit->GetFlags() & (0xfu << EffectHandle::kStruckMarkBit)) != 0;
}

// Moves one field on by a frame. The timer alone holds its phase: up to 420 it lives, from 421 it
// fades. A record without a first effect is empty and its timer stands still.
void AdvanceDara(CharacterLogic& lg, CharacterServerSkillRecord& record)
{
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (effects == nullptr || record.effects[0] == nullptr)
        return;
    ++record.timer;
    if (record.timer > kDaraLife) {
        // The fade's first frame is t = 1, when the end effect starts.
        lg.FadeServerSkillRecord(record, record.timer - kDaraLife);
    } else if (record.timer == kDaraHitFrame) {
        const float size[3] = {1.25f, 1.25f, 1.25f};
        effects->ActivateEffectHit(record.effects[0], 2, size, kDaraLife, kDaraSkill,
                                   static_cast<int32_t>(lg.playerIndex));
        effects->SetEffectDrawParam(record.effects[0], 0, 0, static_cast<int32_t>(1u << 31));
    } else if (HasStruckAnyone(*effects, record.effects[0])) {
        // A field that caught someone ends: it starts fading on the next frame.
        record.timer = kDaraLife;
    }
}

// The eating race's server skills 4 (the fields' life) and 5 (a short hit, then the slot is
// free).
void ServerSkillEffect(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr)
        return;
    const int32_t skill = c.GetLogic()->data->GetParams()->serverSkill;
    if (skill == kDaraSkill) {
        // The main record is advanced with the others, since the field moved into it still has to
        // be faded out and cleared.
        for (CharacterServerSkillRecord& record : work->serverSkillRecords)
            AdvanceDara(*c.GetLogic(), record);
        return;
    }
    if (skill != 5)
        return;
    // The hit gets a length of 10 on frame 6, and the slot is freed on frame 11. The effect itself
    // was put in slot 12 when the skill fired.
    if (work->skillFrames == 6) {
        if (game_EffectManager* effects = Hub()->GetEffectManager()) {
            const float size[3] = {2.0f, 2.0f, 2.0f};
            effects->ActivateEffectHit(work->effectHandles[12], 2, size, 10, 5,
                                       static_cast<int32_t>(c.GetPlayerIndex()));
        }
    } else if (work->skillFrames > 10) {
        work->effectHandles[12] = nullptr;
        work->skillFrames = 0;
    }
}

// Lights the whole set once. Slot 2 tells whether it is already lit, so it has to be emptied
// before the lights can be started again.
void Spotlight(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr || work->effectHandles[2] != nullptr)
        return;
    // Plays one effect at a fixed point, without attaching it to the character, and keeps its
    // handle in the given slot, overwriting what was there.
    auto screen = [&](const char* name, float x, float y, int32_t layer, int32_t slot) {
        const float point[3] = {x, y, 0.0f};
        EffectPlayRequest request;
        request.name = name;
        request.position = point;
        request.layer = layer;
        request.player = static_cast<int32_t>(c.GetPlayerIndex());
        work->effectHandles[slot] = effects->PlayEffect(request);
    };
    screen("spotlight", 0.0f, -1.5f, 6, 3);
    screen("spaudience", 640.0f, 615.0f, 6, 2);
    static const char* const kLeft[4] = {"laserlightL1", "laserlightL2", "laserlightL3", "laserlightL4"};
    static const char* const kRight[4] = {"laserlightR1", "laserlightR2", "laserlightR3", "laserlightR4"};
    // The left lasers take slots 4 to 7 and the right ones 8 to 11. A fifth pair would run into
    // slot 8 and into slot 12, which holds the skill effect.
    for (int32_t i = 0; i < std::ssize(kLeft); ++i) {
        screen(kLeft[i], 0.0f, 615.0f, 6, 4 + i);
        screen(kRight[i], 1280.0f, 615.0f, 6, 8 + i);
    }
    if (game_SoundManager* sound = Hub()->GetSoundManager()) {
        sound->FadeSoundSlot(5, 0, 8);
        sound->FadeSubBgm(100, 8);
    }
}

// Shows the barrier for as long as its buff exists: short effects again and again, one lasting
// effect in slot 20, and a sound channel reserved on each call.
void BarrierEffect(gameCharacter& c)
{
    CharacterWork* work = c.GetWork();
    if (work == nullptr)
        return;
    CharacterLogic& lg = *c.GetLogic();
    const CharacterBuffEntry* barrier = lg.data->FindBuff(kBuffShield);
    if (barrier == nullptr)
        return;
    // Started at elapsed 1, 11, 21 and so on. The mirroring is the reverse of the attached effects
    // above: this one is flipped when the character faces right.
    if (barrier->elapsed % 10 == 1) {
        EffectAt e;
        e.name = "ssk_sbari";
        e.mirror = FacesRight(*work) ? 1 : 0;
        Play(*work, e);
    }
    // An empty slot 20 means the lasting effect is not running, so it and its sound start once and
    // not on every call.
    if (work->effectHandles[20] == nullptr) {
        char name[48] = "ssk_ba_s_";
        // The prefix is 9 characters long, so at most 38 of the code are appended and the
        // terminator still fits in the 48 bytes. Without a character entry the bare prefix is
        // used.
        if (lg.charaEntry != nullptr)
            std::strncat(name, lg.charaEntry->code, sizeof name - std::strlen(name) - 1);
        EffectAt e;
        e.name = name;
        e.layer = 5;
        e.player = static_cast<int32_t>(lg.playerIndex);
        work->effectHandles[20] = Play(*work, e);
        Se(131);
    }
    ReserveSoundChannel(132);
}

}  // namespace

// The functions above are local to the file, so this table is how the rest of the program reaches
// them. It has to be filled before any of these steps is called.
void InstallShowSteps(CharacterSteps& steps)
{
    steps.slipstream = Slipstream;
    steps.ballClock = BallClock;
    steps.runSkillEffect = RunSkillEffect;
    steps.serverSkillEffect = ServerSkillEffect;
    steps.startSpotlight = Spotlight;
    steps.showBarrierEffect = BarrierEffect;
}

void CharacterLogic::ShowRecoveryEffect()
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr)
        return;
    // Two effects are attached at z offsets on either side of the character's own depth, -0.05 and
    // 0.2, so that the character stands between them.
    for (const auto& [name, z] : {std::pair<const char*, float>{"recovery_st2", -0.05f}, {"recovery_st_b", 0.2f}}) {
        const float offset[3] = {0.0f, 0.0f, z};
        EffectPlayRequest request;
        request.name = name;
        request.position = offset;
        request.layer = 7;
        request.player = static_cast<int32_t>(playerIndex);
        request.attach = 1;
        request.mirror = FacesRight(*work) ? 0 : 1;
        effects->PlayEffect(request);
    }
    Se(40);
}

// ---- The eating race's "dara" field -----------------------------------------------------------

void CharacterLogic::ShowServerSkillField()
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr)
        return;
    CharacterServerSkillRecord* records = work->serverSkillRecords;
    // The oldest running field goes to the main record and fades out from where it stands;
    // a field the main record still held ends at once.
    int32_t oldest = -1;
    // The largest timer marks the oldest field, and on a tie the lower index is kept. The main
    // record is outside the search. With no field running, the new one takes record 0.
    for (int32_t i = 0; i < kDaraMain; ++i) {
        if (records[i].effects[0] != nullptr && (oldest < 0 || records[i].timer > records[oldest].timer))
            oldest = i;
    }
    int32_t freed = 0;
    if (oldest >= 0) {
        CharacterServerSkillRecord& main = records[kDaraMain];
        // The loop goes by reference so that the record's own pointers are cleared. Slot 12 is
        // compared before that, while the old pointer is still known.
        for (EffectObjectBase*& effect : main.effects) {
            if (effect != nullptr)
                effects->StopEffect(effect);
            if (work->effectHandles[12] == effect)
                work->effectHandles[12] = nullptr;
            effect = nullptr;
        }
        // The timer is raised to 420 so that the next advance makes it 421 and the fade begins
        // with t = 1. A field already fading, say at 450, keeps its timer and goes on from t = 30.
        main = records[oldest];
        if (main.timer < kDaraLife)
            main.timer = kDaraLife;
        // The source is emptied after the copy, otherwise two records would hold the same effects
        // and each would stop them.
        records[oldest] = CharacterServerSkillRecord{};
        freed = oldest;
    }
    CharacterServerSkillRecord& field = records[freed];
    EffectAt e;
    e.name = "ssk_dara3D";
    e.player = static_cast<int32_t>(playerIndex);
    field.effects[0] = Play(*work, e);
    e.name = "ssk_dara3De";
    e.colour = kPlayerThirdColours[playerIndex & 3u];
    field.effects[1] = Play(*work, e);
    field.timer = 0;
    // The skill step runs the fields' life while slot 12 is in use; the new field's effect
    // keeps it in use (a live effect, never a bare mark the slot's stop would reach).
    if (field.effects[0] != nullptr)
        work->effectHandles[12] = field.effects[0];
    Se(153);
}

void CharacterLogic::FadeServerSkillRecord(CharacterServerSkillRecord& record, int32_t t)
{
    CharacterWork* work = Work();
    game_EffectManager* effects = Hub()->GetEffectManager();
    if (work == nullptr || effects == nullptr)
        return;
    // The end effect is started once, where the field stands and in its colour. The character's
    // position is filled in beforehand in case the field's cannot be read.
    if (t == 1 && record.effects[0] != nullptr) {
        float at[3] = {work->position.x, work->position.y, work->position.z};
        effects->GetEffectPosition(record.effects[0], at);
        EffectPlayRequest request;
        request.name = "ssk_dara_end";
        request.position = at;
        request.player = static_cast<int32_t>(playerIndex);
        request.colour0 = effects->GetEffectColour(record.effects[0]);
        record.effects[2] = effects->PlayEffect(request);
    }
    if (t >= kDaraFadeFrames) {
        for (EffectObjectBase* effect : record.effects) {
            if (effect == nullptr)
                continue;
            effects->StopEffect(effect);
            // The skill slot lets go of a field it pointed at: the next live field holds it,
            // or it is free once none is left.
            if (work->effectHandles[12] == effect)
                work->effectHandles[12] = nullptr;
        }
        // The record is emptied before the search below, so that its stopped effect cannot be
        // picked for slot 12 again.
        record = CharacterServerSkillRecord{};
        if (work->effectHandles[12] == nullptr) {
            for (const CharacterServerSkillRecord& other : work->serverSkillRecords) {
                if (other.effects[0] != nullptr) {
                    work->effectHandles[12] = other.effects[0];
                    break;
                }
            }
            // With no field left, the skill's frame count goes back to 0 together with the slot.
            if (work->effectHandles[12] == nullptr)
                work->skillFrames = 0;
        }
        return;
    }
    // The end effect fades over 30 frames in integer steps: t = 1 gives 255 - 8 = 247, t = 15
    // gives 128, t = 30 gives 0. From then on it is held at 0 until the record is cleared at 60.
    if (record.effects[2] != nullptr)
        effects->SetEffectAlpha(record.effects[2], t <= 30 ? 255 - (t * 17) / 2 : 0);
    // The field's own two effects fade twice as fast, 17 a frame: 238 at t = 1 and 0 at t = 15.
    // After that they stay at 0, so no further calls are needed.
    if (t <= 15) {
        const int32_t alpha = std::max(0, 255 - 17 * t);
        for (int32_t i = 0; i < 2; ++i) {
            if (record.effects[i] != nullptr)
                effects->SetEffectAlpha(record.effects[i], alpha);
        }
    }
}
