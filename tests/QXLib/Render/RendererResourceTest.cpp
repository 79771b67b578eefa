// Texture lists, the joint pool, shaders and cameras on the recording device.
#include "RenderTestSupport.h"

#include "QXLib/Render/DX/QXDX_CCamera.h"
#include "QXLib/Render/DX/QXDX_CShader.h"
#include "QXLib/Render/DX/QXDX_EngineShaderPrograms.h"
#include "QXLib/Render/DX/QXDX_EngineShaders.h"

#include <cmath>

namespace {

using namespace rendertest;

// Checks results and device traffic together: before each fixture test a recording device starts,
// so the calls made to it can be counted. The list tests register a list through NewList, give it
// a size with Create and bring an image to the device with Upload. Their MemoryImage objects count
// decodes, which tells a real transfer from one that was skipped. The shader tests look parameters
// up by semantic, and the camera tests at the end need no device and compare matrices with values
// worked out by hand.
class ResourceTest : public RendererFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start(gpu::Backend::Recording)); }

    // The list is allocated for exactly the images given, so it comes back full. Create is left to
    // the caller, because several tests check sizes that Create must refuse or replace.
    template <class Factory>
    QX_CTextureList* NewList(int32_t* handle, std::vector<MemoryImage*> images)
    {
        Factory f;
        EXPECT_EQ(TextureListManager::GetInstance()->AddItem(&f, handle), 1);
        QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(*handle);
        list->Alloc(static_cast<int32_t>(images.size()));
        for (MemoryImage* m : images) {
            // AddTexture asks a factory for its image, so each ready-made image is wrapped in a
            // factory of its own.
            OneImageFactory one(m);
            list->AddTexture(nullptr, &one, nullptr);
        }
        return list;
    }
    size_t UpdateCount() { return Recorder()->CallsOf(gpu::CallKind::UpdateTexture).size(); }
};

TEST_F(ResourceTest, TextureListsBaseOperations)
{
    int32_t h = -1;
    auto* a = new MemoryImage(4, 4, 32);
    QX_CTextureList* list = NewList<QXDX_CStaticTextureListFactory>(&h, {a});
    EXPECT_EQ(list->GetTexture(0), a);
    // Valid indices run from 0 to the count less one; with one image, 1 is the first that must
    // give null.
    EXPECT_EQ(list->GetTexture(1), nullptr) << "an index equal to the count";
    EXPECT_EQ(list->GetTexture(-1), nullptr);
    OneImageFactory more(new MemoryImage(1, 1, 32));
    EXPECT_EQ(list->AddTexture(nullptr, &more, nullptr), 0) << "the list is full";
    // A refused image still belongs to the test, so it is fetched back from the factory and
    // deleted here.
    delete more.Create();
    list->SetHighResolution(1);
    // A second Alloc starts the list over: the high resolution flag and the image count both
    // return to 0.
    list->Alloc(2);
    EXPECT_EQ(list->IsHighResolution(), 0);
    EXPECT_EQ(list->GetImageCount(), 0);
    // The list now has room for two, so this refusal comes from the null image and not from a full
    // list.
    OneImageFactory none(nullptr);
    EXPECT_EQ(list->AddTexture(nullptr, &none, nullptr), 0);
}

TEST_F(ResourceTest, StaticListsUploadThroughAStagingTexture)
{
    auto* image = new MemoryImage(8, 4, 8);
    int32_t h = -1;
    QX_CTextureList* list = NewList<QXDX_CStaticTextureListFactory>(&h, {image});
    EXPECT_EQ(list->Create(8, 4, 8, 1), 1);
    EXPECT_EQ(list->GetListType(), 2);
    EXPECT_EQ(list->Upload(0, 0), 1);
    EXPECT_EQ(image->decodes, 1);
    // UpdateTexture copies a staging texture into the one used for drawing. One call after both
    // Create and Upload shows that Create sent nothing by itself.
    EXPECT_EQ(UpdateCount(), 1u);
    auto* dx = static_cast<QXDX_CTextureList*>(list);
    ASSERT_NE(dx->GetD3DTexture(), nullptr);
    // The 8 bits per pixel asked of Create select the single-channel A8 format.
    EXPECT_EQ(dx->GetD3DTexture()->GetFormat(), gpu::Format::A8);
    EXPECT_EQ(list->Upload(1, 0), 0) << "no such image";
}

