/*
 * Plays keyframed text effects whose parts all come from fixed pools. The store gives out effects
 * by id; an effect takes objects into its lists, and an object takes keys into its track. Update
 * evaluates each object in the lists in use for one frame and counts the visible ones. A node
 * moves between a free list and its owner's list, so it must be handed back through Clear or Reset
 * to be usable again. Clear leaves the list count at 0, and AddObject refuses until the caller
 * raises it.
 */
#include "TZSrc/Text/GAME_CTextEffect.h"

void GAME_CTextEffectKeyParam::Reset()
{
    frame = 0;
    values = TextEffectValues{};
    colour = 0xFFFFFFFFu;
    showAfterEnd = 1;
}

void GAME_CTextEffectObject::Reset()
{
    visible = 0;
    category = 0;
    values = TextEffectValues{};
    colour = 0xFFFFFFFFu;
    modelFlag = 0;
    bilinearFlag = 0;
    flag = 1;
    offset[0] = offset[1] = 0.0f;
    for (int i = 0; i < 8; ++i)
        corners[i] = uv[i] = 0.0f;
    TextEffectStore* store = TextEffectStore::GetInstance();
    // Each key is reset before it goes back, because AddKey sets only the frame of the key it
    // takes and relies on defaults for the rest.
    while (QX_ListNode* n = keys.RemoveHead()) {
        auto* k = static_cast<GAME_CTextEffectKeyParam*>(n);
        k->Reset();
        store->ReturnKey(k);
    }
    firstKey = nullptr;
}

GAME_CTextEffectKeyParam* GAME_CTextEffectObject::AddKey(int32_t frame)
{
    GAME_CTextEffectKeyParam* k = TextEffectStore::GetInstance()->TakeKey();
    if (!k)
        return nullptr;
    k->frame = frame;
    QX_ListNode* at = keys.head;
    // Passing equal frames puts a new key behind those already on its frame: adding 10 to 0, 10,
    // 20 places it just before 20.
    while (at && static_cast<GAME_CTextEffectKeyParam*>(at)->frame <= frame)
        at = at->next;
    if (at)
        keys.InsertBefore(at, k);
    else
        keys.AddTail(k);
    // Read again after each insertion, since the new key may have become the head.
    firstKey = static_cast<GAME_CTextEffectKeyParam*>(keys.head);
    return k;
}

void GAME_CTextEffectObject::Evaluate(int32_t frame)
{
    // An object without keys keeps the visibility and values it was given.
    if (!keys.head)
        return;
    GAME_CTextEffectKeyParam* before = nullptr;
    GAME_CTextEffectKeyParam* after = nullptr;
    for (QX_ListNode* n = keys.head; n; n = n->next) {
        auto* k = static_cast<GAME_CTextEffectKeyParam*>(n);
        // Finds the first key at or after the frame and the last one before it. With two keys on
        // frame 10, frame 10 shows the first and frame 11 blends from the second, which makes a
        // sudden jump possible.
        if (k->frame >= frame) {
            after = k;
            break;
        }
        before = k;
    }
    // The object stays hidden until its first key is reached.
    if (!before && after && after->frame > frame) {
        visible = 0;
        return;
    }
    if (after) {
        visible = 1;
        if (after->frame == frame || !before) {
            values = after->values;
            colour = after->colour;
            return;
        }
        // The divisor can't be 0, as the frame lies strictly between the two keys. Between keys 10
        // and 20, frame 15 gives 0.5.
        const float t = float(frame - before->frame) / float(after->frame - before->frame);
        for (int i = 0; i < 12; ++i)
            values.v[i] = before->values.v[i] + t * (after->values.v[i] - before->values.v[i]);
        uint32_t c = 0;
        // Blends each colour byte on its own so that none carries into the next; the result is
        // cut, not rounded, so halfway from 0 to 255 is 127.
        for (int shift = 0; shift < 32; shift += 8) {
            const float a = float((before->colour >> shift) & 0xFF), b = float((after->colour >> shift) & 0xFF);
            c |= (uint32_t(static_cast<int32_t>(a + t * (b - a))) & 0xFF) << shift;
        }
        colour = c;
        return;
    }
    // Past the last key.
    visible = before->showAfterEnd ? 1 : 0;
    // A hidden object keeps the values of its last evaluation.
    if (before->showAfterEnd) {
        values = before->values;
        colour = before->colour;
    }
}

