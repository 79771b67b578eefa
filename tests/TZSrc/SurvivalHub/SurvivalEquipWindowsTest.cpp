// The equipment screen's parts: the status panel's texts and colours in its three modes, the
// part header's tabs, the item list opened on the worn item and its keys, and the technique
// window of one item.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "SurvivalHubTestSupport.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/SurvivalHub/SurvivalEquipWindows.h"
#include "TZSrc/SurvivalHub/game_EquipmentData.h"
#include "TZSrc/UI/ListCursor.h"

namespace equip_windows_test {

using survival_test::DrawRecorder;
using survival_test::Keys;

// Makes the object a draw hook is called for: the word picks which part draws, the index picks the
// row or tab, and x and y go into the translation of the world matrix. In a call like
// DrawTexts(*Hook(...)) the object dies at the end of that statement, so a drawing call may use it
// only while it runs.
std::unique_ptr<GAME_CETCObjParam> Hook(int32_t word, int32_t index = 0, float x = 100.0f, float y = 200.0f)
{
    auto o = std::make_unique<GAME_CETCObjParam>();
    o->paramWords[kSurvivalDrawHookWord] = word;
    o->paramWords[kSurvivalUserValueWord] = index;
    o->world[12] = x, o->world[13] = y;
    return o;
}

// Each row sets a mode, a current value v and a compared value c, where -1 stands for nothing to
// compare. Mode 0 shows the compared value with the difference: 120 against 150 gives 150 in
// yellow and plus 30. Mode 1 keeps the current value in white and colours only the delta: 90
// against 70 gives 90 and minus 20. Mode 2 shows the current value and no delta.
TEST(EquipStatusPanel, ValuesAndDeltasByMode)
{
    DrawRecorder painter;
    struct Case {
        int32_t mode, v, c;
        const char* value;
        int32_t number;
        uint32_t colour;
        const char* delta;  // null: none
        int32_t deltaNumber;
        uint32_t deltaColour;
    };
    // Equal values are split on purpose: 120/120 takes the plain numeric text, while 0/0 takes the
    // neutral one. The 0/40 row checks that a current value of zero still counts as a raise, with
    // the whole 40 as its delta.
    const Case cases[] = {
        {0, 120, 150, "DUNEX_Equipment_Raise_Stats", 150, 0xFFFFFF00u, "DUNEX_Equipment_Plus_Stats", 30, 0xFFFFFF00u},
        {0, 150, 120, "DUNEX_Equipment_Lower_Stats", 120, 0xFFFF0000u, "DUNEX_Equipment_Minus_Stats", 30, 0xFFFF0000u},
        {0, 120, -1, "DUNEX_Equipment_Neutral_Stats", 120, 0xFFFFFFFFu, nullptr, 0, 0},
        {0, 120, 120, "Common_Numeric_Value", 120, 0xFFFFFFFFu, nullptr, 0, 0},
        {0, 0, 0, "DUNEX_Equipment_Neutral_Stats", 0, 0xFFFFFFFFu, nullptr, 0, 0},
        {0, 0, 40, "DUNEX_Equipment_Raise_Stats", 40, 0xFFFFFF00u, "DUNEX_Equipment_Plus_Stats", 40, 0xFFFFFF00u},
        {1, 0, -1, "DUNEX_Equipment_Neutral_Stats", 0, 0xFFFFFFFFu, nullptr, 0, 0},
        {1, 90, 70, "Common_Numeric_Value", 90, 0xFFFFFFFFu, "DUNEX_Equipment_Minus_Stats", 20, 0xFFFF0000u},
        {2, 0, 70, "Common_Numeric_Value", 0, 0xFFFFFFFFu, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SurvivalStatusPanel panel;
        panel.visible = true;
        panel.mode = c.mode;
        SurvivalUI::Status now, other;
        now.values[2] = c.v;  // power: the panel's second row
        other.values[2] = c.c;
        panel.SetStatus(now);
        panel.SetCompare(other);
        painter.drawn.clear();
        // The value hook has to come first, because the checks below read the value at drawn[0]
        // and the delta at drawn[1].
        panel.DrawTexts(*Hook(SurvivalStatusPanel::kValueWord, 1));
        panel.DrawTexts(*Hook(SurvivalStatusPanel::kDeltaWord, 1));
        // An ASSERT leaves the whole test, so a case that draws nothing ends here instead of
        // reading drawn[0] from an empty vector.
        ASSERT_FALSE(painter.drawn.empty());
        const DrawRecorder::Drawn& value = painter.drawn[0];
        const std::string label = "mode " + std::to_string(c.mode) + " " + std::to_string(c.v) + "/" + std::to_string(c.c);
        EXPECT_EQ(value.what, c.value) << label;
        EXPECT_EQ(value.number, c.number) << label;
        EXPECT_EQ(value.colour, c.colour) << label;
        // The text sits to the right of its hook, which is at x 100. The offset 26.66668 is 40
        // times 0.666667, the factor the pips' spacing is also multiplied by.
        EXPECT_FLOAT_EQ(value.x, 100.0f + 26.66668f);
        if (c.delta == nullptr) {
            // The delta hook was called in this case too, so a count of one shows that it added
            // nothing.
            EXPECT_EQ(painter.drawn.size(), 1u) << label;
        } else {
            ASSERT_EQ(painter.drawn.size(), 2u) << label;
            EXPECT_EQ(painter.drawn[1].what, c.delta) << label;
            EXPECT_EQ(painter.drawn[1].number, c.deltaNumber) << label;
            EXPECT_EQ(painter.drawn[1].colour, c.deltaColour) << label;
        }
    }
    // The values are filled in so that the empty result can come only from visible, which is left
    // as constructed.
    SurvivalStatusPanel hidden;
    hidden.SetStatus(SurvivalUI::Status{{1, 2, 3, 4, 5}});
    painter.drawn.clear();
    hidden.DrawTexts(*Hook(SurvivalStatusPanel::kValueWord, 0));
    EXPECT_TRUE(painter.drawn.empty()) << "a panel not visible draws nothing";
}

// Hook indices and status slots are not in the same order: index 1 reads slot 2 and index 2 reads
// slot 1, while 0, 3 and 4 match. With slots of 10, 20, 30, 40, 50 the rows therefore read 10, 30,
// 20, 40, 50.
TEST(EquipStatusPanel, ObjectIndicesMapToSpeedPowerStaminaGuts)
{
    DrawRecorder painter;
    SurvivalStatusPanel panel;
    panel.visible = true;
    panel.mode = SurvivalStatusPanel::kPlain;
    panel.SetStatus(SurvivalUI::Status{{10, 20, 30, 40, 50}});
    for (int32_t index = 0; index < 5; ++index)
        panel.DrawTexts(*Hook(SurvivalStatusPanel::kValueWord, index));
    // Index 5 is past the last row and word 3 is not one this panel draws for. Both must stay
    // silent, which the total of six proves: five values and then the header.
    panel.DrawTexts(*Hook(SurvivalStatusPanel::kValueWord, 5));
    panel.DrawTexts(*Hook(3, 0));
    panel.DrawTexts(*Hook(SurvivalStatusPanel::kHeaderWord));
    ASSERT_EQ(painter.drawn.size(), 6u);
    const int32_t expected[5] = {10, 30, 20, 40, 50};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(painter.drawn[size_t(i)].number, expected[i]) << "index " << i;
    EXPECT_EQ(painter.drawn[5].what, "DUNEX_Stats_Header");
}

TEST(EquipPartHeader, TabsNamesIconsCursorAndTitle)
{
    // Just the equipment table is loaded, with the single id 4, which is enough for EntriesOf to
    // find the name text of the one item below.
    game_EquipmentData tables;
    tables.Load(R"([{"equipment_id":4,"name_text_id":"SV_Equip_004","icon_image_name":"eq_icon_004","part_type":"BODY",
                    "apt_intel":0,"apt_stamina":0,"apt_power":0,"apt_guts":0,"apt_speed":0,"slot1_probability":0,
                    "slot2_probability":0,"slot3_probability":0,"lv_up_main":0,"lv_up_sub":0,"rarity":2,"price":0}])",
                nullptr, nullptr, nullptr, nullptr);
    Survival_Equipment body;
    // 0x0103 has a different number in each byte, so taking the whole word would give 259 and
    // taking the high byte would give 1 instead of the expected 3.
    body.part = 1, body.equipmentId = 4, body.rarity = 2, body.enhanceLevel = 0x0103;
    // The array is indexed by part, with null for a part that has nothing worn. A null gives an
    // entry with empty texts, rarity 0 and level 0 rather than being skipped, so the other entries
    // keep their places.
    SurvivalPartEntries entries = SurvivalEquipPartHeader::EntriesOf({nullptr, &body, nullptr, nullptr, nullptr}, tables);
    for (size_t i : {0u, 2u, 3u, 4u}) {
        const SurvivalPartEntry& e = entries[i];
        EXPECT_TRUE(e.name[0] == 0 && e.icon[0] == 0 && e.rarity == 0 && e.level == 0) << "entry " << i;
    }
    EXPECT_STREQ(entries[1].name, "SV_Equip_004");
    EXPECT_EQ(entries[1].level, 3) << "the low byte of the enhance level";

    DrawRecorder painter;
    SurvivalEquipPartHeader header;
    header.visible = true;
    header.SetParts(entries, 1);
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kNameWord, 1));
    // One name hook draws two texts, the name and then the level.
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].what, "SV_Equip_004");
    EXPECT_EQ(painter.drawn[0].colour, 0xFFFF61FFu);
    EXPECT_EQ(painter.drawn[1].what, "DUNEX_Equipment_Level");
    EXPECT_EQ(painter.drawn[1].number, 3);
    EXPECT_FLOAT_EQ(painter.drawn[1].x, 100.0f + 6.66667f);

    painter.drawn.clear();
    // The entries are emptied in the caller's array and then given to the header again, still with
    // part 1 selected.
    SurvivalEquipPartHeader::ClearPartEntries(entries);
    header.SetParts(entries, 1);
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kNameWord, 1));
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kIconWord, 1));
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kCursorWord, 1));
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kCursorWord, 2));
    // Four hooks were drawn but two entries are expected: name and icon together give one
    // placeholder for the empty part, and the cursor hook of part 2 gives nothing because part 1
    // is selected.
    EXPECT_EQ(painter.Names(), (std::vector<std::string>{"DUNEX_Equip_Part_03", "Survival_MoveIcon.hip"}))
        << "an empty BODY shows its placeholder, the cursor only on the selected part";
    painter.drawn.clear();
    header.cursorVisible = false;
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kCursorWord, 1));
    EXPECT_TRUE(painter.drawn.empty()) << "a hidden cursor";
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kTitleWord));
    // The title hook runs once before and once after this flag is set, and there are two entries
    // in all, so the filter text takes the place of the header text instead of being added to it.
    header.filterApplied = 1;
    header.DrawTexts(*Hook(SurvivalEquipPartHeader::kTitleWord));
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].what, "DUNEX_Equip_Header");
    EXPECT_EQ(painter.drawn[1].what, "DUNEX_Filter_Applied");
    EXPECT_EQ(painter.drawn[1].colour, SurvivalEquipPartHeader::kFilterColour);
}

