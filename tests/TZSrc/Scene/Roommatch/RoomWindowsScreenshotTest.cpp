// The room windows drawn on OpenGL from the test content set: the online match scene's image
// archive, the resident images, a test character's icon and the English texts (their glyphs
// as the suite's solid blocks). The online match menu that shows them is not built yet, so
// this rig stands in for it: it prepares each window as the menu will and draws it where the
// menu will, top centre. Compared with reviewed references at a quarter of their size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Online/GAMESTEAM_CNetworkServer.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Text/LegacyTextServices.h"
#include "RoomWindowTestSupport.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/Roommatch/CreateRoomWindow.h"
#include "TZSrc/Scene/Roommatch/EnterRoomWindow.h"
#include "TZSrc/Scene/Roommatch/SearchResultWindow.h"
#include "TZSrc/Scene/Roommatch/SearchRoomWindow.h"
#include "platform/Math.h"
#include "support/GameScreenSuite.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace roomwindows_screenshot {

namespace fs = std::filesystem;
using namespace Scene::Roommatch::UI;
using Scene::Common::UI::game_ElementList;

// Draws each room window for one frame and compares the picture, reduced to a quarter, with a
// stored reference. Texts, archive images and character icons are loaded once for the suite, while
// the found rooms, the text services and a changed character record are set up for each test and
// taken away again. The windows read found rooms through the two functions in kFound, so a test
// adds its rooms with Found before it calls Prepare or Setup.
std::vector<std::unique_ptr<GAMESTEAM_SearchResultNode>> g_found;
int32_t FoundCount() { return int32_t(g_found.size()); }
// An index outside the list gives null instead of reading past the vector.
GAME_SearchResultNode* FoundAt(int32_t i) { return i >= 0 && i < FoundCount() ? g_found[size_t(i)].get() : nullptr; }
// SetRoomSearchResults receives the address of this object, so it lives as long as the program and
// not just for one test.
const RoomSearchResults kFound{&FoundCount, &FoundAt};

// Adds a room at the end, so the order of the calls is the order of the indices. The reference
// stays valid when more rooms are added, because the vector moves only the pointers and not the
// nodes; clearing g_found ends it.
GAMESTEAM_SearchResultNode& Found(std::u16string name, int32_t members, uint32_t flags)
{
    auto room = std::make_unique<GAMESTEAM_SearchResultNode>();
    room->valid = 1;
    room->lobbyName = std::move(name);
    room->memberCount = uint8_t(members);
    room->sessionFlags = flags;
    g_found.push_back(std::move(room));
    return *g_found.back();
}

// A file that cannot be opened gives an empty string and no error. Binary mode keeps the bytes as
// they are on disk.
std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Player-typed texts (room and host names) are drawn as immediate text through the legacy
// text services, which the game installs with its consumer layer: here they take the
// suite's glyph set.
class GlyphSetTextServices : public ILegacyTextServices {
public:
    int32_t GetLocalizedFontCount() override { return 1; }
    QX_CFont_Tool* GetLocalizedFont(int32_t) override
    {
        // Every font index gets the same font, that of glyph set 0, which fits the count of one
        // above.
        return cons_LocalizeText::GetInstance().GetGlyphSet(0).font.get();
    }
    // The leading :: reaches the global function; without it the name would mean this member
    // itself.
    IFontDrawParameter* GetMainFontDrawParameter() override { return &::GetMainFontDrawParameter(); }
    IFontDrawParameter* GetUserIDFontDrawParameter() override { return &::GetUserIDFontDrawParameter(); }
    int32_t GetIconIndexByName(const char*) override { return 0; }
    // Icons inside a text leave nothing in the picture, as this draws nothing.
    void DrawIconGlyph(int32_t, float, float, const float*, uint32_t, float) override {}
};

// Fixed answers for the create-room window, which is given the addresses of these three functions.
const char16_t* Profile() { return u"Player One"; }
game_ThreadObject* NoWorker() { return nullptr; }
bool UserContent() { return true; }

