/*
 * Checks how a title plate is put together and drawn, from its sparkles up. The shine tests bind a
 * clip to one sparkle, step it a known number of frames and read back its alpha and scale. The
 * plate tests build plates by title index, then look at the sparkles and names they got, or draw
 * them into a recording canvas and compare the colours and positions that arrive there. Frame
 * counts add up within a test, so the order of the steps matters.
 */
#include "TZSrc/Profile/Title/TitlePlate.h"

#include <gtest/gtest.h>

#include <memory>

#include "TZSrc/GameState/CharaDataTable.h"
#include "TZSrc/Profile/Title/TitleTable.h"
#include "TitleTestSupport.h"

using namespace Scene::Profile;

namespace {

// Releases the plate before freeing it, also when a test stops early at an ASSERT. unique_ptr
// skips the deleter when it holds null, so Release is not called for an index that gave no plate.
struct PlateDeleter {
    void operator()(TitlePlate* plate) const
    {
        plate->Release();
        delete plate;
    }
};
using PlatePtr = std::unique_ptr<TitlePlate, PlateDeleter>;

TitlePlateSparkle BoundSparkle(int32_t clip)
{
    TitlePlateSparkle s("Shogo_Effect_00.hip", 24, 24, 64, 64, 0, 0);
    s.Bind(TitleShineClips[clip], kTitleShineCycle);
    return s;
}

// The steps are relative: calls with 40, 30, 110 and 20 leave the sparkle at frames 40, 70, 180
// (which is 0 again) and 20.
void AdvanceSparkle(TitlePlateSparkle& s, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        s.Advance();
}

} // namespace

TEST(TitlePlateShine, ClipZeroFlashesAndLoopsEvery180Frames)
{
    TitlePlateSparkle s = BoundSparkle(0);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.ScaleX(), 0.0f);
    AdvanceSparkle(s, 40);
    EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.ScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(s.ScaleY(), 1.5f);
    AdvanceSparkle(s, 30);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(s.ScaleX(), 0.0f);
    AdvanceSparkle(s, 110);
    EXPECT_EQ(s.Frame(), 0u) << "the counter restarts at 180";
    // Frame 20 is halfway to the peak at 40, so linear blending gives 0.5 x 1.0 for the alpha and
    // 0.5 x 1.5 = 0.75 for the scale.
    AdvanceSparkle(s, 20);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.5f) << "the next flash starts anew";
    EXPECT_FLOAT_EQ(s.ScaleX(), 0.75f);
}

TEST(TitlePlateShine, ClipThreesTracksStepIndependently)
{
    TitlePlateSparkle s = BoundSparkle(3);
    ASSERT_EQ(s.AlphaTrack().count, 5);
    ASSERT_EQ(s.ScaleXTrack().count, 4);
    const uint32_t alphaFrames[] = {0, 40, 80, 120, 180};
    const uint32_t scaleFrames[] = {0, 60, 120, 180};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(s.AlphaTrack().keys[i].frame, alphaFrames[i]) << "alpha key " << i;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.ScaleYTrack().keys[i].frame, scaleFrames[i]) << "scale key " << i;
    AdvanceSparkle(s, 40);
    EXPECT_FLOAT_EQ(s.Alpha(), 1.0f);
    EXPECT_EQ(s.AlphaTrack().key, 1) << "alpha left its first key";
    EXPECT_EQ(s.ScaleXTrack().key, 0) << "the scale is still on its way to frame 60";
    AdvanceSparkle(s, 20);
    EXPECT_NEAR(s.ScaleX(), 1.1f, 1e-6f);
    EXPECT_FLOAT_EQ(s.Alpha(), 1.0f) << "the alpha holds between 40 and 80";
    AdvanceSparkle(s, 60);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.0f);
    EXPECT_NEAR(s.ScaleX(), 1.0f, 1e-6f);
}

TEST(TitlePlateShine, TracksWithoutKeysKeepTheirValue)
{
    // Covers three track shapes at once: two keys for the alpha, one for the Y scale and none for
    // the X scale. The single key sits at frame 5, yet its 2.0 is expected from the first step on.
    constexpr Scene::Common::UI::UIClipKey keys[] = {
        Scene::Common::UI::UIValueKey("root/AnimRoot", Scene::Common::UI::kPropColorA, 0, 0.25f),
        Scene::Common::UI::UIValueKey("root/AnimRoot", Scene::Common::UI::kPropColorA, 10, 1.0f),
        Scene::Common::UI::UIValueKey("root/AnimRoot", Scene::Common::UI::kPropScaleY, 5, 2.0f),
    };
    const Scene::Common::UI::UIClipDef clip = Scene::Common::UI::MakeUIClip("alpha_only", "", true, keys);
    TitlePlateSparkle s("x.hip", 1, 1, 1, 1, 0, 0);
    s.Bind(clip, 20);
    // Thirty steps over a cycle of 20 carry the checks across a restart.
    for (int32_t i = 0; i < 30; ++i) {
        s.Advance();
        ASSERT_FLOAT_EQ(s.ScaleX(), 0.0f) << "no keys: nothing to divide, the value stays";
        ASSERT_FLOAT_EQ(s.ScaleY(), 2.0f) << "one key holds";
    }
    EXPECT_GE(s.Alpha(), 0.25f);
}

