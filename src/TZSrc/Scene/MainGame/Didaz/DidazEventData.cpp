/*
 * Turns the event file's text into vectors of scenarios, tables and combos, and answers the race's
 * draws and lookups from them. Load empties the data and fills the four lists in turn; the readers
 * throw on a bad value, and one catch empties everything again, so a half-read file does not
 * remain. Lookups by name go from the front, so the first of two equal names wins. The scenario
 * pointers handed out point into the vectors and hold until the next Load or Clear.
 */
#include "TZSrc/Scene/MainGame/Didaz/DidazEventData.h"

#include "QXLib/Core/QX_Util.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/System/QX_Report.h"

namespace {

using nlohmann::json;

constexpr int32_t kStream = 1;

struct EnumRow {
    const char* name;
    uint8_t value;
};

// Each table's first row is what an unknown name (or a missing key) reads as.
constexpr EnumRow kEventTypes[] = {{"None", 3}, {"Drop", 0}, {"SpeedUp", 1}, {"Announce", 2}};
constexpr EnumRow kAttributes[] = {{"None", 0}, {"Hot", 1}, {"Ice", 2}, {"Spicy", 4}, {"Sweet", 8}, {"Any", 128}};
// An event without "Deliver" does not come through this table: it keeps DidazEvent's default 0,
// while a name that is not listed reads as 2.
constexpr EnumRow kDeliveries[] = {{"None", 2}, {"VessaSan", 0}, {"Kestlor", 1}};
// No name gives pattern 0: "0000" reads as the first row, 1.
constexpr EnumRow kAreas[] = {{"0001", 1},  {"0010", 2},  {"0011", 3},  {"0100", 4},  {"0101", 5},  {"0110", 6},
                              {"0111", 7},  {"1000", 8},  {"1001", 9},  {"1010", 10}, {"1011", 11}, {"1100", 12},
                              {"1101", 13}, {"1110", 14}, {"1111", 15}, {"LAST", 16}, {"PENULT", 17}};
// The first row is a real announcement, so a misspelt name reads as 0; an event that lacks the key
// altogether keeps 20, which names none.
constexpr EnumRow kAnnouncements[] = {{"c", 0},       {"y", 1},      {"w", 2},       {"f", 3},         {"c_y", 4},
                                      {"c_w", 5},     {"c_f", 6},    {"y_w", 7},     {"y_f", 8},       {"w_f", 9},
                                      {"c_y_w", 10},  {"c_y_f", 11}, {"c_w_f", 12},  {"y_w_f", 13},    {"c_y_w_f", 14},
                                      {"next", 15},   {"attention", 16}, {"s", 17},  {"n", 18},        {"h", 19}};
// Kind 18 (the chocolate cake) has no name of its own: its row repeats "ShortCake", which
// the row of 17 answers first, so a file never names it; draws by category or attribute
// still give it.
constexpr EnumRow kDishes[] = {
    {"None", 54},          {"Sushi", 0},          {"Tenpura", 1},        {"Unaju", 2},        {"Zarusoba", 3},
    {"Oden", 4},           {"Sukiyaki", 5},       {"Udon", 6},           {"Dorayaki", 7},     {"Kashiwamochi", 8},
    {"Taiyaki", 9},        {"ConsommeSoup", 10},  {"WhiteStew", 11},     {"Salad", 12},       {"Steak", 13},
    {"Gratin", 14},        {"Omurice", 15},       {"Hamburg", 16},       {"ShortCake", 17},   {"ShortCake", 18},
    {"Pudding", 19},       {"Ramen", 20},         {"Gyoza", 21},         {"MaboDofu", 22},    {"Chahan", 23},
    {"Syumai", 24},        {"Nikuman", 25},       {"PekinDuck", 26},     {"Geppei", 27},      {"MangoPudding", 28},
    {"AnninDofu", 29},     {"Hamburger", 30},     {"FriedChicken", 31},  {"Potato", 32},      {"Piza", 33},
    {"Tacos", 34},         {"HotDog", 35},        {"Takoyaki", 36},      {"Donut", 37},       {"Sorbelin", 38},
    {"SorbelinChomo", 39}, {"NinjinHamburg", 40}, {"YarukiUpSweets", 41}, {"NinjinYamamori", 42},
    {"WashokuAny", 59},    {"YoushokuAny", 60},   {"ChukaAny", 61},      {"FastFoodAny", 62}, {"SpecialAny", 63},
    {"Any", 64}};

// A value that is not a string takes the first row as well, without throwing, so a null from Field
// is harmless here though it makes Number and Text throw.
template <size_t N>
uint8_t ReadEnum(const json& value, const EnumRow (&table)[N])
{
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (const EnumRow& row : table)
            if (text == row.name)
                return row.value;
    }
    return table[0].value;
}

