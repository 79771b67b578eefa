// The character menu in the real game binary, headless on the test content set, tried as a
// returning player would: the main menu's character entry (second tab), the menu's
// tutorial, the top menu, team customise, team 0 renamed by typed text, confirm, the
// short-team question answered yes, the save; back on the main menu with its cursor on the
// entry. A second run on that save shows no tutorial and the same name. A save whose team 0
// is in the club room shows no showcase team and asks the team's release; pictures of the
// top menu, member editing and a team under the club-room lock band on SDL's off-screen
// driver against reviewed references. Scouting with a ticket, a voice, a member picked
// into an empty slot and one swapped, a skill detail opened and closed, and the save;
// pictures of the scout list, the scout result and character select.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::kHandOver;

using game_binary::PadAnswers;

// Lines "offset rest" from `base` on.
std::string At(int base, const std::vector<std::pair<int, std::string>>& lines)
{
    std::string out;
    for (const auto& [offset, rest] : lines)
        out += std::to_string(base + offset) + " " + rest + "\n";
    return out;
}

// The save flag of the menu's tutorial seen.
constexpr int32_t kMenuTutorialSeen = 1024;
// The club-room flag bytes of the team block (one a team).
constexpr size_t kClubRoomFlags = 192396;

class CharaMenuBinary : public game_binary::ScriptedGameBinary {
protected:
    using Env = std::vector<std::pair<std::string, std::string>>;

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

    // The frames of a road into the menu on the save `edit` makes (the menu's tutorial seen):
    // the hand-over, the main menu's input and the top menu; false when a run missed one.
    bool FindTopMenu(const std::function<void(SystemData&)>& edit, const Env& env, int& handOver, int& input,
                     int& top)
    {
        PrepareSave(true, kMenuTutorialSeen, edit);
        if (Run(PadAnswers(3000), 1500, env) != 0)
            return false;
        handOver = FrameBefore(kHandOver);
        input = FrameBefore("mainmenu: input");
        if (handOver <= 0 || input <= handOver)
            return false;
        PrepareSave(true, kMenuTutorialSeen, edit);
        if (Run(Opening(handOver, input) + At(input, {{400, "0"}}), input + 600, env) != 0)
            return false;
        top = FrameBefore("charamenu: state 0");
        return top > input;
    }
    static std::string Opening(int handOver, int input) { return PadAnswers(handOver + 20) + OpenCharaMenu(input); }
    // The road came on the frames the finding runs saw.
    bool SameFrames(int handOver, int top) const
    {
        return FrameBefore(kHandOver) == handOver && FrameBefore("charamenu: state 0") == top;
    }
    // A drawn run on SDL's off-screen driver, seeded, with these pictures.
    static Env Offscreen(const std::string& shots)
    {
        return {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
                {"FERROLUNE_SCREENSHOT", shots}};
    }
    // The picture at a quarter of its size against the reviewed reference of its name.
    void ExpectPicture(const fs::path& shot) const
    {
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << shot << "\n" << Stderr();
        ASSERT_EQ(image.width, 1920u);
        const fs::path reference = fs::path(test_support::SourceDir()) / "tests/app/reference" / shot.filename();
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), reference, 6)) << shot;
    }
    uint8_t SavedByte(size_t offset) const
    {
        const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
        return offset < bytes.size() ? uint8_t(bytes[offset]) : 0xFF;
    }
};

// A fixture team 0: four members (slot 2 empty) under a typed name.
void FixtureTeam(SystemData& r)
{
    const int32_t members[5] = {0, 13, 127, 16, 72};
    for (int32_t m = 0; m < 5; ++m)
        r.userTeams.members[0][m] = members[m];
    std::memset(r.userTeams.names[0], 0, sizeof r.userTeams.names[0]);
    const std::u16string name = u"Bright Paddock";
    std::memcpy(r.userTeams.names[0], name.data(), name.size() * sizeof(char16_t));
}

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

