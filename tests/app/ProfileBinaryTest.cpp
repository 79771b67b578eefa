// The profile screen in the real game binary on the test content set: a new player on a
// fresh save folder whose back end refuses the player's card (so every connection ends
// offline) reaches the main menu, opens the profile from its second tab, goes through the
// profile's tutorial, is refused the edit item offline with its notice and goes back to the
// menu; the second visit of the run shows no tutorial. On SDL's off-screen driver the
// screen is pictured against reviewed references.
#include <ctime>

#include <sqlite3.h>

#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::Steps;

// The main menu's second tab, its fourth entry: the profile.
const std::vector<std::pair<int, std::string>> kToTheProfile = {
    {30, "rb"}, {60, "down"}, {90, "down"}, {120, "down"}, {150, "a"}};

// The connection the profile entry starts: its notices answered (right onto OK, A) until
// the next wait line is met, whose steps then start with the pad let go (a press cut short
// by the wait would be held on).
std::string AnswerTheConnection()
{
    std::string out = "wait online: flow 4\n";
    for (int at = 20; at < 1200; at += 20)
        out += "+" + std::to_string(at) + " 0 right\n+" + std::to_string(at + 3) + " 0\n+" + std::to_string(at + 6) +
               " 0 a\n+" + std::to_string(at + 9) + " 0\n";
    return out;
}

// The card of a player who was here before: Tuesdays, 20:00 to 1:00, tags 12 and 136 with
// the second empty, no title, favourite character 0.
void StoreAReturningPlayersCard(SystemData& r)
{
    r.profile.dayOfWeek = 5;
    r.profile.timeFrom = 20;
    r.profile.timeTo = 1;
    r.profile.tags[0] = 12;
    r.profile.tags[1] = 0;
    r.profile.tags[2] = 136;
    r.profile.titleId = -1;
    r.profile.favouriteCharacter = 0;
}

// From the main menu's input through the connection to the profile's top menu, the pad let go.
std::string ToTheTopMenu()
{
    return "wait mainmenu: input\n" + Steps(kToTheProfile) + AnswerTheConnection() + "wait profile: screen built\n+1 0\n";
}

// On from the top menu into the edit menu (page 4), the pad let go.
std::string ToTheEditMenu() { return ToTheTopMenu() + Steps({{200, "a"}}) + "wait profile: page 4\n+1 0\n"; }

class ProfileBinary : public game_binary::ScriptedGameBinary {
protected:
    // A save folder without a save whose "local" back end refuses every file: the new
    // player's card is never stored and each connection ends offline.
    void RefusingBackEnd()
    {
        fs::create_directories(SaveFolder() / "online");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((SaveFolder() / "online" / "online.db").c_str(), &db), SQLITE_OK);
        const int made = sqlite3_exec(db,
                                      "CREATE TABLE files(user INTEGER NOT NULL, name TEXT NOT NULL, data BLOB NOT NULL,"
                                      " PRIMARY KEY(user, name)) WITHOUT ROWID;"
                                      "CREATE TRIGGER refuse_files BEFORE INSERT ON files"
                                      " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                      nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(made, SQLITE_OK);
        keepSave = true;
    }
};

