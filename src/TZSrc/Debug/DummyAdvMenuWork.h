#pragma once
// The dummy story menu's record (scene 35), one per visit: three lists in one column of
// buttons over the menu frame, the four story teams, the chosen team's chapters and the
// chosen chapter's three parts. Deciding a part hands its package and scene to the story
// scene queue and leaves for the story scene player (25); cancel on the team list goes back
// to the dummy main menu (34). Every change of list slides the column out to the left and
// back in (state 5); leaving waits for the decided button's clip, then fades (state 4).
//
// Keys are the main pad's menu keys with no exclusive name: cancel (2) and decide (3) on a
// new press, down (8) and up (7) pressed or repeating. The cursors stay in their range and
// never wrap.
//
// The button pool holds eight buttons: a team with more than eight chapters offers its
// first eight. A team whose chapter list did not load (or holds no chapter) shows no label
// and buzzes on decide.
#include <cstdint>
#include <memory>
#include <vector>

namespace Scene::Adv {
class StoryChapterListSet;
}
namespace Scene::Common::UI {
class game_UIObject;
class game_DesignButton;
class game_MenuBackground;
class game_MenuHeader;
} // namespace Scene::Common::UI

// A clamped list cursor.
struct MenuCursor {
    int32_t current = 0;
    int32_t previous = 0;
    int32_t max = 0;
    int32_t min = 0;

    // `previous` := current (clamped); then the next key (pressed or repeating) moves one
    // forward, else the previous key one back. Whether `current` changed.
    bool Step(int32_t pad, int32_t nextKey, int32_t previousKey);
    // `current` moved by delta, clamped; whether it now differs from `previous`.
    bool Move(int32_t delta);
    int32_t Clamp(int32_t value) const;
};

class DummyAdvMenuWork {
public:
    enum State : int32_t {
        kStateFadeIn = 0,
        kStateTeams = 1,
        kStateChapters = 2,
        kStateParts = 3,
        kStateLeave = 4,
        kStateChange = 5,
        kStateNone = 6,
    };
    static constexpr int32_t kButtonCount = 8;
    static constexpr int32_t kTeamCount = 4;
    static constexpr int32_t kPartCount = 3;
    static constexpr int32_t kBackgroundLayer = 136;
    static constexpr int32_t kHeaderLayer = 141;
    static constexpr int32_t kButtonLayer = 142;

    DummyAdvMenuWork();
    ~DummyAdvMenuWork();
    DummyAdvMenuWork(const DummyAdvMenuWork&) = delete;
    DummyAdvMenuWork& operator=(const DummyAdvMenuWork&) = delete;

    // The chapter lists from file buffers 2901-2904, the frame, the button column showing
    // the team list, the fade-in and the music.
    void Build();
    // One frame: the state's step, then the frame and the buttons updated and drawn. 1 when
    // the scene is to end (the next-scene word is written), else 0.
    int32_t Update();
    // Deletes everything Build made.
    void Clear();

    // The column shown: mode 0/1 teams, 2 chapters, 3 parts, above 3 none.
    void RebuildList(int32_t mode);
    // Whether the selected button's clip has ended (or loops, or nothing is selected).
    bool IsSelectionSettled() const;

    int32_t state = kStateFadeIn;
    int32_t counter = 0;
    int32_t targetState = kStateNone;
    int32_t nextScene = 0;
    std::unique_ptr<Scene::Adv::StoryChapterListSet> chapterLists;
    MenuCursor teamCursor;
    MenuCursor chapterCursor;
    MenuCursor partCursor;
    MenuCursor* activeCursor = nullptr;
    std::unique_ptr<Scene::Common::UI::game_MenuBackground> background;
    std::unique_ptr<Scene::Common::UI::game_MenuHeader> header;
    std::unique_ptr<Scene::Common::UI::game_UIObject> uiRoot;
    std::unique_ptr<Scene::Common::UI::game_UIObject> buttonRoot;
    std::vector<std::unique_ptr<Scene::Common::UI::game_DesignButton>> buttons;
    std::vector<Scene::Common::UI::game_DesignButton*> visibleButtons;

private:
    void UpdateList(MenuCursor& cursor);
    void UpdateLeave();
    int32_t UpdateLeaveFade();
    void UpdateChange();
    void Decided();
    void QueueChosenPart();
    void DrawFrame();
    // The chapters the chosen team offers: its list's count, at most the pool's eight.
    int32_t OfferedChapters(int32_t team) const;
    Scene::Common::UI::game_DesignButton* VisibleAt(int32_t index) const;
};
