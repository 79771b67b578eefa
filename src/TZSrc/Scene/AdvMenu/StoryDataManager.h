#pragma once
// The owner of the story data: one store, loaded from the story data file and the save
// record's progress. States: no store; empty (after Create or Clear); loaded (after Load).
// The story menu creates and loads it the first time it needs story data and clears and
// destroys it when it releases its screens.
#include <cstdint>
#include <memory>

#include "TZSrc/Scene/AdvMenu/StoryDataStore.h"

namespace Scene::AdvMenu {

class StoryDataManager {
public:
    StoryDataManager();
    ~StoryDataManager();
    StoryDataManager(const StoryDataManager&) = delete;
    StoryDataManager& operator=(const StoryDataManager&) = delete;

    // A store with every list empty and no blank hold pattern (a store held before is
    // released).
    void Create();
    // The blank hold pattern, the file of slot 2912, then the scenario entries. Meant for
    // an empty store (nothing is cleared first); nothing happens without a store. A refused
    // file leaves no entries.
    void Load();
    // The entry at `index` (scenarios in file order, the prologue last); null outside.
    StoryScenarioEntry* GetScenarioEntry(int32_t index) const;
    int32_t GetScenarioCount() const;
    void Clear();
    // Clears and releases the store; nothing happens without one.
    void Destroy();
    StoryDataStore* GetStore() const { return m_store.get(); }

private:
    std::unique_ptr<StoryDataStore> m_store;
};

} // namespace Scene::AdvMenu
