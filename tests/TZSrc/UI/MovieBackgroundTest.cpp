// The movie widget and the UI's own movie texture on the recording device: the pattern clip
// (written by our own writer) stored in a content folder as "data/movie/NAME.wmv", played
// through the ffmpeg back end on a clock the test moves. The wait before a switch, the
// volume from the save record, the loading letters' scale, failed and refused opens, the
// picture's draw request, a movie stopped at its end, and textures a scene's release took.
#include <gtest/gtest.h>

#include <string>

#include "QXLib/File/QX_AssetName.h"
#include "QXLib/File/QX_ScrambleKey.h"
#include "QXLib/Movie/QXDX_CMovieTexture.h"
#include "QXLib/Render/RenderTestSupport.h"
#include "QXLib/Save/SystemData.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/System/TextureListGenerator.h"
#include "TZSrc/UI/MultiMovieTexture.h"
#include "TZSrc/UI/game_LoadingUIManager.h"
#include "TZSrc/UI/game_MovieBackground.h"
#include "content/ContentFolderWriter.h"
#include "platform/Movie.h"
#include "platform/MovieTestSupport.h"
#include "support/RenderCommands.h"

namespace {

using namespace Scene::Common::UI;
using fltest::RecordedCommand;

// The engine's movie texture, remembering the volume of its last open.
class VolumeMovieTexture final : public QXDX_CMovieTexture {
public:
    // Static because the texture factory makes the instances, so a test has no object of its own
    // to ask. All movie textures share this one value; -1 is outside the range GetMovieVolume
    // gives and marks that no open has happened yet.
    static inline float lastVolume = -1.0f;
    int Open(const char* file, float volume, float balance, char* error) override
    {
        // Recorded before the call is passed on, so a refused open leaves its volume here as well.
        lastVolume = volume;
        return QXDX_CMovieTexture::Open(file, volume, balance, error);
    }
};

// The movie texture lists (kind 4) of the generator remember their last open's volume.
struct VolumeMovies final : QX_CTextureListFactory {
    // Gives out the remembering subclass, which lets the tests see the volume at the point where
    // the widget's open reaches the engine's texture.
    QX_CTextureList* Create() override { return new VolumeMovieTexture; }
};

constexpr uint32_t kScreenSprite = QX_RC_SCREEN_SPRITE;

// Runs the widget on a recording renderer with two clips on disk. The back end, clock, generator,
// content folder, scramble key and volume settings are all set globally, so whatever SetUp changes
// there needs its counterpart in TearDown or it leaks into the next test.
class MovieBackgroundTest : public rendertest::RendererFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start(plat::gpu::Backend::Recording));
        TextureListManager::GetInstance()->Init(64);
        GAME_CETCManager::GetInstance().Clear();
        plat::movie::SetDefaultBackend(plat::movie::Backend::Ffmpeg);
        // Movies follow this clock, which moves only when a test calls Advance; playback therefore
        // does not depend on how fast the test machine runs.
        plat::movie::SetDefaultTimeSource(&time_);
        generator_.movies = &movies_;
        texture_test::GeneratorFactory install(&generator_);
        ClassGeneratorHolder::GetInstance().SetGenerator(install);
        // Both settings are read before SetVolumes overwrites them, since TearDown writes these
        // two values back.
        master_ = GetRecordWord(*GetSystemData(), SaveOption::kMasterVolume);
        music_ = GetRecordWord(*GetSystemData(), SaveOption::kMusicVolume);
        SetVolumes(100, 100);

        // One key serves both sides: the clips are written with it here and it is installed for
        // reading further down. The bytes come from a formula and wrap at 256: index 8 gives 235,
        // index 9 gives 264 - 256 = 8.
        QX_ScrambleKey::Bytes bytes{};
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t(i * 29 + 3);
        const QX_ScrambleKey key(bytes);
        const std::string content = folder_.File("content");
        std::string error;
        // The stored name has to match what MakeMoviePath builds, so the widget's "clip" finds
        // "data/movie/clip.wmv" below the content folder.
        ASSERT_TRUE(content_tools::WriteStoredFile(content, "data/movie/clip.wmv", movietest::ClipBytes(folder_), key,
                                                   &error))
            << error;
        // A second clip with other dimensions: 32 x 32 against the 64 x 48 of the default shape.
        // The test about the share of the texture depends on this difference.
        movie_tools::ClipShape small;
        small.width = 32;
        small.height = 32;
        ASSERT_TRUE(content_tools::WriteStoredFile(content, "data/movie/small.wmv",
                                                   movietest::ClipBytes(folder_, small), key, &error))
            << error;
        SetContentFolder(content);
        SetScrambleKey(key);

        // These two handles are kept because the draw test compares them with the texture of the
        // recorded backing and outline. The widget is never given them; it has to find the images
        // by their registered names.
        white_ = Image("cmn_white.hip", 64, 64, false);
        outline_ = Image("MovieOutlineFrame.hip", 32, 32, false);
        // Registers eleven images, "Common_Load_00.hip" to "Common_Load_10.hip". The longest name
        // takes 18 characters and a terminator, well within the 32 of the buffer.
        for (int i = 0; i <= 10; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Common_Load_%02d.hip", i);
            Image(name, 60, 64, true);
        }
        // What the test registered stays when a scene's release cuts the table back.
        TextureListManager::GetInstance()->MarkLevel(1);
        // Empties the recording, so a test that counts every command starts from zero.
        fltest::TakeCommands();
    }
    // Undoes SetUp with the texture table first and the renderer last: the back end, clock and
    // generator are still installed while the table is reset.
    void TearDown() override
    {
        TextureListManager::GetInstance()->Init(0);
        GAME_CETCManager::GetInstance().Clear();
        // The installed generator and the time source below point at members of this fixture, so
        // both are replaced before the fixture is destroyed.
        texture_test::GeneratorFactory none(nullptr);
        ClassGeneratorHolder::GetInstance().SetGenerator(none);
        SetVolumes(master_, music_);
        plat::movie::SetDefaultBackend(plat::movie::Backend::Default);
        plat::movie::SetDefaultTimeSource(nullptr);
        SetContentFolder("asset");
        SetScrambleKey(QX_ScrambleKey());
        RendererFixture::TearDown();
    }

    static void SetVolumes(int32_t master, int32_t music)
    {
        SetRecordWord(*GetSystemData(), SaveOption::kMasterVolume, master);
        SetRecordWord(*GetSystemData(), SaveOption::kMusicVolume, music);
    }
    static int32_t Image(const char* name, int32_t w, int32_t h, bool highResolution)
    {
        const int32_t handle = test_support::AddMemoryImageList(w, h, highResolution);
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
        return handle;
    }
    // Gives null both for a handle without a list and for a list that is no movie texture, so a
    // caller has to check the result before using it.
    static QXDX_CMovieTexture* Texture(int32_t handle)
    {
        return dynamic_cast<QXDX_CMovieTexture*>(TextureListManager::GetInstance()->GetTextureList(handle));
    }
    // Ten updates after ChangeMovie: the tenth opens; its answer.
    static int32_t Switch(game_MovieBackground& movie, const char* name)
    {
        // ChangeMovie restarts the wait. The first nine answers are wait counts, and the very
        // first of them is 1 too, so only the answer of the last update tells an open (1) from a
        // failure (0).
        movie.ChangeMovie(name);
        int32_t last = 0;
        for (int i = 0; i < game_MovieBackground::kWaitLength; ++i)
            last = movie.Update();
        return last;
    }
    // Moves the clock on until the movie's first frame reached the texture's buffers.
    bool WaitForFrame(game_MovieBackground& movie)
    {
        // The clock moves once, then HasFrame is asked again and again, because the decoded frame
        // may arrive some time later. Update is not called here, so the widget's frame counter
        // stays as it was.
        time_.Advance(50000);
        return movietest::PollUntil([&] { return movie.HasFrame() == 1; });
    }
    // Takes the whole recording and keeps the commands of one id in their order. The others are
    // lost, so a second call without a new draw gives an empty list.
    static std::vector<RecordedCommand> Drawn(uint32_t id)
    {
        std::vector<RecordedCommand> out;
        for (RecordedCommand& c : fltest::TakeCommands())
            if (c.id == id)
                out.push_back(std::move(c));
        return out;
    }

    // Members are destroyed in reverse order: generator_, which points at movies_, goes before it,
    // and the folder holding the clips goes last.
    test_support::TempDir folder_;
    plat::movie::ManualTime time_;
    VolumeMovies movies_;
    texture_test::ListGenerator generator_;
    int32_t master_ = 0, music_ = 0;
    int32_t white_ = -1, outline_ = -1;
};

