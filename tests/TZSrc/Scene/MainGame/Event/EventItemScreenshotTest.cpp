// The event items on OpenGL: the marker models the content tools make ("MainGameRes"),
// drawn by the event table over the test content's floor (the background "bgtest", which
// writes the depth the stencil volumes are counted against). The shadows' volumes darken
// the floor inside their disc and nowhere else, the player rings (at the scale the
// characters give them) show their tinted ring band, the floor markers (a plain circle, a
// textured circle and square) and a collision cylinder show where they stand. The picture is left in the artifact folder
// ("event-items.png"); the checks probe each item and the background between them. A held
// dodgeball casts no shadow, a loose one does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QXLib/Render/DX/QXDX_CRendererModel.h"
#include "QXLib/Render/DX/QXDX_CTextureList.h"
#include "QXLib/Render/QX_CCamera.h"
#include "QXLib/Render/QX_CVertexBuffer.h"
#include "QXLib/Render/RenderCommandBuffer.h"
#include "QXLib/Render/RenderDraw.h"
#include "TZSrc/Scene/Object3D/BG3DTestSupport.h"
#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/MainGame/Item/game_ItemManager.h"
#include "TZSrc/Scene/MainGame/Event/game_EventManager.h"
#include "TZSrc/Scene/Chara2D/TitleCharacter.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/MainGame/Event/EventItemShadows.h"
#include "TZSrc/Scene/MainGame/Item/gameItemSlot.h"
#include "TZSrc/Scene/MainGame/game_MainCameraManager.h"
#include "TZSrc/Scene/MainGame/Sprite/InGameSprite.h"
#include "TZSrc/Scene/SceneIds.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Scene/Object3D/game_3DObjectResourceManager.h"
#include "TZSrc/Scene/Object3D/game_BG3D.h"
#include "TZSrc/Stage/game_StageObject.h"
#include "content/ContentFolderWriter.h"
#include "content/MatchCharacterContent.h"
#include "support/CameraPose.h"
#include "support/CharacterRig.h"
#include "support/ImageCheck.h"
#include "support/ScreenshotSuite.h"

