// The movie graph on the pattern clip written by our own writer (ffmpeg back end), the
// headless back end, and the sound's way into the mix.
#include <gtest/gtest.h>

#include "platform/Audio.h"
#include "platform/AudioPcm.h"
#include "platform/Movie.h"
#include "platform/MovieBackend.h"
#include "platform/MovieTestSupport.h"
#include "xactwriter/XactWriter.h"

#include <cmath>
#include <map>

namespace {

using namespace plat::movie;
using movietest::ColorNear;
using movietest::FrameOfColor;

// A renderer that keeps, for every frame, the colour at the centre of each quadrant.
class RecordingRenderer : public VideoRenderer {
public:
    Result CheckMediaType(const MediaType* type) override
    {
        if (!type)
            return kErrPointer;
        // Lets a test make the format negotiation fail without needing a clip in an unsupported
        // format.
        return refuse ? kErrTypeNotAccepted : kOk;
    }
    Result SetMediaType(const MediaType& type) override
    {
        accepted = type;
        return kOk;
    }
    Result DoRenderSample(const Sample& sample) override
    {
        Frame f;
        f.time = sample.startTime;
        for (int q = 0; q < 4; ++q) {
            int x = 0, y = 0;
            movie_tools::QuadrantCentre(shape, q, &x, &y);
            // A centre outside the sample is not read; its colour stays 0, which is black.
            if (x < sample.width && y < sample.height) {
                const uint8_t* p = sample.data + size_t(y) * sample.pitch + size_t(x) * 3;
                // Pixels are three bytes in blue, green, red order and are packed as 0xRRGGBB, the
                // layout PatternColor is compared in. Bytes 10 20 30 (hex) become 0x302010.
                f.centre[q] = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            }
        }
        f.pitch = sample.pitch;
        {
            // The inner block releases the mutex before Notify, which locks the same non-recursive
            // mutex; calling it with the lock held would deadlock.
            std::lock_guard<std::mutex> hold(waiter.Mutex());
            frames.push_back(f);
        }
        waiter.Notify();
        return kOk;
    }

    struct Frame {
        int64_t time = 0;
        uint32_t centre[4] = {};
        int32_t pitch = 0;
    };
    size_t Count()
    {
        std::lock_guard<std::mutex> hold(waiter.Mutex());
        return frames.size();
    }
    // Returns a copy, because the decode thread may push another frame and reallocate the vector
    // once the lock is released. An index past the end throws from at().
    Frame At(size_t i)
    {
        std::lock_guard<std::mutex> hold(waiter.Mutex());
        return frames.at(i);
    }
    bool WaitForCount(size_t n)
    {
        // The waiter evaluates this condition with its mutex already held, so it reads the vector
        // directly. Calling Count() here would lock the mutex a second time.
        return waiter.WaitFor([&] { return frames.size() >= n; });
    }

    // Decides which pixels are sampled as quadrant centres, so a test whose frames are not of the
    // default clip size must set it before running the graph.
    movie_tools::ClipShape shape;
    bool refuse = false;
    MediaType accepted;
    movietest::Waiter waiter;
    std::vector<Frame> frames;   // guarded by the waiter's mutex
};

// Fixture that writes the pattern clip to a temporary folder and prepares options for the ffmpeg
// back end on a hand-moved clock. The options point at a member, so graphs must not outlive the
// fixture; the tests keep them as locals.
class MovieGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clip_ = movietest::ClipBytes(folder_);
        path_ = folder_.File("clip.wmv");
        movietest::WriteBytes(path_, clip_);
        options_.backend = Backend::Ffmpeg;
        options_.time = &time_;
    }

    // Builds a graph that is ready to Run. It uses EXPECT because ASSERT cannot be used in a
    // function that returns a value. The graph delivers to the renderer from its decode thread, so
    // callers declare the renderer first, which makes it be destroyed last.
    std::unique_ptr<Graph> Rendered(const std::string& path, RecordingRenderer& renderer)
    {
        auto graph = CreateGraph(options_);
        EXPECT_EQ(graph->AddSourceFilter(OpenFileReader(path)), kOk);
        EXPECT_EQ(graph->RenderFile(&renderer), kOk);
        return graph;
    }

    void ExpectFrame(const RecordingRenderer::Frame& f, int frame)
    {
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(ColorNear(f.centre[q], movie_tools::PatternColor(frame, q)))
                << "frame " << frame << " quadrant " << q << std::hex << ": " << f.centre[q] << " expected "
                << movie_tools::PatternColor(frame, q);
    }

    test_support::TempDir folder_;
    std::vector<uint8_t> clip_;
    std::string path_;
    ManualTime time_;
    GraphOptions options_;
};

