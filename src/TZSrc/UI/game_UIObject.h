#pragma once
// A node of a UI tree: a rectangle with a transform, a colour, an active flag, up to 16
// children and an optional table of UI clips. Screens build trees in code: widgets keep
// their child nodes as members, name them (clips address them by path) and attach them.
// Once per frame the owner calls UpdateTree on the root and, in its draw pass, DrawTree or
// DrawTreeAt. The node itself draws nothing; leaves draw in Draw with the world matrix and
// packed ARGB colour that the tree hands them.
//
// A node never owns its children, its parent or its clip table. An inactive node is
// neither updated, animated nor drawn, and neither is anything below it.
//
// World matrices are row-vector 4 x 4 matrices (points multiply on the left). A node's
// local origin is the top-left corner of its rectangle: its pivot point sits at its
// position, measured from the anchor point in the parent's rectangle.
#include <cstdint>
#include <vector>

#include "TZSrc/UI/UIClip.h"

namespace plat::math {
struct Matrix;
struct Vec2;
} // namespace plat::math

namespace Scene::Common::UI {

class game_UIObject;
using UIObjectList = std::vector<game_UIObject*>;

class game_UIObject {
public:
    static constexpr uint32_t kMaxChildren = 16;
    // Flags bit 0: skipped by path lookup and by a recursive restore.
    static constexpr uint32_t kFlagNoPath = 1;

    game_UIObject();
    virtual ~game_UIObject();
    game_UIObject(const game_UIObject&) = delete;
    game_UIObject& operator=(const game_UIObject&) = delete;

    // Resets the node: the name and id too when `clearName`; no parent, no children (the
    // former children keep their parent pointers), active, the initial property block
    // (saved as well), depth and layer 0, flags 0, no clip and no clip table.
    virtual void Initialize(bool clearName);
    virtual void Update();
    virtual void Draw(const plat::math::Matrix& world, uint32_t colour);
    virtual void OnAnimationEvent(float value, const char* text);
    virtual void SetDepth(float depth, int32_t layer, bool recursive);
    virtual void SaveState(bool recursive);
    // current := saved; recursively on the children whose flags bit 0 is clear.
    virtual void RestoreState(bool recursive);

    // ---- Tree and identity -------------------------------------------------------------
    // Ignored for null or when 16 children are attached; never detaches the child from a
    // previous parent.
    void AddChild(game_UIObject* child);
    void RemoveAllChildren();
    void SetName(const char* name, int32_t id);   // cut to 31 characters
    void SetFlags(uint32_t flags, bool recursive);
    void GetChildren(UIObjectList& out) const;
    void GetChildrenIf(UIObjectList& out, bool (*predicate)(game_UIObject*)) const;
    // The node the path names (Algorithms of the tree): "root" and "root/..." are accepted
    // at the top when `allowRoot`. Null when nothing matches.
    game_UIObject* FindByPath(const char* path, bool allowRoot);

