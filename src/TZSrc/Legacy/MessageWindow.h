#pragma once
// The legacy message windows as the scene controller uses them: kind 0 shows the file
// errors of the return sequence with one OK button, and the controller polls it for the
// answer to that message. The consumer layer installs its windows (kinds 0 to 2); until
// then each kind answers with a window that prints the message id on stderr and counts
// as confirmed at once, so that a return is never held by a window nobody can see.
#include <cstdint>

struct MessageWindowParam {
    static constexpr int32_t kTextBytes = 64;
    static constexpr int32_t kMaxButtons = 6;

    char textId[kTextBytes] = {};
    int32_t buttonCount = 0;
    char buttonTextIds[kMaxButtons][kTextBytes] = {};
    int32_t defaultCursor = 0;
    uint32_t flags = 0;

    // One button, "MSGW_OK".
    void SetOkButton();
    // Copies the id (at most 63 characters; null gives an empty id).
    void SetTextId(const char* id);
};

class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    // The window of kind 0, 1 or 2; null for other kinds.
    static MessageWindow* GetInstance(int32_t kind);
    // Installs the window of a kind (nullptr restores the default). The caller keeps
    // ownership.
    static void Install(int32_t kind, MessageWindow* window);

    virtual void Open(const MessageWindowParam& param);
    // The result word (1 for the OK button) when the window's current text id equals the
    // given one, else 0.
    virtual int32_t GetResultFor(const char* textId);

private:
    char m_current[MessageWindowParam::kTextBytes] = {};
};
