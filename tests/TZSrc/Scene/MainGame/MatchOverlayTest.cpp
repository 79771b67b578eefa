// The match's overlays on the match rig's characters, read from a screen that writes down
// what it is asked to draw: the dim panel and spotlight panels of the two special draws, the
// follow view with its leader blend and scan lines, and the region view's blurred quad. The
// rig's camera projects a world point (x, y, z) to the screen point (x, -y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TZSrc/Character/CharacterWork.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Scene/Camera/game_AvatarCamera.h"
#include "TZSrc/Scene/Camera/game_AvatarCameraManager.h"
#include "TZSrc/Scene/MainGame/MainCameraRecord.h"
#include "TZSrc/Scene/MainGame/MainGame.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceState.h"
#include "TZSrc/Stage/game_BackObject.h"
#include "support/CharacterRig.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigSetup;

std::string Numbers(const float* v, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        char part[32];
        std::snprintf(part, sizeof part, "%s%.4g", i ? "," : "", static_cast<double>(v[i]));
        text += part;
    }
    return text;
}

std::string Hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

class RecordedScreen : public MainGameScreen {
public:
    void CopyScreen(int32_t texture, int32_t layer) override
    {
        lines.push_back("copy " + std::to_string(texture) + "@" + std::to_string(layer));
    }
    void DrawLayerInto(int32_t texture, int32_t layer) override
    {
        lines.push_back("into " + std::to_string(texture) + "@" + std::to_string(layer));
    }
    void DrawRect(int32_t layer, const float rect[4], float depth, uint32_t colour) override
    {
        lines.push_back("rect " + std::to_string(layer) + " " + Numbers(rect, 4) + " " + Numbers(&depth, 1) + " " +
                        Hex(colour));
    }
    void DrawTexture(int32_t texture, int32_t layer, const float rect[4], const float window[4], float depth,
                     uint32_t colour, uint32_t blend) override
    {
        lines.push_back("tex " + std::to_string(texture) + "@" + std::to_string(layer) + " " + Numbers(rect, 4) + " " +
                        Numbers(window, 4) + " " + Numbers(&depth, 1) + " " + Hex(colour) + " " + Hex(blend));
    }
    void DrawImage(const char* name, int32_t layer, const float rect[4], float vOffset, uint32_t colour,
                   uint32_t blend) override
    {
        lines.push_back(std::string("image ") + name + "@" + std::to_string(layer) + " " + Numbers(rect, 4) + " " +
                        Numbers(&vOffset, 1) + " " + Hex(colour) + " " + Hex(blend));
    }
    void DrawBlurredQuad(int32_t texture, int32_t layer, const float corners[8], const float rect[4],
                         const float weights[4], uint32_t blend, const int32_t size[2]) override
    {
        lines.push_back("blur " + std::to_string(texture) + "@" + std::to_string(layer) + " " + Numbers(corners, 8) +
                        " " + Numbers(rect, 4) + " " + Numbers(weights, 4) + " " + Hex(blend) + " " +
                        std::to_string(size[0]) + "x" + std::to_string(size[1]));
    }
    // The lines that start with `head`.
    std::vector<std::string> Starting(const std::string& head) const
    {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            if (line.compare(0, head.size(), head) == 0)
                out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> lines;
};

// A back object standing at a fixed point.
class StandingObject : public game_BackObject {
public:
    StandingObject() : game_BackObject(Placement{}) {}
    const float* GetDrawPosition() const override { return at; }
    float at[3] = {1.0f, 2.0f, 3.0f};
};

class MatchOverlay : public ::testing::Test {
protected:
    void Make(int32_t type)
    {
        // A second rig in one test: the first one's sequence state goes with its rig.
        if (state != nullptr)
            state->eventObject = nullptr;
        state = nullptr;
        rig.reset();
        RigSetup setup;
        setup.gameType = type;
        setup.matchFrame = true;
        rig = std::make_unique<CharacterRig>(setup);
        ASSERT_TRUE(rig->Ok()) << rig->Error();
        rig->Step();
        SetMainGameScreen(&screen);
        work = rig->Game()->GetWork();
        state = rig->MatchSequence()->GetState();
        ASSERT_NE(state, nullptr);
    }
    void TearDown() override
    {
        SetMainGameScreen(nullptr);
        if (state != nullptr)
            state->eventObject = nullptr;
        rig.reset();
        GetGameState()->match.lineUpEvent = lineUpEvent_;
    }
    void Place(int32_t player, float x, float y, float z)
    {
        CharacterVec3* p = rig->Character(player)->GetPosition();
        p->x = x, p->y = y, p->z = z;
    }
    void Present(int32_t n, std::initializer_list<uint8_t> order)
    {
        state->presentedPlayer = static_cast<uint8_t>(n);
        int i = 0;
        for (uint8_t p : order)
            state->playerOrder[i++] = p;
    }