TEST_F(ResourceTest, AVolumeImageTakesItsSizeAndFormatFromTheFile)
{
    // A 2 x 2 x 3 A8R8G8B8 volume.
    std::vector<uint8_t> dds(4 + 124 + 2 * 2 * 3 * 4, 0);
    auto put = [&](size_t off, uint32_t v) { std::memcpy(dds.data() + off, &v, 4); };
    std::memcpy(dds.data(), "DDS ", 4);
    put(4, 124);
    put(8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x800000);
    put(12, 2);   // height
    put(16, 2);   // width
    put(24, 3);   // depth
    put(4 + 72, 32);
    put(4 + 76, 0x41);
    put(4 + 84, 32);
    // The four channel masks, red, green, blue and then alpha, are what make the 32-bit pixels
    // A8R8G8B8.
    put(4 + 88, 0xFF0000);
    put(4 + 92, 0xFF00);
    put(4 + 96, 0xFF);
    put(4 + 100, 0xFF000000u);
    put(4 + 108, 0x200000);
    auto* image = new MemoryImage(2, 2, 32);
    image->volume = 1;
    int32_t h = -1;
    QX_CTextureList* list = NewList<QXDX_CStaticTextureListFactory>(&h, {image});
    // What the image reader keeps when it binds a file.
    image->m_data = dds.data();
    // The image points straight into the test's buffer, so a byte changed there later is seen by
    // the next upload.
    image->m_dataSize = static_cast<uint32_t>(dds.size());
    // The size is deliberately not the file's: 2 x 2 x 3 after the upload can then only have come
    // from the header.
    list->Create(64, 64, 32, 1);
    ASSERT_EQ(list->Upload(0, 0), 1);
    EXPECT_EQ(list->GetWidth(), 2);
    EXPECT_EQ(list->GetHeight(), 2);
    EXPECT_EQ(static_cast<QXDX_CTextureList*>(list)->GetDepth(), 3);
    // For a volume the bit depth is compared with the device format's enum value, not with the 32
    // passed to Create.
    EXPECT_EQ(list->GetBitDepth(), uint32_t(gpu::Format::A8R8G8B8));
    // The volume is built from the file's bytes, so the image's own decoding is never called.
    EXPECT_EQ(image->decodes, 0);
    dds[0] = 'X';   // a broken file fails the upload
    EXPECT_EQ(list->Upload(0, 0), 0);
}

TEST_F(ResourceTest, ADynamicListUploadsAnUnchangedImageOnce)
{
    auto* a = new MemoryImage(4, 4, 32);
    auto* b = new MemoryImage(4, 4, 32);
    int32_t h = -1;
    QX_CTextureList* list = NewList<QXDX_CDynamicTextureListFactory>(&h, {a, b});
    ASSERT_EQ(list->Create(4, 4, 32, 1), 1);
    EXPECT_EQ(list->GetListType(), 1);
    EXPECT_EQ(list->Upload(0, 0), 1);
    // Success means that the image is current, not that it was sent: this second call returns 1
    // and the decode count stays at 1.
    EXPECT_EQ(list->Upload(0, 0), 1);
    EXPECT_EQ(a->decodes, 1);
    EXPECT_EQ(list->IsCurrentImage(0), 1);
    // The changed flag forces a new transfer even for the current image, and the upload clears it
    // so that the next one can be skipped again.
    a->m_changed = 1;
    list->Upload(0, 0);
    EXPECT_EQ(a->decodes, 2);
    EXPECT_EQ(a->m_changed, 0);
    list->Upload(1, 0);
    EXPECT_EQ(b->decodes, 1);
    EXPECT_EQ(list->IsCurrentImage(0), 0);
}

