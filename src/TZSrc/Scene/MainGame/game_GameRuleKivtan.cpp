/*
 * Drives a one-runner course that is played segment by segment against a countdown and the
 * runner's stamina. Start resets the run. End then clears the old segment, steps the manager's
 * plan and calls BuildCourse to fill the next one, and Update plays it. runState goes from
 * kWaiting through kRunning to kSegmentEnd, where Update either sets finished for the next segment
 * or ends the run. The manager holds the plan, settings and HUD displays, while this rule holds
 * time, distance and segment counts. Ending a run goes through EndRun, which lets FinishRun write
 * rewards and totals once.
 */
#include "TZSrc/Scene/MainGame/game_GameRuleKivtan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_CProcessTimeMeter.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/BuffIds.h"
#include "TZSrc/Character/CharacterStatus.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/InGame/InGameHudServices.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/MainGame/game_SoundManager.h"
#include "TZSrc/Stage/gameBGManager.h"
#include "TZSrc/Stage/game_StageObjectKivtanBG.h"
#include "TZSrc/Stage/game_StageObjectKivtanEnemy.h"
#include "TZSrc/Stage/game_StageObjectKivtanItem.h"
#include "TZSrc/Stage/game_StageObjectManager.h"
#include "TZSrc/Survival/SurvivalPlayerLevel.h"
#include "TZSrc/Survival/SurvivalRunServices.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/SurvivalHub/SurvivalContext.h"

namespace {

constexpr int32_t kRunner = 0;
constexpr int32_t kTechniqueRegen = 9;
constexpr int32_t kTechniqueRevive = 27;
constexpr int32_t kTechniqueTimeGuard = 28;
constexpr uint32_t kPauseButton = 0x1000000u;
constexpr int32_t kOverheadRegen = 7;
constexpr int32_t kNoticeBossNear = 7;
constexpr int32_t kNoticeBoss = 4;
constexpr int32_t kNoticeBossSpecial = 6;
constexpr int32_t kResourceMark = 2;
constexpr int32_t kMainMusicSlot = 5;
constexpr int32_t kSubMusicSlot = 6;
constexpr int32_t kMusicFadeFrames = 180;
constexpr int32_t kSoundBossSegment = 186;
constexpr int32_t kMusicKindSurvival = 5;
constexpr int32_t kDangerCap = 40;
constexpr int64_t kRecordCap = 999999999;
// Indexed by the start gate, 0 to 3. Neighbouring lanes lie about 1.25 apart and are centred on z
// 0.
constexpr float kLaneZ[4] = {1.88f, 0.63f, -0.63f, -1.88f};
// Scenery of every segment: the line's height and the start line's nudge on a run's first.
constexpr float kLineY = -1.75f;
constexpr float kFirstStartX = 0.3f;
// BuildCourse turns an entry of this kind into three copies, placed 0, 1.5 and 3.0 further along x
// than the entry.
constexpr char kTripleKind = '-';
constexpr float kTripleStep = 1.5f;

// The runner lies on the ground (the action value the race also reads as down).
constexpr uint32_t kActionValueDown = 29;
bool IsDown(const gameCharacter& c) { return c.GetActionValue() == kActionValueDown; }

// The runner's stamina is its guts word (gameCharacter::GetStamina), up to GetMaxGuts.
void SetGuts(gameCharacter& c, int32_t value)
{
    if (CharacterWork* work = c.GetWork())
        work->guts = value;
}

// Stores the low bytes of the value, least significant first, whatever the machine's own byte
// order is. For example, 0x0102 in 4 bytes becomes 02 01 00 00. The caller must leave room for the
// given number of bytes.
void PutWord(uint8_t* at, int64_t value, int32_t bytes)
{
    for (int32_t i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>((static_cast<uint64_t>(value) >> (8 * i)) & 0xffu);
}

}  // namespace

game_KivtanInherentManager* game_GameRuleKivtan::Run() const
{
    return game_MainGameCommon::GetInstance()->GetKivtanManager();
}

game_StageObjectManager* game_GameRuleKivtan::Objects() const
{
    return background != nullptr ? background->GetStageObjectManager() : nullptr;
}

gameCharacter* game_GameRuleKivtan::Runner() const
{
    return characters != nullptr ? characters->GetCharacter(kRunner) : nullptr;
}

// Used for the crossing tests and the end line, with kSegmentLength as the fallback when there is
// no manager. The distance sums multiply finished segments by kSegmentLength, not by this value.
float game_GameRuleKivtan::SegmentLength() const
{
    const game_KivtanInherentManager* run = Run();
    return run != nullptr ? run->GetViewDistance() : kSegmentLength;
}

int32_t game_GameRuleKivtan::Start()
{
    segmentInStage = 0;
    stageNo = 1;
    distance = 0.0f;
    segmentsDone = 0;
    newStage = 0;
    runOver = 0;
    // Only a starting value: the first End replaces it with the stage time from the settings when
    // there is a manager.
    timeLeft = kStartTime;
    playFrames = 0;
    coinsCollected = 0;
    rankExp = 0;
    runFinished = 0;
    rewardFlag = 0;
    popupPlayer = 0;
    // Equal head and tail mean an empty ring, so both must be reset together. Old entries need no
    // clearing.
    historyHead = historyTail = 0;
    // Sends the next End into its first-segment branch, which refills stamina and sets the run's
    // time.
    freshStage = 1;
    pauseAllowed = 0;
    runState = kRunning;
    regenFrames = 0;
    bossNoticeShown = 0;
    GameState* state = GetGameState();
    state->match.stageId = GetStageNo();
    state->match.stageRecord = GetStageNo();
    state->match.carryOver[0] = 0;
    state->match.carryOver[1] = 0;
    return 1;
}

void game_GameRuleKivtan::SetStartPosition()
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr)
        return;
    const float pose[3] = {0.0f, 0.63f, 0.0f};
    sequence->SetPlayerPose(kRunner, pose);
    sequence->RequestPlayerAction(kRunner, 91);
    if (gameCharacter* c = Runner())
        c->Stop();
}

