// The OpenGL back end's effects: one GLSL program per technique pass, built from the
// pass sources behind a prelude that supplies the fixed-function parts D3D did in hardware
// (alpha test, fog, clip-space conventions); parameters go to uniforms when they change.
#include "platform/Paths.h"
#include "platform/gpu/detail/GpuGLCore.h"

#include <algorithm>
#include <cstdio>

namespace plat::gpu::gl {

namespace {

// A value outside the four modes leaves the switch and repeats, the same as Wrap.
GLenum AddressToGL(TextureAddress a)
{
    switch (a) {
    case TextureAddress::Wrap: return GL_REPEAT;
    case TextureAddress::Mirror: return GL_MIRRORED_REPEAT;
    case TextureAddress::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureAddress::Border: return GL_CLAMP_TO_BORDER;
    }
    return GL_REPEAT;
}

// The programs see D3D's attribute slots under fixed locations, and the fixed-function
// parts through plat_SetPosition and plat_Output.
const char* kCommonPrelude = R"(#version 330 core
#define PLAT_ATTR_POSITION 0
#define PLAT_ATTR_NORMAL 1
#define PLAT_ATTR_TANGENT 2
#define PLAT_ATTR_BINORMAL 3
#define PLAT_ATTR_BLENDWEIGHT 4
#define PLAT_ATTR_BLENDINDICES 5
#define PLAT_ATTR_COLOR0 6
#define PLAT_ATTR_COLOR1 7
#define PLAT_ATTR_TEXCOORD0 8
#define PLAT_ATTR_TEXCOORD1 9
#define PLAT_ATTR_TEXCOORD2 10
#define PLAT_ATTR_TEXCOORD3 11
#define PLAT_ATTR_TEXCOORD4 12
#define PLAT_ATTR_TEXCOORD5 13
#define PLAT_ATTR_TEXCOORD6 14
#define PLAT_ATTR_TEXCOORD7 15
)";

// Pass sources write D3D clip space, with depth from 0 to w. Without clip control, GL wants depth
// from -w to w and the opposite y direction, so p = (1, 2, 0.5, 1) becomes (1, -2, 0, 1). With
// PLAT_CLIP_CONTROL the position goes through unchanged.
const char* kVertexPrelude = R"(
void plat_SetPosition(vec4 p)
{
#ifdef PLAT_CLIP_CONTROL
    gl_Position = p;
#else
    gl_Position = vec4(p.x, -p.y, p.z * 2.0 - p.w, p.w);
#endif
}
)";

// The alpha test compares whole steps of 0 to 255, so plat_AlphaRef is on that scale, not 0 to 1.
// Alpha 0.5 becomes floor(127.5 + 0.5) = 128, and function 5 with reference 128 discards it
// because 128 > 128 is false. Function 0 and values above 7 keep the fragment. Fog factor 1 keeps
// the colour, 0 gives the fog colour, and alpha is untouched. plat_Output adds no fog itself: the
// pass source has to call plat_ApplyFog.
const char* kFragmentPrelude = R"(
layout(location = 0) out vec4 plat_FragColor;
uniform int plat_AlphaFunc;
uniform float plat_AlphaRef;
uniform bool plat_FogEnable;
uniform vec4 plat_FogColor;
vec4 plat_ApplyFog(vec4 c, float f)
{
    return plat_FogEnable ? vec4(mix(plat_FogColor.rgb, c.rgb, clamp(f, 0.0, 1.0)), c.a) : c;
}
void plat_Output(vec4 c)
{
#ifndef PLAT_NO_ALPHA_TEST
    if (plat_AlphaFunc != 0) {
        float a = floor(clamp(c.a, 0.0, 1.0) * 255.0 + 0.5);
        bool pass = true;
        if (plat_AlphaFunc == 1) pass = false;
        else if (plat_AlphaFunc == 2) pass = a < plat_AlphaRef;
        else if (plat_AlphaFunc == 3) pass = a == plat_AlphaRef;
        else if (plat_AlphaFunc == 4) pass = a <= plat_AlphaRef;
        else if (plat_AlphaFunc == 5) pass = a > plat_AlphaRef;
        else if (plat_AlphaFunc == 6) pass = a != plat_AlphaRef;
        else if (plat_AlphaFunc == 7) pass = a >= plat_AlphaRef;
        if (!pass) discard;
    }
#endif
    plat_FragColor = c;
}
)";

