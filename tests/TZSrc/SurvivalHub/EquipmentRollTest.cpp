// The equipment roll over small tables with scripted random numbers, the alias tables it
// draws from, and the after-run screens' entry lists: their narrowing and stable sorts.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/SurvivalHub/EquipDataList.h"
#include "TZSrc/SurvivalHub/EquipmentRoller.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"

namespace {

// The roll's numbers: 32-bit draws from a queue (then a fixed odd value), factor indices
// from another queue (then 0).
struct ScriptedRandom {
    // The queues and the counter are static because the roll takes plain function pointers, which
    // carry no object. They outlive a test, so SetUp has to empty them.
    static inline std::deque<uint32_t> draws;
    static inline std::deque<int32_t> ranges;
    static inline int32_t drawn = 0;
    // A call is counted even when the queue is empty, so drawn tells how many numbers a roll asked
    // for and not how many were scripted.
    static uint32_t Draw()
    {
        ++drawn;
        if (draws.empty())
            return 0x9E3779B9u;
        const uint32_t v = draws.front();
        draws.pop_front();
        return v;
    }
    // The bounds are ignored and the call is not counted in drawn. A scripted index must therefore
    // be valid by itself; the tests use 0 to 3, for the factors 1.0, 0.96, 0.92 and 0.88.
    static int32_t Range(int32_t, int32_t)
    {
        if (ranges.empty())
            return 0;
        const int32_t v = ranges.front();
        ranges.pop_front();
        return v;
    }
};
const EquipmentRollRandom kScripted = {ScriptedRandom::Draw, ScriptedRandom::Range};

// The three slot numbers are the weights for getting one, two or three slots. The default
// aptitudes are chosen so that each of the four factors gives an easily checked stat, with a 0
// among them.
std::string RollParam(int32_t id, const char* part, int slot1, int slot2, int slot3, int speed = 100, int stamina = 50,
                  int power = 0, int guts = 25)
{
    return "{\"equipment_id\":" + std::to_string(id) + ",\"name_text_id\":\"n\",\"icon_image_name\":\"i\",\"part_type\":\"" +
           part + "\",\"apt_intel\":9,\"apt_stamina\":" + std::to_string(stamina) + ",\"apt_power\":" +
           std::to_string(power) + ",\"apt_guts\":" + std::to_string(guts) + ",\"apt_speed\":" + std::to_string(speed) +
           ",\"slot1_probability\":" + std::to_string(slot1) + ",\"slot2_probability\":" + std::to_string(slot2) +
           ",\"slot3_probability\":" + std::to_string(slot3) + ",\"lv_up_main\":1,\"lv_up_sub\":1,\"rarity\":2,\"price\":10}";
}

// The levels are the weights of level 1 to 6 for this technique on this item. The vector must have
// six entries, as the loop reads all six without a check.
std::string RollAssign(int32_t id, int32_t technique, std::vector<int> levels)
{
    std::string row = "{\"equipment_id\":" + std::to_string(id) + ",\"technique_id\":" + std::to_string(technique);
    for (size_t l = 0; l < 6; ++l)
        row += ",\"lv" + std::to_string(l + 1) + "\":" + std::to_string(levels[l]);
    return row + "}";
}

// The rolls read the global save data, so the fixture copies the whole record before each test and
// puts it back afterwards. Every test starts with an empty set of obtained items, empty queues and
// the same four items.
class EquipmentRoll : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(&m_saved, GetSystemData(), sizeof m_saved);
        // The set has one bit for each id, so these 32 bytes cover the ids 0 to 255.
        std::memset(Save() + SurvivalSave::kObtainedSetOffset, 0, 32);
        ScriptedRandom::draws.clear(), ScriptedRandom::ranges.clear(), ScriptedRandom::drawn = 0;
        SetEquipmentRollRandom(&kScripted);
        // 7: always three slots over three techniques; 8: one slot, one candidate at level 3;
        // 9: three slots over two techniques; 300: an id above the assignment table's bytes.
        const std::string params = "[" + RollParam(7, "ARMS", 0, 0, 5) + "," + RollParam(8, "HEAD", 10, 0, 0) + "," +
                                   RollParam(9, "FEET", 0, 0, 1) + "," + RollParam(300, "BODY", 0, 0, 0) + "]";
        // Item 7 has three candidates, and its technique 5 can come only at level 2. Item 8 has
        // the single pair of technique 4 and level 3. Item 300 has no row, so nothing can fill its
        // slot.
        const std::string assigns = "[" + RollAssign(7, 3, {1, 1, 1, 1, 1, 1}) + "," + RollAssign(7, 5, {0, 2, 0, 0, 0, 0}) +
                                    "," + RollAssign(7, 9, {4, 0, 0, 0, 0, 1}) + "," + RollAssign(8, 4, {0, 0, 7, 0, 0, 0}) +
                                    "," + RollAssign(9, 11, {1, 0, 0, 0, 0, 0}) + "," + RollAssign(9, 12, {1, 0, 0, 0, 0, 0}) +
                                    "]";
        m_tables.Load(params.c_str(), nullptr, assigns.c_str(), nullptr, nullptr);
    }
    void TearDown() override
    {
        // The scripted numbers are taken out again here, since the setting is global and would
        // reach the tests that follow.
        SetEquipmentRollRandom(nullptr);
        std::memcpy(GetSystemData(), &m_saved, sizeof m_saved);
    }
    static uint8_t* Save() { return reinterpret_cast<uint8_t*>(GetSystemData()); }

    // The order of these members matters: the owned list is built with the address of the tables,
    // and the roller with both, so each must come after what it refers to.
    game_EquipmentData m_tables;
    OwnedEquipmentList m_owned{nullptr, nullptr, nullptr, &m_tables};
    EquipmentRoller m_roller{m_owned, m_tables};
    SystemData m_saved;
};

