// A save folder written by ferrolune-save starts the real game binary to the title with its
// record loaded, and what the description set is in the file the game saved.
#include "app/ScriptedBinaryRun.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using game_binary::ReadText;

// Each test turns a JSON description into a save folder with the save tool. The accepted one is
// then run through the game and its save read back word by word by byte offset; the refused ones
// stop at the tool's exit code and message.
class SaveFolderBinary : public game_binary::ScriptedGameBinary {
protected:
    int WriteFolder(const std::string& description) { return WriteSaveWithTool(description); }
};

TEST_F(SaveFolderBinary, AWrittenFolderStartsToTheTitleWithItsRecord)
{
    ASSERT_EQ(WriteFolder(R"({"money": 12345, "scout_tickets": 3, "room_tickets": 1,
        "furniture": [{"category": 0, "id": 21, "count": 2}, {"category": 3, "id": 11}],
        "teams": [{"slot": 1, "name": "Blue Comets", "members": [0, 1, 2, 5, 6]}],
        "rooms": [{"slot": 1, "background": 11, "wall": 15, "floor": [{"id": 21, "x": 5, "y": 6}]}],
        "current_room": 1, "flags": [256]})"),
              0)
        << ReadText(dir_ / "save-tool.txt");
    ASSERT_TRUE(fs::exists(SaveFolder() / "save.dat"));
    // Has to be set before Run, so that the game starts on the folder just written and not on a
    // fresh one.
    keepSave = true;
    ASSERT_EQ(Run(game_binary::PadAnswers(1500), 1500), 0);
    keepSave = false;
    ExpectInOrder({"startup: hand-over to the scene controller and the title scene", "title: title screen"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("SVSQ_AskNewDataCreate"), std::string::npos) << "the save was found\n" << err;
    EXPECT_EQ(err.find("SVSQ_DataIsBroken"), std::string::npos) << err;
    EXPECT_EQ(SavedWord(190920), 12345);
    // One byte per counter: 3 scout tickets in the low byte and 1 room ticket in the next give 3 +
    // 256 = 259.
    EXPECT_EQ(SavedWord(190936) & 0xFFFF, 3 | 1 << 8) << "scout and room tickets held";
    EXPECT_EQ((SavedWord(177612) >> 16) & 0xFFFF, 2) << "two of furniture 21, possession index 1";
    // Rooms lie 624 bytes apart, so slot 1 starts at 174492 + 624 = 175116, with its background in
    // the following word.
    EXPECT_EQ(SavedWord(174492 + 624), 1) << "room 1 opened";
    EXPECT_EQ(SavedWord(174492 + 624 + 4), 11);
    // The mask tests bit 8 alone, whatever other flags the word holds.
    EXPECT_EQ(SavedWord(211800) & 256, 256);
}

TEST_F(SaveFolderBinary, ABadDescriptionIsRefusedByName)
{
    EXPECT_EQ(WriteFolder(R"({"furniture": [{"category": 0, "id": 77}]})"), 1);
    EXPECT_NE(ReadText(dir_ / "save-tool.txt").find("has no possession counter"), std::string::npos)
        << ReadText(dir_ / "save-tool.txt");
    // 26 is the first value past the limit of 25.
    EXPECT_EQ(WriteFolder(R"({"scout_tickets": 26})"), 1);
    EXPECT_NE(ReadText(dir_ / "save-tool.txt").find("\"scout_tickets\" passes 25"), std::string::npos);
    // Checked after both calls, so neither refusal may leave a save behind.
    EXPECT_FALSE(fs::exists(SaveFolder() / "save.dat"));
}

} // namespace
