#pragma once
// Text effects: every character (or small quad) of a text follows its own keyframe track of
// position, pivot, rotation, scale and colour, and may appear or vanish at given frames.
// Effects, objects and keys come from one process-wide store with fixed pools; nothing is
// allocated once the store is built.
#include "QXLib/Core/QX_LooseList.h"

#include <cstdint>
#include <memory>

// The 12 animated values: position, pivot, rotation (degrees), scale; x, y, z each.
struct TextEffectValues {
    float v[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
};

class GAME_CTextEffectKeyParam : public QX_ListNode {
public:
    GAME_CTextEffectKeyParam() { Reset(); }
    void Reset();

    int32_t frame = 0;
    TextEffectValues values;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t showAfterEnd = 1;   // whether the object stays visible after its last key
};

class GAME_CTextEffectObject : public QX_ListNode {
public:
    GAME_CTextEffectObject() = default;
    // Current values back to their defaults; every key goes back to the key pool.
    void Reset();
    // Evaluates the key track for a frame (keys in ascending frame order).
    void Evaluate(int32_t frame);
    // Appends a key from the pool, keeping the frame order; null when the pool is empty.
    GAME_CTextEffectKeyParam* AddKey(int32_t frame);

    int32_t visible = 0;
    int32_t category = 0;      // 0-3
    TextEffectValues values;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t modelFlag = 0;     // drawn as a 3D model quad
    int32_t bilinearFlag = 0;  // drawn with the bilinear screen shader
    int32_t flag = 1;
    float offset[2] = {};
    float corners[8] = {};     // the quad's four corners (x, y), top-left, top-right, bottom-left, bottom-right
    float uv[8] = {};          // their texture coordinates
    QX_LooseList keys;
    GAME_CTextEffectKeyParam* firstKey = nullptr;
};

class GAME_CTextEffect {
public:
    static constexpr int kLists = 4;
    static constexpr int kCategories = 4;

    // Every object back to the object pool; list count 0.
    void Clear();
    // Evaluates every object for the frame (looped when the loop flag is set) and counts the
    // visible ones per list and category.
    void Update(int32_t frame);
    // Adds an object from the pool to a list in use (list < list count); null when the pool
    // is empty or the list is not in use.
    GAME_CTextEffectObject* AddObject(int list);

    QX_LooseList lists[kLists];
    int32_t visibleCounts[kLists][kCategories] = {};
    int32_t listCount = 0;
    int32_t textTable = -1;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t alignment = 0;     // low byte horizontal, high byte vertical: 0 start, 1 centre, 2 end
    int32_t loopLength = 0;
    int32_t loopFlag = 0;
    int32_t fontHandle = -1;    // the font whose texture the effect's glyphs are cut from
};

class TextEffectStore {
public:
    static constexpr int kKeys = 4096;
    static constexpr int kObjects = 1024;
    static constexpr int kEffects = 32;

    static TextEffectStore* GetInstance();

    // Takes a free slot; its id, or -1 when all 32 are in use.
    int32_t CreateTextEffect();
    GAME_CTextEffect* GetTextEffect(int32_t id);
    void ReleaseTextEffect(int32_t id);

    GAME_CTextEffectKeyParam* TakeKey();
    void ReturnKey(GAME_CTextEffectKeyParam* key);
    GAME_CTextEffectObject* TakeObject();
    void ReturnObject(GAME_CTextEffectObject* object);
    int32_t FreeKeys() const { return m_freeKeys.GetCount(); }
    int32_t FreeObjects() const { return m_freeObjects.GetCount(); }

private:
    TextEffectStore();

    std::unique_ptr<GAME_CTextEffectKeyParam[]> m_keys;
    std::unique_ptr<GAME_CTextEffectObject[]> m_objects;
    QX_LooseList m_freeKeys;
    QX_LooseList m_freeObjects;
    GAME_CTextEffect m_effects[kEffects];
    bool m_inUse[kEffects] = {};
};

inline GAME_CTextEffect* GetTextEffect(int32_t id) { return TextEffectStore::GetInstance()->GetTextEffect(id); }
inline void ReleaseTextEffect(int32_t id) { TextEffectStore::GetInstance()->ReleaseTextEffect(id); }