// The share of 4096 numbers spread over the 32-bit range (every column equally often) for
// which the table answers `column`.
double AliasShareOf(const AliasTable& table, int32_t column)
{
    // The step is 3 below 2^20, so 4095 steps stay under 2^32 and nothing wraps. It is also odd,
    // which makes the low bits run through all their patterns evenly while the high bits climb
    // through the range.
    int32_t hits = 0;
    for (uint32_t k = 0; k < 4096; ++k)
        hits += table.Draw(k * 1048573u) == column ? 1 : 0;
    return hits / 4096.0;
}

TEST(AliasTable, WeightsOneAndThreeGiveAQuarterAndThreeQuarters)
{
    AliasTable table;
    // The column count is a power of two above the number of weights: two weights give 4 columns,
    // three also 4, and one gives 2. Here the mean is 4 / 4 = 1, so column 0 just fills itself and
    // column 1 has 2 left over for the columns 2 and 3.
    table.Build({1.0, 3.0});
    EXPECT_EQ(table.GetColumnCount(), 4);
    EXPECT_EQ(table.GetBits(), 2);
    EXPECT_EQ(table.alias[2], 1);
    EXPECT_EQ(table.alias[3], 1);
    // A threshold of 0 means that the column never answers itself and hands every draw to its
    // alias. Columns 2 and 3 have no weight of their own, so with column 1 they make up the three
    // quarters.
    EXPECT_EQ(table.threshold[2], 0u);
    EXPECT_EQ(table.threshold[3], 0u);
    EXPECT_NEAR(AliasShareOf(table, 0), 0.25, 0.01);
    EXPECT_NEAR(AliasShareOf(table, 1), 0.75, 0.01);
}

TEST(AliasTable, ZeroWeightsAreNeverDrawn)
{
    // The small numbers go through the low bits, the others try both ends and the middle of the
    // range, where a wrong comparison with the threshold would let a column without weight
    // through.
    const uint32_t numbers[] = {0u, 1u, 2u, 3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0xDEADBEEFu};
    struct Case {
        std::vector<double> weights;
        int32_t always;
        int32_t columns;
    } cases[] = {
        {{0, 0, 5}, 2, 4},   // the slot weights of an item that always gets three slots
        {{10, 0, 0}, 0, 4},  // always one slot
        {{0, 0, 0}, 0, 4},   // no weight: column 0, never a division by a mean of 0
        {{7}, 0, 2},         // one weight: n = 2 > m
    };
    for (const Case& c : cases) {
        AliasTable table;
        table.Build(c.weights);
        EXPECT_EQ(table.GetColumnCount(), c.columns);
        for (uint32_t r : numbers)
            EXPECT_EQ(table.Draw(r), c.always) << c.weights.size() << " weights, first " << c.weights[0] << ", r " << r;
        // An exact comparison is right here: all 4096 draws must hit, and 4096 / 4096.0 is exactly
        // 1.
        EXPECT_EQ(AliasShareOf(table, c.always), 1.0);
    }
    // Draw answers column 0 both for a table without weight and for one whose first weight is
    // drawn. HasWeight is what tells the two apart.
    AliasTable none;
    none.Build({0, 0, 0});
    EXPECT_FALSE(none.HasWeight());
}

