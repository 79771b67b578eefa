// The survival bullets' looks on OpenGL: the run's real pool, weapons and character rig with
// the effect pool drawing what the bullets attach and start, from a small table of one-colour
// images (one world unit is 40 target pixels). Water shots in flight beside a grenade's burst;
// three satellites circling the runner; the laser boss's beam grown backward from its muzzle.
// Each is compared with a reviewed picture.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QXLib/File/FileBufferTable.h"
#include "QXLib/Image/TextureHandleList.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/MainGame/Effect/game_EffectManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Survival/Bullet/game_BulletObject.h"
#include "TZSrc/Survival/SurvivalWeaponData.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"
#include "support/KivtanFakes.h"
#include "support/MatchSpriteCamera.h"
#include "support/ScreenshotSuite.h"
#include "support/SourcePaths.h"
#include "support/SpriteCameras.h"
#include "support/SurvivalWeaponTable.h"

namespace {

namespace gpu = plat::gpu;
using json = nlohmann::json;

// The buffer number SetUp fills with the effect table and TearDown frees again; both must use the
// same one.
constexpr uint32_t kTableBuffer = 160;
constexpr uint32_t kBackground = 0xFF203040u;

// One row ties an effect name to the solid image that stands for it. Table() reads effect and
// image, while SetUp reads image, size and colour, so a row added here reaches both.
struct Look {
    const char* effect;
    const char* image;
    uint32_t colour;
    // Edge length in pixels of the square image. At 40 pixels to a world unit, 16 is 0.4 units and
    // 48 is 1.2.
    int32_t size;
};
// Two rows share fx_water, so SetUp registers that name twice. Rows sharing an image must keep the
// same colour and size, or the picture would depend on which entry a lookup finds.
const Look kLooks[] = {
    {"WaterShot_B", "fx_water", 0xFF40A0FFu, 16}, {"Grenade_E", "fx_blast", 0xFFFF8020u, 48},
    {"Satellite_B", "fx_sat", 0xFFFFE040u, 20},   {"RBLaser_B_Start", "fx_beam", 0xFFFF3060u, 16},
    {"Grenade_B", "fx_water", 0xFF40A0FFu, 16},
};

// The table: each look's effect with its image; the boss beam grows over five frames from
// its bottom right corner, so that it reaches back from the muzzle.
std::string Table()
{
    json list = json::array();
    for (const Look& l : kLooks) {
        json frames = json::array();
        if (std::strcmp(l.effect, "RBLaser_B_Start") == 0) {
            // Only the width changes from entry to entry; with the bottom right corner as the
            // axis, the extra width goes to the left.
            for (int32_t x : {10000, 30000, 60000, 90000, 120000})
                frames.push_back({{"Image", l.image}, {"Frame", 3}, {"CentralAxis", "BottomRight"},
                                  {"Size", {{"x", x}, {"y", 0}}}});
            // The last entry is held far longer than the others: four entries of 3 come to 12,
            // then the full width stays for 300, beyond the 105 updates the beam test runs.
            frames.back()["Frame"] = 300;
        } else {
            frames.push_back({{"Image", l.image}, {"Frame", 300}, {"CentralAxis", "Center"}});
        }
        list.push_back({{"EffectName", l.effect}, {"PaletteID", -1}, {"AnimData", frames}});
    }
    return json{{"PaletteItemOffset", 0}, {"EffectList", list}}.dump();
}

// GoogleTest builds a new fixture for each test, but the file buffers and the current effect
// manager are singletons that outlive it, so TearDown has to put those back itself.
class BulletScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        const std::string table = Table();
        FileBufferTable& buffers = FileBufferTable::GetInstance();
        // Clears whatever the slot still holds before allocating it anew.
        buffers.Free(kTableBuffer);
        // The buffer gets exactly the text's length, with no terminating zero.
        ASSERT_EQ(buffers.Alloc(kTableBuffer, static_cast<int32_t>(table.size())), 1);
        std::memcpy(buffers.GetBuffer(kTableBuffer), table.data(), table.size());
        rig_ = std::make_unique<chara_rig::CharacterRig>(kivtan_test::SurvivalRig());
        scope_ = std::make_unique<kivtan_test::KivtanScope>();
        cameras_ = std::make_unique<test_support::SpriteCameras>(40.0f, 0.0f, 0.0f);
        ASSERT_TRUE(rig_->Ok()) << rig_->Error();
        rig_->sequence.subPhase = 5;
        // Added before the looks, so none of them takes the first entry in the name list.
        Image("unused", 1, 1, 0xFFFFFFFFu);
        for (const Look& l : kLooks)
            Image(l.image, l.size, l.size, l.colour);
        // Must follow the last AddName and come before the effect manager is given the list.
        names_.Finalize();
        effects_.Setup(&names_, &camera_);
        // Kept so that TearDown can restore it; from the next line on, code asking the singleton
        // for the manager gets effects_.
        saved_ = game_MainGameCommon::GetInstance()->GetEffectManager();
        game_MainGameCommon::GetInstance()->SetEffectManager(&effects_);
        scope_->run.Weapons().Load(survival_test::SmallWeaponTable().c_str());
        scope_->run.Bullets().Reset();
        gameCharacter& runner = *rig_->Character(0);
        // The previous position is set to match, so the runner shows no movement on the first
        // update.
        runner.GetPosition()->x = 0.0f, runner.GetPosition()->y = 0.0f, runner.GetPosition()->z = 0.63f;
        *runner.GetPrevPosition() = *runner.GetPosition();
    }
    void TearDown() override
    {
        // A failed ASSERT on the buffer leaves SetUp before scope_ exists, and TearDown still
        // runs. Bullets are removed first, while effects_ is still the current manager for the
        // effects they attached.
        if (scope_)
            scope_->run.Bullets().RemoveAll(0);
        game_MainGameCommon::GetInstance()->SetEffectManager(saved_);
        effects_.Release();
        scope_.reset();
        rig_.reset();
        cameras_.reset();
        FileBufferTable::GetInstance().Free(kTableBuffer);
        ScreenshotSuite::TearDown();
    }
    // Registers the image under its stored name with ".hip" added, whereas the table gives the
    // bare name.
    void Image(const char* name, int32_t w, int32_t h, uint32_t colour)
    {
        const int32_t handle = AddImage(w, h, [=](int32_t, int32_t) { return colour; });
        char stored[32];
        TextureHandleList::StoredName(stored, (std::string(name) + ".hip").c_str());
        names_.AddName(stored, {handle, 0});
    }
    // Returns null when the pool has no free bullet, which the tests assert against. The pool
    // keeps ownership, so callers must not delete the result.
    game_BulletObject* Fire(int32_t kind, int32_t level, int32_t life, float x, float y, float z, int32_t speed,
                            int32_t side = 0, int32_t volley = 1)
    {
        game_BulletObject* b = scope_->run.Bullets().AcquireFree();
        if (b == nullptr)
            return nullptr;
        b->SetPosition(x, y, z);
        b->SetSize(0.4f, 0.3f, 0.3f);
        b->SetSpeed(speed);
        b->SetLife(life);
        // Comes last, so that position, size, speed and life are already set when the bullet
        // starts.
        b->Fire(kind, level, side, volley);
        return b;
    }
    // Bullets update before effects, so an effect started by a bullet gets its first update within
    // the same step.
    void Step(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            scope_->run.Bullets().Update();
            effects_.Update();
        }
    }
    // Draws the effect manager alone, so the picture shows neither the runner nor the bullets'
    // collision boxes. The command buffer is emptied first to keep earlier commands out of the
    // frame.
    void Compare(const char* name)
    {
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kBackground, 0x1000000);
        effects_.Draw();
        const gpu::Image drawn = DrawFrame();
        EXPECT_TRUE(test_support::MatchesReference(
            test_support::QuarterImage(drawn),
            std::filesystem::path(test_support::SourceDir()) / "tests/TZSrc/Survival/reference" / name, 4));
    }

    std::unique_ptr<chara_rig::CharacterRig> rig_;
    std::unique_ptr<kivtan_test::KivtanScope> scope_;
    std::unique_ptr<test_support::SpriteCameras> cameras_;
    test_support::MatchSpriteCamera camera_;
    // Declared, like camera_, before effects_, which is given pointers to both; members are
    // destroyed in reverse order, so the two outlive it.
    TextureHandleList names_;
    game_EffectManager effects_;
    game_EffectManager* saved_ = nullptr;
};

