// A gallery tab's browsing task against fake keys, sounds, reads and movies: cursor moves
// with their wraps, scrolls and skips, the thumbnails' timing and slide, the picture viewer
// (patterns, zoom and pan limits, reopening without a read, a failed read), the movie
// viewer (the veil, the hidden frames, the stop keys, a movie that cannot be opened), the
// staff-roll items and the saved place of a tab.
#include "GalleryTestSupport.h"

#include <memory>

#include "TZSrc/Scene/Gallery/GalleryViewers.h"
#include "TZSrc/Scene/Gallery/GalleryVisualTask.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"

namespace {

using Gallery::GalleryTaskState;
using Gallery::ImageViewer;
using Gallery::VisualTask;
using gallery_test::GallerySuite;
using gallery_test::ReadList;
using Key = VisualTask::Key;

// Two categories: items i0..i5 at 4..9, two fillers and a header row, j0..j8 at 16..24.
const std::vector<std::string> kTwoCategories = {
    "title", "dummy", "dummy", "dummy", "i0", "i1", "i2", "i3", "i4", "i5", "title", "dummy", "dummy", "dummy",
    "j0",    "j1",    "j2",    "j3",    "j4", "j5", "j6", "j7", "j8", "dummy"};
// Pictures of 3, 1 and 2 patterns with a movie and two staff rolls between them.
const std::vector<std::string> kViewable = {"title", "dummy", "dummy",     "dummy",          "p3:0",
                                            "p1:1",  "mv:3",  "roll:4",    "p2:2",           "mv_credit_ac:4",
                                            "dummy"};

class GalleryBrowseTest : public GallerySuite {
protected:
    void Start(const std::vector<std::string>& names, int32_t cell = 4, int32_t top = 0)
    {
        ASSERT_TRUE(ReadList(0, names, kGalleryModeGallery));
        task = VisualTask::Create(0);
        ASSERT_NE(task, nullptr);
        GalleryTaskState record;
        record.cursorCell = cell;
        record.topRow = top;
        task->RestoreState(record);
        task->Activate();
        Step();
        ASSERT_EQ(task->GetState(), VisualTask::kBrowse);
    }
    void TearDown() override
    {
        if (task)
            task->Release();
        task.reset();
        GetStaffRollWork().variant = 0;
        GallerySuite::TearDown();
    }
    // One frame with these keys newly pressed (and held).
    void Step(std::initializer_list<int32_t> keys = {})
    {
        fake.Press(keys);
        task->Update(0);
        fake.triggered.clear();
    }
    void Steps(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Step();
    }
    ImageViewer& Viewer() { return *task->imageViewer; }
    void ServePictures()
    {
        fake.files["data/gallery/p3.pac"] = gallery_test::PicturePackage(3);
        fake.files["data/gallery/p1.pac"] = gallery_test::PicturePackage(1);
        fake.files["data/gallery/p2.pac"] = gallery_test::PicturePackage(2, "hd_hds.pac");
    }

