// The test content set's policy documents and news package, read back from the built
// content folder: every document parses with the patterns the windows look up, and the
// news package unpacks with its notices and picture.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"
#include "TZSrc/Title/game_PolicyDataManager.h"
#include "TZSrc/UI/BuiltTestContent.h"

namespace {

using Scene::Title::game_PolicyDataManager;
using Scene::Title::PolicyWindowParam;
using namespace Scene::VantoMainMenu::Notice;

// Reads the built content folder through menutest::Content and passes the bytes to
// game_PolicyDataManager and NoticePackageExtractor. Text gives the loader a view of the bytes
// without copying them, so the vector must live until the load returns. Each test first checks
// that the content was built, so a failed build shows its own error and not a puzzling parse
// failure.
std::string_view Text(const std::vector<uint8_t>& bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(PolicyNewsContentTest, BothDocumentsInEveryLanguageWithLongPlaceholderPages)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const std::vector<uint8_t> bytes = menutest::Content().Read("data/ui/ui_policy_setting.json");
    game_PolicyDataManager data;
    ASSERT_TRUE(data.LoadPolicyData(Text(bytes)));
    for (const char* document : {"useragreement", "privacypolicy"})
        for (const char* code : {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"}) {
            PolicyWindowParam param;
            // Zeroed for each document and language, so a warning left by the previous fill cannot
            // satisfy the check below.
            char warning[64] = {};
            ASSERT_TRUE(data.FillSequenceParam(document, code, false, param, warning)) << document << " " << code;
            EXPECT_GE(param.paragraphs.size(), 4u) << "long enough to scroll";
            EXPECT_STRNE(warning, "");
        }
}

TEST(PolicyNewsContentTest, TheLicenceShowsTheDefaultButtonText)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    game_PolicyDataManager data;
    // The vector is a temporary, but it lives until the end of the full expression, so the view
    // stays valid throughout the load.
    ASSERT_TRUE(data.LoadPolicyData(Text(menutest::Content().Read("data/ui/ui_policy_license_setting.json"))));
    PolicyWindowParam param;
    ASSERT_TRUE(data.FillLicenseParam("license", param));
    EXPECT_STREQ(param.leftTextId, "PAUSE_ReturnGame");
    EXPECT_FALSE(param.paragraphs.empty());
}

// Answers 1 whatever bytes it gets, so unpacking needs no real texture.
int32_t CountingMaker(const uint8_t*, uint32_t) { return 1; }

TEST(PolicyNewsContentTest, TheNewsPackageUnpacksWithItsNoticesAndPicture)
{
    ASSERT_TRUE(menutest::Content().built) << menutest::Content().error;
    const std::vector<uint8_t> package = menutest::Content().Read("data/news/news.pac");
    ASSERT_FALSE(package.empty());
    // The maker is set on the class, not on one extractor. It must be in place before Extract and
    // is put back to null right after, so that it does not reach other tests.
    NoticePackageExtractor::SetTextureMaker(&CountingMaker);
    game_NoticeDataManager notices;
    game_NoticeTextureProvider textures;
    NoticePackageExtractor extractor;
    // Both callbacks hold references to locals, which therefore have to be alive while Extract
    // runs.
    extractor.SetNoticeReader([&](std::string_view text) { return notices.LoadNoticeJson(text); });
    extractor.SetImageReceiver([&](const std::vector<ImageIdentity>& images) { textures.AddImages(images); });
    EXPECT_EQ(extractor.Extract(package.data(), uint32_t(package.size())), NoticePackageExtractor::kResultOk);
    NoticePackageExtractor::SetTextureMaker(nullptr);
    ASSERT_EQ(notices.GetNoticeCount(), 2u);
    const NoticeEntry* first = notices.GetNotice(0);
    EXPECT_EQ(first->noticeType, 0) << "Information";
    EXPECT_EQ(notices.GetNotice(1)->noticeType, 2) << "Event";
    // Each node sets one of the two flags: caption for kNodeCaption, text for any other type. Both
    // must end up true, so a notice with captions alone fails.
    bool caption = false, text = false;
    for (uint32_t n = 0; n < first->nodeCount; ++n)
        (first->nodes[n].nodeType == kNodeCaption ? caption : text) = true;
    EXPECT_TRUE(caption && text);
    int32_t handle = 0, index = 0;
    EXPECT_TRUE(textures.FindImage(first->imageName, &handle, &index)) << first->imageName;
}

} // namespace
