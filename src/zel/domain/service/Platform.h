#pragma once
#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Platform : public Service {
public:
    // Delivers every pending callback and call result of the online client on the calling
    // thread. The platform task calls it once a frame; nothing else pumps them.
    virtual void Update() = 0;
};

} // namespace zel::domain::service
