// Back-end independent parts of plat::gpu: format tables, layouts, effect lookups,
// device selection and the DDS volume reader.
#include "platform/gpu/Gpu.h"
#include "platform/ByteReader.h"
#include "platform/Runtime.h"
#include "platform/gpu/detail/GpuBackends.h"
#include "platform/gpu/detail/GpuEffectBase.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cstring>

namespace plat::gpu {

// Supplies what both rendering back ends share: format size arithmetic, vertex layouts, default
// states, name lookups, the CPU-side store of effect parameters, device creation and a loader for
// DDS volumes. A parameter handle is an index into the effect description, and the same index
// picks its value in EffectBase. The setters pass through one validation step, give changed values
// a new version and then call OnParamSet, so a back end can tell by version what it still has to
// send. The volume loader relies on the same pitch and row helpers as the rest, so a format added
// to one table must be added to the others.
uint64_t BaseTexture::NextContentVersion()
{
    // Textures are made and written on the thread that owns the device; atomic all the same,
    // since a number must never repeat.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

uint8_t BaseTexture::SmallestAlpha()
{
    // The scan for the smallest alpha runs again only when the content version differs from the
    // one it was last made for, so repeated queries between writes cost one comparison. Code that
    // changes texels has to change contentVersion_, or the old minimum is returned.
    if (alphaVersion_ != contentVersion_) {
        smallestAlpha_ = FindSmallestAlpha();
        alphaVersion_ = contentVersion_;
    }
    return smallestAlpha_;
}

bool IsCompressed(Format f)
{
    switch (f) {
    case Format::DXT1:
    case Format::DXT2:
    case Format::DXT3:
    case Format::DXT4:
    case Format::DXT5: return true;
    default: return false;
    }
}

bool IsDepthFormat(Format f) { return f == Format::D16 || f == Format::D24S8; }

// Gives 0 for block-compressed and unknown formats, which have no whole number of bytes per pixel
// to report. Size calculations that may meet DXT data should go through RowPitch and RowCount
// instead.
uint32_t BytesPerPixel(Format f)
{
    switch (f) {
    case Format::A8R8G8B8:
    case Format::X8R8G8B8:
    case Format::A2R10G10B10:
    case Format::D24S8:
    case Format::Index32: return 4;
    case Format::R5G6B5:
    case Format::X1R5G5B5:
    case Format::A1R5G5B5:
    case Format::A8L8:
    case Format::D16:
    case Format::Index16: return 2;
    case Format::A8:
    case Format::L8: return 1;
    case Format::A16B16G16R16F: return 8;
    default: return 0;
    }
}

uint32_t BytesPerBlock(Format f)
{
    if (f == Format::DXT1)
        return 8;
    return IsCompressed(f) ? 16 : 0;
}

// Bytes in one tightly packed row, where a row of a compressed format is a row of 4x4 blocks.
// Widths round up to whole blocks: DXT1 at width 10 gives (10 + 3) / 4 = 3 blocks of 8 bytes, so
// 24. The minimum of one block also applies to width 0, while an uncompressed width of 0 gives 0.
uint32_t RowPitch(Format f, uint32_t width)
{
    if (IsCompressed(f))
        return std::max(1u, (width + 3) / 4) * BytesPerBlock(f);
    return width * BytesPerPixel(f);
}

// Counts the rows that RowPitch measures, so the product of the two is the size of one slice. A
// DXT image 10 high has 3 rows of blocks; an uncompressed one has 10 rows of pixels.
uint32_t RowCount(Format f, uint32_t height)
{
    if (IsCompressed(f))
        return std::max(1u, (height + 3) / 4);
    return height;
}

const char* FormatName(Format f)
{
    switch (f) {
    case Format::Unknown: return "UNKNOWN";
    case Format::A8R8G8B8: return "A8R8G8B8";
    case Format::X8R8G8B8: return "X8R8G8B8";
    case Format::R5G6B5: return "R5G6B5";
    case Format::X1R5G5B5: return "X1R5G5B5";
    case Format::A1R5G5B5: return "A1R5G5B5";
    case Format::A8: return "A8";
    case Format::A2R10G10B10: return "A2R10G10B10";
    case Format::L8: return "L8";
    case Format::A8L8: return "A8L8";
    case Format::D16: return "D16";
    case Format::D24S8: return "D24S8";
    case Format::Index16: return "INDEX16";
    case Format::Index32: return "INDEX32";
    case Format::A16B16G16R16F: return "A16B16G16R16F";
    case Format::DXT1: return "DXT1";
    case Format::DXT2: return "DXT2";
    case Format::DXT3: return "DXT3";
    case Format::DXT4: return "DXT4";
    case Format::DXT5: return "DXT5";
    }
    // Reached when the value matches no enumerator, for instance a number cast to Format, so the
    // caller still gets a printable string.
    return "UNKNOWN";
}

// Turns a primitive count into the number of vertices or indices the draw consumes. Five triangles
// take 15 as a list but 7 as a strip or fan, since each one after the first adds a single vertex.
// Zero primitives must give 0, not the 1 or 2 lead-in vertices of a strip.
uint32_t VertexCountOf(PrimitiveType type, uint32_t n)
{
    switch (type) {
    case PrimitiveType::PointList: return n;
    case PrimitiveType::LineList: return n * 2;
    case PrimitiveType::LineStrip: return n ? n + 1 : 0;
    case PrimitiveType::TriangleList: return n * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan: return n ? n + 2 : 0;
    }
    return 0;
}

uint32_t FloatBits(float f)
{
    uint32_t u;
    // Copying the bytes keeps the bit pattern without breaking the aliasing rules, as a pointer
    // cast would.
    std::memcpy(&u, &f, 4);
    return u;
}

float BitsFloat(uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Every state travels as a uint32_t, so enumerations are cast and floating-point states are stored
// as their bits. A state not listed here defaults to 0, so one with another default needs its own
// case.
uint32_t DefaultRenderState(RenderState state)
{
    switch (state) {
    case RenderState::ZEnable: return 1;
    case RenderState::FillMode: return uint32_t(Fill::Solid);
    case RenderState::ZWriteEnable: return 1;
    case RenderState::SrcBlend: return uint32_t(Blend::One);
    case RenderState::DestBlend: return uint32_t(Blend::Zero);
    case RenderState::CullMode: return uint32_t(Cull::CCW);
    case RenderState::ZFunc: return uint32_t(Cmp::LessEqual);
    case RenderState::AlphaFunc: return uint32_t(Cmp::Always);
    // The value is the bit pattern 0x3F800000, not the integer 1; a reader has to turn it back
    // with BitsFloat.
    case RenderState::FogEnd: return FloatBits(1.0f);
    case RenderState::StencilFail:
    case RenderState::StencilZFail:
    case RenderState::StencilPass: return uint32_t(StencilOp::Keep);
    case RenderState::StencilFunc: return uint32_t(Cmp::Always);
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask: return 0xFFFFFFFFu;
    case RenderState::Lighting: return 1;
    case RenderState::MultisampleAntialias: return 1;
    case RenderState::MultisampleMask: return 0xFFFFFFFFu;
    case RenderState::ColorWriteEnable: return 0xF;
    case RenderState::BlendOp: return uint32_t(BlendOp::Add);
    case RenderState::BlendFactor: return 0xFFFFFFFFu;
    case RenderState::SrcBlendAlpha: return uint32_t(Blend::One);
    case RenderState::DestBlendAlpha: return uint32_t(Blend::Zero);
    case RenderState::BlendOpAlpha: return uint32_t(BlendOp::Add);
    default: return 0;
    }
}

uint32_t DeclTypeSize(DeclType t)
{
    switch (t) {
    case DeclType::Float1: return 4;
    case DeclType::Float2: return 8;
    case DeclType::Float3: return 12;
    case DeclType::Float4: return 16;
    case DeclType::Color:
    case DeclType::UByte4:
    case DeclType::Short2:
    case DeclType::UByte4N: return 4;
    case DeclType::Short4: return 8;
    }
    return 0;
}

// Fixed mapping from a vertex element to a shader attribute slot: 0 to 5 for the single-use
// inputs, 6 and 7 for two colours, 8 to 15 for eight texture coordinates. TexCoord 3 lands in 11.
// A result of -1 means the element has no slot, as for PSize or an index out of range, and must
// not be used as a location.
int AttributeLocation(DeclUsage usage, uint8_t index)
{
    switch (usage) {
    case DeclUsage::Position: return index == 0 ? 0 : -1;
    case DeclUsage::Normal: return index == 0 ? 1 : -1;
    case DeclUsage::Tangent: return index == 0 ? 2 : -1;
    case DeclUsage::Binormal: return index == 0 ? 3 : -1;
    case DeclUsage::BlendWeight: return index == 0 ? 4 : -1;
    case DeclUsage::BlendIndices: return index == 0 ? 5 : -1;
    case DeclUsage::Color: return index < 2 ? 6 + index : -1;
    case DeclUsage::TexCoord: return index < 8 ? 8 + index : -1;
    case DeclUsage::PSize: return -1;
    }
    return -1;
}

std::vector<VertexElement> SimpleVertexLayout()
{
    // Each offset is the sum of the sizes before it, so the vertex is 16 bytes: 12 of position and
    // 4 of colour. The structure that fills the buffer must match byte for byte.
    return {{0, 0, DeclType::Float3, DeclUsage::Position, 0}, {0, 12, DeclType::Color, DeclUsage::Color, 0}};
}

std::vector<VertexElement> SpriteVertexLayout()
{
    // Four pairs of texture coordinates sit between position and colour, which puts the colour at
    // 12 + 4 * 8 = 44 and makes the vertex 48 bytes.
    return {{0, 0, DeclType::Float3, DeclUsage::Position, 0},  {0, 12, DeclType::Float2, DeclUsage::TexCoord, 0},
            {0, 20, DeclType::Float2, DeclUsage::TexCoord, 1}, {0, 28, DeclType::Float2, DeclUsage::TexCoord, 2},
            {0, 36, DeclType::Float2, DeclUsage::TexCoord, 3}, {0, 44, DeclType::Color, DeclUsage::Color, 0}};
}

std::vector<VertexElement> Basic3DVertexLayout()
{
    // Blend indices and weights are three floats each here, not packed bytes, so the vertex ends
    // at 68 + 12 = 80 bytes.
    return {{0, 0, DeclType::Float3, DeclUsage::Position, 0},      {0, 12, DeclType::Float3, DeclUsage::Normal, 0},
            {0, 24, DeclType::Float3, DeclUsage::Tangent, 0},      {0, 36, DeclType::Float2, DeclUsage::TexCoord, 0},
            {0, 44, DeclType::Float2, DeclUsage::TexCoord, 1},     {0, 52, DeclType::Color, DeclUsage::Color, 0},
            {0, 56, DeclType::Float3, DeclUsage::BlendIndices, 0}, {0, 68, DeclType::Float3, DeclUsage::BlendWeight, 0}};
}

std::vector<VertexElement> ParticleVertexLayout()
{
    // Position has four components, unlike the other layouts. The last pair of floats uses the
    // BlendWeight usage and so reaches the shader through attribute slot 4; the vertex is 44
    // bytes.
    return {{0, 0, DeclType::Float4, DeclUsage::Position, 0},
            {0, 16, DeclType::Color, DeclUsage::Color, 0},
            {0, 20, DeclType::Float2, DeclUsage::TexCoord, 0},
            {0, 28, DeclType::Float2, DeclUsage::TexCoord, 1},
            {0, 36, DeclType::Float2, DeclUsage::BlendWeight, 0}};
}

bool Buffer::Update(uint32_t offset, const void* data, uint32_t size, uint32_t flags)
{
    // An empty update succeeds before any lock is taken, so data may be null in that case and the
    // back end never sees a zero-sized lock.
    if (size == 0)
        return true;
    void* p = nullptr;
    if (!Lock(offset, size, &p, flags))
        return false;
    std::memcpy(p, data, size);
    return Unlock();
}

namespace {
bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for negative values other than EOF, which a plain
    // char above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

ParamHandle Effect::GetParameterBySemantic(std::string_view semantic) const
{
    // Without this test an empty query would match the first parameter that has no semantic.
    if (semantic.empty())
        return kNoParam;
    const auto& ps = Desc().parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (EqualsNoCase(ps[i].semantic, semantic))
            return ParamHandle(i);
    return kNoParam;
}

// Unlike the semantic lookup this one is case-sensitive. The first match wins, and the handle is
// its position in the parameter list, so it belongs to this effect's description and not to
// another's.
ParamHandle Effect::GetParameterByName(std::string_view name) const
{
    const auto& ps = Desc().parameters;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name)
            return ParamHandle(i);
    return kNoParam;
}

int32_t Effect::GetTechniqueByName(std::string_view name) const
{
    const auto& ts = Desc().techniques;
    for (size_t i = 0; i < ts.size(); ++i)
        if (ts[i].name == name)
            return int32_t(i);
    return -1;
}

uint32_t Image::Pixel(uint32_t x, uint32_t y) const
{
    // Outside the image, or when the buffer is too small for the stated size, the result is 0,
    // which a caller can't tell from a fully transparent black pixel. The size is computed in
    // size_t so that large dimensions don't wrap at 32 bits.
    if (x >= width || y >= height || bgra.size() < size_t(width) * height * 4)
        return 0;
    return bytes::U32(&bgra[(size_t(y) * width + x) * 4]);
}

void Image::SetPixel(uint32_t x, uint32_t y, uint32_t argb)
{
    if (x >= width || y >= height)
        return;
    // The buffer is allocated on the first write, with the new bytes zeroed. It only grows, and
    // width and height must be set beforehand, since they decide both the bounds and the pixel's
    // position.
    if (bgra.size() < size_t(width) * height * 4)
        bgra.resize(size_t(width) * height * 4);
    uint8_t* p = &bgra[(size_t(y) * width + x) * 4];
    // Stored lowest byte first: 0xFF112233 becomes 33 22 11 FF, that is blue, green, red, alpha.
    p[0] = uint8_t(argb);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb >> 16);
    p[3] = uint8_t(argb >> 24);
}

const char* CallKindName(CallKind kind)
{
    switch (kind) {
    case CallKind::Reset: return "Reset";
    case CallKind::Present: return "Present";
    case CallKind::BeginScene: return "BeginScene";
    case CallKind::EndScene: return "EndScene";
    case CallKind::SetRenderTarget: return "SetRenderTarget";
    case CallKind::SetDepthStencil: return "SetDepthStencil";
    case CallKind::SetViewport: return "SetViewport";
    case CallKind::SetScissor: return "SetScissor";
    case CallKind::SetRenderState: return "SetRenderState";
    case CallKind::Clear: return "Clear";
    case CallKind::SetVertexDeclaration: return "SetVertexDeclaration";
    case CallKind::SetStreamSource: return "SetStreamSource";
    case CallKind::SetIndices: return "SetIndices";
    case CallKind::DrawPrimitive: return "DrawPrimitive";
    case CallKind::DrawIndexedPrimitive: return "DrawIndexedPrimitive";
    case CallKind::UpdateTexture: return "UpdateTexture";
    case CallKind::StretchRect: return "StretchRect";
    case CallKind::EffectBegin: return "EffectBegin";
    case CallKind::EffectBeginPass: return "EffectBeginPass";
    case CallKind::EffectEndPass: return "EffectEndPass";
    case CallKind::EffectEnd: return "EffectEnd";
    case CallKind::EffectSetParam: return "EffectSetParam";
    case CallKind::UnlockTexture: return "UnlockTexture";
    case CallKind::UnlockBuffer: return "UnlockBuffer";
    case CallKind::BeginOcclusionQuery: return "BeginOcclusionQuery";
    case CallKind::EndOcclusionQuery: return "EndOcclusionQuery";
    case CallKind::BeginConditionalDraws: return "BeginConditionalDraws";
    case CallKind::EndConditionalDraws: return "EndConditionalDraws";
    }
    return "?";
}

// Returns copies in the order in which the calls were recorded, so the result stays valid when the
// recorder goes on or is cleared.
std::vector<RecordedCall> Recorder::CallsOf(CallKind kind) const
{
    std::vector<RecordedCall> out;
    for (const auto& c : Calls())
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

// ---- effect parameters ---------------------------------------------------------------
namespace detail {

// Number of floats a parameter occupies, packed without padding: a Float3 array of 5 takes 15. A
// count of 0 means a single value, not an empty array. Ints and bools are kept as floats too, and
// a texture takes none.
uint32_t FloatsOf(const ParameterDesc& p)
{
    uint32_t per = 0;
    switch (p.type) {
    case ParamType::Float:
    case ParamType::Int:
    case ParamType::Bool: per = 1; break;
    case ParamType::Float2: per = 2; break;
    case ParamType::Float3: per = 3; break;
    case ParamType::Float4: per = 4; break;
    case ParamType::Matrix: per = 16; break;
    case ParamType::Texture: per = 0; break;
    }
    return per * std::max(1u, p.count);
}

EffectBase::EffectBase(EffectDesc desc, std::shared_ptr<SharedParams> shared)
    : desc_(std::move(desc)), shared_(std::move(shared))
{
    // Both vectors get their full size before any address is taken, because values_ will hold
    // pointers into own_ and a later reallocation would leave them dangling.
    own_.resize(desc_.parameters.size());
    values_.resize(desc_.parameters.size());
    for (size_t i = 0; i < desc_.parameters.size(); ++i) {
        const ParameterDesc& pd = desc_.parameters[i];
        ParamValue* v = &own_[i];
        bool fresh = true;
        // A shared parameter points at the pool's entry of the same name, so setting it through
        // one effect changes it for all effects built on that pool. Its own_ slot stays unused.
        // Without a pool, a parameter marked shared is simply private.
        if (pd.shared && shared_) {
            auto [it, inserted] = shared_->values.try_emplace(pd.name);
            v = &it->second;
            fresh = inserted;
        }
        // Only the effect that creates the entry sets its zeros and sampler; later ones must keep
        // what is already there.
        if (fresh) {
            v->floats.assign(FloatsOf(pd), 0.0f);
            v->sampler = pd.sampler;
        } else if (v->floats.size() < FloatsOf(pd)) {
            // Another effect declared the same name with fewer floats. The entry grows and keeps
            // its current values, with zeros after them; it is never shrunk.
            v->floats.resize(FloatsOf(pd), 0.0f);
        }
        values_[i] = v;
    }
    if (!desc_.alpha.texture.empty())
        alphaTexture_ = GetParameterByName(desc_.alpha.texture);
    if (!desc_.alpha.colour.empty())
        alphaColour_ = GetParameterByName(desc_.alpha.colour);
}

// Finds a lower bound for the alpha that the current technique outputs, as the product of the
// smallest texture alpha and the colour's alpha. False means nothing can be promised, and the
// caller must then ignore both outputs. Vertex alpha is not multiplied in; vertexColour reports
// that the caller has to account for it.
bool EffectBase::LeastAlpha(float& least, bool& vertexColour) const
{
    const AlphaProductDesc& a = desc_.alpha;
    // The techniques field has one bit per technique, so technique 3 tests bit value 8. The limit
    // of 32 keeps the shift defined. A texture or colour that is named but was not found also ends
    // here, as leaving the factor out would overstate the result.
    if (!a.Known() || technique_ < 0 || technique_ >= 32 || (a.techniques & (1u << technique_)) == 0 ||
        (!a.texture.empty() && alphaTexture_ == kNoParam) || (!a.colour.empty() && alphaColour_ == kNoParam))
        return false;
    least = 1.0f;
    if (alphaTexture_ != kNoParam) {
        const ParamValue& t = *values_[size_t(alphaTexture_)];
        if (!t.texture)
            return false;
        // Filtering weighs texels with fixed-point weights: a mix of texels at or above the
        // smallest alpha may come out one step below it.
        const uint32_t m = t.texture->SmallestAlpha();
        // A smallest alpha of 128 counts as 127 / 255, about 0.498. Only 255 is exempt, since a
        // mix of fully opaque texels stays opaque, and 0 is held at 0 to keep the unsigned
        // subtraction from wrapping.
        float texel = m == 255 ? 1.0f : float(m > 0 ? m - 1 : 0) / 255.0f;
        const SamplerDesc& s = t.sampler;
        // With border addressing, samples outside the texture return the border colour, so its
        // alpha, the top byte, can be lower than that of any texel. One such axis is enough.
        if (s.addressU == TextureAddress::Border || s.addressV == TextureAddress::Border ||
            s.addressW == TextureAddress::Border)
            texel = std::min(texel, float(s.borderColor >> 24) / 255.0f);
        least *= texel;
    }
    if (alphaColour_ != kNoParam) {
        const std::vector<float>& f = values_[size_t(alphaColour_)]->floats;
        if (f.size() < 4)
            return false;
        // A negative alpha counts as 0. Values above 1 are not capped, so the result may exceed 1.
        least *= std::max(f[3], 0.0f);
    }
    vertexColour = a.vertexColour;
    return true;
}

uint64_t EffectBase::NextVersion()
{
    // Versions are only compared for equality: they must be unique and never 0 (nothing
    // sent) or 1 (never set). Each thread takes a block of them from the shared counter and
    // hands them out one by one, so that a parameter set, done many times per drawn node,
    // costs no locked instruction.
    constexpr uint64_t kBlock = 4096;
    static std::atomic<uint64_t> blocks{2};
    thread_local uint64_t next = 0, end = 0;
    // The first block covers 2 to 4097 and the next one taken, perhaps by another thread, 4098 to
    // 8193. Versions from different threads therefore don't show which write came later. Both
    // variables start at 0, which makes a thread's first call fetch a block.
    if (next == end) {
        next = blocks.fetch_add(kBlock);
        end = next + kBlock;
    }
    return next++;
}

// The common path of all numeric setters. The matrix flag must agree with the declared type, so a
// vector can't be written into a matrix by accident. Fewer floats than the parameter holds are
// accepted and leave the rest unchanged; more are refused before anything is written.
bool EffectBase::SetFloats(ParamHandle p, const float* v, uint32_t n, bool matrix)
{
    if (!Valid(p) || (n > 0 && !v))
        return false;
    const ParameterDesc& pd = desc_.parameters[size_t(p)];
    if (pd.type == ParamType::Texture || (matrix != (pd.type == ParamType::Matrix)))
        return false;
    ParamValue& val = *values_[size_t(p)];
    if (n > val.floats.size())
        return false;
    // The same bytes again keep the version: the programs that hold them need nothing sent,
    // so a run of draws setting one world matrix each can still go to the GPU as one.
    if (n == 0 || std::memcmp(val.floats.data(), v, n * sizeof(float)) != 0) {
        std::copy(v, v + n, val.floats.begin());
        val.version = NextVersion();
    }
    // Called even when the bytes were the same, so an override must look at the version to learn
    // whether the value changed.
    OnParamSet(p, val);
    return true;
}

bool EffectBase::SetFloat(ParamHandle p, float v) { return SetFloats(p, &v, 1, false); }

bool EffectBase::SetFloatArray(ParamHandle p, const float* v, uint32_t count)
{
    // Matrix parameters accept a raw array only in whole matrices: 32 floats pass as two, 20 are
    // refused.
    if (Valid(p) && desc_.parameters[size_t(p)].type == ParamType::Matrix)
        return count % 16 == 0 && SetFloats(p, v, count, true);
    return SetFloats(p, v, count, false);
}

bool EffectBase::SetVector(ParamHandle p, const math::Vec4& v)
{
    if (!Valid(p))
        return false;
    const float f[4] = {v.x, v.y, v.z, v.w};
    // The vector is cut to the parameter's size, so a Float2 takes x and y, where SetFloats alone
    // would refuse four floats.
    const uint32_t n = std::min<uint32_t>(4, uint32_t(values_[size_t(p)]->floats.size()));
    return SetFloats(p, f, n, false);
}

bool EffectBase::SetMatrix(ParamHandle p, const math::Matrix& m) { return SetFloats(p, m.data(), 16, true); }

bool EffectBase::SetMatrixArray(ParamHandle p, const math::Matrix* m, uint32_t count)
{
    if (count == 0)
        return Valid(p) && desc_.parameters[size_t(p)].type == ParamType::Matrix;
    if (!m)
        return false;
    // Reads count * 16 floats from the first matrix on, which requires Matrix to be exactly 16
    // packed floats with nothing between array elements.
    return SetFloats(p, m[0].data(), count * 16, true);
}

bool EffectBase::SetInt(ParamHandle p, int32_t v)
{
    if (!Valid(p))
        return false;
    const ParamType t = desc_.parameters[size_t(p)].type;
    if (t != ParamType::Int && t != ParamType::Bool && t != ParamType::Float)
        return false;
    // Integers are converted to float by value, not by bits, so 3 is stored as 3.0f and GetFloats
    // reads it back as such.
    return SetFloats(p, std::array<float, 1>{float(v)}.data(), 1, false);
}

bool EffectBase::SetBool(ParamHandle p, bool v) { return SetInt(p, v ? 1 : 0); }

bool EffectBase::SetTexture(ParamHandle p, BaseTexture* texture)
{
    if (!Valid(p) || desc_.parameters[size_t(p)].type != ParamType::Texture)
        return false;
    ParamValue& val = *values_[size_t(p)];
    // Only the plain pointer is kept, and LeastAlpha later reads through it, so the texture has to
    // outlive its use here or be replaced first. Null is allowed and unbinds it. Setting the same
    // texture again still takes a new version, unlike SetFloats.
    val.texture = texture;
    val.version = NextVersion();
    OnParamSet(p, val);
    return true;
}

bool EffectBase::SetSampler(ParamHandle p, const SamplerDesc& s)
{
    if (!Valid(p) || desc_.parameters[size_t(p)].type != ParamType::Texture)
        return false;
    ParamValue& val = *values_[size_t(p)];
    val.sampler = s;
    val.version = NextVersion();
    OnParamSet(p, val);
    return true;
}

bool EffectBase::GetFloats(ParamHandle p, float* out, uint32_t count) const
{
    if (!Valid(p) || !out)
        return false;
    const ParamValue& val = *values_[size_t(p)];
    // Asking for more than is stored fails and leaves out untouched; asking for less returns the
    // leading floats.
    if (count > val.floats.size())
        return false;
    std::copy(val.floats.begin(), val.floats.begin() + count, out);
    return true;
}

BaseTexture* EffectBase::GetTexture(ParamHandle p) const
{
    return Valid(p) ? values_[size_t(p)]->texture : nullptr;
}

bool EffectBase::SetTechnique(int32_t technique)
{
    // A rejected index leaves the previous technique selected.
    if (technique < 0 || size_t(technique) >= desc_.techniques.size())
        return false;
    technique_ = technique;
    return true;
}

} // namespace detail

std::unique_ptr<Device> CreateDevice(const DeviceDesc& desc, std::string* error)
{
    Backend b = desc.backend;
    // Auto is settled here, so headless runs record calls instead of opening a GL context. An
    // explicit choice is respected even when headless.
    if (b == Backend::Auto)
        b = IsHeadless() ? Backend::Recording : Backend::OpenGL;
    if (b == Backend::Recording)
        return detail::CreateRecordingDevice(desc, error);
    return detail::CreateGLDevice(desc, error);
}

// ---- DDS volume textures -------------------------------------------------------------
namespace {

using bytes::U32;

// The format of a DDS pixel-format block, or Unknown for one this layer does not read.
Format DdsFormat(const uint8_t* pf)
{
    const uint32_t flags = U32(pf + 4), fourcc = U32(pf + 8), bits = U32(pf + 12);
    const uint32_t rmask = U32(pf + 16), gmask = U32(pf + 20), bmask = U32(pf + 24),
                   amask = U32(pf + 28);
    constexpr uint32_t kAlphaPixels = 0x1, kAlpha = 0x2, kFourCC = 0x4, kRgb = 0x40, kLuminance = 0x20000;
    if (flags & kFourCC) {
        // The four-character code is used directly as a Format value, which works because the DXT
        // enumerators equal their codes. The IsCompressed test rejects any other code, which would
        // otherwise become an arbitrary enumerator.
        const Format f = Format(fourcc);
        return IsCompressed(f) ? f : Format::Unknown;
    }
    // Only the exact 32-bit mask layout is accepted, as the pixels are copied without conversion.
    // Alpha counts only if both its flag and its mask are present; otherwise the format is
    // X8R8G8B8.
    if ((flags & kRgb) && bits == 32 && rmask == 0x00FF0000 && gmask == 0x0000FF00 && bmask == 0x000000FF)
        return ((flags & kAlphaPixels) && amask == 0xFF000000) ? Format::A8R8G8B8 : Format::X8R8G8B8;
    if ((flags & kLuminance) && bits == 8 && rmask == 0xFF)
        return Format::L8;
    if ((flags & kLuminance) && (flags & kAlphaPixels) && bits == 16 && rmask == 0xFF && amask == 0xFF00)
        return Format::A8L8;
    if ((flags & kAlpha) && bits == 8 && amask == 0xFF)
        return Format::A8;
    return Format::Unknown;
}

} // namespace

std::unique_ptr<VolumeTexture> Device::CreateVolumeTextureFromDds(const void* data, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(data);
    constexpr size_t kHeader = 4 + 124;
    // The length test comes first so that the reads below stay inside the data, and so that size -
    // kHeader can't wrap later on.
    if (!p || size < kHeader || std::memcmp(p, "DDS ", 4) != 0 || U32(p + 4) != 124)
        return nullptr;
    // Header offsets are counted from the size field that follows the four-byte magic, so the
    // pixel format at h + 72 lies at byte 76 of the data.
    const uint8_t* h = p + 4;
    const uint32_t flags = U32(h + 4), height = U32(h + 8), width = U32(h + 12),
                   depth = U32(h + 20);
    const uint32_t caps2 = U32(h + 108);
    constexpr uint32_t kDepthFlag = 0x800000, kVolumeCaps = 0x200000;
    if (!(flags & kDepthFlag) || !(caps2 & kVolumeCaps))
        return nullptr;
    const Format format = DdsFormat(h + 72);
    // The caps on the dimensions also keep the size arithmetic in range: at four bytes per pixel
    // the largest volume is 2^44 bytes, well within 64 bits.
    if (format == Format::Unknown || width == 0 || height == 0 || depth == 0 || width > 16384 || height > 16384 ||
        depth > 16384)
        return nullptr;
    const uint64_t rowPitch = RowPitch(format, width), rows = RowCount(format, height);
    const uint64_t slice = rowPitch * rows, need = slice * depth;
    // A DXT5 volume of 64x64x4 needs 256 * 16 * 4 = 16384 bytes after the header. Extra bytes,
    // such as further mip levels, are ignored, as the texture is created with a single level.
    if (need > size - kHeader)
        return nullptr;
    auto tex = CreateVolumeTexture(width, height, depth, 1, kUsageNone, format, Pool::Default);
    if (!tex)
        return nullptr;
    LockedBox box;
    if (!tex->LockBox(0, box, nullptr, kLockDiscard))
        return nullptr;
    const uint8_t* src = p + kHeader;
    // Copied row by row because the source is tightly packed while the locked box has its own row
    // and slice pitches, which may include padding. For compressed formats y counts rows of
    // blocks.
    for (uint32_t z = 0; z < depth; ++z)
        for (uint32_t y = 0; y < rows; ++y)
            std::memcpy(static_cast<uint8_t*>(box.bits) + size_t(z) * box.slicePitch + size_t(y) * box.rowPitch,
                        src + z * slice + y * rowPitch, rowPitch);
    if (!tex->UnlockBox(0))
        return nullptr;
    return tex;
}

} // namespace plat::gpu
