#pragma once
// The main menu's news as one object: makes sure the player is online, fetches the news
// package through a downloader, unpacks it, fills the news window, lets the player page
// through the notices and closes again. A successful download is kept process-wide and
// reused by later showings (also of later controllers) while the online flow stays ready.
//
// The owner calls StartNews, then UpdateNews every frame while IsNewsActive, and DrawNews
// every frame while it holds the controller. The package buffer (pointer and capacity) is
// the owner's and must outlive the controller and the kept package.
#include <cstdint>
#include <memory>

namespace Scene::VantoMainMenu {

namespace Notice {
class game_NoticeWindow;
class game_NoticeDataManager;
class game_NoticeTextureProvider;
} // namespace Notice

class INewsDownloader {
public:
    virtual ~INewsDownloader() = default;
    // False: the download cannot start.
    virtual bool StartDownload() = 0;
    virtual bool IsSucceeded() const = 0;
    // True only once the package bytes are complete in the buffer (or the download failed).
    virtual bool IsFinished() const = 0;
    // The package bytes written at the buffer.
    virtual uint32_t GetDownloadedSize() const = 0;
};

// The downloader of the program: the content folder's "news/news.pac", read by the file
// reader thread into the buffer (a package larger than `capacity` bytes fails). Null
// buffer or capacity: none.
INewsDownloader* CreateNoticeDownloader(void* buffer, uint32_t capacity);
// Tests replace the factory; null restores the program's.
using NoticeDownloaderFactory = INewsDownloader* (*)(void* buffer, uint32_t capacity);
void SetNoticeDownloaderFactory(NoticeDownloaderFactory factory);

// What the news needs of the online flow: 1 connecting, 2 online with its connection ready,
// 0 otherwise. The flow's own answer unless a test (or the UI test screen, which has no
// flow) installs a source; null restores the flow's.
int32_t GetNewsNetworkStatus();
void SetNewsNetworkStatusSource(int32_t (*source)());

// Forgets the kept package (tests).
void ForgetCachedNews();
bool IsNewsCached();

class NewsController {
public:
    enum State : int32_t {
        kStateIdle = 0,
        kStateStart = 1,
        kStateConnect = 2,
        kStateDownload = 3,
        kStateOpening = 4,
        kStateShown = 5,
        kStateClosing = 6,
        kStateFailure = 7,
    };
    static constexpr int32_t kStepFailed = -1;
    static constexpr int32_t kWaitFrames = 60;
    // The page size and spacing the window is given (ours).
    static constexpr float kPageWidth = 800.0f, kPageHeight = 480.0f, kPageSpacing = 10.0f;

    NewsController(void* packageBuffer, uint32_t packageCapacity);
    ~NewsController();
    NewsController(const NewsController&) = delete;
    NewsController& operator=(const NewsController&) = delete;

    void StartNews();
    void UpdateNews();
    void DrawNews(float depth, int32_t layer);
    bool IsNewsActive() const;

    int32_t GetState() const;
    int32_t GetStep() const;
    uint32_t GetStage() const;
    int32_t GetWaitFrames() const;
    int32_t GetLastExtractResult() const;
    Notice::game_NoticeWindow& Window();
    const Notice::game_NoticeDataManager& Data() const;
    const Notice::game_NoticeTextureProvider& Textures() const;
    bool IsWaitPopupOpen() const;
    bool IsFailurePopupOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Scene::VantoMainMenu
