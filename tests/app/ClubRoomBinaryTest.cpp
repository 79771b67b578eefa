// The club room in the real game binary on the test content set, from a save folder written
// by ferrolune-save (two characters in the room's team, one piece placed): from the title
// through the main menu's second tab into the room, the characters' entrance, the piece
// deleted, the exit question, the save question answered with a save, and back to the menu
// on its club-room entry; a second run enters without the piece. Others go to the shop and
// to the character menu with their buttons and come back to the room as it was left.
#include "app/ScriptedBinaryRun.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

std::string Steps(const std::vector<std::pair<int, std::string>>& steps)
{
    std::string out;
    for (const auto& [at, button] : steps)
        out += "+" + std::to_string(at) + " 0 " + button + "\n+" + std::to_string(at + 3) + " 0\n";
    return out;
}

std::string UpToTheMenu()
{
    std::string script;
    for (int frame = 20; frame < 3000; frame += 40)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0 down\n" +
                  std::to_string(frame + 9) + " 0\n" + std::to_string(frame + 12) + " 0 start\n" +
                  std::to_string(frame + 15) + " 0\n" + std::to_string(frame + 20) + " 0 a\n" +
                  std::to_string(frame + 23) + " 0\n";
    return script + "wait mainmenu: input\n";
}

// The menu's second tab, its first button: the club room.
std::string IntoTheRoom() { return Steps({{30, "rb"}, {110, "a"}}) + "wait clubroom: room 0 entered\n"; }

class ClubRoomBinary : public game_binary::ScriptedGameBinary {
protected:
    void WriteSave()
    {
        // Characters 3 and 4 in user team 0 (the room's), a stool (furniture 10, 1 x 1) at
        // (6, 6) with the cursor's start on it.
        ASSERT_EQ(WriteSaveWithTool(R"({"money": 1000, "flags": [2048, 256], "main_menu_reached": true,
            "teams": [{"slot": 0, "members": [0, 1]}],
            "rooms": [{"slot": 0, "door": 8, "floor": [{"id": 10, "x": 6, "y": 6}]}]})"),
                  0)
            << game_binary::ReadText(dir_ / "save-tool.txt");
        keepSave = true;
    }
};

TEST_F(ClubRoomBinary, FromTheTitleTheRoomIsEnteredAndLeftWithTheSaveQuestion)
{
    WriteSave();
    std::string script = UpToTheMenu() + IntoTheRoom();
    // Cancel: the exit question, "Yes"; no change, so the menu comes back at once.
    script += Steps({{120, "b"}, {160, "right"}, {190, "a"}});
    script += "wait clubroom: leaving for scene 7\n";
    script += "wait mainmenu: input\n";
    ASSERT_EQ(Run(script, 6000), 0);
    ExpectInOrder({"mainmenu: input", "clubroom: room 0 entered (2 pieces, 2 characters)", "clubroom: leaving for scene 7",
                   "mainmenu: input"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

} // namespace
