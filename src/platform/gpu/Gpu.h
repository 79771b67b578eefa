#pragma once
// plat::gpu: a small Direct3D-9-shaped graphics device of our own.
//
// The renderer was written against a device with D3D conventions: ARGB colours, formats
// named by their memory layout (A8R8G8B8 is stored as the bytes B, G, R, A), row 0 of
// every image and render target at the top, clip depth 0 .. 1, row-vector matrices,
// vertex declarations, render states by number, and effects with techniques and passes
// whose parameters are found by semantic. This interface keeps those conventions; the
// OpenGL back end converts at its edge (see docs/platform.md, "GPU device"). The
// recording back end draws nothing: it logs the calls and keeps every resource's
// contents, for unit tests without a display.
//
// Enumeration values keep the numbers the engine's data and code use (formats, render
// states, blend factors, compare functions...), so values read from records or tables
// can be passed through unchanged.
#include "platform/Math.h"
#include "platform/Messages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::gpu {

constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

// ---- formats ---------------------------------------------------------------------
enum class Format : uint32_t {
    Unknown = 0,
    A8R8G8B8 = 21,      // bytes B, G, R, A
    X8R8G8B8 = 22,      // bytes B, G, R, x (alpha reads as 1)
    R5G6B5 = 23,        // 16-bit little-endian, red in the top bits
    X1R5G5B5 = 24,
    A1R5G5B5 = 25,
    A8 = 28,            // alpha only: samples as (0, 0, 0, a)
    A2R10G10B10 = 35,
    L8 = 50,            // luminance: samples as (l, l, l, 1)
    A8L8 = 51,          // bytes L, A: samples as (l, l, l, a)
    D16 = 80,
    D24S8 = 75,
    Index16 = 101,
    Index32 = 102,
    A16B16G16R16F = 113, // four half floats R, G, B, A
    DXT1 = MakeFourCC('D', 'X', 'T', '1'),
    DXT2 = MakeFourCC('D', 'X', 'T', '2'),
    DXT3 = MakeFourCC('D', 'X', 'T', '3'),
    DXT4 = MakeFourCC('D', 'X', 'T', '4'),
    DXT5 = MakeFourCC('D', 'X', 'T', '5'),
};

bool IsCompressed(Format f);
bool IsDepthFormat(Format f);
// Bytes per pixel of an uncompressed format (0 for compressed and unknown formats).
uint32_t BytesPerPixel(Format f);
// Bytes of one 4 x 4 block of a compressed format (8 for DXT1, 16 for DXT2-5).
uint32_t BytesPerBlock(Format f);
// Row pitch in bytes of a tightly packed level of the given width (a row of blocks for
// compressed formats).
uint32_t RowPitch(Format f, uint32_t width);
// Number of rows of the level as stored (block rows for compressed formats).
uint32_t RowCount(Format f, uint32_t height);
const char* FormatName(Format f);

// ---- enumerations ----------------------------------------------------------------
enum class PrimitiveType : uint32_t {
    PointList = 1,
    LineList = 2,
    LineStrip = 3,
    TriangleList = 4,
    TriangleStrip = 5,
    TriangleFan = 6,
};
// Vertices (or indices) used by primitiveCount primitives of the type.
uint32_t VertexCountOf(PrimitiveType type, uint32_t primitiveCount);

enum class Blend : uint32_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestAlpha = 7,
    InvDestAlpha = 8,
    DestColor = 9,
    InvDestColor = 10,
    SrcAlphaSat = 11,
    BlendFactor = 14,
    InvBlendFactor = 15,
};

enum class BlendOp : uint32_t { Add = 1, Subtract = 2, RevSubtract = 3, Min = 4, Max = 5 };

