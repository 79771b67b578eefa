// content-corpus SOURCE OUT: writes the seed corpora of the harnesses of the game's data
// readers into OUT/<harness> (the harness's name without "fuzz_"), from the project's own
// content set: the test content is built into a temporary folder beside OUT (its generated
// sources, such as the compiled scene scripts and the game tables, are taken from there) and
// the hand-written sources are read from SOURCE/content/test. The harnesses' own framing (a
// leading byte of context, documents separated by NUL bytes) is added here.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "content/ClubRoomContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/TestContent.h"
#include "scene/EventProgramWriter.h"
#include "story/StoryScriptCompiler.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

struct Corpus {
    fs::path out;
    std::string error;

    bool Read(const fs::path& path, Bytes& bytes)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path.string() + " cannot be read";
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    bool Write(const std::string& harness, const std::string& name, const Bytes& bytes)
    {
        std::error_code ec;
        fs::create_directories(out / harness, ec);
        return content_tools::WriteWholeFile((out / harness / name).string(), bytes, &error);
    }
    // The file as it is, or with a prefix before it.
    bool Copy(const std::string& harness, const fs::path& from, const std::string& name, const Bytes& prefix = {})
    {
        Bytes bytes;
        if (!Read(from, bytes))
            return false;
        Bytes framed = prefix;
        framed.insert(framed.end(), bytes.begin(), bytes.end());
        return Write(harness, name, framed);
    }
    // Every file of the folder whose name ends with `suffix`.
    std::vector<fs::path> Files(const fs::path& folder, const std::string& suffix, bool recursive = false)
    {
        std::vector<fs::path> files;
        std::error_code ec;
        auto take = [&](const fs::directory_entry& e) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file(ec) && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                files.push_back(e.path());
        };
        if (recursive)
            for (const auto& e : fs::recursive_directory_iterator(folder, ec))
                take(e);
        else
            for (const auto& e : fs::directory_iterator(folder, ec))
                take(e);
        std::sort(files.begin(), files.end());
        return files;
    }
};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            joined.push_back(0);
        joined.insert(joined.end(), parts[i].begin(), parts[i].end());
    }
    return joined;
}

// The scene archives ("<name>_obj.pac") of the compiled scenes, and their scripts alone.
bool WriteScenes(Corpus& c, const fs::path& generated)
{
    std::vector<fs::path> folders;
    std::error_code ec;
    for (const fs::path& script : c.Files(generated / "gen", "Script.bin", true))
        folders.push_back(script.parent_path());
    for (const fs::path& folder : folders) {
        const std::string name = folder.filename().string();
        Bytes script;
        if (!c.Read(folder / "Script.bin", script) || !c.Write("scene_script", name + ".bin", script))
            return false;
        std::vector<content_tools::PackageEntry> entries{{"Script.bin", script}};
        if (fs::exists(folder / "coldata.pac", ec)) {
            entries.push_back({"coldata.pac", {}});
            if (!c.Read(folder / "coldata.pac", entries.back().data))
                return false;
        }
        Bytes archive;
        if (!content_tools::BuildPackage(entries, content_tools::PackageOptions(), archive, &c.error))
            return false;
        // The first byte: whether the scene requires its layouts (1 for those that have some).
        archive.insert(archive.begin(), uint8_t(entries.size() > 1 ? 1 : 0));
        if (!c.Write("scene_archive", name + ".pac", archive))
            return false;
    }
    return !folders.empty() || (c.error = "no compiled scene scripts", false);
}

