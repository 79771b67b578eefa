// The news controller with a scripted online status and downloader: the connect steps, the
// minimum wait, the kept package, the failure popup, paging and the window's pages.
#include "TZSrc/Title/PolicyTestSupport.h"

#include <cstring>
#include <string>
#include <vector>

#include "content/PackageWriter.h"
#include "formats2d/DdsWriter.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/game_NoticeWindow.h"
#include "support/ReportFolder.h"

namespace {

using namespace Scene::VantoMainMenu;
using namespace Scene::VantoMainMenu::Notice;
using Scene::Title::kKeyCancel;
using Scene::Title::kKeyPageNext;
using Scene::Title::kKeyPagePrevious;
using policytest::g_keys;

// ---- Scripted outside ------------------------------------------------------------------

int32_t g_status = 2;
// A plain function, as the controller's status source is set by function pointer. The tests use 0
// for offline, 1 for connecting and 2 for online.
int32_t Status() { return g_status; }

// What the next download does. It is global because the factory is a plain function and has
// nowhere else to take the script from.
struct DownloadScript {
    std::vector<uint8_t> package;
    bool starts = true;
    bool succeeds = true;
    // How many times IsFinished answers false before it answers true.
    int framesToFinish = 0;
    // Counts the downloaders made, which shows whether a showing downloaded the news or used the
    // kept package.
    int made = 0;
};
DownloadScript g_download;

// Delivers the script's package into the caller's buffer without a network. The buffer stays the
// caller's and has to live as long as the downloader.
class ScriptedDownloader : public INewsDownloader {
public:
    ScriptedDownloader(void* buffer, uint32_t capacity) : m_buffer(buffer), m_capacity(capacity) {}
    bool StartDownload() override
    {
        // The countdown starts here, so framesToFinish must be set before the download begins.
        m_left = g_download.framesToFinish;
        return g_download.starts;
    }
    // A package larger than the buffer counts as failed, and that also keeps the copy in
    // IsFinished within bounds. The answer does not depend on the countdown, so it means something
    // only once IsFinished is true.
    bool IsSucceeded() const override { return g_download.succeeds && g_download.package.size() <= m_capacity; }
    // Each call stands for one frame: with framesToFinish at 2 the answers are false, false, true.
    // The package is copied only on the finishing call, so the buffer holds nothing usable before
    // that.
    bool IsFinished() const override
    {
        if (m_left > 0) {
            --m_left;
            return false;
        }
        if (IsSucceeded())
            std::memcpy(m_buffer, g_download.package.data(), g_download.package.size());
        return true;
    }
    uint32_t GetDownloadedSize() const override { return uint32_t(g_download.package.size()); }

private:
    void* m_buffer;
    uint32_t m_capacity;
    // Mutable because the const IsFinished counts it down.
    mutable int m_left = 0;
};

// Matches the factory's function type. The new object is handed over and not kept here.
INewsDownloader* MakeScripted(void* buffer, uint32_t capacity)
{
    ++g_download.made;
    return new ScriptedDownloader(buffer, capacity);
}

// The last request code pushed; 0 means none since SetUp.
int32_t g_pushed = 0;
// Accepts a request without acting on it, so asking for a connection leaves the status as the test
// set it.
class RecordingFlow : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t code) override
    {
        g_pushed = code;
        return 1;
    }
    char chat[NetworkFlow::kChatTextSize] = {};
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Builds the package the controller downloads: notice.json and, unless left out, a second package
// of images nested inside it as ddsimg.pac. The picture's name there has to equal the notice's
// "Image" for the lookup to find it.
std::vector<uint8_t> NewsPackage(const std::string& notices, bool withImages = true)
{
    std::vector<content_tools::PackageEntry> entries = {{"notice.json", Bytes(notices)}};
    std::string why;
    if (withImages) {
        std::vector<uint8_t> images;
        // The 64 pixels fill the 8 by 8 picture.
        const auto dds = formats2d_tools::WriteDds(
            formats2d_tools::DdsFromPixels(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u), false));
        EXPECT_TRUE(content_tools::BuildPackage({{"pic.dds", dds}}, content_tools::PackageOptions{true, 64, 16}, images,
                                                &why));
        entries.push_back({"ddsimg.pac", images});
    }
    std::vector<uint8_t> out;
    EXPECT_TRUE(content_tools::BuildPackage(entries, content_tools::PackageOptions{true, 64, 16}, out, &why)) << why;
    return out;
}

