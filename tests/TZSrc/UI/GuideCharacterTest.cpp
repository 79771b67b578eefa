// The guide character: how long the face talks (typing and voice), which voice a text
// plays, its face and placeholder, its data from the two file buffers with broken or
// missing data reported and the previous data kept, and the voice manager on sound slot 21.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MenuFrameTestSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/UI/game_GuideCharacter.h"
#include "TZSrc/UI/game_UIAnimationManager.h"

namespace {

using namespace Scene::Common::UI;

// What the guide character asked of its voice manager.
struct VoiceLog {
    // Holds each cue asked for, including cues the bank lacks, so an entry here does not mean that
    // a sound played.
    std::vector<std::string> played;
    std::vector<uint32_t> banks;   // entry count of each package handed over
    int32_t stops = 0;
    std::map<std::string, int32_t> lengths;   // frames of the cues that exist
};

// The tests hand this object to the guide as a raw pointer and keep only the shared log. Several
// managers can therefore write to one log, and it stays readable whatever becomes of the manager.
class RecordingVoices final : public game_GuideCharacter::IVoiceManager {
public:
    explicit RecordingVoices(std::shared_ptr<VoiceLog> log) : m_log(std::move(log)) {}
    bool LoadVoiceBank(const QX_CPackage* package) override
    {
        // A refused null package leaves no entry in banks, so an empty list means that no package
        // was accepted.
        if (!package)
            return false;
        m_log->banks.push_back(package->GetFileNum());
        return true;
    }
    bool PlayVoice(const char* name, int32_t* frames) override
    {
        // Recorded before the lookup, so a request for an unknown cue can still be checked, as
        // with voice_lower.wav.
        m_log->played.push_back(name);
        // The frame count is written on both paths: an unknown cue gives 0 and false, never a
        // value left over from the caller.
        const auto found = m_log->lengths.find(name);
        *frames = found == m_log->lengths.end() ? 0 : found->second;
        return found != m_log->lengths.end();
    }
    void StopVoice() override { ++m_log->stops; }

private:
    std::shared_ptr<VoiceLog> m_log;
};

// The first cell of each animation has its own image, so the name from GetFaceImage tells both the
// face and whether it talks or idles. The broken-document test relies on the count of four.
const char* const kAnimation = R"({"UIAnimationList": [
  {"Name": "normal_idle", "PlayType": "LOOP", "CellDataList": [{"Frame": 5, "Image": "idle_a.hip"}, {"Frame": 5, "Image": "idle_b.hip"}]},
  {"Name": "normal_talk", "PlayType": "LOOP", "CellDataList": [{"Frame": 3, "Image": "talk_a.hip"}, {"Frame": 3, "Image": "talk_b.hip"}]},
  {"Name": "smile_idle", "PlayType": "LOOP", "CellDataList": [{"Frame": 5, "Image": "smile_a.hip"}]},
  {"Name": "smile_talk", "PlayType": "LOOP", "CellDataList": [{"Frame": 5, "Image": "grin_a.hip"}]}]})";
// The first and third ids differ only in case, and voice_lower.wav has no entry in the log's
// lengths. GC_Silent is left out on purpose so that one known text has no voice.
const char* const kVoices = R"({"VoiceCouplingList": [
  {"TextID": "GC_Forty", "WavFileName": "voice_long.wav"},
  {"TextID": "GC_Long", "WavFileName": "voice_short.wav"},
  {"TextID": "gc_forty", "WavFileName": "voice_lower.wav"}]})";

