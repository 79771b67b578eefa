// The survival road to a run: the course table and its panel, the course select, the owned
// equipment list with its save layout, the run loadout, the local ranking, and the story and
// tips pages with their screens.
#include "SurvivalHubTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/Render/ResourceTable.h"
#include "QXLib/Text/FontManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/Hud/CockpitFonts.h"
#include "TZSrc/SurvivalHub/HudText.h"
#include "TZSrc/SurvivalHub/OwnedEquipmentList.h"
#include "TZSrc/SurvivalHub/SurvivalCourseTable.h"
#include "TZSrc/SurvivalHub/SurvivalPages.h"
#include "TZSrc/SurvivalHub/SurvivalRanking.h"
#include "TZSrc/SurvivalHub/Survival_TaxiScene.h"
#include "formats2d/AtfWriter.h"

namespace {

using survival_test::AutoSaves;
using survival_test::Sounds;

// Gives the live SystemData as raw bytes, so the tests can plant and check values at the
// SurvivalSave offsets without going through the accessors under test. It is no copy: what a test
// writes here stays in the global save until something overwrites it.
uint8_t* Save() { return reinterpret_cast<uint8_t*>(GetSystemData()); }

// ---- The course table ------------------------------------------------------------------

std::string CourseRow(const std::string& course, const std::string& name = "N", int goal = 100, int fare = 0)
{
    // The course number is pasted in as unquoted text, not taken as an int, so a case can hand the
    // reader a JSON number such as 2.9. The music name is built from the same text, which ties
    // each row to its source.
    return "{\"course\": " + course + ", \"name_text_id\": \"" + name + "\", \"goal\": " + std::to_string(goal) +
           ", \"require_tp\": " + std::to_string(fare) + ", \"reward_tp\": 7, \"bgm_name\": \"bgm" + course + "\"}";
}

std::string Courses(const std::vector<std::string>& rows)
{
    std::string text = "[";
    for (size_t i = 0; i < rows.size(); ++i)
        text += (i ? ", " : "") + rows[i];
    return text + "]";
}

// Course numbers in the file count from one and row ids from zero, so course 3 must come out as id
// 2. A refused file must leave the five built-in rows whole, never a mix of old and new.
TEST(SurvivalCourseTable, TheFileDecidesTheRowsAndABadFileKeepsTheDefaults)
{
    const std::string forty(40, 'x');
    struct Case {
        const char* name;
        std::string text;
        // The list holds the expected row ids in table order. Emptiness also selects the other
        // branch of the checks: the message must appear and the defaults must stand.
        std::vector<int32_t> ids;  // empty: the built-in rows
    } cases[] = {
        {"courses 0 and 6 ignored",
         Courses({CourseRow("0"), CourseRow("1"), CourseRow("2"), CourseRow("6"), CourseRow("3"), CourseRow("4"),
                  CourseRow("5")}),
         {0, 1, 2, 3, 4}},
        {"2.9 is course 2",
         Courses({CourseRow("1"), CourseRow("2.9"), CourseRow("3"), CourseRow("4"), CourseRow("5")}),
         {0, 1, 2, 3, 4}},
        {"the file's order", Courses({CourseRow("2"), CourseRow("1"), CourseRow("3"), CourseRow("4"), CourseRow("5")}),
         {1, 0, 2, 3, 4}},
        {"not an array", "{\"course\": 1}", {}},
        {"course 5 missing", Courses({CourseRow("1"), CourseRow("2"), CourseRow("3"), CourseRow("4")}), {}},
        {"course 2 twice", Courses({CourseRow("1"), CourseRow("2"), CourseRow("2"), CourseRow("4"), CourseRow("5")}),
         {}},
    };
    for (const Case& c : cases) {
        SurvivalCourseTable table;
        testing::internal::CaptureStderr();
        table.Read(c.text.c_str());
        // The second read of the same text shows that a bad file is reported once per table and
        // that reading again does not append rows.
        table.Read(c.text.c_str());
        const std::string err = testing::internal::GetCapturedStderr();
        const size_t said = err.find("sv_course_setting.json");
        EXPECT_EQ(said != std::string::npos, c.ids.empty()) << c.name << ": " << err;
        // Equal first and last positions mean one mention at most. For an accepted file both
        // searches give npos, so the check holds there too.
        EXPECT_EQ(said, err.rfind("sv_course_setting.json")) << c.name << ": said once";
        ASSERT_EQ(table.GetCount(), 5) << c.name;
        for (int32_t i = 0; i < 5; ++i) {
            if (c.ids.empty()) {
                EXPECT_EQ(table.GetRow(i).id, i) << c.name;
                // The goal is compared with that of an untouched table, so the test does not
                // depend on the built-in numbers.
                EXPECT_EQ(table.GetRow(i).goal, SurvivalCourseTable().GetRow(i).goal) << c.name;
            } else {
                EXPECT_EQ(table.GetRow(i).id, c.ids[size_t(i)]) << c.name << " row " << i;
                // 100 is the default goal of CourseRow, so it shows that the row came from the
                // text.
                EXPECT_EQ(table.GetRow(i).goal, 100) << c.name;
            }
        }
    }

    SurvivalCourseTable table;
    // The 40-character id has to be cut to 31 characters and still end properly, because it is
    // read back as a C string. Course 3 is the third row here, so index 2 must carry bgm3.
    table.Read(Courses({CourseRow("1", forty), CourseRow("2"), CourseRow("3"), CourseRow("4"), CourseRow("5")}).c_str());
    EXPECT_EQ(std::string(table.GetRow(0).nameTextId), forty.substr(0, 31));
    EXPECT_STREQ(table.GetRow(2).musicName, "bgm3");
    EXPECT_STREQ(SurvivalCourseTable().GetRow(4).musicName, "bgm038");
    EXPECT_EQ(table.GetRow(9).id, 4) << "an index past the table reads the last row";
}

// A text table whose every text is its own id (a number shows as "=n"), so that the queued
// font requests tell which texts were drawn and in which colour.
class SurvivalTexts : public ::testing::Test {
protected:
    // Builds a real text table and font in the global managers. Each step needs the one before:
    // the table must be added before it can be bound, and the font must exist before its handle
    // can be given to the table.
    void SetUp() override
    {
        FontManager::GetInstance()->Init(64, 4);
        TextTableManager::GetInstance()->Init(4);
        std::vector<formats2d_tools::AtfRow> rows;
        for (const char* id : {"DUNEX_Taxi_002", "DUNEX_Taxi_004", "DUNEX_Taxi_010", "DUNEX_Taxi_011", "DUNEX_Taxi_012",
                               "DUNEX_Taxi_013", "DUNEX_Taxi_014", "DUNEX_Taxi_015", "DUNEX_Taxi_016", "DUNEX_First_Clear",
                               "NAME_3"}) {
            // Widens the id character by character, which is correct only because the ids are
            // plain ASCII.
            std::u16string text(id, id + std::strlen(id));
            // The ^d; is where a number goes. A text drawn with 1000 is queued as "=1000", while
            // one drawn without a number keeps "=^d;", so the expected strings show whether a
            // number was passed.
            rows.push_back({id, text + u"=^d;"});
        }
        rows.push_back({"PAGE_A", u"ab^n;c"});
        // The bytes are kept in a member because the table is bound to a pointer into them; a
        // local buffer would be gone before the test draws.
        m_bytes = formats2d_tools::WriteAtf(rows);
        QX_CText_ATFFactory factory;
        ASSERT_TRUE(TextTableManager::GetInstance()->AddItem(&factory, &m_table));
        auto* atf = static_cast<QX_CText_ATF*>(TextTableManager::GetInstance()->GetItem(m_table));
        atf->Bind(m_bytes.data(), uint32_t(m_bytes.size()));
        VANTO_CFontFactory_Cockpit fonts(0);
        ASSERT_TRUE(FontManager::GetInstance()->AddFont(&fonts, &m_font));
        atf->m_fontHandle = m_font;
        SetHudTextTable(m_table);
        // The whole save is copied because the tests write straight into the global one; TearDown
        // puts it back so that later tests are not affected.
        std::memcpy(&m_saved, GetSystemData(), sizeof m_saved);
    }
    void TearDown() override
    {
        std::memcpy(GetSystemData(), &m_saved, sizeof m_saved);
        // The HUD's table handle is cleared before the manager is set up anew, so that it never
        // names a table that is gone.
        SetHudTextTable(-1);
        FontManager::GetInstance()->ClearText();
        TextTableManager::GetInstance()->Init(4);
        FontManager::GetInstance()->Init(16, 4);
    }
    // The texts queued since the last call, each with its colour.
    static std::vector<std::pair<std::u16string, uint32_t>> Drawn()
    {
        FontManager* fonts = FontManager::GetInstance();
        std::vector<std::pair<std::u16string, uint32_t>> out;
        for (int32_t i = 0; i < fonts->GetQueuedCount(); ++i) {
            const QX_TextRequest* r = fonts->GetRequest(i);
            // The text is copied into a string before the queue is cleared below, so the result
            // does not depend on the request's pointer.
            out.emplace_back(static_cast<const char16_t*>(r->text), r->params.color);
        }
        fonts->ClearText();
        return out;
    }