TEST_F(ProfileBinary, ANewPlayerSeesTheTutorialOnceAndIsRefusedTheEditingOffline)
{
    RefusingBackEnd();
    std::string script = game_binary::NewPlayerScript(5000) + "wait mainmenu: input\n" + Steps(kToTheProfile) +
                         AnswerTheConnection();
    // The tutorial's one page, decided once it has faded in.
    script += "wait profile: page 1\n+1 0\n" + Steps({{60, "a"}});
    // The edit item offline: its notice, answered; then back to the menu.
    script += "wait profile: page 2\n" + Steps({{40, "a"}});
    script += "wait profile: popup Common_Offline_NotEditing\n" + Steps({{40, "a"}, {100, "b"}});
    script += "wait mainmenu: input\n" + Steps({{30, "a"}}) + AnswerTheConnection();
    script += "wait profile: page 2\n+1 0\n" + Steps({{60, "b"}});
    script += "wait mainmenu: input\n";
    ASSERT_EQ(Run(script, 6000, {{"FERROLUNE_ONLINE", "local"}}), 0);
    keepSave = false;
    // The top menu is entered while the screen is built and pushes the tutorial at once.
    ExpectInOrder({"mainmenu: registered offline with the default name", "mainmenu: input",
                   "mainmenu: scene 19 requested", "profile: archives loaded", "profile: page 2", "profile: page 1",
                   "profile: screen built", "profile: page 2", "profile: popup Common_Offline_NotEditing",
                   "profile: leaving for scene 7", "mainmenu: input", "mainmenu: scene 19 requested",
                   "profile: archives loaded", "profile: page 2", "profile: screen built",
                   "profile: leaving for scene 7", "mainmenu: input"});
    const std::string err = Stderr();
    const size_t second = err.rfind("profile: archives loaded");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(err.find("profile: page 1", second), std::string::npos) << "the second visit shows no tutorial";
    EXPECT_EQ(err.find("has no screen yet"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
}

// An archive of the profile's load list missing or cut, on an English save (the language
// archives and the header table read are the English ones): the scene ends through the
// file-error return naming the file and the screen never comes up. Each case on a fresh copy
// of the content, straight after the start-up (scene switch).
TEST_F(ProfileBinary, ADamagedArchiveEndsTheScreenNamingIt)
{
    const struct {
        const char* path;
        bool cut;
    } cases[] = {
        {"data/ETC/profile_obj.pac", false},
        {"data/ETC/profile_obj.pac", true},
        {"data/ETC/profile_simg.pac", true},
        {"data/ETC/profile_simg_lang/profile_simg_eng.pac", false},
        {"data/ETC/shogo_simg.pac", false},
        {"data/ui/ui_headerimage_database_eng.json", false},
        {"data/common/icon_a/cmn_icon_a.pac", false},
    };
    const fs::path content = dir_ / "content";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + (c.cut ? " cut in half" : " missing"));
        FreshContent();
        const fs::path stored = game_binary::StoredFile(content, c.path);
        ASSERT_TRUE(fs::exists(stored));
        if (c.cut)
            fs::resize_file(stored, fs::file_size(stored) / 2);
        else
            ASSERT_TRUE(fs::remove(stored));
        PrepareSave(true, 0x80, [](SystemData& r) { SetRecordWord(r, SaveOption::kLanguage, 1); });
        ASSERT_GE(Run(game_binary::PadAnswers(600), 900, {{"FERROLUNE_SCENE", "19"}}), 0) << Stderr();
        const std::string err = Stderr() + AssertLog();
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_NE(err.find("NTER_File"), std::string::npos) << err;
        EXPECT_EQ(err.find("profile: screen built"), std::string::npos) << err;
        EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
    }
    keepSave = false;
}

// Pictures at quarter size against the references in tests/app/reference, on a save of a
// player who was here before (the card: Tuesdays, 20:00 to 1:00 shown as 25:00, tags 12 and
// 136 with the second empty, no title yet). Offline the screen starts straight after the
// start-up (scene switch); the edit menu needs the connection, so it is reached online from
// the main menu.
TEST_F(ProfileBinary, PicturesOfTheProfileScreen)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    struct Picture {
        const char* name;
        bool tutorialSeen;
        bool fromTheMenu;
        std::string steps;
        int after;   // frames after the last wait line's note
    };
    const std::string toTheProfile = ToTheTopMenu();
    const Picture pictures[] = {
        {"profile-top-menu.png", true, false, "wait profile: screen built\n", 120},
        {"profile-offline-notice.png", true, false,
         "wait profile: screen built\n" + Steps({{60, "a"}}) + "wait profile: popup\n", 60},
        {"profile-tutorial.png", false, false, "wait profile: page 1\n", 90},
        {"profile-edit-menu.png", true, true, toTheProfile + Steps({{200, "a"}}) + "wait profile: page 4\n", 60},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        PrepareSave(true, p.tutorialSeen ? 0x80 : 0, StoreAReturningPlayersCard);
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        std::vector<std::pair<std::string, std::string>> env = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}};
        if (!p.fromTheMenu)
            env.push_back({"FERROLUNE_SCENE", "19"});
        ASSERT_EQ(Run(game_binary::PadAnswers(600) + p.steps, 4000, env, /*headless=*/false), 0) << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6));
    }
    keepSave = false;
}

