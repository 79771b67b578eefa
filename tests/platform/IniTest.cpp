/*
 * Checks the settings reader and writer both as a document in memory and through the static calls
 * that take a path. The document tests fix how lines are matched, replaced and added without
 * disturbing the rest of the text. The file tests work in a fresh folder and cover number parsing,
 * defaults, and writes that go through a temporary file beside the target, so a failed write must
 * leave neither a changed file nor a stray one.
 */
#include "platform/Ini.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps \r\n as it is on disk, so tests compare exact bytes.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// Gives each test its own folder, so a test can count the entries to find leftovers. path_ names a
// file that does not exist until the test makes it.
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the template must be a writable string and is read
        // back afterwards as the folder's name.
        std::string tmpl = (fs::temp_directory_path() / "fl_ini_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "configs.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
    std::string path_;
};

TEST(IniDocument, ReadsLikeTheProfileFunctions)
{
    const plat::Ini ini(
        "\xEF\xBB\xBF" "orphan=1\n"            // before any section: never found
        "[Graphics]\n"
        "  Mode = 2 \n"
        "mode=9\n"                              // a later duplicate loses
        "; Mode=7\n"
        "quoted=\"a b\"\n"
        "single='x'\n"
        "half=\"x\n"
        "garbage line without equals\n"
        "[graphics]\n"                          // a second section of the same name is not read
        "extra=1\n"
        "[Keys]\r\n"
        "sUp=w\r\n");
    // Section and key match without regard to case, blanks around the key and value are dropped,
    // and the first of two equal keys wins.
    EXPECT_EQ(ini.Get("GRAPHICS", "MODE"), "2");
    EXPECT_EQ(ini.Get("Graphics", "quoted"), "a b");
    EXPECT_EQ(ini.Get("Graphics", "single"), "x");
    // Quotes are removed only as a matching pair; a single one stays part of the value.
    EXPECT_EQ(ini.Get("Graphics", "half"), "\"x");
    EXPECT_EQ(ini.Get("Graphics", "extra"), std::nullopt);
    EXPECT_EQ(ini.Get("Graphics", "; Mode"), std::nullopt);
    EXPECT_EQ(ini.Get("", "orphan"), std::nullopt);
    EXPECT_EQ(ini.Get("keys", "sup"), "w");
    EXPECT_EQ(ini.Get("Nope", "Mode"), std::nullopt);
}

TEST(IniDocument, WritesOneLineAndKeepsTheRest)
{
    plat::Ini ini("; my settings\n[A]\nx=1\n; note\nunknown=keep\n\n[B]\ny=2\n");
    // The line takes the caller's spelling of the key, so x=1 becomes X=5, while the section
    // header keeps its own.
    EXPECT_TRUE(ini.Set("a", "X", "5"));         // replaces in place
    // The new line goes before the blank one, which keeps separating the sections.
    EXPECT_TRUE(ini.Set("A", "z", "3"));         // added after the section's last filled line
    EXPECT_TRUE(ini.Set("C", "k", "v"));         // new section at the end
    EXPECT_EQ(ini.Text(), "; my settings\n[A]\nX=5\n; note\nunknown=keep\nz=3\n\n[B]\ny=2\n[C]\nk=v\n");
}