// The event programs of the match and the out-game background, framed with the harness's
// first byte: 0 the match's interpreter, 1 the background's. The content's two only wait
// and start an event; one program of each set adds the other commands (written here: no
// scene uses them yet).
bool WriteEvents(Corpus& c, const fs::path& generated)
{
    const std::vector<fs::path> programs = c.Files(generated / "gen/event", ".evp");
    for (const fs::path& program : programs) {
        const bool background = program.filename().string().rfind("outgame", 0) == 0;
        if (!c.Copy("event_program", program, program.filename().string(), Bytes{uint8_t(background ? 1 : 0)}))
            return false;
    }
    if (programs.empty())
        return c.error = "no compiled event programs", false;
    const struct {
        uint8_t set;
        const char* name;
        const char* source;
    } written[] = {
        {0, "match_commands.evp",
         "EventHead Talk\nBtl_CreateMsgWindow\nBtl_SetMsgWindowFace 0 NO 1\nBtl_RequstMessage 0 line_1 1 voice_2\n"
         "Btl_WaitMessage\nBtl_SetFadeColor 255 128 0\nBtl_ReqFadeOut 4\nCallEvent Sub\nCreateManageEvent Sub\n"
         "CreateManageObject Thing\nLabel Again\nWait 2\nBtl_DeleteMsgWindowFace 1\nGotoIF Out\nGoto Again\n"
         "Label Out\nBtl_ReqFadeIn 0\nBtl_DeleteMsgWindow\nEventEnd\nEventHead Sub\nCreateObject Thing\nEventEnd\n"},
        {1, "background_commands.evp",
         "EventHead BG\nset_evt 0 Side\ncreate Side\nset_model bg_model\nsetpos 1 2 3\nsetrotvel 0 1 0\nblendadd\n"
         "req_se 3\nset_envse_vol 0 100 30\nwait 3\nEventEnd\nEventHead Side\nloop\n"},
    };
    for (const auto& w : written) {
        std::vector<scene_tools::EventCommand> commands;
        if (!scene_tools::ParseEventSource(w.source, w.name, commands, &c.error))
            return false;
        Bytes framed{w.set};
        const Bytes program = scene_tools::WriteEventProgram(commands);
        framed.insert(framed.end(), program.begin(), program.end());
        if (!c.Write("event_program", w.name, framed))
            return false;
    }
    return true;
}

bool WriteUi(Corpus& c, const fs::path& src)
{
    std::vector<content_tools::PackageEntry> menu;
    for (const fs::path& file : c.Files(src / "ui/mainmenu", ".json")) {
        if (!c.Copy("ui_animation", file, file.filename().string()))
            return false;
        menu.push_back({file.filename().string(), {}});
        if (!c.Read(file, menu.back().data))
            return false;
    }
    Bytes package;
    content_tools::PackageOptions options;
    options.nameLength = 64;
    return content_tools::BuildPackage(menu, options, package, &c.error) &&
           c.Write("ui_animation", "mainmenu.pac", package) &&
           c.Copy("ui_animation", src / "ui/ui_keyframe_anim_privacypolicy.json", "privacypolicy.json") &&
           c.Copy("cell_animation", src / "ui/ui_guidecharacter_anim.json", "guidecharacter.json");
}

bool WriteStage(Corpus& c, const fs::path& src)
{
    // The layouts with the match context of their game type (the first byte: type - 1; the
    // second: three laps, lap 0), the definitions and the weather after them.
    const struct {
        const char* file;
        uint8_t type;
    } layouts[] = {{"layout_run.json", 0},    {"layout_dodge.json", 1},  {"layout_basket.json", 2},
                   {"layout_didaz.json", 3},  {"layout_survival.json", 4}, {"layout_result.json", 0},
                   {"layout_title.json", 0}};
    Bytes definitions, weather;
    if (!c.Read(src / "stage/bg_objectsetting.json", definitions) ||
        !c.Read(src / "MainGameData/WeatherData.json", weather))
        return false;
    for (const auto& l : layouts) {
        Bytes layout;
        if (!c.Read(src / "stage" / l.file, layout))
            return false;
        Bytes input{l.type, 2};
        const Bytes joined = Join({layout, definitions, weather});
        input.insert(input.end(), joined.begin(), joined.end());
        if (!c.Write("stage_layout", l.file, input))
            return false;
    }
    for (uint8_t laps : {0, 2})
        if (!c.Copy("back_objects", src / "stage/bg_objectsetting.json",
                    "bg_objectsetting_" + std::to_string(laps + 1) + ".json", {laps}))
            return false;
    for (const fs::path& file : c.Files(src / "stage", "_anim.json"))
        if (!c.Copy("object_actions", file, file.filename().string()))
            return false;
    return true;
}

