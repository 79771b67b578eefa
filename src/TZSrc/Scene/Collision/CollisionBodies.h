#pragma once
// The bodies as the collision manager reaches them: the characters (and the eating race's
// workers), items, stage objects, effect hit shapes, dishes, survival bullets and drops,
// and the few match states the frame order reads. The manager only asks and calls the
// reactions named here, in its own order; the match's bodies answer through
// `MatchCollisionBodies` (the characters, items, effects, dishes and stage objects of the
// running match; the survival run's bullets and drops are its bullet and pick-up pools),
// tests through fakes that log the reactions.
//
// Body numbers: characters 0..3 are the players, 4..7 the eating race's workers (worker
// k + 4 beside player k); items, stage objects, effects, dishes, bullets and drops are
// numbered 0..count-1 by their owners.
#include <cstdint>

#include "platform/Math.h"

struct CollisionMesh;

// A survival-run bullet as the pair tests read it: flags (hit active, enemy side, bullet
// test, ground test), shape (1 ball, 0 box), the box's reach (1 forward along +X from the
// position, 2 backward), position and size.
struct CollisionBullet {
    bool alive = false, hit = false, enemy = false, cancel = false, ground = false;
    int32_t shape = 0;
    int32_t direction = 0;
    plat::math::Vec3 position, previous, size;
};

class CollisionBodies {
public:
    using Vec3 = plat::math::Vec3;
    static constexpr int32_t kWorkerBase = 4;

    virtual ~CollisionBodies() = default;
    // A new match: per-body words kept between frames (carry shifts) start empty.
    virtual void ResetContacts() {}

    // ---- Match states -----------------------------------------------------------------
    // The stage's mesh (null: no step against the stage runs).
    virtual CollisionMesh* GetStageMesh() = 0;
    virtual int32_t GetGameType() const = 0;
    // In play (sub-phase 5) or at the end (sub-phase 8): a boost floor boosts.
    virtual bool IsBoostPhase() const = 0;
    // Items meet characters only while this holds (no sequence, or play).
    virtual bool IsFastForwardPhase() const = 0;
    // The Basket court's edge clamp runs in play while no camera target is active.
    virtual bool IsCourtClampPhase() const = 0;
    // The main camera is in its modes 13 or 14 (the eating race's workers are left out).
    virtual bool IsCameraFocusMode() const = 0;
    // The survival run's end word (0 while the run goes on).
    virtual int32_t GetKivtanQuitWord() const = 0;
    // The view edge on that side at the point (the main camera's query), and the camera X.
    virtual float GetViewEdgeX(const Vec3& point, bool leftSide) const = 0;
    virtual float GetCameraX() const = 0;

    // ---- Characters --------------------------------------------------------------------
    virtual bool HasCharacter(int32_t body) const = 0;
    virtual bool HasWorkers() const = 0;
    virtual Vec3 GetPosition(int32_t body) const = 0;
    virtual Vec3 GetPrevPosition(int32_t body) const = 0;
    virtual Vec3 GetVelocity(int32_t body) const = 0;
    // Degrees, about Y.
    virtual float GetHeading(int32_t body) const = 0;
    virtual Vec3 GetCarryShift(int32_t body) const = 0;
    virtual void SetCarryShift(int32_t body, const Vec3& shift) = 0;
    virtual uint32_t GetStatus(int32_t body) const = 0;
    virtual void ClearStatus(int32_t body, uint32_t mask) = 0;
    virtual bool HasBuff(int32_t body, int32_t kind) const = 0;
    virtual bool HasDebuff(int32_t body, int32_t kind) const = 0;
    virtual int32_t GetActionNo(int32_t body) const = 0;
    virtual bool IsDown(int32_t body) const = 0;
    // Status 4, buff 28 or buff 22: no effect hits.
    virtual bool IsInvulnerable(int32_t body) const = 0;
    // The court clamp puts a character back on the view edge, X only.
    virtual void SetPositionX(int32_t body, float x) = 0;

