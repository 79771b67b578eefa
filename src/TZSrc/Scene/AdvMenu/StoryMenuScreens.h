#pragma once
// The interactive part of the story menu: a scenario page (five scenario buttons beside
// the team panel) and a chapter page (the scenario's chapter buttons beside the reward
// panel and the scenario banner), sliding in and out under the menu background, header,
// footer with its guide character and the player's resource display. It shows the story
// tutorial the first time and records what the player chose: a chapter, the prologue, or
// the way back to the main menu.
//
// One object for the whole run (GetStoryMenuScreens), held with the scene bodies; the
// widgets live between Initialize and Release (which may run twice).
//
// States: 0 scenario page slides in, 1 its input, 2 scenario decided (waits on the
// button's press), 3 scenario page slides out, 4 chapter page slides in, 5 its input,
// 6 chapter decided, 7 chapter page slides out, 11 back to the main menu, 12 prologue
// chosen, 13 chapter chosen, 14 rewards shown, 15 tutorial. 8 to 10 and anything above 15
// end the update as 11 to 13 do.
#include <cstdint>
#include <memory>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"

namespace Scene::Common::UI {
class game_MenuFooter;
class game_MenuHeader;
class game_ElementList;
class game_TutorialStory;
class game_UserResource;
class RewardAcquireSequence;
template <class Item>
class BasicListCursor;
using ListCursor = BasicListCursor<int32_t>;
} // namespace Scene::Common::UI

namespace Scene::AdvMenu {
class StoryTeamPanel;
class StoryRewardPanel;
class StoryScenarioBanner;
class StoryDataManager;
class ScenarioButtonElement;
class ChapterButtonElement;
} // namespace Scene::AdvMenu

// A key of a page slide track: name, property (0 x, 9 alpha), frame, 0, value, 0.
struct StoryMenuPanelKey {
    const char* name;
    int32_t property;
    uint32_t frame;
    int32_t reserved0;
    float value;
    int32_t reserved1;
};

// The chosen chapter's match settings, filled at the chapter start. Each team's members
// are its non-empty ones in order; a team uses only the first count words of its list.
struct StoryMatchSetup {
    static constexpr int32_t kTeams = 4;
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kGames = 4;
    static constexpr int32_t kRules = 10;
    static constexpr int32_t kModeOne = 1;
    static constexpr int32_t kModeAll = 2;
    static constexpr int32_t kModeCustom = 3;

    uint8_t cpuLevel = 0;
    int32_t holdSlots[kTeams * kGames] = {};   // team by team
    int32_t eaterSlots[kTeams] = {};
    int32_t ownMembers[kMembers] = {};
    int32_t enemyMembers[kTeams - 1][kMembers] = {};
    int32_t ownMemberCount = 0;
    int32_t enemyMemberCounts[kTeams - 1] = {};
    int32_t matchMode = kModeOne;
    int32_t gameType = 0;
    int32_t customRules[kGames][kRules] = {};
};

class StoryMenuScreens {
public:
    enum State : uint32_t {
        kScenarioIn = 0,
        kScenarioInput = 1,
        kScenarioDecided = 2,
        kScenarioOut = 3,
        kChapterIn = 4,
        kChapterInput = 5,
        kChapterDecided = 6,
        kChapterOut = 7,
        kReturnToMainMenu = 11,
        kPrologueChosen = 12,
        kChapterChosen = 13,
        kRewards = 14,
        kTutorial = 15,
    };
    enum Page : int32_t { kPageScenario = 1, kPageChapter = 5 };
    static constexpr int32_t kPrologueEntry = 4;
    static constexpr int32_t kScenarioButtons = 5;
    static constexpr uint32_t kSlideInFrames = 14;
    static constexpr uint32_t kSlideOutFrames = 8;

    StoryMenuScreens();
    ~StoryMenuScreens();
    StoryMenuScreens(const StoryMenuScreens&) = delete;
    StoryMenuScreens& operator=(const StoryMenuScreens&) = delete;

    // Builds every widget; state 1, page 1.
    void Initialize();
    // The story data (created and loaded when missing), the scenario buttons, the selected
    // scenario shown.
    void LoadLists();
    void SetResult(const StoryResultRecord& record);
    // After a cleared chapter (before LoadLists): its save marks, the scenario's
    // achievements and the rewards queued; state 14.
    void ApplyChapterClear();
    // After LoadLists: the cursors back on the result's scenario and chapter, the chapter
    // page open (the prologue's result only shows its scenario).
    void RestoreSelection();
    // One frame; 1 once the menu has finished (11, 12, 13, and 8-10 or above 15).
    int32_t Update();
    void Draw();
    // Destroys the widgets and the story data and releases the tutorial's pages; nothing
    // happens when they are gone already.
    void Release();

    bool IsReturnToMainMenu() const;
    bool IsPrologueChosen() const;
    int32_t GetSelectedScenario() const;
    int32_t GetSelectedChapter() const;
    void GetResult(StoryResultRecord* out) const;
    void GetMatchSetup(StoryMatchSetup* out) const;
    // Set by ApplyChapterClear when the chapter was cleared for the first time.
    bool IsFirstClear() const;
    Scene::Common::UI::game_MenuFooter* GetFooter() const;

    // ---- Readers for the scene body and the tests ---------------------------------------
    uint32_t GetState() const;
    void SetState(uint32_t state);
    int32_t GetPage() const;
    bool IsInitialized() const;
    float GetLeftOffset() const;
    float GetRightOffset() const;
    uint8_t GetListAlpha() const;
    float GetPanelAlpha() const;
    bool IsListSideDrawn() const;
    bool IsPanelSideDrawn() const;
    uint32_t GetSlideFrame() const;
    Scene::Common::UI::game_MenuHeader* GetHeader() const;
    Scene::AdvMenu::StoryTeamPanel* GetTeamPanel() const;
    Scene::AdvMenu::StoryRewardPanel* GetRewardPanel() const;
    const Scene::AdvMenu::StoryScenarioBanner* GetBanner() const;
    Scene::AdvMenu::StoryDataManager* GetStoryData() const;
    Scene::Common::UI::game_ElementList* GetScenarioList() const;
    Scene::Common::UI::game_ElementList* GetChapterList() const;
    Scene::Common::UI::ListCursor* GetScenarioCursor() const;
    Scene::Common::UI::ListCursor* GetChapterCursor() const;
    Scene::Common::UI::game_TutorialStory& GetTutorial();
    Scene::Common::UI::game_UserResource* GetResources() const;
    Scene::Common::UI::RewardAcquireSequence* GetRewards() const;
    // The page keys: in left x, in right x, out left x, out right x, then the alphas.
    static const StoryMenuPanelKey* GetTrack(int32_t track, int32_t* keyCount);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

// The record held with the scene bodies; the story menu's work record is this object.
StoryMenuScreens& GetStoryMenuScreens();
using AdvMenuWork = StoryMenuScreens;
