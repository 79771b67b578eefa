// The UI test scene in the real game binary: started with FERROLUNE_SCENE=33 on the test
// content set and walked by an input script. A headless run opens and answers the yes/no
// popup, opens and closes a tutorial page, shows the loading UI and plays a movie page; a
// run on SDL's off-screen driver takes pictures of the main menu, the open popup and the
// tutorial page, compared (at a quarter of their size) with reviewed references. Without
// its image archive the scene ends through the controller's return.
#include "app/GameBinaryFixture.h"
#include "app/ScriptedBinaryRun.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::GameBinary;
using game_binary::StoredFile;

constexpr const char* kReady = "uitest: page 1\n";

// The input script of a run: the start-up's questions and notices are answered every 20
// frames (right, then A) until `bootEnd` (once the scene is up, those presses only change
// its guide message); the scene's steps follow from `start` on. A step holds its buttons
// for `hold` frames (2 unless given), then nothing for `gap` frames (past the page's input
// delay).
struct Step {
    const char* buttons;
    int gap = 14;
    const char* mark = nullptr;   // names the frame after the step's gap
    int hold = 2;                 // frames the buttons stay down
};

using Script = game_binary::MarkedScript;

Script MakeScript(int bootEnd, int start, const std::vector<Step>& steps)
{
    Script s;
    char line[64];
    s.text = game_binary::StartUpAnswers(bootEnd, &s.lastAnswer);
    s.start = start;
    int frame = start;
    for (const Step& step : steps) {
        std::snprintf(line, sizeof line, "%d 0 %s\n%d 0\n", frame, step.buttons, frame + step.hold);
        s.text += line;
        frame += step.hold + step.gap;
        // The last frame before the next step: a press is read in the frame it comes.
        if (step.mark)
            s.marks.emplace_back(step.mark, frame - 1);
    }
    s.end = frame;
    return s;
}

// Down `n` times (each a step), the last one marked.
void Downs(std::vector<Step>& steps, int n, const char* buttons = "down")
{
    for (int i = 0; i < n; ++i)
        steps.push_back({buttons});
}

// The walk through the pages, from the main menu's first item.
std::vector<Step> Walk()
{
    std::vector<Step> s;
    s.push_back({"none", 10, "main"});
    Downs(s, 1);                       // "Start Popup Test Menu"
    s.push_back({"a"});                // page 2
    Downs(s, 1);                       // "Start YesNo Popup"
    s.push_back({"a", 40, "popup"});   // page 3, the popup open
    s.push_back({"a", 30});            // answered, closing, back on page 2
    s.push_back({"b"});                // page 1
    Downs(s, 4);                       // "Start Tutorial Test Menu"
    s.push_back({"a"});                // page 7
    s.push_back({"a", 40, "tutorial"});   // page 8, "Start Competition Tutorial"
    s.push_back({"a"});                // closed: page 7
    s.push_back({"b"});                // page 1
    Downs(s, 1, "up");                 // "Start LoadingUI Test Menu"
    s.push_back({"a"});                // page 6
    s.push_back({"a", 40});            // "Start Display LoadingUI"
    Downs(s, 1);
    s.push_back({"a", 40});            // "End Display LoadingUI"
    s.push_back({"b"});                // page 1
    Downs(s, 1, "up");                 // "Start Movie Test Menu"
    s.push_back({"a", 60});            // page 5: "match_run_1280"
    s.push_back({"b"});                // page 1
    return s;
}

class UITestSceneBinary : public GameBinary {
protected:
    // Runs the walk; when the scene was not on its main menu before the walk began (a slow
    // start-up), tries again with the walk later. The stderr of the last run.
    std::string RunWalk(bool offscreen, int firstStart, std::vector<std::string> shots, Script* used,
                        const std::vector<Step>& steps = Walk())
    {
        std::string err;
        for (int start = firstStart; start <= firstStart * 16; start *= 4) {
            const Script script = MakeScript(start / 2, start, steps);
            std::ofstream(dir_ / "walk.txt") << script.text;
            fs::remove(dir_ / "stderr.txt");
            env_ = {{"FERROLUNE_SCENE", "33"},
                    {"FERROLUNE_INPUT_SCRIPT", (dir_ / "walk.txt").string()},
                    {"FERROLUNE_INPUT_DEBUG", "1"}};
            if (offscreen) {
                std::string list;
                for (const std::string& name : shots)
                    list += (list.empty() ? "" : ",") + std::to_string(script.Mark(name)) + ":" +
                            (test_support::ArtifactFolder() / (name + ".png")).string();
                env_.push_back({"SDL_VIDEODRIVER", "offscreen"});
                env_.push_back({"SDL_AUDIODRIVER", "dummy"});
                env_.push_back({"FERROLUNE_SCREENSHOT", list});
            }
            EXPECT_EQ(WaitOrKill(Start(script.end + 20, !offscreen), 600), 0) << Stderr();
            err = Stderr();
            // Kept with the test's images: what the scene said, step by step.
            std::ofstream(test_support::ArtifactFolder() / "stderr.txt") << err;
            const size_t ready = err.find(kReady);
            const size_t walk = err.find("input script: frame " + std::to_string(start) + ":");
            *used = script;
            if (ready != std::string::npos && walk != std::string::npos && ready < walk)
                return err;
        }
        ADD_FAILURE() << "the scene never reached its main menu before the walk\n" << err;
        return err;
    }
};