    std::unique_ptr<CharacterRig> rig;
    RecordedScreen screen;
    MainGameWork* work = nullptr;
    MainGameSequenceState* state = nullptr;
    int32_t lineUpEvent_ = GetGameState()->match.lineUpEvent;
};

TEST_F(MatchOverlay, ASpotlightPanelIsABlackFrameWithTheZoomedWindowInsetByAPixel)
{
    Make(kGameTypeRun);
    work->DrawDimPanel();
    // The focus lies off the screen's bottom right: across it is kept a half panel inside,
    // down it is clamped to the edge.
    work->DrawSpotlight(15, 0.95f, 1.3f, 2.0f, 0.25f, 0.0f, 0.25f, 0.88f);
    const std::vector<std::string> expected = {
        "rect 130 -1,-1,1282,770 0.3 b2000000",
        "rect 130 320,0,320,633.6 0.2 ff000000",
        "tex 15@130 321,1,318,631.6 0.8125,0.78,0.9375,1.22 0.1 ffffffff 00020000",
    };
    EXPECT_EQ(screen.lines, expected);
}

TEST_F(MatchOverlay, TheLineUpLaysFourRacePanelsOnAGridWithTheirOwnCorrections)
{
    Make(kGameTypeRun);
    Present(4, {0, 1, 2, 3});
    // Panel 0 of four in the race: 10 percent larger, 0.02 to the left and 1.1 above the
    // runner after the corrections; this runner's focus lands on the screen's centre.
    Place(0, 0.522f, -1.6f, 3.0f);
    work->DrawSpotlightMode3();
    ASSERT_GE(screen.lines.size(), 2u);
    EXPECT_EQ(screen.lines[0], "copy 15@129");
    EXPECT_EQ(screen.lines[1], "rect 130 -1,-1,1282,770 0.3 b2000000") << "the dim panel under the panels";
    const std::vector<std::string> frames = {
        "rect 130 0,0,320,316.8 0.2 ff000000",
        "rect 130 320,0,320,316.8 0.2 ff000000",
        "rect 130 0,316.8,320,316.8 0.2 ff000000",
        "rect 130 320,316.8,320,316.8 0.2 ff000000",
    };
    std::vector<std::string> panels = screen.Starting("rect 130 0,0");
    for (const char* head : {"rect 130 320,0", "rect 130 0,316.8", "rect 130 320,316.8"}) {
        const std::vector<std::string> more = screen.Starting(head);
        panels.insert(panels.end(), more.begin(), more.end());
    }
    EXPECT_EQ(panels, frames);
    const std::vector<std::string> first = screen.Starting("tex 15@130 1,1,");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], "tex 15@130 1,1,318,314.8 0.4012,0.3261,0.5988,0.6739 0.1 ffffffff 00020000")
        << "zoom 1.15 x 1.1 around the centre";
}

TEST_F(MatchOverlay, TheLineUpOfThreeInTheBallGameCentresEachPlayersCloseUp)
{
    Make(kGameTypeBasket);
    Present(3, {0, 1, 2});
    // The ball game's corrections take the base's sideways offset back: the focus is 1.0
    // above the player; this one lands on the screen's centre.
    Place(0, 0.5f, -1.5f, 0.0f);
    Place(1, 0.2f, -1.3f, 0.0f);
    work->DrawSpotlightMode3();
    // One wide panel on top, two below.
    EXPECT_EQ(screen.Starting("rect 130 0,0,640,316.8 0.2").size(), 1u);
    EXPECT_EQ(screen.Starting("rect 130 0,316.8,320,316.8 0.2").size(), 1u);
    EXPECT_EQ(screen.Starting("rect 130 320,316.8,320,316.8 0.2").size(), 1u);
    const std::vector<std::string> top = screen.Starting("tex 15@130 1,1,");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0], "tex 15@130 1,1,638,314.8 0.2826,0.3087,0.7174,0.6913 0.1 ffffffff 00020000")
        << "zoom 1.15 around the centre";
    // Player 1's focus (0.2, 0.3), a quarter-wide panel: 0.125 / 1.15 to either side.
    const std::vector<std::string> second = screen.Starting("tex 15@130 1,317.8,");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0], "tex 15@130 1,317.8,318,314.8 0.0913,0.1087,0.3087,0.4913 0.1 ffffffff 00020000");
}