// The first notice has a picture and two nodes, the second has neither, so their pages come out
// with four elements and one.
const std::string kTwoNotices = R"({"NoticeList": [
  {"TitleTextID": "T0", "DateTextID": "D0", "NoticeType": "Information", "Image": "pic.dds",
   "NodeList": [{"NodeType": "Text", "TextID": "X0"}, {"NodeType": "Caption", "TextID": "C0"}]},
  {"TitleTextID": "T1", "DateTextID": "D1", "NoticeType": "Event", "Image": ""}]})";

// Gives a fixed handle, so pictures can be unpacked without a graphics device.
int32_t FakeTexture(const uint8_t*, uint32_t) { return 7; }

// Sets up the controller with its outside replaced: status, downloader, request flow and texture
// maker. These hooks and the kept package are global, so TearDown takes all of them back.
class NewsControllerTest : public policytest::PolicyFixture {
protected:
    void SetUp() override
    {
        PolicyFixture::SetUp();
        // The kept package outlives a controller; left over from another test, it would make the
        // download disappear.
        ForgetCachedNews();
        g_status = 2;
        g_pushed = 0;
        g_download = DownloadScript();
        // The default is a package that works; tests for other contents replace it before starting
        // the news.
        g_download.package = NewsPackage(kTwoNotices);
        SetNewsNetworkStatusSource(&Status);
        SetNoticeDownloaderFactory(&MakeScripted);
        SetNetworkFlowRequests(&flow);
        NoticePackageExtractor::SetTextureMaker(&FakeTexture);
        buffer.assign(1 << 16, 0);
    }
    void TearDown() override
    {
        // The controller goes first, while the hooks it may still use are in place.
        controller.reset();
        NoticePackageExtractor::SetTextureMaker(nullptr);
        SetNetworkFlowRequests(nullptr);
        SetNoticeDownloaderFactory(nullptr);
        SetNewsNetworkStatusSource(nullptr);
        ForgetCachedNews();
        PolicyFixture::TearDown();
    }
    NewsController& Make()
    {
        // Replaces the controller of an earlier call, so references to that one end here. The
        // buffer is reused, but the new controller starts with an empty window.
        controller = std::make_unique<NewsController>(buffer.data(), uint32_t(buffer.size()));
        return *controller;
    }
    // One frame in the order update, draw, popups. Keys in the first list are fresh presses, those
    // in the second are only held.
    void Frame(std::initializer_list<int32_t> pressed = {}, std::initializer_list<int32_t> held = {})
    {
        g_keys.Clear();
        g_keys.pressed.insert(pressed);
        g_keys.held.insert(held);
        controller->UpdateNews();
        controller->DrawNews(0.0f, 142);
        // Popups advance after the controller, so one opened in this update takes its first step
        // in the same frame.
        popuptest::StepHost();
        // Both key sets are emptied, so a key lasts one frame. The popup keys are cleared only
        // here, which lets UntilIdle press one just before calling Frame.
        g_keys.Clear();
        keys.Clear();
    }
    // Frames until the state is reached (false when it never was).
    bool Until(int32_t state, int frames = 400)
    {
        // The state is checked before each frame, so nothing is advanced when it is already
        // reached; the check after the loop covers the last frame.
        for (int i = 0; i < frames; ++i) {
            if (controller->GetState() == state)
                return true;
            Frame();
        }
        return controller->GetState() == state;
    }
    // Answers the failure popup until the showing ends.
    bool UntilIdle()
    {
        // A showing that ends without a failure popup gets no key at all and simply runs out.
        for (int i = 0; i < 400 && controller->IsNewsActive(); ++i) {
            if (controller->IsFailurePopupOpen())
                keys.Press(3);
            Frame();
        }
        // False when the showing is still active after 400 frames.
        return !controller->IsNewsActive();
    }

    // The flow and the buffer are declared before the controller, so they are still there when it
    // is destroyed.
    RecordingFlow flow;
    std::vector<uint8_t> buffer;
    std::unique_ptr<NewsController> controller;
};