// Puts the runner behind the start line, at x -8.8. In the later segments Update stays in kWaiting
// until the runner has crossed x 0.
void game_GameRuleKivtan::SetReadyPosition()
{
    MainGameSequenceManager* sequence = Sequence();
    gameCharacter* c = Runner();
    if (sequence == nullptr || c == nullptr)
        return;
    // The gate indexes kLaneZ, so it is held to 0 to 3.
    const int32_t gate = std::clamp(c->GetStartGate(), 0, 3);
    const float pose[3] = {-8.8f, kLaneZ[gate], 0.0f};
    sequence->SetPlayerPose(kRunner, pose);
    sequence->RequestPlayerAction(kRunner, c->FindBuff(kBuffMonster) != nullptr ? 2 : 82);
}

// Adds or, with a negative argument, takes away frames, never going below 0. The warning changes
// only when kLowTime is crossed, so the call made every running frame does not restart it: 901 to
// 900 starts it, 900 to 899 does nothing, and a bonus from 800 to 1000 stops it.
void game_GameRuleKivtan::AddTime(int32_t frames)
{
    const int32_t before = timeLeft;
    timeLeft = std::max(timeLeft + frames, 0);
    game_KivtanInherentManager* run = Run();
    if (run == nullptr)
        return;
    if (before > kLowTime && timeLeft <= kLowTime)
        run->StartLowTimeWarning();
    else if (before <= kLowTime && timeLeft > kLowTime)
        run->StopLowTimeWarning();
}

// A goal of 0 or less means the course has no goal. Time and stamina must both be left, so
// reaching the distance with either one used up does not count.
bool game_GameRuleKivtan::IsGoalReached() const
{
    const gameCharacter* c = Runner();
    const game_KivtanInherentManager* run = Run();
    if (c == nullptr || run == nullptr)
        return false;
    const float goal = run->GetGoalDistance();
    return timeLeft > 0 && c->GetStamina() > 0 && goal > 0.0f && distance >= goal;
}

bool game_GameRuleKivtan::IsBossSegment() const
{
    const game_KivtanInherentManager* run = Run();
    return run != nullptr && run->GetSegmentBossWord() != 0;
}

