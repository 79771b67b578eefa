// The match HUD in the real binary. The main element of each game type makes the players'
// plates and score counters along the bottom, the game type's board, the stamina gauges and
// the game type's clock or progress displays (content/test/src/scene/maingame.fls). A race, a
// basketball match, a dodgeball match and an eating race from their example files, pictured
// on SDL's off-screen driver: every taking-part player's number icon and score counter show in
// the player's colour at its plate's place, the board's rows follow the ranks the match trace
// gives on that frame; the race shows a runner's skill cut-in, point pop-ups rising over a
// plate and its result layout, the basketball match its result layout, the dodgeball its
// banners and the ranking board between rounds; the pictures at a quarter of their size match
// the reviewed references in tests/app/reference.
#include "app/GameBinaryFixture.h"
#include "app/MatchPadScripts.h"
#include "content/CharacterContent.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TZSrc/Scene/MainGame/Hud/HudDisplayShared.h"

namespace {

using game_binary::GameBinary;
namespace fs = std::filesystem;

// Where the content puts the pieces, in pixels of the 1920 x 1080 picture (the HUD's design
// units). The players' groups stand 432 apart about the middle at y 876; a group's number
// icon (48 square) is centred 162 left of the group's point at y 906 and its score counter
// (240 x 72) 98 right of it at y 848. The boards' rows are at y 150 + 105 n; the ball games'
// boards have the rank mark (96 square) at x 90, the player badge (96 square) at 195 and the
// score frame (240 x 72) at 400, the race's board is their mirror on the right.
struct Rect {
    int x0, y0, x1, y1;
};
Rect Around(int cx, int cy, int w, int h) { return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}; }
int GroupX(int k, int n) { return 960 + static_cast<int>((k - (n - 1) * 0.5) * 432); }
Rect NumberIcon(int k, int n) { return Around(GroupX(k, n) - 162, 906, 40, 40); }
// The score counter's row is at y 848, in the eating race at y 800.
Rect ScoreCounter(int k, int n, int y = 848) { return Around(GroupX(k, n) + 98, y, 224, 56); }
struct Board {
    int rankX, badgeX, frameX;
};
constexpr Board kBallBoard = {90, 195, 400}, kRaceBoard = {1830, 1725, 1520};
int RowY(int row) { return 150 + 105 * row; }
Rect RankMark(const Board& b, int row) { return Around(b.rankX, RowY(row), 84, 84); }
Rect PlayerBadge(const Board& b, int row) { return Around(b.badgeX, RowY(row), 84, 84); }
Rect ScoreFrame(const Board& b, int row) { return Around(b.frameX, RowY(row), 240, 72); }

bool IsNear(uint32_t p, uint32_t argb, int32_t tolerance)
{
    bool near = true;
    for (int shift = 0; shift < 24; shift += 8)
        near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((argb >> shift) & 0xFF)) <= tolerance;
    return near;
}

// Pixels of `r` within `tolerance` of `argb` in each of R, G and B.
uint32_t CountNear(const plat::gpu::Image& image, Rect r, uint32_t argb, int32_t tolerance = 24)
{
    uint32_t n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            n += IsNear(image.Pixel(uint32_t(x), uint32_t(y)), argb, tolerance) ? 1u : 0u;
    return n;
}

// The bands of rows of `r` holding at least `least` pixels within 12 of `argb`, from the
// top: each band's rows and the columns its pixels span.
std::vector<Rect> RowBands(const plat::gpu::Image& image, Rect r, uint32_t argb, int least)
{
    std::vector<Rect> bands;
    for (int y = r.y0; y < r.y1; ++y) {
        int n = 0, x0 = r.x1, x1 = r.x0;
        for (int x = r.x0; x < r.x1; ++x)
            if (IsNear(image.Pixel(uint32_t(x), uint32_t(y)), argb, 12))
                ++n, x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
        if (n < least)
            continue;
        if (!bands.empty() && bands.back().y1 == y)
            bands.back() = {std::min(bands.back().x0, x0), bands.back().y0, std::max(bands.back().x1, x1), y + 1};
        else
            bands.push_back({x0, y, x1, y + 1});
    }
    return bands;
}

uint32_t Area(Rect r) { return uint32_t((r.x1 - r.x0) * (r.y1 - r.y0)); }

// The player whose colour covers most of `r`, -1 when no colour covers `least` pixels.
int ShownPlayer(const plat::gpu::Image& image, Rect r, const uint32_t (&colours)[4], uint32_t least)
{
    int best = -1;
    uint32_t most = least - 1;
    for (int p = 0; p < 4; ++p)
        if (const uint32_t n = CountNear(image, r, colours[p]); n > most)
            most = n, best = p;
    return best;
}

