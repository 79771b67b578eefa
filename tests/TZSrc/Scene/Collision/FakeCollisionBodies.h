/*
 * Stands in for the game behind the CollisionBodies interface, so a test can set up a scene as
 * plain data and read back what the collision code did to it. The test fills the public records
 * and lists, the getters answer from them, and the reactions append text to one shared log in the
 * order they are called. Some reactions also write their result into the records, so a later query
 * in the same frame sees it; others leave nothing but their log line. Characters are addressed by
 * a number masked to 0..7, while items, objects, effects, dishes, bullets and drops are addressed
 * by their index in a vector. A second small class fills the effect manager's role with calls that
 * do nothing.
 */
#pragma once
// Bodies for the collision manager's tests: plain records the test fills, every reaction
// written to one log line ("react body what x y z") in call order.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "TZSrc/Scene/Collision/CollisionBodies.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"

namespace collision_test {

// The records are public and have no setup step: a test writes them directly, runs the code under
// test, then compares the records and the log. Nothing here resets between runs, so a test that
// reuses one instance must clear the log and the hit lists itself.
class FakeCollisionBodies : public CollisionBodies {
public:
    // One player's state plus the canned answers for calls that return a result. A character
    // starts with exists false, so a test has to switch on the ones it wants HasCharacter to
    // report. Fields ending in Answer (touchAnswer, takeAnswer, damageAnswer, effectAnswer) are
    // handed back unchanged by the matching reaction, which lets a test steer the branch its
    // caller takes next.
    struct Character {
        bool exists = false;
        Vec3 position, previous, velocity, carry;
        float heading = 0.0f;
        uint32_t status = 0;
        std::vector<int32_t> buffs, debuffs;
        int32_t action = 0;
        bool down = false, invulnerable = false, shadow = false, stageContact = false;
        int32_t carriedDish = 0;
        int32_t touchAnswer = 0;
        Vec3 attackExtent{0.3f, 0.3f, 1.0f};
        // Victims this character has already hit. OnAttackLanded appends to it and HasHitTarget
        // searches it, so a test can also fill it beforehand to pretend that an attack has landed.
        std::vector<int32_t> hitTargets;
        Vec3 handOffset, handBox{1, 0.5f, 1}, guardOffset, guardBox{1, 0.5f, 1};
        int32_t bumpKind = 0;
        int32_t attackPower = 10, skillKind = 0, takeAnswer = 0, holdItem = 0;
        float knockSpeed = 0.5f;
        // Ids of the dishes in the two carry slots, 0 for an empty slot. This is separate from
        // carriedDish, which TakeDish sets and GetCarriedDishId returns.
        std::array<int32_t, 2> dishSlots{};
        int32_t damageAnswer = 1, stamina = 100;
        float throwBonus = 1.0f;
        uint32_t itemPower = 10;
        bool canTakeAction = true, blockedShot = false;
        bool takesPart = true;
        int32_t runSkillPower = 0, basketSkillPower = 0, role = 0, effectAnswer = 1;
    };
    // An item is known by two numbers: its index in the items vector, which most calls take, and
    // its id, which characters hold in holdItem. FindItem turns the id into the index and ignores
    // ids of 0 or less, so an item that must be found by id needs a positive one.
    struct Item {
        Vec3 position, previous;
        bool held = false, thrownBall = false, hitState = false, onFloor = false, shadow = false, inPlay = false;
        int32_t state = 0, hitCounter = 0, stateAge = 0, kind = 0, id = 0;
        float radius = 0.2f;
        bool ball = false, thrown = false, flying = false, coolingDown = false, returning = false, flagged = false,
             outOfPlay = false, landed = false, passesRing = false;
        // Two independent lists of player numbers: MarkHit fills the first and MarkHitCounted the
        // second. A hit can therefore be marked without being counted, and HasHit and
        // HasHitCounted may differ for the same player.
        std::vector<int32_t> hitPlayers, countedPlayers;
        bool class4 = false, canStillHit = true, pierces = false, launch = false;
        // The default of -1 matches none of the players 0..7, so IsOwnedBy is false for them until
        // the test sets an owner.
        int32_t lastHolder = -1, owner = -1, chargeLevel = 0;
        float damageScale = 1.0f, chargeFactor = 1.0f;
        Vec3 move, aim, shotStart, size{0.4f, 0.4f, 0.4f};
    };
    // Unlike a character, an object exists, is alive and is active from the start, so adding one
    // to the vector is enough to make it take part in those queries.
    struct Object {
        bool exists = true, alive = true, active = true, broken = false, rolling = false, onStage = false;
        int32_t category = 0, frame = 20, shapeKind = 0, touchable = 1;
        Vec3 size{1, 1, 1}, rotation, position, previous;
        // Borrowed, not owned: the mesh must outlive the use of this record. Null means the object
        // has no mesh of its own.
        CollisionMesh* mesh = nullptr;
        int32_t hoop = 0, goalKind = 0, hazardAnswer = 0;
        bool enabled = true, airborne = false;
        Vec3 beltPush, trampolineOffset;
    };
    // A hit shape with its owner and strength. The flags word starts at 0x80 (bit 7); bits 11 to
    // 14 are the marks for players 0 to 3, which SetEffectFlags turns into log lines.
    struct Effect {
        uint32_t flags = 0x80;
        int32_t owner = -1, kind = 0;
        bool buff = false, cylinder = false, push = false;
        int32_t power = 0, skill = 0, buffKind = 0;
        Vec3 centre, size{1, 1, 1}, rotation;
    };
    struct Dish {
        bool valid = true;
        int32_t id = 0;
        Vec3 position, previous;
        float radius = 0.3f;
    };

