/*
 * Turns a block of credit lines into a timed scroll, with heights measured up front and UI nodes
 * lent out only while a line is visible. Starting a block or the last line clears the previous
 * one, fills the entry array and sets the scroll's end and duration. After that, each update
 * retires lines, advances the frame and spawns the lines crossed since the previous step. Drawing
 * only reads that state. The pools must be filled before the first update, since spawning takes
 * its nodes from them.
 */
#include "TZSrc/Adv/UI/AdvStaffrollNodeManager.h"

#include <algorithm>
#include <limits>

#include "QXLib/System/QX_Report.h"
#include "TZSrc/Adv/UI/AdvChapterTitle.h"
#include "TZSrc/Adv/UI/AdvStaffrollNodes.h"
#include "platform/Math.h"

namespace Scene::Adv::UI::Staffroll {

namespace {

constexpr const char* kPoolEmptyMessage =
    "スタッフロールのUIパーツの予備が足りません。担当プログラマにご連絡ください。";

// Positions are summed in 64 bits and then held here, so a huge spacing pins the layout at the
// limit instead of wrapping: 2147483647 + 10 stays 2147483647.
int32_t ClampToInt32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The height a freshly built node of the class takes for the line, after its scale.
template <class Node>
float MeasuredHeight(const StaffrollCommonParam& style, const StaffrollNodeData& data)
{
    // A temporary node does the measuring, so no pool node is used up and a block may hold far
    // more lines than there are nodes.
    Node node;
    node.Build();
    node.Setup(style, data);
    const Common::UI::game_UIObject& root = node.GetUIObject();
    return root.GetHeight() * root.GetPropertyValue(Common::UI::kPropScaleY);
}

} // namespace

// Nodes keep a pointer to their pool and the lists link the nodes themselves, so these must not
// move. Holding them in one heap allocation keeps their addresses fixed for the manager's
// lifetime.
struct AdvStaffrollNodeManager::Storage {
    ImageNode images[kImageNodes];
    UIObjectNodePool imagePool;
    TextNode texts[kTextNodes];
    UIObjectNodePool textPool;
    WTextNode pairs[kPairNodes];
    UIObjectNodePool pairPool;
    SandwichedTextNode sandwiches[kSandwichNodes];
    UIObjectNodePool sandwichPool;
    bool filled = false;
};

AdvStaffrollNodeManager::AdvStaffrollNodeManager() : m_storage(std::make_unique<Storage>()) {}

// Defined here because the unique_ptr can only delete Storage where its full type is known.
AdvStaffrollNodeManager::~AdvStaffrollNodeManager() = default;

void AdvStaffrollNodeManager::FillPools()
{
    Storage& s = *m_storage;
    // A node sits in one list at a time: a second fill would link each twice.
    if (s.filled)
        return;
    s.filled = true;
    // Generic over the array type, so each loop steps by the size of the real node class while
    // working through the base. The stored pool pointer lets Update and Reset return a node
    // without knowing its class.
    const auto fill = [](auto& nodes, UIObjectNodePool& pool) {
        for (UIObjectNode& node : nodes) {
            node.Build();
            node.pool = &pool;
            pool.GiveBack(&node);
        }
    };
    fill(s.images, s.imagePool);
    fill(s.texts, s.textPool);
    fill(s.pairs, s.pairPool);
    fill(s.sandwiches, s.sandwichPool);
}

// Both single-text types share a pool, as do both two-text types, because Setup picks the variant
// from the line's type. The null for other values is what makes MeasureNode reject a line.
UIObjectNodePool* AdvStaffrollNodeManager::PoolOf(int32_t type) const
{
    Storage& s = *m_storage;
    switch (type) {
    case kNodeImage: return &s.imagePool;
    case kNodeRow1:
    case kNodeRow1L: return &s.textPool;
    case kNodeRow2:
    case kNodeRow2RL: return &s.pairPool;
    case kNodeRow1Sandwiched: return &s.sandwichPool;
    default: return nullptr;
    }
}

// The entry array and its capacity are kept for the next block. Nodes must go back before a new
// scroll starts, or old lines would be drawn against the new position.
void AdvStaffrollNodeManager::Reset()
{
    while (auto* node = static_cast<UIObjectNode*>(m_active.RemoveHead()))
        node->pool->GiveBack(node);
    m_entryCount = 0;
    m_scrollFrom = m_scrollTo = 0;
    m_duration = m_frame = 0;
    m_lastScroll = 0;
    m_poolReported = false;
}

// Entries and the scroll's end are computed from the height when a block starts, so a change here
// takes effect with the next PlayBlock or ShowLastNode.
void AdvStaffrollNodeManager::SetViewSize(float width, float height)
{
    m_viewWidth = width;
    m_viewHeight = height;
}

// Existing entries are dropped, not copied, so call this only before measuring anew. A negative
// count gives an empty array.
void AdvStaffrollNodeManager::ReserveEntries(int32_t count)
{
    m_entries.reset();
    m_entryCount = 0;
    m_entryCapacity = std::max(count, 0);
    m_entries = std::make_unique<StaffrollEntry[]>(size_t(m_entryCapacity));
}

bool AdvStaffrollNodeManager::MeasureNode(int32_t* y, const StaffrollNodeData* node, StaffrollEntry* entry)
{
    if (node == nullptr || PoolOf(node->type) == nullptr)
        return false;
    float height = 0.0f;
    switch (node->type) {
    case kNodeImage: height = MeasuredHeight<ImageNode>(m_style, *node); break;
    case kNodeRow1:
    case kNodeRow1L: height = MeasuredHeight<TextNode>(m_style, *node); break;
    case kNodeRow2:
    case kNodeRow2RL: height = MeasuredHeight<WTextNode>(m_style, *node); break;
    default: height = MeasuredHeight<SandwichedTextNode>(m_style, *node); break;
    }
    // With a 720 high view, a 40 high line at y 100 gets endY 100 + 760 = 860. At that scroll its
    // bottom edge lies exactly on the top of the screen.
    const int32_t h = TruncateToInt32(height);
    *entry = {*y, ClampToInt32(int64_t(*y) + TruncateToInt32(m_viewHeight + float(h))), PoolOf(node->type), node};
    // Adding 0.5 before the truncation rounds a positive gap to the nearest unit, so 6.67 becomes
    // 7.
    const int32_t gap = TruncateToInt32(float(node->spacing) * kAdvDesignScale + 0.5f);
    *y = ClampToInt32(int64_t(*y) + h + gap);
    return true;
}

void AdvStaffrollNodeManager::PlayBlock(const std::vector<const StaffrollNodeData*>& nodes, int32_t frames)
{
    Reset();
    const int32_t count = ClampToInt32(int64_t(nodes.size()));
    if (m_entryCapacity < count)
        ReserveEntries(count);
    else
        m_entryCount = 0;
    int32_t y = 0;
    for (const StaffrollNodeData* node : nodes) {
        StaffrollEntry entry{};
        // Rejected lines leave y and the count alone, so the entries stay packed and may be fewer
        // than the nodes passed in.
        if (m_entryCount < m_entryCapacity && MeasureNode(&y, node, &entry))
            m_entries[size_t(m_entryCount++)] = entry;
    }
    m_scrollFrom = 0;
    // Two lines of 40, each with a gap of 10, give y = 100 and an end of 820 in a 720 high view.
    m_scrollTo = TruncateToInt32(m_viewHeight + float(y));
    m_duration = std::max(frames, 0);
    m_frame = 0;
    m_lastScroll = 0;
    m_scrollOffsetX = float(m_style.scrollAreaOffsetX) * kAdvDesignScale;
}

void AdvStaffrollNodeManager::ShowLastNode(const StaffrollNodeData* node, int32_t frames)
{
    Reset();
    if (m_entryCapacity == 0)
        ReserveEntries(1);
    else
        m_entryCount = 0;
    int32_t y = 0;
    StaffrollEntry entry{};
    if (MeasureNode(&y, node, &entry))
        m_entries[size_t(m_entryCount++)] = entry;
    m_scrollFrom = 0;
    const int32_t top = TruncateToInt32(float(y) + m_viewHeight);
    m_duration = std::max(frames, 0);
    m_frame = 0;
    m_lastScroll = 0;
    // The scroll that puts the band's middle lastNodeStopY below the top of the screen, in
    // the steps (and single precision) the layout has always used.
    const float a = float(m_style.lastNodeStopY) * kAdvDesignScale - float(y) * 0.5f;
    // Example: view height 720, y = 60 and a stop at 360 give top = 780, a = 330 and c = -390 /
    // -780 = 0.5. The scroll ends at 390, which puts the line's top 330 and its middle 360 below
    // the top of the screen.
    const float c = (a - m_viewHeight) / ((m_viewHeight - float(top)) - m_viewHeight);
    m_scrollTo = TruncateToInt32(float(m_scrollFrom) * (1.0f - c) + float(top) * c);
    // The last line is not shifted by the scroll area's x offset.
    m_scrollOffsetX = 0.0f;
}

// With an end of 820 and a duration of 4, frames 0 to 4 give 0, 205, 410, 615 and 820. The
// duration test avoids dividing by zero.
int32_t AdvStaffrollNodeManager::ScrollPosition() const
{
    const float t = m_duration != 0 ? float(m_frame) / float(m_duration) : 0.0f;
    return TruncateToInt32(float(m_scrollFrom) * (1.0f - t) + float(m_scrollTo) * t);
}

void AdvStaffrollNodeManager::Update()
{
    // Nodes still active when the scroll finishes stay in the list until Reset, which is how the
    // last line remains on screen.
    if (m_frame >= m_duration)
        return;
    const int32_t position = ScrollPosition();
    for (QX_ListNode* link = m_active.head; link != nullptr;) {
        auto* node = static_cast<UIObjectNode*>(link);
        // The next link is read first because the node may be moved to its pool's list below.
        link = link->next;
        if (position > node->endY) {
            m_active.Remove(node);
            node->pool->GiveBack(node);
        } else {
            node->GetUIObject().UpdateTree();
        }
    }
    // The frame advances before Spawn, while m_lastScroll still holds the previous position. Spawn
    // needs both ends of the step, so m_lastScroll is updated last.
    ++m_frame;
    Spawn();
    m_lastScroll = ScrollPosition();
}

void AdvStaffrollNodeManager::Spawn()
{
    const int32_t position = ScrollPosition();
    for (int32_t n = 0; n < m_entryCount; ++n) {
        const StaffrollEntry& entry = m_entries[size_t(n)];
        // The range is half open, so a top lying on a step's boundary belongs to one step only. A
        // step from 0 to 205 takes tops 0 to 204, and 205 waits for the next.
        if (entry.startY < m_lastScroll || entry.startY >= position)
            continue;
        UIObjectNode* node = entry.pool->Take();
        if (node == nullptr) {
            // The lines without a node stay unshown; one report for the block, not one box
            // a frame while it scrolls.
            if (!m_poolReported)
                ReportContinueError("%s", kPoolEmptyMessage);
            m_poolReported = true;
            return;
        }
        node->Setup(m_style, *entry.node);
        node->startY = entry.startY;
        node->endY = entry.endY;
        Common::UI::game_UIObject& root = node->GetUIObject();
        // Startup positions refer to a line's top edge, so the vertical pivot moves there. The
        // horizontal pivot chosen by Setup is kept, and the state is saved again after the change.
        root.SetPivot(root.GetPropertyValue(Common::UI::kPropPivotX), 0.0f);
        root.SaveState(false);
        m_active.AddTail(node);
    }
}

void AdvStaffrollNodeManager::Draw(const plat::math::Matrix& matrix, float alpha, float depth, int32_t layer)
{
    const int32_t position = ScrollPosition();
    for (QX_ListNode* link = m_active.head; link != nullptr; link = link->next) {
        auto* node = static_cast<UIObjectNode*>(link);
        Common::UI::game_UIObject& root = node->GetUIObject();
        root.SetDepth(depth, layer, true);
        // The subtraction is done in 64 bits because the two int32 values may lie too far apart
        // for an int32 result.
        const plat::math::Matrix world =
            plat::math::Translation(m_scrollOffsetX, float(int64_t(node->startY) - position), 0.0f) * matrix;
        root.DrawTree(&world, alpha);
    }
}

// The pointers refer to pooled nodes, so a later Update or Reset may return them for use by
// another line.
std::vector<UIObjectNode*> AdvStaffrollNodeManager::GetActiveNodes() const
{
    std::vector<UIObjectNode*> nodes;
    for (QX_ListNode* link = m_active.head; link != nullptr; link = link->next)
        nodes.push_back(static_cast<UIObjectNode*>(link));
    return nodes;
}

} // namespace Scene::Adv::UI::Staffroll
