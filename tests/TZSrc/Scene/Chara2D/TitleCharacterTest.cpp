// The title character: where each position slot starts and how fast each action walks, the
// item carried at the cell's attachment point, items and dishes by their tables with their
// palettes, and its own title actions read from the title action archive before the common
// ones.
#include "TZSrc/Scene/Draw/DrawTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/ActionData.h"
#include "TZSrc/Character/CharacterTestSupport.h"
#include "TZSrc/Character/gameCharacterActionManager.h"
#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Item/ItemNameTable.h"
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "TZSrc/Scene/Draw/CharacterDrawer.h"
#include "TZSrc/Scene/MainGame/FoodImageTable.h"
#include "content/CharacterContent.h"
#include "content/PackageWriter.h"

namespace {

using namespace Scene::Common::Object::Character;
using Scene::Common::ObjectDraw::RegistryProvider;
using content_tools::ActionSource;
using drawtest::Register;
using drawtest::TakeCommands;

// The fixture fills and frees the same buffer slot the character reads its title archive from, so
// the tests reach the archive through the real lookup and need no file.
constexpr int32_t kSlot = TitleCharacter::kActionArchiveSlot;

ActionSource Action(const std::string& name, std::vector<std::pair<std::string, int32_t>> cells, float y = 0.3f)
{
    ActionSource a;
    a.name = name;
    a.loop = true;
    a.cells = std::move(cells);
    a.itemPos[1] = y;
    return a;
}

// Both characters have the same cell names, but only amber gets a document in the archive. Walk
// and carry cells show cells_[0] and hop cells show cells_[1], so the texture list on the drawer
// tells which document answered an action number.
class TitleCharacterTest : public drawtest::DrawTest {
protected:
    void SetUp() override
    {
        DrawTest::SetUp();
        // Rows 0 and 1 play the made-up characters "amber" and "basil"; row 3 has no code.
        for (int i = 0; i < 4; ++i)
            saved_[i] = GetCharaDataTable()->records[i];
        const char* codes[4] = {"amber", "basil", "cobalt", ""};
        for (int i = 0; i < 4; ++i) {
            // The whole code field is cleared first, because strcpy stops at its terminator and
            // would leave the tail of a longer old code behind it.
            std::memset(GetCharaDataTable()->records[i].code, 0, 32);
            std::strcpy(GetCharaDataTable()->records[i].code, codes[i]);
        }
        // Common: "101" (action 1) and "102" (action 2); amber's own "102" shows other cells.
        common_text_ = content_tools::WriteActionDocument(
            {Action("101", {{"_walk0", 4}}), Action("102", {{"_walk0", 4}}), Action("901_d1", {{"_carry", 4}}, 0.5f)});
        // The text lives in a member, so the pointer handed to Load stays valid for the whole
        // test, whatever the manager keeps of it.
        common_.Load(common_text_.c_str(), nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(common_.IsLoaded());
        PutArchive({{"char_amber_anim_title.json", content_tools::WriteActionDocument({Action("102", {{"_hop", 4}})})}});

        cells_[0] = drawtest::AddList(32, 64, {{24, 40}});
        cells_[1] = drawtest::AddList(32, 64, {{28, 32}});
        for (const char* code : {"amber", "basil"}) {
            Register(chara_, (std::string(code) + "_walk0").c_str(), cells_[0]);
            Register(chara_, (std::string(code) + "_hop").c_str(), cells_[1]);
            Register(chara_, (std::string(code) + "_carry").c_str(), cells_[0]);
        }
        chara_.Finalize();
        items_[0] = drawtest::AddList(32, 32, {{16, 16}});
        items_[1] = drawtest::AddList(32, 32, {{20, 12}});
        // Names from the item table come without an extension ("item_ball"), while names from the
        // food table already end in ".hip". Both are registered here in the full form.
        Register(shared_, "item_ball.hip", items_[0]);
        Register(shared_, "food_02_tenpura.hip", items_[1]);
        shared_.Finalize();
    }
    void TearDown() override
    {
        // The buffer table is shared by the whole process, so a slot left filled would still hold
        // amber's archive when the next test calls Alloc.
        FileBufferTable::GetInstance().Free(uint32_t(kSlot));
        for (int i = 0; i < 4; ++i)
            GetCharaDataTable()->records[i] = saved_[i];
        DrawTest::TearDown();
    }
    // Packs name and text pairs into one archive and copies it into the slot. SetUp has already
    // called this once, so a test that wants another archive must free the slot first. A failed
    // ASSERT here leaves this helper only, not the test that called it.
    void PutArchive(const std::vector<std::pair<std::string, std::string>>& documents)
    {
        std::vector<content_tools::PackageEntry> entries;
        for (const auto& [name, text] : documents)
            entries.push_back({name, std::vector<uint8_t>(text.begin(), text.end())});
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{}, bytes, nullptr));
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        ASSERT_TRUE(buffers.Alloc(uint32_t(kSlot), int32_t(bytes.size())));
        std::memcpy(buffers.GetBuffer(uint32_t(kSlot)), bytes.data(), bytes.size());
    }
    // Gives "(none)" when nothing plays, so that EXPECT_STREQ can compare a stopped player as
    // plainly as a running one.
    const char* Current(TitleCharacter& c)
    {
        return c.GetPlayer().GetCurrent() ? c.GetPlayer().GetCurrent()->name : "(none)";
    }