// The editing pages pictured at quarter size, online from the main menu on the "local"
// back end: the name entry's message window and its keyboard, the play-time window with the
// day list, a tag list, the favourite list, and from the top menu the title list and the
// (empty) match history of a new session.
TEST_F(ProfileBinary, PicturesOfTheEditingPages)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    const std::string toTheEditMenu = ToTheEditMenu();
    const std::string toTheTopMenu = ToTheTopMenu();
    struct Picture {
        const char* name;
        std::string steps;
        int after;
    };
    const Picture pictures[] = {
        {"profile-name-message.png", toTheEditMenu + Steps({{40, "a"}}) + "wait profile: name entry: message\n", 40},
        {"profile-name-keyboard.png",
         toTheEditMenu + Steps({{40, "a"}}) + "wait profile: name entry: message\n" + Steps({{40, "a"}}) +
             "wait profile: name entry: keyboard\n+20 text Tiger\n",
         60},
        {"profile-day-list.png",
         toTheEditMenu + Steps({{30, "down"}, {45, "down"}, {60, "down"}, {90, "a"}}) + "wait profile: page 6\n" +
             Steps({{40, "a"}}) + "wait profile: page 7\n",
         40},
        {"profile-tag-list.png",
         toTheEditMenu + Steps({{30, "up"}, {45, "up"}, {75, "a"}}) + "wait profile: page 10\n" + Steps({{40, "a"}}) +
             "wait profile: page 11\n",
         40},
        {"profile-favourite-list.png", toTheEditMenu + Steps({{30, "down"}, {60, "a"}}) + "wait profile: page 16\n", 40},
        {"profile-title-list.png", toTheTopMenu + Steps({{200, "down"}, {230, "a"}}) + "wait profile: page 14\n", 40},
        {"profile-match-history.png",
         toTheTopMenu + Steps({{200, "down"}, {215, "down"}, {245, "a"}}) + "wait profile: page 15\n", 60},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        PrepareSave(true, 0x80, StoreAReturningPlayersCard);
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        const std::vector<std::pair<std::string, std::string>> env = {
            {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
            {"FERROLUNE_ONLINE", "local"}, {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}};
        ASSERT_EQ(Run(game_binary::PadAnswers(600) + p.steps, 5000, env, /*headless=*/false), 0) << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6));
    }
    keepSave = false;
}

