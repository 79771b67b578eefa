#pragma once
// Fakes of the services the match characters call, and a hub scope that installs them for
// one test and takes them back. Sounds, voices and effects are logged as text lines so a
// test (and the rig's trace) can compare what was asked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TZSrc/Character/CharacterSteps.h"
#include "TZSrc/Scene/MainGame/Item/gameItem.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/MainGameKeyManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/Collision/gameCollisionManager.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/StageServices.h"
#include "TZSrc/Survival/SurvivalRunServices.h"

namespace chara_test {

class FakeSequence : public MainGameSequenceManager {
public:
    // Running, whatever the real sequence's record says; the machine itself never runs.
    int32_t GetMainPhase() const override { return kMainRunning; }
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    void Draw() override {}
    bool CheckPhase(SequenceSubPhase phase, int32_t frame) const override
    {
        return phase == subPhase && (frame == -1 || frame == phaseFrame);
    }
    int32_t GetSubPhase() const override { return subPhase; }
    int32_t GetMenuState() const override { return menuState; }
    int32_t GetRunningCounter() const override { return running; }
    int32_t GetSequenceCounter() const override { return 0; }
    int32_t GetRoundNo() const override { return round; }
    int32_t GetLapCount() const override { return lapCount; }
    float GetFieldMinX() const override { return -100.0f; }
    float GetFieldMaxX() const override { return 100.0f; }
    float GetFieldMinZ() const override { return -10.0f; }
    float GetFieldMaxZ() const override { return 10.0f; }
    bool TakeActionRequest(int32_t player, int32_t* action) override
    {
        if (player != requestPlayer || requestedAction < 0)
            return false;
        *action = requestedAction;
        requestedAction = -1;
        return true;
    }
    bool TakePlaceRequest(int32_t, float[3], float*) override { return false; }
    void SetResult(int32_t player, int32_t code) override { results.push_back(player * 10 + code); }
    int32_t GetResultValue() const override { return 0; }
    void RequestSequenceEvent(int32_t event, int32_t player) override { events.push_back(event * 10 + player); }
    bool IsShowingGoal() const override { return showingGoal; }
    int32_t GetResultState() const override { return resultState; }
    bool HasResultDisplay() const override { return resultDisplay; }
    int32_t GetRankValue(int32_t player) const override { return rankValue[player & 3]; }
    int32_t GetDesignatedPlayer() const override { return designated; }
    int32_t GetSurvivalStageValue() const override { return survivalStage; }
    void RequestSkillPause(int32_t frames, int32_t player) override { skillPauses.push_back(player * 1000 + frames); }
    void PlayResultCue(int32_t cue) override { resultCues.push_back(cue); }
    bool GetBallPosition(float out[3]) const override
    {
        if (!ballKnown)
            return false;
        out[0] = ballPosition[0], out[1] = ballPosition[1], out[2] = ballPosition[2];
        return true;
    }
    int32_t GetTableState() const override { return tableState; }
    gameItem* GetBasketBall() override { return ball; }
    void NotifyShotEnd(int32_t player) override { shotEnds.push_back(player); }
    void GetGoalPoint(int32_t second, float out[3]) const override
    {
        for (int i = 0; i < 3; ++i)
            out[i] = goals[second != 0 ? 1 : 0][i];
    }
    int32_t GetRestartByte() const override { return restart; }
    bool GetBasketFlag() const override { return sideFlag; }
    int32_t GetDecisiveMode() const override { return decisive; }
    int32_t GetBasketTargetScore() const override { return targetScore; }
    void NotifyScoreReached(int32_t player) override { scoreNotices.push_back(player); }
    bool IsPlayerFinished(int32_t player) const override { return player >= 0 && player < 4 && finished[player]; }
    bool IsBasketBankPending() const override { return bankPending; }
    bool IsWindAllowed() const override { return windAllowed; }
    void SettleBasketBank() override { ++banksSettled; }
    game_StageObject* GetTopBasketGoal() override { return topGoal; }
    gameItem* GetDodgeBall(int32_t index) const override
    {
        return index >= 0 && static_cast<size_t>(index) < dodgeBalls.size() ? dodgeBalls[static_cast<size_t>(index)] : nullptr;
    }
    int32_t GetDodgeBallCount() const override { return static_cast<int32_t>(dodgeBalls.size()); }
    bool IsDodgeRoundIdle() const override { return dodgeIdle; }
    int32_t GetSectionIndex() const override { return section; }
    int32_t GetRunPlayFrames() const override { return runPlayFrames; }
    bool IsDidazFinished() const override { return didazFinished; }
    void OnBasketGoal() override
    {
        ++basketGoals;
        MainGameSequenceManager::OnBasketGoal();
    }