    CharaRecord saved_[4]{};
    // Members are destroyed in reverse order, so the text outlives common_, and chara_ outlives
    // provider_, which holds its address.
    std::string common_text_;
    gameCharacterActionManager common_;
    TextureHandleList chara_, shared_;
    RegistryProvider provider_{&chara_};
    int32_t cells_[2] = {}, items_[2] = {};
};

// A slot s starts at x = 17.5 - 1.8 s and z = 1.3 s - 2.3, and its step is the action's rate times
// 1 + 0.05 s. Slot 3 with action 13 starts at x 12.1 and z 1.6 and walks 1.15 x 0.065 = 0.07475 a
// frame.
TEST_F(TitleCharacterTest, EachSlotStartsInItsPlaceAndEachActionWalksAtItsStep)
{
    struct Case {
        int32_t slot, action;
        float rate;
    } cases[] = {{0, 1, 0.052f}, {0, 183, 0.052f}, {1, 2, 0.078f}, {2, 116, 0.065f}, {3, 13, 0.065f}};
    for (const Case& c : cases) {
        TitleCharacter t;
        // The slot is chosen before Setup, since the start position is checked as soon as Setup
        // returns.
        t.SetPositionSlot(c.slot);
        t.Setup(0, &provider_, &common_);
        const float slot = float(c.slot);
        EXPECT_FLOAT_EQ(t.GetPosition()[0], 17.5f - 1.8f * slot) << c.slot;
        EXPECT_FLOAT_EQ(t.GetPosition()[2], 1.3f * slot - 2.3f) << c.slot;
        EXPECT_EQ(t.GetDrawFlip(), 1) << "faces right";
        t.PlayActionNumber(c.action);
        const float step = (1.0f + 0.05f * slot) * c.rate;
        EXPECT_FLOAT_EQ(t.GetWalkStep()[0], step) << c.action;
        // The start is read after the action is played, because action 13 changes Y at that
        // moment.
        const float x0 = t.GetPosition()[0], y0 = t.GetPosition()[1];
        EXPECT_FLOAT_EQ(y0, c.action == 13 ? 0.8f : 0.0f) << "action 13 lifts the character";
        for (int i = 0; i < 120; ++i)
            t.Update();
        // Slot 1 with action 2 walks 1.05 x 0.078 = 0.0819 a frame, 9.828 in all. The tolerance
        // allows for the rounding of 120 single additions.
        EXPECT_NEAR(t.GetPosition()[0], x0 + 120 * step, 1e-4f) << c.action;
        EXPECT_FLOAT_EQ(t.GetPosition()[1], y0) << "no gravity: it walks level";
    }
}

// The item sits at the character's position plus the action's attachment height, with a fixed
// shift of -0.1 in X and -0.01 in Z. Action 183 adds its carry offset: X becomes -0.1 + 0.04 =
// -0.06 and Y becomes 0.5 - 0.01 = 0.49. The height 0.5 shows that 183 plays "901_d1".
TEST_F(TitleCharacterTest, TheItemFollowsTheCellsAttachmentPointAndTheCarryOffset)
{
    TitleCharacter t;
    t.Setup(0, &provider_, &common_);
    t.SetItemTextures(&shared_);
    for (int32_t action : {2, 183}) {
        t.PlayActionNumber(action);
        t.Update();
        const float* p = t.GetPosition();
        const float* item = t.GetItemPosition();
        const bool carry = action == 183;
        EXPECT_NEAR(item[0], p[0] - 0.1f + (carry ? 0.04f : 0.0f), 1e-5f) << action;
        EXPECT_NEAR(item[1], p[1] + (carry ? 0.5f - 0.01f : 0.3f), 1e-5f) << action;
        EXPECT_NEAR(item[2], p[2] - 0.01f, 1e-5f) << action;
    }
}

