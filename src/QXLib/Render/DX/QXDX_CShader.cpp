/*
 * Wraps one GPU effect together with the vertex declaration it draws with, and lets callers
 * address the effect's parameters by semantic number. Create must succeed first: it builds both
 * objects, resolves the technique names and then binds the parameters. AddBinding stores a handle
 * for each semantic, and the Set methods look it up through FindHandle, returning 0 without
 * touching the effect when there is none. A draw runs Begin, BeginPass, EndPass and End in that
 * order.
 */
#include "QXLib/Render/DX/QXDX_CShader.h"

#include "QXLib/Render/DX/QXDX_Device.h"
#include "QXLib/Render/QX_CTextureList.h"
#include "platform/gpu/Gpu.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace gpu = plat::gpu;

namespace {

// Indexed by semantic number, so the order must follow the QX_SEM_ values. Leaving one out still
// compiles, but shifts every later name and leaves a null pointer at the end. AddBinding looks
// parameters up by these exact spellings.
const char* const kSemanticNames[QX_SEM_COUNT] = {
    "",
    "WORLD",
    "VIEW",
    "VIEWI",
    "PROJECTION",
    "WORLDVIEW",
    "VIEWPROJECTION",
    "WORLDVIEWPROJECTION",
    "VIEWPOSITION",
    "EXPOSITION",
    "EXANGLE",
    "EXSCALE",
    "BONEMATRIXARRAY",
    "DIFFUSETEXTURE",
    "SHADOWTEXTURE",
    "PALETTETEXTURE",
    "SHADOWMAPTEXTURE",
    "REFRACTIONTEXTURE",
    "SPECULARTEXTURE",
    "SHININESTEXTURE",
    "DIFFUSEUVSCROLL",
    "SHADOWUVSCROLL",
    "TIMER",
    "ASPECTRATIO",
    "SCREENWIDTH",
    "SCREENHEIGHT",
    "LIGHT",
    "AMBIENT",
    "FOG",
    "EXCOLOR0",
    "EXCOLOR1",
    "EXCOLOR2",
    "EXCOLOR3",
    "EXCOLOR4",
    "EXCOLOR5",
    "EXCOLOR6",
    "EXCOLOR7",
    "EXCOLOR8",
    "EXCOLOR9",
    "ADDCOLOR",
    "EXTEXTURE0",
    "EXTEXTURE1",
    "EXTEXTURE2",
    "EXTEXTURE3",
    "EXTEXTURE4",
    "EXTEXTUREUV0",
    "EXTEXTUREUV1",
    "EXTEXTUREUV2",
    "EXTEXTUREUV3",
    "EXTEXTUREUV4",
    "EXTEXTURECOL0",
    "EXTEXTURECOL1",
    "EXTEXTURECOL2",
    "EXTEXTURECOL3",
    "EXTEXTURECOL4",
};

// The position is the technique number passed to Begin; number 0 is plain "main", without digits.
const char* const kTechniqueNames[QX_CShader::kTechniqueCount] = {
    "main",   "main01", "main02", "main03", "main04", "main05", "main06", "main07",
    "main08", "main09", "main10", "main11", "main12", "main13", "main14", "main15",
};

} // namespace

const char* QX_GetSemanticName(int32_t id)
{
    // Number 0 and numbers out of range give an empty string, never null.
    if (id <= 0 || id >= QX_SEM_COUNT)
        return "";
    return kSemanticNames[id];
}

QXDX_CShader::QXDX_CShader()
{
    // Zero is a usable index or handle, so -1 has to mark "none" in both tables.
    for (int32_t& t : m_techniques)
        t = -1;
    for (int32_t& h : m_handleBySemantic)
        h = -1;
}

QXDX_CShader::~QXDX_CShader() { delete[] m_bindings; }

int QXDX_CShader::Begin(int32_t technique)
{
    if (!m_effect)
        return 0;
    int32_t index = (technique >= 0 && technique < kTechniqueCount) ? m_techniques[technique] : -1;
    // A technique the effect lacks falls back to "main", and to index 0 if that is missing too.
    // Begin(5) with m_techniques[5] at -1 and m_techniques[0] at 3 selects 3, and
    // m_currentTechnique then holds 3, not 5.
    if (index < 0)
        index = m_techniques[0] >= 0 ? m_techniques[0] : 0;
    m_effect->SetTechnique(index);
    m_currentTechnique = index;
    if (gpu::Device* device = QXDX_GetDevice())
        device->SetVertexDeclaration(m_declaration.get());
    m_passCount = m_effect->Begin();
    return 1;
}

int QXDX_CShader::BeginPass(uint32_t pass)
{
    if (m_effect)
        m_effect->BeginPass(pass);
    return 1;
}

int QXDX_CShader::EndPass()
{
    if (m_effect)
        m_effect->EndPass();
    return 1;
}

int QXDX_CShader::End()
{
    // Unbinds the declaration set by Begin, so that it doesn't stay on the device for later draws.
    if (gpu::Device* device = QXDX_GetDevice())
        device->SetVertexDeclaration(nullptr);
    if (m_effect)
        m_effect->End();
    return 1;
}