TEST_F(BulletScreenshot, WaterShotsInFlightBesideAGrenadeBurst)
{
    // Starts at x = -8, -6.5 and -5: gaps of 1.5 units, or 60 pixels, keep the 16 pixel images
    // apart.
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(Fire(1, 1, 90, -8.0f + 1.5f * static_cast<float>(i), 2.0f, 0.63f, 20), nullptr);
    game_BulletObject* grenade = Fire(2, 1, 30, 4.0f, 0.0f, 0.63f, 20);
    ASSERT_NE(grenade, nullptr);
    Step(10);
    // The hit is reported by hand, with the grenade's own position for both arguments, since the
    // test sets up no target. The single step after it lets the burst update once before drawing.
    grenade->GetState()->OnHit(grenade->GetPosition(), grenade->GetPosition());
    Step(1);
    Compare("bullets-water-grenade.png");
}

TEST_F(BulletScreenshot, ThreeSatellitesCircleTheRunner)
{
    // The three differ only in volley number, 1 to 3; position, speed and life are equal, so their
    // spacing in the picture has to come from that number.
    for (int32_t j = 1; j <= 3; ++j)
        ASSERT_NE(Fire(7, 1, 600, 0.0f, 0.0f, 0.63f, 10, 0, j), nullptr);
    Step(30);
    Compare("bullets-satellites.png");
}

TEST_F(BulletScreenshot, TheLaserBossBeamReachesBackFromItsMuzzle)
{
    ASSERT_NE(Fire(16, 1, 300, 6.0f, 1.0f, 0.63f, 15, 1), nullptr);
    // The 14 updates in the second term exceed the 12 taken by the beam's four short entries, and
    // the total of 105 stays well inside the bullet's life of 300.
    Step(91 + 14);
    Compare("bullets-boss-beam.png");
}

}  // namespace
