/*
 * Creates the engine's shader objects and declares which parameters each of them binds. A
 * factory's Create picks an effect description, a vertex layout and, for screen shaders, the
 * screen size; the Make template packs these into a QX_ShaderDesc and hands it to a new shader's
 * Create. The BindParameters overrides reserve and add bindings by semantic id, then set the
 * starting values that the GLSL programs need. Effect descriptions and layouts live in function
 * statics, so the pointers put in a QX_ShaderDesc outlast the call.
 */
#include "QXLib/Render/DX/QXDX_EngineShaders.h"

#include "QXLib/Render/DX/QXDX_EngineShaderPrograms.h"
#include "platform/gpu/Gpu.h"

#include <initializer_list>
#include <vector>

namespace gpu = plat::gpu;

namespace {

// Reserves exactly as many bindings as there are ids before adding them one by one. The constant 1
// lets a BindParameters with no starting values return this call directly.
int AddAll(QXDX_CShader& shader, std::initializer_list<int32_t> ids)
{
    shader.AllocBindings(static_cast<int32_t>(ids.size()));
    for (int32_t id : ids)
        shader.AddBinding(id);
    return 1;
}

// Values the programs need before the first draw sets them (UV offset 0 and scale 1, colour
// multipliers 1, no fog).
void ModelDefaults(QXDX_CShader& s)
{
    // Zeros in their place would be visible: a UV scale of 0 samples one point of the texture for
    // the whole model, and an EXColor of 0 makes it black with alpha 0. The fog pair gives 1 + 0 *
    // w = 1, unfogged at whatever distance.
    const float uv[4] = {0, 0, 1, 1}, one[4] = {1, 1, 1, 1}, fog[2] = {1, 0};
    s.SetVector(QX_SEM_DIFFUSEUVSCROLL, uv);
    s.SetVector(QX_SEM_EXCOLOR0, one);
    s.SetFloat2(QX_SEM_FOG, fog);
}

// Returns references to statics because Make stores the raw data pointer of the vector; a vector
// returned by value would be gone while the description still pointed at it. Numbers other than 0
// to 2 select the particle layout.
const std::vector<gpu::VertexElement>& Layout(int which)
{
    static const std::vector<gpu::VertexElement> simple = gpu::SimpleVertexLayout();
    static const std::vector<gpu::VertexElement> sprite = gpu::SpriteVertexLayout();
    static const std::vector<gpu::VertexElement> model = gpu::Basic3DVertexLayout();
    static const std::vector<gpu::VertexElement> particle = gpu::ParticleVertexLayout();
    switch (which) {
    case 0: return simple;
    case 1: return sprite;
    case 2: return model;
    default: return particle;
    }
}
// These values are the case numbers in Layout, so the two have to be changed together.
enum { kUntextured = 0, kScreen = 1, kModel = 2, kParticle = 3 };

// Returns a new object that the caller takes over; nothing here keeps or deletes it. Width and
// height stay 0 for shaders whose programs do not work in pixels.
template <class Shader>
QX_CShader* Make(QX_EngineEffect effect, int layout, float width = 0.0f, float height = 0.0f)
{
    auto* shader = new Shader;
    QX_ShaderDesc d;
    d.effect = &QX_GetEngineEffect(effect);
    const std::vector<gpu::VertexElement>& elements = Layout(layout);
    d.elements = elements.data();
    d.elementCount = static_cast<uint32_t>(elements.size());
    d.screenWidth = width;
    d.screenHeight = height;
    shader->Create(d);
    return shader;
}

} // namespace

int QXDX_CWorldNoTex::BindParameters(const QX_ShaderDesc&) { return AddAll(*this, {QX_SEM_WORLDVIEWPROJECTION}); }

int QXDX_CWorldTexBorad::BindParameters(const QX_ShaderDesc&)
{
    AddAll(*this, {QX_SEM_WORLDVIEWPROJECTION, QX_SEM_ASPECTRATIO, QX_SEM_EXANGLE, QX_SEM_EXSCALE,
                   QX_SEM_DIFFUSETEXTURE, QX_SEM_PALETTETEXTURE});
    // With a scale of 0 all four corners would fall on the board's centre. The aspect ratio
    // divides the x offset, so it too needs a sensible value before a caller sets the real one.
    const float one[4] = {1, 1, 1, 1}, aspect = 16.0f / 9.0f;
    SetVector(QX_SEM_EXSCALE, one);
    SetFloat(QX_SEM_ASPECTRATIO, &aspect);
    return 1;
}