TEST_F(MovieGraphTest, PlaysEveryFrameOfThePatternInTimeThenEnds)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    EXPECT_EQ(renderer.accepted.width, 64);
    EXPECT_EQ(renderer.accepted.height, 48);
    // Media times count 100 ns units, so 1000000 is 0.1 s a frame, or ten frames in the one-second
    // clip.
    EXPECT_EQ(renderer.accepted.avgTimePerFrame, 1000000);
    EXPECT_NEAR(graph->GetDuration(), 1.0, 0.15);
    EXPECT_FALSE(graph->HasAudio());   // no engine was given

    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(1));
    for (int frame = 1; frame < 10; ++frame) {
        // Frames wait for their time: the clock has not moved yet.
        EXPECT_EQ(renderer.Count(), size_t(frame));
        // The manual clock counts microseconds, unlike media times: 100000 is one frame interval
        // and makes exactly one more frame due.
        time_.Advance(100000);
        ASSERT_TRUE(renderer.WaitForCount(size_t(frame) + 1)) << "frame " << frame;
    }
    ASSERT_EQ(renderer.Count(), 10u);
    for (int frame = 0; frame < 10; ++frame) {
        const auto f = renderer.At(size_t(frame));
        ExpectFrame(f, frame);
        EXPECT_EQ(f.pitch, 64 * 3);
        // Dividing by 1e7 turns 100 ns units into seconds; frame 3 should start at 3000000, or 0.3
        // s.
        EXPECT_NEAR(double(f.time) / 1e7, frame * 0.1, 0.01);
    }
    // The last frame was due at 0.9 s, so this takes the clock to 1.1 s, past the end. The
    // position is polled because no renderer notification announces the end.
    time_.Advance(200000);
    ASSERT_TRUE(movietest::PollUntil([&] { return graph->GetCurrentPosition() >= graph->GetDuration(); }));
    EXPECT_EQ(graph->Stop(), kOk);
    EXPECT_FALSE(graph->IsDecodeThreadRunning());
}

TEST_F(MovieGraphTest, StopJoinsTheDecodeThreadAndRunStartsAgainFromThePosition)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(1));
    EXPECT_TRUE(graph->IsDecodeThreadRunning());
    EXPECT_EQ(graph->Stop(), kOk);
    EXPECT_FALSE(graph->IsDecodeThreadRunning());
    // Read after Stop has joined the thread, so no late frame can slip in between this count and
    // the checks below.
    const size_t stopped = renderer.Count();
    time_.Advance(500000);   // nothing runs to deliver more
    EXPECT_EQ(renderer.Count(), stopped);
    EXPECT_EQ(graph->GetDeliveredFrames(), int64_t(stopped));

    ASSERT_EQ(graph->PutCurrentPosition(0.5), kOk);
    EXPECT_DOUBLE_EQ(graph->GetCurrentPosition(), 0.5);
    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(stopped + 1));
    // At 0.1 s a frame, 0.5 s is pattern frame 5. The renderer keeps its earlier frames, so the
    // first one after the restart sits at index `stopped`.
    ExpectFrame(renderer.At(stopped), 5);
    // Dropping the graph while it plays joins its thread too.
    graph.reset();
}

