#pragma once
// The online client's text filter (chat context) for texts other players wrote.
#include "zel/domain/service/WordFilter.h"

namespace zel::infrastructure::steam {

class WordFilter final : public domain::service::WordFilter {
public:
    static constexpr uint32_t kTextBufferSize = 256; // bytes of UTF-8

    // The output size must be below kTextBufferSize units (a larger one is reported and
    // still honoured); a null input filters as empty; a null output or size 0 writes nothing.
    int32_t Filter(uint64_t source, const char16_t* input, char16_t* output, uint32_t outputSize) override;
};

} // namespace zel::infrastructure::steam