TEST(TitlePlateShine, AlphaIsTruncatedIntoTheColour)
{
    constexpr Scene::Common::UI::UIClipKey keys[] = {
        Scene::Common::UI::UIValueKey("root/AnimRoot", Scene::Common::UI::kPropColorA, 0, 0.999f),
    };
    TitlePlateSparkle s("x.hip", 1, 1, 1, 1, 0, 0);
    s.Bind(Scene::Common::UI::MakeUIClip("still", "", true, keys), 180);
    // 0.999 x 255 = 254.745, which truncates to 254 = 0xFE; rounding would give 0xFF.
    EXPECT_EQ(s.Colour(), 0xFEFFFFFFu);
}

TEST(TitlePlate, SparklesByGrade)
{
    PlatePtr grade0(CreateTitlePlate(31));
    PlatePtr grade1(CreateTitlePlate(0));
    PlatePtr grade2(CreateTitlePlate(2));
    EXPECT_TRUE(grade0->Sparkles().empty());
    ASSERT_EQ(grade1->Sparkles().size(), 2u);
    ASSERT_EQ(grade2->Sparkles().size(), 4u);
    EXPECT_EQ(grade2->Sparkles()[3]->ImageName(), "Shogo_Effect_01.hip");
    EXPECT_FLOAT_EQ(grade2->Sparkles()[3]->SizeRatioX(), 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(grade1->Sparkles()[1]->OffsetY(), 18.666676f);
    grade0->Update();   // nothing to advance
    PlatePtr odd(new TitlePlate(0xFFFFFFFFu, "a.hip", "b.hip", "Title_Name_1", "", 7));
    EXPECT_TRUE(odd->Sparkles().empty()) << "a grade other than 1 and 2";
}

TEST(TitlePlate, InvalidIndicesAndTheFirstCharactersPlate)
{
    EXPECT_TRUE(IsInvalidTitleIndex(66));
    EXPECT_TRUE(IsInvalidTitleIndex(-1));
    EXPECT_FALSE(IsInvalidTitleIndex(65));
    EXPECT_FALSE(IsInvalidTitleIndex(0));

    PlatePtr plate(CreateTitlePlate(6));
    ASSERT_NE(plate, nullptr);
    const CharaRecord* record = GetCharaDataTable()->GetRecord(FirstUseTitleCharacters[0]);
    ASSERT_NE(record, nullptr);
    // Title 6 has an empty icon name in the table, so the plate's icon name is made from the code
    // in the character's record.
    EXPECT_EQ(plate->IconImage(), std::string("cmn_icon_a_") + record->code + ".hip");
    EXPECT_EQ(plate->NameId(), "Title_Name_0");
    EXPECT_EQ(plate->ArgumentText(), std::string("CharaSelect_Name") + record->upperCode);
    EXPECT_EQ(plate->BgImage(), "Shogo_Bg_001.hip");
    EXPECT_EQ(plate->Grade(), 0);
    // The per-character slots run from 0 to 24, so 25 is the first one past them.
    EXPECT_EQ(CreateCharacterTitlePlate(25, GetTitleRecord(6)), nullptr);
}

TEST(TitlePlate, HalfAlphaTintsImagesAndName)
{
    title_test::RecordingTitleCanvas canvas;
    PlatePtr plate(CreateTitlePlate(33));   // white, grade 2
    plate->DrawScaled(100.0f, 50.0f, 0.5f, 1.0f, 1.0f, 0.5f, 3, true);
    const title_test::Drawn* bg = canvas.Find("Shogo_Bg_048.hip");
    const title_test::Drawn* icon = canvas.Find("Shogo_Icon_048.hip");
    const title_test::Drawn* name = canvas.Find("Title_Name_23");
    ASSERT_TRUE(bg && icon && name);
    // 0.5 x 255 = 127.5 truncates to 127 = 0x7F in the alpha byte; the white below it is
    // unchanged.
    EXPECT_EQ(bg->colour, 0x7FFFFFFFu);
    EXPECT_EQ(icon->colour, 0x7FFFFFFFu);
    EXPECT_EQ(name->colour, 0x7FFFFFFFu);
    EXPECT_EQ(bg->drawMode, 0x10205u);
    EXPECT_EQ(icon->option, 1);
    EXPECT_FLOAT_EQ(icon->x, float(100.0 - 185.0 * 0.6666669845581055));
    EXPECT_FLOAT_EQ(icon->scaleX, 0.7f);
    EXPECT_EQ(canvas.Count("Shogo_Effect_00.hip"), 3);
    EXPECT_EQ(canvas.Count("Shogo_Effect_01.hip"), 1);

    canvas.draws.clear();
    PlatePtr gold(CreateTitlePlate(51));
    gold->DrawScaled(0, 0, 0, 2.0f, 2.0f, 1.0f, 3, false);
    const title_test::Drawn* goldName = canvas.Find("Title_Name_33");
    ASSERT_NE(goldName, nullptr);
    EXPECT_EQ(goldName->colour, 0xFFF05267u);
    EXPECT_EQ(goldName->drawMode, 0u);
}