TEST_F(MovieGraphTest, PauseHoldsTheClockAndSeekSkipsAhead)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(1));
    ASSERT_EQ(graph->Pause(), kOk);
    time_.Advance(300000);
    EXPECT_DOUBLE_EQ(graph->GetCurrentPosition(), 0.0);
    EXPECT_EQ(renderer.Count(), 1u);

    ASSERT_EQ(graph->Run(), kOk);
    // The 0.3 s that passed during the pause must not be added on resuming; otherwise the position
    // would jump to 0.3 and frames 1 to 3 would become due.
    EXPECT_NEAR(graph->GetCurrentPosition(), 0.0, 1e-9);
    // Seeking a running graph shows the target frame without any clock movement. Frames 1 to 6 are
    // skipped, so the second recorded frame is pattern frame 7.
    ASSERT_EQ(graph->PutCurrentPosition(0.7), kOk);
    ASSERT_TRUE(renderer.WaitForCount(2));
    ExpectFrame(renderer.At(1), 7);
    time_.Advance(100000);
    ASSERT_TRUE(renderer.WaitForCount(3));
    ExpectFrame(renderer.At(2), 8);
}

TEST_F(MovieGraphTest, RewindAtTheEndPlaysTheMovieAgain)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_EQ(graph->Run(), kOk);
    // One jump past the end makes all ten frames due at once. They must still all be delivered,
    // not dropped for being late.
    time_.Advance(1200000);
    ASSERT_TRUE(renderer.WaitForCount(10));
    ASSERT_TRUE(movietest::PollUntil([&] { return graph->GetCurrentPosition() >= graph->GetDuration(); }));
    const size_t first = renderer.Count();
    EXPECT_EQ(first, 10u);
    // The graph was not stopped at the end, so the seek alone restarts delivery, with no second
    // Run.
    ASSERT_EQ(graph->PutCurrentPosition(0.0), kOk);
    EXPECT_LT(graph->GetCurrentPosition(), graph->GetDuration());
    ASSERT_TRUE(renderer.WaitForCount(first + 1));
    ExpectFrame(renderer.At(first), 0);
}

// On the frame clock each advance returns with every frame whose time has come handed
// over, the first already by Run (and by a seek), and the end is seen on the advance that
// reaches it: no polling, whatever the decode thread's pace.
TEST_F(MovieGraphTest, OnTheFrameClockEachAdvanceReturnsWithTheFramesDueShown)
{
    SetFrameClock(true);
    // The frame clock setting is global, so a destructor switches it off again even when a failed
    // ASSERT leaves the test early.
    struct ClockOff {
        ~ClockOff() { SetFrameClock(false); }
    } off;
    // Without a time source of its own the graph follows the frame clock. The options are read by
    // CreateGraph, so this must come before Rendered.
    options_.time = nullptr;
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_EQ(graph->Run(), kOk);
    EXPECT_EQ(renderer.Count(), 1u) << "Run hands over the first frame";
    // Ten 100 ms frames, advanced a 60th of a second at a time.
    for (int advance = 1; advance <= 66; ++advance) {
        AdvanceFrameClock(16667);
        // Frame 0 is due at once, hence the + 1, and min stops the count at the clip's ten frames.
        // Advance 5 reaches 83335 us, so one frame is due; advance 6 reaches 100002 us, so two
        // are. The tenth comes at advance 54, with 900018 us.
        const size_t due = std::min<size_t>(10, size_t(advance * 16667 / 100000) + 1);
        ASSERT_EQ(renderer.Count(), due) << "advance " << advance;
    }
    EXPECT_EQ(graph->GetCurrentPosition(), graph->GetDuration()) << "the end was seen on the advance that reached it";
    for (int frame = 0; frame < 10; ++frame)
        ExpectFrame(renderer.At(size_t(frame)), frame);
    // Back to the start: its frame shows before the seek returns.
    ASSERT_EQ(graph->PutCurrentPosition(0.0), kOk);
    ASSERT_EQ(graph->Run(), kOk);
    // Ten frames from the first pass and one from the seek: the Run after the seek must not hand
    // over the same frame again.
    EXPECT_EQ(renderer.Count(), 11u);
    ExpectFrame(renderer.At(10), 0);
    EXPECT_EQ(graph->Stop(), kOk);
    // A graph made with a time source of its own keeps it.
    options_.time = &time_;
    RecordingRenderer other;
    auto own = Rendered(path_, other);
    ASSERT_EQ(own->Run(), kOk);
    ASSERT_TRUE(other.WaitForCount(1));
    AdvanceFrameClock(500000);
    EXPECT_EQ(other.Count(), 1u);
    own->Stop();
}