bool WriteMatchData(Corpus& c, const fs::path& test, const fs::path& generated)
{
    for (const fs::path& file : c.Files(test / "matches", ".json"))
        if (!c.Copy("match_file", file, file.filename().string()))
            return false;
    if (!c.Copy("game_tables", generated / "gen/game_tables.json", "game_tables.json") ||
        !c.Copy("didaz_events", test / "src/match/DidazEventData.json", "DidazEventData.json") ||
        !c.Copy("live_data", test / "src/Live_Remake/Live.json", "Live.json") ||
        !c.Copy("help_data", test / "src/help/help_itemdata.json", "help_itemdata.json") ||
        !c.Copy("effect_table", test / "src/char/effect_anim.json", "effect_anim.json") ||
        !c.Copy("effect_table", test / "src/char/sv_effect_anim.json", "sv_effect_anim.json"))
        return false;
    // The gallery's lists in the gallery's mode (first byte 0, list 0) and in the shop's
    // (list 1, mode 10).
    for (const char* list : {"gallery_illust_data.pac", "gallery_movie_data.pac"})
        if (!c.Copy("gallery_data", generated / "gen/gallery" / list, std::string("gallery_") + list, {0}) ||
            !c.Copy("gallery_data", generated / "gen/gallery" / list, std::string("shop_") + list, {3}))
            return false;
    return true;
}

// The computer players' packages as the content set packs them (the first byte: the rule).
bool WriteAi(Corpus& c, const fs::path& src)
{
    const struct {
        const char* name;
        uint8_t rule;
        std::vector<std::pair<const char*, const char*>> files;
    } packages[] = {
        {"Run.pac", 0, {{"Param.json", "Param.json"}, {"Run_Reaction.json", "Run_Reaction.json"},
                        {"Run_Move.json", "Run_Move.json"}, {"Run_Attack.json", "Run_Attack.json"}}},
        {"Dodge.pac", 1, {{"Param.json", "Dodge_Param.json"}, {"Dodge_Move.json", "Dodge_Move.json"}}},
        {"Basket.pac", 2, {{"Param.json", "Basket_Param.json"}, {"Basket_ModePoint.json", "Basket_ModePoint.json"},
                           {"Basket_Interrupt.json", "Basket_Interrupt.json"}}},
        {"Ogui.pac", 3, {{"Param.json", "Param.json"}, {"Ogui_ModePoint.json", "Ogui_ModePoint.json"},
                         {"Ogui_Interrupt.json", "Ogui_Interrupt.json"}, {"Ogui_GuardParam.json", "Ogui_GuardParam.json"}}},
    };
    for (const auto& p : packages) {
        std::vector<content_tools::PackageEntry> entries;
        for (const auto& [entry, file] : p.files) {
            entries.push_back({entry, {}});
            if (!c.Read(src / "AI" / file, entries.back().data))
                return false;
        }
        Bytes package;
        if (!content_tools::BuildPackage(entries, content_tools::PackageOptions(), package, &c.error))
            return false;
        package.insert(package.begin(), p.rule);
        if (!c.Write("ai_rules", p.name, package))
            return false;
    }
    return true;
}

