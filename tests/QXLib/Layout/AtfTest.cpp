// ATF text tables: round trip through the writer, both label searches, and refused files.
#include <gtest/gtest.h>

#include "QXLib/File/FileTestSupport.h"
#include "QXLib/Layout/QX_CText_ATF.h"
#include "QXLib/System/QX_Report.h"
#include "formats2d/AtfWriter.h"

#include <cstring>

using formats2d_tools::AtfRow;
using formats2d_tools::WriteAtf;

namespace {

// The table answers with a pointer and a length, so the string is built from the count and does
// not depend on a terminator behind the text.
std::u16string Text(const char16_t* text, int32_t length) { return std::u16string(text, size_t(length)); }

// Package entries start on 16-byte boundaries; so do these buffers.
struct Aligned {
    // The size is rounded up to 16-byte units and one more element is added: 40 bytes ask for 3 +
    // 1 = 4 elements. The additional one keeps the storage from being empty, so data() has an
    // address even for no bytes.
    explicit Aligned(const std::vector<uint8_t>& bytes) : storage((bytes.size() + 15) / 16 + 1)
    {
        std::memcpy(storage.data(), bytes.data(), bytes.size());
        size = uint32_t(bytes.size());
    }
    const void* data() const { return storage.data(); }
    std::vector<std::max_align_t> storage;
    // The length without the padding. Bind gets this number, so a shortened file is judged by its
    // own end and not by the end of the buffer.
    uint32_t size;
};

TEST(Atf, RoundTripsRowsAndFindsLabelsBothWays)
{
    // The rows are given out of order on purpose: the writer stores them by label, so A01, A02 and
    // B01 become rows 0, 1 and 2. The halving search depends on that order.
    const Aligned file(WriteAtf({{"B01", u"third"}, {"A01", u"first \u3042"}, {"A02", u"second"}}));
    QX_CText_ATF table;
    EXPECT_EQ(table.Bind(file.data(), file.size), 0);   // the answer is always 0
    ASSERT_TRUE(table.IsBound());
    ASSERT_EQ(table.GetRowCount(), 3);
    EXPECT_STREQ(table.GetLabel(0), "A01");
    int32_t length = -1;
    const char16_t* text = table.GetText(0, &length);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(text, length), u"first \u3042");
    EXPECT_EQ(table.GetTextLength(2), 5);