    int32_t subPhase = 5;    // play
    int32_t phaseFrame = 10;
    int32_t menuState = 0;
    int32_t running = 0;
    int32_t round = 0;
    int32_t lapCount = 1;
    game_StageObject* topGoal = nullptr;
    int32_t restart = 0;
    int32_t requestPlayer = -1;
    int32_t requestedAction = -1;
    bool sideFlag = false;
    int32_t decisive = 0;
    int32_t targetScore = 1000;
    std::vector<int32_t> results;
    std::vector<int32_t> skillPauses;  // player x 1000 + frames
    std::vector<int32_t> resultCues;
    std::vector<int32_t> scoreNotices;
    std::vector<int32_t> shotEnds;
    int32_t tableState = 0;
    gameItem* ball = nullptr;
    // The dodgeball rule's ball entries and its idle flag, as the computer players read them.
    std::vector<gameItem*> dodgeBalls;
    bool dodgeIdle = false;
    // The race's section and the frames its rule counted in play; the eating race's finish.
    int32_t section = 0;
    int32_t runPlayFrames = 0;
    bool didazFinished = false;
    int32_t basketGoals = 0;  // goals told over (OnBasketGoal)
    bool ballKnown = false;
    float ballPosition[3] = {};
    float goals[2][3] = {};
    bool finished[4] = {};
    bool bankPending = false;
    bool windAllowed = true;
    int32_t banksSettled = 0;
    // Requested sequence events as event x 10 + player; the goal, result and rank answers.
    std::vector<int32_t> events;
    bool showingGoal = false;
    int32_t resultState = 0;
    bool resultDisplay = false;
    int32_t rankValue[4] = {};
    int32_t designated = 0;
    int32_t survivalStage = 0;
};


// The eating race's manager: the answers a test sets, and the released dishes logged.
class FakeDidaz : public game_DidazInherentManager {
public:
    int32_t GetEatingState(int32_t player) const override { return state[player & 3]; }
    bool IsFast(int32_t player) const override { return fast[player & 3]; }
    int32_t GetFeverFrame(int32_t player) const override { return fever[player & 3]; }
    int32_t GetEatenCount(int32_t player) const override { return eaten[player & 3]; }
    void ReleaseHeldDishes(int32_t player) override { released.push_back(player); }
    // The table's food with its dishes, and the eating steps, logged as text: "hand over 0 7
    // 1" (player or food, dish, hand), "place 7 at 1.5 0.5 2", "dish step 0 1", "skill step
    // 0 2", "fever step 0".
    bool HasFoodObjects() const override { return food; }
    bool HandOverDish(int32_t from, int32_t dish, int32_t hand) override
    {
        Log("hand over " + std::to_string(from) + " " + std::to_string(dish) + " " + std::to_string(hand));
        return handOver;
    }
    bool KnowsDish(int32_t dish) const override { return food && dish != 0; }
    void PlaceDish(int32_t dish, const float* position, const float* direction, float) override
    {
        char line[128];
        if (position != nullptr && direction != nullptr)
            std::snprintf(line, sizeof line, "place %d at %g %g %g towards %g %g %g", dish,
                          static_cast<double>(position[0]), static_cast<double>(position[1]),
                          static_cast<double>(position[2]), static_cast<double>(direction[0]),
                          static_cast<double>(direction[1]), static_cast<double>(direction[2]));
        else
            std::snprintf(line, sizeof line, "place %d", dish);
        Log(line);
    }
    void GetHeldDishes(int32_t player, int32_t out[2]) const override
    {
        out[0] = held[player & 3][0];
        out[1] = held[player & 3][1];
    }
    void RunDishStep(int32_t player, int32_t side) override
    {
        Log("dish step " + std::to_string(player) + " " + std::to_string(side));
    }
    void RunSkillStep(int32_t player, int32_t skill) override
    {
        Log("skill step " + std::to_string(player) + " " + std::to_string(skill));
    }
    void RunFeverStep(int32_t player) override { Log("fever step " + std::to_string(player)); }

    bool food = false;
    bool handOver = true;
    int32_t held[4][2] = {};
    std::vector<std::string> lines;
    bool quiet = false;

    int32_t state[4] = {};
    bool fast[4] = {};
    int32_t fever[4] = {-1, -1, -1, -1};
    int32_t eaten[4] = {};
    std::vector<int32_t> released;

private:
    void Log(const std::string& line)
    {
        if (!quiet)
            lines.push_back(line);
    }
};

// The match's sound manager with its front-end calls replaced by text lines: "se 8",
// "se name", "voice 0 031", "voice2 0 437", "stop group 5", "stop player 0 3".
class FakeSound : public game_SoundManager {
public:
    int32_t PlaySe(int32_t number, int32_t) override
    {
        Log("se " + std::to_string(number));
        return 1;
    }
    int32_t PlaySeTimed(int32_t number, int32_t, int32_t, int32_t) override
    {
        Log("se " + std::to_string(number));
        return 1;
    }
    int32_t PlaySeByName(const char* cue, int32_t) override
    {
        Log(std::string("se ") + cue);
        return 1;
    }
    void StopSe(int32_t number) override { Log("stop group " + std::to_string(number)); }
    int32_t StopPlayerVoices(int32_t player, int32_t channel) override
    {
        Log("stop player " + std::to_string(player) + " " + std::to_string(channel));
        return 1;
    }
    int32_t PlayVoice(int32_t player, const char* code, int32_t) override
    {
        Log("voice " + std::to_string(player) + " " + (code != nullptr ? code : ""));
        return 1;
    }
    int32_t PlayVoiceSecond(int32_t player, const char* code, int32_t) override
    {
        Log("voice2 " + std::to_string(player) + " " + (code != nullptr ? code : ""));
        return 1;
    }
    void FadeSoundSlot(int32_t slot, int32_t volume, int32_t frames) override
    {
        Log("fade slot " + std::to_string(slot) + " " + std::to_string(volume) + " " + std::to_string(frames));
    }
    int32_t PlaySubBgm(int32_t cue, int32_t volume) override
    {
        Log("sub bgm " + std::to_string(cue) + " " + std::to_string(volume));
        return 1;
    }
    void FadeSubBgm(int32_t volume, int32_t frames) override
    {
        Log("fade sub bgm " + std::to_string(volume) + " " + std::to_string(frames));
    }