namespace {

namespace gpu = plat::gpu;
using namespace object3d_test;

constexpr uint32_t kClear = 0xFF202020u;
// The floor's colour (its event's colour, lit as the background shader lights it).
constexpr uint32_t kBackground = kFixtureColour;

// Every item in front of the camera: the step's projection only decides visibility here.
class FrontCamera : public game_MainCameraManager {
public:
    int Init() override { return 1; }
    int Update() override { return 1; }
    int Release() override { return 1; }
    bool WorldToScreen(const float world[3], float screen[3]) const override
    {
        screen[0] = world[0], screen[1] = world[1], screen[2] = 0.5f;
        return true;
    }
};

class EventItemScreenshot : public test_support::ScreenshotSuite {
protected:
    void SetUp() override
    {
        ScreenshotSuite::SetUp();
        tables_ = std::make_unique<ResourceTables>(false);
        SetTextureListFactory(kTextureListStatic, &lists_);
        QXDX_CModelDrawer::Install();
        camera_ = CameraManager::GetInstance()->GetCamera(0);
        ASSERT_NE(camera_, nullptr);
        const float eye[3] = {0.0f, 14.0f, -16.0f}, target[3] = {0.0f, 0.0f, 1.0f};
        pose_ = std::make_unique<test_support::ScopedCameraPose>(camera_, eye, target);
        savedType_ = hub_->GetMatchGameType();
        hub_->SetGameType(1);
    }
    void TearDown() override
    {
        events_.Release();
        floor_.Release();
        GAME_CETCManager::GetInstance().Clear();
        hub_->SetGameType(savedType_);
        pose_.reset();
        QXDX_CModelDrawer::Uninstall();
        SetTextureListFactory(kTextureListStatic, nullptr);
        manager_.ReleaseAll();
        // The marker models' vertex records live in the shared vertex buffers: a test that
        // loads them without drawing would otherwise leave them to the next test's frame.
        VertexBufferManager::GetInstance()->ResetAll();
        tables_.reset();
        ScreenshotSuite::TearDown();
    }
    // The shared effect pack as the content tools write it (with the marker models), as
    // "MainGameRes".
    void AddMarkerModels()
    {
        const std::string folder = (test_support::ArtifactFolder() / "pack").string();
        std::string error;
        ASSERT_TRUE(content_tools::WriteEffect3DPack(folder, "e0", "e0", 0xFFE0E0E0u, &error, true)) << error;
        std::vector<uint8_t> models, images;
        ASSERT_TRUE(content_tools::ReadWholeFile(folder + "/gen/eff3d/eff3d_e0.pac", models, &error)) << error;
        ASSERT_TRUE(content_tools::ReadWholeFile(folder + "/gen/eff3d/eff3d_e0_img.pac", images, &error)) << error;
        markerModels_ = std::make_unique<OpenPackage>(models);
        markerImages_ = std::make_unique<OpenPackage>(images);
        manager_.AddResource("MainGameRes", &markerModels_->package, &markerImages_->package, 1);
        // The floor (y 0, half size 32) under the items.
        floorPack_ = std::make_unique<FixtureBackground>();
        manager_.AddResource("bg", &floorPack_->models->package, &floorPack_->images->package, 1);
        int32_t id = -1;
        manager_.FindResourceID(&id, "bg");
        floor_.LoadModel(&id, &manager_, "bgtest");
        ASSERT_NE(floor_.GetModelObject(), nullptr);
        floor_.SetLoopLength(kFixtureLoop);
    }
    // A 64 x 64 image under the name in the scene's textures: a ring, or a filled disc.
    void AddFigure(const char* name, bool ring) { AddBand(name, ring ? 22.0f : 0.0f, 30.0f); }
    // The same with the band between those radii (in texels from the middle).
    void AddBand(const char* name, float inner, float outer)
    {
        const int32_t handle = AddImage(64, 64, [inner, outer](int32_t x, int32_t y) {
            const float dx = float(x) - 31.5f, dy = float(y) - 31.5f, r = std::sqrt(dx * dx + dy * dy);
            return r >= inner && r <= outer ? 0xFFFFFFFFu : 0u;
        });
        GAME_CETCManager::GetInstance().RegistTexture(name, handle, 0, -1, 0);
    }
    // The table's draw over the cleared screen, as one frame.
    gpu::Image DrawEvents()
    {
        VertexBufferManager::GetInstance()->KeepAllocations();
        VertexBufferManager::GetInstance()->CommitAll();
        RenderCommandBuffer::GetInstance()->Reset();
        ClearScreen(0, 0, kClear, 0x1000000);
        if (floor_.GetModelObject() != nullptr) {
            floor_.Update();
            floor_.Draw();
        }
        events_.Draw();
        return DrawFrame();
    }
    // Where a world point lands on the target.
    void At(float x, float y, float z, uint32_t* px, uint32_t* py) const
    {
        const float p[3] = {x, y, z};
        float sx = 0, sy = 0;
        ProjectToTarget(*camera_, p, float(kWidth), float(kHeight), &sx, &sy);
        *px = uint32_t(std::lround(sx));
        *py = uint32_t(std::lround(sy));
    }
    uint32_t PixelAt(const gpu::Image& image, float x, float y, float z) const
    {
        uint32_t px = 0, py = 0;
        At(x, y, z, &px, &py);
        return image.Pixel(px, py) | 0xFF000000u;
    }