// Team 0 in the club room: the showcase shows no team (pictured); deciding team 0 in team select asks
// for its release; yes leaves for the club room, which comes up with nothing saved.
TEST_F(CharaMenuBinary, ATeamInTheClubRoomLeavesNoShowcaseTeamAndAsksForItsRelease)
{
    const Env env = {{"FERROLUNE_SCENE", "7"}};
    const auto clubRoom = [](SystemData& r) { r.userTeams.deleted[0] = 1; };
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, top = 0;
        ASSERT_TRUE(FindTopMenu(clubRoom, env, handOver, input, top)) << Stderr();
        EXPECT_EQ(Stderr().find("charamenu: state 1"), std::string::npos) << "the tutorial was seen";

        // Team customise (A), team 0 decided (A), yes to the question (A), back (B) twice;
        // a picture of the top menu first.
        const std::string road = Opening(handOver, input) +
                                 At(top, {{60, "0 a"},  {63, "0"},  {120, "0 a"}, {123, "0"}, {200, "0 a"},
                                          {203, "0"},   {300, "0 b"}, {303, "0"}, {360, "0 b"}, {363, "0"}});
        const fs::path shot = test_support::ArtifactFolder() / "charamenu-top-club-room.png";
        Env drawn = Offscreen(std::to_string(top + 55) + ":" + shot.string());
        drawn.insert(drawn.end(), env.begin(), env.end());
        PrepareSave(true, kMenuTutorialSeen, clubRoom);
        ASSERT_EQ(Run(road, top + 600, drawn, /*headless=*/false), 0) << Stderr();
        if (!SameFrames(handOver, top))
            continue;
        ExpectPicture(shot);
        ExpectInOrder({"charamenu: state 0", "charamenu: state 2", "charamenu: state 4",
                       "charamenu: leaving for scene 27", "clubroom: room 0 entered"});
        const std::string err = Stderr();
        EXPECT_EQ(err.find("charamenu: saved"), std::string::npos) << err;
        EXPECT_EQ(err.find("has no screen yet"), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        EXPECT_EQ(SavedByte(kClubRoomFlags), 1) << "team 0 stays in the club room";
        return;
    }
    FAIL() << "the hand-over or the menu came on another frame in every run";
}

// Pictures at a quarter of their size: the top menu with the showcase of a fixture team;
// member editing of that team with its second column selected; team 1, not yet released
// by the club room, under the lock band in team select.
TEST_F(CharaMenuBinary, PicturesOfTheTopMenuMemberEditingAndTheClubRoomLock)
{
    const Env env = {{"FERROLUNE_SCENE", "7"}};
    const char* const names[] = {"charamenu-top", "charamenu-members", "charamenu-club-room"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, top = 0;
        ASSERT_TRUE(FindTopMenu(FixtureTeam, env, handOver, input, top)) << Stderr();
        // Team customise (A), team 0 (A), right onto column 1; back (B) to team select, down
        // onto team 1.
        const std::string road = Opening(handOver, input) +
                                 At(top, {{60, "0 a"},    {63, "0"},  {120, "0 a"}, {123, "0"},
                                          {180, "0 right"}, {183, "0"}, {260, "0 b"}, {263, "0"},
                                          {300, "0 down"}, {303, "0"}});
        const int pictures[3] = {top + 55, top + 240, top + 360};
        std::string shots;
        for (int i = 0; i < 3; ++i)
            shots += (i ? "," : "") + std::to_string(pictures[i]) + ":" +
                     (test_support::ArtifactFolder() / (std::string(names[i]) + ".png")).string();
        Env drawn = Offscreen(shots);
        drawn.insert(drawn.end(), env.begin(), env.end());
        PrepareSave(true, kMenuTutorialSeen, FixtureTeam);
        ASSERT_EQ(Run(road, top + 400, drawn, /*headless=*/false), 0) << Stderr();
        if (!SameFrames(handOver, top))
            continue;
        ExpectInOrder({"charamenu: state 0", "charamenu: state 2", "charamenu: state 3", "charamenu: state 2"});
        for (const char* name : names)
            ExpectPicture(test_support::ArtifactFolder() / (std::string(name) + ".png"));
        return;
    }
    FAIL() << "the hand-over or the menu came on another frame in every run";
}

