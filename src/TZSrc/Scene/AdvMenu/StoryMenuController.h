#pragma once
// The story menu scene's controller: starts the menu screens (handing them the outcome of
// the chapter the player comes back from), starts the prologue by itself on the first
// visit, and when the screens have decided leaves for the main menu or hands the chosen
// chapter to the play-scene queue and its match settings to the game state.
//
// States: 0 created, 1 fading in, 2 the screens run, 3 leaving for the main menu (the
// loading fade), 4 leaving for the story (music and screen fade out), 5 ended.
#include <cstdint>
#include <memory>

struct StoryMatchSetup;

namespace Scene::Adv {
class StoryChapterListSet;
}

class StoryMenuController {
public:
    enum State : int32_t {
        kCreated = 0,
        kFadingIn = 1,
        kSelecting = 2,
        kLeavingForMainMenu = 3,
        kLeavingForStory = 4,
        kEnded = 5,
    };
    enum Exit : int32_t { kExitNone = 0, kExitStory = 1, kExitMainMenu = 2 };
    static constexpr int32_t kFadeFrames = 30;
    static constexpr int32_t kPrologueScenario = 4;

    StoryMenuController();
    ~StoryMenuController();
    StoryMenuController(const StoryMenuController&) = delete;
    StoryMenuController& operator=(const StoryMenuController&) = delete;

    // The chapter lists from their file buffers, the screens started, the returned chapter
    // applied, the music started; the prologue at once on the first visit.
    void Start();
    // One frame; true once the controller has ended (state 5).
    bool Update();
    // The prologue into the play-scene queue; `automatic` when nobody chose it.
    void StartPrologue(bool automatic);
    // The chapter's rules, events and fixed picks into the game state.
    static void ApplyMatchRules(const StoryMatchSetup& setup);
    // The player characters, the four teams' member records and the team pads.
    static void ApplyTeams(const StoryMatchSetup& setup);

    int32_t GetState() const { return m_state; }
    int32_t GetExitKind() const { return m_exitKind; }
    bool IsAutoPrologue() const { return m_autoPrologue != 0; }
    const char* GetStaffrollName(int32_t scenario) const;
    Scene::Adv::StoryChapterListSet* GetChapterLists() const { return m_chapterLists.get(); }

private:
    void Select();
    // The chosen chapter into the queue; false (after one report) when its list or entry
    // is missing.
    bool StartChapter();

    const char* m_staffrollNames[4];
    int32_t m_state = kCreated;
    std::unique_ptr<Scene::Adv::StoryChapterListSet> m_chapterLists;
    int32_t m_exitKind = kExitNone;
    int32_t m_stepFrame = 0;
    int32_t m_autoPrologue = 0;
    int32_t m_fadeInFrames = kFadeFrames;
    int32_t m_fadeOutFrames = kFadeFrames;
};