    // Surface reactions (the point is world space).
    virtual void OnCorner(int32_t body, const Vec3& point, const Vec3& normal) = 0;
    virtual void OnStepWall(int32_t body, const Vec3& point, float top) = 0;
    virtual void OnWall(int32_t body, const Vec3& point) = 0;
    virtual void OnBasicWall(int32_t body, const Vec3& point, const Vec3& normal) = 0;
    virtual void OnFloor(int32_t body, const Vec3& point) = 0;
    virtual void OnFloorKind5(int32_t body, const Vec3& point) = 0;
    virtual void OnBoostFloor(int32_t body, const Vec3& point) = 0;
    virtual void OnFloorKind7(int32_t body, const Vec3& point) = 0;
    virtual void OnFloorKind8(int32_t body, const Vec3& point) = 0;
    virtual void OnFloorKind9(int32_t body, const Vec3& point) = 0;
    // zone: 10..13, the court line met.
    virtual void OnCourtZone(int32_t body, int32_t zone) = 0;
    virtual void RefreshFall(int32_t body) = 0;
    virtual void AddStageHitFlags(int32_t body, uint32_t flags) = 0;

    // Per-frame contact words and the shadow.
    virtual void SetStageContact(int32_t body, bool on) = 0;
    virtual bool HasStageContact(int32_t body) const = 0;
    virtual void SetObjectContact(int32_t body, bool on) = 0;
    virtual void SetWallContact(int32_t body, bool on) = 0;
    virtual void ResetStageContact(int32_t body) = 0;
    virtual void OnStageContact(int32_t body) = 0;
    virtual void OnNoStageContact(int32_t body) = 0;
    // Whether the character has its shadow event item (kind 2 in Kivtan, else 1).
    virtual bool HasShadow(int32_t body) const = 0;
    virtual void SetShadowHeight(int32_t body, float y) = 0;

    // Attacks: whether the attacker already hit the victim in this attack, the attack's
    // extent (x is the sphere radius).
    virtual bool HasHitTarget(int32_t attacker, int32_t victim) const = 0;
    virtual Vec3 GetAttackExtent(int32_t body) const = 0;
    // The attack hit's pieces, in the order the manager runs them: the attacker's power,
    // knock speed and Basket skill kind; the clash of two attacks; the victim taking the
    // attack (non-zero: stopped, the attacker hears `OnAttackBlocked`); the victim's last
    // attacker and hit source; the attacker landing it.
    virtual int32_t GetAttackPower(int32_t body) const = 0;
    virtual float GetKnockSpeed(int32_t body) const = 0;
    virtual int32_t GetBasketSkillKind(int32_t body) const = 0;
    virtual void OnClash(int32_t body) = 0;
    virtual int32_t TakeAttack(int32_t victim, int32_t attacker, int32_t power, int32_t kind, bool fromRight,
                               float knock, bool guardBreak) = 0;
    virtual void OnAttackBlocked(int32_t attacker) = 0;
    virtual void SetLastAttacker(int32_t victim, int32_t attacker) = 0;
    // The point the hit came from (the hit-source flag cleared).
    virtual void SetHitSource(int32_t body, const Vec3& point) = 0;
    virtual void OnAttackLanded(int32_t attacker, int32_t power, int32_t victim) = 0;
    // Held items: the held item's id (0 or less: none), the item of an id (-1: none), the
    // holder letting it go, a character taking one.
    virtual int32_t GetHoldItemID(int32_t body) const = 0;
    virtual int32_t FindItem(int32_t id) const = 0;
    virtual void DropHeldItem(int32_t body) = 0;
    virtual void TakeItem(int32_t body, int32_t id) = 0;
    // The eating race is running (its manager exists); the dish a character carries in a
    // slot (0: none) and the dish dropped from that slot with an offset and a velocity.
    virtual bool HasEatingRace() const = 0;
    virtual int32_t GetCarryObjectID(int32_t body, int32_t slot) const = 0;
    virtual void DropCarried(int32_t body, int32_t slot, const Vec3& offset, const Vec3& velocity) = 0;
    // The players' hit history (absent: nothing recorded): record a kind for (player,
    // other), clear a kind of a player.
    virtual bool HasHitHistory() const = 0;
    virtual void RecordHit(int32_t kind, int32_t player, int32_t other) = 0;
    virtual void ClearHitRecord(int32_t kind, int32_t player) = 0;
    // A live commentary cue for a player (lingers 30 frames, random stream 1).
    virtual void LiveCue(int32_t cue, int32_t player) = 0;
    // The Basket hand (guard 0) or guard box (guard 1): its centre and size for a ball
    // (ball 1) or another item.
    virtual Vec3 GetHandOffset(int32_t body, bool ball, bool hand) const = 0;
    virtual Vec3 GetHandBox(int32_t body, bool ball, bool hand) const = 0;
    // The item contact flags, cleared each frame.
    virtual void ClearItemContact(int32_t body) = 0;
    // The item hit's and the ball contact's pieces on the character's side: the victim taking
    // the item's damage (1 or more taken, 0 caught or stopped, -1 no effect, other negatives
    // refused; `direction` may be null), its stamina, the thrower's bonus, item power and
    // score, the dodge's hit, whether it may take action 276, the pick-up, the catch, the
    // shot blocked since the last landing, the shot taken over and the block.
    virtual int32_t TakeDamage(int32_t body, int32_t damage, int32_t level, int32_t side, int32_t kind,
                               int32_t attacker, bool pie, const Vec3* direction) = 0;
    virtual int32_t GetStamina(int32_t body) const = 0;
    virtual float GetThrowBonus(int32_t body) const = 0;
    virtual uint32_t GetItemPower(int32_t body, int32_t kind) const = 0;
    virtual void AddHitScore(int32_t body, int32_t amount, int32_t level) = 0;
    virtual void OnDodgeHit(int32_t body) = 0;
    virtual bool CanTakeAction(int32_t body, int32_t action) const = 0;
    virtual void PickUpItem(int32_t body, int32_t id) = 0;
    virtual void CatchBall(int32_t body, int32_t item) = 0;
    virtual bool HasBlockedShot(int32_t body) const = 0;
    virtual void StealShot(int32_t body, int32_t id) = 0;
    virtual void BlockShot(int32_t body) = 0;