class RoomWindowsScreenshot : public test_support::GameTextSuite {
protected:
    static void SetUpTestSuite()
    {
        GameTextSuite::SetUpTestSuite();
        // If the base suite did not start, none of the loading below is tried.
        if (!Started())
            return;
        // The English list and its parts in name order, as the content tool joins them.
        const fs::path localize = fs::path(test_support::SourceDir()) / "content/test/src/localize";
        std::string texts = ReadText((localize / "eng.txt").string());
        std::vector<fs::path> parts;
        for (const fs::directory_entry& part : fs::directory_iterator(localize / "eng"))
            if (part.path().extension() == ".txt")
                parts.push_back(part.path());
        // A directory is listed in no particular order, so the parts are sorted to join them the
        // same way on every machine.
        std::sort(parts.begin(), parts.end());
        for (const fs::path& part : parts)
            texts += "\n" + ReadText(part.string());
        EXPECT_FALSE(texts.empty()) << "the English texts";
        LoadTexts(texts.c_str());
        RegisterStaticArchiveImages();
        RegisterArchiveImages("data/ETC/onlinematch_simg.pac");
        RegisterIcons();
        TextureListManager::GetInstance()->MarkLevel(2);
    }
    // The test characters' icons ("cmn_icon_a_<code>.hip" of the common icon archive).
    static void RegisterIcons()
    {
        // Static, so the bytes outlive this call; the archive is opened on a pointer into them.
        static std::vector<uint8_t> bytes;
        bytes = menutest::Content().Read("data/common/icon_a/cmn_icon_a.pac");
        QX_CPackage archive, icons;
        ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), "cmn_icon_a.pac", nullptr));
        // The archive holds an entry with its own name, which is a package again, and the icons
        // are inside that inner one.
        ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(archive, "cmn_icon_a.pac", &icons, nullptr),
                  Scene::Common::ResourceManagement::EntryOpen::kOpened);
        for (uint32_t i = 0; i < icons.GetFileNum(); ++i) {
            QX_CTexture_HIP hip;
            // Bind receives only the data pointer, so the size has to be set before it is called.
            hip.m_dataSize = icons.GetFileSize(i);
            ASSERT_EQ(hip.Bind(icons.GetFileData(i)), 1) << icons.GetFileName(i);
            const int32_t w = hip.GetWidth(), h = hip.GetHeight();
            std::vector<uint32_t> argb(size_t(w) * size_t(h));
            // Four bytes a pixel with no padding between rows, which the index in the lambda below
            // relies on. In an image 64 wide, pixel (3, 2) is element 2 * 64 + 3 = 131.
            ASSERT_EQ(hip.Decode(argb.data(), w, h, w * 4, 0), 1);
            const int32_t handle =
                AddImage(w, h, [&](int32_t x, int32_t y) { return argb[size_t(y) * size_t(w) + size_t(x)]; });
            ASSERT_GE(handle, 0);
            TextureListManager::GetInstance()->GetTextureList(handle)->SetHighResolution(1);
            // The file name is the key under which an icon is registered, so the windows have to
            // build exactly this name, such as "cmn_icon_a_cobalt.hip".
            GAME_CETCManager::GetInstance().RegistStaticTexture(icons.GetFileName(i), handle, 0, -1, 0);
        }
    }
    void SetUp() override
    {
        GameTextSuite::SetUp();
        UseDeviceTextureLists();
        SetLegacyTextServices(&textServices);
        Scene::Common::UI::ResetPopupWindowPool();
        g_found.clear();
        SetRoomSearchResults(&kFound);
        CharaDataTable* table = GetCharaDataTable();
        // The whole table is copied before record 2 is touched, so TearDown can put back every
        // record.
        std::memcpy(savedRecords, table->records, sizeof savedRecords);
        // The code becomes the middle part of the icon's name, which links character 2 to the
        // cobalt icon.
        std::snprintf(table->records[2].code, sizeof table->records[2].code, "cobalt");
        table->records[2].filled = 1;
        // Init follows the edit here and the restored records in TearDown, so the table is set up
        // from the records as they then stand.
        table->Init();
    }
    void TearDown() override
    {
        std::memcpy(GetCharaDataTable()->records, savedRecords, sizeof savedRecords);
        GetCharaDataTable()->Init();
        // The windows' source of rooms is detached before the rooms themselves are deleted.
        SetRoomSearchResults(nullptr);
        g_found.clear();
        Scene::Common::UI::ResetPopupWindowPool();
        // The services object is a member of this fixture, so the global pointer to it has to be
        // dropped before the fixture is destroyed.
        SetLegacyTextServices(nullptr);
        GameTextSuite::TearDown();
    }
    // The window as the menu draws it: its top centre at (640, y).
    plat::gpu::Image DrawWindow(RoomWindowController& window, float y)
    {
        // The commands of an earlier picture are dropped first. The UI is then updated once before
        // it is drawn, so each call moves the window on by one update.
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
        UpdateWindowControllerUI(&window);
        DrawWindowControllerUI(&window, plat::math::Translation(640.0f, y, 0.0f), 0.0f, 142, 1.0f);
        return DrawFrame();
    }
    static fs::path Reference(const char* name)
    {
        return fs::path(test_support::SourceDir()) / "tests/TZSrc/Scene/Roommatch/reference" / name;
    }

    GlyphSetTextServices textServices;
    roomwindow_test::FakeMenu menu;
    // One entry for each record of the table; sizeof this array is the length of both copies.
    CharaRecord savedRecords[CharaDataTable::kRecordCount];
};

