/*
 * Makes entity ids from four successive outputs of one shared generator.
 */
#include "zel/domain/entity/Entity.h"

#include "zel/arithmetic/Xor128.h"

namespace zel::domain::entity {

EntityId NewEntityId()
{
    // Being static, it carries its state from call to call, so each id continues the sequence.
    static arithmetic::Xor128 generator;
    const uint32_t first = generator.Next();
    const uint32_t second = generator.Next();
    const uint32_t third = generator.Next();
    const uint32_t fourth = generator.Next();
    EntityId id;
    id.words[0] = fourth;
    id.words[1] = third;
    id.words[2] = second;
    id.words[3] = first;
    return id;
}

} // namespace zel::domain::entity
