/*
 * Plays a movie inside a bordered rectangle and shows a loading animation while there is no
 * picture. The movie runs either on an engine texture list or on an owned MultiMovieTexture, and
 * Block::Movie hides which. After Initialize, ChangeMovie stores a name and starts a wait; Update
 * counts that wait, opens the movie on its last frame and from then on watches for the end. A
 * failed opening sets a flag that stops both Update and Draw until ChangeMovie or Initialize
 * clears it.
 */
#include "TZSrc/UI/game_MovieBackground.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "QXLib/Render/QX_CTextureList.h"
#include "QXLib/Render/RenderDraw.h"
#include "QXLib/Save/SystemData.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_Frame.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/UI/MultiMovieTexture.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "platform/Math.h"

namespace Scene::Common::UI {

namespace {

constexpr char kMovieFolder[] = "data/movie/";
constexpr char kMovieExtension[] = ".wmv";
// The backing and the outline reach this far past the picture on every side.
constexpr float kBorder = 3.333335f;
// The picture: no depth test, drawn at depth 0.
constexpr uint32_t kMovieFlags = 0x120000u;
constexpr uint32_t kAlphaBlend = 1;

int32_t FindImage(const char* name)
{
    int32_t handle = -1;
    GAME_CETCManager::GetInstance().FindTexture(name, &handle, nullptr, nullptr, nullptr);
    return handle;
}

} // namespace

// Joins folder, name and extension, and leaves an empty string when it refuses. Folder and
// extension take 11 + 4 characters, so a name of up to 240 fits with the terminator; one of 241
// makes 256 and is refused rather than cut.
bool MakeMoviePath(const char* name, char (&path)[256])
{
    path[0] = '\0';
    if (!name)
        return false;
    const size_t length = std::strlen(kMovieFolder) + std::strlen(name) + std::strlen(kMovieExtension);
    if (length >= sizeof path)
        return false;
    std::string joined = std::string(kMovieFolder) + name + kMovieExtension;
    std::memcpy(path, joined.c_str(), joined.size() + 1);
    return true;
}

float GetMovieVolume()
{
    const SystemData& record = *GetSystemData();
    // The options are percentages, with negative values taken as 0. Music 50 and master 60 give
    // 0.5 x 0.6 x 1.25 = 0.375; music 80 with master 100 already reaches the cap of 1.
    const float music = float(std::max(GetRecordWord(record, SaveOption::kMusicVolume), 0)) / 100.0f;
    const float master = float(std::max(GetRecordWord(record, SaveOption::kMasterVolume), 0)) / 100.0f;
    return std::min(music * master * 1.25f, 1.0f);
}

// The state behind one background. When multi is set it takes precedence over list; Initialize
// sets up one and clears the other.
struct game_MovieBackground::Block {
    int32_t handle = -1;
    // The engine list (not owned: the texture-list manager holds it) or the owned
    // MultiMovieTexture.
    QX_CTextureList* list = nullptr;
    std::unique_ptr<MultiMovieTexture> multi;
    int32_t loop = 0;
    // Keeps the loading animation showing when there is no picture, even if the movie has stopped.
    int32_t keepLoading = 0;
    int32_t failed = 0;
    int32_t ownsTexture = 0;
    float width = 0.0f;
    float height = 0.0f;
    std::string nextMovie;
    int32_t waitCounter = 0;
    int32_t waitLength = kWaitLength;
    int32_t frameCounter = 0;
    game_LoadingAnimationUI loading;

    // The movie operations: the owned MultiMovieTexture, or the engine list while its
    // handle still names it.
    QX_CMovieTexture* Movie() const
    {
        // Looked up anew on each call rather than kept, because the engine list belongs to its
        // manager. The result can be null, so callers test it.
        if (multi)
            return multi.get();
        return ResolveMovieTexture(handle, list);
    }
    QX_CTextureList* PictureList() const { return multi ? multi->GetCurrentList() : list; }
    bool WaitOver() const { return waitCounter >= waitLength; }

    void RestartLoading()
    {
        loading.SetActive(false);
        loading.Show();
    }

