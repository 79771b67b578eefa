/*
 * Feeds small JSON documents to an ActionStore and checks the records compiled from them. Each
 * entry of a document becomes a header with a main, an entry and a finalize list, and each command
 * becomes a record whose kind decides the struct that the tests cast it to. A name that is already
 * in the store is not replaced by a later document, so the tables of cases read each case into a
 * store of its own. Other tests cover name look-up, the game type filter, the errors raised for
 * bad data and a document too large for the buffer.
 */
#include "TZSrc/Character/ActionStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TZSrc/Character/ActionNameTable.h"
#include "TZSrc/Character/CharacterTestSupport.h"

namespace {

using chara_test::Document;
using chara_test::Entry;
using chara_test::json;

// The store is a member and so new for each test, but within one test it keeps what earlier
// documents put there. Tests with several cases for the same action name therefore create local
// stores.
class ActionStoreTest : public chara_test::CharacterDataTest {
protected:
    // Compiles a document with the given entries; returns the store's headers.
    const std::vector<ActionHeader*>& Compile(const json& entries)
    {
        // The text is destroyed when this helper returns, so tests that read names and images
        // afterwards also rely on the store holding its own copies.
        const std::string text = Document(entries);
        store.ReadCharacterDocument(text.c_str(), 1, nullptr);
        // This is the store's live list, not a snapshot: a further Compile in the same test adds
        // to it.
        return store.GetHeaders();
    }
    // The only record of a one-command action named "a".
    const ActionCommand* One(const json& command)
    {
        // Meant for one call per test on this store. A second call would compile another "a", lose
        // to the first one and return the earlier command's record.
        Compile(json::array({Entry("a", json::array({command}))}));
        const ActionHeader* a = store.Find("a");
        // Null also covers a command that wrote no record, so a test can assert on the pointer
        // before reading through it.
        if (!a || a->lists[kActionListMain].size() != 1)
            return nullptr;
        return a->lists[kActionListMain][0];
    }
    // The library's text of the error compiling a document raises ("" when none).
    std::string ErrorOf(const std::string& text)
    {
        try {
            store.ReadCharacterDocument(text.c_str(), 1, nullptr);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    ActionStore store;
};

// The frame count is stored as the record's value, so tests give each entry a different number and
// use it to tell which entry was kept.
json Nop(int frames) { return {{"Action", "Nop"}, {"Frame", frames}}; }

TEST_F(ActionStoreTest, TheLastEntryOfANameWinsAndDocumentsReadEarlierWin)
{
    // Three entries give two headers, and A holds the 3 of its second entry. This fits a read from
    // the last entry to the first: A with 3 is taken, then B, and the A with 1 finds its name in
    // use. The same rule makes an earlier document win over a later one.
    const auto& headers = Compile(json::array({Entry("A", json::array({Nop(1)})), Entry("B", json::array({Nop(2)})),
                                                Entry("A", json::array({Nop(3)}))}));
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_STREQ(headers[0]->name, "A");
    EXPECT_STREQ(headers[1]->name, "B");
    // The cast is valid only because the record is a Nop. Nothing checks this at run time, so a
    // changed command in a test needs its cast changed too.
    EXPECT_EQ(static_cast<const ActionValueCommand*>(store.Find("A")->lists[0][0])->value, 3);

    // A later document adds its new names only.
    Compile(json::array({Entry("A", json::array({Nop(9)})), Entry("C", json::array({Nop(4)}))}));
    // A and B from the first document plus C. The A with 9 adds no header and does not touch the
    // record already stored.
    ASSERT_EQ(store.GetHeaders().size(), 3u);
    EXPECT_EQ(static_cast<const ActionValueCommand*>(store.Find("A")->lists[0][0])->value, 3);
    EXPECT_NE(store.Find("C"), nullptr);
}

// Names are found through an index of the stored names: a name cut to the header's length
// is found by what was stored, and a cleared store finds none of its old names.
TEST_F(ActionStoreTest, FindTakesStoredNamesAndForgetsThemOnClear)
{
    const std::string longName(kActionNameLength + 8, 'q');
    // One unit of the header's name array goes to the terminator, so kActionNameLength - 1
    // characters of the long name are kept.
    const std::string stored(longName, 0, kActionNameLength - 1);
    Compile(json::array({Entry("Walk", json::array({Nop(1)})), Entry(longName, json::array({Nop(2)}))}));
    ASSERT_NE(store.Find("Walk"), nullptr);
    EXPECT_EQ(store.Find("walk"), nullptr);   // exactly, case included
    EXPECT_EQ(store.Find("Wal"), nullptr);
    ASSERT_NE(store.Find(stored.c_str()), nullptr);
    EXPECT_EQ(static_cast<const ActionValueCommand*>(store.Find(stored.c_str())->lists[0][0])->value, 2);
    // Find does not cut its argument to the stored length, so the full name misses the header that
    // was made from it. Callers have to pass the name as stored.
    EXPECT_EQ(store.Find(longName.c_str()), nullptr);
    EXPECT_EQ(store.Find(nullptr), nullptr);

    // The names have to leave the index along with the headers, or looking up Walk would lead to a
    // record that was given up. Compiling Run afterwards shows that a cleared store can be filled
    // again.
    store.Clear();
    EXPECT_EQ(store.Find("Walk"), nullptr);
    Compile(json::array({Entry("Run", json::array({Nop(3)}))}));
    EXPECT_EQ(store.Find("Walk"), nullptr);
    ASSERT_NE(store.Find("Run"), nullptr);
    EXPECT_EQ(static_cast<const ActionValueCommand*>(store.Find("Run")->lists[0][0])->value, 3);
}

TEST_F(ActionStoreTest, GameTypeRestrictsAnEntryToItsGameType)
{
    struct Case {
        const char* gameType;
        int32_t match;
        // Game type names are matched without regard to case, as BASKET and didaz show. "Dodge"
        // stands for kGameTypeRedorore. A name that matches no type, "none" included, leaves the
        // entry out in whatever game type is played; it does not mean unrestricted.
        bool taken;
    } cases[] = {
        {"Basket", kGameTypeBasket, true},   {"BASKET", kGameTypeBasket, true}, {"basket", kGameTypeRun, false},
        {"Dodge", kGameTypeRedorore, true},  {"Run", kGameTypeRun, true},       {"kivtan", kGameTypeKivtan, true},
        {"didaz", kGameTypeDidaz, true},     {"none", kGameTypeRun, false},     {"None", kGameTypeBasket, false},
        {"volley", kGameTypeRun, false},     // naming no game type: skipped
    };
    for (const Case& c : cases) {
        // With a shared store, the "x" taken in the first case would still be found in the later
        // ones and hide an entry that was skipped. The game type is set before the document is
        // read.
        ActionStore fresh;
        gameType.Set(c.match);
        json entry = Entry("x", json::array({Nop(1)}));
        entry["GameType"] = c.gameType;
        const std::string text = Document(json::array({entry}));
        fresh.ReadCharacterDocument(text.c_str(), 1, nullptr);
        EXPECT_EQ(fresh.Find("x") != nullptr, c.taken) << c.gameType << " in game type " << c.match;
    }
}

TEST_F(ActionStoreTest, AnEntryNamedNoneIsSkipped)
{
    // The entry is otherwise valid, so the empty header list comes from its name alone.
    Compile(json::array({Entry("none", json::array({Nop(1)}))}));
    EXPECT_TRUE(store.GetHeaders().empty());
}

TEST_F(ActionStoreTest, CellBeginKeepsItsItemPositionsOrTheDefaults)
{
    const auto* plain = static_cast<const ActionCellCommand*>(One({{"Action", "CellBegin"}, {"Image", "stand_01"}, {"Frame", 6}}));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->kind, kActionCmdCellBegin);
    EXPECT_STREQ(plain->image, "stand_01");
    EXPECT_EQ(plain->frames, 6);
    EXPECT_FLOAT_EQ(plain->itemPos[0], -0.1f);
    EXPECT_FLOAT_EQ(plain->itemPos[1], 0.3f);
    EXPECT_FLOAT_EQ(plain->itemPos[2], 0.0f);
    EXPECT_FLOAT_EQ(plain->itemPos2[0], 0.25f);
    EXPECT_FLOAT_EQ(plain->itemPos2[1], 0.3f);
    EXPECT_FLOAT_EQ(plain->itemPos2[2], 0.0f);

    ActionStore other;
    const std::string text = Document(json::array({Entry(
        "a", json::array({{{"Action", "CellBegin"}, {"Image", "a_very_long_image_name"}, {"Frame", 2},
                           {"ItemPos2", {1.5, -2, 0.25}}}}))}));
    other.ReadCharacterDocument(text.c_str(), 1, nullptr);
    const auto* cell = static_cast<const ActionCellCommand*>(other.Find("a")->lists[0][0]);
    // The image field keeps 15 characters and a terminator; longer names are cut without an error.
    EXPECT_EQ(std::string(cell->image), "a_very_long_ima");   // 15 characters
    // The two positions are independent: giving ItemPos2 leaves ItemPos at its default.
    EXPECT_FLOAT_EQ(cell->itemPos[0], -0.1f);
    EXPECT_FLOAT_EQ(cell->itemPos2[0], 1.5f);
    EXPECT_FLOAT_EQ(cell->itemPos2[1], -2.0f);
    EXPECT_FLOAT_EQ(cell->itemPos2[2], 0.25f);
}

TEST_F(ActionStoreTest, SpeedsAndGravitiesAreWholeTenThousandths)
{
    struct Case {
        const char* action;
        const char* key;
        json value;
        float stored;
    } cases[] = {
        {"SetSpeedMax", "Speed", 12345, 1.2345f},
        {"SetInitialSpeed", "Speed", 12345.9, 1.2345f},   // the fraction is dropped first
        {"SetSpeedRate", "Speed", -5000, -0.5f},
        {"AddSpeedMax", "Speed", 1, 0.0001f},
        {"MulSpeedMax", "Speed", 20000, 2.0f},
        {"SetSpeedY", "Speed", true, 0.0001f},
        {"SetGravity", "Gravity", 98, 0.0098f},
        {"SetGravityMult", "GravityMult", 5000, 0.5f},
    };
    // The value is cut to a whole number and then divided by 10000: 12345.9 becomes 12345 and is
    // stored as 1.2345. A JSON true counts as 1 and gives 0.0001. Negative values keep their sign.
    for (const Case& c : cases) {
        ActionStore fresh;
        const std::string text = Document(json::array({Entry("a", json::array({{{"Action", c.action}, {c.key, c.value}}}))}));
        fresh.ReadCharacterDocument(text.c_str(), 1, nullptr);
        const auto* record = static_cast<const ActionFloatCommand*>(fresh.Find("a")->lists[0][0]);
        EXPECT_STREQ(GetActionCommandName(record->kind), c.action);
        EXPECT_FLOAT_EQ(record->value, c.stored) << c.action << " " << c.value.dump();
    }
    // Unlike the speeds, this value is not divided: 0.05 stays 0.05. The second element, 9, leaves
    // no trace in the record.
    const auto* shadow = static_cast<const ActionFloatCommand*>(One({{"Action", "SetShadowPosition"}, {"Position", {0.05, 9}}}));
    EXPECT_FLOAT_EQ(shadow->value, 0.05f);   // element 0, as written
    // A missing Position gives 0 and no error, whereas a Nop without Frame raises one in the data
    // error test.
    ActionStore none;
    const std::string text = Document(json::array({Entry("a", json::array({{{"Action", "SetShadowPosition"}}}))}));
    none.ReadCharacterDocument(text.c_str(), 1, nullptr);
    EXPECT_FLOAT_EQ(static_cast<const ActionFloatCommand*>(none.Find("a")->lists[0][0])->value, 0.0f);
}

TEST_F(ActionStoreTest, SetActionStoresKeyCodeTargetAndCondition)
{
    // The key code combines an event bit with a key number: Trigger is 0x4000 and Key5A is 0x11,
    // giving 0x4011; Release adds 0x8000 and NotPush 0x2000. An unknown key clears the event bit
    // as well. The target is stored as a number, and 0 is both action "100" and an unknown name,
    // so the record cannot tell those two apart.
    struct Case {
        json command;
        uint16_t key;
        uint16_t action;
        uint8_t compare;
        uint32_t condition;
    } cases[] = {
        {{{"Key", "Key5A"}, {"KeyEvent", "Trigger"}, {"SetAction", "201"}}, 0x4011, 47, 0, 0},
        {{{"Key", "KeyB"}, {"KeyEvent", "Release"}, {"SetAction", "100"}}, 0x8000 | 11, 0, 0, 0},
        {{{"Key", "Direction6"}, {"KeyEvent", "NotPush"}, {"SetAction", "KeepAction"}}, 0x2000 | 6, 275, 0, 0},
        {{{"Key", "KeyE_KeyF"}, {"KeyEvent", "trigger"}, {"SetAction", "611"}}, 42, 93, 0, 0},   // event cased: none
        {{{"Key", "Key9Z"}, {"KeyEvent", "Trigger"}, {"SetAction", "201"}}, 0, 47, 0, 0},   // unknown key: whole code 0
        {{{"Key", "KeyA"}, {"SetAction", "nothing"}}, 10, 0, 0, 0},                         // unknown target: 0
        {{{"Key", "KeyA"}, {"SetAction", "120"}, {"Condition", "Air"}, {"Comp", "ne"}}, 10, 15, 1, 0x2},
        {{{"Key", "KeyA"}, {"SetAction", "120"}, {"Comp", "NE"}}, 10, 15, 0, 0},   // "Comp" only with "Condition"
    };
    for (const Case& c : cases) {
        ActionStore fresh;
        json command = c.command;
        // Added here so that the table lists only the keys that differ between cases.
        command["Action"] = "SetAction";
        const std::string text = Document(json::array({Entry("a", json::array({command}))}));
        fresh.ReadCharacterDocument(text.c_str(), 1, nullptr);
        const auto* record = static_cast<const ActionSetActionCommand*>(fresh.Find("a")->lists[0][0]);
        EXPECT_EQ(record->key, c.key) << command.dump();
        EXPECT_EQ(record->action, c.action) << command.dump();
        EXPECT_EQ(record->compare, c.compare) << command.dump();
        EXPECT_EQ(record->condition, c.condition) << command.dump();
    }
}

TEST_F(ActionStoreTest, AttributeNamesAndTheirGameTypeAliases)
{
    // Names given as an array are combined by or, and a single string is accepted as well. Goal
    // and the four names after it share bit 26, so a mask does not tell which of them was written.
    struct Case {
        json names;
        uint32_t mask;
    } cases[] = {
        {{"Ground", "HasItem"}, 0x10001},
        {"Goal", 1u << 26},
        {"DunkBlocked", 1u << 26},
        {"CantHaveDodgeBall", 1u << 26},
        {"HasFoodRight", 1u << 26},
        {"KivtanGoal", 1u << 26},
        {"EventWaku08", 1u << 30},
        {{"NoAutoRun", "Muteki", "ground", "Unlisted"}, (1u << 30) | (1u << 2)},   // unlisted and cased names: no bit
        {json::array(), 0},
    };
    for (const Case& c : cases) {
        ActionStore fresh;
        // The same names go into EnableAttribute and into the condition of ActionChange, so both
        // commands must turn them into the same mask.
        const std::string text =
            Document(json::array({Entry("a", json::array({{{"Action", "EnableAttribute"}, {"Attribute", c.names}},
                                                          {{"Action", "ActionChange"}, {"NextAction", "b"}, {"Condition", c.names}}}))}));
        fresh.ReadCharacterDocument(text.c_str(), 1, nullptr);
        const auto& list = fresh.Find("a")->lists[0];
        EXPECT_EQ(static_cast<const ActionAttributeCommand*>(list[0])->mask, c.mask) << c.names.dump();
        EXPECT_EQ(static_cast<const ActionChangeCommand*>(list[1])->condition, c.mask) << c.names.dump();
    }
}

TEST_F(ActionStoreTest, SoundsAndNamesInRecords)
{
    // No volume is given here, and -1 records that. PlaySE has no such default: without Volume it
    // raises an error, as the data error test shows.
    const auto* voice = static_cast<const ActionSoundCommand*>(One({{"Action", "PlayVoice"}, {"Voice", "013"}}));
    EXPECT_STREQ(voice->cue, "013");
    EXPECT_EQ(voice->volume, -1);

    ActionStore other;
    const std::string text = Document(json::array({Entry(
        "a", json::array({{{"Action", "PlaySE"}, {"SE", "se001"}, {"Volume", 80.7}},
                          {{"Action", "ActionChange"}, {"NextAction", "0123456789abcdefXYZ"}}}))}));
    other.ReadCharacterDocument(text.c_str(), 1, nullptr);
    const auto& list = other.Find("a")->lists[0];
    // The fraction is dropped, not rounded: 80.7 becomes 80.
    EXPECT_EQ(static_cast<const ActionSoundCommand*>(list[0])->volume, 80);
    const auto* change = static_cast<const ActionChangeCommand*>(list[1]);
    EXPECT_EQ(std::string(change->next), "0123456789abcde");   // cut: names another action
    // Without a Condition the mask is 0 and the comparison is left at EQ.
    EXPECT_EQ(change->condition, 0u);
    EXPECT_EQ(change->compare, kActionCompareEQ);
}

TEST_F(ActionStoreTest, ErrAndUnknownCommandsWriteNothing)
{
    // Command names are matched with their case, so "nop" is as unknown as "Jump". Of the five
    // commands only two leave records, and the ones around the skipped commands keep their order.
    Compile(json::array({Entry("a", json::array({{{"Action", "Err"}}, {{"Action", "nop"}, {"Frame", 1}},
                                                 {{"Action", "Jump"}}, Nop(5), {{"Action", "PushPrevAction"}}}))}));
    const auto& list = store.Find("a")->lists[0];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->kind, kActionCmdNop);
    EXPECT_EQ(list[1]->kind, kActionCmdPushPrevAction);
}

TEST_F(ActionStoreTest, EntryAndFinalizeListsKeepTheirOrder)
{
    json entry = Entry("a", json::array({Nop(1)}));
    // Each list has its own key in the entry and ends up in its own slot of the header. The two
    // commands here differ in kind, so a swapped order would be noticed.
    entry["InitActionList"] = json::array({{{"Action", "PaletteChange"}, {"Palette", 3}}, {{"Action", "PushAction"}}});
    entry["FinalizeActionList"] = json::array({{{"Action", "DisableAttribute"}, {"Attribute", "Damage"}}});
    Compile(json::array({entry}));
    const ActionHeader* a = store.Find("a");
    ASSERT_EQ(a->lists[kActionListInit].size(), 2u);
    EXPECT_EQ(static_cast<const ActionValueCommand*>(a->lists[kActionListInit][0])->value, 3);
    EXPECT_EQ(a->lists[kActionListInit][1]->kind, kActionCmdPushAction);
    ASSERT_EQ(a->lists[kActionListFinalize].size(), 1u);
    EXPECT_EQ(static_cast<const ActionAttributeCommand*>(a->lists[kActionListFinalize][0])->mask, 1u << 12);
}

TEST_F(ActionStoreTest, DataErrorsAreTheLibrarysOwn)
{
    // The message only has to occur somewhere in the library's text, which ties these cases to its
    // wording. An absent command key such as Volume, Frame or Image reads as null and fails on its
    // type, while an entry without ActionList or ActionName fails with "not found". A position
    // needs three numbers: with {1, 2} the read of index 2 is out of range.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {Document(json::array({Entry("a", json::array({{{"Action", "PlaySE"}, {"SE", "se001"}}}))})),
         "type must be number, but is null"},
        {Document(json::array({Entry("a", json::array({{{"Action", "Nop"}}}))})), "type must be number, but is null"},
        {Document(json::array({Entry("a", json::array({{{"Action", "CellBegin"}, {"Frame", 2}}}))})),
         "type must be string, but is null"},
        {Document(json::array({Entry("a", json::array({{{"Action", "Nop"}, {"Frame", "2"}}}))})),
         "type must be number, but is string"},
        {Document(json::array({Entry("a", json::array({{{"Action", 5}}}))})), "type must be string, but is number"},
        {Document(json::array({Entry("a", json::array({7}))})), "cannot use operator[] with a string argument with number"},
        {Document(json::array({"entry"})), "cannot use operator[] with a string argument with string"},
        {Document(json::array({{{"ActionName", "a"}}})), "key 'ActionList' not found"},
        {Document(json::array({{{"ActionList", json::array()}}})), "key 'ActionName' not found"},
        {Document(json::array({{{"ActionName", 3}, {"ActionList", json::array()}}})), "type must be string, but is number"},
        {Document(json::array({Entry("a", json::array({{{"Action", "CellBegin"}, {"Image", "i"}, {"Frame", 1},
                                                       {"ItemPos", {1, 2}}}}))})),
         "array index 2 is out of range"},
        {Document(json::array({Entry("a", json::array({{{"Action", "EnableAttribute"}, {"Attribute", {"Air", 3}}}}))})),
         "type must be string, but is number"},
        {"{\"AnimList\": [", "parse error"},
    };
    for (const Case& c : cases) {
        ActionStore fresh;
        std::string what;
        try {
            // Only the JSON library's exceptions are caught, so an error of another type leaves
            // the test body and fails it. If nothing is thrown, what stays empty and the search
            // for the message fails.
            fresh.ReadCharacterDocument(c.text.c_str(), 1, nullptr);
        } catch (const nlohmann::json::exception& e) {
            what = e.what();
        }
        EXPECT_NE(what.find(c.message), std::string::npos) << c.text << " gave \"" << what << "\"";
    }
}