// The menus' and out-game stages' documents: the header image lists, the guide character's
// package as the content set packs it, the sprite animations of the stage objects, the out-game stage files;
// the title score and the debug tuning, which the test stages do not carry, written here.
bool WriteMenusAndStages(Corpus& c, const fs::path& src)
{
    for (const char* language : {"eng", "jpn"}) {
        const std::string name = std::string("ui_headerimage_database_") + language + ".json";
        if (!c.Copy("menu_header", src / "ui" / name, name))
            return false;
    }
    std::vector<content_tools::PackageEntry> guide{{"ui_guidecharacter_anim.json", {}},
                                                   {"ui_guidecharacter_voice.json", {}}};
    for (auto& entry : guide)
        if (!c.Read(src / "ui" / entry.name, entry.data))
            return false;
    Bytes package;
    if (!content_tools::BuildPackage(guide, content_tools::PackageOptions(), package, &c.error) ||
        !c.Write("guide_voice", "ui_guidecharacter.pac", package))
        return false;
    // The stage objects' action lists in the same form, without the notes the action-list
    // reader skips after a line "ZZZ" (the sprite animations' reader takes none).
    for (const fs::path& file : c.Files(src / "stage", "_anim.json")) {
        Bytes document;
        if (!c.Read(file, document))
            return false;
        const std::string end = "\nZZZ";
        document.erase(std::search(document.begin(), document.end(), end.begin(), end.end()), document.end());
        if (!c.Write("sprite_animation", file.filename().string(), document))
            return false;
    }
    for (const char* stage : {"layout_title.json", "layout_result.json"})
        if (!c.Copy("outgame_stage", src / "stage" / stage, stage) || !c.Copy("title_score", src / "stage" / stage, stage))
            return false;
    const char* score = "{\"MusicalScore\": [{\"KeyFrame\": 43, \"Anim\": \"beat\"}, {\"KeyFrame\": 86,"
                        " \"Effect\": \"confetti\", \"Pos\": [0, 1.5, -2], \"Scale\": 2}, {\"KeyFrame\": \"120\","
                        " \"Anim\": \"end\"}, 7]}";
    const char* tuning = "{\"DBG_ThrowInSpeed\": [0.1, 0.2, 0.3], \"DBG_ThrowInGravityMult\": 0.5,"
                         " \"DBG_ThrowInRandomRange\": 0.02, \"DBG_BasketSpBallChargeFrame\": 90,"
                         " \"DBG_Basket4thSpChargeMag\": 1.5, \"DBG_BasketSpBallReleaseChargeMax\": 80,"
                         " \"DBG_DropBasketBallThrowVec\": [1, 2, 3], \"DBG_DropUfoBasketBallThrowVec\": [4, 5, 6],"
                         " \"DBG_DropBasketBallGravityRate\": 0.25}";
    return c.Write("title_score", "score.json", Text(score)) && c.Write("debug_param", "basket_tuning.json", Text(tuning));
}

// The story data with the content's cast before it: the content's file at two points of
// the save record's progress (the harness's first byte), the same without the cast, a file
// of null lists, and one refused for a colour beyond 31 bits.
bool WriteStoryData(Corpus& c, const fs::path& src, const fs::path& generated)
{
    Bytes file, cast;
    if (!c.Read(src / "adv/ui/advmenu/advmenu_storydata.json", file) || !c.Read(generated / "gen/game_tables.json", cast))
        return false;
    const auto framed = [&cast](uint8_t progress, const Bytes& document) {
        Bytes bytes{progress};
        bytes.insert(bytes.end(), cast.begin(), cast.end());
        bytes.push_back(0);
        bytes.insert(bytes.end(), document.begin(), document.end());
        return bytes;
    };
    Bytes castless{0};
    castless.insert(castless.end(), file.begin(), file.end());
    std::string nulls = "{";
    for (const char* list : {"ScenarioDataList", "ChapterList", "ChapterDataList", "EnemyTeamDataList",
                             "TeamMemberPatternList", "MemberHoldPatternList", "RewordItemList", "RewordResourceList",
                             "CustomGroupList", "RunCustomDataList", "BasketCustomDataList", "DodgeCustomDataList",
                             "DidazCustomDataList", "CPULevelPatternList", "ExtraTeamNameList"})
        nulls += std::string(nulls.size() > 1 ? ", " : "") + "\"" + list + "\": null";
    nulls += "}";
    std::string refused(file.begin(), file.end());
    const size_t colour = refused.find("\"ScenarioColor\": \"");
    if (colour == std::string::npos)
        return (c.error = "the story data has no \"ScenarioColor\"", false);
    refused.insert(colour + std::strlen("\"ScenarioColor\": \""), "8000");
    return c.Write("story_data", "fresh.json", framed(0, file)) && c.Write("story_data", "no_cast.json", castless) &&
           c.Write("story_data", "thirteen_cleared.json", framed(13, file)) &&
           c.Write("story_data", "null_lists.json", framed(0, Text(nulls))) &&
           c.Write("story_data", "colour_beyond.json", framed(6, Text(refused)));
}