    std::unique_ptr<ResourceTables> tables_;
    QXDX_CStaticTextureListFactory lists_;
    game_3DObjectResourceManager manager_;
    std::unique_ptr<OpenPackage> markerModels_, markerImages_;
    std::unique_ptr<FixtureBackground> floorPack_;
    game_BG3D floor_;
    QX_CCamera* camera_ = nullptr;
    std::unique_ptr<test_support::ScopedCameraPose> pose_;
    game_MainGameCommon* hub_ = game_MainGameCommon::GetInstance();
    int32_t savedType_ = 1;
    FrontCamera camera3_;
    game_EventManager events_;
};

int32_t Channel(uint32_t c, int shift) { return int32_t((c >> shift) & 0xFF); }
int32_t Brightness(uint32_t c) { return Channel(c, 16) + Channel(c, 8) + Channel(c, 0); }

TEST_F(EventItemScreenshot, ShadowsRingsMarkersAndACylinderShowWhereTheyStand)
{
    AddMarkerModels();
    AddFigure("PlayerRingRun_01.hip", true);
    AddFigure("PlayerRingRun_Base.hip", false);
    AddFigure("disc.hip", false);
    events_.SetManagers(&manager_, &camera3_);

    // Row z = 4: four plain shadows; row z = 0: four player rings; row z = -4: a circle, a
    // textured circle, a textured square and a cylinder.
    float shadowPoints[4][3], ringPoints[4][3];
    for (int32_t i = 0; i < 4; ++i) {
        const float x = -6.0f + 4.0f * float(i);
        shadowPoints[i][0] = x, shadowPoints[i][1] = 0.0f, shadowPoints[i][2] = 4.0f;
        ringPoints[i][0] = x, ringPoints[i][1] = 0.0f, ringPoints[i][2] = 0.0f;
        // Owner kind 1 (a character's shadow: a tenth of the tube's height) without a character.
        game_EventItemBase* shadow = events_.CreateEventItemFor(0, 100 + i, shadowPoints[i], 1, 1);
        ASSERT_NE(shadow, nullptr);
        shadow->SetDrawScale(3.0f, 1.0f);
        game_EventItemBase* ring = events_.CreateEventItemFor(1, 200 + i, ringPoints[i], 1, 0);
        ASSERT_NE(ring, nullptr);
        // As the character manager makes a player's ring.
        ring->SetDrawScale(1.5f, 1.0f);
    }
    game_EventItemBase* circle = events_.CreateEventItemFor(21, 300, nullptr, 1, 0);
    circle->SetPosition(-6.0f, 0.5f, -4.0f);
    circle->SetColor(0xFFE04040u);
    game_EventItemBase* circleTex = events_.CreateEventItemFor(29, 301, nullptr, 1, 0);
    circleTex->SetPosition(-2.0f, 0.0f, -4.0f);
    circleTex->AttachObject(0, "disc.hip", 0.0f);
    circleTex->SetColor(0xFF40A0FFu);
    game_EventItemBase* square = events_.CreateEventItemFor(22, 302, nullptr, 1, 0);
    square->SetPosition(2.0f, 0.02f, -4.0f);   // clear of the floor's depth
    square->AttachObject(0, "disc.hip", 0.0f);
    square->SetColor(0xFFFFE040u);
    game_EventItemBase* cylinder = events_.CreateEventItemFor(8, 303, nullptr, 1, 0);
    cylinder->SetPosition(6.0f, 0.0f, -4.0f);
    cylinder->SetDrawScale(1.0f, 2.0f);
    cylinder->SetColor(0x8040FF40u);
    for (int32_t step = 0; step < 12; ++step)
        events_.Update();

    const gpu::Image actual = DrawEvents();
    ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / "event-items.png").string(), actual));

    const uint32_t background = PixelAt(actual, 0.0f, 0.0f, 2.0f);
    EXPECT_EQ(background, kBackground) << std::hex << background << ": nothing between the rows";
    for (int32_t i = 0; i < 4; ++i) {
        const float x = -6.0f + 4.0f * float(i);
        // The volume (a tenth of the tube's length, hung one unit below the point) reaches
        // through the floor: it darkens the floor inside its disc (radius 0.35 x 3), and
        // nothing in front of it, where its part below the floor lies behind the floor's
        // depth.
        const uint32_t shade = PixelAt(actual, x, 0.0f, 4.0f);
        EXPECT_LT(Brightness(shade), Brightness(kBackground) - 40) << "shadow " << i << std::hex << " " << shade;
        // The disc is one colour, alpha too: the ring volumes drawn after it (reaching high
        // above the floor, over the discs behind them) only count in the stencil.
        const auto exact = [&](float px, float pz) {
            uint32_t sx = 0, sy = 0;
            At(px, 0.0f, pz, &sx, &sy);
            return actual.Pixel(sx, sy);
        };
        for (const auto& [dx, dz] : {std::pair{-0.7f, 0.0f}, std::pair{-0.35f, 0.3f}, std::pair{0.35f, 0.3f},
                                     std::pair{0.7f, 0.0f}, std::pair{0.0f, -0.5f}})
            EXPECT_EQ(exact(x + dx, 4.0f + dz), exact(x, 4.0f))
                << "shadow " << i << " at " << dx << ", " << dz << std::hex << ": " << exact(x + dx, 4.0f + dz);
        const uint32_t before = PixelAt(actual, x, 0.0f, 4.0f - 1.4f);
        EXPECT_EQ(before, kBackground) << "in front of shadow " << i << std::hex << " " << before;
        // The ring's band (radius about 0.8 of 1.55 x 1.5) in front of its point, in the
        // colour of a ring without a player: brown.
        const uint32_t ring = PixelAt(actual, x, 0.0f, -1.9f);
        EXPECT_GT(Channel(ring, 16), Channel(ring, 0) + 20) << "ring " << i << std::hex << " " << ring;
    }
    const uint32_t red = PixelAt(actual, -6.0f, 0.0f, -4.0f);
    EXPECT_GT(Channel(red, 16), Channel(red, 8) + 40) << std::hex << red;
    const uint32_t blue = PixelAt(actual, -2.0f, 0.0f, -4.0f);
    EXPECT_GT(Channel(blue, 0), Channel(blue, 16) + 40) << std::hex << blue;
    const uint32_t yellow = PixelAt(actual, 2.0f, 0.0f, -4.0f);
    EXPECT_GT(Channel(yellow, 8), Channel(yellow, 0) + 40) << std::hex << yellow;
    const uint32_t column = PixelAt(actual, 6.0f, 0.0f, -4.0f);
    // The cylinder's translucent shade over its foot.
    EXPECT_GT(std::abs(Brightness(column) - Brightness(kBackground)), 30) << std::hex << column;
}

} // namespace

