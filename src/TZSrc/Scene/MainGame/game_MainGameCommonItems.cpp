// The hub's effect, item, basketball and stage services, and the rule queries over the
// sequence. Effects are named by the handle PlayEffect gave: a service first asks the effect
// manager whether the handle still names an active effect and does nothing when it does not,
// so a caller that kept a handle past its effect's end changes nothing.
#include <cstring>

#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageObjectSet.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"

namespace {

// The motion forms of the effect manager.
enum MotionForm : int32_t { kMotionFirst = 1, kMotionSecond = 2, kMotionThird = 3, kMotionFourth = 4 };
// The dodgeball drop of the basket rule: launch kind, direction, speed word.
constexpr int32_t kDropLaunchKind = 29;
// Points straight down with a length of 0.2, not 1, and DropBasketball hands it to Launch without
// normalising it.
constexpr float kDropDirection[3] = {0.0f, -0.2f, 0.0f};
constexpr int32_t kDropSpeed = 2;
// A shot target below this height is raised to kShotFloor, so the ball never aims into the floor.
constexpr float kShotMinHeight = 0.001f;
constexpr float kShotFloor = 0.1f;
// The shot orbit: event item kind, its image, its colour by the ball's shot state 0..3.
constexpr int32_t kOrbitOwner = 4;   // the neutral record's index, shared by items
// Attached to the marker at slot 0 by ShowShootOrbit each time it creates one.
constexpr const char* kOrbitImage = "shoot_orbit.hip";
// Indexed directly by the shot state, so the 0 to 3 range test in ShowShootOrbit must change
// together with the number of entries here.
constexpr uint32_t kOrbitColours[] = {0xFF7FEA00u, 0xFF0097FFu, 0xFFFFD000u, 0xFFFF3D52u};
// The voice a player gives on receiving a lottery item.
constexpr const char* kLotteryVoice = "032";
// The race's last section (a one-lap race's final stretch).
constexpr int32_t kRunLastSection = 4;
// The dodgeball round index the sequence gives when no round follows.
constexpr int32_t kNoFurtherRound = 255;

// Turns a caller's handle into an effect that may be used now. A null manager, a null handle and a
// handle the manager no longer finds all give null, so the services need a single test.
EffectObjectBase* Active(game_EffectManager* effects, EffectObjectBase* handle)
{
    return effects != nullptr && handle != nullptr ? effects->FindActiveEffect(handle) : nullptr;
}

// The free functions below have no hub object of their own and reach the manager through the
// singleton, so the hub must exist before one of them is called. The member functions use
// effectManager directly.
game_EffectManager* Effects() { return game_MainGameCommon::GetInstance()->GetEffectManager(); }

// Folds a missing manager and an unknown id into the same null, which lets the item services make
// one check.
gameItem* FindItem(game_ItemManager* items, int32_t id) { return items != nullptr ? items->FindItemById(id) : nullptr; }

// Does not look at the game type. BasketballAction and ShowShootOrbit test it first, while the
// shoot and drop services go by whether the sequence has a ball.
gameItem* BasketBall(MainGameSequenceManager* sequence)
{
    return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
}

} // namespace

// ---- Effects -------------------------------------------------------------------------------

EffectObjectBase* PlayEffect(const char* name, const float position[3], int32_t mirror, int32_t wordB, int32_t wordC,
                             int32_t type, int32_t follow, float scale, int32_t owner)
{
    game_EffectManager* effects = Effects();
    // A null result means that nothing was spawned. The caller may still pass it on to the effect
    // services, since Active turns a null handle away.
    if (effects == nullptr || name == nullptr)
        return nullptr;
    EffectSpawnRequest request;
    request.name = name;
    request.position = position;
    request.mirror = mirror;
    request.wordB = wordB;
    request.wordC = wordC;
    request.type = type;
    request.follow = follow;
    request.scale = scale;
    request.owner = owner;
    // The pointer given back is the handle that the other effect services take. It has to be
    // checked again on each use, because the effect can end while the caller still holds it.
    return effects->SpawnEffect(request);
}

void ChangeEffectAnim(EffectObjectBase* handle, const char* animation, int32_t flag)
{
    // Effects() can be used a second time without a null test, because Active gives a non-null
    // effect only when the manager was there. The same reasoning covers the free functions that
    // follow.
    if (EffectObjectBase* effect = Active(Effects(), handle))
        Effects()->ChangeEffectAnim(effect, animation, flag);
}