    // Eight fixed slots, matching the & 7 in C(). The other bodies live in vectors, whose size is
    // what the Count calls report.
    std::array<Character, 8> characters{};
    std::vector<Item> items;
    std::vector<Object> objects;
    std::vector<Effect> effects;
    std::vector<Dish> dishes;
    struct Drop {
        bool active = true, falling = false;
        Vec3 position, previous;
    };
    std::vector<CollisionBullet> bullets;
    std::vector<Drop> drops;
    std::vector<int32_t> bulletProof; // objects no bullet may hurt
    // Borrowed from the test, which must keep the mesh alive while this object is used. It stays
    // null until set, and GetStageMesh then returns null.
    CollisionMesh* stage = nullptr;
    int32_t gameType = 1;
    bool boostPhase = true, fastForward = true, clampPhase = false, focusMode = false, workers = false;
    bool eatingRace = false, hitHistory = false;
    int32_t basketTableKind = 0;
    Vec3 roleEightPoint;
    int32_t quitWord = 0;
    float viewEdge = 10.0f, cameraX = 0.0f;
    // Reactions in call order, so a test can check the sequence as well as the content. The class
    // appends but does not clear, and a test that looks at a single frame should empty it first.
    std::vector<std::string> log;
    // Nothing logged (benchmarks: no text is made during a frame).
    bool quiet = false;

    // Writes the tag and the body number, then the point if there is one. A wall hit by character
    // 2 at (1, 0, 3) reads "wall 2 1.0000 0.0000 3.0000", and a reaction without a point is just
    // "clash 2". Tests compare this text, so a change to the number of decimals or the spacing
    // changes what they must expect.
    void Log(const char* what, int32_t body, const Vec3* p = nullptr)
    {
        if (quiet)
            return;
        // snprintf keeps within the buffer and ends the text with a zero, so an overlong tag would
        // be cut short rather than written past the end.
        char line[160];
        if (p != nullptr)
            std::snprintf(line, sizeof line, "%s %d %.4f %.4f %.4f", what, body, double(p->x), double(p->y),
                          double(p->z));
        else
            std::snprintf(line, sizeof line, "%s %d", what, body);
        log.push_back(line);
    }
    // "what number body".
    void LogN(const char* what, uint32_t number, int32_t body)
    {
        if (quiet)
            return;
        // The number comes before the body, which is often the reverse of the caller's parameter
        // order: OnDashBump(0, 3) logs "dash-bump 3 0". The number is printed unsigned, so a
        // negative value cast by the caller shows up wrapped; -1 reads 4294967295.
        char line[96];
        std::snprintf(line, sizeof line, "%s %u %d", what, number, body);
        log.push_back(line);
    }
    // The log lines that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        // Returns copies in log order. The match is on plain text and not on whole tags: "floor"
        // also picks up "floor5" and "floor7" lines, while "floor " with the trailing space
        // selects the plain floor alone.
        std::vector<std::string> out;
        for (const std::string& line : log)
            if (line.compare(0, prefix.size(), prefix) == 0)
                out.push_back(line);
        return out;
    }

    CollisionMesh* GetStageMesh() override { return stage; }
    int32_t GetGameType() const override { return gameType; }
    bool IsBoostPhase() const override { return boostPhase; }
    bool IsFastForwardPhase() const override { return fastForward; }
    bool IsCourtClampPhase() const override { return clampPhase; }
    bool IsCameraFocusMode() const override { return focusMode; }
    int32_t GetKivtanQuitWord() const override { return quitWord; }
    // The view is centred on x 0 whatever position is asked about: with the default viewEdge of
    // 10, the left edge is -10 and the right edge is 10. Moving cameraX does not shift these
    // edges.
    float GetViewEdgeX(const Vec3&, bool left) const override { return left ? -viewEdge : viewEdge; }
    float GetCameraX() const override { return cameraX; }