enum class Cmp : uint32_t {
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

enum class Cull : uint32_t { None = 1, CW = 2, CCW = 3 };   // which winding is dropped
enum class Fill : uint32_t { Point = 1, Wireframe = 2, Solid = 3 };

enum class StencilOp : uint32_t {
    Keep = 1,
    Zero = 2,
    Replace = 3,
    IncrSat = 4,
    DecrSat = 5,
    Invert = 6,
    Incr = 7,
    Decr = 8,
};

// Render states, by the numbers the engine uses. Values are 32-bit words; float states
// (fog start and end) carry the float's bit pattern (FloatBits).
enum class RenderState : uint32_t {
    ZEnable = 7,               // 0 / 1
    FillMode = 8,              // Fill
    ZWriteEnable = 14,
    AlphaTestEnable = 15,
    SrcBlend = 19,             // Blend
    DestBlend = 20,            // Blend
    CullMode = 22,             // Cull
    ZFunc = 23,                // Cmp
    AlphaRef = 24,             // 0 .. 255
    AlphaFunc = 25,            // Cmp
    AlphaBlendEnable = 27,
    FogEnable = 28,
    FogColor = 34,             // ARGB
    FogStart = 36,             // float bits
    FogEnd = 37,               // float bits
    StencilEnable = 52,
    StencilFail = 53,          // StencilOp
    StencilZFail = 54,
    StencilPass = 55,
    StencilFunc = 56,          // Cmp
    StencilRef = 57,
    StencilMask = 58,
    StencilWriteMask = 59,
    Lighting = 137,            // kept, no effect (all drawing uses programs)
    MultisampleAntialias = 161,
    MultisampleMask = 162,
    ColorWriteEnable = 168,    // bits 1 red, 2 green, 4 blue, 8 alpha
    BlendOp = 171,             // BlendOp
    ScissorTestEnable = 174,
    AntialiasedLineEnable = 176,
    BlendFactor = 193,         // ARGB
    SeparateAlphaBlendEnable = 206,
    SrcBlendAlpha = 207,
    DestBlendAlpha = 208,
    BlendOpAlpha = 209,
};
constexpr uint32_t kRenderStateCount = 256;   // every RenderState value is below this

uint32_t FloatBits(float f);
float BitsFloat(uint32_t bits);
// The value a fresh device reports for a state (before any SetRenderState).
uint32_t DefaultRenderState(RenderState state);

enum class TextureFilter : uint32_t { None = 0, Point = 1, Linear = 2 };
enum class TextureAddress : uint32_t { Wrap = 1, Mirror = 2, Clamp = 3, Border = 4 };

struct SamplerDesc {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureFilter mipFilter = TextureFilter::None;   // None: level 0 only
    TextureAddress addressU = TextureAddress::Wrap;
    TextureAddress addressV = TextureAddress::Wrap;
    TextureAddress addressW = TextureAddress::Wrap;
    uint32_t borderColor = 0;                        // ARGB
    bool operator==(const SamplerDesc&) const = default;
};

enum class Pool : uint32_t { Default = 0, Managed = 1, SystemMem = 2 };

enum Usage : uint32_t {
    kUsageNone = 0,
    kUsageRenderTarget = 0x1,
    kUsageDepthStencil = 0x2,
    kUsageWriteOnly = 0x8,
    kUsageDynamic = 0x200,
};

enum LockFlags : uint32_t {
    kLockNone = 0,
    kLockReadOnly = 0x10,
    kLockNoOverwrite = 0x1000,
    kLockDiscard = 0x2000,
};

enum ClearFlags : uint32_t {
    kClearTarget = 0x1,
    kClearZBuffer = 0x2,
    kClearStencil = 0x4,
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;   // right and bottom exclusive
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Box {
    uint32_t left = 0, top = 0, right = 0, bottom = 0, front = 0, back = 0;
};

struct Viewport {
    uint32_t x = 0, y = 0, width = 0, height = 0;   // y from the top row
    float minZ = 0.0f, maxZ = 1.0f;
    bool operator==(const Viewport&) const = default;
};

// ---- vertex declarations -----------------------------------------------------------
enum class DeclType : uint8_t {
    Float1 = 0,
    Float2 = 1,
    Float3 = 2,
    Float4 = 3,
    Color = 4,     // packed ARGB (bytes B, G, R, A), read as four normalised floats r, g, b, a
    UByte4 = 5,
    Short2 = 6,
    Short4 = 7,
    UByte4N = 8,
};
uint32_t DeclTypeSize(DeclType t);

enum class DeclUsage : uint8_t {
    Position = 0,
    BlendWeight = 1,
    BlendIndices = 2,
    Normal = 3,
    PSize = 4,
    TexCoord = 5,
    Tangent = 6,
    Binormal = 7,
    Color = 10,
};

struct VertexElement {
    uint16_t stream = 0;
    uint16_t offset = 0;
    DeclType type = DeclType::Float3;
    DeclUsage usage = DeclUsage::Position;
    uint8_t usageIndex = 0;
};

// The program attribute location a declaration element feeds. GLSL programs declare
// their inputs with these locations; the program prelude defines them as macros:
//   PLAT_ATTR_POSITION 0, PLAT_ATTR_NORMAL 1, PLAT_ATTR_TANGENT 2, PLAT_ATTR_BINORMAL 3,
//   PLAT_ATTR_BLENDWEIGHT 4, PLAT_ATTR_BLENDINDICES 5, PLAT_ATTR_COLOR0 6,
//   PLAT_ATTR_COLOR1 7, PLAT_ATTR_TEXCOORD0 .. PLAT_ATTR_TEXCOORD7 8 .. 15.
// -1 for an element no location serves (PSize, or an index out of range).
int AttributeLocation(DeclUsage usage, uint8_t usageIndex);

// The vertex layouts the engine draws with (stream 0).
// Untextured 16-byte vertex {x, y, z, ARGB}.
std::vector<VertexElement> SimpleVertexLayout();
// Screen and sprite 48-byte vertex: position (3 floats), texture coordinates 0 .. 3
// (2 floats each at 12, 20, 28, 36), colour at 44.
std::vector<VertexElement> SpriteVertexLayout();
// Model 80-byte vertex: position, normal, tangent (3 floats each at 0, 12, 24), texture
// coordinates 0 and 1 (36, 44), colour (52), blend indices (3 floats, 56), blend
// weights (3 floats, 68).
std::vector<VertexElement> Basic3DVertexLayout();
// Particle 44-byte vertex: position (4 floats), colour (16), texture coordinates 0 and 1
// (20, 28), blend weights (2 floats, 36).
std::vector<VertexElement> ParticleVertexLayout();

// ---- resources -------------------------------------------------------------------
class Device;

// Resources are owned by their creator through std::unique_ptr. A resource may outlive
// its device: it then keeps its memory contents and does no more GPU work. Destroying a
// resource the device has bound (render target, depth-stencil, declaration, stream,
// indices, the effect of the current pass) drops the binding (target 0 falls back to the
// back buffer); an effect parameter that names a destroyed texture binds none.
class Resource {
public:
    virtual ~Resource() = default;
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

protected:
    Resource() = default;
};

enum class SurfaceKind : uint8_t { RenderTarget, DepthStencil, TextureLevel, BackBuffer };

// A 2D image the device can render into or copy between: a render target, a depth-
// stencil buffer, the back buffer, or one level of a texture. Surfaces of textures and
// the back buffer are owned by their texture or device.
class Surface : public Resource {
public:
    virtual SurfaceKind Kind() const = 0;
    virtual Format GetFormat() const = 0;
    virtual uint32_t Width() const = 0;
    virtual uint32_t Height() const = 0;
    virtual uint32_t Multisample() const = 0;   // samples, 0 = none
};

enum class TextureType : uint8_t { Texture2D, Volume };

class BaseTexture : public Resource {
public:
    virtual TextureType Type() const = 0;
    virtual Format GetFormat() const = 0;
    virtual uint32_t Width() const = 0;
    virtual uint32_t Height() const = 0;
    virtual uint32_t Depth() const { return 1; }
    virtual uint32_t Levels() const = 0;
    virtual Pool GetPool() const = 0;
    virtual uint32_t GetUsage() const = 0;

