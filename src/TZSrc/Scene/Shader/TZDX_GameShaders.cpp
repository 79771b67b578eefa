/*
 * Registers the game's effect shaders with the renderer and decides which semantics each one
 * binds. RegisterGameShaders expands the shader list into one factory and one registration per
 * entry, passing the size of the target that shader draws to. Finish then fills a descriptor with
 * the shader's effect, vertex layout and size, and calls Create on it. BindParameters goes from
 * shader number to binding group, and from there to the semantics, the size values and the pass
 * count. The lookup table and the registrations expand from the same list, so an entry added there
 * reaches both.
 */
#include "TZSrc/Scene/Shader/TZDX_GameShaders.h"

#include "QXLib/Render/DX/QXDX_CRenderer.h"
#include "TZSrc/Scene/Shader/TZDX_GameShaderPrograms.h"
#include "platform/gpu/Gpu.h"

#include <vector>

namespace gpu = plat::gpu;

namespace {

// Short aliases that keep the group tables below readable. The numbered ones are offsets from a
// base, so C3 is QX_SEM_EXCOLOR0 + 3, and they hold only while the engine keeps each of those
// semantic runs consecutive.
enum : int32_t {
    W = QX_SEM_WORLD,
    V = QX_SEM_VIEW,
    VI = QX_SEM_VIEWI,
    PR = QX_SEM_PROJECTION,
    WVP = QX_SEM_WORLDVIEWPROJECTION,
    VPOS = QX_SEM_VIEWPOSITION,
    EXP = QX_SEM_EXPOSITION,
    EXA = QX_SEM_EXANGLE,
    EXS = QX_SEM_EXSCALE,
    BONE = QX_SEM_BONEMATRIXARRAY,
    DIF = QX_SEM_DIFFUSETEXTURE,
    SHA = QX_SEM_SHADOWTEXTURE,
    PAL = QX_SEM_PALETTETEXTURE,
    REF = QX_SEM_REFRACTIONTEXTURE,
    SPE = QX_SEM_SPECULARTEXTURE,
    UVS = QX_SEM_DIFFUSEUVSCROLL,
    SW = QX_SEM_SCREENWIDTH,
    SH = QX_SEM_SCREENHEIGHT,
    FOG = QX_SEM_FOG,
    C0 = QX_SEM_EXCOLOR0,
    C1 = QX_SEM_EXCOLOR0 + 1,
    C2 = QX_SEM_EXCOLOR0 + 2,
    C3 = QX_SEM_EXCOLOR0 + 3,
    C4 = QX_SEM_EXCOLOR0 + 4,
    C5 = QX_SEM_EXCOLOR0 + 5,
    ADD = QX_SEM_ADDCOLOR,
    T0 = QX_SEM_EXTEXTURE0,
    T1 = QX_SEM_EXTEXTURE0 + 1,
    T2 = QX_SEM_EXTEXTURE0 + 2,
    UV1 = QX_SEM_EXTEXTUREUV0 + 1,
    TC0 = QX_SEM_EXTEXTURECOL0,
    TC1 = QX_SEM_EXTEXTURECOL0 + 1,
    TC2 = QX_SEM_EXTEXTURECOL0 + 2,
};

// Each array lists the semantics of one binding group, in the order BindParameters adds them. The
// number in the name is the 1-based group number.
const int32_t g1[] = {W, SW, SH, EXP, DIF, PAL};
const int32_t g2[] = {W, SW, SH, DIF, REF, PAL, EXP};
const int32_t g3[] = {W, PR, SW, SH, DIF};
const int32_t g4[] = {W, DIF, PAL, SW, SH};
const int32_t g5[] = {WVP, DIF};
const int32_t g6[] = {W, DIF, SW, SH, EXP, EXS};
const int32_t g7[] = {WVP, DIF, FOG};
const int32_t g8[] = {W, SW, SH, DIF, EXP, EXA};
const int32_t g9[] = {W, SW, SH, DIF, PAL, T0, ADD};
const int32_t g10[] = {W, SW, SH, DIF, T0, EXP, EXS, ADD};
const int32_t g11[] = {W, SW, SH, DIF, PAL};
const int32_t g12[] = {W, EXP, DIF};
const int32_t g13[] = {EXP, DIF};
const int32_t g14[] = {W, SW, SH, DIF, T0};
const int32_t g15[] = {W, SW, SH, DIF, T0, T1, UV1};
const int32_t g16[] = {W, SW, SH, DIF, PAL, T0, TC0, ADD};
const int32_t g17[] = {W, SW, SH, DIF, PAL, T0, T1, TC0, TC1, ADD};
const int32_t g18[] = {W, SW, SH, DIF, PAL, T0, T1, T2, TC0, TC1, TC2, ADD};
const int32_t g19[] = {W, SW, SH, DIF, PAL, T0, TC0, ADD, EXP};
const int32_t g20[] = {W, SW, SH, DIF, ADD};
const int32_t g21[] = {W, SW, SH, DIF, PAL, ADD};
const int32_t g22[] = {W, SW, SH, DIF, EXP};
const int32_t g23[] = {DIF, SPE, W, WVP, VPOS, BONE, ADD, UVS, EXP, C0, C1, C2};
const int32_t g24[] = {W, SW, SH, DIF, PAL, T0, T1, TC0, TC1, ADD, T2};
const int32_t g25[] = {DIF, W, WVP, VI, VPOS, BONE, ADD, UVS, EXP, C0, C1, C2};
const int32_t g26[] = {W, V, PR, BONE, DIF, SHA, UVS, FOG, C0, EXP, ADD};
const int32_t g27[] = {W, V, PR, BONE, DIF, UVS, FOG, C0, EXP, C1, C2, C3, C4, C5};
const int32_t g28[] = {W, WVP, BONE, DIF, UVS, FOG, C0, C1, C2, C3, C4, C5};

// The entry count comes from the array itself, so g1 gives 6 and a semantic can be added without
// editing a number. The size flag is written by hand, not derived from the list.
#define TZDX_GROUP(g, size) {g, static_cast<int32_t>(sizeof(g) / sizeof(g[0])), size}
// Position matters here: group n sits at index n - 1, so a new group belongs at the end, and the
// bound in TZDX_GetShaderBindingGroup has to grow with the array.
const TZDX_ShaderBindingGroup kGroups[28] = {
    TZDX_GROUP(g1, true),   TZDX_GROUP(g2, true),   TZDX_GROUP(g3, true),   TZDX_GROUP(g4, true),
    TZDX_GROUP(g5, false),  TZDX_GROUP(g6, true),   TZDX_GROUP(g7, false),  TZDX_GROUP(g8, true),
    TZDX_GROUP(g9, true),   TZDX_GROUP(g10, true),  TZDX_GROUP(g11, true),  TZDX_GROUP(g12, false),
    TZDX_GROUP(g13, false), TZDX_GROUP(g14, true),  TZDX_GROUP(g15, true),  TZDX_GROUP(g16, true),
    TZDX_GROUP(g17, true),  TZDX_GROUP(g18, true),  TZDX_GROUP(g19, true),  TZDX_GROUP(g20, true),
    TZDX_GROUP(g21, true),  TZDX_GROUP(g22, true),  TZDX_GROUP(g23, false), TZDX_GROUP(g24, true),
    TZDX_GROUP(g25, false), TZDX_GROUP(g26, true),  TZDX_GROUP(g27, true),  TZDX_GROUP(g28, false),
};
#undef TZDX_GROUP

struct ClassInfo {
    int32_t group;
    uint32_t passes;
};

// Looks up a shader's group and pass count, or gives null for a number outside the game range. The
// callers below turn that null into 0.
const ClassInfo* Info(int32_t number)
{
    // The number of each list entry is dropped, so position alone ties a row to its shader. The
    // list must therefore run in ascending order without gaps.
    static const ClassInfo kInfo[] = {
#define TZDX_INFO(no, Class, Name, group, passes) {group, passes},
        TZDX_GAME_SHADER_LIST(TZDX_INFO)
#undef TZDX_INFO
    };
    // Requires 68 - 15 + 1 = 54 rows. It catches a missing or extra entry, but not two entries in
    // swapped order.
    static_assert(sizeof(kInfo) / sizeof(kInfo[0]) == kTZDX_LastGameShader - kTZDX_FirstGameShader + 1);
    if (number < kTZDX_FirstGameShader || number > kTZDX_LastGameShader)
        return nullptr;
    // Shader 15 maps to row 0 and shader 20 to row 5.
    return &kInfo[number - kTZDX_FirstGameShader];
}

// Values the model programs need before a draw first sets them: diffuse coordinates
// unscrolled at scale 1, colour multiplier 1, no fog.
void ModelDefaults(gpu::Effect& effect)
{
    const gpu::ParamHandle uv = effect.GetParameterByName("TexUVScr");
    // One function serves all the model-layout effects, so a parameter that an effect doesn't
    // declare is simply skipped.
    if (uv != gpu::kNoParam)
        effect.SetVector(uv, plat::math::Vec4{0.0f, 0.0f, 1.0f, 1.0f});
    const gpu::ParamHandle colour = effect.GetParameterByName("EXColor");
    if (colour != gpu::kNoParam)
        effect.SetVector(colour, plat::math::Vec4{1.0f, 1.0f, 1.0f, 1.0f});
    const gpu::ParamHandle fog = effect.GetParameterByName("Fog");
    if (fog != gpu::kNoParam) {
        const float noFog[2] = {1.0f, 0.0f};
        effect.SetFloatArray(fog, noFog, 2);
    }
}

} // namespace