uint32_t Argb(const uint8_t (&rgb)[3]) { return 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]; }

// The colour an image of the content's HUD name tables is filled with (a ring's: its colour).
uint32_t FillOf(const std::string& name)
{
    static const nlohmann::json images = [] {
        nlohmann::json all = nlohmann::json::array();
        for (const char* table :
             {"maingame_hud_images.json", "maingame_banner_images.json", "maingame_companion_images.json"}) {
            std::ifstream in(test_support::SourceDir() + "/content/test/src/ui/" + table);
            const nlohmann::json source = nlohmann::json::parse(in);
            for (const nlohmann::json& image : source.at("Images"))
                all.push_back(image);
        }
        return all;
    }();
    for (const nlohmann::json& image : images)
        if (image.at("Name") == name) {
            const nlohmann::json& pattern = image.at("Pattern");
            return uint32_t(std::stoul(pattern.value("Fill", pattern.value("Colour", "0")), nullptr, 16));
        }
    ADD_FAILURE() << "no image " << name << " in the HUD's name table";
    return 0;
}

// The players of a match trace line (" | pN ... score S rank R"): score and rank by player.
struct Standing {
    int score = -1, rank = -1;
};
std::map<int, Standing> StandingsOf(const std::string& line)
{
    std::map<int, Standing> players;
    for (int p = 0; p < 4; ++p) {
        const size_t at = line.find("| p" + std::to_string(p) + " ");
        if (at == std::string::npos)
            continue;
        const size_t score = line.find(" score ", at), rank = line.find(" rank ", at);
        if (score != std::string::npos && rank != std::string::npos)
            players[p] = {std::atoi(line.c_str() + score + 7), std::atoi(line.c_str() + rank + 6)};
    }
    return players;
}

class HudBinary : public GameBinary {
protected:
    // Frames the run goes on after the picture's match frame: room for the start-up before
    // the hand-over.
    static constexpr int kStartUpFrames = 450;

    // Runs the example match `file` with the pads' match lines on the off-screen driver and
    // pictures it after each of the match frames `shots` gives (the pictures also left in
    // the artifact folder under their names); the pictures and the trace lines of those
    // frames, the first of them as the current picture.
    void RunPicturedSeries(const char* file, const std::string& pads,
                           const std::vector<std::pair<int, std::string>>& shots)
    {
        const std::string trace = (dir_ / "match-trace.txt").string();
        std::string screenshots;
        int last = 0;
        for (const auto& [frame, name] : shots) {
            screenshots += (screenshots.empty() ? "m" : ",m") + std::to_string(frame) + ":" +
                           (test_support::ArtifactFolder() / name).string();
            last = std::max(last, frame);
        }
        const fs::path match = fs::path(file).is_absolute() ? fs::path(file)
                                                              : fs::path(test_support::SourceDir()) / "content/test/matches" / file;
        env_ = {{"FERROLUNE_MATCH", match.string()},
                {"FERROLUNE_SEED", "7"},
                {"FERROLUNE_TRACE_MATCH", trace},
                {"SDL_VIDEODRIVER", "offscreen"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"FERROLUNE_SCREENSHOT", screenshots}};
        AnswerWithOk();
        std::ofstream(dir_ / "answers.txt", std::ios::app) << pads;
        ASSERT_EQ(WaitOrKill(Start(last + kStartUpFrames, /*headless=*/false), 1500), 0) << Stderr();
        std::vector<std::string>& lines = allLines_;
        lines.clear();
        std::istringstream in(game_binary::ReadText(trace));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_GE(int(lines.size()), last) << "the start-up took too long for the pictures";
        images_.clear();
        lines_.clear();
        for (const auto& [frame, name] : shots) {
            plat::gpu::Image image;
            ASSERT_TRUE(plat::gpu::ReadPng((test_support::ArtifactFolder() / name).string(), image)) << Stderr();
            ASSERT_EQ(image.width, 1920u);
            ASSERT_EQ(image.height, 1080u);
            images_.push_back(std::move(image));
            lines_.push_back(lines[size_t(frame - 1)]);
        }
        Use(0);
    }
    // One picture: in play, every player in the trace line.
    void RunPictured(const char* file, const std::string& pads, int frame, const char* shotName)
    {
        RunPicturedSeries(file, pads, {{frame, shotName}});
        if (HasFatalFailure())
            return;
        ASSERT_NE(line_.find(" match phase 2 5 "), std::string::npos) << "in play at the picture: " << line_;
        ASSERT_EQ(standings_.size(), 4u) << line_;
    }
    // Picture n of the series (and its trace line) as the current one.
    void Use(size_t n)
    {
        image_ = images_.at(n);
        line_ = lines_.at(n);
        standings_ = StandingsOf(line_);
    }

