/*
 * Reads stage layout and gimmick JSON into plain placement records, leaving out what the current
 * match does not want. StageBuildContext::FromMatch takes a snapshot of the match, and
 * ReadStageLayout parses the text once and hands the document and that snapshot to the back-object
 * and stage-object readers. Those test each element by lap, options, characters or menu state
 * before adding it. The stage_json helpers do the field access and throw on bad data, so a failed
 * read yields no layout. The gimmick readers use the same helpers but apply no match filter.
 */
#include "TZSrc/Stage/StageLayout.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>
#include <numbers>

#include "QXLib/Save/SystemData.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Stage/BackObjectDefinition.h"
#include "TZSrc/Stage/GimmickPatternManager.h"
#include "TZSrc/Stage/StageObjectNames.h"
#include "TZSrc/Stage/detail/StageJson.h"

using nlohmann::json;

namespace {
// The saved lane-effect setting: the record's 32-bit word 160 (byte 640), an option word.
constexpr int kLaneEffectWord = 160;
constexpr int kRuleItems = 6;
constexpr int kRuleCoins = 7;
// The sequence's result hand-over sub-phase.
constexpr int32_t kKindItemBox = 1;
constexpr int32_t kKindLaneGuide = 5;
// The first and last coin kinds bound a range check, so the coins must stay numbered together. The
// range 8 to 10 leaves out the scatter coin, kind 11.
constexpr int32_t kKindCoinIron = 8;
constexpr int32_t kKindCoinRainbow = 10;
constexpr int32_t kKindLaneEffect = 27;
constexpr uint32_t kEntryFlagCount = 14;
// The entries' "SetFlag" names: 0 to 12 are placeholders, 13 is "OnFloat".
const char* EntryFlagName(uint32_t bit) { return bit == 13 ? "OnFloat" : "_"; }
// "Dynamics" rows of the object group table, and the goal and dunk-area kinds.
constexpr const char* kDynamicsRows[] = {"ItemSpot", "BasketGoal", "DunkArea", "GoalDirDisp", "AddItemSpot"};
// The position in each of these tables is the value stored in the placement, so "Middle" gives 1.
// Reordering a table changes the stored numbers.
constexpr const char* kGoalTypes[] = {"Low", "Middle", "High"};
constexpr const char* kDunkAreaTypes[] = {"Front", "Center", "Back"};

// Compares exactly, including case, and gives -1 for a text the table lacks; the callers store
// that -1 without raising an error.
template <size_t N>
int32_t IndexOf(const char* const (&names)[N], const std::string& text)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i])
            return static_cast<int32_t>(i);
    }
    return -1;
}
}  // namespace

int32_t ParseLapNumber(const std::string& text)
{
    // As std::stoi reads it: leading blanks, a sign, digits; the rest is ignored.
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol leaves errno alone on success, so an old ERANGE would otherwise reject a good number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // No digits were read, as with "" or "abc"; "12abc" passes and gives 12.
    if (end == begin)
        throw StageDataError("invalid stoi argument");
    // Both tests are needed: where long has 32 bits only ERANGE shows an overflow, and where it
    // has 64 bits the limits catch values such as 3000000000.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw StageDataError("stoi argument out of range");
    return static_cast<int32_t>(value);
}

// Laps count from 0, and an empty result means no restriction. With 4 laps, "HALF" gives 2, "LAST"
// gives -1 (resolved later by MatchesLap), "NOTFIRST" gives 1, 2, 3 and "NOTLAST" gives 0, 1, 2.
// Plain numbers are taken as written.
std::vector<int32_t> ParseCheckLap(const std::vector<std::string>& values, int32_t laps, bool definitionForm)
{
    std::vector<int32_t> list;
    // Drops whatever earlier values added, so the order of the words matters: "LAST" before
    // "NOTFIRST" is lost, while after it, outside the definition form, it is appended.
    const auto replace = [&](int32_t first, int32_t last) {
        list.clear();
        // With one lap both ranges would come out empty, which would read as "no restriction". The
        // value 1 keeps the list non-empty and does not match lap 0.
        if (laps == 1) {
            list.push_back(1);
            return;
        }
        for (int32_t v = first; v <= last; ++v)
            list.push_back(v);
    };
    for (const std::string& value : values) {
        if (value == "HALF") {
            list.push_back(laps / 2);
        } else if (value == "LAST") {
            list.push_back(-1);
        } else if (value == "NOTFIRST") {
            replace(1, laps - 1);
            if (definitionForm)
                break;
        } else if (value == "NOTLAST") {
            replace(0, laps - 2);
            if (definitionForm)
                break;
        } else if (value == "ALL") {
            // Returns the empty list at once, so no later value can narrow it again.
            list.clear();
            break;
        } else {
            list.push_back(ParseLapNumber(value));
        }
    }
    return list;
}