TEST_F(MovieBackgroundTest, TheMovieOpensAtTheTenthUpdateAfterTheSwitch)
{
    // The last argument of Initialize selects one of two texture modes; the wait, the answers and
    // the path must be the same in both.
    for (int32_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        game_MovieBackground movie;
        movie.Initialize(400, 300, 1, 0, multi);
        movie.ChangeMovie("clip");
        for (int32_t i = 1; i < game_MovieBackground::kWaitLength; ++i) {
            EXPECT_EQ(movie.Update(), i);
            EXPECT_EQ(movie.IsReady(), 0);
        }
        // The answer changes its meaning here: after the counts 1 to 9, this 1 says that the open
        // succeeded.
        EXPECT_EQ(movie.Update(), 1);
        EXPECT_FALSE(movie.IsFailed());
        EXPECT_EQ(movie.IsReady(), 1);
        EXPECT_EQ(movie.IsStopped(), 0) << "it plays at once";
        QXDX_CMovieTexture* texture = Texture(movie.GetTextureHandle());
        ASSERT_NE(texture, nullptr);
        ASSERT_NE(texture->GetCurrent(), nullptr);
        EXPECT_EQ(texture->GetCurrent()->GetPath(), u"data/movie/clip.wmv");
        // Waiting updates count as frames too, so ten updates give 10 although the movie has only
        // just opened.
        EXPECT_EQ(movie.GetFrameCounter(), 10);
        movie.Release();
    }
}