bool WriteChapterLists(Corpus& c, const fs::path& src)
{
    // Each list of the content at its own slot, one beyond the four, and the short forms of
    // the chapter list: empty, null and one chapter standing alone (whose members count).
    Bytes first;
    for (uint8_t slot = 0; slot < 4; ++slot) {
        Bytes file;
        const std::string name = std::string("advmenu_setting_EpisodeTeam") + char('A' + slot) + ".json";
        if (!c.Read(src / "adv/ui/advmenu" / name, file))
            return false;
        Bytes bytes{slot};
        bytes.insert(bytes.end(), file.begin(), file.end());
        if (slot == 0)
            first = file;
        if (!c.Write("chapter_list", name, bytes))
            return false;
    }
    Bytes beyond{4};
    beyond.insert(beyond.end(), first.begin(), first.end());
    const std::string head = "{\"TextID\": \"t\", \"PackageFileName\": \"p\", \"ChapterList\": ";
    const std::string part = "{\"ScriptScene\": \"s\", \"DebugTextID\": \"d\"}";
    const std::string chapter =
        "{\"TextID\": \"c\", \"PartA\": " + part + ", \"PartB\": " + part + ", \"PartC\": " + part + "}";
    const auto framed = [](uint8_t slot, const std::string& text) {
        Bytes bytes{slot};
        bytes.insert(bytes.end(), text.begin(), text.end());
        return bytes;
    };
    return c.Write("chapter_list", "beyond.json", beyond) && c.Write("chapter_list", "empty.json", framed(1, head + "[]}")) &&
           c.Write("chapter_list", "null.json", framed(2, head + "null}")) &&
           c.Write("chapter_list", "alone.json", framed(3, head + chapter + "}"));
}

// The story stage's object settings with each placement of the content (and with its two
// placements back to back), and the short forms: a setting list that is not a list and a
// placement entry of the wrong kind.
bool WriteStageObjects(Corpus& c, const fs::path& src)
{
    const fs::path folder = src / "adv/stageobject";
    Bytes settings;
    if (!c.Read(folder / "adv_obj_setting.json", settings))
        return false;
    std::vector<Bytes> placements;
    for (const fs::path& file : c.Files(folder, ".json")) {
        if (file.filename() == "adv_obj_setting.json")
            continue;
        placements.emplace_back();
        if (!c.Read(file, placements.back()) ||
            !c.Write("stage_objects", file.filename().string(), Join({settings, placements.back()})))
            return false;
    }
    if (placements.size() < 2)
        return (c.error = "the content has fewer than two stage placements", false);
    const Bytes odd = Text(R"({"3DObject": {}, "2DObject": [7, {"Name": "a"}]})");
    const Bytes entry = Text(R"({"StageObject": [{"Name": "a", "Resource": "crate", "Position": [0, 0]}, 5]})");
    return c.Write("stage_objects", "both.json", Join({settings, placements[0], placements[1]})) &&
           c.Write("stage_objects", "settings_alone.json", settings) &&
           c.Write("stage_objects", "odd_lists.json", Join({odd, entry}));
}

// The story script packages: the content's shared package and its test scenes' back to
// back (the harness's first byte picks the scene the first jump goes to: 1 is "sceneFlow",
// 2 "sceneEnd"), the shared one alone, and a package written here with the flow commands
// the content's scenes leave out (else, wait_key, a sub calling itself; from byte 3 a loop
// without a wait).
bool WriteStoryScripts(Corpus& c, const fs::path& generated)
{
    Bytes common, scenes;
    if (!c.Read(generated / "gen/adv/script/common.pac", common) ||
        !c.Read(generated / "gen/adv/script/storytest.pac", scenes))
        return false;
    const auto framed = [](uint8_t first, const std::vector<const Bytes*>& packages) {
        Bytes bytes{first};
        for (const Bytes* package : packages)
            bytes.insert(bytes.end(), package->begin(), package->end());
        return bytes;
    };
    const char* flow = "scene EntryMain\njump_setscene\nend\n"
                       "scene branches\nelse\nwait 2\nendif\ncall nested 1 2\njump keys\nend\n"
                       "sub nested a b\ncall nested a b\nwait a\nend\n"
                       "scene keys\nwait_key\nend\n"
                       "scene spin\nlabel again\nbgm loop\ngoto again\nend\n";
    Bytes written;
    std::string error;
    if (!story_tool::CompileStoryPackage({{"flow.fss", flow}}, written, error))
        return (c.error = "the flow commands' story script: " + error, false);
    return c.Write("story_script", "content_flow.pac", framed(1, {&common, &scenes})) &&
           c.Write("story_script", "content_end.pac", framed(2, {&common, &scenes})) &&
           c.Write("story_script", "common_alone.pac", framed(0, {&common})) &&
           c.Write("story_script", "flow_commands.pac", framed(1, {&written})) &&
           c.Write("story_script", "loop_without_wait.pac", framed(3, {&written}));
}