    std::vector<uint8_t> m_bytes;
    int32_t m_table = -1, m_font = -1;
    SystemData m_saved;
};

// The first parameter word of a layout object selects which piece of the panel is drawn there. A
// word that does not apply to the course, or is unknown, must queue nothing, which the empty lists
// check.
TEST_F(SurvivalTexts, TheCoursePanelDrawsByUserWord)
{
    // This course costs 1000, so the cases with 999 and 1000 points sit on either side of the
    // limit. With highest course 0 it is locked, with 3 it is open, and with 4 it counts as
    // cleared.
    SurvivalCourseRow locked{3, 4000, 1000, 1000, "NAME_3", "bgm050"};
    SurvivalCourseRow endless{4, 0, 2500, 0, "", "bgm038"};
    const uint32_t white = 0xFFFFFFFFu, red = 0xFFFF0000u, yellow = 0xFFFFFF00u, orange = 0xFFFF9200u;
    using Drawing = std::vector<std::pair<std::u16string, uint32_t>>;
    struct Case {
        const char* name;
        SurvivalCourseRow row;
        int64_t points;
        uint8_t highest;
        int32_t word;
        Drawing drawn;
    } cases[] = {
        {"the goal line", locked, 0, 0, 602, {{u"DUNEX_Taxi_004=^d;", white}}},
        {"the name", locked, 0, 0, 603, {{u"NAME_3=^d;", white}}},
        {"the fare, short by one", locked, 999, 3, 605, {{u"DUNEX_Taxi_012=1000", red}}},
        {"the fare, covered", locked, 1000, 3, 605, {{u"DUNEX_Taxi_012=1000", white}}},
        {"short of points", locked, 999, 3, 606, {{u"DUNEX_Taxi_013=^d;", orange}}},
        {"clear the one before first", locked, 5000, 0, 606, {{u"DUNEX_Taxi_014=3", orange}}},
        {"the first-clear reward", locked, 0, 3, 609, {{u"DUNEX_Taxi_012=1000", yellow}}},
        {"no first clear once cleared", locked, 0, 4, 608, {}},
        {"course 4's goal", endless, 0, 4, 607, {{u"DUNEX_Taxi_015=0", white}}},
        {"course 4 has no goal line", endless, 0, 4, 602, {}},
        {"course 4 has no name", endless, 0, 4, 603, {}},
        {"another word", locked, 0, 0, 612, {}},
    };
    for (const Case& c : cases) {
        // The highest course is written before Set and the drawing, so both see the value of this
        // case.
        Save()[SurvivalSave::kHighestCourseOffset] = c.highest;
        SurvivalCourseInfo info;
        info.Set(c.row, c.points);
        GAME_CETCObjParam object;
        object.paramWords[0] = c.word;
        // The result is thrown away on purpose: the call empties the queue, so that the next one
        // returns just what this object drew.
        Drawn();
        info.DrawOnObject(&object);
        EXPECT_EQ(Drawn(), c.drawn) << c.name;
    }
}

// ---- The owned equipment list ----------------------------------------------------------

Survival_Equipment Item(uint8_t part, uint16_t id, uint32_t serial, uint8_t equipped = 0)
{
    Survival_Equipment item;
    item.part = part;
    item.equipmentId = id;
    item.serial = serial;
    item.equipped = equipped;
    item.techniques[0] = 5, item.techniqueLevels[0] = 2;
    item.speed = 10, item.guts = 3;
    // Level 4 with rarity 2 is the key of the one row in kEnhanceRows. An item from this helper
    // therefore gets that row's power-up and selling values unless a test changes its level.
    item.enhanceLevel = 4, item.rarity = 2, item.favorite = 1;
    return item;
}

class OwnedList : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // 13000 bytes are 500 entries of 26 bytes, and the obtained set is 32 bytes, or 256 bits
        // with one for each id. All of it is cleared after the base set-up, so every test starts
        // with nothing owned or obtained.
        std::memset(Save() + SurvivalSave::kEquipmentOffset, 0, 13000);
        std::memset(Save() + SurvivalSave::kEquipmentCountOffset, 0, 2);
        std::memset(Save() + SurvivalSave::kObtainedSetOffset, 0, 32);
    }
    // The list is given a callback that notes the id, enhance level and rarity of a removed item.
    // It captures the fixture, so the list must not outlive the test.
    OwnedEquipmentList MakeList()
    {
        return OwnedEquipmentList([this](uint16_t id, uint16_t level, uint8_t rarity) {
            removed.push_back({id, level, rarity});
        }, {}, {}, nullptr);
    }
    static uint16_t StoredCount()
    {
        uint16_t n = 0;
        std::memcpy(&n, Save() + SurvivalSave::kEquipmentCountOffset, 2);
        return n;
    }
    // Sends one tick by hand. Continuations of a store run from here, so a test decides exactly
    // when they may.
    static void Tick() { GetSurvivalTickSubject().OnNext({}); }
    std::vector<std::array<uint32_t, 3>> removed;
};