    // Checks the real range, where C() wraps the number. Body 8 is reported as missing here even
    // though C(8) would reach slot 0, and -1 is missing although C(-1) would reach slot 7.
    bool HasCharacter(int32_t b) const override { return b >= 0 && b < 8 && characters[size_t(b)].exists; }
    bool HasWorkers() const override { return workers; }
    Vec3 GetPosition(int32_t b) const override { return C(b).position; }
    Vec3 GetPrevPosition(int32_t b) const override { return C(b).previous; }
    Vec3 GetVelocity(int32_t b) const override { return C(b).velocity; }
    float GetHeading(int32_t b) const override { return C(b).heading; }
    Vec3 GetCarryShift(int32_t b) const override { return C(b).carry; }
    // Stored without a log line, so a test checks it by reading the character's carry field.
    void SetCarryShift(int32_t b, const Vec3& s) override { C(b).carry = s; }
    uint32_t GetStatus(int32_t b) const override { return C(b).status; }
    void ClearStatus(int32_t b, uint32_t mask) override
    {
        // Clears the bits in mask and keeps the rest: status 0x6 with mask 0x2 becomes 0x4. The
        // log line names the body but not the mask, so the exact bits have to be checked on the
        // status field.
        C(b).status &= ~mask;
        Log("clear-status", b);
    }
    bool HasBuff(int32_t b, int32_t kind) const override
    {
        // Searches the list the test filled. AddBuff and RemoveBuff write log lines and leave this
        // list alone, so the answer does not change during a frame unless the test changes it.
        for (int32_t k : C(b).buffs)
            if (k == kind)
                return true;
        return false;
    }
    bool HasDebuff(int32_t b, int32_t kind) const override
    {
        for (int32_t k : C(b).debuffs)
            if (k == kind)
                return true;
        return false;
    }
    int32_t GetActionNo(int32_t b) const override { return C(b).action; }
    bool IsDown(int32_t b) const override { return C(b).down; }
    bool IsInvulnerable(int32_t b) const override { return C(b).invulnerable; }
    void SetPositionX(int32_t b, float x) override
    {
        // The position is updated before it is logged, so the line shows the new x together with
        // the unchanged y and z, and later steps work from the corrected place.
        C(b).position.x = x;
        Log("set-x", b, &C(b).position);
    }
    void OnCorner(int32_t b, const Vec3& p, const Vec3&) override { Log("corner", b, &p); }
    void OnStepWall(int32_t b, const Vec3& p, float top) override
    {
        // The contact point's own height is replaced by the top of the step, so the second
        // coordinate in the log is the height the character would have to climb. A hit at (12,
        // 0.1, 0) on a step with top 0.3 logs "step-wall 0 12.0000 0.3000 0.0000" for body 0.
        const Vec3 q{p.x, top, p.z};
        Log("step-wall", b, &q);
    }
    void OnWall(int32_t b, const Vec3& p) override { Log("wall", b, &p); }
    void OnBasicWall(int32_t b, const Vec3& p, const Vec3&) override { Log("basic-wall", b, &p); }
    // The six floor reactions share Land() and differ just in their tag, which is how a test tells
    // which kind of surface was reported. They do not move the character, so its position stays as
    // it was.
    void OnFloor(int32_t b, const Vec3& p) override { Land("floor", b, p); }
    void OnFloorKind5(int32_t b, const Vec3& p) override { Land("floor5", b, p); }
    void OnBoostFloor(int32_t b, const Vec3& p) override { Land("boost", b, p); }
    void OnFloorKind7(int32_t b, const Vec3& p) override { Land("floor7", b, p); }
    void OnFloorKind8(int32_t b, const Vec3& p) override { Land("floor8", b, p); }
    void OnFloorKind9(int32_t b, const Vec3& p) override { Land("floor9", b, p); }
    void OnCourtZone(int32_t b, int32_t zone) override
    {
        // Returns early so that no tag is formatted in quiet mode; Log would drop the line anyway,
        // but after the work was done.
        if (quiet)
            return;
        // Sixteen bytes hold the longest case exactly: "zone", eleven characters for the lowest
        // int32_t and the ending zero. The zone becomes part of the tag, so zone 3 for body 1
        // reads "zone3 1".
        char what[16];
        std::snprintf(what, sizeof what, "zone%d", zone);
        Log(what, b);
    }
    void RefreshFall(int32_t b) override { Log("refresh", b); }
    void AddStageHitFlags(int32_t b, uint32_t flags) override { LogN("flags", flags, b); }
    void SetStageContact(int32_t b, bool on) override
    {
        // Remembered because HasStageContact reads it back later. The object and wall contact
        // setters below have no such getter here and are just logged, and ResetStageContact logs
        // without changing this flag.
        C(b).stageContact = on;
        Log(on ? "stage-contact" : "clear-stage-contact", b);
    }
    bool HasStageContact(int32_t b) const override { return C(b).stageContact; }
    void SetObjectContact(int32_t b, bool on) override { Log(on ? "object-contact" : "clear-object-contact", b); }
    void SetWallContact(int32_t b, bool on) override { Log(on ? "wall-contact" : "clear-wall-contact", b); }
    void ResetStageContact(int32_t b) override { Log("reset-stage-contact", b); }
    void OnStageContact(int32_t b) override { Log("on-stage", b); }
    void OnNoStageContact(int32_t b) override { Log("off-stage", b); }
    bool HasShadow(int32_t b) const override { return C(b).shadow; }
    void SetShadowHeight(int32_t b, float y) override
    {
        // A height has no x or z, so it is put in a vector with zeros to share Log's format. Read
        // the middle number: height 0.3 on body 0 gives "shadow 0 0.0000 0.3000 0.0000".
        const Vec3 q{0, y, 0};
        Log("shadow", b, &q);
    }
    bool HasHitTarget(int32_t attacker, int32_t victim) const override
    {
        // The relation has a direction: it looks in the attacker's list for the victim, and the
        // victim having hit the attacker does not count.
        for (int32_t v : C(attacker).hitTargets)
            if (v == victim)
                return true;
        return false;
    }
    Vec3 GetAttackExtent(int32_t b) const override { return C(b).attackExtent; }
    int32_t GetAttackPower(int32_t b) const override { return C(b).attackPower; }
    float GetKnockSpeed(int32_t b) const override { return C(b).knockSpeed; }
    int32_t GetBasketSkillKind(int32_t b) const override { return C(b).skillKind; }
    void OnClash(int32_t b) override { Log("clash", b); }
    // "take-attack power victim" with the attacker, kind, side, knock and guard break.
    int32_t TakeAttack(int32_t victim, int32_t attacker, int32_t power, int32_t kind, bool fromRight, float knock,
                       bool guardBreak) override
    {
        if (!quiet) {
            char line[128];
            // The victim comes first, then the attacker. With player 0 hitting player 1 from the
            // right at the default power and knock speed, kind 0 and no guard break, the text is
            // "take-attack 1 by 0 power 10 kind 0 right 1 knock 0.50 break 0".
            std::snprintf(line, sizeof line, "take-attack %d by %d power %d kind %d right %d knock %.2f break %d",
                          victim, attacker, power, kind, int(fromRight), double(knock), int(guardBreak));
            log.push_back(line);
        }
        // The answer is whatever the test chose, 0 by default. No damage is worked out and the
        // victim's record is untouched, so follow-up effects must be looked for in later log
        // lines.
        return C(victim).takeAnswer;
    }
    void OnAttackBlocked(int32_t b) override { Log("attack-blocked", b); }
    void SetLastAttacker(int32_t victim, int32_t attacker) override
    {
        LogN("last-attacker", uint32_t(attacker), victim);
    }
    void SetHitSource(int32_t b, const Vec3& p) override { Log("hit-source", b, &p); }
    // "attack-hit attacker victim": the attack landed (the victim is marked as hit).
    void OnAttackLanded(int32_t attacker, int32_t, int32_t victim) override
    {
        // Makes HasHitTarget true for this pair from now on, which is what lets a caller avoid
        // hitting the same victim again in a later step. A repeated victim is simply appended
        // again, and the search still gives the same answer.
        C(attacker).hitTargets.push_back(victim);
        LogN("attack-hit", uint32_t(attacker), victim);
    }
    int32_t GetHoldItemID(int32_t b) const override { return C(b).holdItem; }
    int32_t FindItem(int32_t id) const override
    {
        // Gives the index, not the id, and the first match if two items share an id. The id > 0
        // test matters because a default item has id 0 and a character holding nothing has
        // holdItem 0: without it, empty hands would find the first item left at its default.
        for (size_t n = 0; n < items.size(); ++n)
            if (id > 0 && items[n].id == id)
                return int32_t(n);
        return -1;
    }
    void DropHeldItem(int32_t b) override
    {
        // Zero is the empty hand. The character's side is all that changes; the item's own held
        // flag stays as the test set it.
        C(b).holdItem = 0;
        Log("drop-held", b);
    }
    void TakeItem(int32_t b, int32_t id) override
    {
        // Replaces whatever was held before, without a drop line for the old item. The number
        // logged is the item's id and not its index.
        C(b).holdItem = id;
        LogN("take-item", uint32_t(id), b);
    }
    bool HasEatingRace() const override { return eatingRace; }
    // The mask keeps the slot within the two-entry array, so slot 2 reads slot 0.
    int32_t GetCarryObjectID(int32_t b, int32_t slot) const override { return C(b).dishSlots[size_t(slot & 1)]; }
    void DropCarried(int32_t b, int32_t slot, const Vec3& offset, const Vec3& velocity) override
    {
        // Empties the slot, then writes three lines for the one call: the slot, the offset and the
        // velocity. The slot is masked for the array but logged as it was passed.
        C(b).dishSlots[size_t(slot & 1)] = 0;
        LogN("drop-carried", uint32_t(slot), b);
        Log("drop-offset", b, &offset);
        Log("drop-velocity", b, &velocity);
    }
    bool HasHitHistory() const override { return hitHistory; }
    void RecordHit(int32_t kind, int32_t player, int32_t other) override
    {
        // Two player numbers are packed into one: player 1 and other 2 give 12. With other in 0..9
        // and player not negative, the last digit is other and the digits before it are player.
        LogN("record-hit", uint32_t(kind), player * 10 + other);
    }
    void ClearHitRecord(int32_t kind, int32_t player) override { LogN("clear-hit", uint32_t(kind), player); }
    void LiveCue(int32_t cue, int32_t player) override { LogN("live", uint32_t(cue), player); }
    // The hand offset of (0, 0) is the character's own position in the pushes.
    Vec3 GetHandOffset(int32_t b, bool ball, bool hand) const override
    {
        if (!ball && !hand)
            return C(b).position;
        // The hand flag wins: with both flags set the answer is handOffset, and guardOffset is
        // used when ball is set without hand. GetHandBox has no case for both flags off and gives
        // guardBox there.
        return hand ? C(b).handOffset : C(b).guardOffset;
    }
    Vec3 GetHandBox(int32_t b, bool, bool hand) const override { return hand ? C(b).handBox : C(b).guardBox; }
    void OnBlockShot(int32_t guard) override { Log("block-shot", guard); }
    void OnShotBlocked(int32_t shooter) override { Log("shot-blocked", shooter); }
    void OnDashBump(int32_t dasher, int32_t guard) override { LogN("dash-bump", uint32_t(guard), dasher); }
    int32_t GetBumpKind(int32_t b) const override { return C(b).bumpKind; }
    void OnBumpedBy(int32_t b, int32_t other, int32_t kind) override
    {
        // Packed as other * 10 + kind: a bump of kind 2 by player 3 is logged as 32.
        LogN("bumped-by", uint32_t(other * 10 + kind), b);
    }
    void OnBumpDone(int32_t b, int32_t kind) override { LogN("bump-done", uint32_t(kind), b); }
    void ClearItemContact(int32_t b) override { Log("clear-item-contact", b); }
    // "take-damage body: damage level side kind attacker pie [direction]".
    int32_t TakeDamage(int32_t b, int32_t damage, int32_t level, int32_t side, int32_t kind, int32_t attacker,
                       bool pie, const Vec3* direction) override
    {
        if (!quiet) {
            char line[160];
            // The return value is the length the full text needs, which can exceed what was
            // written. It is kept so that the direction can be appended at the right place.
            const int n = std::snprintf(line, sizeof line, "take-damage %d: %d %d %d %d %d %d", b, damage, level,
                                        side, kind, attacker, int(pie));
            // A null direction is allowed and adds nothing. The length check keeps line + n inside
            // the buffer and stops the remaining size from wrapping, since a text that was cut
            // short reports a length of 160 or more.
            if (direction != nullptr && n > 0 && n < int(sizeof line))
                std::snprintf(line + n, sizeof line - size_t(n), " dir %.2f %.2f %.2f", double(direction->x),
                              double(direction->y), double(direction->z));
            log.push_back(line);
        }
        // Returns the prepared answer, 1 by default. Stamina is not reduced, so GetStamina gives
        // the same value before and after the hit.
        return C(b).damageAnswer;
    }
    int32_t GetStamina(int32_t b) const override { return C(b).stamina; }
    float GetThrowBonus(int32_t b) const override { return C(b).throwBonus; }
    uint32_t GetItemPower(int32_t b, int32_t) const override { return C(b).itemPower; }
    void AddHitScore(int32_t b, int32_t amount, int32_t level) override
    {
        // Packed as amount * 100 + level: 25 points at level 3 are logged as 2503.
        LogN("hit-score", uint32_t(amount * 100 + level), b);
    }
    void OnDodgeHit(int32_t b) override { Log("dodge-hit", b); }
    bool CanTakeAction(int32_t b, int32_t) const override { return C(b).canTakeAction; }
    void PickUpItem(int32_t b, int32_t id) override { LogN("pick-up", uint32_t(id), b); }
    void CatchBall(int32_t b, int32_t item) override { LogN("catch-ball", uint32_t(item), b); }
    bool HasBlockedShot(int32_t b) const override { return C(b).blockedShot; }
    void StealShot(int32_t b, int32_t id) override { LogN("steal-shot", uint32_t(id), b); }
    void BlockShot(int32_t b) override
    {
        // Stored so that HasBlockedShot answers true afterwards. The tag "block-ball" keeps this
        // apart from OnBlockShot, which logs "block-shot" and stores nothing.
        C(b).blockedShot = true;
        Log("block-ball", b);
    }
    void PushTo(int32_t b, const Vec3& p, int32_t) override
    {
        // Really moves the character, so the next pair tested in the same frame sees the pushed
        // place; the previous position is kept. MoveTo, by contrast, just logs its target.
        C(b).position = p;
        Log("push", b, &p);
    }
    int32_t OnTouchStageObject(int32_t b, int32_t category) override
    {
        LogN("touch-object", uint32_t(category), b);
        return C(b).touchAnswer;
    }

