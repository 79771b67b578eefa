#pragma once
// Lays the staff roll's lines out, scrolls them and draws the ones on screen.
//
// A played block is measured once into entries (startY, endY: where a line's top enters at
// the bottom of the area and where it has left the top), then scrolled at a constant rate
// from 0 to (area height + the block's length) in exactly the given number of frames:
// position = truncate(from x (1 - t) + to x t), t = frame / duration. A line is drawn with its
// top at startY - position below the area's origin, the bottom centre of the screen.
//
// The 80 line nodes (8 images, 32 single texts, 32 two-text lines, 8 sandwiched lines) are
// built once and reused: a line takes a node of its class when its top reaches the bottom
// and gives it back once it has passed the top. No allocation while scrolling; the entry
// array grows only when a larger block comes. A line that finds its pool empty is never
// shown, and that is reported once per played block.
#include <cstdint>
#include <memory>
#include <vector>

#include "QXLib/Core/QX_LooseList.h"
#include "TZSrc/Adv/UI/AdvStaffrollDataManager.h"

namespace plat::math {
struct Matrix;
}

namespace Scene::Adv::UI::Staffroll {

class UIObjectNode;
class UIObjectNodePool;

struct StaffrollEntry {
    int32_t startY;
    int32_t endY;
    UIObjectNodePool* pool;
    const StaffrollNodeData* node;
};

class AdvStaffrollNodeManager {
public:
    static constexpr int32_t kImageNodes = 8, kTextNodes = 32, kPairNodes = 32, kSandwichNodes = 8;
    // 1920 x 1080 design.
    static constexpr float kViewWidth = 1280.0006f, kViewHeight = 720.0004f;

    AdvStaffrollNodeManager();
    virtual ~AdvStaffrollNodeManager();
    AdvStaffrollNodeManager(const AdvStaffrollNodeManager&) = delete;
    AdvStaffrollNodeManager& operator=(const AdvStaffrollNodeManager&) = delete;

    // Builds every node once and puts it in its pool.
    void FillPools();
    // Every line off screen (its node back in its pool), no entries, no scroll.
    void Reset();
    void SetViewSize(float width, float height);
    void SetStyle(const StaffrollCommonParam& style) { m_style = style; }

    // The lines from below the screen to above it in `frames` frames (0 or less: nothing is
    // ever shown). Lines of unknown type take no room.
    void PlayBlock(const std::vector<const StaffrollNodeData*>& nodes, int32_t frames);
    // The one line, coming up in `frames` frames and stopping with the middle of its band
    // (height and spacing) lastNodeStopY below the top of the screen.
    void ShowLastNode(const StaffrollNodeData* node, int32_t frames);
    // One frame of the scroll: lines past the top go back to their pools, the others step
    // their UI, and the lines whose tops enter in this step are set up. Nothing at all
    // once the scroll is done.
    void Update();
    void Draw(const plat::math::Matrix& matrix, float alpha, float depth, int32_t layer);

    // The line's entry (starting at *y, which moves past the line and its spacing); false
    // and nothing changed for a null line or one of unknown type.
    bool MeasureNode(int32_t* y, const StaffrollNodeData* node, StaffrollEntry* entry);
    void ReserveEntries(int32_t count);
    int32_t ScrollPosition() const;

    int32_t GetEntryCount() const { return m_entryCount; }
    int32_t GetEntryCapacity() const { return m_entryCapacity; }
    const StaffrollEntry& GetEntry(int32_t n) const { return m_entries[size_t(n)]; }
    int32_t GetScrollFrom() const { return m_scrollFrom; }
    int32_t GetScrollTo() const { return m_scrollTo; }
    int32_t GetFrame() const { return m_frame; }
    int32_t GetDuration() const { return m_duration; }
    float GetScrollOffsetX() const { return m_scrollOffsetX; }
    const StaffrollCommonParam& GetStyle() const { return m_style; }
    // The nodes on screen, in the order they appeared.
    std::vector<UIObjectNode*> GetActiveNodes() const;
    // The pool of a line type's node class (null outside 0..5).
    UIObjectNodePool* PoolOf(int32_t type) const;

private:
    struct Storage;
    void Spawn();

    std::unique_ptr<Storage> m_storage;
    QX_LooseList m_active;
    float m_viewWidth = kViewWidth, m_viewHeight = kViewHeight;
    StaffrollCommonParam m_style;
    int32_t m_scrollFrom = 0, m_scrollTo = 0;
    float m_scrollOffsetX = 0.0f;
    int32_t m_frame = 0, m_duration = 0;
    std::unique_ptr<StaffrollEntry[]> m_entries;
    int32_t m_entryCapacity = 0, m_entryCount = 0;
    int32_t m_lastScroll = 0;
    // The empty-pool report of the block playing has been made.
    bool m_poolReported = false;
};

} // namespace Scene::Adv::UI::Staffroll
