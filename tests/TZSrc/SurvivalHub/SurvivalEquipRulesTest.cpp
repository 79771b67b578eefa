// The rules under the equipment screen: narrowing and sorting the owned items, the loadout's
// sums and merged techniques, the technique previews, the automatic equipment and the
// experience the rank popup shows as still needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalEquipLoadout.h"
#include "TZSrc/SurvivalHub/SurvivalEquipPreview.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace equip_rules_test {

using Items = OwnedEquipmentList::Items;

// Builds small equipment tables from JSON text and items by hand, then checks the rules under the
// equipment screen without a hub visit or a save. The tables reach the items and the loadouts as
// plain pointers, and the lists and loadouts work on pointers to the items, so each test keeps
// both in locals that outlive what uses them. Results come back as serials or ability lists in
// their order, so one comparison covers content and order together. Loadout changes are also
// observed through a callback that keeps the last report and counts the calls.
std::string TechniqueRow(int32_t id, int32_t max)
{
    // Only the id, the name and the cap vary; the per-level fields are the same for each row, so
    // no test can tell techniques apart by them.
    return "{\"technique_id\":" + std::to_string(id) + ",\"name_text_id\":\"TECH_" + std::to_string(id) +
           "\",\"desc_text_id\":\"d\",\"icon_image_name\":\"i\",\"lv1\":1,\"lv2\":2,\"lv3\":3,\"lv4\":4,\"lv5\":5,"
           "\"lv6\":6,\"max_lv\":" +
           std::to_string(max) + "}";
}

// Techniques 1-12 (technique 2 tops at 5, 6 at 6, the others at 9; 40 has no row), a power-up
// row of +5 for level 1 of rarity 0, and ranks 1, 2 and 1000.
struct Tables {
    // Items and loadouts are handed the address of this member, so a Tables is declared before
    // them and must not be moved while they are in use.
    game_EquipmentData data;
    Tables()
    {
        std::string techniques = "[";
        for (int32_t id = 1; id <= 12; ++id)
            techniques += (id > 1 ? "," : "") + TechniqueRow(id, id == 2 ? 5 : id == 6 ? 6 : 9);
        techniques += "]";
        const char* enhance = R"([{"enhance_count":1,"rarity":0,"enhance_status":5,"requiring_mile":0,
                                   "selling_mile":0,"selling_tp":0}])";
        // Ranks 3 to 999 have no row, which gives the experience test a next rank that cannot be
        // found.
        const char* ranks = R"([{"rank":1,"req_exp":0,"speed":0,"stamina":0,"power":0,"guts":0},
                                {"rank":2,"req_exp":500,"speed":0,"stamina":0,"power":0,"guts":0},
                                {"rank":1000,"req_exp":90000000,"speed":0,"stamina":0,"power":0,"guts":0}])";
        // The arguments are the parameter, technique, assignment, enhance and rank texts in that
        // order; the first and third are null because these tests set item values directly.
        data.Load(nullptr, techniques.c_str(), nullptr, enhance, ranks);
    }
};

// Makes an item from technique pairs (id, level) and stats in the order speed, stamina, power,
// guts. Pairs beyond the third are dropped, as an item has three slots, and slots without a pair
// keep the struct's defaults. The tables are kept as a pointer and may be null; tests that expect
// a power-up on the item's own stats pass them.
Survival_Equipment Item(uint32_t serial, uint8_t part, std::vector<std::pair<uint8_t, uint8_t>> techniques = {},
                        std::array<uint16_t, 4> stats = {0, 0, 0, 0}, const game_EquipmentData* tables = nullptr)
{
    Survival_Equipment item;
    item.serial = serial;
    item.part = part;
    for (size_t s = 0; s < techniques.size() && s < 3; ++s) {
        item.techniques[s] = techniques[s].first;
        item.techniqueLevels[s] = techniques[s].second;
    }
    item.speed = stats[0], item.stamina = stats[1], item.power = stats[2], item.guts = stats[3];
    item.tables = tables;
    return item;
}

// Dereferences each pointer without a check, so the list must hold no nulls.
std::vector<uint32_t> Serials(const Items& items)
{
    std::vector<uint32_t> serials;
    for (const Survival_Equipment* item : items)
        serials.push_back(item->serial);
    return serials;
}

