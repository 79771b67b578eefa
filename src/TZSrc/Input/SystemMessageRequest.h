#pragma once
// The common system-message request of the legacy message layer, as far as input raises
// it: the pad-disconnect notice. The message window reads the record and shows it.
#include <cstdint>

struct SystemMessageRequest {
    char textId[64] = {};   // at most 63 characters
    int32_t argument = 0;
    int32_t number = 0;     // the number of the latest request (pad 1-4 for pad notices)
    int32_t mode = 0;       // 5 when an argument came with the request
    int32_t pending = 0;    // set by a request without argument
    int32_t state = 0;      // the message's own state word; a request with a new number resets it
    int32_t count = 0;      // requests made so far
};

// Records a request: a number that differs from the previous one resets the state word;
// the text id is stored (cut to 63 characters; null counts as empty); a non-zero argument
// is stored and sets the mode to 5, otherwise the pending flag is set.
void RequestSystemMessage(const char* textId, int32_t argument, int32_t number);

// The request record (the message layer clears `pending` when it has shown the message).
SystemMessageRequest& GetSystemMessageRequest();
