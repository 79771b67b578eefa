// ferrolune-script's compiler: what a source becomes, and the first fault it names.
#include <gtest/gtest.h>

#include "TZSrc/Scene/GAME_CETCObjectBase.h"
#include "TZSrc/Scene/GAME_CETCScriptTable.h"
#include "scene/ScriptCompiler.h"

namespace {

using scene_tools::CompileScript;
using scene_tools::Script;

// Compiles one source that uses each operand form, checks the opcodes and operands in the Script,
// then writes it to bytes and reads those through the game's own table, so compiler, writer and
// reader must agree.
TEST(ScriptCompiler, CommandsByNameOrNumberWithNumbersTextsAndEntryReferences)
{
    // The literals join into one string, and each ends its source line with \n. The two # comments
    // and the blank line must add no command.
    const std::string source = "# two entries\n"
                               "entry Root\n"
                               "  CreateObject @Child   # forward reference\n"
                               "  SetText \"GB_Decide\"\n"
                               "  op 10293 -5 0x10 \"a \\\"b\\\"\" \"GB_Decide\"\n"
                               "  Wait 3\n"
                               "\n"
                               "entry Child\n"
                               "  JumpScript @Root\n";
    Script script;
    std::string error;
    ASSERT_TRUE(CompileScript(source, "t.fls", script, &error)) << error;
    // An ASSERT, because the code below indexes both entries and would read past the vector if one
    // were absent.
    ASSERT_EQ(script.entries.size(), 2u);
    const auto& root = script.entries[0].commands;
    ASSERT_EQ(root.size(), 4u);
    EXPECT_EQ(root[0].opcode, 0);
    // An @ operand becomes the index of the named entry. Child is 1 although it is declared after
    // this use, so a reference can't be settled from the lines read so far.
    EXPECT_EQ(root[0].operands[0], 1);
    EXPECT_EQ(root[1].opcode, 30);
    // A text operand holds an index into script.strings, not the text: "GB_Decide" is the first
    // text met, so 0.
    EXPECT_EQ(root[1].operands[0], 0);
    EXPECT_EQ(root[2].opcode, 10293);
    EXPECT_EQ(root[2].operands[0], -5);
    EXPECT_EQ(root[2].operands[1], 16);
    // The first new text since "GB_Decide", so it takes index 1.
    EXPECT_EQ(root[2].operands[2], 1);
    EXPECT_EQ(root[2].operands[3], 0); // equal texts share their index
    EXPECT_EQ(root[3].opcode, 13);
    // Texts stand in order of first use, each once, with the \" escapes already turned into plain
    // quotes.
    EXPECT_EQ(script.strings, (std::vector<std::string>{"GB_Decide", "a \"b\""}));
    EXPECT_EQ(script.entries[1].commands[0].operands[0], 0);

    // What the game reads back.
    const std::vector<uint8_t> bytes = scene_tools::WriteScript(script);
    // Declared after bytes and so destroyed before it: the data outlives the table whether or not
    // SetData copies it.
    GAME_CETCScriptTable table;
    ASSERT_TRUE(table.SetData(bytes.data(), uint32_t(bytes.size())));
    EXPECT_EQ(table.FindEntry("Child"), 1);
    EXPECT_STREQ(table.GetString(1), "a \"b\"");
    // Command 2 of Root is the op line, whose operand 1 was written as 0x10.
    EXPECT_EQ(GAME_CETCScriptTable::ReadCommand(table.GetEntryCode(0), 2).operands[1], 16);
}

TEST(ScriptCompiler, DeclaredClassCommandsCompileByName)
{
    // One declaration stands before the first entry and one inside Root between two commands. Each
    // name is used only below its declaration, and the decimal and hexadecimal forms are both
    // covered.
    const std::string source = "command AddQuadEntry 10293   # the body's own command\n"
                               "entry Root\n"
                               "  AddQuadEntry 1 0\n"
                               "  command Later 0x2837\n"
                               "  Later \"x\" @Root\n"
                               "  op 10293 2 5\n";
    Script script;
    std::string error;
    ASSERT_TRUE(CompileScript(source, "t.fls", script, &error)) << error;
    const auto& root = script.entries[0].commands;
    ASSERT_EQ(root.size(), 3u) << "a declaration is no command";
    EXPECT_EQ(root[0].opcode, 10293);
    EXPECT_EQ(root[0].operands[0], 1);
    EXPECT_EQ(root[0].operands[1], 0);
    EXPECT_EQ(root[1].opcode, 0x2837);
    // Both zeros are indexes, but of different kinds: "x" is the first text, and Root is the first
    // entry.
    EXPECT_EQ(root[1].operands[0], 0);
    EXPECT_EQ(root[1].operands[1], 0);
    // Declaring a name for 10293 leaves the plain op form of that number usable.
    EXPECT_EQ(root[2].opcode, 10293);
}

TEST(ScriptCompiler, EveryCommonOpcodeHasOneName)
{
    // Goes from number to name and back. Comparing pointers, not opcodes, means a name listed
    // twice fails for the record the name lookup doesn't return.
    for (int32_t opcode = 0; opcode <= 292; ++opcode) {
        const scene_tools::CommandName* named = scene_tools::FindCommandByOpcode(opcode);
        // Must stop the test here, since the next line reads through the pointer.
        ASSERT_NE(named, nullptr) << opcode;
        EXPECT_EQ(scene_tools::FindCommandName(named->name), named) << named->name;
    }
    // Fixed pairs, because the round trip above would still pass if names were swapped between
    // opcodes.
    EXPECT_EQ(scene_tools::FindCommandName("Wait")->opcode, 13);
    EXPECT_EQ(scene_tools::FindCommandName("StartScriptSlot")->opcode, 278);
    // Names are case-sensitive.
    EXPECT_EQ(scene_tools::FindCommandName("wait"), nullptr);
}

// A body that keeps an older list (the staff roll, the gallery) runs its scripts' numbers
// through that list: a command compiled by name must reach the same common command there.
TEST(ScriptCompiler, AnOlderNumberingCompilesNamesToTheNumbersItsBodyRuns)
{
    // SetFlag and SetVXY move down by three (25 to 22, 67 to 64). The declared SetDrawLayer14 and
    // the op line give their numbers outright, and these must not be shifted.
    const std::string source = "numbering first-older\n"
                               "command SetDrawLayer14 263\n"
                               "entry Root\n"
                               "  Wait 3\n"          // 0..21 keep their numbers
                               "  SetFlag 1\n"       // common 25, older 22
                               "  SetVXY 0 -2 0\n"   // common 67, older 64
                               "  SetDrawLayer14\n"
                               "  op 77\n";
    Script script;
    std::string error;
    ASSERT_TRUE(CompileScript(source, "g.fls", script, &error)) << error;
    const auto& root = script.entries[0].commands;
    ASSERT_EQ(root.size(), 5u);
    EXPECT_EQ(root[0].opcode, 13);
    EXPECT_EQ(root[1].opcode, 22);
    EXPECT_EQ(root[2].opcode, 64);
    EXPECT_EQ(root[3].opcode, 263);
    EXPECT_EQ(root[4].opcode, 77) << "a number stays as written";
    // Every common command the first older list holds compiles to an opcode its bodies run
    // as that command; the others are refused.
    for (int32_t common = 0; common <= 292; ++common) {
        // Not checked for null here: the loop relies on each opcode from 0 to 292 having a name,
        // which EveryCommonOpcodeHasOneName tests.
        const scene_tools::CommandName* named = scene_tools::FindCommandByOpcode(common);
        // No operands are given, so the command's name is the only thing that varies between
        // rounds.
        const std::string one = "numbering first-older\nentry A\n  " + std::string(named->name) + "\n";
        // script still holds the last successful result, so reading entries[0] below counts on
        // CompileScript replacing the contents and not appending to them.
        const bool compiled = CompileScript(one, "g.fls", script, &error);
        // -1 stands for a refused name and must map to no common command, or the comparison below
        // would fail.
        const int32_t older = compiled ? script.entries[0].commands[0].opcode : -1;
        const bool runs = GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kFirstOlder, older) == common;
        // For SetFlag, 25 compiles to 22 and the body's list leads 22 back to 25, so both sides
        // are true.
        EXPECT_EQ(compiled, runs) << named->name;
    }
    // Checked only by the way back to 25, so the second older number itself isn't fixed here.
    ASSERT_TRUE(CompileScript("numbering second-older\nentry A\n  SetFlag 1\n", "g.fls", script, &error)) << error;
    EXPECT_EQ(GAME_CETCObjectBase::CommonCommandOf(GAME_CETCObjectBase::kSecondOlder, script.entries[0].commands[0].opcode),
              25);
}