// The full path of a first showing: connect, download, unpack, fill the window, close. The script
// finishes its download at once, so the time spent is the controller's own minimum wait, which
// keeps the wait popup from just flashing up.
TEST_F(NewsControllerTest, AShowingWaitsSixtyFramesThenOpensTheWindowWithOnePagePerNotice)
{
    NewsController& news = Make();
    news.StartNews();
    Frame();   // start
    Frame();   // connect: online
    Frame();   // connect: on to the download
    Frame();   // download starts, the wait popup opens
    ASSERT_EQ(news.GetState(), NewsController::kStateDownload);
    EXPECT_TRUE(news.IsWaitPopupOpen());
    int waited = 0;
    // Counts the frames spent in this one step; the limit of 200 ends a wait that never finishes.
    while (news.GetStep() == 1 && waited < 200) {
        Frame();
        ++waited;
    }
    EXPECT_GE(waited, NewsController::kWaitFrames) << "even a download that finished at once";
    ASSERT_TRUE(Until(NewsController::kStateShown));
    EXPECT_EQ(news.GetLastExtractResult(), NoticePackageExtractor::kResultOk);
    EXPECT_EQ(news.GetStage(), 3u);
    EXPECT_EQ(news.Window().PageCount(), 2u);
    EXPECT_TRUE(IsNewsCached());
    // The first page: picture, header, text and caption.
    ASSERT_NE(news.Window().Page(0), nullptr);
    // Picture, header, text and caption make 4.
    EXPECT_EQ(news.Window().Page(0)->Elements().size(), 4u);
    EXPECT_EQ(news.Window().Page(1)->Elements().size(), 1u) << "no picture, no nodes: the header only";
    EXPECT_STREQ(news.Window().Page(0)->HeaderText().GetTextID(), "News_Category_0");
    // The heading follows the notice type: "Information" gives category 0, "Event" category 2.
    EXPECT_STREQ(news.Window().Page(1)->HeaderText().GetTextID(), "News_Category_2");
    Frame({kKeyCancel});
    EXPECT_TRUE(UntilIdle());
    EXPECT_EQ(g_download.made, 1);
}

// Three showings from one download: the first fetches the package, the second reuses the filled
// window, and the third has a new controller that must fill its own window from the kept bytes.
TEST_F(NewsControllerTest, ASecondShowingUsesTheKeptPackageWithoutAWaitAndLaterControllersToo)
{
    Make().StartNews();
    ASSERT_TRUE(Until(NewsController::kStateShown));
    Frame({kKeyCancel});
    ASSERT_TRUE(UntilIdle());
    // The same controller starts again without a reset in between.
    controller->StartNews();
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_FALSE(controller->IsWaitPopupOpen()) << i;
    }
    ASSERT_TRUE(Until(NewsController::kStateShown, 40));
    // Still 2 pages and not 4: a repeated showing does not add the notices again.
    EXPECT_EQ(controller->Window().PageCount(), 2u) << "the window is filled once";
    Frame({kKeyCancel});
    ASSERT_TRUE(UntilIdle());
    Make().StartNews();   // a new controller unpacks the kept bytes
    ASSERT_TRUE(Until(NewsController::kStateShown, 40));
    EXPECT_EQ(controller->Window().PageCount(), 2u);
    EXPECT_EQ(g_download.made, 1);
}

// The connect request is accepted but the status stays 0, which the controller takes as a
// connection that did not come about. It ends without a popup and without making a downloader.
TEST_F(NewsControllerTest, OfflineAsksToConnectAndEndsSilentlyWhenItDoesNot)
{
    g_status = 0;
    NewsController& news = Make();
    news.StartNews();
    for (int i = 0; i < 10 && news.IsNewsActive(); ++i)
        Frame();
    EXPECT_FALSE(news.IsNewsActive());
    EXPECT_EQ(g_pushed, NetworkFlow::kRequestConnect);
    EXPECT_FALSE(news.IsFailurePopupOpen());
    EXPECT_EQ(g_download.made, 0);
}

// A package is kept only while the connection lasts. Finding the status at connecting drops it,
// and once online the news is downloaded again.
TEST_F(NewsControllerTest, ConnectingForgetsTheKeptPackageAndWaitsUntilOnline)
{
    Make().StartNews();
    ASSERT_TRUE(Until(NewsController::kStateShown));
    Frame({kKeyCancel});
    ASSERT_TRUE(UntilIdle());
    ASSERT_TRUE(IsNewsCached());
    g_status = 1;
    controller->StartNews();
    for (int i = 0; i < 10; ++i)
        Frame();
    // Ten frames on it is still in the connect state; connecting is waited for, not treated as
    // offline.
    EXPECT_EQ(controller->GetState(), NewsController::kStateConnect);
    EXPECT_FALSE(IsNewsCached());
    g_status = 2;
    ASSERT_TRUE(Until(NewsController::kStateShown));
    // One download for each of the two connections.
    EXPECT_EQ(g_download.made, 2);
}