// Holds what an item list window works on. The window is given raw pointers to keys, ability and
// the items, so these must outlive it; they are declared before it, which also makes them be
// destroyed after it.
class EquipList : public survival_test::HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // This setting is global and not part of the window, so it has to be in place before Open
        // and is taken back in TearDown, or it would carry over into later tests.
        SetSurvivalListInput(&survival_test::kListInput);
    }
    void TearDown() override
    {
        // The window goes first, while the list input and the hub set up by the base fixture are
        // still there for its destructor.
        window.reset();
        SetSurvivalListInput(nullptr);
        HubFixture::TearDown();
    }
    // Item i gets serial 100 + i, so a reported serial tells its row, and a worn index of -1
    // leaves no item equipped. The assign can move or replace the items an earlier window points
    // to, so that window must not be updated or drawn after this; call Open next.
    void Build(int32_t count, int32_t worn)
    {
        items.assign(size_t(count), Survival_Equipment{});
        for (int32_t i = 0; i < count; ++i)
            items[size_t(i)].serial = uint32_t(100 + i), items[size_t(i)].equipped = i == worn ? 1 : 0;
        // Addresses are taken only after the vector has its final size, since growing it would
        // leave them dangling.
        pointers.clear();
        for (Survival_Equipment& item : items)
            pointers.push_back(&item);
    }
    // The new window is built before the assignment destroys the previous one. The callbacks write
    // into the fixture, and selected can already be filled when this returns, as the cursor's
    // first row is reported during opening.
    void Open()
    {
        window = std::make_unique<SurvivalEquipListWindow>(nullptr, &ability, &keys);
        window->Open(
            pointers, [this](uint32_t s) { decided.push_back(s); }, [this] { ++backs; },
            [this](uint32_t s) { selected.push_back(s); }, nullptr, nullptr, nullptr, {}, true, &keys);
    }
    // A frame: the lock falls, then the window reads its keys.
    void Frame(std::vector<int32_t> press = {}, std::vector<int32_t> hold = {})
    {
        Keys::pressed = std::move(press);
        Keys::held = std::move(hold);
        keys.ExecuteEveryFrame();
        window->Update();
        // The key lists are static, so without this a press would be seen again in the next frame
        // and in later tests.
        Keys::pressed.clear(), Keys::held.clear();
    }
    // Gives the lowest and highest item index among the pooled rows. With an empty pool it returns
    // the start values, 1 << 30 and -1, a range that matches no real one.
    std::pair<int32_t, int32_t> ShownRows() const
    {
        int32_t lo = 1 << 30, hi = -1;
        for (const SurvivalScrollView::PoolEntry& e : window->list.pool)
            lo = std::min(lo, e.index), hi = std::max(hi, e.index);
        return {lo, hi};
    }

    Survival_KeyManager keys;
    SurvivalItemAbilityWindow ability;
    std::vector<Survival_Equipment> items;
    std::vector<Survival_Equipment*> pointers;
    std::unique_ptr<SurvivalEquipListWindow> window;
    std::vector<uint32_t> decided, selected;
    int32_t backs = 0;
};