    std::vector<std::string> lines;
    bool quiet = false;  // nothing logged (a benchmark's frames make no text)

private:
    void Log(const std::string& line)
    {
        if (!quiet)
            lines.push_back(line);
    }
};

// Live commentary requests, logged into the sound lines as "live 5010".
class FakeLive : public game_LiveManagerRemake {
public:
    explicit FakeLive(std::vector<std::string>& log) : lines(log) {}
    void RequestCue(int32_t cue, int32_t, int32_t, int32_t) override
    {
        if (!quiet)
            lines.push_back("live " + std::to_string(cue));
    }
    // A line "plays" while busy is set; the sequence's stops are logged as "live stop".
    bool IsBusy() const override { return busy; }
    void Stop() override
    {
        if (!quiet)
            lines.push_back("live stop");
    }
    std::vector<std::string>& lines;
    bool quiet = false;
    bool busy = false;
};

// Effects: each play hands out the next of a fixed set of distinct addresses (never
// dereferenced) and logs "play NAME", "stop", "anim NAME".
class FakeEffects : public game_EffectManager {
public:
    EffectObjectBase* PlayEffect(const EffectPlayRequest& request) override
    {
        if (!quiet)
            lines.push_back(std::string("play ") + request.name + (request.mirror ? " mirrored" : ""));
        return reinterpret_cast<EffectObjectBase*>(&handles[(next++) % kHandles]);
    }
    EffectObjectBase* PlayNumberedEffect(int32_t number, const EffectPlayRequest& request) override
    {
        if (!quiet)
            lines.push_back("play #" + std::to_string(number) + (request.mirror ? " mirrored" : ""));
        return reinterpret_cast<EffectObjectBase*>(&handles[(next++) % kHandles]);
    }
    void StopEffect(EffectObjectBase*) override
    {
        if (!quiet)
            lines.push_back("stop");
    }
    void ChangeEffectAnim(EffectObjectBase*, const char* animation, int32_t) override
    {
        if (!quiet)
            lines.push_back(std::string("anim ") + animation);
    }
    void SetEffectFloatParam(EffectObjectBase*, float) override {}
    void ActivateEffectHit(EffectObjectBase*, int32_t mode, const float[3], int32_t frames, int32_t tag,
                           int32_t) override
    {
        if (!quiet)
            lines.push_back("hit mode " + std::to_string(mode) + " frames " + std::to_string(frames) + " tag " +
                            std::to_string(tag));
    }
    void SetEffectDrawParam(EffectObjectBase*, int32_t word0, int32_t word1, int32_t) override
    {
        if (!quiet)
            lines.push_back("draw " + std::to_string(word0) + " " + std::to_string(word1));
    }
    void ActivateShapedEffectHit(EffectObjectBase*, int32_t shape, const float[3], int32_t frames, int32_t tag0,
                                 int32_t tag1, const float*) override
    {
        if (!quiet)
            lines.push_back("shape hit " + std::to_string(shape) + " frames " + std::to_string(frames) + " tags " +
                            std::to_string(tag0) + " " + std::to_string(tag1));
    }
    void SetEffectHitSize(EffectObjectBase*, const float size[3]) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "hit size %g", static_cast<double>(size[2]));
        if (!quiet)
            lines.push_back(line);
    }
    void EndEffectHit(EffectObjectBase*) override
    {
        if (!quiet)
            lines.push_back("hit end");
    }

    // Handed-out effects stand at x = their index, 1 up.
    bool GetEffectPosition(const EffectObjectBase* effect, float out[3]) const override
    {
        const char* at = reinterpret_cast<const char*>(effect);
        if (at < handles || at >= handles + kHandles)
            return false;
        out[0] = static_cast<float>(at - handles);
        out[1] = 1.0f;
        out[2] = 0.0f;
        return true;
    }

    // Moves, links and sizes, logged with the effect's index among the handed-out ones.
    void SetEffectPosition(EffectObjectBase* effect, const float point[3]) override
    {
        if (!quiet)
            lines.push_back("move " + std::to_string(Index(effect)) + " " + Numbers(point));
    }
    void LinkEffect(EffectObjectBase* effect, EffectObjectBase* parent) override
    {
        if (!quiet)
            lines.push_back("link " + std::to_string(Index(effect)) + " to " + std::to_string(Index(parent)));
    }
    void ResizeEffect(EffectObjectBase* effect, const float size[3], int32_t frames) override
    {
        if (!quiet)
            lines.push_back("resize " + std::to_string(Index(effect)) + " " + Numbers(size) + " over " +
                            std::to_string(frames));
    }
    void SetEffectAlpha(EffectObjectBase* effect, int32_t alpha) override
    {
        if (!quiet)
            lines.push_back("alpha " + std::to_string(Index(effect)) + " " + std::to_string(alpha));
    }
    // Every handed-out effect has a hit record whose flags tests can set and read.
    struct Hit : EffectHandle {
        uint32_t GetFlags() const override { return flags; }
        void SetFlags(uint32_t bits) override { flags |= bits; }
        void ClearFlags(uint32_t bits) override { flags &= ~bits; }
        uint32_t flags = 0;
    };
    EffectHandle* FindHitEffectOf(EffectObjectBase* effect) override
    {
        const int i = Index(effect);
        return i >= 0 ? &hits[i] : nullptr;
    }
    int Index(const EffectObjectBase* effect) const
    {
        const char* at = reinterpret_cast<const char*>(effect);
        return at >= handles && at < handles + kHandles ? static_cast<int>(at - handles) : -1;
    }
    static std::string Numbers(const float v[3])
    {
        char text[96];
        std::snprintf(text, sizeof text, "%g %g %g", static_cast<double>(v[0]), static_cast<double>(v[1]),
                      static_cast<double>(v[2]));
        return text;
    }

    static constexpr int kHandles = 64;
    char handles[kHandles] = {};
    Hit hits[kHandles];
    int next = 0;
    std::vector<std::string> lines;
    bool quiet = false;
};

