#pragma once
// Byte messages to and from single users.
#include <cstdint>

#include "zel/domain/service/Service.h"

namespace zel::domain::service {

// Takes each received message; the data is valid only during the call.
class MessageReceiver {
public:
    virtual void OnMessage(uint64_t sender, const uint8_t* data, uint32_t size) = 0;

protected:
    ~MessageReceiver() = default;
};

class P2P : public Service {
public:
    virtual void DoNothing() = 0;
    // The client's result code.
    virtual int32_t SendMessage(uint64_t user, const void* data, uint32_t size) = 0;
    virtual int32_t SendMessageChannel2(uint64_t user, const void* data, uint32_t size) = 0;
    virtual void ReceiveMessages(MessageReceiver& receiver) = 0;
    virtual bool FindPeer(uint64_t user) = 0;
};

} // namespace zel::domain::service