TEST_F(TitleCharacterTest, ItemsAndDishesComeFromTheirTablesWithTheirPalettes)
{
    EXPECT_STREQ(GetItemImageName(1), "item_ball");
    EXPECT_STREQ(GetItemImageName(12), "basketball01");
    // Valid indices run from 0 to the count less one. Both ends are tried, and an index outside
    // gives a null name rather than a neighbouring entry.
    EXPECT_EQ(GetItemImageName(-1), nullptr);
    EXPECT_EQ(GetItemImageName(GetItemImageNameCount()), nullptr);
    EXPECT_STREQ(GetFoodImageName(0), "food_01_sushi.hip");
    EXPECT_STREQ(GetFoodImageName(39), "food_40_sorbelinchomo.hip");
    EXPECT_EQ(GetFoodImageName(GetFoodImageCount()), nullptr);

    // 60 shared palettes: dishes take theirs from the sixth on (60 - 54).
    image_test::RecordingListFactory dynamicLists(kTextureListDynamic);
    SetTextureListFactory(kTextureListDynamic, &dynamicLists);
    // Puts the factory table back even when an ASSERT leaves the test early. It is declared after
    // dynamicLists and before palettes, so the palettes go first, then the table entry, and last
    // the factory it pointed to.
    struct Unset {
        ~Unset() { SetTextureListFactory(kTextureListDynamic, nullptr); }
    } unset;
    TextureHandleList palettes;
    ASSERT_EQ(palettes.InitPaletteList(60), 1);
    const std::vector<uint8_t> pal = content_tools::WriteCharacterPalette({0xFF102030u});
    // All 60 palettes are the same, since only the index the drawer receives is checked.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(palettes.AddPalette("p.pal", pal.data(), uint32_t(pal.size()), 1), 1);
    char stored[32];
    // AddName is called directly here, so the name must first be turned into the form the list
    // stores.
    TextureHandleList::StoredName(stored, "item_ball.hip");
    palettes.AddName(stored, {items_[0], 0});
    TextureHandleList::StoredName(stored, "food_02_tenpura.hip");
    palettes.AddName(stored, {items_[1], 0});
    palettes.Finalize();

    TitleCharacter t;
    t.Setup(0, &provider_, &common_);
    // Setting an item needs the drawer that SetItemTextures makes. Before that call the item stays
    // invisible, and nothing fails.
    t.SetItem(&palettes, 1);
    EXPECT_FALSE(t.IsItemVisible()) << "no item drawer yet";
    t.SetItemTextures(&palettes);
    // Dish 1 gets palette 60 - 54 + 1 = 7, while items use palette 0. Dish 0 is in the table as
    // "food_01_sushi.hip", but this list has no such name, so it stays hidden. The zeros in the
    // hidden rows are not checked.
    struct Case {
        bool food;
        int32_t value;
        bool shown;
        int32_t texture, palette;
    } cases[] = {{false, 1, true, items_[0], 0},   {true, 1, true, items_[1], 7},
                 {false, 2, false, 0, 0},          {false, 9, false, 0, 0},
                 {true, 0, false, 0, 0},           {true, 99, false, 0, 0}};
    for (const Case& c : cases) {
        // Playing an action hides the item, so what the previous case showed cannot carry over
        // into this one.
        t.PlayActionNumber(2);
        EXPECT_FALSE(t.IsItemVisible()) << "playing an action puts the item away";
        if (c.food)
            t.SetFood(&palettes, c.value);
        else
            t.SetItem(&palettes, c.value);
        EXPECT_EQ(t.IsItemVisible(), c.shown) << c.food << " " << c.value;
        if (!c.shown)
            continue;
        EXPECT_EQ(t.GetItemDrawer()->GetTextureList(), c.texture);
        EXPECT_EQ(t.GetItemDrawer()->GetPaletteIndex(), c.palette);
    }
}

TEST_F(TitleCharacterTest, TheItemIsDrawnAfterTheCharacterFacingLeft)
{
    // Cameras 0 and 1, as the title screen sets them.
    TitleCharacter t;
    t.Setup(0, &provider_, &common_);
    t.SetItemTextures(&shared_);
    t.PlayActionNumber(2);
    const float inFront[3] = {0, 0, 0.5f};   // the test camera draws depth z
    t.SetPosition(inFront);
    t.Update();
    // The item is set after the action is played, because playing an action would put it away
    // again.
    t.SetItem(&shared_, 1);
    t.Draw();
    auto cmds = TakeCommands();
    // The order of the commands is part of the check: the character comes first and the item
    // second. The swapped u of the character (uv[2] is 0) and the plain u of the item (uv[0] is 0)
    // show that the two are flipped independently.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].As<RC_Sprite3D>().head.texture, uint32_t(cells_[0]));
    const RC_Sprite3D item = cmds[1].As<RC_Sprite3D>();
    EXPECT_EQ(item.head.texture, uint32_t(items_[0]));
    EXPECT_FLOAT_EQ(item.uv[0], 0.0f) << "facing left: u is not swapped";
    EXPECT_FLOAT_EQ(cmds[0].As<RC_Sprite3D>().uv[2], 0.0f) << "the character faces right";
}

