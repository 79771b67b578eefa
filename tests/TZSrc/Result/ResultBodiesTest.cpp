// The two result bodies' class commands, the live line's text requests at an object and
// the report panel's digits and entry animation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Result/InterimResult_CBase.h"
#include "TZSrc/Result/ReportPanel.h"
#include "TZSrc/Result/ResultLiveDisplay.h"
#include "TZSrc/Result/ResultSceneReference.h"
#include "TZSrc/Result/VantoResult_CBase.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"
#include "support/ResultStateGuard.h"

namespace {

using Obj = GAME_CETCObjParam;

// A commentator whose line plays without sound: voices last 10 frames, every subtitle 12
// letters.
class QuietLive : public game_LiveManagerRemake {
protected:
    // A fixed length replaces real playback, so the line's timing does not depend on a sound file.
    int32_t PlayVoice(const char*) override { return 10; }
    void StopVoice() override {}
    int32_t MeasureSubtitle(int32_t, const int32_t*, const bool*) const override { return 12; }
};

// The text is copied into a string during the callback, because the stored request keeps only the
// pointer it was given.
std::vector<std::pair<std::string, ObjectTextRequest>> g_texts;
std::vector<std::string> g_arguments;
void RecordText(const Obj&, const ObjectTextRequest& request)
{
    g_texts.emplace_back(request.text ? request.text : "", request);
    // A null argument is stored as "(null)" to keep it apart from an empty one. The list grows
    // over all requests and is emptied only in SetUp.
    for (const char* a : request.arguments)
        g_arguments.push_back(a ? a : "(null)");
}

// A cue is requested by ID, but the text key is made from the UID: ID 8000 draws "LIVE_300".
constexpr const char* kLines = R"([
{"ID": 20, "Ins": "", "Pri": 1, "UID": 41, "RPOnly": "", "Prop": 1, "Conv_s0": 0, "Conv_s1": 0, "Conv_s2": 0, "Conv_s3": 0, "Ord_s0": 0, "Ord_s1": 0, "Ord_s2": 0, "Ord_s3": 0, "Ord_nm": 1, "Ord_l": 0, "Ord_c": 0, "Ord_r": 0, "Face": "None", "TagData": 0, "sp": ""},
{"ID": 8000, "Ins": "", "Pri": 1, "UID": 300, "RPOnly": "", "Prop": 1, "Conv_s0": 0, "Conv_s1": 0, "Conv_s2": 0, "Conv_s3": 0, "Ord_s0": 0, "Ord_s1": 0, "Ord_s2": 0, "Ord_s3": 0, "Ord_nm": 1, "Ord_l": 0, "Ord_c": 0, "Ord_r": 0, "Face": "Smile", "TagData": 0, "sp": ""}
])";

class ResultBodiesTest : public ::testing::Test {
protected:
    // The texture registry, saved language, recorder and scene references are shared by the whole
    // process, so each test starts by clearing or saving what it will change, and TearDown puts it
    // back.
    void SetUp() override
    {
        GAME_CETCManager::GetInstance().Clear();
        language_ = CSaveDataManager::GetInstance()->GetLanguage();
        g_texts.clear();
        g_arguments.clear();
        SetObjectTextRecorder(&RecordText);
    }
    // This runs after the test body has ended, when the live managers declared there are already
    // destroyed. Both scene references must therefore drop their pointers before another test
    // draws.
    void TearDown() override
    {
        SetObjectTextRecorder(nullptr);
        ResultSceneReference::GetInstance().Clear();
        InterimSceneReference::GetInstance().live = nullptr;
        SetLanguage(language_);
        GAME_CETCManager::GetInstance().Clear();
    }
    // Writes the language word of the system data directly; the draw callbacks are expected to
    // follow it at the next draw.
    static void SetLanguage(int32_t language) { SetRecordWord(*GetSystemData(), SaveOption::kLanguage, language); }
    // Runs one command as the script would: the body works on whatever object "current" points to,
    // so it is set only for the call. A caller may pass fewer operands than seven.
    static int32_t Run(GAME_CETCObjectBase& body, Obj& o, int32_t opcode, std::vector<int32_t> operands = {})
    {
        // ExecCommand receives a bare pointer without a length, so the missing operands are filled
        // with zeros.
        operands.resize(7, 0);
        body.current = &o;
        const int32_t answer = body.ExecCommand(opcode, operands.data());
        body.current = nullptr;
        return answer;
    }
    static void Draw(GAME_CETCObjectBase& body, Obj& o)
    {
        body.current = &o;
        body.DrawObject();
        body.current = nullptr;
    }
    int32_t language_ = 0;
};