// AddItems takes a list whole or not at all, with 100 items allowed in each of the five parts and
// 500 in all.
TEST_F(OwnedList, TheCapsRefuseWholeListsAndCountOnlyTheirPart)
{
    struct Case {
        const char* name;
        int32_t ownedHead;
        std::vector<uint8_t> newParts;
        bool added;
    };
    // One HEAD and 100 BODY. With 99 HEAD already owned, both parts land exactly on 100, so the
    // list must be accepted although it holds 101 items.
    std::vector<uint8_t> headAndBodies(101, 1);
    headAndBodies[0] = 0;
    const Case cases[] = {
        {"100 HEAD and one more", 100, {0, 1}, false},
        {"99 HEAD, one more and 100 BODY", 99, headAndBodies, true},
        {"a part byte above 4 counts in no part", 100, {7}, true},
    };
    // Every item its own serial: the list refuses a serial twice.
    uint32_t serial = 1;
    for (const Case& c : cases) {
        OwnedEquipmentList list = MakeList();
        std::vector<Survival_Equipment> owned;
        for (int32_t i = 0; i < c.ownedHead; ++i)
            owned.push_back(Item(0, 1, serial++));
        ASSERT_TRUE(list.AddItems(owned));
        std::vector<Survival_Equipment> fresh;
        for (uint8_t part : c.newParts)
            fresh.push_back(Item(part, 2, serial++));
        EXPECT_EQ(list.AddItems(fresh), c.added) << c.name;
        // A refused list must leave no trace. In the first case the BODY alone would have fitted,
        // yet the count stays at 100; in the second it goes from 99 to 200.
        EXPECT_EQ(list.GetCount(), size_t(c.ownedHead) + (c.added ? fresh.size() : 0)) << c.name;
    }
    // Five lists of 100 fill every part and the total together. The item tried afterwards has part
    // 9, which no part limit counts, so only the total can refuse it.
    OwnedEquipmentList list = MakeList();
    for (uint8_t part = 0; part < 5; ++part) {
        std::vector<Survival_Equipment> items;
        for (int32_t i = 0; i < 100; ++i)
            items.push_back(Item(part, 1, serial++));
        ASSERT_TRUE(list.AddItems(items));
    }
    EXPECT_FALSE(list.AddItems({Item(9, 1, serial)})) << "500 in all is the save area";
}