TEST_F(MovieGraphTest, ACutShortFileEndsAtItsLastGoodFrame)
{
    // Keeps the first 60 percent of the bytes, so the header is intact but later frames are
    // missing.
    std::vector<uint8_t> cut(clip_.begin(), clip_.begin() + std::ptrdiff_t(clip_.size() * 6 / 10));
    const std::string path = folder_.File("cut.wmv");
    movietest::WriteBytes(path, cut);
    RecordingRenderer renderer;
    auto graph = Rendered(path, renderer);
    ASSERT_EQ(graph->Run(), kOk);
    time_.Advance(2000000);
    // The header promises a second; the position still reaches the duration, so the
    // caller's end-of-movie check sees the end.
    ASSERT_TRUE(movietest::PollUntil([&] { return graph->GetCurrentPosition() >= graph->GetDuration(); }));
    const size_t n = renderer.Count();
    EXPECT_GE(n, 1u);
    EXPECT_LT(n, 10u);
    // However many frames survive the cut, they must be the clip's first ones, in order and
    // undamaged, so the index doubles as the pattern frame number.
    for (size_t i = 0; i < n; ++i)
        ExpectFrame(renderer.At(i), int(i));
}

TEST_F(MovieGraphTest, WhatIsNotAMovieIsRefusedWithoutHarm)
{
    const std::string garbage = folder_.File("garbage.wmv");
    std::vector<uint8_t> bytes(5000);
    // A fixed formula gives the same junk on every run: the first bytes are 7, 138 and 13, the
    // last being 269 wrapped to eight bits.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 131 + 7);
    movietest::WriteBytes(garbage, bytes);
    const std::string empty = folder_.File("empty.wmv");
    movietest::WriteBytes(empty, {});
    const std::string header = folder_.File("header.wmv");
    movietest::WriteBytes(header, std::vector<uint8_t>(clip_.begin(), clip_.begin() + 40));

    for (const std::string& path : {garbage, empty, header}) {
        RecordingRenderer renderer;
        auto graph = CreateGraph(options_);
        // Adding a source succeeds for a file that opens, whatever it holds; the contents are
        // judged by RenderFile. Only the missing file at the end fails at this step.
        ASSERT_EQ(graph->AddSourceFilter(OpenFileReader(path)), kOk) << path;
        EXPECT_EQ(graph->RenderFile(&renderer), kErrCannotRender) << path;
        EXPECT_EQ(graph->Run(), kErrWrongState);
        EXPECT_EQ(renderer.Count(), 0u);
    }
    auto graph = CreateGraph(options_);
    EXPECT_EQ(graph->AddSourceFilter(OpenFileReader(folder_.File("missing.wmv"))), kErrNotFound);
}

TEST_F(MovieGraphTest, AMissingMovieLibraryTurnsMoviesOffWithOneMessage)
{
    struct Restore {
        ~Restore() { plat::movie::detail::SetMovieLibrariesForTests({}); }
    } restore;
    const std::vector<std::string> real = plat::movie::detail::MovieLibrarySonames();
    ASSERT_EQ(real.size(), 5u);
    for (size_t missing = 0; missing < real.size(); ++missing) {
        std::vector<std::string> names = real;
        // Replaces one name at a time with a library that does not exist, which proves that each
        // of the five is required and that the message names the absent one.
        names[missing] = "libferrolune-absent-" + std::to_string(missing) + ".so.0";
        plat::movie::detail::SetMovieLibrariesForTests(names);
        ::testing::internal::CaptureStderr();
        for (int attempt = 0; attempt < 2; ++attempt) {
            RecordingRenderer renderer;
            auto graph = CreateGraph(options_);
            ASSERT_EQ(graph->AddSourceFilter(OpenFileReader(path_)), kOk);
            EXPECT_EQ(graph->RenderFile(&renderer), kErrCannotRender) << names[missing];
            EXPECT_EQ(graph->Run(), kErrWrongState);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("movies are off"), std::string::npos) << said;
        EXPECT_NE(said.find(names[missing]), std::string::npos) << said;
        // The first newline must be the last character, which means exactly one line came from two
        // attempts. Empty output would also satisfy this, since both sides would be npos, but the
        // checks above rule that out.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line for both movies: " << said;
    }
    // With the libraries back, movies play again.
    plat::movie::detail::SetMovieLibrariesForTests({});
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    EXPECT_EQ(graph->Run(), kOk);
}