TEST_F(MatchOverlay, TheLineUpOfTwoStacksWidePanelsAndOfFiveShowsNone)
{
    Make(kGameTypeDidaz);
    Present(2, {3, 2});
    work->DrawSpotlightMode3();
    EXPECT_EQ(screen.Starting("rect 130 0,0,640,316.8 0.2").size(), 1u);
    EXPECT_EQ(screen.Starting("rect 130 0,316.8,640,316.8 0.2").size(), 1u);
    EXPECT_EQ(screen.Starting("tex 15@130").size(), 2u);

    screen.lines.clear();
    Present(5, {0, 1, 2, 3});
    work->DrawSpotlightMode3();
    EXPECT_EQ(screen.Starting("copy 15@129").size(), 1u);
    EXPECT_EQ(screen.Starting("rect 130 -1,-1,1282,770").size(), 1u) << "the dimmed frame";
    EXPECT_TRUE(screen.Starting("tex 15@130").empty()) << "no close-up for five";
}

TEST_F(MatchOverlay, TheIntroductionCentresARowOfPanelsByPlayerOrder)
{
    Make(kGameTypeRedorore);
    Present(2, {1, 3});
    // Player 1 in dodgeball: 0.02 to the right and 0.65 x 1.4 - 0.24 up; zoom 1.302 x 1.4.
    Place(1, 0.48f, -1.17f, 0.0f);
    work->DrawSpotlightMode1();
    const std::vector<std::string> panels = screen.Starting("rect 130 274.3");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0], "rect 130 274.3,0,365.7,633.6 0.2 ff000000") << "w = 1 / 3.5, the row centred";
    const std::vector<std::string> window = screen.Starting("tex 15@130 275.3");
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0], "tex 15@130 275.3,1,363.7,631.6 0.4216,0.2586,0.5784,0.7414 0.1 ffffffff 00020000");
    EXPECT_EQ(screen.Starting("rect 130 640").size(), 1u) << "the second panel beside it";
}

TEST_F(MatchOverlay, TheFollowViewCapturesThenDrawsTheLeaderWithScanLines)
{
    Make(kGameTypeRun);
    for (int32_t p = 0; p < 4; ++p)
        rig->Character(p)->GetWork()->secondOrdinal = static_cast<uint8_t>(p == 2 ? 0 : p + 5);
    Place(2, 0.9f, 2.0f, 0.0f);
    work->overlayFrames = 0;
    work->DrawFollowView();
    EXPECT_EQ(screen.lines, (std::vector<std::string>{"copy 8@129"})) << "an even count only captures";
    EXPECT_EQ(work->followCurrent, 2);

    screen.lines.clear();
    work->overlayFrames = 1;
    work->DrawFollowView();
    ASSERT_GE(screen.lines.size(), 5u);
    // The picture goes into texture 9, not onto the screen.
    EXPECT_EQ(screen.lines[0], "into 9@9");
    EXPECT_EQ(screen.lines[1], "rect 9 0,0,1110,750 0 ff000000");
    // The leader is 2.5 lower: (0.9, 0.5); the window would pass the right edge by 0.15.
    EXPECT_EQ(screen.lines[2], "tex 8@9 0,0,1110,750 0.5,0.125,1,0.875 0 ffc9c9c9 000a0000");
    EXPECT_EQ(screen.lines[3], "image tz15scrl2.hip@9 0,0,1110,750 1 ffc9c9c9 000a0000");
    EXPECT_EQ(screen.lines[4], "image tz15scrl2.hip@9 0,0,1110,750 241 ffc9c9c9 000a0000");
    const std::vector<std::string> strips = screen.Starting("image UI_scanningline.hip@9 ");
    ASSERT_EQ(strips.size(), 69u) << "a strip every 11 rows down 750";
    EXPECT_EQ(strips.back(), "image UI_scanningline.hip@9 0,748,1110,0 0 ffc9c9c9 000a0000");
    EXPECT_EQ(screen.lines.back(), strips.back());
}

