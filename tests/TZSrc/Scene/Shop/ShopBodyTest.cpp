// The shop's scene body on objects of a compiled script: what each kind takes from the
// controller's view record when its change flag is raised (or a refresh asks), which script
// the category tabs start, and the body's class commands.
#include "TZSrc/Scene/SceneTestSupport.h"

#include <memory>
#include <set>
#include <string>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/ClubRoom/ShopGoods.h"
#include "TZSrc/ClubRoom/ShopServices.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/Shop/SCENE_CShop.h"
#include "TZSrc/Scene/Shop/Shop_CBase.h"
#include "TZSrc/UI/FormatNumberWithCommas.h"
#include "content/ClubRoomContent.h"
#include "scene/ScriptCompiler.h"

namespace {

using namespace scene_test;
using Obj = GAME_CETCObjParam;
using Body = Shop_CBase;

// Stands in for the shop's input, sound and notices. Only the keys are live: trigger and repeat
// both answer from the pressed set, so a key put there counts as newly pressed on each update
// until the test clears it. Fades count as finished and the clock stays at 0.
class QuietShopServices final : public IShopServices {
public:
    bool IsKeyTrigger(int32_t key) override { return pressed.count(key) != 0; }
    bool IsKeyRepeat(int32_t key) override { return pressed.count(key) != 0; }
    bool IsKeyPress(int32_t) override { return false; }
    void PlaySe(const char*) override {}
    bool IsFadeFinished() override { return true; }
    int64_t Now() override { return 0; }
    void OpenNotice(int32_t, const char*, const char*, int32_t) override {}
    void UpdateNotice(int32_t) override {}
    bool IsNoticeShowing(int32_t) override { return false; }
    void ReleaseNotices() override {}
    std::set<int32_t> pressed;
};

// One object of each kind below, in this order; the tabs have scripts in slots 0, 3, 4, 5.
const int32_t kKinds[] = {201, 202, 203, 204, 210, 213, 2000, 2001, 2002, 2003, 2100, 502, 503, 300, 301};

// Builds the text of the one script that the whole fixture runs. The Kind entries come first and
// in kKinds order because SetUp creates the objects by entry number, 0 to 14. A new entry in front
// of them would give each object the wrong kind.
std::string Source()
{
    // These declarations tie the script's command names to the body's opcodes. The tests also pass
    // 10294 and 10296 straight to ExecCommand, so the numbers must agree in both places.
    std::string s = "command ShopRefresh 10294\ncommand ShopColour 10295\ncommand ShopKeyIcon 10296\n"
                    "command ShopLayer 10298\n";
    for (const int32_t kind : kKinds) {
        s += "entry Kind" + std::to_string(kind) + "\n  ResetScriptSlots\n";
        // The limit takes in 502, 503 and 2000 to 2100 as well as the tabs 300 and 301. Only the
        // tab test looks at which slot was started.
        if (kind >= 300)
            s += "  SetScriptSlot 0 @S0\n  SetScriptSlot 3 @S3\n  SetScriptSlot 4 @S4\n  SetScriptSlot 5 @S5\n";
        // SetState gives the object its kind, which is why SetUp runs one frame before any test
        // raises a flag. The endless wait keeps the script from running out during a test.
        s += "  SetState " + std::to_string(kind) + "\n  SetLabel 0\n  Wait 600\n  GotoLabel 0\n";
    }
    for (const char* name : {"S0", "S3", "S4", "S5"})
        s += std::string("entry ") + name + "\n  SetLabel 0\n  Wait 600\n  GotoLabel 0\n";
    // 18, 52 and 86 are 0x12, 0x34 and 0x56, so the colour must read back as 0xFF123456 with full
    // alpha. Key 12 is chosen because it has no effect on script value 1.
    s += "entry Commands\n  ShopColour 18 52 86\n  ShopLayer 141\n  ShopKeyIcon 0 12\n  SetLabel 0\n  Wait 600\n"
         "  GotoLabel 0\n";
    return s;
}

content_tools::CatalogueSourceItem Item(int32_t category, uint16_t id, uint32_t price, uint16_t order,
                                        uint32_t possession, int32_t sizeType)
{
    content_tools::CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.price = price;
    s.item.shopFlag = 1;
    s.item.orderKey = order;
    s.item.possessionIndex = possession;
    s.item.sizeType = sizeType;
    s.item.displayCategory = 10;
    s.name = "CR_Name_" + std::to_string(id);
    return s;
}

class ShopBodyTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The copy has to be taken before the next two lines change the flag word and the points.
        // TearDown writes it back, as the system data is shared with other tests.
        m_record = std::make_unique<SystemData>(*CSaveDataManager::GetInstance()->GetSystemData());
        CSaveDataManager::GetInstance()->GetSystemData()->flagWord |= GAME_CShopCtr::kTutorialFlag;
        CSaveDataManager::GetInstance()->GetSystemData()->pointRecord.points = 5000;
        SetShopServices(&services);
        ClubRoomMasterData::GetInstance().ResetForTests();
        // One item in each of categories 0, 2 and 3: a floor piece, a wall piece and a floor kind.
        // The price 1234567 is long enough to need two commas, and 800 is the unit price the money
        // test counts with.
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(
            {Item(0, 21, 1234567, 1, 1, 2), Item(2, 3, 800, 1, 2, 1), Item(3, 11, 500, 1, 3, 1)});
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs.
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), nullptr));
        InstallShopScene();
        GetGameState()->sceneId = kSceneShop;
        GetShopBody().SetController(&shop);
        GetShopBody().ClearValues();
        shop.Initialize();
        scene_tools::Script script;
        std::string why;
        ASSERT_TRUE(scene_tools::CompileScript(Source(), "shop_body.fls", script, &why)) << why;
        AttachScript(0, script);
        // Object i belongs to kKinds[i]; Of() relies on the two arrays running in step.
        for (size_t i = 0; i < std::size(kKinds); ++i)
            objects.push_back(GAME_CETCManager::GetInstance().CreateObjectByID(int32_t(i), 0, 0));
        // The first frame sets the objects up (their kinds) with no flag raised.
        View().changeFlags = 0;
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    // The body and the services pointer are reached through global functions and outlive the
    // fixture, so both are detached here, before the shop and services members are destroyed.
    void TearDown() override
    {
        shop.Release();
        GetShopBody().SetController(nullptr);
        GetShopBody().ClearValues();
        SetShopServices(nullptr);
        ClubRoomMasterData::GetInstance().ResetForTests();
        *CSaveDataManager::GetInstance()->GetSystemData() = *m_record;
        SceneFixture::TearDown();
    }
    ShopViewState& View() { return *shop.GetViewState(); }
    // A kind that is not in kKinds gives the first object, kind 201, and does not fail the test.
    Obj& Of(int32_t kind)
    {
        for (size_t i = 0; i < std::size(kKinds); ++i)
            if (kKinds[i] == kind)
                return *objects[i];
        return *objects[0];
    }
    // Falls back to an empty record when the body holds no values for the object, so an
    // expectation compares with defaults and does not go through a null pointer.
    const Body::Values& ValuesOf(int32_t kind)
    {
        static const Body::Values none;
        const Body::Values* v = GetShopBody().FindValues(Of(kind).id);
        return v != nullptr ? *v : none;
    }
    // Raises the flags and runs one frame of the objects.
    void Raise(std::initializer_list<int32_t> bits)
    {
        // Earlier flags are dropped first, so the frame sees only the bits asked for. The
        // arguments are bit positions, not masks: 1 and 3 would give 0x0A. The flags stay raised
        // afterwards until a test or the next call clears them.
        View().changeFlags = 0;
        for (const int32_t bit : bits)
            View().changeFlags |= 1u << bit;
        GAME_CETCManager::GetInstance().UpdateObjects(0);
    }
    // Gives the controller's own entry, with const cast away, so a test can set stock and owned
    // counts that the view then shows. Neither the category nor the index is checked.
    ShopGoods& Goods(int32_t category, size_t n) { return const_cast<ShopGoods&>((*shop.GetGoods(category))[n]); }

    QuietShopServices services;
    GAME_CShopCtr shop;
    std::vector<Obj*> objects;