// Returns a shader the caller has to delete, or 0 after appending the driver's message to log; a
// failed shader is deleted here.
GLuint Compile(GLenum kind, const std::string& source, std::string& log)
{
    GLuint s = glCreateShader(kind);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The buffer holds at least one character even when the driver reports an empty log.
        std::string text(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, text.data());
        log += text;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

// Vendor, renderer and version all go into the digest, so a change in any of them makes cached
// programs from the earlier driver stop matching. Needs a current context.
md5::Digest CurrentDriverDigest()
{
    auto text = [](GLenum name) {
        // glGetString can return null, and a std::string must not be built from null.
        const auto* s = glGetString(name);
        return std::string(s ? reinterpret_cast<const char*>(s) : "");
    };
    return detail::DriverDigest(text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
}

// Needs a current context for the format query. The store stays off unless the caller wants it,
// the driver offers at least one binary format and there is a folder; while it is off, Load misses
// and Store only counts.
void ProgramStore::Init(bool enabled)
{
    enabled_ = false;
    // Starting at 0 matters: a driver that does not know this query leaves the variable as it is,
    // which then reads as no formats.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    folder_ = detail::ProgramCacheFolder();
    if (!enabled || formats <= 0 || folder_.empty())
        return;
    driver_ = CurrentDriverDigest();
    enabled_ = true;
}

// Returns true only when program is linked and ready to use. On false the caller has to build from
// source, and program may hold the remains of a refused binary. An absent entry is a plain miss;
// refused counts entries that were read but turned down, by the decoder or by the driver.
bool ProgramStore::Load(const std::string& vsource, const std::string& fsource, GLuint program)
{
    if (!enabled_)
        return false;
    const md5::Digest sources = detail::SourcesDigest(vsource, fsource);
    std::vector<uint8_t> bytes;
    if (!detail::ReadProgramEntryFile(Paths::Join(folder_, detail::ProgramEntryName(driver_, sources)), bytes))
        return false;
    detail::ProgramEntry entry;
    if (!detail::DecodeProgramEntry(bytes.data(), bytes.size(), driver_, sources, entry, nullptr)) {
        ++stats_.refused;
        return false;
    }
    // Errors left by earlier GL calls are drained first, otherwise the check after glProgramBinary
    // would blame them on this binary.
    while (glGetError() != GL_NO_ERROR) {
    }
    glProgramBinary(program, GLenum(entry.format), entry.binary.data(), GLsizei(entry.binary.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A driver update that kept its version string may still refuse an old binary.
    if (glGetError() != GL_NO_ERROR || !ok) {
        ++stats_.refused;
        return false;
    }
    ++stats_.loaded;
    return true;
}

// Expects a program that has just linked from these same sources. The compiled count goes up even
// when the store is off, so it counts builds from source, not files written.
void ProgramStore::Store(const std::string& vsource, const std::string& fsource, GLuint program)
{
    ++stats_.compiled;
    if (!enabled_)
        return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || uint32_t(length) > detail::kMaxProgramBinary)
        return;
    detail::ProgramEntry entry;
    entry.driver = driver_;
    entry.sources = detail::SourcesDigest(vsource, fsource);
    entry.binary.resize(size_t(length));
    GLenum format = 0;
    GLsizei got = 0;
    glGetProgramBinary(program, length, &got, &format, entry.binary.data());
    if (got <= 0)
        return;
    // The driver may write fewer bytes than the length it announced, so the entry is cut to what
    // arrived.
    entry.binary.resize(size_t(got));
    entry.format = format;
    // A cache that cannot be written only costs the next run its compiling.
    if (detail::WriteProgramEntryFile(folder_, detail::ProgramEntryName(driver_, entry.sources),
                                      detail::EncodeProgramEntry(entry)))
        ++stats_.stored;
}

// Packs the description into one integer: four bits for each filter and address mode, then the
// 32-bit border colour from bit 24. Filters 2, 2 and 1 with address modes of 0 and border
// 0xFF000000 give 0x00FF000000000122. Each enum value has to stay below 16, or it would spill into
// its neighbour and two descriptions could share a key.
uint64_t Core::SamplerKey(const SamplerDesc& s)
{
    return uint64_t(s.minFilter) | uint64_t(s.magFilter) << 4 | uint64_t(s.mipFilter) << 8 |
           uint64_t(s.addressU) << 12 | uint64_t(s.addressV) << 16 | uint64_t(s.addressW) << 20 |
           uint64_t(s.borderColor) << 24;
}

// Looks up without creating, so const callers can ask. 0 means not made yet, since GL never hands
// out 0 as a sampler name.
GLuint Core::FoundSampler(const SamplerDesc& s) const
{
    auto it = samplers.find(SamplerKey(s));
    return it != samplers.end() ? it->second : 0;
}

// Makes one GL sampler per distinct description and keeps it in the map. Its parameters are not
// touched again here, so several units and effects can share it.
GLuint Core::SamplerFor(const SamplerDesc& s)
{
    const uint64_t key = SamplerKey(s);
    auto it = samplers.find(key);
    if (it != samplers.end())
        return it->second;
    GLuint id = 0;
    glGenSamplers(1, &id);
    const bool linMin = s.minFilter == TextureFilter::Linear;
    // GL folds the minify and mip filters into one enum. Linear with a Point mip filter gives
    // GL_LINEAR_MIPMAP_NEAREST; a mip filter that is neither Point nor Linear leaves the plain
    // filter, which samples the base level only.
    GLenum minF = linMin ? GL_LINEAR : GL_NEAREST;
    if (s.mipFilter == TextureFilter::Point)
        minF = linMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (s.mipFilter == TextureFilter::Linear)
        minF = linMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    glSamplerParameteri(id, GL_TEXTURE_MIN_FILTER, GLint(minF));
    glSamplerParameteri(id, GL_TEXTURE_MAG_FILTER, s.magFilter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(id, GL_TEXTURE_WRAP_S, GLint(AddressToGL(s.addressU)));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_T, GLint(AddressToGL(s.addressV)));
    glSamplerParameteri(id, GL_TEXTURE_WRAP_R, GLint(AddressToGL(s.addressW)));
    float border[4];
    ArgbToFloats(s.borderColor, border);
    glSamplerParameterfv(id, GL_TEXTURE_BORDER_COLOR, border);
    samplers[key] = id;
    return id;
}

// Makes no GL calls. The core is shared, while device_ is a plain pointer that this class does not
// own.
GLEffect::GLEffect(std::shared_ptr<Core> core, EffectHost* device, EffectDesc desc,
                   std::shared_ptr<detail::SharedParams> sp)
    : EffectBase(std::move(desc), std::move(sp)), core_(std::move(core)), device_(device)
{
}

GLEffect::~GLEffect()
{
    core_->Forget(static_cast<const void*>(this));
    // Deleting needs a usable context; without one the program names are left alone.
    if (!core_->Use())
        return;
    for (auto& variant : programs_)
        for (auto& t : variant)
            for (auto& p : t)
                if (p.program) {
                    // GL hands the name out again; a later program under it must not pass
                    // for the one in use.
                    if (core_->currentProgram == p.program) {
                        glUseProgram(0);
                        core_->currentProgram = 0;
                    }
                    glDeleteProgram(p.program);
                }
}

// Checks sources and sizes the tables, without touching GL. Both variants get the same technique
// and pass shape, which lets the other methods index programs_[variant][technique][pass] without
// bounds checks, so this has to succeed before any pass is run.
bool GLEffect::Build(std::string& log)
{
    // Programs are compiled when a pass first runs (EnsureProgram): the engine and the
    // game make hundreds of them at start, and a frame needs only the few it draws with.
    for (const TechniqueDesc& tech : desc_.techniques)
        for (const PassDesc& pass : tech.passes)
            if (pass.vertexSource.empty() || pass.fragmentSource.empty()) {
                log += "technique " + tech.name + " has a pass without program source";
                return false;
            }
    for (auto& variant : programs_) {
        variant.resize(desc_.techniques.size());
        for (size_t t = 0; t < desc_.techniques.size(); ++t)
            variant[t].resize(desc_.techniques[t].passes.size());
    }
    return true;
}

// Links into a program the caller created and still owns on failure. Both stages are compiled even
// if the first fails, so the log can report both.
bool GLEffect::LinkProgram(const std::string& vsource, const std::string& fsource, GLuint program,
                           std::string& log)
{
    std::string vlog, flog;
    GLuint vs = Compile(GL_VERTEX_SHADER, vsource, vlog);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fsource, flog);
    if (!vs || !fs) {
        if (vs)
            glDeleteShader(vs);
        if (fs)
            glDeleteShader(fs);
        log += (vlog.empty() ? "" : "vertex program: " + vlog) + (flog.empty() ? "" : "fragment program: " + flog);
        return false;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint only takes effect at the next link, so it has to come before glLinkProgram.
    if (core_->programs.Enabled())
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // A linked program keeps its own code. Detaching first lets the deletes free the shaders at
    // once instead of waiting for the program to go.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
        std::string text(size_t(std::max(len, 1)), '\0');
        glGetProgramInfoLog(program, len, nullptr, text.data());
        log += "link: " + text;
        return false;
    }
    return true;
}

// Function 0 and Always both let every fragment through, so they can use the variant compiled
// without the test.
GLEffect::Variant GLEffect::VariantFor(uint32_t alphaFunc)
{
    return alphaFunc == 0 || alphaFunc == uint32_t(Cmp::Always) ? kUntested : kTested;
}

// Moves a pass from kNotBuilt to kReady or kFailed, and both are final: later calls return at
// once, a failed one repeating its stored message. A build that succeeds leaves the new program
// current in GL. error may be null.
bool GLEffect::EnsureProgram(size_t t, size_t p, Variant v, std::string* error)
{
    PassProgram& pp = programs_[v][t][p];
    if (pp.state == PassProgram::kReady)
        return true;
    const TechniqueDesc& tech = desc_.techniques[t];
    const std::string where = desc_.name + ": technique " + tech.name + " pass " + std::to_string(p) +
                              (v == kUntested ? " (without the alpha test)" : "") + ": ";
    // Both variants come from the same source: one that did not build says the other's
    // fault, which is reported once for the pass.
    const PassProgram& other = programs_[v == kTested ? kUntested : kTested][t][p];
    // Only a variant not tried yet inherits the failure; one that is ready stays usable even if
    // the other failed.
    if (pp.state == PassProgram::kNotBuilt && other.state == PassProgram::kFailed) {
        pp.state = PassProgram::kFailed;
        pp.failure = other.failure;
    }
    if (pp.state == PassProgram::kFailed) {
        if (error)
            *error = where + pp.failure;
        return false;
    }
    // Building binds the new program: the draws held back go to GL first.
    if (!core_->Use())
        return false;
    const PassDesc& pass = tech.passes[p];
    // The common part comes first because #version has to open a GLSL source, and the define has
    // to precede the prelude that tests it. As the define is part of the text, cached binaries
    // made with and without clip control get different digests.
    const std::string common = std::string(kCommonPrelude) + (core_->clipControl ? "#define PLAT_CLIP_CONTROL 1\n" : "");
    const std::string vsource = common + kVertexPrelude + "#line 1\n" + pass.vertexSource;
    const std::string fsource = common + (v == kUntested ? "#define PLAT_NO_ALPHA_TEST 1\n" : "") + kFragmentPrelude +
                                "#line 1\n" + pass.fragmentSource;

    pp.program = glCreateProgram();
    if (!core_->programs.Load(vsource, fsource, pp.program)) {
        // What a refused binary left behind must not stay attached to the program.
        glDeleteProgram(pp.program);
        pp.program = glCreateProgram();
        std::string log;
        if (!LinkProgram(vsource, fsource, pp.program, log)) {
            glDeleteProgram(pp.program);
            pp.program = 0;
            pp.state = PassProgram::kFailed;
            pp.failure = log;
            // A program that does not build is a fault of this build of the game: said
            // once, and the pass draws nothing.
            std::fprintf(stderr, "gpu: %s%s\n", where.c_str(), log.c_str());
            if (error)
                *error = where + log;
            return false;
        }
        core_->programs.Store(vsource, fsource, pp.program);
    }

    // glUniform1i below writes to the program in use, so this one has to be bound first.
    glUseProgram(pp.program);
    // These three arrays run parallel to desc_.parameters. Location -1 means the program does not
    // use the parameter, and Prepare skips it. An uploaded version of 0 means that a parameter
    // still at version 0 is left at the program's initial value.
    pp.locations.assign(desc_.parameters.size(), -1);
    pp.units.assign(desc_.parameters.size(), -1);
    pp.uploaded.assign(desc_.parameters.size(), 0);
    int32_t unit = 0;
    for (size_t i = 0; i < desc_.parameters.size(); ++i) {
        pp.locations[i] = glGetUniformLocation(pp.program, desc_.parameters[i].name.c_str());
        // Units are numbered over the textures this program really uses. With a matrix, an unused
        // texture and a used one, the last gets unit 0. The assignment holds for the program's
        // life, so the sampler uniform is set just once, but the two variants may number the same
        // texture differently.
        if (pp.locations[i] >= 0 && desc_.parameters[i].type == ParamType::Texture) {
            pp.units[i] = unit;
            glUniform1i(pp.locations[i], unit);
            ++unit;
        }
    }
    // GL returns -1 for a uniform the linker dropped, as it can for the alpha pair in the untested
    // variant; Prepare then leaves it out.
    pp.alphaFunc = glGetUniformLocation(pp.program, "plat_AlphaFunc");
    pp.alphaRef = glGetUniformLocation(pp.program, "plat_AlphaRef");
    pp.fogEnable = glGetUniformLocation(pp.program, "plat_FogEnable");
    pp.fogColor = glGetUniformLocation(pp.program, "plat_FogColor");
    // The record has to follow glUseProgram: with a stale one, Prepare could skip a needed switch
    // and write uniforms into the wrong program.
    core_->currentProgram = pp.program;
    pp.state = PassProgram::kReady;
    return true;
}

// Builds every pass in both variants ahead of use. It carries on after a failure but keeps only
// the first message.
bool GLEffect::BuildPrograms(std::string* error)
{
    if (!core_->Use())
        return false;
    bool ok = true;
    for (const Variant v : {kTested, kUntested})
        for (size_t t = 0; t < programs_[v].size(); ++t)
            for (size_t p = 0; p < programs_[v][t].size(); ++p) {
                std::string why;
                // EnsureProgram stands before ok in the condition so that it still runs after an
                // earlier pass has failed.
                if (!EnsureProgram(t, p, v, &why) && ok) {
                    ok = false;
                    if (error)
                        *error = why;
                }
            }
    return ok;
}

// Returns the technique's pass count. A 0 also stands for refusal: already begun, no techniques,
// or a core that is no longer alive.
uint32_t GLEffect::Begin()
{
    if (begun_ || desc_.techniques.empty() || !core_->alive)
        return 0;
    begun_ = true;
    pass_ = -1;
    return uint32_t(desc_.techniques[size_t(technique_)].passes.size());
}

// Works only between Begin and End, with no other pass open. A false return leaves pass_ at -1, so
// Prepare refuses to draw.
bool GLEffect::BeginPass(uint32_t pass)
{
    if (!begun_ || pass >= programs_[kTested][size_t(technique_)].size() || pass_ >= 0 || !core_->MakeCurrent())
        return false;
    // The pass's states may still change the alpha test before the draw, and the draw may
    // leave it out: each draw picks its program (ProgramFor). Here the pass has to have one
    // that builds: the one ready already, else the one for the test in force.
    for (const auto& [state, value] : desc_.techniques[size_t(technique_)].passes[pass].states)
        device_->SetRenderState(state, value);
    const size_t t = size_t(technique_);
    const Variant v = VariantFor(device_->AlphaTestFunction());
    const Variant other = v == kTested ? kUntested : kTested;
    // A ready program of the other variant is enough to open the pass without compiling. Otherwise
    // the variant for the test in force is tried first, then the other.
    if (programs_[other][t][pass].state != PassProgram::kReady && !EnsureProgram(t, pass, v, nullptr) &&
        !EnsureProgram(t, pass, other, nullptr))
        return false;
    pass_ = int32_t(pass);
    device_->EffectPass(this, pass_);
    // Uniforms belong to the program, so only this effect's values are in it.
    return true;
}

// Needs an open pass, as it indexes by pass_. If the untested variant does not build, the tested
// one stands in: with plat_AlphaFunc at 0 it skips the test and gives the same result. Null means
// neither can be used.
PassProgram* GLEffect::ProgramFor(uint32_t alphaFunc)
{
    const size_t t = size_t(technique_), p = size_t(pass_);
    if (VariantFor(alphaFunc) == kUntested && EnsureProgram(t, p, kUntested, nullptr))
        return &programs_[kUntested][t][p];
    return EnsureProgram(t, p, kTested, nullptr) ? &programs_[kTested][t][p] : nullptr;
}

// Brings GL in line with the parameters and fixed-function values for one draw, issuing only what
// differs from the cached records. False means there is no open pass or no program, so nothing
// should be drawn. PreparesNothing repeats these comparisons without side effects, so a change to
// one has to be made in both.
bool GLEffect::Prepare(uint32_t alphaFunc, float alphaRef, bool fogEnable, uint32_t fogColor)
{
    if (pass_ < 0)
        return false;
    PassProgram* chosen = ProgramFor(alphaFunc);
    if (!chosen)
        return false;
    PassProgram& pp = *chosen;
    if (core_->currentProgram != pp.program) {
        glUseProgram(pp.program);
        core_->currentProgram = pp.program;
    }
    for (size_t i = 0; i < desc_.parameters.size(); ++i) {
        const GLint loc = pp.locations[i];
        if (loc < 0)
            continue;
        const ParameterDesc& pd = desc_.parameters[i];
        const detail::ParamValue& v = *values_[i];
        if (pd.type == ParamType::Texture) {
            const GLuint unit = GLuint(pp.units[i]);
            // A texture no longer in liveTextures counts as none, and name 0 is bound on the 2D
            // target in its place.
            GLTextureCommon* t = core_->liveTextures.count(v.texture) ? CommonOf(v.texture) : nullptr;
            const GLenum target = t ? t->Target() : GL_TEXTURE_2D;
            Core& c = *core_;
            if (t != nullptr && !t->HasStorage() && c.activeUnit != GLint(unit)) {
                // Making the storage binds on the active unit: let that be this one, not a
                // unit this loop has bound already.
                glActiveTexture(GL_TEXTURE0 + unit);
                c.activeUnit = GLint(unit);
            }
            const GLuint name = t ? t->Storage() : 0;
            const GLuint sampler = core_->SamplerFor(v.sampler);
            // Units at or past kUnits have no record, so they are bound again on every draw. The
            // flag is read after Storage and SamplerFor have run.
            const bool cached = unit < GLuint(Core::kUnits) && c.unitsKnown;
            if (!cached || c.unitTexture[unit] != name || c.unitTarget[unit] != target) {
                // glBindTexture acts on the active unit, while glBindSampler is told its unit, so
                // only the texture needs the switch.
                if (c.activeUnit != GLint(unit)) {
                    glActiveTexture(GL_TEXTURE0 + unit);
                    c.activeUnit = GLint(unit);
                }
                glBindTexture(target, name);
            }
            if (!cached || c.unitSampler[unit] != sampler)
                glBindSampler(unit, sampler);
            if (unit < GLuint(Core::kUnits)) {
                if (!c.unitsKnown) {
                    // Forget every unit's record, then keep this one's.
                    for (int k = 0; k < Core::kUnits; ++k)
                        c.unitTexture[k] = ~0u, c.unitSampler[k] = ~0u;
                    c.unitsKnown = true;
                }
                c.unitTexture[unit] = name;
                c.unitTarget[unit] = target;
                c.unitSampler[unit] = sampler;
            }
            continue;
        }
        // Versions are recorded per program because each program holds its own uniforms. If the
        // tested variant has version 5 and the untested one still has 4, the untested one uploads
        // when a draw next picks it.
        if (pp.uploaded[i] == v.version)
            continue;
        pp.uploaded[i] = v.version;
        // A count of 0 describes a single value and is uploaded as one element.
        const GLsizei n = GLsizei(std::max(1u, pd.count));
        const float* f = v.floats.data();
        switch (pd.type) {
        case ParamType::Float: glUniform1fv(loc, n, f); break;
        case ParamType::Float2: glUniform2fv(loc, n, f); break;
        case ParamType::Float3: glUniform3fv(loc, n, f); break;
        case ParamType::Float4: glUniform4fv(loc, n, f); break;
        // D3D row-major data read as GLSL's column-major: M * v in GLSL is v x M.
        case ParamType::Matrix: glUniformMatrix4fv(loc, n, GL_FALSE, f); break;
        case ParamType::Int:
        case ParamType::Bool: {
            // Int and Bool values are stored as floats, so they are converted first; the cast
            // drops any fraction, turning 2.9 into 2.
            std::vector<GLint> iv(static_cast<size_t>(n));
            for (GLsizei k = 0; k < n; ++k)
                iv[size_t(k)] = GLint(f[k]);
            glUniform1iv(loc, n, iv.data());
            break;
        }
        case ParamType::Texture: break;
        }
    }
    // The last values sent are kept in the PassProgram, not the effect, since switching variants
    // also switches to another set of uniforms.
    if (pp.alphaFunc >= 0 && pp.lastAlphaFunc != int32_t(alphaFunc)) {
        glUniform1i(pp.alphaFunc, GLint(alphaFunc));
        pp.lastAlphaFunc = int32_t(alphaFunc);
    }
    if (pp.alphaRef >= 0 && pp.lastAlphaRef != alphaRef) {
        glUniform1f(pp.alphaRef, alphaRef);
        pp.lastAlphaRef = alphaRef;
    }
    if (pp.fogEnable >= 0 && pp.lastFogEnable != int32_t(fogEnable)) {
        glUniform1i(pp.fogEnable, fogEnable ? 1 : 0);
        pp.lastFogEnable = fogEnable ? 1 : 0;
    }
    // Any 32-bit number is a valid colour, so none could mark "never sent"; the separate flag does
    // that.
    if (pp.fogColor >= 0 && (!pp.fogColorSet || pp.lastFogColor != fogColor)) {
        float c[4];
        ArgbToFloats(fogColor, c);
        glUniform4fv(pp.fogColor, 1, c);
        pp.lastFogColor = fogColor;
        pp.fogColorSet = true;
    }
    return true;
}

// The const counterpart of ProgramFor: it returns what that would choose, but null where a build
// would be needed. A failed untested variant falls back to the tested one in the same way.
const PassProgram* GLEffect::ReadyProgramFor(uint32_t alphaFunc) const
{
    if (pass_ < 0)
        return nullptr;
    const PassProgram& untested = programs_[kUntested][size_t(technique_)][size_t(pass_)];
    const PassProgram& tested = programs_[kTested][size_t(technique_)][size_t(pass_)];
    // ProgramFor would build the untested one now.
    if (VariantFor(alphaFunc) == kUntested && untested.state != PassProgram::kFailed)
        return untested.state == PassProgram::kReady ? &untested : nullptr;
    return tested.state == PassProgram::kReady ? &tested : nullptr;
}

// True only when Prepare with the same arguments would change nothing in GL. Doubtful cases answer
// false: with unitsKnown unset it says false even for a pass that has no textures.
bool GLEffect::PreparesNothing(uint32_t alphaFunc, float alphaRef, bool fogEnable, uint32_t fogColor) const
{
    const PassProgram* chosen = ReadyProgramFor(alphaFunc);
    if (!chosen || core_->currentProgram != chosen->program || !core_->unitsKnown)
        return false;
    const PassProgram& pp = *chosen;
    const Core& c = *core_;
    for (size_t i = 0; i < desc_.parameters.size(); ++i) {
        if (pp.locations[i] < 0)
            continue;
        const detail::ParamValue& v = *values_[i];
        if (desc_.parameters[i].type != ParamType::Texture) {
            if (pp.uploaded[i] != v.version)
                return false;
            continue;
        }
        const int32_t unit = pp.units[i];
        GLTextureCommon* t = c.liveTextures.count(v.texture) ? CommonOf(v.texture) : nullptr;
        // A texture without storage would get it made in Prepare, and a unit without a record
        // would be bound again, so both count as work.
        if (unit < 0 || unit >= Core::kUnits || (t != nullptr && !t->HasStorage()))
            return false;
        const GLuint sampler = c.FoundSampler(v.sampler);
        // A sampler of 0 has not been created yet, which Prepare would do. Name is enough here
        // because the storage is already known to exist.
        if (sampler == 0 || c.unitSampler[unit] != sampler || c.unitTexture[unit] != (t ? t->Name() : 0) ||
            c.unitTarget[unit] != (t ? t->Target() : GLenum(GL_TEXTURE_2D)))
            return false;
    }
    if (pp.alphaFunc >= 0 && pp.lastAlphaFunc != int32_t(alphaFunc))
        return false;
    if (pp.alphaRef >= 0 && pp.lastAlphaRef != alphaRef)
        return false;
    if (pp.fogEnable >= 0 && pp.lastFogEnable != int32_t(fogEnable))
        return false;
    return pp.fogColor < 0 || (pp.fogColorSet && pp.lastFogColor == fogColor);
}

// Does nothing when no pass is open. The device is told with -1 that the pass is over, unless the
// core is no longer alive.
void GLEffect::EndPass()
{
    if (pass_ < 0)
        return;
    pass_ = -1;
    if (core_->alive)
        device_->EffectPass(this, -1);
}

// Closes a pass left open, so a missing EndPass cannot block the next BeginPass. Calling it
// without Begin does nothing.
void GLEffect::End()
{
    if (!begun_)
        return;
    begun_ = false;
    if (pass_ >= 0)
        EndPass();
}

} // namespace plat::gpu::gl