// Gives a braced list a type and wraps it in parentheses, since the preprocessor would split a
// bare braced list at its commas inside EXPECT_EQ.
std::vector<AbilityData> Abilities(std::initializer_list<AbilityData> list) { return list; }

TEST(EquipmentSortFilter, NarrowingByRarityAndTechnique)
{
    // Item 5 carries technique 21 as well but stays out of part0: Filter works on a list already
    // narrowed to one part and does not look for further items.
    std::vector<Survival_Equipment> store = {Item(1, 0, {{6, 1}, {11, 1}}), Item(2, 0, {{1, 1}, {2, 1}, {21, 1}}),
                                             Item(3, 0, {{10, 2}}), Item(4, 0), Item(5, 1, {{21, 1}})};
    store[0].rarity = 1, store[1].rarity = 3, store[2].rarity = 1, store[3].rarity = 0;
    Items part0;
    for (size_t i = 0; i < 4; ++i)
        part0.push_back(&store[i]);
    struct Case {
        std::vector<EQ_RARITY> rarities;
        std::vector<EQ_ABILITY> abilities;
        std::vector<uint32_t> passed;
    };
    // A filter rarity is one above the stored field, so {2} passes items 1 and 3, whose rarity is
    // 1. An empty list narrows nothing, the values within one list are alternatives, and both
    // lists must pass: with {2, 4} and {21}, items 1, 2 and 3 pass on rarity and only item 2 has
    // the technique.
    const Case cases[] = {
        {{}, {}, {1, 2, 3, 4}},
        {{2}, {}, {1, 3}},
        {{}, {10, 21}, {2, 3}},  // 21 in the third slot passes; 6, 11 and an empty slot do not
        {{2, 4}, {21}, {2}},
        {{1}, {0}, {4}},  // an empty slot holds technique 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Serials(OwnedEquipmentList::Filter(part0, c.rarities, c.abilities)), c.passed);
    EXPECT_TRUE(OwnedEquipmentList::Filter({}, {2}, {}).empty());
}

TEST(EquipmentSortFilter, EveryKeyAndOrder)
{
    Tables tables;
    // Serials in acquisition order; stats speed, stamina, power, guts.
    std::vector<Survival_Equipment> store = {
        Item(1, 0, {}, {10, 0, 40, 5}, &tables.data), Item(2, 0, {}, {30, 20, 0, 1}, &tables.data),
        Item(3, 0, {}, {20, 50, 0, 30}, &tables.data), Item(4, 0, {}, {0, 10, 10, 9}, &tables.data)};
    store[0].rarity = 2, store[1].rarity = 0, store[2].rarity = 0, store[3].rarity = 3;
    store[2].enhanceLevel = 1;  // +5 on its non-zero stats: 25, 55, 0, 35
    store[1].favorite = 1, store[3].favorite = 1;
    struct Case {
        // Plain integers, cast at the call, so that a case can pass a type with no key, such as 9.
        int32_t type, order;
        std::vector<uint32_t> sorted;  // 0 marks "either of an equal pair"
    };
    // Order 2 acts as ascending for acquisition but as descending for speed, and type 9 leaves the
    // incoming order alone. The total counts power-ups: items 1 to 4 come to 55, 51, 115 and 29,
    // hence 3, 1, 2, 4 when descending.
    const Case cases[] = {
        {kSortAcquired, 0, {1, 2, 3, 4}},  {kSortAcquired, 1, {4, 3, 2, 1}}, {kSortAcquired, 2, {1, 2, 3, 4}},
        {kSortSpeed, 0, {4, 1, 3, 2}},     {kSortSpeed, 1, {2, 3, 1, 4}},    {kSortSpeed, 2, {2, 3, 1, 4}},
        {kSortPower, 1, {1, 4, 0, 0}},     {kSortStamina, 0, {1, 4, 2, 3}},  {kSortGuts, 1, {3, 4, 1, 2}},
        {kSortTotal, 1, {3, 1, 2, 4}},     {kSortRarity, 0, {0, 0, 1, 4}},   {kSortRarity, 1, {4, 1, 0, 0}},
        {9, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Rebuilt for each case so that the sort starts from acquisition order and not from the
        // previous result.
        Items items = {&store[0], &store[1], &store[2], &store[3]};
        const std::vector<uint32_t> got = Serials(OwnedEquipmentList::Sort(items, SortType(c.type), SortOrder(c.order)));
        for (size_t i = 0; i < 4; ++i) {
            // Items 2 and 3 tie at power 0 and at rarity 0, and the rule leaves their mutual order
            // open. Checking the places of 1 and 4 is enough, since the pair must fill the other
            // two.
            if (c.sorted[i] != 0) {
                EXPECT_EQ(got[i], c.sorted[i]) << "type " << c.type << " order " << c.order << " at " << i;
            }
        }
    }
    EXPECT_EQ(store[2].GetStatus(2), 0) << "a stat of 0 gains no power-up";
    EXPECT_EQ(store[2].GetStatus(1), 55);
    // Favourites lead whichever order is asked for; which of 2 and 4 comes first is left open.
    for (int32_t order : {0, 1, 2}) {
        Items items = {&store[0], &store[1], &store[2], &store[3]};
        const std::vector<uint32_t> got = Serials(OwnedEquipmentList::Sort(items, kSortFavouritesFirst, SortOrder(order)));
        EXPECT_TRUE((got[0] == 2 || got[0] == 4) && (got[1] == 2 || got[1] == 4)) << "order " << order;
    }
}

TEST(EquipmentSortFilter, TheListNarrowsOnePartThenSorts)
{
    // The list has no tables here, so the speed order below rests on the base values 9, 7 and 5.
    OwnedEquipmentList owned(nullptr, nullptr, nullptr, nullptr);
    std::vector<Survival_Equipment> items = {Item(1, 2, {{3, 1}}, {5, 0, 0, 0}), Item(2, 1), Item(3, 2, {}, {9, 0, 0, 0}),
                                             Item(4, 2, {{3, 2}}, {7, 0, 0, 0}), Item(5, 7)};
    items[3].rarity = 1;
    ASSERT_TRUE(owned.AddItems(items));
    EXPECT_EQ(Serials(owned.GetSortedFiltered(2, kSortSpeed, kSortDescending, {}, {})), (std::vector<uint32_t>{3, 4, 1}));
    EXPECT_EQ(Serials(owned.GetSortedFiltered(2, kSortAcquired, kSortAscending, {}, {3})), (std::vector<uint32_t>{1, 4}));
    EXPECT_EQ(Serials(owned.GetSortedFiltered(2, kSortAcquired, kSortAscending, {2}, {3})), (std::vector<uint32_t>{4}));
    // Item 5 was accepted by AddItems with part 7, yet asking for that part gives an empty list.
    EXPECT_TRUE(owned.GetSortedFiltered(7, kSortAcquired, kSortAscending, {}, {}).empty()) << "no part 7";
}

// Holds the latest report of a loadout; the count grows with each report while the other fields
// are overwritten.
struct Changes {
    int32_t calls = 0;
    SurvivalEquipLoadout::Slots items{};
    SurvivalUI::Status status;
    std::vector<AbilityData> abilities;
    // The returned callback captures this, so the Changes object must stay in place for as long as
    // the loadout can report.
    SurvivalEquipLoadout::OnChanged Recorder()
    {
        return [this](const SurvivalEquipLoadout::Slots& i, const SurvivalUI::Status& s,
                      const std::vector<AbilityData>& a) {
            ++calls, items = i, status = s, abilities = a;
        };
    }
};

// Levels of one technique add up over the positions and are returned uncapped, while the order
// uses the capped level. Technique 2 gets 3 + 4 = 7, which is returned as 7 but sorted as 5, level
// with technique 3, so the lower id goes first.
TEST(EquipmentLoadout, TechniquesMergeAndOrderByTheirCappedLevel)
{
    Tables tables;
    Survival_Equipment head = Item(1, 0, {{2, 3}, {1, 6}}), body = Item(2, 1, {{2, 4}, {3, 5}, {40, 9}});
    Survival_Equipment arms = Item(3, 2, {{0, 0}, {7, 4}});  // the empty first slot hides the second
    SurvivalEquipLoadout loadout({&head, &body, &arms, nullptr, nullptr}, nullptr, &tables.data);
    // 1 at 6 (cap 9); 2 at 7 capped to 5 and 3 at 5: equal, by id; 40 without a row counts 0.
    EXPECT_EQ(loadout.GetAbilities(), Abilities({{1, 6}, {2, 7}, {3, 5}, {40, 9}}));
    EXPECT_TRUE(SurvivalEquipLoadout::GetAbilitiesOfItem(&arms).empty());
    EXPECT_TRUE(SurvivalEquipLoadout::GetAbilitiesOfItem(nullptr).empty());
    // By level, technique 3 at 5 would lead technique 2 at 4; a single item's list keeps its slot
    // order.
    EXPECT_EQ(SurvivalEquipLoadout::GetAbilitiesOfItem(&body), Abilities({{2, 4}, {3, 5}, {40, 9}})) << "not sorted";
    // Previewing an empty BODY leaves technique 2 with HEAD's 3 alone and drops 3 and 40, which
    // only BODY gives.
    EXPECT_EQ(loadout.GetAbilitiesWith(nullptr, 1), Abilities({{1, 6}, {2, 3}}));
    // The slots passed in replace the worn ones, and an item counts wherever it stands: body has
    // part 1 but lies at index 4. Technique 40 comes last despite its 9, as without a row it sorts
    // as 0.
    EXPECT_EQ(loadout.GetAbilitiesOf({nullptr, nullptr, nullptr, nullptr, &body}),
              Abilities({{3, 5}, {2, 4}, {40, 9}}));
}

TEST(EquipmentLoadout, WearingKeepsTheFlagsAndReportsEveryChange)
{
    Tables tables;
    Survival_Equipment head = Item(1, 0, {{4, 1}}, {10, 0, 20, 0}, &tables.data);
    Survival_Equipment other = Item(2, 0, {{5, 2}}, {1, 2, 3, 4}, &tables.data);
    Survival_Equipment feet = Item(3, 4, {}, {0, 7, 0, 8}, &tables.data);
    head.equipped = 1, head.enhanceLevel = 1;  // its speed 15 and power 25; the zero stats stay 0
    Changes changes;
    SurvivalEquipLoadout loadout({&head, nullptr, nullptr, nullptr, &feet}, changes.Recorder(), &tables.data);
    EXPECT_EQ(feet.equipped, 0) << "construction leaves the flags alone";
    EXPECT_EQ(loadout.GetTotalStatus(), (SurvivalUI::Status{{15, 7, 25, 8, 0}}));
    // The preview swaps one position and sums again: other's 1, 2, 3, 4 plus the 0, 7, 0, 8 of
    // feet.
    EXPECT_EQ(loadout.GetTotalStatusWith(&other, 0), (SurvivalUI::Status{{1, 9, 3, 12, 0}}));
    EXPECT_EQ(loadout.GetTotalStatusWith(nullptr, 4), (SurvivalUI::Status{{15, 0, 25, 0, 0}}));

    loadout.SetEquip(&head, 0);
    EXPECT_EQ(changes.calls, 0) << "the same pointer changes nothing";
    // One replacement clears the flag of the item that leaves, sets that of the item that arrives,
    // and reports once. The report carries the slots, sums and techniques as they are after the
    // swap.
    loadout.SetEquip(&other, 0);
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(head.equipped, 0);
    EXPECT_EQ(other.equipped, 1);
    EXPECT_EQ(changes.items[0], &other);
    EXPECT_EQ(changes.status, (SurvivalUI::Status{{1, 9, 3, 12, 0}}));
    EXPECT_EQ(changes.abilities, Abilities({{5, 2}}));
    loadout.SetEquip(nullptr, 0);
    EXPECT_EQ(changes.calls, 2);
    EXPECT_EQ(other.equipped, 0);
    EXPECT_EQ(loadout.GetEquip(0), nullptr);
    EXPECT_EQ(changes.items[0], nullptr);
    EXPECT_EQ(changes.items[4], &feet);
}

TEST(EquipmentLoadout, WornIsJudgedBySerialAndItemsLandAtTheirOwnPart)
{
    // The copy has the same serial at another address, so a comparison of pointers would fail the
    // first check below.
    Survival_Equipment arms = Item(7, 2), copy = Item(7, 2), stranger = Item(8, 2);
    SurvivalEquipLoadout loadout({nullptr, &arms, nullptr, nullptr, nullptr}, nullptr, nullptr);
    EXPECT_TRUE(loadout.IsEquippedAt(&copy, 1));
    EXPECT_FALSE(loadout.IsEquippedAt(&stranger, 1));
    EXPECT_FALSE(loadout.IsEquippedAt(&copy, 0));
    // Index 5 lies past the five positions and answers false.
    EXPECT_FALSE(loadout.IsEquippedAt(&copy, 5));
    EXPECT_FALSE(loadout.IsEquippedAt(nullptr, 1));
    // The loadout keeps arms at index 1, where it was put, although its part is 2; the reordered
    // slots follow the part.
    const SurvivalEquipLoadout::Slots ordered = loadout.OrderByPart();
    EXPECT_EQ(ordered[2], &arms);
    EXPECT_EQ(ordered[1], nullptr);
}

TEST(EquipmentPreview, PartRowsShowWhatThePositionGives)
{
    Tables tables;
    // Technique 6 (max 6): 3 from HEAD and 4 from BODY; technique 1 (max 9): 2 from HEAD, 1 from BACK.
    Survival_Equipment head = Item(1, 0, {{6, 3}, {1, 2}}), body = Item(2, 1, {{6, 4}}), back = Item(3, 3, {{1, 1}});
    SurvivalEquipLoadout loadout({&head, &body, nullptr, &back, nullptr}, nullptr, &tables.data);
    // Technique 6 sums to 3 + 4 = 7 and shows as 6. Its level before is 3, not the 4 that BODY
    // alone would give, because a maxed technique is shown against the worn item's share.
    // Technique 1 reaches 2 + 1 = 3 of 9, so its level before is simply BACK's 1.
    const std::vector<TechniqueListRow> rows = SurvivalEquipPreview::PartRows(loadout, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].techniqueId, 6);
    EXPECT_EQ(rows[0].levelBefore, 3) << "max 6 reached with the worn item's 3";
    EXPECT_EQ(rows[0].levelAfter, 6);
    EXPECT_EQ(rows[0].maxLevel, 6);
    EXPECT_STREQ(rows[0].name, "TECH_6");
    EXPECT_EQ(rows[1].techniqueId, 1);
    EXPECT_EQ(rows[1].levelBefore, 1) << "below its max: the level without the position";
    EXPECT_EQ(rows[1].levelAfter, 3);
    // Without a position to preview, the levels before and after are the same capped sum.
    const std::vector<TechniqueListRow> plain = SurvivalEquipPreview::LoadoutRows(loadout);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].levelBefore, 6);
    EXPECT_EQ(plain[0].levelAfter, 6);
    EXPECT_EQ(plain[1].levelBefore, 3);
}

