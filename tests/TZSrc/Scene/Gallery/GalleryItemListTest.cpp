// The gallery's item lists: records laid out for the four-column grid (headers pushed to a
// row start, fillers dropped after a filled row), the mode words' kinds and counts, and
// outside data that does not fit: an entry's size, the lists' 1,024 cells, no end marker.
#include "GalleryTestSupport.h"

namespace {

using gallery_test::GallerySuite;
using gallery_test::ReadList;
using gallery_test::RecordBytes;

class GalleryItemListTest : public GallerySuite {
protected:
    std::vector<std::string> Names(int32_t list) const
    {
        std::vector<std::string> out;
        const GalleryItemList& lists = GalleryItemList::GetInstance();
        for (int32_t i = 0; i < lists.GetCount(list); ++i)
            out.push_back(lists.GetItems(list)[i].name);
        return out;
    }
    std::vector<int32_t> Kinds(int32_t list) const
    {
        std::vector<int32_t> out;
        const GalleryItemList& lists = GalleryItemList::GetInstance();
        for (int32_t i = 0; i < lists.GetCount(list); ++i)
            out.push_back(lists.GetItems(list)[i].kind);
        return out;
    }
};

TEST_F(GalleryItemListTest, LayoutsOfTheGalleryMode)
{
    const struct {
        const char* what;
        std::vector<std::string> source, names;
        std::vector<int32_t> kinds;
    } cases[] = {
        {"a header at column 2 gets two fillers in front of it",
         {"a", "b", "title", "c", "dummy"},
         {"a", "b", "dummy", "dummy", "title", "c"},
         {0, 0, 5, 5, 6, 0}},
        {"a header after an item and one filler gets two fillers more, so that it starts the next row",
         {"a", "dummy", "title", "c", "dummy"},
         {"a", "dummy", "dummy", "dummy", "title", "c"},
         {0, 5, 5, 5, 6, 0}},
        {"a header after a row filled by items drops the fillers written after that row",
         {"a", "b", "c", "d", "dummy", "dummy", "title", "e", "dummy"},
         {"a", "b", "c", "d", "title", "e"},
         {0, 0, 0, 0, 6, 0}},
        {"a header at a row start needs nothing",
         {"title", "dummy", "dummy", "dummy", "a:1", "b:2", "dummy"},
         {"title", "dummy", "dummy", "dummy", "a", "b"},
         {6, 5, 5, 5, 1, 2}},
        {"the record before \"last\" is not counted",
         {"a:3", "b:4"},
         {"a"},
         {3}},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(ReadList(0, c.source, kGalleryModeGallery, &error)) << c.what << ": " << error;
        EXPECT_EQ(Names(0), c.names) << c.what;
        EXPECT_EQ(Kinds(0), c.kinds) << c.what;
    }
    // Inserted fillers carry the header's words; the header keeps its own.
    ASSERT_TRUE(ReadList(0, {"a", "b", "title", "c", "dummy"}, kGalleryModeGallery));
    const GalleryItem* items = GalleryItemList::GetInstance().GetItems(0);
    EXPECT_EQ(items[2].flagId, 2);
    EXPECT_EQ(items[3].flagId, 2);
    EXPECT_EQ(items[4].flagId, 2);
    EXPECT_EQ(items[4].zoomBase, 3000u);
}

TEST_F(GalleryItemListTest, TheShopModesKeepTheirFillersAndModeTenShiftsKindsAndCountsTheLastRecord)
{
    ASSERT_TRUE(ReadList(1, {"title", "a:1", "b:2", "dummy", "c:3"}, kGalleryModeShopList));
    EXPECT_EQ(Names(1), (std::vector<std::string>{"title", "a", "b", "dummy", "c"})) << "no fillers are added or dropped";
    EXPECT_EQ(Kinds(1), (std::vector<int32_t>{105, 101, 102, 104, 103})) << "kinds shifted by 100, then 105 and 104";
    ASSERT_TRUE(ReadList(1, {"title", "a:1", "b:2", "dummy", "c:3"}, 11));
    EXPECT_EQ(Kinds(1), (std::vector<int32_t>{105, 1, 2, 104})) << "another shop mode: the kinds as read";
    // A kind of outside data near the top of the range wraps in mode 10 (a kind no cell
    // knows) rather than overflowing.
    ASSERT_TRUE(ReadList(1, {"a:2147483624", "b:1", "dummy"}, kGalleryModeShopList));
    EXPECT_EQ(Kinds(1), (std::vector<int32_t>{int32_t(2147483624u + 100u), 101, 104}));
}

TEST_F(GalleryItemListTest, OutsideDataThatDoesNotFitLeavesTheListEmptyAndSaysWhy)
{
    GalleryItemList& lists = GalleryItemList::GetInstance();
    auto read = [&](const std::vector<uint8_t>& bytes, uint32_t size, std::string* error) {
        EXPECT_TRUE(ReadList(0, {"a", "b", "dummy"}, kGalleryModeGallery));
        EXPECT_EQ(lists.GetCount(0), 2);
        return lists.ReadEntry(0, bytes.data(), size, kGalleryModeGallery, error);
    };
    std::string error;
    // The end marker lies past the entry's size: only whole records of the entry are read.
    const std::vector<uint8_t> three = RecordBytes({"a", "b", "dummy"});
    EXPECT_FALSE(read(three, uint32_t(three.size() - 1), &error));
    EXPECT_EQ(lists.GetCount(0), 0);
    EXPECT_NE(error.find("no \"last\""), std::string::npos) << error;
    // 2,000 records with the end marker at 1,500: only 1,024 are read.
    std::vector<std::string> many(1500, "x");
    many.push_back("dummy");
    const std::vector<uint8_t> big = RecordBytes(many);
    EXPECT_FALSE(read(big, uint32_t(big.size()), &error));
    EXPECT_EQ(lists.GetCount(0), 0);
    EXPECT_NE(error.find("1024 records"), std::string::npos) << error;
    // Headers at column 1 make three fillers each: 300 pairs need 1,500 cells.
    std::vector<std::string> headers;
    for (int32_t i = 0; i < 300; ++i) {
        headers.push_back("x");
        headers.push_back("title");
    }
    headers.push_back("dummy");
    const std::vector<uint8_t> pushed = RecordBytes(headers);
    EXPECT_FALSE(read(pushed, uint32_t(pushed.size()), &error));
    EXPECT_EQ(lists.GetCount(0), 0);
    EXPECT_NE(error.find("more than 1024 cells"), std::string::npos) << error;
    // No end marker at all.
    const std::vector<uint8_t> open = RecordBytes({"a", "b"}, false);
    EXPECT_FALSE(read(open, uint32_t(open.size()), &error));
    EXPECT_EQ(lists.GetCount(0), 0);
    // Every cell written stays below the arrays' end, whatever the data (the sanitizers'
    // builds check it): a full array of headers.
    std::vector<std::string> titles(1100, "title");
    const std::vector<uint8_t> full = RecordBytes(titles);
    EXPECT_FALSE(read(full, uint32_t(full.size()), &error));
    // Another list index, or arrays not made yet.
    EXPECT_FALSE(lists.ReadEntry(2, three.data(), uint32_t(three.size()), kGalleryModeGallery, &error));
    EXPECT_EQ(lists.GetItems(2), nullptr);
    EXPECT_EQ(lists.GetCount(-1), 0);
}

// The content tools' records, byte by byte: the name's field, then the eight words, and the
// end marker after them.
TEST(GalleryItemRecords, TheToolsWriteEachFieldAtItsOffset)
{
    content_tools::GalleryItemRecord r;
    r.name = "ep";
    r.kind = 2;
    r.price = 7;
    r.panX = -3;
    r.panY = 4;
    r.zoomBase = 1500;
    r.flagId = 9;
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(content_tools::WriteGalleryItemRecords({r}, true, bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), 192u);
    std::vector<uint8_t> expected(192, 0);
    expected[0] = 'e';
    expected[1] = 'p';
    const std::pair<size_t, uint32_t> words[] = {{64, 2}, {72, 7}, {76, 0xFFFFFFFDu}, {80, 4}, {84, 1500}, {92, 9}};
    for (const auto& [at, v] : words)
        for (int i = 0; i < 4; ++i)
            expected[at + size_t(i)] = uint8_t(v >> (8 * i));
    std::copy_n("last", 4, expected.begin() + 96);
    expected[96 + 84] = 1000 & 0xFF;   // the marker's zoom base is the records' default, 1000
    expected[96 + 85] = 1000 >> 8;
    EXPECT_EQ(bytes, expected);
    r.name = std::string(64, 'n');
    EXPECT_FALSE(content_tools::WriteGalleryItemRecords({r}, true, bytes, &error));
    EXPECT_NE(error.find("longer than 63 bytes"), std::string::npos) << error;
}

TEST_F(GalleryItemListTest, ANameOfAllSixtyFourBytesIsCutAtItsField)
{
    std::vector<uint8_t> bytes = RecordBytes({"a", "b", "dummy"});
    std::fill(bytes.begin(), bytes.begin() + 64, uint8_t('n'));
    ASSERT_TRUE(GalleryItemList::GetInstance().ReadEntry(0, bytes.data(), uint32_t(bytes.size()), kGalleryModeGallery,
                                                         nullptr));
    EXPECT_EQ(std::string(GalleryItemList::GetInstance().GetItems(0)[0].name), std::string(63, 'n'));
}

} // namespace