TEST_F(OwnedList, AStoreThenALoadGivesTheSameListAndTheObtainedSetOnlyGrows)
{
    Save()[SurvivalSave::kObtainedSetOffset] = 0x01;  // id 0 was stored before
    OwnedEquipmentList list = MakeList();
    // The ids cover the cases of the obtained set: 70 lies in byte 70 / 8 = 8 at bit 70 % 8 = 6, 5
    // lies in the first byte, and 300 is beyond the 256 bits and must be left out.
    ASSERT_TRUE(list.AddItems({Item(2, 70, 11, 1), Item(1, 300, 12), Item(9, 5, 13)}));
    list.pendingPoints = 40;
    const int64_t points = SurvivalSave::GetPoints();
    list.StoreToSave({});
    EXPECT_EQ(StoredCount(), 3);
    EXPECT_EQ(Save()[0x33788], 1u << 6) << "id 70: bit 6 of the byte at 0x33788";
    // 0x21 is bit 5 for the new id together with bit 0 from before, which shows that the store
    // adds bits to the set and does not rebuild it.
    EXPECT_EQ(Save()[SurvivalSave::kObtainedSetOffset + 0], 0x21) << "id 5 set, id 0 kept";
    for (size_t i = 1; i < 32; ++i) {
        if (SurvivalSave::kObtainedSetOffset + i != 0x33788) {
            EXPECT_EQ(Save()[SurvivalSave::kObtainedSetOffset + i], 0) << "id 300 sets no bit: byte " << i;
        }
    }
    // Points earned by sales wait in the list until a store moves them into the save. Clearing
    // them there keeps a second store from paying them again.
    EXPECT_EQ(SurvivalSave::GetPoints(), points + 40);
    EXPECT_EQ(list.pendingPoints, 0);
    EXPECT_EQ(AutoSaves::count, 1);
    const uint8_t* entry = Save() + SurvivalSave::kEquipmentOffset;
    // Fixed byte positions are checked as well as the round trip below, since a layout changed in
    // both the writer and the reader would pass that unnoticed. The part is at 0, the id at 17
    // with its low byte first, and the serial's low byte at 22.
    EXPECT_EQ(entry[0], 2);
    EXPECT_EQ(entry[17] | entry[18] << 8, 70);
    EXPECT_EQ(entry[22], 11);

    OwnedEquipmentList loaded = MakeList();
    loaded.LoadFromSave();
    ASSERT_EQ(loaded.GetCount(), 3u);
    // Both lists are walked in step, so the order must survive as well as the contents. Comparing
    // the 26 written bytes covers the saved fields without naming them one by one.
    auto a = list.begin();
    for (const Survival_Equipment& b : loaded) {
        uint8_t x[26], y[26];
        a->WriteEntry(x);
        b.WriteEntry(y);
        EXPECT_EQ(std::memcmp(x, y, 26), 0) << b.serial;
        EXPECT_EQ(b.isNew, 0);
        ++a;
    }
    EXPECT_EQ(loaded.FindBySerial(13)->part, 9) << "an unknown part is kept as it was";
    EXPECT_TRUE(loaded.GetByPart(9).empty());

    // Storing an empty list has to blank the whole area, not merely set the count to 0, so that no
    // old entry stays behind it.
    OwnedEquipmentList empty = MakeList();
    empty.StoreToSave({});
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_EQ(Save()[0x33788], 1u << 6) << "sold items stay in the obtained set";
    std::vector<uint8_t> zeros(13000, 0);
    EXPECT_EQ(std::memcmp(Save() + SurvivalSave::kEquipmentOffset, zeros.data(), zeros.size()), 0);

    // 600 entries of 26 bytes would read 2600 bytes past the area, so the count is limited before
    // the entries are read. The area is all zero at this point; the 500 blank entries share one
    // serial and are still all loaded.
    const uint16_t tooMany = 600;
    std::memcpy(Save() + SurvivalSave::kEquipmentCountOffset, &tooMany, 2);
    loaded.LoadFromSave();
    EXPECT_EQ(loaded.GetCount(), 500u) << "a stored count above 500 reads 500";
}

// A store's continuation runs on a tick, never inside the call, and waits while a save is busy.
// Each store keeps its own, so a second store must not replace the first one's.
TEST_F(OwnedList, EachStoreRunsItsOwnContinuationOnceNoSaveIsBusy)
{
    OwnedEquipmentList list = MakeList();
    std::vector<int> ran;
    // No save running (automatic saving off asks for none): the continuation waits for the
    // next tick all the same.
    list.StoreToSave([&] { ran.push_back(0); });
    EXPECT_TRUE(ran.empty()) << "not within the store";
    Tick();
    EXPECT_EQ(ran, std::vector<int>{0});
    ran.clear();
    m_save.busy = true;
    list.StoreToSave([&] { ran.push_back(1); });
    // Both stores are waiting when the save becomes free; one tick must then run both, in the
    // order they were asked for.
    list.StoreToSave([&] { ran.push_back(2); });
    Tick();
    EXPECT_TRUE(ran.empty()) << "the save is busy";
    m_save.busy = false;
    Tick();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Tick();
    EXPECT_EQ(ran.size(), 2u) << "once each";
    {
        // The list goes out of scope with its wait still open. The following tick must not run the
        // continuation, which could otherwise reach into an owner that no longer exists.
        OwnedEquipmentList gone = MakeList();
        m_save.busy = true;
        gone.StoreToSave([&] { ran.push_back(3); });
    }
    m_save.busy = false;
    Tick();
    EXPECT_EQ(ran.size(), 2u) << "a destroyed list ends its wait";
}

TEST_F(OwnedList, SaleWornItemsAndMySets)
{
    OwnedEquipmentList list = MakeList();
    ASSERT_TRUE(list.AddItems({Item(1, 3, 21, 1), Item(1, 4, 22, 1), Item(9, 5, 23, 1), Item(4, 6, 24)}));
    // The result always has five places, indexed by part, with null where nothing is worn; the
    // worn item of part 9 has no place. The pointers refer to the list's own items, so worn[1]
    // must not be used once serial 22 is removed below.
    const std::vector<Survival_Equipment*> worn = list.GetEquipped();
    ASSERT_EQ(worn.size(), 5u);
    EXPECT_EQ(worn[1]->serial, 22u) << "the later of two worn items of a part";
    EXPECT_EQ(worn[4], nullptr) << "not worn";
    for (int32_t part : {0, 2, 3})
        EXPECT_EQ(worn[size_t(part)], nullptr);
    list.RemoveBySerial(22);
    // Serial 99 is not owned, so this removes nothing and must not call the callback: one entry is
    // expected in removed.
    list.RemoveBySerial(99);
    EXPECT_EQ(list.FindBySerial(22), nullptr);
    ASSERT_EQ(removed.size(), 1u);
    // Id 4, enhance level 4 and rarity 2, the three values the callback receives.
    EXPECT_EQ(removed[0], (std::array<uint32_t, 3>{4, 4, 2}));
    EXPECT_TRUE(list.SetMySetBySerial(21, 3, true));
    EXPECT_TRUE(list.FindBySerial(21)->IsInAnyMySet());
    EXPECT_FALSE(list.SetMySetBySerial(0, 3, true)) << "serial 0 is never found";
    list.FindBySerial(21)->SetMySet(3, false);
    EXPECT_FALSE(list.FindBySerial(21)->IsInAnyMySet());
}

// ---- The run loadout and the sale rule -------------------------------------------------

constexpr const char* kEnhanceRows = R"([{"enhance_count": 4, "rarity": 2, "enhance_status": 5, "requiring_mile": 0,
  "selling_mile": 30, "selling_tp": 9}])";