// Needs a live game state and hub, which are used without a null test. The sequence manager and
// system data may be missing; the fields they feed then keep their initial values, except that
// laps is raised to at least 1.
StageBuildContext StageBuildContext::FromMatch()
{
    StageBuildContext context;
    GameState* state = GetGameState();
    game_MainGameCommon* hub = game_MainGameCommon::GetInstance();
    context.gameType = hub->GetMatchGameType();
    if (const MainGameSequenceManager* sequence = hub->GetSequenceManager()) {
        // Only the low byte of the lap count is used, so 256 would become 0 and then be raised to
        // 1 below.
        if (context.gameType == kGameTypeRun)
            context.laps = sequence->GetLapCount() & 0xff;
        context.lap = context.gameType == kGameTypeDidaz ? 0 : sequence->GetRoundNo();
        context.menuState = sequence->GetMenuState();
        context.resultPending = sequence->IsPendingSubPhase(kSubResultHandOver);
    }
    if (context.laps < 1)
        context.laps = 1;
    // The constant counts words from the start of the record, while the options array begins at
    // byte kOptionBase, so the byte offset 640 is rebased before it is divided into an index.
    if (const SystemData* system = GetSystemData())
        context.laneEffectsOn = system->options[(4 * kLaneEffectWord - SystemData::kOptionBase) / 4] != 0;
    context.itemsOn = state->GetMatchRule(kRuleItems) != 0;
    context.coinsOn = state->GetMatchRule(kRuleCoins) != 0;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        // A skipped slot keeps its initial ids. IsBackObjectDefinitionActive ignores slots whose
        // character id is negative.
        if (state->matchPlayers[player].notTakingPart == 1)
            continue;
        context.characters[player] = state->GetPlayerCharaId(player);
        if (context.gameType == kGameTypeDidaz)
            context.teamMembers[player] = state->GetTeamMemberId(player);
    }
    return context;
}

// With 3 laps this holds from lap 2 on. Other game types have no last lap, whatever their round
// number.
bool StageBuildContext::IsLastLap() const { return gameType == kGameTypeRun && lap >= laps - 1; }

// The -1 stands for "LAST". In a one-lap match the value 0 matches whatever the lap number is,
// which also covers "HALF", since 1 / 2 is 0.
bool StageBuildContext::MatchesLap(int32_t value) const
{
    return (value == -1 && IsLastLap()) || value == lap || (laps == 1 && value == 0);
}

bool StageBuildContext::MatchesAnyLap(const std::vector<int32_t>& values) const
{
    for (int32_t value : values) {
        if (MatchesLap(value))
            return true;
    }
    return false;
}