// Draws of a frame taking turns between a dynamic list's images: small images keep a
// texture each and are sent once; images too large to keep share the one texture.
TEST_F(ResourceTest, ADynamicListKeepsSmallImagesItTakesTurnsBetween)
{
    struct Case {
        int32_t size;           // square images of this many texels a side
        int decodesOfTheFirst;  // after the turns 0 1 0 1 0
    };
    // A 4 x 4 image takes 64 bytes and can be kept. A 1024 x 1024 one takes 4 MiB, more than the
    // kept textures may use together, so on the turns 0 1 0 1 0 the first image is decoded at each
    // of its three turns.
    for (const Case c : {Case{4, 1}, Case{1024, 3}}) {
        SCOPED_TRACE(c.size);
        auto* a = new MemoryImage(c.size, c.size, 32);
        auto* b = new MemoryImage(c.size, c.size, 32);
        int32_t h = -1;
        QX_CTextureList* list = NewList<QXDX_CDynamicTextureListFactory>(&h, {a, b});
        ASSERT_EQ(list->Create(c.size, c.size, 32, 1), 1);
        auto* dx = static_cast<QXDX_CTextureList*>(list);
        std::vector<gpu::BaseTexture*> drawn;
        for (int32_t index : {0, 1, 0, 1, 0}) {
            ASSERT_EQ(list->Upload(index, 0), 1);
            EXPECT_EQ(list->IsCurrentImage(index), 1);
            drawn.push_back(dx->GetD3DTexture());
        }
        EXPECT_EQ(a->decodes, c.decodesOfTheFirst);
        // The second image has two turns, so without a kept texture it is decoded twice.
        EXPECT_EQ(b->decodes, c.decodesOfTheFirst == 1 ? 1 : 2);
        if (c.decodesOfTheFirst == 1) {
            // Kept images have different textures, and each gets the same one back at its next
            // turn.
            EXPECT_NE(drawn[0], drawn[1]);
            EXPECT_EQ(drawn[0], drawn[2]);
            EXPECT_EQ(drawn[1], drawn[3]);
        }
        // A changed image is sent again, into the texture that holds it.
        b->m_changed = 1;
        // The turns ended on image 0, so this call both switches image and sends the changed
        // pixels: one more decode in either case.
        ASSERT_EQ(list->Upload(1, 0), 1);
        EXPECT_EQ(b->m_changed, 0);
        EXPECT_EQ(b->decodes, c.decodesOfTheFirst == 1 ? 2 : 3);
        if (c.decodesOfTheFirst == 1) {
            EXPECT_EQ(dx->GetD3DTexture(), drawn[1]);
        }
        ASSERT_EQ(list->Upload(0, 0), 1);
        // The large image lost the shared texture to the other one and needs a fourth decode; the
        // small one still has its own texture and stays at one.
        EXPECT_EQ(a->decodes, c.decodesOfTheFirst == 1 ? 1 : 4) << "the first image unchanged";
    }
}

// When more images take turns than the kept textures hold, the least recently current
// image's texture takes the new one.
TEST_F(ResourceTest, ADynamicListReusesTheLeastRecentlyCurrentTexture)
{
    // One kept texture besides the current one.
    const int32_t side = 1 << 9;
    // 512 x 512 x 4 bytes is 1 MiB. The decode counts below hold only while exactly one such
    // texture fits the budget, so a changed budget stops the test here.
    ASSERT_EQ(QXDX_CDynamicTextureList::kKeptBytes / (uint64_t(side) * side * 4), 1u);
    std::vector<MemoryImage*> images;
    for (int i = 0; i < 3; ++i)
        images.push_back(new MemoryImage(side, side, 32));
    int32_t h = -1;
    QX_CTextureList* list = NewList<QXDX_CDynamicTextureListFactory>(&h, images);
    ASSERT_EQ(list->Create(side, side, 32, 1), 1);
    for (int32_t index : {0, 1, 2, 1, 0, 1})
        ASSERT_EQ(list->Upload(index, 0), 1);
    // 2 takes 0's texture, 1 comes back, 0 takes 2's, 1 comes back again.
    EXPECT_EQ(images[0]->decodes, 2);
    // Image 1 was current just before each replacement, so its texture was never the one taken.
    // Replacing by load order would have dropped it at the fifth turn, since 2 was loaded after
    // it.
    EXPECT_EQ(images[1]->decodes, 1);
    EXPECT_EQ(images[2]->decodes, 1);
}

