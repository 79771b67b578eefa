/*
 * Starts scripts on the hub's scene objects and times them by counting frames, without asking the
 * objects whether they have finished. Play and Start merely queue a start; FlushStarts applies the
 * queue to the live objects, and ExecuteEveryFrame counts the tracked plays down and runs their
 * callbacks. The two are independent, so a play's time runs even if its script has not been
 * flushed yet.
 */
#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"

namespace {

// Gives each object the same durations, numbering the scripts by position. Object 11 with {40, 50,
// 95, 100} and firstScript 6 gets scripts 6 to 9, so its script 8 lasts 95 frames.
void AddRows(std::vector<UIAnimationDuration>& rows, std::initializer_list<int32_t> objects,
             std::initializer_list<int32_t> framesByScript, int32_t firstScript = 0)
{
    for (int32_t object : objects) {
        int32_t script = firstScript;
        for (int32_t frames : framesByScript)
            rows.push_back({object, script++, frames});
    }
}

std::vector<UIAnimationDuration> BuildDurations()
{
    std::vector<UIAnimationDuration> rows;
    AddRows(rows, {0}, {70, 46, 1});
    AddRows(rows, {1, 2, 3, 4, 8, 9, 21, 22, 23, 24, 26, 27, 28, 29, 36}, {5, 5, 5, 5, 25});
    // Rows of 0 frames still matter: FindFrames returns 0 for them instead of -1, so Play does not
    // report the pair as missing.
    AddRows(rows, {34, 35}, {5, 5, 5, 5, 25, 0, 0});
    AddRows(rows, {6, 7, 19, 30}, {25, 25});
    AddRows(rows, {10}, {10, 90, 28, 1});
    AddRows(rows, {11}, {40, 50, 95, 100}, 6);
    AddRows(rows, {12}, {12, 1, 20});
    AddRows(rows, {13}, {1, 40});
    AddRows(rows, {14, 15, 16, 17, 18}, {1, 5, 5, 1, 20, 1, 5, 5, 20, 20});
    AddRows(rows, {20}, {1, 1, 1});
    AddRows(rows, {25}, {25, 25, 1, 25, 1});
    AddRows(rows, {31}, {0, 0});
    AddRows(rows, {32, 33}, {10, 0, 0});
    return rows;
}

} // namespace

const std::vector<UIAnimationDuration>& GetSurvivalAnimationDurations()
{
    static const std::vector<UIAnimationDuration> table = BuildDurations();
    return table;
}

void SurvivalExecutorList::ExecuteAll()
{
    // An executor must not unlink itself during its own call, as that would invalidate the
    // iterator this loop stands on. One added meanwhile still runs in the same pass.
    for (IEveryFrameExecutor* e : m_list)
        e->ExecuteEveryFrame();
}

void SurvivalExecutorList::Remove(IEveryFrameExecutor* executor)
{
    auto it = std::find(m_list.begin(), m_list.end(), executor);
    if (it != m_list.end())
        m_list.erase(it);
}

UIAnimationPlayer::UIAnimationPlayer(std::vector<UIAnimationDuration> durations) : m_durations(std::move(durations)) {}

int32_t UIAnimationPlayer::FindFrames(int32_t objectId, int32_t scriptId) const
{
    for (const UIAnimationDuration& d : m_durations)
        if (d.objectId == objectId && d.scriptId == scriptId)
            return d.frames;
    return -1;
}

void UIAnimationPlayer::Play(int32_t objectId, int32_t scriptId, const std::function<void()>& onFinished)
{
    // Has to come before the duplicate check, whose early return would otherwise skip restarting
    // the script.
    m_pending.push_back({objectId, scriptId});
    // Free slots hold -1 for both ids, so they match no real pair and need no test of their active
    // flag.
    for (const PlaySlot& s : m_plays)
        if (s.objectId == objectId && s.scriptId == scriptId)
            return;
    int32_t frames = FindFrames(objectId, scriptId);
    if (frames < 0) {
        const bool named = std::any_of(m_namedMissing.begin(), m_namedMissing.end(), [&](const Pair& p) {
            return p.objectId == objectId && p.scriptId == scriptId;
        });
        if (!named) {
            m_namedMissing.push_back({objectId, scriptId});
            std::fprintf(stderr, "survival: animation (object %d, script %d) has no duration; it plays for 0 frames\n",
                         objectId, scriptId);
        }
        frames = 0;
    }
    for (PlaySlot& s : m_plays)
        if (!s.active) {
            s.active = true;
            s.objectId = objectId;
            s.scriptId = scriptId;
            s.framesLeft = frames;
            s.onFinished = onFinished;
            return;
        }
    ReportFatalError("%s", kPoolFullMessage);
}

void UIAnimationPlayer::Start(int32_t objectId, int32_t scriptId) { m_pending.push_back({objectId, scriptId}); }

void UIAnimationPlayer::FlushStarts()
{
    if (m_pending.empty())
        return;
    std::vector<Pair> pending;
    // Emptied by a swap, so a start queued while the scripts are being started waits for the next
    // flush and does not disturb this loop.
    pending.swap(m_pending);
    const QX_LooseList& live = GAME_CETCManager::GetInstance().GetLiveList(0);
    for (const Pair& p : pending)
        for (QX_ListNode* n = live.head; n != nullptr; n = n->next) {
            GAME_CETCObjParam* o = static_cast<GAME_CETCObjParam*>(n);
            // Several objects may share an animation id and all of them get the script; if none is
            // alive, the start is lost.
            if (o->finished == 0 && o->paramWords[kSurvivalAnimationIdWord] == p.objectId)
                o->StartScript(p.scriptId, 0);
        }
}

bool UIAnimationPlayer::IsPlaying() const
{
    return std::any_of(m_plays.begin(), m_plays.end(), [](const PlaySlot& s) { return s.active; });
}

void UIAnimationPlayer::ExecuteEveryFrame()
{
    for (PlaySlot& s : m_plays) {
        if (!s.active)
            continue;
        // A play of 1 frame counts down on the first call and ends on the second; one of 0 frames
        // ends on the first.
        if (s.framesLeft > 0) {
            --s.framesLeft;
            continue;
        }
        // The slot is freed before the callback runs, so the callback can play the same pair again
        // without it passing for a duplicate.
        s.active = false;
        s.objectId = -1;
        s.scriptId = -1;
        s.framesLeft = 0;
        // A copy: the callback may start a play that reuses this slot.
        std::function<void()> done = s.onFinished;
        if (done)
            done();
    }
}
