/*
 * Runs the news screen as a state machine that UpdateNews advances by one state handler per call:
 * connect, download, open, show, close, with a failure popup as the way out of a bad download.
 * Each state tracks its progress in the shared `step`, so a change of state also sets `step` back
 * to 0. A finished download is recorded in file-level variables, which lets a later showing, or
 * another controller on the same buffer, skip the read. Connect drops that record when the flow is
 * not ready at the start.
 */
#include "TZSrc/Scene/VantoMainMenu/NewsController.h"

#include <algorithm>
#include <vector>

#include "QXLib/File/QX_CFileRequestManager.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/NoticeData.h"
#include "TZSrc/Scene/VantoMainMenu/Notice/game_NoticeWindow.h"
#include "TZSrc/Title/PolicyWindow.h"
#include "TZSrc/UI/ArchiveReadDefaults.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"

namespace Scene::VantoMainMenu {

namespace {

using namespace Notice;
using Common::UI::NoticePopupController;
using Common::UI::TaskWaitPopupController;
using Title::GetMenuKeys;

constexpr const char* kNewsPath = "data/news/news.pac";

bool g_newsCached = false;
uint32_t g_newsCachedSize = 0;
// The buffer the kept package was written to: a controller given another buffer does not
// find the package there, so it downloads again instead of unpacking foreign bytes.
const void* g_newsCachedBuffer = nullptr;

// The content folder's news package, read by the file reader thread.
class ContentNoticeDownloader : public INewsDownloader {
public:
    ContentNoticeDownloader(void* buffer, uint32_t capacity) : m_buffer(buffer), m_capacity(capacity) {}
    ~ContentNoticeDownloader() override
    {
        // The id stays -1 until a request is made, so a downloader that never started has nothing
        // to cancel.
        if (m_id >= 0)
            QX_CFileRequestManager::GetInstance().Cancel(m_id);
    }
    bool StartDownload() override
    {
        const int64_t size = ::ContentFileSize(kNewsPath);
        // Compared as 64-bit values, which also proves that the narrowing to uint32_t below loses
        // nothing. With a capacity of 1000, a file of 1000 bytes is accepted, while one of 1001 or
        // 0 is refused before a request exists.
        if (size <= 0 || size > int64_t(m_capacity))
            return false;
        m_size = uint32_t(size);
        return QX_CFileRequestManager::GetInstance().RequestRead(m_buffer, kNewsPath, 0, m_size, 0, &m_id) != 0;
    }
    bool IsFinished() const override { return m_id >= 0 && QX_CFileRequestManager::GetInstance().IsDone(m_id); }
    bool IsSucceeded() const override
    {
        const QX_CFileRequestManager& ring = QX_CFileRequestManager::GetInstance();
        const QX_FileRequest* request = m_id >= 0 ? ring.GetRequest(m_id) : nullptr;
        // A read that ended short counts as failed: 4000 bytes done out of 4096 is no package.
        return request && IsFinished() && !ring.IsFailed(m_id) && request->done == m_size;
    }
    uint32_t GetDownloadedSize() const override { return IsSucceeded() ? m_size : 0; }

private:
    void* m_buffer;
    uint32_t m_capacity;
    uint32_t m_size = 0;
    int32_t m_id = -1;
};

INewsDownloader* MakeContentDownloader(void* buffer, uint32_t capacity)
{
    // The caller owns the returned object; the controller keeps it in a unique_ptr.
    return buffer && capacity ? new ContentNoticeDownloader(buffer, capacity) : nullptr;
}

NoticeDownloaderFactory g_factory = &MakeContentDownloader;

// Connecting is tested first and wins over online. Online without a ready connection gives 0,
// which Connect treats like offline.
int32_t FlowStatus()
{
    if (NetworkFlow::IsConnecting())
        return 1;
    return NetworkFlow::IsOnline() && NetworkFlow::GetInstance().connectionReady ? 2 : 0;
}

int32_t (*g_status)() = &FlowStatus;

// The wait popup closes by deciding its current item.
class NewsWaitPopup : public TaskWaitPopupController {
public:
    // The popup still needs Update calls after this until it is idle, which is why Download goes
    // on updating it in its later steps.
    void Close() { DecideCurrentItem(); }
};

bool PopupOpen(const Common::UI::CmnPopupController& popup)
{
    return popup.GetState() != Common::UI::CmnPopupController::kStateIdle;
}

} // namespace

INewsDownloader* CreateNoticeDownloader(void* buffer, uint32_t capacity) { return g_factory(buffer, capacity); }
void SetNoticeDownloaderFactory(NoticeDownloaderFactory factory) { g_factory = factory ? factory : &MakeContentDownloader; }
int32_t GetNewsNetworkStatus() { return g_status(); }
void SetNewsNetworkStatusSource(int32_t (*source)()) { g_status = source ? source : &FlowStatus; }

// Clears the record alone; the bytes in the buffer stay as they are.
void ForgetCachedNews()
{
    g_newsCached = false;
    g_newsCachedSize = 0;
    g_newsCachedBuffer = nullptr;
}

bool IsNewsCached() { return g_newsCached; }

// Members are destroyed in reverse order, so `window` goes before the animations, textures and
// notices it was given pointers to. Keep it declared after them.
struct NewsController::Impl {
    // 0 before a package is unpacked, 2 once it is, 3 once its notices were handed to the window.
    uint32_t stage = 0;
    int32_t state = kStateIdle;
    // The state as of the last DrawNews, not the last update.
    int32_t drawnState = kStateIdle;
    int32_t step = 0;
    int32_t waitFrames = 0;
    int32_t waitLength = kWaitFrames;
    game_NoticeDataManager data;
    game_NoticeTextureProvider textures;
    Common::UI::UIObjectAnimationManager animations;
    void* buffer = nullptr;
    uint32_t capacity = 0;
    std::unique_ptr<INewsDownloader> downloader;
    NewsWaitPopup wait;
    NoticePopupController failure;
    game_NoticeWindow window;
    // -1 until the first Extract has run.
    int32_t lastResult = -1;

