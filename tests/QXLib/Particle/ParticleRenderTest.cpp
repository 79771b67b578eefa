// Particle batches through the renderer's particle command, on the recording device: the
// bank's image becomes a texture list, and each batch becomes one node of particle quads.
#include "../Render/RenderTestSupport.h"

#include "QXLib/File/QX_CPackage.h"
#include "QXLib/Image/TextureListFactories.h"
#include "QXLib/Particle/ParticleBank.h"
#include "QXLib/Particle/ParticleBankTable.h"
#include "QXLib/Particle/ParticleManager.h"
#include "QXLib/Particle/ParticleRandom.h"
#include "QXLib/Particle/ParticleSystem.h"
#include "QXLib/Particle/QX_CParticleEdit.h"
#include "QXLib/Particle/QX_CParticleGroupEdit.h"
#include "formats2d/HipWriter.h"
#include "particle/ParticleWriter.h"

namespace {

using namespace rendertest;

// Loads a one-record bank, draws its effects and executes the queued commands, then reads back the
// nodes, bindings and vertices that come out. SetUp follows a fixed order: the renderer starts and
// the texture list factory is set before the bank is loaded, because loading turns the bank's
// image into a texture list. The package bytes are members and so outlive SetUp, since the
// packages are opened on that memory. The drawing tests then create, update, draw and call
// ExecuteQueued, and the two that look at nodes find them by layer, 39 for the front and 53 for
// the back.
class ParticleRender : public RendererFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start(gpu::Backend::Recording));
        SetTextureListFactory(kTextureListStatic, &m_lists);
        ShutdownParticleSystem();
        // A fixed seed gives each test the same random numbers.
        ParticleSeedRand(1);
        ASSERT_EQ(InitParticleSystem(nullptr), 1);

        formats2d_tools::HipImage image;
        image.width = 8;
        image.height = 4;
        // One value per pixel, 8 x 4 = 32.
        image.values.assign(32, 0xFF808080u);
        std::string error;
        std::vector<uint8_t> hip;
        ASSERT_TRUE(formats2d_tools::WriteHip(image, formats2d_tools::HipEncoding::Raw, hip, &error)) << error;
        particle_tools::RecordDesc r;
        r.name = "glow";
        // Start, middle and end share one colour, so the value found in a vertex does not depend
        // on the particle's age.
        r.anime.startColour = r.anime.middleColour = r.anime.endColour = 0xC0FF8040u;
        // Equal bounds leave no room for chance: a quad is 60 by 30, so its corners lie 30 and 15
        // from the centre.
        r.anime.startSizeMax[0] = r.anime.startSizeMin[0] = 60.0f;
        r.anime.startSizeMax[1] = r.anime.startSizeMin[1] = 30.0f;
        // The rectangle reaches the image's full 8 by 4, which makes the texture coordinates end
        // at 1.
        r.anime.rect[2] = 8.0f;
        r.anime.rect[3] = 4.0f;
        r.emit.particleScale = 1.0f;
        r.move.drag = 1.0f;
        particle_tools::BankDesc bank;
        bank.records = {r};
        ASSERT_TRUE(particle_tools::BuildDataPackage(bank, m_data, &error)) << error;
        ASSERT_TRUE(particle_tools::BuildImagePackage(hip, m_image, &error)) << error;
        QX_CPackage d, i;
        ASSERT_TRUE(d.Open(m_data.data(), m_data.size(), "data", &error));
        ASSERT_TRUE(i.Open(m_image.data(), m_image.size(), "image", &error));
        ASSERT_EQ(LoadParticleBank(&d, &i, 0), 1);
    }

    void TearDown() override
    {
        ShutdownParticleSystem();
        // The factory is a member of this fixture and dies with it, so the pointer is taken back
        // here. The particle system goes first, while the factory that made its texture list is
        // still set.
        SetTextureListFactory(kTextureListStatic, nullptr);
        RendererFixture::TearDown();
    }

    QXDX_CStaticTextureListFactory m_lists;
    std::vector<uint8_t> m_data, m_image;
};

TEST_F(ParticleRender, TheBanksImageBecomesATextureList)
{
    ParticleBankTable* t = ParticleBankTable::GetInstance();
    const int32_t handle = t->GetTextureListHandle(0);
    // 0 is a valid handle; a negative one would mean that the bank has no texture list.
    ASSERT_GE(handle, 0);
    QX_CTextureList* list = TextureListManager::GetInstance()->GetTextureList(handle);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetWidth(), 8);
    float w = 0, h = 0;
    t->GetTextureSize(0, &w, &h);
    EXPECT_EQ(w, 8.0f);
    EXPECT_EQ(h, 4.0f);
}

