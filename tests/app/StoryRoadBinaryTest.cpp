// The whole story road in the real game binary, headless and unpaced, on the test content
// set, driven by one input script (tests/app/scripts/story-road.input) from the title on a
// fresh save: the agreements, the registration, the main menu's tutorial, its story entry,
// the prologue on the first visit, the story tutorial, scenario A's first chapter (its part
// before the match, the eyecatch, the member selection, the race lost by standing still, the
// lose part, the retry question's yes, the race won, the win part), the menu with the chapter
// cleared and its reward popups, chapters 2 to 6 left through the skip selection's chapter
// item, chapter 7 through its win item with the win part and the staff roll, the menu with
// scenario A complete and back to the main menu. Two runs say the same.
#include "app/ScriptedBinaryRun.h"

#include <fstream>
#include <sstream>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

class StoryRoadBinary : public game_binary::ScriptedGameBinary {
protected:
    static std::string Script()
    {
        std::ifstream in(fs::path(test_support::SourceDir()) / "tests/app/scripts/story-road.input");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The run's notes without the input script's and the pads' lines and the start-up's
    // traces, which name frames, and without the clock time the registration's profile
    // publish names.
    std::string Notes() const
    {
        std::string out, line;
        std::istringstream in(Stderr());
        while (std::getline(in, line)) {
            if (line.rfind("input script:", 0) == 0 || line.rfind("pad ", 0) == 0 || line.rfind("startup:", 0) == 0)
                continue;
            if (line.rfind("profile: published ", 0) == 0)
                line = line.substr(0, line.rfind(", changed "));
            out += line + "\n";
        }
        return out;
    }
    // The road on a fresh save, with the match trace and the stderr kept in the artifacts
    // under `name`.
    void RunTheRoad(const std::string& name)
    {
        keepSave = false;
        ASSERT_EQ(Run(Script(), kFrames,
                      {{"FERROLUNE_SEED", "7"}, {"FERROLUNE_TRACE_MATCH", (dir_ / "match-trace.txt").string()}}),
                  0);
        std::ofstream(test_support::ArtifactFolder() / (name + "-stderr.txt")) << Stderr() << AssertLog();
        std::ofstream(test_support::ArtifactFolder() / (name + "-match-trace.txt"))
            << game_binary::ReadText(dir_ / "match-trace.txt");
    }
    // The road's frames with room for loads that take longer on a loaded machine.
    static constexpr int kFrames = 25000;
};

TEST_F(StoryRoadBinary, FromTheTitleThroughScenarioAAndBackToTheMainMenu)
{
    ASSERT_FALSE(Script().empty());
    RunTheRoad("story-road");
    std::vector<std::string> road = {
        "title: title screen", "title: agreed", "mainmenu: first run: registration", "mainmenu: tutorial",
        "mainmenu: input", "mainmenu: scene 29 requested",
        "story menu: prologue starts (first visit)", "story: play Prologue/scenePrologue", "story: scene ended, next scene 29",
        "story menu: chapter 4-0 returned (not cleared)", "story menu: chapter 0-0 starts (storya/A1_PartA)",
        "story: play storya/A1_PartA", "eyecatch: movie", "charselect: scene 1 requested",
        "story branch: lost (chapter 0-0) -> A1_Lose", "story: play storya/A1_Lose", "story: retry question: yes",
        "eyecatch: movie", "charselect: scene 1 requested", "story branch: won (chapter 0-0) -> A1_Win",
        "story: play storya/A1_Win", "story: scene ended, next scene 29", "story menu: rewards Story_ScenarioClear",
        "story menu: rewards Story_CompetitionClear", "story menu: rewards Common_CompetitionClear",
        "story menu: chapter 0-0 returned (cleared)"};
    for (int c = 1; c < 6; ++c) {
        const std::string part = "storya/A" + std::to_string(c + 1) + "_PartA";
        for (const std::string& note :
             {"story menu: chapter 0-" + std::to_string(c) + " starts (" + part + ")", "story: play " + part,
              std::string("story: scene ended, next scene 29"), std::string("story menu: rewards Story_ScenarioClear"),
              "story menu: chapter 0-" + std::to_string(c) + " returned (cleared)"})
            road.push_back(note);
    }
    for (const char* note :
         {"story menu: chapter 0-6 starts (storya/A7_PartA)", "story: play storya/A7_PartA", "story: play storya/A7_Win",
          "story: play storya/Staffroll_A", "story: staff roll Staffroll_ScenarioA for 360 frames",
          "story: staff roll last line", "story: scene ended, next scene 29", "story menu: rewards Story_ScenarioClear",
          "story menu: rewards costume of fern", "story menu: chapter 0-6 returned (cleared)",
          "story menu: back to the main menu", "story menu: leaving for scene 7", "mainmenu: input"})
        road.push_back(note);
    ExpectInOrder(road);
    const std::string first = Notes();
    // Nothing of the road answers "not built" or stands in; the registration's online gate
    // (the main menu's, on the first visit) is not the story's.
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);)
        for (const char* fault : {"not built", "has no screen yet", "stand-in", "not loaded", "story: the text package"})
            EXPECT_TRUE(line.find(fault) == std::string::npos || line.rfind("online:", 0) == 0) << line;
    // Skipped chapters grant no match rewards; only the played one did.
    size_t competition = 0;
    for (size_t at = first.find("rewards Common_CompetitionClear"); at != std::string::npos;
         at = first.find("rewards Common_CompetitionClear", at + 1))
        ++competition;
    EXPECT_EQ(competition, 1u) << first;

    RunTheRoad("story-road-again");
    EXPECT_EQ(Notes(), first) << "a second run of the same script said something else";
}

} // namespace