TEST_F(MovieBackgroundTest, VolumeComesFromTheMusicAndMasterSettings)
{
    struct Case {
        int32_t master, music;
        float volume;
    };
    // The expected values follow master/100 * music/100 * 1.25, held between 0 and 1. For 80 and
    // 80 that is 0.64 * 1.25 = 0.8; for 100 and 50 it is 0.5 * 1.25 = 0.625.
    const Case cases[] = {
        {100, 100, 1.0f},    // 1.25 capped
        {80, 80, 0.8f},
        {100, 50, 0.625f},
        {0, 100, 0.0f},
        {-20, 100, 0.0f},    // a damaged record never gives a negative volume
    };
    for (const Case& c : cases) {
        SetVolumes(c.master, c.music);
        EXPECT_FLOAT_EQ(GetMovieVolume(), c.volume) << c.master << " " << c.music;
    }
    // The movie opens at it.
    for (int32_t multi : {0, 1}) {
        SetVolumes(80, 80);
        // The value is shared between passes; without this reset the 0.8 of the first pass would
        // satisfy the check in the second even if nothing had been opened.
        VolumeMovieTexture::lastVolume = -1.0f;
        game_MovieBackground movie;
        movie.Initialize(400, 300, 1, 0, multi);
        ASSERT_EQ(Switch(movie, "clip"), 1);
        EXPECT_FLOAT_EQ(VolumeMovieTexture::lastVolume, 0.8f) << multi;
    }
}

TEST_F(MovieBackgroundTest, NarrowWidgetsShowTheLettersAtEightTenths)
{
    struct Case {
        float width, scale;
    };
    // The first two widths sit closely on either side of the limit near 533.333, two thirds of
    // 800. The offsets shrink with the letters: at 0.8 they are -30.4 and -17.6 instead of -38 and
    // -22.
    for (const Case& c : {Case{533.33f, 0.8f}, Case{533.3336f, 1.0f}, Case{800.0f, 1.0f}}) {
        SCOPED_TRACE(c.width);
        game_MovieBackground movie;
        movie.Initialize(c.width, 200, 1, 1, 1);
        game_LoadingAnimationUI& letters = movie.GetLoadingAnimation();
        EXPECT_FLOAT_EQ(letters.GetPropertyValue(kPropScaleX), c.scale);
        EXPECT_FLOAT_EQ(letters.GetPropertyValue(kPropPositionX), -38.0f * c.scale);
        EXPECT_FLOAT_EQ(letters.GetPropertyValue(kPropPositionY), -22.0f * c.scale);
        // The letters are already fading in after Initialize, before a movie is named or an update
        // has run.
        EXPECT_TRUE(letters.IsActive());
        EXPECT_EQ(letters.GetState(), game_LoadingAnimationUI::kStateFadingIn);
    }
}

