#pragma once
// The vertical list view of the survival menus: a long list of data items shown through a
// small fixed pool of row elements, one per visible row. When the view scrolls, the row
// that leaves the view is handed to the item that enters it through the owner's rebind
// function, so a list of 500 items never holds more than its visible rows. The view reads
// the pad itself, draws its rows culled to its rectangle, its mask and its scroll bar with
// the blinking right-stick hint.
//
// Two modes: in cursor mode the cursor is the selected data index; in row mode it is the
// data index of the top row (the list scrolls by rows and nothing is selected by moving).
// Rows are 64-bit integer positions so long lists scroll without float drift.
#include <cstdint>
#include <functional>
#include <vector>

namespace Scene::Common::UI {
class game_ElementBase;
}

// The layout block of an element list: 21 words, of which the view reads x, y, width and
// height (floats, words 0-3), the scroll-bar word (5), the bar's x offset (float, 7), the
// right-stick word (9), the layer byte (low byte of 13) and the paging word (20).
struct ElementListLayout {
    uint32_t words[21] = {};
    static ElementListLayout Make(float x, float y, float width, float height, int32_t scrollBar, float barOffsetX,
                                  int32_t rightStick, uint8_t layer, int32_t paging);
};

// What the view reads and plays: the key queries (pad, key; the empty focus name) and the
// sounds by file name. Tests install their own; null puts the engine's back.
struct SurvivalListInput {
    bool (*trigger)(int32_t pad, int32_t key);
    bool (*repeat)(int32_t pad, int32_t key);
    void (*playSe)(const char* name);
};
void SetSurvivalListInput(const SurvivalListInput* input);
const SurvivalListInput& GetSurvivalListInput();

class SurvivalScrollView {
public:
    using Element = Scene::Common::UI::game_ElementBase;
    using Rebind = std::function<void(Element*, int32_t)>;
    using Factory = std::function<Element*(int32_t)>;
    struct PoolEntry {
        Element* element;
        int32_t index;
    };
    struct Position {
        int32_t lastIndex = 0;
        int32_t cursorRow = 0;
    };
    enum Mode : int32_t { kCursorMode = 0, kRowMode = 1 };
    static constexpr int32_t kMainPad = -100;

    void Setup(const ElementListLayout& layout, int32_t rows, Rebind rebindFunction, int32_t listMode);
    // Creates min(visible rows, count) rows from the factory (data indices 0, 1, ...).
    void SetItems(const Factory& factory, int32_t itemCount);
    // Releases and deletes the rows (from the back); cursor 0.
    void Clear();
    // Drops the rebind function and the pool's storage without touching the rows.
    void Destroy();
    void UpdateInput(int32_t pad);
    void StepCursor(bool down, bool sound);
    void StepRow(bool down, bool sound);
    void SetCursor(int32_t index);
    Element* FindElement(int32_t index) const;
    Element* GetCurrentElement() const { return FindElement(cursor); }
    Position GetPosition() const;
    void RestorePosition(const Position& pos);
    void AdvanceBy(int32_t n);
    void ResetScroll();
    bool IsAtTop() const { return cursor == 0; }
    bool IsAtEnd() const;
    // The colour's alpha becomes alpha x 255 (a fraction); each row's alpha byte the alpha
    // truncated (a 0-255 number).
    void SetAlpha(float alpha);
    void Draw(float depth, int32_t layer);
    void PlayCursorSe() const;

    int32_t visibleRows = 0;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    uint8_t layer = 0;
    int32_t scrollBarWanted = 0;
    float barOffsetX = 0.0f;
    int32_t pagingEnabled = 0;
    std::vector<PoolEntry> pool;
    int64_t contentHeight = 0;
    int64_t rowStep = 1;
    int32_t rightStick = 0;
    float elementX = 0.0f;
    int64_t rowZeroY = 0;
    int32_t scrollBarShown = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t cursor = 0;
    int32_t count = 0;
    Rebind rebind;
    int32_t mode = kCursorMode;

private:
    PoolEntry* EntryShowing(int32_t index);
    PoolEntry& EntryWithLargest();
    PoolEntry& EntryWithSmallest();
    void UpdateRows();
    void Step(bool down, bool sound);
    int64_t Top() const { return static_cast<int64_t>(y); }
    int64_t Bottom() const { return static_cast<int64_t>(y + height); }
};