TEST_F(MovieGraphTest, ARefusedMediaTypeFailsTheRender)
{
    RecordingRenderer renderer;
    renderer.refuse = true;
    auto graph = CreateGraph(options_);
    ASSERT_EQ(graph->AddSourceFilter(OpenFileReader(path_)), kOk);
    // The clip itself is good, so this shows that RenderFile passes on the renderer's own refusal
    // code instead of a general kErrCannotRender.
    EXPECT_EQ(graph->RenderFile(&renderer), kErrTypeNotAccepted);
}

TEST(MovieHeadlessTest, PlaysBlackFramesAndEnds)
{
    test_support::TempDir folder;
    const std::string path = folder.File("any.bin");
    movietest::WriteBytes(path, {1, 2, 3});
    // Five frames of 8 by 4 pixels at 10 a second, which gives the 0.5 s duration and, at three
    // bytes a pixel, the pitch of 24 checked below. The three bytes in the file play no part in
    // it.
    SetHeadlessMovie(5, 8, 4, 10);
    ManualTime time;
    GraphOptions options;
    options.backend = Backend::Headless;
    options.time = &time;
    RecordingRenderer renderer;
    renderer.shape.width = 8;
    renderer.shape.height = 4;
    auto graph = CreateGraph(options);
    ASSERT_EQ(graph->AddSourceFilter(OpenFileReader(path)), kOk);
    ASSERT_EQ(graph->RenderFile(&renderer), kOk);
    EXPECT_EQ(renderer.accepted.width, 8);
    EXPECT_EQ(renderer.accepted.height, 4);
    EXPECT_DOUBLE_EQ(graph->GetDuration(), 0.5);
    ASSERT_EQ(graph->Run(), kOk);
    time.Advance(600000);
    ASSERT_TRUE(renderer.WaitForCount(5));
    ASSERT_TRUE(movietest::PollUntil([&] { return graph->GetCurrentPosition() >= 0.5; }));
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(renderer.At(i).centre[0], 0u);
        EXPECT_EQ(renderer.At(i).pitch, 24);
    }
    EXPECT_EQ(renderer.Count(), 5u);
    // The headless movie's shape is global and outlives this test, so the five-frame setting is
    // replaced before leaving.
    SetHeadlessMovie(60, 32, 32, 30);
}

// An unpaced headless run may leave a movie a few frames after starting it: the first frame
// is already with the renderer when Run returns, however late the decode thread runs.
TEST(MovieHeadlessTest, RunReturnsWithTheFirstFrameHandedOver)
{
    test_support::TempDir folder;
    const std::string path = folder.File("any.bin");
    movietest::WriteBytes(path, {1, 2, 3});
    SetHeadlessMovie(5, 8, 4, 10);
    ManualTime time;
    GraphOptions options;
    options.backend = Backend::Headless;
    options.time = &time;
    RecordingRenderer renderer;
    renderer.shape.width = 8;
    renderer.shape.height = 4;
    auto graph = CreateGraph(options);
    ASSERT_EQ(graph->AddSourceFilter(OpenFileReader(path)), kOk);
    ASSERT_EQ(graph->RenderFile(&renderer), kOk);
    ASSERT_EQ(graph->Run(), kOk);
    // The manual clock has not moved and nothing here waits, so the count holds only if Run itself
    // waited for the first delivery.
    EXPECT_EQ(graph->GetDeliveredFrames(), 1);
    EXPECT_EQ(renderer.Count(), 1u);
    // Paused and run again, it goes on from where it was without waiting for a frame the
    // clock has not reached.
    ASSERT_EQ(graph->Pause(), kOk);
    ASSERT_EQ(graph->Run(), kOk);
    EXPECT_EQ(graph->GetDeliveredFrames(), 1);
    SetHeadlessMovie(60, 32, 32, 30);
}