TEST_F(MovieBackgroundTest, AFailedOpenDrawsAndUpdatesNothingUntilTheNextSwitch)
{
    // 240 is the longest name that fits: "data/movie/" takes 11 characters and ".wmv" 4, which
    // makes 255 and the terminator in a buffer of 256. One more character is refused.
    const std::string longest(240, 'x'), tooLong(241, 'x');
    char path[256];
    EXPECT_TRUE(MakeMoviePath(longest.c_str(), path));
    EXPECT_EQ(std::string(path), "data/movie/" + longest + ".wmv");
    EXPECT_FALSE(MakeMoviePath(tooLong.c_str(), path));
    // A refused name leaves an empty string in the buffer, not a path cut short.
    EXPECT_STREQ(path, "");

    // The two names fail at different steps, one when the file is looked for and one when the path
    // is built. The widget has to show the same failed state for both.
    for (const std::string& name : {std::string("missing"), tooLong}) {
        SCOPED_TRACE(name.size());
        for (int32_t multi : {0, 1}) {
            game_MovieBackground movie;
            movie.Initialize(400, 300, 1, 1, multi);
            EXPECT_EQ(Switch(movie, name.c_str()), 0);
            EXPECT_TRUE(movie.IsFailed());
            // The counter is noted after the failure to show that a failed widget does not count
            // further updates.
            const int32_t frames = movie.GetFrameCounter();
            EXPECT_EQ(movie.Update(), 0);
            EXPECT_EQ(movie.GetFrameCounter(), frames);
            fltest::TakeCommands();
            // Nothing at all is recorded, not even the backing and outline, although this widget
            // was set up to keep its letters.
            movie.Draw(10, 10, 0, 40, false);
            EXPECT_TRUE(fltest::TakeCommands().empty());
            // The next switch starts again.
            movie.ChangeMovie("clip");
            EXPECT_FALSE(movie.IsFailed());
            // The wait starts from zero again, so the new movie needs its full ten updates: nine
            // in the loop and the one that opens.
            EXPECT_EQ(movie.GetWaitCounter(), 0);
            for (int i = 0; i < 9; ++i)
                movie.Update();
            EXPECT_EQ(movie.Update(), 1);
            EXPECT_EQ(movie.IsReady(), 1);
        }
    }
}

TEST_F(MovieBackgroundTest, AWaitEndingWithoutAMovieNamedFails)
{
    game_MovieBackground movie;
    movie.Initialize(400, 300, 1, 1, 1);
    // Initialize starts the wait by itself. With neither ChangeMovie nor AddMovie called, the
    // tenth update finds nothing to open and the widget fails.
    for (int i = 0; i < game_MovieBackground::kWaitLength; ++i)
        movie.Update();
    EXPECT_TRUE(movie.IsFailed());
    movie.AddMovie("clip");   // opens at once, but the failure holds until a switch
    EXPECT_TRUE(movie.IsFailed());
    EXPECT_EQ(Switch(movie, "clip"), 1);
    EXPECT_FALSE(movie.IsFailed());
}