TEST_F(EquipList, OpensOnTheWornItem)
{
    struct Case {
        int32_t count, worn;
        std::pair<int32_t, int32_t> shown;
    };
    // Seven rows fit. The worn item goes to the top unless that would scroll past the end: 25 of
    // 30 would start at 25, but the last full page starts at 30 - 7 = 23, so 23 to 29 show. Worn 3
    // starts at 3, five items all fit from 0, and with none worn the list starts at 0.
    const Case cases[] = {{30, 25, {23, 29}}, {30, 3, {3, 9}}, {5, 4, {0, 4}}, {30, -1, {0, 6}}};
    for (const Case& c : cases) {
        Build(c.count, c.worn);
        // Emptied so that the check below sees a serial reported by this Open and not by the case
        // before.
        selected.clear();
        Open();
        const int32_t on = c.worn < 0 ? 0 : c.worn;
        EXPECT_EQ(window->list.cursor, on) << c.count << " items, worn " << c.worn;
        EXPECT_EQ(ShownRows(), c.shown) << c.count << " items, worn " << c.worn;
        ASSERT_FALSE(selected.empty());
        EXPECT_EQ(selected.back(), uint32_t(100 + on)) << "the cursor row reports its serial";
        EXPECT_EQ(window->CursorSerial(), uint32_t(100 + on));
    }
}

