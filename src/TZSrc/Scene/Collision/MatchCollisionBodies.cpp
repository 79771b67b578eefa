// The running match's bodies for the collision manager: the hub's characters (players and
// the eating race's workers), the stage objects of the background's manager, the camera and
// the sequence, the item pool, the effect pool and the dishes. A word no built piece gives a
// meaning says so where it answers neutrally (docs/stage.md, "The collision manager"). The
// per-frame contact words, the carry shift and the guards' blocked-shot marks are kept here,
// per body: the characters keep no field of their own for them.
#include <algorithm>
#include <array>
#include <cstdio>

#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/ItemIds.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Item/PlayerHitHistory.h"
#include "TZSrc/Scene/Collision/CollisionBodies.h"
#include "TZSrc/Scene/Collision/CollisionMesh.h"
#include "TZSrc/Scene/Collision/StageMeshQueries.h"
#include "TZSrc/Scene/MainGame/Didaz/DidazDishTable.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectObject.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Character/game_SkillManager.h"
#include "TZSrc/Scene/MainGame/game_GameRuleBase.h"
#include "TZSrc/Stage/game_StageObjectHayRoll.h"
#include "TZSrc/Stage/game_StageObjectHyperShout.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectPushHand.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Stage/game_StageObjectBasketGoal.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Stage/StageObjectData.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalPickupPool.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace {

using Vec3 = plat::math::Vec3;

constexpr int32_t kBodies = 8;
// The first floor piece of the pocket shot (event item 55): it keeps the launch point.

Vec3 V(const CharacterVec3* v) { return v != nullptr ? Vec3{v->x, v->y, v->z} : Vec3{}; }

// The n-th active hit effect of the match's effect pool, or null.
game_EffectObject* HitEffect(int32_t n)
{
    const game_EffectManager* effects = game_MainGameCommon::GetInstance()->GetEffectManager();
    return effects != nullptr ? effects->GetHitEffect(n) : nullptr;
}

class HubBodies final : public CollisionBodies {
public:
    void ResetContacts() override
    {
        words = {};
        blocked = {};
    }
    CollisionMesh* GetStageMesh() override { return GetStageCollisionMesh(); }
    int32_t GetGameType() const override { return ::GetGameType(); }
    bool IsBoostPhase() const override
    {
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        return sequence != nullptr && (sequence->CheckPhase(kSubPlay, -1) || sequence->CheckPhase(kSubQuit, -1));
    }
    bool IsFastForwardPhase() const override { return Hub()->IsFastForwardPhase(); }
    bool IsCourtClampPhase() const override
    {
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        return sequence != nullptr && sequence->GetMainPhase() == kMainRunning && sequence->GetSubPhase() == kSubPlay &&
               !Hub()->IsCameraTargetActive();
    }
    // Neutral: the eating race's workers are probed in every camera mode. In the table's
    // camera modes (13, 14) they would be left out, but their gravity stops only while the
    // stage's background object reports kind 13 or 14, which the background does not report:
    // left out, they fell through the table.
    bool IsCameraFocusMode() const override { return false; }
    int32_t GetKivtanQuitWord() const override
    {
        const game_GameRuleBase* rule = Rule();
        return rule != nullptr && ::GetGameType() == kGameTypeKivtan ? rule->GetQuitWord() : 0;
    }
    float GetViewEdgeX(const Vec3& point, bool leftSide) const override
    {
        game_MainCameraManager* camera = Hub()->GetMainCameraManager();
        if (camera == nullptr)
            return point.x;
        const float p[3] = {point.x, point.y, point.z};
        float out[3] = {point.x, point.y, point.z};
        camera->GetScreenEdgeX(p, out, leftSide ? 1 : 0);
        return out[0];
    }
    float GetCameraX() const override
    {
        game_MainCameraManager* camera = Hub()->GetMainCameraManager();
        return camera != nullptr ? camera->GetCameraPosX() : 0.0f;
    }

    // ---- Characters ----
    bool HasCharacter(int32_t body) const override { return Chara(body) != nullptr; }
    bool HasWorkers() const override
    {
        gameCharacterManager* manager = Hub()->GetCharacterManager();
        return manager != nullptr && manager->HasPartners();
    }
    Vec3 GetPosition(int32_t body) const override { return Chara(body) ? V(Chara(body)->GetPosition()) : Vec3{}; }
    Vec3 GetPrevPosition(int32_t body) const override
    {
        return Chara(body) ? V(Chara(body)->GetPrevPosition()) : Vec3{};
    }
    Vec3 GetVelocity(int32_t body) const override { return Chara(body) ? V(Chara(body)->GetVelocity()) : Vec3{}; }
    float GetHeading(int32_t body) const override
    {
        const CharacterVec3* r = Chara(body) ? Chara(body)->GetRotation() : nullptr;
        return r != nullptr ? r->y : 0.0f;
    }
    Vec3 GetCarryShift(int32_t body) const override { return Word(body).carry; }
    void SetCarryShift(int32_t body, const Vec3& shift) override { Word(body).carry = shift; }
    uint32_t GetStatus(int32_t body) const override
    {
        const CharacterWork* work = Chara(body) ? Chara(body)->GetWork() : nullptr;
        return work != nullptr ? work->status : 0;
    }
    void ClearStatus(int32_t body, uint32_t mask) override { Call(body, [&](gameCharacter& c) { c.ClearStatus(mask); }); }
    bool HasBuff(int32_t body, int32_t kind) const override { return Chara(body) && Chara(body)->HasBuff(kind); }
    bool HasDebuff(int32_t body, int32_t kind) const override { return Chara(body) && Chara(body)->HasDebuff(kind); }
    int32_t GetActionNo(int32_t body) const override { return Chara(body) ? Chara(body)->GetActionNo() : 0; }
    bool IsDown(int32_t body) const override { return Chara(body) && Chara(body)->IsDefeated(); }
    bool IsInvulnerable(int32_t body) const override
    {
        return Chara(body) && ((GetStatus(body) & kStatusInvincible) || Chara(body)->HasBuff(kBuffRainbowTint) ||
                               Chara(body)->HasBuff(kBuffInvincible2));
    }
    void SetPositionX(int32_t body, float x) override
    {
        Call(body, [&](gameCharacter& c) {
            CharacterVec3 p = *c.GetPosition();
            p.x = x;
            c.SetPosition(p);
        });
    }

