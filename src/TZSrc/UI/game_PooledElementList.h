#pragma once
// A long list of equal-height rows shown by at most six item objects. Each pooled item
// carries the row it shows; when the cursor moves past the pooled rows, the item that left
// the view on the other side is given a new row and the screen refills it from its data.
// Rows are 64-bit so very long lists keep exact positions. Drawn at scale 1 with the first
// bar skin; clipped like the element lists. A handle without a block does nothing.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Common::UI {

constexpr int32_t kPoolSize = 6;

struct PooledListBlock;

class game_PooledElementList {
public:
    using Entry = std::pair<game_ElementBase*, int64_t>;   // item, row it shows
    using Factory = std::function<game_ElementBase*(int64_t row)>;

    void Create();
    void Destroy();   // frees the block, not the items

    void Setup(const ScrollViewParam& param, float pitch);
    void Build(Factory factory, int32_t count);
    void Clear();
    void Draw(float depth, int32_t layer);
    void UpdateInput(int32_t pad);
    void Step(bool down, bool withSound);
    void Refresh(bool hideAll);
    void Reset();
    void SetCursorIndex(int32_t row);
    game_ElementBase* GetCurrentElement() const;
    const std::vector<Entry>* GetPool() const;
    int32_t GetCursorIndex() const;
    int32_t IsInputHeld() const;
    void SetItemCount(int32_t count);
    void SetCurrentSelected(bool selected);

    // Read by tests and the screens that place things beside the list.
    int64_t GetScrollPosition() const;
    int64_t GetContentLength() const;
    int32_t IsBarNeeded() const;

private:
    PooledListBlock* m_block = nullptr;
};

} // namespace Scene::Common::UI
