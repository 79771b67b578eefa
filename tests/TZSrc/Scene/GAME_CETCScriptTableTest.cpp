// Scene scripts: the checks of a loaded file, entry and string look-ups, and the control
// model of a running entry (finishing, waits, labels, entry switches, script slots).
#include "TZSrc/Scene/SceneTestSupport.h"

#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"
#include "content/PackageWriter.h"

namespace {

using namespace scene_test;
using scene_tools::Command;
using scene_tools::Script;

// The tests below rely on these operands: kWait takes a frame count, kSetLabel and kGotoLabel take
// a label index, kJump takes an entry index, and kSetSlot takes a slot and then an entry.
constexpr int32_t kWait = 13, kSetLabel = 17, kGotoLabel = 18, kJump = 28, kSetSlot = 277, kStartSlot = 278;
// Must stay a number that no command uses, because a test expects the run to pass over it.
constexpr int32_t kUnknown = 9999;

// AttachScript has to come before Create, which looks for its entry by name. Most scripts here end
// in a wait of 1000 frames so that the object is still alive when its fields are read after the
// last frame.
class ScriptTest : public SceneFixture {
protected:
    // The manager keeps ownership and frees an object that finishes, so the returned pointer may
    // be dead after the next Frame().
    GAME_CETCObjParam* Create(const char* name)
    {
        return GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    }
    void Frame() { GAME_CETCManager::GetInstance().UpdateObjects(0); }
};

TEST(ScriptTableTest, AWrittenScriptReadsBackEntriesCommandsAndStrings)
{
    Script script;
    // The second command fills all seven operands, so both the first and the last one can be
    // checked, and the -7 shows that the sign survives.
    script.entries.push_back({"First", {Command(13, {3}), Command(42, {-7, 1, 2, 3, 4, 5, 6})}});
    script.entries.push_back({"Second", {}});
    script.strings = {"stage.hip", "", "GB_Decide"};
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    // Known answer: the header words a reader depends on.
    ASSERT_GE(bytes.size(), 0x2Cu);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FLSB");
    EXPECT_EQ(bytes[0x08], 2);
    EXPECT_EQ(bytes[0x10], 0x2C);
    // Two entry records of 40 bytes follow the 44-byte header, each with 32 bytes of name, then
    // the first command and the command count. The commands therefore start at 44 + 80 = 124,
    // which still fits in the single byte compared here.
    EXPECT_EQ(bytes[0x18], 0x2C + 80);

    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(bytes.data(), uint32_t(bytes.size())));
    EXPECT_EQ(table.GetEntryCount(), 2);
    const uint8_t* code = table.GetEntryCode(0);
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(code, 0).operands[0], 3);
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(code, 1).opcode, 42);
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(code, 1).operands[0], -7);
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(code, 1).operands[6], 6);
    GAME_CETCScriptEntry entry{};
    ASSERT_TRUE(table.GetEntry(1, &entry));
    EXPECT_EQ(entry.commandCount, 0);
    // First commands are counted over the whole file: "First" holds commands 0 and 1, so the empty
    // entry after it starts at 2 although no command lies there.
    EXPECT_EQ(entry.firstCommand, 2);
    EXPECT_STREQ(entry.name, "Second");
    EXPECT_FALSE(table.GetEntry(2, &entry));
    EXPECT_FALSE(table.GetEntry(-1, &entry));
    EXPECT_EQ(table.GetEntryRecord(2), nullptr);
    EXPECT_STREQ(table.GetString(0), "stage.hip");
    // An empty string is a valid result; only an index outside the table gives nullptr, as index 3
    // does below.
    EXPECT_STREQ(table.GetString(1), "");
    EXPECT_STREQ(table.GetString(2), "GB_Decide");
    EXPECT_EQ(table.GetString(3), nullptr);
    EXPECT_EQ(table.FindEntry("Second"), 1);
    EXPECT_EQ(table.FindEntry("second"), -1);
}

TEST(ScriptTableTest, AScriptIsReadWhereverItLies)
{
    // Fields are read byte by byte: a file one byte into its buffer reads the same.
    Script script;
    script.entries.push_back({"Odd", {Command(13, {-9})}});
    script.strings = {"text"};
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    std::vector<uint8_t> shifted(bytes.size() + 1);
    std::copy(bytes.begin(), bytes.end(), shifted.begin() + 1);
    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(shifted.data() + 1, uint32_t(bytes.size())));
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(table.GetEntryCode(0), 0).operands[0], -9);
    EXPECT_STREQ(table.GetString(0), "text");
}

