#pragma once
// The particle debug overlay: the particle manager's counts and the name of the selected
// effect, every frame beside whatever runs. It keeps the particle update enabled, takes no
// input and runs until it is replaced or the debug menus are entered again.
#include "TZSrc/Debug/GAME_CDebugBase.h"

class DEBUG_CParticle : public GAME_CDebugBase {
public:
    DEBUG_CParticle() : GAME_CDebugBase("particle") {}
    void Run() override;

    uint32_t counts[6] = {};
    int32_t updateEnable = 1;
    int32_t effect = 0;
    // The test effect's settings.
    struct TestEffect {
        float position[3] = {};
        float rotation[3] = {};
        float scale = 100.0f;
    } test;
};

class DEBUG_CParticleFactory : public QX_TaskNodeFactory {
public:
    QX_TaskNode* Create() override { return new DEBUG_CParticle; }
};