// The save of the scouting road: two tickets, every roster character scouted but 13 and 66
// (13 may be scouted now, 66 waits for the story), team 0 of three members.
void ScoutFixture(SystemData& r)
{
    for (uint8_t& flag : r.userTeams.ones)
        flag = 0;
    r.userTeams.ones[13] = 1;
    r.userTeams.ones[66] = 1;
    r.pointRecord.smallTotal = 2;
    const int32_t members[5] = {0, 1, 2, 127, 127};
    for (int32_t m = 0; m < 5; ++m)
        r.userTeams.members[0][m] = members[m];
    r.userTeams.deleted[0] = 0;
}

// From the top menu: the scout list (down, A); amber's voice (R2); the sort popup (Y) closed
// (B); down twice onto cobalt, its skill view (X), a skill detail (A) closed (B), back (B);
// R1 six times onto the scoutable tab (character 13 alone), A, yes to the cost question (A),
// the result closed (A); back (B). Team customise (up, A), team 0 (A); right three times onto
// the empty slot 3, A, down three times onto fern (5), A; left three times onto slot 0, A,
// down twice onto cobalt (2, of this team: the two swap), A; X into the skill view, A into
// the skill detail, B closes it, B back; B to team select, B: "save", A; yes to the
// short-team question (A); B back to the main menu.
TEST_F(CharaMenuBinary, AScoutAVoiceAMemberPickedAndOneSwappedAreSaved)
{
    const Env env = {{"FERROLUNE_SCENE", "7"}};
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, top = 0;
        ASSERT_TRUE(FindTopMenu(ScoutFixture, env, handOver, input, top)) << Stderr();
        std::vector<std::pair<int, std::string>> keys;
        int at = 60;
        const auto press = [&](const char* key, int after) {
            keys.push_back({at, std::string("0 ") + key});
            keys.push_back({at + 3, "0"});
            at += after;
        };
        press("down", 20);
        press("a", 80);
        press("rt", 60);
        press("y", 80);    // the sort popup, closed with B
        press("b", 80);
        press("down", 15);   // cobalt, whose skills have clips
        press("down", 15);
        press("x", 40);    // cobalt's skill view, its skill detail opened and closed
        press("a", 80);
        press("b", 60);
        press("b", 40);
        for (int i = 0; i < 6; ++i)
            press("rb", 15);
        press("a", 100);
        press("a", 100);   // yes
        press("a", 80);    // the result closes
        press("b", 80);
        press("up", 20);
        press("a", 80);
        press("a", 80);
        for (int i = 0; i < 3; ++i)
            press("right", 15);
        press("a", 80);
        for (int i = 0; i < 3; ++i)
            press("down", 15);
        press("a", 80);
        for (int i = 0; i < 3; ++i)
            press("left", 15);
        press("a", 80);
        for (int i = 0; i < 2; ++i)
            press("down", 15);
        press("a", 80);
        press("x", 40);
        press("a", 80);
        press("b", 60);
        press("b", 40);
        press("b", 60);
        press("b", 60);
        press("a", 80);
        press("a", 240);   // the save runs
        press("b", 100);
        PrepareSave(true, kMenuTutorialSeen, ScoutFixture);
        ASSERT_EQ(Run(Opening(handOver, input) + At(top, keys), top + at + 300, env), 0) << Stderr();
        if (!SameFrames(handOver, top))
            continue;
        ExpectInOrder({"charamenu: state 13", "charamenu: voice amber", "charamenu: state 14", "charamenu: state 13",
                       "charamenu: state 16", "charamenu: state 17", "charamenu: state 16", "charamenu: state 13",
                       "charamenu: state 18", "charamenu: scouted 13",
                       "charamenu: state 19", "charamenu: state 13", "charamenu: state 0", "charamenu: state 3",
                       "charamenu: state 9", "charamenu: member 0.3 = 5", "charamenu: state 3",
                       "charamenu: state 9", "charamenu: member 0.0 = 2", "charamenu: state 7", "charamenu: state 8",
                       "charamenu: state 7", "charamenu: state 3", "charamenu: state 6", "charamenu: saved",
                       "charamenu: state 22", "charamenu: leaving for scene 7", "mainmenu: main menu"});
        EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
        EXPECT_EQ(SavedByte(190936), 1) << "one ticket left";
        EXPECT_EQ(SavedByte(192406 + 13), 0) << "13 scouted";
        EXPECT_EQ(SavedByte(192406 + 66), 1) << "66 still waits";
        const int32_t expected[5] = {2, 1, 0, 5, 127};
        for (int32_t m = 0; m < 5; ++m)
            EXPECT_EQ(SavedByte(191656 + 4 * size_t(m)), uint8_t(expected[m])) << "member " << m;
        return;
    }
    FAIL() << "the hand-over or the menu came on another frame in every run";
}