    int32_t CountItems() const override { return int32_t(items.size()); }
    bool IsItemHeld(int32_t i) const override { return items[size_t(i)].held; }
    bool IsThrownBall(int32_t i) const override { return items[size_t(i)].thrownBall; }
    bool IsInHitState(int32_t i) const override { return items[size_t(i)].hitState; }
    int32_t GetItemState(int32_t i) const override { return items[size_t(i)].state; }
    int32_t GetHitCounter(int32_t i) const override { return items[size_t(i)].hitCounter; }
    int32_t GetStateAge(int32_t i) const override { return items[size_t(i)].stateAge; }
    Vec3 GetItemPosition(int32_t i) const override { return items[size_t(i)].position; }
    Vec3 GetItemPrevPosition(int32_t i) const override { return items[size_t(i)].previous; }
    float GetItemRadius(int32_t i) const override { return items[size_t(i)].radius; }
    void SetItemOnFloor(int32_t i, bool on) override
    {
        // Kept as well as logged, because IsItemOnFloor is answered from it and a later step may
        // depend on what an earlier one set.
        items[size_t(i)].onFloor = on;
        Log(on ? "item-on-floor" : "item-clear-floor", i);
    }
    bool IsItemOnFloor(int32_t i) const override { return items[size_t(i)].onFloor; }
    void ItemOnWall(int32_t i, const Vec3& p, const Vec3&) override { Log("item-wall", i, &p); }
    void ItemOnFloor(int32_t i, const Vec3& p) override { Log("item-floor", i, &p); }
    bool ItemHasShadow(int32_t i) const override { return items[size_t(i)].shadow; }
    void SetItemShadowHeight(int32_t i, float y) override
    {
        const Vec3 q{0, y, 0};
        Log("item-shadow", i, &q);
    }
    bool IsItemInPlay(int32_t i) const override { return items[size_t(i)].inPlay; }
    void ItemAfterCollision(int32_t i) override { Log("item-after", i); }
    int32_t GetItemKind(int32_t i) const override { return items[size_t(i)].kind; }
    // Has no field behind it: all items count as bound to the court, whatever their kind.
    bool IsCourtBound(int32_t) const override { return true; }
    bool IsBall(int32_t i) const override { return items[size_t(i)].ball; }
    bool IsThrown(int32_t i) const override { return items[size_t(i)].thrown; }
    bool IsFlying(int32_t i) const override { return items[size_t(i)].flying; }
    bool IsCoolingDown(int32_t i) const override { return items[size_t(i)].coolingDown; }
    bool IsReturning(int32_t i) const override { return items[size_t(i)].returning; }
    bool IsFlagged(int32_t i) const override { return items[size_t(i)].flagged; }
    bool IsOutOfPlay(int32_t i) const override { return items[size_t(i)].outOfPlay; }
    bool HasHit(int32_t i, int32_t player) const override
    {
        for (int32_t p : items[size_t(i)].hitPlayers)
            if (p == player)
                return true;
        return false;
    }
    bool HasLanded(int32_t i) const override { return items[size_t(i)].landed; }
    Vec3 GetMoveVector(int32_t i) const override { return items[size_t(i)].move; }
    Vec3 GetAimPoint(int32_t i) const override { return items[size_t(i)].aim; }
    Vec3 GetShotStart(int32_t i) const override { return items[size_t(i)].shotStart; }
    Vec3 GetItemSize(int32_t i) const override { return items[size_t(i)].size; }
    void ItemMoveBy(int32_t i, const Vec3& move) override
    {
        // The argument is a shift, but the log shows where the item ended up: an item at x 1 moved
        // by 0.5 logs x 1.5000.
        items[size_t(i)].position = items[size_t(i)].position + move;
        Log("item-move", i, &items[size_t(i)].position);
    }
    void SetItemPositionX(int32_t i, float x) override
    {
        items[size_t(i)].position.x = x;
        Log("item-set-x", i, &items[size_t(i)].position);
    }