TEST_F(EquipList, AnEmptyListShowsOneEmptyRowAndDecideReportsZero)
{
    Build(0, -1);
    Open();
    // The count is 1 although no items were given, because the placeholder is a real row that the
    // cursor can stand on. It reports serial 0, which Build gives to no item.
    EXPECT_EQ(window->list.count, 1);
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), 0u);
    DrawRecorder painter;
    window->Draw(0.5f, 140);
    EXPECT_NE(painter.Find("DUNEX_Equipment_con_008"), nullptr) << "the empty row's text";
    Frame({SurvivalKey::kDecide});
    // Deciding on the placeholder still runs the decide callback, so its receiver has to accept 0
    // as "no item".
    EXPECT_EQ(decided, (std::vector<uint32_t>{0}));
    EXPECT_FALSE(window->open);
    EXPECT_EQ(backs, 1) << "closing runs the back callback";
    EXPECT_TRUE(window->list.pool.empty());
}

TEST_F(EquipList, CancelDefersToAnOpenAbilityWindow)
{
    Build(3, 0);
    Open();
    // The flag is set by hand, without Open, because the list only has to see that the ability
    // window is open. Back then runs the list's back callback but leaves the list itself open.
    ability.open = true;
    Frame({SurvivalKey::kBack});
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(window->open) << "the list stays open";
    ability.open = false;
    Frame({SurvivalKey::kBack});
    EXPECT_EQ(backs, 1) << "the lock of the first press";
    // The accepted press locks the keys for some frames. Each idle frame counts the lock down, and
    // after these five the next press is taken.
    for (int i = 0; i < 5; ++i)
        Frame();
    Frame({SurvivalKey::kBack});
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(window->open);
}