TEST_F(ResultBodiesTest, FontCommandsAreFixedNumbersAndTheInterimIgnores10294)
{
    Obj a, b;
    EXPECT_EQ(Run(GetVantoResultBody(), a, 293), 1);
    EXPECT_EQ(a.renderLayer, 141);
    EXPECT_EQ(Run(GetVantoResultBody(), a, 10294, {7, 7, 7}), 1);
    EXPECT_EQ(a.renderLayer, 142) << "operands are not fonts";
    EXPECT_EQ(Run(GetInterimResultBody(), b, 293), 1);
    // The interim body answers 1, as for a handled command, yet the layer stays at the 141 that
    // 293 has just set. Running 293 first is what makes a wrong change visible.
    EXPECT_EQ(Run(GetInterimResultBody(), b, 10294), 1);
    EXPECT_EQ(b.renderLayer, 141);
}

TEST_F(ResultBodiesTest, OpcodesOutsideTheTableAreRefusedAnd10295DoesNothing)
{
    for (GAME_CETCObjectBase* body : {static_cast<GAME_CETCObjectBase*>(&GetVantoResultBody()),
                                      static_cast<GAME_CETCObjectBase*>(&GetInterimResultBody())}) {
        Obj o, fresh;
        // 10293 and 10299 lie directly on either side of the class commands 10294 to 10298; 294
        // follows the font command 293. An answer of 0 means the body did not take the command.
        for (int32_t opcode : {294, 1000, 10293, 10299, 20000})
            EXPECT_EQ(Run(*body, o, opcode), 0) << opcode;
        EXPECT_EQ(Run(*body, o, 10295, {1, 2, 3}), 1);
        // An untouched object serves as the reference, so the check needs no knowledge of the
        // default values.
        EXPECT_EQ(std::memcmp(o.loopCounters, fresh.loopCounters, sizeof o.loopCounters), 0);
        EXPECT_EQ(o.renderLayer, fresh.renderLayer);
        EXPECT_EQ(Run(*body, o, 61, {5, 6, 0}), 1) << "a common command";
    }
}

TEST_F(ResultBodiesTest, LoopCounterIsSetOnlyWhenWorkWordTwoIsOne)
{
    // The counter starts at 9, so a refused write is told apart from a written 42. Operand 0 picks
    // the counter and operand 1 is the value.
    for (int32_t word : {0, 1, 2}) {
        Obj o;
        o.paramWords[2] = word;
        o.loopCounters[3] = 9;
        Run(GetVantoResultBody(), o, 10296, {3, 42});
        EXPECT_EQ(o.loopCounters[3], word == 1 ? 42 : 9) << "work word 2 = " << word;
        Run(GetVantoResultBody(), o, 10296, {8, 42});   // no such counter: nothing
    }
}

TEST_F(ResultBodiesTest, LiveFaceTakesTheManagersPortraitOfTheMoment)
{
    // The registered handle 77 is what the command must find under the manager's portrait name;
    // the object starts with 5 to show the change.
    GAME_CETCManager::GetInstance().RegistTexture("Live0_Woman.hip", 77, 0, -1, 0);
    QuietLive live;
    live.Init();
    ResultSceneReference::GetInstance().live = &live;
    InterimSceneReference::GetInstance().live = &live;
    Obj o;
    o.textures[0].handle = 5;
    Run(GetInterimResultBody(), o, 10297);
    EXPECT_STREQ(live.GetPortraitName(), "Live0_Woman.hip");
    EXPECT_EQ(o.textures[0].handle, 77);
    // Only the final result's reference is emptied. The interim one still points to a manager with
    // a portrait, so a final body that read the wrong reference would set 77 again.
    ResultSceneReference::GetInstance().live = nullptr;
    o.textures[0].handle = 5;
    Run(GetVantoResultBody(), o, 10297);
    EXPECT_EQ(o.textures[0].handle, 5) << "no manager: the image stays";
}

