// The list windows drawn on OpenGL: each window opened by its opener in the popup pool, its
// painters laid out as the test content's static script lays them (one per element under the
// window's object, back to front), the resident images and the lobby's network images of the
// test content set, and the English texts of the content's id list. Compared with reviewed
// references at a quarter of their size.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "QXLib/Online/ChallengeSelectTable.h"
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/ProfileBlock.h"
#include "QXLib/Online/PlayerListManager.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/Legacy/OptionWindowOpeners.h"
#include "TZSrc/Scene/Consumer/ConsumerServices.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/StaticWindows/ETCObjectStatic_CBase.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowDraw.h"
#include "TZSrc/Scene/StaticWindows/StaticWindowWork.h"
#include "TZSrc/UI/Popup/CmnPopupWindow.h"
#include "PlayerListAreas.h"
#include "platform/online/Online.h"
#include "platform/online/OnlineTest.h"
#include "scene/ScriptCompiler.h"
#include "support/FakeOnlineSession.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"
#include "zel/Repositories.h"
#include "zel/ServiceRegistry.h"

namespace {

namespace fs = std::filesystem;
using Scene::Common::UI::CmnPopupWindow;

// One painter of a window: its kind and where it stands off the window's centre.
struct Painter {
    int32_t kind;
    float dx = 0.0f, dy = 0.0f;
};
// Back to front, as the static script's priorities stack them.
const std::vector<Painter> kOptionWindow = {{0}, {1}, {7}, {3}, {6}, {5}, {4}};
// The offsets are from the window's centre with y growing downwards, so the last two painters
// stand 224 and 231 above it.
const std::vector<Painter> kPlayerListWindow = {{0}, {1}, {1004}, {1003, 0, -224}, {4, 0, -231}};
const std::vector<Painter> kCodeWindow = {{1014}};
const std::vector<Painter> kChallengeWindow = {{1007}};
const std::vector<Painter> kPlayerInfoWindow = {{1009}};

// The English id list of the content set as "id\ntext\n" pairs (comments and blank lines
// dropped).
std::string ContentTexts()
{
    std::ifstream in(test_support::SourceDir() + "/content/test/src/localize/eng.txt");
    std::string line, out;
    std::vector<std::string> lines;
    // Ids and texts are told apart by position alone. A text left blank in the list would be
    // dropped here and shift every later pair by one line.
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    // The bound i + 1 leaves out a last id that has no text after it. A list that cannot be opened
    // gives an empty string, not an error.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        out += lines[i] + "\n" + lines[i + 1] + "\n";
    return out;
}

// Keeps the text services and the id list for the whole suite and rebuilds the rest for each test:
// options, popup pool, window work, script and character table. A test opens or fills a window of
// the pool, then hands it to Draw and the resulting picture to Check.
class ListWindowScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        if (!Started())
            return;
        // The game's text services: the names drawn with the localized fonts go through
        // them (the player card's name and id line).
        InstallConsumerLayer();
        LoadTexts(ContentTexts().c_str());
    }
    static void TearDownTestSuite()
    {
        // Undone in reverse: the consumer layer was installed on top of the base suite, so it goes
        // first.
        UninstallConsumerLayer();
        GameTextSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        GetGameState()->Init();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        // The options at their defaults: only what a test changes shows as changed.
        CSaveDataManager::GetInstance()->ResetGameOptions();
        CSaveDataManager::GetInstance()->ResetSoundAndLanguage();
        InstallStaticWindows(true);
        Scene::Common::UI::ResetPopupWindowPool();
        ResetStaticWindowWork();
        RegisterArchiveImages("data/ETC/network_simg.pac");
        scene_tools::Script script;
        std::string why;
        // The one script entry loops on a wait for ever, so an object made from it does not end by
        // itself. What it is comes from the state word that Draw sets.
        ASSERT_TRUE(scene_tools::CompileScript("entry Idle\n  SetLabel 0\n  Wait 60\n  GotoLabel 0\n", "windows.fls",
                                               script, &why))
            << why;
        // Held in a member, so the bytes whose address goes to SetData last as long as the test.
        script_ = scene_tools::WriteScript(script);
        ASSERT_TRUE(GAME_CETCManager::GetInstance().GetScriptTable(1).SetData(script_.data(),
                                                                              uint32_t(script_.size()), &why))
            << why;
        lists_.Attach();
        GetChallengeSelectTable().Reset();
        // The content's characters, for the history rows' icons.
        savedTable_ = std::make_unique<CharaDataTable>(*GetCharaDataTable());
        const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
        ASSERT_TRUE(LoadGameTables(tables.data(), tables.size(), &why)) << why;
    }
    void TearDown() override
    {
        // Null when SetUp stopped at one of the script checks before the copy was made; TearDown
        // runs in that case too, and the table is then still untouched.
        if (savedTable_)
            *GetCharaDataTable() = *savedTable_;
        list_window_test::PlayerListAreas::Detach();
        GetChallengeSelectTable().Reset();
        // Resetting a window keeps its rows' ids and labels, so they are cleared by hand;
        // otherwise the next test would start with this one's rows.
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            for (int32_t r = 0; r < CmnPopupWindow::kMaxItems; ++r) {
                Scene::Common::UI::GetPopupWindow(i)->GetItem(r).id = 0;
                Scene::Common::UI::GetPopupWindow(i)->GetItem(r).label[0] = '\0';
            }
        Scene::Common::UI::ResetPopupWindowPool();
        ResetStaticWindowWork();
        InstallStaticWindows(false);
        GAME_CETCManager::GetInstance().Clear();
        CSaveDataManager::GetInstance()->ResetManagerForTests();
        GetGameState()->Init();
        GameTextSuite::TearDown();
    }

    // The painters of a window of the pool over a dark backdrop, drawn once.
    plat::gpu::Image Draw(const CmnPopupWindow* window, const std::vector<Painter>& painters)
    {
        // Painters know their window by its number in the pool, while the openers return a
        // pointer, so the number is found by comparing addresses.
        int32_t index = -1;
        for (int32_t i = 0; i < Scene::Common::UI::kPopupWindowCount; ++i)
            if (Scene::Common::UI::GetPopupWindow(i) == window)
                index = i;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_GE(index, 0);
        GAME_CETCManager& m = GAME_CETCManager::GetInstance();
        // New objects are made on every call, so the frame counters and remembered rows a painter
        // keeps in its words do not carry over from an earlier picture.
        GAME_CETCObjParam* root = m.CreateObjectByName("Idle", 0, 1);
        EXPECT_NE(root, nullptr);
        if (!root)
            return {};
        root->stateWord = ETCObjectStatic_CBase::kStateWindowRoot;
        root->paramWords[1] = index;
        std::vector<GAME_CETCObjParam*> made;
        // Falls by 100 for each painter: the seven of the option window get 900 down to 300. The
        // drawing order here comes from the list itself, as the painters are called one by one
        // below.
        float priority = 900.0f;
        for (const Painter& p : painters) {
            GAME_CETCObjParam* o = m.CreateObjectByName("Idle", 0, 1);
            EXPECT_NE(o, nullptr);
            if (!o)
                continue;
            o->stateWord = ETCObjectStatic_CBase::kStateWindowPainter;
            o->parentId = root->id;
            o->paramWords[0] = p.kind;
            o->paramWords[1] = index;
            // An identity matrix with the painter's offset in its translation, elements 12 and 13.
            std::memset(o->world, 0, sizeof o->world);
            o->world[0] = o->world[5] = o->world[10] = o->world[15] = 1.0f;
            o->world[12] = p.dx;
            o->world[13] = p.dy;
            o->alpha = 1.0f;
            o->alphaMode = 0;
            o->priority1 = priority;
            priority -= 100.0f;
            made.push_back(o);
        }
        RenderCommandBuffer::GetInstance()->Reset();
        // The backdrop has to be queued before the painters, which draw over it.
        ClearScreen(0, 0, 0xFF101820u, 0x1000000);
        // Objects from an earlier Draw stay in the manager until TearDown clears it, but they are
        // not in this list and so do not appear in the picture.
        for (GAME_CETCObjParam* o : made)
            DrawInfoWindowByKind(o);
        return DrawFrame();
    }
    static void Check(const plat::gpu::Image& frame, const char* name)
    {
        const fs::path reference =
            fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/StaticWindows/reference" / name;
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(frame), reference, 6)) << name;
    }
    std::vector<uint8_t> script_;
    std::unique_ptr<CharaDataTable> savedTable_;
    list_window_test::PlayerListAreas lists_;
};