TEST_F(EquipmentRoll, ThreeSlotsHoldThreeDifferentTechniquesAndTheStatsTakeTheirFactors)
{
    // The first number decides the slot count, which for item 7 must be three whatever it is. Its
    // multiples then give three different slot draws, and unsigned overflow in them is harmless.
    for (uint32_t first : {0u, 1u, 2u, 0xFFFFFFFFu, 0x5555AAAAu}) {
        // Five draws are used: the slot count, one for each of the three slots, and the serial. If
        // a roll took one more or one less, the serial would not be 77.
        ScriptedRandom::draws = {first, first * 3 + 1, first * 7 + 2, first * 13 + 3, 77};
        // The factor indices are used in the order speed, stamina, power, guts.
        ScriptedRandom::ranges = {0, 1, 2, 3};
        const auto item = m_roller.Roll(7);
        ASSERT_TRUE(item.has_value());
        // Three slots that give a set of three members hold each technique exactly once, so a
        // technique that was drawn must be out of the running for the later slots.
        const std::set<int> techniques(std::begin(item->techniques), std::end(item->techniques));
        EXPECT_EQ(techniques, (std::set<int>{3, 5, 9})) << "first number " << first;
        for (int k = 0; k < 3; ++k) {
            if (item->techniques[k] == 5) {
                EXPECT_EQ(item->techniqueLevels[k], 2) << "technique 5 has only a level-2 weight";
            }
            EXPECT_GE(item->techniqueLevels[k], 1);
            EXPECT_LE(item->techniqueLevels[k], 6);
        }
        // ARMS is part 2.
        EXPECT_EQ(item->part, 2);
        // Speed 100 x 1.0, stamina 50 x 0.96, power 0 x 0.92, guts 25 x 0.88 (22.0000...).
        EXPECT_EQ(item->speed, 100);
        EXPECT_EQ(item->stamina, 48);
        EXPECT_EQ(item->power, 0);
        EXPECT_EQ(item->guts, 22);
        EXPECT_EQ(item->serial, 77u);
        EXPECT_EQ(item->rarity, 2);
        EXPECT_EQ(item->enhanceLevel, 0);
        EXPECT_EQ(item->isNew, 1);
        EXPECT_EQ(item->favorite, 0);
        EXPECT_EQ(item->equipped, 0);
    }
}

TEST_F(EquipmentRoll, EdgesOfTheTables)
{
    // One slot whatever the number, one candidate: technique 4 at level 3.
    ScriptedRandom::draws = {0xFFFFFFFFu, 0x13579BDFu, 5};
    // Index 3 picks the factor 0.88 for all four stats. This roll uses up the queue, so the later
    // ones in this test get index 0, the factor 1.0.
    ScriptedRandom::ranges = {3, 3, 3, 3};
    auto item = m_roller.Roll(8);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->techniques[0], 4);
    EXPECT_EQ(item->techniqueLevels[0], 3);
    EXPECT_EQ(item->techniques[1], 0);
    EXPECT_EQ(item->speed, 88) << "aptitude 100 with factor 0.88";
    // One draw settles both the technique and its level; a separate level draw would make this 4.
    EXPECT_EQ(ScriptedRandom::drawn, 3) << "slot count, one slot, one serial";

    // Three slots over two techniques: the third stays empty and takes no draw.
    ScriptedRandom::drawn = 0;
    // The numbers serve the slot count, two slots and the serial. Once both techniques are taken
    // there is nothing left to draw from, so the 6 goes to the serial and not to the third slot.
    ScriptedRandom::draws = {0, 0, 0, 6};
    item = m_roller.Roll(9);
    ASSERT_TRUE(item.has_value());
    // Either technique may come first, so only their being different is checked.
    EXPECT_NE(item->techniques[0], item->techniques[1]);
    EXPECT_NE(item->techniques[1], 0);
    EXPECT_EQ(item->techniques[2], 0);
    EXPECT_EQ(item->techniqueLevels[2], 0);
    EXPECT_EQ(item->serial, 6u);
    EXPECT_EQ(ScriptedRandom::drawn, 4);

    // Every slot weight 0: one slot; id 300 has no candidates (its slot stays empty) and is
    // a first obtained whatever the set holds.
    ScriptedRandom::draws = {0x8000u, 9};
    item = m_roller.Roll(300);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->techniques[0], 0);
    // Id 300 would need byte 37 of the set, which is past the 32 bytes, so it cannot be marked as
    // obtained.
    EXPECT_EQ(item->firstObtained, 1);
    // The id must be kept in more than eight bits; cut to a byte, 300 would come back as 44.
    EXPECT_EQ(item->equipmentId, 300);

    // An id the tables lack gives no item.
    EXPECT_FALSE(m_roller.Roll(55).has_value());
}