    // A number that changes whenever the contents may have changed: a lock written back, an
    // update into the texture, a clear, draw or copy into one of its levels. Numbers are
    // never handed out twice in a process, so a texture made where another one was is told
    // apart from it too. (What a renderer compares to know that a frame would draw what the
    // last one drew.)
    uint64_t ContentVersion() const { return contentVersion_; }
    void MarkContentChanged() { contentVersion_ = NextContentVersion(); }

    // The smallest alpha (0-255) of any texel of any level, as its memory copy holds it: 255
    // for formats without alpha, 0 when not known (textures the GPU draws into keep their
    // contents on the GPU alone). Found when first asked after the contents changed.
    uint8_t SmallestAlpha();

protected:
    BaseTexture() : contentVersion_(NextContentVersion()) {}
    virtual uint8_t FindSmallestAlpha() const { return 0; }

private:
    static uint64_t NextContentVersion();
    uint64_t contentVersion_;
    uint64_t alphaVersion_ = 0;   // the contents SmallestAlpha last looked at (0: never)
    uint8_t smallestAlpha_ = 0;
};

struct LockedRect {
    void* bits = nullptr;   // first byte of the locked rectangle (top row first)
    int32_t pitch = 0;      // bytes from one row (block row) to the next
};

struct LockedBox {
    void* bits = nullptr;
    int32_t rowPitch = 0;
    int32_t slicePitch = 0;
};

struct LevelDesc {
    Format format = Format::Unknown;
    uint32_t width = 0, height = 0, depth = 1;
};

class Texture : public BaseTexture {
public:
    TextureType Type() const override { return TextureType::Texture2D; }
    virtual LevelDesc GetLevelDesc(uint32_t level) const = 0;
    // Locks a rectangle of a level (the whole level when rect is null). Compressed
    // formats lock whole 4 x 4 blocks: rect edges must be multiples of 4 (or the level
    // edge). Fails (false) for an out-of-range level or rectangle, a second lock of the
    // same level, or a render-target texture. The contents are uploaded at UnlockRect.
    virtual bool LockRect(uint32_t level, LockedRect& out, const Rect* rect, uint32_t flags) = 0;
    virtual bool UnlockRect(uint32_t level) = 0;
    // The surface of a level (owned by the texture; valid while the texture lives), or
    // null for an out-of-range level.
    virtual Surface* GetSurfaceLevel(uint32_t level) = 0;
};

class VolumeTexture : public BaseTexture {
public:
    TextureType Type() const override { return TextureType::Volume; }
    virtual LevelDesc GetLevelDesc(uint32_t level) const = 0;
    virtual bool LockBox(uint32_t level, LockedBox& out, const Box* box, uint32_t flags) = 0;
    virtual bool UnlockBox(uint32_t level) = 0;
};

// Vertex and index buffers keep a copy of their contents in memory; Lock hands out a
// pointer into it and Unlock sends the locked range to the GPU.
class Buffer : public Resource {
public:
    virtual uint32_t Size() const = 0;
    virtual uint32_t GetUsage() const = 0;
    // offset and size in bytes; size 0 locks from offset to the end. kLockDiscard drops
    // the previous GPU contents (draws already issued still see them). False when the
    // range lies outside the buffer or the buffer is already locked.
    virtual bool Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) = 0;
    virtual bool Unlock() = 0;
    // Copies size bytes to offset (Lock, copy, Unlock).
    bool Update(uint32_t offset, const void* data, uint32_t size, uint32_t flags = kLockNone);
    // The memory copy of the contents (what the last unlock sent).
    virtual const uint8_t* Contents() const = 0;
};

class VertexBuffer : public Buffer {};

class IndexBuffer : public Buffer {
public:
    virtual Format GetFormat() const = 0;   // Index16 or Index32
};

class VertexDeclaration : public Resource {
public:
    virtual const std::vector<VertexElement>& Elements() const = 0;
};

// Counts the samples written by the draws between Device::BeginOcclusionQuery and
// EndOcclusionQuery: those inside the viewport and scissor rectangle that pass the alpha,
// depth and stencil tests and that the fragment program does not discard. Clears and
// copies count none. The recording device draws no pixels: it counts one sample for each
// primitive of a draw that takes effect.
class OcclusionQuery : public Resource {};

// Which count of an occlusion query lets the draws of a conditional block take effect.
enum class DrawCondition : uint8_t { AnySamples, NoSamples };

// ---- effects (GPU programs) ------------------------------------------------------
// An effect is a set of parameters shared by its techniques; a technique is one or
// more passes, each one GLSL program (vertex and fragment source) plus render states
// the pass sets when it begins. Parameters are found by semantic (case-insensitive) or
// by name; the uniform of a parameter has the parameter's name in every pass program
// that uses it (programs may leave parameters out).
//
// Program sources are GLSL 3.30 core bodies without a #version line: the device puts a
// prelude in front that defines
//   - the attribute locations PLAT_ATTR_* (see AttributeLocation);
//   - in vertex programs: void plat_SetPosition(vec4 clip), to be used instead of
//     writing gl_Position: it takes a D3D clip position (depth 0 .. w, y up) and applies
//     whatever the back end needs;
//   - in fragment programs: void plat_Output(vec4 colour), to be used instead of writing
//     an output variable: it applies the alpha test of the current render states
//     (AlphaTestEnable, AlphaFunc, AlphaRef) and writes the colour;
//     and uniforms plat_FogEnable (bool) and plat_FogColor (vec4) from the fog states,
//     and vec4 plat_ApplyFog(vec4 colour, float fogFactor) (fog factor 1 = no fog),
//     which blends towards the fog colour only while fog is enabled.
enum class ParamType : uint8_t { Float, Float2, Float3, Float4, Matrix, Int, Bool, Texture };

struct ParameterDesc {
    std::string name;       // uniform name in the pass programs
    std::string semantic;   // e.g. "WORLDVIEWPROJECTION"; may be empty
    ParamType type = ParamType::Float4;
    uint32_t count = 1;     // array elements (matrix palettes, float arrays)
    bool shared = false;    // one value for every effect of the device with this name
    SamplerDesc sampler;    // texture parameters: how the texture is sampled
};

struct PassDesc {
    std::string vertexSource;
    std::string fragmentSource;
    std::vector<std::pair<RenderState, uint32_t>> states;   // set by BeginPass
};

struct TechniqueDesc {
    std::string name;
    std::vector<PassDesc> passes;
};

// What an effect's output alpha is, when every pass of every technique computes it the same
// simple way: the product of a texture parameter's sampled alpha, a Float4 parameter's w
// and (when `vertexColour`) the interpolated COLOR0 alpha. The device then knows a lower
// bound of the alpha a draw can give: it leaves out an alpha test that cannot fail, and the
// blending of a draw whose every fragment is opaque.
struct AlphaProductDesc {
    std::string texture;   // parameter names; empty: no such factor
    std::string colour;
    bool vertexColour = false;
    uint32_t techniques = ~0u;   // bit t: technique t makes its alpha so
    bool Known() const { return !texture.empty() || !colour.empty() || vertexColour; }
};

struct EffectDesc {
    std::string name;   // for error messages and logs
    std::vector<ParameterDesc> parameters;
    std::vector<TechniqueDesc> techniques;
    AlphaProductDesc alpha;   // unknown by default: the alpha test always runs
};

using ParamHandle = int32_t;   // index into the effect's parameters, -1 = none
constexpr ParamHandle kNoParam = -1;

class Effect : public Resource {
public:
    virtual const EffectDesc& Desc() const = 0;