int QXDX_CWorldTexBasicModel::BindParameters(const QX_ShaderDesc&)
{
    AddAll(*this, {QX_SEM_WORLD, QX_SEM_WORLDVIEWPROJECTION, QX_SEM_BONEMATRIXARRAY, QX_SEM_DIFFUSETEXTURE,
                   QX_SEM_SHADOWTEXTURE, QX_SEM_DIFFUSEUVSCROLL, QX_SEM_FOG, QX_SEM_EXCOLOR0, QX_SEM_ADDCOLOR});
    ModelDefaults(*this);
    return 1;
}

int QXDX_CWorldTexBasicModel_ShadowMap::BindParameters(const QX_ShaderDesc&)
{
    // EXCOLOR1 is addressed as the id after EXCOLOR0, which relies on the colour ids being
    // consecutive. ModelDefaults sets no value for this colour or for the shadow map's scale,
    // offset and angle.
    AddAll(*this, {QX_SEM_WORLD, QX_SEM_WORLDVIEWPROJECTION, QX_SEM_BONEMATRIXARRAY, QX_SEM_DIFFUSETEXTURE,
                   QX_SEM_SHADOWTEXTURE, QX_SEM_SHADOWMAPTEXTURE, QX_SEM_DIFFUSEUVSCROLL, QX_SEM_EXSCALE,
                   QX_SEM_EXANGLE, QX_SEM_FOG, QX_SEM_EXCOLOR0, QX_SEM_EXCOLOR0 + 1, QX_SEM_ADDCOLOR});
    ModelDefaults(*this);
    return 1;
}

// Called after the bindings have been added. The vertex programs divide by both values, so neither
// may be 0; with 1280 x 720 the pixel (640, 360) lands on the centre of the screen.
void QXDX_CScreenShader::SetScreenSize(const QX_ShaderDesc& desc)
{
    m_screenWidth = desc.screenWidth;
    m_screenHeight = desc.screenHeight;
    SetFloat(QX_SEM_SCREENWIDTH, &m_screenWidth);
    SetFloat(QX_SEM_SCREENHEIGHT, &m_screenHeight);
}

int QXDX_CScreenNoTex::BindParameters(const QX_ShaderDesc& desc)
{
    AddAll(*this, {QX_SEM_WORLD, QX_SEM_SCREENWIDTH, QX_SEM_SCREENHEIGHT});
    SetScreenSize(desc);
    return 1;
}

int QXDX_CScreenTex::BindParameters(const QX_ShaderDesc& desc)
{
    AddAll(*this, {QX_SEM_WORLD, QX_SEM_SCREENWIDTH, QX_SEM_SCREENHEIGHT, QX_SEM_DIFFUSETEXTURE,
                   QX_SEM_PALETTETEXTURE, QX_SEM_ADDCOLOR});
    SetScreenSize(desc);
    return 1;
}

int QXDX_CPostEffectBlur::BindParameters(const QX_ShaderDesc& desc)
{
    // There is no WORLD binding, as the blur's vertices are already in pixels.
    AddAll(*this, {QX_SEM_SCREENWIDTH, QX_SEM_SCREENHEIGHT, QX_SEM_DIFFUSETEXTURE});
    SetScreenSize(desc);
    return 1;
}

int QXDX_CParticle::BindParameters(const QX_ShaderDesc&)
{
    return AddAll(*this, {QX_SEM_WORLDVIEW, QX_SEM_PROJECTION, QX_SEM_DIFFUSETEXTURE});
}

int QXDX_CParticlePal::BindParameters(const QX_ShaderDesc&)
{
    return AddAll(*this, {QX_SEM_WORLDVIEW, QX_SEM_PROJECTION, QX_SEM_DIFFUSETEXTURE, QX_SEM_PALETTETEXTURE});
}

int QXDX_CWorldPolyLine::BindParameters(const QX_ShaderDesc&)
{
    // EXPOSITION carries the texture size by which the program divides texel coordinates.
    return AddAll(*this, {QX_SEM_WORLDVIEWPROJECTION, QX_SEM_DIFFUSETEXTURE, QX_SEM_PALETTETEXTURE, QX_SEM_ADDCOLOR,
                          QX_SEM_EXPOSITION});
}