    // Every player's group: the number icon in the colour of its badge, and the score
    // counter's base in the player's colour.
    void ExpectPlates(int scoreY = 848) const
    {
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("player " + std::to_string(p));
            const Rect icon = NumberIcon(p, 4), counter = ScoreCounter(p, 4, scoreY);
            EXPECT_GT(CountNear(image_, icon, FillOf("UI_" + std::to_string(p + 1) + "pIcon.hip")), Area(icon) / 2)
                << "the number icon";
            EXPECT_GT(CountNear(image_, counter, Argb(hud_display::kPlayerColorA[p])), Area(counter) / 2)
                << "the score counter";
        }
    }

    // The board's rows from the top: each row's player (found by `badge` in its players'
    // colours) ranked no better than the row above, every player once, and the rank mark
    // `rankImage` (by row and the row's rank) filling its square.
    void ExpectBoard(const Board& board, Rect (*badge)(const Board&, int), const uint32_t (&colours)[4],
                     const std::function<std::string(int row, int rank)>& rankImage) const
    {
        std::vector<int> rows;
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE("board row " + std::to_string(row));
            const int p = ShownPlayer(image_, badge(board, row), colours, 200);
            ASSERT_GE(p, 0) << "a player's colour shows in the row";
            ASSERT_EQ(std::count(rows.begin(), rows.end(), p), 0) << "player " << p << " again";
            const int rank = standings_.at(p).rank;
            if (!rows.empty()) {
                EXPECT_LE(standings_.at(rows.back()).rank, rank) << line_;
            }
            rows.push_back(p);
            const Rect mark = RankMark(board, row);
            EXPECT_GT(CountNear(image_, mark, FillOf(rankImage(row, rank))), Area(mark) / 2) << rankImage(row, rank);
        }
    }

    void ExpectReference(const char* name) const
    {
        const fs::path file = fs::path(test_support::SourceDir()) / "tests/app/reference" / name;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image_), file, 6)) << name;
    }

    // The event items of the banners on the current picture's frame (the trace's " | banners").
    std::vector<int> Banners() const
    {
        std::vector<int> ids;
        const size_t at = line_.find(" | banners ");
        if (at == std::string::npos)
            return ids;
        std::istringstream in(line_.substr(at + 11, line_.find(" |", at + 11) - (at + 11)));
        for (int id; in >> id;)
            ids.push_back(id);
        return ids;
    }
    // Pixels of the 1280 x 720 screen rectangle (centre, size) near the image's fill.
    uint32_t CountFill(float cx, float cy, float w, float h, const std::string& image) const
    {
        const Rect r = Around(int(cx * 1.5f), int(cy * 1.5f), int(w * 1.5f), int(h * 1.5f));
        return CountNear(image_, r, FillOf(image));
    }

    std::string line_;
    plat::gpu::Image image_;
    std::map<int, Standing> standings_;
    std::vector<plat::gpu::Image> images_;
    std::vector<std::string> lines_;
    std::vector<std::string> allLines_;
};

const char* const kOrdinals[4] = {"1st", "2nd", "3rd", "4th"};
// The race's picture of a skill cut-in: one is made at match frame 927 (the pads' script,
// seed 7).
constexpr int kCutinShot = 931;
// The race's picture of a coin's effect: runner 2 takes two coins (a point each) at match
// frames 1560 and 1561.
constexpr int kCoinShot = 1566;
// The coins' pick-up effects ("coinget_small", "_big", "_rainbow" of the test content's
// effect table) stand for 40 frames, drawn in shared palette 45 (their palette id 35 plus
// the table's offset 10).
constexpr int kCoinEffectFrames = 40, kCoinEffectPalette = 45;
// The test content's point pop-up over a plate stands 90 frames; a newer one pushes the
// older ones 40 up.
constexpr int kPointPopupFrames = 90, kPopupPush = 40;
// The race's result: its one winner's decoration number and side icon, made by the result
// sequence at match frame 5672; the pads' next press (frame 5701) leaves the result.
constexpr int kRaceResultShot = 5685;
// The race's board in its second section (match frames 1262 to 2110), between the cut-ins of
// frames 1587 and 1767.
constexpr int kRaceBoardShot = 1700;

