#pragma once
// The hub's menu-key gate and its footer guide. Every key test of a hub screen goes through
// the key manager on the main pad with the empty focus name: a key is accepted only while
// no lock runs, and an accepted trigger starts a lock of some frames (the manager is the
// hub's second per-frame executor, so the lock falls by one before any screen reads keys).
// The footer shows the current screen's button guides as a stack of guide sets: a screen or
// popup pushes its set when it enters a mode and pops it when it leaves.
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/SurvivalHub/UIAnimationPlayer.h"

namespace Scene::Common::UI {
class game_MenuFooter;
}

// The menu key numbers the hub's screens read, and the lock an accepted press starts.
namespace SurvivalKey {
constexpr int32_t kBack = 2, kDecide = 3, kUp = 7, kDown = 8, kLeft = 9, kRight = 10, kSkip = 11;
constexpr int32_t kLockFrames = 5;
} // namespace SurvivalKey

// Where the gate reads the menu keys; tests install their own (null: the main pad).
struct SurvivalKeySource {
    bool (*trigger)(int32_t command) = nullptr;
    bool (*repeat)(int32_t command) = nullptr;
};
void SetSurvivalKeySource(const SurvivalKeySource* source);
// A fresh press of the command, whatever the lock (list cursors tell a fresh press from a
// held key with it).
bool IsSurvivalKeyTrigger(int32_t command);
// Pressed or repeating, whatever the lock.
bool IsSurvivalKeyRepeat(int32_t command);

// The move (-1, 0 or 1) of a vertical cursor at `current` of 0..last: up and down step while
// `repeat` answers (held or repeating), stopping at either end, where only a fresh press
// steps on (its owner wraps).
template <class Repeat>
int32_t SurvivalVerticalStep(int32_t current, int32_t last, Repeat repeat)
{
    if (repeat(SurvivalKey::kUp))
        return current > 0 || IsSurvivalKeyTrigger(SurvivalKey::kUp) ? -1 : 0;
    if (repeat(SurvivalKey::kDown))
        return current < last || IsSurvivalKeyTrigger(SurvivalKey::kDown) ? 1 : 0;
    return 0;
}

// The hub's sound effects by file name; an observer installed by tests hears every one
// (null: none).
void PlaySurvivalSe(const char* name);
void SetSurvivalSeObserver(void (*observer)(const char* name));

class Survival_KeyManager : public IEveryFrameExecutor {
public:
    void ExecuteEveryFrame() override { lockCounter = lockCounter > 0 ? lockCounter - 1 : 0; }
    // False while a lock runs; otherwise a fresh press of the command starts a lock of
    // `lockFrames` and answers true.
    bool IsTrigger(int32_t command, int32_t lockFrames);
    // Pressed or repeating, false while a lock runs; never starts a lock.
    bool IsRepeat(int32_t command) const;

    int32_t lockCounter = 0;
};

struct SurvivalGuide {
    int32_t type;
    const char* textId;
};
using SurvivalGuideSet = std::vector<SurvivalGuide>;

class SurvivalFooterGuide {
public:
    // The two-button glyph text of guide type 9.
    static constexpr const char* kPairGlyphText = "^mL1;^mR1;";

    SurvivalFooterGuide();
    ~SurvivalFooterGuide();
    SurvivalFooterGuide(const SurvivalFooterGuide&) = delete;
    SurvivalFooterGuide& operator=(const SurvivalFooterGuide&) = delete;

    // The footer action index a guide type shows; -1 for type 9 (its glyph text instead).
    static int32_t ActionIndexOf(int32_t type);

    void Push(const SurvivalGuideSet& set);
    void Pop();
    void Draw();
    void Release();

    bool IsVisible() const { return m_visible; }
    size_t GetDepth() const { return m_stack.size(); }
    // The set shown (null: none).
    const SurvivalGuideSet* GetTop() const { return m_stack.empty() ? nullptr : &m_stack.back(); }
    Scene::Common::UI::game_MenuFooter* GetFooter() { return m_footer.get(); }

private:
    void Show(const SurvivalGuideSet& set);

    bool m_visible = false;
    std::vector<SurvivalGuideSet> m_stack;
    std::unique_ptr<Scene::Common::UI::game_MenuFooter> m_footer;
};