    // Basket pairs: a guard blocks a shot (the guard's and the shooter's reactions), a dash
    // bumps into a guard, a player in action 144 is bumped (with the other's bump kind for
    // its action) and the bumper hears back.
    virtual void OnBlockShot(int32_t guard) = 0;
    virtual void OnShotBlocked(int32_t shooter) = 0;
    virtual void OnDashBump(int32_t dasher, int32_t guard) = 0;
    virtual int32_t GetBumpKind(int32_t body) const = 0;
    virtual void OnBumpedBy(int32_t body, int32_t other, int32_t kind) = 0;
    virtual void OnBumpDone(int32_t body, int32_t kind) = 0;

    // Pair reactions.
    virtual void PushTo(int32_t body, const Vec3& position, int32_t pusher) = 0;
    // The object-touch reaction by category; 0 lets the object run its own touch.
    virtual int32_t OnTouchStageObject(int32_t body, int32_t category) = 0;

    // ---- Items -------------------------------------------------------------------------
    virtual int32_t CountItems() const = 0;
    virtual bool IsItemHeld(int32_t item) const = 0;
    // A thrown ball, its state, hit counter and state age.
    virtual bool IsThrownBall(int32_t item) const = 0;
    virtual bool IsInHitState(int32_t item) const = 0;
    virtual int32_t GetItemState(int32_t item) const = 0;
    virtual int32_t GetHitCounter(int32_t item) const = 0;
    virtual int32_t GetStateAge(int32_t item) const = 0;
    virtual Vec3 GetItemPosition(int32_t item) const = 0;
    virtual Vec3 GetItemPrevPosition(int32_t item) const = 0;
    virtual float GetItemRadius(int32_t item) const = 0;
    virtual void SetItemOnFloor(int32_t item, bool on) = 0;
    virtual bool IsItemOnFloor(int32_t item) const = 0;
    virtual void ItemOnWall(int32_t item, const Vec3& point, const Vec3& normal) = 0;
    virtual void ItemOnFloor(int32_t item, const Vec3& point) = 0;
    virtual bool ItemHasShadow(int32_t item) const = 0;
    virtual void SetItemShadowHeight(int32_t item, float y) = 0;
    // In play (active or marked by its owner), not parked: its post-collision step runs.
    virtual bool IsItemInPlay(int32_t item) const = 0;
    virtual void ItemAfterCollision(int32_t item) = 0;
    virtual int32_t GetItemKind(int32_t item) const = 0;
    // What the pair tests ask of an item.
    virtual bool IsBall(int32_t item) const = 0;
    virtual bool IsThrown(int32_t item) const = 0;
    virtual bool IsFlying(int32_t item) const = 0;
    virtual bool IsCoolingDown(int32_t item) const = 0;
    virtual bool IsReturning(int32_t item) const = 0;
    virtual bool IsFlagged(int32_t item) const = 0;
    virtual bool IsOutOfPlay(int32_t item) const = 0;
    virtual bool HasHit(int32_t item, int32_t player) const = 0;
    virtual bool HasLanded(int32_t item) const = 0;
    virtual Vec3 GetMoveVector(int32_t item) const = 0;
    virtual Vec3 GetAimPoint(int32_t item) const = 0;
    virtual Vec3 GetShotStart(int32_t item) const = 0;
    virtual Vec3 GetItemSize(int32_t item) const = 0;
    virtual void ItemMoveBy(int32_t item, const Vec3& move) = 0;
    virtual bool IsCourtBound(int32_t item) const = 0;
    // The item hit's pieces on the item's side: its id, whether its kind is of class 4, its
    // last holder (-1: none), its holder or thrower, whether a player owns it, whether it may
    // still hit, its damage scale, charge factor and charge level, piercing, the launch flag;
    // its two hit lists, cool-down, rebound, bounce, the air image, an effect played at it,
    // and a blocked shot's notice.
    virtual int32_t GetItemId(int32_t item) const = 0;
    virtual bool IsKindClass4(int32_t item) const = 0;
    virtual int32_t GetLastHolder(int32_t item) const = 0;
    virtual int32_t GetOwnerPlayer(int32_t item) const = 0;
    virtual bool IsOwnedBy(int32_t item, int32_t player) const = 0;
    virtual bool CanStillHit(int32_t item) const = 0;
    virtual float GetDamageScale(int32_t item) const = 0;
    virtual float GetChargeFactor(int32_t item) const = 0;
    virtual int32_t GetChargeLevel(int32_t item) const = 0;
    virtual bool Pierces(int32_t item) const = 0;
    virtual bool IsLaunchFlagSet(int32_t item) const = 0;
    virtual void MarkHit(int32_t item, int32_t player) = 0;
    virtual void MarkHitCounted(int32_t item, int32_t player) = 0;
    virtual bool HasHitCounted(int32_t item, int32_t player) const = 0;
    virtual void SetCooldown(int32_t item, int32_t frames) = 0;
    virtual void ReboundOff(int32_t item, int32_t player) = 0;
    virtual void Bounce(int32_t item) = 0;
    virtual void ChangeToAirImage(int32_t item, int32_t player) = 0;
    virtual void PlayItemEffect(int32_t item, const char* name) = 0;
    virtual void NotifyShotBlocked(int32_t item) = 0;
    virtual void SetItemPositionX(int32_t item, float x) = 0;