TEST_F(ResourceTest, TheJointPoolLendsAtMostFourEntriesAFrame)
{
    JointTexturePool* pool = JointTexturePool::GetInstance();
    ASSERT_EQ(pool->Init(16, 16, 8, 1, 96), 1);
    pool->SetReusablePerFrame(4);
    std::vector<MemoryImage*> images;
    for (int i = 0; i < 6; ++i)
        images.push_back(new MemoryImage(8, 8, 8));
    int32_t h = -1;
    QX_CTextureList* list = NewList<QXDX_CJointDynamicTextureListFactory>(&h, images);
    // Pool textures all have one size, so a list that borrows them must be created with that size,
    // even though its images are 8 x 8.
    EXPECT_EQ(list->Create(32, 16, 8, 1), 0) << "not the pool's size";
    ASSERT_EQ(list->Create(16, 16, 8, 1), 1);
    // Create on such a list makes no texture; one is borrowed when an image is uploaded.
    EXPECT_EQ(static_cast<QXDX_CTextureList*>(list)->GetD3DTexture(), nullptr) << "nothing borrowed yet";

    std::vector<const JointTextureEntry*> got;
    for (int i = 0; i < 5; ++i)
        got.push_back(pool->Acquire(list, i, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(got[size_t(i)], pool->GetEntry(i));
    // Going past the four reusable entries still yields an entry and not null.
    EXPECT_EQ(got[4], pool->GetEntry(4)) << "the fifth new request of the frame goes to entry 4";

    // An image a pool entry already holds comes back without decoding.
    const int before = images[2]->decodes;
    // The entry is found again by list and image index, even after later requests.
    EXPECT_EQ(pool->Acquire(list, 2, 0), pool->GetEntry(2));
    EXPECT_EQ(images[2]->decodes, before);
    EXPECT_EQ(list->Upload(2, 0), 1);
    EXPECT_EQ(list->IsCurrentImage(2), 1);
    // The list shows the pool's own texture and not a copy of it.
    EXPECT_EQ(static_cast<QXDX_CTextureList*>(list)->GetD3DTexture(), pool->GetEntry(2)->texture.get());

    // Aged, the least recently used entries become reusable again.
    for (int f = 0; f < 3; ++f)
        pool->Age();
    // The flags are summed over the whole pool: ageing marks four entries, the number set above,
    // and not every idle one.
    int reusable = 0;
    for (int i = 0; i < pool->GetEntryCount(); ++i)
        reusable += pool->GetEntry(i)->reusable;
    EXPECT_EQ(reusable, 4);

    // A list that goes away frees its entries.
    TextureListManager::GetInstance()->ReleaseToLevel(0);
    // An owner left behind would point at a list that no longer exists.
    for (int i = 0; i < pool->GetEntryCount(); ++i)
        EXPECT_EQ(pool->GetEntry(i)->owner, nullptr);
}

TEST_F(ResourceTest, PostEffectListsAreRenderTargetsThatReadBack)
{
    ASSERT_EQ(renderer->CreatePostEffectTexture(2, 32, 16, 64, 1), 1);
    ASSERT_EQ(renderer->CreatePostEffectTexture(3, 32, 16, 32, 1), 1);
    EXPECT_EQ(renderer->CreatePostEffectTexture(9, 32, 16, 32, 1), 0) << "no such slot";
    // The slot yields a pointer to a list handle, which the manager turns into the list.
    auto* big = static_cast<QXDX_CTextureList*>(TextureListManager::GetInstance()->GetTextureList(*renderer->GetPostEffectSlot(2)));
    auto* small = static_cast<QXDX_CTextureList*>(TextureListManager::GetInstance()->GetTextureList(*renderer->GetPostEffectSlot(3)));
    // The bit count selects the format: 64 gives four 16-bit floats per pixel, 32 gives four
    // bytes.
    EXPECT_EQ(big->GetD3DTexture()->GetFormat(), gpu::Format::A16B16G16R16F);
    EXPECT_EQ(small->GetD3DTexture()->GetFormat(), gpu::Format::A8R8G8B8);
    auto* image = new MemoryImage(32, 16, 32);
    OneImageFactory one(image);
    // The render target has no image to read back into until one is added; giving it one leaves
    // the target usable.
    small->Alloc(1);
    small->AddTexture(nullptr, &one, nullptr);
    EXPECT_EQ(small->ReadBack(0), 1);
    EXPECT_EQ(image->storedWidth, 32);
    // 32 x 16 x 4 = 2048 bytes, so the rows are stored without padding.
    EXPECT_EQ(image->stored.size(), 32u * 16 * 4);
    EXPECT_EQ(small->ReadBack(1), 0);
}

TEST_F(ResourceTest, ShaderTechniquesParametersAndTextures)
{
    auto* s5 = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(5)));
    auto* s6 = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(6)));
    auto* s0 = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(0)));
    auto* s2 = static_cast<QXDX_CShader*>(ShaderManager::GetInstance()->GetShader(renderer->GetShaderSlot(2)));
    ASSERT_TRUE(s5 && s6 && s0 && s2);
    EXPECT_EQ(s5->GetEffectDesc(), s6->GetEffectDesc()) << "shaders 5 and 6 share one effect";
    EXPECT_NE(s5->GetEffectDesc(), &QX_GetEngineEffect(QX_EngineEffect::ScreenTexPalBiLinear));

    // Technique 5 on an effect with "main" only selects "main".
    s0->Begin(5);
    EXPECT_EQ(s0->GetCurrentTechnique(), 0);
    s0->End();
    s5->Begin(5);
    EXPECT_EQ(s5->GetEffect()->Desc().techniques[size_t(s5->GetCurrentTechnique())].name, "main05");
    s5->End();

    const float one = 1.0f;
    EXPECT_EQ(s5->SetFloat(QX_SEM_TIMER, &one), 0) << "never bound";
    // The temporary vector lives until the end of the full expression, so its data stays valid
    // during the call.
    EXPECT_EQ(s2->SetMatrix(QX_SEM_WORLD, renderer->GetLayerOrder() ? std::vector<float>(16, 0.0f).data() : nullptr), 0)
        << "bound, but the effect declares no WORLD";
    EXPECT_EQ(s2->GetBindingCount(), 9);
    EXPECT_EQ(s5->GetBindingCount(), 6);
    float w = 0.0f;
    const gpu::ParamHandle sw = s5->GetEffect()->GetParameterBySemantic("SCREENWIDTH");
    s5->GetEffect()->GetFloats(sw, &w, 1);
    // With a target 1920 wide this is 1920 x 2 / 3 = 1280.
    EXPECT_EQ(w, 1280.0f) << "screen shaders get the 2D screen size (two thirds of the target) at creation";

    // Dynamic lists upload before binding; static lists are bound as they are.
    auto* a = new MemoryImage(4, 4, 32);
    int32_t dyn = -1;
    NewList<QXDX_CDynamicTextureListFactory>(&dyn, {a})->Create(4, 4, 32, 1);
    auto* b = new MemoryImage(4, 4, 32);
    int32_t stat = -1;
    NewList<QXDX_CStaticTextureListFactory>(&stat, {b})->Create(4, 4, 32, 1);
    EXPECT_EQ(s5->SetTexture(QX_SEM_DIFFUSETEXTURE, dyn, 0, 0), 1);
    // Nobody called Upload on this list: SetTexture did it.
    EXPECT_EQ(a->decodes, 1);
    s5->SetTexture(QX_SEM_DIFFUSETEXTURE, stat, 0, 0);
    // Binding a static list sends nothing, so whoever fills it has to call Upload first.
    EXPECT_EQ(b->decodes, 0);
    EXPECT_EQ(s5->SetTexture(QX_SEM_DIFFUSETEXTURE, 999, 0, 0), 0);
}