private:
    std::unique_ptr<SystemData> m_record;
};

TEST_F(ShopBodyTest, TheDetailWindowTakesTheGoodsOnItsFlag)
{
    ShopGoods& floor = Goods(0, 0);
    floor.stock = 7;
    floor.owned = 3;
    // The view holds a pointer to the goods, not a copy, so the stock and owned counts set above
    // are what the objects read.
    View().currentGoods = &floor;
    Raise({kShopFlagMenuEntry});   // not theirs: nothing taken yet
    EXPECT_STREQ(ValuesOf(201).strings[0], "");
    Raise({kShopFlagGoods, kShopFlagList});
    EXPECT_STREQ(ValuesOf(201).strings[0], "1,234,567");
    EXPECT_STREQ(ValuesOf(202).strings[0], "7");
    EXPECT_EQ(ValuesOf(203).number, 3);
    EXPECT_EQ(ValuesOf(204).number, floor.placementCost);
    EXPECT_STREQ(Of(210).texts[0].text, "Shop_Item_Location");
    EXPECT_STREQ(ValuesOf(210).strings[0], IntToText(floor.width).c_str());
    EXPECT_STREQ(ValuesOf(210).strings[1], IntToText(floor.depth).c_str());
    EXPECT_STREQ(Of(213).texts[0].text, "Shop_bought");
    EXPECT_STREQ(Of(2100).texts[0].text, "Shop_FloorCost");
    // The panels by kind: floor piece (3), wall piece (4), floor kind (0), ticket (6).
    const struct {
        ShopGoods* goods;
        float all, size, marks, floorKind;
        const char* cost;
    } cases[] = {
        {&Goods(0, 0), 1, 1, 1, 0, "Shop_FloorCost"},
        {&Goods(2, 0), 1, 1, 1, 0, "Shop_WallCost"},
        {&Goods(3, 0), 1, 0, 0, 1, "Shop_FloorCost"},
        {&Goods(-1, 1), 0, 0, 0, 0, "Shop_FloorCost"},
    };
    // Each case raises both flags again, since the new goods are taken only in a frame with the
    // flag up. The ticket row expects all four panels hidden, while the floor kind swaps the size
    // and mark panels for its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.goods->kind));
        View().currentGoods = c.goods;
        Raise({kShopFlagGoods, kShopFlagList});
        EXPECT_FLOAT_EQ(Of(2000).alpha, c.all);
        EXPECT_FLOAT_EQ(Of(2001).alpha, c.size);
        EXPECT_FLOAT_EQ(Of(2002).alpha, c.marks);
        EXPECT_FLOAT_EQ(Of(2003).alpha, c.floorKind);
        EXPECT_STREQ(Of(2100).texts[0].text, c.cost);
    }
    // The view still points at the last case, the ticket, so the caption differs from the
    // Shop_bought expected for the floor piece above.
    EXPECT_STREQ(Of(213).texts[0].text, "Shop_possession");
    // A wall piece's size is its width alone.
    View().currentGoods = &Goods(2, 0);
    Raise({kShopFlagGoods});
    EXPECT_STREQ(Of(210).texts[0].text, "Common_Numeric_Value");
    EXPECT_EQ(ValuesOf(210).number, Goods(2, 0).width);
}