// The story text packages of every language, each after a first byte of settings: the
// language it is in at message speed 1, the English one also at speed 3 and in skip mode.
bool WriteStoryTexts(Corpus& c, const fs::path& generated)
{
    const char* const languages[] = {"jpn", "eng", "chi", "kor", "sim", "fre", "ita", "ger", "spa"};
    for (uint8_t language = 0; language < std::size(languages); ++language) {
        const fs::path package = generated / "gen/adv/text" / languages[language] / "text_storytest.pac";
        if (!c.Copy("story_text", package, std::string(languages[language]) + ".pac", {uint8_t(language | 0x10)}))
            return false;
    }
    const fs::path english = generated / "gen/adv/text/eng/text_storytest.pac";
    return c.Copy("story_text", english, "eng_whole.pac", {0x31}) &&
           c.Copy("story_text", english, "eng_skip.pac", {0x51});
}

// The story stage's files: the background list, the common actions and each test
// character's own actions, separated by NUL bytes.
bool WriteStoryStage(Corpus& c, const fs::path& src, const fs::path& generated)
{
    Bytes settings, common;
    if (!c.Read(src / "adv/bgmodel/adv_bg_setting.json", settings) ||
        !c.Read(src / "adv/character/default_anim_adv.json", common))
        return false;
    for (const fs::path& own : c.Files(generated / "gen/adv/character", "_anim_adv.json")) {
        Bytes actions;
        if (!c.Read(own, actions) ||
            !c.Write("story_stage", own.stem().string() + ".json", Join({settings, common, actions})))
            return false;
    }
    return c.Write("story_stage", "common_alone.json", Join({settings, common}));
}

bool WriteInputScripts(Corpus& c)
{
    // Every form of line the scripts take, and the answers the end-to-end runs give.
    const char* all = "# every form\n"
                      "30 0 a\n31 0\n32 0 none\n40 1 up lt lx=-32768 ry=32767 rt=128\n50 1 unplug\n"
                      "60 key enter 0x41 f12 shift\n61 key\nm25 0 right b x y start back l3 r3 lb rb\n"
                      "m1 3 down left\n";
    std::string answers;
    for (int frame = 20; frame < 400; frame += 20)
        answers += std::to_string(frame) + " 0 right\n" + std::to_string(frame + 5) + " 0\n" +
                   std::to_string(frame + 10) + " 0 a\n" + std::to_string(frame + 15) + " 0\n";
    return c.Write("input_script", "every_form.txt", Text(all)) &&
           c.Write("input_script", "answers.txt", Text(answers)) &&
           c.Write("input_script", "match_lines.txt", Text("1 0 a\n2 0\nm1 0 a\nm60 0 x\nm61 0\n")) &&
           c.Write("input_script", "wait_lines.txt",
                   Text("1 0 a\nm2 0\nwait match: result menu open  # a note\n+20 0 down\n+22 0\n+3 text hi\n"
                        "wait mainmenu: main menu\n+1 key enter\n+2 key\nwait never\n+1 0 b\n"));
}

