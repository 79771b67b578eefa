// The news package: notice files as a table of cases, then whole packages unpacked with a
// recording texture maker (the pictures' textures are the renderer's business).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"

namespace {

using namespace Scene::VantoMainMenu::Notice;

// Title, type and extra go into the JSON text unescaped, so they must not hold characters that
// would need escaping. The extra text lands after the Image value and has to bring its own leading
// comma, as in , "NodeList": [].
std::string Notice(const std::string& title, const std::string& type, const std::string& extra = "")
{
    return R"({"TitleTextID": ")" + title + R"(", "DateTextID": "D", "NoticeType": ")" + type + R"(", "Image": "")" +
           extra + "}";
}

// Joins ready-made notice objects with commas. Two notices a and b give {"NoticeList": [a,b]}, and
// an empty list gives {"NoticeList": []}, which is still valid JSON.
std::string File(const std::vector<std::string>& notices)
{
    std::string s = R"({"NoticeList": [)";
    for (size_t i = 0; i < notices.size(); ++i)
        s += (i ? "," : "") + notices[i];
    return s + "]}";
}

// One notice file and what reading it must leave behind. The titles are compared even when reads
// is false, because notices read before the failure stay in the manager.
struct Case {
    const char* what;
    std::string text;
    bool reads;
    std::vector<std::string> titles;   // the notices kept, in order
};

TEST(NoticeDataTest, NoticeFilesReadAsTheirNoticesSay)
{
    // The failing rows show where reading stops. With types Game, information, Event, the first
    // notice is kept, the second is refused and the third is never reached. A notice with a bad
    // node is itself dropped, so that row expects no titles although its header fields are good. A
    // missing or non-array list, by contrast, counts as a successful read.
    const std::vector<Case> cases = {
        {"two notices", File({Notice("a", "Information"), Notice("b", "Bug")}), true, {"a", "b"}},
        {"no NoticeList", "{}", true, {}},
        {"NoticeList not an array", R"({"NoticeList": 3})", true, {}},
        {"not JSON", R"({"NoticeList": [)", false, {}},
        {"empty text", "", false, {}},
        {"lower-case type stops the reading", File({Notice("a", "Game"), Notice("b", "information"), Notice("c", "Event")}),
         false, {"a"}},
        {"type of the wrong JSON type", File({R"({"TitleTextID": "a", "DateTextID": "D", "NoticeType": 1, "Image": ""})"}),
         false, {}},
        {"missing image", File({R"({"TitleTextID": "a", "DateTextID": "D", "NoticeType": "Game"})"}), false, {}},
        {"missing date", File({R"({"TitleTextID": "a", "NoticeType": "Game", "Image": ""})"}), false, {}},
        {"node without TextID", File({Notice("a", "Game", R"(, "NodeList": [{"NodeType": "Text"}])"), Notice("b", "Game")}),
         false, {}},
        {"NodeList not an array", File({Notice("a", "Game", R"(, "NodeList": {})")}), true, {"a"}},
    };
    for (const Case& c : cases) {
        // A new manager for each row, so that notices kept by one case cannot count towards the
        // next.
        game_NoticeDataManager data;
        EXPECT_EQ(data.LoadNoticeJson(c.text), c.reads) << c.what;
        // Fatal on purpose: the loop below dereferences GetNotice for each expected title, and a
        // short list would give it a null pointer.
        ASSERT_EQ(data.GetNoticeCount(), c.titles.size()) << c.what;
        for (size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(std::string(data.GetNotice(uint32_t(i))->titleTextId), c.titles[i]) << c.what << " " << i;
        // The index one past the last notice must give null. For the rows that keep nothing this
        // is index 0.
        EXPECT_EQ(data.GetNotice(uint32_t(c.titles.size())), nullptr) << c.what;
    }
}

TEST(NoticeDataTest, TypesNodesAndFieldLengths)
{
    game_NoticeDataManager data;
    // 40 characters, longer than a node's text field keeps. The check further down expects the
    // first 31 of them, ended by a terminator.
    const std::string longId(40, 'q');
    ASSERT_TRUE(data.LoadNoticeJson(File({
        Notice("a", "Information",
               R"(, "NodeList": [{"NodeType": "Caption", "TextID": "c"}, {"NodeType": "Header", "TextID": "h"},
                                  {"NodeType": 2, "TextID": "n"}, {"TextID": ")" + longId + R"("}])"),
        Notice("b", "Event", R"(, "NodeList": [])"),
    })));
    const NoticeEntry* a = data.GetNotice(0);
    EXPECT_EQ(a->noticeType, 0);
    // Stops the test here if a node is missing, since the lines below index nodes 0 to 3 directly.
    ASSERT_EQ(a->nodeCount, 4u);
    EXPECT_EQ(a->nodes[0].nodeType, kNodeCaption);
    EXPECT_EQ(a->nodes[1].nodeType, kNodeText) << "\"Header\" is a text node";
    EXPECT_EQ(a->nodes[2].nodeType, kNodeText) << "a number is a text node";
    // The fourth node has no NodeType at all and still reads as text, so the type is optional
    // where TextID is not.
    EXPECT_EQ(a->nodes[3].nodeType, kNodeText);
    EXPECT_EQ(std::string(a->nodes[3].textId), longId.substr(0, 31));
    const NoticeEntry* b = data.GetNotice(1);
    EXPECT_EQ(b->noticeType, 2);
    EXPECT_EQ(b->nodeCount, 0u) << "an empty body shows only the header";
    EXPECT_EQ(b->nodes, nullptr);
    data.ClearNotices();
    EXPECT_EQ(data.GetNoticeCount(), 0u);
}

// The type numbers are those stored in a notice's noticeType, for example 0 for Information and 2
// for Event. The parameter is signed, so both ends of the range are tried: 4 and -1 give null.
TEST(NoticeDataTest, CategoriesHaveTheirLabelsAndColours)
{
    const struct {
        int32_t type;
        const char* label;
        uint32_t colour;
    } rows[] = {{0, "News_Category_0", 0xFFFF61A1u},
                {1, "News_Category_1", 0xFFB5D913u},
                {2, "News_Category_2", 0xFF8D99FBu},
                {3, "News_Category_3", 0xFF62A1E8u}};
    for (const auto& row : rows) {
        ASSERT_NE(GetNoticeCategory(row.type), nullptr);
        EXPECT_STREQ(GetNoticeCategory(row.type)->labelTextId, row.label);
        EXPECT_EQ(GetNoticeCategory(row.type)->colour, row.colour);
    }
    EXPECT_EQ(GetNoticeCategory(4), nullptr);
    EXPECT_EQ(GetNoticeCategory(-1), nullptr);
}

// ---- Packages ---------------------------------------------------------------------------

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// EXPECT is used because ASSERT cannot be used in a function that returns a value. After a failed
// build the test therefore goes on with whatever is in out.
std::vector<uint8_t> Package(const std::vector<content_tools::PackageEntry>& entries)
{
    std::vector<uint8_t> out;
    std::string why;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{true, 64, 16}, out, &why)) << why;
    return out;
}

