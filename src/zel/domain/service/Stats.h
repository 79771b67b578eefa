/*
 * Abstract interface for player stats: a request, a query for its arrival and two setters,
 * implemented by subclasses.
 */
#pragma once
#include <cstdint>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Stats : public Service {
public:
    virtual bool RequestStats() = 0;
    virtual bool IsReceived() = 0;
    virtual void SetStatValue(int32_t value) = 0;
    virtual void MarkStatChanged(int32_t id) = 0;
};

} // namespace zel::domain::service