namespace {

// A stage object of no kind: the owner of a textured square.
class PanelObject : public game_StageObject {};

} // namespace

// A textured square a stage object owns (owner kind 3) shows while the object is active and
// not dead: hidden it is gone from the next frame on, shown again it comes back, and a dead
// object's square draws nothing.
TEST_F(EventItemScreenshot, AStageObjectsSquareShowsOnlyWhileTheObjectIsActiveAndAlive)
{
    AddMarkerModels();
    AddFigure("disc.hip", false);
    events_.SetManagers(&manager_, &camera3_);
    PanelObject panel;
    const float at[3] = {0.0f, 0.0f, 0.0f};
    game_EventBase* square = events_.CreateEventItemOf(&panel, 22, at, true);
    ASSERT_NE(square, nullptr);
    square->AttachObject(0, "disc.hip", 0.0f);
    square->SetColor(0xFFFFE040u);
    const auto frame = [&](const char* name) {
        for (int32_t step = 0; step < 12; ++step)
            events_.Update();
        const gpu::Image shot = DrawEvents();
        EXPECT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / name).string(), shot));
        return PixelAt(shot, 0.0f, 0.0f, 0.0f);
    };
    const uint32_t shown = frame("active.png");
    EXPECT_GT(Channel(shown, 8), Channel(shown, 0) + 40) << std::hex << shown << ": the yellow square";
    panel.Hide();
    EXPECT_EQ(frame("hidden.png"), kBackground) << "a hidden object's square is not drawn";
    panel.Show();
    EXPECT_EQ(frame("shown-again.png"), shown) << "back with its object";
    panel.Kill();
    EXPECT_EQ(frame("dead.png"), kBackground) << "a dead object's square is not drawn";
    events_.DeleteEventItemsOf(&panel);
}

