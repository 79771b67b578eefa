// The story team panel's and the scenario banner's texts moved by the language setting
// (0 Japanese, 1 English, 2 traditional Chinese, 3 Korean, 4 simplified Chinese, 5 to 8
// the other Latin-script languages), in design pixels, negative upwards.
#include <gtest/gtest.h>

#include "TZSrc/Scene/AdvMenu/StoryTeamPanel.h"

namespace {

using Scene::AdvMenu::StoryScenarioBanner;
using Scene::AdvMenu::StoryTeamPanel;

TEST(StoryTeamPanelLanguage, TextOffsetsByLanguage)
{
    struct Row {
        const char* text;
        int32_t (*offset)(int32_t);
        int32_t byLanguage[9];
    };
    const Row rows[] = {
        {"title", StoryTeamPanel::TitleOffsetFor, {0, -2, -2, 0, -2, -2, -2, -2, -2}},
        {"summary label", StoryTeamPanel::SummaryLabelOffsetFor, {2, 0, 2, 3, 1, 0, 0, 0, 0}},
        {"member label", StoryTeamPanel::MemberLabelOffsetFor, {-2, -2, -2, 0, -3, -2, -2, -2, -2}},
        {"member name", StoryTeamPanel::MemberNameOffsetFor, {0, 0, 0, 3, 0, 0, 0, 0, 0}},
        {"banner text", StoryScenarioBanner::TextOffsetFor, {0, -2, -2, 0, -2, -2, -2, -2, -2}},
    };
    for (const Row& row : rows)
        for (int32_t language = 0; language < 9; ++language)
            EXPECT_EQ(row.offset(language), row.byLanguage[language]) << row.text << ", language " << language;
}

} // namespace