TEST_F(EquipList, TheAbilityWindowStopsAtItsEndsAndWrapsOnAFreshPress)
{
    std::vector<uint8_t> rowsDecided;
    int32_t closes = 0;
    SurvivalItemAbilityWindow::Block block;
    ability.Open(block, [&] { ++closes; }, &keys, [&](uint8_t row) { rowsDecided.push_back(row); }, 3);
    // The same frame order as the fixture's Frame, but it drives the ability window instead of the
    // list.
    auto frame = [&](std::vector<int32_t> press, std::vector<int32_t> hold = {}) {
        Keys::pressed = std::move(press);
        Keys::held = std::move(hold);
        keys.ExecuteEveryFrame();
        ability.Update();
        Keys::pressed.clear(), Keys::held.clear();
    };
    // With three rows the press moves from 0 to 1 and the held key goes on to 2. Eight held frames
    // leave time for more steps, so staying at 2 shows that a repeat does not wrap.
    frame({SurvivalKey::kDown});
    for (int i = 0; i < 8; ++i)
        frame({}, {SurvivalKey::kDown});
    EXPECT_EQ(ability.cursor, 2) << "holding stops at the last row";
    frame({SurvivalKey::kDown});
    EXPECT_EQ(ability.cursor, 0) << "a fresh press wraps";
    frame({SurvivalKey::kUp});
    EXPECT_EQ(ability.cursor, 0) << "the wrapping press's lock";
    for (int i = 0; i < 5; ++i)
        frame({});
    frame({SurvivalKey::kUp});
    EXPECT_EQ(ability.cursor, 2);
    // Lets the lock of the wrapping press run out, or the decide could be swallowed as the early
    // kUp was.
    for (int i = 0; i < 6; ++i)
        frame({});
    frame({SurvivalKey::kDecide});
    EXPECT_EQ(rowsDecided, (std::vector<uint8_t>{2}));
    for (int i = 0; i < 6; ++i)
        frame({});
    // Back is still taken here, so the decide before it reported its row without closing the
    // window.
    frame({SurvivalKey::kBack});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(ability.open);
    // The callbacks hold references to locals of this test, while ability belongs to the fixture
    // and lives longer, so closing must let go of them.
    EXPECT_FALSE(ability.onClose);
}