    // ---- Stage objects -------------------------------------------------------------------
    virtual int32_t CountStageObjects() const = 0;
    virtual bool HasStageObject(int32_t object) const = 0;
    virtual bool IsObjectAlive(int32_t object) const = 0;
    virtual bool IsObjectActive(int32_t object) const = 0;
    virtual bool IsObjectBroken(int32_t object) const = 0;
    virtual int32_t GetObjectCategory(int32_t object) const = 0;
    virtual int32_t GetObjectFrame(int32_t object) const = 0;
    virtual int32_t GetShapeKind(int32_t object) const = 0;
    virtual Vec3 GetShapeSize(int32_t object) const = 0;
    virtual Vec3 GetObjectRotation(int32_t object) const = 0;
    virtual Vec3 GetObjectPosition(int32_t object) const = 0;
    virtual Vec3 GetObjectPrevPosition(int32_t object) const = 0;
    virtual CollisionMesh* GetOwnMesh(int32_t object) = 0;
    virtual bool IsRolling(int32_t object) const = 0;
    virtual bool IsObjectOnStage(int32_t object) const = 0;
    virtual void SetObjectOnStage(int32_t object, bool on) = 0;
    virtual void ObjectOnLand(int32_t object, const Vec3& point) = 0;
    virtual int32_t IsTouchable(int32_t object, int32_t player) = 0;
    virtual int32_t TryTouch(int32_t object, int32_t player) = 0;
    // Releases the object's event items and kills it.
    virtual void RemoveObject(int32_t object) = 0;
    // Basket goals: the hoop state, whether one is enabled, whether the ball passes the
    // ring (the state-2 flag), the ball going in and a ring hit; a push hand's push and a
    // belt's push (its direction x speed).
    virtual int32_t GetHoopState(int32_t object) const = 0;
    virtual bool IsGoalEnabled(int32_t object) const = 0;
    virtual bool PassesRing(int32_t item, int32_t object, bool secondState) const = 0;
    virtual void OnBallEnter(int32_t object, int32_t item) = 0;
    virtual void OnRingHit(int32_t object, int32_t item) = 0;
    virtual void OnPushItem(int32_t object, int32_t item) = 0;
    virtual Vec3 GetBeltPush(int32_t object) const = 0;
    // A goal's kind (2 or more: it reacts to a touch whatever its hoop), a trampoline's own
    // offset of its shape, a survival enemy knocked into the air, and the touches the
    // survival run and the hyper shout add (the character's reaction's answer: 0 lets the
    // object run its own touch).
    virtual int32_t GetGoalKind(int32_t object) const = 0;
    virtual Vec3 GetTrampolineOffset(int32_t object) const = 0;
    virtual bool IsEnemyAirborne(int32_t object) const = 0;
    virtual int32_t OnSurvivalHazard(int32_t body, int32_t object) = 0;
    virtual int32_t OnSurvivalPickUp(int32_t body, int32_t object) = 0;
    virtual void OnShoutTouch(int32_t body, int32_t object) = 0;
    // A sound of the match's table (the rim's 60).
    virtual void PlaySound(int32_t number) = 0;