    std::unique_ptr<VisualTask> task;
};

TEST_F(GalleryBrowseTest, CursorMovesWrapScrollAndPassOverHeadersAndFillers)
{
    Start(kTwoCategories);
    const struct {
        int32_t key;
        int32_t index, top, cell;
        const char* what;
    } moves[] = {
        {Key::kKeyLeft, 24, 4, 8, "left from the first item: the last item, the grid at its bottom"},
        {Key::kKeyRight, 4, 0, 4, "right from the last item: past the header row to the first item"},
        {Key::kKeyDown, 8, 0, 8, "down within the visible rows"},
        {Key::kKeyDown, 16, 2, 8, "down scrolls, twice over the header row"},
        {Key::kKeyUp, 8, 1, 4, "up onto the header, then up from the second row scrolls instead"},
        {Key::kKeyUp, 4, 0, 4, "up from the second visible row scrolls"},
        {Key::kKeyUp, 24, 4, 8, "up at the top wraps to the bottom"},
        {Key::kKeyDown, 4, 0, 4, "down at the bottom wraps to the top and past the header"},
        {Key::kKeyRight, 5, 0, 5, "right"},
        {Key::kKeyRight, 6, 0, 6, "right"},
        {Key::kKeyRight, 7, 0, 7, "right"},
        {Key::kKeyRight, 8, 0, 8, "right onto the next row"},
        {Key::kKeyRight, 9, 0, 9, "right"},
        {Key::kKeyRight, 16, 2, 8, "right past the fillers and the header, scrolling twice"},
        {Key::kKeyLeft, 9, 1, 5, "left back over them"},
    };
    for (const auto& m : moves) {
        const int32_t restarts = fake.guideRestarts;
        Step({m.key});
        EXPECT_EQ(task->ItemUnderCursor(), m.index) << m.what;
        EXPECT_EQ(task->thumbnails->topRow, m.top) << m.what;
        EXPECT_EQ(task->cursor->targetCell, m.cell) << m.what;
        EXPECT_EQ(fake.guideRestarts, restarts + 1) << m.what << ": the key guide restarts after a move";
        EXPECT_TRUE(task->thumbnails->At(m.index)->selected) << m.what;
    }
    // Each glide plays the cursor sound once while the cursor is active.
    EXPECT_GE(fake.Count(fake.sounds, "se002.wav"), int32_t(std::size(moves)));
}

TEST_F(GalleryBrowseTest, WrapsLandOnTheLastItemWhateverTheListsLengthAndNeverLeaveTheGrid)
{
    // Sixteen items after the header row: the last item is the bottom right cell.
    std::vector<std::string> names = {"title", "dummy", "dummy", "dummy"};
    for (int32_t i = 0; i < 16; ++i)
        names.push_back("x" + std::to_string(i));
    names.push_back("dummy");
    Start(names);
    Step({Key::kKeyLeft});
    EXPECT_EQ(task->ItemUnderCursor(), 19);
    EXPECT_EQ(task->cursor->targetCell, 11);
    Step({Key::kKeyRight});
    EXPECT_EQ(task->ItemUnderCursor(), 4);
    Step({Key::kKeyUp});
    EXPECT_EQ(task->ItemUnderCursor(), 16) << "up from the first item: the bottom row's cell of its column";
    task->Release();
    // A list whose first row holds items: left from cell 0 has no cell on its left.
    Start({"a", "b", "c", "d", "e", "dummy"}, 0, 0);
    EXPECT_EQ(task->ItemUnderCursor(), 0);
    Step({Key::kKeyLeft});
    EXPECT_EQ(task->ItemUnderCursor(), 4);
    EXPECT_GE(task->cursor->targetCell, 0);
    EXPECT_LT(task->cursor->targetCell, 12);
}

TEST_F(GalleryBrowseTest, ThumbnailsAppearOneAfterAnotherAndSlideWithTheScroll)
{
    Start(kTwoCategories);
    // Start() ran one frame. Cell i appears about i / 3 frames after its tab is shown.
    const Gallery::Thumbnail& nine = *task->thumbnails->At(9);
    Steps(1);
    EXPECT_LE(nine.appear, 0.0f) << "cell 9 after 2 frames";
    Steps(2);
    EXPECT_GT(nine.appear, 0.0f) << "cell 9 after 4 frames";
    Steps(20);
    EXPECT_FLOAT_EQ(nine.appear, 1.0f);
    // A scroll slides every cell one row up, a third of the way per frame.
    Gallery::Thumbnail& cell = *task->thumbnails->At(16);
    const float base = cell.y;
    ASSERT_TRUE(task->thumbnails->ScrollDown());
    Step();
    EXPECT_NEAR(cell.y, base - 172.0f / 3.0f, 0.01f);
    Steps(30);
    EXPECT_FLOAT_EQ(cell.y, base - 172.0f);
    // A cell scrolled out of the band dims to 0.2.
    ASSERT_TRUE(task->thumbnails->ScrollDown() && task->thumbnails->ScrollDown());
    Steps(30);
    EXPECT_TRUE(task->thumbnails->At(4)->outOfView);
    EXPECT_FLOAT_EQ(task->thumbnails->At(4)->brightness, 0.2f);
    float first = 0.0f;
    int32_t counted = 0;
    EXPECT_FLOAT_EQ(task->GetUnlockRate(&first, &counted), 100.0f);
    EXPECT_EQ(counted, 15);
}

TEST_F(GalleryBrowseTest, AfterAScrollTheCursorTrailIsAStreakAgainstTheScroll)
{
    Start(kTwoCategories, 8, 0);
    Steps(10);
    Step({Key::kKeyDown});   // scrolls twice (the header row) with the cursor on cell 8
    EXPECT_EQ(task->cursor->targetCell, 8);
    const Gallery::Cursor& c = *task->cursor;
    for (int32_t k = 1; k < Gallery::Cursor::kTrail; ++k)
        EXPECT_FLOAT_EQ(c.trailY[k] - c.trailY[k - 1], -16.0f) << k;
    Steps(30);
    EXPECT_FALSE(c.moving);
    EXPECT_FLOAT_EQ(c.y, c.CellY(8));
}

TEST_F(GalleryBrowseTest, APictureOpensShowsItsPatternsAndOpensAgainWithoutARead)
{
    ServePictures();
    fake.pendingFrames = 2;
    Start(kViewable);
    Step({Key::kKeyDecide});
    EXPECT_EQ(task->GetState(), VisualTask::kImageView);
    EXPECT_EQ(fake.reads, (std::vector<std::string>{"data/gallery/p3.pac"}));
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kLoading);
    EXPECT_EQ(fake.Count(fake.sounds, "se000.wav"), 1);
    EXPECT_EQ(fake.viewed, (std::vector<int32_t>{4}));
    Steps(2);
    ASSERT_EQ(Viewer().GetState(), ImageViewer::kShowing);
    EXPECT_EQ(Viewer().GetPatternCount(), 3);
    EXPECT_EQ(fake.textures.size(), 3u);
    EXPECT_EQ(fake.guides.back(), "GV_ImageViewWithPattern");
    // Decide switches to the next pattern through a fade; after the last comes the first.
    for (int32_t expected : {1, 2, 0}) {
        Step({Key::kKeyDecide});
        EXPECT_EQ(Viewer().GetState(), ImageViewer::kSwitchPattern);
        Steps(20);
        EXPECT_EQ(Viewer().GetState(), ImageViewer::kShowing);
        EXPECT_EQ(Viewer().pattern, expected);
    }
    // Zoom and pan stay within the item's limits (zoom base 3000: 1 .. 5.5, pan 1024 x zoom).
    EXPECT_FLOAT_EQ(Viewer().zoom, 2.0f);
    for (int32_t i = 0; i < 600; ++i) {
        fake.Hold({Key::kKeyZoomIn, Key::kKeyRight, Key::kKeyDown});
        Step();
    }
    EXPECT_FLOAT_EQ(Viewer().zoom, 5.5f);
    EXPECT_FLOAT_EQ(Viewer().panX, 4 * 600.0f);
    for (int32_t i = 0; i < 900; ++i) {
        fake.Hold({Key::kKeyZoomOut});
        Step();
    }
    EXPECT_FLOAT_EQ(Viewer().zoom, 1.0f);
    Step({Key::kKeyZoomOut});
    EXPECT_FLOAT_EQ(Viewer().panX, 1024.0f) << "the zoom's limit pulls the pan in";
    fake.Clear();
    Step({Key::kKeyResetView});
    EXPECT_FLOAT_EQ(Viewer().zoom, 2.0f);
    EXPECT_FLOAT_EQ(Viewer().panX, 0.0f);
    // Key 2 closes the viewer; the grid takes the input again.
    fake.Hold({Key::kKeyCancel});
    Step();
    fake.Clear();
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kClosing);
    Step();
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_TRUE(task->cursor->active);
    // The same picture again: no read, no loading veil.
    Steps(20);
    Step({Key::kKeyDecide});
    EXPECT_EQ(fake.reads.size(), 1u);
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kShowing);
    EXPECT_EQ(Viewer().loading, 0);
}