    ParamHandle GetParameterBySemantic(std::string_view semantic) const;
    ParamHandle GetParameterByName(std::string_view name) const;
    // Technique index by name, -1 when the effect has none of that name.
    int32_t GetTechniqueByName(std::string_view name) const;
    uint32_t TechniqueCount() const { return uint32_t(Desc().techniques.size()); }

    // Values; false for kNoParam, an out-of-range handle or a type that does not fit
    // the parameter (a matrix for a float, more elements than the parameter has...).
    // Float setters fill the first n components and leave the rest.
    virtual bool SetFloat(ParamHandle p, float v) = 0;
    virtual bool SetFloatArray(ParamHandle p, const float* v, uint32_t count) = 0;
    virtual bool SetVector(ParamHandle p, const math::Vec4& v) = 0;
    virtual bool SetMatrix(ParamHandle p, const math::Matrix& m) = 0;
    virtual bool SetMatrixArray(ParamHandle p, const math::Matrix* m, uint32_t count) = 0;
    virtual bool SetInt(ParamHandle p, int32_t v) = 0;
    virtual bool SetBool(ParamHandle p, bool v) = 0;
    virtual bool SetTexture(ParamHandle p, BaseTexture* texture) = 0;   // null unbinds
    virtual bool SetSampler(ParamHandle p, const SamplerDesc& s) = 0;
    // Read back (tests, debugging): the parameter's floats (16 per matrix, row-major),
    // or its texture.
    virtual bool GetFloats(ParamHandle p, float* out, uint32_t count) const = 0;
    virtual BaseTexture* GetTexture(ParamHandle p) const = 0;