TEST_F(MovieBackgroundTest, APictureIsDrawnOverTheRectangleWithItsShareOfTheTexture)
{
    game_MovieBackground movie;
    movie.Initialize(400, 300, 1, 0, 1);
    ASSERT_EQ(Switch(movie, "clip"), 1);
    ASSERT_TRUE(WaitForFrame(movie));
    // The last argument centres the widget on the point. At 400 x 300 around (300, 200) it runs
    // from (100, 50) to (500, 350).
    movie.Draw(300, 200, 0.5f, 40, true);
    const std::vector<RecordedCommand> drawn = fltest::TakeCommands();
    // Backing and outline (nine-slice sprite lists), then the picture.
    ASSERT_EQ(drawn.size(), 3u);
    // The recording has not been emptied since SetUp, so a count of three also shows that the
    // switch and the wait for a frame recorded nothing. The order matters as well: backing,
    // outline, picture.
    EXPECT_EQ(drawn[0].Head().texture, uint32_t(white_));
    EXPECT_EQ(drawn[0].Head().word, game_MovieBackground::kBackingColour);
    EXPECT_EQ(drawn[1].Head().texture, uint32_t(outline_));
    const std::vector<RC_SpriteListVertex> outline = drawn[1].Vertices();
    // Nine slices of four vertices each. The first vertex lies about 3.33 outside the widget's
    // corner, at roughly (96.67, 46.67), so the outline surrounds the picture.
    ASSERT_EQ(outline.size(), 36u);
    EXPECT_NEAR(outline[0].x, 100.0f - 3.333335f, 1e-4f);
    EXPECT_NEAR(outline[0].y, 50.0f - 3.333335f, 1e-4f);
    ASSERT_EQ(drawn[2].id, kScreenSprite);
    const RC_ScreenSprite picture = drawn[2].As<RC_ScreenSprite>();
    EXPECT_EQ(picture.head.texture, uint32_t(movie.GetTextureHandle()));
    EXPECT_EQ(picture.head.flags, 0x120000u);
    EXPECT_EQ(picture.head.layer, 40u);
    EXPECT_FLOAT_EQ(picture.head.depth, 0.5f);
    // Pairs of x and y in the order top left, top right, bottom left, bottom right; the texture
    // coordinates use the same order. This clip fills its whole texture, so its share is 1 each
    // way, with v running to -1 at the bottom.
    const float corners[8] = {100, 50, 500, 50, 100, 350, 500, 350};
    const float uv[8] = {0, 0, 1, 0, 0, -1, 1, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(picture.corners[i], corners[i]) << i;
        EXPECT_FLOAT_EQ(picture.uv[i], uv[i]) << i;
    }

    // Another corner colour each, never centred.
    game_MovieBackground::Colours colours;
    // Four different values, one with another alpha, so that two swapped corners would show.
    colours.corner[0] = 0xFF102030u;
    colours.corner[1] = 0xFF405060u;
    colours.corner[2] = 0xFF708090u;
    colours.corner[3] = 0x80A0B0C0u;
    movie.DrawWithColours(300, 200, 0.5f, 40, colours);
    const std::vector<RecordedCommand> tinted = Drawn(kScreenSprite);
    ASSERT_EQ(tinted.size(), 1u);
    const RC_ScreenSprite t = tinted[0].As<RC_ScreenSprite>();
    // The same (300, 200) is now the top left corner; the centred draw above began at 100.
    EXPECT_FLOAT_EQ(t.corners[0], 300.0f);
    // The command splits the four colours: the first is in the head and the other three follow in
    // colours[0] to colours[2], so corner 3 is found at index 2.
    EXPECT_EQ(t.head.colour0, colours.corner[0]);
    EXPECT_EQ(t.colours[0], colours.corner[1]);
    EXPECT_EQ(t.colours[2], colours.corner[3]);
}

TEST_F(MovieBackgroundTest, ASmallerMovieAfterALargerOneTakesItsShareOfTheTexture)
{
    game_MovieBackground movie;
    movie.Initialize(400, 300, 1, 0, 1);
    // The larger clip has to open first: the texture gets its 64 x 48 size from it, and the small
    // one then plays in a part of that texture.
    ASSERT_EQ(Switch(movie, "clip"), 1);
    ASSERT_EQ(Switch(movie, "small"), 1);
    ASSERT_TRUE(WaitForFrame(movie));
    fltest::TakeCommands();
    movie.Draw(0, 0, 0, 40, false);
    const std::vector<RecordedCommand> drawn = Drawn(kScreenSprite);
    ASSERT_EQ(drawn.size(), 1u);
    const RC_ScreenSprite picture = drawn[0].As<RC_ScreenSprite>();
    // 32 x 32 of the 64 x 48 texture, v downwards.
    EXPECT_FLOAT_EQ(picture.uv[2], 0.5f);
    // Index 7 is v at the bottom right corner: 32 of 48 rows, about -0.667. Index 2 above is u at
    // the top right: 32 of 64 columns, 0.5.
    EXPECT_FLOAT_EQ(picture.uv[7], -32.0f / 48.0f);
}

