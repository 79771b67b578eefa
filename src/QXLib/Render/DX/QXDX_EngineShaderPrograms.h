#pragma once
// The programs of the engine shaders: one effect per engine shader (shaders 5 and 6 share
// one), each a GLSL program per technique ("main", "main01", ...) with its parameters named
// and found by semantic. Written from what each shader computes; see the .cpp.
namespace plat::gpu {
struct EffectDesc;
}

enum class QX_EngineEffect {
    WorldNoTex,
    WorldTexBorad,
    WorldTexBasicModel,
    WorldTexBasicModel_ShadowMap,
    ScreenNoTex,
    ScreenTex,              // shaders 5 and 6
    ScreenTexPalBiLinear,
    PostEffectBlur,
    Particle,
    ParticlePal,
    WorldPolyLine,
    ScreenTexVolumUp,
    WorldModelPlaneUV,
    ShiningModel,
};

// The effect's description (built once, lives for the process).
const plat::gpu::EffectDesc& QX_GetEngineEffect(QX_EngineEffect effect);