    const char* GetName() const { return m_name; }
    int32_t GetId() const { return m_id; }
    game_UIObject* GetParent() const { return m_parent; }
    game_UIObject* GetChild(uint32_t slot) const { return slot < kMaxChildren ? m_children[slot] : nullptr; }
    uint32_t GetChildCount() const { return m_childCount; }
    uint32_t GetFlags() const { return m_flags; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    float GetDepth() const { return m_depth; }
    int32_t GetLayer() const { return m_layer; }

    // ---- Properties --------------------------------------------------------------------
    // current[index] for 0..14, 0 otherwise; the setter writes nothing out of range.
    float GetPropertyValue(int32_t index) const;
    void SetPropertyValue(int32_t index, float value);
    float GetSavedValue(int32_t index) const;
    void SaveProperty(int32_t index);
    void SetPosition(float x, float y);
    void SetSize(float width, float height);
    void SetScale(float x, float y);
    void SetAnchor(float x, float y);
    void SetPivot(float x, float y);
    // ARGB split into channels by dividing each byte by 255.
    void SetColour(uint32_t argb);
    float GetWidth() const { return m_current[kPropWidth]; }
    float GetHeight() const { return m_current[kPropHeight]; }

    // ---- Geometry ----------------------------------------------------------------------
    struct Rect {
        float x, y, width, height;
    };
    // The node's rectangle in its parent's frame, relative to the anchor point.
    Rect GetRect() const;

    // ---- Per frame ---------------------------------------------------------------------
    void UpdateTree();
    // world = the node's transform times parentWorld (identity when null); alpha is
    // multiplied down the tree, red, green and blue are each node's own.
    void DrawTree(const plat::math::Matrix* parentWorld, float alpha);
    // root = scale · rotation (degrees) · translation.
    void DrawTreeAt(const plat::math::Vec2* position, const plat::math::Vec2* scale, float rotationDegrees,
                    float alpha);
    void DrawAtWithDepth(const plat::math::Vec2* position, const plat::math::Vec2* scale, float rotationDegrees,
                         float depth, int32_t layer, float alpha);

    // ---- Clips -------------------------------------------------------------------------
    void SetAnimationTable(const UIClipDef* first, uint32_t count);
    void SetAnimationList(const UIClipTable& table) { SetAnimationTable(table.clips, table.count); }
    const UIClipDef* FindAnimation(const char* name) const;
    bool PlayAnimation(const char* name);
    bool PlayAnimationEntry(const UIClipDef* entry);
    // Sets what the clip addresses to its values at that frame (the length at most) and
    // fires that frame's events; the play state stays as it is.
    void ApplyAnimationFrame(const UIClipDef* clip, uint32_t frame);
    void ApplyAnimationFrameByName(const char* name, uint32_t frame);
    void StepAnimation();
    // Forgets the current clip (null, frame and length 0); what it set stays.
    void StopAnimation();
    const UIClipDef* GetCurrentClip() const { return m_currentClip; }
    int32_t GetAnimationFrame() const { return m_frame; }
    int32_t GetAnimationLength() const { return m_length; }
    bool IsAnimationPlaying() const { return m_currentClip && m_frame < m_length; }

private:
    void StartClip(const UIClipDef* clip);
    void FireEvents(const UIClipDef* clip, uint32_t frame);
    float KeyValueFor(const UIClipKey& key, const game_UIObject& target) const;

    char m_name[32] = {};
    int32_t m_id = 0;
    game_UIObject* m_parent = nullptr;
    game_UIObject* m_children[kMaxChildren] = {};
    uint32_t m_childCount = 0;
    bool m_active = true;
    float m_current[kUIPropertyCount] = {};
    float m_saved[kUIPropertyCount] = {};
    float m_depth = 0.0f;
    int32_t m_layer = 0;
    uint32_t m_flags = 0;
    const UIClipDef* m_currentClip = nullptr;
    const UIClipDef* m_clipTable = nullptr;
    uint32_t m_clipCount = 0;
    int32_t m_frame = 0;
    int32_t m_length = 0;
};

// The point at fractions (u, v) of the node's rectangle, in its parent's frame.
struct UIPoint {
    float x, y;
};
UIPoint GetUIObjectPoint(const game_UIObject& node, float u, float v);
game_UIObject::Rect UnionRect(const game_UIObject::Rect& a, const game_UIObject::Rect& b);

// Packs a colour as the tree does: each channel times 255, truncated, clamped to 0..255.
uint32_t PackUIColour(float a, float r, float g, float b);

// Layouts over lists of nodes; null entries take no room but count in the spacings.
// The row's bounding box is placed so that the point `origin` (fractions of its size)
// lands on the parent's anchor point; crossAlign places each node across the row. Each
// placed node's state is saved.
void LayoutUIObjectsInRow(const UIObjectList& list, float spacing, UIPoint origin, float crossAlign, bool useScale);
void LayoutUIObjectsInColumn(const UIObjectList& list, float spacing, UIPoint origin, float crossAlign,
                             bool useScale);
UIPoint MeasureUIObjectsRow(const UIObjectList& list, float spacing, bool useScale);
UIPoint MeasureUIObjectsColumn(const UIObjectList& list, float spacing, bool useScale);
// Wraps the nodes into lines of at most maxLineWidth (a node wider than that still gets a
// line of its own) without moving them. spacing.x is the gap between neighbours of a line,
// spacing.y the gap between lines. Line counts and sizes are appended when given.
void MeasureUIObjectsFlow(UIPoint* size, const UIObjectList& list, float maxLineWidth, UIPoint spacing,
                          std::vector<int32_t>* lineCounts, std::vector<UIPoint>* lineSizes, bool useScale);

} // namespace Scene::Common::UI
