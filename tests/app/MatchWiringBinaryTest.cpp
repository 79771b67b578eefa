// The menus over a match in the real binary, headless, seeded: choosing their entries again
// and again costs no scene object. The pause menu and the result menu say on stderr how many
// objects of the pool are free and how many are static as they open and choose; a menu that
// stranded its window's objects on a rebuild would show fewer free ones each time.
#include "app/MatchFileRun.h"
#include "app/MatchTraces.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A press held two frames, at a match frame.
std::string MatchPress(int frame, const char* key)
{
    return "m" + std::to_string(frame) + " 0 " + key + "\nm" + std::to_string(frame + 2) + " 0\n";
}

// The lines of stderr that start with `head`, in order.
std::vector<std::string> LinesStarting(const std::string& err, const std::string& head)
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0)
            lines.push_back(line);
    return lines;
}

// A press held two frames, `offset` frames after the note the wait line before waited for.
std::string After(int offset, const char* key)
{
    return "+" + std::to_string(offset) + " 0 " + key + "\n+" + std::to_string(offset + 2) + " 0\n";
}

// The result menu's entry `downs` places down decided once the menu is open; then, on wait
// lines, back into a match: through the main menu when `mainMenuDowns` is 0 or more (its
// cursor that many places down to the local match entry); the local match menu, on page
// `page`: the event page (One, then the race,
// the game page's first entry) or the game page of the last series (the race again); the
// team select's teams (pad 0 and three computer teams); A every 20 frames through the
// eyecatch and the member selection; in the race (its defaults: one lap) pad 0 runs right and
// presses A until the next result menu opens. With page -1 the road stops where the menu
// leads.
std::string AwayFromTheResultMenu(int downs, int mainMenuDowns, int page)
{
    std::string s = "wait match: result menu open\n+1 0\n";
    int f = 40;
    for (int i = 0; i < downs; ++i, f += 12)
        s += After(f, "down");
    s += After(f + 10, "a");
    if (mainMenuDowns >= 0) {
        s += "wait mainmenu: input\n";
        for (int i = 0; i < mainMenuDowns; ++i)
            s += After(30 + 10 * i, "down");
        s += After(50, "a");
    }
    if (page < 0)
        return s;
    s += "wait localmatch: menu on page " + std::to_string(page) + "\n";
    s += page == 0 ? After(60, "down") + After(70, "a") + After(150, "a") : After(60, "a");
    s += "wait teamselect: screen built\n";
    const char* const teams[] = {"a", "a", "a", "down", "a", "a", "up", "a", "a", "up", "up", "a"};
    for (int i = 0; i < int(std::size(teams)); ++i)
        s += After(60 + 10 * i, teams[i]);
    for (f = 290; f < 3200; f += 20)
        s += After(f, "a");
    s += "wait event: match event MatchStart started\n";
    for (f = 1; f < 8000; f += 20)
        s += "+" + std::to_string(f) + " 0 right a\n+" + std::to_string(f + 3) + " 0 right\n";
    return s;
}

// The assert log without the notes the race's made-up characters give as they run (actions
// that never wait): what the screens and the match reported.
std::string ScreensAssertLog(const std::string& log)
{
    std::istringstream in(log);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.find("never waits; the walk stops there") == std::string::npos)
            out += line + "\n";
    return out;
}

// "(scene objects free F, static S)" of a note: the static count S, -1 without one.
int StaticCount(const std::string& note)
{
    const size_t at = note.find(", static ");
    return at == std::string::npos ? -1 : std::atoi(note.c_str() + at + 9);
}

class MatchWiringBinary : public game_binary::MatchFileRunner {};