TEST(EquipAbilityWindow, AnItemsRowsStopAtATechniqueTheTablesLack)
{
    game_EquipmentData tables;
    tables.Load(nullptr,
                R"([{"technique_id":5,"name_text_id":"SV_Technic_005","desc_text_id":"d","icon_image_name":"i",
                     "lv1":1,"lv2":2,"lv3":3,"lv4":4,"lv5":5,"lv6":6,"max_lv":6}])",
                nullptr, nullptr, nullptr);
    struct Case {
        uint8_t techniques[3];
        uint8_t rows;
    };
    // Only technique 5 is in the table. Rows are counted from the front up to the first id that is
    // not found: {5, 41, 5} gives 1 although the third id is known, and {0, 5, 5} gives 0.
    const Case cases[] = {{{5, 5, 5}, 3}, {{5, 41, 5}, 1}, {{0, 5, 5}, 0}, {{5, 0, 0}, 1}};
    for (const Case& c : cases) {
        Survival_Equipment item;
        std::memcpy(item.techniques, c.techniques, 3);
        item.techniqueLevels[0] = 4;
        // Starts at a value no case expects, so a BlockOf that left the count unwritten would
        // fail, also where 0 is due.
        uint8_t rows = 9;
        const SurvivalItemAbilityWindow::Block block = SurvivalItemAbilityWindow::BlockOf(item, tables, &rows);
        EXPECT_EQ(rows, c.rows);
        if (rows > 0) {
            EXPECT_STREQ(block.rowText[0], "SV_Technic_005");
            EXPECT_EQ(block.level[0], 4);
        }
    }
    DrawRecorder painter;
    SurvivalItemAbilityWindow window;
    SurvivalItemAbilityWindow::Block block;
    std::strcpy(block.title, "SV_Equip_001");
    std::strcpy(block.rowText[1], "SV_Technic_005");
    block.level[1] = 2;
    // Null keys are enough here because the window is only drawn and Update is not called.
    window.Open(block, [] {}, nullptr, nullptr, 2);
    window.cursorShown = 1;
    window.cursor = 1;
    window.DrawTexts(*Hook(SurvivalItemAbilityWindow::kTitleWord));
    window.DrawTexts(*Hook(SurvivalItemAbilityWindow::kRowWord, 1));
    window.DrawTexts(*Hook(SurvivalItemAbilityWindow::kLevelWord, 1));
    // Row 0 of the block was left unset, so its level hook must add nothing; the one level entry
    // expected is the 2 of row 1.
    window.DrawTexts(*Hook(SurvivalItemAbilityWindow::kLevelWord, 0));
    EXPECT_EQ(painter.Names(), (std::vector<std::string>{"SV_Equip_001", "glyph:West", "SV_Technic_005",
                                                         "Survival_MoveIcon.hip", "DUNEX_Technic_004"}));
    EXPECT_EQ(painter.drawn[1].colour, 0x7F7F7Fu) << "a grey glyph while the cursor shows";
    EXPECT_FLOAT_EQ(painter.drawn[3].y, 510.6669f + 40.00002f);
    EXPECT_EQ(painter.drawn[4].number, 2);
}

// Six pips with two filled. State 1 draws the filled ones yellow and state 0 white, with the other
// four grey. State 3 skips the filled ones altogether, so four entries remain, not six.
TEST(EquipLevelPips, FilledPipsTakeTheStatesColourAndOtherStatesLeaveThemOut)
{
    DrawRecorder painter;
    struct Case {
        int32_t state;
        std::vector<uint32_t> colours;
    };
    const uint32_t grey = 0xFF464646u;
    const Case cases[] = {
        {1, {0xFFFFFF00u, 0xFFFFFF00u, grey, grey, grey, grey}},
        {3, {grey, grey, grey, grey}},
        {0, {0xFFFFFFFFu, 0xFFFFFFFFu, grey, grey, grey, grey}},
    };
    for (const Case& c : cases) {
        SurvivalLevelPips pips;
        pips.shown = true, pips.total = 6, pips.filled = 2, pips.spacing = 30.0f, pips.state = c.state;
        painter.drawn.clear();
        pips.Draw(*Hook(SurvivalTechniqueWindow::kPipsWord));
        std::vector<uint32_t> colours;
        for (const DrawRecorder::Drawn& d : painter.drawn)
            colours.push_back(d.colour);
        EXPECT_EQ(colours, c.colours) << "state " << c.state;
    }
    // The list still holds the last case. The sixth pip has index 5 and stands 5 * 30 * 0.666667,
    // about 100, to the right of the hook.
    EXPECT_FLOAT_EQ(painter.drawn.back().x, 100.0f + 5 * 30.0f * 0.666667f);
    // The total is set but shown is not, so it is the flag that keeps the pips away.
    SurvivalLevelPips hidden;
    hidden.total = 6;
    painter.drawn.clear();
    hidden.Draw(*Hook(SurvivalTechniqueWindow::kPipsWord));
    EXPECT_TRUE(painter.drawn.empty());
}