TEST_F(RoomWindowsScreenshot, TheCreateRoomWindowWithTheNameRowFocused)
{
    gameCreateRoomWindowController window(menu, {nullptr, &NoWorker, nullptr, &UserContent, &Profile});
    // The window is prepared but never opened, so the picture needs no opening frames.
    window.Prepare("Online_Roommatch_Setting_Header");
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawWindow(window, 130.0f)),
                                               Reference("create-room-name-row.png"), 6));
}

TEST_F(RoomWindowsScreenshot, TheCreateRoomWindowWithThePurposeRowsArrows)
{
    gameCreateRoomWindowController window(menu, {nullptr, &NoWorker, nullptr, &UserContent, &Profile});
    window.Prepare("Online_Roommatch_Setting_Header");
    game_ElementList& list = *window.GetWindowUI()->GetList();
    list.SetCursor(CreateRoomWindowUI::kRowPurpose, false);
    // One step on from the initial purpose, which also starts the push of the arrow.
    window.GetCreateWindowUI()->GetCreateRow(CreateRoomWindowUI::kRowPurpose)->StepValue(1);
    // DrawWindow updates the window's UI once more after these four.
    for (int32_t i = 0; i < 4; ++i)
        list.UpdateElements();   // four frames into the push: the right arrow stands out
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawWindow(window, 130.0f)),
                                               Reference("create-room-purpose-arrows.png"), 6));
}

TEST_F(RoomWindowsScreenshot, TheSearchRoomWindowAtItsInitialConditions)
{
    Scene::SearchRoom::UI::gameSearchRoomWindowController window(menu);
    window.Prepare("Online_Search_Header");
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawWindow(window, 130.0f)),
                                               Reference("search-room.png"), 6));
}

TEST_F(RoomWindowsScreenshot, TheEnterRoomWindowOfAFoundRoom)
{
    // Purpose bits 0x3000 with bit 25 set, for which the enter-room values have purpose 1 and a 0
    // in third place.
    GAMESTEAM_SearchResultNode& room = Found(u"Friday Night Cup", 3, 0x3000 | (1u << 25));
    room.hostPlayerName = u"Host Player";
    room.ownerFanCount = 12345;
    // The index of the record whose code SetUp changed, which is where the icon name checked below
    // comes from.
    room.ownerFavouriteChara = 2;
    Scene::EnterRoom::UI::gameEnterRoomWindowController window(menu);
    // Index 0 is the room just added. Its fields are filled before this call, since Prepare takes
    // the room by index and not as an argument.
    ASSERT_TRUE(window.Prepare("Online_Search_Header", 0, false));
    EXPECT_STREQ(window.GetEnterWindowUI()->GetCharacterIcon(), "cmn_icon_a_cobalt.hip");
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawWindow(window, 150.0f)),
                                               Reference("enter-room.png"), 6));
}

TEST_F(RoomWindowsScreenshot, TheResultListWithThreeRoomsAndTheEmptyOne)
{
    // The three flags stand for three different known purposes, so each room shows its own purpose
    // name.
    Found(u"Friday Night Cup", 3, 0x3000);
    Found(u"Practice Corner", 1, 0x4000);
    Found(u"Open Lobby", 4, 0x0000);
    Scene::SearchRoom::UI::SearchResultWindow results;
    ASSERT_TRUE(results.Setup());
    // A row holds two rooms side by side, so changing the column in row 0 goes from the first room
    // to the second, and the third room is in row 1.
    results.GetRow(0)->ToggleColumn();   // the cursor on the second room
    // The result list is drawn through its own DrawAt and not as a window controller, so the frame
    // is built here by hand in the same order as in DrawWindow.
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
    results.UpdateTree();
    results.DrawAt(0.0f, 142);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawFrame()),
                                               Reference("search-results-three.png"), 6));
    // The list is released before it is set up again on other rooms.
    results.Release();

    g_found.clear();
    // With no rooms Setup returns false, yet the window can still be drawn and has a picture of
    // its own for that case.
    EXPECT_FALSE(results.Setup());
    RenderCommandBuffer::GetInstance()->Reset();
    ClearScreen(0, 0, 0xFF30383Fu, 0x1000000);
    results.DrawAt(0.0f, 142);
    EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(DrawFrame()),
                                               Reference("search-results-empty.png"), 6));
}

} // namespace roomwindows_screenshot