    void Connect();
    void Download();
    void Shown();
};

// Step 0 looks at the flow, step 1 waits for the attempt to end and step 2 moves on to the
// download. A status of 1 in step 1 changes nothing, so the wait lasts as long as the flow reports
// connecting.
void NewsController::Impl::Connect()
{
    const int32_t status = GetNewsNetworkStatus();
    switch (step) {
    case 0:
        if (status == 0) {
            // The flow has to report 1 or 2 by the next call, since step 1 takes a 0 as a failed
            // attempt.
            NetworkFlow::PushRequest(NetworkFlow::kRequestConnect);
            ForgetCachedNews();
            step = 1;
        } else if (status == 1) {
            // Somebody else's attempt is under way: wait for it without pushing a second request.
            ForgetCachedNews();
            step = 1;
        } else {
            step = 2;
        }
        break;
    case 1:
        if (status == 0)
            step = kStepFailed;
        else if (status == 2)
            step = 2;
        break;
    case 2:
        state = kStateDownload;
        step = 0;
        break;
    // A failed connection ends the news without a popup from this class.
    default:
        state = kStateIdle;
        step = 0;
        break;
    }
}

void NewsController::Impl::Download()
{
    switch (step) {
    case 0:
        if (g_newsCached && g_newsCachedBuffer == buffer) {
            // The bytes are in the buffer, but this controller has not unpacked them, as when
            // another controller downloaded them. It goes to the unpacking without a wait popup.
            if (stage < 2) {
                step = 2;
            } else {
                state = kStateOpening;
                step = 0;
            }
            break;
        }
        downloader.reset(CreateNoticeDownloader(buffer, capacity));
        // The wait popup is not open yet here, so the failed step can show its message on the next
        // call.
        if (!downloader || !downloader->StartDownload()) {
            step = kStepFailed;
            break;
        }
        wait.SetMessage("News_Pop_Access", "News_Download_message", nullptr, 0, 0);
        wait.Open();
        // Keeps the popup up for a minimum time: the next 60 calls count down to 0, and the 61st
        // is the first to ask whether the download is finished.
        waitFrames = waitLength = kWaitFrames;
        step = 1;
        break;
    case 1:
        wait.Update();
        if (waitFrames > 0) {
            --waitFrames;
            break;
        }
        if (!downloader->IsFinished())
            break;
        wait.Close();
        if (downloader->IsSucceeded()) {
            g_newsCachedSize = downloader->GetDownloadedSize();
            g_newsCached = true;
            g_newsCachedBuffer = buffer;
            step = 2;
        } else {
            step = kStepFailed;
        }
        break;
    case 2: {
        // Unpacking runs whole inside one call, so it is held back until the popup has finished
        // closing.
        if (PopupOpen(wait)) {
            wait.Update();
            break;
        }
        NoticePackageExtractor extractor;
        // The callables capture `this`, which is fine because the extractor lives no longer than
        // this step.
        extractor.SetNoticeReader([this](std::string_view text) { return data.LoadNoticeJson(text); });
        extractor.SetImageReceiver([this](const std::vector<ImageIdentity>& images) { textures.AddImages(images); });
        lastResult = extractor.Extract(buffer, g_newsCachedSize);
        // Other results still open the window, even a missing "notice.json", which may leave it
        // without pages. An unopenable package is forgotten so that the next start reads the file
        // again instead of retrying the same bytes.
        if (lastResult == NoticePackageExtractor::kResultNotOpenable) {
            ForgetCachedNews();
            step = kStepFailed;
        } else {
            stage = std::max(stage, 2u);
            state = kStateOpening;
            step = 0;
        }
        break;
    }
    default:
        // The failure popup waits for the wait popup to be idle, so the two do not overlap.
        if (PopupOpen(wait)) {
            wait.Update();
            break;
        }
        failure.SetMessage("News_Download_Failure", "MSGW_OK", NoticePopupController::kKindButton);
        failure.Open();
        state = kStateFailure;
        step = 0;
        break;
    }
}

// Cancel is handled before the page check, so a window without pages can still be closed.
void NewsController::Impl::Shown()
{
    const Title::MenuKeys& keys = GetMenuKeys();
    if (keys.trigger(Title::kMainPad, Title::kKeyCancel)) {
        state = kStateClosing;
        step = 0;
        return;
    }
    if (!window.HasPages())
        return;
    if (keys.repeat(Title::kMainPad, Title::kKeyPagePrevious)) {
        // Wrapping needs `trigger` as well as `repeat`: a key reported by `repeat` alone cannot
        // ask to go from the first page round to the last.
        const bool wrap = window.CurrentPage() == 0 && keys.trigger(Title::kMainPad, Title::kKeyPagePrevious);
        if (window.ChangePage(-1, wrap)) {
            window.PlayArrowsLeft();
            PlaySeCursor();
        }
    } else if (keys.repeat(Title::kMainPad, Title::kKeyPageNext)) {
        // With 3 pages the last is page 2, as 2 + 1 == 3; there too `trigger` is needed to wrap.
        const bool wrap =
            window.CurrentPage() + 1 == window.PageCount() && keys.trigger(Title::kMainPad, Title::kKeyPageNext);
        if (window.ChangePage(1, wrap)) {
            window.PlayArrowsRight();
            PlaySeCursor();
        }
    } else {
        // Scrolling is handled in calls where neither page key is reported.
        window.ScrollNewsPage(Title::kMainPad);
    }
}

NewsController::NewsController(void* packageBuffer, uint32_t packageCapacity) : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.buffer = packageBuffer;
    d.capacity = packageCapacity;
    d.window.SetPageParams(kPageWidth, kPageHeight, kPageSpacing);
    // Capturing `d` by reference works because Impl sits on the heap at a fixed address for the
    // controller's life.
    d.window.SetPictureLookup([&d](const char* name, int32_t* handle) {
        int32_t index = 0;
        return d.textures.FindImage(name, handle, &index);
    });
    d.window.SetUpFrame(&d.animations);
}