TEST_F(ListWindowScreenshot, SystemOptions)
{
    CmnPopupWindow* w = legacy_windows::OpenSystemOptionWindow();
    ASSERT_NE(w, nullptr);
    // Moved off the first row, so the picture also shows that the cursor follows the window's
    // cursor row.
    w->SetCursor(1);
    Check(Draw(w, kOptionWindow), "list-system-options.png");
}

TEST_F(ListWindowScreenshot, SoundAndLanguageOptionsWithGauges)
{
    // Written before the window is opened, since the opener can only take over what the record
    // holds at that moment.
    SetRecordWord(*GetSystemData(), 64, 20);
    CmnPopupWindow* w = legacy_windows::OpenSoundLanguageOptionWindow();
    ASSERT_NE(w, nullptr);
    // Set after opening, so the row's initial value stays as the opener left it and 80 counts as a
    // change.
    w->SetItemValue(2, 80);   // a changed gauge shows its number green
    Check(Draw(w, kOptionWindow), "list-sound-options.png");
}

TEST_F(ListWindowScreenshot, TheLobbyMenuNotSeatedAndSeated)
{
    SetRecordWord(*GetSystemData(), 174476, 3);
    CmnPopupWindow* w = legacy_windows::OpenLobbyMatchPauseMenu(0);
    ASSERT_NE(w, nullptr);
    w->SetCursor(2);
    Check(Draw(w, kOptionWindow), "list-lobby-menu.png");
    // Hands the first window back to the pool before the second is opened. Draw looks the number
    // up again, so it does not matter which slot the seated menu gets.
    w->SetState(CmnPopupWindow::kStateFree);
    CmnPopupWindow* seated = legacy_windows::OpenLobbyMatchPauseMenu(1);
    ASSERT_NE(seated, nullptr);
    Check(Draw(seated, kOptionWindow), "list-lobby-menu-seated.png");
}