// The hub's effect spawns (PlayEffect of the hub), logged as the plays are: "play NAME" with
// " mirrored" when mirrored.
class SpawnLogEffects : public FakeEffects {
public:
    EffectObjectBase* SpawnEffect(const EffectSpawnRequest& request) override
    {
        EffectPlayRequest play;
        play.name = request.name;
        play.mirror = request.mirror;
        return PlayEffect(play);
    }
};

// Effects that stay active once played, so that the hub's forwards (which first ask
// whether a handle still names an active effect) reach them.
class LiveEffects : public FakeEffects {
public:
    EffectObjectBase* FindActiveEffect(const EffectObjectBase* handle) override
    {
        return const_cast<EffectObjectBase*>(handle);
    }
};

class FakeEventItem : public game_EventBase {
public:
    void SetPhase(int32_t value) override { phase = value; }
    int32_t GetPhase() const override { return phase; }
    void GetRotation(float out[3]) const override { out[0] = rotation[0], out[1] = rotation[1], out[2] = rotation[2]; }
    void SetAreaParam0(float value) override { area0 = value; }
    void SetAreaParam1(float value) override { area1 = value; }
    void SetScale(float) override {}
    void SetDrawScale(float x, float y) override
    {
        drawX = x;
        drawY = y;
    }
    float GetBaseHeight() const override { return baseHeight; }
    // An empty slot is asked with no name.
    void AttachObject(int32_t, const char* image, float) override { attached = image != nullptr ? image : ""; }
    void SetColor(uint32_t value) override { colour = value; }
    void PushText(int32_t entry, int32_t value) override { texts.push_back(entry * 1000 + value); }
    void RemoveMembers(int32_t count) override { removedMembers += count; }
    // Court markers: the item stands at its offset plus its area vector.
    void SetAreaParam2(float value) override { area2 = value; }
    void GetArea(float out[3]) const override { out[0] = area0, out[1] = area1, out[2] = area2; }
    uint32_t GetColor() const override { return colour; }
    void SetScaleVector(float x, float y, float z) override { scale[0] = x, scale[1] = y, scale[2] = z; }
    void GetScaleVector(float out[3]) const override { out[0] = scale[0], out[1] = scale[1], out[2] = scale[2]; }
    void SetOffset(float x, float y, float z) override { offset[0] = x, offset[1] = y, offset[2] = z; }
    void SetRotation(float x, float y, float z) override { rotation[0] = x, rotation[1] = y, rotation[2] = z; }
    void SetFollow(int32_t a, int32_t) override { follow = a; }
    void SetAppearMode(int32_t mode) override { appear = mode; }
    bool UpdatePosition(float out[3]) override
    {
        out[0] = offset[0] + area0, out[1] = offset[1] + area1, out[2] = offset[2] + area2;
        return true;
    }
    void SetLinkedItem(int32_t item) override { linked = item; }
    int32_t GetLinkedItem() const override { return linked; }
    void SetLaunchPoint(const float p[3]) override { launch[0] = p[0], launch[1] = p[1], launch[2] = p[2]; }
    bool GetLaunchPoint(float out[3]) const override
    {
        out[0] = launch[0], out[1] = launch[1], out[2] = launch[2];
        return true;
    }
    void SetMoveFlag(int32_t flag) override { moving = flag; }
    void SetMoveVelocity(float x, float y, float z) override { velocity[0] = x, velocity[1] = y, velocity[2] = z; }
    void GetMoveVelocity(float out[3]) const override { out[0] = velocity[0], out[1] = velocity[1], out[2] = velocity[2]; }
    void SetAttachmentScale(int32_t slot, float x, float y) override
    {
        if (slot >= 0 && slot < 3)
            attachmentScale[slot][0] = x, attachmentScale[slot][1] = y;
    }
    void SetLayer(int32_t value) override { layer = value; }
    void SetDrawMode(int32_t value) override { drawMode = value; }
    void SetParam(int32_t value) override { param = value; }
    void SetValue(int32_t v) override { shownValue = v; }

