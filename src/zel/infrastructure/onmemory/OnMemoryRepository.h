#pragma once
// A repository in a hash map from entity id to entity (unique ids, maximum load factor
// 1.0, 8 buckets at start).
#include <unordered_map>

#include "zel/domain/entity/Entity.h"

namespace zel::infrastructure::onmemory {

// Storing an entity without an id is a broken invariant: it is reported through the fatal
// reporter (which ends the program) and nothing is stored.
void ReportEntityWithoutId();

template <class R>
class OnMemoryRepository : public R {
public:
    using T = typename R::EntityType;
    using Id = domain::entity::EntityId;

    OnMemoryRepository()
    {
        map_.max_load_factor(1.0f);
        map_.rehash(8);
    }

    void Store(const T& entity) override
    {
        if (!entity.Verify()) {
            ReportEntityWithoutId();
            return;
        }
        map_[entity.id] = entity;
    }
    void RemoveById(const Id& id) override { map_.erase(id); }
    void Remove(const T& entity) override { map_.erase(entity.id); }
    void Clear() override { map_.clear(); }
    void Find(T& out, const Id& id) override
    {
        auto it = map_.find(id);
        out = it != map_.end() ? it->second : T();
    }

    size_t Size() const { return map_.size(); }

protected:
    // The first stored entity (in the map's element order) that the predicate accepts, or a
    // default-constructed one.
    template <class Predicate>
    void FindFirst(T& out, Predicate predicate) const
    {
        for (const auto& [id, entity] : map_) {
            if (predicate(entity)) {
                out = entity;
                return;
            }
        }
        out = T();
    }

private:
    std::unordered_map<Id, T, domain::entity::EntityIdHash> map_;
};

} // namespace zel::infrastructure::onmemory
