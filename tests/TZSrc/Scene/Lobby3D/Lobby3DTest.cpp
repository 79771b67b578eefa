// The 3D lobby on the headless keyboard and pads with the test content's packs: the debug
// mode's key counting, menu and object editor, the follow and free cameras, avatar 0 walked
// by keys and pad, avatar 1 following it, the faces, the motions by state and variant, the
// frames drawn, the stage's two floors and the avatars' places; the scene's load list.
#include "TZSrc/Scene/Lobby3D/Lobby3DRig.h"

#include <cmath>
#include <random>

#include "QXLib/Model/QX_CModel.h"
#include "QXLib/Model/QX_CModelInstance.h"
#include "QXLib/Render/RenderCommand.h"
#include "TZSrc/Scene/Debug/ReportSandbox.h"
#include "platform/Input.h"
#include "support/RenderCommands.h"

namespace {

using lobby3d_test::Lobby3DRig;
using namespace lobby3d_test;
using K = CLobby3DDebug;

// Adds to the rig two helpers that read the render command stream back, so tests can judge what
// was drawn as well as the state of the objects. Draws are told apart by command id, and a model
// draw's parameters begin with an RC_ModelHead.
class Lobby3DTest : public Lobby3DRig {
protected:
    // The models drawn this frame, by their model handle, in draw order.
    static std::vector<RC_ModelHead> ModelsDrawn()
    {
        std::vector<RC_ModelHead> out;
        for (const fltest::RecordedCommand& c : fltest::TakeCommands())
            if (c.id == uint32_t(QX_RC_MODEL)) {
                // The header starts zeroed and the copy is capped at its size, so a shorter
                // parameter block leaves the remaining fields 0 and a longer one cannot write past
                // h.
                RC_ModelHead h{};
                std::memcpy(&h, c.params.data(), std::min(c.params.size(), sizeof h));
                out.push_back(h);
            }
        return out;
    }
    // The frame the avatar's model was drawn with this frame (-1 when it was not drawn).
    static int32_t FrameDrawn(const CLobby3DObject& object)
    {
        // Commands left from an earlier Frame would add their own models to the list, so the
        // buffer is emptied before the object is drawn by itself. Draw is not const, hence the
        // cast; callers pass avatars that are not const objects.
        RenderCommandBuffer::GetInstance()->Reset();
        const_cast<CLobby3DObject&>(object).Draw();
        const std::vector<RC_ModelHead> drawn = ModelsDrawn();
        // More than one model also gives -1, so a frame number comes back just when the object
        // made a single model draw.
        return drawn.size() == 1 ? int32_t(drawn[0].frame) : -1;
    }
    CLobby3DDebug& Debug() { return Manager().debug; }
};

// ---- the debug mode ----

TEST_F(Lobby3DTest, AHeldKeyFiresOnItsFirstFrameThenEveryFifthAfterThirty)
{
    // Escape opens the menu, and the empty frame after it lets the key go before the count of Up
    // begins.
    Setup();
    Frame({kVkEscape});
    ASSERT_EQ(Debug().state, K::kMenu);
    Frame();
    // Up in the menu steps the cursor each time it fires: 0 -> 1 -> 0 ...
    std::vector<int32_t> moved;
    // The menu has two entries, so each firing changes the index, and comparing it with the
    // previous frame's finds every one. The loop ends at 46 to take in three repeats after the one
    // on frame 31: 31 + 3 * 5 = 46.
    int32_t last = Debug().menuIndex;
    for (int32_t held = 1; held <= 46; ++held) {
        Frame({kVkUp});
        EXPECT_EQ(Debug().keyFrames[K::kKeyUp], held);
        if (Debug().menuIndex != last)
            moved.push_back(held);
        last = Debug().menuIndex;
    }
    EXPECT_EQ(moved, (std::vector<int32_t>{1, 31, 36, 41, 46}));
    Frame();
    EXPECT_EQ(Debug().keyFrames[K::kKeyUp], 0) << "let go, the count returns to 0";

    // A key already down when counting starts does not count: it must be pressed anew.
    Frame({kVkUp});
    // Reset comes while Up is still down from the frame before. The next frame holds it without a
    // gap, so the count has to stay at 0 instead of starting at 1.
    Debug().Reset();
    Frame({kVkUp});
    EXPECT_EQ(Debug().keyFrames[K::kKeyUp], 0);
    EXPECT_FALSE(Debug().IsKeyHeld(K::kKeyUp));
}

TEST_F(Lobby3DTest, EscapeTogglesOnItsPressAndLeadsBackToTheMenu)
{
    Setup();
    Frames(5, {kVkEscape});
    EXPECT_EQ(Debug().state, K::kMenu) << "held, Escape counts once";
    Frame();
    Frame({kVkEscape});
    EXPECT_EQ(Debug().state, K::kOff);
    Frame();
    // The mode was just switched off, so this press opens the menu again, which the loop below
    // expects at the start of each case. The empty frame then releases Escape.
    Frame({kVkEscape});
    Frame();
    struct Case {
        // The list refers to an array that lives as long as the cases table does. Walk the table
        // by reference, as the loop does; a Case copied out of it would not keep that array alive.
        std::initializer_list<uint8_t> choose;   // in the menu, before Enter
        int32_t state;
    };
    const Case cases[] = {{{}, K::kFreeCamera}, {{kVkDown}, K::kObjectEditor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_EQ(Debug().state, K::kMenu);
        // An empty list means the entry the cursor already stands on, so Enter follows at once.
        // Otherwise the chosen key is pressed and let go first.
        if (c.choose.size() > 0) {
            Frame(c.choose);
            Frame();
        }
        Frame({kVkEnter});
        EXPECT_EQ(Debug().state, c.state);
        Frame();
        Frame({kVkEscape});
        EXPECT_EQ(Debug().state, K::kMenu) << "Escape goes back to the menu, not out";
        Frame();
        // With two entries a second Down undoes the first: 0 -> 1 before Enter, 1 -> 0 here.
        if (c.choose.size() > 0) {
            Frame({kVkDown});
            Frame();
        }
    }
}

TEST_F(Lobby3DTest, WithTheDebugModeOnAvatarZeroIdlesWhateverIsHeld)
{
    Setup();
    // Walking with the mode off comes first, to show that W does move this avatar; without it the
    // unchanged position below would prove nothing.
    Frames(3, {'W'});
    EXPECT_EQ(Avatar(0).motionState, CLobby3DAvatarObject::kWalk);
    Frame();
    Frame({kVkEscape});
    ASSERT_TRUE(Debug().IsActive());
    Frame();
    // The place is read after the mode is on and the keys are up, so the walk of the first three
    // frames is not part of the comparison. Keys and pad are then held together, since either
    // alone would move the avatar.
    const float z = Avatar(0).position[2];
    Frames(10, {'W', kVkSpace}, plat::input::kPadDpadUp);
    EXPECT_EQ(Avatar(0).position[2], z);
    EXPECT_EQ(Avatar(0).motionState, CLobby3DAvatarObject::kIdle);
}

TEST_F(Lobby3DTest, TheObjectEditorWrapsAndStepsTheChosenVector)
{
    Setup();
    const int32_t n = Manager().stage->GetObjectCount();
    ASSERT_EQ(n, 2) << "the content's stage holds the entrance and the lobby";
    Frame({kVkEscape});
    // One Down from the menu's first entry reaches the object editor. From here on an empty frame
    // follows each press, so that the next one counts as a new press and not as the same key held.
    Frame({kVkDown});
    Frame({kVkEnter});
    ASSERT_EQ(Debug().state, K::kObjectEditor);
    Frame();
    Frame({kVkDown});
    EXPECT_EQ(Debug().objectIndex, 1);
    Frame();
    Frame({kVkDown});
    EXPECT_EQ(Debug().objectIndex, 0) << "past the last object, the first";
    Frame();
    Frame({kVkUp});
    EXPECT_EQ(Debug().objectIndex, n - 1) << "before the first, the last";
    Frame();
    Frame({kVkLeft});
    // The attribute numbers are 0 for position, 1 for rotation and 2 for scale; Left from 0 wraps
    // to 2 and Right from 2 wraps to 0.
    EXPECT_EQ(Debug().attribute, 2) << "before the position, the scale";
    Frame();
    Frame({kVkRight});
    EXPECT_EQ(Debug().attribute, 0) << "past the scale, the position";
    Frame();

    // The presses above left the editor on the last object, n - 1 = 1, so this is the object the
    // steps below change.
    CLobby3DObject& lobby = Manager().stage->objects[1];
    // The steps build on one another, so their order matters. The position goes x 0 -> 1 with A, y
    // 0 -> 10 with W and Space, z 0 -> -1 with F, then D, S and R together bring it to 0, 9, 0.
    // Scale moves by 0.1: S takes y from 1 to 0.9, and the last step adds 0.1 to all three.
    struct Step {
        std::initializer_list<uint8_t> keys;
        int32_t attribute;
        float x, y, z;   // the vector afterwards
    };
    // Object 1, its position, rotation and scale in turn.
    const Step steps[] = {
        {{'A'}, 0, 1, 0, 0},          {{'W', kVkSpace}, 0, 1, 10, 0}, {{'F'}, 0, 1, 10, -1},
        {{'D', 'S', 'R'}, 0, 0, 9, 0}, {{'R'}, 1, 0, 0, 1},           {{'S'}, 2, 1, 0.9f, 1},
        {{'W', kVkSpace}, 2, 1.1f, 1.0f, 1.1f},   // with Space a scale step changes all three
    };
    for (const Step& s : steps) {
        // The attribute goes round in threes, so repeated presses of Right reach the wanted one
        // from anywhere. The empty frame belongs in the loop, because Right must be released
        // before it can count again.
        while (Debug().attribute != s.attribute) {
            Frame({kVkRight});
            Frame();
        }
        Frame(s.keys);
        Frame();
        // Compared with a tolerance, since steps of 0.1 do not add up exactly in float.
        const float* v = s.attribute == 0 ? lobby.position : s.attribute == 1 ? lobby.rotation : lobby.scale;
        EXPECT_NEAR(v[0], s.x, 1e-5f) << s.attribute;
        EXPECT_NEAR(v[1], s.y, 1e-5f) << s.attribute;
        EXPECT_NEAR(v[2], s.z, 1e-5f) << s.attribute;
    }
}

// ---- cameras ----

TEST_F(Lobby3DTest, TheFollowCameraKeepsAboveAndBehindAvatarZeroWhileTheFreeCameraBuildsUp)
{
    Setup();
    const CLobby3DCamera& camera = Manager().camera;
    EXPECT_FLOAT_EQ(camera.eye[1], 350.0f);
    EXPECT_FLOAT_EQ(camera.eye[2], -4500.0f) << "the start view before the first frame";
    EXPECT_FLOAT_EQ(camera.target[2], -4499.0f);
    // The camera follows before the avatars move: it is set from where avatar 0 stood.
    for (int32_t i = 0; i < 12; ++i) {
        // The three numbers are copied out before the frame runs; a reference to the avatar's
        // position would already show the place it moved to, one step ahead of the camera.
        const float p[3] = {Avatar(0).position[0], Avatar(0).position[1], Avatar(0).position[2]};
        Frame({'W', 'D'});
        EXPECT_FLOAT_EQ(camera.eye[0], p[0]);
        EXPECT_FLOAT_EQ(camera.eye[1], p[1] + 350.0f);
        EXPECT_FLOAT_EQ(camera.eye[2], p[2] - 1500.0f);
        EXPECT_FLOAT_EQ(camera.target[2], camera.eye[2] + 1.0f);
        EXPECT_FLOAT_EQ(camera.up[1], 1.0f);
    }
    // Twelve frames at 10 units along x. The diagonal is not shortened: with W and D held, x still
    // advances by the full 10.
    EXPECT_FLOAT_EQ(Avatar(0).position[0], 120.0f);

    // The free camera: W flies along the view, R up, the arrows turn it; its moves add up.
    Frame({kVkEscape});
    // The cursor is on the menu's first entry, the free camera, so Enter alone starts it. Escape
    // and Enter are different keys, so no empty frame is needed between them.
    Frame({kVkEnter});
    ASSERT_EQ(Debug().state, K::kFreeCamera);
    const float startZ = camera.eye[2];
    // Five frames of 10 units make the 50 along z. With Space, R climbs 100 a frame, so two frames
    // make the 200 added to the 350 that avatar 0, at height 0, gave the camera.
    Frames(5, {'W'});
    EXPECT_NEAR(camera.eye[2], startZ + 50.0f, 1e-3f);
    Frames(2, {'R', kVkSpace});
    EXPECT_NEAR(camera.eye[1], 350.0f + 200.0f, 1e-3f);
    // One degree a frame, so 90 frames make the quarter turn. The target stays one unit from the
    // eye, which is why the difference between them can be read as a direction of length 1.
    Frames(90, {kVkLeft});
    // A quarter turn about the up vector: the view along -x or +x, level.
    const float f[3] = {camera.target[0] - camera.eye[0], camera.target[1] - camera.eye[1],
                        camera.target[2] - camera.eye[2]};
    EXPECT_NEAR(std::fabs(f[0]), 1.0f, 1e-3f);
    EXPECT_NEAR(f[2], 0.0f, 1e-3f);
    Frames(3, {'I'});
    EXPECT_FLOAT_EQ(camera.fieldOfView, 48.0f);
    Frame();
    Frame({kVkEscape});
    Frame();
    Frame({kVkEscape});
    ASSERT_FALSE(Debug().IsActive());
    Frame();
    // Avatar 0 stood still in that frame, so its place afterwards is the one the camera was set
    // from, and the one-frame lag seen above does not show.
    EXPECT_FLOAT_EQ(camera.eye[2], Avatar(0).position[2] - 1500.0f) << "the follow view takes over again";
}

// ---- avatar 0 ----

TEST_F(Lobby3DTest, AvatarZeroWalksRunsAndTurnsByKeysAndPad)
{
    Setup();
    CLobby3DAvatarObject& a = Avatar(0);
    struct Case {
        const char* what;
        std::initializer_list<uint8_t> keys;
        uint16_t pad;
        // The movement expected in one frame, 10 walking or 20 running, and the rotation about y
        // afterwards. A negative rotation stands for one that must not change.
        float dx, dz, rotation;
        int32_t state;
    };
    const Case cases[] = {
        {"forward", {'W'}, 0, 0, 10, 180, CLobby3DAvatarObject::kWalk},
        {"back", {'S'}, 0, 0, -10, 360, CLobby3DAvatarObject::kWalk},
        {"right", {'D'}, 0, 10, 0, 270, CLobby3DAvatarObject::kWalk},
        {"left runs", {'A', kVkSpace}, 0, -20, 0, 90, CLobby3DAvatarObject::kRun},
        {"left and right", {'A', 'D'}, 0, 0, 0, 0, CLobby3DAvatarObject::kWalk},
        {"left and right run", {'A', 'D', kVkSpace}, 0, 0, 0, 0, CLobby3DAvatarObject::kRun},
        {"pad up", {}, plat::input::kPadDpadUp, 0, 10, 180, CLobby3DAvatarObject::kWalk},
        {"pad right, B runs", {}, plat::input::kPadDpadRight | plat::input::kPadB, 20, 0, 270,
         CLobby3DAvatarObject::kRun},
        {"nothing", {}, 0, 0, 0, -1, CLobby3DAvatarObject::kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty frame separates the cases, so every one begins with the keys and the pad let
        // go.
        Frame();
        const float x = a.position[0], z = a.position[2];
        // No case expects 45 as its new rotation, so finding it afterwards means the avatar was
        // not turned. Left and right together do turn it, to 0, and it still walks or runs: the
        // state follows the held keys and not the distance covered.
        a.rotation[1] = 45.0f;
        Frame(c.keys, c.pad);
        EXPECT_FLOAT_EQ(a.position[0] - x, c.dx);
        EXPECT_FLOAT_EQ(a.position[2] - z, c.dz);
        EXPECT_FLOAT_EQ(a.rotation[1], c.rotation < 0 ? 45.0f : c.rotation);
        EXPECT_EQ(a.motionState, c.state);
    }
}

TEST_F(Lobby3DTest, MovesFaceTheWayTheyGo)
{
    Setup();
    CLobby3DAvatarObject& a = Avatar(5);
    // Apart from the last row, the angles equal 180 plus atan2(dx, dz) in degrees: 1, 1 gives 45 +
    // 180 = 225, and 0, -1 gives 180 + 180 = 360, not 0. No movement gives exactly 0.
    const struct {
        float dx, dz, rotation;
    } cases[] = {{0, 1, 180}, {0, -1, 360}, {1, 0, 270}, {-1, 0, 90}, {1, 1, 225}, {-1, -1, 45}, {0, 0, 0}};
    for (const auto& c : cases) {
        // Set before every call to a value that no row expects, so an angle left over from the
        // previous row cannot pass. Move is called directly and no frame runs in between.
        a.rotation[1] = 123.0f;
        a.Move(c.dx, 0, c.dz);
        EXPECT_NEAR(a.rotation[1], c.rotation, 1e-3f) << c.dx << " " << c.dz;
    }
}

TEST_F(Lobby3DTest, DecideStepsTheFaceThroughItsSixExpressions)
{
    Setup();
    CLobby3DFaceControll* face = Avatar(0).face;
    ASSERT_NE(face, nullptr) << "the face sits on the part \"root\"";
    const QX_CModel* model = dynamic_cast<const QX_CModel*>(ModelManager::GetInstance()->GetItem(Avatar(0).modelHandle));
    ASSERT_NE(model, nullptr);
    EXPECT_NE(face->scriptIndex, -1) << "the model's \"face\" script";
    EXPECT_EQ(face->scriptIndex, Manager().avatars->modelSet.FindScriptIndex(kLobby3DAvatarModelNames[0], "face"));
    // A prefix of a script's name must not match it, and an unknown model gives the same -1 as an
    // unknown script.
    EXPECT_EQ(Manager().avatars->modelSet.FindScriptIndex(kLobby3DAvatarModelNames[0], "fac"), -1);
    EXPECT_EQ(Manager().avatars->modelSet.FindScriptIndex("9999_zzz", "face"), -1);

    // Two columns and three rows of 256: expression e gives 256 * (e % 2) and 256 * (e / 2), so 5
    // gives 256, 512. The seventh row is the first again, after the wrap from 5 to 0.
    const int32_t expected[7][2] = {{0, 0}, {256, 0}, {0, 256}, {256, 256}, {0, 512}, {256, 512}, {0, 0}};
    for (int32_t step = 0; step < 7; ++step) {
        EXPECT_EQ(face->expression, step % 6);
        EXPECT_EQ(face->GetIntValue(1, -1), expected[step][0]) << step;
        EXPECT_EQ(face->GetIntValue(2, -1), expected[step][1]) << step;
        // The values are checked before the press, so the first pass sees the starting expression.
        // Two more held frames and one empty frame show that a press counts once, however long it
        // lasts.
        Frame({}, plat::input::kPadA);
        Frames(2, {}, plat::input::kPadA);   // held: no further step
        Frame();
    }
    // The other kinds of the face's answers.
    EXPECT_EQ(face->GetIntValue(0, 0), -1);
    EXPECT_EQ(face->GetIntValue(3, 0), 1024);
    EXPECT_EQ(face->GetIntValue(4, 0), 1024);
    // Kind 12 takes a script's index and answers 1 for the face's own script and 0 for its
    // neighbour.
    EXPECT_EQ(face->GetIntValue(12, face->scriptIndex), 1);
    EXPECT_EQ(face->GetIntValue(12, face->scriptIndex + 1), 0);
    EXPECT_EQ(face->GetIntValue(7, 0), 0);
    EXPECT_FLOAT_EQ(face->GetFloatValue(11), 1.0f);
    EXPECT_FLOAT_EQ(face->GetFloatValue(1), 0.0f);
}

TEST_F(Lobby3DTest, HeldPadButtonsSleepNodAndTest)
{
    Setup();
    CLobby3DAvatarObject& a = Avatar(0);
    // The lengths of the two motions in the test content. They tell which motion is playing, since
    // the name is not asked for.
    const int32_t sleepPre = 30, sleep = 11;
    Frame({}, plat::input::kPadX);
    EXPECT_EQ(a.motionState, CLobby3DAvatarObject::kSleep);
    EXPECT_EQ(a.motionLength, sleepPre) << "\"sleep_pre\" first";
    // With the frame before, this makes 79 frames in the state, the last one on which the first
    // motion still plays; the next frame is the eightieth and changes it.
    Frames(78, {}, plat::input::kPadX);
    EXPECT_EQ(a.motionLength, sleepPre);
    Frame({}, plat::input::kPadX);
    EXPECT_EQ(a.stateFrames, 80);
    EXPECT_EQ(a.motionLength, sleep) << "after 80 frames of sleep, \"sleep\"";
    EXPECT_EQ(a.motionState, CLobby3DAvatarObject::kSleep);
    Frames(5, {}, plat::input::kPadX);
    EXPECT_EQ(a.motionLength, sleep);
    EXPECT_EQ(FrameDrawn(a), 10) << "an 11-frame motion shows only its frame 10";

    Frame({}, plat::input::kPadY);
    EXPECT_EQ(a.motionState, CLobby3DAvatarObject::kNod);
    EXPECT_EQ(a.motionLength, 20) << "the male variant of \"kubidake_pre\"";
    // These frames and the one before make 240 in the state, by which time the second motion has
    // taken over. Y followed X with no empty frame between, so the state changes straight from one
    // button to the other.
    Frames(239, {}, plat::input::kPadY);
    EXPECT_EQ(a.motionLength, 24) << "then \"kubidake\"";

    Frame({}, plat::input::kPadRightShoulder);
    EXPECT_EQ(a.motionState, CLobby3DAvatarObject::kTest);
    ASSERT_EQ(a.motionLength, 10);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < 12; ++i) {
        // Drawing comes before the next frame, so the first value belongs to the frame that began
        // the motion, whose counter already stands at 1. The counters 1 to 12 modulo 10 give the
        // list below. The shoulder button stays down, as the state lasts while it is held.
        frames.push_back(FrameDrawn(a));
        Frame({}, plat::input::kPadRightShoulder);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2})) << "a 10-frame motion loops 0 to 9";
}