// The score gains of the trace lines (first, last]: frame and player.
std::vector<std::pair<int, int>> ScoreGains(const std::vector<std::string>& lines, int first, int last)
{
    std::vector<std::pair<int, int>> gains;
    for (int f = first + 1; f <= last; ++f) {
        const auto now = StandingsOf(lines.at(size_t(f - 1))), before = StandingsOf(lines.at(size_t(f - 2)));
        for (const auto& [p, standing] : now)
            if (const auto was = before.find(p); was != before.end() && standing.score > was->second.score)
                gains.emplace_back(f, p);
    }
    return gains;
}

// In the race's second section (the scores of the first differ), between two skill cut-ins
// (a cut-in crosses the board): the race's board, on the right, marks its rows 1st to 4th
// from the top and shows each row's player as a badge. The same run shows a skill cut-in, a
// coin's effect with point pop-ups over the scorer's plate and, at its end, the result layout.
TEST_F(HudBinary, TheRaceInPlayShowsThePlatesAndTheBoardInStandingOrder)
{
    // The example race at its speed rule's normal (rule value 1 = 1), on which the pictures'
    // frames were chosen.
    const fs::path race = dir_ / "run-four-pads-normal-speed.json";
    std::ofstream(race) << R"({"type": "Run", "rules": [0, 1], "series": 0, "commentator": 0,
  "players": [{"character": "amber", "pad": 0}, {"character": "basil", "pad": 1},
              {"character": "cobalt", "pad": 2}, {"character": "dune", "pad": 3}]})";
    RunPicturedSeries(race.c_str(), game_binary::FourPadRaceScript(),
                      {{kCutinShot, "hud-race-cutin.png"},
                       {kRaceBoardShot, "hud-race.png"},
                       {kCoinShot, "hud-race-coin.png"},
                       {kRaceResultShot, "hud-race-result.png"}});
    if (HasFatalFailure())
        return;
    {
        // A runner's skill: its cut-in across the screen (the band's stripes at the design
        // point (960, 420), 1280 wide and 80 high at its scale).
        SCOPED_TRACE("the skill cut-in");
        int made = 0;
        for (int f = kCutinShot - 8; f <= kCutinShot; ++f) {
            const std::string& line = allLines_.at(size_t(f - 1));
            made += line.find("+VANTO_MainGameSkillCutin") != std::string::npos ? 1 : 0;
            EXPECT_EQ(line.find("-VANTO_MainGameSkillCutin"), std::string::npos) << line;
        }
        ASSERT_EQ(made, 1) << "a cut-in made a few frames before the picture";
        // Its yellow and orange stripes, seen through over the sky and the course alike: red
        // high, blue low.
        const Rect band = Around(960, 420, 600, 60);
        uint32_t striped = 0;
        for (int y = band.y0; y < band.y1; ++y)
            for (int x = band.x0; x < band.x1; ++x) {
                const uint32_t p = image_.Pixel(uint32_t(x), uint32_t(y));
                striped += ((p >> 16) & 0xFF) >= 0xC0 && (p & 0xFF) <= 0x80 ? 1u : 0u;
            }
        EXPECT_GT(striped, Area(band) * 3 / 4) << "the band across the screen";
        ExpectReference("hud-race-cutin.png");
    }
    Use(1);
    ASSERT_NE(line_.find(" match phase 2 5 "), std::string::npos) << "in play at the picture: " << line_;
    ASSERT_EQ(standings_.size(), 4u) << line_;
    ExpectPlates();
    uint32_t badges[4];
    for (int p = 0; p < 4; ++p)
        badges[p] = FillOf("UI_Run_Board_Player" + std::to_string(p + 1) + "P.hip");
    ExpectBoard(kRaceBoard, PlayerBadge, badges,
                [](int row, int) { return std::string("UI_Run_Board_") + kOrdinals[row] + ".hip"; });
    ExpectReference("hud-race.png");
    {
        // A coin taken a few frames before the picture (a score rising by a coin's value, in
        // the same run's notes): its pick-up effect, a star, stands at the runner.
        SCOPED_TRACE("a coin's effect");
        int taken = -1;
        for (int f = kCoinShot; f > kCoinShot - kCoinEffectFrames && taken < 0; --f) {
            const auto now = StandingsOf(allLines_.at(size_t(f - 1)));
            const auto before = StandingsOf(allLines_.at(size_t(f - 2)));
            for (const auto& [p, standing] : now) {
                const auto was = before.find(p);
                const int gain = was != before.end() ? standing.score - was->second.score : 0;
                if (gain == 1 || gain == 5 || gain == 10)
                    taken = f;
            }
        }
        ASSERT_GE(taken, 0) << "no coin taken in the " << kCoinEffectFrames << " frames before the picture";
        Use(2);
        // The star's colour is the effects' own (no other image uses that palette).
        const uint32_t star = content_tools::SharedPaletteColours(kCoinEffectPalette)[0];
        const uint32_t starred = CountNear(image_, {0, 0, 1920, 1080}, star);
        EXPECT_GT(starred, 400u) << "the star of the coin taken at frame " << taken;
        // A runner behind the others, off the left edge: its bubble there carries the
        // off-camera icon, made a few frames before the picture and still shown.
        int icon = 0;
        for (int f = kCoinShot - 10; f <= kCoinShot; ++f) {
            const std::string& line = allLines_.at(size_t(f - 1));
            icon += line.find("+PlayerIconPBase_CamOut") != std::string::npos ? 1 : 0;
            icon -= line.find("-PlayerIconPBase_CamOut") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(icon, 1) << "the off-camera icon of the runner off the screen";
        ExpectReference("hud-race-coin.png");
    }
    {
        // The same runner scored twice in the pop-ups' life before the picture (the notes):
        // two point pop-ups over its plate, the newer one where the older stood and the older
        // pushed up, each with its "pts" label, and the runner's number badge of the plate
        // just below them.
        SCOPED_TRACE("point pop-ups over a plate");
        const auto gains = ScoreGains(allLines_, kCoinShot - kPointPopupFrames, kCoinShot);
        ASSERT_EQ(gains.size(), 2u) << "two scores in the pop-ups' life";
        ASSERT_EQ(gains[0].second, gains[1].second) << "by one runner";
        const int runner = gains[0].second;
        // Below the top strip, whose course track marks the sections run in the labels' yellow.
        const std::vector<Rect> labels = RowBands(image_, {0, 200, 1380, 720}, FillOf("font_pts_p.hip"), 20);
        ASSERT_EQ(labels.size(), 2u) << "the two pop-ups' labels above the plates, left of the board";
        const Rect older = labels[0], newer = labels[1];
        EXPECT_NEAR(newer.y0 - older.y0, kPopupPush, 2) << "the older pop-up pushed up";
        EXPECT_LT(std::abs(newer.x0 - older.x0), 24) << "one above the other";
        for (const Rect& label : labels)
            EXPECT_NEAR(label.y1 - label.y0, 30, 6) << "a label's height";
        const Rect below = {newer.x0 - 100, newer.y1, newer.x1, newer.y1 + 60};
        EXPECT_GT(CountNear(image_, below, FillOf("UI_" + std::to_string(runner + 1) + "pIcon.hip")), 300u)
            << "runner " << runner << "'s plate below the pop-ups";
    }
    {
        // The result: one winner (the trace's rank 0) and its layout, the decoration number
        // (a ring) at (700, 700) and the side icon at (268, 165), made once and not removed
        // before the picture; the result board with the rows of the standings.
        SCOPED_TRACE("the result layout");
        Use(3);
        ASSERT_NE(line_.find(" match phase 2 10 "), std::string::npos) << "the result at the picture: " << line_;
        ASSERT_EQ(std::count_if(standings_.begin(), standings_.end(), [](const auto& s) { return s.second.rank == 0; }),
                  1)
            << line_;
        int made = 0;
        for (int f = 1; f <= kRaceResultShot; ++f) {
            const std::string& line = allLines_.at(size_t(f - 1));
            made += line.find(" +VANTO_MainGameResultDecoNumber1 +DrawResultPlayerSideIcon") != std::string::npos ? 1 : 0;
            EXPECT_EQ(line.find("-VANTO_MainGameResultDecoNumber1"), std::string::npos) << line;
        }
        EXPECT_EQ(made, 1) << "the winner's decoration number and side icon";
        const uint32_t ring = FillOf("UI_ResultDecoNumber.hip"), icon = FillOf("UI_ResultSideIcon.hip");
        EXPECT_GT(CountNear(image_, Around(700, 700, 288, 288), ring), 8000u) << "the ring";
        EXPECT_EQ(CountNear(image_, Around(700, 700, 160, 160), ring), 0u) << "open inside";
        EXPECT_GT(CountNear(image_, Around(268, 165, 160, 160), icon, 32), 160u * 160u * 3 / 4) << "the side icon";
        ExpectReference("hud-race-result.png");
    }
}

