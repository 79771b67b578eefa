// The shop in the real game binary on the test content set, from a save folder written by
// ferrolune-save: from the title through the main menu's second tab into the shop, two of a
// floor piece and one room ticket bought, and back to the menu on its shop entry (a decide
// there opens the shop again); the save the menu writes holds the money, the pieces, their
// first obtain time and the ticket. On SDL's off-screen driver the shop's screens are
// pictured against reviewed references.
#include "app/ScriptedBinaryRun.h"
#include "support/ImageCheck.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;

using game_binary::Steps;

// The start-up's notices, the title and its agreements answered, the first visit's
// registration given a name, until the menu takes input.
std::string UpToTheMenu()
{
    std::string script;
    for (int frame = 20; frame < 3000; frame += 40)
        script += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 3) + " 0 down\n" +
                  std::to_string(frame + 9) + " 0\n" + std::to_string(frame + 12) + " 0 start\n" +
                  std::to_string(frame + 15) + " 0\n" + std::to_string(frame + 20) + " 0 a\n" +
                  std::to_string(frame + 23) + " 0\n";
    return script + game_binary::RegistrationNameSteps("Tester", 600) + "wait mainmenu: input\n";
}

// Furniture 21 of the catalogue (the first floor piece offered) and its possession counter.
constexpr int32_t kFloorPiecePrice = 1200;
constexpr int32_t kFloorPieceCounter = 1;
constexpr int32_t kRoomTicketPrice = 40000;
constexpr int32_t kMoney = 100000;

class ShopBinary : public game_binary::ScriptedGameBinary {
protected:
    void WriteSave(int32_t money, bool tutorialSeen)
    {
        const std::string flags = tutorialSeen ? "[2048, 256]" : "[2048]";
        ASSERT_EQ(WriteSaveWithTool("{\"money\": " + std::to_string(money) + ", \"flags\": " + flags +
                                    ", \"main_menu_reached\": true}"),
                  0)
            << game_binary::ReadText(dir_ / "save-tool.txt");
        keepSave = true;
    }
};

TEST_F(ShopBinary, FromTheTitleTheShopSellsAFloorPieceAndARoomTicketIntoTheSave)
{
    WriteSave(kMoney, true);
    std::string script = UpToTheMenu();
    // The second tab, its third button (the shop).
    script += Steps({{30, "rb"}, {60, "down"}, {80, "down"}, {110, "a"}});
    script += "wait shop: loaded\n";
    // Furniture, the first floor piece, quantity 2, the buy button, the notice closed.
    script += Steps({{90, "a"}, {140, "a"}, {190, "right"}, {220, "down"}, {250, "right"}, {280, "a"}, {350, "a"}});
    script += "wait shop: bought\n";
    // Back to the menu, the tickets, the room ticket, bought, the notice closed.
    script += Steps({{30, "b"}, {60, "down"}, {90, "a"}, {130, "down"}, {160, "a"}, {210, "down"}, {240, "right"},
                     {270, "a"}, {340, "a"}});
    script += "wait shop: bought\n";
    // Out of the shop; on the menu the shop entry is the one under the cursor, so a decide
    // there opens the shop again.
    script += Steps({{30, "b"}, {60, "b"}});
    script += "wait mainmenu: input\n";
    script += Steps({{30, "a"}});
    script += "wait shop: loaded\n";
    ASSERT_EQ(Run(script, 6000), 0);
    keepSave = false;
    const int afterFirst = kMoney - 2 * kFloorPiecePrice;
    const int afterSecond = afterFirst - kRoomTicketPrice;
    ExpectInOrder({"mainmenu: input", "mainmenu: scene 20 requested", "shop: loaded",
                   "shop: bought CR_Furniture_Name_F021 x2 (money 100000 -> " + std::to_string(afterFirst) + ")",
                   "shop: bought Shop_Item_ticket_03 x1 (money " + std::to_string(afterFirst) + " -> " +
                       std::to_string(afterSecond) + ")",
                   "shop: main menu cursor on entry of scene 20", "shop: leaving for scene 7", "mainmenu: main menu",
                   "mainmenu: input", "mainmenu: scene 20 requested", "shop: loaded"});
    const std::string err = Stderr();
    EXPECT_EQ(err.find("has no screen yet"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir_ / "assert.txt")) << AssertLog();
    // The record the menu saved.
    EXPECT_EQ(SavedWord(190920), afterSecond);
    EXPECT_EQ(SavedWord(190936), 0 | 1 << 8 | 0 << 16 | 1 << 24) << "room ticket held and bought";
    EXPECT_EQ(SavedWord(177612) >> 16 & 0xFFFF, 2) << "two of furniture 21";
    const int64_t obtained = int64_t(uint32_t(SavedWord(179112 + 8 * kFloorPieceCounter))) |
                             int64_t(SavedWord(179112 + 8 * kFloorPieceCounter + 4)) << 32;
    EXPECT_GT(obtained, 1700000000) << "first obtain time";
}