// A key of a list element: null when missing. An element that is neither null nor an object
// cannot be read by key, as the JSON library says of it.
const json& Field(const json& element, const char* key)
{
    // The result is a reference, so a missing key needs a null that outlives the call. What the
    // null does depends on the reader: Number, Text and get<bool> throw on it, which makes the key
    // required, while a loop over it runs zero times, which makes a missing "EventList" or "Lane"
    // an empty list.
    static const json kNull;
    if (element.is_null())
        return kNull;
    if (!element.is_object())
        throw std::invalid_argument(std::string("cannot use operator[] with a string argument with ") +
                                    element.type_name());
    // find is used because operator[] on a const object must not be given a key that is absent.
    const auto it = element.find(key);
    return it != element.end() ? *it : kNull;
}

bool Has(const json& element, const char* key) { return element.is_object() && element.contains(key); }

// Numbers take integers, floats (toward zero, saturated at the 64-bit range before the low
// bits are kept, since a float outside the 32-bit range has no defined conversion) and
// booleans; anything else is the library's type error.
int32_t Number(const json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    // 3.9 gives 3 and -2.7 gives -2; 4294967301.0, which is 2^32 + 5, keeps its low 32 bits and
    // gives 5.
    if (value.is_number_float())
        return static_cast<int32_t>(static_cast<uint32_t>(TruncateSaturating(value.get<double>())));
    return value.get<int32_t>();
}

std::string Text(const json& value) { return value.get<std::string>(); }

void ReadScenarios(const json& list, std::vector<DidazScenario>& out)
{
    for (const json& element : list) {
        DidazScenario scenario;
        scenario.name = Text(Field(element, "ScenarioName"));
        scenario.nextChangeTime = Number(Field(element, "NextScenarioChangeTime"));
        for (const json& e : Field(element, "EventList")) {
            DidazEvent event;
            event.type = ReadEnum(Field(e, "Type"), kEventTypes);
            event.time = Number(Field(e, "Time"));
            // The optional keys are read just when present, so that DidazEvent's defaults stand
            // otherwise, such as cartSpeed 100. A key that is present but null still throws in
            // Number or Text.
            if (Has(e, "Drop"))
                event.drop = Number(e["Drop"]);
            if (Has(e, "Speed"))
                event.speed = Number(e["Speed"]);
            if (Has(e, "Announce"))
                event.announce = ReadEnum(e["Announce"], kAnnouncements);
            if (Has(e, "DispTime"))
                event.dispTime = Number(e["DispTime"]);
            if (Has(e, "DefaultTime"))
                event.defaultTime = Number(e["DefaultTime"]);
            if (Has(e, "Deliver"))
                event.deliver = ReadEnum(e["Deliver"], kDeliveries);
            if (Has(e, "CartSpeed"))
                event.cartSpeed = Number(e["CartSpeed"]);
            if (Has(e, "ATable"))
                event.areaTable = Text(e["ATable"]);
            if (Has(e, "FTable"))
                event.foodTable = Text(e["FTable"]);
            scenario.events.push_back(std::move(event));
        }
        for (const json& e : Field(element, "NextScenarioList"))
            scenario.next.push_back({Text(Field(e, "Scenario")), Number(Field(e, "Per"))});
        out.push_back(std::move(scenario));
    }
}

