/*
 * Tests how the game's settings record travels to and from the settings file through the
 * application config. That config is a singleton which reaches its storage through a registered
 * provider function, here Provide, and Provide returns whatever g_service points to. Tests on the
 * fixture put a real file in a temporary folder behind it, while the write-order test uses an
 * in-memory recorder. The rest covers the key-name table and the repair of broken key sets.
 * Because the singleton outlives each test, the provider has to be cleared again afterwards.
 */
#include "zel/configuration/ApplicationConfig.h"
#include "zel/configuration/WindowsConfig.h"
#include "zel/configuration/GAME_KeyDefaults.h"

#include "ConfigTestSupport.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

using config_test::TempFolderTest;
using AppConfig = zel::application::Config;
using zel::application::ConfigSettings;

// Provide reads this on each call, so a test can change the service without registering again. It
// owns nothing: whoever sets it must clear it before the object goes away.
zel::domain::service::Config* g_service = nullptr;
zel::domain::service::Config* Provide() { return g_service; }

// Records every write, answers reads from what was written.
class RecordingConfig : public zel::domain::service::Config {
public:
    std::vector<std::string> writes;
    std::map<std::string, std::string> values;
    bool Exists() override { return !values.empty(); }
    // The shared end of all setters. The list keeps repeated writes of one key in order, while the
    // map holds only the latest value.
    bool Put(const std::string& key, const std::string& v)
    {
        writes.push_back(key + "=" + v);
        values[key] = v;
        return true;
    }
    std::string Value(const std::string& key) { return values.count(key) ? values[key] : ""; }
    // An absent key reads as 0. std::stoi would throw on other text, but the keys read through
    // here are written with std::to_string.
    int32_t Number(const std::string& key) { return values.count(key) ? std::stoi(values[key]) : 0; }
    bool SetDisplayMode(uint32_t v) override { return Put("iDisplayMode", std::to_string(v)); }
    int32_t GetDisplayMode() override { return Number("iDisplayMode"); }
    bool SetDisplayResolution(uint32_t v) override { return Put("iDisplayResolution", std::to_string(v)); }
    int32_t GetDisplayResolution() override { return Number("iDisplayResolution"); }
    bool SetVSyncMode(uint32_t v) override { return Put("iVSyncMode", std::to_string(v)); }
    int32_t GetVSyncMode() override { return Number("iVSyncMode"); }
    bool SetAntiAlias(uint32_t v) override { return Put("iAntiAlias", std::to_string(v)); }
    int32_t GetAntiAlias() override { return Number("iAntiAlias"); }
    bool SetLanguage(const std::string& n) override { return Put("sLanguage", n); }
    std::string GetLanguage() override { return Value("sLanguage"); }
    // The prefixes A and M keep an action entry and a menu entry with the same index apart in the
    // one map.
    bool SetActionKey(int32_t i, const std::string& n) override { return Put("A" + std::to_string(i), n); }
    std::string GetActionKey(int32_t i) override { return Value("A" + std::to_string(i)); }
    bool SetMenuKey(int32_t i, const std::string& n) override { return Put("M" + std::to_string(i), n); }
    std::string GetMenuKey(int32_t i) override { return Value("M" + std::to_string(i)); }
    // No setter here writes this key, so the answer is empty unless a test fills the map itself.
    std::string GetPersonaName() override { return Value("sPersonaName"); }
};

// A record whose two key sets pass validation. All 32 bytes of each set are copied, because the
// round-trip test compares all 32.
ConfigSettings DefaultRecord()
{
    ConfigSettings r;
    std::memcpy(r.actionKeys, GAME_DefaultActionKeySet, 32);
    std::memcpy(r.menuKeys, GAME_DefaultMenuKeySet, 32);
    return r;
}

class ApplicationConfigTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        // The base creates dir_, which the service's constructor needs, so it has to run first.
        TempFolderTest::SetUp();
        file_ = std::make_unique<zel::infrastructure::windows::Config>(dir_.string());
        g_service = file_.get();
        AppConfig::SetServiceProvider(&Provide);
    }
    void TearDown() override
    {
        // The provider and the pointer go before the folder does; file_ itself is destroyed later,
        // with the fixture.
        AppConfig::SetServiceProvider(nullptr);
        g_service = nullptr;
        TempFolderTest::TearDown();
    }
    std::unique_ptr<zel::infrastructure::windows::Config> file_;
};

