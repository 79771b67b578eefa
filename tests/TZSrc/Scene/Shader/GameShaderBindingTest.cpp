// The game shader classes on the recording device: what each binds, in which order, the
// screen size they set, their techniques and passes, and their registration.
#include "GameShaderTestSupport.h"

#include "TZSrc/Scene/Shader/TZDX_GameShaderPrograms.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace {

using namespace shadertest;

// The list is compared as an ordered vector, so the order here is part of what the test checks.
// Rows such as 17 and 21 bind these same four semantics in another order and therefore spell out
// their own lists.
const std::vector<std::string> kBase = {"WORLD", "SCREENWIDTH", "SCREENHEIGHT", "DIFFUSETEXTURE"};

// Takes the first list by value, so kBase and the shared group lists stay unchanged when a row
// extends them. The extra semantics go at the end in the order given, which is the binding order
// the test expects.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table the tests loop over. Semantics and techniques are both order-sensitive,
// since they are compared whole with what the shader and its effect report.
struct Expected {
    int32_t number;
    std::vector<std::string> semantics;
    // True when the class keeps the size it was created with, which is not the same as sending it
    // to the effect: 23 and 60 are true here but bind neither SCREENWIDTH nor SCREENHEIGHT.
    bool screenSize;
    std::vector<std::string> techniques;
    // The pass count before Begin; rows that leave it out get 1, and just 65 and 66 give 2.
    uint32_t passes = 1;
};

// Returns the first n technique names, so Techniques(4) is main, main01, main02, main03. n must
// lie between 0 and 8, because the range is taken straight from an array of eight.
std::vector<std::string> Techniques(int n)
{
    static const char* const names[8] = {"main", "main01", "main02", "main03", "main04", "main05", "main06", "main07"};
    return std::vector<std::string>(names, names + n);
}

