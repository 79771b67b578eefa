#pragma once
// The GPU programs of the game's effect shaders (shader numbers 15-68): one effect per
// shader class, each a GLSL program per technique ("main", "main01", ...) and pass, with
// the parameters named as the game's effects name them and found by semantic.
#include <cstdint>

namespace plat::gpu {
struct EffectDesc;
}

constexpr int32_t kTZDX_FirstGameShader = 15;
constexpr int32_t kTZDX_LastGameShader = 68;

// The effect of game shader `number` (built once, lives for the process); null for a
// number outside 15-68.
const plat::gpu::EffectDesc* TZDX_GetGameEffect(int32_t number);

// Whether the effect of `number` draws with the model vertex layout (else the screen
// layout).
bool TZDX_GameEffectUsesModelLayout(int32_t number);