// The short basketball match in play: its board marks each row with the rank of the row's
// player; the row's player shows by its score frame's rim (the board has no player badge).
// The same run goes on to its result (a four-way tie of rank 0): the result board with the
// four winners' decoration numbers and side icons, made by the result sequence's words.
TEST_F(HudBinary, TheBasketMatchInPlayShowsThePlatesAndTheBoard)
{
    constexpr int kResultShot = 5800;
    RunPicturedSeries("basket-short.json", "", {{1200, "hud-basket.png"}, {kResultShot, "hud-basket-result.png"}});
    if (HasFatalFailure())
        return;
    Use(0);
    ASSERT_NE(line_.find(" match phase 2 5 "), std::string::npos) << "in play at the picture: " << line_;
    ASSERT_EQ(standings_.size(), 4u) << line_;
    ExpectPlates();
    uint32_t frames[4];
    for (int p = 0; p < 4; ++p)
        frames[p] = Argb(hud_display::kPlayerColorA[p]);
    ExpectBoard(kBallBoard, ScoreFrame, frames,
                [](int, int rank) { return std::string("UI_Basketball_") + kOrdinals[rank & 3] + ".hip"; });
    ExpectReference("hud-basket.png");

    Use(1);
    ASSERT_NE(line_.find(" match phase 2 10 "), std::string::npos) << "the result at the picture: " << line_;
    const std::string four = " +VANTO_MainGameResultDecoNumber1 +VANTO_MainGameResultDecoNumber1"
                             " +VANTO_MainGameResultDecoNumber1 +VANTO_MainGameResultDecoNumber1"
                             " +DrawResultPlayerSideIcon +DrawResultPlayerSideIcon +DrawResultPlayerSideIcon"
                             " +DrawResultPlayerSideIcon";
    bool made = false;
    for (int frame = 1; frame <= kResultShot; ++frame) {
        const std::string& line = allLines_.at(size_t(frame - 1));
        made = made || line.find(four) != std::string::npos;
        EXPECT_EQ(line.find("-VANTO_MainGameResultDecoNumber1"), std::string::npos) << line;
    }
    EXPECT_TRUE(made) << "the four winners' decoration numbers and side icons were made";
    ExpectReference("hud-basket-result.png");
}