TEST_F(GalleryBrowseTest, OnePatternIgnoresDecideAndTheShoulderKeysStepOverMoviesAndStaffRolls)
{
    ServePictures();
    Start(kViewable, 5, 0);
    Step({Key::kKeyDecide});
    Steps(2);
    ASSERT_EQ(Viewer().GetState(), ImageViewer::kShowing);
    EXPECT_EQ(Viewer().GetPatternCount(), 1);
    EXPECT_EQ(fake.guides.back(), "GV_ImageViewWithoutPattern");
    Step({Key::kKeyDecide});
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kShowing) << "one pattern: nothing to switch to";
    // Next: past the movie and the staff roll to p2; the shown picture fades out first.
    Step({Key::kKeyNext});
    EXPECT_EQ(task->ItemUnderCursor(), 8);
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kSwitchPicture);
    Steps(30);
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kShowing);
    EXPECT_EQ(Viewer().currentItem, 8);
    EXPECT_EQ(fake.reads.back(), "data/gallery/p2.pac");
    EXPECT_EQ(Viewer().GetPatternCount(), 2) << "the patterns of \"hd_hds.pac\"";
    // Next again: past the last staff roll, round to the first picture.
    Step({Key::kKeyNext});
    EXPECT_EQ(task->ItemUnderCursor(), 4);
    Steps(30);
    Step({Key::kKeyPrevious});
    EXPECT_EQ(task->ItemUnderCursor(), 8) << "previous from the first: back round to the last picture";
}