// One slot stays empty so that a full ring differs from an empty one. With 51 slots, the 51st push
// finds the tail at 50 next to the head at 0, moves the head to 1 and so drops the oldest value.
// Values are cut to 16 bits.
void game_GameRuleKivtan::PushHistory(int32_t value)
{
    if ((historyTail + 1) % kHistorySize == historyHead)
        historyHead = (historyHead + 1) % kHistorySize;
    history[historyTail] = static_cast<uint16_t>(value);
    historyTail = (historyTail + 1) % kHistorySize;
}

// Reads without removing anything. The buffer must hold 50 values, the most the ring can keep.
int32_t game_GameRuleKivtan::GetHistory(uint16_t out[kHistorySize - 1]) const
{
    int32_t n = 0;
    for (int32_t i = historyHead; i != historyTail; i = (i + 1) % kHistorySize)
        out[n++] = history[i];
    return n;
}

void game_GameRuleKivtan::Update()
{
    MainGameSequenceManager* sequence = Sequence();
    if (sequence == nullptr || sequence->GetSubPhase() != kSubPlay)
        return;
    game_KivtanInherentManager* run = Run();
    gameCharacter* c = Runner();
    if (run == nullptr || c == nullptr)
        return;
    // While the popup word is set the whole rule stands still: no end checks, no frame count, no
    // time and no distance. The copy is what GetHaltWord returns.
    popupPlayer = run->GetPopupWord();
    if (popupPlayer != 0)
        return;
    // Running out of time does not end the run while the monster buff or the dream-ready status is
    // on, and running out of stamina does not while the revive reserve is on. Retiring has no such
    // exception.
    const bool timeOut = timeLeft <= 0 && c->FindBuff(kBuffMonster) == nullptr && !c->IsStatus(kStatusDreamReady);
    const bool dead = c->GetStamina() <= 0 && !c->IsStatus(kStatusReviveReserve);
    const bool retired = run->IsRetireChosen();
    if (timeOut || dead || retired) {
        runOver = 1;
        pauseAllowed = 0;
        c->RemoveBuff(kBuffMonster);
        EndRun();
        return;
    }
    ++playFrames;
    const float x = c->GetPosition()->x;
    switch (runState) {
    case kWaiting:
        // Time is spent only in UpdateRun, so the approach to the start line costs none. Distance
        // resumes here: with two segments done and x at 0.4 it becomes 500.4.
        if (x >= 0.0f) {
            runState = kRunning;
            distance = static_cast<float>(segmentsDone) * kSegmentLength + x;
            // End hid the runner's HUD, so it is shown again here together with the run status.
            if (!c->IsStatus(kStatusRunning)) {
                c->SetRunStatus(1);
                c->SetEnabled(1);
                c->SetHudVisible(1);
                c->SetStartOrder(255);
            }
        }
        break;
    case kRunning:
        UpdateRun(*c);
        break;
    case kSegmentEnd:
        // The runner goes 10 units past the line before the segment closes. Testing finished first
        // keeps the counters below from advancing twice. Distance is not updated in this state, so
        // the goal test uses the value from the frame of the crossing.
        if (finished == 0 && x >= SegmentLength() + 10.0f) {
            if (IsGoalReached()) {
                runOver = 1;
                EndRun();
            } else {
                finished = 1;
                c->SetStatus(kStatusRunSpecial);
                c->SetRunStatus(0);
                // segmentInStage runs from 0 to 4. The fifth finished segment sets it back to 0,
                // raises the stage number and sets the word that GetBannerTrigger returns.
                if (++segmentInStage >= kSegmentsPerStage) {
                    ++stageNo;
                    newStage = 1;
                    segmentInStage = 0;
                }
                run->AdvanceCourse();
            }
            // Pausing stays off until End has prepared the next segment and allows it again.
            pauseAllowed = 0;
        }
        break;
    default:
        break;
    }
    // Read after the state work, so a frame that has just closed a segment cannot open the pause
    // popup as well. A runner who is down cannot pause either.
    if (pauseAllowed != 0 && !IsDown(*c)) {
        GAME_KeyControler* keys = GetGameState()->GetKeyControler(0);
        if (keys != nullptr && keys->IsTriggerMask(kPauseButton))
            run->OpenPausePopup();
    }
}

