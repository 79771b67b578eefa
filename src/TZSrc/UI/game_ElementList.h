#pragma once
// Vertical lists of screen entries: items stacked inside a clipped view, scrolled freely or
// by a cursor that steps from selectable item to selectable item, with an optional scroll
// bar at the right edge. A list owns its items; destroying the handle does not destroy
// them, so screens `Clear` first. The view clips through the stencil: the list writes its
// mask value into every item it is given and draws the view's mask rectangle after them.
// Every operation on a handle without a block, on an empty list or with an index outside
// the items does nothing and answers 0 or null.
#include <cstdint>
#include <deque>
#include <vector>

namespace Scene::Common::UI {

class game_ElementBase {
public:
    virtual ~game_ElementBase() = default;
    virtual void Initialize() = 0;
    virtual void Update() = 0;
    virtual void Draw(float x, float y, float depth, int32_t layer) = 0;
    virtual void Release() = 0;
    virtual void SetSelect(bool selected) = 0;
    virtual void SetEnabled(bool) {}
    virtual void SetValue(int32_t) {}
    virtual int32_t IsDecidable() { return 0; }
    virtual int32_t GetValue() { return 0; }
    virtual void OnCancel() {}

    float height = 0.0f;
    uint8_t maskValue = 0;
    int32_t selectable = 0;
    uint8_t alpha = 0xFF;
    float scale = 1.0f;
};

struct ScrollViewParam {
    float originX = 0.0f, originY = 0.0f;
    float viewWidth = 0.0f, viewHeight = 0.0f;
    int32_t mode = 0;   // kModeFree or kModeCursor
    int32_t barAllowed = 0;
    int32_t barStyle = 0;
    float barOffsetX = 0.0f, barOffsetY = 0.0f;
    int32_t rightStick = 0;
    uint32_t unused = 0;
    float scrollStep = 0.0f;
    int32_t cursorSound = 0;
    uint32_t maskValue = 0;
    int32_t wrap = 0;
    float spacing = 0.0f;
    float topMargin = 0.0f, bottomMargin = 0.0f;
    float trackExtra = 0.0f;
    int32_t clamp = 0;
    int32_t paging = 0;
};

enum ScrollMode : int32_t { kModeFree = 0, kModeCursor = 1 };
enum ListKey : int32_t { kKeyUp = 7, kKeyDown = 8, kKeyPageUp = 9, kKeyPageDown = 10, kStickKeyOffset = 14 };
constexpr float kScrollBarWidth = 21.333344f;
constexpr float kScrollBarDrawWidth = 21.33334f;
constexpr float kMinThumbLength = 32.00002f;
// The stick hint's point: this far right of the bar's left edge (scaled with the list),
// then this much further (unscaled).
constexpr float kStickHintX = 10.666672f;
constexpr float kStickHintInset = 2.666668f;
constexpr uint32_t kMaskRectMode = 0x30700;
constexpr int32_t kPageItems = 5;

// What the lists read and play: the engine's key queries and the cursor sound. Tests swap
// them for fakes; null restores the engine's.
struct ElementListInput {
    bool (*trigger)(int32_t pad, int32_t key, const char* name);
    bool (*repeat)(int32_t pad, int32_t key, const char* name);
    bool (*release)(int32_t pad, int32_t key, const char* name);
    void (*cursorSound)();
};
void SetElementListInput(const ElementListInput* input);
// The installed repeat query (empty exclusive name) and cursor sound, for the other lists.
bool ElementListRepeat(int32_t pad, int32_t key);
void ElementListCursorSound();

struct ElementListBlock;
struct BoundedListBlock;

class game_ElementList {
public:
    void Create();
    void Destroy();   // frees the block, not the items
    bool HasBlock() const { return m_block != nullptr; }