TEST_F(EquipList, TheTechniqueWindowDrawsItsRowsAndCancelLeavesItClosedWithoutACursor)
{
    DrawRecorder painter;
    SurvivalTechniqueWindow techniques;
    // No rows are set yet, so the name hook has nothing to draw, while the title and the cursor of
    // row 0 do not depend on rows.
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kTitleWord));
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kCursorWord, 0));
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kCursorWord, 1));
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kNameWord, 0));
    EXPECT_EQ(painter.Names(), (std::vector<std::string>{"DUNEX_Technic_001", "Survival_MoveIcon.hip"}))
        << "as built: the title and row 0's move icon only";

    TechniqueDetailRow quiet, busy;
    std::strcpy(quiet.name, "SV_Technic_001");
    // The first row has a total but no contributions, and the second has a contribution in column
    // 2 only, so the two kinds of number can be checked apart.
    quiet.total = 4;
    busy.positions[2] = 3;
    techniques.rows = {quiet, busy};
    painter.drawn.clear();
    for (int32_t column = 0; column < 5; ++column) {
        auto o = Hook(SurvivalTechniqueWindow::kPositionWord, 0);
        o->paramWords[kSurvivalColumnWord] = column;
        techniques.DrawTexts(*o);
    }
    EXPECT_TRUE(painter.drawn.empty()) << "no contributions, no numbers";
    auto o = Hook(SurvivalTechniqueWindow::kPositionWord, 1);
    o->paramWords[kSurvivalColumnWord] = 2;
    techniques.DrawTexts(*o);
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kTotalWord, 0));
    // Index 2 is one past the two rows and must draw nothing, so three calls leave two entries.
    techniques.DrawTexts(*Hook(SurvivalTechniqueWindow::kNameWord, 2));
    ASSERT_EQ(painter.drawn.size(), 2u);
    EXPECT_EQ(painter.drawn[0].number, 3);
    EXPECT_EQ(painter.drawn[1].number, 4);

    int32_t closes = 0;
    std::vector<int32_t> rowsDecided;
    // The window is put into its open state field by field instead of through an opening call, so
    // all that Update works with has to be set here: keys, callbacks and the cursor, which the
    // window owns.
    techniques.open = true;
    techniques.keys = &keys;
    techniques.onClose = [&] { ++closes; };
    techniques.onDecide = [&](int32_t row) { rowsDecided.push_back(row); };
    techniques.cursor = std::make_unique<Scene::Common::UI::ByteListCursor>();
    techniques.cursor->items = {0, 1};
    techniques.cursor->mode = 1;
    // The window's selectedRow follows the cursor only through this callback; kRight moves from
    // item 0 to item 1, and the decide in the next frame reports row 1.
    techniques.cursor->onChanged = [&](int32_t, int32_t row) { techniques.selectedRow = row; };
    auto frame = [&](std::vector<int32_t> press) {
        Keys::pressed = std::move(press);
        keys.ExecuteEveryFrame();
        techniques.Update();
        Keys::pressed.clear();
    };
    frame({SurvivalKey::kRight});
    frame({SurvivalKey::kDecide});
    EXPECT_EQ(rowsDecided, (std::vector<int32_t>{1}));
    for (int i = 0; i < 6; ++i)
        frame({});
    frame({SurvivalKey::kBack});
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(techniques.open);
    // Closing destroys the cursor, so code that runs after a close must test it before use. The
    // selected row also returns to 0 and the decide callback is dropped.
    EXPECT_EQ(techniques.cursor, nullptr);
    EXPECT_EQ(techniques.selectedRow, 0);
    EXPECT_FALSE(techniques.onDecide);
}

} // namespace equip_windows_test
