// The screen, sound, effect and picture-object commands run from compiled scripts on a
// recording sound front end and a fake stage.
#include "AdvSrc/AdvLib/script/adv_scriptcmd/adv_scriptcmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "AdvSrc/AdvLib/AdvStage.h"
#include "AdvSrc/AdvLib/object/StoryObjectSupport.h"

namespace {

using advlib::AdvObject;
using advlib::CAdvObjectList;

// Registers itself as the stage for as long as it exists, so only one can be in use at a time.
// Copying is ruled out because a copy's destructor would clear the registration while the first
// stage is still in use.
class FakeStage final : public advlib::AdvStage {
public:
    FakeStage() { advlib::SetAdvStage(this); }
    ~FakeStage() override { advlib::SetAdvStage(nullptr); }
    FakeStage(const FakeStage&) = delete;
    FakeStage& operator=(const FakeStage&) = delete;

    // Effects are kept as whole requests and the other calls as text, in two separate lists, so
    // the order between an effect and another call is not recorded.
    void PlayEffect(const advlib::AdvEffectRequest& r) override { effects.push_back(r); }
    void StopAllEffects() override { calls.push_back("StopAllEffects"); }
    void StopEffectByHandle(const char* handle) override { calls.push_back(std::string("StopEffect ") + handle); }
    void ShowChapterTitle(const char* title, int32_t variant, int32_t frames) override
    {
        calls.push_back("ChapterTitle " + std::string(title) + " " + std::to_string(variant) + " " +
                        std::to_string(frames));
    }
    void ShowStaffroll() override { calls.push_back("ShowStaffroll"); }
    void PlayStaffroll(const char* name, int32_t value) override
    {
        calls.push_back("PlayStaffroll " + std::string(name) + " " + std::to_string(value));
    }
    void EndStaffroll(int32_t value) override { calls.push_back("EndStaffroll " + std::to_string(value)); }