    // ---- Effect hit shapes -----------------------------------------------------------------
    virtual int32_t CountHitEffects() const = 0;
    // The effect's flags word (bit 7 hit effect, 8 box, 9 oriented box, 10 sphere, 11 + i
    // player i already hit), owner, centre, size and rotation.
    virtual uint32_t GetEffectFlags(int32_t effect) const = 0;
    virtual void SetEffectFlags(int32_t effect, uint32_t flags) = 0;
    virtual int32_t GetEffectOwner(int32_t effect) const = 0;
    virtual Vec3 GetEffectCentre(int32_t effect) const = 0;
    virtual Vec3 GetEffectSize(int32_t effect) const = 0;
    virtual Vec3 GetEffectRotation(int32_t effect) const = 0;
    // Buff effects may hit their owner and a player again.
    virtual bool IsBuffEffect(int32_t effect) const = 0;
    // The effect's kind (15: the knock that takes balls).
    virtual int32_t GetEffectKind(int32_t effect) const = 0;
    // The effect hit's pieces: whether a player takes part in the match (its game-state
    // entry), the cylinder shape, the effect's power value, skill number, push mark and buff
    // kind; the owner's Run and Basket skill powers, the Basket skill table's kind byte, the
    // owner's role and the point role 8 moves to (player 0's event item 55).
    virtual bool TakesPart(int32_t body) const = 0;
    virtual bool IsCylinderEffect(int32_t effect) const = 0;
    virtual int32_t GetEffectPower(int32_t effect) const = 0;
    virtual int32_t GetEffectSkill(int32_t effect) const = 0;
    virtual bool IsPushEffect(int32_t effect) const = 0;
    virtual int32_t GetEffectBuffKind(int32_t effect) const = 0;
    virtual int32_t GetRunSkillPower(int32_t body, int32_t skill) const = 0;
    virtual int32_t GetBasketSkillPower(int32_t body, int32_t skill) const = 0;
    virtual int32_t GetBasketSkillTableKind(int32_t skill) const = 0;
    virtual int32_t GetRole(int32_t body) const = 0;
    virtual Vec3 GetRoleEightPoint() const = 0;
    // The player taking the effect's damage (`damage` true) or knock (false): non-zero when
    // taken; the effect's push; a move; the owner hearing back; the owner's status record
    // applied; a buff added or removed; the skill hits; the turn (`around`: 180 degrees,
    // else back to 0).
    virtual int32_t TakeEffectDamage(int32_t body, int32_t effect, bool damage) = 0;
    virtual void TakeEffectPush(int32_t body, int32_t effect) = 0;
    virtual void MoveTo(int32_t body, const Vec3& point) = 0;
    virtual void OnEffectHitLanded(int32_t owner, int32_t effect) = 0;
    virtual void OnEffectHitDone(int32_t owner) = 0;
    virtual void ApplyOwnerStatus(int32_t body, int32_t owner) = 0;
    virtual void AddBuff(int32_t body, int32_t kind, int32_t duration) = 0;
    virtual void RemoveBuff(int32_t body, int32_t kind) = 0;
    virtual void OnRunSkillHit(int32_t body, int32_t power, int32_t skill) = 0;
    virtual void OnSkillHit(int32_t body, int32_t power, int32_t kind, int32_t skill) = 0;
    virtual void OnDidazSkillHit(int32_t body, int32_t power, int32_t skill) = 0;
    virtual void TurnTo(int32_t body, bool around) = 0;
    // Taking the Basket ball: the owner takes it from a player, hears it taken and settled;
    // the Basket ball reset and deactivated; a Redorore ball taken off the field.
    virtual void TakeBallFrom(int32_t owner, int32_t player) = 0;
    virtual void OnBallTaken(int32_t body) = 0;
    virtual void OnBallSettled(int32_t body) = 0;
    virtual void ResetBasketBall() = 0;
    virtual void TakeBallOffField(int32_t item) = 0;