void StopEffect(EffectObjectBase* handle)
{
    if (EffectObjectBase* effect = Active(Effects(), handle))
        Effects()->StopEffect(effect);
}

void SetEffectDrawParam(EffectObjectBase* handle, int32_t word0, int32_t word1, int32_t flag)
{
    if (EffectObjectBase* effect = Active(Effects(), handle))
        Effects()->SetEffectDrawParam(effect, word0, word1, flag);
}

void SetEffectFloatParam(EffectObjectBase* handle, float value)
{
    if (EffectObjectBase* effect = Active(Effects(), handle))
        Effects()->SetEffectFloatParam(effect, value);
}

void SetEffectAngle(EffectObjectBase* handle, float degrees)
{
    // Writes caller float 0, the same index SetEffectParamFloat uses, so the two services address
    // one slot and should not be given separate meanings on the same effect.
    if (EffectObjectBase* effect = Active(Effects(), handle))
        Effects()->SetEffectCallerFloat(effect, 0, degrees);
}

int32_t game_MainGameCommon::PlayParticleById(int32_t index, const float position[3], int32_t flagA, int32_t,
                                              int32_t, int32_t, int32_t flagB)
{
    // An index past every bank names nothing: no effect rather than the template path.
    const char* name = index >= 0 ? GetParticleName(static_cast<uint32_t>(index)) : nullptr;
    // The position is read only once a name was found. A negative index was stopped before the
    // cast to unsigned, where -1 would have turned into 4294967295.
    if (name != nullptr)
        CreateParticleEffect(name, position[0], position[1], position[2], flagA, static_cast<uint32_t>(flagB), nullptr);
    // The result is 0 whether or not a particle was created, so it is neither a handle nor a sign
    // of success. The unnamed parameters have no influence.
    return 0;
}

// Copies the request into the first unused slot and returns 1, or returns 0 when every slot is
// taken. Slots are reused as they come free, so a later request can sit in front of an earlier
// one; slot order is not call order.
int32_t game_MainGameCommon::QueueEffect(const char* name, const float position[3], const int32_t params[8])
{
    for (QueuedEffect& queued : queuedEffects) {
        if (queued.used)
            continue;
        // Clears what the previous user of the slot left behind. The copy below stops one byte
        // short of the buffer and writes no terminator for a long name, so it depends on the zero
        // this reset leaves in the last byte. A null name stays an empty string.
        queued = QueuedEffect{};
        if (name != nullptr)
            std::strncpy(queued.name, name, sizeof queued.name - 1);
        // Both copy sizes come from the slot's own arrays, so the caller's position and params
        // must be at least that long. Neither pointer may be null.
        std::memcpy(queued.position, position, sizeof queued.position);
        std::memcpy(queued.params, params, sizeof queued.params);
        // Takes the slot out of the search above; until this is set, the next call would pick the
        // same slot and overwrite the request.
        queued.used = true;
        return 1;
    }
    // A full queue drops the request and leaves the queued ones as they are.
    return 0;
}

void game_MainGameCommon::StopEffectMotion(EffectObjectBase* handle)
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->StopEffectMotion(effect);
}

// An ended effect reads as 0, which a caller cannot tell apart from a live effect whose word is 0.
int32_t game_MainGameCommon::GetEffectParamWord(EffectObjectBase* handle)
{
    EffectObjectBase* effect = Active(effectManager, handle);
    return effect != nullptr ? effectManager->GetEffectParamWord(effect) : 0;
}

void game_MainGameCommon::FlipEffect(EffectObjectBase* handle)
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->FlipEffect(effect);
}

namespace {

// Fills the fields that all motion forms share. The duration, wordA, wordB and switch2 keep the
// defaults of EffectMotionRequest until the calling service sets the ones its form needs.
EffectMotionRequest Motion(int32_t form, int32_t kind, const float point[3], float speed, const void* follow)
{
    EffectMotionRequest motion;
    motion.form = form;
    motion.kind = kind;
    // Copies the point by the size of the request's own array, so the caller's point must not be
    // null.
    std::memcpy(motion.point, point, sizeof motion.point);
    motion.speed = speed;
    motion.follow = follow;
    return motion;
}

} // namespace

