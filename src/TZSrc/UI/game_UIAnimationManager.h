#pragma once
// Cell animations (images shown for given numbers of frames, from a "UIAnimationList"
// document) played on a fixed number of independent slots. A caller asks a slot for the
// image of its current cell and draws it itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "TZSrc/Scene/Animation/CellData.h"

namespace Scene::Common::UI {

class UICelPlayer {
public:
    // The slot's own copy of the animation list (not owning); nothing plays afterwards.
    void AssignList(const std::vector<CellData*>& animations);
    // The first animation of that name (case-sensitive) starts from its first cell;
    // nothing happens for an unknown name.
    void Play(const char* name);
    // One frame: a finished animation with a destination hands over to it first, then the
    // current animation advances.
    void Step();
    // The image of the current cell; null when nothing plays or the animation has ended.
    const char* GetImageName() const;
    CellData* GetCurrent() const { return m_current; }

private:
    std::vector<CellData*> m_animations;
    CellData* m_current = nullptr;
};

class game_UIAnimationManager {
public:
    explicit game_UIAnimationManager(int32_t slotCount);
    virtual ~game_UIAnimationManager();
    game_UIAnimationManager(const game_UIAnimationManager&) = delete;
    game_UIAnimationManager& operator=(const game_UIAnimationManager&) = delete;

    // ParseList, then every slot gets a copy of the animation list.
    void Load(const void* text, size_t size, const char* documentName = nullptr);
    // Nothing for an empty text. A "UIAnimationList" member that is missing or not an
    // array leaves the list as it was. Otherwise the list is replaced by the document's
    // animations (the slots then play nothing until Load hands them the new list); a
    // malformed element is a fatal data error naming the document, and the list stays.
    void ParseList(const void* text, size_t size, const char* documentName = nullptr);
    // Null for an index outside 0..slotCount-1.
    UICelPlayer* GetSlot(int32_t index);
    void Update();

    int32_t GetSlotCount() const { return int32_t(m_slots.size()); }
    size_t GetAnimationCount() const { return m_animations.size(); }

private:
    std::vector<std::unique_ptr<CellData>> m_animations;
    CellFrameStore m_cells;
    std::vector<std::unique_ptr<UICelPlayer>> m_slots;
};

} // namespace Scene::Common::UI
