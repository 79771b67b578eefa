#pragma once
// One live item of the match (ball, pickup, thrown skill object, trap) as the characters,
// the rules, the stage objects and the computer players reach it, with the item kinds they
// name. The item manager's pool items implement it (src/TZSrc/Scene/MainGame/Item,
// docs/items.md); tests install fakes.
#include <cstdint>

#include "TZSrc/Scene/MainGame/Item/ItemIds.h"

class EffectObjectBase;

// One live item (ball, pickup) as the characters reach it. Until the items subsystem
// overrides them an item is an unheld item of kind 0.
class gameItem {
public:
    // The pool item's implementation and record (the item manager's own).
    class Impl;
    struct Data;
    virtual ~gameItem() = default;
    virtual void SetActive(int32_t on) = 0;
    // The effect the item carries (the basketball's glow), or null.
    virtual EffectObjectBase* GetEffect() { return nullptr; }
    // Puts the item held in a hand state (1: in the hand) on the holder's side. Neutral: a
    // held item keeps no hand state, its place follows its holder's hand and facing each
    // frame.
    virtual void SetHandState(int32_t state, int32_t facesRight) { (void)state, (void)facesRight; }
    virtual int32_t GetId() const { return -1; }
    virtual int32_t GetKind() const { return 0; }
    // The item's class in the item kind table (1, 2, 4, 5 tell the carry bits).
    virtual int32_t GetClass() const { return 0; }
    // The class tests: thrown away, used in place, dropped.
    virtual bool IsThrowable() const { return false; }
    virtual bool IsUsable() const { return false; }
    virtual bool IsDroppable() const { return false; }
    virtual bool IsHeld() const { return false; }
    // The player holding (or owning) the item; -1 none.
    virtual int32_t GetOwnerPlayer() const { return -1; }
    virtual void SetOwnerPlayer(int32_t player) { (void)player; }
    virtual void SetState(int32_t state) { (void)state; }
    // The catch flag byte and whether a pick-up delay is still running. Neutral: the item
    // record keeps neither (the catch action follows the catcher's own airborne state, and a
    // special ball lying loose can be picked up at once).
    virtual int32_t GetCatchFlag() const { return 0; }
    virtual bool HasPickUpDelay() const { return false; }
    virtual void ResetMotion() {}
    // Launches the item in a state from a point with a velocity for a number of frames.
    virtual void Launch(int32_t state, const float position[3], const float velocity[3], int32_t frames,
                        int32_t flags)
    {
        (void)state, (void)position, (void)velocity, (void)frames, (void)flags;
    }
    // The full launch: the timer, the power level, the in-flight flag (the item moves under
    // flight rules without being thrown) and keep-holder (the holder byte stays). Until
    // overridden, the short form.
    virtual void Launch(int32_t state, const float position[3], const float velocity[3], int32_t timer,
                        int32_t power, int32_t inFlight, int32_t keepHolder)
    {
        (void)inFlight, (void)keepHolder;
        Launch(state, position, velocity, timer, power);
    }
    // Uses the item (the item actions); true while it stays in use.
    virtual bool Use(int32_t player) { (void)player; return false; }
    // Told that its holder landed. Neutral: a held item is placed by its holder each frame,
    // so a landing changes nothing of the item.
    virtual void OnHolderLanded() {}
    // Empties the item's twelve-entry record list and its count (a take).
    virtual void ClearRecords() {}
    virtual void SetScale(float scale) { (void)scale; }
    // Switches the item to its image in the air for a player.
    virtual void ChangeToAirImage(int32_t player) { (void)player; }
    // Hangs an effect on the item at an offset.
    virtual void AttachEffect(const char* name, const float offset[3], int32_t mirror)
    {
        (void)name, (void)offset, (void)mirror;
    }
    // Clears the ball's draw parameters (point value, scale, result kind, rim point): a
    // basketball thrower's landing does it.
    virtual void ClearDrawParams() {}

    // What the hub's item services ask of an item.
    // The player a thrown ball is aimed at, -1 when the item is no thrown ball.
    virtual int32_t GetThrowTarget() const { return -1; }
    // A value for the item itself, and one for the object attached to it. Neutral: an item's
    // kind tells its owner all it does (ApplyItemToOwner), no item keeps a value, and no item
    // carries an attached object.
    virtual void ReceiveValue(int32_t value) { (void)value; }
    virtual void NotifyAttached(int32_t value) { (void)value; }
    // The basketball: its shot state (0..3 while a shot can be shown, -1 none), the shot at
    // a target, the orbit point its marker shows and its forwarded action. The last three
    // are neutral: the shooters launch the ball along its planned path themselves, and the
    // orbit's guide is laid by the sequence (SetShootOrbitPoint).
    virtual int32_t GetShotState() const { return -1; }
    virtual void Shoot(const float target[3], int32_t word0, int32_t word1, const float direction[3], int32_t value)
    {
        (void)target, (void)word0, (void)word1, (void)direction, (void)value;
    }
    virtual void SetOrbitPoint(const float point[3]) { (void)point; }
    virtual gameItem* BasketAction(const float point[3], void* first, void* second, const int32_t words[5])
    {
        (void)point, (void)first, (void)second, (void)words;
        return nullptr;
    }