    void Setup(const ScrollViewParam& param);
    int32_t AddElement(game_ElementBase* item);   // the new bar-needed flag
    void Clear();
    void DeleteElements();
    bool Update(int32_t pad);
    bool UpdateInput(int32_t pad);
    void UpdateElements();
    void Step(bool down);
    void DrawAt(float depth, int32_t layer);
    void DrawOffset(float dx, float dy, float depth, int32_t layer);
    void SetCursor(uint32_t index, bool throughSelectable);
    void ResetScroll();
    void ResetCursor();
    void SetCurrentSelected(bool selected);
    game_ElementBase* GetCurrentElement() const;
    uint32_t GetCursorIndex() const;
    const std::vector<game_ElementBase*>* GetElements() const;
    int32_t IsAtTop() const;
    int32_t IsAtEnd() const;
    float GetScrollRange() const;
    float GetScrollRatio() const;
    float GetBarWidth() const { return m_block ? kScrollBarWidth : 0.0f; }
    float GetScrollStep() const;
    void SetScrollStep(float step);
    void SetPosition(float x, float y);
    void SetOrigin(float x, float y, int32_t resetScroll);
    // Moves the view to (x, y) and its content with it: how far it is scrolled stays.
    void MoveTo(float x, float y);
    void SetAlpha(uint8_t a);
    void SetScale(float s);
    void SetInputEnabled(int32_t enabled);
    void ReleaseHolds();
    void SetCurrentEnabled(bool enabled);
    int32_t GetCurrentValue() const;
    int32_t IsCurrentDecidable() const;
    void CancelCurrent();
    void BroadcastValue(int32_t value, int32_t skipCurrent);

    // Read by tests and the screens that place things beside the list.
    float GetScrollY() const;
    float GetContentLength() const;
    int32_t IsBarNeeded() const;
    uint32_t GetColour() const;

private:
    ElementListBlock* m_block = nullptr;
};

// A list that keeps only its newest `capacity` entries (the oldest leaves when a new one
// comes), drawn with offsets accumulated already scaled.
class game_BoundedElementList {
public:
    void Create(uint32_t capacity);
    void Destroy();

    void Setup(const ScrollViewParam& param);
    int32_t AddElement(game_ElementBase* item);
    void Clear();
    bool Update(int32_t pad);
    void DrawAt(float depth, int32_t layer);
    void ScrollToEdge(bool toEnd);
    int32_t GetCount() const;   // -1 without a block
    uint32_t GetCursorIndex() const;
    game_ElementBase* GetCurrentElement() const;
    game_ElementBase* GetElement(uint32_t index) const;
    float GetScrollY() const;
    float GetContentLength() const;
    int32_t IsBarNeeded() const;

private:
    BoundedListBlock* m_block = nullptr;
};

// The view's mask rectangle: stencil mode 0x30700 | mask over (x, y, w, h).
void DrawListMask(float x, float y, float w, float h, uint32_t maskValue, uint32_t colour, int32_t layer);

// The scroll bar the lists draw: track and thumb as nine-slices at (barX, barY), track
// length `track`, images found by name in the scene's texture tables (scene, then static).
// `thumbScale` multiplies the thumb's travel (the bounded list passes 1). Answers the
// thumb's top.
float DrawScrollBar(float barX, float barY, float track, float thumbLength, float ratio, float scale,
                    float thumbScale, int32_t style, uint32_t colour, float depth, int32_t layer);
// The same with the two images named and the bar's width given.
float DrawScrollBarImages(const char* trackName, const char* thumbName, float barX, float barY, float width,
                          float track, float thumbLength, float ratio, float scale, float thumbScale, uint32_t colour,
                          float depth, int32_t layer);

// The right-stick hint beside a bar: the pad glyph "RStick_S" scaled by 0.87 x `scale` with
// its top-left at (x, y), faded against the keyboard glyphs of the keys bound (menu keys) to
// the stick's up and down, 13 units above and below, as every button hint cross-fades.
// `colour` is the hint's colour at full pad glyph.
void DrawStickHint(float x, float y, float scale, uint32_t colour, float depth, int32_t layer);

} // namespace Scene::Common::UI