TEST_F(ResultBodiesTest, LiveTextCallbacksDrawTheirOwnManagersLineByLanguage)
{
    // Two managers with the same lines, of which only the interim one will speak, show that each
    // callback reads its own scene reference.
    QuietLive final, interim;
    for (QuietLive* live : {&final, &interim}) {
        live->Init();
        live->SetMode(1);
        live->SetLiveData(kLines, std::strlen(kLines));
    }
    ResultSceneReference::GetInstance().live = &final;
    InterimSceneReference::GetInstance().live = &interim;
    Obj a, b;
    // Command 10298 only installs the callback; text is requested when the object is drawn.
    Run(GetVantoResultBody(), a, 10298);
    Run(GetInterimResultBody(), b, 10298);
    EXPECT_EQ(a.drawCallback, &DrawResultLiveText);
    EXPECT_EQ(b.drawCallback, &DrawInterimLiveText);
    Draw(GetVantoResultBody(), a);
    EXPECT_TRUE(g_texts.empty()) << "no line plays";

    // RequestCue is followed by Update before the manager is expected to be busy. Without a
    // playing line, the size checks below would fail for the wrong reason.
    interim.RequestCue(8000, -1, 120, 0);
    interim.Update();
    ASSERT_TRUE(interim.IsBusy());
    b.position[0] = 300.0f;
    b.position[1] = 900.0f;
    // Half of the colour's alpha is 127.5, cut to 127, which gives the 0x7F in front of both the
    // text colour and the black outline.
    b.alpha = 0.5f;
    b.color = 0xFF112233u;
    struct Case {
        int32_t language;
        float y;
    };
    // The height is the object's 900 plus the language's offset, for example 900 - 13 = 887 for
    // language 3. The callbacks are not installed again between cases, so the language must be
    // read at each draw.
    for (const Case& c : {Case{3, 887.0f}, Case{1, 910.0f}, Case{0, 894.0f}, Case{4, 901.0f}, Case{9, 900.0f}}) {
        SetLanguage(c.language);
        g_texts.clear();
        Draw(GetVantoResultBody(), a);
        EXPECT_TRUE(g_texts.empty()) << "the final result's manager is silent";
        Draw(GetInterimResultBody(), b);
        ASSERT_EQ(g_texts.size(), 1u) << c.language;
        const ObjectTextRequest& r = g_texts[0].second;
        EXPECT_EQ(g_texts[0].first, "LIVE_300");
        EXPECT_FLOAT_EQ(r.x, 300.0f);
        EXPECT_FLOAT_EQ(r.y, c.y) << "language " << c.language;
        EXPECT_EQ(r.colour, 0x7F112233u);
        EXPECT_EQ(r.outlineColour, 0x7F000000u);
        EXPECT_EQ(r.alignH, 0);
        EXPECT_EQ(r.alignV, 1);
        EXPECT_EQ(r.option, 1);
        EXPECT_EQ(r.width, 1000);
        EXPECT_FLOAT_EQ(r.shown, float(interim.GetTextShown()));
    }
}

