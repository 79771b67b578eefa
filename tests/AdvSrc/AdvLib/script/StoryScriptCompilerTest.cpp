// Story script sources through the story tool's compiler and back through the interpreter.
#include "story/StoryScriptCompiler.h"

#include "AdvSrc/AdvLib/script/adv_script.h"

#include <gtest/gtest.h>

namespace {

using story_tool::ScriptArgument;
using story_tool::StorySource;

// The interpreter gets fixed answers here: always running, no jump target, no input. A script can
// therefore move on only through Update calls and its own commands, and the two public fields keep
// what the tests look at.
class NoEngine : public advlib::AdvScriptEngineLink {
public:
    int32_t GetState() const override { return kStateRunning; }
    // The stored state is not what GetState returns, so a script that has reported its end is
    // still told the engine is running. Tests must read the field.
    void SetState(int32_t s, int32_t) override { state = s; }
    void ClearLoadList() override {}
    // The name is copied into a string, so the list stays good whatever becomes of the pointer.
    void AddLoadFile(int32_t, const char* name, const char*) override { loads.push_back(name); }
    const char* GetJumpTarget() const override { return ""; }
    bool IsInputFired(int32_t) override { return false; }
    void SetCurrentSceneName(const char*) override {}
    int32_t state = 0;
    std::vector<std::string> loads;
};

TEST(StoryScriptCompiler, ArgumentsTakeTheirTypesFromHowTheyAreWritten)
{
    std::vector<std::vector<story_tool::ScriptCommand>> files;
    std::string error;
    // Four source lines give two commands: the comment line and the blank line yield nothing, and
    // the trailing comment after "scene start" is dropped.
    ASSERT_TRUE(story_tool::ParseStorySources(
        {{"a.txt", "# a comment line\n\nscene start   # the first scene\n"
                   "fadeout 30 -2 1.5 2e3 \"two words # not a comment\" bare\n"}},
        files, error))
        << error;
    ASSERT_EQ(files.size(), 1u);
    ASSERT_EQ(files[0].size(), 2u);
    EXPECT_EQ(files[0][0].name, "scene");
    // This refers into files, so files must not change while args is in use.
    const std::vector<ScriptArgument>& args = files[0][1].args;
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0].type, ScriptArgument::kInteger);
    EXPECT_EQ(args[0].integer, 30);
    EXPECT_EQ(args[1].integer, -2);
    EXPECT_EQ(args[2].type, ScriptArgument::kFloat);
    // 1.5 and 2000 have exact float values, so plain equality holds without a tolerance. The
    // exponent alone makes 2e3 a float, though its value is whole.
    EXPECT_EQ(args[2].real, 1.5f);
    EXPECT_EQ(args[3].type, ScriptArgument::kFloat);
    EXPECT_EQ(args[3].real, 2000.0f);
    EXPECT_EQ(args[4].type, ScriptArgument::kString);
    // Inside quotes a # is text and spaces do not split the argument. The quotes themselves are
    // removed.
    EXPECT_EQ(args[4].text, "two words # not a comment");
    EXPECT_EQ(args[5].text, "bare");
}