// Parameters are found by semantic whatever the order and repetition of the bindings;
// semantics outside the engine's table, unbound ones and ones the effect lacks set nothing.
TEST_F(ResourceTest, ShaderParametersAreFoundByTheirSemantic)
{
    struct Probe : QXDX_CShader {
        int BindParameters(const QX_ShaderDesc&) override
        {
            // Room for the five AddBinding calls below, the repeated and the out-of-table one
            // included.
            AllocBindings(5);
            AddBinding(QX_SEM_EXSCALE);   // the effect has no EXSCALE
            AddBinding(QX_SEM_WORLD);
            AddBinding(QX_SEM_EXANGLE);
            // This lies past the last semantic of the table. Creation must still succeed, and
            // setting it later must return 0.
            AddBinding(QX_SEM_COUNT + 3);
            return AddBinding(QX_SEM_EXANGLE);
        }
    };
    gpu::EffectDesc effect;
    effect.name = "probe";
    // The order differs from that of the bindings: EXSCALE is bound first while WORLD is declared
    // first, so matching by position would write to the wrong parameter.
    effect.parameters = {{"uWorld", "WORLD", gpu::ParamType::Matrix, 1, false, {}},
                         {"uScale", "", gpu::ParamType::Float4, 1, false, {}},
                         {"uAngle", "EXANGLE", gpu::ParamType::Float4, 1, false, {}}};
    gpu::PassDesc pass;
    pass.vertexSource = "void main() {}";
    pass.fragmentSource = "void main() {}";
    effect.techniques = {{"main", {pass}}};
    const gpu::VertexElement elements[1] = {{}};
    QX_ShaderDesc desc;
    desc.effect = &effect;
    desc.elements = elements;
    desc.elementCount = 1;
    // Declared after the effect and the elements, the shader is destroyed before them.
    Probe probe;
    ASSERT_EQ(probe.Create(desc), 1);
    const float m[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    const float v[4] = {1, 2, 3, 4};
    EXPECT_EQ(probe.SetMatrix(QX_SEM_WORLD, m), 1);
    EXPECT_EQ(probe.SetVector(QX_SEM_EXSCALE, v), 0) << "bound, but the effect declares no EXSCALE";
    EXPECT_EQ(probe.SetVector(QX_SEM_EXANGLE, v), 1);
    EXPECT_EQ(probe.SetVector(QX_SEM_COUNT + 3, v), 0);
    EXPECT_EQ(probe.SetVector(QX_SEM_TIMER, v), 0) << "never bound";
    EXPECT_EQ(probe.SetVector(-1, v), 0);
    float got[16] = {};
    // Handles 0, 1 and 2 follow the order in which the effect declares its parameters.
    probe.GetEffect()->GetFloats(0, got, 16);
    EXPECT_EQ(std::vector<float>(got, got + 16), std::vector<float>(m, m + 16));
    // The buffer still holds the matrix, whose first element is 2, so reading 0 proves that the
    // parameter itself was fetched.
    probe.GetEffect()->GetFloats(1, got, 4);
    EXPECT_EQ(got[0], 0.0f) << "the parameter without a semantic stays untouched";
    probe.GetEffect()->GetFloats(2, got, 4);
    EXPECT_EQ(std::vector<float>(got, got + 4), std::vector<float>(v, v + 4));
}

TEST_F(ResourceTest, RegisteringShadersChecksTheSlot)
{
    QXDX_CShaderFactory_WorldNoTex f;
    EXPECT_EQ(renderer->RegisterShader(69, &f), 0);
    EXPECT_EQ(renderer->RegisterShader(-1, &f), 0);
    const int32_t before = renderer->GetShaderSlot(20);
    EXPECT_EQ(before, -1);
    EXPECT_EQ(renderer->RegisterShader(20, &f), 1);
    // The fifteen engine shaders are registered first, so a later one gets a handle of 15 or more.
    EXPECT_GE(renderer->GetShaderSlot(20), 15);
}

// ---- cameras -------------------------------------------------------------------------------

void ExpectMatrix(const float* m, const std::vector<float>& expected, float eps = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[i], expected[size_t(i)], eps) << "element " << i;
}