TEST(ScriptTableTest, NamesAreComparedOnTheirFirstThirtyOneCharacters)
{
    Script script;
    script.entries.push_back({"abcdefghijklmnopqrstuvwxyz01234", {}}); // 31 characters
    script.entries.push_back({"abcdefghijklmnopqrstuvwxyz01234-later", {}});
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(bytes.data(), uint32_t(bytes.size())));
    // Cut to 31 characters, both stored names equal this one, and the lower index is returned.
    EXPECT_EQ(table.FindEntry("abcdefghijklmnopqrstuvwxyz01234XYZ"), 0);
    // With 30 characters the name ends early and matches nothing: a stored name that merely begins
    // with it is not enough.
    EXPECT_EQ(table.FindEntry("abcdefghijklmnopqrstuvwxyz0123"), -1);
}

TEST(ScriptTableTest, FilesThatDoNotHoldTogetherAreRefusedAndLeaveTheTableEmpty)
{
    Script script;
    script.entries.push_back({"Root", {Command(13, {1}), Command(13, {2})}});
    script.strings = {"name"};
    const std::vector<uint8_t> good = scene_tools::WriteScript(script);
    // Only the low two bytes of the word are put together, which is enough while the written file
    // stays below 64 KB.
    const uint32_t stringData = uint32_t(good[0x28]) | uint32_t(good[0x29]) << 8;
    const uint32_t entryTable = 0x2C;
    // Each row breaks one thing in a valid file. The entry has two commands, so a count of 3 is
    // the smallest that runs past the area. The string offset lies eight bytes before the string
    // data, and cutting the last byte removes the terminator of "name".
    const struct {
        const char* what;
        size_t offset; // little-endian word to overwrite; SIZE_MAX: cut the file instead
        uint32_t value;
    } cases[] = {
        {"entry count past the file", 0x08, 1000},
        {"entry table past the file", 0x10, 0xFFFFFFF0u},
        {"command area past the file", 0x18, 0x7FFFFFFFu},
        {"string count past the file", 0x24, 0x10000},
        {"string data past the file", 0x28, 0xFFFFFF00u},
        {"negative first command", entryTable + 32, 0xFFFFFFFFu},
        {"negative command count", entryTable + 36, 0x80000000u},
        {"commands past the area", entryTable + 36, 3},
        {"string offset past the file", stringData - 8, 0x1000},
        {"header cut short", SIZE_MAX, 0x20},
        {"string not terminated", SIZE_MAX, uint32_t(good.size() - 1)},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.offset == SIZE_MAX)
            bad.resize(c.value);
        else
            content_tools::PutLE32(bad, c.offset, c.value);
        GAME_CETCScriptTable table;
        std::string why;
        EXPECT_FALSE(table.SetData(bad.data(), uint32_t(bad.size()), &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_FALSE(table.IsLoaded()) << c.what;
        EXPECT_EQ(table.GetEntryCount(), 0) << c.what;
        EXPECT_EQ(table.GetString(0), nullptr) << c.what;
    }
}

TEST_F(ScriptTest, AnEmptyEntryFinishesInItsFirstFrame)
{
    Script script;
    script.entries.push_back({"Empty", {}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Empty");
    ASSERT_NE(object, nullptr);
    // The id is copied now because the object is gone after the frame and must not be read through
    // the pointer.
    const int32_t id = object->id;
    Frame();
    // Finished without children: freed in the same frame.
    EXPECT_EQ(GAME_CETCManager::GetInstance().IsObjectAlive(id), 0);
}

TEST_F(ScriptTest, AWaitOfThreeStartedInFrameFHoldsFramesFToFPlusTwo)
{
    Script script;
    script.entries.push_back({"Waiter", {Command(kWait, {3}), Command(kSetLabel, {5}), Command(kWait, {1000})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Waiter");
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(object->programCounter, 0) << "frame " << frame;
        EXPECT_EQ(object->labels[5], 0);
    }
    Frame(); // F + 3: the wait lets go and the label command runs
    // A label stores the index of the command that set it, here 1.
    EXPECT_EQ(object->labels[5], 1);
    EXPECT_EQ(object->programCounter, 2);
    EXPECT_EQ(object->frameCounter, 4u);
}

TEST_F(ScriptTest, AWaitOfZeroDoesNotPauseAndUnknownOpcodesAreSkipped)
{
    Script script;
    script.entries.push_back({"Quick", {Command(kWait, {0}), Command(kUnknown), Command(kSetLabel, {2}),
                                        Command(kWait, {1000})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Quick");
    Frame();
    // The label command is number 2, so this value shows that one frame passed both the zero wait
    // and the unknown opcode.
    EXPECT_EQ(object->labels[2], 2);
    EXPECT_EQ(object->programCounter, 3);
}

// A script's wait of the most negative count holds its object (the sanitizer builds, which
// replay the fuzzer's input for it, report the overflow its count once ran into).
TEST_F(ScriptTest, AWaitOfTheMostNegativeCountHoldsWithoutOverflow)
{
    Script script;
    // The label command stands at index 1, so running it would store 1 and be told apart from the
    // initial 0.
    script.entries.push_back({"Long", {Command(kWait, {INT32_MIN}), Command(kSetLabel, {2})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Long");
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(object->programCounter, 0);
    EXPECT_EQ(object->labels[2], 0);
}

TEST_F(ScriptTest, AJumpToALabelNeverSetContinuesWithCommandOne)
{
    Script script;
    script.entries.push_back({"Jumper", {Command(kSetLabel, {4}), Command(kWait, {1}), Command(kGotoLabel, {7})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Jumper");
    Frame();
    ASSERT_EQ(object->programCounter, 1);
    object->labels[4] = 99; // would be overwritten if command 0 ran again
    Frame();
    // Frame two ends the wait and runs the jump. Label 7 was never set and reads 0, the run
    // continues with command 1, and the same wait starts afresh and has counted one frame.
    EXPECT_EQ(object->programCounter, 1);
    EXPECT_EQ(object->waitCounter, 1);
    EXPECT_EQ(object->labels[4], 99);
    EXPECT_EQ(object->finished, 0);
}

TEST_F(ScriptTest, EntrySwitchesRunTheNewEntrysFirstCommandInTheSameFrame)
{
    Script script;
    script.entries.push_back({"From", {Command(kJump, {1}), Command(kSetLabel, {0})}});
    script.entries.push_back({"To", {Command(kSetLabel, {3}), Command(kJump, {2}), Command(kWait, {1000})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("From");
    // A marker: if the rest of "From" still ran after the jump, its label command would replace 42
    // with 1.
    object->labels[0] = 42;
    Frame();
    // Jumped to "To": its label command ran (program counter 0 there); the jump to entry 2
    // (the entry count) is refused and the run goes on to the wait.
    EXPECT_EQ(object->entryIndex, 1);
    EXPECT_EQ(object->labels[3], 0);
    EXPECT_EQ(object->labels[0], 42);
    EXPECT_EQ(object->programCounter, 2);
}

TEST_F(ScriptTest, ScriptSlotsHoldValidEntriesAndStartThemFromCommandsOrFromCode)
{
    Script script;
    script.entries.push_back({"Main", {Command(kSetSlot, {3, 1}), Command(kSetSlot, {4, 2}), Command(kSetSlot, {16, 1}),
                                       Command(kWait, {1000})}});
    script.entries.push_back({"Other", {Command(kWait, {1000})}});
    AttachScript(0, script);
    GAME_CETCObjParam* object = Create("Main");
    // Filled with -1 so that an untouched slot differs from one holding entry 0.
    for (int32_t& slot : object->scriptSlots)
        slot = -1;
    Frame();
    EXPECT_EQ(object->scriptSlots[3], 1);
    EXPECT_EQ(object->scriptSlots[4], -1); // entry 2 does not exist
    // The rows share one object, so their order matters. A start from code sets the program
    // counter to 0, and a start from a command sets it to -1, one before the first command. The
    // last three rows are refused and expect -1 because that value is left over from the second
    // row.
    const struct {
        int32_t slot;
        int32_t fromCommand;
        int32_t result;
        int32_t programCounter;
    } cases[] = {{3, 0, 1, 0}, {3, 1, 1, -1}, {4, 0, 0, -1}, {16, 0, 0, -1}, {-1, 1, 0, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(object->StartScript(c.slot, c.fromCommand), c.result) << "slot " << c.slot;
        EXPECT_EQ(object->programCounter, c.programCounter) << "slot " << c.slot;
    }
    // The refused starts of slots 4, 16 and -1 leave the last successful one recorded.
    EXPECT_EQ(object->lastStartedSlot, 3);
    EXPECT_EQ(object->entryIndex, 1);
    // Slots and the last started slot survive a reset.
    object->Reset();
    EXPECT_EQ(object->scriptSlots[3], 1);
    EXPECT_EQ(object->lastStartedSlot, 3);
}

} // namespace
