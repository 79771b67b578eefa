// The shop's controller on a made-up catalogue, driven by keys frame by frame: the goods it
// builds, its stack of states from the top menu through the lists, the quantity popup and
// the notices back to the list, and what a purchase writes into the save record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/ClubRoom/ClubRoomMasterData.h"
#include "TZSrc/ClubRoom/GAME_CShopCtr.h"
#include "TZSrc/ClubRoom/ShopGoods.h"
#include "TZSrc/ClubRoom/ShopServices.h"
#include "TZSrc/ClubRoom/game_ShopItemElement.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Tutorial/TutorialTestSupport.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_UserResource.h"
#include "content/ClubRoomContent.h"

namespace {

using Shop = GAME_CShopCtr;

// Keys held by the test; a key is triggered on the frame it goes down and repeats every
// frame from its sixth frame held.
class FakeShopServices final : public IShopServices {
public:
    bool IsKeyTrigger(int32_t key) override { return held.count(key) != 0 && before.count(key) == 0; }
    bool IsKeyRepeat(int32_t key) override
    {
        const auto it = heldFrames.find(key);
        return IsKeyTrigger(key) || (it != heldFrames.end() && it->second >= 6);
    }
    bool IsKeyPress(int32_t key) override { return held.count(key) != 0; }
    void PlaySe(const char* wave) override { sounds.push_back(wave); }
    bool IsFadeFinished() override { return fadeFinished; }
    int64_t Now() override { return now; }
    void OpenNotice(int32_t n, const char* messageId, const char* insertedText, int32_t number) override
    {
        notices.push_back(std::string(messageId) + "|" + (insertedText ? insertedText : "") + "|" +
                          std::to_string(number));
        showing[n & 1] = true;
    }
    void UpdateNotice(int32_t) override {}
    bool IsNoticeShowing(int32_t n) override { return showing[n & 1]; }
    void ReleaseNotices() override { showing[0] = showing[1] = false; }

    // The frame's end: what was held is the next frame's before.
    void EndFrame()
    {
        before = held;
        for (const int32_t k : held)
            ++heldFrames[k];
        for (auto it = heldFrames.begin(); it != heldFrames.end();)
            it = held.count(it->first) ? std::next(it) : heldFrames.erase(it);
    }

    std::set<int32_t> held, before;
    std::map<int32_t, int32_t> heldFrames;
    std::vector<std::string> sounds, notices;
    bool showing[2] = {false, false};
    bool fadeFinished = true;
    int64_t now = 1700000000;
};

FakeShopServices* g_fake = nullptr;

bool ListTrigger(int32_t, int32_t key, const char*) { return g_fake->IsKeyTrigger(key); }
bool ListRepeat(int32_t, int32_t key, const char*) { return g_fake->IsKeyRepeat(key); }
bool ListRelease(int32_t, int32_t, const char*) { return false; }
void ListSound() {}
const Scene::Common::UI::ElementListInput kListInput = {&ListTrigger, &ListRepeat, &ListRelease, &ListSound};

content_tools::CatalogueSourceItem Item(int32_t category, uint16_t id, uint32_t price, uint32_t shop, uint16_t order,
                                        uint32_t possession, uint32_t maximum = 0, int32_t reactionKey = 0)
{
    content_tools::CatalogueSourceItem s;
    s.category = category;
    s.item.id = id;
    s.item.price = price;
    s.item.shopFlag = shop;
    s.item.orderKey = order;
    s.item.possessionIndex = possession;
    s.item.maxCount = maximum;
    s.item.sizeType = 2;
    s.item.reactionKey = reactionKey;
    s.item.displayCategory = 10;
    s.name = "CR_Name_" + std::to_string(category) + "_" + std::to_string(id);
    return s;
}

class ShopControllerTest : public tutorialtest::TutorialTest {
protected:
    void SetUp() override
    {
        tutorialtest::TutorialTest::SetUp();
        m_record = std::make_unique<SystemData>(*CSaveDataManager::GetInstance()->GetSystemData());
        ClubRoomMasterData::GetInstance().ResetForTests();
        g_fake = &fake;
        SetShopServices(&fake);
        Scene::Common::UI::SetElementListInput(&kListInput);
        Record().flagWord |= Shop::kTutorialFlag;
        Record().pointRecord = SavePointRecord{};
        Record().pointRecord.points = 100000;
        std::fill(std::begin(Record().collectionCounts), std::end(Record().collectionCounts), 0);
        std::fill(std::begin(Record().collectionTimes), std::end(Record().collectionTimes), 0);
    }
    void TearDown() override
    {
        shop.Release();
        Scene::Common::UI::SetElementListInput(nullptr);
        SetShopServices(nullptr);
        g_fake = nullptr;
        ClubRoomMasterData::GetInstance().ResetForTests();
        *CSaveDataManager::GetInstance()->GetSystemData() = *m_record;
        tutorialtest::TutorialTest::TearDown();
    }
    static SystemData& Record() { return *CSaveDataManager::GetInstance()->GetSystemData(); }