    std::vector<advlib::AdvEffectRequest> effects;
    std::vector<std::string> calls;
};

class ScriptCommandsTest : public advtest::StoryObjectTest {
protected:
    // The sound calls recorded so far, emptied.
    std::vector<std::string> Sound()
    {
        // Swapping with an empty list both returns and clears the calls, so each check sees only
        // what happened since the one before.
        std::vector<std::string> out;
        out.swap(services.calls);
        return out;
    }
    // As a member it is registered before SetUp starts the engine, and it stays registered until
    // after TearDown has destroyed it.
    FakeStage stage;
};

TEST_F(ScriptCommandsTest, FadeoutZeroForwardLastsOneFrameAndColoursAreClamped)
{
    Play("scene EntryMain\nfadeout 0 0 0 0 forward\nfadeout 10 300 -5 128 bg\nwait_key\nend\n");
    engine->Update();
    const advlib::AdvScreenFade& fade = engine->GetScreenFade();
    // At() gives 1 for the first command below the scene line, so the second fade-out is 2 and
    // wait_key 3.
    EXPECT_EQ(At(), 1) << "waiting on the first fade-out";
    EXPECT_EQ(fade.mode, 1);
    EXPECT_EQ(fade.direction, 1);
    // A length of 0 is raised to 1, so even this fade holds the script for a frame.
    EXPECT_EQ(fade.duration, 1);
    engine->Update();
    EXPECT_EQ(At(), 2) << "the next frame goes on";
    EXPECT_EQ(fade.mode, 2);
    EXPECT_EQ(fade.duration, 10);
    // Each component is limited to 0 to 255: 300 becomes FF, -5 becomes 00 and 128 is 80, which
    // packs to FF0080.
    EXPECT_EQ(fade.colour, 0xFF0080);
    // The second fade began in the update just checked. Nine more updates leave the script waiting
    // and the tenth lets it go on.
    for (int32_t frame = 0; frame < 9; ++frame)
        engine->Update();
    EXPECT_EQ(At(), 2);
    engine->Update();
    EXPECT_EQ(At(), 3) << "ten frames after it started";
}

TEST_F(ScriptCommandsTest, FadeinCountsFromItsFramesAndKeepsModeAndColour)
{
    Play("scene EntryMain\nfadeout 1 10 20 30 bg\nfadein 4\nwait_key\nend\n");
    engine->Update();
    // The one-frame fade-out ends here, and the fade-in starts in the same update.
    engine->Update();
    const advlib::AdvScreenFade& fade = engine->GetScreenFade();
    EXPECT_EQ(fade.direction, 0);
    EXPECT_EQ(fade.duration, 4);
    EXPECT_EQ(fade.counter, 3) << "set to 4, stepped once by the object list";
    // A fade-in gives neither a mode nor a colour, so bg's mode 2 and 10, 20, 30, packed as
    // 0A141E, carry over from the fade-out.
    EXPECT_EQ(fade.mode, 2);
    EXPECT_EQ(fade.colour, 0x0A141E);
}

TEST_F(ScriptCommandsTest, StopBgmFadesThenStopsThirtyFramesOnAndAStopSeBetweenLeavesIt)
{
    Play("scene EntryMain\nbgm town 20\nstop_bgm 30\nwait 5\nstop_se\nwait_key\nend\n");
    engine->Update();
    // Neither music command waits, so one frame holds them all: the track starts at 100, drops to
    // 0 at once, begins its 20-frame rise, and is then sent back to 0 over 30 frames.
    EXPECT_EQ(Sound(), (std::vector<std::string>{"PlayBgmByName town 100", "FadeBgmVolume 0 0", "FadeBgmVolume 100 20",
                                                 "FadeBgmVolume 0 30"}));
    // The name stays in the suspend block while the music fades and is cleared only with the real
    // stop.
    EXPECT_STREQ(engine->GetSuspendBlock().bgmName, "town");
    int32_t stoppedAt = 0;
    // The commands ran in frame 1, so a stop thirty frames later falls in frame 31. Going on to 40
    // lets a late stop show up as a wrong number.
    for (int32_t frame = 2; frame <= 40 && stoppedAt == 0; ++frame) {
        engine->Update();
        for (const std::string& call : Sound()) {
            // Besides the stop itself, only stop_se's StopSound calls may appear. The wait of 5
            // places them in the middle of the countdown, where they must not cancel or hasten it.
            if (call == "StopBgm")
                stoppedAt = frame;
            else
                EXPECT_TRUE(call.rfind("StopSound 4 ", 0) == 0) << call;
        }
    }
    EXPECT_EQ(stoppedAt, 31) << "thirty frames after the command's";
    EXPECT_STREQ(engine->GetSuspendBlock().bgmName, "");

    // With 0 frames nothing fades: the music starts without volume calls, and stop_bgm stops it in
    // the command's own frame.
    Play("scene EntryMain\nbgm town 0\nset_volume_bgm 40 10\nstop_bgm 0\nset_volume_se 70 5\nwait_key\nend\n");
    Sound();
    engine->Update();
    EXPECT_EQ(Sound(), (std::vector<std::string>{"PlayBgmByName town 100", "FadeBgmVolume 40 10", "StopBgm",
                                                 "FadeSeVolume 70 5"}));
    // Stopping the music does not reset the volume set earlier; both volumes stay in the suspend
    // block.
    EXPECT_EQ(engine->GetSuspendBlock().bgmVolume, 40);
    EXPECT_EQ(engine->GetSuspendBlock().seVolume, 70);
}

TEST_F(ScriptCommandsTest, SoundEffectsFallBackToTheSpareChannelAndEightLoopsAreRemembered)
{
    std::string source = "scene EntryMain\nse bell once\n";
    for (int32_t i = 1; i <= 9; ++i)
        source += "se loop" + std::to_string(i) + " loop\n";
    Play(source + "wait_key\nend\n");
    // With channel 2 refusing, every sound needs a second try on channel 11, so each se command
    // gives two calls.
    services.refusedChannels = {2};
    Sound();
    engine->Update();
    const std::vector<std::string> calls = Sound();
    ASSERT_GE(calls.size(), 4u);
    // The last number is 0 for a sound played once and 4 for a loop.
    EXPECT_EQ(calls[0], "PlaySound 4 2 bell 0");
    EXPECT_EQ(calls[1], "PlaySound 4 11 bell 0");
    EXPECT_EQ(calls[2], "PlaySound 4 2 loop1 4");
    const advlib::AdvSuspendBlock& state = engine->GetSuspendBlock();
    // The single bell takes no entry, so the eight places go to loop1 to loop8. The ninth loop is
    // dropped from the record and does not overwrite an older one, yet it still reaches the spare
    // channel.
    EXPECT_EQ(state.seCount, 8);
    EXPECT_STREQ(state.seNames[7], "loop8");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlaySound 4 11 loop9 4"), 1) << "played, not remembered";

    Play("scene EntryMain\nse hum loop\nstop_se\nwait_key\nend\n");
    services.refusedChannels.clear();
    Sound();
    engine->Update();
    // stop_se stops both channels although hum only used the first, because a sound may have gone
    // to either.
    EXPECT_EQ(Sound(), (std::vector<std::string>{"PlaySound 4 2 hum 4", "StopSound 4 2", "StopSound 4 11"}));
    EXPECT_EQ(engine->GetSuspendBlock().seCount, 0);
}

TEST_F(ScriptCommandsTest, TwoCgsCrossFadeTheFirstUnderTheSecond)
{
    Play("scene EntryMain\ncg one 0\nwait 3\ncg two 30\nwait_key\nend\n");
    const int32_t one = Image("one", 64, 36);
    const int32_t two = Image("two", 64, 36);
    std::vector<RC_ScreenSprite> sprites = advtest::Sprites(EngineFrame());
    ASSERT_EQ(sprites.size(), 1u) << "frames 0 shows the picture at once";
    EXPECT_EQ(int32_t(sprites[0].head.texture), one);
    const AdvObject& cg = list->GetFixed(CAdvObjectList::kFixedCg);
    EXPECT_EQ(cg.kind, advlib::kObjectCg);
    EXPECT_EQ(cg.base[advlib::kParamPosX].value, 640.0f);
    // The first cg ran in frame 1 and waits 3 frames. These two are frames 2 and 3, so the second
    // cg command runs in frame 4.
    EngineFrame();
    EngineFrame();
    // The command's frame: slot B counted 30 to 29 and drawn under the new picture.
    sprites = advtest::Sprites(EngineFrame());
    EXPECT_EQ(cg.slotB.shown, 29);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(int32_t(sprites[0].head.texture), one);
    EXPECT_EQ(int32_t(sprites[1].head.texture), two);
    EXPECT_EQ(sprites[0].head.colour0, sprites[1].head.colour0) << "both with the object's colour";
    // Starts at 1 for the frame already checked. Slot B counts from 29 there down to 1, which
    // gives 29 frames with both pictures, and forty more frames are enough to see the fade end.
    int32_t bothDrawn = 1;
    for (int32_t frame = 0; frame < 40; ++frame)
        if (advtest::Sprites(EngineFrame()).size() == 2)
            ++bothDrawn;
    EXPECT_EQ(bothDrawn, 29) << "that frame and the next 28";
    // The cross-fade works through the slots' own counters and leaves the object's colour alpha at
    // 1.
    EXPECT_EQ(cg.colorA, 1.0f);

    // Deleted, the cg is reset in place; shown again it starts with fresh parameters.
    // (A new play makes a new object list: the cg is looked up again.)
    Play("scene EntryMain\ncg one 0\nparam cg posx 100 0\ndelete cg 0\ncg two 10\nwait_key\nend\n");
    engine->Update();
    const AdvObject& again = list->GetFixed(CAdvObjectList::kFixedCg);
    EXPECT_EQ(again.alive, 1);
    // The param command had moved the cg to 100. The delete drops that, and the next cg command
    // sets 640, half the screen width, again.
    EXPECT_EQ(again.base[advlib::kParamPosX].value, 640.0f);
    EXPECT_EQ(again.slotB.shown, 0) << "nothing to fade out after the delete";
}

TEST_F(ScriptCommandsTest, Sprite2dMakesOrFindsItsObjectAndNeverPoolsAReservedName)
{
    // With "dummy" as its name the object takes the name of its picture, here face. The third
    // command finds the existing hero and changes only its picture, so four commands' worth of
    // names still give two pooled objects.
    Play("scene EntryMain\nsprite2d face dummy\nsprite2d face hero\nsprite2d other hero\n"
         "sprite2d wall bg\nsprite2d pic cg\nsprite2d eye camera\nwait_key\nend\n");
    engine->Update();
    EXPECT_EQ(list->GetActiveCount(), 2);
    AdvObject* face = list->FindObject("face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->kind, advlib::kObjectSprite2D);
    EXPECT_STREQ(list->FindObject("hero")->slotA.image, "other");
    for (const auto& [name, image] : {std::pair{"bg", "wall"}, {"cg", "pic"}, {"camera", "eye"}}) {
        SCOPED_TRACE(name);
        const AdvObject* fixed = list->FindFixedObject(name);
        EXPECT_STREQ(fixed->slotA.image, image);
        // The picture goes into the fixed object's slot A, but the command does not make the
        // object alive.
        EXPECT_EQ(fixed->alive, 0);
        EXPECT_EQ(fixed->slotA.shown, 1);
    }
}

TEST_F(ScriptCommandsTest, ObjectSettersLayerFlagsBlendReverseAndOffset)
{
    Play("scene EntryMain\nsprite2d face hero\nlayer hero 5\nobjflag hero force3d true\nobjflag hero wrap true\n"
         "objflag hero wrap false\nobjflag hero sparkle true\nset_blend_mode hero add\nset_blend_mode hero glow\n"
         "reverse hero 1\noffset hero posx wave 10 -1 20 0 sin dummy\nparam nobody posx 5 0\nwait_key\nend\n");
    engine->Update();
    AdvObject* hero = list->FindObject("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->layerNumber, 2) << "layer 5 is limited to 2";
    // The comparison is exact: wrap was set and cleared again, and the unknown flag "sparkle" must
    // leave no bit behind.
    EXPECT_EQ(hero->flags, uint32_t(advlib::kObjectForce3D | advlib::kObjectReverse));
    EXPECT_EQ(hero->blendMode, 2) << "an unknown mode keeps the blend";
    EXPECT_EQ(hero->slotA.mirror, 1);
    // The -1 in the offset command stands for no end and is stored as the largest int32_t.
    EXPECT_EQ(hero->effect[advlib::kParamPosX].duration, INT32_MAX) << "endless";
    // An endless offset counts as a running parameter, so a param_wait on posx would not come to
    // an end by itself.
    EXPECT_EQ(hero->IsParamUpdate("posx"), 1);
    EXPECT_EQ(hero->effect[advlib::kParamPosX].type, advlib::AdvParamChannel::kTypeEaseOut);

    Play("scene EntryMain\nsprite2d face hero\nlayer hero -1\nwait_key\nend\n");
    engine->Update();
    // Only the upper end was cut above; -1 is kept as a layer of its own.
    EXPECT_EQ(list->FindObject("hero")->layerNumber, -1);

    const struct {
        const char* shape;
        const char* option;
        // For sin and cos, no_reset adds 4 to the type: 1 becomes 5 and 0 becomes 4. A square is
        // type 2 even with no_reset, and an unknown shape is treated as sin.
        int32_t type;
    } shapes[] = {{"sin", "dummy", 1}, {"sin", "no_reset", 5}, {"cos", "dummy", 0},
                  {"cos", "no_reset", 4}, {"square", "no_reset", 2}, {"zigzag", "dummy", 1}};
    for (const auto& c : shapes) {
        SCOPED_TRACE(std::string(c.shape) + " " + c.option);
        Play(std::string("scene EntryMain\nsprite2d face hero\noffset hero posy wave 10 8 20 0 ") + c.shape + " " +
             c.option + "\nwait_key\nend\n");
        engine->Update();
        EXPECT_EQ(list->FindObject("hero")->effect[advlib::kParamPosY].type, c.type);
    }
}

TEST_F(ScriptCommandsTest, ParamWaitHoldsTheScriptUntilTheParameterStops)
{
    Play("scene EntryMain\nsprite2d face hero\nparam hero posx 100 3\nparam_wait hero posx\nparam_wait hero dummy\n"
         "param_wait nobody posx\nwait_key\nend\n");
    engine->Update();
    ASSERT_EQ(At(), 3);
    int32_t frames = 1;
    // The limit of 10 makes a wait that never ends fail the count below instead of hanging the
    // test run.
    while (At() == 3 && frames < 10) {
        engine->Update();
        ++frames;
    }
    // The tween lands in the list's fourth update; the wait sees it stopped in the fifth.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(At(), 6) << "the run ended: both waits and the missing object pass in the same frame";
    // The parameter ends exactly on its target, and the object's position has taken that value by
    // the time the script goes on.
    EXPECT_EQ(list->FindObject("hero")->position.x, 100.0f);
}

TEST_F(ScriptCommandsTest, DeleteWithFramesFadesOutAndFreesTheObject)
{
    Play("scene EntryMain\nsprite2d face hero\nwait 2\ndelete hero 30\nwait_key\nend\n");
    Image("face", 16, 16);
    // These two frames use up the wait, so the delete runs in the first of the forty below. That
    // frame's list update already takes the lifetime from 30 to 29, which leaves 29 drawn frames.
    EngineFrame();
    EngineFrame();
    int32_t drawn = 0;
    for (int32_t frame = 0; frame < 40; ++frame)
        drawn += int32_t(advtest::Sprites(EngineFrame()).size());
    EXPECT_EQ(drawn, 29);
    EXPECT_EQ(list->FindObject("hero"), nullptr);
}

TEST_F(ScriptCommandsTest, FilterBloomChapterTitleStaffRollAndEffects)
{
    Play("scene EntryMain\nfilter sepia 30\nset_bloom 0.5 0.25\nset_bloom 0.7 0.0\n"
         "show_chaptertitle Story_Title TeamC\nshow_chaptertitle Story_Title teamcx\nshow_chaptertitle Story_Title TEAMA\n"
         "show_staffroll\nplay_staffroll roll_a 2 dummy\nend_staffroll 1\n"
         "effect spark 1.0 2.0 3.0 dummy\neffect dust 0.0 1.0 0.0 hero\nloopeffect rain sky 0.0 0.0 0.0 dummy\n"
         "delete_effect sky\nclear_effect\nwait_key\nend\n");
    engine->Update();
    EXPECT_EQ(engine->GetScreenEffect()->GetFilter(), advlib::CAdvScreenEffect::kFilterSepia);
    // The filter is stepped in the same update as its command, so 29 of the 30 frames are left.
    EXPECT_EQ(engine->GetScreenEffect()->GetRemaining(), 29);
    // The second set_bloom finds the object made by the first and replaces both values, 0.0
    // included.
    EXPECT_FLOAT_EQ(engine->bloomParams[0], 0.7f);
    EXPECT_FLOAT_EQ(engine->bloomParams[1], 0.0f);
    EXPECT_EQ(engine->bloomStrength, 1.0f);
    EXPECT_EQ(list->GetActiveCount(), 1) << "one bloom object";
    const AdvObject* bloom = list->FindObject("bloom");
    ASSERT_NE(bloom, nullptr);
    EXPECT_EQ(bloom->kind, advlib::kObjectPostEffect);
    EXPECT_EQ(bloom->subType, advlib::kPostEffectBloom);
    EXPECT_EQ(bloom->blendMode, 1);
    // The team name is compared as a whole and without regard to case: TeamC gives 3 and TEAMA
    // gives 1, while teamcx matches nothing and gives 0. The title time is 300 frames in each
    // case.
    const std::vector<std::string> calls = {
        "ChapterTitle Story_Title 3 300", "ChapterTitle Story_Title 0 300", "ChapterTitle Story_Title 1 300",
        "ShowStaffroll", "PlayStaffroll roll_a 2", "EndStaffroll 1", "StopEffect sky", "StopAllEffects"};
    EXPECT_EQ(stage.calls, calls);
    ASSERT_EQ(stage.effects.size(), 3u);
    EXPECT_STREQ(stage.effects[0].name, "spark");
    // "dummy" means nothing to follow and arrives as an empty name. The second effect passes on
    // "hero" although no such object exists, so the command does not check the name.
    EXPECT_STREQ(stage.effects[0].follow, "");
    EXPECT_EQ(stage.effects[0].position[2], 3.0f);
    EXPECT_STREQ(stage.effects[1].follow, "hero");
    EXPECT_FALSE(stage.effects[1].repeat);
    EXPECT_TRUE(stage.effects[2].repeat);
    // loopeffect takes a handle before its position, and that is the name delete_effect uses to
    // stop it.
    EXPECT_STREQ(stage.effects[2].handle, "sky");

    // The second delete_bloom finds no object and must not hold up the script. The unknown filter
    // name after it sets no filter.
    Play("scene EntryMain\nset_bloom 0.5 0.25\ndelete_bloom\ndelete_bloom\nfilter sparkle 10\nwait_key\nend\n");
    engine->Update();
    EXPECT_EQ(list->FindObject("bloom"), nullptr);
    EXPECT_EQ(engine->GetScreenEffect()->GetFilter(), advlib::CAdvScreenEffect::kFilterNone);
}

}  // namespace