// Every class, as the game's shader table describes it.
std::vector<Expected> AllClasses()
{
    // These cover unbroken runs of techniques. Shader 20 has main and main04 with nothing between,
    // so its row lists the names by hand.
    const auto one = Techniques(1), four = Techniques(4), eight = Techniques(8);
    const std::vector<std::string> g9 = Plus(kBase, {"PALETTETEXTURE", "EXTEXTURE0", "ADDCOLOR"});
    const std::vector<std::string> g10 = Plus(kBase, {"EXTEXTURE0", "EXPOSITION", "EXSCALE", "ADDCOLOR"});
    const std::vector<std::string> g14 = Plus(kBase, {"EXTEXTURE0"});
    const std::vector<std::string> g15 = Plus(kBase, {"EXTEXTURE0", "EXTEXTURE1", "EXTEXTUREUV1"});
    const std::vector<std::string> g16 = Plus(kBase, {"PALETTETEXTURE", "EXTEXTURE0", "EXTEXTURECOL0", "ADDCOLOR"});
    const std::vector<std::string> g17 = Plus(
        kBase, {"PALETTETEXTURE", "EXTEXTURE0", "EXTEXTURE1", "EXTEXTURECOL0", "EXTEXTURECOL1", "ADDCOLOR"});
    const std::vector<std::string> g18 =
        Plus(kBase, {"PALETTETEXTURE", "EXTEXTURE0", "EXTEXTURE1", "EXTEXTURE2", "EXTEXTURECOL0", "EXTEXTURECOL1",
                     "EXTEXTURECOL2", "ADDCOLOR"});
    const std::vector<std::string> g20 = Plus(kBase, {"ADDCOLOR"});
    // Not built on kBase, because 48 and 49 take no screen size and bind the position ahead of the
    // texture.
    const std::vector<std::string> g12 = {"WORLD", "EXPOSITION", "DIFFUSETEXTURE"};
    return {
        {15, Plus(kBase, {"EXPOSITION"}), true, one},
        {16, {"WORLDVIEWPROJECTION", "DIFFUSETEXTURE"}, false, one},
        {17, {"WORLD", "DIFFUSETEXTURE", "SCREENWIDTH", "SCREENHEIGHT", "EXPOSITION", "EXSCALE"}, true, one},
        {18, {"WORLD", "PROJECTION", "SCREENWIDTH", "SCREENHEIGHT", "DIFFUSETEXTURE"}, true, one},
        {19, {"WORLD", "DIFFUSETEXTURE", "PALETTETEXTURE", "SCREENWIDTH", "SCREENHEIGHT"}, true, one},
        {20, Plus(kBase, {"REFRACTIONTEXTURE", "PALETTETEXTURE", "EXPOSITION"}), true, {"main", "main04"}},
        {21, {"WORLD", "SCREENWIDTH", "SCREENHEIGHT", "EXPOSITION", "DIFFUSETEXTURE", "PALETTETEXTURE"}, true, eight},
        {22, {"WORLDVIEWPROJECTION", "DIFFUSETEXTURE", "FOG"}, false, four},
        {23,
         {"WORLD", "VIEW", "PROJECTION", "BONEMATRIXARRAY", "DIFFUSETEXTURE", "SHADOWTEXTURE", "DIFFUSEUVSCROLL", "FOG",
          "EXCOLOR0", "EXPOSITION", "ADDCOLOR"},
         true, eight},
        {24, g14, true, one},
        {25, g14, true, one},
        {26, g14, true, one},
        {27, g15, true, one},
        {28, g15, true, one},
        {29, g15, true, one},
        {30, g16, true, eight},
        {31, g17, true, eight},
        {32, g18, true, eight},
        {33, g16, true, eight},
        {34, g17, true, eight},
        {35, g18, true, eight},
        {36, g16, true, eight},
        {37, g17, true, eight},
        {38, g18, true, eight},
        {39, g17, true, eight},
        {40, g18, true, eight},
        {41, g17, true, eight},
        {42, g18, true, eight},
        {43, g17, true, eight},
        {44, g9, true, eight},
        {45, g9, true, eight},
        {46, Plus(g16, {"EXPOSITION"}), true, eight},
        {47, {"EXPOSITION", "DIFFUSETEXTURE"}, false, one},
        {48, g12, false, one},
        {49, g12, false, one},
        {50, g20, true, one},
        {51, g20, true, one},
        {52, g10, true, four},
        {53, g10, true, four},
        {54, g10, true, four},
        {55, g10, true, four},
        {56, g10, true, four},
        {57, g10, true, four},
        {58, Plus(kBase, {"PALETTETEXTURE"}), true, one},
        {59,
         {"WORLD", "WORLDVIEWPROJECTION", "BONEMATRIXARRAY", "DIFFUSETEXTURE", "DIFFUSEUVSCROLL", "FOG", "EXCOLOR0",
          "EXCOLOR1", "EXCOLOR2", "EXCOLOR3", "EXCOLOR4", "EXCOLOR5"},
         false, four},
        {60,
         {"WORLD", "VIEW", "PROJECTION", "BONEMATRIXARRAY", "DIFFUSETEXTURE", "DIFFUSEUVSCROLL", "FOG", "EXCOLOR0",
          "EXPOSITION", "EXCOLOR1", "EXCOLOR2", "EXCOLOR3", "EXCOLOR4", "EXCOLOR5"},
         true, four},
        {61, Plus(kBase, {"PALETTETEXTURE", "ADDCOLOR"}), true, eight},
        {62, g9, true, eight},
        {63,
         {"DIFFUSETEXTURE", "SPECULARTEXTURE", "WORLD", "WORLDVIEWPROJECTION", "VIEWPOSITION", "BONEMATRIXARRAY",
          "ADDCOLOR", "DIFFUSEUVSCROLL", "EXPOSITION", "EXCOLOR0", "EXCOLOR1", "EXCOLOR2"},
         false, eight},
        {64, Plus(kBase, {"EXPOSITION", "EXANGLE"}), true, one},
        {65,
         {"DIFFUSETEXTURE", "WORLD", "WORLDVIEWPROJECTION", "VIEWI", "VIEWPOSITION", "BONEMATRIXARRAY", "ADDCOLOR",
          "DIFFUSEUVSCROLL", "EXPOSITION", "EXCOLOR0", "EXCOLOR1", "EXCOLOR2"},
         false, one, 2},
        {66, g20, true, one, 2},
        {67,
         Plus(kBase, {"PALETTETEXTURE", "EXTEXTURE0", "EXTEXTURE1", "EXTEXTURECOL0", "EXTEXTURECOL1", "ADDCOLOR",
                      "EXTEXTURE2"}),
         true, eight},
        {68, g16, true, eight},
    };
}

