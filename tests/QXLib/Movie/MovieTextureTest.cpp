// Movie textures on the recording device: the pattern clip (written by our own writer)
// played through the ffmpeg back end into the texture, the three-buffer hand-over, end
// and loop handling, the eight movie slots, failures, content-folder movies and the
// headless movie.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/QX_FrameDigest.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "content/ContentFolderWriter.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"
#include "platform/Utf.h"

#include <cstring>

namespace {

namespace gpu = plat::gpu;
using movietest::ColorNear;

// Plays movies against a hand-driven clock and checks what reaches the texture. Open loads a file
// into a movie slot and Play clears the texture and starts the graph, whose decode thread puts the
// frames that are due into three buffers; each Upload moves one full buffer into the texture.
// Because that thread runs on its own, a test advances time_, polls until the frame has arrived,
// and only then uploads and reads pixels. Backend, clock, content folder and key are process-wide
// settings, so SetUp and TearDown put them in a known state around each test.
class MovieTextureTest : public rendertest::RendererFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start(gpu::Backend::Recording));
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        plat::movie::SetDefaultTimeSource(&time_);
        clip_ = movietest::ClipBytes(folder_);
        path_ = folder_.File("clip.wmv");
        movietest::WriteBytes(path_, clip_);
        texture_ = std::make_unique<QXDX_CMovieTexture>();
    }
    void TearDown() override
    {
        // The texture goes first, while the clock its graph reads is still installed and before
        // the base class tears down the renderer fixture.
        texture_.reset();
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
        plat::movie::SetDefaultTimeSource(nullptr);
        // Some tests change these settings and none puts them back itself, so they are reset here
        // whichever test ran.
        plat::movie::SetHeadlessMovie(60, 32, 32, 30);
        QXDX_SetMovieTexturesPowerOfTwo(false);
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
        RendererFixture::TearDown();
    }

    // The texture's pixel as 0xAARRGGBB (bytes B, G, R, A in memory).
    uint32_t TexturePixel(int x, int y)
    {
        auto* texture = static_cast<gpu::Texture*>(texture_->GetD3DTexture());
        gpu::LockedRect rect;
        // The marker's top byte is 0xDE, not 0xFF, so TextureMismatch reports a missing or
        // unlockable texture as a mismatch instead of taking it for a picture.
        if (!texture || !texture->LockRect(0, rect, nullptr, 0))
            return 0xDEADBEEF;
        // Rows are stepped by the pitch the lock returns, which may be larger than width * 4.
        const uint8_t* p = static_cast<const uint8_t*>(rect.bits) + size_t(y) * rect.pitch + size_t(x) * 4;
        const uint32_t argb = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        texture->UnlockRect(0);
        return argb;
    }

    // The first quadrant of the texture that does not show the clip's frame (opaque, in the
    // frame's colour), described; empty when every quadrant shows it.
    std::string TextureMismatch(int frame)
    {
        movie_tools::ClipShape shape;
        for (int q = 0; q < 4; ++q) {
            int x = 0, y = 0;
            movie_tools::QuadrantCentre(shape, q, &x, &y);
            const uint32_t p = TexturePixel(x, y);
            // Alpha must be exactly 0xFF, while the colour only has to be near because the clip's
            // compression is lossy. A texture just cleared by Play has alpha 0 and so matches no
            // frame.
            if (p >> 24 != 0xFFu || !ColorNear(p & 0xFFFFFF, movie_tools::PatternColor(frame, q))) {
                std::ostringstream why;
                why << "frame " << frame << " quadrant " << q << std::hex << ": " << p;
                return why.str();
            }
        }
        return {};
    }
    bool TextureShows(int frame) { return TextureMismatch(frame).empty(); }
    void ExpectTextureShows(int frame) { EXPECT_EQ(TextureMismatch(frame), ""); }

    QXDX_CMovieRenderer* Current() { return texture_->GetCurrent(); }
    // State 1 means a buffer holds a frame not yet uploaded, 0 that it is free. The wait ends at
    // once if an older frame is still waiting, so a test that wants the next frame must first
    // upload those already there.
    bool WaitForFullBuffer()
    {
        return movietest::PollUntil([&] {
            QXDX_CMovieRenderer* m = Current();
            return m->GetBufferState(0) == 1 || m->GetBufferState(1) == 1 || m->GetBufferState(2) == 1;
        });
    }
    // The count includes frames dropped for want of a free buffer, and it carries on when a looped
    // movie starts over.
    bool WaitForDelivered(int64_t n)
    {
        return movietest::PollUntil([&] { return Current()->GetGraph()->GetDeliveredFrames() >= n; });
    }
    size_t UpdateCount() { return Recorder()->CallsOf(gpu::CallKind::UpdateTexture).size(); }

    test_support::TempDir folder_;
    std::vector<uint8_t> clip_;
    std::string path_;
    plat::movie::ManualTime time_;
    // Declared after time_, so it is also destroyed before the clock.
    std::unique_ptr<QXDX_CMovieTexture> texture_;
};