    // The basketball's shot record as the shots fill it: its point value, result kind and
    // the rim point it flies at (the pool's items keep them).
    virtual void SetPointValue(int32_t points) { (void)points; }
    virtual void SetResultKind(int32_t kind) { (void)kind; }
    virtual void SetRimPoint(const float point[3]) { (void)point; }
    // Where the item is; false when not known.
    virtual bool GetPosition(float out[3]) const { return (void)out, false; }
    // The ball's speed and the bounces of its flight (a dunk's rebound reads them). The
    // bounce count is neutral: the ball record keeps none, so a rebound reads 0.
    virtual float GetSpeed() const { return 0.0f; }
    virtual int32_t GetBounceCount() const { return 0; }
    // The item's active word (a crash ball's charge is ready while it is set).
    virtual bool IsActive() const { return false; }
    // Marks the player in the item's per-player mark bytes; takes it off the court.
    virtual void MarkPlayer(int32_t player) { (void)player; }
    virtual void RemoveFromCourt() {}

    // What the ball-game stage objects ask of a ball (a handle without an item answers no
    // state and no movement). The state byte (-1: none), thrown by a player, the velocity vector (null
    // when none), its size, moved to a point, the landing reaction at a point, a motion
    // ((0, 0): its first motion), the change to the chance ball (Basket, basketball or crash
    // ball only), the score factor and the launch flag.
    virtual int32_t GetState() const { return -1; }
    virtual bool IsThrown() const { return false; }
    virtual float* GetMoveVector() { return nullptr; }
    virtual void GetSize(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual void SetPosition(const float point[3]) { (void)point; }
    virtual void OnFloor(const float point[3]) { (void)point; }
    virtual void SetMotion(int32_t kind, int32_t value) { (void)kind, (void)value; }
    virtual void ChangeToChanceBall() {}
    virtual void SetScoreFactor(float value) { (void)value; }
    virtual bool IsLaunchFlagSet() const { return false; }

    // What the ball games' rules and goals ask of a ball besides (a handle without an item
    // answers a quiet ball at rest).
    // The item has its data and a kind.
    virtual bool IsValid() const { return GetKind() != item_none; }
    // The landed-this-frame flag.
    virtual bool HasLanded() const { return false; }
    // Parked (out of play) in its state.
    virtual bool IsOutOfPlay() const { return false; }
    virtual void ArmCrashBall() {}
    virtual void AddResetCount() {}
    virtual int32_t GetResetCount() const { return 0; }
    // State 9: the item vanishes.
    virtual void Expire() { SetState(kItemStateSshotSnake); }
    // The item and its event item go.
    virtual void ReleaseItem() {}
    virtual void Stop() {}
    virtual void GetPreviousPosition(float out[3]) const { out[0] = out[1] = out[2] = 0.0f; }
    virtual int32_t GetPointValue() const { return 0; }
    // At least 1.0.
    virtual float GetScoreFactor() const { return 1.0f; }
    // Falls from the point in state 29 with velocity (0, -0.2, 0).
    virtual void DropThroughGoal(const float point[3]) { (void)point; }
    // Turns away from the rim towards the side.
    virtual void BounceOffRim(const float goal[3], int32_t side) { (void)goal, (void)side; }
};

// The ball kinds and the special balls (the dodgeball and the dodgeball's kinds 27..31).
constexpr bool IsSpecialBallKind(int32_t kind)
{
    return kind == item_dodgeball || (kind >= item_omoball && kind <= item_chanceball);
}
constexpr bool IsBallKind(int32_t kind)
{
    return kind == item_basketball || kind == item_chanceball_basket || kind == item_crashball;
}

// The match option's damage scale for a shot: option 0 gives 0.5, 2 gives 1.5, 3 gives 20,
// any other 1; ball kind 27 further x 1.5 (flag set) or x 2 (flag clear), ball kind 28 x 0.8.
float GetShotDamageScale(int32_t ballKind, int32_t flag);