// ---- motions and frames ----

TEST_F(Lobby3DTest, TheLoopFrameOfAMotionByItsLength)
{
    // A motion longer than 10 frames shows 10 + counter % (length - 10): 29 of 40 is 39, and 30 of
    // 40 is 10 again. Up to 10 frames it is counter % length, so 13 of 10 is 3. A length of 0 or a
    // negative counter gives 0.
    const struct {
        int32_t counter, length, frame;
    } cases[] = {{0, 40, 10}, {29, 40, 39}, {30, 40, 10}, {0, 11, 10}, {7, 11, 10}, {0, 10, 0},
                 {13, 10, 3}, {4, 1, 0},   {5, 0, 0},   {-3, 20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CLobby3DObject::LoopFrame(c.counter, c.length), c.frame) << c.counter << " of " << c.length;
}

TEST_F(Lobby3DTest, VariantsAreFemaleOrMaleElseCommon)
{
    Setup();
    CLobby3DAvatarObject& male = Avatar(0);
    CLobby3DAvatarObject* female = nullptr;
    // Which avatars are female depends on the seeded draws of the spawn, so one is searched for
    // instead of named by a fixed slot.
    for (int32_t i = 2; i < CLobby3DAvatarManager::kPlacedAvatars && !female; ++i)
        if (Avatar(i).female)
            female = &Avatar(i);
    ASSERT_NE(female, nullptr);
    const struct {
        const char* base;
        int32_t male, female;   // the motion lengths played
    } cases[] = {{"idle", 40, 44}, {"walk", 32, 30}, {"run", 20, 20}, {"kubidake_pre", 20, 22}, {"test", 10, 10}};
    for (const auto& c : cases) {
        EXPECT_TRUE(male.PlayMotionVariant(c.base));
        EXPECT_EQ(male.motionLength, c.male) << c.base;
        EXPECT_TRUE(female->PlayMotionVariant(c.base));
        EXPECT_EQ(female->motionLength, c.female) << c.base;
    }
    // No variant at all: nothing changes.
    EXPECT_FALSE(male.PlayMotionVariant("dance"));
    // "test", the last row of the table, set this length of 10 and the counter of 0. No frame has
    // run since, so both must still stand after the refused call.
    EXPECT_EQ(male.motionLength, 10);
    EXPECT_EQ(male.frameCounter, 0);
}

// ---- the stage ----

TEST_F(Lobby3DTest, DebugParameter876ChoosesTheFloor)
{
    Setup();
    // FindModel gives the handle that the draw commands carry, which lets the floor drawn be
    // compared with it directly; -1 means not found.
    const int32_t entrance = Manager().stage->FindModel("entrance"), lobby = Manager().stage->FindModel("lobby");
    ASSERT_NE(entrance, -1);
    ASSERT_NE(lobby, -1);
    const struct {
        int32_t value, floor;
    } cases[] = {{0, entrance}, {1, entrance}, {2, lobby}};
    for (const auto& c : cases) {
        SetDebugParam(kDbg3DLobbyType, c.value);
        // The stage is drawn by itself into an emptied buffer, so the avatars' models cannot get
        // into the list and it must hold exactly the chosen floor.
        RenderCommandBuffer::GetInstance()->Reset();
        Manager().stage->Draw();
        const std::vector<fltest::RecordedCommand> commands = fltest::TakeCommands();
        int32_t lines = 0;
        std::vector<uint32_t> models;
        for (const fltest::RecordedCommand& cmd : commands) {
            lines += cmd.id == uint32_t(QX_RC_LINE3D);
            if (cmd.id == uint32_t(QX_RC_MODEL))
                models.push_back(cmd.As<RC_ModelHead>().model);
        }
        EXPECT_EQ(lines, 2 * 21 + 1) << "the grid's lines and the red upright";
        EXPECT_EQ(models, std::vector<uint32_t>{uint32_t(c.floor)}) << c.value;
    }
}

TEST_F(Lobby3DTest, AMissingStageLeavesTheGridAndTheAvatars)
{
    // The listed packs are the ones held back from the setup: the stage's and that of one avatar
    // model.
    Setup({"data/lobby3d/stage/stage.pac", "data/lobby3d/avatar/0001_bay.pac"});
    EXPECT_EQ(Manager().stage->GetObjectCount(), 0);
    Frame();
    int32_t lines = 0, models = 0;
    for (const fltest::RecordedCommand& c : fltest::TakeCommands()) {
        lines += c.id == uint32_t(QX_RC_LINE3D);
        models += c.id == uint32_t(QX_RC_MODEL);
    }
    EXPECT_EQ(lines, 43);
    // The avatars of the missing model stay unloaded; the others draw.
    int32_t loaded = 0;
    for (int32_t i = 0; i < CLobby3DAvatarManager::kAvatarSlots; ++i) {
        loaded += Avatar(i).IsLoaded() ? 1 : 0;
    }
    // No stage object exists, so every model drawn must come from a loaded avatar, one each.
    EXPECT_EQ(models, loaded);
    // The seeded draws decide how many avatars wanted the missing model, so the count is bounded
    // instead of fixed: some are gone, yet more than 30 remain.
    EXPECT_GT(loaded, 30);
    EXPECT_LT(loaded, CLobby3DAvatarManager::kPlacedAvatars);
}

// ---- the avatars ----

TEST_F(Lobby3DTest, TheSpawnPlacesAvatarsByThreeDrawsEach)
{
    Setup();
    // A second generator with the spawn's seed repeats its draws. Avatar 0 takes none, so the loop
    // starts at 1, and one extra draw anywhere in the spawn would shift all the values after it.
    std::mt19937 reference(kSeed);
    // Dropping the lowest bit leaves 31, so the value fits int32_t and is not negative. The
    // remainder is then 0 to 3999 and a coordinate -2000 to 1999.
    auto draw = [&] { return int32_t(reference() >> 1); };
    EXPECT_FLOAT_EQ(Avatar(0).position[0], 0.0f);
    EXPECT_FLOAT_EQ(Avatar(0).position[2], 0.0f);
    EXPECT_TRUE(Avatar(0).controlled);
    EXPECT_STREQ(Avatar(0).name, kLobby3DAvatarModelNames[0]);
    for (int32_t i = 1; i < CLobby3DAvatarManager::kPlacedAvatars; ++i) {
        // The order model, x, z is part of what is tested. Separate declarators are evaluated from
        // left to right, so the three draws cannot change places.
        const int32_t k = draw() & 3, x = draw() % 4000 - 2000, z = draw() % 4000 - 2000;
        const CLobby3DAvatarObject& a = Avatar(i);
        ASSERT_TRUE(a.IsLoaded()) << i;
        EXPECT_STREQ(a.name, kLobby3DAvatarModelNames[k]) << i;
        EXPECT_EQ(a.female, k >= 2 ? 1 : 0) << i;
        EXPECT_FALSE(a.controlled);
        EXPECT_FLOAT_EQ(a.position[0], float(x)) << i;
        EXPECT_FLOAT_EQ(a.position[2], float(z)) << i;
        EXPECT_EQ(a.overrideSlot, 65);
        EXPECT_EQ(a.overrideTexture, a.textures[0]);
        EXPECT_NE(a.textures[3], 0) << "the model's fourth texture";
    }
    for (int32_t i = CLobby3DAvatarManager::kPlacedAvatars; i < CLobby3DAvatarManager::kAvatarSlots; ++i)
        EXPECT_FALSE(Avatar(i).IsLoaded());
}

TEST_F(Lobby3DTest, AvatarOneStandsWalksOrRunsTowardAvatarZero)
{
    Setup();
    CLobby3DAvatarObject& follower = Avatar(1);
    // Both limits belong to the slower state: 150 still stands and 300 still walks. The step is
    // how much nearer the follower comes in one frame.
    const struct {
        float distance;
        int32_t state;
        float step;
    } cases[] = {{100, CLobby3DAvatarObject::kIdle, 0},  {150, CLobby3DAvatarObject::kIdle, 0},
                 {200, CLobby3DAvatarObject::kWalk, 10}, {300, CLobby3DAvatarObject::kWalk, 10},
                 {301, CLobby3DAvatarObject::kRun, 20},  {2500, CLobby3DAvatarObject::kRun, 20}};
    for (const auto& c : cases) {
        // Along a diagonal from avatar 0, which stands at the origin.
        const float d = c.distance / std::sqrt(2.0f);
        follower.position[0] = d, follower.position[1] = 0, follower.position[2] = -d;
        Frame();
        EXPECT_EQ(follower.motionState, c.state) << c.distance;
        const float left = std::hypot(follower.position[0], follower.position[2]);
        EXPECT_NEAR(c.distance - left, c.step, 1e-2f) << c.distance;
        if (c.step > 0) {
            EXPECT_NEAR(follower.rotation[1], 135.0f, 1e-3f) << "it faces avatar 0 (toward -x, +z)";
        }
    }
}

// ---- the scene ----

TEST_F(Lobby3DTest, TheSceneQueuesItsTwelveFilesAndRefusesTheHundredAndTwentyNinth)
{
    // Created before the scene, so the report made by the refused file can be read back from its
    // log at the end.
    report_test::ReportSandbox reports;
    SCENE_CLobby3D scene;
    scene.Load();
    const auto files = LobbyFiles();
    ASSERT_EQ(scene.GetFileCount(), int32_t(files.size()));
    for (int32_t i = 0; i < scene.GetFileCount(); ++i) {
        EXPECT_EQ(scene.GetFile(i).path, files[size_t(i)].first);
        EXPECT_EQ(scene.GetFile(i).resourceId, files[size_t(i)].second);
    }
    // The same path and id are queued again and again, and each call must add an entry; were
    // duplicates merged, the count would stop growing and the loop would not end.
    while (scene.GetFileCount() < SCENE_CLobby3D::kMaxFiles)
        ASSERT_TRUE(scene.QueueFile("data/x", 3000));
    EXPECT_FALSE(scene.QueueFile("data/y", 3001));
    EXPECT_EQ(scene.GetFileCount(), SCENE_CLobby3D::kMaxFiles);
    EXPECT_NE(reports.Log().find("FileLoadNumOver"), std::string::npos) << reports.Log();
}

} // namespace
