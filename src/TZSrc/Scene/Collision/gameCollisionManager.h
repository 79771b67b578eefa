#pragma once
// The match's collision manager (manager 9): once per frame it moves every moving body out
// of the stage mesh and runs the contact tests between characters, items, effect hit
// shapes, stage objects and dishes, calling the reactions of both sides at once in a fixed
// order (no event queue). It owns no geometry: the stage's mesh is the background's, a
// stage object may carry its own.
//
// The bodies are reached through `CollisionBodies` (the running match's unless a test
// installs its own). A reference `SetManagers` left null switches off the steps that need
// it: no character manager, no character steps; no background, no stage mesh; no item
// manager, no item steps; no effect manager, no effect steps.
#include <cstdint>

#include "TZSrc/Common/gameManager.h"
#include "platform/Math.h"

class gameCharacterManager;
class gameBGManager;
class game_ItemManager;
class game_EffectManager;
class CollisionBodies;
struct CollisionMesh;

class gameCollisionManager : public gameManager {
public:
    using Vec3 = plat::math::Vec3;

    gameCollisionManager();
    ~gameCollisionManager() override;
    int Init() override { return 1; }
    int Update() override;
    int Release() override;

    void SetManagers(gameCharacterManager* characters, gameBGManager* background, game_ItemManager* items,
                     game_EffectManager* effects);
    // The bodies the frame works on; null: the running match's.
    void SetBodies(CollisionBodies* bodies);
    // A stage mesh standing in for the background's (a made-up stage in a test); null: the
    // background's again.
    void SetStageMesh(CollisionMesh* mesh);

    // The characters' probe: the segment from -> to against the stage mesh, only over
    // triangles whose attribute bit is in `mask`; true on a hit with the world point and
    // the bits.
    virtual bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags,
                                      uint32_t mask);
    // The jump parabola y = a s^2 + b s through start, apex and target (the hub's fit).
    virtual bool FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a,
                                 float* b);
    // The hub's stage test: start -> end against the stage mesh; the last push-out point
    // and the normal of the last triangle hit, world space.
    virtual bool HitCheckStage(const float start[3], const float end[3], float point[3], float normal[3]);

    // ---- The frame's steps (public for tests) ----------------------------------------------
    // A character against a mesh: the three probes, the surface reactions, the contact
    // words and the shadow. `extra` may be null.
    void CollideCharacterStage(int32_t body, CollisionMesh* grid, bool markTouched, bool strict, const Vec3* extra);
    void ApplyStageHitToCharacter(uint32_t flags, int32_t body, Vec3 point, const Vec3* extra);
    // An item against a mesh: two passes (the second 0.02 higher), wall and floor
    // reactions, the on-floor flag and the shadow.
    void CollideItemStage(int32_t item, CollisionMesh* grid, bool strict, const Vec3* extra);
    void CollideStageObjectStage(int32_t object, CollisionMesh* grid, bool strict);
    void CollideDishStage(int32_t dish, CollisionMesh* grid);
    // The two-pass sweep of dishes, drops and bullets: the first probe that hits in each
    // pass, its flags and result (null probes none); `dishProbe` leans the right probe's
    // previous point the other way in Z.
    template <typename React>
    void SweepTwoPasses(const Vec3& position, const Vec3& previous, CollisionMesh* grid, bool dishProbe, React&& react);
    void CollideDrops(CollisionMesh* grid);
    void CollideEnemyBulletsPlayer();
    void CollidePlayerBulletsEnemies();
    void CollideBulletsBullets();
    void CollideBulletsStage(CollisionMesh* grid);

    void CollideCharacterBodies();
    void CollideBasketBodies();
    void CollidePushPair(int32_t p, int32_t r, Vec3 sp, Vec3 sr, bool p144, bool r144);
    void CollideCharactersStageObjects();
    bool CollideCharacterStageObject(int32_t body, int32_t object);
    void CollideEffectsCharacters();
    void CollideEffectsItems();
    // The effect hit on a player: damage (with Redorore's role moves), status, knock (the
    // Basket knock takes the ball), push, buff or the skill hit, then its hit bit.
    void EffectHit(int32_t effect, int32_t player);
    // A knock effect meets a free ball: Basket resets it, Redorore takes it off the field.
    void EffectTakesItem(int32_t effect, int32_t item);
    void CollideCharacterAttacks();
    void CollideBasketAttacks();
    // The attack hit: the clash, the hit kind and guard break, the victim taking it, the
    // Redorore item steal, the eating race's dish drop, the hit history and the live cue.
    void AttackHit(int32_t p, int32_t q);
    // The character drops the dishes it carries: slot 1 then slot 0, each with its offset
    // and velocity.
    void DropDishes(int32_t body, const Vec3& velocity1, const Vec3& velocity0);
    // The item hit: damage by the item's class or throw (the thrower's score, rebound, hit
    // lists, cool-down, dish drop, cue 5400, hit history), the Redorore catch, the bounce,
    // or the pick-up of a free item.
    void ItemHit(int32_t body, int32_t item);
    // A ball meets a Basket player: the catch, a flying ball's damage, the block or (with
    // the guard flag) the steal of a shot.
    void BallContact(int32_t body, int32_t item, bool guard);
    void CollideItemsCharacters();
    void CollideBasketItemsCharacters();
    void CollideItemsStageObjects();
    // A ball against a basket goal; a body's shape against a stage object's.
    void CollideBallGoal(int32_t item, int32_t goal);
    bool CollideItemStageObject(int32_t item, int32_t object);
    void CollideDishesCharacters();
    void SeparateDishes();
    void ClampToCourt();

private:
    CollisionBodies& Bodies() const;
    bool HasCharacters() const;
    void UpdateItemShadowHeight(CollisionMesh* grid, bool hit, uint32_t flags, int32_t item, const Vec3& result);
    void CollideItemsStage(CollisionMesh* grid);
    void CollideBasketStageObjects(CollisionMesh* grid);
    void RemoveSlipAreas();

    struct Refs {
        gameCharacterManager* characters = nullptr;
        gameBGManager* background = nullptr;
        game_ItemManager* items = nullptr;
        game_EffectManager* effects = nullptr;
    };
    Refs* refs;
    gameCharacterManager* characters = nullptr;
    gameBGManager* background = nullptr;
    game_ItemManager* items = nullptr;
    game_EffectManager* effects = nullptr;
    CollisionBodies* bodies = nullptr;
    CollisionMesh* stageMesh = nullptr;

    CollisionMesh* StageMesh();
};
