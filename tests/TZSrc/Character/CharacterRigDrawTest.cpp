// The character rig's draw fake without a device: texture lists that record their uploads
// hold the characters' cells, and the fake names what each draw shows (cell, palette,
// facing), partners first; drawing leaves the trace as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "RecordedTextures.h"
#include "TZSrc/Character/ActionIds.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterData.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "support/CharacterRig.h"
#include "support/CharacterRigDrawer.h"

namespace {

using chara_rig::CharacterRig;
using chara_rig::RigDrawer;
using chara_rig::RigSetup;

using chara_test::RecordedTextures;

std::vector<std::string> LinesOf(const std::string& text, int32_t frame)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    const std::string prefix = std::to_string(frame) + " ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::string Scenario(int32_t type, bool draw)
{
    RecordedTextures textures;
    RigSetup setup;
    setup.gameType = type;
    CharacterRig rig(setup);
    EXPECT_TRUE(rig.Ok()) << rig.Error();
    RigDrawer drawer(rig);
    if (draw)
        rig.SetRenderer(&drawer);
    rig.SetInputScript("2 0 a\n4 0\n6 1 left\n");
    rig.AddFrameHook([](CharacterRig& r, int32_t frame) {
        if (frame == 7)
            r.sequence.requestPlayer = 2, r.sequence.requestedAction = 67;
    });
    rig.Run(60);
    EXPECT_EQ(drawer.Draws() > 0, draw);
    return rig.Trace();
}

TEST(CharacterRigDraw, EachDrawShowsTheCellPaletteAndFacingPartnersFirst)
{
    RecordedTextures textures;
    RigSetup setup;
    setup.gameType = kGameTypeDidaz;
    CharacterRig rig(setup);
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    RigDrawer drawer(rig);
    rig.SetRenderer(&drawer);
    // Player 1 turned to face left before the first frame.
    rig.Character(1)->GetData()->ClearStatusBits(kStatusFacesRight);
    rig.Step();
    // Each character's own standing action picks its palette (amber and basil 1, cobalt
    // and dune 0). Partners are player i's next character.
    const std::vector<std::string> expected = {
        "1 draw partner 0 basil100_00.hip pal 1 right",  "1 draw partner 1 cobalt100_00.hip pal 0 right",
        "1 draw partner 2 dune100_00.hip pal 0 right",   "1 draw partner 3 amber100_00.hip pal 1 right",
        "1 draw main 0 amber100_00.hip pal 1 right",     "1 draw main 1 basil100_00.hip pal 1 left",
        "1 draw main 2 cobalt100_00.hip pal 0 right",    "1 draw main 3 dune100_00.hip pal 0 right",
    };
    EXPECT_EQ(LinesOf(drawer.Log(), 1), expected) << drawer.Log();
    // The stand's second cell after its first one's frames.
    rig.Run(10);
    EXPECT_NE(drawer.Log().find("11 draw main 0 amber100_01.hip pal 1 right\n"), std::string::npos) << drawer.Log();
}

TEST(CharacterRigDraw, AHiddenCharacterIsNotDrawnAndSmallCellsAreNamedWhenAsked)
{
    RecordedTextures textures;
    CharacterRig rig;
    ASSERT_TRUE(rig.Ok()) << rig.Error();
    rig.StandBeforeTheStart();
    RigDrawer drawer(rig);
    rig.SetRenderer(&drawer);
    rig.Character(2)->GetLogic()->blinkShown = 0;
    rig.Character(3)->GetData()->GetParams()->smallImage = 1;
    rig.Character(3)->SetAction(kActionStand);
    rig.Step();
    const std::vector<std::string> lines = LinesOf(drawer.Log(), 1);
    ASSERT_EQ(lines.size(), 3u) << drawer.Log();
    EXPECT_EQ(lines[2], "1 draw main 3 dune100_00s.hip pal 0 right");
}

TEST(CharacterRigDraw, TracesAreTheSameWithTheDrawFakeOnAndOff)
{
    for (int32_t type : {kGameTypeRun, kGameTypeDidaz, kGameTypeKivtan}) {
        SCOPED_TRACE("game type " + std::to_string(type));
        const std::string drawn = Scenario(type, true);
        const std::string plain = Scenario(type, false);
        EXPECT_FALSE(drawn.empty());
        EXPECT_TRUE(drawn == plain) << "drawing changed the trace";
    }
}

}  // namespace