TEST_F(MovieTextureTest, TheFactoryMakesAMovieListOfTypeOne)
{
    QXDX_CMovieTextureFactory factory;
    int32_t handle = -1;
    ASSERT_EQ(TextureListManager::GetInstance()->AddItem(&factory, &handle), 1);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->IsMovie(), 1);
    EXPECT_EQ(list->GetListType(), QX_CTextureList::kTypeDynamic);
    EXPECT_NE(dynamic_cast<QX_CMovieTexture*>(list), nullptr);
}

TEST_F(MovieTextureTest, BindingTheListToAShaderBringsInTheNewestFrame)
{
    QXDX_CMovieTextureFactory factory;
    int32_t handle = -1;
    ASSERT_EQ(TextureListManager::GetInstance()->AddItem(&factory, &handle), 1);
    auto* movie = dynamic_cast<QXDX_CMovieTexture*>(TextureListManager::GetInstance()->GetTextureList(handle));
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(movie->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
    ASSERT_EQ(movie->Play(0), 1);
    // Polls this movie's own buffer, as WaitForFullBuffer looks at texture_, which is not opened
    // in this test.
    ASSERT_TRUE(movietest::PollUntil([&] { return movie->GetCurrent()->GetBufferState(0) == 1; }));
    auto* shader = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(5)));
    ASSERT_NE(shader, nullptr);
    Recorder()->ClearLog();
    EXPECT_EQ(shader->SetTexture(QX_SEM_DIFFUSETEXTURE, handle, 0, 0), 1);
    EXPECT_EQ(movie->GetCurrent()->GetBufferState(0), 0);   // uploaded by the binding
    const auto sets = Recorder()->CallsOf(gpu::CallKind::UpdateTexture);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].object, movie->GetD3DTexture());
    // The list belongs to the manager and TearDown resets only texture_, so the movie is released
    // here while time_ still exists.
    movie->Release();
}

TEST_F(MovieTextureTest, PlaysThePatternIntoTheTexture)
{
    char error[256] = {};
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, error), 1) << error;
    EXPECT_EQ(texture_->IsReady(), 1);
    EXPECT_EQ(texture_->IsStopped(), 1);
    EXPECT_EQ(texture_->GetWidth(), 64);
    EXPECT_EQ(texture_->GetHeight(), 48);
    EXPECT_EQ(texture_->GetBitDepth(), 32u);
    EXPECT_FLOAT_EQ(Current()->GetScaleU(), 1.0f);
    // Counted in units of 100 ns, so 1000000 is 0.1 s, or ten frames a second. The manual clock
    // counts microseconds, which is why Advance(100000) below brings exactly one more frame.
    EXPECT_EQ(Current()->GetAvgTimePerFrame(), 1000000);
    EXPECT_NEAR(Current()->GetDuration(), 1.0, 0.15);

    ASSERT_EQ(texture_->Play(0), 1);
    EXPECT_EQ(texture_->IsStopped(), 0);
    EXPECT_EQ(TexturePixel(0, 0), 0u);   // cleared by Play
    // Frame 0 is due at time zero, so it arrives without the clock being moved.
    ASSERT_TRUE(WaitForFullBuffer());
    EXPECT_EQ(texture_->HasNewFrame(), 1);
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    ExpectTextureShows(0);

    // Nothing new: the texture is left as it is.
    const size_t updates = UpdateCount();
    EXPECT_EQ(texture_->Upload(0, 0), 1);
    EXPECT_EQ(UpdateCount(), updates);

    time_.Advance(100000);
    ASSERT_TRUE(WaitForFullBuffer());
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    ExpectTextureShows(1);

    // Stopping does more than pause: the decode thread ends, the position returns to 0 and the
    // movie is no longer ready.
    EXPECT_EQ(texture_->Stop(), 1);
    EXPECT_EQ(texture_->IsReady(), 0);
    EXPECT_EQ(texture_->HasNewFrame(), 0);
    EXPECT_FALSE(Current()->GetGraph()->IsDecodeThreadRunning());
    EXPECT_DOUBLE_EQ(Current()->GetGraph()->GetCurrentPosition(), 0.0);
}