    // Selects the technique Begin uses (index 0 after creation). False when out of range.
    virtual bool SetTechnique(int32_t technique) = 0;
    virtual int32_t CurrentTechnique() const = 0;
    // Begin: the number of passes of the current technique (0 when it cannot run).
    // BeginPass makes the pass's program current and sets its render states; draws
    // then use it with the parameter values current at each draw (CommitChanges exists
    // for code written for devices that need it). End finishes the technique.
    virtual uint32_t Begin() = 0;
    virtual bool BeginPass(uint32_t pass) = 0;
    virtual void CommitChanges() = 0;
    virtual void EndPass() = 0;
    virtual void End() = 0;

    // Builds every pass's program now. The OpenGL back end otherwise builds a program when
    // its pass first runs, so a program that does not compile shows only then (BeginPass
    // fails, one line on stderr); checks and warm-ups call this. False with the first
    // failure in `error`.
    virtual bool BuildPrograms(std::string* error) = 0;
};

// ---- device ----------------------------------------------------------------------
enum class Backend : uint8_t {
    Auto,        // recording when plat::IsHeadless(), else OpenGL
    Recording,   // no GPU: logs calls, keeps contents
    OpenGL,      // OpenGL 3.3 core (or later) on an SDL window
};

enum class WindowMode : uint8_t {
    Windowed = 1,     // captioned window of the given client size
    Borderless = 2,   // undecorated window covering the display
    FullScreen = 3,   // exclusive display mode
};

struct DisplayMode {
    uint32_t width = 0, height = 0, refresh = 0;   // refresh in Hz, 0 = unknown
    bool operator==(const DisplayMode&) const = default;
};

// How the device presents: the window's mode and the back buffer's size.
struct PresentParams {
    WindowMode mode = WindowMode::Windowed;
    uint32_t adapter = 0;              // display index
    uint32_t backBufferWidth = 0;      // 0: the window's client size
    uint32_t backBufferHeight = 0;
    uint32_t refresh = 0;              // full screen: the display mode's rate
    bool vsync = true;
    uint32_t multisample = 0;          // samples of the back buffer, 0 = none
};

struct DeviceDesc {
    Backend backend = Backend::Auto;
    // The application window to draw into. 0 with the OpenGL back end: the device opens
    // a hidden window of its own and draws off screen only (tests, captures).
    WindowHandle window = 0;
    PresentParams present;
    // OpenGL back end, for tests of its fallbacks: decode DXT textures on the CPU even
    // when the driver takes them compressed; convert clip depth in the programs even
    // when the driver can take D3D's depth range.
    bool forceDxtDecode = false;
    bool forceNoClipControl = false;
    // Wait for an occlusion count on the CPU for a NoSamples block even when the driver
    // can invert a condition.
    bool forceNoInvertedConditions = false;
};

struct DeviceCaps {
    uint32_t maxStreams = 0;
    uint32_t maxPrimitiveCount = 0;
    uint32_t maxVertexIndex = 0;
    uint32_t maxTextureSize = 0;
    uint32_t maxSimultaneousTargets = 1;
    bool a8Textures = false;        // Format::A8 textures can be created
    bool s3tc = false;              // DXT formats reach the GPU compressed (else decoded)
    bool clipControl = false;       // depth 0 .. 1 natively (else converted in programs)
    bool volumeTextures = false;
    std::string renderer;           // driver description
};

// An image in memory, 32-bit, bytes B, G, R, A (the A8R8G8B8 layout), top row first.
struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> bgra;
    uint32_t Pixel(uint32_t x, uint32_t y) const;   // ARGB; 0 outside the image
    void SetPixel(uint32_t x, uint32_t y, uint32_t argb);
};

