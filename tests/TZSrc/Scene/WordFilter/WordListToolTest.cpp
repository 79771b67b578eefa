// The word-list generator run on sources of our own: a source with a fault stops it with
// the file, the line and the reason (and writes no table); a good one gives the table with
// the spelling variants the patterns name and without repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include "support/SourcePaths.h"
#include "support/TestFolders.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    // Stays -1 when the tool did not exit by itself, for example when a signal ended it, so it
    // can't be mistaken for an exit code.
    int status = -1;
    std::string errors;
    std::string table;   // empty when none was written
};

class WordListTool : public ::testing::Test {
protected:
    // Writes the source to a file, runs the tool on it through the shell and collects exit code,
    // error text and table. The file names are fixed, so one test can call it repeatedly and each
    // run replaces the last one's files.
    ToolRun Generate(const std::string& source)
    {
        const fs::path input = folder_.Path() / "words.txt";
        const fs::path output = folder_.Path() / "table.cpp";
        const fs::path errors = folder_.Path() / "errors.txt";
        // A table left by an earlier run in the same folder would otherwise be taken for this
        // run's output.
        fs::remove(output);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tool opens it. Binary mode keeps line ends and malformed bytes
        // exactly as the case gives them.
        std::ofstream(input, std::ios::binary) << source;
        const std::string command = std::string("'") + test_support::WordListTool() + "' --output '" +
                                    output.string() + "' '" + input.string() + "' 2> '" + errors.string() + "'";
        ToolRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.errors = Read(errors);
        run.table = fs::exists(output) ? Read(output) : std::string();
        return run;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The prefix expected before a reason, in the form "<path>:<line>: ", with the path spelled as
    // it was passed to the tool.
    std::string Where(int line) const { return (folder_.Path() / "words.txt").string() + ":" + std::to_string(line) + ": "; }

    test_support::TempDir folder_;
};

TEST_F(WordListTool, AFaultStopsItWithFileLineAndReason)
{
    struct Case {
        const char* what;
        std::string source;
        int line;
        std::string reason;
    };
    // Lines and byte positions count from 1: in "ab\xC3\x28" the byte that breaks the sequence is
    // byte 4. The variant that is too long has 17 letters and 16 hyphens, 33 units against the
    // limit of 31. The split literal in the C1 case keeps "cd" from being read as more hex digits
    // of \x85.
    const Case cases[] = {
        {"an empty line", "# family\nword\n\nother\n", 3, "empty entry"},
        {"32 units", "# x\n" + std::string(32, 'w') + "\n", 2, "longer than 31 UTF-16 units (32)"},
        {"a tab", "ab\tcd\n", 1, "holds the control unit U+0009"},
        {"a C1 control", "ab\xC2\x85" "cd\n", 1, "holds the control unit U+0085"},
        {"a leading space", " lead\n", 1, "begins with a space"},
        {"a trailing space", "trail \n", 1, "ends with a space"},
        {"a leading ideographic space", "\xE3\x80\x80word\n", 1, "begins with a space"},
        {"one letter", "ok\nA\n", 2, "normalises to the single letter or digit 'a'"},
        {"one full-width letter", "\xEF\xBC\xA1\n", 1, "normalises to the single letter or digit 'a'"},
        {"one digit", "7\n", 1, "normalises to the single letter or digit '7'"},
        {"a star", "\xE2\x98\x85word\n", 1, "holds U+2605, which the check removes from every text"},
        {"a bad byte", "ab\xC3\x28\n", 1, "not valid UTF-8 (byte 4)"},
        {"an overlong form", "\xC0\xAF" "x\n", 1, "not valid UTF-8 (byte 1)"},
        {"an encoded surrogate", "\xED\xA0\x80x\n", 1, "not valid UTF-8 (byte 1)"},
        {"a cut sequence", "ab\xE3\x81\n", 1, "not valid UTF-8 (a sequence cut at byte 3)"},
        {"an unknown pattern", "@variants kana-mask nonsense\nword\n", 1, "unknown spelling pattern 'nonsense'"},
        {"a variant too long", "@variants latin-separators\n" + std::string("abcdefghijklmnopq") + "\n", 2,
         "its latin-separators variant \"a-b-c-d-e-f-g-h-i-j-k-l-m-n-o-p-q\": longer than 31 UTF-16 units (33)"},
        {"too many variants", "@variants latin-digits\naeioaeio\n", 2, "latin-digits would write more than 64 variants"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Generate(c.source);
        EXPECT_EQ(run.status, 1) << c.what;
        // rfind with position 0 tests for a prefix, so the tool may add detail after the expected
        // reason.
        EXPECT_EQ(run.errors.rfind(Where(c.line) + c.reason, 0), 0u) << c.what << ": " << run.errors;
        // One line end means one message: the tool reports a single fault for the source.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << c.what << ": one line";
        EXPECT_TRUE(run.table.empty()) << c.what << ": no table";
    }
}

TEST_F(WordListTool, AGoodSourceGivesTheTableWithItsVariants)
{
    // A byte-order mark and CR LF line ends are fine; the repeat is written once.
    const std::string source = "\xEF\xBB\xBF# kana\r\n"
                               "@variants kana-lookalike\r\n"
                               "\xE3\x82\xB7\xE3\x83\xB3\xE3\x82\xB8\r\n"    // シンジ
                               "@variants\r\n"
                               "plain\r\n"
                               "plain\r\n";
    const ToolRun run = Generate(source);
    ASSERT_EQ(run.status, 0) << run.errors;
    // シ (or ツ) x ン (or ソ) x ジ (or ヅ, ヂ): 12 spellings, and "plain".
    EXPECT_NE(run.table.find("const std::size_t kBannedWordCount = 13;"), std::string::npos) << run.table;
    EXPECT_NE(run.table.find(" 0x30C4, 0x30BD, 0x30C2,\n"), std::string::npos) << "ツソヂ is among them";
    // The twelve spellings have three units each, so "plain" starts at unit 12 x 3 = 36 and is 5
    // units long.
    EXPECT_NE(run.table.find("{kUnits + 36, 5},"), std::string::npos) << "plain follows the twelve";
}

TEST_F(WordListTool, AMissingSourceIsNamed)
{
    // Generate() would create its source first, so this test builds its own command around a path
    // that does not exist.
    const fs::path output = folder_.Path() / "table.cpp";
    const std::string command = std::string("'") + test_support::WordListTool() + "' --output '" + output.string() +
                                "' '" + (folder_.Path() / "none.txt").string() + "' 2> '" +
                                (folder_.Path() / "e.txt").string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    // The whole text is compared: with no line read, the message carries the path but no line
    // number.
    EXPECT_EQ(Read(folder_.Path() / "e.txt"), (folder_.Path() / "none.txt").string() + ": cannot be read\n");
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