int QXDX_CShader::Create(const QX_ShaderDesc& desc)
{
    gpu::Device* device = QXDX_GetDevice();
    if (!device || !desc.effect || !desc.elements || desc.elementCount == 0)
        return 0;
    std::vector<gpu::VertexElement> elements(desc.elements, desc.elements + desc.elementCount);
    m_declaration = device->CreateVertexDeclaration(elements);
    if (!m_declaration)
        return 0;
    std::string error;
    m_effect = device->CreateEffect(*desc.effect, &error);
    // On this failure the new declaration stays but m_effect is null, so Begin and the Set methods
    // return 0.
    if (!m_effect) {
        std::fprintf(stderr, "shader %s: %s\n", desc.effect->name.c_str(), error.c_str());
        return 0;
    }
    m_effectDesc = desc.effect;
    for (int i = 0; i < kTechniqueCount; ++i)
        m_techniques[i] = m_effect->GetTechniqueByName(kTechniqueNames[i]);
    // Must come after the effect is made: AddBinding takes its handles from m_effect and would
    // record -1 without it.
    BindParameters(desc);
    return 1;
}

int QXDX_CShader::AllocBindings(int32_t n)
{
    // The table can be allocated only once; a second call fails and keeps the existing bindings.
    if (m_bindings || n < 0)
        return 0;
    // A count of 0 still allocates one element, so m_bindings is non-null and blocks a second
    // call, while the capacity of 0 makes AddBinding refuse entries.
    m_bindings = new Binding[static_cast<size_t>(n > 0 ? n : 1)];
    m_bindingCapacity = n;
    m_bindingCount = 0;
    return 1;
}

int QXDX_CShader::AddBinding(int32_t semantic)
{
    if (m_bindingCount >= m_bindingCapacity)
        return 0;
    bool first = true;
    // When a semantic is bound twice, the first binding keeps its place in m_handleBySemantic,
    // which agrees with the first match that FindHandle's scan returns.
    for (int32_t i = 0; i < m_bindingCount; ++i)
        if (m_bindings[i].semantic == semantic)
            first = false;
    Binding& b = m_bindings[m_bindingCount++];
    b.semantic = semantic;
    b.handle = m_effect ? m_effect->GetParameterBySemantic(QX_GetSemanticName(semantic)) : -1;
    // QX_SEM_NONE never gets a handle, whatever the lookup by name returned.
    if (semantic == QX_SEM_NONE)
        b.handle = -1;
    if (first && semantic >= 0 && semantic < QX_SEM_COUNT)
        m_handleBySemantic[semantic] = b.handle;
    return 1;
}

int32_t QXDX_CShader::FindHandle(int32_t semantic) const
{
    // The table answers directly for known semantics, with -1 for an unbound one; only numbers
    // outside its range need the scan below.
    if (semantic >= 0 && semantic < QX_SEM_COUNT)
        return m_handleBySemantic[semantic];
    for (int32_t i = 0; i < m_bindingCount; ++i)
        if (m_bindings[i].semantic == semantic)
            return m_bindings[i].handle;
    return -1;
}

int QXDX_CShader::SetMatrix(int32_t semantic, const float* matrix)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !matrix || !m_effect)
        return 0;
    // Reads 16 floats from the caller.
    plat::math::Matrix m;
    std::memcpy(m.data(), matrix, 64);
    return m_effect->SetMatrix(h, m) ? 1 : 0;
}

int QXDX_CShader::SetMatrixArray(int32_t semantic, const float* matrices, uint32_t count)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !matrices || !m_effect)
        return 0;
    // The single copy below relies on matrices being packed at 64 bytes each.
    static_assert(sizeof(plat::math::Matrix) == 64);
    // Reused between calls (main thread only): bone palettes are set for every skinned node.
    static std::vector<plat::math::Matrix> scratch;
    // The buffer only grows: after a call with 60 matrices, one with 20 leaves 40 old ones behind,
    // so count, not the vector's size, must be passed on.
    if (scratch.size() < count)
        scratch.resize(count);
    if (count)
        std::memcpy(static_cast<void*>(scratch.data()), matrices, 64ull * count);
    return m_effect->SetMatrixArray(h, scratch.data(), count) ? 1 : 0;
}

int QXDX_CShader::SetFloat(int32_t semantic, const float* value)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !value || !m_effect)
        return 0;
    return m_effect->SetFloat(h, *value) ? 1 : 0;
}

int QXDX_CShader::SetFloat2(int32_t semantic, const float* values)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !values || !m_effect)
        return 0;
    return m_effect->SetFloatArray(h, values, 2) ? 1 : 0;
}

int QXDX_CShader::SetFloat3(int32_t semantic, const float* values)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !values || !m_effect)
        return 0;
    return m_effect->SetFloatArray(h, values, 3) ? 1 : 0;
}

int QXDX_CShader::SetVector(int32_t semantic, const float* values)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !values || !m_effect)
        return 0;
    // Reads four floats, so a three-float array is too short here.
    return m_effect->SetVector(h, plat::math::Vec4{values[0], values[1], values[2], values[3]}) ? 1 : 0;
}

int QXDX_CShader::SetTexture(int32_t semantic, int32_t textureList, int32_t index, uint32_t flags)
{
    const int32_t h = FindHandle(semantic);
    if (h < 0 || !m_effect)
        return 0;
    // The index and flags matter only for dynamic lists; other kinds bind their texture whatever
    // the index. An unknown list returns 0 and leaves the parameter as it was.
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(textureList);
    if (!list)
        return 0;
    // Dynamic kinds (and movies) hold one image at a time: bring the wanted one in first.
    if (list->GetListType() == QX_CTextureList::kTypeDynamic)
        list->Upload(index, flags);
    return m_effect->SetTexture(h, list->GetD3DTexture()) ? 1 : 0;
}

EffectPool* EffectPool::GetInstance()
{
    // Constructed on the first call and kept until the process exits; callers must not delete it.
    static EffectPool pool;
    return &pool;
}

int EffectPool::Create()
{
    // Only records the call and reports success, so repeating it is harmless.
    m_created = 1;
    return 1;
}