TEST_F(ListWindowScreenshot, ThePlayerListWithRowsAndEmpty)
{
    CmnPopupWindow* w = legacy_windows::OpenNetworkPlayerListWindow(0);
    ASSERT_NE(w, nullptr);
    PlayerListManager::GetInstance().SetTab(0);
    // Drawn before any player is added: the same window is drawn again after the lists are filled,
    // so the order of these steps decides what each picture shows.
    Check(Draw(w, kPlayerListWindow), "list-players-empty.png");
    lists_.Favourite(0, 12, 9, 1);
    lists_.Favourite(1, 123456789, 40, 0);
    lists_.Favourite(2, 4, 3, 0);
    Check(Draw(w, kPlayerListWindow), "list-players-results.png");
    // A history with both icons, one missing (outside the table) and a draw.
    const CharaDataTable* table = GetCharaDataTable();
    // Takes the first two filled records: the assignment goes to a while a is still negative, then
    // to b, which ends the loop. Because a is always set first, checking b alone covers both.
    int32_t a = -1, b = -1;
    for (int32_t r = 0; r < CharaDataTable::kRecordCount && b < 0; ++r)
        if (table->IsCharaFilled(r))
            (a < 0 ? a : b) = r;
    ASSERT_GE(b, 0);
    // The stamps are fixed dates and not the clock's, so the times in the picture are the same on
    // every run. The first argument is the list, matching the tab chosen below.
    lists_.Met(2, 0, PlayerListManager::MakeStamp(2026, 12, 28, 21, 4, 0), a, b, 1);
    lists_.Met(2, 1, PlayerListManager::MakeStamp(2026, 12, 29, 9, 30, 0), b, 4000, 0);
    lists_.Met(2, 2, PlayerListManager::MakeStamp(2026, 12, 29, 10, 2, 0), a, a, 2);
    PlayerListManager::GetInstance().SetTab(2);
    Check(Draw(w, kPlayerListWindow), "list-players-history.png");
}