// Starts a first-form motion that carries a duration and leaves both words at their defaults.
void game_MainGameCommon::SetEffectMotion(EffectObjectBase* handle, int32_t kind, const float point[3], float speed,
                                          int32_t duration, const void* follow)
{
    EffectObjectBase* effect = Active(effectManager, handle);
    // Leaves before the request is built, so for an ended effect the point is not even read.
    if (effect == nullptr)
        return;
    EffectMotionRequest motion = Motion(kMotionFirst, kind, point, speed, follow);
    motion.duration = duration;
    effectManager->SetEffectMotion(effect, motion);
}

// Uses the same form as SetEffectMotion but passes two words in place of the duration, which stays
// at its default.
void game_MainGameCommon::SetEffectMotionTimed(EffectObjectBase* handle, int32_t kind, const float point[3],
                                               float speed, int32_t wordA, const void* follow, int32_t wordB)
{
    EffectObjectBase* effect = Active(effectManager, handle);
    if (effect == nullptr)
        return;
    EffectMotionRequest motion = Motion(kMotionFirst, kind, point, speed, follow);
    motion.wordA = wordA;
    motion.wordB = wordB;
    // Set by this service alone among the motion services here. As the form is the same as in
    // SetEffectMotion, the form number by itself does not tell the two requests apart.
    motion.switch2 = 1;
    effectManager->SetEffectMotion(effect, motion);
}

void game_MainGameCommon::SetEffectMotionB(EffectObjectBase* handle, int32_t kind, const float point[3], float speed,
                                           int32_t, int32_t word, const void* follow)
{
    // Kinds 0, 1 and 3 pass through and all others become 2, so 7 and -1 both arrive as 2. The
    // unnamed integer after the speed is ignored.
    SetWordMotion(handle, kMotionSecond, kind == 0 || kind == 1 || kind == 3 ? kind : 2, point, speed, word, follow);
}

void game_MainGameCommon::SetEffectMotionC(EffectObjectBase* handle, int32_t kind, const float point[3], float speed,
                                           int32_t, int32_t word, const void* follow)
{
    // Narrower than the second form: only 0 and 1 pass through, so kind 3 becomes 2 here although
    // SetEffectMotionB keeps it.
    SetWordMotion(handle, kMotionThird, kind == 0 || kind == 1 ? kind : 2, point, speed, word, follow);
}

void game_MainGameCommon::SetEffectMotionD(EffectObjectBase* handle, int32_t kind, const float point[3], float speed,
                                           int32_t word, const void* follow)
{
    // The fourth form passes the kind on unchanged, with no folding to 2; the caller is answerable
    // for its range.
    SetWordMotion(handle, kMotionFourth, kind, point, speed, word, follow);
}

// Common end of the second, third and fourth forms. The kind must already be folded by the caller,
// since it goes into the request as given, and the single word travels in wordA.
void game_MainGameCommon::SetWordMotion(EffectObjectBase* handle, int32_t form, int32_t kind, const float point[3],
                                        float speed, int32_t word, const void* follow)
{
    EffectObjectBase* effect = Active(effectManager, handle);
    if (effect == nullptr)
        return;
    EffectMotionRequest motion = Motion(form, kind, point, speed, follow);
    motion.wordA = word;
    effectManager->SetEffectMotion(effect, motion);
}

void game_MainGameCommon::SetEffectSwitch(EffectObjectBase* handle, int32_t flag)
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectSwitch(effect, flag);
}

void game_MainGameCommon::SetEffectVector(EffectObjectBase* handle, const float vector[3])
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectVector(effect, vector);
}

void game_MainGameCommon::SetEffectParamInt(EffectObjectBase* handle, int32_t value)
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectParamInt(effect, value);
}

void game_MainGameCommon::SetEffectFacing(EffectObjectBase* handle, int32_t flag)
{
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectFacing(effect, flag);
}

void game_MainGameCommon::SetEffectParamFloat(EffectObjectBase* handle, float value)
{
    // Index 0 of the caller floats, shared with SetEffectAngle.
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectCallerFloat(effect, 0, value);
}

void game_MainGameCommon::SetEffectParamFloat2(EffectObjectBase* handle, float value)
{
    // Index 2, not 1: the index follows the slot in the effect and not the number in the method's
    // name.
    if (EffectObjectBase* effect = Active(effectManager, handle))
        effectManager->SetEffectCallerFloat(effect, 2, value);
}

