// JON sprite layouts: round trip through the writer, the layout origin, part clipping and
// refused files.
#include <gtest/gtest.h>

#include "QXLib/File/FileTestSupport.h"
#include "QXLib/Layout/QX_CCollision_JON.h"
#include "QXLib/System/QX_Report.h"
#include "formats2d/JonWriter.h"
#include "support/Corruption.h"

using formats2d_tools::JonLayout;
using formats2d_tools::JonPart;
using formats2d_tools::JonPoint;
using Rect = QX_CCollision_JON::Rect;

namespace {

// A failed write is recorded with the writer's message, but the function still returns its bytes:
// it has a return value, so the fatal ASSERT form cannot be used here.
std::vector<uint8_t> Write(const JonLayout& layout)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(formats2d_tools::WriteJon(layout, bytes, &error)) << error;
    return bytes;
}

// Source and destination are each given as x, y, width, height. The other fields keep the defaults
// of JonPart, which the round-trip test overwrites one by one.
JonPart MakePart(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh)
{
    JonPart p;
    p.source[0] = sx;
    p.source[1] = sy;
    p.source[2] = sw;
    p.source[3] = sh;
    p.destination[0] = dx;
    p.destination[1] = dy;
    p.destination[2] = dw;
    p.destination[3] = dh;
    return p;
}