// Pictures of the real game at a quarter of their size on the scouting save: the scout list
// on its lock tab with the detail panel of 66 (locked: its condition line over the band), the
// scout result popup with 13's figure, and character select of the leader's slot with the
// compare panel against cobalt.
TEST_F(CharaMenuBinary, PicturesOfTheScoutListTheScoutResultAndCharacterSelect)
{
    const Env env = {{"FERROLUNE_SCENE", "7"}};
    const char* const names[] = {"charamenu-scout-locked", "charamenu-scout-result", "charamenu-chara-select"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        int handOver = 0, input = 0, top = 0;
        ASSERT_TRUE(FindTopMenu(ScoutFixture, env, handOver, input, top)) << Stderr();
        std::vector<std::pair<int, std::string>> keys;
        std::vector<int> pictures;
        int at = 60;
        const auto press = [&](const char* key, int after) {
            keys.push_back({at, std::string("0 ") + key});
            keys.push_back({at + 3, "0"});
            at += after;
        };
        press("down", 20);
        press("a", 80);
        for (int i = 0; i < 7; ++i)
            press("rb", 15);
        pictures.push_back(top + at + 40);
        at += 60;
        press("lb", 15);
        press("a", 100);
        press("a", 45);   // yes
        pictures.push_back(top + at);
        at += 40;
        press("a", 80);
        press("b", 80);
        press("up", 20);
        press("a", 80);
        press("a", 80);
        press("a", 80);
        press("down", 15);
        press("down", 40);
        pictures.push_back(top + at);
        std::string shots;
        for (int i = 0; i < 3; ++i)
            shots += (i ? "," : "") + std::to_string(pictures[size_t(i)]) + ":" +
                     (test_support::ArtifactFolder() / (std::string(names[i]) + ".png")).string();
        Env drawn = Offscreen(shots);
        drawn.insert(drawn.end(), env.begin(), env.end());
        PrepareSave(true, kMenuTutorialSeen, ScoutFixture);
        ASSERT_EQ(Run(Opening(handOver, input) + At(top, keys), top + at + 20, drawn, /*headless=*/false), 0)
            << Stderr();
        if (!SameFrames(handOver, top))
            continue;
        ExpectInOrder({"charamenu: state 13", "charamenu: state 18", "charamenu: scouted 13", "charamenu: state 19",
                       "charamenu: state 13", "charamenu: state 0", "charamenu: state 3", "charamenu: state 9"});
        for (const char* name : names)
            ExpectPicture(test_support::ArtifactFolder() / (std::string(name) + ".png"));
        return;
    }
    FAIL() << "the hand-over or the menu came on another frame in every run";
}

} // namespace
