#pragma once
// The right side of the story menu's scenario page: for the scenario under the cursor its
// title band, icon and title, then either the summary view (the scenario's movie, summary
// belt and outline) or the member view (the five members as pictures, the selected one's
// name and profile). West switches the views, L1 and R1 move the selected member; the
// prologue has the summary view only. Also the scenario banner of the chapter page.
//
// Positions are design pixels, x from the screen centre and y from the top, drawn at 2/3
// on the UI screen; "slide" is the page's horizontal offset in design pixels.
#include <cstdint>
#include <string>

#include "TZSrc/UI/game_MovieBackground.h"
#include "TZSrc/UI/game_ScrollTextBox.h"

namespace Scene::Common::Object::Character {
class UICharacterCosplayable;
}

namespace Scene::AdvMenu {

struct StoryScenarioEntry;

class StoryTeamPanel {
public:
    using Picture = Common::Object::Character::UICharacterCosplayable;
    static constexpr int32_t kMembers = 5;
    static constexpr int32_t kLayer = 138;
    // The logical buttons of the view toggle and the member moves.
    static constexpr int32_t kToggleButton = 14;
    static constexpr int32_t kPreviousButton = 15;
    static constexpr int32_t kNextButton = 16;

    StoryTeamPanel();
    ~StoryTeamPanel();
    StoryTeamPanel(const StoryTeamPanel&) = delete;
    StoryTeamPanel& operator=(const StoryTeamPanel&) = delete;

    // The scenario's texts, colours and movie from its entry; the prologue form cleared and
    // the summary view shown with the outline from its start.
    void ShowScenario(const StoryScenarioEntry& entry);
    // Opens a scenario's movie on the panel's own movie texture.
    void AddMovie(const char* name);
    void SetMember(int32_t index, Picture* small, Picture* large);
    void ShowProfile();
    void SetPrologueForm();
    void ShowOutline();
    void UpdateInput();
    void PlaceTextBoxes(float slide);
    void Draw(float alpha, float slide);

    bool IsPrologueForm() const { return m_prologueForm; }
    bool IsMemberView() const { return m_memberView; }
    int32_t GetSelectedMember() const { return m_selectedMember; }
    const std::string& GetMemberNameId() const { return m_memberNameId; }
    const std::string& GetChapterMovie() const { return m_chapterMovie; }
    Common::UI::game_ScrollTextBox& ProfileBox() { return m_profileBox; }
    Common::UI::game_ScrollTextBox& OutlineBox() { return m_outlineBox; }
    Common::UI::game_MovieBackground& Movie() { return m_movie; }

    // Language offsets (design pixels, positive downwards) of the texts.
    static int32_t TitleOffsetFor(int32_t language);
    static int32_t SummaryLabelOffsetFor(int32_t language);
    static int32_t MemberLabelOffsetFor(int32_t language);
    static int32_t MemberNameOffsetFor(int32_t language);
    // The member pictures' left edges (design x from the centre, before the slide).
    static constexpr float kMemberX[kMembers] = {-50.0f, 104.0f, 258.0f, 412.0f, 566.0f};

private:
    void DrawHeader(uint32_t a, float slide);
    void DrawSummary(uint32_t a, float slide);
    void DrawMembers(uint32_t a, float slide);
    void DrawLowerFrame(uint32_t a, float slide);

    std::string m_teamId, m_titleTextId, m_titleBgImage, m_screenShotImage, m_outlineTextId, m_scenarioIcon,
        m_summaryBeltImage, m_chapterMovie;
    int32_t m_progress = 0;
    int32_t m_scenarioColor = 0;
    int32_t m_scenarioBgColor = 0;
    bool m_prologueForm = false;
    bool m_memberView = false;
    int32_t m_selectedMember = 0;
    Picture* m_small[kMembers] = {};
    Picture* m_large[kMembers] = {};
    std::string m_memberNameId;
    Common::UI::game_MovieBackground m_movie;
    Common::UI::game_ScrollTextBox m_profileBox;
    Common::UI::game_ScrollTextBox m_outlineBox;
};

// The chosen scenario's banner on the chapter page: its title band, icon and team name.
class StoryScenarioBanner {
public:
    void Set(const char* bannerImage, const char* textId, const char* icon);
    void Draw(float alpha, float slide, int32_t layer) const;
    static int32_t TextOffsetFor(int32_t language);
    const std::string& GetBannerImage() const { return m_bannerImage; }
    const std::string& GetTextId() const { return m_textId; }
    const std::string& GetIcon() const { return m_icon; }

private:
    std::string m_bannerImage, m_textId, m_icon;
    // Banner size and centre, icon size and centre, text start; y upwards from the centre.
    float m_values[10] = {710.0f, 128.0f, -607.0f, 362.0f, 128.0f, 128.0f, -887.0f, 362.0f, -806.0f, 362.0f};
};

} // namespace Scene::AdvMenu
