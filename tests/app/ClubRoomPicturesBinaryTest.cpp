// Pictures of the club room in the real game binary on SDL's off-screen driver, seeded,
// straight into scene 27 on a save written by ferrolune-save (two characters in the room's
// team, one piece placed), against reviewed references.
#include "app/ClubRoomBinary.h"
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using clubroom_binary::Steps;

class ClubRoomPictures : public game_binary::ScriptedGameBinary {};

// The room's screens on SDL's off-screen driver, seeded, straight into scene 27: after the
// entrance with the two characters and the floor cursor, the wall cursor, the UI hidden
// (button 16 held), the exit question, the save question and a character carried over the
// floor grid.
TEST_F(ClubRoomPictures, PicturesOfTheRoomItsCursorsAndItsQuestions)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    struct Picture {
        const char* name;
        std::string steps;
        int after;
    };
    const Picture pictures[] = {
        {"clubroom-entrance.png", "", 300},
        {"clubroom-wall-cursor.png", Steps({{200, "x"}}), 260},
        {"clubroom-ui-hidden.png", "+200 0 rb\n+280 0\n", 260},
        {"clubroom-exit-question.png", Steps({{200, "b"}}), 260},
        {"clubroom-save-question.png", Steps({{200, "y"}, {240, "b"}, {280, "right"}, {310, "a"}}), 380},
        {"clubroom-carry.png", clubroom_binary::kCarry, 230},
        // The stool carried one cell down and turned, R2 held: its arrows, turn icon, cost
        // bubble and preview.
        {"clubroom-held.png", Steps({{200, "a"}, {230, "down"}, {250, "lb"}}) + "+270 0 rt\n", 290},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(WriteSaveWithTool(clubroom_binary::kSave), 0);
        keepSave = true;
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        const std::string script = game_binary::PadAnswers(600) + "wait clubroom: room 0 entered\n" + p.steps;
        ASSERT_EQ(Run(script, 3000,
                      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "27"},
                       {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6));
    }
    keepSave = false;
}

// A room of its own kinds: wall kind 1, and the floor's open panels (the back four rows'
// left half) in kind 11 with the others in kind 1. Each tile and the wall draw in the
// kind the saved room gives them, not in the kinds the models were made with (1 and 2).
TEST_F(ClubRoomPictures, TilesAndWallsDrawInTheRoomsKinds)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    ASSERT_EQ(WriteSaveWithTool(R"({"money": 1000, "flags": [2048, 256], "main_menu_reached": true,
        "teams": [{"slot": 0, "members": [0, 1]}],
        "rooms": [{"slot": 0, "door": 8, "wall": 1, "floor_kinds": 27,
                   "panels": [15, 15, 15, 15, 0, 0, 0, 0]}]})"),
              0);
    keepSave = true;
    const fs::path shot = test_support::ArtifactFolder() / "clubroom-kinds.png";
    fs::remove(shot);
    ASSERT_EQ(Run(game_binary::PadAnswers(600) + "wait clubroom: room 0 entered\n", 3000,
                  {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
                   {"FERROLUNE_SCENE", "27"}, {"FERROLUNE_SCREENSHOT", "w300:" + shot.string()}},
                  /*headless=*/false),
              0)
        << Stderr();
    plat::gpu::Image image;
    ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
    ASSERT_EQ(image.width, 1920u);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / "clubroom-kinds.png", 6));
    keepSave = false;
}

} // namespace
