/*
 * Guards one StoryDataStore so that its calls do nothing, or answer null or 0, while there is no
 * store.
 */
#include "TZSrc/Scene/AdvMenu/StoryDataManager.h"

namespace Scene::AdvMenu {

StoryDataManager::StoryDataManager() = default;
StoryDataManager::~StoryDataManager() = default;

void StoryDataManager::Create()
{
    m_store = std::make_unique<StoryDataStore>();
}

void StoryDataManager::Load()
{
    if (!m_store)
        return;
    m_store->InstallBlankHoldPattern();
    // The result is not looked at: after a refusal the entries are still built, over lists to
    // which the file added nothing.
    m_store->ReadStoryData();
    m_store->BuildScenarioEntries();
}

StoryScenarioEntry* StoryDataManager::GetScenarioEntry(int32_t index) const
{
    if (!m_store || index < 0 || index >= GetScenarioCount())
        return nullptr;
    // The store keeps ownership, so the pointer ends with Clear or Destroy.
    return m_store->entries[size_t(index)].get();
}

int32_t StoryDataManager::GetScenarioCount() const
{
    return m_store ? int32_t(m_store->entries.size()) : 0;
}

void StoryDataManager::Clear()
{
    if (m_store)
        m_store->Clear();
}

void StoryDataManager::Destroy()
{
    if (!m_store)
        return;
    m_store->Clear();
    m_store.reset();
}

} // namespace Scene::AdvMenu