    int32_t CountStageObjects() const override { return int32_t(objects.size()); }
    bool HasStageObject(int32_t o) const override { return objects[size_t(o)].exists; }
    bool IsObjectAlive(int32_t o) const override { return objects[size_t(o)].alive; }
    bool IsObjectActive(int32_t o) const override { return objects[size_t(o)].active; }
    bool IsObjectBroken(int32_t o) const override { return objects[size_t(o)].broken; }
    int32_t GetObjectCategory(int32_t o) const override { return objects[size_t(o)].category; }
    int32_t GetObjectFrame(int32_t o) const override { return objects[size_t(o)].frame; }
    int32_t GetShapeKind(int32_t o) const override { return objects[size_t(o)].shapeKind; }
    Vec3 GetShapeSize(int32_t o) const override { return objects[size_t(o)].size; }
    Vec3 GetObjectRotation(int32_t o) const override { return objects[size_t(o)].rotation; }
    Vec3 GetObjectPosition(int32_t o) const override { return objects[size_t(o)].position; }
    Vec3 GetObjectPrevPosition(int32_t o) const override { return objects[size_t(o)].previous; }
    CollisionMesh* GetOwnMesh(int32_t o) override { return objects[size_t(o)].mesh; }
    bool IsRolling(int32_t o) const override { return objects[size_t(o)].rolling; }
    bool IsObjectOnStage(int32_t o) const override { return objects[size_t(o)].onStage; }
    void SetObjectOnStage(int32_t o, bool on) override
    {
        objects[size_t(o)].onStage = on;
        Log(on ? "object-on-stage" : "object-clear-stage", o);
    }
    void ObjectOnLand(int32_t o, const Vec3& p) override { Log("object-land", o, &p); }
    int32_t IsTouchable(int32_t o, int32_t) override { return objects[size_t(o)].touchable; }
    int32_t TryTouch(int32_t o, int32_t player) override
    {
        // The touching player is the number and the object is the body. The answer is fixed at 0,
        // whatever touchable says.
        LogN("try-touch", uint32_t(player), o);
        return 0;
    }
    void RemoveObject(int32_t o) override
    {
        // The record stays in the vector, so the indices of the other objects hold while a loop is
        // running. CountStageObjects and HasStageObject do not change; IsObjectAlive is what tells
        // the difference.
        objects[size_t(o)].alive = false;
        Log("remove-object", o);
    }
    int32_t GetHoopState(int32_t o) const override { return objects[size_t(o)].hoop; }
    bool IsGoalEnabled(int32_t o) const override { return objects[size_t(o)].enabled; }
    // Decided per item by the test, with no geometry: the hoop and the last argument have no
    // influence.
    bool PassesRing(int32_t i, int32_t, bool) const override { return items[size_t(i)].passesRing; }
    void OnBallEnter(int32_t o, int32_t i) override { LogN("ball-enter", uint32_t(i), o); }
    void OnRingHit(int32_t o, int32_t i) override { LogN("ring-hit", uint32_t(i), o); }
    void OnPushItem(int32_t o, int32_t i) override { LogN("push-item", uint32_t(i), o); }
    Vec3 GetBeltPush(int32_t o) const override { return objects[size_t(o)].beltPush; }
    int32_t GetGoalKind(int32_t o) const override { return objects[size_t(o)].goalKind; }
    Vec3 GetTrampolineOffset(int32_t o) const override { return objects[size_t(o)].trampolineOffset; }
    bool IsEnemyAirborne(int32_t o) const override { return objects[size_t(o)].airborne; }
    int32_t OnSurvivalHazard(int32_t b, int32_t o) override
    {
        // The object is the number and the player the body. The return value comes from the
        // object's record, so one hazard can answer differently from another for the same player.
        LogN("hazard", uint32_t(o), b);
        return objects[size_t(o)].hazardAnswer;
    }
    int32_t OnSurvivalPickUp(int32_t b, int32_t o) override
    {
        // Shares its tag with PickUpItem, but the number here is an index into objects, where
        // PickUpItem logs an item id.
        LogN("pick-up", uint32_t(o), b);
        return 1;
    }
    void OnShoutTouch(int32_t b, int32_t o) override { LogN("shout", uint32_t(o), b); }
    // A sound belongs to no body, so -1 fills that place: sound 12 reads "sound 12 -1".
    void PlaySound(int32_t number) override { LogN("sound", uint32_t(number), -1); }

