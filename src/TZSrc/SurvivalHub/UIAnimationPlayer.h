#pragma once
// The hub's animation player and its per-frame executors. Every survival window, header and
// popup is a scene object of the hub's script, and each of its numbered script slots is one
// animation. The player starts such scripts by (object id, script number); it knows from a
// built-in duration table how long each runs and calls its caller back when a tracked play
// has run its time. Up to 30 tracked plays may run at once; a 31st is a fatal error.
//
// A scene object's animation id is its parameter word 1 (set by the hub's script); the
// started script is the object's script slot of that number.
#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

class IEveryFrameExecutor {
public:
    virtual ~IEveryFrameExecutor() = default;
    virtual void ExecuteEveryFrame() = 0;
};

// The executors in insertion order; the list does not own them.
class SurvivalExecutorList {
public:
    void Add(IEveryFrameExecutor* executor) { m_list.push_back(executor); }
    void ExecuteAll();
    // Unlinks the first entry holding that pointer.
    void Remove(IEveryFrameExecutor* executor);
    void Clear() { m_list.clear(); }
    size_t GetCount() const { return m_list.size(); }

private:
    std::list<IEveryFrameExecutor*> m_list;
};

struct UIAnimationDuration {
    int32_t objectId;
    int32_t scriptId;
    int32_t frames;
};

// The program's duration table (built once).
const std::vector<UIAnimationDuration>& GetSurvivalAnimationDurations();

// The parameter word holding a hub scene object's animation id.
constexpr int32_t kSurvivalAnimationIdWord = 1;
// The parameter words of a hub scene object's draw-hook number and of its user value (the
// number of one of several objects under one draw-hook number).
constexpr int32_t kSurvivalDrawHookWord = 0;
constexpr int32_t kSurvivalUserValueWord = 2;
// The parameter word of a second number (the column of a table of objects).
constexpr int32_t kSurvivalColumnWord = 3;

class UIAnimationPlayer : public IEveryFrameExecutor {
public:
    static constexpr int32_t kPlayCount = 30;
    static constexpr const char* kPoolFullMessage =
        "アニメーション同時再生数上限に達しました。プールの最大数を増やしてください";

    explicit UIAnimationPlayer(std::vector<UIAnimationDuration> durations);

    // Starts the script at the next FlushStarts and tracks it; a pair already tracked keeps
    // its frames and its callback (the script is started again). A pair missing from the
    // table plays for 0 frames and is named once on stderr.
    void Play(int32_t objectId, int32_t scriptId, const std::function<void()>& onFinished);
    // Starts the script at the next FlushStarts without tracking it.
    void Start(int32_t objectId, int32_t scriptId);
    // Starts every pending script on every live group-0 object of its animation id.
    void FlushStarts();
    bool IsPlaying() const;
    void ExecuteEveryFrame() override;

    // The frames of a pair, -1 when the table has no row.
    int32_t FindFrames(int32_t objectId, int32_t scriptId) const;
    size_t GetPendingCount() const { return m_pending.size(); }

private:
    struct PlaySlot {
        bool active = false;
        int32_t framesLeft = 0;
        std::function<void()> onFinished;
        int32_t objectId = -1;
        int32_t scriptId = -1;
    };
    struct Pair {
        int32_t objectId;
        int32_t scriptId;
    };

    std::array<PlaySlot, kPlayCount> m_plays;
    std::vector<UIAnimationDuration> m_durations;
    std::vector<Pair> m_pending;
    std::vector<Pair> m_namedMissing;
};