class Device {
public:
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    virtual Backend GetBackend() const = 0;
    virtual const DeviceCaps& Caps() const = 0;
    // Whether a texture of the format and usage can be made (render targets: A8R8G8B8,
    // X8R8G8B8, A16B16G16R16F and the 16-bit colour formats; depth: D24S8, D16).
    virtual bool SupportsFormat(Format format, uint32_t usage) const = 0;

    // -- presentation --
    // The device never loses its contents: there is no reset-after-loss state. Reset
    // applies new presentation parameters (window mode, back-buffer size, vsync); the
    // back-buffer surface object stays the same, its size changes. False when the mode
    // cannot be applied (the previous parameters stay).
    virtual bool Reset(const PresentParams& params) = 0;
    virtual const PresentParams& GetPresentParams() const = 0;
    virtual Surface* GetBackBuffer() = 0;
    // The depth-stencil buffer made with the back buffer (D24S8, same size).
    virtual Surface* GetBackBufferDepthStencil() = 0;
    // Shows the back buffer in the window: the whole window, or only dest (in window
    // pixels, top row 0) with the rest black. The frame pacing is the caller's.
    virtual bool Present(const Rect* dest = nullptr) = 0;
    // The drawable size of the window (0 x 0 without a window).
    virtual void GetWindowClientSize(uint32_t& width, uint32_t& height) const = 0;

    // -- frame --
    virtual bool BeginScene() = 0;
    virtual bool EndScene() = 0;