    int32_t param = -1;
    int32_t shownValue = 0;
    uint32_t colour = 0;
    int32_t kind = 0;
    int32_t owner = 0;
    int32_t phase = -1;
    float area0 = 0.0f, area1 = 0.0f, drawX = 0.0f, drawY = 0.0f, baseHeight = 0.0f;
    std::string attached;
    std::vector<int32_t> texts;  // pushed texts as entry x 1000 + value
    float area2 = 0.0f;
    float scale[3] = {}, offset[3] = {}, rotation[3] = {}, launch[3] = {}, velocity[3] = {};
    int32_t follow = 0, appear = 0, linked = -1, moving = 0;
    float attachmentScale[3][2] = {};
    int32_t removedMembers = 0;
    int32_t layer = -1, drawMode = -1;
    const void* objectOwner = nullptr;  // set for items an object owns by its address
};

class FakeEvents : public game_EventManager {
public:
    game_EventBase* CreateEventItem(int32_t kind, int32_t owner, const float[3], uint32_t, int32_t) override
    {
        if (FakeEventItem* found = Find(kind, owner))
            return found;
        if (count == kItems)
            return nullptr;
        items[count] = FakeEventItem{};
        items[count].kind = kind;
        items[count].owner = owner;
        return &items[count++];
    }
    void DeleteEventItem(int32_t owner, int32_t kind) override
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == kind && items[i].owner == owner)
                items[i].kind = -1;
        }
    }
    game_EventBase* FindEventItem(int32_t kind, int32_t owner) override { return Find(kind, owner); }
    // The any-slot range is no different here.
    game_EventBase* CreateEventItemAnySlot(int32_t kind, int32_t owner, const float position[3]) override
    {
        return CreateEventItem(kind, owner, position, 0, 0);
    }
    game_EventBase* CreateFollowingEventItem(int32_t kind, int32_t owner, const float* point, int32_t) override
    {
        return CreateEventItem(kind, owner, point, 0, 0);
    }
    // Object-owned items are kept apart from the int owners (their int owner is never
    // searched for).
    game_EventBase* CreateEventItemOf(const void* owner, int32_t kind, const float[3], bool) override
    {
        if (FakeEventItem* found = FindOf(kind, owner))
            return found;
        if (count == kItems)
            return nullptr;
        items[count] = FakeEventItem{};
        items[count].kind = kind;
        items[count].owner = kObjectOwned;
        items[count].objectOwner = owner;
        return &items[count++];
    }
    void DeleteEventItemsOf(const void* owner) override
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].objectOwner == owner)
                items[i].kind = -1;
        }
    }
    FakeEventItem* FindOf(int32_t kind, const void* owner)
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == kind && items[i].objectOwner == owner)
                return &items[i];
        }
        return nullptr;
    }
    static constexpr int32_t kObjectOwned = -1000;
    FakeEventItem* Find(int32_t kind, int32_t owner)
    {
        for (int i = 0; i < count; ++i) {
            if (items[i].kind == kind && items[i].owner == owner)
                return &items[i];
        }
        return nullptr;
    }

    static constexpr int kItems = 128;
    FakeEventItem items[kItems];
    int count = 0;
};

// A side camera: screen x = world x x scale, screen y = -world y x scale. Shakes and jolts
// are logged as "shake 32 0.025", "jolt 24 0.05".
class FakeCamera : public game_MainCameraManager {
public:
    // The camera's x as the stage objects read it.
    float GetCameraPosX() const override { return cameraX; }
    float cameraX = 0.0f;
    // The real camera's frame never runs: no avatar cameras, no renderer camera written.
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        screen[0] = world[0] * scale;
        screen[1] = -world[1] * scale;
        screen[2] = world[2];
        return true;
    }
    void ShakeEx(int32_t frames, float strength, float) override
    {
        if (quiet)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "shake %d %g", frames, static_cast<double>(strength));
        lines.push_back(line);
    }
    void Shake(int32_t frames, float strength) override
    {
        if (quiet)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "jolt %d %g", frames, static_cast<double>(strength));
        lines.push_back(line);
    }
    float scale = 1.0f;
    std::vector<std::string> lines;
    bool quiet = false;
};