NewsController::~NewsController()
{
    Impl& d = *m_impl;
    d.failure.CloseImmediately();
    d.wait.CloseImmediately();
    // Destroying the downloader cancels its request, so it must happen while the owner's buffer
    // still exists.
    d.downloader.reset();
    d.buffer = nullptr;
    d.capacity = 0;
    d.textures.ClearImages();
}

// Just arms the machine. Notices, textures and `stage` from an earlier showing are kept.
void NewsController::StartNews()
{
    m_impl->state = kStateStart;
    m_impl->step = 0;
}

void NewsController::UpdateNews()
{
    Impl& d = *m_impl;
    switch (d.state) {
    case kStateStart:
        d.state = kStateConnect;
        d.step = 0;
        break;
    case kStateConnect:
        d.Connect();
        break;
    case kStateDownload:
        d.Download();
        break;
    case kStateOpening:
        if (d.step == 0) {
            if (d.stage < 3) {
                std::vector<const NoticeEntry*> notices;
                for (uint32_t i = 0; i < d.data.GetNoticeCount(); ++i)
                    notices.push_back(d.data.GetNotice(i));
                d.window.SetNotices(notices);
                d.stage = std::max(d.stage, 3u);
            }
            d.window.OpenNewsWindow();
            // The animation is first asked about on the next call, after the window was told to
            // open.
            d.step = 1;
        } else if (!d.window.IsAnimationPlaying()) {
            d.window.PlayArrowsLoop();
            d.state = kStateShown;
            d.step = 0;
        }
        break;
    case kStateShown:
        d.Shown();
        break;
    case kStateClosing:
        if (Title::StepWindowOut(d.window, d.step)) {
            d.state = kStateIdle;
            d.step = 0;
        }
        break;
    case kStateFailure:
        if (!d.failure.IsShowing()) {
            d.state = kStateIdle;
            d.step = 0;
        }
        d.failure.Update();
        break;
    default:
        break;
    }
    // Tested after the switch, so it sees the new state: the call that enters opening already
    // updates the window, and the one that ends closing does not.
    if (d.state == kStateOpening || d.state == kStateShown || d.state == kStateClosing)
        d.window.UpdateTree();
}