TEST_F(EquipmentRoll, FirstObtainedFollowsTheSavedSet)
{
    // Item 8 takes a draw for the slot count, one for its slot and one for the serial.
    ScriptedRandom::draws = {0, 0, 11};
    EXPECT_EQ(m_roller.Roll(8)->firstObtained, 1);
    // Id 8 lies in byte 8 / 8 = 1, at bit 8 % 8 = 0.
    Save()[SurvivalSave::kObtainedSetOffset + 1] = 1u << 0;  // id 8
    ScriptedRandom::draws = {0, 0, 12};
    EXPECT_EQ(m_roller.Roll(8)->firstObtained, 0);
}

TEST_F(EquipmentRoll, TheSerialIsNeverZeroOwnedOrReserved)
{
    // An owned item blocks its serial for new ones, whatever equipment it is.
    Survival_Equipment owned;
    owned.serial = 40, owned.part = 0, owned.equipmentId = 8;
    ASSERT_TRUE(m_owned.AddItems({owned}));
    // Slot count, one slot, then the serial draws: 0, the owned 40, the reserved 41, then 42.
    ScriptedRandom::draws = {0, 0, 0, 40, 41, 42};
    // The second argument lists serials that are taken although no owned item has them. Each
    // refused number costs one more draw, so the roll goes on through 0, 40 and 41 until 42 is
    // free.
    const auto item = m_roller.Roll(8, {41});
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->serial, 42u);
}

TEST_F(EquipmentRoll, AddingRefusesASerialTwice)
{
    Survival_Equipment a;
    a.serial = 5, a.part = 1, a.equipmentId = 8;
    Survival_Equipment b = a;
    b.serial = 6;
    ASSERT_TRUE(m_owned.AddItems({a}));
    // The whole call is refused for one bad item. Serial 6 is new, yet it must not be added along
    // with the refused one, which the count of 1 below confirms.
    EXPECT_FALSE(m_owned.AddItems({b, a})) << "a is owned";
    Survival_Equipment c = b;
    // Another equipment id does not make a shared serial acceptable: the serial alone identifies
    // an item.
    c.equipmentId = 9;
    EXPECT_FALSE(m_owned.AddItems({b, c})) << "b and c share a serial";
    EXPECT_EQ(m_owned.GetCount(), 1u);
    // The two refused calls left no trace of serial 6, so it can still be added.
    EXPECT_TRUE(m_owned.AddItems({b}));
}

// ---- The entry lists -----------------------------------------------------------------------

EquipDataList EntryListOf(const std::vector<std::vector<int>>& rows)
{
    // Each row: serial, rarity, favourite, speed [, technique slot 2].
    EquipDataList list;
    // A row must have at least four numbers. The fifth goes into the second technique slot and
    // leaves the first empty, so a filter that looked only at the first slot would miss it.
    for (const auto& r : rows) {
        Survival_Equipment item;
        item.serial = uint32_t(r[0]), item.rarity = uint8_t(r[1]), item.favorite = uint8_t(r[2]);
        item.speed = uint16_t(r[3]);
        if (r.size() > 4)
            item.techniques[1] = uint8_t(r[4]);
        list.Add(Survival::Result::EquipData(item));
    }
    return list;
}

