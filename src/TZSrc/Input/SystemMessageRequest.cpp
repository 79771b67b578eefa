/*
 * Keeps a single request record, created on first use; a new request writes over the previous one
 * instead of queueing.
 */
#include "TZSrc/Input/SystemMessageRequest.h"

#include <cstring>

SystemMessageRequest& GetSystemMessageRequest()
{
    static SystemMessageRequest request;
    return request;
}

void RequestSystemMessage(const char* textId, int32_t argument, int32_t number)
{
    SystemMessageRequest& r = GetSystemMessageRequest();
    // Compared before the new number is stored; repeating the same number leaves the message's
    // state alone.
    if (number != r.number)
        r.state = 0;
    r.number = number;
    const char* text = textId ? textId : "";
    const size_t n = strnlen(text, sizeof r.textId - 1);
    std::memcpy(r.textId, text, n);
    r.textId[n] = 0;
    if (argument != 0) {
        r.argument = argument;
        r.mode = 5;
    } else {
        r.pending = 1;
    }
    ++r.count;
}