    int32_t CountHitEffects() const override { return int32_t(effects.size()); }
    uint32_t GetEffectFlags(int32_t e) const override { return effects[size_t(e)].flags; }
    // "effect-hit effect player" for each player bit the effect newly marks.
    void SetEffectFlags(int32_t e, uint32_t f) override
    {
        // Must be taken before the new flags are stored, since it is the set of bits that were off
        // and are now on. Going from 0x80 to 0x1080 adds bit 12, so the loop finds i = 1 and, for
        // effect 0, logs "effect-hit 0 1". Writing the same flags again logs nothing, and neither
        // does clearing bits.
        const uint32_t added = f & ~effects[size_t(e)].flags;
        effects[size_t(e)].flags = f;
        for (int32_t i = 0; i < 4; ++i)
            if (added & (1u << (11 + i)))
                LogN("effect-hit", uint32_t(e), i);
    }
    int32_t GetEffectOwner(int32_t e) const override { return effects[size_t(e)].owner; }
    Vec3 GetEffectCentre(int32_t e) const override { return effects[size_t(e)].centre; }
    Vec3 GetEffectSize(int32_t e) const override { return effects[size_t(e)].size; }
    Vec3 GetEffectRotation(int32_t e) const override { return effects[size_t(e)].rotation; }
    bool IsBuffEffect(int32_t e) const override { return effects[size_t(e)].buff; }
    int32_t GetEffectKind(int32_t e) const override { return effects[size_t(e)].kind; }
    int32_t GetItemId(int32_t i) const override { return I(i).id; }
    bool IsKindClass4(int32_t i) const override { return I(i).class4; }
    int32_t GetLastHolder(int32_t i) const override { return I(i).lastHolder; }
    int32_t GetOwnerPlayer(int32_t i) const override { return I(i).owner; }
    bool IsOwnedBy(int32_t i, int32_t player) const override { return I(i).owner == player; }
    bool CanStillHit(int32_t i) const override { return I(i).canStillHit; }
    float GetDamageScale(int32_t i) const override { return I(i).damageScale; }
    float GetChargeFactor(int32_t i) const override { return I(i).chargeFactor; }
    int32_t GetChargeLevel(int32_t i) const override { return I(i).chargeLevel; }
    bool Pierces(int32_t i) const override { return I(i).pierces; }
    bool IsLaunchFlagSet(int32_t i) const override { return I(i).launch; }
    void MarkHit(int32_t i, int32_t player) override
    {
        // Feeds HasHit, so the item is known to have struck this player in the steps that follow.
        // The log has the item first and the player second.
        items[size_t(i)].hitPlayers.push_back(player);
        LogN("mark-hit", uint32_t(i), player);
    }
    void MarkHitCounted(int32_t i, int32_t player) override
    {
        items[size_t(i)].countedPlayers.push_back(player);
        LogN("mark-counted", uint32_t(i), player);
    }
    bool HasHitCounted(int32_t i, int32_t player) const override
    {
        for (int32_t p : I(i).countedPlayers)
            if (p == player)
                return true;
        return false;
    }
    void SetCooldown(int32_t i, int32_t frames) override { LogN("cooldown", uint32_t(frames), i); }
    void ReboundOff(int32_t i, int32_t player) override { LogN("rebound", uint32_t(i), player); }
    void Bounce(int32_t i) override { Log("bounce", i); }
    void ChangeToAirImage(int32_t i, int32_t player) override { LogN("air-image", uint32_t(i), player); }
    // The effect's name itself is the tag, so a test looks for that name followed by the item's
    // index.
    void PlayItemEffect(int32_t i, const char* name) override { Log(name, i); }
    void NotifyShotBlocked(int32_t i) override { Log("shot-blocked-notice", i); }
    bool TakesPart(int32_t b) const override { return C(b).takesPart; }
    bool IsCylinderEffect(int32_t e) const override { return effects[size_t(e)].cylinder; }
    int32_t GetEffectPower(int32_t e) const override { return effects[size_t(e)].power; }
    int32_t GetEffectSkill(int32_t e) const override { return effects[size_t(e)].skill; }
    bool IsPushEffect(int32_t e) const override { return effects[size_t(e)].push; }
    int32_t GetEffectBuffKind(int32_t e) const override { return effects[size_t(e)].buffKind; }
    int32_t GetRunSkillPower(int32_t b, int32_t) const override { return C(b).runSkillPower; }
    int32_t GetBasketSkillPower(int32_t b, int32_t) const override { return C(b).basketSkillPower; }
    int32_t GetBasketSkillTableKind(int32_t) const override { return basketTableKind; }
    int32_t GetRole(int32_t b) const override { return C(b).role; }
    Vec3 GetRoleEightPoint() const override { return roleEightPoint; }
    int32_t TakeEffectDamage(int32_t b, int32_t e, bool damage) override
    {
        // The flag picks the tag, so damage and a plain knock can be told apart in the log, but
        // both return the same effectAnswer.
        LogN(damage ? "effect-damage" : "effect-knock", uint32_t(e), b);
        return C(b).effectAnswer;
    }
    void TakeEffectPush(int32_t b, int32_t e) override { LogN("effect-push", uint32_t(e), b); }
    void MoveTo(int32_t b, const Vec3& p) override { Log("move-to", b, &p); }
    void OnEffectHitLanded(int32_t owner, int32_t e) override { LogN("effect-landed", uint32_t(e), owner); }
    void OnEffectHitDone(int32_t owner) override { Log("effect-done", owner); }
    void ApplyOwnerStatus(int32_t b, int32_t owner) override { LogN("owner-status", uint32_t(owner), b); }
    void AddBuff(int32_t b, int32_t kind, int32_t duration) override
    {
        // Packed as kind * 10 + duration: kind 3 for a duration of 5 reads 35. The duration can
        // carry into the tens, as with kind 3 and duration 60, which read 90, so a test should
        // build its expected number with the same sum.
        LogN("add-buff", uint32_t(kind * 10 + duration), b);
    }
    void RemoveBuff(int32_t b, int32_t kind) override { LogN("remove-buff", uint32_t(kind), b); }
    void OnRunSkillHit(int32_t b, int32_t power, int32_t skill) override
    {
        LogN("run-skill", uint32_t(power * 100 + skill), b);
    }
    void OnSkillHit(int32_t b, int32_t power, int32_t kind, int32_t skill) override
    {
        // Three values in one number, two digits each for kind and skill: power 5, kind 2 and
        // skill 7 give 50207. The run and didaz variants use power * 100 + skill, so 10 and 4 give
        // 1004.
        LogN("skill-hit", uint32_t(power * 10000 + kind * 100 + skill), b);
    }
    void OnDidazSkillHit(int32_t b, int32_t power, int32_t skill) override
    {
        LogN("didaz-skill", uint32_t(power * 100 + skill), b);
    }
    void TurnTo(int32_t b, bool around) override { Log(around ? "turn-around" : "turn-back", b); }
    void TakeBallFrom(int32_t owner, int32_t player) override { LogN("take-ball-from", uint32_t(player), owner); }
    void OnBallTaken(int32_t b) override { Log("ball-taken", b); }
    void OnBallSettled(int32_t b) override { Log("ball-settled", b); }
    void ResetBasketBall() override { log.push_back("reset-ball"); }
    void TakeBallOffField(int32_t item) override { Log("ball-off-field", item); }