// Rank 3 adds 100 speed and 1 guts. The amounts differ from the item stats, so each part of a sum
// can be told apart.
constexpr const char* kRankRows = R"([{"rank": 3, "req_exp": 0, "speed": 100, "stamina": 0, "power": 0, "guts": 1}])";

TEST_F(OwnedList, TheLoadoutSumsTheWornItemsAndThePlayerRank)
{
    SurvivalContext& context = Visit();
    game_EquipmentData& tables = *context.GetHubState()->equipment;
    // Only the power-up and rank rows are loaded. No equipment kinds are given, so the ids used
    // here are unknown and prices can come from the power-up row alone.
    tables.Load(nullptr, nullptr, nullptr, kEnhanceRows, kRankRows);
    const uint32_t rank = 3;
    std::memcpy(Save() + SurvivalSave::kRankOffset, &rank, 4);
    Survival_Equipment head = Item(0, 40, 1), feet = Item(4, 41, 2);
    feet.enhanceLevel = 0;  // no power-up row: the base stats
    feet.techniques[1] = 5, feet.techniqueLevels[1] = 3;
    feet.techniques[2] = 42, feet.techniqueLevels[2] = 6;
    // These items never pass through an owned list, so they are pointed at the tables by hand for
    // the power-up lookup.
    head.tables = feet.tables = &tables;
    context.BuildRunLoadout({&head, nullptr, nullptr, nullptr, &feet});
    const SurvivalRunLoadout& l = *context.GetRunLoadout();
    // The head gives 10 plus a power-up of 5, the feet their plain 10 because level 0 has no row,
    // and the rank 100, which makes 125.
    EXPECT_EQ(l.speed, 15 + 10 + 100);
    EXPECT_EQ(l.stamina, 0) << "a stat of 0 takes no power-up";
    EXPECT_EQ(l.guts, 8 + 3 + 1);
    // Levels of the same technique add up across items and also within one: 2 from the head, then
    // 2 and 3 from two slots of the feet, 7 in all.
    EXPECT_EQ(l.techniqueLevels[5], 2 + 2 + 3);
    EXPECT_EQ(l.techniqueLevels[42], 6);
    EXPECT_EQ(l.techniqueLevels[0], 0) << "the empty slots add their level 0";
    // 0xFFFF marks a part with nothing worn, so the five ids keep their places by part.
    const uint16_t ids[5] = {40, 0xFFFF, 0xFFFF, 0xFFFF, 41};
    EXPECT_EQ(std::memcmp(l.equipmentIds, ids, sizeof ids), 0);
    // An item's total is its own powered-up stats without the rank: speed 15 and guts 8 for the
    // head, 10 and 3 for the feet.
    EXPECT_EQ(head.GetTotalStatus(), 15 + 8);
    EXPECT_EQ(feet.GetTotalStatus(), 13);

    // With room for 10 miles, the sale's 30 must stop at the cap. Miles reach the save at once,
    // while the 9 points stay pending until the next store.
    const uint64_t miles = SurvivalSave::kAmountCap - 10;
    std::memcpy(Save() + SurvivalSave::kMilesOffset, &miles, 8);
    OwnedEquipmentList& owned = *context.GetHubState()->owned;
    ASSERT_TRUE(owned.AddItems({Item(0, 40, 77)}));
    owned.RemoveBySerial(77);
    EXPECT_EQ(owned.pendingPoints, 9) << "an unknown kind has no price; the power-up row's selling value";
    EXPECT_EQ(SurvivalSave::GetMiles(), SurvivalSave::kAmountCap) << "the miles are capped";
}

// ---- The local ranking -----------------------------------------------------------------

SurvivalRunRecord RunRecord(int64_t end, int32_t distance, int32_t frames = 600)
{
    // The record is a block of bytes with the end time in its first eight, so the fields are
    // copied to their offsets. Play time is in frames at 60 a second, making the default of 600
    // ten seconds.
    SurvivalRunRecord r;
    std::memcpy(r.bytes, &end, 8);
    std::memcpy(r.bytes + SurvivalRunRecord::kPlayTimeOffset, &frames, 4);
    std::memcpy(r.bytes + SurvivalRunRecord::kDistanceOffset, &distance, 4);
    for (int32_t i = 0; i < 5; ++i) {
        // 65535 in each of the five equipment places means nothing was worn.
        const uint32_t none = 65535;
        std::memcpy(r.bytes + SurvivalRunRecord::kEquipmentOffset + 4 * i, &none, 4);
    }
    return r;
}

class Ranking : public survival_test::HubFixture {};

TEST_F(Ranking, AFullRankingReplacesTheOlderOfItsLowestAndKeepsItsSlotsOldestFirst)
{
    // Ten runs stored newest first; the two lowest distances (100) at end times 5 and 9.
    const int32_t distances[10] = {500, 100, 400, 300, 900, 100, 800, 700, 600, 200};
    // WriteSlot stores a run exactly where it is told. The end times therefore fall from 10 in
    // slot 0 to 1 in slot 9, an order that Enter has to turn round.
    for (int32_t i = 0; i < 10; ++i)
        SurvivalRanking::WriteSlot(i, RunRecord(10 - i, distances[i]));
    EXPECT_FALSE(SurvivalRanking::Enter(RunRecord(20, 99))) << "below the worst";
    // Slot 9 held the oldest run, end time 1 with distance 200; finding it in slot 0 shows that
    // the sorting happens even when the new run is refused.
    EXPECT_EQ(SurvivalRanking::ReadSlot(0).GetDistance(), 200) << "reordered oldest first even so";
    EXPECT_TRUE(SurvivalRanking::Enter(RunRecord(21, 100))) << "equal to the worst enters";
    // The new run, 21, takes the place of the replaced run 5 and is not moved to the end: the
    // slots are sorted before the replacement and not again after it.
    const int64_t ends[10] = {1, 2, 3, 4, 21, 6, 7, 8, 9, 10};
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(SurvivalRanking::EndTimeOf(SurvivalRanking::ReadSlot(i)), ends[i]) << i;
    EXPECT_EQ(SurvivalRanking::ReadSlot(4).GetDistance(), 100) << "the run of end time 5 was replaced";
    EXPECT_EQ(SurvivalRanking::ReadSlot(8).GetDistance(), 100) << "the newer 100 stays";
}

