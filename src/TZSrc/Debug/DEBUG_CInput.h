#pragma once
// The input debug menu: each pad's key history. Opening it moves every pad's history ring
// on by a whole turn; it takes no input that leaves it and runs until the program ends.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CInput : public GAME_CDebugBase {
public:
    static constexpr int32_t kPadCount = 4;
    static constexpr int32_t kShownEntries = 50;

    DEBUG_CInput();
    void Run() override;

    int32_t words[3][kPadCount] = {};
};

class DEBUG_CInputFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CInput; }
};