TEST_F(MatchOverlay, ANewLeaderIsFollowedAfterTenFramesAndBlendedIn)
{
    Make(kGameTypeRun);
    for (int32_t p = 0; p < 4; ++p)
        rig->Character(p)->GetWork()->secondOrdinal = static_cast<uint8_t>(p == 2 ? 0 : p + 5);
    work->DrawFollowView();
    ASSERT_EQ(work->followCurrent, 2);
    rig->Character(2)->GetWork()->secondOrdinal = 7;
    rig->Character(1)->GetWork()->secondOrdinal = 0;
    for (int frame = 1; frame <= 9; ++frame) {
        work->DrawFollowView();
        EXPECT_EQ(work->followCurrent, 2) << "frame " << frame;
    }
    work->DrawFollowView();
    EXPECT_EQ(work->followCurrent, 1);
    EXPECT_EQ(work->followPrevious, 2);
    EXPECT_EQ(work->followBlend, 0.0f);
    work->DrawFollowView();
    EXPECT_FLOAT_EQ(work->followBlend, 0.016666668f);
    EXPECT_EQ(work->followBlendCounter, 0);
}

TEST_F(MatchOverlay, TheRegionViewBlursTheEventObjectsFrameIntoItsPicture)
{
    Make(kGameTypeRun);
    StandingObject object;
    GetGameState()->match.lineUpEvent = 8;
    state->subPhase = kSubPlay;
    state->eventObject = &object;
    rig->camera.scale = 0.1f;

    work->overlayFrames = 2;
    work->DrawRegionView();
    EXPECT_EQ(screen.lines, (std::vector<std::string>{"copy 8@45"}));

    screen.lines.clear();
    work->overlayFrames = 3;
    work->DrawRegionView();
    // Corners 7.5 to either side, 2 above and at the object's height: top left, top right,
    // bottom left, bottom right. Weights of taps 1, 3, 5, 7, twice their sum 1.
    const std::vector<std::string> expected = {
        "into 10@9",
        "blur 8@9 -0.65,-0.4,0.85,-0.4,-0.65,-0.2,0.85,-0.2 0,0,960,220 0.2415,0.1625,0.0736,0.02243 00020000 1110x360",
    };
    EXPECT_EQ(screen.lines, expected);

    state->eventObject = nullptr;
    screen.lines.clear();
    work->DrawRegionView();
    EXPECT_TRUE(screen.lines.empty()) << "no event object, no picture";
}

// A back object whose hit test answers for a box of one size only.
class MirrorObject : public game_BackObject {
public:
    MirrorObject() : game_BackObject(Placement{}) {}
    bool HitTest(const float point[3], const float size[3]) const override
    {
        return point[0] < 10.0f && size[0] == 1.0f;
    }
};

TEST_F(MatchOverlay, TheEventObjectIsTheStagesMirrorDuringPlay)
{
    Make(kGameTypeRun);
    MainGameSequenceManager* sequence = rig->MatchSequence();
    MirrorObject object;
    state->eventObject = &object;
    state->subPhase = kSubPlay;
    GetGameState()->match.lineUpEvent = 0;
    EXPECT_EQ(sequence->GetMirrorObject(), nullptr) << "a stage without the event has no mirror";
    GetGameState()->match.lineUpEvent = 2;
    const StageMirror* mirror = sequence->GetMirrorObject();
    ASSERT_NE(mirror, nullptr);
    const float box[3] = {1.0f, 1.0f, 1.0f}, wide[3] = {2.0f, 1.0f, 1.0f};
    const float near[3] = {1.0f, 2.0f, 3.0f}, far[3] = {20.0f, 2.0f, 3.0f};
    EXPECT_TRUE(mirror->Contacts(near, box)) << "the object's own hit test";
    EXPECT_FALSE(mirror->Contacts(near, wide));
    EXPECT_FALSE(mirror->Contacts(far, box));
    float out[3];
    mirror->GetMirroredPosition(near, out);
    float expected[3];
    object.GetMirrorPosition(near, expected);
    EXPECT_FLOAT_EQ(out[0], expected[0]);
    EXPECT_FLOAT_EQ(out[1], expected[1]);
    EXPECT_FLOAT_EQ(out[2], expected[2]);
    state->subPhase = kSubPlay - 1;
    EXPECT_EQ(sequence->GetMirrorObject(), nullptr) << "only during play";
    state->eventObject = nullptr;
}