// Serves both kinds of table, since they differ in one key per entry. With `food` false the area
// pattern goes into `attribute`, where PickArea looks for it.
void ReadTables(const json& list, std::vector<DidazDropTable>& out, bool food)
{
    for (const json& element : list) {
        DidazDropTable table;
        table.name = Text(Field(element, "Name"));
        for (const json& e : Field(element, "Table")) {
            DidazDropEntry entry;
            // "Food" wins when an entry has both keys. Without it the entry keeps isFood 0, which
            // tells PickFood to draw by attribute.
            if (food && Has(e, "Food")) {
                entry.isFood = 1;
                entry.kind = ReadEnum(e["Food"], kDishes);
            } else if (food) {
                entry.attribute = ReadEnum(Field(e, "Attribute"), kAttributes);
            } else {
                entry.attribute = ReadEnum(Field(e, "Area"), kAreas);
            }
            entry.weight = Number(Field(e, "Per"));
            table.entries.push_back(entry);
        }
        out.push_back(std::move(table));
    }
}

void ReadCombos(const json& list, std::vector<DidazCombo>& out)
{
    for (const json& element : list) {
        DidazCombo combo;
        combo.name = Text(Field(element, "Name"));
        combo.points = Number(Field(element, "ComboPoint"));
        // Both flags must be present and real booleans: get<bool> throws on null and on numbers,
        // unlike Number, which converts between the two.
        combo.randomOrder = Field(element, "RandomOrder").get<bool>();
        combo.permitSameAny = Field(element, "PermitSameAny").get<bool>();
        for (const json& e : Field(element, "Lane"))
            combo.lane.push_back({ReadEnum(Field(e, "Food"), kDishes), ReadEnum(Field(e, "Attribute"), kAttributes)});
        out.push_back(std::move(combo));
    }
}

// A list key's value is read only when it is an array; anything else leaves the list empty.
const json& RootList(const json& root, const char* key)
{
    static const json kEmpty = json::array();
    // at throws when the key is missing, so all four root lists must be named in the file, even if
    // one of them holds null.
    const json& value = root.at(key);
    return value.is_array() ? value : kEmpty;
}

} // namespace

namespace didaz {

// Integer division finds the block of ten: kind 25 gives 59 + 2 = 61. Negative kinds, empty
// dishes, eaten sets and the wildcards from 54 up all give 64.
int32_t GetFoodCategory(int32_t kind)
{
    if (kind >= 0 && kind <= 39)
        return 59 + kind / 10;
    return kind >= 40 && kind <= 42 ? 63 : 64;
}

} // namespace didaz

void DidazEventData::Clear()
{
    scenarios.clear();
    foodTables.clear();
    areaTables.clear();
    combos.clear();
    // The attribute lists are fixed here and not read from the file, so attribute questions have
    // answers even when no file was loaded. A dish may stand in several lists: 19, 28, 29, 38 and
    // 39 are both Ice and Sweet.
    attributes[0] = {didaz::kAttrHot, {4, 5, 6, 10, 11, 13, 14, 20, 25}};
    attributes[1] = {didaz::kAttrIce, {3, 12, 19, 28, 29, 38, 39}};
    attributes[2] = {didaz::kAttrSpicy, {22}};
    attributes[3] = {didaz::kAttrSweet, {7, 8, 9, 17, 18, 19, 27, 28, 29, 37, 38, 39}};
}

bool DidazEventData::Load(const char* text, size_t size)
{
    Clear();
    // Null counts as having no file and succeeds; an empty text that is not null is a parse error
    // and is refused.
    if (text == nullptr)
        return true;
    try {
        const json root = json::parse(text, text + size);
        if (!root.is_object())
            throw std::invalid_argument(std::string("cannot use operator[] with a string argument with ") +
                                        root.type_name());
        ReadScenarios(RootList(root, "ScenarioList"), scenarios);
        ReadTables(RootList(root, "DropFoodTableList"), foodTables, true);
        ReadTables(RootList(root, "DropAreaTableList"), areaTables, false);
        ReadCombos(RootList(root, "ComboList"), combos);
    } catch (const std::exception& e) {
        // By the time a later list throws, the earlier ones are already filled, so they have to be
        // emptied again before returning false.
        Clear();
        ReportFatalError("DidazEventData.json cannot be read: %s", e.what());
        return false;
    }
    return true;
}