// The shadow the title screen gives a walking character (owner kind 5, following its
// position): on the title screen (scene 5) it shows only while the character is shown;
// elsewhere (the result screen) it always shows.
TEST_F(EventItemScreenshot, ATitleCharactersShadowShowsOnlyWhileTheCharacterIsShown)
{
    AddMarkerModels();
    events_.SetManagers(&manager_, &camera3_);
    Scene::Common::Object::Character::TitleCharacter walker;
    const float at[3] = {0.0f, 0.0f, 0.0f};
    walker.SetPosition(at);
    game_EventItemBase* shadow =
        events_.CreateEventItemFor(0, reinterpret_cast<intptr_t>(&walker), walker.GetPosition(), 1, 5);
    ASSERT_NE(shadow, nullptr);
    GameState* state = GetGameState();
    const int32_t savedScene = state->sceneId;
    const auto frame = [&](int32_t scene, int32_t shown) {
        state->sceneId = scene;
        walker.SetShown(shown);
        events_.Update();
        return PixelAt(DrawEvents(), 0.0f, 0.0f, 0.0f);
    };
    const uint32_t hidden = frame(5, 0), shownOnTitle = frame(5, 1), onResult = frame(24, 0);
    state->sceneId = savedScene;
    EXPECT_EQ(hidden, kBackground) << std::hex << hidden << ": no shadow under a hidden title character";
    EXPECT_LT(Brightness(shownOnTitle), Brightness(kBackground) - 40) << std::hex << shownOnTitle;
    EXPECT_EQ(onResult, shownOnTitle) << "outside the title the flag is not asked";
}

// A dodgeball's shadow (owner kind 2: the item of that id) in the dodgeball game: none while
// a player holds the ball, a disc on the floor while it lies loose (its volume laid flat at
// height 0.005, a hundredth of the tube's length, still reaches through the floor).
TEST_F(EventItemScreenshot, AHeldDodgeballCastsNoShadowAndALooseOneDoes)
{
    hub_->SetGameType(2);
    AddMarkerModels();
    events_.SetManagers(&manager_, &camera3_);
    game_ItemManager items;
    ASSERT_EQ(items.Init(), 1);
    game_ItemManager* const savedItems = hub_->GetItemManager();
    hub_->SetItemManager(&items);
    const float at[3] = {0.0f, 0.6f, 0.0f};
    const int32_t id = items.CreateItem(item_dodgeball, at);
    auto* ball = static_cast<gameItemSlot*>(items.FindItemById(id));
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->IsActive());
    ASSERT_TRUE(ball->IsDodgeBall());
    ASSERT_NE(events_.CreateEventItemFor(0, id, at, 1, 2), nullptr);
    const auto frame = [&](int32_t holder) {
        ball->SetHolderByte(holder);
        events_.Update();
        return PixelAt(DrawEvents(), 0.0f, 0.0f, 0.0f);
    };
    const uint32_t held = frame(0), loose = frame(kItemHolderFree);
    events_.Release();
    hub_->SetItemManager(savedItems);
    items.Release();
    EXPECT_EQ(held, kBackground) << std::hex << held << ": no shadow under a held ball";
    EXPECT_LT(Brightness(loose), Brightness(kBackground) - 40) << std::hex << loose << ": a loose ball's shadow";
}