// The introduction narrows the avatar camera's view; the line-up narrows it again from
// there; the next normal frame puts back the value saved first, and a later normal frame
// leaves the camera alone.
TEST_F(MatchOverlay, TheNextNormalFrameRestoresTheFieldOfViewSavedFirst)
{
    Make(kGameTypeRun);
    MainCameraRecord* record = rig->Game()->GetWork()->camera->GetRecord();
    ASSERT_NE(record, nullptr);
    record->avatarCameras = std::make_unique<game_AvatarCameraManager>();
    record->avatarCameras->EnsureCamera();
    game_AvatarCamera* avatar = record->avatarCameras->GetCamera();
    ASSERT_NE(avatar, nullptr);
    avatar->SetFov(45.0f);
    Present(1, {0});
    state->drawMode = 1;
    work->DrawManagers();
    EXPECT_FLOAT_EQ(avatar->GetFov(), 20.0f) << "one runner presented";
    state->drawMode = 3;
    Present(4, {0, 1, 2, 3});
    work->DrawManagers();
    EXPECT_FLOAT_EQ(avatar->GetFov(), 25.0f) << "the line-up";
    EXPECT_FLOAT_EQ(work->savedFieldOfView, 45.0f) << "the first saved value is kept";
    state->drawMode = 0;
    work->DrawManagers();
    EXPECT_FLOAT_EQ(avatar->GetFov(), 45.0f);
    EXPECT_FLOAT_EQ(work->savedFieldOfView, -1.0f);
    avatar->SetFov(50.0f);
    work->DrawManagers();
    EXPECT_FLOAT_EQ(avatar->GetFov(), 50.0f) << "nothing saved, nothing restored";
    record->avatarCameras.reset();
}

} // namespace

namespace {

// The panels of the introduction (draw mode 1) for n introduced players: a centred row of
// panels 1 / 3.5 of the screen wide (1 / 4 for four), each the frame of one close-up.
struct IntroductionRow {
    int32_t n;
    float width;   // pixels of 1280
    float x[4];    // each panel's left edge
};

const IntroductionRow kIntroductionRows[] = {
    {1, 365.7f, {457.1f}},
    {2, 365.7f, {274.3f, 640.0f}},
    {3, 365.7f, {91.43f, 457.1f, 822.9f}},
    {4, 320.0f, {0.0f, 320.0f, 640.0f, 960.0f}},
};

}  // namespace

TEST_F(MatchOverlay, TheIntroductionRowHoldsOnePanelPerIntroducedPlayerInEveryGameType)
{
    for (const int32_t type : {kGameTypeRun, kGameTypeBasket, kGameTypeRedorore}) {
        Make(type);
        for (const IntroductionRow& row : kIntroductionRows) {
            SCOPED_TRACE("game type " + std::to_string(type) + ", n " + std::to_string(row.n));
            for (int32_t p = 0; p < 4; ++p)
                Place(p, -1.5f + float(p), -1.0f, 0.0f);
            Present(row.n, {0, 1, 2, 3});
            screen.lines.clear();
            work->DrawSpotlightMode1();
            // The panels' black frames: the rectangles 0.88 of the screen high.
            std::vector<float> lefts;
            for (const std::string& line : screen.Starting("rect 130 ")) {
                float x = 0, y = 0, w = 0, h = 0;
                ASSERT_EQ(std::sscanf(line.c_str(), "rect 130 %f,%f,%f,%f", &x, &y, &w, &h), 4) << line;
                if (std::fabs(h - 633.6f) > 0.1f)
                    continue;
                EXPECT_FLOAT_EQ(y, 0.0f);
                EXPECT_NEAR(w, row.width, 0.1f) << line;
                lefts.push_back(x);
            }
            ASSERT_EQ(lefts.size(), size_t(row.n));
            for (int32_t i = 0; i < row.n; ++i)
                EXPECT_NEAR(lefts[size_t(i)], row.x[i], 0.1f) << "panel " << i;
            EXPECT_EQ(screen.Starting("tex 15@130 ").size(), size_t(row.n)) << "one close-up in each";
        }
        // The next Make lets go of this rig and its sequence state.
    }
}