const TZDX_ShaderBindingGroup* TZDX_GetShaderBindingGroup(int32_t group)
{
    // Groups count from 1, which leaves 0 free to mean "no group"; it yields null here, as does
    // anything above 28.
    return group >= 1 && group <= 28 ? &kGroups[group - 1] : nullptr;
}

int32_t TZDX_GetGameShaderGroup(int32_t number)
{
    const ClassInfo* info = Info(number);
    return info ? info->group : 0;
}

uint32_t TZDX_GetGameShaderPassCount(int32_t number)
{
    const ClassInfo* info = Info(number);
    return info ? info->passes : 0;
}

// Sets up the bindings for this shader's number and returns 1, or returns 0 before allocating
// anything if the number has no group. Number 14, for instance, gets group 0, which gives a null
// group and ends here.
int TZDX_CGameShader::BindParameters(const QX_ShaderDesc& desc)
{
    const TZDX_ShaderBindingGroup* group = TZDX_GetShaderBindingGroup(TZDX_GetGameShaderGroup(m_number));
    if (!group)
        return 0;
    // Allocates for exactly the number of bindings the loop adds, so the two must keep using the
    // same count.
    AllocBindings(group->count);
    for (int32_t i = 0; i < group->count; ++i)
        AddBinding(group->semantics[i]);
    // The size is kept in members because SetFloat takes an address. This follows the loop, so the
    // group's bindings already exist when the values are set.
    if (group->screenSize) {
        m_screenWidth = desc.screenWidth;
        m_screenHeight = desc.screenHeight;
        SetFloat(QX_SEM_SCREENWIDTH, &m_screenWidth);
        SetFloat(QX_SEM_SCREENHEIGHT, &m_screenHeight);
    }
    m_passCount = TZDX_GetGameShaderPassCount(m_number);
    // Screen-layout shaders get no defaults, and a shader without an effect has nothing to set
    // them on.
    if (m_effect && TZDX_GameEffectUsesModelLayout(m_number))
        ModelDefaults(*m_effect);
    return 1;
}

