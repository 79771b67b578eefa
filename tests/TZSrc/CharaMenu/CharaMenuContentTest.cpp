// The character menu's widgets against the test content set: every image they draw in any
// state (the character icons aside, which come with the roster's icon package) is in the
// menu's image archive, and every text they show is in every language's id list.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "CharaMenuTestSupport.h"
#include "QXLib/File/QX_CPackage.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaCompare.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaDetail.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuCharaList.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillDetailPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTopButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuGameTab.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuNamePlate.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuScoutResultPopup.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillPanel.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuSkillViews.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuStatusPanel.h"
#include "TZSrc/Scene/Resource/ArchiveEntries.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "content/RosterContent.h"
#include "TZSrc/UI/BuiltTestContent.h"

namespace {

using namespace charamenu_test;
using menutest::Content;

// What every widget draws with all its marks on, recorded.
std::vector<Drawn> EverythingDrawn()
{
    // The guard, the codes and the canvas are declared before the widgets and so are destroyed
    // after them. The widgets get no canvas as an argument; their draws are read back from this
    // recording one at the end.
    SaveRecordGuard save;
    RosterCodes codes;
    RecordingCanvas canvas;
    // The save is prepared before the widgets are set up: characters 66 and 13 are the ones put in
    // the list below, and team 3 is the one the team button shows, so their locked and club-room
    // marks are drawn.
    save.Lock(66);
    save.Lock(13);
    save.PlaceInClubRoom(3, true);

    game_FerroluneMenuCharaList list;
    list.Setup(0, 0, 400, 400);
    list.AddButton(0, "KIV_List_All", 66, 1, 1, 1, 1);
    list.AddButton(0, "KIV_List_All", 13, 1, 1, 1, 1);
    list.AddButton(1, "TeamName_SEC", 20, 1, 1, 1, 1);
    list.SetDimmed(1);
    list.Update(1);
    list.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuTopButton top;
    top.Setup(1);
    top.selected = 1;
    top.Update();
    top.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuTeamButton team;
    team.Initialize(3);
    // The marks are raised together, so one draw records the images of all three states.
    team.selected = team.changed = team.dimmed = 1;
    team.Update();
    team.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuConfirmButton confirm;
    confirm.Initialize();
    confirm.selected = confirm.disabled = 1;
    confirm.Update();
    confirm.Draw(0, 0, 0.5f, 1);
    // 127 is the value of an empty member slot. It is written before the panel is set up, so that
    // the panel meets an empty slot among its teams.
    save.Record()->userTeams.members[0][1] = 127;
    game_FerroluneMenuTeamPanel panel;
    panel.Setup();
    panel.Update();
    panel.Draw(0, 0, 0.5f, 1);

    // The character views, each with its marks on.
    game_FerroluneMenuScoutResultPopup popup;
    popup.Setup();
    popup.Open();
    popup.Update();
    popup.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuStatusPanel status;
    status.Setup(true);
    status.leaderBonus = 1;
    status.arrows[1]->value = 1;
    status.Update();
    status.Draw(0, 0, 0.5f, 1);
    // The panel has already been drawn once without a character being set; this second pass uses
    // 66, which was locked above, so the images and texts of both cases are recorded.
    status.character = 66;
    status.Update();
    status.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuPortrait portrait;
    portrait.Setup(0);
    portrait.leader = portrait.blank = 1;
    portrait.Draw(0, 0, 0.5f, 1);
    // One loop variable picks the layout and the blank mark together: layout 0 is drawn with its
    // name and layout 1 blank.
    for (int32_t layout = 0; layout < 2; ++layout) {
        game_FerroluneMenuNamePlate plate;
        plate.Setup(layout != 0);
        plate.blank = layout;
        plate.character = 66;
        plate.Update();
        plate.Draw(0, 0, 0.5f, 1);
    }
    game_FerroluneMenuSkillPanel single;
    single.Initialize();
    single.SetGameTab(0, true);
    single.tabs->tabs[0]->showTitle = 1;
    single.tabs->dimmed = 1;
    single.buttons[0]->selected = 1;
    single.buttons[0]->blank = 1;
    single.Update();
    // The highlight is raised after Update, so it reaches the draw whatever Update does to the
    // tab's state.
    single.tabs->tabs[0]->highlight = 1;
    single.Draw(0, 0, 0.5f, 1);
    // A separate tab is built for each of the four types, because a panel set to one game tab
    // would not necessarily draw the images of them all.
    for (int32_t type = 0; type < 4; ++type) {
        game_FerroluneMenuGameTab tab;
        tab.Setup(type);
        tab.showTitle = tab.selected = 1;
        tab.Draw(0, 0, 0.5f, 1);
    }
    game_FerroluneMenuSkillComparePanel twin;
    twin.Initialize();
    twin.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuSkillDescriptionWindow window;
    window.Setup();
    CharaSkillRef shot;
    shot.kind = 1;
    shot.groundShot = 3;
    window.SetSkill(shot);
    window.Draw(0, 0, 0.5f, 1);
    // The kind is changed directly in the window's own skill, leaving the other fields from
    // SetSkill as they are, so the window draws once for each kind up to kKindCount.
    for (int32_t kind = 0; kind < CharaSkillRef::kKindCount; ++kind) {
        window.skill.kind = kind;
        window.Draw(0, 0, 0.5f, 1);
    }
    // Character select, scouting and the skill detail, each with its overlays on.
    save.Lock(125);
    game_FerroluneMenuCharaDetail detail;
    detail.Initialize();
    detail.SetCharacter(125);
    detail.skillView = 1;
    detail.Update();
    detail.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuCharaCompare compare;
    compare.Initialize();
    compare.SetRightNobody(true);
    compare.skillView = 1;
    compare.Update();
    compare.Draw(0, 0, 0.5f, 1);
    game_FerroluneMenuSkillDetailPopup skillDetail;
    skillDetail.Setup();
    skillDetail.Open();
    skillDetail.Update();
    skillDetail.Draw(0, 0, 0.5f, 1);

    // The filter fills a separate vector, so the result no longer depends on the canvas or the
    // widgets once they are gone.
    std::vector<Drawn> drawn;
    for (const Drawn& d : canvas.drawn) {
        // The skill names, their icons and the rank icons are the shared skill and status
        // sets', not the menu's.
        const bool skill = d.name.find("Skill_") != std::string::npos || d.name.rfind("SpShoot", 0) == 0 ||
                           d.name.rfind("ULTShoot_", 0) == 0 || d.name.rfind("Common_StatusIcon", 0) == 0 ||
                           d.name.rfind("Sshot_", 0) == 0 || d.name.rfind("ChargeShot", 0) == 0;
        // "Skill_" is looked for anywhere in the name, while the other patterns must stand at its
        // start. A text such as KIV_SkillDetail stays in, as no underscore follows "Skill". The
        // SpShootPatternNumber_ texts fall out through the SpShoot prefix, so the text test has to
        // add them itself.
        if (!skill)
            drawn.push_back(d);
    }
    // The widgets are released in the reverse order of their setup, while the save, the codes and
    // the canvas still exist.
    skillDetail.Release();
    compare.Release();
    detail.Release();
    window.Release();
    twin.Release();
    single.Release();
    status.Release();
    popup.Release();
    panel.Release();
    list.Release();
    return drawn;
}

TEST(CharaMenuContent, EveryImageTheWidgetsDrawIsInTheMenusArchive)
{
    ASSERT_TRUE(Content().built) << Content().error;
    // The images sit in a package inside a package: the outer archive is opened from memory first,
    // and its entry fhd_ads.pac then gives the one that is searched.
    const std::vector<uint8_t> bytes = Content().Read("data/ETC/ferrolune_simg.pac");
    QX_CPackage archive, images;
    ASSERT_TRUE(archive.Open(bytes.data(), bytes.size(), "ferrolune_simg.pac", nullptr));
    ASSERT_EQ(Scene::Common::ResourceManagement::OpenPackageEntry(archive, "fhd_ads.pac", &images, nullptr),
              Scene::Common::ResourceManagement::EntryOpen::kOpened);
    std::set<std::string> names;
    for (const Drawn& d : EverythingDrawn())
        if ((d.kind == "image" || d.kind == "slice") && d.name.rfind("cmn_icon_a_", 0) != 0)
            names.insert(d.name);
    // The search loop at the end would pass with no names at all, so a minimum count and some
    // expected names first prove that the widgets really drew.
    EXPECT_GE(names.size(), 25u);
    EXPECT_TRUE(names.count("Common_PopBg_00.hip") && names.count("Common_TriangleIcon_02.hip") &&
                names.count("Customize_StatesLBbg_01.hip") && names.count("Common_TabTitleBg_01.hip"));
    EXPECT_TRUE(names.count("Common_PopBg1.hip") && names.count("Customize_ProfileBg.hip") &&
                names.count("Customize_MicIcon_00.hip") && names.count("Customize_TextBg_00.hip"));
    for (const std::string& name : names)
        EXPECT_TRUE(images.SearchFile(name.c_str()).found) << name;
}

TEST(CharaMenuContent, EveryTextTheWidgetsShowIsInEveryLanguage)
{
    ASSERT_TRUE(Content().built) << Content().error;
    // These ids are listed by hand for states that the recorded widgets need not reach. The set
    // drops an id that the recording brings in a second time.
    std::set<std::string> ids = {"KIV_TopMenuButton0", "KIV_TopMenuButton1", "KIV_TeamButton0",
                                 "KIV_TeamButton1",    "KIV_TeamButton2",    "KIV_TeamButton4",
                                 "KIV_Order_Up_Name",  "KIV_Order_Down_Default", "KIV_Order_Down_Name",
                                 "KIV_List_All",       "TeamName_COS",       "TeamName_FRE",
                                 "TeamName_ROS",       "TeamName_LIL",       "TeamName_SEC",
                                 "KIV_List_Scoutable", "KIV_List_UnFormed",  "KIV_List_Lock",
                                 // The questions, notices and the sort popup of the states.
                                 "KIV_NotEnoughTicket", "KIV_ScoutedQuestion", "KIV_Rearrange",
                                 "KIV_Rearrange_Info", "KIV_Order", "KIV_UpDown", "KIV_OrderDefault",
                                 "KIV_OrderDefault_Info", "KIV_OrderName", "KIV_OrderName_Info", "KIV_OrderUp",
                                 "KIV_OrderUp_Info", "KIV_OrderDown", "KIV_OrderDown_Info", "GB_ReturnNotChange",
                                 "GB_ConfirmDetail", "GB_Close", "MSGW_OK"};
    // The profile and scout condition texts of the content's own characters.
    for (int32_t id : content_tools::PlayableCharacterIds())
        for (const content_tools::TestCharacter& c : content_tools::TestCharacters())
            if (c.record == id) {
                // The codes are lower case while the ids carry them in capitals, so "flint" leads
                // to CharaScoutLock_FLINT_1. The cast to unsigned char is needed because toupper
                // is undefined for negative values other than EOF.
                std::string upper = c.code;
                for (char& ch : upper)
                    ch = char(std::toupper(static_cast<unsigned char>(ch)));
                ids.insert("CharacterProfile_Long_Text_" + upper);
                ids.insert("CharacterProfile_Long_Info_" + upper);
                // The condition numbers run from 0 to 2, and an id is required only where the
                // character really has that condition.
                for (int32_t n = 0; n < 3; ++n)
                    if (HasScoutCondition(id, n))
                        ids.insert("CharaScoutLock_" + upper + "_" + std::to_string(n));
            }
    // Texts named after a character are skipped here, because the widgets are also given
    // characters such as 66 and 125. The profile and scout texts that the content must hold were
    // added by the loop above.
    for (const Drawn& d : EverythingDrawn())
        if (d.kind == "text" && d.name.rfind("CharaSelect_Name", 0) != 0 &&
            d.name.rfind("CharacterProfile_Long_", 0) != 0 && d.name.rfind("CharaScoutLock_", 0) != 0)
            ids.insert(d.name);
    // None of these ids is in the handwritten list, so they prove that the recording and the loop
    // over the characters both added their share.
    EXPECT_TRUE(ids.count("KIV_SkillDetail") && ids.count("KIV_NobodyFerrolune") &&
                ids.count("CharaScoutLock_FLINT_1") && ids.count("CharaScoutLock_RUSSET_0"));
    EXPECT_TRUE(ids.count("KIV_Unknown") && ids.count("KIV_CustomTeamInfo") && ids.count("GB_OK"));
    EXPECT_TRUE(ids.count("KIV_ScoutedConfirm") && ids.count("KIV_StatusBlank") && ids.count("KIV_Blank") &&
                ids.count("KIV_ConpeName_Didaz") && ids.count("KIV_EaterSkill"));
    // The recording filter removed these together with the skill names, yet the language lists
    // must still hold them.
    for (int32_t n = 1; n <= 3; ++n)
        ids.insert("SpShootPatternNumber_" + std::to_string(n));
    for (const char* language : {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"}) {
        const std::vector<uint8_t> list = Content().Read(std::string("data/localize/") + language + "_idlist.txt");
        ASSERT_GE(list.size(), 2u) << language;
        // The list's lines (UTF-16 little-endian, CR LF), the ids' low bytes as text.
        std::vector<std::u16string> lines(1);
        // Two bytes make one unit, low byte first: 0x4B 0x00 gives 0x004B, the letter K. The bound
        // i + 1 leaves out a stray last byte instead of reading past the end.
        for (size_t i = 0; i + 1 < list.size(); i += 2) {
            const char16_t unit = char16_t(list[i] | (list[i + 1] << 8));
            // A line feed opens the next line; carriage returns and the byte order mark are
            // dropped, since either would keep an id from comparing equal.
            if (unit == u'\n')
                lines.emplace_back();
            else if (unit != u'\r' && unit != 0xFEFF)
                lines.back() += unit;
        }
        for (const std::string& id : ids) {
            const std::u16string wide(id.begin(), id.end());
            bool found = false;
            // The text of an id is on the line after it, so the id counts only when that next line
            // is not empty. An id on the very last line has no text and is not found.
            for (size_t l = 0; l + 1 < lines.size() && !found; ++l)
                found = lines[l] == wide && !lines[l + 1].empty();
            EXPECT_TRUE(found) << language << ": " << id;
        }
    }
}

TEST(CharaMenuContent, OneCharacterHasAMovieOfEachSkillKindAndTheOthersNone)
{
    ASSERT_TRUE(Content().built) << Content().error;
    for (int32_t kind = 0; kind < CharaSkillRef::kKindCount; ++kind) {
        const std::string prefix = GetSkillMoviePrefix(kind);
        // An empty read stands for a file the content does not hold. Cobalt must have a movie for
        // every kind, while Amber serves as the example of a character without any.
        EXPECT_FALSE(Content().Read("data/movie/" + prefix + "COBALT.wmv").empty()) << prefix;
        EXPECT_TRUE(Content().Read("data/movie/" + prefix + "AMBER.wmv").empty()) << prefix;
    }
}

TEST(CharaMenuContent, FourCharactersHaveAVoicePackWithTheirCue)
{
    ASSERT_TRUE(Content().built) << Content().error;
    for (const content_tools::TestCharacter& c : content_tools::TestCharacters()) {
        const std::string path = "data/sound/Voice/partvoice_" + c.code + ".pac";
        const std::vector<uint8_t> bytes = Content().Read(path);
        const bool voiced = c.code == "amber" || c.code == "basil" || c.code == "cobalt" || c.code == "fern";
        // The comparison works in both directions: a voiced character without a pack fails, and so
        // does a pack for a character that should have none.
        ASSERT_EQ(!bytes.empty(), voiced) << path;
        if (!voiced)
            continue;
        QX_CPackage pack;
        ASSERT_TRUE(pack.Open(bytes.data(), bytes.size(), path.c_str(), nullptr)) << path;
        std::string why;
        // The checker puts its reason in the string, which is printed when a pack is refused.
        EXPECT_TRUE(CheckSoundPackage(pack, &why)) << path << ": " << why;
        // The limit is 4 x 1024 x 1024 bytes, and the pack has to stay below it, not merely reach
        // it.
        EXPECT_LT(bytes.size(), 4194304u) << "fits the voice buffer";
    }
}

} // namespace