// A dodgeball match of two rounds without play time (its rule time -1 leaves each round's
// clock run out at once): in play the plates and the dodgeball's board on the left; at the
// round's end the winner's banner; between the rounds the ranking board, its rows rolling,
// then (a press of player 0 skips to the reveal, a second to the end) settled in the order
// of the ranks; after the last round the round-end text. The pictures of play, the rolling
// board and the round-end text match their reviewed references.
TEST_F(HudBinary, TheDodgeballShowsItsBannersAndTheRankingBoardBetweenRounds)
{
    RunPicturedSeries("redorore-two-quick-rounds.json", "m1 0\nm770 0 a\nm772 0\nm810 0 a\nm812 0\n",
                      {{470, "hud-redorore.png"},
                       {650, "hud-redorore-winner.png"},
                       {765, "hud-redorore-ranking.png"},
                       {800, "hud-redorore-settled.png"},
                       {1440, "hud-redorore-gameset.png"}});
    if (HasFatalFailure())
        return;
    {
        SCOPED_TRACE("in play");
        ASSERT_NE(line_.find(" match phase 2 5 "), std::string::npos) << line_;
        ExpectPlates();
        uint32_t badges[4];
        for (int p = 0; p < 4; ++p)
            badges[p] = FillOf("UI_Dodgball_PlayerNumbre" + std::to_string(p + 1) + "P.hip");
        ExpectBoard(kBallBoard, PlayerBadge, badges,
                    [](int, int rank) { return std::string("UI_Dodgball_Rank") + kOrdinals[rank & 3] + ".hip"; });
        ExpectReference("hud-redorore.png");
    }
    {
        SCOPED_TRACE("the winner");
        Use(1);
        EXPECT_EQ(Banners(), std::vector<int>{12}) << line_;
        uint32_t banner = 0;
        for (const char* name : {"UI_Dodge_Win.hip", "UI_Dodge_Win_Deco1.hip", "UI_Dodge_Win_Deco2.hip",
                                 "UI_Dodge_Win_Deco3.hip", "UI_Dodge_Win_Deco4.hip"})
            banner += CountFill(813.0f, 311.0f, 200.0f, 50.0f, name);
        EXPECT_GT(banner, 200u * 50u) << "the banner right of the middle";
    }
    // The board's rows: x 553, y 188.5 + 120.5 n (1280 x 720); the rank mark 110 right.
    const auto rankAt = [](int row) { return std::pair{553.0f + 110.0f, 188.5f + 120.5f * float(row)}; };
    {
        SCOPED_TRACE("the board rolling");
        Use(2);
        EXPECT_EQ(Banners(), std::vector<int>{14}) << line_;
        EXPECT_GT(CountFill(930.0f, 30.0f, 300.0f, 40.0f, "UI_Dodgball_Board_Title.hip"), 300u * 40u) << "its title";
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const auto [x, y] = rankAt(row);
            uint32_t rolling = 0;
            for (const char* name : {"UI_Dodge_RoundResult_Rank_01.hip", "UI_Dodge_RoundResult_Rank_02.hip",
                                     "UI_Dodge_RoundResult_Rank_03.hip", "UI_Dodgball_Rank.hip"})
                rolling += CountFill(x, y - 3.0f, 40.0f, 40.0f, name);
            EXPECT_GT(rolling, 40u * 40u) << "a rolling frame or the bare rank frame";
            EXPECT_LT(CountFill(x, y, 40.0f, 40.0f, "UI_Dodgball_Rank1st.hip"), 100u) << "no rank yet";
        }
        ExpectReference("hud-redorore-ranking.png");
    }
    {
        SCOPED_TRACE("the board settled");
        Use(3);
        EXPECT_EQ(Banners(), std::vector<int>{14}) << line_;
        // Every player won the round without play on the same points: all first.
        for (int row = 0; row < 4; ++row) {
            const auto [x, y] = rankAt(row);
            EXPECT_GT(CountFill(x, y, 40.0f, 40.0f, "UI_Dodgball_Rank1st.hip"), 40u * 40u) << "row " << row;
        }
    }
    {
        SCOPED_TRACE("the round-end text");
        Use(4);
        EXPECT_EQ(Banners(), std::vector<int>{13}) << line_;
        EXPECT_GT(CountFill(640.0f, 317.0f, 200.0f, 40.0f, "font_gameset.hip"), 200u * 40u);
        ExpectReference("hud-redorore-gameset.png");
    }
}