TEST_F(MovieBackgroundTest, TheLettersShowWhileTheNextMovieIsComing)
{
    game_MovieBackground movie;
    movie.Initialize(400, 300, 1, 0, 1);
    ASSERT_EQ(Switch(movie, "clip"), 1);
    ASSERT_TRUE(WaitForFrame(movie));
    movie.ChangeMovie("small");
    // Five of the ten waiting updates, so "small" is not open yet. This widget does not keep its
    // letters, which means they are drawn here because of the wait.
    for (int i = 0; i < 5; ++i)   // halfway through the letters' fade-in
        movie.Update();
    fltest::TakeCommands();
    movie.Draw(0, 0, 0, 40, false);
    // The old picture is gone; the 14 visible letters show inside the bottom-right corner,
    // at 0.8 of their size in a widget this narrow.
    const std::vector<RecordedCommand> letters = Drawn(kScreenSprite);
    ASSERT_EQ(letters.size(), 14u);
    for (const RecordedCommand& c : letters) {
        EXPECT_NE(c.As<RC_ScreenSprite>().head.texture, uint32_t(movie.GetTextureHandle()));
        // Entries 6 and 7 are the bottom right corner of a letter. The limits work out as 400 -
        // 30.4 = 369.6 and 300 - 17.6 = 282.4, with a small allowance for rounding.
        EXPECT_LE(c.As<RC_ScreenSprite>().corners[6], 400.0f - 38.0f * 0.8f + 1e-3f);
        EXPECT_LE(c.As<RC_ScreenSprite>().corners[7], 300.0f - 22.0f * 0.8f + 1e-3f);
        EXPECT_EQ(c.As<RC_ScreenSprite>().head.layer, 40u);
    }
}

TEST_F(MovieBackgroundTest, AMovieThatDoesNotLoopStopsAtItsEndAndLeavesTheFrame)
{
    for (int32_t keep : {0, 1}) {
        SCOPED_TRACE(keep);
        game_MovieBackground movie;
        // The third argument turns looping off and the fourth keeps the letters; the second pass
        // shows what the letters add to the drawing.
        movie.Initialize(400, 300, 0, keep, 1);
        ASSERT_EQ(Switch(movie, "clip"), 1);
        // One step takes the clock past the end of the clip, so the movie does not have to be
        // played frame by frame.
        time_.Advance(1200000);
        // No frame loop runs in the test, so each poll gives the texture an Upload and then the
        // widget an Update until the end is noticed. The texture is looked up anew each time and
        // skipped if it is null.
        ASSERT_TRUE(movietest::PollUntil([&] {
            if (QXDX_CMovieTexture* t = Texture(movie.GetTextureHandle()))
                t->Upload(0, 0);
            movie.Update();
            return movie.IsStopped() == 1;
        }));
        EXPECT_EQ(Texture(movie.GetTextureHandle())->GetCurrent()->GetState(), QXDX_CMovieRenderer::kStateEnded);
        // A stopped movie reports no frame although it has played, which is why no picture is
        // drawn below.
        EXPECT_EQ(movie.HasFrame(), 0);
        EXPECT_EQ(movie.Update(), 0);
        fltest::TakeCommands();
        movie.Draw(0, 0, 0, 40, false);
        const std::vector<RecordedCommand> drawn = fltest::TakeCommands();
        // The backing and the outline; the letters too when asked to keep them.
        ASSERT_EQ(drawn.size(), keep ? 16u : 2u);
        for (size_t i = 2; i < drawn.size(); ++i)
            EXPECT_NE(drawn[i].As<RC_ScreenSprite>().head.texture, uint32_t(movie.GetTextureHandle()));
    }
}