    // -- resources --
    // Textures: levels 0 makes the full mip chain. Pool SystemMem textures live in
    // memory only (staging copies for UpdateTexture); render-target textures take
    // kUsageRenderTarget and Pool::Default. Null when the size, format or usage is not
    // supported.
    virtual std::unique_ptr<Texture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                                   Format format, Pool pool) = 0;
    virtual std::unique_ptr<VolumeTexture> CreateVolumeTexture(uint32_t width, uint32_t height, uint32_t depth,
                                                               uint32_t levels, uint32_t usage, Format format,
                                                               Pool pool) = 0;
    // A volume texture from the bytes of a DDS file: its own size and format, the first
    // mip level only. Null for a file that is not a well-formed volume DDS of a format
    // listed above.
    std::unique_ptr<VolumeTexture> CreateVolumeTextureFromDds(const void* data, size_t size);
    virtual std::unique_ptr<VertexBuffer> CreateVertexBuffer(uint32_t bytes, uint32_t usage, Pool pool) = 0;
    virtual std::unique_ptr<IndexBuffer> CreateIndexBuffer(uint32_t bytes, uint32_t usage, Format format,
                                                           Pool pool) = 0;
    virtual std::unique_ptr<Surface> CreateRenderTarget(uint32_t width, uint32_t height, Format format,
                                                        uint32_t multisample) = 0;
    virtual std::unique_ptr<Surface> CreateDepthStencilSurface(uint32_t width, uint32_t height, Format format,
                                                               uint32_t multisample) = 0;
    virtual std::unique_ptr<VertexDeclaration> CreateVertexDeclaration(const std::vector<VertexElement>& elements) = 0;
    // Compiles and links every pass program. Null on failure, with the compiler's log in
    // *error when given.
    virtual std::unique_ptr<Effect> CreateEffect(const EffectDesc& desc, std::string* error = nullptr) = 0;

    // Copies every level of a SystemMem texture into a Default-pool texture of the same
    // size and format.
    virtual bool UpdateTexture(Texture* source, Texture* destination) = 0;
    // Copies a rectangle of one surface onto another (whole surfaces when a rectangle is
    // null), scaling with the filter (Point or Linear). Colour surfaces only: render
    // targets, render-target texture levels and the back buffer.
    virtual bool StretchRect(Surface* source, const Rect* sourceRect, Surface* dest, const Rect* destRect,
                             TextureFilter filter) = 0;
    // Reads a colour surface back into an image (A8R8G8B8 layout, top row first).
    virtual bool ReadSurface(Surface* surface, Image& out) = 0;

    // -- targets and view --
    // Setting target 0 also sets the viewport to the whole target (scissor unchanged).
    // Target 0 cannot be null.
    virtual bool SetRenderTarget(uint32_t index, Surface* surface) = 0;
    virtual Surface* GetRenderTarget(uint32_t index) const = 0;
    virtual bool SetDepthStencilSurface(Surface* surface) = 0;   // null: no depth buffer
    virtual Surface* GetDepthStencilSurface() const = 0;
    virtual bool SetViewport(const Viewport& vp) = 0;
    virtual Viewport GetViewport() const = 0;
    virtual bool SetScissorRect(const Rect& r) = 0;
    virtual Rect GetScissorRect() const = 0;

    // -- states --
    virtual bool SetRenderState(RenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(RenderState state) const = 0;

    // -- clears and draws --
    // Clears the viewport (or the rectangles, clipped to it; also to the scissor
    // rectangle while the scissor test is on) of the current target, depth and stencil,
    // as the flags say; colour ARGB. Write masks do not apply.
    virtual bool Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil, const Rect* rects = nullptr,
                       uint32_t rectCount = 0) = 0;
    virtual bool SetVertexDeclaration(VertexDeclaration* decl) = 0;
    virtual VertexDeclaration* GetVertexDeclaration() const = 0;
    virtual bool SetStreamSource(uint32_t stream, VertexBuffer* buffer, uint32_t offsetBytes, uint32_t stride) = 0;
    virtual bool SetIndices(IndexBuffer* buffer) = 0;
    virtual IndexBuffer* GetIndices() const = 0;
    // Draw calls need a current effect pass (Effect::BeginPass) and a declaration.
    virtual bool DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
    // Indices are relative to baseVertex; minIndex and numVertices describe the range the
    // indices use (the recording device checks it).
    virtual bool DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                      uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) = 0;

    // -- occlusion queries and conditional draws --
    virtual std::unique_ptr<OcclusionQuery> CreateOcclusionQuery() = 0;
    // One query counts at a time. Begin fails for null, a query of another device, while a
    // query counts, or for the query a conditional block is waiting on; End fails when no
    // query counts. Beginning again starts a new count.
    virtual bool BeginOcclusionQuery(OcclusionQuery* query) = 0;
    virtual bool EndOcclusionQuery() = 0;
    // The count of the query's last Begin .. End, waiting for the GPU to finish those
    // draws. False while it counts or when it was never ended.
    virtual bool GetOcclusionSamples(OcclusionQuery* query, uint64_t& samples) = 0;
    // Between BeginConditionalDraws and EndConditionalDraws, clears, draws and rectangle
    // copies take effect only when the query's last count meets the condition (a call that
    // does not still answers true). The GPU waits for the count, the caller does not. A
    // query that was never ended lets everything take effect. Blocks do not nest; Begin
    // fails for null, a query of another device, or while the query counts.
    virtual bool BeginConditionalDraws(OcclusionQuery* query, DrawCondition condition) = 0;
    virtual bool EndConditionalDraws() = 0;

    // Reads the current render target 0 (see ReadSurface).
    bool CaptureRenderTarget(Image& out) { return ReadSurface(GetRenderTarget(0), out); }

protected:
    Device() = default;
};

// Creates the device (see Backend). Null on failure, with the reason in *error.
std::unique_ptr<Device> CreateDevice(const DeviceDesc& desc, std::string* error = nullptr);

// ---- displays ----------------------------------------------------------------------
// Headless runs report one display of 1920 x 1080 at 60 Hz.
uint32_t GetAdapterCount();
std::string GetAdapterName(uint32_t adapter);
// The display's area in desktop coordinates.
Rect GetMonitorRect(uint32_t adapter);
DisplayMode GetDesktopMode(uint32_t adapter);
// The display's full-screen modes, at least 640 x 360, without duplicates, sorted by
// width, then height, then refresh (ascending); the desktop mode when the driver lists none.
std::vector<DisplayMode> EnumDisplayModes(uint32_t adapter);