// The bounding box of the pixels of `r` within 12 of `argb`, and how many there are.
struct Found {
    Rect box{0, 0, 0, 0};
    uint32_t count = 0;
};
Found FindColour(const plat::gpu::Image& image, Rect r, uint32_t argb)
{
    Found f{{r.x1, r.y1, r.x0, r.y0}, 0};
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (IsNear(image.Pixel(uint32_t(x), uint32_t(y)), argb, 12)) {
                ++f.count;
                f.box = {std::min(f.box.x0, x), std::min(f.box.y0, y), std::max(f.box.x1, x + 1), std::max(f.box.y1, y + 1)};
            }
    return f;
}

// `f` covers a box of about w x h centred on (cx, cy), within `tolerance`, and fills most of it.
void ExpectBox(const Found& f, int cx, int cy, int w, int h, int tolerance)
{
    EXPECT_NEAR((f.box.x0 + f.box.x1) / 2, cx, tolerance);
    EXPECT_NEAR((f.box.y0 + f.box.y1) / 2, cy, tolerance);
    EXPECT_NEAR(f.box.x1 - f.box.x0, w, 2 * tolerance);
    EXPECT_NEAR(f.box.y1 - f.box.y0, h, 2 * tolerance);
    EXPECT_GT(f.count, Area(f.box) * 3 / 4);
}

// The trace lines (first, last] that hold `event` ("+NAME" or "-NAME"): their frames.
std::vector<int> EventFrames(const std::vector<std::string>& lines, const std::string& event, int first, int last)
{
    std::vector<int> frames;
    for (int f = first + 1; f <= last && f <= int(lines.size()); ++f)
        if (lines.at(size_t(f - 1)).find(" " + event) != std::string::npos)
            frames.push_back(f);
    return frames;
}

