#pragma once
// The profile's list pages: the title list (page 14), the favourite character list (16) and
// the match history (15). Each owns its window (the list, its popup and its rows), hands the
// list's own cursor keys to the window and answers the list mode the script objects show.
//
// The title list is reached two ways: from the top menu a chosen title is asked about and
// saved at once; from the edit menu it goes into the working copy and is saved with the rest.
// Visiting the page records how many titles the player has seen; only titles newly earned
// since the last visit count towards the achievements.
#include <cstdint>
#include <memory>

#include "TZSrc/Profile/Screen/ProfileState.h"

namespace Scene::Profile {

class CharacterListWindow;
class MatchHistoryWindow;
class TitleListWindow;

class TitleListState final : public State {
public:
    static constexpr int32_t kDecideFrames = 15;
    static constexpr int32_t kCloseFrames = 7;
    // The achievements newly earned titles count towards.
    static constexpr int32_t kTitleAchievements[3] = {34, 35, 36};

    // Builds the window and sets the model's two new-title flags from it.
    explicit TitleListState(ControllerService& controller);
    ~TitleListState() override;
    void Enter() override;
    void Update() override;
    int32_t GetListMode() const override;
    bool Interrupt(int32_t) override;
    void OnDecide() override;
    void OnBack() override;

    TitleListWindow& GetWindow() const { return *m_window; }
    bool IsEditWay() const;

    uint16_t viewWayCursor = 0;
    uint8_t viewWayTab = 0;
    uint16_t editWayCursor = 0;
    uint8_t editWayTab = 2;

private:
    void Choose();
    void Close();

    std::unique_ptr<TitleListWindow> m_window;
};

class FerroluneListState final : public State {
public:
    static constexpr int32_t kConfirmFrames = 15;
    static constexpr int32_t kCloseFrames = 7;

    explicit FerroluneListState(ControllerService& controller);
    ~FerroluneListState() override;
    void Enter() override;
    void Update() override;
    // 0 default order up, 1 default down, 2 name order up, 3 name down.
    int32_t GetListMode() const override;
    bool Interrupt(int32_t) override;
    void OnDecide() override;
    void OnBack() override;

    CharacterListWindow& GetWindow() const { return *m_window; }

private:
    void Confirm();
    void Close();

    std::unique_ptr<CharacterListWindow> m_window;
};

class MatchHistoryState final : public State {
public:
    static constexpr int32_t kDecideFrames = 13;
    static constexpr int32_t kBackFrames = 8;
    static constexpr int32_t kJumpRows = 100;

    explicit MatchHistoryState(ControllerService& controller);
    ~MatchHistoryState() override;
    void Enter() override;
    void Update() override;
    // The filter: 0 all, 1 quick matches, 2 room matches.
    int32_t GetListMode() const override;
    bool Interrupt(int32_t) override;
    void OnDecide() override;
    void OnBack() override;

    MatchHistoryWindow& GetWindow() const { return *m_window; }
    // Set while the player card opened from here is up: coming back keeps the list.
    uint8_t returning = 0;

private:
    std::unique_ptr<MatchHistoryWindow> m_window;
    uint8_t m_errorShown = 0;
    // The header shows the history's sub-title (pushed once, popped on leaving).
    uint8_t m_headerPushed = 0;
};

} // namespace Scene::Profile