    // Category 0: a table of odd items (positions 0..5); category 1 two plain items; the
    // rest empty.
    static std::vector<content_tools::CatalogueSourceItem> DefaultItems()
    {
        return {
            Item(0, 30, 1000, 1, 40, 1),        // 0: offered, sorted last
            Item(0, 31, 0, 1, 5, 2),            // 1: price 0, not offered
            Item(0, 32, 500, 0, 6, 3),          // 2: shop flag 0, not offered
            Item(0, 33, 300, 1, 10, 4, 2, 3),   // 3: maximum 2, reaction key 3
            Item(0, 34, 700, 1, 20, 5, 1),      // 4: maximum 1
            Item(0, 35, 250, 1, 30, 6),         // 5: maximum 0 = 99
            Item(1, 1, 400, 1, 1, 7),
            Item(1, 2, 600, 1, 2, 8),
            Item(5, 7, 900, 1, 1, 9),
        };
    }
    void LoadCatalogue(const std::vector<content_tools::CatalogueSourceItem>& items)
    {
        const std::vector<uint8_t> bytes = content_tools::WriteMyRoomCatalogue(items);
        std::string why;
        ASSERT_TRUE(ClubRoomMasterData::GetInstance().LoadCatalogueBytes(bytes.data(), bytes.size(), &why)) << why;
    }
    void Start(const std::vector<content_tools::CatalogueSourceItem>& items = DefaultItems())
    {
        LoadCatalogue(items);
        shop.Initialize();
    }
    void Frame()
    {
        finished = shop.Update();
        fake.EndFrame();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // One press: down for a frame, then up for a frame.
    void Press(int32_t key)
    {
        fake.held.insert(key);
        Frame();
        fake.held.erase(key);
        Frame();
    }
    // Runs until the top state is `id` (at most `limit` frames); the frames it took.
    int32_t RunUntilTop(int32_t id, int32_t limit = 120)
    {
        for (int32_t n = 0; n < limit; ++n) {
            if (shop.GetTopStateId() == id)
                return n;
            Frame();
        }
        ADD_FAILURE() << "the top state stayed " << shop.GetTopStateId() << ", not " << id;
        return -1;
    }
    const ShopViewState& View() const { return *shop.GetViewState(); }
    const ShopGoods* Current() const { return View().currentGoods; }
    bool Played(const char* wave) const
    {
        return std::find(fake.sounds.begin(), fake.sounds.end(), wave) != fake.sounds.end();
    }
    std::string Spoken() { return shop.GetFooter()->GetGuideCharacter().GetTextId(); }
    // From the top menu into the furniture list and onto the goods of `row`.
    void OpenFurnitureRow(int32_t row)
    {
        Press(Shop::kKeyDecide);
        ASSERT_GE(RunUntilTop(kShopStateItemList), 0);
        for (int32_t i = 0; i < row; ++i)
            Press(Shop::kKeyDown);
    }
    // Decide on the row and wait for the quantity popup.
    void OpenPopup()
    {
        Press(Shop::kKeyDecide);
        ASSERT_GE(RunUntilTop(kShopStateBuyPopup), 0);
    }
    // Left and right go through the held action, which steps once its interval has passed
    // since its last step: the press comes after a pause.
    void PressSide(int32_t key)
    {
        Frames(6);
        Press(key);
    }
    // In the popup: down to the button row (the back button), right to the buy button,
    // decide, and on to the purchase notice.
    void BuyInPopup()
    {
        Press(Shop::kKeyDown);
        PressSide(Shop::kKeyRight);
        Press(Shop::kKeyDecide);
        ASSERT_GE(RunUntilTop(kShopStateBuyConfirm), 0);
        Frame();
    }
    // The same, and the purchase notice closed.
    void BuyAndClose()
    {
        BuyInPopup();
        fake.showing[0] = false;
        Frame();
    }

    FakeShopServices fake;
    Shop shop;
    bool finished = false;

private:
    std::unique_ptr<SystemData> m_record;
};

// ---- Goods ------------------------------------------------------------------------------------

TEST_F(ShopControllerTest, FurnitureGoodsSkipUnofferedItemsButCountThemAndSortByKey)
{
    Record().collectionCounts[4] = 5;   // item 3 (maximum 2) owned five times
    Start();
    const std::vector<ShopGoods>& goods = *shop.GetGoods(0);
    struct Row {
        uint16_t index;
        uint32_t price;
        int16_t remaining, stock;
        uint16_t maximum, owned;
    } const want[] = {
        {3, 300, -3, 0, 2, 5},   // owned above the maximum: sold out, remaining negative
        {4, 700, 1, 1, 1, 0},
        {5, 250, 99, 99, 99, 0}, // maximum 0 counts as 99
        {0, 1000, 99, 99, 99, 0},
    };
    ASSERT_EQ(goods.size(), std::size(want));
    for (size_t i = 0; i < goods.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(goods[i].index, want[i].index);
        EXPECT_EQ(goods[i].indexCopy, want[i].index);
        EXPECT_EQ(goods[i].unitPrice, want[i].price);
        EXPECT_EQ(goods[i].remaining, want[i].remaining);
        EXPECT_EQ(goods[i].stock, want[i].stock);
        EXPECT_EQ(goods[i].maximum, want[i].maximum);
        EXPECT_EQ(goods[i].owned, want[i].owned);
        EXPECT_EQ(goods[i].kind, kShopKindFloor);
    }
    EXPECT_STREQ(goods[0].image, "FURNITURE_F_033_000.hip");
    EXPECT_STREQ(goods[0].flavour, "Shop_flavor_furniture_003");
    EXPECT_STREQ(goods[0].name, "CR_Name_0_33");
    EXPECT_EQ(shop.GetGoods(1)->front().kind, kShopKindFloor2);
    // The backgrounds take the short picture name with the number + 100.
    ASSERT_EQ(shop.GetGoods(5)->size(), 1u);
    EXPECT_STREQ(shop.GetGoods(5)->front().image, "FURNITURE_B_107.hip");
    EXPECT_EQ(shop.GetGoods(5)->front().kind, kShopKindBackground);
    EXPECT_TRUE(shop.GetGoods(2)->empty());
}

TEST_F(ShopControllerTest, TicketStockFollowsTheTicketsBought)
{
    struct Case {
        uint8_t scoutBought, roomBought, scoutHeld, roomHeld;
        int16_t scoutStock, roomStock;
    } const cases[] = {{0, 0, 0, 0, 25, 4}, {25, 4, 0, 0, 0, 0}, {24, 3, 7, 2, 1, 1}, {30, 9, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.scoutBought));
        Record().pointRecord.stockA = c.scoutBought;
        Record().pointRecord.stockB = c.roomBought;
        Record().pointRecord.smallTotal = c.scoutHeld;
        Record().pointRecord.spare = c.roomHeld;
        Start();
        const std::vector<ShopGoods>& tickets = *shop.GetGoods(-1);
        ASSERT_EQ(tickets.size(), 2u);
        EXPECT_STREQ(tickets[0].name, "Shop_Item_ticket_02");
        EXPECT_EQ(tickets[0].unitPrice, 20000u);
        EXPECT_EQ(tickets[1].unitPrice, 40000u);
        EXPECT_EQ(tickets[0].stock, c.scoutStock);
        EXPECT_EQ(tickets[1].stock, c.roomStock);
        EXPECT_EQ(tickets[0].owned, c.scoutHeld);
        EXPECT_EQ(tickets[1].owned, c.roomHeld);
        EXPECT_EQ(tickets[1].kind, kShopKindTicket);
        shop.Release();
    }
}

// ---- Stack roads ----------------------------------------------------------------------------

TEST_F(ShopControllerTest, APurchaseRunsThroughTheWaitsPopupAndNoticeBackToTheList)
{
    Start();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateMenu);
    EXPECT_EQ(shop.GetNextSceneId(), Shop::kSceneMainMenu);
    Frame();
    EXPECT_EQ(Spoken(), "GC_Shop_Default");
    fake.held.insert(Shop::kKeyDecide);
    Frame();
    fake.held.clear();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateMenuWait);
    EXPECT_TRUE(Played("se000.wav"));
    EXPECT_EQ(RunUntilTop(kShopStateItemList), 13);   // the 13th wait frame pops it
    EXPECT_EQ(shop.GetStackDepth(), 2);
    Frame();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->index, 3);   // the first by order key
    Press(Shop::kKeyDown);
    EXPECT_EQ(Current()->index, 4);
    fake.held.insert(Shop::kKeyDecide);
    Frame();
    fake.held.clear();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateWait);
    EXPECT_EQ(RunUntilTop(kShopStateBuyPopup), 15);
    EXPECT_TRUE(Played("se004.wav"));
    EXPECT_EQ(View().quantity, 1);
    EXPECT_EQ(View().popupFocus, 0);
    Press(Shop::kKeyDecide);   // decide on the quantity row goes to the buy button
    EXPECT_EQ(View().popupFocus, 2);
    fake.held.insert(Shop::kKeyDecide);
    Frame();
    fake.held.clear();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateBuyAnime);
    EXPECT_EQ(RunUntilTop(kShopStateWait), 13);
    EXPECT_EQ(RunUntilTop(kShopStateBuyConfirm), 7);
    EXPECT_EQ(shop.GetStackDepth(), 4);
    Frames(3);
    ASSERT_EQ(fake.notices.size(), 1u);
    EXPECT_EQ(fake.notices[0], "Shop_purchase_pop|CR_Name_0_34|1");
    EXPECT_EQ(shop.GetTopStateId(), kShopStateBuyConfirm);   // waits for the notice
    fake.showing[0] = false;
    Frame();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateItemList);
    EXPECT_EQ(shop.GetStackDepth(), 2);
    EXPECT_EQ(Record().pointRecord.points, 100000u - 700u);
    EXPECT_EQ(View().money, 100000 - 700);
    EXPECT_EQ(Record().collectionCounts[5], 1);
    EXPECT_EQ(Record().collectionTimes[5], fake.now);
    // The last unit: the row is sold out at once and a decide on it is refused.
    EXPECT_EQ(Current()->stock, 0);
    auto* row = static_cast<game_ShopItemElement*>(shop.GetList()->GetCurrentElement());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->soldOut, 1);
    fake.sounds.clear();
    Press(Shop::kKeyDecide);
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"se008.wav"});
    EXPECT_EQ(shop.GetTopStateId(), kShopStateItemList);
    // Cancel to the menu, cancel out of the shop.
    Press(Shop::kKeyCancel);
    EXPECT_EQ(shop.GetTopStateId(), kShopStateMenu);
    Press(Shop::kKeyCancel);
    EXPECT_TRUE(finished);
    EXPECT_EQ(shop.GetTopStateId(), 0);
}