// An item of the fake item manager (a ball too); what the characters do with it is logged in
// its manager's lines ("launch 7 27 frames 0", "state 7 8", "owner 7 2"), its hand state and
// glow kept.
class FakeItems;
class FakeItem : public gameItem {
public:
    void SetActive(int32_t on) override { active = on; }
    int32_t GetId() const override { return id; }
    int32_t GetKind() const override { return kind; }
    int32_t GetClass() const override { return itemClass; }
    bool IsThrowable() const override { return throwable; }
    bool IsUsable() const override { return usable; }
    bool IsDroppable() const override { return droppable; }
    bool IsHeld() const override { return holder >= 0; }
    int32_t GetOwnerPlayer() const override { return holder; }
    void SetOwnerPlayer(int32_t player) override;
    // Taken by a player: held by it from now on.
    void ChangeToAirImage(int32_t player) override { holder = airImagePlayer = player; }
    void SetState(int32_t value) override;
    int32_t GetCatchFlag() const override { return catchFlag; }
    bool HasPickUpDelay() const override { return pickUpDelay; }
    void Launch(int32_t state, const float[3], const float[3], int32_t frames, int32_t) override;
    void OnHolderLanded() override { ++landings; }
    void ClearDrawParams() override { ++drawParamsCleared; }
    bool IsActive() const override { return active != 0; }
    void MarkPlayer(int32_t player) override;
    void RemoveFromCourt() override;
    EffectObjectBase* GetEffect() override { return effect; }
    void SetHandState(int32_t value, int32_t facesRight) override
    {
        handState = value;
        handRight = facesRight;
    }
    void SetPointValue(int32_t points) override { pointValue = points; }

    FakeItems* manager = nullptr;
    int32_t id = -1, kind = 0, itemClass = 0, holder = -1, state = 0, active = 0, catchFlag = 0, landings = 0;
    int32_t drawParamsCleared = 0;
    bool throwable = false, usable = false, droppable = false, pickUpDelay = false;
    int32_t handState = -1;
    int32_t handRight = -1;
    EffectObjectBase* effect = nullptr;
    int32_t pointValue = -1;  // -1: never given
    int32_t airImagePlayer = -1;  // the last player whose airborne image it took
    float launchedFrom[3] = {}, launchedVelocity[3] = {};  // of the last launch
};

// Items by id; an item removed (Remove) names nothing any more, as a taken or removed item
// does in the match.
class FakeItems : public game_ItemManager {
public:
    gameItem* FindItemById(int32_t id) override
    {
        for (FakeItem& item : items) {
            if (item.id == id)
                return &item;
        }
        return nullptr;
    }
    int32_t CreateItem(int32_t kind, const float[3]) override
    {
        FakeItem& item = Add(nextId, kind);
        lines.push_back("create " + std::to_string(item.id) + " kind " + std::to_string(kind));
        return item.id;
    }
    FakeItem& Add(int32_t id, int32_t kind)
    {
        FakeItem item;
        item.manager = this;
        item.id = id;
        item.kind = kind;
        items.push_back(item);
        nextId = std::max(nextId, id + 1);
        return items.back();
    }
    void Remove(int32_t id)
    {
        for (FakeItem& item : items) {
            if (item.id == id)
                item.id = -1000 - item.id;
        }
    }
    FakeItem* Item(int32_t id) { return static_cast<FakeItem*>(FindItemById(id)); }
    // The players whose launched item is on its way.
    bool HasLaunchedItem(int32_t player) const override { return player >= 0 && player < 4 && launched[player]; }
    bool launched[4] = {};

    // Reserved so that items never move while characters hold pointers into the list.
    FakeItems() { items.reserve(64); }
    std::vector<FakeItem> items;
    std::vector<std::string> lines;
    int32_t nextId = 100;
};

inline void FakeItem::SetOwnerPlayer(int32_t player)
{
    holder = player;
    manager->lines.push_back("owner " + std::to_string(id) + " " + std::to_string(player));
}
inline void FakeItem::MarkPlayer(int32_t player)
{
    manager->lines.push_back("mark " + std::to_string(id) + " " + std::to_string(player));
}
inline void FakeItem::RemoveFromCourt()
{
    manager->lines.push_back("remove " + std::to_string(id));
}
inline void FakeItem::SetState(int32_t value)
{
    state = value;
    manager->lines.push_back("state " + std::to_string(id) + " " + std::to_string(value));
}
inline void FakeItem::Launch(int32_t launchState, const float from[3], const float velocity[3], int32_t frames,
                             int32_t)
{
    for (int i = 0; i < 3; ++i) {
        launchedFrom[i] = from != nullptr ? from[i] : 0.0f;
        launchedVelocity[i] = velocity != nullptr ? velocity[i] : 0.0f;
    }
    state = launchState;
    holder = -1;
    manager->lines.push_back("launch " + std::to_string(id) + " " + std::to_string(launchState) + " frames " +
                             std::to_string(frames));
}