// A player online edits the whole card from the edit menu as a new user would: a new name
// typed and confirmed, a favourite character, the play day and both times, three tags, then
// saves; the save file's section holds them with a new change time. Then the title list
// from the top menu: the last title (a bonus title, earned) is chosen and confirmed, and it
// is saved at once.
TEST_F(ProfileBinary, AnOnlinePlayerEditsTheCardAndSavesIt)
{
    PrepareSave(true, 0x80, StoreAReturningPlayersCard);
    std::string script = game_binary::PadAnswers(600) + ToTheEditMenu();
    // The name.
    script += Steps({{40, "a"}}) + "wait profile: name entry: message\n" + Steps({{40, "a"}}) +
              "wait profile: name entry: keyboard\n+20 text Tiger\n" + Steps({{40, "a"}}) +
              "wait profile: name entry: confirm\n" + Steps({{30, "left"}, {50, "a"}}) + "wait profile: page 4\n";
    // The favourite: the second row.
    script += Steps({{30, "down"}, {60, "a"}}) + "wait profile: page 16\n" + Steps({{40, "down"}, {70, "a"}}) +
              "wait profile: page 4\n";
    // The play day and times: each list's entry after the current one.
    script += Steps({{30, "down"}, {45, "down"}, {75, "a"}}) + "wait profile: page 6\n";
    script += Steps({{40, "a"}}) + "wait profile: page 7\n" + Steps({{40, "down"}, {70, "a"}}) + "wait profile: page 6\n";
    script += Steps({{30, "right"}, {60, "a"}}) + "wait profile: page 8\n" + Steps({{40, "down"}, {70, "a"}}) +
              "wait profile: page 6\n";
    script += Steps({{30, "right"}, {60, "a"}}) + "wait profile: page 9\n" + Steps({{40, "down"}, {70, "a"}}) +
              "wait profile: page 6\n" + Steps({{30, "b"}}) + "wait profile: page 4\n";
    // Three tags.
    script += Steps({{30, "down"}, {60, "a"}}) + "wait profile: page 10\n";
    script += Steps({{40, "a"}}) + "wait profile: page 11\n" + Steps({{40, "down"}, {70, "a"}}) +
              "wait profile: page 10\n";
    script += Steps({{30, "down"}, {60, "a"}}) + "wait profile: page 12\n" + Steps({{40, "down"}, {55, "down"}, {85, "a"}}) +
              "wait profile: page 10\n";
    script += Steps({{30, "down"}, {60, "a"}}) + "wait profile: page 13\n" +
              Steps({{40, "down"}, {55, "down"}, {70, "down"}, {100, "a"}}) + "wait profile: page 10\n" +
              Steps({{30, "b"}}) + "wait profile: page 4\n";
    // Saved from the save item.
    script += Steps({{30, "down"}, {60, "a"}}) + "wait profile: saved\n";
    // The title list from the top menu: up onto the last title, chosen and confirmed.
    script += Steps({{60, "down"}, {90, "a"}}) + "wait profile: page 14\n" + Steps({{60, "up"}, {90, "a"}}) +
              "wait profile: popup Profile_confirm_title\n" + Steps({{30, "left"}, {50, "a"}, {200, "b"}, {280, "b"}}) +
              "wait mainmenu: input\n";
    const int64_t before = int64_t(std::time(nullptr));
    ASSERT_EQ(Run(script, 9000, {{"FERROLUNE_ONLINE", "local"}}), 0) << Stderr();
    ExpectInOrder({"profile: page 4", "profile: name entry: taken, checked online", "profile: page 16", "profile: page 7",
                   "profile: page 8", "profile: page 9", "profile: page 11", "profile: page 12", "profile: page 13",
                   "profile: saved", "profile: page 14", "profile: popup Profile_confirm_title",
                   "profile: leaving for scene 7", "mainmenu: input"});
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
    ASSERT_EQ(bytes.size(), size_t(SystemData::kSize));
    static SystemData record;
    std::memcpy(static_cast<void*>(&record), bytes.data(), SystemData::kSize);
    const SaveProfileSection& p = record.profile;
    EXPECT_EQ(SavedName(), u"Tiger");
    EXPECT_EQ(p.nameUnverified, 0);
    EXPECT_NE(p.favouriteCharacter, 0);
    EXPECT_NE(p.dayOfWeek, 5);
    EXPECT_NE(p.timeFrom, 20);
    EXPECT_NE(p.timeTo, 1);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_NE(p.tags[k], 0) << k;
    EXPECT_NE(p.tags[0], 12);
    EXPECT_NE(p.titleId, -1) << "the title chosen from the top menu";
    EXPECT_GE(p.changeTime, before);
    keepSave = false;
}

} // namespace