// Four ways to fail at different points: no downloader made, a refused start, a failed download,
// and bytes that are not a package. Each must end in the popup with nothing kept and no page
// added, so the next showing can try again.
TEST_F(NewsControllerTest, FailuresEndWithTheFailurePopup)
{
    const struct {
        const char* what;
        bool starts, succeeds, factory;
        std::vector<uint8_t> package;
    } rows[] = {
        {"no downloader", true, true, false, NewsPackage(kTwoNotices)},
        {"cannot start", false, true, true, NewsPackage(kTwoNotices)},
        {"download failed", true, false, true, NewsPackage(kTwoNotices)},
        {"package not openable", true, true, true, Bytes("no package here, only some text bytes")},
    };
    for (const auto& row : rows) {
        ForgetCachedNews();
        g_download = DownloadScript();
        g_download.starts = row.starts;
        g_download.succeeds = row.succeeds;
        g_download.package = row.package;
        // The lambda captures nothing and so converts to the same function pointer type as
        // MakeScripted.
        SetNoticeDownloaderFactory(row.factory ? &MakeScripted : [](void*, uint32_t) -> INewsDownloader* { return nullptr; });
        NewsController& news = Make();
        news.StartNews();
        ASSERT_TRUE(Until(NewsController::kStateFailure)) << row.what;
        EXPECT_TRUE(news.IsFailurePopupOpen()) << row.what;
        EXPECT_TRUE(UntilIdle()) << row.what;
        // Bytes that did arrive but could not be opened are not kept either; otherwise each later
        // showing would fail on them.
        EXPECT_FALSE(IsNewsCached()) << row.what;
        EXPECT_EQ(news.Window().PageCount(), 0u) << row.what;
    }
}

// Once the package itself opens, bad contents no longer count as a failure: the window opens with
// whatever pages could be made, and the result code tells what was wrong.
TEST_F(NewsControllerTest, UnreadableNoticesOrMissingImagesStillOpenTheWindow)
{
    const struct {
        const char* what;
        std::vector<uint8_t> package;
        int32_t result;
        uint32_t pages;
    } rows[] = {
        {"no notice.json", [] {
             // A valid package that lacks notice.json, built by hand because NewsPackage always
             // adds one.
             std::vector<uint8_t> out;
             std::string why;
             content_tools::BuildPackage({{"other.txt", Bytes("x")}}, content_tools::PackageOptions{true, 64, 16}, out, &why);
             return out;
         }(),
         NoticePackageExtractor::kResultNoNotices, 0},
        {"notices refused", NewsPackage("{broken"), NoticePackageExtractor::kResultNoticesRefused, 0},
        // The notices before the failing one are shown.
        {"lower-case type", NewsPackage(R"({"NoticeList": [
             {"TitleTextID": "T0", "DateTextID": "D0", "NoticeType": "Game", "Image": ""},
             {"TitleTextID": "T1", "DateTextID": "D1", "NoticeType": "information", "Image": ""}]})"),
         NoticePackageExtractor::kResultNoticesRefused, 1},
        {"no ddsimg.pac", NewsPackage(kTwoNotices, false), NoticePackageExtractor::kResultNoImages, 2},
    };
    for (const auto& row : rows) {
        ForgetCachedNews();
        g_download.package = row.package;
        NewsController& news = Make();
        news.StartNews();
        ASSERT_TRUE(Until(NewsController::kStateShown)) << row.what;
        EXPECT_EQ(news.GetLastExtractResult(), row.result) << row.what;
        EXPECT_EQ(news.Window().PageCount(), row.pages) << row.what;
        // The empty display stands in exactly when there are no pages.
        EXPECT_EQ(news.Window().Empty().IsActive(), row.pages == 0) << row.what;
        Frame({kKeyPageNext});
        // A fresh press moves to page 1 only with two pages; with one or none the current page
        // stays 0.
        EXPECT_EQ(news.Window().CurrentPage(), row.pages >= 2 ? 1u : 0u) << row.what;
        Frame({kKeyCancel});
        EXPECT_TRUE(UntilIdle()) << row.what;
    }
}

