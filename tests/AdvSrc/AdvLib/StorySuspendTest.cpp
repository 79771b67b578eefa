// The story suspend block written from a running engine, parsed back; and the CG table.
#include "AdvSrc/AdvLib/AdvSuspendRecord.h"

#include <gtest/gtest.h>

#include <cstring>

#include "AdvSrc/AdvLib/CPlaySceneQueue.h"
#include "AdvSrc/AdvLib/FakeAdvServices.h"
#include "AdvSrc/AdvLib/adv_engine.h"
#include "QXLib/System/QX_Timer.h"
#include "story/StoryScriptCompiler.h"
#include "support/FixedClock.h"
#include "support/ReportFolder.h"

namespace {

// Size of the buffer SetUp hands to the fake services. The last suspend test swaps it for one of
// 1000 bytes, which is refused.
constexpr std::size_t kBlockSize = 1048696;

// A cursor that reads the record field by field in stored order. It borrows the bytes, so the
// block has to outlive it, and its positions count from the pointer it was given, not from the
// start of the block.
class Reader {
public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    uint32_t U32()
    {
        // Reading past the end records a failure and gives 0, but the cursor still moves on, so
        // the reads after it fail as well instead of repeating the last word.
        EXPECT_LE(at_ + 4, size_);
        uint32_t value = 0;
        if (at_ + 4 <= size_)
            std::memcpy(&value, data_ + at_, 4);
        at_ += 4;
        return value;
    }
    int32_t I32() { return int32_t(U32()); }
    std::string Name()
    {
        // Names sit in fixed 32-byte fields. strnlen stops at 32, so a name that fills its field
        // without a terminator still reads correctly. The size is not checked here: the caller
        // must know that 32 bytes remain.
        std::string name(reinterpret_cast<const char*>(data_ + at_), strnlen(reinterpret_cast<const char*>(data_ + at_), 32));
        at_ += 32;
        return name;
    }
    // Moves without a check; a skip that goes too far shows up at the next U32.
    void Skip(std::size_t n) { at_ += n; }
    std::size_t At() const { return at_; }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Reads a word at an absolute offset in the whole block, for the summary in front of the record.
// The caller keeps at + 4 inside the block.
int32_t Word(const std::vector<uint8_t>& block, std::size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, block.data() + at, 4);
    return value;
}

class StorySuspendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPlaySceneQueue::GetInstance().Reset();
        // The filler 0xEE makes untouched bytes tell apart from cleared ones, which are 0.
        services.suspend.assign(kBlockSize, 0xEE);
    }
    void TearDown() override
    {
        // Engine and queue outlive a single test, so both are put back here, while the fake
        // services are still alive. The saved slot value would otherwise carry its 5 into the next
        // test.
        advlib::DestroyAdvEngine();
        CPlaySceneQueue::GetInstance().saveSlotValue = 0;
    }

    test_support::ReportFolder reports;
    advtest::FakeAdvServices services;
    test_support::FixedClock clock;
};

// A missing engine is a silent return: the filler stays and the log is empty, unlike the block
// that is too small, which leaves a log line.
TEST_F(StorySuspendTest, WithoutAnEngineNothingIsWritten)
{
    CPlaySceneQueue::GetInstance().SaveStorySuspend();
    EXPECT_EQ(services.suspend[0], 0xEE);
    EXPECT_EQ(reports.Log(), "");
}