TEST(QXDX_CCamera, MatricesAgainstHandValues)
{
    QXDX_CCamera c;
    c.eye[2] = -10.0f;
    c.target[2] = 0.0f;
    c.fovY = 1.5707964f;
    c.aspect = 2.0f;
    c.nearZ = 1.0f;
    c.farZ = 101.0f;
    // The matrices and planes are derived from the fields by Update, so it has to run after the
    // fields are set.
    EXPECT_EQ(c.Update(), 1);
    ExpectMatrix(c.view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 10, 1});
    ExpectMatrix(c.viewInverse, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1});
    // At 90 degrees the y scale is 1 / tan(45) = 1, and the x scale is that over the aspect, 0.5.
    // Depth uses far / (far - near) = 101 / 100 = 1.01 and -near x 1.01, which maps near to 0 and
    // far to 1.
    ExpectMatrix(c.projection, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0});
    // View times projection: the view's offset of 10 gives 10 x 1.01 - 1.01 = 9.09 for depth and
    // 10 for w.
    ExpectMatrix(c.viewProjection, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, 9.09f, 10});
    // The orthographic box stays 19.2 x 10.8 although the aspect is 2.
    ExpectMatrix(c.ortho, {2 / 19.2f, 0, 0, 0, 0, 2 / 10.8f, 0, 0, 0, 0, 0.01f, 0, 0, 0, -0.01f, 1});
    // Aspect 2 and 90 degrees: the left plane's normal is (-1, 0, -2) / sqrt(5).
    EXPECT_NEAR(c.planes[0][0], -0.4472136f, 1e-6);
    EXPECT_NEAR(c.planes[0][2], -0.8944272f, 1e-6);
    // Plane normals have unit length and point out of the view: the top plane's is (0, 1, -1) /
    // sqrt(2).
    EXPECT_NEAR(c.planes[2][1], 0.7071068f, 1e-6);
}