TEST_F(MovieBackgroundTest, ATextureReleasedByTheSceneAnswersDefaults)
{
    MultiMovieTexture multi;
    char error[256] = {};
    ASSERT_EQ(multi.Open("data/movie/clip.wmv", 1.0f, 0.0f, error), 1) << error;
    ASSERT_EQ(multi.Play(1), 1);
    const int32_t first = multi.GetCurrentHandle();
    // SetUp marked level 1 after registering its own images, so this releases the list made since
    // then, the movie's texture. The object under test is not told and still holds the old handle.
    TextureListManager::GetInstance()->ReleaseToLevel(1);
    ASSERT_EQ(TextureListManager::GetInstance()->GetTextureList(first), nullptr);

    struct Answer {
        const char* operation;
        int actual, expected;
    };
    // The calls run while the array is being filled, from top to bottom, so Release comes last and
    // the others meet the stale handle. A texture that has gone counts as stopped: Stop, IsStopped
    // and Release answer 1, the rest 0.
    const Answer answers[] = {
        {"Play", multi.Play(0), 0},          {"Pause", multi.Pause(), 0},         {"Seek", multi.Seek(0.5), 0},
        {"IsReady", multi.IsReady(), 0},     {"HasNewFrame", multi.HasNewFrame(), 0},
        {"CheckEnd", multi.CheckEnd(), 0},   {"Stop", multi.Stop(), 1},           {"IsStopped", multi.IsStopped(), 1},
        {"Release", multi.Release(), 1},
    };
    for (const Answer& a : answers)
        EXPECT_EQ(a.actual, a.expected) << a.operation;
    EXPECT_EQ(multi.GetD3DTexture(), nullptr);

    // The next open makes a texture anew instead of reaching for the one that went.
    ASSERT_EQ(multi.Open("data/movie/small.wmv", 1.0f, 0.0f, error), 1) << error;
    // One entry, not two: the entry of the lost texture does not stay beside the new one.
    EXPECT_EQ(multi.GetEntries().size(), 1u);
    EXPECT_NE(TextureListManager::GetInstance()->GetTextureList(multi.GetCurrentHandle()), nullptr);
    EXPECT_EQ(multi.IsReady(), 1);
}

TEST_F(MovieBackgroundTest, AWidgetWhoseTextureWentDrawsNoPicture)
{
    for (int32_t multi : {0, 1}) {
        SCOPED_TRACE(multi);
        game_MovieBackground movie;
        movie.Initialize(400, 300, 1, 0, multi);
        ASSERT_EQ(Switch(movie, "clip"), 1);
        // A frame has to be there before the release; otherwise the 0 from HasFrame below would
        // prove nothing.
        ASSERT_TRUE(WaitForFrame(movie));
        TextureListManager::GetInstance()->ReleaseToLevel(1);
        EXPECT_EQ(movie.IsReady(), 0);
        EXPECT_EQ(movie.HasFrame(), 0);
        EXPECT_EQ(movie.IsStopped(), 1);
        EXPECT_EQ(movie.Update(), 0);
        fltest::TakeCommands();
        movie.Draw(0, 0, 0, 40, false);
        EXPECT_EQ(fltest::TakeCommands().size(), 2u) << "the frame only";
    }
}

TEST_F(MovieBackgroundTest, OneEngineTextureServesEveryMovieOfTheMultiTexture)
{
    MultiMovieTexture multi;
    char error[256] = {};
    // The failure comes first on purpose: with no texture yet, the handle stays -1 and no entry
    // remains. The same failure at the end of the test finds a texture and leaves it in place.
    EXPECT_EQ(multi.Open("data/movie/missing.wmv", 1.0f, 0.0f, error), 0);
    EXPECT_TRUE(multi.GetEntries().empty()) << "a failed first open keeps no entry";
    EXPECT_EQ(multi.GetCurrentHandle(), -1);
    ASSERT_EQ(multi.Open("data/movie/clip.wmv", 1.0f, 0.0f, error), 1) << error;
    const int32_t handle = multi.GetCurrentHandle();
    ASSERT_EQ(multi.Play(1), 1);
    ASSERT_EQ(multi.Open("data/movie/small.wmv", 1.0f, 0.0f, error), 1) << error;
    // Opening another movie reuses the texture under the same handle, so a holder of the handle
    // shows the new movie without being told.
    EXPECT_EQ(multi.GetCurrentHandle(), handle);
    EXPECT_EQ(multi.GetEntries().size(), 1u);
    EXPECT_EQ(Texture(handle)->GetCurrent()->GetPath(), u"data/movie/small.wmv");
    // A failed later open keeps the texture current.
    EXPECT_EQ(multi.Open("data/movie/missing.wmv", 1.0f, 0.0f, error), 0);
    EXPECT_EQ(multi.GetCurrentHandle(), handle);
    EXPECT_EQ(multi.GetEntries().size(), 1u);
}

} // namespace