// Page keys follow the same rule as the menu cursor: held keys stop at either end, a fresh press
// goes round.
TEST_F(NewsControllerTest, PagingWrapsOnlyOnFreshPresses)
{
    g_download.package = NewsPackage(R"({"NoticeList": [
        {"TitleTextID": "T0", "DateTextID": "D", "NoticeType": "Game", "Image": ""},
        {"TitleTextID": "T1", "DateTextID": "D", "NoticeType": "Game", "Image": ""},
        {"TitleTextID": "T2", "DateTextID": "D", "NoticeType": "Bug", "Image": ""}]})");
    NewsController& news = Make();
    news.StartNews();
    ASSERT_TRUE(Until(NewsController::kStateShown));
    EXPECT_EQ(news.Window().CurrentPage(), 0u);
    Frame({}, {kKeyPagePrevious});
    EXPECT_EQ(news.Window().CurrentPage(), 0u) << "held on the first page: stays";
    Frame({kKeyPagePrevious});
    // From page 0 back to page 2, the last of three.
    EXPECT_EQ(news.Window().CurrentPage(), 2u) << "fresh: wraps to the last";
    Frame({}, {kKeyPageNext});
    // Held at the last page: no wrap to the first.
    EXPECT_EQ(news.Window().CurrentPage(), 2u);
    Frame({kKeyPageNext});
    EXPECT_EQ(news.Window().CurrentPage(), 0u);
    Frame({}, {kKeyPageNext});
    EXPECT_EQ(news.Window().CurrentPage(), 1u) << "held moves between pages";
    // Only the current page is active; turning switches the old one off.
    EXPECT_TRUE(news.Window().Page(1)->IsActive());
    EXPECT_FALSE(news.Window().Page(0)->IsActive());
}

// Frame draws after each update, so opening, showing and closing all pass through DrawNews.
TEST_F(NewsControllerTest, TheWindowIsDrawnFromTheFrameAfterOpeningUntilTheFrameAfterClosing)
{
    NewsController& news = Make();
    EXPECT_FALSE(news.IsNewsActive());
    news.StartNews();
    ASSERT_TRUE(Until(NewsController::kStateShown));
    Frame({kKeyCancel});
    ASSERT_TRUE(UntilIdle());
    news.DrawNews(0.0f, 142);   // the idle controller draws nothing (nothing to crash on)
}

// ---- The window's pages alone ------------------------------------------------------------

class NoticeWindowTest : public ::testing::Test {
protected:
    // Fills in only the title and type; nodes and picture keep the entry's defaults. Titles must
    // stay short enough for the entry's fixed text field, as strcpy does not check the length.
    NoticeEntry Entry(const char* title, int32_t type)
    {
        NoticeEntry e;
        std::strcpy(e.titleTextId, title);
        e.noticeType = type;
        return e;
    }
    game_NoticeWindow window;
};

// ChangePage reports whether the page really changed. With no page or a single one, even a
// wrapping move ends where it began, so the answer is false.
TEST_F(NoticeWindowTest, OneNoticeKeepsItsPageWhateverTheKeys)
{
    // The sizes and the frame are set before the first page is added, since pages are laid out
    // from them.
    window.SetPageParams(800.0f, 480.0f, 10.0f);
    window.SetUpFrame(nullptr);
    EXPECT_FALSE(window.HasPages());
    EXPECT_FALSE(window.ChangePage(1, true));
    window.AddPage(Entry("T", 1));
    EXPECT_FALSE(window.ChangePage(-1, true));
    EXPECT_FALSE(window.ChangePage(1, true));
    EXPECT_EQ(window.CurrentPage(), 0u);
    EXPECT_TRUE(window.View().IsActive());
    EXPECT_FALSE(window.Empty().IsActive());
}

// Targets outside the pages clamp: 9 becomes 2, the last of three.
TEST_F(NoticeWindowTest, SetPageBeyondTheLastShowsTheLastAndTheIndicatorGrows)
{
    window.SetPageParams(800.0f, 480.0f, 10.0f);
    window.SetUpFrame(nullptr);
    for (const char* title : {"A", "B", "C"})
        window.AddPage(Entry(title, 0));
    window.SetPage(9);
    EXPECT_EQ(window.CurrentPage(), 2u);
    EXPECT_GT(window.PageDisplay().GetWidth(), 0.0f);
    EXPECT_FALSE(window.ChangePage(5, false)) << "clamped without wrap";
    // From page 2, five back clamps to 0, which is a real change, so the answer is true although
    // the step was too large.
    EXPECT_TRUE(window.ChangePage(-5, false));
    EXPECT_EQ(window.CurrentPage(), 0u);
}