// An archive of the shop's load list missing or broken, or a catalogue that does not check:
// the scene ends through the file-error return naming the file and the shop never comes up.
// A missing header image table only leaves the header without its paddings, said once. Each
// case on a fresh copy of the content, straight after the start-up (scene switch).
TEST_F(ShopBinary, ADamagedArchiveEndsTheShopNamingItAndAMissingHeaderTableIsSaidOnce)
{
    // The save is in the first language (its code "jpn").
    const struct {
        const char* path;
        bool cut;
        bool shopComesUp;
    } cases[] = {
        {"data/ETC/shop_obj.pac", false, false},
        {"data/ETC/shop_obj.pac", true, false},
        {"data/ETC/shop_simg.pac", true, false},
        {"data/ETC/shop_simg_lang/shop_simg_jpn.pac", false, false},
        {"data/clubroom/database.pac", true, false},
        {"data/ETC/clubroom_f_simg.pac", false, false},
        {"data/ui/ui_shopitem_database.json", false, false},
        {"data/ui/ui_headerimage_database_jpn.json", false, true},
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
        WriteSave(kMoney, true);
        ASSERT_GE(Run(game_binary::PadAnswers(600), 900, {{"FERROLUNE_SCENE", "20"}}), 0) << Stderr();
        const std::string err = Stderr() + AssertLog();
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_EQ(err.find("AddressSanitizer"), std::string::npos) << err;
        if (c.shopComesUp) {
            EXPECT_NE(err.find("shop: loaded"), std::string::npos) << err;
            EXPECT_EQ(err.find(c.path), err.rfind(c.path)) << "said once\n" << err;
        } else {
            EXPECT_NE(err.find("NTER_File"), std::string::npos) << err;
            EXPECT_EQ(err.find("shop: loaded"), std::string::npos) << err;
        }
    }
    keepSave = false;
}

// Pictures at quarter size against the references in tests/app/reference: the shop started
// straight after the start-up (scene switch), each picture some frames after "shop: loaded".
TEST_F(ShopBinary, PicturesOfTheShopsScreens)
{
    const fs::path references = fs::path(test_support::SourceDir()) / "tests/app/reference";
    struct Picture {
        const char* name;
        int32_t money;
        bool tutorialSeen;
        std::vector<std::pair<int, std::string>> steps;
        int after;   // frames after the note
    };
    const Picture pictures[] = {
        {"shop-top-menu.png", kMoney, true, {}, 120},
        {"shop-floor-piece.png", kMoney, true, {{90, "a"}}, 150},
        {"shop-wall-piece.png", kMoney, true, {{90, "a"}, {150, "rb"}, {180, "rb"}}, 240},
        {"shop-tickets.png", kMoney, true, {{60, "down"}, {90, "a"}}, 150},
        {"shop-quantity.png", kMoney, true, {{90, "a"}, {140, "a"}, {190, "right"}}, 230},
        {"shop-quantity-short.png", 1000, true, {{90, "a"}, {140, "a"}}, 200},
        {"shop-notice.png", kMoney, true, {{90, "a"}, {140, "a"}, {190, "down"}, {220, "right"}, {250, "a"}}, 320},
        {"shop-tutorial.png", kMoney, false, {}, 120},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        WriteSave(p.money, p.tutorialSeen);
        const fs::path shot = test_support::ArtifactFolder() / p.name;
        fs::remove(shot);
        const std::string script = game_binary::PadAnswers(600) + "wait shop: loaded\n" + Steps(p.steps);
        ASSERT_EQ(Run(script, 3000,
                      {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"FERROLUNE_SEED", "5"},
                       {"FERROLUNE_SCENE", "20"}, {"FERROLUNE_SCREENSHOT", "w" + std::to_string(p.after) + ":" + shot.string()}},
                      /*headless=*/false),
                  0)
            << Stderr();
        plat::gpu::Image image;
        ASSERT_TRUE(plat::gpu::ReadPng(shot.string(), image)) << Stderr();
        ASSERT_EQ(image.width, 1920u);
        EXPECT_TRUE(test_support::MatchesReference(test_support::QuarterImage(image), references / p.name, 6));
    }
    keepSave = false;
}

} // namespace