// The amount is money minus price times quantity: 5000 - 6 * 800 = 200 is still affordable, while
// 5000 - 7 * 800 = -600 is shown as 600 without a sign, so the colour alone tells that the money
// is short. Kind 503 keeps showing the money before the purchase.
TEST_F(ShopBodyTest, TheAmountAfterPurchaseTurnsRedWhenTheMoneyIsShort)
{
    View().currentGoods = &Goods(2, 0);   // 800 each, money 5000
    const struct {
        int16_t quantity;
        uint32_t colour;
        const char* shown;
    } cases[] = {{1, Body::kAffordableColour, "4,200"}, {6, Body::kAffordableColour, "200"},
                 {7, Body::kShortColour, "600"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        View().quantity = c.quantity;
        Raise({kShopFlagQuantity});
        EXPECT_EQ(ValuesOf(502).colour, c.colour);
        EXPECT_STREQ(ValuesOf(502).strings[0], c.shown);
        EXPECT_STREQ(ValuesOf(503).strings[0], "5,000");
    }
    // A refresh takes the figures without the flag.
    View().quantity = 2;
    // With no flag up, the new figure can only come from the command: 5000 - 2 * 800 = 3400.
    // ExecCommand works on the body's current object, so that is set first.
    View().changeFlags = 0;
    GetShopBody().current = &Of(502);
    const int32_t none[7] = {};
    EXPECT_EQ(GetShopBody().ExecCommand(10294, none), 1);
    EXPECT_STREQ(ValuesOf(502).strings[0], "3,400");
}

TEST_F(ShopBodyTest, TheCategoryTabsLightAndGoOut)
{
    Obj& first = Of(300);
    Obj& second = Of(301);
    // Shown from the top menu: the tab of the category on show plays script 5.
    View().listEvent = kShopListFromMenu;
    Raise({kShopFlagList});
    EXPECT_EQ(first.lastStartedSlot, 5);
    EXPECT_EQ(first.latchWords[0], 1);
    EXPECT_EQ(second.lastStartedSlot, -1);
    // Into the furniture list (decide, then the menu's wait).
    services.pressed = {GAME_CShopCtr::kKeyDecide};
    shop.Update();
    // The key is released before the waiting updates, otherwise decide would count as pressed
    // again in each of them.
    services.pressed.clear();
    for (int32_t i = 0; i < 13; ++i)
        shop.Update();
    ASSERT_EQ(shop.GetTopStateId(), kShopStateItemList);
    // On the list the tab on show plays 0 the first time it lights, 4 when already lit; a
    // lit tab not on show goes out with 3.
    View().listEvent = 0;
    // The latch word records whether a tab is lit. Setting them by hand, first out and second lit,
    // makes one frame cover both the lighting and the going out.
    first.latchWords[0] = 0;
    second.latchWords[0] = 1;
    Raise({kShopFlagList});
    EXPECT_EQ(first.lastStartedSlot, 0);
    EXPECT_EQ(second.lastStartedSlot, 3);
    EXPECT_EQ(second.latchWords[0], 0);
    // Set back to -1 so that a script started by the second raise would show. The first tab's
    // latch is 1 by now, hence slot 4 and not 0.
    second.lastStartedSlot = -1;
    Raise({kShopFlagList});
    EXPECT_EQ(first.lastStartedSlot, 4);
    EXPECT_EQ(second.lastStartedSlot, -1) << "not lit and not on show: nothing";
}

TEST_F(ShopBodyTest, TheClassCommandsSetColourLayerAndKeyIcon)
{
    Obj* o = GAME_CETCManager::GetInstance().CreateObjectByName("Commands", 0, 0);
    ASSERT_NE(o, nullptr);
    // A marker value put in before the first update, which is when the script's three commands
    // run.
    o->paramWords[1] = 77;
    GAME_CETCManager::GetInstance().UpdateObjects(0);
    ASSERT_NE(GetShopBody().FindValues(o->id), nullptr);
    EXPECT_EQ(GetShopBody().FindValues(o->id)->colour, 0xFF123456u);
    EXPECT_EQ(o->renderLayer, 141);
    EXPECT_EQ(o->paramWords[1], 77) << "a key other than 15 or 16 leaves script value 1";
    GetShopBody().current = o;
    // The key is the second argument. This one is among the keys that do change script value 1, so
    // the marker must be gone.
    const int32_t back[7] = {0, GAME_CShopCtr::kKeyCategoryBack};
    EXPECT_EQ(GetShopBody().ExecCommand(10296, back), 1);
    EXPECT_NE(o->paramWords[1], 77);
    const int32_t unknown[7] = {};
    EXPECT_EQ(GetShopBody().ExecCommand(10299, unknown), 0);
}

} // namespace
