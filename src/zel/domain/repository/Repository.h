#pragma once
// The abstract store of entities of one type. Everything goes in and out by value.
#include "zel/domain/entity/Entity.h"

namespace zel::domain::repository {

template <class T>
class Repository {
public:
    using EntityType = T;

    // Inserts the entity, or replaces the stored one with the same id.
    virtual void Store(const T& entity) = 0;
    // Removes the entity with this id; nothing when there is none.
    virtual void RemoveById(const entity::EntityId& id) = 0;
    // Removes the entity whose id is the given entity's id.
    virtual void Remove(const T& entity) = 0;
    virtual void Clear() = 0;
    // A copy of the stored entity, or a default-constructed one (id zero, state -1).
    virtual void Find(T& out, const entity::EntityId& id) = 0;
    virtual ~Repository() = default;
};

} // namespace zel::domain::repository