// The idle frames' digest of the list brings in a frame waiting (as the frame's first
// binding would) and names the picture then shown: the same words until the next frame.
TEST_F(MovieTextureTest, TheDigestBringsInAWaitingFrameAndNamesIt)
{
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
    ASSERT_EQ(texture_->Play(0), 1);
    // Each call starts a fresh digest, so two values are equal only if the list contributed the
    // same words. EXPECT is used because ASSERT can't return from a lambda that yields a value.
    auto digest = [&] {
        QX_FrameDigest d;
        EXPECT_TRUE(texture_->DigestImage(0, d));
        return d.Value();
    };
    ASSERT_TRUE(WaitForFullBuffer());
    // Taking the digest uploads the waiting frame as a side effect, so the checks that follow find
    // no frame left.
    const uint64_t first = digest();
    EXPECT_FALSE(Current()->HasFrameWaiting());
    const size_t updates = UpdateCount();
    EXPECT_EQ(texture_->Upload(0, 0), 1);   // the binding finds nothing more to bring in
    EXPECT_EQ(UpdateCount(), updates);
    EXPECT_EQ(digest(), first);
    // Read last: the read locks the texture, which counts as a change of its contents.
    ExpectTextureShows(0);

    time_.Advance(100000);
    ASSERT_TRUE(WaitForFullBuffer());
    const uint64_t second = digest();
    EXPECT_NE(second, first);
    EXPECT_EQ(digest(), second);
    ExpectTextureShows(1);
}

TEST_F(MovieTextureTest, WithThreeBuffersFullFurtherFramesAreDropped)
{
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
    ASSERT_EQ(texture_->Play(0), 1);
    time_.Advance(550000);   // frames 0 .. 5 are due
    // Nothing has been uploaded yet, so frames 0 to 2 fill the buffers and 3 to 5 are delivered
    // but dropped. The uploads below then show 0, 1 and 2, oldest first.
    ASSERT_TRUE(WaitForDelivered(6));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Current()->GetBufferState(i), 1);
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(texture_->Upload(0, 0), 1);
        ExpectTextureShows(frame);
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Current()->GetBufferState(i), 0);
    // An upload frees a buffer for the next frame due.
    time_.Advance(100000);
    // The clock stands at 650000 and frame 6 is due at 600000. It comes next because the dropped
    // frames 3 to 5 are not delivered again.
    ASSERT_TRUE(WaitForFullBuffer());
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    ExpectTextureShows(6);
}

TEST_F(MovieTextureTest, AtTheEndAnUnloopedMovieStopsAndALoopedOneStartsOver)
{
    for (int loop : {0, 1}) {
        SCOPED_TRACE(loop);
        // A new texture for each pass, but the clock runs on: the looped pass begins at 1200000.
        // Frames are timed from Play, so that movie still starts at its beginning.
        texture_ = std::make_unique<QXDX_CMovieTexture>();
        ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
        ASSERT_EQ(texture_->Play(loop), 1);
        EXPECT_EQ(texture_->CheckEnd(), 0);
        time_.Advance(1200000);
        ASSERT_TRUE(WaitForDelivered(10));
        // Ten delivered frames are not yet the end: the position must also have reached the
        // duration.
        ASSERT_TRUE(movietest::PollUntil([&] {
            plat::movie::Graph* g = Current()->GetGraph();
            return g->GetCurrentPosition() >= g->GetDuration();
        }));
        // Empties up to three buffers, so that no frame of the first run can be mistaken for the
        // first frame after the restart.
        for (int i = 0; i < 3; ++i)
            texture_->Upload(0, 0);
        if (!loop) {
            // The end is reported once. This call stops the movie, and the next one returns 0
            // again.
            EXPECT_EQ(texture_->CheckEnd(), 1);
            EXPECT_EQ(texture_->IsStopped(), 1);
            EXPECT_EQ(Current()->GetState(), QXDX_CMovieRenderer::kStateEnded);
            EXPECT_FALSE(Current()->GetGraph()->IsDecodeThreadRunning());
            EXPECT_EQ(texture_->CheckEnd(), 0);
        } else {
            // A restart is not reported as an end, so it shows only in the position, which has
            // fallen back. The eleventh delivery is then frame 0 of the second run.
            EXPECT_EQ(texture_->CheckEnd(), 0);
            EXPECT_EQ(texture_->IsStopped(), 0);
            EXPECT_LT(Current()->GetGraph()->GetCurrentPosition(), 0.5);
            ASSERT_TRUE(WaitForDelivered(11));
            ASSERT_TRUE(WaitForFullBuffer());
            ASSERT_EQ(texture_->Upload(0, 0), 1);
            ExpectTextureShows(0);
        }
    }
}

