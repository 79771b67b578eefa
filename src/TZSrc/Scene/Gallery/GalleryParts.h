#pragma once
// The parts of a gallery tab: the common base of the gallery's tasks and items, the grid's
// layout, the thumbnails of a list with their manager, and the cursor that glides from
// cell to cell with a fading trail. The browsing task (GalleryVisualTask.h) owns them,
// tells them the scroll position and the cell under the cursor and switches them on and
// off; they animate and draw themselves.
//
// Screen coordinates are those of the legacy 2D layer (1280 units across, y downwards);
// a visible cell c (0 = top left) lies at ((c mod 4) x 272 + 45, (c div 4) x 172 + 81).
#include <cstdint>
#include <memory>
#include <vector>

struct GalleryItem;

namespace Gallery {

struct GalleryTaskState;

// The grid constants the browsing task and the thumbnails share.
struct GridLayout {
    int32_t columns = 4;
    int32_t cursorColumns = 4;   // the cursor's copy, taken from `columns` at start-up
    int32_t rows = 3;            // visible rows the cursor may stand in
    int32_t firstSelectable = 4; // moving up never enters the top visible row
    float pitchX = 272.0f, pitchY = 172.0f;
    float originX = 45.0f, originY = 81.0f;
    float scrollBarScale = 0.4f;
};
GridLayout& GetGridLayout();

// ARGB of a colour given as alpha, red, green, blue in 0..1.
uint32_t GalleryColour(float a, float r, float g, float b);

// The base of every gallery part: a state word and the task operations.
class TaskBase {
public:
    virtual ~TaskBase() = default;
    virtual void Update(int32_t argument) = 0;
    virtual void Draw() = 0;
    // Frees what the part holds beyond itself (file buffers, loads).
    virtual void Release() = 0;
    virtual int32_t GetSpare() const = 0;
    virtual void SetSpare(int32_t value) = 0;
    virtual bool CanSwitch() const { return true; }
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool IsActive() const = 0;
    virtual bool IsLeaveRequested() const { return false; }
    virtual int32_t SaveState(GalleryTaskState&) { return 1; }
    virtual int32_t RestoreState(const GalleryTaskState&) { return 1; }
    virtual float GetUnlockRate(float* first, int32_t* count) = 0;

    int32_t GetState() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }

protected:
    int32_t m_state = 0;
};

// The base of the cursor, thumbnails and viewers: an active word (the spare slots read and
// write it) and a start operation.
class ItemBase : public TaskBase {
public:
    int32_t GetSpare() const override { return active; }
    void SetSpare(int32_t value) override { active = value; }
    void Activate() override {}
    void Deactivate() override {}
    bool IsActive() const override { return true; }
    float GetUnlockRate(float*, int32_t*) override { return 0.0f; }
    virtual bool Start() { return true; }

    int32_t active = 0;
};

class Thumbnail : public ItemBase {
public:
    Thumbnail(GalleryItem* item, int32_t index, int32_t unlocked, int32_t isNew, int32_t owned);
    void Update(int32_t argument) override;
    void Draw() override;
    void Release() override {}

    GalleryItem* item;
    // The item four cells later, whose kind names a header's category (null past the list).
    const GalleryItem* below = nullptr;
    int32_t unlocked, isNew, selected = 0, owned;
    float baseX, baseY, x, y;
    float appear;
    float brightness = 1.0f;
    int32_t outOfView = 0;
    int32_t rowOffset = 0;   // minus the rows scrolled
    float badgePhase = 0.0f;
};

class ThumbnailManager : public ItemBase {
public:
    ThumbnailManager(GalleryItem* items, int32_t count, int32_t columns, int32_t topRow, int32_t list, int32_t active,
                     int32_t scrollPositions);
    // Makes the thumbnails once, asking the save data about each item.
    bool Start() override;
    void Update(int32_t argument) override;
    void Draw() override;
    void Release() override {}
    // Among the items that are no header or filler, the unlocked share in percent; the
    // first output 0, the count output the number counted. A list without such items: 0.
    float GetUnlockRate(float* first, int32_t* count) override;

    bool CanScrollUp() const { return topRow > 0; }
    bool CanScrollDown() const { return topRow + 1 <= scrollPositions - 1; }
    // One row when it stays within 0 .. scroll positions - 1; whether the grid moved.
    bool ScrollDown();
    bool ScrollUp();
    void ScrollToTop();
    void ScrollToBottom();
    void ShowAll();
    // Sets the top row at once (every thumbnail's row offset follows).
    void SetTopRow(int32_t row);
    Thumbnail* At(int32_t index) const;

    GalleryItem* items;
    int32_t count, columns, scrollPositions, topRow, list;
    std::vector<std::unique_ptr<Thumbnail>> thumbnails;
};

class Cursor : public ItemBase {
public:
    static constexpr int32_t kTrail = 8;

    Cursor(int32_t columns, int32_t rows, float originX, float originY);
    bool Start() override
    {
        active = 1;
        return true;
    }
    void Update(int32_t argument) override;
    void Draw() override;
    void Release() override {}

    // At once: current and target cell, the position and the whole trail.
    void SetCell(int32_t cell);
    // Starts a glide to the cell: moving, and the glow restarts (with the cursor sound).
    void MoveTo(int32_t cell);
    float CellX(int32_t cell) const;
    float CellY(int32_t cell) const;

    int32_t currentCell = 0, targetCell = 0;
    int32_t glowRestart = 0;
    int32_t paging = 0;   // rows of the last scroll: +1 down, -1 up
    float glowPhase = 0.0f;
    float x, y, glow = 0.0f;
    float trailX[kTrail] = {}, trailY[kTrail] = {}, trailGlow[kTrail] = {};
    int32_t columns, rows;
    int32_t moving = 0;
};

} // namespace Gallery