// All tests here share one session on the recording device, and with it one call log. A test that
// counts calls has to clear the log itself, or it would also see calls left by earlier shaders.
class GameShaderBindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(s_session.Start(gpu::Backend::Recording)); }
    static void TearDownTestSuite() { s_session.Stop(); }

    static gpu::Recorder* Recorder() { return gpu::GetRecorder(s_session.Device()); }

    static RendererSession s_session;
};
RendererSession GameShaderBindingTest::s_session;

TEST_F(GameShaderBindingTest, EveryClassBindsItsGroupInOrderAndSetsTheScreenSizeWhereItTakesIt)
{
    const std::vector<Expected> classes = AllClasses();
    // Numbers 15 to 68 inclusive make 54 classes, so a row dropped from the table fails here
    // instead of silently going untested.
    ASSERT_EQ(classes.size(), 54u);
    for (const Expected& e : classes) {
        SCOPED_TRACE("shader " + std::to_string(e.number));
        // Cleared before the shader is created, because the screen size is sent during creation
        // and the checks below must see the calls of this shader alone.
        Recorder()->ClearLog();
        std::unique_ptr<QX_CShader> shader(CreateGameShader(e.number, 1280.0f, 720.0f));
        // The cast gives null both when nothing was created and when the object is of another
        // class, so the one assertion after it covers both. Being an ASSERT, it ends the whole
        // test, and later rows are then not checked.
        auto* s = dynamic_cast<TZDX_CGameShader*>(shader.get());
        ASSERT_NE(s, nullptr);
        ASSERT_NE(s->GetEffect(), nullptr) << "the effect could not be made";
        EXPECT_EQ(s->GetNumber(), e.number);

        std::vector<std::string> bound;
        for (int32_t i = 0; i < s->GetBindingCount(); ++i)
            bound.push_back(QX_GetSemanticName(s->GetBinding(i)->semantic));
        EXPECT_EQ(bound, e.semantics);

        // Every bound semantic finds its parameter, except the one the tone-range effect
        // declares under another semantic.
        for (int32_t i = 0; i < s->GetBindingCount(); ++i) {
            // A negative handle means the parameter was not found. Comparing the two flags works
            // both ways: a lost parameter in another class fails, and so does 67 suddenly finding
            // its EXTEXTURE2.
            const bool missing = e.number == 67 && bound[size_t(i)] == "EXTEXTURE2";
            EXPECT_EQ(s->GetBinding(i)->handle < 0, missing) << bound[size_t(i)];
        }

        // The screen size: kept by the groups that take it and sent to the effect when the
        // class binds the semantics; never sent by the others.
        std::vector<std::string> sizeParams;
        // The recorded calls carry parameter names, not semantics, so the names of the two size
        // parameters are first looked up in the effect's description.
        for (const gpu::ParameterDesc& p : s->GetEffect()->Desc().parameters)
            if (p.semantic == "SCREENWIDTH" || p.semantic == "SCREENHEIGHT")
                sizeParams.push_back(p.name);
        // Keyed by parameter name, so sending the same parameter twice still counts once and the
        // last value wins. A size of 2 below therefore means that both width and height arrived.
        std::map<std::string, float> sent;
        // The value is recorded as the raw bits of a float in the second argument, so the argument
        // count is checked before it is read and converted back.
        for (const gpu::RecordedCall& c : Recorder()->CallsOf(gpu::CallKind::EffectSetParam))
            if (std::find(sizeParams.begin(), sizeParams.end(), c.text) != sizeParams.end() && c.args.size() >= 2)
                sent[c.text] = gpu::BitsFloat(c.args[1]);
        // Testing for the width alone is enough, since each row of the table binds both size
        // semantics or neither.
        const bool bindsSize = std::find(bound.begin(), bound.end(), "SCREENWIDTH") != bound.end();
        if (e.screenSize) {
            EXPECT_EQ(s->GetScreenWidth(), 1280.0f);
            EXPECT_EQ(s->GetScreenHeight(), 720.0f);
        } else {
            // These classes were also created with 1280 x 720, so zeros show that the size was not
            // kept.
            EXPECT_EQ(s->GetScreenWidth(), 0.0f);
            EXPECT_EQ(s->GetScreenHeight(), 0.0f);
        }
        // Classes 23 and 60 keep the size without binding it and so take the else branch, together
        // with those that have no screen size.
        if (e.screenSize && bindsSize) {
            ASSERT_EQ(sent.size(), 2u);
            // A name containing Width must carry 1280 and the other one 720, so swapped values are
            // caught.
            for (const auto& [name, value] : sent)
                EXPECT_EQ(value, name.find("Width") != std::string::npos ? 1280.0f : 720.0f) << name;
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(GameShaderBindingTest, ScreenSizeReachesTheProgramsThroughTheSetters)
{
    std::unique_ptr<QX_CShader> shader(CreateGameShader(30, 640.0f, 360.0f));
    auto* s = static_cast<TZDX_CGameShader*>(shader.get());
    const gpu::Effect* effect = s->GetEffect();
    float w = 0, h = 0;
    ASSERT_TRUE(effect->GetFloats(effect->GetParameterByName("fScreenWidth"), &w, 1));
    // Parameters are looked up by their exact text, so this spelling has to match the effect's own
    // declaration letter for letter.
    ASSERT_TRUE(effect->GetFloats(effect->GetParameterByName("fScreenHeigft"), &h, 1));
    EXPECT_EQ(w, 640.0f);
    EXPECT_EQ(h, 360.0f);
    // A value for a semantic the class did not bind is ignored.
    const float v[4] = {1, 2, 3, 4};
    // Shader 30 binds ADDCOLOR but not EXCOLOR0, so the same vector gives 0 for the first semantic
    // and 1 for the second.
    EXPECT_EQ(s->SetVector(QX_SEM_EXCOLOR0, v), 0);
    EXPECT_EQ(s->SetVector(QX_SEM_ADDCOLOR, v), 1);
}

TEST_F(GameShaderBindingTest, TechniquesByNumberFallBackToMain)
{
    for (const Expected& e : AllClasses()) {
        SCOPED_TRACE("shader " + std::to_string(e.number));
        std::unique_ptr<QX_CShader> shader(CreateGameShader(e.number, 1280.0f, 720.0f));
        auto* s = static_cast<TZDX_CGameShader*>(shader.get());
        const gpu::EffectDesc& d = s->GetEffect()->Desc();
        std::vector<std::string> names;
        for (const gpu::TechniqueDesc& t : d.techniques)
            names.push_back(t.name);
        EXPECT_EQ(names, e.techniques);
        // Runs one step past both ends of the numbered range: -1, 0 and 16 must select main, while
        // 1 to 15 ask for main01 to main15.
        for (int32_t t = -1; t < 17; ++t) {
            // Reset on each turn, so a number outside 1 to 15 keeps plain main. The longest name,
            // main15, needs seven bytes with its terminator and fits in eight.
            char want[8] = "main";
            if (t > 0 && t < 16)
                std::snprintf(want, sizeof want, "main%02d", t);
            // For shader 20, number 4 finds main04 and is expected as such, while number 1 asks
            // for main01, which it lacks, and is expected to give main.
            const bool has = std::find(e.techniques.begin(), e.techniques.end(), want) != e.techniques.end();
            // A missing technique is not an error: Begin still returns 1. It has to succeed before
            // the current technique is used as an index on the next line, and End closes it before
            // the next Begin.
            ASSERT_EQ(s->Begin(t), 1);
            EXPECT_EQ(d.techniques[size_t(s->GetCurrentTechnique())].name, has ? want : "main") << t;
            s->End();
        }
    }
}

TEST_F(GameShaderBindingTest, PassCounts)
{
    for (const Expected& e : AllClasses()) {
        SCOPED_TRACE("shader " + std::to_string(e.number));
        std::unique_ptr<QX_CShader> shader(CreateGameShader(e.number, 1280.0f, 720.0f));
        // Read before Begin, this is the count of the class itself; after Begin it is limited by
        // the chosen technique. Shader 66 goes from 2 to 1, while 65 stays at 2.
        EXPECT_EQ(shader->GetPassCount(), e.passes);
        // The renderer draws once per pass that the technique has: the toon shader's
        // outline is its second pass; the screen texture drawn through a full matrix has a
        // single program, so its second draw is dropped.
        shader->Begin(0);
        EXPECT_EQ(shader->GetPassCount(), e.number == 65 ? 2u : 1u);
        shader->End();
    }
}

TEST_F(GameShaderBindingTest, TheToonOutlinePassCullsClockwiseFaces)
{
    // Shader 65 takes no screen size, so zeros do for it.
    std::unique_ptr<QX_CShader> shader(CreateGameShader(65, 0, 0));
    // Cleared after creation, so that render states set while the shader was being made cannot be
    // counted as belonging to a pass.
    Recorder()->ClearLog();
    shader->Begin(0);
    shader->BeginPass(0);
    shader->EndPass();
    EXPECT_TRUE(Recorder()->CallsOf(gpu::CallKind::SetRenderState).empty());
    shader->BeginPass(1);
    shader->EndPass();
    shader->End();
    // The log has run on since before the first pass, so a single entry also shows that ending the
    // second pass and the technique records no further render state call. Its arguments are the
    // state followed by its value.
    const auto states = Recorder()->CallsOf(gpu::CallKind::SetRenderState);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].args, (std::vector<uint32_t>{uint32_t(gpu::RenderState::CullMode), uint32_t(gpu::Cull::CW)}));
}

// Reads the parameters straight after creation, before any setter is called, so the values are
// those the shader starts with.
TEST_F(GameShaderBindingTest, ModelEffectsStartWithNeutralScrollColourAndFog)
{
    std::unique_ptr<QX_CShader> shader(CreateGameShader(59, 0, 0));
    const gpu::Effect* effect = static_cast<TZDX_CGameShader*>(shader.get())->GetEffect();
    float uv[4] = {}, colour[4] = {}, fog[2] = {};
    ASSERT_TRUE(effect->GetFloats(effect->GetParameterByName("TexUVScr"), uv, 4));
    ASSERT_TRUE(effect->GetFloats(effect->GetParameterByName("EXColor"), colour, 4));
    ASSERT_TRUE(effect->GetFloats(effect->GetParameterByName("Fog"), fog, 2));
    // The arrays are copied into vectors because comparing plain arrays with EXPECT_EQ would
    // compare their addresses, not their contents.
    EXPECT_EQ(std::vector<float>(uv, uv + 4), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(std::vector<float>(fog, fog + 2), (std::vector<float>{1, 0}));
}

// One texture parameter of one effect. The single filter stands for both minification and
// magnification; addressing is given separately for u and v because some differ, as CompTex of 46
// wraps in u and mirrors in v.
struct SamplerCase {
    int32_t number;
    const char* texture;
    gpu::TextureFilter filter;
    gpu::TextureAddress u, v;
};

TEST_F(GameShaderBindingTest, SamplerStates)
{
    using F = gpu::TextureFilter;
    using A = gpu::TextureAddress;
    // The same parameter name does not imply the same sampler: Tex is point sampled in 54 and
    // linear in 55, and wraps in 55 but clamps in 57. A state must be looked up by number and name
    // together.
    const SamplerCase cases[] = {
        {30, "Tex", F::Point, A::Clamp, A::Clamp},        {30, "CompTex", F::Point, A::Wrap, A::Wrap},
        {30, "PalTex", F::Point, A::Clamp, A::Clamp},     {46, "CompTex", F::Point, A::Wrap, A::Mirror},
        {67, "CompTex2", F::Point, A::Wrap, A::Clamp},    {16, "Tex", F::Point, A::Wrap, A::Wrap},
        {20, "RefracTex", F::Linear, A::Clamp, A::Clamp}, {20, "Tex", F::Point, A::Clamp, A::Clamp},
        {22, "Tex", F::Linear, A::Wrap, A::Wrap},         {28, "AlphaTex", F::Linear, A::Clamp, A::Clamp},
        {28, "MaskTex", F::Point, A::Clamp, A::Clamp},    {54, "Tex", F::Point, A::Wrap, A::Wrap},
        {54, "CompTex", F::Point, A::Clamp, A::Clamp},    {55, "Tex", F::Linear, A::Wrap, A::Wrap},
        {57, "Tex", F::Linear, A::Clamp, A::Clamp},       {57, "CompTex", F::Point, A::Clamp, A::Clamp},
        {58, "PalTex", F::Linear, A::Clamp, A::Clamp},    {61, "Tex", F::Point, A::Wrap, A::Wrap},
        {62, "CompMask", F::Point, A::Wrap, A::Wrap},     {62, "Tex", F::Point, A::Clamp, A::Clamp},
        {65, "Tex", F::Linear, A::Wrap, A::Wrap},         {44, "CompTex", F::Point, A::Wrap, A::Wrap},
    };
    for (const SamplerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " " + c.texture);
        // The description is fetched by number alone, so no shader has to be created for this
        // test.
        const gpu::EffectDesc* d = TZDX_GetGameEffect(c.number);
        ASSERT_NE(d, nullptr);
        const auto it = std::find_if(d->parameters.begin(), d->parameters.end(),
                                     [&](const gpu::ParameterDesc& p) { return p.name == c.texture; });
        // Must be an ASSERT, as the iterator is dereferenced right after it.
        ASSERT_NE(it, d->parameters.end());
        EXPECT_EQ(it->sampler.minFilter, c.filter);
        EXPECT_EQ(it->sampler.magFilter, c.filter);
        EXPECT_EQ(it->sampler.mipFilter, F::None);
        EXPECT_EQ(it->sampler.addressU, c.u);
        EXPECT_EQ(it->sampler.addressV, c.v);
    }
    // 14 and 69 lie just outside the game's range of 15 to 68 and must give null.
    EXPECT_EQ(TZDX_GetGameEffect(14), nullptr);
    EXPECT_EQ(TZDX_GetGameEffect(69), nullptr);
}

TEST_F(GameShaderBindingTest, RegistrationPutsEveryClassUnderItsNumber)
{
    QXDX_CRenderer* renderer = QXDX_CRenderer::GetInstance();
    ShaderManager::GetInstance()->Init(200);
    // The argument is the table size, not the last number: 69 slots run from 0 to 68, just enough
    // for the highest game shader.
    ASSERT_EQ(renderer->RegisterEngineShaders(69), 1);
    ASSERT_EQ(RegisterGameShaders(1920.0f, 1080.0f), 1);
    // Slot 14 is the one just below the game's range, so starting from its handle also requires
    // the first game shader to be registered after it.
    int32_t previous = renderer->GetShaderSlot(14);
    for (int32_t no = 15; no <= 68; ++no) {
        SCOPED_TRACE(no);
        const int32_t handle = renderer->GetShaderSlot(no);
        auto* s = dynamic_cast<TZDX_CGameShader*>(ShaderManager::GetInstance()->GetShader(handle));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetNumber(), no);
        EXPECT_GT(handle, previous) << "registered in ascending order";
        previous = handle;
    }
    EXPECT_EQ(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(19))->GetPassCount(), 1u);
    // The shadow map works at its map's size; the screen effects at the screen's.
    const struct {
        int32_t number;
        float width, height;
    } sizes[] = {{kSpriteShadowMapShader, 4096.0f, 3072.0f}, {17, 1920.0f, 1080.0f}, {68, 1920.0f, 1080.0f}};
    for (const auto& c : sizes) {
        const int32_t handle = renderer->GetShaderSlot(c.number);
        auto* s = dynamic_cast<TZDX_CGameShader*>(ShaderManager::GetInstance()->GetShader(handle));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetScreenWidth(), c.width) << c.number;
        EXPECT_EQ(s->GetScreenHeight(), c.height) << c.number;
    }

    // A table too small for the game's numbers refuses them.
    ShaderManager::GetInstance()->Init(200);
    // With 40 slots the last usable number is 39, so the game's numbers from 40 to 68 have no
    // place and the registration must return 0.
    ASSERT_EQ(renderer->RegisterEngineShaders(40), 1);
    EXPECT_EQ(RegisterGameShaders(1920.0f, 1080.0f), 0);
    // The two sides of the table's edge: slot 39 still holds a valid handle after the refusal,
    // while 40 lies past the end and reads as negative.
    EXPECT_GE(renderer->GetShaderSlot(39), 0);
    EXPECT_LT(renderer->GetShaderSlot(40), 0);
}

} // namespace