TEST_F(MovieTextureTest, ACutShortMovieEndsAfterItsLastGoodFrame)
{
    const std::string cut = folder_.File("cut.wmv");
    movietest::WriteBytes(cut, std::vector<uint8_t>(clip_.begin(), clip_.begin() + std::ptrdiff_t(clip_.size() / 2)));
    ASSERT_EQ(texture_->Open(cut.c_str(), 1.0f, 0.0f, nullptr), 1);
    ASSERT_EQ(texture_->Play(0), 1);
    time_.Advance(3000000);
    // Uploading inside the poll keeps freeing buffers while the remaining frames arrive. The clock
    // is already past the full clip's one second, so whatever can still be decoded is due.
    ASSERT_TRUE(movietest::PollUntil([&] {
        texture_->Upload(0, 0);
        return texture_->CheckEnd() == 1;
    }));
    EXPECT_EQ(texture_->IsStopped(), 1);
    EXPECT_LT(Current()->GetGraph()->GetDeliveredFrames(), 10);
}

TEST_F(MovieTextureTest, ReopeningReusesTheMovieAndTheNinthTakesTheFirstSlot)
{
    // The backend is chosen at Open, not when the texture is made: texture_ already exists here,
    // yet the one-byte files below open as headless movies.
    plat::movie::SetDefaultBackend(plat::movie::Backend::Headless);
    std::vector<std::string> files;
    for (int i = 0; i < 9; ++i) {
        files.push_back(folder_.File("m" + std::to_string(i) + ".bin"));
        movietest::WriteBytes(files.back(), {uint8_t(i)});
    }
    ASSERT_EQ(texture_->Open(files[0].c_str(), 1.0f, 0.0f, nullptr), 1);
    plat::movie::Graph* first = texture_->GetRenderer(0)->GetGraph();
    // Opening the same path again finds the loaded movie, so the graph stays the same and the load
    // counter remains 1.
    ASSERT_EQ(texture_->Open(files[0].c_str(), 1.0f, 0.0f, nullptr), 1);
    EXPECT_EQ(texture_->GetRenderer(0)->GetGraph(), first);
    EXPECT_EQ(texture_->GetLoadCounter(), 1);
    // Files 1 to 7 take slots 1 to 7. File 8 finds all eight in use and replaces file 0 in slot 0,
    // so the loaded count stays 8 while the load counter goes to 9.
    for (int i = 1; i < 9; ++i)
        ASSERT_EQ(texture_->Open(files[size_t(i)].c_str(), 1.0f, 0.0f, nullptr), 1);
    EXPECT_EQ(texture_->GetLoadedCount(), 8);
    EXPECT_EQ(texture_->GetLoadCounter(), 9);
    EXPECT_EQ(Current(), texture_->GetRenderer(0));
    EXPECT_EQ(Current()->GetPath(), plat::utf::ToUtf16(files[8]));
    // The first file is no longer loaded; the second still is, in slot 1.
    ASSERT_EQ(texture_->Open(files[1].c_str(), 1.0f, 0.0f, nullptr), 1);
    // Only the current movie changes. The file was still loaded, so the counter stays at 9.
    EXPECT_EQ(Current(), texture_->GetRenderer(1));
    EXPECT_EQ(texture_->GetLoadCounter(), 9);
}