// Stage objects as the movement reads them; `players` is the mask of players affected.
class FakeStageObject : public game_StageObject {
public:
    int32_t GetKind() const override { return kind; }
    bool IsActive() const override { return active; }
    bool AffectsPlayer(int32_t player) const override { return (players >> player) & 1; }
    const float* GetPositionConst() const override { return position; }
    const float* GetOffset() const override { return offset; }
    void GetDirection(float out[3]) const override { Copy(direction, out); }
    float GetSpeed() const override { return speed; }
    float GetStrength() const override { return strength; }
    int32_t kind = 0;
    bool active = true;
    uint32_t players = 0xf;
    float position[3] = {};
    float offset[3] = {};
    float direction[3] = {};
    float speed = 0.0f;
    float strength = 0.0f;

private:
    static void Copy(const float in[3], float out[3]) { out[0] = in[0], out[1] = in[1], out[2] = in[2]; }
};

// Stage objects the characters make, logged as "coins 6 heading 90", and the stage's object
// set as the movement reads it; the lane guide logs "lane P L".
class FakeStageObjects : public game_StageObjectManager {
public:
    int32_t GetObjectCount() const override { return static_cast<int32_t>(objects.size()); }
    const game_StageObject* GetObject(int32_t i) const override { return &objects[static_cast<size_t>(i)]; }
    void SetRunnerLane(int32_t player, int32_t lane) override
    {
        lines.push_back("lane " + std::to_string(player) + " " + std::to_string(lane));
    }
    void AddCoinScatter(const float[3], int32_t count, int32_t heading) override
    {
        lines.push_back("coins " + std::to_string(count) + " heading " + std::to_string(heading));
    }
    void AddFiveWayShot(const float[3], const FiveWayShotRequest& shot) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "shot %g", static_cast<double>(shot.angle));
        lines.push_back(line);
    }
    void AddBarrier(const float[3], const float[3], int32_t player, float, int32_t frames, float) override
    {
        lines.push_back("barrier " + std::to_string(player) + " frames " + std::to_string(frames));
    }
    std::deque<FakeStageObject> objects;  // references to objects stay valid as it grows
    std::vector<std::string> lines;
};

// A flat floor at y 0; the parabola is fitted through the three points.
class FakeCollision : public gameCollisionManager {
public:
    bool HitCheckStageSegment(const float from[3], const float to[3], float point[3], uint32_t* flags, uint32_t) override
    {
        if (from[1] < 0.0f || to[1] > 0.0f)
            return false;
        point[0] = from[0];
        point[1] = 0.0f;
        point[2] = from[2];
        *flags = 1;
        return true;
    }
    bool FitJumpParabola(const float start[3], const float apex[3], const float target[3], float* a, float* b) override
    {
        fits.push_back({start[1], apex[1], target[1]});
        *a = -1.0f;
        *b = 2.0f;
        return true;
    }
    std::vector<std::vector<float>> fits;
};

// The real key history, counting the pad reads and steps each player's character asks for.
class FakeKeys : public MainGameKeyManager {
public:
    void ReadPad(int32_t player) override
    {
        ++reads[player & 3];
        MainGameKeyManager::ReadPad(player);
    }
    void Step(int32_t player) override
    {
        ++advances[player & 3];
        MainGameKeyManager::Step(player);
    }
    // A view the test sets stands for the keys of every player; without one the real
    // history answers.
    MainGameKeyView GetKeyView(int32_t player) const override
    {
        return view ? *view : MainGameKeyManager::GetKeyView(player);
    }
    std::optional<MainGameKeyView> view;
    int32_t reads[4] = {};
    int32_t advances[4] = {};
};

class FakeHud : public InGameHudServices {
public:
    int32_t GetPlayerFlag(int32_t) const override { return 0; }
    void HoldCourseDisplay(int32_t) override {}
    void SetDefeatMark(int32_t player, bool on) override
    {
        if (!quiet)
            lines.push_back("mark " + std::to_string(player) + (on ? " on" : " off"));
    }
    void SetLowGutsWarning(bool) override {}
    bool IsCourseDisplayFinished() const override { return courseFinished; }
    void ShowTextNotice(int32_t notice) override
    {
        if (!quiet)
            lines.push_back("notice " + std::to_string(notice));
    }
    void NotifyRevive(int32_t player) override
    {
        if (!quiet)
            lines.push_back("revive " + std::to_string(player));
    }
    void SetChargeFlag(int32_t player, bool on) override { charge[player & 3] = on; }
    void SetEaterSkillGuide(int32_t player, bool on) override { eaterGuide[player & 3] = on; }
    void NotifyRunDamage(int32_t player, int32_t amount) override
    {
        if (!quiet)
            lines.push_back("run damage " + std::to_string(player) + " " + std::to_string(amount));
    }
    void SetCoinKind(int32_t player, int32_t kind) override
    {
        if (!quiet)
            lines.push_back("coin kind " + std::to_string(player) + " " + std::to_string(kind));
    }
    void ShowSpecialBallBanner() override { ++specialBallBanners; }
    void SetResultWord() override { ++resultWords; }
    void MarkResultWinners(int32_t firstWord, int32_t count) override { winnerMarks.emplace_back(firstWord, count); }
    void OpenResultBoard() override { ++boardsOpened; }
    std::vector<std::string> lines;
    bool quiet = false;
    bool charge[4] = {};
    bool eaterGuide[4] = {};
    bool courseFinished = false;
    int32_t specialBallBanners = 0;
    int32_t resultWords = 0, boardsOpened = 0;
    std::vector<std::pair<int32_t, int32_t>> winnerMarks;
};