TEST_F(ResultBodiesTest, LiveLineArgumentsAreEmptyWhereSilencedAndNothingDrawsBeforeTheFirstLetter)
{
    struct Recording : QuietLive {
        void Play(const LiveLineSlot& slot)
        {
            RequestCue(8000, -1, 120, 0);
            Update();
            const_cast<LiveLineSlot&>(GetCurrent()).word[0] = slot.word[0];
            const_cast<LiveLineSlot&>(GetCurrent()).word[2] = slot.word[2];
            const_cast<LiveLineSlot&>(GetCurrent()).silent[1] = 1;
            const_cast<LiveLineSlot&>(GetCurrent()).silent[3] = 1;
        }
    } live;
    live.Init();
    live.SetMode(1);
    live.SetLiveData(kLines, std::strlen(kLines));
    InterimSceneReference::GetInstance().live = &live;
    LiveLineSlot words;
    words.word[0] = 41;
    words.word[2] = 7;
    live.Play(words);
    Obj o;
    Run(GetInterimResultBody(), o, 10298);
    Draw(GetInterimResultBody(), o);
    ASSERT_EQ(g_texts.size(), 1u);
    // Arguments 1 and 3 are empty because their silent flags are set. Numbers are padded to three
    // digits, and 7 gives "LIVE_007" although no line in kLines has that UID. The fifth argument
    // is null.
    EXPECT_EQ(g_arguments, (std::vector<std::string>{"LIVE_041", "", "LIVE_007", "", "(null)"}));
    // After Stop the callback is still installed on the object but must request nothing.
    live.Stop();
    g_texts.clear();
    Draw(GetInterimResultBody(), o);
    EXPECT_TRUE(g_texts.empty());
}

TEST_F(ResultBodiesTest, LiveLineOffsetsByLanguage)
{
    // The index is the language number. These are the offsets behind the heights in the callback
    // test; language 9 and a negative number give 0.
    const float expected[] = {-6, 10, -7, -13, 1, 10, 10, 10, 10, 0};
    for (int32_t language = 0; language < 10; ++language)
        EXPECT_FLOAT_EQ(GetLiveLineOffsetY(language), expected[language]) << language;
    EXPECT_FLOAT_EQ(GetLiveLineOffsetY(-1), 0.0f);
}

TEST_F(ResultBodiesTest, HeaderWorkMakesTwoIdsAndItsTitleAndDeletingTwiceIsHarmless)
{
    VantoResultWork& work = GetVantoResultWork();
    work.CreateHeaderObjects();
    // Two ids are kept even though both are 0, so the list's size tells that creation ran, not
    // that objects exist.
    EXPECT_EQ(work.GetObjectIds(), (std::vector<int32_t>{0, 0})) << "the script has no such entries";
    ASSERT_NE(work.GetTitleHeader(), nullptr);
    EXPECT_EQ(work.UpdateHeader(), 0);
    work.DeleteHeaderObjects();
    EXPECT_TRUE(work.GetObjectIds().empty());
    EXPECT_EQ(work.GetTitleHeader(), nullptr);
    // The second call meets an empty id list and no title, and must leave them so.
    work.DeleteHeaderObjects();
    EXPECT_STREQ(ResultHeaderObjectNames[0], "Header");
    EXPECT_STREQ(ResultHeaderObjectNames[1], "VANTO_MainGameLive");
}

// ---- Report panel ------------------------------------------------------------------------

TEST(ReportPanel, DigitImagesSuppressLeadingZeros)
{
    ResultStateGuard guard;
    struct Case {
        int32_t points;
        std::vector<std::string> digits;   // units first
    };
    // The fourth image takes everything from the thousands up without splitting it: 12345 / 1000 =
    // 12 selects "S12". Zeros inside a number are shown, as in 205 and 1000, while 0 points show
    // no digit at all, not even in the units.
    const Case cases[] = {
        {205, {"Report_TeamPoints_S05.hip", "Report_TeamPoints_S00.hip", "Report_TeamPoints_S02.hip", ""}},
        {0, {"", "", "", ""}},
        {7, {"Report_TeamPoints_S07.hip", "", "", ""}},
        {1000, {"Report_TeamPoints_S00.hip", "Report_TeamPoints_S00.hip", "Report_TeamPoints_S00.hip",
                "Report_TeamPoints_S01.hip"}},
        {12345, {"Report_TeamPoints_S05.hip", "Report_TeamPoints_S04.hip", "Report_TeamPoints_S03.hip",
                 "Report_TeamPoints_S12.hip"}},
    };
    for (const Case& c : cases) {
        auto panel = ReportPanel::Create();
        panel->Set(1, 0, 2, c.points, 0);
        std::vector<std::string> digits;
        for (const auto& d : panel->GetRecord().digitImages)
            digits.emplace_back(d);
        EXPECT_EQ(digits, c.digits) << c.points;
    }
}