// The sound track goes into the engine's mix, and the pictures follow the sound played.
class MovieSoundTest : public MovieGraphTest {
protected:
    void SetUp() override
    {
        // Must run first: it writes the clip and fills the options that the audio engine is added
        // to below.
        MovieGraphTest::SetUp();
        std::string error;
        ASSERT_TRUE(xact_tools::WriteSimpleBankSet("se", {"click"}, {xact_tools::MakeToneWave(8000, 800)}, &banks_,
                                                   &error))
            << error;
        engine_ = plat::audio::CreateEngine(plat::audio::Backend::Headless);
        plat::audio::RuntimeParameters params;
        params.globalSettings = banks_.settings.bytes.data();
        params.globalSettingsSize = uint32_t(banks_.settings.bytes.size());
        ASSERT_EQ(engine_->Initialize(params), plat::audio::kOk);
        control_ = plat::audio::GetHeadlessControl(engine_.get());
        options_.audio = engine_.get();
    }

    // Declared before the engine, so it is destroyed after it; the engine's start parameters point
    // into these bytes.
    xact_tools::BankSet banks_;
    std::unique_ptr<plat::audio::Engine> engine_;
    plat::audio::HeadlessControl* control_ = nullptr;
};

TEST_F(MovieSoundTest, SoundReachesTheMixAndPacesThePictures)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_TRUE(graph->HasAudio());
    EXPECT_EQ(graph->PutVolume(-1261), kOk);
    EXPECT_EQ(graph->PutBalance(-10000), kOk);
    // A reference, not a copy, so calls logged later, such as the pause at the end, show up in it
    // too.
    const auto& calls = control_->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CreatePcm 2 44100"), calls.end());
    // Volume is in hundredths of a decibel: -1261 is -12.61 dB, and 10^(-12.61/20) is 0.234153. A
    // balance of -10000 is fully left, which leaves the right channel at 0.
    EXPECT_EQ(calls.back(), "PcmVolume 0.234153 0");

    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(1));
    // The time source moving does not move a movie that has sound; the mix playing does.
    time_.Advance(500000);
    EXPECT_EQ(renderer.Count(), 1u);
    ASSERT_TRUE(movietest::PollUntil([&] {
        // Small steps of 1 ms give the decode thread a chance to queue sound between them, since
        // the mix can play only what has been submitted.
        control_->Advance(1000);
        return renderer.Count() >= 2;
    }));
    ExpectFrame(renderer.At(1), 1);
    // The second frame is due at 0.1 s; the bound allows 1 ms less.
    EXPECT_GE(graph->GetCurrentPosition(), 0.099);
    graph->Stop();
    EXPECT_EQ(calls.back(), "PcmPause");
}

TEST_F(MovieSoundTest, AnEngineShutDownLeavesTheMovieSilentNotBroken)
{
    RecordingRenderer renderer;
    auto graph = Rendered(path_, renderer);
    ASSERT_TRUE(graph->HasAudio());
    ASSERT_EQ(graph->Run(), kOk);
    ASSERT_TRUE(renderer.WaitForCount(1));
    engine_->ShutDown();
    // The clock carries on from the time source once the sound has gone.
    ASSERT_TRUE(movietest::PollUntil([&] {
        // Four frames need the clock to reach 0.3 s, which now has to come from the time source
        // because the engine plays nothing more.
        time_.Advance(1000);
        return renderer.Count() >= 4;
    }));
    EXPECT_EQ(graph->Stop(), kOk);
}