// The background manager: weather and wind.
class FakeBackground : public gameBGManager {
public:
    int32_t GetWeatherKind() const override { return weather; }
    void GetWind(float out[3]) const override { out[0] = wind[0], out[1] = wind[1], out[2] = wind[2]; }
    int32_t GetGroundKind() const override { return 0; }
    void SetStageDarkening(bool) override {}
    int32_t weather = 0;
    float wind[3] = {};
};

// The survival run's manager: course values and states a test sets, the holds, bullets and
// removals logged ("hold 1800", "bullet kind 19 power 140 at 1.5", "remove bullets").
class FakeKivtan : public game_KivtanInherentManager {
public:
    bool IsAlternateMovement(int32_t player) const override { return alternate[player & 3]; }
    void NotifyOutOfPlay(int32_t) override {}
    void NotifyDamage(int32_t, int32_t) override {}
    // Entry k answers with its percent when the test set one (techniques: a character's
    // survival level k must be set as well).
    bool GetEquipmentEffect(int32_t k, int32_t, int32_t* levels, int32_t* percent) const override
    {
        if (k < 0 || k >= 64 || !equipped[k])
            return false;
        *levels = 1;
        *percent = effect[k];
        return true;
    }
    int32_t GetWordAt(int32_t n) const override { return n >= 0 && n < 64 ? words[n] : 0; }
    bool IsCourseScrolling() const override { return scrolling; }
    void HoldCourse(int32_t frames) override { lines.push_back("hold " + std::to_string(frames)); }
    bool FireBullet(const SurvivalBulletRequest& request) override
    {
        bullets.push_back(request);
        char line[96];
        std::snprintf(line, sizeof line, "bullet kind %d power %d at %g", request.kind, request.settings[4],
                      static_cast<double>(request.position[0]));
        lines.push_back(line);
        return true;
    }
    void RemoveAllBullets() override { lines.push_back("remove bullets"); }

    bool alternate[4] = {};
    int32_t words[64] = {};
    bool equipped[64] = {};
    int32_t effect[64] = {};
    bool scrolling = false;
    std::vector<SurvivalBulletRequest> bullets;
    std::vector<std::string> lines;
};

// Hands the fakes to the hub (and the HUD), with the match states of a match's start.
inline void InstallHubFakes(MainGameSequenceManager* sequence, game_SoundManager* sound, game_EffectManager* effects,
                            game_EventManager* events, game_MainCameraManager* camera,
                            gameCollisionManager* collision, MainGameKeyManager* keys, InGameHudServices* hud)
{
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    hub->SetSequenceManager(sequence);
    hub->SetSoundManager(sound);
    hub->SetEffectManager(effects);
    hub->SetEventManager(events);
    hub->SetMainCameraManager(camera);
    hub->SetCollisionManager(collision);
    hub->SetKeyManager(keys);
    hub->ResetMatchStates();
    SetInGameHudServices(hud);
}

// Takes every match service back from the hub (and the HUD), the characters' too.
inline void RemoveHubFakes()
{
    InstallHubFakes(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    game_MainGameCommon::GetInstance()->SetCharacterManager(nullptr);
    game_MainGameCommon::GetInstance()->SetDidazManager(nullptr);
}

// Installs the fakes into the hub (and the HUD) for one scope, and takes them back.
class HubScope {
public:
    HubScope()
    {
        InstallHubFakes(&sequence, &sound, &effects, &events, &camera, &collision, &keys, &hud);
        game_MainGameCommon::GetInstance()->SetLiveManager(&live);
        game_MainGameCommon::GetInstance()->SetDidazManager(&didaz);
    }
    ~HubScope()
    {
        game_MainGameCommon::GetInstance()->SetLiveManager(nullptr);
        RemoveHubFakes();
    }
    HubScope(const HubScope&) = delete;
    HubScope& operator=(const HubScope&) = delete;

    FakeSequence sequence;
    FakeSound sound;
    FakeLive live{sound.lines};
    FakeEffects effects;
    FakeEvents events;
    FakeCamera camera;
    FakeCollision collision;
    FakeKeys keys;
    FakeHud hud;
    FakeDidaz didaz;
    CharacterStepsScope steps;
};

} // namespace chara_test
