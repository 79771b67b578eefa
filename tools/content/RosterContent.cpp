/*
 * Builds the test roster's data from the one static table behind Table(): JSON tables, name
 * orders, skill texts, manifest lines, character documents and image packages. Inputs are read
 * from sourceFolder and outputs are written under folder, but WriteRosterSources also reads each
 * character's packages back from folder's gen/title, so those must be written first. A template
 * character's status depends on its position in PlayableCharacterIds, which WriteTemplateDocuments
 * and WriteRosterSources both pass to TemplateStatus so that the two outputs agree. The writers
 * return false on the first failure, leaving what they have already written in place.
 */
#include "content/RosterContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "content/CharacterContent.h"
#include "content/ContentFolderWriter.h"
#include "content/PackageWriter.h"
#include "content/UIContent.h"
#include "content/UIPatternImages.h"

namespace content_tools {

namespace {

// The team view draws a skill image at 1.45 times its size from (-16, -16) of its 70 x 70
// icon box and sets the icons 64 apart: a 70 x 70 image stands on the box's middle, and its
// badge, the middle 44 x 44, stays clear of the next icon's.
constexpr int32_t kSkillIconSize = 70;
// 70 - 2 * 13 leaves a badge of 44, which at 1.45 times is 63.8 wide and just fits the spacing of
// 64. A margin of 12 would give 46 * 1.45 = 66.7 and make neighbouring badges overlap.
constexpr int32_t kSkillIconMargin = 13;

namespace fs = std::filesystem;
using nlohmann::json;

// Made-up names; colours walk round the hue circle so that neighbours differ.
const std::vector<TestCharacter>& Table()
{
    // Built on the first call and never changed afterwards, so the pointers into it that
    // CharacterOf and the name sorting hand round stay valid for the rest of the run.
    static const std::vector<TestCharacter> table = [] {
        struct Row {
            int32_t record;
            const char* code;
            const char* name;
            uint32_t colour;   // 0: from the hue walk
            bool fromTemplate;
        };
        const Row rows[] = {
            {0, "amber", "Amber", 0xFFE0A030u, false},  {1, "basil", "Basil", 0xFF40B040u, false},
            {2, "cobalt", "Cobalt", 0xFF3050E0u, false}, {3, "dune", "Dune", 0xFFC08050u, false},
            {5, "fern", "Fern", 0, true},                {6, "garnet", "Garnet", 0, true},
            {7, "hazel", "Hazel", 0, true},              {8, "indigo", "Indigo", 0, true},
            {10, "jasper", "Jasper", 0, true},           {12, "kelp", "Kelp", 0, true},
            {13, "lichen", "Lichen", 0, true},           {16, "maple", "Maple", 0, true},
            {17, "nutmeg", "Nutmeg", 0, true},           {20, "ochre", "Ochre", 0, true},
            {43, "pewter", "Pewter", 0, true},           {55, "quartz", "Quartz", 0, true},
            {56, "russet", "Russet", 0, true},           {58, "sorrel", "Sorrel", 0, true},
            {60, "tansy", "Tansy", 0, true},             {66, "umber", "Umber", 0, true},
            {67, "vetch", "Vetch", 0, true},             {72, "willow", "Willow", 0, true},
            {73, "xylem", "Xylem", 0, true},             {82, "yarrow", "Yarrow", 0, true},
            {89, "ember", "Ember", 0xFFE05030u, true},   {125, "flint", "Flint", 0xFF808890u, true},
            // The survival run's runner, whom the survival hub's run start puts in.
            {126, "runner", "Runner", 0xFF50C8A0u, true},
        };
        std::vector<TestCharacter> out;
        // Counts only the rows whose colour is 0. Inserting such a row in the middle therefore
        // shifts the hue of each later one, while a row with its own colour moves nothing.
        int32_t step = 0;
        for (const Row& r : rows) {
            uint32_t colour = r.colour;
            if (colour == 0) {
                // Hue in sixths of the circle, seven steps apart, at full saturation.
                const int32_t hue = (step++ * 7 * 255 / 20) % 1530;
                // A sixth of the circle is 255 wide, so part is 0..5 and f is the distance into
                // it. Garnet, the second row without a colour, has hue 7 * 255 / 20 = 89: part 0
                // and f 89, which gives red 255, green 89 and blue 0.
                const int32_t part = hue / 255, f = hue % 255;
                int32_t red = 0, green = 0, blue = 0;
                switch (part) {
                case 0: red = 255, green = f; break;
                case 1: red = 255 - f, green = 255; break;
                case 2: green = 255, blue = f; break;
                case 3: green = 255 - f, blue = 255; break;
                case 4: red = f, blue = 255; break;
                default: red = 255, blue = 255 - f; break;
                }
                // Kept off pure white and black so the outline and the band show.
                const auto mid = [](int32_t c) { return uint32_t(40 + c * 180 / 255); };
                // mid squeezes 0..255 into 40..220. Garnet's 255, 89, 0 become 220, 102, 40, so
                // its colour is 0xFFDC6628.
                colour = 0xFF000000u | mid(red) << 16 | mid(green) << 8 | mid(blue);
            }
            // The last value is the selectable flag: it is false for record 126 alone, which keeps
            // the runner out of SelectableJson and sends it down the separate path in
            // WriteTemplateDocuments.
            out.push_back({r.record, r.code, r.name, colour, r.fromTemplate, r.record != 126});
        }
        return out;
    }();
    return table;
}

// The order matters in this and the following tables: an entry's position decides which template
// characters get it and, in the tables that name icons, the digit on its badge. The lengths are
// repeated as plain numbers in TemplateStatus (i % 8 here), so a table and its modulus must change
// together, or entries go unused or the index runs past the end.
constexpr const char* kRunSkills[] = {"RunSkill_SpeedRob", "RunSkill_PieShot",       "RunSkill_StaminaCut",
                                      "RunSkill_Splash",   "RunSkill_Nebaneba",      "RunSkill_LaserSpeedRob",
                                      "RunSkill_LaserStaminaCut", "RunSkill_BackTornado"};
constexpr const char* kBasketSkills[] = {"BasketSkill_ShockWave", "BasketSkill_StunDash", "BasketSkill_DivingAttack",
                                         "BasketSkill_BombThrow", "BasketSkill_Barrier",  "BasketSkill_FiveWayShot"};
// The status table's own spellings of the eating-race skills and the shots.
constexpr const char* kServerValues[] = {"Power", "Speed", "Change", "Trap", "Debuf", "Shock", "Barrier", "None"};
// "None" is a valid status value but has no icon, so this table and kServerValues are each one
// entry longer than their icon tables.
constexpr const char* kEaterValues[] = {"Magic", "Fever", "Break", "Skill", "None"};
constexpr const char* kUltimateShots[] = {"Exshot_LaserBeam", "Exshot_Meteor",     "Exshot_Thunder",
                                          "Exshot_Tornado",   "Exshot_Slide",      "Exshot_Rotate",
                                          "Exshot_Reflection", "Exshot_Vertical",  "Exshot_Pocket",
                                          "Exshot_Cranegame"};
// The icon tables of the skill buttons.
constexpr const char* kServerIcons[] = {"ServerSkill_PowerDash", "ServerSkill_SpeedUp",  "ServerSkill_FoodChange",
                                        "ServerSkill_TrapItem",  "ServerSkill_DebufArea", "ServerSkill_ShockWave",
                                        "ServerSkill_Barrier"};
constexpr const char* kEaterIcons[] = {"EaterSkill_MiracleMagic", "EaterSkill_ComboFever", "EaterSkill_BreakTime",
                                       "EaterSkill_SkillMax"};
// Every name here gets an icon, but only the first kChargeShots can end up in a template status. A
// new name placed among those 19 changes the shots of existing characters; one added at the end
// does not.
constexpr const char* kShots[] = {
    "NormalShot", "ChargeShot", "ChargeShot2", "ChargeShotAir", "Sshot_Through", "Sshot_Warp", "Sshot_Obuobu",
    "Sshot_Corner", "Sshot_Division", "Sshot_Snake", "Sshot_Nuts", "Sshot_Fall", "Sshot_Homing", "Sshot_Compression",
    "Sshot_Acceleration", "Sshot_Double", "Sshot_Explosion", "Sshot_Fork", "Sshot_Expansion", "Lazor", "Meteor",
    "Thunder", "Ref", "Rotate", "UpSPShoot", "Parablolic", "Drop", "DropViolation", "Goal", "BoundAfterGoal", "Bound",
    "Bound2", "PrevThrowIn", "ThowIn", "GoalThunderMove", "GoalBackBoard", "GoalRotateSpin", "GoalBound",
    "GoalRotateMove", "GoalRotateMoveGoalIn", "GoalRotateSpinGoalIn", "FrontShockWave", "BasketSp_AccelThrow",
    "BasketSp_AccelDrive", "BasketSp_AccelParabolic", "BasketSp_NutsThrow", "BasketSp_NutsSpin", "BasketSp_NutsBound",
    "BasketSp_WarpThrow", "BasketSp_WarpHide", "BasketSp_WarpGoal"};
// The charge shots a character can carry: the first 19 shot names.
constexpr int32_t kChargeShots = 19;
// The special shots' names in their text ids, shot numbers 1..18 (the skill buttons build
// "SpShoot_<name>"; other numbers give "SpShoot_" alone).
constexpr const char* kSpecialShotNames[] = {"Buff",     "Debuff",      "Attack",       "Through",   "Warp",
                                             "Obuobu",   "Corner",      "Division",     "Snake",     "Nuts",
                                             "Fall",     "Homing",      "Compression",  "Acceleration",
                                             "Double",   "Explosion",   "Fork",         "Expansion"};
// The shot levels the status rows use (their patterns 0..2).
constexpr int32_t kShotLevels = 3;

std::string Upper(std::string text)
{
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char first.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Eight upper-case digits with alpha first, as the image patterns and the character table take
// their colours: 0xFFE0A030 becomes "FFE0A030". The buffer of 12 holds these and the terminator.
std::string Hex(uint32_t colour)
{
    char text[12];
    std::snprintf(text, sizeof text, "%08X", colour);
    return text;
}

// Returns false in every case so that a caller can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

bool WriteAt(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
             std::string* error)
{
    const fs::path path = fs::path(folder) / name;
    // The result of creating the directories is not checked here: if that fails, the write that
    // follows fails too and reports through error.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteWholeFile(path.string(), bytes, error);
}

bool ReadJson(const std::string& path, json* out, std::string* error)
{
    std::vector<uint8_t> text;
    if (!ReadWholeFile(path, text, error))
        return false;
    *out = json::parse(text.begin(), text.end(), nullptr, false);
    // The parse runs with exceptions turned off, so malformed or empty text comes back as a
    // discarded value instead of a throw. That matters to WriteTemplateDocuments, which has no try
    // block around its call.
    if (out->is_discarded())
        return Fail(error, path + ": not JSON");
    return true;
}

// The status of the i-th playable character made from the template: values 1..5 and
// skills walking through every entry of each table.
json TemplateStatus(int32_t i)
{
    // The multipliers 3, 2, 1, 4 and 3 share no factor with 5, so each value runs through all of
    // 1..5 in any five consecutive i. For Fern, at i = 3, this gives Speed 5, Stamina 3, Power 1,
    // Konjo 1 and Kashikosa 4.
    json s = json::object();
    s["Speed"] = 1 + (i * 3) % 5;
    s["Stamina"] = 1 + (i * 2 + 1) % 5;
    s["Power"] = 1 + (i + 2) % 5;
    s["Konjo"] = 1 + (i * 4 + 3) % 5;
    s["Kashikosa"] = 1 + (i * 3 + 4) % 5;
    // The matches draw the type from four weights: all of it on one type.
    json weights = {0, 0, 0, 0};
    // Fern's i = 3 puts the whole 100 on the fourth weight; the next character wraps round to the
    // first.
    weights[size_t(i % 4)] = 100;
    s["DBG_CharacterType"] = weights;
    s["RunSkill"] = kRunSkills[i % 8];
    s["BasketSkill"] = kBasketSkills[i % 6];
    s["ServerSkill"] = kServerValues[i % 8];
    s["EaterSkill"] = kEaterValues[i % 5];
    s["DodgeSpShot"] = kUltimateShots[i % 10];
    s["DodgeNormalSpShot"] = kShots[i % kChargeShots];
    s["DodgeNormalSpShotPattern"] = i % 3;
    // The offset of 7 keeps the air shot different from the ground shot, as both index the same 19
    // names. At i = 3 the ground shot is entry 3, "ChargeShotAir", and the air shot entry 10,
    // "Sshot_Nuts".
    s["DodgeAirNormalSpShot"] = kShots[(i + 7) % kChargeShots];
    s["DodgeAirNormalSpShotPattern"] = (i + 1) % 3;
    return s;
}

// A record with no row gives null. The text and document writers skip such a character, whereas
// WriteRosterSources treats it as an error.
const TestCharacter* CharacterOf(int32_t record)
{
    for (const TestCharacter& c : Table())
        if (c.record == record)
            return &c;
    return nullptr;
}

// An outer package holding one inner package of the images under `inner`.
bool WriteImagePackage(const std::string& folder, const std::string& file, const std::string& inner,
                       const std::vector<PackageEntry>& images, std::string* error)
{
    // The inner package is built in memory first, because its finished bytes are the single entry
    // of the outer one. Nothing reaches the disk unless both builds succeed.
    std::vector<uint8_t> innerBytes, outer;
    return BuildPackage(images, PackageOptions{}, innerBytes, error) &&
           BuildPackage({{inner, innerBytes}}, PackageOptions{}, outer, error) && WriteAt(folder, file, outer, error);
}

// A size x size badge; `margin` texels of it are a clear border round the badge.
bool AddBadge(std::vector<PackageEntry>& entries, const std::string& name, uint32_t fill, int32_t digit,
              int32_t size, std::string* error, int32_t margin = 0)
{
    // The corner radius follows the badge itself and not the whole image: a skill icon has (70 -
    // 26) / 6 = 7, a status icon without a margin 48 / 6 = 8.
    const json pattern = {{"Kind", "Badge"},   {"Radius", (size - 2 * margin) / 6}, {"Fill", Hex(fill)},
                          {"Rim", 3},          {"RimColour", "FF202020"},           {"Value", digit},
                          {"Colour", "FFFFFFFF"}, {"Margin", margin}};
    PackageEntry entry{name, {}};
    std::string why;
    if (!DrawPatternImage(pattern, size, size, entry.data, &why))
        return Fail(error, name + ": " + why);
    entries.push_back(std::move(entry));
    return true;
}

} // namespace

const std::vector<TestCharacter>& TestCharacters() { return Table(); }

// The order is part of the data: an id's index feeds TemplateStatus, so inserting or moving an id
// changes the status of the template characters after it. It also differs from the table's order
// (12 stands before 10) and from the selectable set, since record 3 is selectable but not listed
// here.
const std::vector<int32_t>& PlayableCharacterIds()
{
    static const std::vector<int32_t> ids = {0,  1,  2,  5,  6,  7,  8,  12, 10, 13, 16, 17, 20,
                                             43, 55, 56, 58, 60, 66, 67, 72, 73, 82, 89, 125};
    return ids;
}

// Includes the runner, because the test is fromTemplate and not selectable; the manifest relies on
// this to list the runner's files.
std::vector<std::string> TemplateCharacterCodes()
{
    std::vector<std::string> codes;
    for (const TestCharacter& c : Table())
        if (c.fromTemplate)
            codes.push_back(c.code);
    return codes;
}

// Looks the character up by record 89, at present "ember", so renaming the code in the table
// carries through to the costume's manifest line.
std::string RunCostumeCode()
{
    for (const TestCharacter& c : Table())
        if (c.record == 89)
            return c.code;
    return {};
}

std::string CharacterTableJson()
{
    json rows = json::array();
    // code2 repeats the upper-case code under a second key. The colour is written as text in the
    // form Hex gives, not as a number.
    for (const TestCharacter& c : Table())
        rows.push_back({{"record", c.record}, {"code", c.code}, {"upper_code", Upper(c.code)}, {"name", c.name}, {"code2", Upper(c.code)},
                        {"colour", Hex(c.colour)}});
    return rows.dump();
}

std::string SelectableJson()
{
    json ids = json::array();
    for (const TestCharacter& c : Table())
        if (c.selectable)
            ids.push_back(c.record);
    return ids.dump();
}

// Returns an array of nine arrays, indexed by language, each holding the same playable ids in
// another order.
std::string NameOrderTablesJson()
{
    std::vector<const TestCharacter*> playable;
    for (int32_t id : PlayableCharacterIds())
        for (const TestCharacter& c : Table())
            if (c.record == id)
                playable.push_back(&c);
    json tables = json::array();
    for (int32_t language = 0; language < 9; ++language) {
        // Languages 1 and 5..8 sort by the name from its first letter, so Amber (0) leads. The
        // others compare the names spelt backwards, where Maple (16) leads as "elpaM", ahead of
        // Ochre's "erhcO". Having two rules makes the order visibly change with the language.
        const bool european = language == 1 || language >= 5;
        std::vector<const TestCharacter*> order = playable;
        std::stable_sort(order.begin(), order.end(), [&](const TestCharacter* a, const TestCharacter* b) {
            return european ? a->name < b->name
                            : std::string(a->name.rbegin(), a->name.rend()) < std::string(b->name.rbegin(), b->name.rend());
        });
        json ids = json::array();
        for (const TestCharacter* c : order)
            ids.push_back(c->record);
        tables.push_back(ids);
    }
    return tables.dump();
}

void AddTemplateCharacters(OutGameSource* source)
{
    for (const TestCharacter& c : Table()) {
        if (!c.fromTemplate)
            continue;
        // Scales each colour channel by num / den, adds `add` and stops at 255, leaving alpha
        // opaque. The shifts take red, green and blue in turn, so the channels keep their places.
        const auto scale = [&](int32_t num, int32_t den, int32_t add) {
            uint32_t out = 0xFF000000u;
            for (int32_t shift : {16, 8, 0}) {
                const int32_t v = std::min(255, int32_t((c.colour >> shift) & 0xFF) * num / den + add);
                out |= uint32_t(v) << shift;
            }
            return out;
        };
        OutGameCharacter chara;
        chara.code = c.code;
        // Three shades: the colour, a dark one at 2/5 and a light one at half plus 128. Ember's
        // 0xFFE05030 gives 0xFF592013 and 0xFFF0A898. The light shade cannot overflow, as 255 / 2
        // + 128 is exactly 255.
        chara.palettes = {{c.colour, scale(2, 5, 0), scale(1, 2, 128)}};
        source->characters.push_back(std::move(chara));
    }
}

// The order of these tables is a contract with WriteRosterSources, whose groups walk this list
// with one running index to pick colours and digits. A table added or moved here must be added or
// moved there as well.
std::vector<std::string> SkillIconNames()
{
    std::vector<std::string> names;
    names.insert(names.end(), std::begin(kRunSkills), std::end(kRunSkills));
    names.insert(names.end(), std::begin(kBasketSkills), std::end(kBasketSkills));
    names.insert(names.end(), std::begin(kServerIcons), std::end(kServerIcons));
    names.insert(names.end(), std::begin(kEaterIcons), std::end(kEaterIcons));
    names.insert(names.end(), std::begin(kShots), std::end(kShots));
    names.insert(names.end(), std::begin(kUltimateShots), std::end(kUltimateShots));
    return names;
}

std::string SkillTextSource(const std::function<std::string(const std::string&)>& text)
{
    // An empty answer from `text` counts as not found and falls back to the English word, so a
    // partly filled text source still yields a complete set.
    const auto word = [&text](const std::string& id, const std::string& fallback) {
        const std::string found = text(id);
        return found.empty() ? fallback : found;
    };
    const std::string skill = word("KIV_Skill", "Skill"), shot = word("KIV_SpShoot", "Special shot");
    const struct {
        const char* prefix;
        std::string kind;
    } kinds[] = {{"RunSkill_", word("KIV_Run", "Run") + " " + skill},
                 {"BasketSkill_", word("KIV_Basket", "Basket") + " " + skill},
                 {"ULTShoot_", word("KIV_Dodge", "Dodge") + " " + shot},
                 {"ServerSkill_", word("KIV_ServerSkill", "Server skill")},
                 {"EaterSkill_", word("KIV_EaterSkill", "Eater skill")}};
    std::string out;
    // A name and a detail long enough to take a second line in the detail box.
    const auto add = [&out](const std::string& id, const std::string& name, const std::string& detail) {
        // Ids and texts alternate line by line, so each name and detail has to stay on one line.
        // With the fallback words, Amber's first entry is "RunSkill_amber", "Amber Run Skill",
        // "RunSkill_amber_Detail", "Run Skill: Amber. Amber, Run Skill."
        out += id + "\n" + name + "\n" + id + "_Detail\n" + detail + "\n";
    };
    for (const int32_t record : PlayableCharacterIds()) {
        const TestCharacter* c = CharacterOf(record);
        if (!c)
            continue;
        // The lookup id carries the upper-case code, as in "CharaSelect_NameAMBER", while the
        // skill ids below keep the code in lower case.
        const std::string name = word("CharaSelect_Name" + Upper(c->code), c->name);
        for (const auto& k : kinds)
            add(k.prefix + c->code, name + " " + k.kind, k.kind + ": " + name + ". " + name + ", " + k.kind + ".");
    }
    add("SpShoot_", shot, shot + ". " + shot + ".");
    for (const char* s : kSpecialShotNames)
        add(std::string("SpShoot_") + s, shot + " " + s, shot + ": " + s + ". " + s + ", " + shot + ".");
    // Levels count from 1 in the ids while the status patterns count from 0, and these entries
    // have no detail text.
    for (int32_t n = 1; n <= kShotLevels; ++n)
        out += "SpShootPatternNumber_" + std::to_string(n) + "\nLv." + std::to_string(n) + "\n";
    return out;
}

bool WriteTemplateDocuments(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    json templ;
    if (!ReadJson(sourceFolder + "/char/char_template_anim.json", &templ, error))
        return false;
    const std::vector<int32_t>& playable = PlayableCharacterIds();
    // The index runs over all playable ids, including those with their own documents, which are
    // skipped without renumbering. The first template character therefore gets status 3, the same
    // number WriteRosterSources reaches for it.
    for (size_t i = 0; i < playable.size(); ++i) {
        const TestCharacter* c = CharacterOf(playable[i]);
        if (!c || !c->fromTemplate)
            continue;
        // A fresh copy for each character: everything but CharaStatus is shared with the template.
        // The five values stay at 1..5 here; only the out-game table scales them.
        json document = templ;
        document["CharaStatus"] = TemplateStatus(int32_t(i));
        const std::string text = document.dump(1);
        if (!WriteAt(folder, "gen/char/char_" + c->code + "_anim.json", std::vector<uint8_t>(text.begin(), text.end()),
                     error))
            return false;
    }
    // The template characters no select offers (the survival runner) take the first status.
    for (const TestCharacter& c : Table()) {
        if (!c.fromTemplate || c.selectable)
            continue;
        json document = templ;
        document["CharaStatus"] = TemplateStatus(0);
        const std::string text = document.dump(1);
        if (!WriteAt(folder, "gen/char/char_" + c.code + "_anim.json", std::vector<uint8_t>(text.begin(), text.end()),
                     error))
            return false;
    }
    return true;
}

bool WriteRosterSources(const std::string& folder, const std::string& sourceFolder, std::string* error)
{
    // The at() and get() calls below throw when a document lacks a status key or holds the wrong
    // type. The handler at the end turns that into the usual false with a message.
    try {
        // A row per playable character: a template character's status as its document has
        // it, the others' from their own documents.
        const std::vector<int32_t>& playable = PlayableCharacterIds();
        json statusRows = json::array();
        for (size_t i = 0; i < playable.size(); ++i) {
            // A missing row stops the whole write, because skipping it would leave the status
            // table short of a playable character.
            const TestCharacter* c = CharacterOf(playable[i]);
            if (!c)
                return Fail(error, "playable character " + std::to_string(playable[i]) + " has no row");
            json status;
            if (c->fromTemplate) {
                status = TemplateStatus(int32_t(i));
            } else {
                json own;
                if (!ReadJson(sourceFolder + "/char/char_" + c->code + "_anim.json", &own, error))
                    return false;
                status = own.at("CharaStatus");
            }
            // The menus grade the five values on a scale to 100 (SS from 100, F below 20):
            // the match's levels 1..5 become 18..90.
            for (const char* key : {"Speed", "Stamina", "Power", "Konjo", "Kashikosa"})
                status[key] = status.at(key).get<int32_t>() * 18;
            statusRows.push_back({{"charid", Upper(c->code)}, {"CharaStatus", status}});
        }
        const std::string statusText = statusRows.dump(1);
        if (!WriteAt(folder, "gen/char/char_outgame_status.json",
                     std::vector<uint8_t>(statusText.begin(), statusText.end()), error))
            return false;

        // Every character's out-game cells and palettes, under "<code>_img.pac" / "_pal.pac".
        std::vector<PackageEntry> images, palettes;
        // Runs over the whole table, not just the playable ids, so the packages of record 3 and
        // the runner must be in gen/title too. One missing file fails the call.
        for (const TestCharacter& c : Table()) {
            PackageEntry image{c.code + "_img.pac", {}}, palette{c.code + "_pal.pac", {}};
            if (!ReadWholeFile((fs::path(folder) / "gen/title" / image.name).string(), image.data, error) ||
                !ReadWholeFile((fs::path(folder) / "gen/title" / palette.name).string(), palette.data, error))
                return false;
            images.push_back(std::move(image));
            palettes.push_back(std::move(palette));
        }
        std::vector<uint8_t> bytes;
        if (!BuildPackage(images, PackageOptions{}, bytes, error) ||
            !WriteAt(folder, "gen/char/char_outgame_img.pac", bytes, error) ||
            !BuildPackage(palettes, PackageOptions{}, bytes, error) ||
            !WriteAt(folder, "gen/char/char_outgame_pal.pac", bytes, error))
            return false;

        // Skill icons: a badge per name, its table's colour and its position's last digit;
        // the unknown skill a grey badge with a minus (sizes: kSkillIconSize).
        std::vector<PackageEntry> icons;
        // Same order as in SkillIconNames. Each count comes from the table itself, so n moves to
        // the next group at the right name: after 8 run and 6 basket skills, n = 14 is
        // "ServerSkill_PowerDash", with digit 0 and the green fill. Digits start again after ten
        // entries, so within a long group they repeat.
        const struct {
            size_t count;
            uint32_t fill;
        } groups[] = {{std::size(kRunSkills), 0xFFD04040u},    {std::size(kBasketSkills), 0xFFE08020u},
                      {std::size(kServerIcons), 0xFF40A040u},  {std::size(kEaterIcons), 0xFF30A0A0u},
                      {std::size(kShots), 0xFF4060D0u},        {std::size(kUltimateShots), 0xFF9040C0u}};
        const std::vector<std::string> names = SkillIconNames();
        size_t n = 0;
        for (const auto& group : groups)
            for (size_t k = 0; k < group.count; ++k, ++n)
                if (!AddBadge(icons, names[n] + ".hip", group.fill, int32_t(k % 10), kSkillIconSize, error,
                              kSkillIconMargin))
                    return false;
        // The value 10 lies outside the 0..9 that k % 10 can give, so this badge cannot be
        // mistaken for a known skill's.
        if (!AddBadge(icons, "Skill_Unknown.hip", 0xFF808080u, 10, kSkillIconSize, error, kSkillIconMargin) ||
            !WriteImagePackage(folder, "gen/common/skillicon.pac", "skillicon.pac", icons, error))
            return false;
        // The status grade icons, best first: a badge each, its rank as the digit.
        std::vector<PackageEntry> statusIcons;
        // The position is the digit drawn, so SS shows 0 and F shows 7; reordering the grades
        // changes the pictures but not the file names.
        const char* const grades[] = {"SS", "S", "A", "B", "C", "D", "E", "F"};
        for (int32_t k = 0; k < int32_t(std::size(grades)); ++k)
            if (!AddBadge(statusIcons, std::string("Common_StatusIcon") + grades[k] + ".hip", 0xFF2070B0u, k, 48,
                          error))
                return false;
        if (!WriteImagePackage(folder, "gen/common/statusicon.pac", "statusicon.pac", statusIcons, error))
            return false;
        // The team-select widgets' images: gen/teamselect/teamwindow_fhd_ads.pac, the inner
        // package of common/teamwindow/teamwindow.pac; and the screen's own image and
        // language archives' packages (gen/teamselect/teamselect_simg_fhd_ads.pac and
        // teamselect_lang_fhd_ads.pac).
        return WriteDescribedArchives(folder, "gen/teamselect", sourceFolder + "/ui/teamwindow_images.json",
                                      {{"teamwindow", {}}}, error) &&
               WriteDescribedArchives(folder, "gen/teamselect", sourceFolder + "/ui/teamselect_images.json",
                                      {{"teamselect_simg", {}}, {"teamselect_lang", {}}}, error);
    } catch (const std::exception& e) {
        return Fail(error, std::string("roster: ") + e.what());
    }
}

std::string TemplateCharacterManifest()
{
    // The leading newline keeps the block apart from the text it is appended to. Each entry is
    // "file", the path under data/ and then the path under gen/ that supplies it.
    std::string lines = "\n# The characters made from the template (tools/content, RosterContent.cpp).\n";
    for (const std::string& code : TemplateCharacterCodes()) {
        const std::string upper = Upper(code);
        lines += "file data/char/char_" + code + "_anim.json gen/char/char_" + code + "_anim.json\n";
        // These paths are the same under data/ and gen/, so one loop serves both sides. The eff3d
        // names take the upper-case code ("eff3d_FERN.pac"), the others the lower-case one.
        for (const std::string& file : {"char/char_" + code + "_img.pac", "char/char_" + code + "_pal.pac",
                                        "sound/Voice/vbtl_" + code + "_0.pac", "sound/Voice/vbtldb_" + code + "_0.pac",
                                        "particle/particle_dat_" + code + ".pac",
                                        "particle/particle_img_" + code + ".pac", "eff3d/eff3d_" + upper + ".pac",
                                        "eff3d/eff3d_" + upper + "_img.pac"})
            lines += "file data/" + file + " gen/" + file + "\n";
        // The ch_a and ch_b folders exist only on the data side; under gen/ both files lie
        // directly in common, told apart by the prefix in their names.
        lines += "file data/common/ch_a/cmn_ch_a_" + code + ".pac gen/common/cmn_ch_a_" + code + ".pac\n";
        lines += "file data/common/ch_b/cmn_ch_b_" + code + ".pac gen/common/cmn_ch_b_" + code + ".pac\n";
    }
    // The extra costume belongs to a single character, so its line is added once, after the loop.
    const std::string costume = RunCostumeCode();
    lines += "file data/common/ch_a/cmn_ch_a_" + costume + "_run.pac gen/common/cmn_ch_a_" + costume + "_run.pac\n";
    return lines;
}

} // namespace content_tools