// One frame of running, in order: time, stamina regeneration, distance, the boss notice and the
// crossing of the end line.
void game_GameRuleKivtan::UpdateRun(gameCharacter& c)
{
    game_KivtanInherentManager* run = Run();
    // The clock stands still while the runner is down.
    if (!IsDown(c))
        AddTime(-1);
    const int32_t stamina = c.GetStamina();
    const int32_t maximum = c.GetMaxGuts();
    const int32_t start = run->GetWordAt(kWordRegenStart);
    // At least 1, since the interval is a divisor below.
    const int32_t interval = std::max(run->GetWordAt(kWordRegenInterval), 1);
    int32_t level = 0, value = 0;
    // Regeneration falls on multiples of the interval from the start frame on, not on steps
    // counted from that frame: a start of 100 and an interval of 60 give frames 120, 180 and so
    // on. regenFrames is reset only by Start, so the rhythm carries over from segment to segment.
    if (stamina < maximum && regenFrames >= start && regenFrames % interval == 0 &&
        c.GetTechnique(kTechniqueRegen, &level, &value)) {
        SetGuts(c, std::min(stamina + value, maximum));
        if (events != nullptr) {
            const CharacterVec3* p = c.GetPosition();
            const float at[3] = {p->x, p->y, p->z};
            if (game_EventBase* text = events->CreateEventItem(kEventItemOverheadText, kRunner, at, 0, 1))
                text->PushText(kOverheadRegen, value);
        }
        run->RefreshStaminaGauge();
    }
    ++regenFrames;
    const float x = c.GetPosition()->x;
    distance = static_cast<float>(segmentsDone) * kSegmentLength + x;
    // Shown once per segment; End clears the flag for the next one.
    if (IsBossSegment() && bossNoticeShown == 0 && x > run->GetBossDistance()) {
        bossNoticeShown = 1;
        if (InGameHudServices* hud = GetInGameHudServices())
            hud->ShowTextNotice(kNoticeBossNear);
    }
    if (x > SegmentLength()) {
        runState = kSegmentEnd;
        // Whole segments, a remainder above half a segment rounding up.
        const double covered = static_cast<double>(distance) + 0.00001;
        // The rounding matters when the view distance is shorter than kSegmentLength. With a
        // length of 248 and two segments done, crossing at x 248.1 gives 748.1: the floor is 2,
        // the remainder 248.1 is above 125, and so 3 segments are counted. The tiny addition keeps
        // a value just under a whole multiple from dropping a segment.
        int32_t whole = static_cast<int32_t>(std::floor(covered / kSegmentLength));
        if (covered - whole * static_cast<double>(kSegmentLength) > kSegmentLength / 2.0)
            ++whole;
        segmentsDone = whole;
        c.SetStatus(kStatusInvincible);
        const int32_t bonus = run->GetWordAt(kWordSegmentBonus);
        // The bonus comes before the goal test and before the next time-out check, so a runner who
        // crosses on the frame the clock reaches 0 can still go on or reach the goal.
        AddTime(bonus);
        run->ShowTimeBonus(bonus);
        // Only the music starts to fade here. Update ends the run itself once the runner is 10
        // units past the line.
        if (IsGoalReached()) {
            pauseAllowed = 0;
            if (game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager()) {
                sound->FadeSoundSlot(kMainMusicSlot, 0, kMusicFadeFrames);
                sound->FadeSubBgm(0, kMusicFadeFrames);
            }
        }
    }
    if (timeLeft > 0)
        c.SetStatus(kStatusOutOfPlay);
    else
        c.ClearStatus(kStatusOutOfPlay);
}

