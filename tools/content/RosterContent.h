#pragma once
// The characters of the test content set's character table. Four made-up match characters
// have sources of their own (amber, basil, cobalt, dune: outgame_characters.json and
// char_<code>_anim.json); every other character is made from one template: its out-game
// cells are the shared cells in palettes from its colour, its match document is
// content/test/src/char/char_template_anim.json with a status of its own, and its match
// files come from the same writers as the four. All 25 playable ids are selectable, and so
// is dune (record 3), which the match tests play.
//
// Also written here, for the set-up screens: "char_outgame_status.json" (a row per
// playable character, skills spread over every entry of the name tables), the out-game
// image and palette archives of all characters, the skill icons (one per name of the skill
// tables and "Skill_Unknown.hip") and the status grade icons ("Common_StatusIcon" + SS, S,
// A .. F + ".hip").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content_tools {

struct OutGameSource;

struct TestCharacter {
    int32_t record;
    std::string code;   // lower case, at most 7 letters ("<code>_img.pac" fits 15)
    std::string name;
    uint32_t colour;
    bool fromTemplate;  // made from the template rather than sources of its own
    bool selectable = true;  // offered by the character selects (the survival runner is not)
};

// Every character of the table in record order.
const std::vector<TestCharacter>& TestCharacters();
// The 25 playable character ids in the order of the out-game tables (12 before 10).
const std::vector<int32_t>& PlayableCharacterIds();
// The codes of the characters made from the template, in record order.
std::vector<std::string> TemplateCharacterCodes();
// The code of the character who runs the Run in a costume of its own (record 89): the
// match loads its "cmn_ch_a_<code>_run.pac" there instead of its usual common pack.
std::string RunCostumeCode();

// The "characters" rows and the "selectable" list of the game tables, as JSON texts.
std::string CharacterTableJson();
std::string SelectableJson();
// The name orders of the 25 playable characters, one array per language 0..8 (the game
// tables' "language_id_tables" and "language_find_tables"): English, French, Italian,
// German and Spanish sort the names; the other four, whose made-up names have no order of
// their own, sort them read from their last letter, so that a change of language changes
// the order.
std::string NameOrderTablesJson();

// The template characters added to an out-game description (after its own characters).
void AddTemplateCharacters(OutGameSource* source);

// The skill icon names (without ".hip") of the set-up screens' icon tables, in table order.
std::vector<std::string> SkillIconNames();

// The set-up screens' skill texts of one language as id-list source lines (an id line, then
// its text): per playable character its run, basket, ultimate-shot, server and eater skill
// with their "_Detail" texts; the special shots (by shot number, and the plain prefix the
// other numbers get) with theirs; the shot levels "SpShootPatternNumber_1" .. "_3". Made up
// from the language's own words: `text` answers an id of its list ("" when it has none), so
// the names and kinds come out in that language and its glyphs already cover them.
std::string SkillTextSource(const std::function<std::string(const std::string&)>& text);

// The template characters' match documents, gen/char/char_<code>_anim.json under `folder`
// (the match character writer calls it before it reads them).
bool WriteTemplateDocuments(const std::string& folder, const std::string& sourceFolder, std::string* error);

// Writes under `folder`: gen/char/char_outgame_status.json, gen/char/char_outgame_img.pac and _pal.pac (needs the
// out-game sources written first), gen/common/skillicon.pac, gen/common/statusicon.pac and
// gen/teamselect/teamwindow_fhd_ads.pac (from ui/teamwindow_images.json).
bool WriteRosterSources(const std::string& folder, const std::string& sourceFolder, std::string* error);

// The manifest lines of the template characters' match files, added to the manifest by the
// test content tool.
std::string TemplateCharacterManifest();

} // namespace content_tools