TEST_F(Ranking, RunsAreListedByDistanceNewestFirstAndFreeSlotsAreNotShown)
{
    // Its distance and end time would put this run first in every order, so it can be left out
    // only because of its play time of 0.
    SurvivalRunRecord unused = RunRecord(50, 5000, 0);
    SurvivalRanking::WriteSlot(0, unused);
    SurvivalRanking::WriteSlot(1, RunRecord(5, 300));
    SurvivalRanking::WriteSlot(2, RunRecord(9, 300, 216000));
    SurvivalRanking::WriteSlot(3, RunRecord(7, 800, 5 * 3600 + 7 * 60));
    // There are free slots, so even a distance of 1 is entered, and it goes into the first free
    // one without replacing a real run.
    EXPECT_TRUE(SurvivalRanking::Enter(RunRecord(8, 1)));
    EXPECT_EQ(SurvivalRanking::ReadSlot(0).GetDistance(), 1) << "a play time of 0 is a free slot";
    // The short run is overwritten again, leaving three real runs for the listing.
    SurvivalRanking::WriteSlot(0, unused);
    const std::vector<SurvivalRunRecord> runs = SurvivalRanking::SortedRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(SurvivalRanking::EndTimeOf(runs[0]), 7);
    EXPECT_EQ(SurvivalRanking::EndTimeOf(runs[1]), 9) << "equal distances: the newer first";
    EXPECT_EQ(SurvivalRanking::EndTimeOf(runs[2]), 5);

    SurvivalContext& context = Visit();
    Frames(71);
    context.GetHubState()->scenes->ChangeScene(kSurvivalRanking);
    auto& screen = Current<Survival_RankingScene>();
    // The best run is shown in the header and the rows start with the second. At 60 frames a
    // second, 5 * 3600 + 7 * 60 frames give 5 minutes 7 seconds, and 216000 give 60 minutes.
    EXPECT_EQ(screen.GetHeader().distance, 800);
    EXPECT_EQ(screen.GetHeader().TimeText(), u"  5min  7sec");
    const std::vector<RankingRow>& rows = screen.GetList().GetRows();
    ASSERT_EQ(rows.size(), 9u) << "ranks 2 to 10";
    EXPECT_EQ(rows[0].TimeText(), u" 60min  0sec");
    EXPECT_EQ(rows[1].DistanceText(), u"300m");
    for (size_t i = 2; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].playTime, 0) << "an empty row";
    EXPECT_EQ(context.GetHubState()->footer->GetDepth(), 1u);
    Frames(6);
    Frames(1, {2});
    EXPECT_EQ(CurrentId(), 0) << "back to the title";
    EXPECT_EQ(context.GetHubState()->footer->GetDepth(), 0u);
    EXPECT_TRUE(Heard("se400.wav"));
}

TEST_F(Ranking, AfterARunTheRecordIsEnteredAndTheTipsWaitForTheSave)
{
    struct Case {
        const char* name;
        SurvivalRunRecord record;
        bool saveBusy;
        int32_t firstScreen;  // -1: none until the save is done
    } cases[] = {
        {"it qualifies", RunRecord(40, 1200), true, -1},
        {"play time 0", RunRecord(40, 1200, 0), false, 6},
    };
    for (const Case& c : cases) {
        // The records are cleared and a new context is made for each case, so the run entered by
        // the first cannot count in the second.
        std::memset(Save() + SurvivalSave::kRunRecordsOffset, 0, 920);
        m_context = std::make_unique<SurvivalContext>();
        m_context->SetRunResult(c.record);
        m_context->MarkReturnedFromRun();
        m_save.busy = c.saveBusy;
        AutoSaves::count = 0;
        // The result, the return mark and the state of the save are all set before LoadTables,
        // because that call enters the record and opens the first screen.
        m_context->LoadTables();
        SurvivalSceneManager& scenes = *m_context->GetHubState()->scenes;
        // While the save runs there may be no scene at all, so the pointer is tested before the id
        // is asked for.
        EXPECT_EQ(scenes.GetCurrent() != nullptr ? scenes.GetCurrentId() : -1, c.firstScreen) << c.name;
        // A save is asked for only when the run was entered. A run with play time 0 changes
        // nothing, so the tips open without waiting.
        EXPECT_EQ(AutoSaves::count, c.firstScreen < 0 ? 1 : 0) << c.name;
        m_save.busy = false;
        Frames(1);
        EXPECT_EQ(scenes.GetCurrentId(), 6) << c.name;
        EXPECT_EQ(SurvivalRanking::SortedRuns().size(), c.firstScreen < 0 ? 1u : 0u) << c.name;
    }
}

// ---- The story and tips pages ----------------------------------------------------------

bool PageTexts(const char* id, std::u16string* out)
{
    const std::string name = id;
    // Returning false stands for a body that does not exist, which differs from the empty one of
    // DUNEX_STORY_003: the first keeps the text on screen, the second replaces it with nothing.
    if (name == "DUNEX_STORY_002")
        return false;
    if (name == "DUNEX_STORY_003")
        *out = u"";
    else
        *out = u"ab^n;^n;c";
    return true;
}

TEST(SurvivalTypewriter, ControlSequencesAreOneStepAndCompletionComesAnIntervalAfterTheLast)
{
    SurvivalTypewriter t;
    int completed = 0;
    // Five steps: a, two line breaks of three characters each, b, and ^x. The last has no closing
    // semicolon, so it runs to the end of the text and still counts as one step.
    t.Start(u"a^n;^n;b^x", [&] { ++completed; });
    const std::u16string expected[] = {u"a", u"a^n;", u"a^n;^n;", u"a^n;^n;b", u"a^n;^n;b^x"};
    for (const std::u16string& step : expected) {
        // The first update of each round reveals a step and the next four reveal nothing. After 25
        // updates the text is complete on screen, but completion is reported on the 26th.
        t.Update();
        EXPECT_EQ(t.revealed, step);
        for (int i = 0; i < 4; ++i)
            t.Update();
        EXPECT_EQ(t.revealed, step) << "one step every five frames";
    }
    EXPECT_EQ(completed, 0);
    t.Update();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.done);
    // The same object is started again, which must reset its progress and its done state.
    t.Start(u"", [&] { ++completed; });
    t.Update();
    EXPECT_EQ(completed, 2) << "an empty text completes on the first update";
}