// Clears one segment and prepares the next. The planning calls must come before BuildCourse, which
// reads the goal and placements they leave in the manager.
void game_GameRuleKivtan::End()
{
    game_KivtanInherentManager* run = Run();
    gameCharacter* c = Runner();
    if (game_StageObjectManager* objects = Objects())
        objects->Clear();
    if (items != nullptr)
        items->Release();
    // Event items and effects have no clear-all service yet; they stay, as in the race.
    if (freshStage != 0) {
        // The first segment marks the resource level and later ones release back to that mark, so
        // models and textures loaded for a segment do not pile up over a long run.
        ModelInstanceManager::GetInstance()->MarkLevel(kResourceMark);
        TextureListManager::GetInstance()->MarkLevel(kResourceMark);
        // The setting is in seconds and timeLeft in frames, so 180 would give 10800.
        if (run != nullptr)
            timeLeft = run->GetWordAt(kWordStageTime) * 60;
        if (run != nullptr) {
            run->AddToSixSlotList(1);
            run->RefreshFooterList();
        }
        if (c != nullptr) {
            // Stamina is refilled only at the start of a run; later segments keep what is left.
            // The two reserve statuses are set or cleared to match the techniques, so nothing
            // carries over from an earlier run.
            SetGuts(*c, c->GetMaxGuts());
            int32_t level = 0, value = 0;
            if (c->GetTechnique(kTechniqueRevive, &level, &value))
                c->SetStatus(kStatusReviveReserve);
            else
                c->ClearStatus(kStatusReviveReserve);
            if (c->GetTechnique(kTechniqueTimeGuard, &level, &value))
                c->SetStatus(kStatusDreamReady);
            else
                c->ClearStatus(kStatusDreamReady);
        }
    } else {
        ModelInstanceManager::GetInstance()->ReleaseToLevel(kResourceMark);
        TextureListManager::GetInstance()->ReleaseToLevel(kResourceMark);
        runState = kWaiting;
    }
    pauseAllowed = 1;
    if (camera != nullptr)
        camera->StopEffects();
    if (characters != nullptr)
        characters->RefreshShadows();
    if (c != nullptr)
        c->SetHudVisible(0);
    if (run == nullptr) {
        freshStage = 0;
        return;
    }
    // playFrames counts the whole run, so the danger level follows total play time and not the
    // time spent in one segment.
    const int32_t danger = std::clamp(run->GetDangerLevel(playFrames), 1, kDangerCap);
    run->ResetSegment(danger);
    bossNoticeShown = 0;
    // The reward of an earlier event section is not this section's.
    rewardFlag = 0;
    // Read on both sides of StepPlan, so that music is requested only when the boss word changes.
    // The first segment requests none here.
    const int32_t previousBoss = run->GetSegmentBossWord();
    run->StepPlan();
    const int32_t boss = run->GetSegmentBossWord();
    game_SoundManager* sound = game_MainGameCommon::GetInstance()->GetSoundManager();
    if (freshStage == 0 && boss != previousBoss && sound != nullptr)
        sound->RequestMusic(kGameTypeKivtan, kMusicKindSurvival, boss != 0 ? 1 : 0);
    const int32_t notice = run->GetSegmentNoticeWord();
    if (boss != 0) {
        if (InGameHudServices* hud = GetInGameHudServices())
            hud->ShowTextNotice(notice != 0 ? kNoticeBossSpecial : kNoticeBoss);
        // A boss segment ends the monster buff. The main music goes back to full and the sub slot
        // is silenced at once, without a fade.
        if (c != nullptr && c->FindBuff(kBuffMonster) != nullptr) {
            c->RemoveBuff(kBuffMonster);
            if (sound != nullptr) {
                sound->FadeSoundSlot(kMainMusicSlot, 100, 0);
                sound->FadeSoundSlot(kSubMusicSlot, 0, 0);
            }
        }
        game_MainGameCommon::GetInstance()->PlaySeTimed(kSoundBossSegment, 0, 2, 0);
    }
    run->SetFooterSegmentMark(notice != 0 ? 0 : 1);
    BuildCourse();
    freshStage = 0;
}