    EXPECT_EQ(table.FindLabelIndex("A02"), 1);
    EXPECT_EQ(table.FindLabelInRange("A02", 0, 3), 1);
    EXPECT_EQ(table.FindLabelIndex("A03"), -1);
    EXPECT_EQ(table.FindLabelInRange("A03", 0, 3), -1);
    // A miss also clears the length: it still held 7, the length of row 0's text, from the GetText
    // call above.
    EXPECT_EQ(table.GetTextByLabel("A03", &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table.GetTextByLabelLinear("A03", nullptr), nullptr);
    text = table.GetTextByLabel("B01", &length);
    EXPECT_EQ(Text(text, length), u"third");
    text = table.GetTextByLabelLinear("A02", &length);
    EXPECT_EQ(Text(text, length), u"second");
    EXPECT_EQ(table.FindLabelInRange("B01", 0, 2), -1);   // outside the range searched
}

TEST(Atf, EmptyTextHasAnAddressAndEmptyLabelsNeverMatch)
{
    // The empty label sorts before "E", so the empty text is row 1.
    const Aligned file(WriteAtf({{"", u"unlabelled"}, {"E", u""}}));
    QX_CText_ATF table;
    table.Bind(file.data(), file.size);
    ASSERT_TRUE(table.IsBound());
    int32_t length = -1;
    // An address with length 0 tells an empty text from a missing row, which answers null.
    EXPECT_NE(table.GetText(1, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table.FindLabelIndex(""), -1);
    EXPECT_EQ(table.FindLabelInRange("", 0, 2), -1);
    EXPECT_EQ(table.GetTextByLabel("", nullptr), nullptr);
}

TEST(Atf, RowByRowSearchMatchesOnlyAsciiLabels)
{
    // The order is that of unsigned bytes: 'e' is 0x65 and the accented label starts with 0xC3, so
    // "ete" is row 0 and the accented one row 1.
    const Aligned file(WriteAtf({{"\xC3\xA9t\xC3\xA9", u"summer"}, {"ete", u"plain"}}));
    QX_CText_ATF table;
    table.Bind(file.data(), file.size);
    ASSERT_TRUE(table.IsBound());
    EXPECT_EQ(table.FindLabelIndex("\xC3\xA9t\xC3\xA9"), -1);
    EXPECT_EQ(table.FindLabelIndex("ete"), 0);
    EXPECT_EQ(table.FindLabelInRange("\xC3\xA9t\xC3\xA9", 0, 2), 1);   // the halving search compares bytes
}

TEST(Atf, RowsOutOfRangeAndUnboundTablesAnswerNothing)
{
    const Aligned file(WriteAtf({{"A", u"a"}}));
    QX_CText_ATF table;
    int32_t length = -1;
    EXPECT_EQ(table.GetText(0, &length), nullptr);
    EXPECT_EQ(table.GetRowCount(), 0);
    table.Bind(file.data(), file.size);
    EXPECT_EQ(table.GetText(1, &length), nullptr);
    EXPECT_EQ(table.GetText(-1, &length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(table.GetLabel(5), nullptr);
    // The range is cut to the rows that exist: -4 to 99 becomes the one row of this table.
    EXPECT_EQ(table.FindLabelInRange("A", -4, 99), 0);
    QX_CText_ATFFactory factory;
    // Create hands over a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<QX_CText_ATF> made(factory.Create());
    EXPECT_FALSE(made->IsBound());
}

// Overwrites four bytes in place, lowest byte first: 1000 (0x3E8) becomes E8 03 00 00. The vector
// does not grow, so offset + 4 must lie within it.
void Set32(std::vector<uint8_t>& b, size_t offset, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[offset + size_t(k)] = uint8_t(v >> (8 * k));
}

TEST(Atf, BrokenTablesAreRefusedAndReported)
{
    file_test::TempDir dir;
    file_test::ScopedCwd cwd(dir.Path());
    QX_ResetReportLogForTests();
    const std::vector<uint8_t> good = WriteAtf({{"A", u"alpha"}, {"B", u"beta"}});
    // The header takes 80 bytes and each of the two rows 48, so the entries start at 176; four
    // entries of 16 bytes put the labels at 240.
    const uint32_t entries = 80 + 2 * 48, labels = entries + 4 * 16;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<Case> cases;
    // Each case starts from a fresh copy of the good file with a single word changed, so the
    // report can be tied to that word.
    auto edit = [&](size_t offset, uint32_t value, const char* reason) {
        std::vector<uint8_t> b = good;
        Set32(b, offset, value);
        cases.push_back({b, reason});
    };
    cases.push_back({std::vector<uint8_t>(good.begin(), good.begin() + 40), "cut short"});
    edit(0, 0x21465441u, "wrong magic");
    edit(20, 1000, "row table runs past");
    edit(48, 0x7FFFFFF0u, "starts past the end");
    edit(80 + 4, 1000, "names an entry past");
    edit(entries + 3 * 16 + 4, 1000, "text runs past");
    edit(64, labels + 1, "16-bit boundary");
    {
        std::vector<uint8_t> b = good;   // the last label loses its terminator at the end of the file
        b.resize(labels + 4);
        // The file now ends at byte 244, so the start of the texts is pulled back to the labels at
        // 240 and both text lengths become 0. Otherwise a text check could refuse the file before
        // the label check is reached.
        Set32(b, 64, labels);
        Set32(b, entries + 1 * 16 + 4, 0);
        Set32(b, entries + 3 * 16 + 4, 0);
        b[labels + 3] = 'x';
        cases.push_back({b, "not terminated"});
    }
    for (const Case& c : cases) {
        const Aligned file(c.bytes);
        QX_CText_ATF table;
        // The answer is 0 for good and bad files alike; a refusal shows in IsBound and in the
        // report.
        EXPECT_EQ(table.Bind(file.data(), file.size), 0);
        EXPECT_FALSE(table.IsBound()) << c.reason;
        EXPECT_EQ(table.GetRowCount(), 0);
        EXPECT_EQ(table.GetTextByLabel("A", nullptr), nullptr);
    }
    // The cases share one log in the temporary directory, so it is read once after the loop and
    // searched for each reason.
    const std::vector<uint8_t> log = file_test::ReadBytes("assert.txt");
    const std::string text(log.begin(), log.end());
    for (const Case& c : cases)
        EXPECT_NE(text.find(c.reason), std::string::npos) << c.reason << "\n" << text;
    QX_ResetReportLogForTests();
}

} // namespace
