// The club room in the real game binary on the test content set, from a save folder written
// by ferrolune-save (two characters in the room's team, one piece placed): from the title
// through the main menu's second tab into the room, the characters' entrance, the piece
// deleted, the exit question, the save question answered with a save, and back to the menu
// on its club-room entry; a second run enters without the piece. Others go to the shop and
// to the character menu with their buttons and come back to the room as it was left.
#include "app/ClubRoomBinary.h"
#include "app/ScriptedBinaryRun.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using clubroom_binary::Steps;
using clubroom_binary::UpToTheMenu;

// The menu's second tab, its first button: the club room.
std::string IntoTheRoom() { return Steps({{30, "rb"}, {110, "a"}}) + "wait clubroom: room 0 entered\n"; }

class ClubRoomBinary : public game_binary::ScriptedGameBinary {
protected:
    void WriteSave()
    {
        ASSERT_EQ(WriteSaveWithTool(clubroom_binary::kSave), 0)
            << game_binary::ReadText(dir_ / "save-tool.txt");
        keepSave = true;
    }
};

TEST_F(ClubRoomBinary, FromTheTitleTheRoomIsEnteredAndLeftForTheMenu)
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

TEST_F(ClubRoomBinary, APieceDeletedAndSavedIsGoneTheNextTime)
{
    WriteSave();
    // The pointer starts on the stool's cell: north deletes it; cancel, "Yes", then the save
    // question's first answer (save) and the menu.
    std::string script = UpToTheMenu() + IntoTheRoom();
    script += Steps({{200, "y"}, {240, "b"}, {280, "right"}, {310, "a"}, {360, "a"}});
    script += "wait clubroom: leaving for scene 7\n";
    script += "wait mainmenu: input\n";
    ASSERT_EQ(Run(script, 6000), 0);
    ExpectInOrder({"clubroom: room 0 entered (2 pieces, 2 characters)", "clubroom: room 0 saved",
                   "clubroom: leaving for scene 7", "mainmenu: input"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // The next time the room holds only the door's mat.
    ASSERT_EQ(Run(UpToTheMenu(false) + IntoTheRoom(), 4000), 0);
    ExpectInOrder({"clubroom: room 0 entered (1 pieces, 2 characters)"});
    keepSave = false;
}

TEST_F(ClubRoomBinary, TheShopAndTheCharacterMenuComeBackToTheRoomAsItWasLeft)
{
    WriteSave();
    // North deletes the stool (unsaved); the shop's button, back; the character menu's
    // button, back: the room still shows without the stool, the slot still holds it.
    std::string script = UpToTheMenu() + IntoTheRoom();
    script += Steps({{200, "y"}, {240, "rt"}});
    script += "wait shop: loaded\n";
    script += Steps({{120, "b"}, {180, "b"}});
    script += "wait clubroom: room 0 entered\n";
    script += Steps({{200, "lt"}});
    script += "wait charamenu: state\n";
    script += Steps({{200, "b"}, {300, "b"}, {400, "b"}});
    script += "wait clubroom: room 0 entered\n";
    ASSERT_EQ(Run(script, 8000), 0);
    ExpectInOrder({"clubroom: room 0 entered (2 pieces, 2 characters)", "clubroom: leaving for scene 20", "shop: loaded",
                   "shop: leaving for scene 27", "clubroom: room 0 entered (1 pieces, 2 characters)",
                   "clubroom: leaving for scene 28", "charamenu: leaving for scene 27",
                   "clubroom: room 0 entered (1 pieces, 2 characters)"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

TEST_F(ClubRoomBinary, ACharacterIsCarriedSetDownAndTheRoomLeftWithoutAQuestionToSave)
{
    WriteSave();
    // Picked up, carried and set down (decide); carrying changes nothing to save, so the exit
    // question's "Yes" leaves at once.
    std::string script = "wait clubroom: room 0 entered\n" + std::string(clubroom_binary::kCarry);
    script += Steps({{240, "a"}, {300, "b"}, {340, "right"}, {370, "a"}});
    script += "wait clubroom: leaving for scene 7\n";
    ASSERT_EQ(Run(game_binary::PadAnswers(600) + script, 3000, {{"FERROLUNE_SEED", "5"}, {"FERROLUNE_SCENE", "27"}}), 0)
        << Stderr();
    ExpectInOrder({"clubroom: room 0 entered (2 pieces, 2 characters)", "clubroom: carrying character",
                   "clubroom: character set down on", "clubroom: leaving for scene 7"});
    EXPECT_EQ(Stderr().find("clubroom: room 0 saved"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// Two stools owned, one placed: picked up, moved three cells, turned, set with R2 held (a
// copy carried on), the copy moved one cell and set, saved; the next visit holds both.
TEST_F(ClubRoomBinary, APiecePickedUpMovedTurnedAndStampedIsSavedWithItsCopy)
{
    ASSERT_EQ(WriteSaveWithTool(R"({"money": 1000, "flags": [2048, 256], "main_menu_reached": true,
        "teams": [{"slot": 0, "members": [0, 1]}], "furniture": [{"category": 0, "id": 10, "count": 2}],
        "rooms": [{"slot": 0, "door": 8, "floor": [{"id": 10, "x": 6, "y": 6}]}]})"),
              0)
        << game_binary::ReadText(dir_ / "save-tool.txt");
    keepSave = true;
    std::string script = "wait clubroom: room 0 entered\n";
    script += Steps({{200, "a"}, {240, "down"}, {260, "down"}, {280, "down"}, {300, "lb"}});
    script += "+320 0 rt a\n+323 0 rt\n+330 0\n";
    script += Steps({{350, "right"}, {380, "a"}, {420, "b"}, {460, "right"}, {490, "a"}, {540, "a"}});
    script += "wait clubroom: leaving for scene 7\n";
    const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SEED", "5"}, {"FERROLUNE_SCENE", "27"}};
    ASSERT_EQ(Run(game_binary::PadAnswers(600) + script, 3000, env), 0) << Stderr();
    ExpectInOrder({"clubroom: room 0 entered (2 pieces, 2 characters)", "clubroom: picked up", "clubroom: placed",
                   "at (9, 6)", "clubroom: placed", "at (9, 7)", "clubroom: room 0 saved",
                   "clubroom: leaving for scene 7"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    ASSERT_EQ(Run(game_binary::PadAnswers(600) + "wait clubroom: room 0 entered\n+30 0\n", 3000, env), 0) << Stderr();
    ExpectInOrder({"clubroom: room 0 entered (3 pieces, 2 characters)"});
    keepSave = false;
}

} // namespace