void game_GameRuleKivtan::BuildCourse()
{
    game_StageObjectManager* objects = Objects();
    game_KivtanInherentManager* run = Run();
    if (objects == nullptr || run == nullptr)
        return;
    // A non-zero result from AddObject means the object was not taken, so it is released and
    // deleted here. After a false return the caller must not touch the pointer again.
    auto add = [objects](game_StageObject* object) {
        if (objects->AddObject(object, true, true) != 0) {
            object->Release();
            delete object;
            return false;
        }
        return true;
    };
    for (int32_t layer : {2, 1, 0}) {
        auto* view = new game_StageObjectKivtanBGView(layer);
        // The variation is applied only after a successful add, because a refused view has already
        // been deleted.
        if (add(view))
            view->ApplyVariation();
        if (layer == 2)
            add(new game_StageObjectKivtanBonusView);
    }
    auto* floor = new game_StageObjectKivtanBGFloor;
    if (add(floor))
        floor->Hide();
    const float length = SegmentLength();
    const float startX = stageNo == 1 && segmentInStage == 0 ? kFirstStartX : 0.0f;
    const float startAt[3] = {startX, kLineY, 0.0f};
    auto* start = new game_StageObjectKivtanBGLine(game_StageObjectKivtanBGLine::kStart);
    start->GetPosition()[0] = startAt[0], start->GetPosition()[1] = startAt[1], start->GetPosition()[2] = startAt[2];
    add(start);
    const float goal = run->GetGoalDistance();
    // Distance still holds the value from the last crossing. At 750.4 with a length of 250 and a
    // goal of 1000, the segment ends at 1000.4 and gets the course goal line.
    const int32_t lineKind = goal > 0.0f && distance + static_cast<float>(static_cast<int32_t>(length)) >= goal
                                 ? game_StageObjectKivtanBGLine::kCourseGoal
                                 : game_StageObjectKivtanBGLine::kGoal;
    auto* end = new game_StageObjectKivtanBGLine(lineKind);
    end->GetPosition()[0] = static_cast<float>(static_cast<int32_t>(length));
    end->GetPosition()[1] = kLineY;
    add(end);
    run->BuildPlacement();
    const int32_t count = run->GetPlacementCount();
    for (int32_t n = 0; n < count; ++n) {
        const KivtanPlacement* entry = run->GetPlacement(n);
        if (entry == nullptr)
            continue;
        const int32_t typeId = run->GetPlacementTypeId(entry->kind);
        if (typeId < 0)
            continue;  // a kind outside the table places nothing
        const int32_t copies = entry->kind == kTripleKind ? 3 : 1;
        for (int32_t k = 0; k < copies; ++k) {
            const float at[3] = {entry->position[0] + kTripleStep * static_cast<float>(k), entry->position[1],
                                 entry->position[2]};
            game_StageObject* object = objects->CreateObjectAt(typeId, nullptr, at);
            if (object == nullptr)
                continue;
            // The two words of an entry depend on the object made: a variant and a flag for an
            // enemy, a level and a reward flag for an item. Other objects ignore them.
            if (auto* enemy = dynamic_cast<game_StageObjectEnemy*>(object)) {
                // A variant without a setting record places nothing.
                if (!enemy->InitFromData(typeId, entry->first)) {
                    object->Release();
                    delete object;
                    continue;
                }
                enemy->SetFlag(entry->second);
            } else if (auto* item = dynamic_cast<game_StageObjectKivtanItem*>(object)) {
                item->SetLevelAndSprite(entry->first);
                item->SetRewardFlag(entry->second);
            }
            add(object);
        }
    }
}