    // Tries the stored name once and returns 1 when the movie opened, otherwise 0 with the failure
    // logged. The name is cleared in both cases, so another attempt needs another ChangeMovie.
    int32_t OpenNext()
    {
        char path[256];
        // Filled in beforehand so that the log line has text even if Open writes no message.
        char caption[256] = "NO MESSAGE";
        QX_CMovieTexture* movie = Movie();
        int32_t result = 0;
        // An empty name is passed as null so that it is refused; as an empty string it would build
        // "data/movie/.wmv".
        if (!MakeMoviePath(nextMovie.empty() ? nullptr : nextMovie.c_str(), path)) {
            WriteAssertLog("movie \"%.200s\": no movie name, or too long for the movie path", nextMovie.c_str());
        } else if (!movie) {
            WriteAssertLog("movie %s: no movie texture", path);
        } else {
            result = movie->Open(path, GetMovieVolume(), 0.0f, caption) ? 1 : 0;
            if (!result)
                WriteAssertLog("movie %s: %.255s", path, caption);
        }
        failed = result ? 0 : 1;
        if (result) {
            if (multi) {
                // The multi texture has a handle of its own for the current movie. Initialize left
                // -1 here, and Draw uses this field to find the picture.
                handle = multi->GetCurrentHandle();
            }
            movie->Play(loop);
        }
        nextMovie.clear();
        return result;
    }
};

game_MovieBackground::game_MovieBackground() : m_block(std::make_unique<Block>()) { m_block->loading.BuildLetters(); }

game_MovieBackground::~game_MovieBackground()
{
    // Has to come before the reset, because Stop reaches an owned movie through multi.
    Stop();
    m_block->multi.reset();
}

void game_MovieBackground::Initialize(float width, float height, int32_t loop, int32_t keepLoading, int32_t useMulti)
{
    Block& b = *m_block;
    if (useMulti) {
        b.multi = std::make_unique<MultiMovieTexture>();
        b.ownsTexture = 1;
        b.handle = -1;
        b.list = nullptr;
    } else {
        // Dropped so that Movie falls through to the engine list created below.
        b.multi.reset();
        b.ownsTexture = 0;
        b.handle = -1;
        b.list = nullptr;
        CreateMovieTextureList(&b.handle, &b.list);
    }
    b.width = width;
    b.height = height;
    b.loop = loop;
    b.keepLoading = keepLoading;
    b.failed = 0;
    b.waitLength = kWaitLength;
    b.waitCounter = 0;
    b.frameCounter = 0;

    game_LoadingAnimationUI& l = b.loading;
    l.BuildLetters();
    // A small picture gets the animation at 0.8 of its size, with its offsets scaled alike: -30.4
    // and -17.6 instead of -38 and -22. They are negative because Draw places the animation at the
    // picture's bottom right corner.
    const float s = width < kSmallWidth ? 0.8f : 1.0f;
    l.SetPosition(-38.0f * s, -22.0f * s);
    l.SetScale(s, s);
    l.SetPivot(1.0f, 1.0f);
    l.SetColour(0xFFFFFFFFu);
    l.SaveState(true);
    l.Show();
}

void game_MovieBackground::AddMovie(const char* name)
{
    Block& b = *m_block;
    char path[256];
    // Does nothing without the multi texture, and unlike ChangeMovie it opens at once, with no
    // wait. A failure here is logged but does not set the failed flag.
    if (!b.multi || !MakeMoviePath(name, path))
        return;
    char caption[256] = "";
    if (!b.multi->Open(path, GetMovieVolume(), 0.0f, caption))
        WriteAssertLog("movie %s: %.255s", path, caption);
}

void game_MovieBackground::ChangeMovie(const char* name)
{
    Block& b = *m_block;
    // The name is only stored; OpenNext uses it when the wait ends. A second call before then
    // replaces the name and starts the wait again.
    b.nextMovie = name ? name : "";
    b.waitLength = kWaitLength;
    b.waitCounter = 0;
    b.failed = 0;
    b.RestartLoading();
}

// The result depends on the phase: the counter during the wait, 1 or 0 on the frame that opens the
// movie, and the movie's own answer about its end after that.
int32_t game_MovieBackground::Update()
{
    Block& b = *m_block;
    if (b.failed)
        return 0;
    ++b.frameCounter;
    b.loading.UpdateTree();
    if (b.waitCounter < b.waitLength) {
        ++b.waitCounter;
        // With a wait of 3, the calls return 1, then 2, and the third opens the movie.
        if (b.waitCounter < b.waitLength)
            return b.waitCounter;
        return b.OpenNext();
    }
    QX_CMovieTexture* movie = b.Movie();
    if (!movie || !movie->IsReady())
        return 0;
    const int32_t ended = movie->CheckEnd();
    // A looping movie reports what CheckEnd said and is left running; one that plays once is
    // stopped here after it has come to a halt.
    if (b.loop)
        return ended;
    if (!movie->IsStopped())
        return 0;
    return movie->Stop();
}

void game_MovieBackground::Draw(float x, float y, float depth, int32_t layer, bool centred)
{
    DrawAll(x, y, depth, layer, centred, Colours());
}

void game_MovieBackground::DrawWithColours(float x, float y, float depth, int32_t layer, const Colours& colours)
{
    DrawAll(x, y, depth, layer, false, colours);
}

void game_MovieBackground::DrawAll(float x, float y, float depth, int32_t layer, bool centred, const Colours& colours)
{
    Block& b = *m_block;
    if (b.failed)
        return;
    const float left = centred ? x - b.width / 2.0f : x;
    const float top = centred ? y - b.height / 2.0f : y;
    const float right = left + b.width, bottom = top + b.height;

    // Grown by the border on all sides: a picture 640 wide at x = 100 gets a backing that starts
    // at about 96.67 and is 646.67 wide.
    const float around[4] = {left - kBorder, top - kBorder, b.width + 2.0f * kBorder, b.height + 2.0f * kBorder};
    const float whole[4] = {0.0f, 0.0f, 64.0f, 64.0f};
    const float outline[4] = {10.0f, 10.0f, 12.0f, 12.0f};
    DrawSprite2D(FindImage("cmn_white.hip"), around, whole, depth, layer, kBackingColour, 1, 0, nullptr, 0, 0, 0, 1.0f,
                 1.0f);
    DrawSprite2D(FindImage("MovieOutlineFrame.hip"), around, outline, depth, layer, 0xFFFFFFFFu, 1, 0, nullptr, 0, 0,
                 0, 1.0f, 1.0f);

    QX_CMovieTexture* movie = b.Movie();
    // The wait is part of the test because ChangeMovie does not stop the movie before it, whose
    // frames would otherwise still show. If any condition fails, the loading animation below gets
    // its chance.
    if (movie && b.WaitOver() && movie->IsReady() && movie->HasNewFrame()) {
        // The texture holds the picture top row first in its top-left part: the texture
        // coordinates run to the video's share of the texture, v downwards as 0..-1.
        float su = 1.0f, sv = 1.0f;
        GetMovieTextureScale(b.PictureList(), &su, &sv);
        const float corners[8] = {left, top, right, top, left, bottom, right, bottom};
        // Same corner order as above: top left, top right, bottom left, bottom right. A 1280 x 720
        // video in a 2048 x 1024 texture has shares of 0.625 and 0.703, so its bottom right corner
        // samples (0.625, -0.703).
        const float uv[8] = {0.0f, 0.0f, su, 0.0f, 0.0f, -sv, su, -sv};
        const int32_t handle = b.handle;
        // The first corner's colour is passed by itself and the others through the pointer to
        // corner[1].
        DrawScreenSprite(&handle, 0, nullptr, 0, nullptr, depth, colours.corner[0], 0, kAlphaBlend, kMovieFlags,
                         uint32_t(layer), corners, uv, nullptr, nullptr, nullptr, 1, &colours.corner[1], 0);
        return;
    }
    // IsStopped answers 1 when there is no movie at all, so in that case the animation needs
    // keepLoading.
    if (b.keepLoading || !IsStopped()) {
        const plat::math::Vec2 at{right, bottom}, scale{1.0f, 1.0f};
        b.loading.DrawAtWithDepth(&at, &scale, 0.0f, depth, layer, 1.0f);
    }
}

int32_t game_MovieBackground::IsReady()
{
    QX_CMovieTexture* movie = m_block->Movie();
    // Answers 0 during the wait even if the earlier movie is still ready; HasFrame follows the
    // same rule.
    return movie && m_block->WaitOver() && movie->IsReady() ? 1 : 0;
}

int32_t game_MovieBackground::HasFrame()
{
    QX_CMovieTexture* movie = m_block->Movie();
    return movie && m_block->WaitOver() && movie->HasNewFrame() ? 1 : 0;
}

int32_t game_MovieBackground::IsStopped()
{
    QX_CMovieTexture* movie = m_block->Movie();
    return movie ? movie->IsStopped() : 1;
}

int32_t game_MovieBackground::Stop()
{
    QX_CMovieTexture* movie = m_block->Movie();
    // Calls the movie's Release, not its Stop, which Update uses at the natural end.
    return movie ? movie->Release() : 0;
}

void game_MovieBackground::Release()
{
    Block& b = *m_block;
    // Comes first: once multi, handle and list are cleared, Movie has nothing left to find.
    // Playing again then takes a new Initialize.
    Stop();
    b.multi.reset();
    b.ownsTexture = 0;
    b.handle = -1;
    b.list = nullptr;
    b.loading.StopLetters();
    b.loading.SetActive(false);
}

bool game_MovieBackground::IsFailed() const { return m_block->failed != 0; }
int32_t game_MovieBackground::GetTextureHandle() const { return m_block->handle; }
int32_t game_MovieBackground::GetWaitCounter() const { return m_block->waitCounter; }
int32_t game_MovieBackground::GetFrameCounter() const { return m_block->frameCounter; }
float game_MovieBackground::GetWidth() const { return m_block->width; }
float game_MovieBackground::GetHeight() const { return m_block->height; }
game_LoadingAnimationUI& game_MovieBackground::GetLoadingAnimation() { return m_block->loading; }

} // namespace Scene::Common::UI