TEST_F(ListWindowScreenshot, TheRoomCodeWindow)
{
    CmnPopupWindow* w = legacy_windows::OpenLobbyCodeWindow();
    ASSERT_NE(w, nullptr);
    Check(Draw(w, kCodeWindow), "list-room-code.png");
}

TEST_F(ListWindowScreenshot, TheChallengeSelectFromAMadeUpTable)
{
    // Nothing opens this window offline: a pool window made for it as the online lobby would.
    CmnPopupWindow& w = *Scene::Common::UI::GetPopupWindow(0);
    w.Reset();
    w.SetLayout("ChallengeSelect", 9);
    w.SetTitle("Challenge");
    w.SetSize(754, 316);
    w.SetPosition(640, 384);
    ChallengeSelectTable& table = GetChallengeSelectTable();
    for (int32_t i = 0; i < 10; ++i) {
        w.AddItemWithId("", i);
        // 24 bytes are the 23 characters of the name and its terminating zero.
        std::memcpy(w.GetItem(i).noteText, "ntwk_chalsel_ico_member", 24);
        table.entries[i].memberSlot = i;
    }
    // Entries 0 and 1 lose the slot number the loop gave them and become the two special kinds;
    // entries 2 to 9 keep their own index.
    table.entries[0].memberSlot = ChallengeSelectEntry::kRandom;
    table.entries[1].memberSlot = ChallengeSelectEntry::kButton;
    table.entries[4].iconFlags[0] = table.entries[4].iconFlags[1] = 1;
    // Ten rows: the last visible index is 9, and the span, one less than the count, is 9 as well,
    // so nothing is scrolled.
    w.SetLastVisible(9);
    w.SetVisibleSpan(9);
    table.selected = 8;
    table.skillRank = 3;
    table.playCount = 120;
    table.winCount = 70;
    table.winRate = -1;
    table.winStreak = 4;
    Check(Draw(&w, kChallengeWindow), "list-challenge-select.png");
}

