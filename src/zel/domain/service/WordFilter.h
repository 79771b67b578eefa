#pragma once
// The online client's own text filter (for texts other players wrote).
#include <cstdint>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class WordFilter : public Service {
public:
    // Writes the filtered text of `input` (zero-terminated) into output, at most
    // outputSize - 1 units and a terminator. Returns 0.
    virtual int32_t Filter(uint64_t source, const char16_t* input, char16_t* output, uint32_t outputSize) = 0;
};

} // namespace zel::domain::service
