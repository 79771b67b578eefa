// Script packages handed to the story scripts: every entry becomes one compiled script;
// bytes that are no package are refused by name and add nothing.
#include "AdvSrc/AdvLib/script/AdvScriptPackage.h"

#include <gtest/gtest.h>

#include "story/StoryScriptCompiler.h"

namespace {

// Compiles a two-entry package in memory, turns it into a load record with AddScriptPackage and
// loads that record into an interpreter, so the path from story text to a scene that can be found
// is run end to end. The second test hands over bytes that cannot be a package and looks at what
// is left in the record and on stderr.
TEST(AdvScriptPackage, EveryEntryBecomesAScriptNamedByPackageAndEntry)
{
    std::vector<uint8_t> package;
    std::string error;
    ASSERT_TRUE(story_tool::CompileStoryPackage(
        {{"first.fss", "scene A\ncall shared\nend\n"}, {"second.fss", "sub shared\nwait 1\nend\n"}}, package, error))
        << error;
    advlib::AdvScriptLoadRecord record;
    ASSERT_TRUE(advlib::AddScriptPackage(package.data(), package.size(), "adv/script/test.pac", record));
    ASSERT_EQ(record.files.size(), 2u);
    EXPECT_EQ(record.files[0].name, "adv/script/test.pac:first");
    EXPECT_EQ(record.files[1].name, "adv/script/test.pac:second");

    class NoEngine : public advlib::AdvScriptEngineLink {
    public:
        int32_t GetState() const override { return kStateRunning; }
        void SetState(int32_t, int32_t) override {}
        void ClearLoadList() override {}
        void AddLoadFile(int32_t, const char*, const char*) override {}
        const char* GetJumpTarget() const override { return ""; }
        bool IsInputFired(int32_t) override { return false; }
        void SetCurrentSceneName(const char*) override {}
    } engine;
    advlib::CAdvScript script(engine);
    ASSERT_TRUE(script.Load(record));
    EXPECT_NE(script.FindScene("A"), nullptr);
    // The sub sits in the second entry while the scene that calls it sits in the first. File index
    // 1 shows that the lookup spans the files of the record and keeps their order.
    EXPECT_EQ(script.FindSub("shared")->file, 1);
}

TEST(AdvScriptPackage, BytesThatAreNoPackageAreNamedOnStderrAndAddNothing)
{
    const std::vector<uint8_t> cut = {'F', 'P', 'A', 'C', 1, 2, 3};
    const struct {
        const uint8_t* data;
        std::size_t size;
    } cases[] = {{cut.data(), cut.size()}, {nullptr, 0}};
    for (const auto& c : cases) {
        advlib::AdvScriptLoadRecord record;
        // An entry put in beforehand shows that a refusal neither clears the record nor appends to
        // it.
        record.files.push_back({nullptr, 0, "kept"});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(advlib::AddScriptPackage(c.data, c.size, "adv/script/broken.pac", record));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("script package adv/script/broken.pac refused"), std::string::npos) << said;
        ASSERT_EQ(record.files.size(), 1u);
        EXPECT_EQ(record.files[0].name, "kept");
    }
}

}  // namespace