// A dodgeball quick round, pad 0 against three computers, a One series (so that its result
// ends in the result menu). In the round's play pad 0 pauses a hundred times and, each time,
// hides the list with its hide key (RB) and lets it come back, asks to return to the main
// menu and answers no, opens the key configuration (the four-player popup) and leaves it on
// its OK, turns the rule's help through its four pages and resumes with cancel: each entry
// chosen a hundred times. Every pause opens on the pool the first one opened on, and each
// entry is chosen on the pool it was first chosen on.
//
// Then the round plays out and the result menu is chosen again and again: first with A every
// 20 frames (one more play: the eyecatch, the member selection and the same match again),
// then with A and down (the team select, whose defaults lead to the match again), each at
// least 20 times. Every result menu opens with the static objects the first had: the result
// screen's own objects depend on who won, and they go with the scene, but a window the menu
// stranded would stay among the static ones. The two menu entries that lead to the main
// menu and to the battle-format menu leave the match's road: the two runs below take them.
TEST_F(MatchWiringBinary, EveryPauseEntryAHundredTimesCostsNoSceneObject)
{
    constexpr int kPauses = 100, kResults = 20;
    std::string script;
    int frame = 620;
    // The gaps let each popup open (8 frames), close (7) and wait out its input delay (up to
    // 10); the key popup and the last page of the help take longer.
    const std::vector<std::pair<const char*, int>> pause = {
        {"start", 30}, {"rb", 30}, {"a", 30},   {"b", 30},    {"down", 30}, {"a", 40}, {"a", 40}, {"down", 30},
        {"down", 30},  {"a", 30},  {"a", 30},   {"a", 30},    {"a", 30},    {"a", 40}, {"b", 24}};
    for (int n = 0; n < kPauses; ++n)
        for (const auto& [key, gap] : pause) {
            script += MatchPress(frame, key);
            frame += gap;
        }
    // Each result takes some 1 400 frames by one more play and some 1 800 by the team select.
    for (const auto& [second, span] : {std::pair{"right", 34000}, std::pair{"down", 42000}})
        for (const int end = frame + span; frame < end; frame += 20)
            script += "m" + std::to_string(frame) + " 0 a\nm" + std::to_string(frame + 3) + " 0\nm" +
                      std::to_string(frame + 14) + " 0 " + second + "\nm" + std::to_string(frame + 17) + " 0\n";

    const Run run = RunMatch(ExampleMatch("redorore-quick-round-computers.json"), "7", frame + 600, script);
    ASSERT_EQ(run.code, 0) << run.err.substr(run.err.size() > 6000 ? run.err.size() - 6000 : 0);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "assert.txt")) << AssertLog();

    std::map<std::string, std::vector<std::string>> pauses;
    for (const std::string& line : LinesStarting(run.err, "match: pause menu "))
        pauses[line.substr(0, line.find(" ("))].push_back(line);
    for (const char* what : {"match: pause menu open", "match: pause menu hidden", "match: pause menu choice 0",
                             "match: pause menu choice 1", "match: pause menu choice 2", "match: pause menu choice 3"}) {
        SCOPED_TRACE(what);
        const std::vector<std::string>& lines = pauses[what];
        ASSERT_EQ(lines.size(), size_t(kPauses));
        for (const std::string& line : lines)
            ASSERT_EQ(line, lines.front()) << "the pool changed between pauses";
    }

    const std::vector<std::string> opened = LinesStarting(run.err, "match: result menu open");
    ASSERT_FALSE(opened.empty());
    EXPECT_GT(StaticCount(opened.front()), 0) << opened.front();
    for (const std::string& line : opened)
        ASSERT_EQ(StaticCount(line), StaticCount(opened.front())) << line;
    const std::vector<std::string> chosen = LinesStarting(run.err, "match: result menu choice");
    std::map<std::string, int> times;
    for (const std::string& line : chosen)
        ++times[line];
    EXPECT_GE(times["match: result menu choice 0"], kResults);
    EXPECT_GE(times["match: result menu choice 1"], kResults);
    EXPECT_EQ(times.size(), 2u) << "only one more play and the team select were chosen";
}

// A basketball match of four computers (seed 8, whose shots include the special shot's arc,
// state 46, coming down to the court): a shot in its hit state meets no floor of the stage,
// and following that no ball of the match sinks through the court. Every item's height in
// the trace stays above a quarter unit below the floor (a ball that fell through would keep
// falling); the shots are there and come down low.
TEST_F(MatchWiringBinary, NoBallSinksThroughTheCourtWhileItsShotsMeetNoFloor)
{
    std::string presses;
    for (int frame = 1; frame < 6000; frame += 30)
        presses += "m" + std::to_string(frame) + " 0 a\nm" + std::to_string(frame + 2) + " 0\n";
    const Run run = RunMatch(ExampleMatch("basket-keyboard-computers.json"), "8", 6500, presses);
    ASSERT_EQ(run.code, 0) << run.err;
    int shotFrames = 0;
    float lowestShot = 100.0f, lowest = 100.0f;
    std::string lowestLine;
    for (const std::string& line : game_binary::TraceLines(run.trace)) {
        for (size_t at = line.find(" | i "); at != std::string::npos; at = line.find(" | i ", at + 1)) {
            int id = 0, kind = 0, state = 0;
            const size_t y = line.find(" y ", at);
            if (std::sscanf(line.c_str() + at, " | i %d kind %d state %d", &id, &kind, &state) != 3 ||
                y == std::string::npos)
                continue;
            const float height = std::strtof(line.c_str() + y + 3, nullptr);
            if (state == 26 || state == 46) {
                ++shotFrames;
                lowestShot = std::min(lowestShot, height);
            }
            if (height < lowest) {
                lowest = height;
                lowestLine = line.substr(0, 40) + " ..." + line.substr(at, 160);
            }
        }
    }
    EXPECT_GT(shotFrames, 0) << "no shot was thrown";
    EXPECT_LT(lowestShot, 1.0f) << "no shot in its hit state came down towards the court";
    EXPECT_GT(lowest, -0.25f) << lowestLine;
}