// The story staff roll file of the content set; the same loaded over a refused one and over
// itself cut short (the second document of the harness); and short forms: an empty block, a
// line of every value the reading keeps (unknown kind, a "Spacing" that is no number, a null
// text, long names) and numbers beyond the int32 range.
bool WriteStaffroll(Corpus& c, const fs::path& src)
{
    Bytes file;
    if (!c.Read(src / "adv/ui/staffroll/staffroll.json", file))
        return false;
    const auto pair = [](const Bytes& first, const Bytes& second) {
        Bytes bytes = first;
        bytes.push_back(0);
        bytes.insert(bytes.end(), second.begin(), second.end());
        return bytes;
    };
    const Bytes cut(file.begin(), file.begin() + std::ptrdiff_t(file.size() / 2));
    const std::string longName(40, 'n');
    const std::string kept =
        "{\"CallBlockList\": [{\"Name\": \"" + longName + "\", \"NodeList\": [{\"Type\": \"row1\", \"Spacing\": 99},"
        " {\"Type\": \"Row1\", \"Spacing\": \"12\"}, {\"Type\": \"Row2\", \"Left\": null, \"Right\": {\"TextID\": \"r\"}},"
        " {\"Type\": \"Image\", \"Filename\": \"" + longName + ".png\", \"Spacing\": 12.9},"
        " {\"Type\": \"Row1_Sandwiched\", \"Text\": {\"TextID\": \"" + longName + "\", \"Color\": \"red\"}}]},"
        " {\"Name\": \"empty\", \"NodeList\": []}],"
        " \"CommonParam\": {\"Row1_Sandwiched\": {\"Scale\": \"2\", \"SpacingL\": 1e30}},"
        " \"LastNode\": {\"Type\": \"Row1\", \"Text\": {\"TextID\": \"t\"}}}";
    const std::string huge =
        "{\"CallBlockList\": [{\"Name\": \"h\", \"NodeList\": [{\"Type\": \"Row1\", \"Spacing\": 1e300},"
        " {\"Type\": \"Row1\", \"Spacing\": -4294967296}, {\"Type\": \"Row1\"}]}],"
        " \"CommonParam\": {\"ScrollAreaOffsetX\": 3e9, \"LastNodeStopY\": -3e9, \"Row1\": {\"Scale\": 1e38}},"
        " \"LastNode\": {\"Type\": \"Row1\", \"Spacing\": 2147483647}}";
    return c.Write("staffroll_data", "staffroll.json", file) &&
           c.Write("staffroll_data", "over_refused.json", pair(Text("{\"CallBlockList\": 1}"), file)) &&
           c.Write("staffroll_data", "over_cut.json", pair(file, cut)) &&
           c.Write("staffroll_data", "kept_readings.json", Text(kept)) &&
           c.Write("staffroll_data", "huge_numbers.json", Text(huge));
}

} // namespace