// Runs a small script until it waits inside a sub, saves, then reads the block front to back. The
// reads depend on each other: a field added to the record shifts those behind it, so the skips
// have to be kept in step.
TEST_F(StorySuspendTest, TheSummaryAndTheVersionedRecordOfARunningScene)
{
    std::vector<std::vector<story_tool::ScriptCommand>> files;
    std::string error;
    ASSERT_TRUE(story_tool::ParseStorySources(
        {{"suspend.fss", "scene EntryMain\ncall greet \"hello\" 7\nend\nsub greet word count\nwait_key\nend\n"}}, files,
        error))
        << error;
    const std::vector<uint8_t> bytes = story_tool::WriteStoryScript(files[0]);
    advlib::CreateAdvEngine();
    advlib::CAdvEngine* engine = advlib::GetAdvEngine();
    advlib::AdvStartRecord record;
    // The start record takes a bare pointer and a size, so the compiled bytes stay in a local that
    // lives through the whole test.
    record.files.push_back({bytes.data(), bytes.size(), "suspend"});
    record.entryLabel = "EntryMain";
    ASSERT_TRUE(engine->Start(record));
    engine->Reset(nullptr);
    // One update carries the script through the call and up to wait_key, which holds it one level
    // deep.
    engine->Update();
    ASSERT_EQ(engine->GetScript()->GetContext(0).depth, 1) << "waiting inside the sub";
    // Recognisable values to find again: one load entry, five fade words and a slot value of 5.
    engine->AddLoadFile(13, "hero", "sub");
    engine->GetScreenFade() = {1, 1, 0x102030, 20, 7};
    CPlaySceneQueue::GetInstance().saveSlotValue = 5;

    CPlaySceneQueue::GetInstance().SaveStorySuspend();
    const std::vector<uint8_t>& block = services.suspend;
    // The filler has become 0, so the block is cleared before the summary is written.
    EXPECT_EQ(block[0], 0) << "cleared";
    EXPECT_EQ(Word(block, 8), 1);
    // The date comes from the fixture's fixed clock, which makes it the same on each run.
    QX_DateTime date{};
    std::memcpy(&date, block.data() + 16, sizeof date);
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(Word(block, 80), 1);
    EXPECT_EQ(Word(block, 84), 5);
    EXPECT_STREQ(reinterpret_cast<const char*>(block.data() + 88), "EntryMain");

    Reader in(block.data() + advlib::kSuspendSummarySize, block.size() - advlib::kSuspendSummarySize);
    EXPECT_EQ(in.U32(), advlib::kSuspendRecordMagic);
    EXPECT_EQ(in.U32(), advlib::kSuspendRecordVersion);
    // Five sections follow, and each one starts with its id and its size in bytes: engine, fade,
    // contexts, objects, text.
    ASSERT_EQ(in.U32(), 5u);

    EXPECT_EQ(in.U32(), uint32_t(advlib::kSuspendEngine));
    ASSERT_EQ(in.U32(), advlib::kAdvSuspendBlockSize);
    advlib::AdvSuspendBlock saved;
    // At() counts from the end of the summary, so the summary size is added back. Five words have
    // been read by now, which makes it 20.
    std::memcpy(&saved, block.data() + advlib::kSuspendSummarySize + in.At(), sizeof saved);
    in.Skip(sizeof saved);
    EXPECT_EQ(saved.loadCount, 1);
    EXPECT_STREQ(saved.loadList[0].name, "hero");
    EXPECT_STREQ(saved.loadList[0].sub, "sub");
    const int32_t fade[5] = {1, 1, 0x102030, 20, 7};
    EXPECT_EQ(std::memcmp(saved.fadeSlot, fade, sizeof fade), 0) << "the fade in the block's last words";

    // The fade is stored a second time in a section of its own: five words of 4 bytes, hence the
    // 20.
    EXPECT_EQ(in.U32(), uint32_t(advlib::kSuspendFade));
    ASSERT_EQ(in.U32(), 20u);
    for (int32_t word : fade)
        EXPECT_EQ(in.I32(), word);

    EXPECT_EQ(in.U32(), uint32_t(advlib::kSuspendContexts));
    // One count word and then four contexts of fixed size, whether they are in use or not.
    ASSERT_EQ(in.U32(), 4 + 4 * advlib::kSuspendContextSize);
    ASSERT_EQ(in.U32(), 4u);
    // A braced list evaluates its elements from left to right, so the nine reads happen in stored
    // order.
    const int32_t words[9] = {in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32(), in.I32()};
    EXPECT_EQ(words[0], 1) << "active";
    EXPECT_EQ(words[2], 1) << "main";
    EXPECT_EQ(words[4], 1) << "waiting";
    EXPECT_EQ(words[8], 1) << "depth";
    EXPECT_EQ(in.Name(), "greet");
    // A sub's first parameter slot is its own name; then the two named parameters.
    EXPECT_EQ(in.Name(), "greet");
    EXPECT_EQ(in.Name(), "word");
    EXPECT_EQ(in.Name(), "count");
    // Three names were read and 11 are skipped: 14 slots of 32 bytes, matching the 14 value slots
    // of 16 bytes below.
    in.Skip(11 * 32);
    // The bound values: a string view by its file and its index in that file, never a
    // pointer; an integer's view is string 0.
    const advlib::CAdvScript& script = *engine->GetScript();
    const struct {
        int32_t integer;
        const char* text;
    } values[] = {{0, "greet"}, {0, "hello"}, {7, "dummy"}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.text);
        EXPECT_EQ(in.I32(), v.integer);
        EXPECT_EQ(in.I32(), 0) << "file";
        const int32_t index = in.I32();
        // The index is resolved through the script instead of being compared with a number, so the
        // test does not depend on the order of the string table.
        EXPECT_STREQ(script.GetString(0, uint32_t(index)), v.text);
        // The fourth word of a 16-byte value is stepped over without a check.
        in.U32();
    }
    in.Skip(11 * 16);
    EXPECT_EQ(in.I32(), 0) << "the frame's file";
    // Counting the source lines from 0: scene 0, call 1, end 2, sub 3, wait_key 4.
    EXPECT_EQ(in.I32(), 4) << "on wait_key";
    // Call stack entry 0 is the scene's frame, on its call.
    EXPECT_EQ(in.Name(), "EntryMain");
    // Skips the rest of entry 0, whose 32-byte name has just been read, then seven more stack
    // frames and the other three contexts.
    in.Skip(advlib::kSuspendFrameSize - 32 + 7 * advlib::kSuspendFrameSize + 3 * advlib::kSuspendContextSize);

    // The picture objects: the five fixed ones and no active one.
    EXPECT_EQ(in.U32(), uint32_t(advlib::kSuspendObjects));
    ASSERT_EQ(in.U32(), 5 * advlib::kSuspendObjectSize + 4);
    in.Skip(5 * advlib::kSuspendObjectSize);
    EXPECT_EQ(in.I32(), 0);

    // The message window: no message yet, input enabled, the backlog empty.
    EXPECT_EQ(in.U32(), uint32_t(advlib::kSuspendText));
    ASSERT_EQ(in.U32(), advlib::CAdvText::kSavedStateSize);
    EXPECT_EQ(in.I32(), 0) << "window kind";
    EXPECT_EQ(in.I32(), 0) << "message count";
    EXPECT_EQ(in.I32(), 1) << "input enabled";
    // Between the three words above and the write position lie 21 more words, one message entry
    // and 512 further entries.
    in.Skip(21 * 4 + sizeof(advlib::AdvMessageEntry) + 512 * sizeof(advlib::AdvMessageEntry));
    EXPECT_EQ(in.I32(), 0) << "write position";
}