TEST_F(ShopControllerTest, BackAndCancelInThePopupLeaveEverythingAsItWas)
{
    for (const int32_t way : {0, 1}) {
        SCOPED_TRACE(way);
        Start();
        OpenFurnitureRow(2);
        OpenPopup();
        if (way == 0) {
            Press(Shop::kKeyCancel);
            EXPECT_TRUE(Played("se001.wav"));
        } else {
            Press(Shop::kKeyDown);     // button row: the back button (button 0)
            EXPECT_EQ(View().popupFocus, 1);
            Press(Shop::kKeyDecide);
        }
        EXPECT_EQ(shop.GetTopStateId(), kShopStateBuyAnime);
        ASSERT_GE(RunUntilTop(kShopStateItemList, 40), 0);
        EXPECT_EQ(shop.GetStackDepth(), 2);
        EXPECT_TRUE(fake.notices.empty());
        EXPECT_EQ(Record().pointRecord.points, 100000u);
        shop.Release();
        fake.sounds.clear();
    }
}

TEST_F(ShopControllerTest, OpenedFromTheClubRoomStartsOnTheListAndLeavesForTheClubRoom)
{
    shop.SetOpenedFromClubRoom();
    Start();
    EXPECT_EQ(shop.GetNextSceneId(), Shop::kSceneClubRoom);
    EXPECT_EQ(shop.GetTopStateId(), kShopStateItemList);
    EXPECT_EQ(View().listEvent, kShopListDirect);
    EXPECT_EQ(View().eventCode, kShopEventDirect);
    Frame();
    Press(Shop::kKeyCancel);
    EXPECT_EQ(shop.GetTopStateId(), kShopStateMenu);
    Press(Shop::kKeyCancel);
    EXPECT_TRUE(finished);
    EXPECT_EQ(shop.GetNextSceneId(), Shop::kSceneClubRoom);
}