TEST(EquipmentPreview, ItemRowsPreviewEquippingAndRemoving)
{
    Tables tables;
    Survival_Equipment head = Item(1, 0, {{6, 6}, {3, 2}}), body = Item(2, 1, {{6, 1}});
    // The candidate's own part chooses the position it would take, so HEAD's item leaves the sum
    // and BODY's stays: technique 6 becomes 2 + 1 = 3.
    Survival_Equipment candidate = Item(3, 0, {{6, 2}, {4, 1}});
    SurvivalEquipLoadout loadout({&head, &body, nullptr, nullptr, nullptr}, nullptr, &tables.data);
    // Equipping the candidate in HEAD: technique 6 falls from 7 (shown capped at 6) to 3.
    std::vector<TechniqueListRow> rows = SurvivalEquipPreview::ItemRows(loadout, candidate, false);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].techniqueId, 6);
    EXPECT_EQ(rows[0].levelBefore, 6);
    EXPECT_EQ(rows[0].levelAfter, 3);
    EXPECT_EQ(rows[0].displayMode, TechniqueListRow::kByLevels);
    EXPECT_EQ(rows[1].techniqueId, 4);
    EXPECT_EQ(rows[1].levelBefore, 0);
    EXPECT_EQ(rows[1].levelAfter, 1);
    EXPECT_EQ(rows[2].techniqueId, 3) << "a lost technique comes last";
    EXPECT_EQ(rows[2].levelBefore, 2);
    EXPECT_EQ(rows[2].levelAfter, 0);

    // An item that keeps a maxed technique at its max shows it as raised; removing the worn one
    // that gives it as lowered.
    Survival_Equipment strong = Item(4, 2, {{6, 6}});
    // Technique 6 sums to 12 here, to 11 with second in ARMS and to 6 with ARMS empty. All of
    // these show as 6, so the levels cannot tell the cases apart and the display mode has to.
    SurvivalEquipLoadout maxed({&head, nullptr, &strong, nullptr, nullptr}, nullptr, &tables.data);
    Survival_Equipment second = Item(5, 2, {{6, 5}});
    rows = SurvivalEquipPreview::ItemRows(maxed, second, false);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].displayMode, TechniqueListRow::kRaised);
    rows = SurvivalEquipPreview::ItemRows(maxed, strong, true);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].techniqueId, 6);
    EXPECT_EQ(rows[0].displayMode, TechniqueListRow::kLowered);
}