    void OnCorner(int32_t body, const Vec3& p, const Vec3& n) override
    {
        const float normal[3] = {n.x, n.y, n.z};
        Call(body, [&](gameCharacter& c) { c.OnLedgeSlip(F(p).data(), normal); });
    }
    void OnStepWall(int32_t body, const Vec3& p, float top) override
    {
        Call(body, [&](gameCharacter& c) { c.OnWallContact(F(p).data(), top); });
    }
    void OnWall(int32_t body, const Vec3& p) override { Call(body, [&](gameCharacter& c) { c.SnapTo(F(p).data()); }); }
    void OnBasicWall(int32_t body, const Vec3& p, const Vec3& n) override
    {
        const float normal[3] = {n.x, n.y, n.z};
        Call(body, [&](gameCharacter& c) { c.OnSideContact(F(p).data(), normal); });
    }
    void OnFloor(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) {
            if (body < 4 && c.IsStatus(kStatusAirborne))
                blocked[size_t(body)] = false;
            c.OnLand(F(p).data());
        });
    }
    void OnFloorKind5(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.OnLandSoft(F(p).data()); });
    }
    void OnBoostFloor(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.OnSpeedFloor(F(p).data()); });
    }
    void OnFloorKind7(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.OnSlowFloor(F(p).data()); });
    }
    void OnFloorKind8(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.OnLandSurface3(F(p).data()); });
    }
    void OnFloorKind9(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.OnLandSurface4(F(p).data()); });
    }
    void OnCourtZone(int32_t body, int32_t zone) override
    {
        Call(body, [&](gameCharacter& c) {
            switch (zone) {
            case 10:
                c.SetBasketZoneOuter();
                break;
            case 11:
                c.SetBasketZoneInner();
                break;
            case 12:
                c.ClearBasketZoneOuter();
                break;
            default:
                c.ClearBasketZones();
                break;
            }
        });
    }
    void RefreshFall(int32_t body) override { Call(body, [&](gameCharacter& c) { c.StopVerticalMotion(); }); }
    void AddStageHitFlags(int32_t body, uint32_t flags) override
    {
        Call(body, [&](gameCharacter& c) { c.AddContactFlags(flags); });
    }

    void SetStageContact(int32_t body, bool on) override { Word(body).stage = on; }
    bool HasStageContact(int32_t body) const override { return Word(body).stage; }
    void SetObjectContact(int32_t body, bool on) override { Word(body).object = on; }
    void SetWallContact(int32_t body, bool on) override { Word(body).wall = on; }
    void ResetStageContact(int32_t body) override { Word(body).object = false; }
    // Neutral: the characters give the stage-contact words no reaction of their own (the
    // race's contact step is their landing, which OnFloor already runs).
    void OnStageContact(int32_t) override {}
    void OnNoStageContact(int32_t) override {}
    bool HasShadow(int32_t body) const override
    {
        game_EventManager* events = Hub()->GetEventManager();
        const int32_t kind = ::GetGameType() == kGameTypeKivtan ? kEventItemKivtanShadow : kEventItemCharacterShadow;
        return events != nullptr && body < 4 && events->FindEventItem(kind, body) != nullptr;
    }
    void SetShadowHeight(int32_t body, float y) override
    {
        Call(body, [&](gameCharacter& c) { c.SetShadowHeight(y); });
    }
    bool HasHitTarget(int32_t attacker, int32_t victim) const override
    {
        const gameCharacter* v = Chara(victim);
        return v != nullptr && v->WasHitBy(uint32_t(attacker));
    }
    Vec3 GetAttackExtent(int32_t body) const override
    {
        const float* box = Chara(body) ? Chara(body)->GetAttackBox() : nullptr;
        return F3(box);
    }
    // The attack hit's pieces are the characters' tackle: the power is the tackle damage,
    // the knock speed the attacker's speed, the victim takes it through `TakeHit` (the kind
    // as its level); the clash recoils, a stopped attack recoils from the guard, the last
    // attacker is the victim's tackled reaction and the landing the attacker's.
    int32_t GetAttackPower(int32_t body) const override
    {
        return Chara(body) ? int32_t(Chara(body)->GetTackleDamage()) : 0;
    }
    float GetKnockSpeed(int32_t body) const override
    {
        const gameCharacter* c = Chara(body);
        return c != nullptr && c->GetWork() != nullptr ? c->GetWork()->speed : 0.0f;
    }
    // The kind byte of the attacker's own Basket skill in the skill table.
    int32_t GetBasketSkillKind(int32_t body) const override
    {
        const gameCharacter* c = Chara(body);
        const gameCharacterData* data = c != nullptr ? c->GetData() : nullptr;
        return data != nullptr ? GetBasketSkillTableKind(data->GetParams()->basketSkill) : 0;
    }
    void OnClash(int32_t body) override { Call(body, [](gameCharacter& c) { c.Recoil(true); }); }
    int32_t TakeAttack(int32_t victim, int32_t attacker, int32_t power, int32_t kind, bool fromRight, float knock,
                       bool guardBreak) override
    {
        gameCharacter* q = Chara(victim);
        if (q == nullptr)
            return 1;
        return q->TakeHit(uint32_t(power), uint16_t(kind), fromRight, knock, uint32_t(attacker), true, true, guardBreak,
                          true);
    }
    void OnAttackBlocked(int32_t attacker) override
    {
        Call(attacker, [](gameCharacter& c) { c.RecoilFromGuard(); });
    }
    void SetLastAttacker(int32_t victim, int32_t attacker) override
    {
        Call(victim, [&](gameCharacter& c) { c.OnTackled(uint32_t(attacker)); });
    }
    // Neutral: no character reaction reads where a hit came from (the knock-back follows the
    // attacker's velocity), so the point is not kept.
    void SetHitSource(int32_t, const Vec3&) override {}
    void OnAttackLanded(int32_t attacker, int32_t power, int32_t victim) override
    {
        Call(attacker, [&](gameCharacter& c) { c.OnTackleLanded(uint32_t(power), uint32_t(victim)); });
    }
    int32_t GetHoldItemID(int32_t body) const override { return Chara(body) ? Chara(body)->GetHoldItemID() : 0; }
    // The item of that id as its place in the pool's walk, -1 when none carries it.
    int32_t FindItem(int32_t id) const override
    {
        for (int32_t i = 0; i < CountItems(); ++i) {
            if (const gameItemSlot* item = Item(i); item != nullptr && item->GetId() == id)
                return i;
        }
        return -1;
    }
    void DropHeldItem(int32_t body) override { Call(body, [](gameCharacter& c) { c.DiscardHeldItem(); }); }
    void TakeItem(int32_t body, int32_t id) override
    {
        Call(body, [&](gameCharacter& c) { c.PickUpItem(id); });
    }
    bool HasEatingRace() const override { return Hub()->GetDidazManager() != nullptr; }
    int32_t GetCarryObjectID(int32_t body, int32_t slot) const override
    {
        return Chara(body) ? Chara(body)->GetCarryObjectID(slot) : 0;
    }
    // The carried dish leaves the hand, moved by the offset, with the velocity.
    void DropCarried(int32_t body, int32_t slot, const Vec3& offset, const Vec3& velocity) override
    {
        gameCharacter* c = Chara(body);
        DidazDishTable* table = Dishes();
        if (c == nullptr || table == nullptr)
            return;
        DidazDish* dish = table->FindFoodObject(c->GetCarryObjectID(slot));
        c->ReleaseDish(slot, nullptr, nullptr, 0.0f, 0);
        if (dish != nullptr) {
            const std::array<float, 3> o = F(offset), v = F(velocity);
            dish->Throw(nullptr, o.data(), v.data());
        }
    }
    // The history counts a kind per player; the other player is not kept.
    bool HasHitHistory() const override { return GetPlayerHitHistory() != nullptr; }
    void RecordHit(int32_t kind, int32_t player, int32_t) override
    {
        if (PlayerHitHistory* history = GetPlayerHitHistory())
            history->Register(kind, player);
    }
    void ClearHitRecord(int32_t kind, int32_t player) override
    {
        if (PlayerHitHistory* history = GetPlayerHitHistory())
            history->Clear(kind, player);
    }
    void LiveCue(int32_t cue, int32_t player) override { RequestLiveComment(cue, player, 30, 1); }
    Vec3 GetHandOffset(int32_t body, bool ball, bool hand) const override
    {
        if (Chara(body) == nullptr)
            return {};
        const CharacterVec3 p = Chara(body)->GetBlockPoint(ball, hand);
        return {p.x, p.y, p.z};
    }
    Vec3 GetHandBox(int32_t body, bool ball, bool hand) const override
    {
        return Chara(body) ? F3(Chara(body)->GetBlockBox(ball, hand)) : Vec3{};
    }
    void OnBlockShot(int32_t guard) override { Call(guard, [](gameCharacter& c) { c.BlockStun(); }); }
    void OnShotBlocked(int32_t shooter) override { Call(shooter, [](gameCharacter& c) { c.OnShotBlocked(); }); }
    void OnDashBump(int32_t dasher, int32_t) override { Call(dasher, [](gameCharacter& c) { c.BumpHit(); }); }
    // Neutral: the characters' bump reaction (TakeBump) takes no kind, so none is told back.
    int32_t GetBumpKind(int32_t) const override { return 0; }
    void OnBumpedBy(int32_t body, int32_t, int32_t) override { Call(body, [](gameCharacter& c) { c.TakeBump(); }); }
    void OnBumpDone(int32_t, int32_t) override {}
    void ClearItemContact(int32_t body) override { Call(body, [](gameCharacter& c) { c.ClearItemTouch(); }); }
    // The item damage is the characters' ball hit (the pie flag as "uncatchable").
    int32_t TakeDamage(int32_t body, int32_t damage, int32_t level, int32_t side, int32_t kind, int32_t attacker,
                       bool pie, const Vec3* direction) override
    {
        gameCharacter* c = Chara(body);
        if (c == nullptr)
            return -1;
        const float d[3] = {direction ? direction->x : 0.0f, direction ? direction->y : 0.0f,
                            direction ? direction->z : 0.0f};
        return c->TakeBallHit(uint32_t(damage), uint16_t(level), uint8_t(side), uint8_t(kind), uint32_t(attacker),
                              pie, direction ? d : nullptr);
    }
    int32_t GetStamina(int32_t body) const override { return Chara(body) ? Chara(body)->GetStamina() : 0; }
    // A dodgeball thrower under buff 20 (the power glove's shot boost) hits half as hard again.
    float GetThrowBonus(int32_t body) const override
    {
        return ::GetGameType() == kGameTypeRedorore && HasBuff(body, kBuffHit20) ? 1.5f : 1.0f;
    }
    uint32_t GetItemPower(int32_t body, int32_t kind) const override
    {
        return Chara(body) ? Chara(body)->GetShotDamage(uint8_t(kind)) : 0;
    }
    // Neutral: the characters keep no hit score and have no dodge reaction of their own (a
    // dodgeball hit is wholly their ball hit); a present character may always catch or pick
    // up (its actions refuse what they cannot take).
    void AddHitScore(int32_t, int32_t, int32_t) override {}
    void OnDodgeHit(int32_t) override {}
    bool CanTakeAction(int32_t body, int32_t) const override { return Chara(body) != nullptr; }
    void PickUpItem(int32_t body, int32_t id) override { Call(body, [&](gameCharacter& c) { c.PickUpItem(id); }); }
    // The catch puts the ball in the catcher's hand: once the character holds it, the ball
    // is held by that player too, and follows the hand instead of lying where it was caught.
    void CatchBall(int32_t body, int32_t item) override
    {
        gameItemSlot* ball = Item(item);
        if (ball == nullptr)
            return;
        Call(body, [&](gameCharacter& c) {
            c.PickUpItem(ball->GetId());
            if (c.IsStatus(kStatusHolding) && !ball->IsHeld())
                ball->SetHolder(static_cast<int32_t>(c.GetPlayerIndex()));
        });
    }
    // A guard that blocked a shot keeps its mark until it lands; the block is the hit seen
    // a unit above it, sound 58 and the guard's block stun.
    bool HasBlockedShot(int32_t body) const override { return body >= 0 && body < 4 && blocked[size_t(body)]; }
    void StealShot(int32_t body, int32_t id) override { Call(body, [&](gameCharacter& c) { c.StealBasketBall(id); }); }
    void BlockShot(int32_t body) override
    {
        gameCharacter* c = Chara(body);
        if (c == nullptr || body >= 4)
            return;
        const CharacterVec3* at = c->GetPosition();
        const float point[3] = {at->x, at->y + 1.0f, at->z};
        PlayEffect("hit", point, 0, 0, 0, 0, 0, 0.5f, 0);
        ::PlaySe(58, 0);
        c->BlockStun();
        blocked[size_t(body)] = true;
    }
    void PushTo(int32_t body, const Vec3& p, int32_t) override
    {
        Call(body, [&](gameCharacter& c) { c.SetPosition({p.x, p.y, p.z}); });
    }
    int32_t OnTouchStageObject(int32_t body, int32_t category) override
    {
        gameCharacter* c = Chara(body);
        return c != nullptr && c->OnStageObjectTouch(uint32_t(category)) ? 1 : 0;
    }

    // ---- Items: the item pool's items in use, in its walk order ----
    int32_t CountItems() const override
    {
        game_ItemManager* items = Hub()->GetItemManager();
        return items != nullptr ? items->CountItems() : 0;
    }
    bool IsItemHeld(int32_t i) const override { return Item(i) && Item(i)->IsHeld(); }
    bool IsThrownBall(int32_t i) const override { return Item(i) && Item(i)->IsBall() && Item(i)->IsThrown(); }
    bool IsInHitState(int32_t i) const override { return Item(i) && Item(i)->IsParabolicState(53); }
    int32_t GetItemState(int32_t i) const override { return Item(i) ? Item(i)->GetState() : 0; }
    int32_t GetHitCounter(int32_t i) const override { return Item(i) ? Item(i)->GetStateTimer() : 0; }
    int32_t GetStateAge(int32_t i) const override { return Item(i) ? Item(i)->GetStateFrames() : 0; }
    Vec3 GetItemPosition(int32_t i) const override { return Item(i) ? F3(Item(i)->GetPositionPtr()) : Vec3{}; }
    Vec3 GetItemPrevPosition(int32_t i) const override { return Item(i) ? F3(Item(i)->GetPrevPosition()) : Vec3{}; }
    float GetItemRadius(int32_t i) const override { return Item(i) ? Item(i)->GetRadius() : 0.0f; }
    void SetItemOnFloor(int32_t i, bool on) override
    {
        if (Item(i))
            Item(i)->SetOnFloor(on ? 1 : 0);
    }
    bool IsItemOnFloor(int32_t i) const override { return Item(i) && Item(i)->IsOnFloor(); }
    void ItemOnWall(int32_t i, const Vec3& p, const Vec3& n) override
    {
        if (Item(i))
            Item(i)->OnHitWall(F(p).data(), F(n).data());
    }
    void ItemOnFloor(int32_t i, const Vec3& p) override
    {
        if (Item(i))
            Item(i)->OnLand(F(p).data());
    }
    bool ItemHasShadow(int32_t i) const override
    {
        game_EventManager* events = Hub()->GetEventManager();
        return Item(i) && events != nullptr && events->FindEventItem(kEventItemShadow, Item(i)->GetId()) != nullptr;
    }
    void SetItemShadowHeight(int32_t i, float y) override
    {
        if (Item(i))
            Item(i)->SetShadowFloor(y);
    }
    bool IsItemInPlay(int32_t i) const override { return Item(i) && Item(i)->IsInUse(); }
    void ItemAfterCollision(int32_t i) override
    {
        if (Item(i))
            Item(i)->CheckCourtSides();
    }
    int32_t GetItemKind(int32_t i) const override { return Item(i) ? Item(i)->GetKind() : 0; }
    bool IsBall(int32_t i) const override { return Item(i) && Item(i)->IsBall(); }
    bool IsThrown(int32_t i) const override { return Item(i) && Item(i)->IsThrown(); }
    bool IsFlying(int32_t i) const override { return Item(i) && Item(i)->IsFlyingState(); }
    bool IsCoolingDown(int32_t i) const override { return Item(i) && Item(i)->IsInHitStop(); }
    bool IsReturning(int32_t i) const override { return Item(i) && Item(i)->IsSpecialShotData(); }
    bool IsFlagged(int32_t i) const override { return Item(i) && Item(i)->IsMarked(); }
    bool IsOutOfPlay(int32_t i) const override { return Item(i) && Item(i)->IsUncatchable(); }
    bool HasHit(int32_t i, int32_t player) const override { return Item(i) && Item(i)->HasHit(player); }
    bool HasLanded(int32_t i) const override { return Item(i) && Item(i)->HasLanded(); }
    Vec3 GetMoveVector(int32_t i) const override { return Item(i) ? F3(Item(i)->GetVelocity()) : Vec3{}; }
    Vec3 GetAimPoint(int32_t i) const override { return Item(i) ? F3(Item(i)->GetPathTarget()) : Vec3{}; }
    Vec3 GetShotStart(int32_t i) const override { return Item(i) ? F3(Item(i)->GetPathStart()) : Vec3{}; }
    // A thrown basket special is met by a box of 3.
    Vec3 GetItemSize(int32_t i) const override
    {
        gameItemSlot* item = Item(i);
        if (item == nullptr)
            return {};
        if (item->IsThrown() && item->IsFlyingState())
            return {3.0f, 3.0f, 3.0f};
        float size[3];
        item->GetSize(size);
        return F3(size);
    }
    void ItemMoveBy(int32_t i, const Vec3& move) override
    {
        if (Item(i))
            Item(i)->MoveBy(F(move).data());
    }
    bool IsCourtBound(int32_t i) const override { return Item(i) && Item(i)->IsVisibleThisFrame(); }
    void SetItemPositionX(int32_t i, float x) override
    {
        if (Item(i))
            Item(i)->GetPositionPtr()[0] = x;
    }

    // ---- Stage objects ----
    int32_t CountStageObjects() const override
    {
        game_StageObjectManager* manager = Objects();
        return manager != nullptr ? manager->GetObjectCount() : 0;
    }
    bool HasStageObject(int32_t o) const override { return Object(o) != nullptr; }
    bool IsObjectAlive(int32_t o) const override { return Object(o) && !Object(o)->IsObjectDead(); }
    bool IsObjectActive(int32_t o) const override { return Object(o) && Object(o)->IsObjectActive(); }
    bool IsObjectBroken(int32_t o) const override { return Object(o) && !Object(o)->IsNotBroken(); }
    int32_t GetObjectCategory(int32_t o) const override { return Object(o) ? Object(o)->GetCategory() : -1; }
    int32_t GetObjectFrame(int32_t o) const override { return Object(o) ? Object(o)->GetFrameCount() : 0; }
    int32_t GetShapeKind(int32_t o) const override { return Object(o) ? Object(o)->GetShapeKind() : -1; }
    Vec3 GetShapeSize(int32_t o) const override { return Object(o) ? F3(Object(o)->GetCollisionSize()) : Vec3{}; }
    Vec3 GetObjectRotation(int32_t o) const override { return Object(o) ? F3(Object(o)->GetRotation()) : Vec3{}; }
    Vec3 GetObjectPosition(int32_t o) const override { return Object(o) ? F3(Object(o)->GetPosition()) : Vec3{}; }
    Vec3 GetObjectPrevPosition(int32_t o) const override
    {
        return Object(o) ? F3(Object(o)->GetPrevPosition()) : Vec3{};
    }
    // The queries write the mesh's scratch arrays; the mesh itself is not changed.
    CollisionMesh* GetOwnMesh(int32_t o) override
    {
        return Object(o) ? const_cast<CollisionMesh*>(Object(o)->GetOwnMesh()) : nullptr;
    }
    // A hay roll's flag that sends it through the stage test: set while it falls, until the
    // stage finds the floor under it (its landing clears it). Answering false for every
    // roll left each one falling for ever, never rolling, never ending.
    bool IsRolling(int32_t o) const override
    {
        const auto* roll = dynamic_cast<const game_StageObjectObstacle*>(Object(o));
        return roll != nullptr && roll->IsFalling();
    }
    bool IsObjectOnStage(int32_t o) const override { return Object(o) && Object(o)->GetOnStage() != 0; }
    void SetObjectOnStage(int32_t o, bool on) override
    {
        if (Object(o) && Object(o)->GetData())
            Object(o)->GetData()->OnStage = on ? 1 : 0;
    }
    void ObjectOnLand(int32_t o, const Vec3& p) override
    {
        if (Object(o))
            Object(o)->OnLand(F(p).data());
    }
    int32_t IsTouchable(int32_t o, int32_t player) override { return Object(o) ? Object(o)->IsTouchable(player) : 0; }
    int32_t TryTouch(int32_t o, int32_t player) override { return Object(o) ? Object(o)->TryTouch(player) : 0; }
    void RemoveObject(int32_t o) override
    {
        if (Object(o))
            Object(o)->Kill();
    }

    // The basket goals answer for their hoops; the ball's goal sequence decides whether it
    // passes the ring; a ball meeting a push hand is the hand's own reaction.
    int32_t GetHoopState(int32_t o) const override { return Goal(o) ? Goal(o)->GetHoopState() : 0; }
    bool IsGoalEnabled(int32_t o) const override { return Goal(o) && Goal(o)->IsEnabled(); }
    bool PassesRing(int32_t i, int32_t o, bool entering) const override
    {
        game_StageObjectBasketGoal* goal = Goal(o);
        return goal != nullptr && Item(i) && Item(i)->StepGoalSequence(entering, goal->GetPositionConst());
    }
    void OnBallEnter(int32_t o, int32_t i) override
    {
        game_StageObjectBasketGoal* goal = Goal(o);
        gameItemSlot* ball = Item(i);
        if (goal == nullptr || ball == nullptr)
            return;
        // The side of the goal the ball comes from turns its rim bounce.
        goal->OnBallEnter(ball, ball->GetPositionPtr()[0] < goal->GetPositionConst()[0] ? 1 : 0);
    }
    void OnRingHit(int32_t o, int32_t i) override
    {
        if (Goal(o) && Item(i))
            Goal(o)->OnRingHit(Item(i));
    }
    void OnPushItem(int32_t o, int32_t item) override
    {
        auto* hand = dynamic_cast<game_StageObjectPushHand*>(Object(o));
        game_ItemManager* items = Hub()->GetItemManager();
        if (hand != nullptr && items != nullptr)
            hand->OnPushItem(items->GetItemAt(item));
    }
    // A belt pushes what lies on it by its running direction times its speed.
    Vec3 GetBeltPush(int32_t o) const override
    {
        const game_StageObject* belt = Object(o);
        if (belt == nullptr)
            return {};
        float direction[3];
        belt->GetDirection(direction);
        return F3(direction) * belt->GetSpeed();
    }
    int32_t GetGoalKind(int32_t o) const override { return Goal(o) ? Goal(o)->GetGoalKind() : 0; }
    // The trampoline's shape stands where the object stands (it has no offset of its own).
    Vec3 GetTrampolineOffset(int32_t) const override { return {}; }
    bool IsEnemyAirborne(int32_t o) const override
    {
        const auto* enemy = dynamic_cast<const game_StageObjectEnemy*>(Object(o));
        return enemy != nullptr && enemy->IsAirborne();
    }
    int32_t OnSurvivalHazard(int32_t body, int32_t object) override
    {
        gameCharacter* c = Chara(body);
        return c != nullptr ? c->OnKivtanHazard(uint32_t(GetObjectCategory(object)), 0, 0) : 0;
    }
    int32_t OnSurvivalPickUp(int32_t body, int32_t object) override
    {
        gameCharacter* c = Chara(body);
        // The pick-up's level is the grade of what it gives.
        const auto* item = dynamic_cast<const game_StageObjectKivtanItem*>(Object(object));
        const uint8_t grade = item != nullptr ? static_cast<uint8_t>(item->GetLevel()) : 0;
        return c != nullptr ? c->OnKivtanPickup(uint32_t(GetObjectCategory(object)), grade) : 0;
    }
    // A hyper shout strikes as its owner's skill: power 1, the skill table's kind byte of the
    // shout's skill (the kind its owner launched it with).
    void OnShoutTouch(int32_t body, int32_t object) override
    {
        const auto* shout = dynamic_cast<const game_StageObjectHyperShout*>(Object(object));
        if (shout == nullptr)
            return;
        const int32_t skill = shout->GetShoutKind();
        Call(body, [&](gameCharacter& c) {
            c.TakeSkillHit(1, uint16_t(GetBasketSkillTableKind(skill)), uint8_t(skill));
        });
    }
    void PlaySound(int32_t number) override { ::PlaySe(number, 0); }

    // ---- Effect hits: the effect pool's active hit effects in slot order (docs/effects.md);
    // the size is the hit point the hit setters store, the rotation their vector, the
    // centre where the effect stands. ----
    int32_t CountHitEffects() const override
    {
        const game_EffectManager* effects = Hub()->GetEffectManager();
        return effects != nullptr ? effects->CountHitEffects() : 0;
    }
    uint32_t GetEffectFlags(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr ? e->GetFlags() : 0;
    }
    void SetEffectFlags(int32_t effect, uint32_t flags) override
    {
        if (game_EffectObject* e = HitEffect(effect))
            e->GetState()->flags = flags;
    }
    int32_t GetEffectOwner(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr ? e->GetState()->attachIndex : -1;
    }
    Vec3 GetEffectCentre(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        float at[3] = {0.0f, 0.0f, 0.0f};
        if (e != nullptr)
            e->GetPosition(at, true);
        return {at[0], at[1], at[2]};
    }
    Vec3 GetEffectSize(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr ? Vec3{e->GetState()->hitPoint[0], e->GetState()->hitPoint[1], e->GetState()->hitPoint[2]}
                            : Vec3{};
    }
    Vec3 GetEffectRotation(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr ? Vec3{e->GetState()->hitVector[0], e->GetState()->hitVector[1], e->GetState()->hitVector[2]}
                            : Vec3{};
    }
    // Neutral: none of the effect pool's hit setters marks a buff or a push effect.
    bool IsBuffEffect(int32_t) const override { return false; }
    // A skill's hit (set with its action) names the skill; a reaction hit carries its value,
    // a plain hit its own value.
    int32_t GetEffectKind(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        if (e == nullptr)
            return 0;
        const EffectState& s = *e->GetState();
        if (s.hitWithAction != 0)
            return s.hitAction;
        return (s.flags & kEffectFlagHitReactions) != 0 ? s.hitReactionValue : s.hitValue;
    }
    int32_t GetItemId(int32_t i) const override { return Item(i) ? Item(i)->GetId() : 0; }
    bool IsKindClass4(int32_t i) const override { return Item(i) && Item(i)->IsKindClass4(); }
    int32_t GetLastHolder(int32_t i) const override
    {
        const int32_t last = Item(i) ? Item(i)->GetLastHolder() : 255;
        return last < 4 ? last : -1;
    }
    int32_t GetOwnerPlayer(int32_t i) const override { return Item(i) ? Item(i)->GetOwnerPlayer() : -1; }
    bool IsOwnedBy(int32_t i, int32_t player) const override { return Item(i) && Item(i)->IsOwnedBy(player); }
    // A timed flight hits while its timer runs; a plain dodgeball throw has no timer and hits
    // until it lands (it is then free).
    bool CanStillHit(int32_t i) const override
    {
        const gameItemSlot* item = Item(i);
        return item != nullptr &&
               (item->IsTimerRunning() || (IsDodgeBallKind(item->GetKind()) && item->GetState() == kItemStateNormalShot && item->IsThrown()));
    }
    float GetDamageScale(int32_t i) const override { return Item(i) ? Item(i)->GetHitPowerScale(0) : 0.0f; }
    float GetChargeFactor(int32_t i) const override { return Item(i) ? Item(i)->GetPowerScale() : 0.0f; }
    int32_t GetChargeLevel(int32_t i) const override { return Item(i) ? Item(i)->GetPowerLevel() : 0; }
    bool Pierces(int32_t i) const override { return Item(i) && Item(i)->IsPenetrating(); }
    bool IsLaunchFlagSet(int32_t i) const override { return Item(i) && Item(i)->IsLaunchFlagSet(); }
    void MarkHit(int32_t i, int32_t player) override
    {
        if (Item(i))
            Item(i)->SetHitBy(player);
    }
    void MarkHitCounted(int32_t i, int32_t player) override
    {
        if (Item(i))
            Item(i)->SetTouchedBy(player);
    }
    bool HasHitCounted(int32_t i, int32_t player) const override { return Item(i) && Item(i)->WasTouchedBy(player); }
    void SetCooldown(int32_t i, int32_t frames) override
    {
        if (Item(i))
            Item(i)->SetHitStop(frames);
    }
    void ReboundOff(int32_t i, int32_t player) override
    {
        if (Item(i))
            Item(i)->OnHitCharacter(player);
    }
    void Bounce(int32_t i) override
    {
        if (Item(i))
            Item(i)->Deflect();
    }
    void ChangeToAirImage(int32_t i, int32_t player) override
    {
        if (Item(i))
            Item(i)->SetHolder(player);
    }
    void PlayItemEffect(int32_t i, const char* name) override
    {
        if (gameItemSlot* item = Item(i))
            PlayEffect(name, item->GetPositionPtr(), 0, 0, 0, 0, 0, 1.0f, 0);
    }
    void NotifyShotBlocked(int32_t i) override
    {
        if (Item(i))
            Call(GetLastHolder(i), [](gameCharacter& c) { c.OnShotBlocked(); });
    }
    bool TakesPart(int32_t body) const override { return body < 4 && GetGameState()->IsMatchPlayerPresent(body); }
    bool IsCylinderEffect(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr && e->GetState()->hitCylinder != 0;
    }
    int32_t GetEffectPower(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        if (e == nullptr)
            return 0;
        const EffectState& s = *e->GetState();
        return (s.flags & kEffectFlagHitReactions) != 0 ? s.hitReactionValue : s.hitValue;
    }
    // The skill number a skill's hit was set with (the characters tag their skill effects
    // with it); other hits are no skill's.
    int32_t GetEffectSkill(int32_t effect) const override
    {
        const game_EffectObject* e = HitEffect(effect);
        return e != nullptr && e->GetState()->hitWithAction != 0 ? e->GetState()->hitAction : 0;
    }
    // Neutral: see IsBuffEffect.
    bool IsPushEffect(int32_t) const override { return false; }
    int32_t GetEffectBuffKind(int32_t) const override { return 0; }
    int32_t GetRunSkillPower(int32_t body, int32_t skill) const override
    {
        return Chara(body) ? int32_t(Chara(body)->GetRunSkillDamage(uint8_t(skill))) : 0;
    }
    int32_t GetBasketSkillPower(int32_t body, int32_t skill) const override
    {
        return Chara(body) ? int32_t(Chara(body)->GetBasketSkillDamage(uint8_t(skill))) : 0;
    }
    int32_t GetBasketSkillTableKind(int32_t skill) const override
    {
        const game_SkillManager* skills = Hub()->GetSkillManager();
        const BasketSkillRecord* record = skills != nullptr ? skills->GetBasketSkill(skill) : nullptr;
        return record != nullptr ? record->skillType : 0;
    }
    int32_t GetRole(int32_t body) const override { return Chara(body) ? Chara(body)->GetRole() : 0; }
    // The point player 0's floor piece 55 keeps (the pocket shot's launch point).
    Vec3 GetRoleEightPoint() const override
    {
        game_EventManager* events = Hub()->GetEventManager();
        game_EventBase* piece = events != nullptr ? events->FindEventItem(kEventItemPocketFloor, 0) : nullptr;
        float at[3] = {0.0f, 0.0f, 0.0f};
        if (piece != nullptr)
            piece->GetLaunchPoint(at);
        return F3(at);
    }
    // An effect's damage is the hit power its maker stored in the effect's parameter word
    // (the shots' damage, the explosion's power), at the attack level of its parameter byte;
    // it strikes as a ball hit from no side (2) by the effect's owner, uncatchable when it
    // is a damage hit, catchable when it is a knock.
    int32_t TakeEffectDamage(int32_t body, int32_t effect, bool damage) override
    {
        gameCharacter* c = Chara(body);
        const game_EffectObject* e = HitEffect(effect);
        if (c == nullptr || e == nullptr)
            return 0;
        const EffectState& s = *e->GetState();
        const int32_t owner = GetEffectOwner(effect);
        const int32_t before = c->GetStamina();
        const int32_t r = c->TakeBallHit(uint32_t(std::max(s.paramWord, 0)), s.paramByte, 2,
                                         uint8_t(GetEffectKind(effect)),
                                         owner >= 0 && owner < GameState::kPlayerCount ? uint32_t(owner) : 4u, damage,
                                         nullptr);
        // The dodgeball's shot effects (the special shots' beams, bolts and blasts) say whom
        // they struck and what it cost: the match trace shows the guts, not where a fall came
        // from, and a ball and a shot of the same frame would otherwise read alike.
        if (::GetGameType() == kGameTypeRedorore && c->GetStamina() != before)
            std::fprintf(stderr, "match: shot effect of player %d struck player %d: guts %d -> %d\n", owner, body,
                         before, c->GetStamina());
        return r;
    }
    // A push strikes as a guardable blow of no player with the effect's damage and power.
    void TakeEffectPush(int32_t body, int32_t effect) override
    {
        const game_EffectObject* e = HitEffect(effect);
        if (e == nullptr)
            return;
        Call(body, [&](gameCharacter& c) {
            c.TakeHit(uint32_t(std::max(e->GetState()->paramWord, 0)), uint16_t(GetEffectPower(effect)), true, 0.0f,
                      4, false, true, false, true);
        });
    }
    void MoveTo(int32_t body, const Vec3& p) override
    {
        Call(body, [&](gameCharacter& c) { c.SetPosition({p.x, p.y, p.z}); });
    }
    // Neutral: the characters keep no count of the effect hits they landed, and no effect
    // carries an owner's status record (no hit setter marks the status class).
    void OnEffectHitLanded(int32_t, int32_t) override {}
    void OnEffectHitDone(int32_t) override {}
    void ApplyOwnerStatus(int32_t, int32_t) override {}
    void AddBuff(int32_t body, int32_t kind, int32_t duration) override
    {
        Call(body, [&](gameCharacter& c) { c.AddBuff(kind, duration, 0, 0, 0); });
    }
    void RemoveBuff(int32_t body, int32_t kind) override { Call(body, [&](gameCharacter& c) { c.RemoveBuff(kind); }); }
    // The skill hits: the race's, the ball game's (its kind as the level) and the eating
    // race's, each with the skill number.
    void OnRunSkillHit(int32_t body, int32_t power, int32_t skill) override
    {
        Call(body, [&](gameCharacter& c) { c.TakeRunSkillHit(uint32_t(std::max(power, 0)), 0, uint8_t(skill)); });
    }
    void OnSkillHit(int32_t body, int32_t power, int32_t kind, int32_t skill) override
    {
        Call(body, [&](gameCharacter& c) {
            c.TakeSkillHit(uint32_t(std::max(power, 0)), uint16_t(kind), uint8_t(skill));
        });
    }
    void OnDidazSkillHit(int32_t body, int32_t power, int32_t skill) override
    {
        Call(body, [&](gameCharacter& c) { c.TakeEaterSkillHit(uint32_t(std::max(power, 0)), 0, uint8_t(skill)); });
    }
    void TurnTo(int32_t body, bool around) override
    {
        Call(body, [&](gameCharacter& c) {
            if (around)
                c.TurnTo(180.0f);
            else
                c.TurnBack();
        });
    }
    // The owner of a knock takes the ball the player held.
    void TakeBallFrom(int32_t owner, int32_t player) override
    {
        gameCharacter* thief = Chara(owner);
        if (thief != nullptr)
            Call(player, [&](gameCharacter& c) { c.OnBallStolen(*thief); });
    }
    // The magic hand's reach (effect slot 26) turns into its grab.
    void OnBallTaken(int32_t body) override
    {
        Call(body, [](gameCharacter& c) {
            if (EffectObjectBase* hand = c.GetWork() != nullptr ? c.GetWork()->effectHandles[26] : nullptr)
                ChangeEffectAnim(hand, "magic_hand_4", 0);
        });
    }
    // The owner ends up with the match ball: caught in Basket, picked up elsewhere (then
    // back to its stand unless it is dodging in Redorore).
    void OnBallSettled(int32_t body) override
    {
        gameItem* ball = SequenceBall();
        gameCharacter* c = Chara(body);
        if (ball == nullptr || c == nullptr)
            return;
        if (::GetGameType() == kGameTypeBasket) {
            CatchBall(body, FindItem(ball->GetId()));
            return;
        }
        c->PickUpItem(ball->GetId());
        if (!(::GetGameType() == kGameTypeRedorore && c->IsStatus(kStatusHolding)))
            c->SetAction(kActionStand);
    }
    void ResetBasketBall() override
    {
        if (gameItem* ball = SequenceBall(); ball != nullptr && ::GetGameType() == kGameTypeBasket) {
            ball->ResetMotion();
            ball->SetActive(0);
        }
    }
    void TakeBallOffField(int32_t item) override
    {
        if (gameItemSlot* ball = Item(item))
            ball->RemoveFromCourt();
    }
    // The dishes are the eating race's 32 field slots; those lying free on the field meet the
    // stage and the characters.
    int32_t CountDishes() const override { return Dishes() != nullptr ? DidazDishTable::kFieldSlots : 0; }
    bool IsDishValid(int32_t dish) const override
    {
        const DidazDish* d = Dish(dish);
        return d != nullptr && d->IsValid() && d->IsFree();
    }
    int32_t GetDishId(int32_t dish) const override { return Dish(dish) != nullptr ? Dish(dish)->GetId() : 0; }
    int32_t FindDish(int32_t id) const override
    {
        for (int32_t i = 0; i < CountDishes(); ++i)
            if (id != 0 && Dish(i)->IsValid() && Dish(i)->GetId() == id)
                return i;
        return -1;
    }
    Vec3 GetDishPosition(int32_t dish) const override { return Dish(dish) ? F3(Dish(dish)->GetFoodObjectPos()) : Vec3{}; }
    Vec3 GetDishPrevPosition(int32_t dish) const override
    {
        return Dish(dish) ? F3(Dish(dish)->Record().previous) : Vec3{};
    }
    float GetDishRadius(int32_t dish) const override { return Dish(dish) ? Dish(dish)->GetCollisionRadius() : 0.0f; }
    void SetDishPosition(int32_t dish, const Vec3& position) override
    {
        if (DidazDish* d = Dish(dish))
            d->SetPosition(F(position).data());
    }
    void DishOnWall(int32_t dish, const Vec3& point) override
    {
        if (DidazDish* d = Dish(dish))
            d->PushOut(F(point).data());
    }
    void DishOnFloor(int32_t dish, const Vec3& point) override
    {
        if (DidazDish* d = Dish(dish))
            d->Bounce(F(point).data());
    }
    int32_t GetCarriedDishId(int32_t body) const override
    {
        return Chara(body) ? Chara(body)->GetCarryObjectID(0) : 0;
    }
    // A runner touching a dish remembers it for its take action.
    void ClearDishContact(int32_t body) override
    {
        if (body < kWorkerBase)
            Call(body, [](gameCharacter& c) { c.ClearFoodTouch(); });
    }
    void TakeDish(int32_t body, int32_t id) override
    {
        if (body < kWorkerBase)
            Call(body, [&](gameCharacter& c) { c.SetFoodTouch(id); });
    }

    // ---- Bullets: the survival run's bullet pool ----
    static constexpr uint32_t kSurvivalBulletReaction = 45;
    int32_t CountBullets() const override { return Bullets() != nullptr ? game_BulletObjectManager::kSlots : 0; }
    CollisionBullet GetBullet(int32_t n) const override
    {
        const game_BulletObject* bullet = Bullet(n);
        CollisionBullet out;
        if (bullet == nullptr)
            return out;
        const Scene::MainGame::Kivtan::Bullet::BulletFields& f = bullet->Fields();
        // A shape other than box (0) or sphere (1) never hits.
        const bool shaped = f.hitShape <= 1;
        out.alive = true;
        out.hit = f.hitActive != 0 && shaped;
        out.enemy = f.side != 0;
        out.cancel = f.bulletTest != 0 && shaped;
        out.ground = f.groundTest != 0;
        out.shape = f.hitShape;
        out.direction = f.hitAnchor;
        out.position = F3(f.position);
        out.previous = F3(f.previous);
        out.size = F3(f.size);
        return out;
    }
    // Player 0 takes the survival hit (reaction 45: the bullet's power as the damage, its
    // attack as the second value), then the bullet reacts.
    void OnEnemyBulletHit(int32_t body, int32_t n) override
    {
        game_BulletObject* bullet = Bullet(n);
        gameCharacter* c = Chara(body);
        if (bullet == nullptr || c == nullptr)
            return;
        c->OnKivtanHazard(kSurvivalBulletReaction, bullet->GetAttack(), bullet->GetPower());
        if (game_BulletObject* still = Bullet(n)) {
            const CharacterVec3* p = c->GetPosition();
            const float at[3] = {p->x, p->y, p->z};
            still->GetState()->OnHit(still->GetPosition(), at);
        }
    }
    bool CanBulletHit(int32_t o, int32_t n) const override
    {
        const game_BulletObject* bullet = Bullet(n);
        const auto* enemy = dynamic_cast<const game_StageObjectEnemy*>(Object(o));
        return bullet != nullptr && enemy != nullptr && !enemy->IsDefeated() && !enemy->WasHitBy(bullet->GetSerial()) &&
               enemy->IsVulnerableTo(bullet->GetHitMask());
    }
    void OnBulletHitEnemy(int32_t o, int32_t n) override
    {
        game_BulletObject* bullet = Bullet(n);
        auto* enemy = dynamic_cast<game_StageObjectEnemy*>(Object(o));
        if (bullet == nullptr || enemy == nullptr)
            return;
        const int32_t damage = bullet->IsFixedDamage()
                                   ? bullet->GetAttack()
                                   : gameCharacter::CalcSurvivalDamage(bullet->GetAttack(), bullet->GetPower(),
                                                                       enemy->GetResistance());
        const bool critical = enemy->IsWeakTo(bullet->GetWeakMask());
        enemy->Damage(0, damage, bullet->GetKnockback(), bullet->GetSerial(), critical ? 1 : 0);
        // Stones and hurdles take no status; robots and bosses do.
        const int32_t code = enemy->GetKindCode();
        if (bullet->GetStatusKind() != 0 && code != kKivtanStone && code != kKivtanHurdle)
            enemy->ApplyStatus(bullet->GetStatusFrames(), bullet->GetStatusKind());
        if (bullet->IsActive())
            bullet->GetState()->OnHit(bullet->GetPosition(), enemy->GetPositionConst());
    }
    void BulletOnCancel(int32_t n, const Vec3& other) override
    {
        if (game_BulletObject* bullet = Bullet(n)) {
            const float at[3] = {other.x, other.y, other.z};
            bullet->GetState()->OnHitBullet(at);
        }
    }
    void BulletOnFloor(int32_t n, const Vec3& point) override
    {
        if (game_BulletObject* bullet = Bullet(n)) {
            const float at[3] = {point.x, point.y, point.z};
            bullet->GetState()->OnHitGround(at);
        }
    }
    // ---- Drops: the survival run's pick-up pool ----
    int32_t CountDrops() const override { return Pickups() != nullptr ? SurvivalPickupPool::kCount : 0; }
    bool IsDropActive(int32_t d) const override { return Drop(d) != nullptr && Drop(d)->IsActive(); }
    bool IsDropFalling(int32_t d) const override { return Drop(d) != nullptr && Drop(d)->NeedsGroundTest(); }
    Vec3 GetDropPosition(int32_t d) const override { return Drop(d) ? F3(Drop(d)->GetPosition()) : Vec3{}; }
    Vec3 GetDropPrevPosition(int32_t d) const override { return Drop(d) ? F3(Drop(d)->GetPrevPosition()) : Vec3{}; }
    Vec3 GetDropSize(int32_t d) const override { return Drop(d) ? F3(Drop(d)->GetSize()) : Vec3{}; }
    void CollectDrop(int32_t d) override
    {
        if (SurvivalPickupItem* item = Drop(d))
            item->Collect(*Pickups());
    }
    void DropOnWall(int32_t d, const Vec3& point) override
    {
        if (SurvivalPickupItem* item = Drop(d)) {
            const float at[3] = {point.x, point.y, point.z};
            item->OnWall(at);
        }
    }
    void DropOnFloor(int32_t d, const Vec3&) override
    {
        if (SurvivalPickupItem* item = Drop(d))
            item->OnGround();
    }
    Vec3 GetBodySize(int32_t body) const override { return Chara(body) ? F3(gameCharacter::GetBodySize()) : Vec3{}; }