TEST_F(ShopControllerTest, OpenedForTicketsStartsOnTheRoomTicket)
{
    shop.SetOpenedForTickets();
    Start();
    EXPECT_TRUE(shop.IsOpenedFromClubRoom());
    EXPECT_EQ(shop.GetTopStateId(), kShopStateTicketList);
    EXPECT_EQ(View().listMode, 1);
    EXPECT_EQ(View().menuEntry, 1);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->index, 1);
    EXPECT_STREQ(Current()->name, "Shop_Item_ticket_03");
}

TEST_F(ShopControllerTest, TheTutorialComesFirstAndTheGreetingAfterIt)
{
    Record().flagWord &= ~Shop::kTutorialFlag;
    Start();
    EXPECT_EQ(shop.GetTopStateId(), kShopStateTutorial);
    Frame();
    EXPECT_NE(Spoken(), "GC_Shop_Default");
    // Its archives are not there: it closes by itself.
    ASSERT_GE(RunUntilTop(kShopStateMenu, 200), 1);
    Frame();
    EXPECT_EQ(Spoken(), "GC_Shop_Default");
}

TEST_F(ShopControllerTest, MenuEntriesAndCategoriesWrapOnFreshPressesOnly)
{
    Start();
    Frame();
    // Menu: holding down stops at the second entry, a fresh press goes round.
    fake.held.insert(Shop::kKeyDown);
    Frames(20);
    fake.held.clear();
    Frame();
    EXPECT_EQ(View().menuEntry, 1);
    EXPECT_EQ(View().listMode, 1);
    Press(Shop::kKeyDown);
    EXPECT_EQ(View().menuEntry, 0);
    // Categories: holding back stops at 0; a fresh press goes to 5, holding on stops there.
    Press(Shop::kKeyDecide);
    ASSERT_GE(RunUntilTop(kShopStateItemList), 0);
    Press(Shop::kKeyCategoryBack);   // a fresh press at 0 goes round to 5
    EXPECT_EQ(shop.GetCategoryIndex(), 5);
    fake.held.insert(Shop::kKeyCategoryNext);
    Frame();
    EXPECT_EQ(shop.GetCategoryIndex(), 0);   // fresh at 5: round to 0
    Frames(30);
    fake.held.clear();
    Frame();
    EXPECT_EQ(shop.GetCategoryIndex(), 5);   // held on: a step each repeat, stopping at the end
    // An empty category: no goods, decide refused.
    Press(Shop::kKeyCategoryBack);
    Press(Shop::kKeyCategoryBack);
    Press(Shop::kKeyCategoryBack);
    EXPECT_EQ(shop.GetCategoryIndex(), 2);
    EXPECT_EQ(Current(), nullptr);
    fake.sounds.clear();
    Press(Shop::kKeyDecide);
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"se008.wav"});
    EXPECT_EQ(shop.GetTopStateId(), kShopStateItemList);
}

