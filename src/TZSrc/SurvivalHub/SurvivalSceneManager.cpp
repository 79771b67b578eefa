/*
 * Switches between sub-scenes by number, creating them through the maker and keeping the resident
 * ones in a cache. ChangeScene secures the new scene before touching the old, so a failed request
 * never leaves the manager without its current screen. Ownership is split: the cache owns resident
 * scenes, and m_current owns a scene that is not resident.
 */
#include "TZSrc/SurvivalHub/SurvivalSceneManager.h"

#include <algorithm>
#include <cstdio>

SurvivalSceneManager::SurvivalSceneManager(SurvivalSceneMaker maker) : m_maker(std::move(maker)) {}

SurvivalSceneManager::~SurvivalSceneManager()
{
    // A resident current scene is also in the cache, so disposing of it here would delete it
    // twice.
    if (m_current != nullptr && !m_current->IsResident())
        Dispose(m_current);
    m_current = nullptr;
    for (auto& [id, scene] : m_cache)
        Dispose(scene);
    m_cache.clear();
}

void SurvivalSceneManager::Dispose(Survival_ISceneBase* scene)
{
    scene->Release();
    delete scene;
}

std::pair<Survival_ISceneBase*, bool> SurvivalSceneManager::GetOrCreate(int32_t id,
                                                                        std::unique_ptr<Survival_ISceneBase>& made)
{
    m_previousId = m_currentId;
    m_currentId = id;
    for (auto& [cachedId, scene] : m_cache)
        if (cachedId == id)
            return {scene, true};
    // ChangeScene guarantees that made is set whenever the id is not cached.
    Survival_ISceneBase* scene = made.release();
    if (scene->IsResident())
        m_cache.emplace_back(id, scene);
    return {scene, false};
}

void SurvivalSceneManager::ChangeScene(int32_t id, const CreationCallback& onCreated)
{
    const bool cached =
        std::any_of(m_cache.begin(), m_cache.end(), [id](const auto& entry) { return entry.first == id; });
    std::unique_ptr<Survival_ISceneBase> made;
    if (!cached) {
        made = m_maker ? m_maker(id, *this) : nullptr;
        if (!made) {
            if (std::find(m_namedMissing.begin(), m_namedMissing.end(), id) == m_namedMissing.end()) {
                m_namedMissing.push_back(id);
                std::fprintf(stderr, "survival: no screen is sub-scene %d; the title is entered instead\n", int(id));
            }
            // The request still shifts the ids, so the title knows where it came back from.
            m_previousId = m_currentId;
            m_currentId = id;
            // Stops endless recursion when the title itself cannot be made; m_current then stays
            // as it was.
            if (id != kSurvivalTitle)
                ChangeScene(kSurvivalTitle);
            return;
        }
    }
    std::fprintf(stderr, "survival: sub-scene %d\n", int(id));
    auto [scene, fromCache] = GetOrCreate(id, made);
    if (!fromCache) {
        if (onCreated)
            onCreated(scene);
        scene->Build();
    }
    scene->SetActive(true);
    scene->OnEnter();
    // Until this point GetCurrent still returns the old scene, though the ids have already moved
    // on.
    if (m_current != nullptr && m_current != scene) {
        m_current->SetActive(false);
        if (!m_current->IsResident())
            Dispose(m_current);
    }
    m_current = scene;
}