TEST(QXDX_CCamera, OrthographicBlend)
{
    QXDX_CCamera c;
    c.aspect = 16.0f / 9.0f;
    c.nearZ = 1.0f;
    c.farZ = 101.0f;
    c.orthoBlend = 1.0f;
    c.Update();
    ExpectMatrix(c.projection, {2 / 19.2f, 0, 0, 0, 0, 2 / 10.8f, 0, 0, 0, 0, 0.01f, 0, 0, 0, -0.01f, 1});
    // The two matrices are mixed element by element. Elements 11 and 15 are 1 and 0 in
    // perspective, 0 and 1 in orthographic, so half and half gives 0.5 for both.
    c.orthoBlend = 0.5f;
    c.Update();
    EXPECT_NEAR(c.projection[11], 0.5f, 1e-6);
    EXPECT_NEAR(c.projection[15], 0.5f, 1e-6);
    // The field of view is left at its default of 45 degrees: (2.4142 + 0.1852) / 2 is about
    // 1.2997.
    EXPECT_NEAR(c.projection[5], 0.5f * (1.0f / std::tan(0.7853982f / 2)) + 0.5f * (2 / 10.8f), 1e-5);
    c.orthoBlend = 0.005f;   // below the threshold: pure perspective
    c.Update();
    // Compared exactly, since a mix at 0.005 would give 0.995 here.
    EXPECT_EQ(c.projection[11], 1.0f);
    EXPECT_EQ(c.projection[15], 0.0f);
}

} // namespace