// Each caption's height includes the gap above it, the bar and the spacing below, so stacking
// elements by height alone keeps the distances right.
TEST_F(NoticeWindowTest, CaptionsStartSixteenBelowTheElementBeforeAndBarsKeepTheirSize)
{
    window.SetPageParams(800.0f, 480.0f, 10.0f);
    window.SetUpFrame(nullptr);
    NoticeNode nodes[3];
    for (NoticeNode& node : nodes) {
        node.nodeType = kNodeCaption;
        std::strcpy(node.textId, "C");
    }
    NoticeEntry entry = Entry("T", 3);
    // The entry only points at the array, so the nodes have to live until AddPage has read them.
    entry.nodes = nodes;
    entry.nodeCount = 3;
    window.AddPage(entry);
    const auto& elements = window.Page(0)->Elements();
    // The header and three captions; with no image name there is no picture element.
    ASSERT_EQ(elements.size(), 4u);
    const float layoutWidth = window.Page(0)->GetViewSize().x;
    // Starts at 1, behind the header.
    for (size_t i = 1; i < elements.size(); ++i) {
        auto* caption = dynamic_cast<game_NoticeCaptionElement*>(elements[i]);
        ASSERT_NE(caption, nullptr);
        EXPECT_FLOAT_EQ(caption->GetTop(), game_NoticeWindow::kCaptionTop);
        EXPECT_FLOAT_EQ(caption->Bar().GetHeight(), game_NoticeCaptionElement::kBarHeight);
        // The width is a minimum, so a bar may be wider than this but never narrower; the height
        // above is fixed.
        EXPECT_GE(caption->Bar().GetWidth(), layoutWidth - game_NoticeCaptionElement::kNarrowerThanLayout);
        EXPECT_FLOAT_EQ(caption->height, game_NoticeWindow::kCaptionTop + game_NoticeCaptionElement::kBarHeight +
                                             game_NoticeWindow::kTextSpacing);
    }
    auto* header = dynamic_cast<game_NoticeHeaderElement*>(elements[0]);
    ASSERT_NE(header, nullptr);
    EXPECT_GE(header->Plate().GetWidth(), layoutWidth - game_NoticeHeaderElement::kNarrowerThanLayout);
}

// The window asks for a picture once per added page. The returned bool decides whether a picture
// element is made, and it then comes before the header.
TEST_F(NoticeWindowTest, APictureLookupThatAnswersGivesAPictureFirst)
{
    window.SetPageParams(800.0f, 480.0f, 10.0f);
    window.SetUpFrame(nullptr);
    std::vector<std::string> asked;
    window.SetPictureLookup([&](const char* name, int32_t* handle) {
        asked.push_back(name ? name : "(none)");
        *handle = 3;
        // The handle is written in both cases, so only this result can keep the second page from
        // getting a picture.
        return name != nullptr;
    });
    NoticeEntry with = Entry("A", 0);
    std::strcpy(with.imageName, "pic.dds");
    window.AddPage(with);
    window.AddPage(Entry("B", 0));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "pic.dds");
    EXPECT_EQ(asked[1], "(none)") << "an empty name asks for no picture";
    auto* picture = dynamic_cast<game_NoticeImageElement*>(window.Page(0)->Elements()[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture().GetImageHandle(), 3);
    // With no picture, the header moves up to first place.
    EXPECT_NE(dynamic_cast<game_NoticeHeaderElement*>(window.Page(1)->Elements()[0]), nullptr);
}

// An unknown node costs only itself: the node after it is still shown, and the log names the type
// and text id that were passed over.
TEST_F(NoticeWindowTest, UnknownNodeTypesAreSkippedAndLogged)
{
    // Created before the page is added, so the log line written then can be read back.
    test_support::ReportFolder reports;
    window.SetPageParams(800.0f, 480.0f, 10.0f);
    window.SetUpFrame(nullptr);
    NoticeNode nodes[2];
    nodes[0].nodeType = 5;
    std::strcpy(nodes[0].textId, "odd");
    nodes[1].nodeType = kNodeText;
    NoticeEntry entry = Entry("T", 0);
    entry.nodes = nodes;
    entry.nodeCount = 2;
    window.AddPage(entry);
    // The header and the text node; the node of type 5 added nothing.
    EXPECT_EQ(window.Page(0)->Elements().size(), 2u);
    EXPECT_NE(reports.Log().find("未対応のノードタイプを表示しようとしました。type[5], textID[odd]"), std::string::npos)
        << reports.Log();
}

} // namespace