// ---- Items ----------------------------------------------------------------------------------

void SpawnItem(int32_t id, int32_t kind, const float position[3], const float direction[3], int32_t speed,
               int32_t flags, int32_t inFlight, int32_t keepHolder)
{
    // Creates nothing: the id must name an item that already exists, such as one CreateItem
    // returned, and Launch then sends that item off. An unknown id is ignored.
    if (gameItem* item = FindItem(game_MainGameCommon::GetInstance()->GetItemManager(), id))
        item->Launch(kind, position, direction, speed, flags, inFlight, keepHolder);
}

int32_t game_MainGameCommon::CreateItem(int32_t kind, int32_t extra)
{
    // Without a manager the answer is -1. The item services look each id up again, so a caller may
    // pass the result on unchecked.
    return itemManager != nullptr ? itemManager->SpawnItemOfKind(kind, extra) : -1;
}

bool game_MainGameCommon::IsBallItem(int32_t id) const
{
    const gameItem* item = FindItem(itemManager, id);
    return item != nullptr && IsBallKind(item->GetKind());
}

int32_t game_MainGameCommon::GetItemKind(int32_t id) const
{
    const gameItem* item = FindItem(itemManager, id);
    // 0 also stands for an id that names no item, so it should not be read as proof that the item
    // exists.
    return item != nullptr ? item->GetKind() : 0;
}

// The result says whether the item was found. It tells nothing about what the image change itself
// did.
bool game_MainGameCommon::SetItemAirImage(int32_t player, int32_t id)
{
    gameItem* item = FindItem(itemManager, id);
    if (item == nullptr)
        return false;
    item->ChangeToAirImage(player);
    return true;
}

bool game_MainGameCommon::AnyPlayerHoldsItemKind(int32_t kind) const
{
    if (characterManager == nullptr)
        return false;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        const gameCharacter* character = characterManager->GetCharacter(player);
        // Goes from the player to the held item by id, so a player whose id finds no item counts
        // as holding nothing.
        const gameItem* held = character != nullptr ? FindItem(itemManager, character->GetHoldItemID()) : nullptr;
        if (held != nullptr && held->GetKind() == kind)
            return true;
    }
    return false;
}

// Draws a kind by the character's placing, spawns an item of that kind and puts it in the
// character's hands. The order matters: the id exists only after the spawn, and pickup, image and
// voice are skipped if the spawn failed.
void game_MainGameCommon::GiveLotteryItem(gameCharacter* character)
{
    if (character == nullptr || itemManager == nullptr)
        return;
    const int32_t player = static_cast<int32_t>(character->GetPlayerIndex());
    // The race takes the placing from GetResultKind and all other game types from GetResultFlag,
    // so a change to either value also changes the lottery draw.
    const int32_t placing = GetGameType() == kGameTypeRun ? character->GetResultKind() : character->GetResultFlag();
    const int32_t kind = itemManager->DrawItemKind(placing, player);
    const int32_t id = itemManager->SpawnItemOfKind(kind, 0);
    // Looks the new item up instead of comparing the id with -1, which covers any id that does not
    // lead to an item.
    if (FindItem(itemManager, id) == nullptr)
        return;
    character->PickUpItem(id);
    SetItemAirImage(player, id);
    PlayVoice(player, kLotteryVoice, -1);
}

void game_MainGameCommon::ApplyItemToOwner(int32_t id, int32_t value)
{
    gameItem* item = FindItem(itemManager, id);
    if (item == nullptr)
        return;
    // The owner hears the item's kind before the item takes the value: first the item's
    // effect (buffs, gauges, the coin counter), then the throw request (the magic hand's
    // reach, kind 15).
    const int32_t owner = item->GetOwnerPlayer();
    // An owner outside the player range, for example -1, gives no character here instead of
    // reaching GetCharacter.
    gameCharacter* character = characterManager != nullptr && owner >= 0 && owner < GameState::kPlayerCount
                                   ? characterManager->GetCharacter(owner)
                                   : nullptr;
    if (character != nullptr) {
        character->ApplyItemEffect(item->GetKind());
        character->SetThrowRequest(item->GetKind());
    }
    // Runs even when no owner character was found, so an unowned item still gets its value.
    item->ReceiveValue(value);
}

