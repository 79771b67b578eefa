// MMOT motions: round trip through the writer, track sampling with its cursor, the track
// matrix and its range checks, groups and vector sets, and refused files.
#include <gtest/gtest.h>

#include "QXLib/Image/ImageTestSupport.h"
#include "QXLib/Model/QX_CMotionFile_MMOT.h"
#include "formats3d/Samples.h"
#include "platform/Math.h"
#include "support/Corruption.h"

#include <cstring>
#include <functional>
#include <memory>

using namespace formats3d_tools;
using image_test::ReportLog;
using image_test::Set32;

namespace {

// The section table starts at byte 48 with 16 bytes for each section, and the first word is the
// offset: for section 2 it is read at byte 80. The word after it, at 84, is the count that one of
// the corruption cases changes. The index is not checked.
uint32_t SectionOffset(const std::vector<uint8_t>& b, int s)
{
    return image_test::U32(b.data() + 48 + size_t(s) * 16);
}

// Keeps the file image beside the motion bound to it. Members are destroyed in reverse order, so
// the motion goes before the bytes that Bind was given.
struct Bound {
    std::vector<uint8_t> bytes;
    QX_CMotionFile_MMOT motion;
};

// The ASSERT leaves only this helper when Bind fails; the calling test runs on with an unbound
// motion and reports further failures of its own.
void BindSample(Bound& b, const MmotMotion& m = SampleMotion())
{
    b.bytes = WriteMmot(m);
    ASSERT_EQ(b.motion.Bind(b.bytes.data(), uint32_t(b.bytes.size())), 1);
}

TEST(Mmot, RoundTripsNamesGroupsAndVectorSets)
{
    Bound b;
    BindSample(b);
    const QX_CMotionFile_MMOT& m = b.motion;
    EXPECT_STREQ(m.GetFirstName(), "walk");
    EXPECT_STREQ(m.GetSecondName(), "base");
    EXPECT_EQ(m.GetTrackCount(), 2);
    EXPECT_EQ(m.GetTrackFrameCount(0), 60u);
    EXPECT_EQ(m.GetTrackFrameCount(1), 10u);
    // The motion has two tracks, so index 2 is one past the last and answers no frames.
    EXPECT_EQ(m.GetTrackFrameCount(2), 0u);
    EXPECT_EQ(m.GetGroupCount(), 1);
    EXPECT_STREQ(m.GetGroupName(0), "Body");
    EXPECT_EQ(m.GetGroupTail(0), 1);
    EXPECT_EQ(m.GetGroupEntry(0, 0), 0);
    EXPECT_EQ(m.GetVectorSetCount(), 2);
    EXPECT_EQ(m.GetVectorSetWord(0, 0), 2);
    EXPECT_EQ(m.GetVectorSetWord(0, 1), 0);
    EXPECT_FLOAT_EQ(m.GetVectorValue(0, 0, 0), 1.5f);
    EXPECT_FLOAT_EQ(m.GetVectorValue(3, 0, 1), 0.75f);
    EXPECT_FLOAT_EQ(m.GetVectorValue(7, 0, 0), 1.0f) << "other codes give 1";
}

TEST(Mmot, AnUnboundFileHasNoTracks)
{
    QX_CMotionFile_MMOT m;
    // A null image is refused even though the length claims 100 bytes, and the accessors below
    // then answer as for an empty motion.
    EXPECT_EQ(m.Bind(nullptr, 100), 0);
    EXPECT_EQ(m.GetTrackCount(), 0);
    EXPECT_EQ(m.GetTrackFrameCount(0), 0u);
    EXPECT_EQ(m.GetFirstName(), nullptr);
    float out[16];
    EXPECT_EQ(m.GetTrackMatrix(0, 0, 0, out), 0);
}

TEST(Mmot, TrackKeysFollowTheCursor)
{
    Bound b;
    BindSample(b);   // track 0 translation: 0 at 0, (30,0,0) at 30, (30,29,0) at 59
    float out[4];
    const struct {
        uint32_t frame;
        // The order of the frames matters: they run forwards, jump back from 31 to 0 and then move
        // both ways, so a cursor that could only advance would fail. Between keys the values are
        // blended: frame 31 is 1/29 of the way from 30 to 59, so y is 29 / 29 = 1, and frame 15 is
        // half way to 30, so x is 15.
        float x, y;
    } steps[] = {{30, 30, 0}, {31, 30, 1}, {0, 0, 0}, {15, 15, 0}, {59, 30, 29}, {45, 30, 15}};
    for (const auto& s : steps) {
        ASSERT_EQ(b.motion.GetTrackKey(0, 0, s.frame, out), 1) << s.frame;
        EXPECT_FLOAT_EQ(out[0], s.x) << s.frame;
        EXPECT_FLOAT_EQ(out[1], s.y) << s.frame;
    }
    // The track has 60 frames, numbered 0 to 59, so 60 is refused.
    EXPECT_EQ(b.motion.GetTrackKey(0, 0, 60, out), 0);
    EXPECT_EQ(b.motion.GetTrackKey(4, 0, 1, out), 0);
    EXPECT_EQ(b.motion.GetTrackKey(0, 2, 1, out), 0);
    // The two ends differ: a frame before the first key is given that key's values, a frame after
    // the last key gets no answer, and the caller must supply a default.
    ASSERT_EQ(b.motion.GetTrackKey(0, 1, 0, out), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "before the first key: the first key's values";
    EXPECT_EQ(b.motion.GetTrackKey(0, 1, 5, out), 0) << "after the last key";
}

TEST(Mmot, TrackMatricesAndTheirFrameLimit)
{
    Bound b;
    BindSample(b);
    float out[16];
    EXPECT_EQ(b.motion.GetTrackMatrix(0, 0, 60, out), 0) << "frame count 60: frame 60 does not exist";
    ASSERT_EQ(b.motion.GetTrackMatrix(0, 0, 0, out), 1);
    EXPECT_FLOAT_EQ(out[0], 2.0f) << "the scale key at 0";
    ASSERT_EQ(b.motion.GetTrackMatrix(0, 0, 59, out), 1);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "no scale or rotation key at or after 59: defaults";
    // Elements 12 to 14 hold the translation, here the last key (30, 29, 0). The missing scale key
    // did not make the whole matrix fail.
    EXPECT_FLOAT_EQ(out[12], 30.0f);
    EXPECT_FLOAT_EQ(out[13], 29.0f);
    ASSERT_EQ(b.motion.GetTrackMatrix(1, 1, 9, out), 1);
    EXPECT_FLOAT_EQ(out[13], 4.0f) << "kind 1: the bind matrix";
    // A kind of 2 and a track of -1 are each refused with 0, before a matrix is asked for.
    EXPECT_EQ(b.motion.GetTrackMatrix(2, 1, 0, out), 0);
    EXPECT_EQ(b.motion.GetTrackMatrix(0, -1, 0, out), 0);
}

TEST(Mmot, BaseArraysHoldTheLoadersHandles)
{
    QX_CMotionFile_MMOT m;
    m.AllocMotionHandles(1);
    // A newly allocated slot holds 0, while an index outside the array answers -1.
    EXPECT_EQ(m.GetMotionHandle(0), 0);
    m.SetMotionHandle(0, 12);
    EXPECT_EQ(m.GetMotionHandle(0), 12);
    EXPECT_EQ(m.GetMotionHandle(1), -1);
    m.AllocMaterialMotions(3);
    EXPECT_EQ(m.GetMaterialMotion(2), 0);
    m.SetMaterialMotion(1, 5, -1);
    // Replaces only the index, which was -1 from the call above; the motion 5 in the same slot has
    // to survive.
    m.SetMaterialIndex(1, 4);
    EXPECT_EQ(m.GetMaterialMotion(1), 5);
    EXPECT_EQ(m.GetMaterialIndex(1), 4);
    // Allocating zero slots empties the array, so index 0 is now out of range and answers -1.
    m.AllocMaterialMotions(0);
    EXPECT_EQ(m.GetMaterialMotionCount(), 0);
    EXPECT_EQ(m.GetMaterialMotion(0), -1);
}

// One way to damage a good file: apply edits a copy of its bytes, and message is the piece of the
// report that shows the intended check refused it.
struct Corruption {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* message;
};

TEST(Mmot, InconsistentFilesAreRefused)
{
    // Most edits are placed relative to a section start read from the file itself, so they stay on
    // target if the sample grows. The numbers added are positions inside a record and must follow
    // the record layout.
    const std::vector<Corruption> cases = {
        {"truncated header", [](auto& b) { b.resize(150); }, "shorter than the header"},
        {"truncated body", [](auto& b) { b.resize(b.size() - 3); }, "outside the file"},
        {"section count too large", [](auto& b) { Set32(b, 52 + 2 * 16, 0x7FFFFFFFu); }, "outside the file"},
        {"first name out of range", [](auto& b) { Set32(b, 32, 40); }, "motion name"},
        {"second name out of range", [](auto& b) { Set32(b, 36, 0xFFFFFFFFu); }, "motion name"},
        {"name offset past the pool", [](auto& b) { Set32(b, SectionOffset(b, 7) + 16, 999); }, "string pool"},
        {"track range out of range", [](auto& b) { Set32(b, SectionOffset(b, 0) + 196, 50); }, "key range"},
        {"range past the keys", [](auto& b) { Set32(b, SectionOffset(b, 1) + 4, 50); }, "key table"},
        {"key frames out of order", [](auto& b) { Set32(b, SectionOffset(b, 2) + 64 + 16, 10); }, "do not ascend"},
        {"group name out of range", [](auto& b) { Set32(b, SectionOffset(b, 3) + 4, 50); }, "group name"},
        {"group entries past the table", [](auto& b) { Set32(b, SectionOffset(b, 3) + 12, 5); }, "entry table"},
        {"group entry names no set", [](auto& b) { Set32(b, SectionOffset(b, 4), 2); }, "vector set"},
        {"vector set past the vectors", [](auto& b) { Set32(b, SectionOffset(b, 5) + 4, 3); }, "vector table"},
    };
    const std::vector<uint8_t> good = WriteMmot(SampleMotion());
    for (const Corruption& c : cases) {
        // Made inside the loop, so the text searched below is taken for this case alone.
        ReportLog log;
        std::vector<uint8_t> bytes = good;
        c.apply(bytes);
        // The copy has exactly the length of the file. A vector that was shortened keeps its old
        // capacity, so a read past the end would land in memory it still owns; here a memory
        // checker can see it.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        QX_CMotionFile_MMOT m;
        EXPECT_EQ(m.Bind(exact.get(), uint32_t(bytes.size())), 0) << c.name;
        EXPECT_EQ(m.GetTrackCount(), 0) << c.name;
        const std::string text = log.Text();
        EXPECT_NE(text.find("Motion refused"), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.name << ": " << text;
    }
}

TEST(Mmot, EveryTruncationIsRefused)
{
    ReportLog log;
    // The callback answers true when Bind accepted the shortened file, which the helper treats as
    // the failure.
    test_support::ExpectEveryTruncationRefused(WriteMmot(SampleMotion()), [](const uint8_t* data, size_t size) {
        QX_CMotionFile_MMOT m;
        return m.Bind(data, uint32_t(size)) != 0;
    });
}

} // namespace
