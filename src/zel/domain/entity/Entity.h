#pragma once
// Entities: value objects with a 128-bit identity, kept by value in the in-memory
// repositories. Services hand out ids, never pointers; callers fetch a fresh copy by id.
#include <cstddef>
#include <cstdint>

namespace zel::domain::entity {

struct EntityId {
    uint32_t words[4] = {0, 0, 0, 0};

    // True when any word is non-zero (all zero means no entity).
    bool Verify() const { return (words[0] | words[1] | words[2] | words[3]) != 0; }
    friend bool operator==(const EntityId& a, const EntityId& b)
    {
        return a.words[0] == b.words[0] && a.words[1] == b.words[1] && a.words[2] == b.words[2] &&
               a.words[3] == b.words[3];
    }
};

struct EntityIdHash {
    size_t operator()(const EntityId& id) const
    {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t w : id.words) {
            h ^= w;
            h *= 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

// A new id: the process-wide xorshift-128 generator is stepped four times; the fourth
// output becomes word 0, the third word 1, the second word 2, the first word 3.
EntityId NewEntityId();

// State words of the asynchronous entities.
enum : int32_t {
    kEntityNotFound = -1, // the empty result of a lookup
    kEntityCreated = 0,   // made by a factory, not yet started
    kEntityPending = 1,
    kEntityDone = 2,
    kEntityFailed = 4,
};

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = default;
    Entity& operator=(const Entity&) = default;
    virtual ~Entity() = default;

    bool Verify() const { return id.Verify(); }

    EntityId id;
    int32_t state = kEntityNotFound;
};

} // namespace zel::domain::entity
