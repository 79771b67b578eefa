/*
 * Checks the model and shadow drawers by the commands they record, without rendering anything.
 * Each test sets up a drawer, calls Draw, takes the commands out of the shared buffer and compares
 * their fields. The fixture gives that buffer its memory before a test and releases it afterwards,
 * so a drawer must draw between the two.
 */
#include <gtest/gtest.h>

#include "QXLib/Render/RenderCommandBuffer.h"
#include "TZSrc/Scene/Draw/ModelDrawer.h"
#include "support/RenderCommands.h"

namespace {

using namespace Scene::Common::ObjectDraw;
using fltest::TakeCommands;

// Drawers whose handles name a model the renderer's tables do not hold: the commands are
// what is checked, not the model.
template <class Drawer>
class Bound : public Drawer {
public:
    // The base class is a template parameter, so its members are found only through this->.
    Bound()
    {
        this->m_model = 7;
        this->m_instance = 8;
    }
};

class ModelDrawerTest : public ::testing::Test {
protected:
    void SetUp() override { RenderCommandBuffer::GetInstance()->Init(0x100000); }
    void TearDown() override { RenderCommandBuffer::GetInstance()->Init(0); }
};

RC_ModelHead Head(const fltest::RecordedCommand& c)
{
    // A wrong id is reported but does not stop the test, so the fields compared afterwards may
    // then be meaningless.
    EXPECT_EQ(c.id, uint32_t(QX_RC_MODEL));
    return c.As<RC_ModelHead>();
}

TEST_F(ModelDrawerTest, UpdateStopsAtTheLastFrameAndNoFramesDrawsFrame0)
{
    Bound<ModelDrawer> d;
    d.SetFrameCount(3);
    // Five updates against three frames: the counter goes 1, 2 and then stays at 2, the last valid
    // frame.
    for (int i = 0; i < 5; ++i)
        d.Update();
    EXPECT_EQ(d.GetFrame(), 2);
    d.Draw();
    auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(Head(cmds[0]).frame, 2u);

    Bound<ModelDrawer> empty;
    // Frame 5 is asked for, but with no frame count set there is no valid frame and the command
    // carries 0.
    empty.SetFrame(5);
    empty.Draw();
    cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(Head(cmds[0]).frame, 0u);
}

TEST_F(ModelDrawerTest, AModelCommandCarriesPlacementModeFlagsAndLayer)
{
    Bound<ModelDrawer> d;
    d.SetFrameCount(10);
    d.SetFrame(4);
    d.SetPosition(1, 2, 3);
    d.SetScale(2, 2, 0.5f);
    d.SetRotation(0.1f, 0.2f, 0.3f);
    d.Draw();
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const RC_ModelHead h = Head(cmds[0]);
    EXPECT_EQ(h.model, 7u);
    EXPECT_EQ(h.instance, 8u);
    EXPECT_EQ(h.frame, 4u);
    EXPECT_EQ(h.blend, 1u) << "mode 1";
    EXPECT_EQ(h.drawFlags, ModelDrawer::kDrawFlags);
    EXPECT_EQ(h.layer, 15u);
    const float expected[9] = {1, 2, 3, 2, 2, 0.5f, 0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(h.position[i], expected[i]);
        EXPECT_FLOAT_EQ(h.scale[i], expected[3 + i]);
        EXPECT_FLOAT_EQ(h.rotation[i], expected[6 + i]);
    }
}

TEST_F(ModelDrawerTest, WithoutAModelNothingIsDrawn)
{
    // These are the plain drawers and not Bound ones, so they hold no model. Loading from a null
    // manager must leave them that way.
    ModelDrawer d;
    SimpleShadowDrawer s;
    d.Draw();
    s.Draw();
    EXPECT_TRUE(TakeCommands().empty());
    d.Load(nullptr, "pack", "model");
    d.Draw();
    EXPECT_TRUE(TakeCommands().empty());
}

TEST_F(ModelDrawerTest, TheShadowMarksTwiceThenFillsWithItsColour)
{
    Bound<SimpleShadowDrawer> s;
    s.SetFrameCount(4);
    s.SetFrameCounter(9);
    s.SetPosition(5, 1, -2);
    s.SetScaleA(2, 3, 4);
    s.SetScaleB(0.5f, 0.5f, 2);
    s.SetColour(0x80112233u);
    s.Draw();
    const auto cmds = TakeCommands();
    ASSERT_EQ(cmds.size(), 3u);
    struct Pass {
        uint32_t mode, flags, stencil, colour;
    } passes[] = {{2, 0x28000000u, 0x50710u, 0xFF000000u},
                  {2, 0x20040000u, 0x90710u, 0xFF000000u},
                  {1, 0x18000000u, 0x110500u, 0x80112233u}};
    for (int i = 0; i < 3; ++i) {
        const RC_ModelHead h = Head(cmds[i]);
        EXPECT_EQ(h.blend, passes[i].mode) << "pass " << i;
        EXPECT_EQ(h.drawFlags, passes[i].flags) << "pass " << i;
        EXPECT_EQ(h.stencil, passes[i].stencil) << "pass " << i;
        EXPECT_EQ(h.extraColourCount, 1u) << "pass " << i;
        EXPECT_EQ(h.extraColours[0], passes[i].colour) << "pass " << i;
        EXPECT_EQ(h.frame, 1u) << "9 modulo 4";
        EXPECT_EQ(h.layer, 15u);
        // The default offset lowers the shadow by 2; the two scales multiply.
        EXPECT_FLOAT_EQ(h.position[0], 5);
        EXPECT_FLOAT_EQ(h.position[1], -1);
        EXPECT_FLOAT_EQ(h.position[2], -2);
        // Scale A times scale B, axis by axis: 2 x 0.5, 3 x 0.5 and 4 x 2.
        EXPECT_FLOAT_EQ(h.scale[0], 1);
        EXPECT_FLOAT_EQ(h.scale[1], 1.5f);
        EXPECT_FLOAT_EQ(h.scale[2], 8);
    }
    Bound<SimpleShadowDrawer> still;
    // With a frame count of 0 the modulo has no divisor, so the drawer has to answer frame 0
    // without dividing.
    still.SetFrameCounter(9);
    still.Draw();
    EXPECT_EQ(Head(TakeCommands()[0]).frame, 0u) << "no frames";
}

} // namespace