TEST_F(MovieTextureTest, FailuresGiveTheirTextAndTheTextureStaysUsable)
{
    const std::string garbage = folder_.File("garbage.wmv");
    movietest::WriteBytes(garbage, std::vector<uint8_t>(3000, 0x5A));
    struct Case {
        std::string file;
        const char* text;
    };
    const Case cases[] = {
        {folder_.File("missing.wmv"), "Error! Could not add source filter to graph!"},
        {garbage, "Error! FileFormat!"},
        {garbage, "Error! FileFormat!"},   // a failed file is tried again, never answered from a slot
        {"data/movie/missing.wmv", "Error! Could not add source filter to graph!"},
    };
    for (const Case& c : cases) {
        char error[256];
        // Filled with a non-zero byte so that the loop below can tell that Open clears the whole
        // rest of the text, not just one terminator. A caller that passes an error buffer must
        // therefore provide all 256 bytes; nullptr is accepted too.
        std::memset(error, 0x7F, sizeof error);
        EXPECT_EQ(texture_->Open(c.file.c_str(), 1.0f, 0.0f, error), 0) << c.file;
        EXPECT_STREQ(error, c.text);
        for (size_t i = std::strlen(c.text); i < sizeof error; ++i)
            ASSERT_EQ(error[i], 0) << i;
        EXPECT_EQ(texture_->IsReady(), 0);
        EXPECT_EQ(texture_->Play(0), 0);
    }
    char error[256] = {};
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, error), 1) << error;
    ASSERT_EQ(texture_->Play(0), 1);
    ASSERT_TRUE(WaitForFullBuffer());
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    ExpectTextureShows(0);
}

TEST_F(MovieTextureTest, MoviesInTheContentFolderAreReadDescrambled)
{
    // 37 is odd, so the values 11, 48, 85 and so on don't repeat within 256 positions, and a key
    // stream read at the wrong offset would not match by chance of equal bytes.
    QX_ScrambleKey::Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 37 + 11);
    const QX_ScrambleKey key(bytes);
    const std::string content = folder_.File("content");
    std::string error;
    ASSERT_TRUE(content_tools::WriteStoredFile(content, "data/movie/Op.wmv", clip_, key, &error)) << error;
    SetContentFolder(content);
    SetScrambleKey(key);
    // The file is stored once and found under two names: its plain path, and the asset name
    // derived from the path in lower case.
    for (const std::string& name : {std::string("data/movie/Op.wmv"), AssetNameOf("data/movie/op.wmv")}) {
        SCOPED_TRACE(name);
        texture_ = std::make_unique<QXDX_CMovieTexture>();
        char text[256] = {};
        ASSERT_EQ(texture_->Open(name.c_str(), 1.0f, 0.0f, text), 1) << text;
        ASSERT_EQ(texture_->Play(0), 1);
        ASSERT_TRUE(WaitForFullBuffer());
        ASSERT_EQ(texture_->Upload(0, 0), 1);
        ExpectTextureShows(0);
        // Seeking reads the file from the middle: the key stream follows the offset. The
        // buffers may still hold frames from before the seek, and the decoder may already
        // have delivered the target's frame behind them: every frame is taken in turn until
        // the target's shows (its frame and the last come after the seek, and 8 only once).
        ASSERT_EQ(texture_->Seek(0.8), 1);
        // At ten frames a second, 0.8 s is frame 8. Upload's result is ignored because a call that
        // finds no new frame is harmless here.
        EXPECT_TRUE(movietest::PollUntil([&] {
            texture_->Upload(0, 0);
            return TextureShows(8);
        })) << "the frame after the seek never showed";
    }
}