TEST_F(GalleryBrowseTest, APictureThatCannotBeReadIsReportedAndTheViewerClosesBackToBrowsing)
{
    fake.failingReads.insert("data/gallery/p3.pac");
    fake.pendingFrames = 2;
    Start(kViewable);
    Step({Key::kKeyDecide});
    EXPECT_EQ(Viewer().GetState(), ImageViewer::kLoading);
    Steps(3);
    EXPECT_EQ(fake.failures, (std::vector<std::string>{"data/gallery/p3.pac"}));
    EXPECT_EQ(GetGameState()->fileErrorReport[0], 1);
    EXPECT_EQ(GetGameState()->fileErrorReport[1], 0);
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_EQ(Viewer().loading, 0) << "no \"please wait\" for ever";
    // A package that is not there at all, and one without patterns.
    fake.files["data/gallery/p2.pac"] = gallery_test::PicturePackage(0);
    Step({Key::kKeyRight});
    Step({Key::kKeyDecide});
    Step();
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_EQ(fake.failures.back(), "data/gallery/p1.pac");
    Step({Key::kKeyRight});
    Step({Key::kKeyRight});
    Step({Key::kKeyRight});
    EXPECT_EQ(task->ItemUnderCursor(), 8);
    Step({Key::kKeyDecide});
    Steps(4);
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_EQ(fake.failures.back(), "data/gallery/p2.pac");
}

TEST_F(GalleryBrowseTest, AMovieStartsBehindTheVeilAndStopsOnKeyFiveOrTwo)
{
    for (const int32_t stopKey : {int32_t(Key::kKeyExtra), int32_t(Key::kKeyCancel)}) {
        Start(kViewable, 6, 0);
        fake.movie.calls.clear();
        Step({Key::kKeyDecide});
        EXPECT_EQ(task->GetState(), VisualTask::kMovieStart);
        EXPECT_EQ(fake.musicFades.back(), (std::pair<int32_t, int32_t>{0, 20}));
        int32_t frames = 0;
        while (task->GetState() == VisualTask::kMovieStart && frames < 100) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, 34) << "the veil rises over 34 frames";
        EXPECT_EQ(task->GetState(), VisualTask::kMoviePlay);
        EXPECT_EQ(fake.movie.opened, "data/movie/mv.wmv");
        EXPECT_EQ(task->movieViewer->delay, 19) << "the first frames stay hidden";
        Steps(18);
        EXPECT_EQ(task->movieViewer->delay, 1);
        Step();
        EXPECT_EQ(task->movieViewer->delay, 0);
        fake.Hold({stopKey});
        Step();
        fake.Clear();
        EXPECT_EQ(fake.movie.calls, (std::vector<std::string>{"Open", "Play", "Stop", "Release"}))
            << "stopped (its decode thread joined) before it is released";
        EXPECT_EQ(task->GetState(), VisualTask::kMovieEnd);
        const int32_t restarts = fake.musicRestarts;
        Step();
        EXPECT_EQ(task->GetState(), VisualTask::kBrowse) << "the grid comes back at once";
        EXPECT_FLOAT_EQ(task->movieVeil, 0.0f);
        EXPECT_EQ(fake.musicRestarts, restarts + 1);
        task->Release();
        task.reset();
    }
}