// An engine exists here, so the size is what stops the write.
TEST_F(StorySuspendTest, ABlockTooSmallIsLeftAloneWithALogLine)
{
    advlib::CreateAdvEngine();
    services.suspend.assign(1000, 0xEE);
    CPlaySceneQueue::GetInstance().SaveStorySuspend();
    // A written block holds 1 at offset 8, as the test above shows, so the filler there proves
    // that nothing was stored.
    EXPECT_EQ(services.suspend[8], 0xEE);
    EXPECT_NE(reports.Log().find("Story suspend not written"), std::string::npos) << reports.Log();
}

// Four matching characters plus at most one more are accepted. Case counts, and a shorter name, an
// empty one or null gives -1.
TEST(MarkCgSeen, ThePlaceholderNameWithOrWithoutOneMoreCharacterReachesIndexZero)
{
    advtest::FakeAdvServices services;
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {{"ABCD", 0}, {"ABCDx", 0}, {"ABCD9", 0}, {"ABC", -1}, {"ABCDxy", -1},
                 {"abcd", -1}, {"", -1},    {nullptr, -1}};
    int32_t events = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        EXPECT_EQ(MarkCgSeen(c.name), c.index);
        // The services live through the whole loop, so events add up: 1, 2, 3 for the three hits,
        // then 3 for the rest. A miss raises no event.
        events += c.index >= 0 ? 1 : 0;
        EXPECT_EQ(services.viewEvents, events);
    }
}

}  // namespace