TEST(IniDocument, KeepsWindowsLineEndsAndRefusesLineBreaks)
{
    plat::Ini ini("[A]\r\nx=1\r\n");
    // The added line takes over the \r\n endings that the text already uses.
    EXPECT_TRUE(ini.Set("A", "y", "2"));
    EXPECT_EQ(ini.Text(), "[A]\r\nx=1\r\ny=2\r\n");
    // Each refused string would read back as something else: the line break would open a section
    // [B], "a=b" would split at its first equals sign, and "A]" would end the header early.
    EXPECT_FALSE(ini.Set("A", "x", "1\n[B]"));
    EXPECT_FALSE(ini.Set("A\n", "x", "1"));
    EXPECT_FALSE(ini.Set("A", "a=b", "1"));
    EXPECT_FALSE(ini.Set("A", "", "1"));
    EXPECT_FALSE(ini.Set("A]", "x", "1"));
    EXPECT_EQ(ini.Text(), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST_F(IniFileTest, NumbersReadAsTheProfileFunctionReadsThem)
{
    struct Case {
        const char* text;
        // Parsing stops at the first character that does not fit, so 12abc gives 12 and abc gives
        // 0, not the default. Results wrap at 32 bits: -1 becomes 0xFFFFFFFF and 4294967297, which
        // is 2^32 + 1, becomes 1. The default 99 is no expected result, so a wrong fallback would
        // show.
        uint32_t expected;
    } cases[] = {
        {"7", 7}, {" 12 ", 12}, {"-1", 0xFFFFFFFFu}, {"+3", 3}, {"0x1F", 31}, {"12abc", 12},
        {"abc", 0}, {"4294967297", 1}, {"\"5\"", 5},
    };
    for (const auto& c : cases) {
        WriteFile(path_, std::string("[G]\nv=") + c.text + "\n");
        EXPECT_EQ(plat::Ini::GetUInt(path_, "G", "v", 99), c.expected) << c.text;
    }
    WriteFile(path_, "[G]\nv=\n");
    EXPECT_EQ(plat::Ini::GetUInt(path_, "G", "v", 99), 99u);   // empty: default
    EXPECT_EQ(plat::Ini::GetUInt(path_, "G", "w", 42), 42u);
    EXPECT_EQ(plat::Ini::GetUInt(path_ + ".none", "G", "v", 8), 8u);
}

TEST_F(IniFileTest, StringsAreCutToTheBuffer)
{
    WriteFile(path_, "[S]\nlong=" + std::string(300, 'x') + "\n");
    // A value longer than 255 characters is cut without an error.
    EXPECT_EQ(plat::Ini::GetString(path_, "S", "long", "").size(), 255u);
    EXPECT_EQ(plat::Ini::GetString(path_, "S", "none", "dflt"), "dflt");
    // The explicit count keeps the zero inside the text; the value ends there, and "cd" is lost.
    WriteFile(path_, std::string("[S]\nnul=ab\0cd\n", 15));
    EXPECT_EQ(plat::Ini::GetString(path_, "S", "nul", ""), "ab");
}

TEST_F(IniFileTest, WritesThroughATemporaryFileAndKeepsUnknownLines)
{
    ASSERT_TRUE(plat::Ini::WriteString(path_, "A", "k", "1"));   // creates the file
    EXPECT_EQ(ReadFile(path_), "[A]\nk=1\n");
    WriteFile(path_, "# hand written\n[A]\nk=1\nmine=yes\n");
    // Section and key are found despite the other case, so the line is replaced and not added
    // twice.
    ASSERT_TRUE(plat::Ini::WriteString(path_, "a", "K", "2"));
    EXPECT_EQ(ReadFile(path_), "# hand written\n[A]\nK=2\nmine=yes\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);   // no temporary file left behind
}

TEST_F(IniFileTest, FailedWritesLeaveNothingBehind)
{
    // A folder at the target path cannot be replaced by a file, so the write fails at its last
    // step or before.
    fs::create_directory(path_);   // a folder where the file should be
    EXPECT_FALSE(plat::Ini::WriteString(path_, "A", "k", "1"));
    EXPECT_TRUE(fs::is_directory(path_));
    // A missing parent folder is not created.
    EXPECT_FALSE(plat::Ini::WriteString((dir_ / "missing" / "x.ini").string(), "A", "k", "1"));
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir_)) {
        (void)e;
        ++entries;
    }
    // Only the folder itself remains, so no temporary file was left.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(plat::Ini::GetString(path_, "A", "k", "d"), "d");
}

// The profile functions on files that are no settings file: a FIFO, a folder or a file
// above the size limit read as missing (at once, without waiting) and are never written.
TEST_F(IniFileTest, FilesThatAreNoSettingsFileReadAsDefaultsAndStayUntouched)
{
    // Each case makes something at a path of its own and names the state Load must report. The
    // large file is 8 bytes of settings plus the limit, so 8 bytes over it. Opening a FIFO to read
    // normally blocks until a writer comes, so the loader must not wait on it.
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        plat::Ini::FileState state;
    } cases[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, plat::Ini::FileState::Unreadable},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, plat::Ini::FileState::Unreadable},
        {"too large",
         [](const std::string& p) { WriteFile(p, "[A]\nk=1\n" + std::string(plat::Ini::kMostFileBytes, '\n')); },
         plat::Ini::FileState::TooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_ / c.name).string();
        c.make(path);
        plat::Ini doc;
        std::string why;
        EXPECT_EQ(plat::Ini::Load(path, doc, &why), c.state);
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(plat::Ini::GetString(path, "A", "k", "d"), "d");
        // The write must fail instead of starting over with an empty document, which would replace
        // what stands at the path.
        EXPECT_FALSE(plat::Ini::WriteString(path, "A", "k", "2"));
        EXPECT_FALSE(fs::exists(plat::Ini::TemporaryPathOf(path)));
    }
    EXPECT_EQ(fs::file_size(dir_ / "too large"), 8 + plat::Ini::kMostFileBytes);
    // Exactly at the limit is still a settings file.
    WriteFile(path_, "[A]\nk=1\n" + std::string(plat::Ini::kMostFileBytes - 8, '\n'));
    // 8 bytes of text and limit - 8 line ends make exactly the limit, so the value is read.
    EXPECT_EQ(plat::Ini::GetString(path_, "A", "k", "d"), "1");
}

// Writes go through the one fixed temporary name: one left by a write cut short is
// written over and gone afterwards. A value the file already holds writes nothing.
TEST_F(IniFileTest, WritesReuseTheFixedTemporaryAndSkipUnchangedValues)
{
    // Stands in for the remains of an interrupted write; none of this text may reach the finished
    // file.
    WriteFile(plat::Ini::TemporaryPathOf(path_), "half a fi");
    ASSERT_TRUE(plat::Ini::WriteString(path_, "A", "k", "1"));
    EXPECT_EQ(ReadFile(path_), "[A]\nk=1\n");
    EXPECT_FALSE(fs::exists(plat::Ini::TemporaryPathOf(path_)));

    struct stat before {};
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    // Replacing the file by way of a temporary would put another inode at the path, so an equal
    // inode shows that the unchanged value caused no replacement.
    ASSERT_TRUE(plat::Ini::WriteString(path_, "A", "k", "1"));
    struct stat after {};
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);   // not replaced
}

} // namespace
