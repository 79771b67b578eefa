// The match HUD in the real game binary. The main element of each game type makes the
// players' plates and score counters along the bottom and the game type's board on the left
// (content/test/src/scene/maingame.fls). A race and a basketball match from their example
// files, pictured in play on SDL's off-screen driver: every taking-part player's number icon
// and score counter show in the player's colour at its plate's place, the board's rows follow
// the ranks the match trace gives on that frame, and the pictures at a quarter of their size
// match the reviewed references in tests/app/reference.
#include "app/GameBinaryFixture.h"
#include "app/MatchPadScripts.h"
#include "support/ImageCheck.h"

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
Rect ScoreCounter(int k, int n) { return Around(GroupX(k, n) + 98, 848, 224, 56); }
struct Board {
    int rankX, badgeX, frameX;
};
constexpr Board kBallBoard = {90, 195, 400}, kRaceBoard = {1830, 1725, 1520};
int RowY(int row) { return 150 + 105 * row; }
Rect RankMark(const Board& b, int row) { return Around(b.rankX, RowY(row), 84, 84); }
Rect PlayerBadge(const Board& b, int row) { return Around(b.badgeX, RowY(row), 84, 84); }
Rect ScoreFrame(const Board& b, int row) { return Around(b.frameX, RowY(row), 240, 72); }

// Pixels of `r` within 24 of `argb` in each of R, G and B.
uint32_t CountNear(const plat::gpu::Image& image, Rect r, uint32_t argb)
{
    uint32_t n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const uint32_t p = image.Pixel(uint32_t(x), uint32_t(y));
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int32_t((p >> shift) & 0xFF) - int32_t((argb >> shift) & 0xFF)) <= 24;
            n += near ? 1u : 0u;
        }
    return n;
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

// The colour an image of the content's HUD name table is filled with.
uint32_t FillOf(const std::string& name)
{
    static const nlohmann::json images = [] {
        std::ifstream in(std::string(FERROLUNE_SOURCE_DIR) + "/content/test/src/ui/maingame_hud_images.json");
        return nlohmann::json::parse(in).at("Images");
    }();
    for (const nlohmann::json& image : images)
        if (image.at("Name") == name)
            return uint32_t(std::stoul(image.at("Pattern").at("Fill").get<std::string>(), nullptr, 16));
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
    // pictures it after match frame `frame`; the picture (also left in the artifact folder
    // as `shotName`) and the trace line of that frame.
    void RunPictured(const char* file, const std::string& pads, int frame, const char* shotName)
    {
        const std::string trace = (dir_ / "match-trace.txt").string();
        const fs::path shot = test_support::ArtifactFolder() / shotName;
        env_ = {{"FERROLUNE_MATCH", (fs::path(FERROLUNE_SOURCE_DIR) / "content/test/matches" / file).string()},
                {"FERROLUNE_SEED", "7"},
                {"FERROLUNE_TRACE_MATCH", trace},
                {"SDL_VIDEODRIVER", "offscreen"},
                {"SDL_AUDIODRIVER", "dummy"},
                {"FERROLUNE_SCREENSHOT", "m" + std::to_string(frame) + ":" + shot.string()}};
        AnswerWithOk();
        std::ofstream(dir_ / "answers.txt", std::ios::app) << pads;
        ASSERT_EQ(WaitOrKill(Start(frame + kStartUpFrames, /*headless=*/false), 900), 0) << Stderr();
        std::istringstream in(game_binary::ReadText(trace));
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (++n == frame)
                line_ = line;
        ASSERT_GE(n, frame) << "the start-up took too long for the picture";
        ASSERT_NE(line_.find(" match phase 2 5 "), std::string::npos) << "in play at the picture: " << line_;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image_)) << Stderr();
        ASSERT_EQ(image_.width, 1920u);
        ASSERT_EQ(image_.height, 1080u);
        standings_ = StandingsOf(line_);
        ASSERT_EQ(standings_.size(), 4u) << line_;
    }

    // Every player's group: the number icon in the colour of its badge, and the score
    // counter's base in the player's colour.
    void ExpectPlates() const
    {
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE("player " + std::to_string(p));
            const Rect icon = NumberIcon(p, 4), counter = ScoreCounter(p, 4);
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
        const fs::path file = fs::path(FERROLUNE_SOURCE_DIR) / "tests/app/reference" / name;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image_), file, 6)) << name;
    }

    std::string line_;
    plat::gpu::Image image_;
    std::map<int, Standing> standings_;
};

const char* const kOrdinals[4] = {"1st", "2nd", "3rd", "4th"};

// In the race's second section (the scores of the first differ), between two skill cut-ins
// (a cut-in crosses the board): the race's board, on the right, marks its rows 1st to 4th
// from the top and shows each row's player as a badge.
TEST_F(HudBinary, TheRaceInPlayShowsThePlatesAndTheBoardInStandingOrder)
{
    RunPictured("run-four-pads.json", game_binary::FourPadRaceScript(), 1701, "hud-race.png");
    if (HasFatalFailure())
        return;
    ExpectPlates();
    uint32_t badges[4];
    for (int p = 0; p < 4; ++p)
        badges[p] = FillOf("UI_Run_Board_Player" + std::to_string(p + 1) + "P.hip");
    ExpectBoard(kRaceBoard, PlayerBadge, badges,
                [](int row, int) { return std::string("UI_Run_Board_") + kOrdinals[row] + ".hip"; });
    ExpectReference("hud-race.png");
}

// The short basketball match in play: its board marks each row with the rank of the row's
// player; the row's player shows by its score frame's rim (the board has no player badge).
TEST_F(HudBinary, TheBasketMatchInPlayShowsThePlatesAndTheBoard)
{
    RunPictured("basket-short.json", "", 1200, "hud-basket.png");
    if (HasFatalFailure())
        return;
    ExpectPlates();
    uint32_t frames[4];
    for (int p = 0; p < 4; ++p)
        frames[p] = Argb(hud_display::kPlayerColorA[p]);
    ExpectBoard(kBallBoard, ScoreFrame, frames,
                [](int, int rank) { return std::string("UI_Basketball_") + kOrdinals[rank & 3] + ".hip"; });
    ExpectReference("hud-basket.png");
}

} // namespace