// The character asks its own actions first and the common ones second. Own actions belong to the
// loaded character, so whatever replaces them must also stop a player that is still showing one of
// them.
TEST_F(TitleCharacterTest, OwnTitleActionsComeFirstAndOnlyTitleIdsLoad)
{
    report_test::ReportSandbox reports;
    TitleCharacter t;
    // Row 3 has an empty code and is no title id, so at first only the common document can answer.
    t.Setup(3, &provider_, &common_);
    t.PlayActionNumber(2);
    EXPECT_STREQ(Current(t), "102") << "the common action before anything is loaded";

    t.LoadCharacter(0, &provider_);
    EXPECT_EQ(t.GetCharacterId(), 0);
    ASSERT_NE(t.GetOwnActions(), nullptr);
    EXPECT_TRUE(t.GetOwnActions()->IsLoaded());
    // Both documents hold "102". Amber's copy shows the hop cell, so cells_[1] proves that the own
    // document was asked first.
    t.PlayActionNumber(2);
    t.Update();
    EXPECT_EQ(t.GetDrawer()->GetTextureList(), cells_[1]) << "amber's own 102 shows its hop cell";
    t.PlayActionNumber(1);
    t.Update();
    EXPECT_EQ(t.GetDrawer()->GetTextureList(), cells_[0]) << "what amber lacks comes from the common actions";

    // Basil has no document of his own: the common 102. Amber's own action, still
    // playing, goes with her actions rather than being read from freed memory.
    t.PlayActionNumber(2);
    t.LoadCharacter(1, &provider_);
    EXPECT_STREQ(Current(t), "(none)");
    t.Update();
    EXPECT_EQ(t.GetCharacterId(), 1);
    // The manager for own actions exists but holds nothing, which is how a character without a
    // document falls through to the common actions.
    EXPECT_FALSE(t.GetOwnActions()->IsLoaded());
    t.PlayActionNumber(2);
    t.Update();
    EXPECT_EQ(t.GetDrawer()->GetTextureList(), cells_[0]);

    // 3 is no title id: nothing changes.
    t.LoadCharacter(3, &provider_);
    EXPECT_EQ(t.GetCharacterId(), 1);
    // Neither a missing document nor an id outside the title screen counts as an error: both leave
    // the report log empty.
    EXPECT_TRUE(reports.Log().empty()) << reports.Log();

    // Set up again while amber's own action plays: the action goes with her actions.
    t.LoadCharacter(0, &provider_);
    t.PlayActionNumber(2);
    t.Setup(0, &provider_, &common_);
    EXPECT_STREQ(Current(t), "(none)");
    // An update with no current action must pass without touching the actions just released.
    t.Update();

    t.Release();
    EXPECT_EQ(t.GetOwnActions(), nullptr);
    EXPECT_EQ(t.GetItemDrawer(), nullptr);
}

// A document that does not parse is reported as fatal, with the archive's path and the entry's
// name in the message. Loading still returns, the own actions stay empty and the common ones keep
// the character moving.
TEST_F(TitleCharacterTest, ABrokenTitleDocumentIsAFatalReportNamingIt)
{
    report_test::ReportSandbox reports;
    // SetUp has already put an archive in the slot, so it is freed before the broken one is
    // stored.
    FileBufferTable::GetInstance().Free(uint32_t(kSlot));
    PutArchive({{"char_amber_anim_title.json", "{\"AnimList\": [ {\"ActionName\": "}});
    TitleCharacter t;
    t.Setup(0, &provider_, &common_);
    t.LoadCharacter(0, &provider_);
    EXPECT_TRUE(QX_HadFatalReport());
    EXPECT_NE(reports.Log().find("title/character/char_title_json.pac:char_amber_anim_title.json: "), std::string::npos)
        << reports.Log();
    EXPECT_FALSE(t.GetOwnActions()->IsLoaded());
    t.PlayActionNumber(2);
    EXPECT_STREQ(Current(t), "102") << "the common actions still play";
}

} // namespace