// The play clock's words in an eating race of three minutes with a target of ten plates (pad 0
// and three computers): with two minutes left the time-left warning, a badge of the minutes
// left under the clock, made on that frame and taken down 181 frames later; when a player
// reaches the target, the game set across the middle at once.
TEST_F(HudBinary, TheEatingRaceShowsTheMinuteWarningAndTheGameSet)
{
    constexpr int kWarning = 3876, kWarningShot = 3890, kGameSet = 4962, kGameSetShot = 4975;
    RunPicturedSeries("didaz-ten-plates-computers.json", "",
                      {{kWarningShot, "hud-didaz-time-left.png"}, {kGameSetShot, "hud-didaz-gameset.png"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_MainGameTimeLeft", 0, kGameSetShot), std::vector<int>{kWarning});
    EXPECT_EQ(EventFrames(allLines_, "-VANTO_MainGameTimeLeft", 0, kGameSetShot), std::vector<int>{kWarning + 181});
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_MainGameEntryGameSet", 0, kGameSetShot), std::vector<int>{kGameSet});
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_MainGameEntryFinishCountDown", 0, kGameSetShot), std::vector<int>{})
        << "a match its target ended shows no end countdown";
    {
        SCOPED_TRACE("the minute warning");
        Use(0);
        const Found badge = FindColour(image_, {0, 0, 1920, 1080}, FillOf("TimeLeft_2.hip"));
        ExpectBox(badge, 960, 220, 186, 186, 8);
        ExpectReference("hud-didaz-time-left.png");
    }
    {
        SCOPED_TRACE("the game set");
        Use(1);
        const Found word = FindColour(image_, {0, 0, 1920, 1080}, FillOf("font_gameset.hip"));
        ExpectBox(word, 960, 420, 760, 192, 8);
        ExpectReference("hud-didaz-gameset.png");
    }
}

// The play clock's words in a basketball match (pad 0, pressing up and A every 33 frames, and
// three computers): its minute runs out with the ball dead after a goal, so the overtime label
// shows under the clock and the loss-time guide across the lower middle; the extra time's
// last five seconds are counted down in the middle, then the time-up word stands there.
TEST_F(HudBinary, TheBasketMatchShowsItsTimeUpAndTheEndCountdown)
{
    constexpr int kTimeUp = 3954, kTimeUpShot = 3964, kCountdown = 5454, kDigitShot = 5484, kWordShot = 5765;
    std::string pads;
    for (int f = 1; f < kWordShot; f += 33)
        pads += "m" + std::to_string(f) + " 0 up a\nm" + std::to_string(f + 3) + " 0 up\n";
    RunPicturedSeries("basket-keyboard-computers.json", pads,
                      {{kTimeUpShot, "hud-basket-timeup.png"},
                       {kDigitShot, "hud-basket-countdown.png"},
                       {kWordShot, "hud-basket-timeup-word.png"}});
    if (HasFatalFailure())
        return;
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_OvertimeDisp", 0, kWordShot), std::vector<int>{kTimeUp});
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_LossTimeGuide", 0, kWordShot), std::vector<int>{kTimeUp});
    EXPECT_EQ(EventFrames(allLines_, "+VANTO_MainGameEntryFinishCountDown", 0, kWordShot),
              std::vector<int>{kCountdown});
    {
        SCOPED_TRACE("the time up with the ball dead");
        Use(0);
        const Found label = FindColour(image_, {0, 0, 1920, 1080}, FillOf("UI_OvertimeDisp.hip"));
        const Found guide = FindColour(image_, {0, 0, 1920, 1080}, FillOf("UI_LossTimeGuide.hip"));
        ExpectBox(label, 960, 175, 466, 72, 8);
        ExpectBox(guide, 960, 620, 754, 144, 8);
        ExpectReference("hud-basket-timeup.png");
    }
    {
        SCOPED_TRACE("the end countdown");
        Use(1);
        const Found digit = FindColour(image_, {0, 0, 1920, 1080}, FillOf("font_5.hip"));
        ExpectBox(digit, 1248, 420, 186, 186, 8);
        ExpectReference("hud-basket-countdown.png");
    }
    {
        SCOPED_TRACE("the time-up word");
        Use(2);
        const Found word = FindColour(image_, {0, 0, 1920, 1080}, FillOf("font_timeup.hip"));
        // Turned a little about its lower right corner: about the middle, wider than straight.
        EXPECT_GT(word.count, 760u * 192u * 3 / 4);
        EXPECT_NEAR((word.box.x0 + word.box.x1) / 2, 960, 40);
        EXPECT_NEAR((word.box.y0 + word.box.y1) / 2, 400, 40);
        ExpectReference("hud-basket-timeup-word.png");
    }
}

// The eating race in play: the plates (the score counters at y 800) and the eating race's
// board on the left, each row's player shown by its colour badge, its rank mark by the row's
// rank; the picture matches its reviewed reference.
TEST_F(HudBinary, TheEatingRaceInPlayShowsThePlatesAndItsBoard)
{
    RunPictured("didaz-four-pads.json", "", 600, "hud-didaz.png");
    if (HasFatalFailure())
        return;
    ExpectPlates(800);
    uint32_t badges[4];
    for (int p = 0; p < 4; ++p)
        badges[p] = FillOf("UI_Didaz_PlayerColor" + std::to_string(p + 1) + "P.hip");
    ExpectBoard(kBallBoard, PlayerBadge, badges,
                [](int, int rank) { return std::string("UI_Didaz_Rank") + kOrdinals[rank & 3] + ".hip"; });
    ExpectReference("hud-didaz.png");
}

} // namespace
