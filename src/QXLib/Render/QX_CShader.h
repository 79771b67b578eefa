#pragma once
// Shaders: every draw goes through a shader object that wraps one effect (GPU programs by
// technique, with parameters found by semantic) and a vertex declaration. Shaders live in
// ShaderManager under a fixed shader number: 0-14 engine shaders, 15-68 game shaders.
#include "QXLib/Render/ResourceTable.h"

#include <cstdint>

namespace plat::gpu {
struct EffectDesc;
struct VertexElement;
} // namespace plat::gpu

// Parameter semantics by id. Draw code names shader parameters by these ids.
enum : int32_t {
    QX_SEM_NONE = 0,
    QX_SEM_WORLD = 1,
    QX_SEM_VIEW = 2,
    QX_SEM_VIEWI = 3,
    QX_SEM_PROJECTION = 4,
    QX_SEM_WORLDVIEW = 5,
    QX_SEM_VIEWPROJECTION = 6,
    QX_SEM_WORLDVIEWPROJECTION = 7,
    QX_SEM_VIEWPOSITION = 8,
    QX_SEM_EXPOSITION = 9,
    QX_SEM_EXANGLE = 10,
    QX_SEM_EXSCALE = 11,
    QX_SEM_BONEMATRIXARRAY = 12,
    QX_SEM_DIFFUSETEXTURE = 13,
    QX_SEM_SHADOWTEXTURE = 14,
    QX_SEM_PALETTETEXTURE = 15,
    QX_SEM_SHADOWMAPTEXTURE = 16,
    QX_SEM_REFRACTIONTEXTURE = 17,
    QX_SEM_SPECULARTEXTURE = 18,
    QX_SEM_SHININESTEXTURE = 19,
    QX_SEM_DIFFUSEUVSCROLL = 20,
    QX_SEM_SHADOWUVSCROLL = 21,
    QX_SEM_TIMER = 22,
    QX_SEM_ASPECTRATIO = 23,
    QX_SEM_SCREENWIDTH = 24,
    QX_SEM_SCREENHEIGHT = 25,
    QX_SEM_LIGHT = 26,
    QX_SEM_AMBIENT = 27,
    QX_SEM_FOG = 28,
    QX_SEM_EXCOLOR0 = 29,      // .. EXCOLOR9 = 38
    QX_SEM_ADDCOLOR = 39,
    QX_SEM_EXTEXTURE0 = 40,    // .. EXTEXTURE4 = 44
    QX_SEM_EXTEXTUREUV0 = 45,  // .. EXTEXTUREUV4 = 49
    QX_SEM_EXTEXTURECOL0 = 50, // .. EXTEXTURECOL4 = 54
    QX_SEM_COUNT = 55,
};

// The semantic name of an id ("" for 0 and ids out of range).
const char* QX_GetSemanticName(int32_t id);

// What a shader is created from: the effect (its programs), the vertex layout and, for the
// screen-space shaders, the screen size.
struct QX_ShaderDesc {
    const plat::gpu::EffectDesc* effect = nullptr;
    const plat::gpu::VertexElement* elements = nullptr;
    uint32_t elementCount = 0;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
};

class QX_CShader : public QX_CResourceItem {
public:
    static constexpr int kTechniqueCount = 16;

    ~QX_CShader() override = default;

    // Selects technique `technique` (0 when negative or when the effect has no such
    // technique), sets the vertex declaration and begins the effect. Returns 1.
    virtual int Begin(int32_t technique) = 0;
    virtual int BeginPass(uint32_t pass) = 0;
    virtual int EndPass() = 0;
    // Clears the vertex declaration and ends the effect.
    virtual int End() = 0;
    // Creates the declaration and the effect, finds the techniques, binds the parameters.
    // 0 when the declaration or the effect cannot be made.
    virtual int Create(const QX_ShaderDesc& desc) = 0;
    // Setters by semantic id: 1 when the effect took the value, 0 when no binding has the
    // id or the effect refused it.
    virtual int SetMatrix(int32_t semantic, const float* matrix) = 0;
    virtual int SetMatrixArray(int32_t semantic, const float* matrices, uint32_t count) = 0;
    virtual int SetFloat(int32_t semantic, const float* value) = 0;
    virtual int SetFloat2(int32_t semantic, const float* values) = 0;
    virtual int SetFloat3(int32_t semantic, const float* values) = 0;
    virtual int SetVector(int32_t semantic, const float* values) = 0;
    // Binds image `index` of a texture list (uploading it first for dynamic kinds).
    virtual int SetTexture(int32_t semantic, int32_t textureList, int32_t index, uint32_t flags) = 0;

    // Passes of the technique begun last (1 until a technique has begun).
    uint32_t GetPassCount() const { return m_passCount; }

protected:
    uint32_t m_passCount = 1;
};

// Creates one shader (and calls its Create); the object is returned even when Create
// failed.
class QX_CShaderFactory : public QX_CResourceFactory {
public:
    QX_CShader* Create() override = 0;
};
