#pragma once
// The voice-chat manager. The program has no voice chat: its only implementation does
// nothing, and the online match control still calls its per-frame update.
#include "QXLib/Online/QX_SmartPointer.h"

#include <cstdint>

class GAME_CVoiceChatManager {
public:
    virtual ~GAME_CVoiceChatManager() = default;
    // Per-frame update.
    virtual int32_t Update() = 0;
    virtual void SetTarget(int32_t value) = 0;
    virtual bool IsTalking(int32_t member) = 0;
    virtual bool IsMuted(int32_t member) = 0;

    // The process-wide manager (the null kind, made on the first call).
    static GAME_CVoiceChatManager* GetInstance();
};

class GAME_CVoiceChatManagerNULL final : public GAME_CVoiceChatManager {
public:
    int32_t Update() override { return 0; }
    void SetTarget(int32_t) override {}
    bool IsTalking(int32_t) override { return false; }
    bool IsMuted(int32_t) override { return false; }
};
