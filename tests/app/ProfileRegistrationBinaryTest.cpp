// The player's registration on the main menu's first visit, in the real game binary headless
// on the test content set with a fresh save folder, through the real profile store, on the
// "local" back end: online the store registers the player, publishes the profile (said on
// stderr) and the published block's fields are the saved section's; when the connection
// ends offline (the back end refuses the new player's card) the default name and the change
// time go into the profile section and the auto-save writes it.
#include <ctime>
#include <regex>

#include <sqlite3.h>

#include "app/ScriptedBinaryRun.h"

namespace {

namespace fs = std::filesystem;

using game_binary::NewPlayerScript;

class ProfileRegistrationBinary : public game_binary::ScriptedGameBinary {
protected:
    // The save file's record, whole (false without one).
    bool SavedRecord(SystemData& record) const
    {
        const std::string bytes = game_binary::ReadText(SaveFolder() / "save.dat");
        if (bytes.size() != size_t(SystemData::kSize))
            return false;
        std::memcpy(static_cast<void*>(&record), bytes.data(), SystemData::kSize);
        return true;
    }
    static std::u16string NameOf(const SaveProfileSection& section)
    {
        std::u16string name;
        for (char16_t unit : section.name) {
            if (unit == 0)
                break;
            name.push_back(unit);
        }
        return name;
    }
    // The default name: "Player" and a letter A to F.
    static void ExpectDefaultName(const std::u16string& name)
    {
        ASSERT_EQ(name.size(), 7u);
        EXPECT_EQ(name.substr(0, 6), u"Player");
        EXPECT_GE(name[6], u'A');
        EXPECT_LE(name[6], u'F');
    }
};

TEST_F(ProfileRegistrationBinary, OfflineTheFirstVisitRegistersTheDefaultNameAndSavesIt)
{
    // A save folder without a save, whose back end refuses every file: the new player's
    // card cannot be stored, the preparation fails, its notice is answered and the
    // connection ends offline.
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
    const int64_t before = int64_t(std::time(nullptr));
    ASSERT_EQ(Run(NewPlayerScript(20000), 1500, {{"FERROLUNE_ONLINE", "local"}}), 0);
    const int64_t after = int64_t(std::time(nullptr));
    ExpectInOrder({"mainmenu: first run: registration", "online: flow 3",
                   "mainmenu: registered offline with the default name", "mainmenu: tutorial", "mainmenu: input"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("profile: published"), std::string::npos) << "offline nothing is published: " << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    SystemData record;
    ASSERT_TRUE(SavedRecord(record)) << "the auto-save wrote the record: " << err;
    EXPECT_EQ(record.menuFlag, 1u);
    ExpectDefaultName(NameOf(record.profile));
    // The change time (the registration time, at 191,152) is the moment of the registration.
    EXPECT_GE(record.profile.changeTime, before);
    EXPECT_LE(record.profile.changeTime, after);
    EXPECT_EQ(GetRecordWord(record, CSaveDataManager::kProfileSection + 112), int32_t(record.profile.changeTime));
}

TEST_F(ProfileRegistrationBinary, OnlineTheFirstVisitPublishesTheRegisteredSectionAsSaved)
{
    const int64_t before = int64_t(std::time(nullptr));
    // Online the registration asks for the name: the message window is decided, a name is
    // typed on the keyboard and taken, and the confirmation is answered yes.
    const std::string script = NewPlayerScript(20000) + game_binary::RegistrationNameSteps("Tester", 1200);
    ASSERT_EQ(Run(script, 2500, {{"FERROLUNE_ONLINE", "local"}}), 0);
    ExpectInOrder({"mainmenu: first run: registration", "online: flow 1", "profile: name entry: message",
                   "profile: name entry: keyboard", "profile: name entry: confirm",
                   "profile: name entry: taken, checked online", "profile: published", "mainmenu: tutorial",
                   "mainmenu: input"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("mainmenu: registered offline"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    std::smatch m;
    const std::regex published("profile: published \"([^\"]*)\" \\(favourite (-?\\d+), title (-?\\d+), day (\\d+), "
                               "times (\\d+)-(\\d+), tags (\\d+) (\\d+) (\\d+), changed (-?\\d+)\\)");
    ASSERT_TRUE(std::regex_search(err, m, published)) << err;
    SystemData record;
    ASSERT_TRUE(SavedRecord(record)) << err;
    const SaveProfileSection& saved = record.profile;
    EXPECT_EQ(NameOf(saved), u"Tester");
    EXPECT_EQ(saved.nameUnverified, 0) << "the online check ran";
    std::string savedName;
    for (char16_t unit : NameOf(saved))
        savedName.push_back(char(unit));
    EXPECT_EQ(m[1].str(), savedName);
    EXPECT_EQ(std::stoi(m[2].str()), saved.favouriteCharacter);
    EXPECT_EQ(std::stoi(m[3].str()), saved.titleId);
    EXPECT_EQ(std::stoi(m[4].str()), saved.dayOfWeek);
    EXPECT_EQ(std::stoi(m[5].str()), saved.timeFrom);
    EXPECT_EQ(std::stoi(m[6].str()), saved.timeTo);
    EXPECT_EQ(std::stoi(m[7].str()), saved.tags[0]);
    EXPECT_EQ(std::stoi(m[8].str()), saved.tags[1]);
    EXPECT_EQ(std::stoi(m[9].str()), saved.tags[2]);
    EXPECT_EQ(std::stoll(m[10].str()), saved.changeTime);
    EXPECT_GE(saved.changeTime, before);
}

} // namespace