TEST(StoryScriptCompiler, FaultsAreRefusedByFileAndLine)
{
    // "s" is already the first argument of call, so fourteen more make fifteen, one over the
    // limit.
    std::string fifteen = "call s";
    for (int i = 0; i < 14; ++i)
        fifteen += " 1";
    std::string blocks;
    for (int i = 0; i < advlib::kScriptBlockCount; ++i)
        blocks += "scene s" + std::to_string(i) + "\n";
    const struct {
        const char* what;
        std::string text;
        std::string error;
    } cases[] = {
        {"unknown", "scene a\ndance 1\n", "f.txt:2: unknown command dance"},
        {"number as command", "12\n", "f.txt:1: unknown command (a number)"},
        {"too many", fifteen, "f.txt:1: call has more than 14 arguments"},
        {"dummy parameter", "sub s x dummy\n", "f.txt:1: a sub parameter may not be named \"dummy\""},
        {"empty parameter", "sub s \"\"\n", "f.txt:1: a sub parameter may not be named \"\""},
        {"open quote", "scene \"a\n", "f.txt:1: a quote is not closed"},
        {"big integer", "wait 3000000000\n", "f.txt:1: the integer 3000000000 is out of range"},
        {"big float", "zoom 1 1e99\n", "f.txt:1: the number 1e99 is out of range"},
        {"1025th block", blocks + "label x\n", "f.txt:1025: more than 1024 scenes, subs and labels"},
    };
    // Both outputs are new for each case, so an error text cannot carry over from the case before.
    // The whole message is compared, including the file name and the line, which counts from 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<story_tool::ScriptCommand>> files;
        std::string error;
        EXPECT_FALSE(story_tool::ParseStorySources({{"f.txt", c.text}}, files, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(files.empty());
    }
}

// Sources compiled, loaded and run: a sub of another file called with a bound argument.
TEST(StoryScriptCompiler, CompiledSourcesLoadAndRun)
{
    std::vector<std::vector<story_tool::ScriptCommand>> files;
    std::string error;
    ASSERT_TRUE(story_tool::ParseStorySources(
        {{"common.txt", "sub show image\ncg image 10\nend\n"},
         {"story.txt", "scene start\ncall show \"title.png\"\nwait 2\nend\n"}},
        files, error))
        << error;
    // The load record below is given raw pointers into these buffers, so bytes must stay alive and
    // unchanged for as long as the record is used.
    std::vector<std::vector<uint8_t>> bytes;
    advlib::AdvScriptLoadRecord record;
    for (const auto& file : files)
        bytes.push_back(story_tool::WriteStoryScript(file));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        record.files.push_back({bytes[i].data(), bytes[i].size(), "file" + std::to_string(i)});
    NoEngine engine;
    advlib::CAdvScript script(engine);
    ASSERT_TRUE(script.Load(record));
    script.StartScene("start", 1);
    script.ScanResources();
    // The sub's own text says "cg image 10". Finding title.png and not "image" in the load list
    // shows that the scan follows the call and puts the argument in place of the parameter.
    EXPECT_EQ(engine.loads, (std::vector<std::string>{"title.png"}));
    // Three updates are enough to get through the wait of 2 and reach the end behind it.
    for (int frame = 0; frame < 3; ++frame)
        script.Update();
    EXPECT_EQ(engine.state, advlib::AdvScriptEngineLink::kStateEnded);
}

}  // namespace

#include "QXLib/File/QX_CPackage.h"

namespace {

TEST(StoryScriptCompiler, APackageHoldsOneScriptASourceInOrder)
{
    std::vector<uint8_t> package;
    std::string error;
    // The names checked below show the rule: folder and extension are cut off, so "src/common.txt"
    // is stored as "common". Entries keep the order of the sources.
    ASSERT_TRUE(story_tool::CompileStoryPackage(
        {{"src/common.txt", "sub s\nend\n"}, {"storytest.txt", "scene a\nend\n"}}, package, error))
        << error;
    QX_CPackage reader;
    ASSERT_TRUE(reader.Open(package.data(), package.size(), "story.pac", &error)) << error;
    ASSERT_EQ(reader.GetFileNum(), 2u);
    EXPECT_STREQ(reader.GetFileName(0), "common");
    EXPECT_STREQ(reader.GetFileName(1), "storytest");
    const std::vector<uint8_t> second = story_tool::WriteStoryScript({{"scene", {ScriptArgument::Str("a")}}, {"end", {}}});
    // The sizes must agree before the contents are compared, since the range below is built from
    // the reader's own size.
    ASSERT_EQ(reader.GetFileSize(1), second.size());
    EXPECT_EQ(std::vector<uint8_t>(reader.GetFileData(1), reader.GetFileData(1) + reader.GetFileSize(1)), second);

    // The reader was opened over the bytes of package, so this second compile into the same vector
    // comes after its last use.
    EXPECT_FALSE(story_tool::CompileStoryPackage({{"bad.txt", "nope\n"}}, package, error));
    EXPECT_EQ(error, "bad.txt:1: unknown command nope");
}

}  // namespace