// Draws by the state stored at the previous draw. On entering opening, the first draw shows
// nothing and stores the state, and the next one shows the window. After closing ends, one more
// draw still shows it before the early return applies.
void NewsController::DrawNews(float depth, int32_t layer)
{
    Impl& d = *m_impl;
    if (d.state == kStateIdle && d.drawnState == kStateIdle)
        return;
    if (d.drawnState == kStateOpening || d.drawnState == kStateShown || d.drawnState == kStateClosing)
        Title::DrawCentred(d.window, depth, layer);
    d.drawnState = d.state;
}

bool NewsController::IsNewsActive() const { return m_impl->state != kStateIdle; }
int32_t NewsController::GetState() const { return m_impl->state; }
int32_t NewsController::GetStep() const { return m_impl->step; }
uint32_t NewsController::GetStage() const { return m_impl->stage; }
int32_t NewsController::GetWaitFrames() const { return m_impl->waitFrames; }
int32_t NewsController::GetLastExtractResult() const { return m_impl->lastResult; }
// This reference and the two below are valid as long as the controller lives.
Notice::game_NoticeWindow& NewsController::Window() { return m_impl->window; }
const Notice::game_NoticeDataManager& NewsController::Data() const { return m_impl->data; }
const Notice::game_NoticeTextureProvider& NewsController::Textures() const { return m_impl->textures; }
bool NewsController::IsWaitPopupOpen() const { return PopupOpen(m_impl->wait); }
bool NewsController::IsFailurePopupOpen() const { return PopupOpen(m_impl->failure); }

} // namespace Scene::VantoMainMenu