void GAME_CTextEffect::Clear()
{
    TextEffectStore* store = TextEffectStore::GetInstance();
    // Only lists below the list count are emptied, so the count must not be lowered while a higher
    // list still holds objects.
    for (int l = 0; l < listCount && l < kLists; ++l)
        while (QX_ListNode* n = lists[l].RemoveHead()) {
            auto* o = static_cast<GAME_CTextEffectObject*>(n);
            o->Reset();
            store->ReturnObject(o);
        }
    listCount = 0;
}

GAME_CTextEffectObject* GAME_CTextEffect::AddObject(int list)
{
    if (list < 0 || list >= listCount || list >= kLists)
        return nullptr;
    GAME_CTextEffectObject* o = TextEffectStore::GetInstance()->TakeObject();
    if (o)
        lists[list].AddTail(o);
    return o;
}

void GAME_CTextEffect::Update(int32_t frame)
{
    // With a length of 60, frame 60 restarts at 0 and 125 becomes 5.
    if (loopFlag && loopLength > 0 && frame >= loopLength)
        frame %= loopLength;
    for (int l = 0; l < listCount && l < kLists; ++l) {
        for (int c = 0; c < kCategories; ++c)
            visibleCounts[l][c] = 0;
        for (QX_ListNode* n = lists[l].head; n; n = n->next) {
            auto* o = static_cast<GAME_CTextEffectObject*>(n);
            o->Evaluate(frame);
            // An object with a category outside 0-3 is still evaluated but not counted.
            if (o->visible && o->category >= 0 && o->category < kCategories)
                ++visibleCounts[l][o->category];
        }
    }
}

TextEffectStore* TextEffectStore::GetInstance()
{
    static TextEffectStore instance;
    return &instance;
}

// Object construction must not call the store: Reset does, and would enter GetInstance again while
// the instance is still being built. Key construction may call its own Reset, which stays clear of
// the store.
TextEffectStore::TextEffectStore()
    : m_keys(new GAME_CTextEffectKeyParam[kKeys]), m_objects(new GAME_CTextEffectObject[kObjects])
{
    for (int i = 0; i < kKeys; ++i)
        m_freeKeys.AddTail(&m_keys[size_t(i)]);
    for (int i = 0; i < kObjects; ++i)
        m_freeObjects.AddTail(&m_objects[size_t(i)]);
}

int32_t TextEffectStore::CreateTextEffect()
{
    // Takes the lowest free slot, so an id is reused after its release and must not be kept beyond
    // it.
    for (int32_t i = 0; i < kEffects; ++i)
        if (!m_inUse[i]) {
            m_inUse[i] = true;
            GAME_CTextEffect& e = m_effects[i];
            e.Clear();
            // Clear leaves the counts alone, so those of the slot's previous effect are wiped
            // here.
            for (auto& list : e.visibleCounts)
                for (int32_t& c : list)
                    c = 0;
            e.textTable = -1;
            e.width = e.height = 0.0f;
            e.alignment = 0;
            e.loopLength = 0;
            e.loopFlag = 0;
            e.fontHandle = -1;
            return i;
        }
    return -1;
}

GAME_CTextEffect* TextEffectStore::GetTextEffect(int32_t id)
{
    return id >= 0 && id < kEffects && m_inUse[id] ? &m_effects[id] : nullptr;
}

void TextEffectStore::ReleaseTextEffect(int32_t id)
{
    // Releasing an unknown or already free id does nothing.
    if (id < 0 || id >= kEffects || !m_inUse[id])
        return;
    m_effects[id].Clear();
    m_inUse[id] = false;
}

// Answers null when the pool is empty.
GAME_CTextEffectKeyParam* TextEffectStore::TakeKey() { return static_cast<GAME_CTextEffectKeyParam*>(m_freeKeys.RemoveHead()); }
void TextEffectStore::ReturnKey(GAME_CTextEffectKeyParam* key)
{
    if (key)
        m_freeKeys.AddTail(key);
}
GAME_CTextEffectObject* TextEffectStore::TakeObject() { return static_cast<GAME_CTextEffectObject*>(m_freeObjects.RemoveHead()); }
// Only links the object into the free list; its owner must have called Reset first, or its keys
// would stay attached.
void TextEffectStore::ReturnObject(GAME_CTextEffectObject* object)
{
    if (object)
        m_freeObjects.AddTail(object);
}