TEST(EquipmentPreview, AutomaticEquipmentTakesTheBestOfEveryPosition)
{
    Tables tables;
    OwnedEquipmentList owned(nullptr, nullptr, nullptr, &tables.data);
    std::vector<Survival_Equipment> items = {
        // HEAD: equal sums; the second has more slots.
        Item(1, 0, {{1, 5}}, {10, 10, 0, 0}), Item(2, 0, {{1, 1}, {2, 1}}, {20, 0, 0, 0}),
        // BODY: equal sums and slots; the second has the higher level sum.
        Item(3, 1, {{1, 1}}, {5, 0, 0, 0}), Item(4, 1, {{1, 2}}, {0, 5, 0, 0}),
        // ARMS: a full tie keeps the earlier.
        Item(5, 2, {{1, 1}}, {3, 0, 0, 0}), Item(6, 2, {{2, 1}}, {0, 3, 0, 0}),
        // BACK: a power-up makes the smaller base the larger sum.
        Item(7, 3, {}, {12, 0, 0, 0}), Item(8, 3, {}, {5, 5, 0, 0}),
        // FEET: nothing owned.
    };
    items[7].enhanceLevel = 1;  // 10 + 10 = 20 against 12
    ASSERT_TRUE(owned.AddItems(items));
    // The stat sum with power-ups decides first, then the number of techniques, then the sum of
    // their levels, and a full tie keeps the earlier item. HEAD shows the second step: 20 against
    // 20, then one technique against two.
    const auto best = SurvivalEquipPreview::PickBest(owned, &tables.data);
    const uint32_t expected[5] = {2, 4, 5, 8, 0};
    for (int32_t p = 0; p < 5; ++p)
        EXPECT_EQ(best[p] != nullptr ? best[p]->serial : 0u, expected[p]) << "position " << p;

    Changes changes;
    // The worn item is fetched from the list itself because a loadout recognises an unchanged
    // position by its pointer, and the automatic choice comes from this list.
    Survival_Equipment* worn = owned.FindBySerial(4);
    worn->equipped = 1;
    SurvivalEquipLoadout loadout({nullptr, worn, nullptr, nullptr, nullptr}, changes.Recorder(), &tables.data);
    SurvivalEquipPreview::AutoEquip(loadout, owned);
    // HEAD, ARMS and BACK report once each.
    EXPECT_EQ(changes.calls, 3) << "the worn best is not equipped again; FEET keeps its state";
    for (int32_t p = 0; p < 4; ++p)
        EXPECT_EQ(loadout.GetEquip(uint8_t(p))->serial, expected[p]);
    EXPECT_EQ(loadout.GetEquip(4), nullptr);
}