// A square picture of one colour. The same size has to give the same bytes on each call, because
// tests compare what the texture maker received with a fresh Dds(8) or Dds(4).
std::vector<uint8_t> Dds(uint32_t size)
{
    return formats2d_tools::WriteDds(formats2d_tools::DdsFromPixels(size, size, std::vector<uint32_t>(size * size, 0xFF336699u), false));
}

// Global because the texture maker is a plain function pointer and cannot carry the fixture with
// it.
std::vector<std::vector<uint8_t>> g_made;
int32_t RecordingMaker(const uint8_t* data, uint32_t size)
{
    // Copies the bytes, so they can be compared after the extractor and its buffers are gone.
    g_made.emplace_back(data, data + size);
    // The size is taken after the append, so the first picture gets handle 101 and the second 102.
    return int32_t(100 + g_made.size());
}

class NoticePackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_made.clear();
        NoticePackageExtractor::SetTextureMaker(&RecordingMaker);
    }
    // The maker is set through a static function and would otherwise stay in place after the test.
    void TearDown() override { NoticePackageExtractor::SetTextureMaker(nullptr); }

    // Runs one extraction with a fresh extractor, but notices, images and texts gather in the
    // fixture across calls. Both callbacks must be set before Extract runs. An empty vector is
    // passed as a null pointer with size 0.
    int32_t Extract(const std::vector<uint8_t>& bytes)
    {
        NoticePackageExtractor extractor;
        extractor.SetNoticeReader([this](std::string_view text) {
            texts.emplace_back(text);
            return data.LoadNoticeJson(text);
        });
        extractor.SetImageReceiver([this](const std::vector<ImageIdentity>& images) { provider.AddImages(images); });
        return extractor.Extract(bytes.empty() ? nullptr : bytes.data(), uint32_t(bytes.size()));
    }

    game_NoticeDataManager data;
    game_NoticeTextureProvider provider;
    std::vector<std::string> texts;
};

TEST_F(NoticePackageTest, ResultsOfEveryKindOfPackage)
{
    const std::string notices = File({Notice("a", "Game")});
    const std::vector<uint8_t> images = Package({{"pic.dds", Dds(8)}});
    // In the last row the result is 6 and yet one notice is there: the notices are read even
    // though the pictures are missing.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t result;
        uint32_t notices;
    } rows[] = {
        {"whole package", Package({{"notice.json", Bytes(notices)}, {"ddsimg.pac", images}}), 0, 1},
        {"checked wrapper", content_tools::WrapChecked(Package({{"notice.json", Bytes(notices)}, {"ddsimg.pac", images}})),
         0, 1},
        {"no bytes", {}, 2, 0},
        {"not a package", Bytes("this is no package at all, only text"), 3, 0},
        {"no notice.json", Package({{"ddsimg.pac", images}}), 4, 0},
        {"notices refused", Package({{"notice.json", Bytes("{broken")}, {"ddsimg.pac", images}}), 5, 0},
        {"no ddsimg.pac", Package({{"notice.json", Bytes(notices)}}), 6, 1},
    };
    for (const auto& row : rows) {
        // The fixture's stores outlive each extraction, so without clearing them the counts would
        // add up from row to row.
        data.ClearNotices();
        provider.ClearImages();
        EXPECT_EQ(Extract(row.bytes), row.result) << row.what;
        EXPECT_EQ(data.GetNoticeCount(), row.notices) << row.what;
    }
}