TEST_F(UITestSceneBinary, AHeadlessWalkOpensEveryKindOfPage)
{
    Script script;
    const std::string err = RunWalk(false, 3000, {}, &script);
    ExpectInOrder(err, {"uitest: archives loaded", "uitest: UITestRoot created", kReady,
                        "uitest: page 2", "uitest: Start YesNo Popup opened", "uitest: page 3",
                        "uitest: Start YesNo Popup closed, answer", "uitest: page 2", "uitest: page 1",
                        "uitest: page 7", "uitest: tutorial page 0 opened", "uitest: page 8",
                        "uitest: tutorial page 0 closed", "uitest: page 7", "uitest: page 1", "uitest: page 6",
                        "uitest: loading UI shown (mode 0)", "uitest: loading UI hidden", "uitest: page 1",
                        "uitest: page 5", "uitest: movie match_run_1280", "uitest: the movie shows its first frame",
                        "uitest: page 1"});
    EXPECT_EQ(err.find("is not built yet"), std::string::npos) << "scene 33 is registered\n" << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

TEST_F(UITestSceneBinary, OffScreenPicturesOfTheMainMenuThePopupAndTheTutorialPage)
{
    Script script;
    const std::vector<std::string> shots = {"main", "popup", "tutorial"};
    const std::string err = RunWalk(true, 400, shots, &script);
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    for (const std::string& name : shots) {
        plat::gpu::Image image;
        // The whole pictures stay in the test's artifact folder for review.
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), image))
            << name << "\n" << err;
        ASSERT_EQ(image.width, 1920u);
        const plat::gpu::Image quarter = test_support::QuarterImage(image);
        EXPECT_TRUE(test_support::MatchesReference(quarter, references / ("uitest-" + name + ".png"), 6)) << name;
    }
}

// The option popups from the popup menu: the toggle-button list (two tabs), the music select
// and the toggle select, each opened, pictured and cancelled.
std::vector<Step> OptionPopupWalk()
{
    std::vector<Step> s;
    s.push_back({"none", 10, "main"});
    Downs(s, 1);                       // "Start Popup Test Menu"
    s.push_back({"a"});                // page 2
    Downs(s, 9);                       // "Start ToggleButton Popup"
    s.push_back({"a", 60, "toggle"});
    s.push_back({"b", 40});            // cancelled
    Downs(s, 1);                       // "Start BgmSelect Popup"
    s.push_back({"a", 60, "music"});
    s.push_back({"b", 40});
    Downs(s, 3);                       // "Start ToggleWindow2 Popup"
    s.push_back({"a", 60, "select"});
    s.push_back({"b", 40});
    s.push_back({"b"});                // page 1
    return s;
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

// Pixels of the box [x0, x1) x [y0, y1) whose red, green and blue are all at least 0xE0.
int WhitePixels(const plat::gpu::Image& image, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    int count = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) {
            const uint32_t c = image.Pixel(x, y);
            count += ((c >> 16) & 0xFF) >= 0xE0 && ((c >> 8) & 0xFF) >= 0xE0 && (c & 0xFF) >= 0xE0;
        }
    return count;
}