TEST_F(GalleryBrowseTest, AMovieThatEndsOrCannotBeOpenedGoesBackToBrowsing)
{
    Start(kViewable, 6, 0);
    Step({Key::kKeyDecide});
    Steps(34);
    ASSERT_EQ(task->GetState(), VisualTask::kMoviePlay);
    fake.movie.endNext = 1;
    Steps(2);
    EXPECT_EQ(task->GetState(), VisualTask::kMovieEnd);
    Step();
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    fake.movie.openFails = true;
    Step({Key::kKeyDecide});
    Steps(34);
    EXPECT_EQ(task->GetState(), VisualTask::kMovieEnd) << "reported, not the end of the program";
    Step();
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_TRUE(task->cursor->active);
}

TEST_F(GalleryBrowseTest, StaffRollItemsAskToLeaveWithTheirExitCodes)
{
    for (const auto& [cell, code] : {std::pair{7, Gallery::kExitOtherStaffRoll}, std::pair{9, Gallery::kExitStaffRoll}}) {
        Start(kViewable, cell, 0);
        GetStaffRollWork().variant = 1;
        Step({Key::kKeyDecide});
        EXPECT_TRUE(task->IsLeaveRequested());
        EXPECT_EQ(task->exitCode, code);
        EXPECT_EQ(GetStaffRollWork().variant, 0);
        EXPECT_EQ(task->GetState(), VisualTask::kInactive);
        GalleryTaskState saved;
        task->SaveState(saved);
        EXPECT_EQ(saved.exitCode, code);
        EXPECT_EQ(saved.cursorCell, cell);
        task->Release();
        task.reset();
    }
}

TEST_F(GalleryBrowseTest, AnEmptyListOpensNothingAndItsCursorStays)
{
    Start({"dummy"});
    ASSERT_EQ(task->count, 0);
    const int32_t cell = task->cursor->targetCell;
    for (const int32_t key : {Key::kKeyLeft, Key::kKeyRight, Key::kKeyUp, Key::kKeyDown})
        Step({key});
    EXPECT_EQ(task->cursor->targetCell, cell);
    Step({Key::kKeyDecide});
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_EQ(fake.sounds.back(), "se001.wav");
    EXPECT_TRUE(fake.reads.empty());
}

TEST_F(GalleryBrowseTest, PastTheLastItemDecideOnlyPlaysItsSound)
{
    Start(kViewable);
    task->cursor->SetCell(11);
    Step({Key::kKeyDecide});
    EXPECT_EQ(task->GetState(), VisualTask::kBrowse);
    EXPECT_EQ(fake.sounds.back(), "se001.wav");
    EXPECT_TRUE(fake.reads.empty());
}

TEST_F(GalleryBrowseTest, AStateRecordPutsTheCursorBackAndStepsOffSpacers)
{
    // Cell 9 of row 1 is a filler under a header: the cursor steps on, over the grid's end.
    Start(kTwoCategories, 9, 1);
    EXPECT_EQ(task->ItemUnderCursor(), 16);
    EXPECT_EQ(task->cursor->targetCell, 8);
    GalleryTaskState saved;
    task->SaveState(saved);
    EXPECT_EQ(saved.cursorCell, 8);
    EXPECT_EQ(saved.topRow, 2);
    EXPECT_EQ(task->thumbnails->At(0)->rowOffset, -2);
    task->Release();
    // A record from a longer list than this one is kept inside the list.
    Start({"title", "dummy", "dummy", "dummy", "a", "b", "dummy"}, 11, 9);
    EXPECT_EQ(task->thumbnails->topRow, 0);
    EXPECT_EQ(task->ItemUnderCursor(), 5);
}

} // namespace