TEST(AudioPcmTest, HeadlessStreamPlaysQueuedFramesOnSimulatedTime)
{
    xact_tools::BankSet banks;
    std::string error;
    ASSERT_TRUE(xact_tools::WriteSimpleBankSet("se", {"click"}, {xact_tools::MakeToneWave(8000, 800)}, &banks, &error));
    auto engine = plat::audio::CreateEngine(plat::audio::Backend::Headless);
    EXPECT_EQ(plat::audio::CreatePcmStream(engine.get(), 2, 48000), nullptr);   // not initialized
    plat::audio::RuntimeParameters params;
    params.globalSettings = banks.settings.bytes.data();
    params.globalSettingsSize = uint32_t(banks.settings.bytes.size());
    ASSERT_EQ(engine->Initialize(params), plat::audio::kOk);
    EXPECT_EQ(plat::audio::CreatePcmStream(engine.get(), 3, 48000), nullptr);
    EXPECT_EQ(plat::audio::CreatePcmStream(nullptr, 2, 48000), nullptr);
    // At 8000 frames a second the numbers come out whole: 50000 us is 400 frames, half of the 800
    // submitted below.
    auto pcm = plat::audio::CreatePcmStream(engine.get(), 2, 1000 * 8);
    ASSERT_NE(pcm, nullptr);
    auto* control = plat::audio::GetHeadlessControl(engine.get());
    std::vector<int16_t> samples(2 * 800);
    ASSERT_TRUE(pcm->Submit(samples.data(), 800));
    control->Advance(50000);   // paused: nothing plays
    EXPECT_EQ(pcm->PlayedFrames(), 0u);
    pcm->Start();
    control->Advance(50000);
    EXPECT_EQ(pcm->PlayedFrames(), 400u);
    EXPECT_EQ(pcm->QueuedFrames(), 400u);
    // This is time enough for 800 frames, but only 400 are left in the queue, so the total stops
    // at 800.
    control->Advance(100000);   // only what is queued plays
    EXPECT_EQ(pcm->PlayedFrames(), 800u);
    pcm->Submit(samples.data(), 800);
    pcm->Flush();
    EXPECT_EQ(pcm->QueuedFrames(), 0u);
    engine->ShutDown();
    EXPECT_TRUE(pcm->IsDead());
    EXPECT_FALSE(pcm->Submit(samples.data(), 10));
    // The flushed frames were not played and do not count, and the total stays readable after the
    // engine has shut down.
    EXPECT_EQ(pcm->PlayedFrames(), 800u);
}

TEST(AudioPcmTest, FaudioStreamPlaysIntoTheEngineMix)
{
    // Set before the engine is created, so that SDL picks its dummy driver when it opens audio and
    // no sound hardware is needed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    xact_tools::BankSet banks;
    std::string error;
    ASSERT_TRUE(xact_tools::WriteSimpleBankSet("se", {"click"}, {xact_tools::MakeToneWave(8000, 800)}, &banks, &error));
    auto engine = plat::audio::CreateEngine(plat::audio::Backend::FAudio);
    ASSERT_NE(engine, nullptr);
    plat::audio::RuntimeParameters params;
    params.globalSettings = banks.settings.bytes.data();
    params.globalSettingsSize = uint32_t(banks.settings.bytes.size());
    if (engine->Initialize(params) != plat::audio::kOk)
        GTEST_SKIP() << "no sound output: " << engine->GetLastError();
    auto pcm = plat::audio::CreatePcmStream(engine.get(), 2, 48000);
    ASSERT_NE(pcm, nullptr);
    std::vector<int16_t> tone(2 * 4800);
    // Writes the same sample to both interleaved channels. A step of 0.06 radians at 48000 frames
    // a second is a tone of about 458 Hz, and 4800 frames last 0.1 s.
    for (size_t i = 0; i < tone.size() / 2; ++i)
        tone[2 * i] = tone[2 * i + 1] = int16_t(8000 * std::sin(double(i) * 0.06));
    ASSERT_TRUE(pcm->Submit(tone.data(), 4800));
    pcm->SetVolume(0.5f, 0.25f);
    pcm->Start();
    // This back end plays in real time on its own thread, so the test polls where the headless one
    // advances a simulated clock.
    ASSERT_TRUE(movietest::PollUntil([&] { return pcm->PlayedFrames() > 0; }));
    engine.reset();   // the stream turns dead, it does not dangle
    EXPECT_TRUE(pcm->IsDead());
    EXPECT_FALSE(pcm->Submit(tone.data(), 10));
}

} // namespace