    int32_t CountDishes() const override { return int32_t(dishes.size()); }
    bool IsDishValid(int32_t d) const override { return dishes[size_t(d)].valid; }
    int32_t GetDishId(int32_t d) const override { return dishes[size_t(d)].id; }
    int32_t FindDish(int32_t id) const override
    {
        // Returns the index of the first dish with this id, or -1. There is no check for a
        // positive id as in FindItem, so 0 finds a dish left at its default id.
        for (size_t d = 0; d < dishes.size(); ++d)
            if (dishes[d].id == id)
                return int32_t(d);
        return -1;
    }
    Vec3 GetDishPosition(int32_t d) const override { return dishes[size_t(d)].position; }
    Vec3 GetDishPrevPosition(int32_t d) const override { return dishes[size_t(d)].previous; }
    float GetDishRadius(int32_t d) const override { return dishes[size_t(d)].radius; }
    void SetDishPosition(int32_t d, const Vec3& p) override
    {
        // The new place is stored, so a later check of the same dish starts from it. Its previous
        // position is left as the test set it.
        dishes[size_t(d)].position = p;
        Log("dish-move", d, &p);
    }
    void DishOnWall(int32_t d, const Vec3& p) override { Log("dish-wall", d, &p); }
    void DishOnFloor(int32_t d, const Vec3& p) override { Log("dish-floor", d, &p); }
    int32_t GetCarriedDishId(int32_t b) const override { return C(b).carriedDish; }
    void ClearDishContact(int32_t b) override { Log("clear-dish-contact", b); }
    void TakeDish(int32_t b, int32_t id) override
    {
        // Sets what GetCarriedDishId returns and replaces an earlier dish. The entries in
        // dishSlots are not touched.
        C(b).carriedDish = id;
        LogN("take-dish", uint32_t(id), b);
    }