int QXDX_CWorldModelPlaneUV::BindParameters(const QX_ShaderDesc&)
{
    static const int32_t ids[] = {QX_SEM_WORLD,           QX_SEM_WORLDVIEWPROJECTION, QX_SEM_PROJECTION,
                                  QX_SEM_VIEW,            QX_SEM_BONEMATRIXARRAY,     QX_SEM_DIFFUSETEXTURE,
                                  QX_SEM_DIFFUSEUVSCROLL, QX_SEM_ADDCOLOR,            QX_SEM_EXCOLOR0};
    // The number must match the length of the list above, which is 9; an id added there has to be
    // counted here too.
    AllocBindings(9);
    for (int32_t id : ids)
        AddBinding(id);
    ModelDefaults(*this);
    return 1;
}

int QXDX_CShiningModel::BindParameters(const QX_ShaderDesc&)
{
    static const int32_t ids[] = {QX_SEM_DIFFUSETEXTURE,      QX_SEM_SHININESTEXTURE, QX_SEM_SPECULARTEXTURE,
                                  QX_SEM_VIEWPOSITION,        QX_SEM_WORLDVIEWPROJECTION, QX_SEM_BONEMATRIXARRAY,
                                  QX_SEM_ADDCOLOR,            QX_SEM_EXCOLOR0,        QX_SEM_DIFFUSEUVSCROLL,
                                  QX_SEM_TIMER};
    AllocBindings(10);
    for (int32_t id : ids)
        AddBinding(id);
    ModelDefaults(*this);
    return 1;
}

QX_CShader* QXDX_CShaderFactory_WorldNoTex::Create()
{
    return Make<QXDX_CWorldNoTex>(QX_EngineEffect::WorldNoTex, kUntextured);
}
QX_CShader* QXDX_CShaderFactory_WorldTexBorad::Create()
{
    // Boards use the sprite layout because its second texture coordinate carries the corner
    // offset.
    return Make<QXDX_CWorldTexBorad>(QX_EngineEffect::WorldTexBorad, kScreen);
}
QX_CShader* QXDX_CShaderFactory_WorldTexBasicModel::Create()
{
    return Make<QXDX_CWorldTexBasicModel>(QX_EngineEffect::WorldTexBasicModel, kModel);
}
QX_CShader* QXDX_CShaderFactory_WorldTexBasicModel_ShadowMap::Create()
{
    return Make<QXDX_CWorldTexBasicModel_ShadowMap>(QX_EngineEffect::WorldTexBasicModel_ShadowMap, kModel);
}
QX_CShader* QXDX_CShaderFactory_ScreenNoTex::Create()
{
    return Make<QXDX_CScreenNoTex>(QX_EngineEffect::ScreenNoTex, kUntextured, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_ScreenTex::Create()
{
    return Make<QXDX_CScreenTex>(QX_EngineEffect::ScreenTex, kScreen, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_Screen3DTex::Create()
{
    // Shares the ScreenTex effect and layout, so the two shaders run the same programs and differ
    // in their class alone.
    return Make<QXDX_CScreen3DTex>(QX_EngineEffect::ScreenTex, kScreen, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_ScreenTexPalBiLinear::Create()
{
    return Make<QXDX_CScreenTexPalBiLinear>(QX_EngineEffect::ScreenTexPalBiLinear, kScreen, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_PostEffectBlur::Create()
{
    return Make<QXDX_CPostEffectBlur>(QX_EngineEffect::PostEffectBlur, kScreen, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_Particle::Create()
{
    return Make<QXDX_CParticle>(QX_EngineEffect::Particle, kParticle);
}
QX_CShader* QXDX_CShaderFactory_ParticlePal::Create()
{
    return Make<QXDX_CParticlePal>(QX_EngineEffect::ParticlePal, kParticle);
}
QX_CShader* QXDX_CShaderFactory_WorldPolyLine::Create()
{
    return Make<QXDX_CWorldPolyLine>(QX_EngineEffect::WorldPolyLine, kScreen);
}
QX_CShader* QXDX_CShaderFactory_ScreenTexVolumUp::Create()
{
    return Make<QXDX_CScreenTexVolumUp>(QX_EngineEffect::ScreenTexVolumUp, kScreen, m_width, m_height);
}
QX_CShader* QXDX_CShaderFactory_WorldModelPlaneUV::Create()
{
    return Make<QXDX_CWorldModelPlaneUV>(QX_EngineEffect::WorldModelPlaneUV, kModel);
}
QX_CShader* QXDX_CShaderFactory_ShiningModel::Create()
{
    return Make<QXDX_CShiningModel>(QX_EngineEffect::ShiningModel, kModel);
}