class Pages : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        SetSurvivalPageTextSource(PageTexts);
    }
    void TearDown() override
    {
        // The source is a global function pointer, so it is taken back here to keep the test texts
        // from reaching other tests.
        SetSurvivalPageTextSource(nullptr);
        HubFixture::TearDown();
    }
    // Fetches the view anew on each call, because a reference to it is good only while the page
    // scene is current.
    SurvivalPageView& View() { return Current<SurvivalPageScene>().GetPageView(); }
};

TEST_F(Pages, DecideRevealsThenTurnsAndTheLastPageStartsTheRun)
{
    SurvivalContext& context = Visit();
    Frames(71);  // the title's opening
    // The course must be chosen before the scene changes, since it decides which pages the story
    // opens with.
    context.SetSelectedCourse(0);
    context.GetHubState()->scenes->ChangeScene(kSurvivalStory);
    SurvivalHubState& hub = *context.GetHubState();
    ASSERT_EQ(View().GetPages().size(), 3u);
    EXPECT_STREQ(View().GetPages()[0].bodyTextId, "DUNEX_STORY_001");
    EXPECT_EQ(hub.footer->GetDepth(), 1u) << "skip and advance";
    Frames(2);
    EXPECT_FALSE(View().GetTypewriter().done);
    Frames(1, {3});
    EXPECT_EQ(View().GetTypewriter().revealed, u"ab^n;^n;c") << "decide reveals the whole text";
    EXPECT_EQ(View().GetCurrent(), 0) << "but does not turn";
    Frames(6);
    EXPECT_TRUE(hub.animations->IsPlaying()) << "the page-typed animation";
    // This press falls inside the animation and must be dropped, not kept for later. The page is
    // still 0, and a fresh press is needed after the ten frames below.
    Frames(1, {3});
    EXPECT_EQ(View().GetCurrent(), 0) << "keys wait for the animation";
    Frames(10);
    Frames(1, {3});
    Frames(29);
    EXPECT_EQ(View().GetCurrent(), 1);
    EXPECT_EQ(View().GetTypewriter().revealed, u"ab^n;^n;c") << "a missing body keeps the previous text";
    Frames(1, {3});
    Frames(29);
    EXPECT_EQ(View().GetCurrent(), 2);
    Frames(2);
    EXPECT_TRUE(View().GetTypewriter().done) << "an empty text is done at once";
    Frames(6);
    Sounds::played.clear();
    // On the last page decide has no page left to turn to and starts the closing. The exit code
    // changes only when that has finished, so the run cannot start under a screen still being
    // shown.
    Frames(1, {3});
    EXPECT_TRUE(View().IsFinishing());
    EXPECT_TRUE(Heard("se399.wav"));
    EXPECT_EQ(context.GetExitCode(), SurvivalContext::kStay) << "only once the closing ended";
    Frames(3);
    EXPECT_EQ(context.GetExitCode(), SurvivalContext::kStartRun);
    EXPECT_EQ(hub.footer->GetDepth(), 0u);
}

TEST_F(Pages, EachCourseHasItsStoryAndSkipOnTheFirstPageStartsTheRun)
{
    SurvivalPageTables tables;
    // Each course has three bodies in a row, but course 1 begins at 007 and not 004, because 004
    // belongs to the tips and must not appear in a story.
    const char* first[5] = {"DUNEX_STORY_001", "DUNEX_STORY_007", "DUNEX_STORY_010", "DUNEX_STORY_013",
                            "DUNEX_STORY_016"};
    for (int32_t course = 0; course < 5; ++course) {
        ASSERT_EQ(tables.GetList(course).size(), 3u);
        EXPECT_STREQ(tables.GetList(course)[0].bodyTextId, first[course]);
        for (const SurvivalPage& page : tables.GetList(course))
            EXPECT_STRNE(page.bodyTextId, "DUNEX_STORY_004");
    }
    // List 5, after the five courses, holds the tips. Its header ids count from one, so index 66
    // is number 067.
    EXPECT_STREQ(tables.GetList(5)[66].headerTextId, "DUNEX_TIPS_HEADER_067");
    const std::vector<SurvivalPage> tips = tables.BuildTipsPages();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_STREQ(tips[0].bodyTextId, "DUNEX_STORY_004");
    // Only the start of the id is compared, so the test accepts whichever tip was picked for the
    // second page.
    EXPECT_EQ(std::string(tips[1].bodyTextId).substr(0, 11), "DUNEX_TIPS_");

    SurvivalContext& context = Visit();
    Frames(71);
    context.SetSelectedCourse(1);
    context.GetHubState()->scenes->ChangeScene(kSurvivalStory);
    EXPECT_STREQ(View().GetPages()[2].bodyTextId, "DUNEX_STORY_009");
    // Skip is pressed while the first page is still being typed. It needs no full reveal and
    // passes over the remaining pages.
    Frames(1, {11});
    EXPECT_TRUE(Heard("se399.wav"));
    Frames(3);
    EXPECT_EQ(context.GetExitCode(), SurvivalContext::kStartRun);
}

