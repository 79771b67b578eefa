/*
 * Reads cell animations from a JSON document and plays them on slots, each of which points at one
 * current animation. The manager owns the animations while the slots hold plain pointers to them,
 * so the slots are emptied before the list is replaced. Load parses and hands the list out, Play
 * on a slot picks an animation by name, and Update then steps the slots once per call.
 */
#include "TZSrc/UI/game_UIAnimationManager.h"

#include <cstring>

#include <nlohmann/json.hpp>

namespace Scene::Common::UI {

void UICelPlayer::AssignList(const std::vector<CellData*>& animations)
{
    m_animations = animations;
    m_current = nullptr;
}

void UICelPlayer::Play(const char* name)
{
    if (!name)
        return;
    for (CellData* animation : m_animations)
        if (std::strcmp(animation->GetName(), name) == 0) {
            m_current = animation;
            // Reset also runs when this animation is already the current one, so playing it again
            // starts it over.
            m_current->Reset();
            return;
        }
}

void UICelPlayer::Step()
{
    if (!m_current)
        return;
    if (const char* destination = m_current->GetDestination()) {
        const CellFrame* cell = m_current->GetCurrent();
        const bool lastFinished = cell && size_t(m_current->GetIndex()) + 1 >= m_current->GetFrames().size() &&
                                  int32_t(cell->frameCount) < m_current->GetCount();
        // The hand-over comes before the step below, so the destination is the animation that
        // advances in this call. If no animation has that name, Play leaves the current one in
        // place.
        if (!cell || lastFinished)
            Play(destination);
    }
    m_current->Step();
}

const char* UICelPlayer::GetImageName() const
{
    if (!m_current || !m_current->GetCurrent())
        return nullptr;
    return m_current->GetCurrent()->image;
}

game_UIAnimationManager::game_UIAnimationManager(int32_t slotCount)
{
    m_cells.reserve(16);
    for (int32_t i = 0; i < slotCount; ++i)
        m_slots.push_back(std::make_unique<UICelPlayer>());
}

game_UIAnimationManager::~game_UIAnimationManager() = default;

void game_UIAnimationManager::Load(const void* text, size_t size, const char* documentName)
{
    ParseList(text, size, documentName);
    std::vector<CellData*> list;
    list.reserve(m_animations.size());
    for (const auto& animation : m_animations)
        list.push_back(animation.get());
    // This runs even when ParseList kept the old list, so after a Load the slots play nothing
    // until Play is called.
    for (const auto& slot : m_slots)
        slot->AssignList(list);
}

void game_UIAnimationManager::ParseList(const void* text, size_t size, const char* documentName)
{
    if (!text || size == 0)
        return;
    const char* begin = static_cast<const char*>(text);
    const char* name = documentName ? documentName : "UIAnimationList";
    // The shape is looked at first, so that a document without a usable list keeps the
    // animations there are; a document that does not parse, or is no object, goes to the
    // reader, which reports it.
    const nlohmann::json document = nlohmann::json::parse(begin, begin + size, nullptr, false);
    if (!document.is_discarded() && document.is_object()) {
        const auto list = document.find("UIAnimationList");
        if (list == document.end() || !list->is_array())
            return;
    }
    // Reading into a separate list keeps m_animations whole when the reader fails.
    std::vector<std::unique_ptr<CellData>> read;
    if (!LoadCellDataList(m_cells, text, size, name, read))
        return;
    // The players point into the list being replaced.
    for (const auto& slot : m_slots)
        slot->AssignList({});
    m_animations = std::move(read);
}

UICelPlayer* game_UIAnimationManager::GetSlot(int32_t index)
{
    return index >= 0 && index < int32_t(m_slots.size()) ? m_slots[size_t(index)].get() : nullptr;
}

void game_UIAnimationManager::Update()
{
    for (const auto& slot : m_slots)
        slot->Step();
}

} // namespace Scene::Common::UI