private:
    static SurvivalPickupPool* Pickups()
    {
        game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? &run->Pickups() : nullptr;
    }
    static game_BulletObjectManager* Bullets()
    {
        game_KivtanInherentManager* run = game_MainGameCommon::GetInstance()->GetKivtanManager();
        return run != nullptr ? &run->Bullets() : nullptr;
    }
    // The active bullet of slot n, or null.
    static game_BulletObject* Bullet(int32_t n)
    {
        game_BulletObjectManager* pool = Bullets();
        game_BulletObject* bullet = pool != nullptr ? pool->GetSlot(n) : nullptr;
        return bullet != nullptr && bullet->IsActive() ? bullet : nullptr;
    }
    static SurvivalPickupItem* Drop(int32_t d)
    {
        SurvivalPickupPool* pool = Pickups();
        return pool != nullptr ? pool->GetItem(d) : nullptr;
    }

    struct Words {
        Vec3 carry;
        bool stage = false, object = false, wall = false;
    };

    static game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }
    static const game_GameRuleBase* Rule()
    {
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        return sequence != nullptr ? sequence->GetRule() : nullptr;
    }
    static gameItem* SequenceBall()
    {
        MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        return sequence != nullptr ? sequence->GetBasketBall() : nullptr;
    }
    static gameCharacter* Chara(int32_t body)
    {
        gameCharacterManager* manager = Hub()->GetCharacterManager();
        if (manager == nullptr || body < 0 || body >= kBodies)
            return nullptr;
        gameCharacter* c = body < kWorkerBase ? manager->GetCharacter(body)
                                              : manager->GetPartnerCharacter(body - kWorkerBase);
        return c != nullptr && c->IsInitialised() ? c : nullptr;
    }
    template <typename F> static void Call(int32_t body, F&& f)
    {
        if (gameCharacter* c = Chara(body))
            f(*c);
    }
    static std::array<float, 3> F(const Vec3& v) { return {v.x, v.y, v.z}; }
    // The n-th item in use of the match's item pool, or null.
    static gameItemSlot* Item(int32_t n)
    {
        game_ItemManager* items = Hub()->GetItemManager();
        return items != nullptr ? dynamic_cast<gameItemSlot*>(items->GetItemAt(n)) : nullptr;
    }
    static game_StageObjectBasketGoal* Goal(int32_t o) { return dynamic_cast<game_StageObjectBasketGoal*>(Object(o)); }
    static DidazDishTable* Dishes()
    {
        game_DidazInherentManager* eating = Hub()->GetDidazManager();
        return eating != nullptr ? eating->GetDishTable() : nullptr;
    }
    static DidazDish* Dish(int32_t dish)
    {
        DidazDishTable* table = Dishes();
        return table != nullptr && dish >= 0 && dish < DidazDishTable::kFieldSlots ? &table->field[dish] : nullptr;
    }
    static Vec3 F3(const float* v) { return v != nullptr ? Vec3{v[0], v[1], v[2]} : Vec3{}; }
    static game_StageObjectManager* Objects()
    {
        gameBGManager* background = Hub()->GetBGManager();
        return background != nullptr ? background->GetStageObjectManager() : nullptr;
    }
    static game_StageObject* Object(int32_t o)
    {
        game_StageObjectManager* manager = Objects();
        return manager != nullptr ? manager->GetObject(o) : nullptr;
    }
    Words& Word(int32_t body) { return words[size_t(body & 7)]; }
    const Words& Word(int32_t body) const { return words[size_t(body & 7)]; }

    std::array<Words, kBodies> words{};
    // The players' blocked-shot marks (cleared by their landing, OnFloor).
    std::array<bool, 4> blocked{};
};

} // namespace

CollisionBodies& MatchCollisionBodies()
{
    static HubBodies bodies;
    return bodies;
}