// The result menu's entries that leave the match's road, each chosen 20 times in a run of its
// own: "main menu" (through the main menu's local match entry) and "battle format" (straight
// to the local match menu), each time on into a One series of the race, whose result menu
// opens again. The input script waits on the screens' notes, whatever frame each screen
// came on. The run ends at its frame budget without a fault, every result menu opens with
// the static objects the first had (a stranded window would stay among them), and only the
// entry under test is chosen, each time leading to its scene.
class ResultMenuRoadBinary : public MatchWiringBinary {
protected:
    void ChooseTwentyTimes(int downs, bool viaMainMenu, int scene)
    {
        constexpr int kChoices = 20;
        // A new player's first visits (the main menu's and the local match menu's tutorials)
        // are behind this player.
        WriteSaveFile([](SystemData& r) {
            r.profile.changeTime = 1700000000;
            r.agreementLevel = 100;
            r.flagWord |= 2048 | 16;
        });
        // The file's quick round with A every 20 frames up to its result menu.
        std::string script;
        for (int frame = 1; frame < 3000; frame += 20)
            script += MatchPress(frame, "a");
        // The main menu keeps its cursor where it was decided (first on its first entry); the
        // local match menu opens on its event page both ways: the main menu clears its value,
        // the result menu's battle format sets it to 0.
        for (int n = 0; n < kChoices; ++n) {
            const int mainMenuDowns = !viaMainMenu ? -1 : n == 0 ? 1 : 0;
            const int page = n + 1 == kChoices ? -1 : 0;
            script += AwayFromTheResultMenu(downs, mainMenuDowns, page);
        }
        const Run run = RunMatch(ExampleMatch("redorore-quick-round-computers.json"), "7", kFrames, script);
        ASSERT_EQ(run.code, 0) << run.err.substr(run.err.size() > 6000 ? run.err.size() - 6000 : 0);
        EXPECT_NE(run.err.find("frame loop ended after " + std::to_string(kFrames) + " frames"), std::string::npos);
        EXPECT_EQ(ScreensAssertLog(AssertLog()), "");

        const std::vector<std::string> opened = LinesStarting(run.err, "match: result menu open");
        ASSERT_EQ(opened.size(), size_t(kChoices));
        EXPECT_GT(StaticCount(opened.front()), 0) << opened.front();
        for (const std::string& line : opened)
            EXPECT_EQ(StaticCount(line), StaticCount(opened.front())) << line;
        const std::string chosen = "match: result menu choice " + std::to_string(downs);
        EXPECT_EQ(LinesStarting(run.err, "match: result menu choice"), std::vector<std::string>(kChoices, chosen));
        EXPECT_EQ(LinesStarting(run.err, "match: scene"),
                  std::vector<std::string>(kChoices, "match: scene " + std::to_string(scene) + " requested"));
    }
    // 3 900 to 6 000 frames a choice (the menus, the team select, the eyecatch, the member
    // selection and the race, which the members drawn make longer or shorter): twenty came
    // within 99 000. What is left over runs idle in the menu the last choice led to.
    static constexpr int kFrames = 130000;
};

TEST_F(ResultMenuRoadBinary, TheMainMenuEntryTwentyTimes) { ChooseTwentyTimes(3, true, 7); }

TEST_F(ResultMenuRoadBinary, TheBattleFormatEntryTwentyTimes) { ChooseTwentyTimes(2, false, 8); }

} // namespace
