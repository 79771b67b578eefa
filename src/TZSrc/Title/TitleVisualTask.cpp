#include "TZSrc/Title/TitleVisualTask.h"

#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Title/TitleEffectManager.h"

namespace {
// How the score's effects are made: upright, plain, attached to nothing, following nothing.
constexpr int32_t kOrientation = 1;
constexpr int32_t kType = 0;
constexpr int32_t kNoAttach = -1;
} // namespace

TitleVisualTask::TitleVisualTask() : m_timer(std::make_unique<QXWin_Timer>()), m_score(std::make_unique<MusicalScore>()) {}

TitleVisualTask::~TitleVisualTask() = default;

TitleVisualTask* TitleVisualTask::Create(TitleBackgroundEvents* background)
{
    auto* task = new TitleVisualTask;
    task->m_background = background;
    return task;
}

void TitleVisualTask::Destroy(TitleVisualTask* task) { delete task; }

void TitleVisualTask::SendEvent(const char* event)
{
    if (m_background)
        m_background->SendEvent(event);
}

void TitleVisualTask::Stop()
{
    m_score->Read();
    SendEvent(kEventStop);
}

void TitleVisualTask::StartTitle()
{
    if (m_started)
        return;
    SendEvent(kEventStart);
    m_started = 1;
}

void TitleVisualTask::StartScore(int32_t bank, int32_t cue)
{
    m_timer->Restart();
    m_musicBank = bank;
    m_musicCue = cue;
    m_scoreFrame = 0;
    m_keyIndex = 0;
    m_running = 1;
}

void TitleVisualTask::Tick()
{
    if (!m_running || m_background == nullptr || !m_background->IsBackgroundLoaded())
        return;
    if (m_timer->GetElapsed() >= kLoopMilliseconds) {
        m_scoreFrame = 0;
        m_keyIndex = 0;
        m_timer->Restart();
    }
    if (m_score->IsEnd(m_keyIndex))
        return;
    ++m_scoreFrame;
    while (!m_score->IsEnd(m_keyIndex)) {
        const ScoreKeyFrame& key = m_score->GetKeyFrame(m_keyIndex);
        if (key.frame != m_scoreFrame)
            break;
        if (key.kind == 0)
            SendEvent(key.name);
        else if (m_effects)
            m_effects->CreateEffect(key.name, key.position, kOrientation, kType, kNoAttach, nullptr, nullptr,
                                    key.scale, 0);
        ++m_keyIndex;
    }
}