class GuideCharacterTest : public menutest::MenuFrameTest {
protected:
    void SetUp() override
    {
        menutest::MenuFrameTest::SetUp();
        log = std::make_shared<VoiceLog>();
        // One voice is longer than its text and the other shorter: 90 frames against 40
        // characters, and 30 against 120. Typing and voice thus each decide the talking time once.
        log->lengths = {{"voice_long.wav", 90}, {"voice_short.wav", 30}};
        // Id and text alternate line by line. The character counts matter because one typed
        // character takes one frame in the expected limits.
        LoadTexts("GC_Forty\n" + std::string(40, 'a') + "\nGC_Long\n" + std::string(120, 'b') +
                  "\nGC_Silent\nhello\n");
    }
    // Both file buffers as a screen's load list fills them.
    void LoadPackages(const char* animation = kAnimation, const char* voices = kVoices)
    {
        // This only fills the buffers. The tests call SetUpGuide afterwards to make the guide take
        // the new data.
        PutBuffer(game_GuideCharacter::kDataBuffer, Package({{"ui_guidecharacter_anim.json", animation},
                                                              {"ui_guidecharacter_voice.json", voices}}));
        // The two entries are what GetFileNum reports, hence the single 2 expected in banks. Their
        // contents are dummies, since the recording manager only counts them.
        PutBuffer(game_GuideCharacter::kVoiceBuffer, Package({{"bank.xsb", "x"}, {"bank.xwb", "y"}}));
    }
    // Each call passes a new manager but the same log, so played and banks keep growing over
    // repeated setups unless a test clears them.
    void SetUpGuide() { guide.Setup(new RecordingVoices(log)); }
    // Updates until the face talks no more; the number of updates.
    int32_t TalkFrames()
    {
        int32_t frames = 0;
        // The cap ends the loop if the counter never reaches the limit, so such an error shows as
        // a wrong count and not as a hang. A face that is already silent gives 0.
        while (guide.GetCounter() < guide.GetLimit() && frames < 10000) {
            guide.Update();
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<VoiceLog> log;
    game_GuideCharacter guide;
};

TEST_F(GuideCharacterTest, TheFaceTalksUntilBothTheTypingAndTheVoiceHaveEnded)
{
    LoadPackages();
    SetUpGuide();
    ASSERT_EQ(log->banks, std::vector<uint32_t>{2});
    EXPECT_STREQ(guide.GetFaceImage(), "idle_a.hip");

    struct Case {
        const char* text;
        int32_t talk;
        std::vector<std::string> voices;
    };
    // The expected time is the larger of typing and voice: max(40, 90) = 90, max(120, 30) = 120,
    // and 5 for "hello" without a voice.
    const Case cases[] = {
        {"GC_Forty", 90, {"voice_long.wav"}},    // 40 characters, a 90-frame voice
        {"GC_Long", 120, {"voice_short.wav"}},   // 120 characters, a 30-frame voice
        {"GC_Silent", 5, {}},                    // no coupling: the typing alone
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so it must be emptied for the comparison to see this
        // case's request alone.
        log->played.clear();
        guide.Speak(c.text, 0);
        EXPECT_EQ(log->played, c.voices) << c.text;
        // Speak itself switches to the talking animation, before any Update. The first cell lasts
        // 3 frames, so one Update still shows it.
        EXPECT_STREQ(guide.GetFaceImage(), "talk_a.hip") << c.text;
        guide.Update();
        EXPECT_STREQ(guide.GetFaceImage(), "talk_a.hip") << c.text;
        // The added 1 is the Update made just above. For GC_Silent, TalkFrames counts 4 more,
        // which makes 5.
        EXPECT_EQ(TalkFrames() + 1, c.talk) << c.text;
        // Over: the first cell of the idle animation, restarted on every idle frame.
        EXPECT_STREQ(guide.GetFaceImage(), "idle_a.hip") << c.text;
        for (int i = 0; i < 12; ++i)
            guide.Update();
        EXPECT_STREQ(guide.GetFaceImage(), "idle_a.hip") << c.text;
        // The counter stops at the limit: the 12 idle updates do not raise it.
        EXPECT_EQ(guide.GetCounter(), c.talk) << c.text;
    }
}

TEST_F(GuideCharacterTest, SpeakingAgainRestartsTheTypingAndTheVoice)
{
    LoadPackages();
    SetUpGuide();
    guide.Speak("GC_Forty", 0);
    // Frame 50 is past the 40 typed characters but before the voice's 90 frames, so the second
    // Speak comes while the voice still runs.
    for (int i = 0; i < 50; ++i)
        guide.Update();
    EXPECT_EQ(guide.GetCounter(), 50);
    guide.Speak("GC_Forty", 0);
    EXPECT_EQ(guide.GetCounter(), 0);
    EXPECT_EQ(guide.GetLimit(), 90);
    EXPECT_EQ(log->played, (std::vector<std::string>{"voice_long.wav", "voice_long.wav"}));
    EXPECT_EQ(log->stops, 0);   // the line still playing is not stopped
    guide.StopVoice();
    EXPECT_EQ(log->stops, 1);
}

TEST_F(GuideCharacterTest, CouplingsMatchTheTextIdExactly)
{
    LoadPackages();
    SetUpGuide();
    ASSERT_EQ(guide.GetCouplings().size(), 3u);
    // The couplings keep the order of the document, so index 2 is the lower-case entry.
    EXPECT_STREQ(guide.GetCouplings()[2].wavFileName, "voice_lower.wav");
    // These two spellings equal neither GC_Forty nor gc_forty, so no cue may be requested.
    guide.Speak("GC_FORTY", 0);
    guide.Speak("gc_Forty", 0);
    EXPECT_TRUE(log->played.empty());
    guide.Speak("gc_forty", 0);   // its own coupling, a cue the bank lacks: 0 frames
    EXPECT_EQ(log->played, std::vector<std::string>{"voice_lower.wav"});
    // No text is loaded under gc_forty, so its 8 characters are typed. The missing cue adds 0
    // frames, and max(8, 0) = 8.
    EXPECT_EQ(guide.GetLimit(), 8);   // the text shown is the id itself
}

TEST_F(GuideCharacterTest, FacesAreZeroOrOneAndAnyOtherIndexIsFaceZero)
{
    LoadPackages();
    SetUpGuide();
    // Indices out of range fall back to face 0 and are not clamped to the nearest face: 2 and
    // 1000000 must not show the grin.
    const std::pair<int32_t, const char*> cases[] = {{1, "grin_a.hip"}, {0, "talk_a.hip"}, {2, "talk_a.hip"},
                                                     {-1, "talk_a.hip"}, {1000000, "talk_a.hip"}};
    for (const auto& [face, image] : cases) {
        guide.Speak("GC_Silent", face);
        EXPECT_EQ(guide.GetFace(), face == 1 ? 1 : 0) << face;
        EXPECT_STREQ(guide.GetFaceImage(), image) << face;
    }
    guide.Speak("GC_Silent", 1);
    // Once the talk has run out, the idle animation must belong to the chosen face, hence
    // smile_a.hip and not idle_a.hip.
    TalkFrames();
    EXPECT_STREQ(guide.GetFaceImage(), "smile_a.hip");
}

TEST_F(GuideCharacterTest, WithoutItsPackagesThePlaceholderShowsAndTheTextTypesSilently)
{
    // The image is registered but LoadPackages is not called, so the guide has neither animation
    // nor couplings to work with.
    const int32_t placeholder = AddImage("TestGuide.hip", 84, 84, false);
    SetUpGuide();
    EXPECT_FALSE(QX_HadFatalReport());
    // Packages not read yet are no fault (the start-up notice's footer sets a character up
    // before any menu read them): nothing is reported.
    EXPECT_EQ(Log().find("ui_guidecharacter.pac"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("voiceguidemessage.pac"), std::string::npos) << Log();
    EXPECT_TRUE(log->banks.empty());
    EXPECT_EQ(guide.GetFaceImage(), nullptr);
    guide.Speak("GC_Forty", 0);
    EXPECT_TRUE(log->played.empty());
    // GC_Forty would last 90 frames with its voice. Without couplings only the 40 typed characters
    // count.
    EXPECT_EQ(guide.GetLimit(), 40);

    // Discards commands queued earlier, so the loop below sees only what Draw produces.
    uitest::TakeCommands();
    guide.Draw(1.0f, 0.0f, 574.0f, 0.5f, 120);
    bool drawn = false;
    for (const uitest::Command& c : uitest::TakeCommands())
        if (c.id == uint32_t(QX_RC_SCREEN_SPRITE)) {
            const RC_ScreenSprite s = c.As<RC_ScreenSprite>();
            // Sprites with another texture are skipped. The drawn flag catches the case where none
            // matches, in which the corner checks would never run.
            if (s.head.texture != uint32_t(placeholder))
                continue;
            drawn = true;
            EXPECT_NEAR(s.corners[0], 14.67f, 1e-4f);
            EXPECT_NEAR(s.corners[1], 581.33f, 1e-3f);
            EXPECT_NEAR(s.corners[2] - s.corners[0], 84.0f, 1e-3f);   // scale 1
        }
    EXPECT_TRUE(drawn);
}

TEST_F(GuideCharacterTest, BrokenDocumentsAreReportedAndThePreviousDataStay)
{
    LoadPackages();
    SetUpGuide();
    // These counts are the baseline. If they were wrong here, the checks after each broken
    // document would prove nothing.
    ASSERT_EQ(guide.GetCouplings().size(), 3u);
    ASSERT_EQ(guide.GetAnimation().GetAnimationCount(), 4u);
    struct Case {
        const char* label;
        const char* animation;
        const char* voices;
        const char* reported;
    };
    // Each case names the one document whose report is checked. In the first case both are broken,
    // but only the voice document's name is looked for.
    const Case cases[] = {
        {"not JSON", "{", "[1,", "ui_guidecharacter_voice.json"},
        {"voice list missing", kAnimation, R"({"Other": []})", "ui_guidecharacter_voice.json"},
        {"TextID a number", kAnimation, R"({"VoiceCouplingList": [{"TextID": 5, "WavFileName": "a.wav"}]})",
         "ui_guidecharacter_voice.json"},
        {"coupling not an object", kAnimation, R"({"VoiceCouplingList": ["GC_Forty"]})", "ui_guidecharacter_voice.json"},
        {"cell frame a string", R"({"UIAnimationList": [{"Name": "normal_idle", "PlayType": "LOOP",
            "CellDataList": [{"Frame": "three", "Image": "x.hip"}]}]})",
         kVoices, "ui_guidecharacter_anim.json"},
        {"animation list not an array", R"({"UIAnimationList": 3})", kVoices, "ui_guidecharacter_anim.json"},
        {"animation document not JSON", "nope", kVoices, "ui_guidecharacter_anim.json"},
    };
    for (const Case& c : cases) {
        // Without this reset, a file name reported by an earlier case would satisfy the search for
        // a later one.
        QX_ResetReportLogForTests();
        LoadPackages(c.animation, c.voices);
        SetUpGuide();
        // A broken document must be reported without being fatal, because the guide carries on
        // with the data it has.
        EXPECT_FALSE(QX_HadFatalReport()) << c.label;
        EXPECT_NE(Log().find(c.reported), std::string::npos) << c.label << ": " << Log();
        EXPECT_EQ(guide.GetCouplings().size(), 3u) << c.label;
        EXPECT_EQ(guide.GetAnimation().GetAnimationCount(), 4u) << c.label;
        EXPECT_STREQ(guide.GetFaceImage(), "idle_a.hip") << c.label;
    }

    // An empty voice entry keeps the couplings without a word; a good document replaces them.
    QX_ResetReportLogForTests();
    LoadPackages(kAnimation, "");
    SetUpGuide();
    EXPECT_EQ(guide.GetCouplings().size(), 3u);
    EXPECT_EQ(Log().find("ui_guidecharacter_voice.json"), std::string::npos) << Log();
    LoadPackages(kAnimation, R"({"VoiceCouplingList": [{"TextID": "GC_Long", "WavFileName": "voice_long.wav"}]})");
    SetUpGuide();
    // The new list replaces the old one and is not merged into it: three couplings become one.
    // GC_Forty loses its voice, so its limit drops from 90 to 40.
    ASSERT_EQ(guide.GetCouplings().size(), 1u);
    guide.Speak("GC_Forty", 0);
    EXPECT_EQ(guide.GetLimit(), 40);
}