    // ---- Dishes (eating race) -------------------------------------------------------------
    virtual int32_t CountDishes() const = 0;
    virtual bool IsDishValid(int32_t dish) const = 0;
    virtual int32_t GetDishId(int32_t dish) const = 0;
    // The dish of that id, -1 when none.
    virtual int32_t FindDish(int32_t id) const = 0;
    virtual Vec3 GetDishPosition(int32_t dish) const = 0;
    virtual Vec3 GetDishPrevPosition(int32_t dish) const = 0;
    virtual float GetDishRadius(int32_t dish) const = 0;
    virtual void SetDishPosition(int32_t dish, const Vec3& position) = 0;
    virtual void DishOnWall(int32_t dish, const Vec3& point) = 0;
    virtual void DishOnFloor(int32_t dish, const Vec3& point) = 0;
    // The character's carried dish id (0: none), its dish contact flags, and a take.
    virtual int32_t GetCarriedDishId(int32_t body) const = 0;
    virtual void ClearDishContact(int32_t body) = 0;
    virtual void TakeDish(int32_t body, int32_t id) = 0;

    // ---- Survival-run bullets and drops -----------------------------------------------------
    virtual int32_t CountBullets() const = 0;
    virtual CollisionBullet GetBullet(int32_t bullet) const = 0;
    // An enemy bullet meets player 0 (the player takes the survival hit with the bullet's
    // level and damage, then the bullet's hit reaction runs).
    virtual void OnEnemyBulletHit(int32_t body, int32_t bullet) = 0;
    // A player bullet and an enemy (categories 2-4, 45): whether it may hurt it (not hit by
    // this bullet yet, vulnerable to its weapon), and the hit (damage, status, reaction).
    virtual bool CanBulletHit(int32_t object, int32_t bullet) const = 0;
    virtual void OnBulletHitEnemy(int32_t object, int32_t bullet) = 0;
    virtual void BulletOnCancel(int32_t bullet, const Vec3& other) = 0;
    virtual void BulletOnFloor(int32_t bullet, const Vec3& point) = 0;
    virtual int32_t CountDrops() const = 0;
    virtual bool IsDropActive(int32_t drop) const = 0;
    virtual bool IsDropFalling(int32_t drop) const = 0;
    virtual Vec3 GetDropPosition(int32_t drop) const = 0;
    virtual Vec3 GetDropPrevPosition(int32_t drop) const = 0;
    // The drop's box (its extents; none: a point).
    virtual Vec3 GetDropSize(int32_t drop) const { return (void)drop, Vec3{}; }
    virtual void CollectDrop(int32_t drop) = 0;
    virtual void DropOnWall(int32_t drop, const Vec3& point) = 0;
    virtual void DropOnFloor(int32_t drop, const Vec3& point) = 0;
    // Player 0's body box size (0.25, 0.5, 0.25 unless the survival run changes it).
    virtual Vec3 GetBodySize(int32_t body) const = 0;
};

// The running match's bodies: the hub's characters, camera, sequence, items, effects,
// dishes and stage objects. The survival run's bullets and drops are its bullet and
// pick-up pools.
CollisionBodies& MatchCollisionBodies();