// The scrolling square (type 38, the box whose texture's u runs once across it in 60
// frames): grown to full size after its first ten frames, its disc is a fifth of a cycle
// off the middle yet covers it; at half a cycle the disc stands split at the edges and the
// middle shows the floor; a whole cycle after the first picture it is as it was.
TEST_F(EventItemScreenshot, AScrollingSquaresTextureMovesAcrossItAndComesBack)
{
    AddMarkerModels();
    AddFigure("disc.hip", false);
    events_.SetManagers(&manager_, &camera3_);
    const float at[3] = {0.0f, 0.02f, 0.0f};   // clear of the floor's depth
    game_EventItemBase* square = events_.CreateEventItemFor(38, 400, at, 1, 0);
    ASSERT_NE(square, nullptr);
    square->AttachObject(0, "disc.hip", 0.0f);
    square->SetColor(0xFF40A0FFu);
    const auto frame = [&](int32_t steps, const char* name) {
        for (int32_t step = 0; step < steps; ++step)
            events_.Update();
        const gpu::Image shot = DrawEvents();
        EXPECT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / name).string(), shot));
        // The box reaches from its point two units towards the camera; the middle column
        // near its far edge, where the split disc leaves the widest gap.
        return PixelAt(shot, 0.0f, 0.0f, -0.3f);
    };
    const auto blue = [](uint32_t c) { return Channel(c, 0) > Channel(c, 8) + 40; };   // not the green floor
    const uint32_t start = frame(12, "scroll-start.png");
    EXPECT_TRUE(blue(start)) << std::hex << start << ": the disc over the middle";
    const uint32_t half = frame(18, "scroll-half.png");
    EXPECT_FALSE(blue(half)) << std::hex << half << ": the disc has left the middle";
    EXPECT_EQ(half, kBackground) << std::hex << half;
    const uint32_t again = frame(42, "scroll-again.png");
    EXPECT_EQ(again, start) << "a whole cycle later";
}

namespace {

constexpr uint32_t kHoldsTheBall = 0x800000u;

// Where the four players stand: five units apart, each at its own depth (the ring layers
// 20..17 go by how many stand nearer the camera).
constexpr float kPlayerX[4] = {-7.5f, -2.5f, 2.5f, 7.5f};
constexpr float kPlayerZ[4] = {0.6f, -0.6f, 0.2f, -0.2f};

struct FourPlayersCase {
    const char* name;
    int32_t gameType;
    bool sideView;
    const char* typeName;   // in the ring pictures' names
    const char* picture;
};

const FourPlayersCase kFourPlayersCases[] = {
    {"the race's side view", 1, true, "Run", "four-runners-side-view.png"},
    {"the dodgeball game", 2, false, "Dodge", "four-dodgeball-players.png"},
};

// Whether a colour is the player's ring colour (green, blue, yellow, red for players 1..4).
bool InPlayerColour(uint32_t c, int32_t player)
{
    const int32_t r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
    switch (player) {
    case 0: return g > r + 40 && g > b + 40 && b < 0x40;   // not the floor's blue-green
    case 1: return b > r + 40 && b > g + 40;
    case 2: return r > b + 40 && g > b + 40;
    default: return r > g + 40 && r > b + 40;
    }
}

}  // namespace