// The club room's catalogue as the content set writes it, and its parameter files (the first
// byte: 0 the reaction list, 1 the characters' settings, 2 an emote voice file).
bool WriteClubRoom(Corpus& c, const fs::path& src)
{
    Bytes source;
    std::vector<content_tools::CatalogueSourceItem> items;
    if (!c.Read(src / "clubroom/catalogue.json", source) ||
        !content_tools::ReadCatalogueSource(std::string(source.begin(), source.end()), items, &c.error) ||
        !c.Write("clubroom_catalogue", "myroom.mrd", content_tools::WriteMyRoomCatalogue(items)))
        return false;
    const std::pair<const char*, uint8_t> params[] = {
        {"ReactionFurnitures.json", 0}, {"BaseSettings.json", 1}, {"EmoteVoiceDefine.json", 2}};
    for (const auto& [file, reader] : params)
        if (!c.Copy("clubroom_params", src / "clubroom" / file, file, {reader}))
            return false;
    // A room as the save tool writes one (the door, its mat, two pieces, one on the wall), in
    // the 624-byte layout (little-endian: in use, background, size, wall kind, music, then
    // the 16 wall words from byte 28, the 128 floor words from byte 92, the floor bytes at
    // 604), and a member's words (a point, the character, pose and facing, an accessory).
    // A placement word: id, category << 8, x << 11, y << 17, flags << 26.
    Bytes layout(624 + 16, 0);
    auto put = [&layout](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            layout[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    auto word = [](uint32_t id, uint32_t category, uint32_t x, uint32_t y, uint32_t flags) {
        return id | category << 8 | x << 11 | y << 17 | flags << 26;
    };
    put(0, 1);
    put(4, 1);
    put(8, 1);
    put(12, 2);
    put(16, 1);
    put(28, word(250, 2, 8, 0, 1 | 4));
    put(32, word(1, 2, 3, 0, 1));
    put(92, word(250, 0, 0, 0, 1 | 4));
    put(96, word(10, 0, 6, 6, 1));
    put(100, word(146, 0, 12, 3, 1 | 8));
    layout[604] = 17;
    const uint32_t words[4] = {600u << 16 | 900u, 1u << 24 | 3u << 16 | 1u << 8, 2u << 24, 1u};
    for (size_t i = 0; i < 4; ++i)
        put(624 + 4 * i, words[i]);
    return c.Write("clubroom_layout", "room.bin", layout);
}

// The 3D lobby's object packs: the stage's, the motions' and the four avatars'.
bool WriteLobby3D(Corpus& c, const fs::path& generated)
{
    const std::vector<fs::path> packs = c.Files(generated / "gen/lobby3d", ".pac", true);
    if (packs.empty()) {
        c.error = "the test content has no 3D lobby packs";
        return false;
    }
    for (const fs::path& pack : packs) {
        const std::string name = pack.filename().string();
        if (name.find("_img") == std::string::npos && !c.Copy("lobby3d_pack", pack, name))
            return false;
    }
    return true;
}

// The survival run's tables and the equipment tables of the content set (the first byte: the
// reader, in the harness's order).
bool WriteSurvival(Corpus& c, const fs::path& src)
{
    const char* const files[] = {"sv_ingame_master.json",   "sv_enemy_setting.json", "sv_enemy_drop_table.json",
                                 "sv_boss_drop_table.json", "sv_player_level.json",  "sv_course_setting.json",
                                 "sv_course_area.json",     "sv_bg_data.json",       "eq_param.json",
                                 "eq_technique.json",       "eq_technique_assign_table.json", "eq_enhance.json",
                                 "eq_player_rank.json",  "sv_random_event_group.json",
                                 "sv_random_event_setting.json", "sv_danger_list.json", "sv_danger_setting.json",
                                 "sv_weapon_setting.json"};
    for (uint8_t reader = 0; reader < std::size(files); ++reader)
        if (!c.Copy("survival_tables", src / "survival" / files[reader], files[reader], {reader}))
            return false;
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: content-corpus SOURCE OUT\n", stderr);
        return 2;
    }
    const fs::path source = argv[1];
    Corpus c;
    c.out = argv[2];
    const fs::path test = source / "content/test";
    const fs::path built = c.out.string() + ".content";
    const fs::path generated = built.string() + ".sources";
    std::error_code ec;
    fs::create_directories(c.out, ec);
    const bool ok = content_tools::BuildTestContent((test / "manifest.txt").string(), (test / "test.key").string(),
                                                    built.string(), &c.error) &&
                    WriteScenes(c, generated) && WriteEvents(c, generated) && WriteUi(c, test / "src") &&
                    WriteStage(c, test / "src") && WriteMatchData(c, test, generated) && WriteAi(c, test / "src") &&
                    WriteMenusAndStages(c, test / "src") && WriteStoryData(c, test / "src", generated) &&
                    WriteChapterLists(c, test / "src") && WriteClubRoom(c, test / "src") && WriteSurvival(c, test / "src") &&
                    WriteLobby3D(c, generated) &&
                    WriteStoryScripts(c, generated) && WriteStoryTexts(c, generated) &&
                    WriteStoryStage(c, test / "src", generated) && WriteStageObjects(c, test / "src") &&
                    WriteInputScripts(c) && WriteStaffroll(c, test / "src");
    fs::remove_all(built, ec);
    fs::remove_all(generated, ec);
    if (!ok) {
        std::fprintf(stderr, "content-corpus: %s\n", c.error.c_str());
        return 1;
    }
    return 0;
}
