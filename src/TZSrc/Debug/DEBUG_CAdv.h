#pragma once
// The story debug menu: a chosen script package goes to the story scene queue and the
// story scene player starts with it.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CAdv : public GAME_CDebugBase {
public:
    static const DebugMenuItem kPackages[];

    DEBUG_CAdv() : GAME_CDebugBase("story") {}
    // Releases what the scene created before the task goes.
    ~DEBUG_CAdv() override;
    void Run() override;
};

class DEBUG_CAdvFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CAdv; }
};