// Where the three option popups lie, in target pixels (1.5 per layout unit), from the test
// content's layouts (content/test/src/scene/static.fls: the window at (640, 360), the
// extra UI's root 242, 209 and 269 units above it) and the popups' own placement of their
// views (the list's view 46 units below the root with tabs, 997 x 408; the music view at the
// root, 1107 x 453; the select view 2.7 below it, 1080 x 560). A view's frame
// ("Common_PopBg_05.hip") has borders of 40 units, the outer 13.3 transparent; its list starts inside them and rows
// are cut at the list's bottom, so the bottom border shows its own colour below the list.
TEST_F(UITestSceneBinary, OffScreenPicturesOfTheOptionPopupsLaidOutOnTheirPlates)
{
    Script script;
    const std::vector<std::string> shots = {"toggle", "music", "select"};
    const std::string err = RunWalk(true, 400, shots, &script, OptionPopupWalk());
    ExpectInOrder(err, {"uitest: Start ToggleButton Popup opened", "uitest: Start ToggleButton Popup closed, answer 0",
                        "uitest: Start BgmSelect Popup opened", "uitest: Start BgmSelect Popup closed, answer 0",
                        "uitest: Start ToggleWindow2 Popup opened",
                        "uitest: Start ToggleWindow2 Popup closed, answer 0"});
    std::map<std::string, plat::gpu::Image> images;
    for (const std::string& name : shots)
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (name + ".png")).string(), images[name]))
            << name << "\n" << err;

    // The view frame's colours: its top border, and its bottom border (drawn half as bright).
    constexpr uint32_t kFrameTop = 0xE8D8B0, kFrameBottom = 0x746C58;
    struct Probe {
        const char* shot;
        const char* what;
        uint32_t x, y, rgb;
    };
    const Probe probes[] = {
        // The views hang from near the top of the screen, not from its centre. Their frames'
        // borders begin 13.3 units inside, below the transparent edge.
        {"toggle", "the list view's top border (y 177 units)", 600, 275, kFrameTop},
        {"music", "the music view's top border (y 164 units)", 600, 260, kFrameTop},
        {"select", "the select view's top border (y 107 units)", 600, 170, kFrameTop},
        // Rows scrolled past the list's bottom are cut there: the bottom border shows.
        {"toggle", "the list view's bottom border (list ends at 529 units)", 375, 810, kFrameBottom},
        {"music", "the music view's bottom border (list ends at 559 units)", 300, 860, kFrameBottom},
        {"select", "the select view's bottom border (list ends at 608 units)", 300, 930, kFrameBottom},
        // Check rows (42.7 units) and the radio rows under them (69.3 units, their plates'
        // transparent margins overhanging) meet without overlapping: the second check row
        // ends at 297.3 units, where the first radio row (on) begins.
        {"toggle", "the second check row's plate", 450, 440, 0xF0E8E0},
        {"toggle", "the first radio row's plate", 450, 450, 0x3080B0},
        // The focused element's frame is an outline: the plate shows in its middle.
        {"toggle", "the focused check plate's middle", 900, 350, 0x30A058},
        {"music", "the focused music plate's middle", 600, 340, 0x8038B0},
        // A group's rule is a thin line under its heading: green at the band's bottom (y
        // 158 units), the list's ground above it, where the heading's letters hang.
        {"select", "the first group's rule", 900, 238, 0x66BF17},
        {"select", "above the first group's rule", 900, 232, 0xF6EDD6},
    };
    for (const Probe& p : probes) {
        const uint32_t got = images[p.shot].Pixel(p.x, p.y);
        EXPECT_TRUE(Near(got, p.rgb, 24)) << p.shot << ": " << p.what << " at (" << p.x << ", " << p.y << "): "
                                          << std::hex << got << " not " << p.rgb;
    }
    // The focused labels (white on their chosen plates) show inside their buttons.
    EXPECT_GT(WhitePixels(images["toggle"], 345, 325, 970, 375), 100) << "the focused check label";
    EXPECT_GT(WhitePixels(images["music"], 220, 300, 900, 385), 100) << "the focused music label";
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// The policy sequence from the main menu (item 7): the user agreement at its top, scrolled,
// its decline warning, then agreed; the privacy policy agreed with start.
std::vector<Step> PolicyWalk()
{
    std::vector<Step> s;
    s.push_back({"none", 10, "main"});
    Downs(s, 7);                              // "Start PrivacyPolicyUI"
    s.push_back({"a", 60, "policy-top"});     // page 9, the user agreement open
    s.push_back({"down", 10, "policy-scrolled", 12});   // the text scrolls while down is held
    s.push_back({"down", 14, nullptr, 80});   // to the text's end, then onto the buttons
    s.push_back({"a", 60, "policy-warning"}); // decline: the warning
    s.push_back({"a", 40});                   // the warning confirmed, back on the page
    s.push_back({"right"});                   // the agree button
    s.push_back({"a", 60});                   // agreed: the privacy policy opens
    s.push_back({"start", 60});               // agreed from the text with start
    s.push_back({"none", 10});
    return s;
}