TEST_F(MovieTextureTest, TexturesAreSizedToPowersOfTwoWhenTheDeviceNeedsThem)
{
    struct Case {
        int32_t width, height;
        int32_t texWidth, texHeight;
    };
    plat::movie::SetDefaultBackend(plat::movie::Backend::Headless);
    QXDX_SetMovieTexturesPowerOfTwo(true);
    // Each side is rounded up on its own, with 2 as the smallest result for 1. For 100 by 3 the
    // texture is 128 by 4, and the scales 100/128 = 0.78125 and 3/4 tell which part of it the
    // picture covers.
    for (const Case& c : {Case{1, 1, 2, 2}, Case{64, 48, 64, 64}, Case{100, 3, 128, 4}}) {
        plat::movie::SetHeadlessMovie(2, c.width, c.height, 10);
        texture_ = std::make_unique<QXDX_CMovieTexture>();
        ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
        EXPECT_EQ(texture_->GetWidth(), c.texWidth);
        EXPECT_EQ(texture_->GetHeight(), c.texHeight);
        EXPECT_FLOAT_EQ(Current()->GetScaleU(), float(c.width) / float(c.texWidth));
        EXPECT_FLOAT_EQ(Current()->GetScaleV(), float(c.height) / float(c.texHeight));
    }
}

TEST_F(MovieTextureTest, ALargerSecondMovieGetsLargerBuffers)
{
    plat::movie::SetDefaultBackend(plat::movie::Backend::Headless);
    const std::string other = folder_.File("other.bin");
    movietest::WriteBytes(other, {1});
    plat::movie::SetHeadlessMovie(2, 8, 8, 10);
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
    plat::movie::SetHeadlessMovie(2, 32, 16, 10);
    ASSERT_EQ(texture_->Open(other.c_str(), 1.0f, 0.0f, nullptr), 1);
    EXPECT_EQ(texture_->GetWidth(), 32);
    EXPECT_EQ(texture_->GetHeight(), 16);
    // The buffers grow from 8 * 8 * 4 = 256 bytes to 2048 when the larger movie opens.
    EXPECT_EQ(texture_->GetResource().GetBufferSize(), size_t(32 * 16 * 4));
    ASSERT_EQ(texture_->Play(0), 1);
    ASSERT_TRUE(WaitForFullBuffer());
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    // The last pixel lies outside the first movie's 8 by 8 area, so it is opaque only if the
    // larger frame was copied to its end.
    EXPECT_EQ(TexturePixel(31, 15), 0xFF000000u);
}

TEST_F(MovieTextureTest, TheHeadlessMovieShowsBlackFramesAndEnds)
{
    plat::movie::SetDefaultBackend(plat::movie::Backend::Headless);
    plat::movie::SetHeadlessMovie(3, 16, 16, 10);
    ASSERT_EQ(texture_->Open(path_.c_str(), 1.0f, 0.0f, nullptr), 1);
    ASSERT_EQ(texture_->Play(0), 1);
    ASSERT_TRUE(WaitForFullBuffer());
    ASSERT_EQ(texture_->Upload(0, 0), 1);
    EXPECT_EQ(TexturePixel(5, 5), 0xFF000000u);
    time_.Advance(400000);
    ASSERT_TRUE(movietest::PollUntil([&] {
        texture_->Upload(0, 0);
        return texture_->CheckEnd() == 1;
    }));
    // Release also gives up the device texture and empties the movie slots, which Stop alone is
    // not shown to do.
    EXPECT_EQ(texture_->Release(), 1);
    EXPECT_EQ(texture_->GetD3DTexture(), nullptr);
    EXPECT_EQ(texture_->GetLoadedCount(), 0);
    EXPECT_EQ(texture_->IsStopped(), 1);
}

TEST(MovieAudioLevelTest, VolumeAndBalanceInHundredthsOfADecibel)
{
    struct Case {
        float volume;
        int32_t level;
    };
    // The result is clamped at both ends: 1.0 and above give 0, and 0.005 is already at the floor
    // of -10000 while 0.01 is not. In between the curve is steeper than 2000 * log10(volume),
    // which would be about -602 at 0.5.
    for (const Case& c : {Case{0.0f, -10000}, Case{0.005f, -10000}, Case{0.5f, -1261}, Case{1.0f, 0},
                          Case{2.0f, 0}, Case{0.01f, -7229}})
        EXPECT_EQ(QXDX_MovieAudioVolume(c.volume), c.level) << c.volume;
    struct Pan {
        float balance;
        int32_t level;
    };
    // The tested points lie on a straight line, balance * 10000, with the sign giving the side.
    for (const Pan& p : {Pan{-1.0f, -10000}, Pan{0.0f, 0}, Pan{0.5f, 5000}, Pan{1.0f, 10000}})
        EXPECT_EQ(QXDX_MovieAudioBalance(p.balance), p.level) << p.balance;
}

} // namespace
