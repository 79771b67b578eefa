/*
 * Runs one gallery tab as a small state machine: browsing the grid, viewing a picture, and fading
 * into, playing and leaving a movie. Update first lets the current state read keys and change
 * state, then updates the cursor, thumbnails and both viewers, so a change reaches the parts in
 * the same frame. The selected item is not stored: it follows from the thumbnails' top row and the
 * cursor's target cell, and the two must therefore change together. Setup has to succeed before
 * other calls, as they use the parts it makes without null checks.
 */
#include "TZSrc/Scene/Gallery/GalleryVisualTask.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "TZSrc/Scene/Gallery/GalleryDraw.h"
#include "TZSrc/Scene/Gallery/GalleryItemList.h"
#include "TZSrc/Scene/Gallery/GalleryServices.h"
#include "TZSrc/Scene/Gallery/GalleryViewers.h"
#include "TZSrc/Scene/StaffRoll/StaffRollWork.h"

namespace Gallery {

namespace {

constexpr int32_t kLayerScrollBar = 172;
constexpr int32_t kLayerVeil = 174;
constexpr int32_t kLayerVeilOver = 176;
constexpr float kTrackTop = 210.0f, kTrackHeight = 430.0f, kTrackX = 1194.0f;
constexpr int32_t kMusicFadeFrames = 20;
constexpr int32_t kMusicSoundBuffer = 2832;
constexpr float kPanStep = 4.0f;    // units a frame while a direction is held
constexpr float kZoomIn = 1.005f, kZoomOut = 0.994f;

} // namespace

std::unique_ptr<VisualTask> VisualTask::Create(int32_t listIndex)
{
    auto task = std::make_unique<VisualTask>();
    if (!task->Setup(listIndex))
        return nullptr;
    return task;
}

// Defined here because the header only forward-declares the two viewer classes, and unique_ptr
// needs their complete types to destroy them.
VisualTask::~VisualTask() = default;

// Builds the four parts for one item list and starts them. On false, Create drops the task
// together with the parts already made.
bool VisualTask::Setup(int32_t listIndex)
{
    // A reference to the shared layout, so the reset and the cursorColumns write below are seen by
    // later GetGridLayout callers. Outside gallery mode the layout's other values are kept as they
    // stand.
    GridLayout& g = GetGridLayout();
    if (GetGalleryMode() == kGalleryModeGallery)
        g = GridLayout();
    g.cursorColumns = g.columns;
    list = listIndex;
    GalleryItemList& lists = GalleryItemList::GetInstance();
    items = lists.GetItems(listIndex);
    count = lists.GetCount(listIndex);
    cursor = std::make_unique<Cursor>(g.cursorColumns, g.rows, g.originX, g.originY);
    cursor->Start();
    // Number of different top rows: item rows rounded up, less the rows visible, plus one. With 4
    // columns and 3 visible rows, 18 items make 5 rows and 3 positions (top rows 0 to 2). A short
    // list gives zero or less: 5 items make 2 rows and 0 positions.
    const int32_t positions = (count + g.columns - 1) / g.columns - g.rows + 1;
    thumbnails = std::make_unique<ThumbnailManager>(items, count, g.columns, 0, listIndex, 1, positions);
    imageViewer = std::make_unique<ImageViewer>(items, count, listIndex);
    movieViewer = std::make_unique<MovieViewer>(items, count);
    exitCode = kExitNone;
    exitArgument = 0;
    name[0] = '\0';
    leaveRequested = 0;
    if (!items || !thumbnails->Start() || !imageViewer->Start() || !movieViewer->Start())
        return false;
    m_state = kInactive;
    return true;
}

// The viewers release what they hold before they are destroyed. The null checks let this run
// again, or on a task that was never set up.
void VisualTask::Release()
{
    if (movieViewer)
        movieViewer->Release();
    if (imageViewer)
        imageViewer->Release();
    cursor.reset();
    thumbnails.reset();
    imageViewer.reset();
    movieViewer.reset();
}

void VisualTask::Activate()
{
    if (!IsActive())
        m_state = kActivate;
}

int32_t VisualTask::SaveState(GalleryTaskState& record)
{
    // The target cell is saved, not a position on the way to it, so a cursor still in motion is
    // restored at its destination.
    record.cursorCell = cursor->targetCell;
    record.topRow = thumbnails->topRow;
    record.exitCode = exitCode;
    record.exitArgument = exitArgument;
    std::memcpy(record.name, name, sizeof record.name);
    return 1;
}

// Puts the cursor and top row back, then settles on a usable item. Exit code, argument and name in
// the record are not read back.
int32_t VisualTask::RestoreState(const GalleryTaskState& record)
{
    const GridLayout& g = GetGridLayout();
    const int32_t cells = g.columns * g.rows;
    // A record of an earlier visit may not fit a list that changed since: it is kept inside
    // the grid and the list.
    cursor->SetCell(std::clamp(record.cursorCell, 0, cells - 1));
    // The inner max keeps the upper bound at 0 or more when the list is too short to scroll;
    // std::clamp requires a lower bound no greater than the upper.
    thumbnails->SetTopRow(std::clamp(record.topRow, 0, std::max(thumbnails->scrollPositions - 1, 0)));
    // Off a header or filler, one cell on at a time; past the grid's last cell the grid
    // scrolls a row.
    for (int32_t guard = 0; guard <= count && IsSpacerAt(ItemUnderCursor()); ++guard) {
        if (cursor->targetCell + 1 < cells)
            cursor->SetCell(cursor->targetCell + 1);
        else if (thumbnails->ScrollDown())
            cursor->SetCell(cursor->targetCell + 1 - g.columns);
        else
            break;
    }
    // A short last row leaves cells without an item, and IsSpacerAt is false for those, so the
    // loop above can end on one.
    if (count > 0 && ItemUnderCursor() >= count)
        cursor->SetCell(LastItemCell());
    return 1;
}

float VisualTask::GetUnlockRate(float* first, int32_t* n) { return thumbnails->GetUnlockRate(first, n); }

// With 4 columns, top row 2 and cell 5 give item 13.
int32_t VisualTask::ItemUnderCursor() const { return thumbnails->topRow * GetGridLayout().columns + cursor->targetCell; }

// False outside the list, so a move that uses this test stops on an empty cell instead of passing
// it.
bool VisualTask::IsSpacerAt(int32_t index) const
{
    return index >= 0 && index < count && GalleryKind::IsSpacer(items[index].kind);
}

// The test for stepping between pictures inside the viewer. Unlike IsSpacerAt it is true outside
// the list, so empty cells are passed over, as are movies, staff rolls and items still locked.
bool VisualTask::IsNotViewableAt(int32_t index) const
{
    if (index < 0 || index >= count)
        return true;
    const int32_t kind = items[index].kind;
    if (GalleryKind::IsSpacer(kind) || kind == GalleryKind::kMovie || kind == GalleryKind::kStaffRoll)
        return true;
    const Thumbnail* t = thumbnails->At(index);
    return !t || !t->unlocked;
}

// The cell of the list's last item at the current top row, kept inside the grid. With 18 items, 4
// columns and top row 2 it is 17 - 8 = cell 9. Call it after scrolling, since the result depends
// on the top row.
int32_t VisualTask::LastItemCell() const
{
    const GridLayout& g = GetGridLayout();
    return std::clamp(count - 1 - thumbnails->topRow * g.columns, 0, g.columns * g.rows - 1);
}

void VisualTask::SetPartsActive(bool cursorAndThumbnails, bool viewer)
{
    cursor->active = cursorAndThumbnails ? 1 : 0;
    thumbnails->active = cursorAndThumbnails ? 1 : 0;
    imageViewer->active = viewer ? 1 : 0;
}

void VisualTask::Update(int32_t leaving)
{
    IGalleryServices& s = GetGalleryServices();
    // Latched: a later call with another value does not clear it. Only browsing is held back by
    // it; a picture or movie already open goes on being handled.
    if (leaving == 1)
        closeRequested = 1;
    switch (m_state) {
    case kActivate:
        SetPartsActive(true, true);
        m_state = kBrowse;
        s.ShowKeyGuide(kBrowseGuide);
        break;
    case kBrowse: UpdateBrowse(); break;
    case kImageView: UpdateImageView(); break;
    case kMovieStart:
        // From 0 the veil passes 1 on the 34th frame, and the movie is opened only then, behind
        // full black.
        movieVeil += 0.03f;
        if (movieVeil > 1.0f) {
            movieVeil = 1.0f;
            const bool playing = movieViewer->Play(ItemUnderCursor());
            s.StopEverySound();
            if (playing) {
                m_state = kMoviePlay;
            } else {
                // Reported by the viewer: back to browsing as after a movie.
                SetPartsActive(true, imageViewer->active != 0);
                m_state = kMovieEnd;
            }
        }
        break;
    case kMoviePlay:
        if (movieViewer->HasEnded() || s.IsKeyPress(kKeyExtra) || s.IsKeyPress(kKeyCancel)) {
            movieViewer->Stop();
            cursor->active = thumbnails->active = 1;
            m_state = kMovieEnd;
        }
        break;
    case kMovieEnd:
        movieVeil -= 0.05f;
        if (movieVeil < 1.0f) {
            movieVeil = 0.0f;
            s.FadeAllMusic(100, kMusicFadeFrames);
            s.RestartMusic();
            m_state = kBrowse;
        }
        break;
    // Deactivate and the staff-roll choice only set the state; the parts are switched off here on
    // the next Update, before they are updated.
    case kInactive: SetPartsActive(false, false); break;
    default: break;
    }
    cursor->Update(0);
    thumbnails->Update(0);
    imageViewer->Update(0);
    movieViewer->Update(0);
}

void VisualTask::UpdateBrowse()
{
    if (closeRequested)
        return;
    IGalleryServices& s = GetGalleryServices();
    bool moved = false;
    if (s.IsKeyRepeat(kKeyUp)) {
        MoveRepeating(Move::kUp, &VisualTask::IsSpacerAt);
        moved = true;
    } else if (s.IsKeyRepeat(kKeyDown)) {
        MoveRepeating(Move::kDown, &VisualTask::IsSpacerAt);
        moved = true;
    }
    // Tested apart from up and down, so a diagonal makes two moves in one frame, the vertical one
    // first.
    if (s.IsKeyRepeat(kKeyLeft)) {
        MoveRepeating(Move::kLeft, &VisualTask::IsSpacerAt);
        moved = true;
    } else if (s.IsKeyRepeat(kKeyRight)) {
        MoveRepeating(Move::kRight, &VisualTask::IsSpacerAt);
        moved = true;
    }
    if (moved)
        s.RestartKeyGuide();
    // Read after the moves, so the highlight and Decide refer to the item the cursor is now
    // heading for.
    const int32_t under = ItemUnderCursor();
    for (auto& t : thumbnails->thumbnails)
        t->selected = 0;
    if (Thumbnail* t = thumbnails->At(under))
        t->selected = 1;
    if (s.IsKeyTrigger(kKeyDecide))
        Decide();
    // Decide may just have left browsing, in which case the browse guide must not be shown again.
    if (m_state == kBrowse)
        s.ShowKeyGuide(kBrowseGuide);
}

// Opens the item under the cursor. Kinds that open something fall through to the shared ending,
// which silences the grid and marks the item as seen; the others return early, so the cursor stays
// active and the new mark stays.
void VisualTask::Decide()
{
    IGalleryServices& s = GetGalleryServices();
    const int32_t index = ItemUnderCursor();
    Thumbnail* thumb = thumbnails->At(index);
    if (index < 0 || index >= count || !thumb || !thumb->unlocked) {
        // Past the last item (or on a cell that opens nothing): only the decide sound.
        s.PlaySe("se001.wav");
        return;
    }
    GalleryItem& item = items[index];
    switch (item.kind) {
    case GalleryKind::kPicture0:
    case GalleryKind::kPicture1:
    case GalleryKind::kPicture2:
    case GalleryKind::kVoice:
        m_state = kImageView;
        imageViewer->Open(index);
        imageViewer->ResetView();
        break;
    case GalleryKind::kMovie:
        movieVeil = 0.0f;
        s.FadeAllMusic(0, kMusicFadeFrames);
        m_state = kMovieStart;
        break;
    case GalleryKind::kStaffRoll:
        // The exit code tells the scene which roll was asked for; leaveRequested is what
        // IsLeaveRequested reports to it.
        exitCode = std::strcmp(item.name, kFirstStaffRollItem) == 0 ? kExitStaffRoll : kExitOtherStaffRoll;
        leaveRequested = 1;
        GetStaffRollWork().variant = 0;
        m_state = kInactive;
        break;
    case GalleryKind::kMusic:
    case GalleryKind::kColour:
    case GalleryKind::kCharacter:
        s.PlaySe("se001.wav");
        return;
    default:
        s.PlaySe("se001.wav");
        return;
    }
    s.PlaySe("se000.wav");
    cursor->active = thumbnails->active = 0;
    thumb->isNew = 0;
    s.NoteItemViewed(item.flagId);
}

void VisualTask::UpdateImageView()
{
    IGalleryServices& s = GetGalleryServices();
    const int32_t viewer = imageViewer->GetState();
    // Browsing resumes as soon as closing begins, while the viewer finishes closing through its
    // own Update.
    if (viewer == ImageViewer::kClosing || viewer == ImageViewer::kClosed) {
        cursor->active = thumbnails->active = 1;
        m_state = kBrowse;
        const int32_t index = imageViewer->currentItem;
        // The index is checked first because currentItem is -1 until a picture has been opened.
        if (index >= 0 && index < count &&
            (items[index].kind == GalleryKind::kVoice || items[index].kind == GalleryKind::kMusic)) {
            s.SetupMusicSlot(kMusicSoundBuffer);
            s.PlayMusicCue(0, 4);
        }
        return;
    }
    if (viewer == ImageViewer::kShowing)
        UpdateViewerInput();
    // The state is read again because UpdateViewerInput may just have begun closing, and opening
    // another picture would interrupt that. Stepping is also accepted while a picture loads or
    // switches pattern.
    if (GetGalleryMode() == kGalleryModeGallery && imageViewer->GetState() != ImageViewer::kClosing) {
        if (s.IsKeyTrigger(kKeyNext))
            ViewNextImage();
        else if (s.IsKeyTrigger(kKeyPrevious))
            ViewPreviousImage();
    }
}

// In gallery mode this handles pan, zoom, pattern, reset and guide keys, with a held cancel taking
// precedence over them all. In other modes only a fresh press of cancel does anything.
void VisualTask::UpdateViewerInput()
{
    IGalleryServices& s = GetGalleryServices();
    ImageViewer& v = *imageViewer;
    const bool gallery = GetGalleryMode() == kGalleryModeGallery;
    if (gallery && !s.IsKeyPress(kKeyCancel)) {
        if (s.IsKeyPress(kKeyLeft))
            v.panX -= kPanStep;
        else if (s.IsKeyPress(kKeyRight))
            v.panX += kPanStep;
        if (s.IsKeyPress(kKeyUp))
            v.panY -= kPanStep;
        else if (s.IsKeyPress(kKeyDown))
            v.panY += kPanStep;
        v.ClampPan();
        if (s.IsKeyPress(kKeyZoomIn))
            v.zoom *= kZoomIn;
        else if (s.IsKeyPress(kKeyZoomOut))
            v.zoom *= kZoomOut;
        v.zoom = std::clamp(v.zoom, v.zoomMin, v.zoomMax);
        if (s.IsKeyTrigger(kKeyDecide) && v.GetPatternCount() >= 2) {
            // Wraps to the first pattern: with 3 patterns, 0, 1, 2 and then 0 again.
            v.nextPattern = v.pattern + 1 >= v.GetPatternCount() ? 0 : v.pattern + 1;
            v.SetState(ImageViewer::kSwitchPattern);
            v.ResetView();
        }
        if (s.IsKeyTrigger(kKeyResetView))
            v.ResetView();
        if (s.IsKeyTrigger(kKeyGuide))
            v.guide = v.guide ? 0 : 1;
        return;
    }
    if (gallery ? s.IsKeyPress(kKeyCancel) : s.IsKeyTrigger(kKeyCancel)) {
        s.PlaySe("se001.wav");
        if (!gallery)
            v.played = 0;
        v.SetState(ImageViewer::kClosing);
    }
}

// Moves the browsing cursor itself, so closing the viewer leaves the cursor on the last picture
// shown. If no other item is viewable, the walk wraps round to the current one and opens it again.
void VisualTask::ViewNextImage()
{
    GetGalleryServices().PlaySe("se002.wav");
    MoveRepeating(Move::kRight, &VisualTask::IsNotViewableAt);
    const int32_t index = ItemUnderCursor();
    // The walk has a step limit and may end on an item that cannot be shown. Passing this test
    // also guarantees that At is not null below.
    if (IsNotViewableAt(index))
        return;
    thumbnails->At(index)->isNew = 0;
    imageViewer->Open(index);
}

void VisualTask::ViewPreviousImage()
{
    GetGalleryServices().PlaySe("se002.wav");
    MoveRepeating(Move::kLeft, &VisualTask::IsNotViewableAt);
    const int32_t index = ItemUnderCursor();
    if (IsNotViewableAt(index))
        return;
    thumbnails->At(index)->isNew = 0;
    imageViewer->Open(index);
}

// The first move is unconditional; further ones follow in the same direction while `passes` holds
// for the cell reached. The limit may run out first, so callers that need a fitting item must test
// the result.
void VisualTask::MoveRepeating(Move move, bool (VisualTask::*passes)(int32_t index) const)
{
    // A list of nothing but spacers would never stop: at most one pass over the list.
    // An empty list has nowhere to go: the cursor stays.
    if (count <= 0)
        return;
    const int32_t limit = count + GetGridLayout().columns * GetGridLayout().rows + 1;
    MoveOnce(move);
    for (int32_t i = 0; i < limit && (this->*passes)(ItemUnderCursor()); ++i)
        MoveOnce(move);
}

void VisualTask::MoveCursorUp() { MoveRepeating(Move::kUp, &VisualTask::IsSpacerAt); }
void VisualTask::MoveCursorDown() { MoveRepeating(Move::kDown, &VisualTask::IsSpacerAt); }
void VisualTask::MoveCursorLeft() { MoveRepeating(Move::kLeft, &VisualTask::IsSpacerAt); }
void VisualTask::MoveCursorRight() { MoveRepeating(Move::kRight, &VisualTask::IsSpacerAt); }

// Works out one step in a local cell, scrolling as needed, and hands it to the cursor once at the
// end. Where a scroll happens, the cell is chosen for the new top row. The examples below take 4
// columns and 3 rows.
void VisualTask::MoveOnce(Move move)
{
    const GridLayout& g = GetGridLayout();
    const int32_t cols = g.columns, rows = g.rows;
    ThumbnailManager& t = *thumbnails;
    int32_t cell = cursor->targetCell;
    auto toLastItem = [&] {
        t.ScrollToBottom();
        t.ShowAll();
        cell = LastItemCell();
    };
    switch (move) {
    case Move::kUp:
        if (cell - cols >= g.firstSelectable) {
            // When the grid scrolls instead, the cell stays and the item under it changes by a
            // whole row; `paging` gives the cursor the direction.
            cell -= cols;
        } else if (t.ScrollUp()) {
            cursor->paging = -1;
        } else {
            // Wraps to the bottom row in the same column: cell 2 becomes 2 + 8 = 10. With 18 items
            // and top row 2 that would be item 18, past the end, so the cursor goes to cell 9,
            // item 17.
            cell = cell % cols + cols * (rows - 1);
            t.ScrollToBottom();
            t.ShowAll();
            if (t.topRow * cols + cell >= count)
                cell = LastItemCell();
        }
        break;
    case Move::kDown: {
        const int32_t next = cell + cols;
        if (next / cols < rows) {
            cell = next;
        } else if (t.ScrollDown()) {
            cursor->paging = 1;
        } else {
            cell %= cols;
            t.ScrollToTop();
        }
        // Applies to all three outcomes above, since a step, a scroll or a wrap can each meet a
        // row that is not full.
        if (t.topRow * cols + cell >= count)
            cell = LastItemCell();
        break;
    }
    case Move::kLeft:
        // From the first item, and from cell 0 (which has no cell to its left), to the last.
        if (t.topRow * cols + cell == g.firstSelectable || cell == 0) {
            toLastItem();
        } else if (cell != g.firstSelectable) {
            cell -= 1;
        } else {
            t.ScrollUp();
            // The item to the left, seen after scrolling up a row. With firstSelectable 1 at top
            // row 2 the cursor is on item 9; cell 4 at top row 1 is item 8.
            cell = cols + g.firstSelectable - 1;
        }
        break;
    case Move::kRight:
        if (t.topRow * cols + cell + 1 >= count) {
            cell = 0;
            t.ScrollToTop();
        } else {
            int32_t next = cell + 1;
            // Only the grid's last cell needs a scroll: from cell 11, next is 12, and after
            // scrolling the same item is at cell 8. Ends of other rows simply run on, as from cell
            // 3 to 4.
            if (next % cols == 0 && next == rows * cols) {
                t.ScrollDown();
                next = rows * cols - cols;
            }
            cell = next;
        }
        break;
    }
    cursor->MoveTo(cell);
}

void VisualTask::Draw()
{
    cursor->Draw();
    thumbnails->Draw();
    imageViewer->Draw();
    movieViewer->Draw();
    if (m_state == kMoviePlay || m_state == kInactive) {
        // Keeps 70 percent each frame, so a full bar drops below 0.02 after 11 frames and is then
        // set to exactly 0.
        scrollBarAlpha -= scrollBarAlpha * 0.3f;
    } else {
        scrollBarAlpha = scrollBarAlpha + (1.0f - 0.3f * scrollBarAlpha);
    }
    if (scrollBarAlpha < 0.02f)
        scrollBarAlpha = 0.0f;
    if (scrollBarAlpha >= 0.98f)
        scrollBarAlpha = 1.0f;
    // Also keeps DrawScrollBar from dividing by zero, as it divides by the number of positions
    // less one.
    if (thumbnails->scrollPositions > 1)
        DrawScrollBar();
    // The veil stays at full black throughout kMoviePlay, because nothing lowers it before
    // kMovieEnd; the layer chosen decides what it covers.
    if (movieVeil > 0.0f)
        DrawFullScreen(0.2f, GalleryColour(movieVeil, 0, 0, 0), m_state == kMovieEnd ? kLayerVeilOver : kLayerVeil);
}

void VisualTask::DrawScrollBar()
{
    const float p = float(thumbnails->scrollPositions);
    const float thumbHeight = kTrackHeight / (p - 1.0f);
    // Spreads the free track evenly over the positions. With 11 positions the thumb is 43 high and
    // each row moves it 38.7, so top row 10 puts it at 597 and its lower end at 640, the end of
    // the track.
    const float target = (kTrackHeight - thumbHeight) / (p - 1.0f) * float(thumbnails->topRow) + kTrackTop;
    // Covers a third of the remaining distance per draw, so the thumb glides after a scroll, and
    // its speed follows the draw rate.
    scrollThumbY += (target - scrollThumbY) / 3.0f;
    const float scale = GetGridLayout().scrollBarScale;
    const uint32_t colour = GalleryColour(scrollBarAlpha, 1, 1, 1);
    // Centred across the track's line, from the top down.
    for (const auto& [image, top, height, depth] :
         {std::tuple{"tz15scrollbar.hip", kTrackTop, kTrackHeight, 0.5f},
          std::tuple{"tz15scrollbarfill.hip", scrollThumbY, thumbHeight, 0.45f}}) {
        const float w = GalleryImageWidth(image), h = GalleryImageHeight(image);
        // Skips an image without a size, which would otherwise make the stretch factor height / h
        // divide by zero.
        if (w > 0.0f && h > 0.0f)
            DrawGalleryImage(image, kTrackX - w * scale / 2.0f, top, depth, colour, kLayerScrollBar, scale, height / h);
    }
}

} // namespace Gallery
