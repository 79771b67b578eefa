#pragma once
// The UI animation files of a screen's UI package, loaded into clip sets that widgets take
// by the file's "Name".
//
// File (JSON object): "Name" (string), "ObjectPathList" [{"Key", "Path"}], "AnimationList"
// [{"Name", "KeyframeList" [...], optional "Loop" (boolean), optional "Next" (string)}];
// a keyframe: "Key" (an "ObjectPathList" key), "Property" (name, any ASCII case), "Frame"
// (number or boolean; a fraction is cut), optional "Value" (number or boolean, 0),
// "ValueType" ("normal", "relative", "percent", any ASCII case) and "StringValue". Positions
// and sizes are authored at 1.5 times UI units: their values are scaled by kUIScale when
// read. Names are cut to 31 characters.
//
// A file that does not parse, holds a value of the wrong type or lacks a required key adds
// no set; the entry's name and the reason go to the non-fatal report ("assert.txt"), and a
// package walk stops there. A "Frame" that is negative, not finite or beyond 32 bits, and a
// "Value" beyond single precision, count as values of the wrong type.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/UI/UIClip.h"

class QX_CPackage;

namespace Scene::Common::UI {

// An owned byte block handed out in consecutive pieces.
struct UIByteBuffer {
    std::unique_ptr<std::byte[]> block;
    size_t size = 0;
    size_t used = 0;

    // Frees any previous block; `size` bytes, none used.
    void Allocate(size_t bytes);
    // The next `bytes` bytes, or null when they do not fit.
    void* Take(size_t bytes);
};

struct UIClipSet {
    char name[32] = {};
    UIClipDef* clips = nullptr;
    uint32_t clipCount = 0;
    UIByteBuffer clipBlock;
    UIByteBuffer keyBlock;
    UIByteBuffer textBlock;
};

class UIObjectAnimationManager {
public:
    UIObjectAnimationManager() = default;
    virtual ~UIObjectAnimationManager();
    UIObjectAnimationManager(const UIObjectAnimationManager&) = delete;
    UIObjectAnimationManager& operator=(const UIObjectAnimationManager&) = delete;

    // Loads every entry whose name contains ".json" anywhere, in index order; entries
    // without names are skipped. False when a file failed (the walk stops there; the sets
    // loaded before it stay).
    bool LoadPackage(const QX_CPackage& package);
    // Parses one document and appends its set. False (nothing appended, the reason
    // reported naming `entryName`) when the document is unusable.
    bool LoadAnimationFile(const void* data, size_t size, const char* entryName = nullptr);
    // The first set of that name (case-sensitive); false and `out` untouched otherwise.
    bool FindClipSet(const char* name, UIClipTable* out) const;
    void Clear();

    size_t GetSetCount() const { return m_sets.size(); }
    const UIClipSet* GetSet(size_t index) const { return index < m_sets.size() ? m_sets[index].get() : nullptr; }

private:
    std::vector<std::unique_ptr<UIClipSet>> m_sets;
};

} // namespace Scene::Common::UI