// Compares with the float tolerance of gtest. A failure is reported at the line in here, so look
// at the values to find out which call of the test it belongs to.
void ExpectRect(const Rect& r, float x, float y, float w, float h)
{
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(Jon, RoundTripsNamesPartsAndPointsWithTheOrigin)
{
    JonLayout layout;
    layout.names = {"base", "frame_01"};
    layout.recordsA.resize(2);
    // Filler that is not zero: a reader that strayed into these records would return something
    // other than the values expected below.
    layout.recordsA[1].fill(0xEE);
    JonPart p = MakePart(1, 2, 3, 4, 5, 6, 7, 8);
    p.wordA = -3;
    p.valueA = 0.25f;
    p.alpha = 0.5f;
    p.blend = 2;
    p.angle = 1.5f;
    p.pivotX = 9;
    p.pivotY = 10;
    p.texture = 4;
    p.wordB = 11;
    p.wordC = 12;
    p.wordD = 13;
    // The part with the telling values stands at index 1 behind a plain one, so reading it also
    // proves the step from one part to the next.
    layout.parts = {MakePart(0, 0, 1, 1, 0, 0, 1, 1), p};
    layout.recordsC.resize(1);
    // The empty list in the middle has to keep its index; if it were dropped, list 2 would be
    // missing and list 1 would hold two points.
    layout.pointLists = {{{1.5f, 2.5f, 7, 8}}, {}, {{3, 4, 0, 0}, {5, 6, 0xFFFFFFFFu, 1}}};
    const std::vector<uint8_t> file = Write(layout);

    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    EXPECT_EQ(jon.GetNameCount(), 2);
    EXPECT_STREQ(jon.GetName(1), "frame_01");
    EXPECT_EQ(jon.GetName(2), nullptr);
    EXPECT_EQ(jon.GetPartCount(), 2);
    EXPECT_EQ(jon.GetPartWordA(1), -3);
    EXPECT_FLOAT_EQ(jon.GetPartValueA(1), 0.25f);
    EXPECT_FLOAT_EQ(jon.GetPartAlpha(1), 0.5f);
    EXPECT_EQ(jon.GetPartBlend(1), 2);
    EXPECT_FLOAT_EQ(jon.GetPartAngle(1), 1.5f);
    EXPECT_FLOAT_EQ(jon.GetPartPivotX(1), 9);
    EXPECT_FLOAT_EQ(jon.GetPartPivotY(1), 10);
    EXPECT_EQ(jon.GetPartTexture(1), 4);
    EXPECT_EQ(jon.GetPartWordB(1), 11);
    EXPECT_EQ(jon.GetPartWordC(1), 12);
    EXPECT_EQ(jon.GetPartWordD(1), 13);

    // The origin is set after Bind and is added when a value is read. It moves destinations and
    // points but not the source: the destination (5, 6) is answered as (105, -44), while the
    // source stays at (1, 2).
    jon.SetOriginX(100);
    jon.SetOriginY(-50);
    EXPECT_EQ(jon.GetOriginX(), 100);
    Rect r;
    jon.GetPartSource(&r, 1);
    ExpectRect(r, 1, 2, 3, 4);
    jon.GetPartDestination(&r, 1);
    ExpectRect(r, 105, -44, 7, 8);

    EXPECT_EQ(jon.GetPointCount(0), 1);
    EXPECT_EQ(jon.GetPointCount(1), 0);
    EXPECT_EQ(jon.GetPointCount(2), 2);
    // The index is equal to the number of lists here, one past the last, and counts as an empty
    // list.
    EXPECT_EQ(jon.GetPointCount(3), 0);
    QX_CCollision_JON::Point point;
    // List 2, point 1 is (5, 6) in the file, moved by the origin to (105, -44); the two integer
    // values come back as they were stored.
    jon.GetPoint(&point, 2, 1);
    EXPECT_FLOAT_EQ(point.x, 105);
    EXPECT_FLOAT_EQ(point.y, -44);
    EXPECT_EQ(point.value1, 0xFFFFFFFFu);
    EXPECT_EQ(point.value2, 1u);
    jon.GetPoint(&point, 0, 0);
    EXPECT_FLOAT_EQ(point.x, 101.5f);
    EXPECT_EQ(point.value1, 7u);
}

TEST(Jon, ClipPartCutsSourceAndDestinationToTheWindow)
{
    JonLayout layout;
    // The destination is twice as large as the source in both directions, so a cut of the source
    // must be doubled before it is applied to the destination.
    layout.parts = {MakePart(10, 20, 100, 50, 200, 300, 200, 100)};
    const std::vector<uint8_t> file = Write(layout);
    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    jon.SetOriginX(7);
    jon.SetOriginY(9);
    Rect s, d;
    // The window covers x 30 to 80 and y 40 to 60 of the source. Its left edge lies 20 into the
    // part, which is 40 in the destination: 200 + 40 + 7 = 247. In y it is 300 + 2 x 20 + 9 = 349.
    // The 50 x 20 piece becomes 100 x 40.
    EXPECT_EQ(jon.ClipPart(0, &s, &d, 30, 40, 50, 20, 0), 1);
    ExpectRect(s, 0, 0, 50, 20);
    ExpectRect(d, 247, 349, 100, 40);

    // A window holding the whole part: the source relative to the window, the destination
    // unchanged apart from the origin.
    jon.ClipPart(0, &s, &d, 0, 0, 500, 500, 0);
    ExpectRect(s, 10, 20, 100, 50);
    ExpectRect(d, 207, 309, 200, 100);
}

TEST(Jon, ClipPartScaleModesConvertTheWindow)
{
    JonLayout layout;
    // Source and destination are the same size and larger than the windows below, so the clipped
    // rectangles show the converted window sizes directly.
    layout.parts = {MakePart(0, 0, 1000, 1000, 0, 0, 1000, 1000)};
    const std::vector<uint8_t> file = Write(layout);
    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    Rect s, d;
    // Mode 1: ceil(v x 0.6666666667 + 0.05): x 0 -> 1, width 100 -> 67, height 3 -> 3.
    jon.ClipPart(0, &s, &d, 0, 0, 100, 3, 1);
    ExpectRect(s, 0, 0, 67, 3);
    // The converted window starts at (1, 1), so the destination does too, while the source is
    // given relative to the window and starts at 0.
    ExpectRect(d, 1, 1, 67, 3);
    // Mode 2 halves, truncating: 101 -> 50, 7 -> 3.
    jon.ClipPart(0, &s, &d, 0, 0, 101, 7, 2);
    ExpectRect(s, 0, 0, 50, 3);
    // Other modes take the window as it is.
    jon.ClipPart(0, &s, &d, 0, 0, 101, 7, 5);
    ExpectRect(s, 0, 0, 101, 7);
}

TEST(Jon, BindingNullEmptiesTheLayout)
{
    JonLayout layout;
    layout.names = {"a"};
    layout.parts = {MakePart(0, 0, 1, 1, 0, 0, 1, 1)};
    const std::vector<uint8_t> file = Write(layout);
    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    jon.SetOriginX(3);
    // Null is accepted as a way to empty the layout, so the answer is 1 and not the 0 of a refused
    // file. The origin goes back to 0 as well.
    EXPECT_EQ(jon.Bind(nullptr, 0), 1);
    EXPECT_EQ(jon.GetNameCount(), 0);
    EXPECT_EQ(jon.GetPartCount(), 0);
    EXPECT_EQ(jon.GetOriginX(), 0);
    EXPECT_EQ(jon.GetName(0), nullptr);
}

TEST(Jon, OnlyEightNamesAndSeventeenPointListsAreTakenButEverythingIsSkippedRight)
{
    JonLayout layout;
    for (int i = 0; i < 10; ++i)
        layout.names.push_back("n" + std::to_string(i));
    layout.parts = {MakePart(0, 0, 1, 1, 42, 0, 1, 1)};
    for (int i = 0; i < 20; ++i)
        layout.pointLists.push_back({{float(i), 0, 0, 0}});
    const std::vector<uint8_t> file = Write(layout);
    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    // Ten names are in the file and eight are kept, so the last one that can be read is index 7.
    EXPECT_EQ(jon.GetNameCount(), 8);
    EXPECT_STREQ(jon.GetName(7), "n7");
    Rect d;
    jon.GetPartDestination(&d, 0);
    // The part is read correctly only if the reader has also stepped over the two names it did not
    // keep.
    EXPECT_FLOAT_EQ(d.x, 42);
    // Of the 20 lists, indexes 0 to 16 are taken. Each point carries the number of its list as x,
    // so 16 proves that the right list is read.
    EXPECT_EQ(jon.GetPointCount(16), 1);
    EXPECT_EQ(jon.GetPointCount(17), 0);
    QX_CCollision_JON::Point p;
    jon.GetPoint(&p, 16, 0);
    EXPECT_FLOAT_EQ(p.x, 16);
}

TEST(Jon, AccessorsAnswerZerosForPartsAndPointsThatDoNotExist)
{
    JonLayout layout;
    layout.parts = {MakePart(1, 1, 1, 1, 1, 1, 1, 1)};
    layout.pointLists = {{{1, 1, 1, 1}}};
    const std::vector<uint8_t> file = Write(layout);
    QX_CCollision_JON jon;
    ASSERT_EQ(jon.Bind(file.data(), uint32_t(file.size())), 1);
    // The rectangle starts out with nines, so the zeros expected below must have been written by
    // the accessor and not left over.
    Rect r{9, 9, 9, 9};
    jon.GetPartDestination(&r, 1);
    ExpectRect(r, 0, 0, 0, 0);
    EXPECT_EQ(jon.GetPartTexture(-1), 0);
    // For a missing part the answer is 0, unlike the 1 of a part that was clipped.
    EXPECT_EQ(jon.ClipPart(5, &r, &r, 0, 0, 1, 1, 0), 0);
    QX_CCollision_JON::Point p{9, 9, 9, 9};
    // List 0 holds a single point, so point 1 is one past its end; the next call names a list that
    // does not exist at all.
    jon.GetPoint(&p, 0, 1);
    EXPECT_FLOAT_EQ(p.x, 0);
    jon.GetPoint(&p, 40, 0);
    EXPECT_EQ(p.value1, 0u);
}

TEST(Jon, FilesWhoseTablesDoNotFitAreRefused)
{
    file_test::TempDir dir;
    file_test::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    JonLayout layout;
    layout.names = {"a", "b"};
    layout.recordsA.resize(1);
    layout.parts = {MakePart(0, 0, 1, 1, 0, 0, 1, 1)};
    layout.recordsC.resize(1);
    layout.pointLists = {{{1, 1, 1, 1}, {2, 2, 2, 2}}};
    const std::vector<uint8_t> good = Write(layout);
    std::vector<uint8_t> fewLists = good;
    // Changes one byte so that the file claims two point lists; Bind reports that as fewer than
    // three. The copy is made first because the truncation check needs the good bytes.
    fewLists[6 + 64] = 2;
    // The callback answers whether a shortened file was accepted. For a refused one it also checks
    // that nothing of a half-read table stays visible: no parts, no names, not bound.
    test_support::ExpectEveryTruncationRefused(good, [](const uint8_t* data, size_t size) {
        QX_CCollision_JON jon;
        if (jon.Bind(data, uint32_t(size)) != 0)
            return true;
        EXPECT_EQ(jon.GetPartCount(), 0) << size;
        EXPECT_EQ(jon.GetNameCount(), 0) << size;
        EXPECT_FALSE(jon.IsBound()) << size;
        return false;
    });
    QX_CCollision_JON jon;
    EXPECT_EQ(jon.Bind(fewLists.data(), uint32_t(fewLists.size())), 0);
    // The log is read after both kinds of refusal: the cut files must have left the message about
    // the records, the edited one the message about the lists.
    const std::vector<uint8_t> log = file_test::ReadBytes("assert.txt");
    const std::string text(log.begin(), log.end());
    EXPECT_NE(text.find("Sprite layout refused: the records run past the end"), std::string::npos) << text;
    EXPECT_NE(text.find("fewer than three lists"), std::string::npos);
    QX_ResetReportLogForTests();
}

} // namespace