QX_CShader* TZDX_CGameShaderFactory::Finish(TZDX_CGameShader* shader) const
{
    // Both layouts are built on the first call and live for the process, so the element pointer
    // put in the descriptor stays valid after this function returns.
    static const std::vector<gpu::VertexElement> screen = gpu::SpriteVertexLayout();
    static const std::vector<gpu::VertexElement> model = gpu::Basic3DVertexLayout();
    const std::vector<gpu::VertexElement>& layout =
        TZDX_GameEffectUsesModelLayout(shader->GetNumber()) ? model : screen;
    QX_ShaderDesc d;
    d.effect = TZDX_GetGameEffect(shader->GetNumber());
    d.elements = layout.data();
    d.elementCount = static_cast<uint32_t>(layout.size());
    d.screenWidth = m_width;
    d.screenHeight = m_height;
    shader->Create(d);
    return shader;
}

// Returns 1 if every registration succeeds and 0 if at least one fails. A failure doesn't stop the
// run: the remaining shaders are still registered.
int RegisterGameShaders(float screenWidth, float screenHeight)
{
    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    int ok = 1;
    // The shadow map is drawn into its own target, whose size has nothing to do with the
    // screen's.
    auto width = [&](int32_t no) { return no == kSpriteShadowMapShader ? kShadowMapWidth : screenWidth; };
    auto height = [&](int32_t no) { return no == kSpriteShadowMapShader ? kShadowMapHeight : screenHeight; };
// Each factory is local to its own block and is destroyed right after its registration, so
// RegisterShader has to be finished with the pointer by the time it returns.
#define TZDX_REGISTER(no, Class, Name, group, passes)                                              \
    {                                                                                              \
        TZDX_CShaderFactory_##Name factory(width(no), height(no));                                 \
        if (!renderer->RegisterShader(no, &factory))                                               \
            ok = 0;                                                                                \
    }
    TZDX_GAME_SHADER_LIST(TZDX_REGISTER)
#undef TZDX_REGISTER
    return ok;
}