TEST_F(ListWindowScreenshot, ThePlayerInformationPagesFromOneBlock)
{
    // The card's icon sheet is the lobby's own images' first one.
    RegisterArchiveImages("data/ETC/lobby_simg.pac");
    // The local player's own block with every field the pages read, and the player's name
    // from the online service (the card's id line and replay sides).
    plat::online::test::SetUsers({{"Tamsin Reed"}});
    // The user is set up before the online service starts, and the services and repositories exist
    // by then too; the end of the test takes them down again.
    zel::CreateServices();
    zel::CreateRepositories();
    plat::online::StartOptions options;
    options.backend = "test";
    ASSERT_TRUE(plat::online::Start(options));
    test_support::FakeSessionControl control;
    // The session's own id is that of test user 0, the one named above, so a name looked up by
    // this id finds that user.
    control.session.ownId = QX_UserID::FromU64(plat::online::test::UserIdOf(0));
    SetNetworkControl(&control);
    uint8_t* block = control.session.PtrLobbyInfo()->ownProfile;
    // Stores a 32-bit number low byte first, whatever the machine's own order, and needs no
    // alignment of the offset: 0x1234 becomes 34 12 00 00.
    const auto put32 = [block](size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            block[offset + size_t(i)] = uint8_t(v >> (8 * i));
    };
    const CharaDataTable* table = GetCharaDataTable();
    std::vector<uint8_t> filled;
    // Stops at kEffectRecord instead of the table's end. The block stores characters as single
    // bytes, hence the narrowing.
    for (int32_t r = 0; r < CharaDataTable::kEffectRecord; ++r)
        if (table->IsCharaFilled(r))
            filled.push_back(uint8_t(r));
    // The highest index used below is filled[5], for the second survival character.
    ASSERT_GE(filled.size(), 6u);
    put32(ProfileBlock::kWinCount, 31);
    put32(ProfileBlock::kWinChain, 4);
    put32(ProfileBlock::kRankLobbyBattles, 57);
    put32(ProfileBlock::kCasualLobbyMatches, 12);
    put32(ProfileBlock::kPlayerMatches, 9);
    // The characters' records are 64 bytes apart. Battles run from 10 to 136 and the second count
    // cycles through 0 to 6, so neighbouring rows differ and a row read from the wrong offset
    // shows.
    for (size_t c = 0; c < 127; ++c) {
        put32(ProfileBlock::kCharaBattles + 64 * c, uint32_t(10 + c));
        put32(ProfileBlock::kCharaSecondCount + 64 * c, uint32_t(c % 7));
    }
    const uint64_t stamp = PlayerListManager::MakeStamp(2026, 5, 17, 10, 0, 0);
    put32(ProfileBlock::kReplayKey, 0x1234);
    // The 64-bit stamp goes in as two words, the low one first, which keeps the whole number low
    // byte first.
    put32(ProfileBlock::kReplayTime, uint32_t(stamp));
    put32(ProfileBlock::kReplayTime + 4, uint32_t(stamp >> 32));
    for (size_t i = 0; i < 4; ++i)
        block[ProfileBlock::kReplayMembers + i] = filled[i];
    block[ProfileBlock::kReplayPlayMode] = 2;
    put32(ProfileBlock::kCardColour, 6);
    block[ProfileBlock::kIconId] = 9;
    const char16_t name[] = u"Tamsin";
    // Names take two bytes a character. Just the low byte is written, which is enough for plain
    // ASCII letters but not for others.
    for (size_t i = 0; name[i]; ++i)
        block[ProfileBlock::kName + 2 * i] = uint8_t(name[i]);
    block[ProfileBlock::kSurvivalCharas] = filled[4];
    block[ProfileBlock::kSurvivalCharas + 1] = filled[5];
    put32(ProfileBlock::kSurvivalBestScore, 4321);
    for (size_t i = 0; i < 3; ++i)
        block[ProfileBlock::kFavouriteCharas + i] = filled[i + 1];
    GetStaticWindowWork().ownData = 1;

    // The card's pool window, as the lobby opens it.
    CmnPopupWindow& w = *Scene::Common::UI::GetPopupWindow(0);
    w.Reset();
    w.SetLayout("PlayerInfoWindow", 9);
    w.SetSize(942, 500);
    w.SetPosition(640, 360);
    w.SetState(CmnPopupWindow::kStateOpen);
    const struct {
        int32_t page, scroll;
        const char* reference;
    } pages[] = {
        {0, 0, "info-player-card.png"},   {1, 0, "info-battle-history.png"}, {2, 0, "info-rank-lobby.png"},
        {3, 2, "info-statistics.png"},    {4, 0, "info-survival.png"},
    };
    // One window serves all five pages: the page comes from the shared window work and not from
    // the window. The scroll position is kept per page, and the statistics page alone is drawn
    // scrolled, by 2.
    for (const auto& p : pages) {
        GetStaticWindowWork().lobby.pageKind = p.page;
        GetStaticWindowWork().lobby.pages[p.page] = p.scroll;
        Check(Draw(&w, kPlayerInfoWindow), p.reference);
    }
    // The control is a local object, so the pointer to it is withdrawn before the test returns;
    // the services, the online service and its users follow.
    SetNetworkControl(nullptr);
    zel::GetServices().Clear();
    plat::online::Shutdown();
    plat::online::test::SetUsers({});
}

} // namespace