// Fills a fixed layout, low byte first: time at 0, six date fields from 8, text at 32, play frames
// at 64, distance at 68 and five equipment ids from 72. Parts without a source stay 0.
// distanceRecord must be set before this is called.
void game_GameRuleKivtan::MakeSummary(SurvivalRunRecord* out) const
{
    *out = SurvivalRunRecord{};
    uint8_t* b = out->bytes;
    QX_Timer* timer = QX_CProcessTimeMeter::GetInstance()->GetTimer();
    QX_DateTime now{};
    if (timer != nullptr && timer->GetDateTime(&now) != 0) {
        PutWord(b, now.time, 8);
        const int32_t fields[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
        for (int32_t i = 0; i < 6; ++i)
            PutWord(b + 8 + 4 * i, fields[i], 4);
        // Bytes 32-63: the clock's ctime text.
        std::memcpy(b + 32, now.text, sizeof now.text);
    }
    PutWord(b + 64, playFrames, 4);
    PutWord(b + 68, distanceRecord, 4);
    const SurvivalContext* context = GetSurvivalContext();
    const SurvivalRunLoadout* loadout = context != nullptr ? context->GetRunLoadout() : nullptr;
    for (int32_t i = 0; i < 5; ++i)
        PutWord(b + 72 + 4 * i, loadout != nullptr ? loadout->equipmentIds[i] : 0, 4);
}

// Update can reach this on several frames and from several branches. FinishRun adds to points and
// saved totals, so a second pass would count the run twice.
void game_GameRuleKivtan::EndRun()
{
    if (runFinished != 0)
        return;
    runFinished = 1;
    FinishRun();
}

void game_GameRuleKivtan::FinishRun()
{
    game_KivtanInherentManager* run = Run();
    gameCharacter* c = Runner();
    SurvivalContext* context = GetSurvivalContext();
    SystemData* save = GetSystemData();
    uint16_t values[kHistorySize - 1];
    const int32_t count = GetHistory(values);
    if (run != nullptr)
        run->SetResultHistory(values, count);
    if (context != nullptr)
        context->SetObtainedIds(values, count);
    const float goal = run != nullptr ? run->GetGoalDistance() : 0.0f;
    // Tested again here because this function also runs after a time-out, a loss of stamina or a
    // retirement.
    const bool cleared = timeLeft >= 1 && c != nullptr && c->GetStamina() >= 1 && goal >= 1.0f && distance >= goal;
    if (cleared && context != nullptr && save != nullptr) {
        // The next course unlocks; the first clear of a course pays its reward.
        const int32_t course = context->GetSelectedCourse();
        // The save keeps the highest unlocked course. Clearing course 3 for the first time stores
        // 4 and pays the reward; clearing it again finds 4 and pays nothing. The manager exists
        // here, since without one the goal is 0 and cleared is false.
        if (save->survivalCourse < course + 1) {
            save->survivalCourse = static_cast<uint8_t>(std::clamp(course + 1, 0, 255));
            PointRecord::AddPoint(run->GetClearReward());
            run->ShowCourseClearNotice();
        }
    }
    distanceRecord = static_cast<int32_t>(distance);
    // The rank experience: sections passed x the run level.
    rankExp = run != nullptr ? run->Level().level * segmentsDone : 0;
    PointRecord::AddPoint(coinsCollected);
    PointRecord::AddSecondAmount(rankExp);
    if (save != nullptr) {
        // Each distance total grows by this run's whole units and stops at 999999999.
        for (uint64_t& total : save->survivalDistance)
            total = static_cast<uint64_t>(
                std::min<int64_t>(static_cast<int64_t>(total) + std::max(distanceRecord, 0), kRecordCap));
        save->survivalExperience += static_cast<uint64_t>(std::max(rankExp, 0));
        // The rank is the last row whose experience the total reaches.
        uint32_t rank = 0;
        if (run != nullptr) {
            const auto& rows = run->Equipment().GetPlayerRankTable();
            // Searched from the last row back, which relies on rising requirements. With 0, 100
            // and 300, a total of 250 picks the row of 100. This run's experience is already in
            // the total.
            for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
                if ((*row)->req_exp <= save->survivalExperience) {
                    rank = static_cast<uint32_t>(std::max<int16_t>((*row)->rank, 0));
                    break;
                }
            }
        }
        // A rank never falls: a rank table that is missing or short walks to less than the
        // rank already reached, which stays.
        if (rank > save->survivalRank) {
            if (run != nullptr)
                run->ShowRankUp(static_cast<int32_t>(save->survivalRank), static_cast<int32_t>(rank));
            save->survivalRank = rank;
        }
    }
    // A retired run still adds to the saved totals above, but hands over no run record. The return
    // to the hub is marked either way.
    const bool retired = run != nullptr && run->IsRetireChosen();
    if (context != nullptr) {
        if (!retired) {
            SurvivalRunRecord record;
            MakeSummary(&record);
            context->SetRunResult(record);
        }
        context->MarkReturnedFromRun();
    }
}