TEST(KeyNames, TableBothWays)
{
    AppConfig& c = AppConfig::GetInstance();
    c.BuildKeyNames();   // a second call changes nothing
    // Letters start at 0 and digits at 26, with "0" last at 35. The spelling "lsfhit" is part of
    // the stored format: "lshift" is among the unknown names below.
    const struct {
        int32_t index;
        const char* name;
    } cases[] = {
        {0, "a"}, {25, "z"}, {26, "1"}, {34, "9"}, {35, "0"}, {51, "minus"}, {52, "caret"}, {53, "slash"},
        {59, "lsfhit"}, {60, "lctrl"}, {61, "lalt"}, {62, "ralt"}, {66, "space"}, {67, "backspace"},
        {68, "backslash"}, {69, "rshift"}, {70, "rctrl"}, {75, "home"}, {76, "end"}, {77, "page up"},
        {78, "page down"}, {95, "up"}, {96, "right"}, {97, "down"}, {98, "left"}, {106, "colon"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(c.GetKeyName(k.index), k.name);
        EXPECT_EQ(c.GetKeyIndex(k.name), k.index);
    }
    for (int32_t unnamed : {36, 37, 38, 50, 57, 85, 115, 116, 255, -1})
        EXPECT_EQ(c.GetKeyName(unnamed), "") << unnamed;
    // The lookup is exact, so upper case fails, and the empty name gives -1, which is how an empty
    // binding comes back as no key.
    for (const char* unknown : {"", "A", "Up", "lshift", "enter", "semicolon"})
        EXPECT_EQ(c.GetKeyIndex(unknown), -1) << unknown;
}

// The file stores key names and the application config translates on both sides: index 61 goes out
// as "lalt" and returns as 61. Setting a key that has no name still succeeds, but it stores an
// empty string and so returns as -1.
TEST_F(ApplicationConfigTest, BindingsTravelAsNames)
{
    AppConfig& c = AppConfig::GetInstance();
    ASSERT_TRUE(c.SetActionKey(4, 61));   // left Alt
    ASSERT_TRUE(c.SetActionKey(5, 62));   // right Alt
    ASSERT_TRUE(c.SetMenuKey(14, 36));    // Enter has no name
    EXPECT_EQ(file_->GetActionKey(4), "lalt");
    EXPECT_EQ(file_->GetActionKey(5), "ralt");
    EXPECT_EQ(c.GetActionKey(4), 61);
    EXPECT_EQ(c.GetActionKey(5), 62);
    EXPECT_EQ(file_->GetMenuKey(14), "");
    EXPECT_EQ(c.GetMenuKey(14), -1);
    EXPECT_EQ(c.GetMenuKey(3), -1);       // absent
}

// ValidateKeySet returns 1 and copies in the first 24 default bytes when a validated position is
// unassigned or repeats another key. Otherwise it returns 0.
TEST(ValidateKeySet, ReplacesOnlyBrokenSets)
{
    ConfigSettings r = DefaultRecord();
    EXPECT_EQ(AppConfig::ValidateKeySet(r.actionKeys, true), 0);
    EXPECT_EQ(AppConfig::ValidateKeySet(r.menuKeys, false), 0);

    // Key 22 is "w", which both default sets hold at position 0, so placing it elsewhere makes a
    // duplicate. Key 0 is "a", already at position 2 of the menu defaults, so the last row is a
    // duplicate too.
    const struct {
        int32_t position;
        uint8_t key;
        bool menu;
        int32_t replaced;
    } cases[] = {
        {0, 255, false, 1},    // unassigned at a validated position
        {21, 255, false, 1},
        {6, 22, false, 1},     // the same key as position 0
        {12, 255, false, 0},   // position 12 is not validated
        {10, 22, true, 0},     // the menu set's positions 10, 11, 22 and 23 are not validated
        {22, 22, true, 0},
        {9, 0, true, 1},
    };
    for (const auto& k : cases) {
        uint8_t set[32];
        std::memcpy(set, k.menu ? GAME_DefaultMenuKeySet : GAME_DefaultActionKeySet, 32);
        set[k.position] = k.key;
        set[30] = 77;   // beyond the first 24 bytes: kept either way
        const uint8_t* defaults = k.menu ? GAME_DefaultMenuKeySet : GAME_DefaultActionKeySet;
        EXPECT_EQ(AppConfig::ValidateKeySet(set, !k.menu), k.replaced) << k.position;
        if (k.replaced) {
            EXPECT_EQ(std::memcmp(set, defaults, 24), 0) << k.position;
        }
        EXPECT_EQ(set[30], 77);
    }
    uint8_t menu[32];
    std::memcpy(menu, GAME_DefaultActionKeySet, 32);
    // The set starts as the action defaults, so finding the menu defaults afterwards shows that
    // the flag picked the table and not the contents.
    menu[0] = 255;
    AppConfig::ValidateKeySet(menu, false);   // the flag chooses the default set
    EXPECT_EQ(std::memcmp(menu, GAME_DefaultMenuKeySet, 24), 0);
}

TEST(WriteSettings, WritesEveryValueInOrderWithTheFileMapping)
{
    RecordingConfig rec;
    g_service = &rec;
    AppConfig::SetServiceProvider(&Provide);
    ConfigSettings r = DefaultRecord();
    r.language = 1;
    // Display mode 5 and anti-alias 3 are out of range, and both must reach the file as 0.
    r.displayMode = 5;
    r.resolution = 0;
    r.vsync = 1;
    r.antiAlias = 3;
    // Record position 21 is written as file entry 10. The entry must still be written, with an
    // empty name, so that the count stays at 31.
    r.actionKeys[21] = 36;   // Enter: no name
    ASSERT_TRUE(AppConfig::GetInstance().WriteSettingsToConfig(r));
    // One language, four graphics values, 11 action keys and 15 menu keys.
    ASSERT_EQ(rec.writes.size(), 31u);
    const std::vector<std::string> head = {"sLanguage=english", "iDisplayMode=0", "iDisplayResolution=2",
                                           "iVSyncMode=1", "iAntiAlias=0", "A0=w", "A1=s", "A2=a",
                                           "A3=d", "A4=l", "A5=k", "A6=i", "A7=j", "A8=e", "A9=q", "A10="};
    EXPECT_EQ(std::vector<std::string>(rec.writes.begin(), rec.writes.begin() + 16), head);
    const std::vector<std::string> menu = {"M0=w",  "M1=s",  "M2=a",  "M3=d",  "M4=l",     "M5=k",
                                           "M6=i",  "M7=j",  "M8=q",  "M9=e",  "M10=z",    "M11=c",
                                           "M12=up", "M13=down", "M14=backspace"};
    EXPECT_EQ(std::vector<std::string>(rec.writes.begin() + 16, rec.writes.end()), menu);

    // The record and the file number resolutions differently: 1 stays 1, 2 and 0 change places,
    // and an unknown 7 is written like 0, as 2.
    const struct {
        int32_t record, file;
    } resolution[] = {{1, 1}, {2, 0}, {0, 2}, {7, 2}};
    for (const auto& k : resolution) {
        r.resolution = k.record;
        AppConfig::GetInstance().WriteSettingsToConfig(r);
        EXPECT_EQ(rec.Value("iDisplayResolution"), std::to_string(k.file)) << k.record;
    }
    r.language = 12;   // no such language: written empty, read back as the platform's
    AppConfig::GetInstance().WriteSettingsToConfig(r);
    EXPECT_EQ(rec.Value("sLanguage"), "");
    // There is no fixture to do this here, and rec is a local that the global pointer must not
    // outlast.
    AppConfig::SetServiceProvider(nullptr);
    g_service = nullptr;
    EXPECT_FALSE(AppConfig::GetInstance().WriteSettingsToConfig(r));   // no service: nothing written
}

TEST_F(ApplicationConfigTest, RoundTripThroughTheFile)
{
    AppConfig& c = AppConfig::GetInstance();
    ConfigSettings saved = DefaultRecord();
    saved.language = 7;
    saved.displayMode = 2;
    saved.resolution = 0;
    saved.vsync = 1;
    saved.antiAlias = 1;
    saved.actionKeys[4] = 59;   // left Shift ("lsfhit")
    saved.menuKeys[22] = 77;    // page up
    ASSERT_TRUE(c.WriteSettingsToConfig(saved));
    EXPECT_TRUE(file_->Exists());

    // Starts from the same defaults as saved. Only 11 action and 15 menu keys have file entries,
    // so the remaining positions of the 32 must already agree for the whole-array compares below.
    ConfigSettings loaded = DefaultRecord();
    // The 1 is the platform's language, which must give way to the 7 in the file. The result is
    // true because the record changed.
    EXPECT_TRUE(c.ReadSettingsFromConfig(loaded, 1));
    EXPECT_EQ(loaded.language, 7);
    EXPECT_EQ(loaded.displayMode, 2);
    EXPECT_EQ(loaded.resolution, 0);
    EXPECT_EQ(loaded.vsync, 1);
    EXPECT_EQ(loaded.antiAlias, 1);
    EXPECT_EQ(std::memcmp(loaded.actionKeys, saved.actionKeys, 32), 0);
    EXPECT_EQ(std::memcmp(loaded.menuKeys, saved.menuKeys, 32), 0);
    EXPECT_FALSE(c.ReadSettingsFromConfig(loaded, 1));   // nothing differs the second time
    EXPECT_EQ(c.GetWindowModeFromConfig(), 3);
}

// Reading does not fail on odd content: each bad value falls back on its own. Broken key sets pass
// through the read as they are and are repaired only by the later ValidateKeySet calls.
TEST_F(ApplicationConfigTest, HandEditedFileKeepsTheGameStarting)
{
    const std::string path = file_->GetPath();
    Write(path,
          "; edited by hand\n"
          "[SystemOption]\nsLanguage=English\nsPlayerName=me\n"
          "[GraphicsOption]\niDisplayMode=7\niDisplayResolution=0\niVSyncMode=5\niAntiAlias=-1\n"
          "iTargetMonitor=2\n"
          "garbage \x01\x02 line\n"
          "[KeyboardActionKeys]\nsUp=w\nsDown=w\nsLeft=\nsRight=nonsense\nsJumping=SPACE\n"
          "[KeyboardMenuKeys]\nsUp=up\n"
          "[Unknown]\nx=1\n");
    AppConfig& c = AppConfig::GetInstance();
    ConfigSettings r = DefaultRecord();
    EXPECT_TRUE(c.ReadSettingsFromConfig(r, 4));
    EXPECT_EQ(r.language, 4);      // "English" is no language name: the platform's
    EXPECT_EQ(r.displayMode, 2);   // 7 is out of range and reads as 2
    EXPECT_EQ(r.resolution, 2);    // file 0 is record 2
    // The file's 5 and -1 are both outside 0 to 1 and read as 0.
    EXPECT_EQ(r.vsync, 0);
    EXPECT_EQ(r.antiAlias, 0);
    EXPECT_EQ(r.actionKeys[0], 22);
    EXPECT_EQ(r.actionKeys[1], 22);    // duplicate of sUp
    EXPECT_EQ(r.actionKeys[2], 255);   // empty binding
    // An unknown name has index -1, which in a byte-wide set is 255, the unassigned mark.
    EXPECT_EQ(r.actionKeys[3], 255);   // no such key name
    EXPECT_EQ(r.actionKeys[7], 255);   // names are case-sensitive
    EXPECT_EQ(r.menuKeys[0], 95);
    EXPECT_EQ(r.menuKeys[1], 255);     // absent
    // Each broken set falls back to its defaults; the rest stays.
    EXPECT_EQ(AppConfig::ValidateKeySet(r.actionKeys, true), 1);
    EXPECT_EQ(std::memcmp(r.actionKeys, GAME_DefaultActionKeySet, 24), 0);
    EXPECT_EQ(AppConfig::ValidateKeySet(r.menuKeys, false), 1);
    EXPECT_EQ(c.GetWindowModeFromConfig(), 3);

    // Writing the record back keeps what the game does not know.
    ASSERT_TRUE(c.WriteSettingsToConfig(r));
    const std::string text = Read(path);
    for (const char* kept : {"; edited by hand", "sPlayerName=me", "iTargetMonitor=2", "garbage \x01\x02 line",
                             "[Unknown]\nx=1"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    EXPECT_NE(text.find("iDisplayMode=2"), std::string::npos);
    // The record still holds the fallback language 4, so writing it back replaces "English" with
    // that language's file name.
    EXPECT_NE(text.find("sLanguage=schinese"), std::string::npos);
    // The copy equals what was just written, so a false result shows the file now agrees with it.
    // The fallback 0 plays no part, as the stored language is valid again.
    ConfigSettings again = r;
    EXPECT_FALSE(c.ReadSettingsFromConfig(again, 0));
}

TEST_F(ApplicationConfigTest, WindowModeFromTheFile)
{
    AppConfig& c = AppConfig::GetInstance();
    EXPECT_EQ(c.GetWindowModeFromConfig(), 1);   // no file
    // The window mode is the file's display mode plus one. A stored 9 first reads back as 2, like
    // other out-of-range modes, and so gives 3; a missing file reads as 0 and gives 1.
    const struct {
        uint32_t file;
        int32_t mode;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {9, 3}};
    for (const auto& k : cases) {
        file_->SetDisplayMode(k.file);
        EXPECT_EQ(c.GetWindowModeFromConfig(), k.mode) << k.file;
    }
}

} // namespace
