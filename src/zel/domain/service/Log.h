#pragma once
// The log service: network log lines and other messages the game builds end here. It
// accepts them and does nothing with them.
#include <string_view>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

class Log : public Service {
public:
    virtual void Write(std::u16string_view message);
};

} // namespace zel::domain::service