// Each row has its own serial, so the list of serials shows both which entries are left and in
// what order, even where the sorted values are equal.
std::vector<uint32_t> EntrySerials(const EquipDataList& list)
{
    std::vector<uint32_t> serials;
    for (const auto& e : list)
        serials.push_back(e.equipment.serial);
    return serials;
}

TEST(EquipDataList, SortsAreStableAndFollowTheirOrder)
{
    // Rarity, favourite and speed each have equal values in some rows, so a sort that is not
    // stable would show. Larger first is a stable sort of its own and no reversal: turning round
    // the rarity order 5, 2, 4, 1, 3 would give 3, 1, 4, 2, 5, but 1, 3, 2, 4, 5 is expected.
    const std::vector<std::vector<int>> rows = {{1, 2, 0, 5}, {2, 1, 1, 9}, {3, 2, 0, 1}, {4, 1, 0, 9}, {5, 0, 1, 3}};
    // With order 0 the favourites sort puts the favourites last, as the smaller value comes first,
    // and with order 1 they lead. The unknown type 99 leaves the list as it is, and order 1 does
    // not reverse it.
    struct Case {
        int32_t type, order;
        std::vector<uint32_t> expected;
    } cases[] = {
        {kSortAcquired, 0, {1, 2, 3, 4, 5}},
        {kSortAcquired, 1, {5, 4, 3, 2, 1}},
        {kSortAcquired, 2, {1, 2, 3, 4, 5}},   // only order 1 reverses
        {kSortRarity, 0, {5, 2, 4, 1, 3}},     // equal rarities keep their order
        {kSortRarity, 1, {1, 3, 2, 4, 5}},
        {kSortRarity, 7, {1, 3, 2, 4, 5}},     // any order but 0 is larger first
        {kSortSpeed, 1, {2, 4, 1, 5, 3}},
        {kSortFavouritesFirst, 0, {1, 3, 4, 2, 5}},
        {kSortFavouritesFirst, 1, {2, 5, 1, 3, 4}},
        {99, 1, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        EquipDataList list = EntryListOf(rows);
        // Sort changes the given list in place, so each case builds a fresh one.
        EquipDataList::Sort(list, c.type, c.order);
        EXPECT_EQ(EntrySerials(list), c.expected) << "type " << c.type << " order " << c.order;
    }
    EquipDataList one = EntryListOf({{8, 3, 1, 2}});
    EquipDataList::Sort(one, kSortRarity, 1);
    EXPECT_EQ(EntrySerials(one), std::vector<uint32_t>{8});
    EquipDataList list = EntryListOf(rows);
    // Sorting by the comparison itself must give the same result as the favourites type with order
    // 1 above.
    EquipDataList::SortBy(list, EquipDataList::FavouritesFirst);
    EXPECT_EQ(EntrySerials(list), (std::vector<uint32_t>{2, 5, 1, 3, 4}));
}

TEST(EquipDataList, FilterKeepsTheEntriesThatPassInOrder)
{
    // The entries 2 and 4 carry technique 17.
    const EquipDataList list = EntryListOf({{1, 0, 0, 0}, {2, 1, 0, 0, 17}, {3, 2, 0, 0}, {4, 3, 0, 0, 17}});
    // An empty list of wanted values sets no condition, so here only the first argument narrows
    // the entries.
    EXPECT_EQ(EntrySerials(EquipDataList::Filter(list, {1, 4}, {})), (std::vector<uint32_t>{1, 4}));
    EXPECT_EQ(EntrySerials(EquipDataList::Filter(list, {}, {17})), (std::vector<uint32_t>{2, 4}));
    // Both conditions must hold: entry 4 has technique 17 as well but fails the first one.
    EXPECT_EQ(EntrySerials(EquipDataList::Filter(list, {2}, {17})), (std::vector<uint32_t>{2}));
    EXPECT_EQ(EntrySerials(EquipDataList::Filter(list, {}, {})), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(EquipDataList::Filter(EquipDataList{}, {1}, {17}).Empty());
    EXPECT_EQ(list.Count(), 4u) << "the given list is not changed";
}

} // namespace
