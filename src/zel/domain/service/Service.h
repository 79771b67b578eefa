#pragma once
// The root of every platform service of the registry.

namespace zel::domain::service {

class Service {
public:
    Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service() = default;
};

} // namespace zel::domain::service
