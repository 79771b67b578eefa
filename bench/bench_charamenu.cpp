// The character menu's member-editing frame against the renderer's 10,000-sprite frame in the
// same run on the recording device: the team view of a team of five (five filled columns with
// their figures, status ranks and skill summaries, the second column selected), the five team
// buttons and the confirm button, updated and drawn per frame with the test content's images,
// icons, figures and English texts, as the menu's scene body draws them. Target: no more than
// the sprite frame ("member_edit_ratio" <= 1); "member_edit_draws" is the device's draws of
// one such frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuConfirmButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamButton.h"
#include "TZSrc/CharaMenu/game_FerroluneMenuTeamCustom.h"
#include "TZSrc/GameState/GameTables.h"
#include "TZSrc/MatchSetup/CharaImageSet.h"
#include "TZSrc/MatchSetup/CharaStatusTable.h"
#include "TZSrc/MatchSetup/CreateRenderTargetsFromList.h"
#include "TZSrc/MatchSetup/TeamCharacterSet.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Resource/ETCResourceLoader.h"
#include "support/OutGameFigureBuild.h"
#include "BenchGlyphs.h"
#include "ContentSlots.h"
#include "SpriteFrame.h"

namespace {

using namespace Scene::CharaMenu;
using bench_content::FillContent;

constexpr float kK = 0.666667f;
constexpr float kDepth = 0.5f;
constexpr int32_t kLayer = 140;

// The files the menu's screen draws from, in the slots its scene loads them into.
const std::vector<std::pair<uint32_t, const char*>>& MenuFiles()
{
    static const std::vector<std::pair<uint32_t, const char*>> files = {
        {kSlotFerroluneImages, "data/ETC/ferrolune_simg.pac"},
        {kSlotIcons, "data/common/icon_a/cmn_icon_a.pac"},
        {kSlotSkillIcons, "data/common/skillicon/skillicon.pac"},
        {kSlotStatusIcons, "data/common/statusicon/statusicon.pac"},
        {CharaImageSet::kImageSlot, "data/char/char_outgame_img.pac"},
        {CharaImageSet::kPaletteSlot, "data/char/char_outgame_pal.pac"},
        {TeamCharacterSet::kActionSlot, "data/char/char_outgame_anim.json"},
        {CharaStatusTable::kFileSlot, "data/char/char_outgame_status.json"},
    };
    return files;
}

void BM_MemberEditingAgainstTheSpriteFrame(benchmark::State& state)
{
    sprite_frame::Scene sprites;
    if (!sprites.StartOrSkip(state, sprite_frame::kSprites, 2000))
        return;
    const sprite_frame::DeviceTextureLists lists;
    if (!menutest::Content().built) {
        state.SkipWithError(menutest::Content().error.c_str());
        return;
    }
    std::vector<uint8_t> glyphs;
    bool ready = bench_glyphs::InstallGlyphs(sprites.texture, glyphs);
    const std::vector<uint8_t> english = menutest::Content().Read("data/localize/eng_idlist.txt");
    ready = cons_LocalizeText::GetInstance().LoadIdListBytes(english.data(), english.size()) && ready;
    const std::vector<uint8_t> tables = menutest::Content().Read("data/ETC/game_tables.json");
    std::string error;
    ready = LoadGameTables(tables.data(), tables.size(), &error) && ready;
    for (const auto& [slot, path] : MenuFiles())
        ready = FillContent(slot, path) && ready;
    ready = Scene::Common::ResourceManagement::RegisterArchiveImages(kSlotFerroluneImages,
                                                                     "data/ETC/ferrolune_simg.pac", false) &&
            ready;
    ready = RegisterSlotPackage(kSlotIcons, "cmn_icon_a.pac", "cmn_icon_a.pac", "bench") > 0 && ready;
    ready = RegisterSlotPackage(kSlotSkillIcons, "skillicon.pac", "skillicon.pac", "bench") > 0 && ready;
    ready = RegisterSlotPackage(kSlotStatusIcons, "statusicon.pac", "statusicon.pac", "bench") > 0 && ready;

    // Team 0 of five members under a name, as the menu's working copy holds it.
    CSaveDataManager::GetInstance()->InitSystemData();
    SaveUserTeams teams = CSaveDataManager::GetInstance()->GetSystemData()->userTeams;
    const int32_t members[5] = {0, 13, 2, 16, 72};
    for (int32_t m = 0; m < 5; ++m)
        teams.members[0][m] = members[m];
    const std::u16string name = u"Bright Paddock";
    std::memset(teams.names[0], 0, sizeof teams.names[0]);
    std::memcpy(teams.names[0], name.data(), name.size() * sizeof(char16_t));

    CharaImageSet images;
    CharaStatusTable status;
    TeamCharacterSet characters;
    test_support::BuildOutGameFiguresFromSlots(images, status, characters);
    game_FerroluneMenuTeamCustom view;
    view.Initialize(0);
    view.SetTeamSet(&characters);
    game_FerroluneMenuTeamButton buttons[5];
    for (int32_t i = 0; i < 5; ++i)
        buttons[i].Initialize(i);
    game_FerroluneMenuConfirmButton confirm;
    confirm.Initialize();

    if (!ready) {
        state.SkipWithError(("the menu's files or texts did not load " + error).c_str());
    } else {
        QX_CRenderController controller(sprites.renderer);
        const auto frame = [&] {
            characters.UpdateAll();
            view.slots[1].selected = 1;
            view.Refresh(teams);
            for (auto& b : buttons)
                b.Update();
            confirm.Update();
            // Where the scene body puts them (the menu script's positions).
            view.Draw(0.0f, 0.0f, kDepth, kLayer);
            for (int32_t i = 0; i < 5; ++i)
                buttons[i].Draw(40.0f * kK, (150.0f + 150.0f * float(i)) * kK, kDepth, kLayer);
            confirm.Draw(0.0f, 920.0f * kK, kDepth, kLayer);
            controller.Update();
        };
        const size_t draws = sprite_frame::DrawsOfOneFrame(sprites, frame);
        if (draws == 0) {
            state.SkipWithError("the member-editing frame drew nothing");
        } else {
            sprite_frame::MeasureAgainstSpriteFrame(state, sprites, controller, frame, "member_edit_us",
                                                    "member_edit_ratio");
            state.counters["member_edit_draws"] = double(draws);
        }
    }
    characters.Destroy();
    images.Destroy();
    status.Destroy();
    for (const auto& [slot, path] : MenuFiles())
        FileBufferTable::GetInstance().Free(slot);
}
BENCHMARK(BM_MemberEditingAgainstTheSpriteFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