// The news window (item 11) reading the test content's news package, and the licence
// window (item 12).
std::vector<Step> NewsAndLicenceWalk()
{
    std::vector<Step> s;
    s.push_back({"none", 10, "main"});
    Downs(s, 2, "up");                        // "Start NewsUI"
    s.push_back({"a", 150, "news"});          // the wait popup, then the first page
    s.push_back({"rb", 30, "news-second"});   // the next page
    s.push_back({"b", 40});                   // closed
    s.push_back({"down"});                    // "Start LicenseUI"
    s.push_back({"a", 60, "licence"});
    s.push_back({"b", 40});                   // closed from the text
    return s;
}

// A shot and the part of its quarter-size picture compared with the reference: the
// window's own parts. The key glyphs of the guides and the footer cross-fade between the pad
// and keyboard pictures over time, so where a walk's frames fall (a slow start-up moves
// them) changes their colours; the compared parts hold none.
struct Shot {
    const char* name;
    uint32_t x, y, w, h;
};
constexpr Shot kPolicyTop{"policy-top", 38, 38, 404, 140};
constexpr Shot kPolicyScrolled{"policy-scrolled", 38, 38, 404, 140};
constexpr Shot kPolicyWarning{"policy-warning", 38, 38, 404, 140};
constexpr Shot kNews{"news", 92, 50, 296, 176};
constexpr Shot kNewsSecond{"news-second", 92, 50, 296, 176};
constexpr Shot kLicence{"licence", 38, 38, 404, 140};

void ExpectReferences(const std::vector<Shot>& shots, const std::string& err)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    for (const Shot& shot : shots) {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / (std::string(shot.name) + ".png")).string(), image))
            << shot.name << "\n" << err;
        ASSERT_EQ(image.width, 1920u);
        const plat::gpu::Image part =
            test_support::CropImage(test_support::QuarterImage(image), shot.x, shot.y, shot.w, shot.h);
        EXPECT_TRUE(test_support::MatchesReference(part, references / ("uitest-" + std::string(shot.name) + ".png"), 6))
            << shot.name;
    }
}

TEST_F(UITestSceneBinary, OffScreenPicturesOfThePolicyWindowScrolledAndItsWarning)
{
    Script script;
    const std::vector<Shot> shots = {kPolicyTop, kPolicyScrolled, kPolicyWarning};
    const std::string err = RunWalk(true, 400, {"policy-top", "policy-scrolled", "policy-warning"}, &script, PolicyWalk());
    ExpectInOrder(err, {"uitest: privacy policy started", "uitest: page 9", "uitest: privacy policy ended",
                        "uitest: page 1"});
    ExpectReferences(shots, err);
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

TEST_F(UITestSceneBinary, OffScreenPicturesOfTheNewsPagesAndTheLicenceWindow)
{
    Script script;
    const std::vector<Shot> shots = {kNews, kNewsSecond, kLicence};
    const std::string err = RunWalk(true, 400, {"news", "news-second", "licence"}, &script, NewsAndLicenceWalk());
    ExpectInOrder(err, {"uitest: news started", "uitest: page 12", "uitest: news ended (2 pages)", "uitest: page 1",
                        "uitest: licence opened", "uitest: page 13", "uitest: licence closed", "uitest: page 1"});
    ExpectReferences(shots, err);
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// The hand-over: without the scene's image archive the load guard hands the file error to
// the controller's return, which shows it, waits for OK and asks for the title (not built).
TEST_F(UITestSceneBinary, WithoutItsImageArchiveTheSceneReturnsToTheTitle)
{
    ASSERT_TRUE(fs::remove(StoredFile(dir_ / "content", "data/ETC/UITest_simg.pac")));
    env_ = {{"FERROLUNE_SCENE", "33"}};
    EXPECT_EQ(Wait(StartAnswered()), 0);
    const std::string err = Stderr();
    ExpectInOrder(err, {"startup: hand-over", "startup: scene return: NTER_FileOpenErr shown",
                        "startup: scene return: NTER_FileOpenErr confirmed",
                        "title: archives loaded"});
    EXPECT_EQ(err.find("uitest: archives loaded"), std::string::npos) << err;
    EXPECT_NE(AssertLog().find("UITest_simg.pac"), std::string::npos) << AssertLog();
}

} // namespace