const DidazScenario* DidazEventData::FindScenario(const std::string& name) const
{
    for (const DidazScenario& s : scenarios)
        if (s.name == name)
            return &s;
    return nullptr;
}

// The weights are shares of 100 laid end to end. With 30 and 70, a draw of 1 to 30 takes the first
// successor and 31 to 100 the second. A successor whose name matches no scenario gives null.
const DidazScenario* DidazEventData::PickNextScenario(const DidazScenario& scenario) const
{
    const int32_t r = GetRandRange(1, 100, kStream);
    int32_t sum = 0;
    for (const DidazNextScenario& next : scenario.next) {
        sum += next.weight;
        if (sum >= r)
            return FindScenario(next.name);
    }
    return FindScenario(std::string());
}

// The number is drawn after the table is found, so an unknown table name uses nothing from the
// stream. The result may be a wildcard, 55 to 58 or 59 to 64, as well as a definite dish.
int32_t DidazEventData::PickFood(const std::string& name) const
{
    for (const DidazDropTable& table : foodTables) {
        if (table.name != name)
            continue;
        const int32_t r = GetRandRange(1, 100, kStream);
        int32_t sum = 0;
        for (const DidazDropEntry& entry : table.entries) {
            sum += entry.weight;
            // The sum stays at or above r once it has reached it, so an entry that is passed over
            // leaves its share to the next usable one. With None 20 and Hot 80, a draw of 10 skips
            // None and returns 55.
            if (sum < r)
                continue;
            if (entry.isFood != 0)
                return entry.kind;
            // Only the four real attributes name a draw; None and Any are passed over.
            switch (entry.attribute) {
            case didaz::kAttrHot: return 55;
            case didaz::kAttrIce: return 56;
            case didaz::kAttrSpicy: return 57;
            case didaz::kAttrSweet: return 58;
            default: break;
            }
        }
        // 0 is itself a dish kind, so a caller cannot tell weights that fall short of the draw
        // from a drawn dish 0.
        return 0;
    }
    return 0;
}

// Works like PickFood, but falls back to pattern 15, the one spelt "1111", when the table is
// unknown or its weights sum to less than the draw.
int32_t DidazEventData::PickArea(const std::string& name) const
{
    for (const DidazDropTable& table : areaTables) {
        if (table.name != name)
            continue;
        const int32_t r = GetRandRange(1, 100, kStream);
        int32_t sum = 0;
        for (const DidazDropEntry& entry : table.entries) {
            sum += entry.weight;
            if (sum >= r)
                return entry.attribute;
        }
        return didaz::kAreaAll;
    }
    return didaz::kAreaAll;
}

// Joins the bits of the lists that hold the dish: kind 38 is in Ice and Sweet and gives 2 | 8 =
// 10. Kinds that stand in no list, the wildcards among them, give 0.
int32_t DidazEventData::GetAttributeBits(int32_t kind) const
{
    int32_t bits = 0;
    for (const uint8_t bit : {didaz::kAttrHot, didaz::kAttrIce, didaz::kAttrSpicy, didaz::kAttrSweet}) {
        for (const DidazAttributeList& list : attributes) {
            if (list.bit != bit)
                continue;
            for (const uint8_t k : list.kinds)
                if (k == kind)
                    bits |= bit;
            break;
        }
    }
    return bits;
}

int32_t DidazEventData::PickFoodWithAttribute(int32_t bit) const
{
    for (const DidazAttributeList& list : attributes) {
        if (list.bit != bit || list.kinds.empty())
            continue;
        // The upper bound is the last index, as the range includes both ends; Spicy has one dish,
        // so its range is 0 to 0 and the answer 22.
        const int32_t i = GetRandRange(0, static_cast<int32_t>(list.kinds.size()) - 1, kStream);
        return list.kinds[static_cast<size_t>(i)];
    }
    return 0;
}