void game_MainGameCommon::NotifyItem(int32_t id, int32_t value)
{
    if (gameItem* item = FindItem(itemManager, id))
        item->NotifyAttached(value);
}

void game_MainGameCommon::ShootBasketball(const float target[3], int32_t word0, int32_t word1,
                                          const float direction[3], int32_t value)
{
    // Keeps a copy in the hub so that raising the height below leaves the caller's array alone.
    // The copy is made before the ball is looked up, so shotTarget changes even when there is no
    // ball to shoot.
    std::memcpy(shotTarget, target, sizeof shotTarget);
    if (shotTarget[1] < kShotMinHeight)
        shotTarget[1] = kShotFloor;
    if (gameItem* ball = BasketBall(sequenceManager))
        ball->Shoot(shotTarget, word0, word1, direction, value);
}

void game_MainGameCommon::DropBasketball(const float point[3])
{
    // Releases the ball at the given point with the fixed drop values, and does nothing if the
    // sequence has no ball.
    if (gameItem* ball = BasketBall(sequenceManager))
        ball->Launch(kDropLaunchKind, point, kDropDirection, kDropSpeed, 0);
}

// Answers only in the basket game. Null covers another game type and a missing ball as well as a
// null from the ball itself.
gameItem* game_MainGameCommon::BasketballAction(const float point[3], void* first, void* second,
                                                const int32_t words[5])
{
    gameItem* ball = GetGameType() == kGameTypeBasket ? BasketBall(sequenceManager) : nullptr;
    return ball != nullptr ? ball->BasketAction(point, first, second, words) : nullptr;
}

// Gives the orbit point to three holders: the ball, a coloured marker made by the event manager,
// and the sequence. Nothing is touched unless the game is basket, a ball exists and its shot state
// has a colour.
void game_MainGameCommon::ShowShootOrbit(const float point[3])
{
    gameItem* ball = GetGameType() == kGameTypeBasket ? BasketBall(sequenceManager) : nullptr;
    if (ball == nullptr)
        return;
    const int32_t state = ball->GetShotState();
    // Keeps the colour lookup inside its table. State 2, for instance, picks the third entry,
    // 0xFFFFD000.
    if (state < 0 || state > 3)
        return;
    ball->SetOrbitPoint(point);
    if (eventManager != nullptr) {
        // The marker is optional: with no event manager, or when none is created, the ball and the
        // sequence still receive the point. Owner and kind here must match those DeleteShootOrbit
        // uses, or the marker could not be removed.
        if (game_EventBase* orbit = eventManager->CreateEventItem(kEventItemBallMarker, kOrbitOwner, point, 0, 0)) {
            orbit->SetPhase(0);
            orbit->SetColor(kOrbitColours[state]);
            orbit->AttachObject(0, kOrbitImage, 0.0f);
        }
    }
    // Needs no null test, because the ball above could only have come from a non-null sequence
    // manager.
    sequenceManager->SetShootOrbitPoint(point);
}

// Removes the marker by owner and kind, which this call takes in the reverse order of
// CreateEventItem. The orbit points stored in the ball and the sequence are not reset.
void game_MainGameCommon::DeleteShootOrbit()
{
    if (eventManager != nullptr)
        eventManager->DeleteEventItem(kOrbitOwner, kEventItemBallMarker);
}

bool game_MainGameCommon::HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3])
{
    // A missing collision manager counts as no hit, and then point and normal stay unwritten. Read
    // them only after a true result.
    return collisionManager != nullptr && collisionManager->HitCheckStage(start, end, point, normal);
}

int32_t game_MainGameCommon::FindStageTarget(int32_t withTanks, const float point[3], int32_t* handle,
                                             int32_t aheadOnly)
{
    const StageObjectSet* set = bgManager != nullptr ? bgManager->GetStageObjectSet() : nullptr;
    // Returns 0 when there is no stage set, and in that case does not write the handle.
    return set != nullptr ? set->FindNearestGimmick(withTanks, point, handle, aheadOnly) : 0;
}