TEST(ScriptCompiler, TheFirstFaultIsNamedWithItsLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"", "s.fls:0: the source has no entry"},
        {"Wait 3\n", "s.fls:1: command \"Wait\" before the first entry"},
        {"entry A\n  Hop 1\n", "s.fls:2: unknown command \"Hop\""},
        {"entry A\n  Wait x\n", "s.fls:2: operand \"x\" is not a number, a \"text\" or an @entry"},
        {"entry A\n  Wait 99999999999\n", "s.fls:2: operand \"99999999999\" is not a number, a \"text\" or an @entry"},
        {"entry A\n  op\n", "s.fls:2: op needs an opcode number"},
        {"entry A\n  op 1 1 2 3 4 5 6 7 8\n", "s.fls:2: more than seven operands"},
        {"entry A\n  SetText \"open\n", "s.fls:2: a text operand is not closed with \""},
        {"entry A\nentry A\n", "s.fls:2: entry \"A\" is named twice"},
        {"entry A B\n", "s.fls:1: entry needs exactly one name"},
        {"entry abcdefghijklmnopqrstuvwxyz0123456\n", "s.fls:1: entry name \"abcdefghijklmnopqrstuvwxyz0123456\" is longer than 31 characters"},
        {"entry A\n  JumpScript @Nowhere\n", "s.fls:2: no entry is named \"Nowhere\""},
        {"entry A\n  AddQuad 1\ncommand AddQuad 10293\n", "s.fls:2: unknown command \"AddQuad\""},
        {"command AddQuad\n", "s.fls:1: command needs a name and an opcode number"},
        {"command AddQuad x\n", "s.fls:1: command needs a name and an opcode number"},
        {"command AddQuad -1\n", "s.fls:1: command needs a name and an opcode number"},
        {"command \"AddQuad\" 10293\n", "s.fls:1: command needs a name and an opcode number"},
        {"command AddQuad 10293 1\n", "s.fls:1: command needs a name and an opcode number"},
        {"command Wait 10293\n", "s.fls:1: command \"Wait\" is a common command or a keyword"},
        {"command op 10293\n", "s.fls:1: command \"op\" is a common command or a keyword"},
        {"command A 10293\ncommand A 10294\n", "s.fls:2: command \"A\" is declared twice"},
        {"numbering\n", "s.fls:1: numbering needs one of first-older, second-older, current"},
        {"numbering newest\n", "s.fls:1: unknown numbering \"newest\" (first-older, second-older, current)"},
        {"numbering first-older\nnumbering current\n", "s.fls:2: numbering comes once, before the first entry"},
        {"entry A\nnumbering first-older\n", "s.fls:2: numbering comes once, before the first entry"},
        {"numbering first-older\nentry A\n  GotoLabelIfEqual 0 1 2\n",
         "s.fls:3: common command \"GotoLabelIfEqual\" has no number in the first-older numbering"},
        {"command numbering 10293\n", "s.fls:1: command \"numbering\" is a common command or a keyword"},
    };
    for (const auto& c : cases) {
        // A fresh Script and error for each row, so no message can be left over from the row
        // before.
        Script script;
        std::string error;
        EXPECT_FALSE(CompileScript(c.source, "s.fls", script, &error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

} // namespace