TEST_F(ShopControllerTest, TheHeldIntervalShrinksFromFiveFramesToNone)
{
    const struct {
        int32_t frames, interval;
    } cases[] = {{0, 5}, {36, 4}, {60, 2}, {66, 1}, {72, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShopHeldInterval(c.frames), c.interval) << c.frames;
}

// Held right in the quantity popup: after 1.2 s a step every other frame; released and pressed
// afresh, the hold starts over (a step at once, the next after the five-frame interval).
TEST_F(ShopControllerTest, AFreshPressRestartsTheHeldSteps)
{
    Start();
    OpenFurnitureRow(2);
    ASSERT_EQ(Current()->index, 5);   // maximum 99, 250 each: the limits are far off
    OpenPopup();
    Frames(6);
    fake.held.insert(Shop::kKeyRight);
    Frames(80);
    const int32_t afterTheHold = View().quantity;
    Frames(14);
    EXPECT_EQ(View().quantity, afterTheHold + 7);
    fake.held.clear();
    Frames(10);
    const int32_t beforeThePress = View().quantity;
    EXPECT_EQ(beforeThePress, afterTheHold + 7);
    fake.held.insert(Shop::kKeyRight);
    Frame();
    EXPECT_EQ(View().quantity, beforeThePress + 1);
    Frames(13);
    EXPECT_EQ(View().quantity, beforeThePress + 2);
    fake.held.clear();
}

TEST_F(ShopControllerTest, QuantityStopsAtTheAffordableAmountUntilAFreshPress)
{
    Record().pointRecord.points = 1000;   // item 5 costs 250: four affordable
    Start();
    OpenFurnitureRow(2);
    ASSERT_EQ(Current()->index, 5);
    OpenPopup();
    Frames(6);
    fake.held.insert(Shop::kKeyRight);
    Frames(120);
    fake.held.clear();
    Frame();
    EXPECT_EQ(View().quantity, 4);
    // A fresh press passes the limit.
    Press(Shop::kKeyRight);
    EXPECT_EQ(View().quantity, 5);
    EXPECT_FALSE(shop.CanBuy());
    EXPECT_EQ(shop.GetAmountAfterPurchase(), 1000 - 5 * 250);
    Press(Shop::kKeyDown);
    PressSide(Shop::kKeyRight);
    EXPECT_EQ(View().popupFocus, 2);
    fake.sounds.clear();
    Press(Shop::kKeyDecide);
    EXPECT_EQ(fake.sounds, std::vector<std::string>{"se008.wav"});
    EXPECT_EQ(shop.GetTopStateId(), kShopStateBuyPopup);
    // Back on the quantity row, never below 1.
    Press(Shop::kKeyUp);
    EXPECT_EQ(View().popupFocus, 0);
    for (int32_t i = 0; i < 8; ++i)
        PressSide(Shop::kKeyLeft);
    EXPECT_EQ(View().quantity, 1);
}

TEST_F(ShopControllerTest, TheFirstObtainTimeIsKeptOnLaterPurchases)
{
    Start();
    OpenFurnitureRow(3);
    ASSERT_EQ(Current()->index, 0);
    OpenPopup();
    BuyAndClose();
    EXPECT_EQ(Record().collectionTimes[1], fake.now);
    const int64_t first = fake.now;
    fake.now += 1000;
    OpenPopup();
    BuyAndClose();
    EXPECT_EQ(Record().collectionCounts[1], 2);
    EXPECT_EQ(Record().collectionTimes[1], first);
    EXPECT_EQ(Record().pointRecord.points, 100000u - 2000u);
}

TEST_F(ShopControllerTest, TicketsGoIntoTheRecordAndSellOutAfterTheLimit)
{
    Record().pointRecord.stockB = 3;   // one room ticket left
    shop.SetOpenedForTickets();
    Start();
    Frame();
    ASSERT_EQ(Current()->index, 1);
    OpenPopup();
    PressSide(Shop::kKeyRight);   // the stock is 1: the quantity stays 1
    EXPECT_EQ(View().quantity, 1);
    BuyAndClose();
    EXPECT_EQ(Record().pointRecord.stockB, 4);
    EXPECT_EQ(Record().pointRecord.spare, 1);
    EXPECT_EQ(Record().pointRecord.points, 100000u - 40000u);
    EXPECT_EQ(Current()->stock, 0);
    EXPECT_EQ(shop.GetResource()->Unit(3).Number().GetText(), std::string("1"));
}

TEST_F(ShopControllerTest, TheSurvivalNoticeFollowsTheFirstPurchaseOfGoods181Once)
{
    std::vector<content_tools::CatalogueSourceItem> items;
    for (uint16_t m = 0; m < 182; ++m)
        items.push_back(Item(1, uint16_t(m + 1), m == 181 ? 100 : 0, 1, m, 100 + m));
    Start(items);
    Press(Shop::kKeyDecide);
    ASSERT_GE(RunUntilTop(kShopStateItemList), 0);
    Press(Shop::kKeyCategoryNext);
    ASSERT_EQ(shop.GetCategoryIndex(), 1);
    ASSERT_NE(Current(), nullptr);
    ASSERT_EQ(Current()->index, 181);
    for (int32_t round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        fake.notices.clear();
        OpenPopup();
        BuyInPopup();
        fake.showing[0] = false;
        Frame();
        if (round == 0) {
            EXPECT_EQ(shop.GetTopStateId(), kShopStateBuyService);
            ASSERT_EQ(fake.notices.size(), 2u);
            EXPECT_EQ(fake.notices[1], "Shop_DUNEXunlock||0");
            fake.showing[1] = false;
            Frame();
        }
        EXPECT_EQ(shop.GetTopStateId(), kShopStateItemList);
        EXPECT_EQ(fake.notices.size(), round == 0 ? 2u : 1u);
        EXPECT_EQ(Record().collectionCounts[100 + 181], round + 1);
    }
}

TEST_F(ShopControllerTest, AmountsAreWorkedOutInSixtyFourBits)
{
    std::vector<content_tools::CatalogueSourceItem> items = {Item(0, 40, 3000000000u, 1, 1, 1)};
    Record().pointRecord.points = 9000000000ull;
    Start(items);
    OpenFurnitureRow(0);
    OpenPopup();
    PressSide(Shop::kKeyRight);
    PressSide(Shop::kKeyRight);
    EXPECT_EQ(View().quantity, 3);
    EXPECT_EQ(shop.GetAmountAfterPurchase(), 0);
    EXPECT_TRUE(shop.CanBuy());
    PressSide(Shop::kKeyRight);   // beyond what the money covers, by a fresh press
    EXPECT_EQ(shop.GetAmountAfterPurchase(), -3000000000ll);
    EXPECT_FALSE(shop.CanBuy());
}

TEST_F(ShopControllerTest, ARefusedTicketAddTakesNoMoney)
{
    shop.SetOpenedForTickets();
    Start();
    Frame();
    OpenPopup();
    BuyInPopup();
    // While the notice is up the record reaches its limit elsewhere: the add refuses.
    Record().pointRecord.stockB = 4;
    fake.showing[0] = false;
    Frame();
    EXPECT_EQ(Record().pointRecord.points, 100000u);
    EXPECT_EQ(Record().pointRecord.spare, 0);
    EXPECT_EQ(View().money, 100000);
    EXPECT_EQ(Current()->owned, 0);
    EXPECT_TRUE(Played("se008.wav"));
    EXPECT_EQ(shop.GetTopStateId(), kShopStateTicketList);
}

TEST_F(ShopControllerTest, RowsNameOffsetByLanguageGroup)
{
    const struct {
        int32_t group;
        float offset;
    } cases[] = {{0, 0.0f}, {1, 0.0f}, {3, 0.0f}, {4, 2.0f}, {5, 0.0f}, {-1, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(game_ShopItemElement::NameOffset(c.group), c.offset) << c.group;
}

} // namespace