int32_t game_MainGameCommon::FindApproachingShout(const void* object, const float point[3], int32_t* handle,
                                                  int32_t flag)
{
    game_StageObjectManager* stage = GetStageObjectManager();
    // Goes through the stage object manager, unlike the searches on either side, which ask the
    // background manager's object set. With no manager the result is 0 and the handle is
    // untouched.
    return stage != nullptr ? stage->FindApproachingShout(object, point, handle, flag) : 0;
}

int32_t game_MainGameCommon::FindStageObjectNear(const float point[3], int32_t* handle, int32_t aheadOnly,
                                                 int32_t enabled)
{
    const StageObjectSet* set = bgManager != nullptr ? bgManager->GetStageObjectSet() : nullptr;
    return set != nullptr ? set->FindNearestPushHand(point, handle, aheadOnly, enabled) : 0;
}

// ---- Players and rule queries ---------------------------------------------------------------

gameCharacter* game_MainGameCommon::GetPlayerByRank2() const
{
    if (characterManager == nullptr)
        return nullptr;
    // Asks the character manager for placing 0, while GetPlayerByRank scans the characters for
    // rank 0. The lookup reports nobody with kNoPlayer, which must be caught before it is used as
    // an index.
    const uint8_t player = characterManager->FindByPlacing(0);
    return player != gameCharacterManager::kNoPlayer ? characterManager->GetCharacter(player) : nullptr;
}

int32_t game_MainGameCommon::GetPlayerWord(int32_t player) const
{
    const gameCharacter* character = characterManager != nullptr ? characterManager->GetCharacter(player) : nullptr;
    const CharacterWork* work = character != nullptr ? character->GetWork() : nullptr;
    // -1 means that the player has no character or the character has no work record.
    return work != nullptr ? static_cast<int32_t>(work->status) : -1;
}

// Finds who is aiming or has thrown at the given target, in the dodgeball game only. The output
// player is written just before a true result and left alone otherwise.
bool game_MainGameCommon::FindDodgeTarget(int32_t value, int32_t* player) const
{
    if (GetGameType() != kGameTypeRedorore)
        return false;
    // Characters are searched before items, so a player still aiming at the target is reported
    // ahead of one whose throw is already under way.
    if (characterManager != nullptr) {
        for (int32_t p = 0; p < GameState::kPlayerCount; ++p) {
            const gameCharacter* character = characterManager->GetCharacter(p);
            if (character != nullptr && character->IsDodgeSpecialState() && character->GetAimTarget() == value) {
                *player = p;
                return true;
            }
        }
    }
    if (itemManager != nullptr) {
        for (int32_t n = 0; n < itemManager->CountItems(); ++n) {
            const gameItem* item = itemManager->GetItemAt(n);
            // The test for 0 or more keeps a search value of -1 from matching items that have no
            // throw target.
            if (item != nullptr && item->GetThrowTarget() >= 0 && item->GetThrowTarget() == value) {
                *player = item->GetOwnerPlayer();
                return true;
            }
        }
    }
    return false;
}

void game_MainGameCommon::OnPlayStartAll()
{
    if (characterManager == nullptr)
        return;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (gameCharacter* character = characterManager->GetCharacter(player))
            character->OnPlayStart();
    }
}

bool game_MainGameCommon::IsFinalLap() const
{
    if (GetGameType() != kGameTypeRun || sequenceManager == nullptr)
        return false;
    const int32_t laps = sequenceManager->GetLapCount();
    // Rounds count from 0, so with 3 laps the final one is round 2: 2 >= 2 holds, while round 1
    // does not. Using >= keeps the answer true if the round number runs past the last lap.
    if (laps > 1)
        return sequenceManager->GetRoundNo() >= laps - 1;
    // With one lap or fewer the round number cannot mark the end, so the section decides.
    return sequenceManager->GetSectionIndex() == kRunLastSection;
}

bool game_MainGameCommon::IsRunOpening() const
{
    // Both counters must be 0: a later lap that starts again at section 0 is not the opening.
    return GetGameType() == kGameTypeRun && sequenceManager != nullptr && sequenceManager->GetRoundNo() == 0 &&
           sequenceManager->GetSectionIndex() == 0;
}

bool game_MainGameCommon::IsDecidingRound() const
{
    // Compares against the value that says no round follows, so the answer does not depend on how
    // many rounds were played.
    return GetGameType() == kGameTypeRedorore && sequenceManager != nullptr &&
           sequenceManager->GetRedororeRoundIndex() == kNoFurtherRound;
}