// ---- recording device --------------------------------------------------------------
// What the recording back end logs: one entry per device or effect call that changes
// state or draws. Arguments are the call's words in order (floats as their bits).
enum class CallKind : uint8_t {
    Reset,
    Present,
    BeginScene,
    EndScene,
    SetRenderTarget,
    SetDepthStencil,
    SetViewport,
    SetScissor,
    SetRenderState,
    Clear,
    SetVertexDeclaration,
    SetStreamSource,
    SetIndices,
    DrawPrimitive,
    DrawIndexedPrimitive,
    UpdateTexture,
    StretchRect,
    EffectBegin,
    EffectBeginPass,
    EffectEndPass,
    EffectEnd,
    EffectSetParam,
    UnlockTexture,
    UnlockBuffer,
    BeginOcclusionQuery,
    EndOcclusionQuery,
    BeginConditionalDraws,
    EndConditionalDraws,
};
const char* CallKindName(CallKind kind);

struct RecordedCall {
    CallKind kind;
    std::vector<uint32_t> args;
    const void* object = nullptr;   // the resource or effect concerned, if any
    const void* extra = nullptr;    // a second object: the texture set on a parameter,
                                    // the source of a copy
    std::string text;               // parameter name, technique name, ...
};

// The device state in force at a recorded draw.
struct RecordedDraw {
    CallKind kind = CallKind::DrawPrimitive;
    PrimitiveType type = PrimitiveType::TriangleList;
    int32_t baseVertex = 0;
    uint32_t startVertex = 0, minIndex = 0, numVertices = 0, startIndex = 0, primitiveCount = 0;
    const Effect* effect = nullptr;
    int32_t technique = -1;
    uint32_t pass = 0;
    const VertexDeclaration* declaration = nullptr;
    const VertexBuffer* stream0 = nullptr;
    uint32_t stream0Offset = 0, stream0Stride = 0;
    const IndexBuffer* indices = nullptr;
    const Surface* target = nullptr;
    const Surface* depthStencil = nullptr;
    Viewport viewport;
    Rect scissor;
    std::vector<uint32_t> renderStates;   // indexed by RenderState value (kRenderStateCount)
    uint32_t State(RenderState s) const { return renderStates[uint32_t(s)]; }
};

// Access to the recording back end's log; null for other devices.
class Recorder {
public:
    virtual ~Recorder() = default;
    virtual const std::vector<RecordedCall>& Calls() const = 0;
    virtual const std::vector<RecordedDraw>& Draws() const = 0;
    virtual void ClearLog() = 0;
    // Logging on (the default) or off: off, calls and draws are not kept (benchmarks,
    // long runs); contents, states and the checks of draws stay as they are.
    virtual void SetLogging(bool enabled) = 0;
    // Pixel contents followed (the default) or not: off, clears and rectangle copies leave
    // the surfaces' bytes as they are, as when a GPU does that work (benchmarks of the
    // CPU side of a frame).
    virtual void SetPixelContents(bool enabled) = 0;
    // Calls of one kind, in order.
    std::vector<RecordedCall> CallsOf(CallKind kind) const;
};
Recorder* GetRecorder(Device* device);

// ---- images and screenshots ----------------------------------------------------------
// Writes the image as an 8-bit RGBA PNG file. False when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// Reads the device's current render target 0 and writes it as a PNG file.
bool SaveRenderTargetPng(Device& device, const std::string& path);
// Reads a PNG file into an image; false when it cannot.
bool ReadPng(const std::string& path, Image& out);

struct ImageDiff {
    bool sameSize = false;
    uint64_t differing = 0;     // pixels with a channel off by more than the tolerance
    uint32_t maxChannelDelta = 0;
    uint32_t firstX = 0, firstY = 0;   // first differing pixel (row by row)
    bool match = false;         // sameSize and differing <= maxDiffering
};
// Compares two images channel by channel: a pixel differs when any of B, G, R, A is
// more than tolerance apart.
ImageDiff CompareImages(const Image& actual, const Image& expected, uint32_t tolerance, uint64_t maxDiffering);

// Decodes DXT1 .. DXT5 blocks into A8R8G8B8 (B, G, R, A bytes). width and height are the
// level's size in pixels; data holds RowCount x RowPitch bytes; out gets width x height
// x 4 bytes, top row first. DXT2 and DXT4 are decoded like DXT3 and DXT5 (the colours
// are taken as stored).
bool DecodeDxt(Format format, const void* data, size_t size, uint32_t width, uint32_t height, uint8_t* out,
               size_t outPitch);

} // namespace plat::gpu