// All conditions must hold, and an empty lap or game type list restricts nothing. Exclusion is the
// stronger character rule: one excluded character among the players hides the object even if the
// required one is present.
bool IsBackObjectDefinitionActive(const BackObjectDefinition& definition, const StageBuildContext& context)
{
    if (!definition.laps.empty() && !context.MatchesAnyLap(definition.laps))
        return false;
    if (!definition.gameTypes.empty()) {
        bool found = false;
        for (uint8_t type : definition.gameTypes)
            found = found || type == context.gameType;
        if (!found)
            return false;
    }
    bool requirementMet = false;
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        if (context.characters[player] < 0)
            continue;
        // In Didaz each player brings a second character, which counts for exclusion and
        // requirement alike. The -1 makes the loop skip it in other game types.
        const int32_t ids[2] = {context.characters[player],
                                context.gameType == kGameTypeDidaz ? context.teamMembers[player] : -1};
        for (int32_t id : ids) {
            if (id < 0)
                continue;
            for (int32_t excluded : definition.excludedCharacters) {
                if (excluded == id)
                    return false;
            }
            if (definition.requiredCharacter != -1 && definition.requiredCharacter == id)
                requirementMet = true;
        }
    }
    if (definition.requiredCharacter != -1 && !requirementMet)
        return false;
    if (context.menuState == 1 && (definition.flags & BackObjectDefinition::kFlagEraseOnRetire) != 0)
        return false;
    // Reached only after every other test has passed, so a pending result can hide an object but
    // cannot bring back one already refused.
    if (context.resultPending)
        return (definition.flags & BackObjectDefinition::kFlagEraseOnResult) == 0;
    return true;
}

// The 2D definitions are searched first, so a name found in both gives the 2D one. The result
// points into the caller's vector and is valid only while that vector is unchanged; *is3D is not
// written when nothing matches.
const BackObjectDefinition* FindBackObjectDefinition(const std::vector<BackObjectDefinition>& definitions2D,
                                                     const std::vector<BackObjectDefinition>& definitions3D,
                                                     const std::string& name, int32_t* is3D)
{
    for (const BackObjectDefinition& definition : definitions2D) {
        if (name == definition.objectName) {
            *is3D = 0;
            return &definition;
        }
    }
    for (const BackObjectDefinition& definition : definitions3D) {
        if (name == definition.objectName) {
            *is3D = 1;
            return &definition;
        }
    }
    return nullptr;
}

// The whole text must be JSON, as no trailing notes are cut off here. Back-object placements keep
// pointers into the two definition vectors, which must therefore outlive the result and not be
// resized.
StageLayoutPlacements ReadStageLayout(const char* text, size_t size, const StageBuildContext& context,
                                      const std::vector<BackObjectDefinition>& definitions2D,
                                      const std::vector<BackObjectDefinition>& definitions3D)
{
    StageLayoutPlacements placements;
    const json document = json::parse(text, text + size);
    stage_json::ReadBackObjectPlacements(document, context, definitions2D, definitions3D, placements.backObjects);
    stage_json::ReadStagePlacements(document, context, placements.stageObjects);
    return placements;
}

namespace stage_json {

int32_t ReadInt(const json& value)
{
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The limits sit one beyond the int range because the cast drops the fraction:
        // 2147483647.5 still fits and becomes 2147483647. The negated form also refuses NaN, for
        // which every comparison is false.
        if (!(number > -2147483649.0 && number < 2147483648.0))
            throw StageDataError("number out of the 32-bit range");
        return static_cast<int32_t>(number);
    }
    // Whole numbers beyond 32 bits would wrap silently: a data error as for fractions.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        throw StageDataError("number out of the 32-bit range");
    // is_number_integer() is also true for unsigned values, which were checked above; this branch
    // is left for signed ones, the form the parser gives negative numbers.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const int64_t number = value.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX)
            throw StageDataError("number out of the 32-bit range");
    }
    return value.get<int32_t>();
}

float ReadFloat(const json& value) { return value.get<float>(); }

// Fewer than three elements throw and further ones are ignored. Components read before a throw
// have already been written.
void ReadVector(const json& value, float out[3])
{
    for (size_t i = 0; i < 3; ++i)
        out[i] = ReadFloat(value.at(i));
}

std::string ReadString(const json& value) { return value.get<std::string>(); }