TEST_F(NoticePackageTest, NoticesAreReadByTheEntrysLengthNotUpToATerminator)
{
    // The entry's data is followed by the next entry's bytes with no terminator between.
    const std::string notices = File({Notice("a", "Game")});
    const std::vector<uint8_t> package =
        Package({{"notice.json", Bytes(notices)}, {"ddsimg.pac", Package({})}});
    EXPECT_EQ(Extract(package), 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], notices);
}

TEST_F(NoticePackageTest, PicturesBecomeTexturesAndBadOnesGetNone)
{
    std::vector<uint8_t> truncated = Dds(8);
    // A DDS file starts with a 4-byte magic and a 124-byte header, 128 bytes together, so 100
    // bytes end inside the header.
    truncated.resize(100);   // less than a DDS header
    std::vector<uint8_t> notDds = Dds(8);
    // Spoils the first byte of the magic and leaves the size whole, so this picture fails for
    // another reason than the truncated one.
    notDds[0] = 'X';
    const std::vector<uint8_t> images =
        Package({{"one.dds", Dds(8)}, {"short.dds", truncated}, {"other.dds", notDds}, {"two.dds", Dds(4)}});
    ASSERT_EQ(Extract(Package({{"notice.json", Bytes(File({}))}, {"ddsimg.pac", images}})), 0);
    ASSERT_EQ(provider.Images().size(), 4u) << "one identity per entry, in archive order";
    EXPECT_STREQ(provider.Images()[0].name, "one.dds");
    EXPECT_STREQ(provider.Images()[3].name, "two.dds");
    ASSERT_EQ(g_made.size(), 2u) << "only whole DDS pictures reach the texture maker";
    EXPECT_EQ(g_made[0], Dds(8));
    EXPECT_EQ(g_made[1], Dds(4));
    int32_t handle = 0, index = -1;
    EXPECT_TRUE(provider.FindImage("one.dds", &handle, &index));
    EXPECT_EQ(handle, 101);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(provider.FindImage("two.dds", &handle, &index));
    // Handles count the pictures that reached the maker, not archive entries: this is the fourth
    // entry but the second texture.
    EXPECT_EQ(handle, 102);
    // The refused pictures keep their identity in the list, yet a lookup by name reports them as
    // not found.
    EXPECT_FALSE(provider.FindImage("short.dds", &handle, &index));
    EXPECT_FALSE(provider.FindImage("other.dds", &handle, &index));
    EXPECT_FALSE(provider.FindImage("missing.dds", &handle, &index));
    EXPECT_FALSE(provider.FindImage("", &handle, &index));
    EXPECT_FALSE(provider.FindImage(nullptr, &handle, &index));
}

int32_t FullTable(const uint8_t*, uint32_t) { return -1; }

TEST_F(NoticePackageTest, AFullTextureTableSkipsThePicturesOnly)
{
    // Replaces the recording maker that SetUp installed; TearDown removes this one in the same
    // way.
    NoticePackageExtractor::SetTextureMaker(&FullTable);
    const std::vector<uint8_t> images = Package({{"one.dds", Dds(8)}});
    EXPECT_EQ(Extract(Package({{"notice.json", Bytes(File({Notice("a", "Game")}))}, {"ddsimg.pac", images}})), 0);
    EXPECT_EQ(data.GetNoticeCount(), 1u);
    ASSERT_EQ(provider.Images().size(), 1u);
    // The lookup fails although the identity exists, because the maker returned -1 for it. Null
    // output pointers are passed as no values are wanted.
    EXPECT_FALSE(provider.FindImage("one.dds", nullptr, nullptr));
}

TEST_F(NoticePackageTest, ABrokenNestedArchiveGivesNoPictures)
{
    std::vector<uint8_t> nested = Package({{"one.dds", Dds(8)}});
    // The entry's data offset points far outside the nested archive.
    nested[32 + 68 + 2] = 0xFF;
    nested[32 + 68 + 3] = 0x7F;
    // Still 0, since the outer package and its notices are good. A damaged picture archive is not
    // reported, whereas a missing one gives 6.
    EXPECT_EQ(Extract(Package({{"notice.json", Bytes(File({}))}, {"ddsimg.pac", nested}})), 0);
    EXPECT_TRUE(provider.Images().empty());
    EXPECT_TRUE(g_made.empty());
}

} // namespace