    int32_t CountBullets() const override { return int32_t(bullets.size()); }
    // Hands out a copy, so a caller cannot alter the list through it. The bullet reactions below
    // just log, and a bullet that hit something is still in the list afterwards.
    CollisionBullet GetBullet(int32_t n) const override { return bullets[size_t(n)]; }
    void OnEnemyBulletHit(int32_t b, int32_t n) override { LogN("bullet-hit-player", uint32_t(n), b); }
    bool CanBulletHit(int32_t o, int32_t) const override
    {
        // A list of exceptions: when it is empty, bullets can hurt all objects. The entries are
        // object indices, and which bullet is asking makes no difference.
        for (int32_t p : bulletProof)
            if (p == o)
                return false;
        return true;
    }
    void OnBulletHitEnemy(int32_t o, int32_t n) override { LogN("bullet-hit-enemy", uint32_t(n), o); }
    void BulletOnCancel(int32_t n, const Vec3& other) override { Log("bullet-cancel", n, &other); }
    void BulletOnFloor(int32_t n, const Vec3& p) override { Log("bullet-floor", n, &p); }
    int32_t CountDrops() const override { return int32_t(drops.size()); }
    bool IsDropActive(int32_t d) const override { return drops[size_t(d)].active; }
    bool IsDropFalling(int32_t d) const override { return drops[size_t(d)].falling; }
    Vec3 GetDropPosition(int32_t d) const override { return drops[size_t(d)].position; }
    Vec3 GetDropPrevPosition(int32_t d) const override { return drops[size_t(d)].previous; }
    void CollectDrop(int32_t d) override
    {
        // Switches the drop off but keeps its place in the vector, so indices stay valid and
        // CountDrops does not change. IsDropActive is how later steps learn that it is gone.
        drops[size_t(d)].active = false;
        Log("collect-drop", d);
    }
    void DropOnWall(int32_t d, const Vec3& p) override { Log("drop-wall", d, &p); }
    void DropOnFloor(int32_t d, const Vec3& p) override { Log("drop-floor", d, &p); }
    Vec3 GetBodySize(int32_t) const override { return {0.25f, 0.5f, 0.25f}; }

private:
    // Read access without a range check, so the index must be below CountItems(). It returns a
    // const reference, which is why the reactions that change an item index the vector directly.
    const Item& I(int32_t i) const { return items[size_t(i)]; }
    // The mask keeps the index inside the array for any number: 8 reaches slot 0 and -1 reaches
    // slot 7. It does not look at exists, so a slot can be read or written before the test has
    // switched it on.
    Character& C(int32_t b) { return characters[size_t(b & 7)]; }
    const Character& C(int32_t b) const { return characters[size_t(b & 7)]; }
    void Land(const char* what, int32_t b, const Vec3& p) { Log(what, b, &p); }
};

// An effect manager with no effects: the collision manager only needs one to run its effect
// steps (the hit shapes come from the bodies).
class NoHitEffects : public game_EffectManager {
public:
    // Null tells the caller that no effect object was made, so there is nothing to keep and pass
    // to the calls below, which ignore their arguments.
    EffectObjectBase* PlayEffect(const EffectPlayRequest&) override { return nullptr; }
    void StopEffect(EffectObjectBase*) override {}
    void ChangeEffectAnim(EffectObjectBase*, const char*, int32_t) override {}
    void SetEffectFloatParam(EffectObjectBase*, float) override {}
    void SetEffectDrawParam(EffectObjectBase*, int32_t, int32_t, int32_t) override {}
};

} // namespace collision_test