// The need is the next rank's requirement less the experience, held between 0 and 1,000,000. The
// values are unsigned, so experience above the requirement must give 0 before any subtraction; 500
// - 9000 would otherwise become a huge number.
TEST(EquipmentPreview, TheExperienceStillNeeded)
{
    Tables tables;
    struct Case {
        uint32_t rank;
        uint64_t experience;
        uint64_t need;
    };
    const Case cases[] = {
        {1, 120, 380},            // rank 2 needs 500
        {1, 500, 0},              // covered exactly
        {1, 9000, 0},             // more than covered: no wrap to the cap
        {0, 0, 0},                // the next of rank 0 is rank 1, which needs nothing
        {999, 0, 1000000},        // rank 1000 needs 90,000,000: capped
        {1000, 89500000, 500000}, // the top rank's next is itself
        {1000, 95000000, 0},
        {5, 0, 0},                // no row for rank 6
    };
    for (const Case& c : cases) {
        // Only the need is worked out; rank and experience must come back as given, even where the
        // next rank has no row.
        const SurvivalEquipPreview::RankRequest r = SurvivalEquipPreview::MakeRankRequest(c.rank, c.experience, tables.data);
        EXPECT_EQ(r.need, c.need) << "rank " << c.rank << " experience " << c.experience;
        EXPECT_EQ(r.rank, c.rank);
        EXPECT_EQ(r.experience, c.experience);
    }
}

} // namespace equip_rules_test