TEST_F(GuideCharacterTest, LongNamesAreCutToTheirFields)
{
    // Both names are longer than their fields, which keep 63 and 31 characters.
    const std::string id(80, 'I'), wav(50, 'w');
    // The joined string is a temporary that lives until the end of this full expression, so its
    // c_str() stays valid during LoadPackages but must not be kept beyond it.
    LoadPackages(kAnimation, (R"({"VoiceCouplingList": {"first": {"TextID": ")" + id + R"(", "WavFileName": ")" +
                              wav + R"("}}})")
                                 .c_str());
    SetUpGuide();
    ASSERT_EQ(guide.GetCouplings().size(), 1u);   // an object's values count as the list
    EXPECT_EQ(std::string(guide.GetCouplings()[0].textId), id.substr(0, 63));
    EXPECT_EQ(std::string(guide.GetCouplings()[0].wavFileName), wav.substr(0, 31));
    guide.SpeakWithArgument(id.c_str(), 0, "GC_Silent");
    // The id being spoken is cut at 31 characters, a shorter limit than the 63 of a coupling's id.
    EXPECT_EQ(std::string(guide.GetTextId()), id.substr(0, 31));
    EXPECT_STREQ(guide.GetArgumentTextId(), "GC_Silent");
    guide.Speak("GC_Silent", 0);
    // A plain Speak clears the argument, so one from an earlier line cannot carry over.
    EXPECT_STREQ(guide.GetArgumentTextId(), "");
}

TEST_F(GuideCharacterTest, TheTextSitsInTheBalloonByLanguage)
{
    LoadPackages();
    struct Case {
        int32_t language;   // the save record's setting
        int32_t variant;
    };
    // The setting is not simply the variant: 3 and 4 trade places, and the unknown 42 gives
    // variant 0. Setup runs again after each language change, before the variant is read.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 4}, Case{4, 3}, Case{8, 8}, Case{42, 0}}) {
        SetLanguage(c.language);
        SetUpGuide();
        EXPECT_EQ(guide.GetLayoutVariant(), c.variant) << c.language;
    }
}

} // namespace