TEST_F(Pages, TheTipsGoBackToTheTitleSavingOnlyAfterARun)
{
    SurvivalContext& context = Visit();
    Frames(71);
    SurvivalHubState& hub = *context.GetHubState();
    for (int32_t from : {kSurvivalResultEquipGet, kSurvivalResultEquipSell, kSurvivalTitle}) {
        SurvivalSceneManager scenes([&](int32_t id, SurvivalSceneManager& mgr) -> std::unique_ptr<Survival_ISceneBase> {
            if (id == kSurvivalTips)
                return std::make_unique<Survival_TipsScene>(mgr, *hub.footer, *hub.animations, *hub.keys);
            return std::make_unique<survival_test::StandingScene>();
        });
        scenes.ChangeScene(from);
        scenes.ChangeScene(kSurvivalTips);
        EXPECT_EQ(hub.footer->GetDepth(), 1u);
        // Plays one frame for the local manager, which the hub itself does not drive: keys first,
        // then executors, tick and scene. Clearing the keys at the end makes a press last a single
        // frame.
        auto frame = [&](std::vector<int32_t> press) {
            survival_test::Keys::pressed = std::move(press);
            hub.executors->ExecuteAll();
            GetSurvivalTickSubject().OnNext({});
            scenes.GetCurrent()->Update();
            survival_test::Keys::pressed.clear();
        };
        AutoSaves::count = 0;
        for (int i = 0; i < 6; ++i)
            frame({});
        frame({11});
        // The save is made busy right after the skip. A scene that waits for it must then stay on
        // the tips, while one that does not reaches the title within the three frames.
        m_save.busy = true;
        for (int i = 0; i < 3; ++i)
            frame({});
        // Tips entered from the title save on leaving; those entered from either result screen do
        // not.
        const bool afterRun = from == kSurvivalTitle;
        EXPECT_EQ(AutoSaves::count, afterRun ? 1 : 0) << from;
        EXPECT_EQ(scenes.GetCurrentId(), afterRun ? kSurvivalTips : kSurvivalTitle) << from;
        m_save.busy = false;
        frame({});
        EXPECT_EQ(scenes.GetCurrentId(), kSurvivalTitle) << from;
        EXPECT_EQ(hub.footer->GetDepth(), 0u) << from;
    }
}

// ---- The course select -----------------------------------------------------------------

class CourseSelect : public survival_test::HubFixture {
protected:
    // The points and highest course are written before the visit, so that the hub starts out with
    // them. The helper returns nothing because ASSERT_EQ needs a void function, and its failure
    // leaves only this helper, not the calling test.
    void Enter(int64_t points, uint8_t highest)
    {
        SurvivalSave::SetPoints(points);
        Save()[SurvivalSave::kHighestCourseOffset] = highest;
        Visit();
        Frames(71);
        Frames(1, {3});
        ASSERT_EQ(CurrentId(), kSurvivalTaxi);
        Frames(6);
    }
    Survival_TaxiScene& Taxi() { return Current<Survival_TaxiScene>(); }
};

TEST_F(CourseSelect, LockedCoursesAreRefusedAndHoldingStopsAtTheEnd)
{
    Enter(0, 0);
    EXPECT_EQ(Taxi().GetCursorIndex(), 0);
    EXPECT_EQ(m_context->GetHubState()->footer->GetDepth(), 1u);
    // Two presses in separate frames move two courses. The cursor and the panel may rest on a
    // locked course; only deciding on it is refused.
    Frames(1, {10});
    Frames(1, {10});
    EXPECT_EQ(Taxi().GetCursorIndex(), 2);
    EXPECT_EQ(Taxi().GetPanel().id, 2);
    Sounds::played.clear();
    Frames(1, {3});
    EXPECT_TRUE(Heard("se416.wav")) << "course 2 is locked";
    EXPECT_EQ(CurrentId(), kSurvivalTaxi);
    Frames(25);
    // The third argument holds the key down without a new press. Twenty frames are more than the
    // two steps left from 2 to 4, so the cursor would wrap if holding allowed it.
    Frames(20, {}, {10});
    EXPECT_EQ(Taxi().GetCursorIndex(), 4) << "holding stops at the last course";
    Frames(1, {10});
    EXPECT_EQ(Taxi().GetCursorIndex(), 0) << "a fresh press wraps";
    Frames(6);
    Frames(1, {2});
    EXPECT_EQ(CurrentId(), kSurvivalTitle);
    EXPECT_EQ(m_context->GetHubState()->footer->GetDepth(), 0u) << "back pops the guides";
}

TEST_F(CourseSelect, AnAllowedCourseCountsItsFareDownAndGoesToTheStory)
{
    Enter(0, 0);
    Frames(1, {3});
    EXPECT_TRUE(Heard("se402.wav"));
    EXPECT_FALSE(Heard("se484.wav")) << "course 0 has no departure";
    // With the frame of the press this makes 18, just short of the animation's 20; the next five
    // carry it past the end.
    Frames(17);
    EXPECT_EQ(CurrentId(), kSurvivalTaxi) << "the card's pressed animation runs 20 frames";
    Frames(5);
    EXPECT_EQ(CurrentId(), kSurvivalStory);
    EXPECT_EQ(m_context->GetSelectedCourse(), 0);
    // The first visit is ended before Enter begins another with different save values.
    m_context->Teardown();

    Enter(5000, 3);
    ASSERT_EQ(Taxi().GetCursorIndex(), 3) << "the cursor starts on the highest course";
    Survival_Resources& resources = *m_context->GetHubState()->resources;
    Frames(1, {3});
    EXPECT_TRUE(Heard("se484.wav"));
    Frames(10);
    // The display goes from 5000 to 4000 in 20 frames, so after ten it shows 4500. Only the shown
    // value moves; the saved points are checked separately.
    EXPECT_EQ(resources.GetPointsValue(), 4500) << "half way through the count";
    Frames(10);
    EXPECT_EQ(resources.GetPointsValue(), 4000);
    EXPECT_EQ(SurvivalSave::GetPoints(), 5000) << "taken once both animations ended";
    // The press, the 20 frames of the count and these 72 make 93, two short of the departure's 95.
    // The scene change and the payment wait for the longer of the two animations.
    Frames(72);
    EXPECT_EQ(CurrentId(), kSurvivalTaxi) << "the departure runs 95 frames";
    Frames(5);
    EXPECT_EQ(CurrentId(), kSurvivalStory);
    EXPECT_EQ(m_context->GetSelectedCourse(), 3);
    EXPECT_EQ(SurvivalSave::GetPoints(), 4000);
    EXPECT_STREQ(m_context->GetSelectedCourseBgm(), "bgm050");
}

} // namespace
