// The character menu in the real game binary, headless on the test content set, tried as a
// returning player would: the main menu's character entry (second tab), the menu's
// tutorial, the top menu, team customise, team 0 renamed by typed text, confirm, the
// short-team question answered yes, the save; back on the main menu with its cursor on the
// entry. A second run on that save shows no tutorial and the same name.
#include "app/ScriptedBinaryRun.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHandOver = "startup: hand-over to the scene controller and the title scene";

using game_binary::PadAnswers;

// Lines "offset rest" from `base` on.
std::string At(int base, const std::vector<std::pair<int, std::string>>& lines)
{
    std::string out;
    for (const auto& [offset, rest] : lines)
        out += std::to_string(base + offset) + " " + rest + "\n";
    return out;
}

class CharaMenuBinary : public game_binary::ScriptedGameBinary {
protected:
    std::u16string SavedTeamName(int32_t team) const
    {
        const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
        std::u16string name;
        if (bytes.size() != size_t(SystemData::kSize))
            return name;
        for (size_t i = 191756 + 128 * size_t(team); i + 1 < bytes.size(); i += 2) {
            const char16_t unit = char16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
            if (unit == 0)
                break;
            name.push_back(unit);
        }
        return name;
    }
    // From the main menu's input: the second tab, down onto the character menu, decide.
    static std::string OpenCharaMenu(int input)
    {
        return At(input, {{30, "0 rb"}, {33, "0"}, {50, "0 down"}, {53, "0"}, {70, "0 a"}, {73, "0"}});
    }
};

TEST_F(CharaMenuBinary, ANewTeamNameIsTypedConfirmedAndSaved)
{
    const std::vector<std::pair<std::string, std::string>> env = {{"FERROLUNE_SCENE", "7"}};
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Finding runs: the main menu's input, then the menu's tutorial.
        PrepareSave(true);
        ASSERT_EQ(Run(PadAnswers(3000), 1500, env), 0);
        const int handOver = FrameBefore(kHandOver);
        const int input = FrameBefore("mainmenu: input");
        ASSERT_GT(handOver, 0) << Stderr();
        ASSERT_GT(input, handOver) << Stderr();
        const std::string opening = PadAnswers(handOver + 20) + OpenCharaMenu(input);
        PrepareSave(true);
        ASSERT_EQ(Run(opening + At(input, {{400, "0"}}), input + 700, env), 0);
        const int tutorial = FrameBefore("charamenu: state 1");
        ASSERT_GT(tutorial, input) << Stderr();
        ExpectInOrder({"mainmenu: scene 28 requested", "mainmenu: leaving for scene 28", "charamenu: archives loaded",
                       "charamenu: state 1", "charamenu: screen built"});

        // The road: the tutorial closed (A, twice: its first page), team customise (A), team 0
        // renamed in team select (R2), typed and taken (A); once the check (on its worker
        // thread, while unpaced frames run on) has answered, up onto the confirm button (a
        // fresh press wraps), A; yes to the short-team question; back (B) to the main menu.
        const std::string road =
            opening + At(tutorial, {{60, "0 a"},    {63, "0"},  {120, "0 a"}, {123, "0"},
                                    {180, "0 a"},   {183, "0"}, {240, "0 rt"}, {243, "0"},
                                    {290, "text Tiger Team"},   {320, "0 a"}, {323, "0"},
                                    {500, "0 up"},  {503, "0"}, {520, "0 a"}, {523, "0"},
                                    {600, "0 a"},   {603, "0"}, {700, "0 b"}, {703, "0"}});
        PrepareSave(true);
        ASSERT_EQ(Run(road, tutorial + 1100, env), 0);
        if (FrameBefore(kHandOver) != handOver || FrameBefore("charamenu: state 1") != tutorial)
            continue;
        ExpectInOrder({"charamenu: state 1", "charamenu: state 0", "charamenu: state 2", "charamenu: rename",
                       "charamenu: name check started", "charamenu: team name accepted", "charamenu: state 6",
                       "charamenu: saved", "charamenu: state 0", "charamenu: state 22",
                       "charamenu: main menu cursor on entry of scene 28", "charamenu: leaving for scene 7",
                       "mainmenu: main menu"});
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        EXPECT_EQ(SavedTeamName(0), u"Tiger Team");

        // Again on that save: no tutorial, the same name.
        keepSave = true;
        ASSERT_EQ(Run(PadAnswers(handOver + 20) + OpenCharaMenu(input), input + 500, env), 0);
        const std::string err = Stderr();
        EXPECT_NE(err.find("charamenu: state 0"), std::string::npos) << err;
        EXPECT_EQ(err.find("charamenu: state 1"), std::string::npos) << "no tutorial the second time" << err;
        EXPECT_EQ(SavedTeamName(0), u"Tiger Team");
        return;
    }
    FAIL() << "the hand-over or the menu came on another frame in every run";
}

} // namespace