// Null means the key is absent; a key holding JSON null still gives a pointer. The pointer refers
// into the document and must not outlive it.
const json* Optional(const json& object, const char* key)
{
    // find() on a non-object simply reports "not found", so without this test a wrongly typed
    // element would pass as one with its optional keys left out.
    if (!object.is_object())
        throw json::type_error::create(305, std::string("cannot use operator[] with a string argument with ") +
                                                object.type_name(),
                                       &object);
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const json& Required(const json& object, const char* key)
{
    if (const json* value = Optional(object, key))
        return *value;
    return object.at(key);   // the library's "key not found"
}

std::vector<int32_t> ReadCheckLap(const json& element, int32_t laps, bool definitionForm)
{
    const json* values = Optional(element, "CheckLap");
    if (values == nullptr)
        return {};
    std::vector<std::string> texts;
    // Iterating a single JSON value visits that value once, so "CheckLap": "LAST" works like
    // ["LAST"].
    for (const json& value : *values)
        texts.push_back(ReadString(value));
    return ParseCheckLap(texts, laps, definitionForm);
}

BackObjectEntry ReadBackObjectEntry(const json& element)
{
    BackObjectEntry entry;
    entry.objectName = ReadString(Required(element, "Object"));
    ReadVector(Required(element, "Position"), entry.position);
    if (const json* rotate = Optional(element, "Rotate"))
        ReadVector(*rotate, entry.rotation);
    if (const json* scale = Optional(element, "Scale"))
        ReadVector(*scale, entry.scale);
    if (const json* names = Optional(element, "SetFlag")) {
        for (const json& name : *names) {
            const std::string text = ReadString(name);
            // The loop does not stop at the first match, since several bits share a name:
            // "OnFloat" sets bit 13 (0x2000), while "_" sets bits 0 to 12 together (0x1FFF).
            // Unknown names set nothing.
            for (uint32_t bit = 0; bit < kEntryFlagCount; ++bit) {
                if (text == EntryFlagName(bit))
                    entry.flags |= 1u << bit;
            }
        }
    }
    return entry;
}

std::vector<BackObjectGroup> ReadBackObjectGroups(const json& document)
{
    std::vector<BackObjectGroup> groups;
    if (!document.is_object())
        return groups;
    // Group numbers must run without a gap: with 01, 02 and 04 present, reading stops at the
    // missing 03 and 04 is not seen.
    for (int32_t n = 1;; ++n) {
        char key[48];
        std::snprintf(key, sizeof key, "BackObjectGroup%02d", n);
        const auto found = document.find(key);
        if (found == document.end())
            break;
        BackObjectGroup group;
        group.name = key;
        for (const json& element : *found)
            group.entries.push_back(ReadBackObjectEntry(element));
        groups.push_back(std::move(group));
    }
    return groups;
}

void ReadBackObjectPlacements(const json& document, const StageBuildContext& context,
                              const std::vector<BackObjectDefinition>& definitions2D,
                              const std::vector<BackObjectDefinition>& definitions3D,
                              std::vector<BackObjectPlacement>& out)
{
    out.clear();
    // Groups are read before the "BackObject" list is looked at, so a malformed group throws even
    // if nothing uses it.
    const std::vector<BackObjectGroup> groups = ReadBackObjectGroups(document);
    const json* list = document.is_object() ? Optional(document, "BackObject") : nullptr;
    if (list == nullptr || !list->is_array())
        return;
    // A member of a group is placed relative to the entry: offset scaled (not turned),
    // rotations added, scales multiplied, flags joined.
    const auto place = [&](const BackObjectEntry& entry, const BackObjectEntry* member) {
        const BackObjectEntry& named = member != nullptr ? *member : entry;
        int32_t is3D = 0;
        const BackObjectDefinition* definition =
            FindBackObjectDefinition(definitions2D, definitions3D, named.objectName, &is3D);
        // A name without a definition is skipped silently, just like an inactive one.
        if (definition == nullptr || !IsBackObjectDefinitionActive(*definition, context))
            return;
        BackObjectPlacement placement;
        placement.is3D = is3D;
        placement.definition = definition;
        for (int i = 0; i < 3; ++i) {
            // An entry at x 10 with scale 2 and a member at x 3 with scale 0.5 give position 10 +
            // 3 * 2 = 16 and scale 1.
            placement.position[i] = member != nullptr ? entry.position[i] + member->position[i] * entry.scale[i]
                                                      : entry.position[i];
            placement.rotation[i] = member != nullptr ? member->rotation[i] + entry.rotation[i] : entry.rotation[i];
            placement.scale[i] = member != nullptr ? member->scale[i] * entry.scale[i] : entry.scale[i];
        }
        placement.flags = member != nullptr ? member->flags | entry.flags : entry.flags;
        out.push_back(placement);
    };
    for (const json& element : *list) {
        const BackObjectEntry entry = ReadBackObjectEntry(element);
        const BackObjectGroup* group = nullptr;
        // Group names are tried before definitions, so an entry called "BackObjectGroup01" is
        // expanded whenever that group exists.
        for (const BackObjectGroup& candidate : groups) {
            if (candidate.name == entry.objectName) {
                group = &candidate;
                break;
            }
        }
        if (group == nullptr) {
            place(entry, nullptr);
            continue;
        }
        // Members go straight to the definition lookup, so a group named inside a group is not
        // expanded.
        for (const BackObjectEntry& member : group->entries)
            place(entry, &member);
    }
}

bool IsStagePlacementActive(int32_t kind, const json& element, const StageBuildContext& context)
{
    // The option switches count only in a race; other game types place these kinds whatever the
    // options say.
    if (context.gameType == kGameTypeRun) {
        if (kind == kKindLaneEffect && !context.laneEffectsOn)
            return false;
        if (kind == kKindItemBox && !context.itemsOn)
            return false;
        if (kind >= kKindCoinIron && kind <= kKindCoinRainbow && !context.coinsOn)
            return false;
    }
    const std::vector<int32_t> laps = ReadCheckLap(element, context.laps, false);
    if (!laps.empty() && !context.MatchesAnyLap(laps))
        return false;
    // Menu state 1 refuses every stage object, whereas back objects go only if their definition
    // has the erase-on-retire flag.
    return context.menuState != 1;
}

namespace {

StagePlacement ReadStagePlacement(int32_t kind, const json& element, const StageBuildContext& context)
{
    StagePlacement placement;
    placement.kind = static_cast<uint8_t>(kind);
    ReadVector(Required(element, "Position"), placement.position);
    if (const json* rotate = Optional(element, "Rotate"))
        ReadVector(*rotate, placement.rotation);
    if (const json* scale = Optional(element, "Scale"))
        ReadVector(*scale, placement.scale);
    if (const json* type = Optional(element, "CollisionType")) {
        // A collision type makes "ObjectSize" mandatory, and its form depends on the type: three
        // numbers for "Box", a single number as radius for anything else.
        const json& size = Required(element, "ObjectSize");
        if (ReadString(*type) == "Box")
            ReadVector(size, placement.boxSize);
        else
            placement.radius = ReadFloat(size);
    }
    if (const json* goal = Optional(element, "GoalVector"))
        ReadVector(*goal, placement.goalVector);
    if (const json* mesh = Optional(element, "FodName"))
        placement.meshName = ReadString(*mesh);
    if (const json* lane = Optional(element, "LaneNum"))
        placement.lane = ReadInt(*lane);
    // The remaining keys are read only for basketball elements that have "Dynamics"; elsewhere
    // they are ignored and not checked.
    if (context.gameType != kGameTypeBasket)
        return placement;
    const json* dynamics = Optional(element, "Dynamics");
    if (dynamics == nullptr)
        return placement;
    placement.dynamics = true;
    placement.dynamicsRow = IndexOf(kDynamicsRows, ReadString(*dynamics));
    // The sub position starts as a copy of the main one, so this must follow the reading of
    // "Position" and come before the optional override.
    for (int i = 0; i < 3; ++i)
        placement.subPosition[i] = placement.position[i];
    if (const json* sub = Optional(element, "SubPosition"))
        ReadVector(*sub, placement.subPosition);
    if (const json* subBox = Optional(element, "ObjectSizeSub")) {
        ReadVector(*subBox, placement.subBox);
        placement.hasSubBox = true;
    }
    if (const json* goalType = Optional(element, "GoalType"))
        placement.goalType = IndexOf(kGoalTypes, ReadString(*goalType));
    if (const json* dunk = Optional(element, "DunkAreaType"))
        placement.dunkAreaType = IndexOf(kDunkAreaTypes, ReadString(*dunk));
    if (const json* anim = Optional(element, "AnimName"))
        placement.animName = ReadString(*anim).substr(0, 255);
    return placement;
}

}  // namespace

// Splits the line between two points into equal pieces and adds one placement per piece, each
// centred on its part and turned and stretched along it.
void ReadLaneEffectStrip(const json& element, std::vector<StagePlacement>& out)
{
    float p1[3], p2[3];
    ReadVector(Required(element, "Position1"), p1);
    ReadVector(Required(element, "Position2"), p2);
    int32_t lane = 4;
    if (const json* number = Optional(element, "LaneNum"))
        lane = ReadInt(*number);
    const float d[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    int32_t pieces = 1;
    // A level strip stays in one piece. A sloped one is divided by its x extent: under 2.2,
    // including any that runs towards negative x, 1 piece; up to 8.2, 4 pieces; beyond that, 8.
    if (d[1] != 0.0f) {
        pieces = 4;
        if (d[0] > 8.2f)
            pieces = 8;
        else if (d[0] < 2.2f)
            pieces = 1;
    }
    for (int32_t k = 1; k <= pieces; ++k) {
        float a[3], b[3];
        for (int i = 0; i < 3; ++i) {
            // With an x extent of 4 and 4 pieces, piece 2 runs from 1 to 2 past the first point
            // and is centred at 1.5.
            a[i] = p1[i] + d[i] * static_cast<float>(k - 1) / static_cast<float>(pieces);
            b[i] = p1[i] + d[i] * static_cast<float>(k) / static_cast<float>(pieces);
        }
        StagePlacement placement;
        placement.kind = static_cast<uint8_t>(kKindLaneEffect);
        for (int i = 0; i < 3; ++i)
            placement.position[i] = (a[i] + b[i]) * 0.5f;
        // The angle comes from x and y alone and is converted to degrees, so a piece rising 1 over
        // 1 is turned by 45.
        placement.rotation[2] = std::atan2(b[1] - a[1], b[0] - a[0]) * (360.0f / (2.0f * std::numbers::pi_v<float>));
        const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
        // The length includes z, unlike the angle. A piece of length 2 gets an x scale of 2 *
        // 0.595 = 1.19.
        placement.scale[0] = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.595f;
        placement.scale[1] = 0.4f;
        placement.scale[2] = 1.0f;
        placement.lane = lane;
        out.push_back(placement);
    }
}

void ReadStagePlacements(const json& document, const StageBuildContext& context, std::vector<StagePlacement>& out)
{
    out.clear();
    if (!document.is_object())
        return;
    // A section present but not an array ends the reading of these three sections.
    if (const json* list = Optional(document, "StageObject")) {
        if (!list->is_array())
            return;
        for (const json& element : *list) {
            // Unknown object names give a negative kind and are skipped without an error, but a
            // missing "Object" key throws.
            const int32_t kind = FindStageObjectKind(ReadString(Required(element, "Object")).c_str());
            if (kind < 0 || !IsStagePlacementActive(kind, element, context))
                continue;
            StagePlacement placement = ReadStagePlacement(kind, element, context);
            out.push_back(std::move(placement));
        }
    }
    if (const json* list = Optional(document, "LaneGuideObject")) {
        if (!list->is_array())
            return;
        // Counts only the guides kept from this section, so one filtered out by lap leaves no hole
        // in the default numbering.
        int32_t guides = 0;
        for (const json& element : *list) {
            if (ReadString(Required(element, "Object")) != "LaneGuide" ||
                !IsStagePlacementActive(kKindLaneGuide, element, context))
                continue;
            StagePlacement placement = ReadStagePlacement(kKindLaneGuide, element, context);
            if (const json* next = Optional(element, "NextLanes")) {
                for (const json& lane : *next)
                    placement.nextLanes.push_back(ReadInt(lane));
            } else {
                // By default a guide leads to the one after it: guide 0 gets 1 and guide 1 gets 2.
                // An empty "NextLanes" array does not come here and leaves the guide with no next
                // lane.
                placement.nextLanes.push_back(guides + 1);
            }
            ++guides;
            out.push_back(std::move(placement));
        }
    }
    if (const json* list = Optional(document, "LaneEffectObject")) {
        if (!list->is_array())
            return;
        for (const json& element : *list) {
            const json* object = Optional(element, "Object");
            // An element without "Object" is skipped here, while the two sections above throw for
            // it.
            if (object == nullptr || ReadString(*object) != "LaneEffect" ||
                !IsStagePlacementActive(kKindLaneEffect, element, context))
                continue;
            ReadLaneEffectStrip(element, out);
        }
    }
}

}  // namespace stage_json

// ---- Gimmick patterns and the weather lottery ---------------------------------------------

namespace stage_json {

namespace {
// "IgnoreDelete" and "IsBackObject": anything but the number 0 (a boolean too) counts as set.
bool SetUnlessZero(const json* value) { return value != nullptr && !(value->is_number() && *value == 0); }

GimmickEntry ReadGimmickEntry(const json& element)
{
    GimmickEntry entry;
    entry.objectName = ReadString(Required(element, "Object"));
    // The flag is stored inverted: without "IsBackObject", or with 0, the entry is a stage object.
    // A boolean false counts as set and gives 0.
    entry.isStageObject = SetUnlessZero(Optional(element, "IsBackObject")) ? 0 : 1;
    ReadVector(Required(element, "Position"), entry.position);
    if (const json* rotate = Optional(element, "Rotate"))
        ReadVector(*rotate, entry.rotation);
    if (const json* scale = Optional(element, "Scale"))
        ReadVector(*scale, entry.scale);
    if (const json* type = Optional(element, "CollisionType")) {
        const json& size = Required(element, "ObjectSize");
        if (ReadString(*type) == "Box")
            ReadVector(size, entry.boxSize);
        else
            entry.radius = ReadFloat(size);
    }
    return entry;
}
}  // namespace

// A missing or non-array list gives no patterns, but a document that is not an object throws in
// Optional.
std::vector<GimmickPattern> ReadGimmickPatterns(const json& document)
{
    std::vector<GimmickPattern> patterns;
    const json* list = Optional(document, "GimmickPatternList");
    if (list == nullptr || !list->is_array())
        return patterns;
    for (const json& element : *list) {
        GimmickPattern pattern;
        // IDs keep their low 16 bits and the percentage below its low 8, so 65537 would be stored
        // as 1.
        pattern.PatternID = static_cast<uint16_t>(ReadInt(Required(element, "PatternID")));
        if (const json* group = Optional(element, "GroupID"))
            pattern.GroupID = static_cast<uint16_t>(ReadInt(*group));
        if (const json* per = Optional(element, "PatternPer"))
            pattern.PatternPer = static_cast<uint8_t>(ReadInt(*per));
        pattern.IgnoreDelete = SetUnlessZero(Optional(element, "IgnoreDelete")) ? 1 : 0;
        for (const json& entry : Required(element, "Gimmick"))
            pattern.entries.push_back(ReadGimmickEntry(entry));
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

std::vector<GimmickPatternSet> ReadGimmickPatternSets(const json& document)
{
    std::vector<GimmickPatternSet> sets;
    const json* list = Optional(document, "GimmickPatternSetList");
    if (list == nullptr || !list->is_array())
        return sets;
    for (const json& element : *list) {
        GimmickPatternSet set;
        set.PatternSetID = static_cast<uint16_t>(ReadInt(Required(element, "PatternSetID")));
        if (const json* group = Optional(element, "GroupID"))
            set.GroupID = static_cast<uint16_t>(ReadInt(*group));
        if (const json* per = Optional(element, "PatternSetPer"))
            set.PatternSetPer = static_cast<uint8_t>(ReadInt(*per));
        // Each inner array becomes one list in file order: [[1, 2], [3]] gives two lists, the
        // first with two ids.
        for (const json& ids : Required(element, "PatternSet")) {
            std::vector<int32_t> row;
            for (const json& id : ids)
                row.push_back(ReadInt(id));
            set.lists.push_back(std::move(row));
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

}  // namespace stage_json