TEST_F(ActionStoreTest, AnOverlongDocumentStopsAtTheStoresEnd)
{
    // Each action: a header and a few cells; far more than the buffer holds.
    json entries = json::array();
    // Numbered names keep all 2000 entries distinct; repeated ones would be dropped as duplicates
    // and the buffer might never fill.
    for (int i = 0; i < 2000; ++i) {
        json cells = json::array();
        for (int c = 0; c < 4; ++c)
            cells.push_back({{"Action", "CellBegin"}, {"Image", "c"}, {"Frame", c}});
        entries.push_back(Entry("act" + std::to_string(i), cells));
    }
    const std::string text = Document(entries);
    EXPECT_THROW(store.ReadCharacterDocument(text.c_str(), 1, nullptr), ActionStoreFullError);
    EXPECT_LE(store.GetUsed(), ActionStore::kBufferSize);
    // The read must go on until the next piece no longer fits. Ending within 128 of the limit
    // shows that it did not give up early, and the check above shows that it did not go past the
    // end.
    EXPECT_GT(store.GetUsed(), ActionStore::kBufferSize - 128);
    // What was compiled before the end stays findable; clearing frees the half-made header.
    EXPECT_NE(store.Find("act1999"), nullptr);
    // Clear has to work on a store whose last read was broken off by the exception, and it gives
    // up the buffer as well as the headers.
    store.Clear();
    EXPECT_TRUE(store.GetHeaders().empty());
    EXPECT_FALSE(store.HasBuffer());
}

TEST_F(ActionStoreTest, ANullTextDoesNothing)
{
    // A null text returns before a buffer is taken, so the store looks exactly as it did when it
    // was created.
    store.ReadCharacterDocument(nullptr, 1, nullptr);
    EXPECT_FALSE(store.HasBuffer());
}

} // namespace
