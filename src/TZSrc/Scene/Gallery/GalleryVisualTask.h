#pragma once
// The browsing task of one gallery tab: its cursor, its thumbnails, its picture viewer and
// its movie viewer. While its tab has the input it reads the menu keys of the main pad (2
// and 4 cancel, 3 decide, 5 an extra key, 7 up, 8 down, 9 left, 10 right, 11 and 14 extra
// keys, 15 and 16 the shoulder keys, 17 and 18 zoom), moves the cursor over the grid and
// scrolls it, opens pictures and movies, asks for the staff roll, and keeps its place in
// a GalleryTaskState so that the next visit shows the same cell.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/Gallery/GalleryParts.h"

struct GalleryItem;

namespace Gallery {

class ImageViewer;
class MovieViewer;

// What a tab was showing and why the gallery was left; one per tab for the whole run.
struct GalleryTaskState {
    int32_t cursorCell = 0;
    int32_t topRow = 0;
    int32_t exitCode = 0;   // 0 none, 2 the first staff roll, 3 the other one
    int32_t exitArgument = 0;
    char name[32] = {};
};

// Exit codes of a tab.
constexpr int32_t kExitNone = 0;
constexpr int32_t kExitStaffRoll = 2;
constexpr int32_t kExitOtherStaffRoll = 3;
// The staff-roll item that starts the first roll.
constexpr const char* kFirstStaffRollItem = "mv_credit_ac";

class VisualTask : public TaskBase {
public:
    enum State : int32_t {
        kActivate = 0,
        kBrowse = 1,
        kImageView = 2,
        kMovieStart = 3,
        kMoviePlay = 4,
        kMovieEnd = 5,
        kInactive = 8,
    };
    enum Key : int32_t {
        kKeyCancel = 2,
        kKeyDecide = 3,
        kKeyBack = 4,
        kKeyExtra = 5,
        kKeyUp = 7,
        kKeyDown = 8,
        kKeyLeft = 9,
        kKeyRight = 10,
        kKeyResetView = 11,
        kKeyGuide = 14,
        kKeyPrevious = 15,
        kKeyNext = 16,
        kKeyZoomIn = 17,
        kKeyZoomOut = 18,
    };
    static constexpr const char* kBrowseGuide = "GV_ControlSelectImageACED";

    // A task of list 0 or 1 of the gallery item lists; null when a part cannot be made.
    static std::unique_ptr<VisualTask> Create(int32_t list);
    ~VisualTask() override;

    bool Setup(int32_t list);
    // `leaving` 1: the scene leaves; browsing reads no more keys.
    void Update(int32_t leaving) override;
    void Draw() override;
    void Release() override;
    int32_t GetSpare() const override { return spare; }
    void SetSpare(int32_t value) override { spare = value; }
    bool CanSwitch() const override { return m_state == kBrowse || m_state == kInactive; }
    void Activate() override;
    void Deactivate() override { m_state = kInactive; }
    bool IsActive() const override { return m_state != kInactive; }
    bool IsLeaveRequested() const override { return leaveRequested != 0; }
    int32_t SaveState(GalleryTaskState& record) override;
    int32_t RestoreState(const GalleryTaskState& record) override;
    float GetUnlockRate(float* first, int32_t* count) override;

    // Cursor moves; each stops on an item (headers and fillers are passed).
    void MoveCursorUp();
    void MoveCursorDown();
    void MoveCursorLeft();
    void MoveCursorRight();
    // The item index under the cursor (may lie past the list).
    int32_t ItemUnderCursor() const;
    bool IsShowingPictureOrMovie() const { return m_state >= kImageView && m_state <= kMovieEnd; }

    int32_t list = 0;
    int32_t spare = 0;
    int32_t leaveRequested = 0;
    float scrollBarAlpha = 0.0f;
    float movieVeil = 0.0f;
    float scrollThumbY = 210.0f;
    std::unique_ptr<Cursor> cursor;
    std::unique_ptr<ThumbnailManager> thumbnails;
    std::unique_ptr<ImageViewer> imageViewer;
    std::unique_ptr<MovieViewer> movieViewer;
    int32_t closeRequested = 0;
    int32_t exitCode = kExitNone;
    int32_t exitArgument = 0;
    char name[32] = {};
    GalleryItem* items = nullptr;
    int32_t count = 0;

private:
    enum class Move { kUp, kDown, kLeft, kRight };
    void UpdateBrowse();
    void UpdateImageView();
    void UpdateViewerInput();
    void ViewNextImage();
    void ViewPreviousImage();
    void Decide();
    // One move, repeated while the cursor stands on a cell `passes` says to pass over.
    void MoveRepeating(Move move, bool (VisualTask::*passes)(int32_t index) const);
    void MoveOnce(Move move);
    bool IsSpacerAt(int32_t index) const;
    bool IsNotViewableAt(int32_t index) const;
    void SetPartsActive(bool cursorAndThumbnails, bool viewer);
    void DrawScrollBar();
    int32_t LastItemCell() const;
};

} // namespace Gallery