TEST(ReportPanel, SetTakesNameIconAndLengthAndTicksOnlyWhileVisible)
{
    ResultStateGuard guard;
    // Eight bytes are three UTF-16 letters and the terminator, two bytes each.
    std::memcpy(GetGameState()->ownNames[2], u"Rin", 8);
    GetGameState()->GetTeamMember(2, 0)->chara = 0;
    auto panel = ReportPanel::Create();
    panel->Set(2, 1, 0, 300, 1);
    const ReportPanel::Record& r = panel->GetRecord();
    EXPECT_EQ(std::u16string(r.name), u"Rin");
    EXPECT_EQ(r.length, ReportPanel::kPopFrames);
    EXPECT_EQ(std::string(r.characterIcon).rfind("cmn_icon_a_", 0), 0u);
    // A hidden panel's counter stands still as well: the first visible tick below must return 1,
    // not 2.
    EXPECT_EQ(panel->Tick(), 0) << "hidden";
    panel->SetVisible(1);
    for (int32_t i = 1; i <= 20; ++i)
        EXPECT_EQ(panel->Tick(), std::min(i, ReportPanel::kPopFrames));
    // The last operand chooses the animation, 1 for the pop and 0 for the slide. A new Set also
    // restarts the counter, although the panel is still visible.
    panel->Set(2, 1, 0, 300, 0);
    EXPECT_EQ(panel->GetRecord().length, ReportPanel::kSlideFrames);
    EXPECT_EQ(panel->GetRecord().counter, 0);
}

TEST(ReportPanel, SlideAndPopFrames)
{
    ResultStateGuard guard;
    auto slide = ReportPanel::Create();
    slide->Set(0, 0, 0, 100, 0);
    slide->SetVisible(1);
    // Before the first tick the panel stands 1280 to the right of its target and is fully
    // transparent; 15 ticks bring it to 40 with full alpha.
    ReportPanel::Entry e = slide->GetEntry(40.0f);
    EXPECT_FLOAT_EQ(e.x, 40.0f + 1280.0f);
    EXPECT_EQ(e.alpha, 0);
    for (int32_t i = 0; i < 15; ++i)
        slide->Tick();
    e = slide->GetEntry(40.0f);
    EXPECT_FLOAT_EQ(e.x, 40.0f);
    EXPECT_EQ(e.alpha, 255);
    EXPECT_FLOAT_EQ(e.scale, 1.0f);

    auto pop = ReportPanel::Create();
    pop->Set(0, 0, 0, 100, 1);
    pop->SetVisible(1);
    // By counter value: up 0.1 a frame from 0.8 to 1.2 at 4, held for one frame, then down 0.05 a
    // frame until 1.0 at 9, where it stays. Each entry is read before the tick, so index and
    // counter agree.
    const float scales[] = {0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int32_t c = 0; c <= 12; ++c) {
        e = pop->GetEntry(40.0f);
        EXPECT_NEAR(e.scale, scales[c], 1e-5) << c;
        EXPECT_EQ(e.alpha, 255);
        EXPECT_FLOAT_EQ(e.x, 40.0f);
        pop->Tick();
    }
}

TEST(ReportPanel, DigitColoursByPlayerAndWhiteOutside)
{
    EXPECT_EQ(ReportPanel::GetDigitRgb(0), 0x205700u);
    EXPECT_EQ(ReportPanel::GetDigitRgb(3), 0x67001Eu);
    // Only players 0 to 3 have a colour; both neighbours of that range must fall back to white
    // instead of reading past the table.
    EXPECT_EQ(ReportPanel::GetDigitRgb(4), 0xFFFFFFu);
    EXPECT_EQ(ReportPanel::GetDigitRgb(-1), 0xFFFFFFu);
}

} // namespace