// The shadows and rings the character manager gives four players, under the character
// rig's real characters: in the race's side view (the floor, the shadows and the rings all
// turned by the view's tilt) and in the dodgeball game, whose characters' shadows are a
// hundredth of the tube's length (a tenth in the race). Each shadow darkens the floor at
// its character's feet; each ring shows its player's colour in front of them; in the
// dodgeball game the player with the ball shows the ball-keep ring, a wider band here.
TEST_F(EventItemScreenshot, FourPlayersShadowsAndRingsInTheSideViewAndTheDodgeballGame)
{
    AddMarkerModels();
    GameState* state = GetGameState();
    const int32_t savedScene = state->sceneId;
    game_EventManager* const savedEvents = hub_->GetEventManager();
    struct Restore {
        ~Restore()
        {
            hub->SetRunSideView(false);
            hub->SetEventManager(events);
            state->sceneId = scene;
        }
        game_MainGameCommon* hub;
        game_EventManager* events;
        GameState* state;
        int32_t scene;
    } restore{hub_, savedEvents, state, savedScene};
    for (const FourPlayersCase& c : kFourPlayersCases) {
        SCOPED_TRACE(c.name);
        chara_rig::RigSetup setup;
        setup.gameType = c.gameType;
        chara_rig::CharacterRig rig(setup);
        ASSERT_TRUE(rig.Ok()) << rig.Error();
        hub_->SetGameType(c.gameType);
        hub_->SetRunSideView(c.sideView);
        // The match scene: the background takes the side view's tilt too.
        state->sceneId = kSceneMainGame;
        hub_->SetEventManager(&events_);
        GAME_CETCManager::GetInstance().Clear();
        // The ring is drawn where its shadow's volume (radius 1.5, the ring's draw scale)
        // covers the screen, on a square 1.55 times as wide: the figures keep within 19 of
        // the image's 32 texels. The ball-keep ring's band is twice as wide.
        for (int32_t frame = 1; frame <= 8; ++frame) {
            char name[64];
            std::snprintf(name, sizeof name, "PlayerRing%s_0%d.hip", c.typeName, frame);
            AddBand(name, 12.0f, 19.0f);
            std::snprintf(name, sizeof name, "BallKeepRing%s_S0%d.hip", c.typeName, frame);
            AddBand(name, 5.0f, 19.0f);
            std::snprintf(name, sizeof name, "BallKeepRing%s_Base0%d.hip", c.typeName, frame);
            AddBand(name, 0.0f, 19.0f);
        }
        AddBand((std::string("PlayerRing") + c.typeName + "_Base.hip").c_str(), 0.0f, 19.0f);
        events_.SetManagers(&manager_, &camera3_);
        for (int32_t p = 0; p < 4; ++p) {
            gameCharacter* character = rig.Character(p);
            ASSERT_NE(character, nullptr);
            character->SetPosition(CharacterVec3{kPlayerX[p], 0.0f, kPlayerZ[p]});
            rig.Manager().CreateShadows(character, true, true, false);
        }
        if (c.gameType == 2)
            rig.Character(1)->SetStatus(kHoldsTheBall);
        for (int32_t step = 0; step < 3; ++step)
            events_.Update();
        const gpu::Image shot = DrawEvents();
        ASSERT_TRUE(gpu::WritePng((test_support::ArtifactFolder() / c.picture).string(), shot));

        // A floor point as the view draws it.
        const auto pixel = [&](float x, float z) {
            float p[3] = {x, 0.0f, z};
            if (c.sideView)
                TiltSpritePosition(p);
            return PixelAt(shot, p[0], p[1], p[2]);
        };
        const uint32_t floor = pixel(0.0f, 3.5f);
        EXPECT_EQ(floor, kBackground) << std::hex << floor << ": the floor behind the players";
        for (int32_t p = 0; p < 4; ++p) {
            const float x = kPlayerX[p], z = kPlayerZ[p];
            const uint32_t feet = pixel(x, z);
            EXPECT_LT(Brightness(feet), Brightness(kBackground) - 40) << "shadow " << p << std::hex << " " << feet;
            // The ring lies a unit above its shadow's point (one below the character, then
            // tilted in the side view); its band, 12..19 texels of 32 on a square of half
            // size 1.55 x 1.5, reaches from 0.87 to 1.38 from its middle, the ball-keep band
            // from 0.36.
            float middle[3] = {x, -1.0f, z};
            if (c.sideView)
                TiltSpritePosition(middle);
            middle[1] += 1.0f;
            const uint32_t ring = PixelAt(shot, middle[0], middle[1], middle[2] - 1.12f);
            EXPECT_TRUE(InPlayerColour(ring, p)) << "ring " << p << std::hex << " " << ring;
            // Inside the plain ring's band only the ball-keep ring is coloured.
            const uint32_t inner = PixelAt(shot, middle[0], middle[1], middle[2] - 0.62f);
            const bool keeps = c.gameType == 2 && p == 1;
            EXPECT_EQ(InPlayerColour(inner, p), keeps) << "inner band " << p << std::hex << " " << inner;
        }
        events_.Release();
        GAME_CETCManager::GetInstance().Clear();
    }
}