// Both effects have the same record and the same z, so they share one scene. That gives one
// command, one node and 2 x 4 = 8 vertices.
TEST_F(ParticleRender, ABatchBecomesOneNodeOfParticleQuads)
{
    EXPECT_EQ(CreateParticleEffect("glow", 0.0f, 0.0f, 2.0f, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateParticleEffect("glow", 0.0f, 0.0f, 2.0f, 0, 0, nullptr), 0);
    UpdateParticles();
    DrawParticles();
    EXPECT_EQ(ExecuteQueued(), (std::vector<int>{1}));
    const auto nodes = LayerNodes(39);
    ASSERT_EQ(nodes.size(), 1u);
    const QX_CRenderStreamNode* n = nodes[0];
    EXPECT_EQ(n->shader, 9);
    // The sort key is the negated depth, so a z of 2 becomes -2.
    EXPECT_EQ(n->sortDepth, -2.0f);
    ASSERT_GE(n->bindingCount, 1);
    EXPECT_EQ(n->bindings[0].texture, ParticleBankTable::GetInstance()->GetTextureListHandle(0));
    // Two particles, four 44-byte vertices each: position, colour, the corner offset in
    // world units, the texture coordinates, rotation and spin.
    ASSERT_EQ(VertexBufferManager::GetInstance()->GetAllocationCount(n->vertexAlloc), 8);
    const auto* v = static_cast<const uint8_t*>(VertexBufferManager::GetInstance()->GetAllocationData(n->vertexAlloc));
    // Reads one float at a byte offset within a vertex. The position takes 16 bytes including a
    // fourth component of 1, so the colour is at 16, the corner at 20, the texture coordinates at
    // 28 and the rotation at 36.
    auto f = [&](int vertex, int offset) {
        float x;
        std::memcpy(&x, v + 44 * vertex + offset, 4);
        return x;
    };
    uint32_t colour;
    std::memcpy(&colour, v + 16, 4);
    EXPECT_EQ(colour, 0xC0FF8040u);
    EXPECT_EQ(f(0, 8), 2.0f);
    EXPECT_EQ(f(0, 12), 1.0f);
    EXPECT_FLOAT_EQ(f(0, 20), -1.0f);   // top-left: (-30, 15) / 30
    EXPECT_FLOAT_EQ(f(0, 24), 0.5f);
    // Vertex 3 is the opposite corner: (30, -15) / 30 = (1, -0.5). World y falls towards the
    // bottom while the texture's second coordinate rises to 1 there.
    EXPECT_FLOAT_EQ(f(3, 20), 1.0f);
    EXPECT_FLOAT_EQ(f(3, 24), -0.5f);
    EXPECT_EQ(f(0, 28), 0.0f);
    EXPECT_EQ(f(3, 28), 1.0f);
    EXPECT_EQ(f(3, 32), 1.0f);
    EXPECT_EQ(f(0, 36), 0.0f);
    RunFrame();
}

TEST_F(ParticleRender, ABatchWordNamingAPaletteSelectsThePaletteShader)
{
    ParticleStartParam p;
    // The bank's own texture list stands in as the palette, since what counts is that a valid
    // handle switches the shader from 9 to 10 and adds a second binding. The z of -1 below puts
    // the batch on the back layer.
    p.batchWords[0] = static_cast<uint32_t>(ParticleBankTable::GetInstance()->GetTextureListHandle(0));
    EXPECT_EQ(CreateParticleEffect("glow", 0.0f, 0.0f, -1.0f, 0, 0, &p), 0);
    UpdateParticles();
    DrawParticles();
    EXPECT_EQ(ExecuteQueued(), (std::vector<int>{1}));
    const auto nodes = LayerNodes(53);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->shader, 10);
    EXPECT_EQ(nodes[0]->bindingCount, 2);
}

TEST_F(ParticleRender, WithoutTheServiceTheCommandFails)
{
    CreateParticleEffect("glow", 0.0f, 0.0f, 2.0f, 0, 0, nullptr);
    UpdateParticles();
    DrawParticles();
    // The command is already queued at this point, so it is the execution that has to notice the
    // missing service. It reports 0 where the other tests get 1.
    QXDX_CRenderer::SetParticleService(nullptr);
    EXPECT_EQ(ExecuteQueued(), (std::vector<int>{0}));
}

} // namespace
