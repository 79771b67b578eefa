/*
 * Holds the row and description tables of the action pages and the menu keys, and steps the
 * description line that scrolls when its text is too wide. The lookup functions turn a page kind
 * and a row into text ids from constant tables, so the pointers they return stay valid for the
 * whole run. An id goes on to DescriptionLine::Step, which is called once a frame and restarts the
 * scroll whenever the id changes.
 */
#include "TZSrc/Profile/Options/KeyConfigText.h"

#include <cstring>

#include "TZSrc/Profile/Options/KeyConfigCanvas.h"

namespace Scene::Options {

namespace {

constexpr const char* kUp = "Option_KYCF_OutGame_18";
constexpr const char* kDown = "Option_KYCF_OutGame_19";
constexpr const char* kLeft = "Option_KYCF_OutGame_20";
constexpr const char* kRight = "Option_KYCF_OutGame_21";
constexpr const char* kPause = "Option_KYCF_OutGame_22";
constexpr const char* kStyle = "RP_Didaz_KeyConfig_6";
constexpr const char* kStyleCasual = "RP_Didaz_KeyConfig_7";

// Every action page begins with these four rows. GetActionDescription relies on it: rows 0 to 3
// share one description, and the page's own descriptions are indexed by row - 4.
#define KC_DIRECTIONS {kUp, "", 7, 0}, {kDown, "", 8, 0}, {kLeft, "", 9, 0}, {kRight, "", 10, 0}

constexpr KeyConfigRow kCommon[] = {
    KC_DIRECTIONS,
    {"Option_KYCF_InGame_03", "", 0, 0}, {"Option_KYCF_InGame_04", "", 1, 0}, {"Option_KYCF_InGame_05", "", 2, 0},
    {"Option_KYCF_InGame_06", "", 3, 0}, {"Option_KYCF_InGame_07", "", 4, 0}, {"Option_KYCF_InGame_08", "", 5, 0},
    {kPause, "", 11, 0}, {kStyle, kStyleCasual, 6, 1},
};
constexpr KeyConfigRow kRun[] = {
    KC_DIRECTIONS,
    {"RP_Run_KeyConfig_0", "", 0, 0}, {"RP_Run_KeyConfig_1", "", 1, 0}, {"RP_Run_KeyConfig_2", "", 2, 0},
    {"RP_Run_KeyConfig_3", "", 3, 0}, {"RP_Run_KeyConfig_4", "", 4, 0}, {kPause, "", 11, 0},
};
constexpr KeyConfigRow kBasket[] = {
    KC_DIRECTIONS,
    {"RP_Basket_KeyConfig_0", "", 0, 0}, {"RP_Basket_KeyConfig_1", "", 1, 0}, {"RP_Basket_KeyConfig_2", "", 2, 0},
    {"RP_Basket_KeyConfig_3", "", 3, 0}, {"RP_Basket_KeyConfig_4", "", 4, 0}, {kPause, "", 11, 0},
};
// The dodge page has no blocking row and puts skills first.
constexpr KeyConfigRow kDodge[] = {
    KC_DIRECTIONS,
    {"RP_Dodge_KeyConfig_0", "", 4, 0}, {"RP_Dodge_KeyConfig_1", "", 1, 0}, {"RP_Dodge_KeyConfig_2", "", 2, 0},
    {"RP_Dodge_KeyConfig_3", "", 3, 0}, {kPause, "", 11, 0},
};
constexpr KeyConfigRow kDidaz[] = {
    KC_DIRECTIONS,
    {"RP_Didaz_KeyConfig_0", "", 0, 0}, {"RP_Didaz_KeyConfig_1", "", 1, 0}, {"RP_Didaz_KeyConfig_2", "", 2, 0},
    {"RP_Didaz_KeyConfig_3", "", 3, 0}, {"RP_Didaz_KeyConfig_4", "", 4, 0}, {"RP_Didaz_KeyConfig_5", "", 5, 0},
    {kPause, "", 11, 0}, {kStyle, kStyleCasual, 6, 1},
};

#undef KC_DIRECTIONS

// The count is written by hand and must equal the length of the row table, as it bounds the
// lookups. Description entries left out of the initialiser are null.
struct Page {
    const KeyConfigRow* rows;
    int32_t count;
    const char* descriptions[kMaxActionRows - 1];   // rows 4 and on; the switch row has none
};

constexpr const char* kDirectionDescription = "Option_KYCF_OutGame_Description_17";
constexpr const char* kPauseDescription = "Option_KYCF_OutGame_Description_18";

// Indexed by page kind. Descriptions follow the row order from row 4: the first page has 12 rows,
// so rows 4 to 10 take its seven entries and row 11, the switch, takes none. A row added in the
// middle needs its description at the same place.
const Page kPages[kActionPageKinds] = {
    {kCommon, 12,
     {"Option_KYCF_Description_03", "Option_KYCF_InGame_Description_04", "Option_KYCF_Description_04",
      "Option_KYCF_InGame_Description_05", "Option_KYCF_Description_05", "Option_KYCF_InGame_Description_06",
      kPauseDescription}},
    {kRun, 10,
     {"RP_Run_KeyConfigDescription_0", "RP_Run_KeyConfigDescription_1", "RP_Run_KeyConfigDescription_2",
      "RP_Run_KeyConfigDescription_3", "RP_Run_KeyConfigDescription_4", "RP_Run_KeyConfigDescription_6"}},
    {kBasket, 10,
     {"RP_Basket_KeyConfigDescription_0", "RP_Basket_KeyConfigDescription_1", "RP_Basket_KeyConfigDescription_2",
      "RP_Basket_KeyConfigDescription_3", "RP_Basket_KeyConfigDescription_4", kPauseDescription}},
    {kDodge, 9,
     {"RP_Dodge_KeyConfigDescription_0", "RP_Dodge_KeyConfigDescription_1", "RP_Dodge_KeyConfigDescription_2",
      "RP_Dodge_KeyConfigDescription_3", kPauseDescription}},
    {kDidaz, 12,
     {"RP_Didaz_KeyConfigDescription_0", "RP_Didaz_KeyConfigDescription_1", "RP_Didaz_KeyConfigDescription_2",
      "RP_Didaz_KeyConfigDescription_3", "RP_Didaz_KeyConfigDescription_4", "RP_Didaz_KeyConfigDescription_5",
      "RP_Didaz_KeyConfigDescription_6"}},
};

// Indexed by row; the numbers in the ids do not follow the rows. Row 0 has label 12, for example,
// and row 4 has label 03.
const struct {
    const char* label;
    const char* description;
} kMenuRows[15] = {
    {"Option_KYCF_OutGame_12", "Option_KYCF_OutGame_Description_12"},
    {"Option_KYCF_OutGame_13", "Option_KYCF_OutGame_Description_13"},
    {"Option_KYCF_OutGame_15", "Option_KYCF_OutGame_Description_15"},
    {"Option_KYCF_OutGame_14", "Option_KYCF_OutGame_Description_14"},
    {"Option_KYCF_OutGame_03", "Option_KYCF_OutGame_Description_03"},
    {"Option_KYCF_OutGame_04", "Option_KYCF_OutGame_Description_04"},
    {"Option_KYCF_OutGame_05", "Option_KYCF_OutGame_Description_05"},
    {"Option_KYCF_OutGame_06", "Option_KYCF_OutGame_Description_06"},
    {"Option_KYCF_OutGame_07", "Option_KYCF_OutGame_Description_07"},
    {"Option_KYCF_OutGame_08", "Option_KYCF_OutGame_Description_08"},
    {"Option_KYCF_OutGame_09", "Option_KYCF_OutGame_Description_09"},
    {"Option_KYCF_OutGame_10", "Option_KYCF_OutGame_Description_10"},
    {"Option_KYCF_OutGame_16", "Option_KYCF_OutGame_Description_16"},
    {"Option_KYCF_OutGame_17", "Option_KYCF_OutGame_Description_16"},
    {"Option_KYCF_OutGame_11", "Option_KYCF_OutGame_Description_11"},
};

// An unknown kind falls back to the first page, so callers get a valid table for any value.
const Page& PageOf(int32_t kind) { return kPages[(kind >= 0 && kind < kActionPageKinds) ? kind : 0]; }

} // namespace

//                                                      jpn  eng     chi  kor   sim  fre     ita   ger     spa
const DescriptionWidthFactors kActionDescriptionWidths = {{1.0f, 1.02f, 1.0f, 1.02f, 1.0f, 1.02f, 1.02f, 1.02f, 1.02f}};
// One factor per language index, in the column order given above.
const DescriptionWidthFactors kMenuKeyDescriptionWidths = {
    {1.0f, 1.0148f, 1.0f, 1.02f, 1.0f, 1.0148f, 1.02f, 1.0148f, 1.02f}};

// `rows` must not be null; it receives a pointer into the constant table, which the caller does
// not own.
int32_t GetActionPageRows(int32_t kind, const KeyConfigRow** rows)
{
    const Page& page = PageOf(kind);
    *rows = page.rows;
    return page.count;
}

const char* GetActionDescription(int32_t kind, int32_t row)
{
    const Page& page = PageOf(kind);
    // The range is tested before the row is read. The switch test has to come before the
    // description lookup, because a switch row has no entry there. On the fourth page row 4 reads
    // entry 0 and row 9, one past its nine rows, answers an empty string.
    if (row < 0 || row >= page.count || page.rows[row].isSwitch)
        return "";
    if (row < 4)
        return kDirectionDescription;
    return page.descriptions[row - 4];
}

// Unlike the action descriptions, a row out of range answers the text of row 0 rather than an
// empty string.
const char* GetMenuKeyLabel(int32_t row) { return kMenuRows[(row >= 0 && row < 15) ? row : 0].label; }
const char* GetMenuKeyDescription(int32_t row) { return kMenuRows[(row >= 0 && row < 15) ? row : 0].description; }

void DescriptionLine::Clear()
{
    m_text = "";
    m_offset = 0.0f;
    m_counter = 0;
    m_limit = kCycleFrames;
    m_scrolling = 0;
}

// A text that is too wide goes through a cycle: it waits at its start, scrolls until its end is
// visible, rests there, then jumps back. One counter times both rests and stands still during the
// scroll. A null id counts as empty.
void DescriptionLine::Step(const char* textId, const DescriptionWidthFactors& widths, int32_t language)
{
    if (textId == nullptr)
        textId = "";
    // Compared by content, so the same id from another address does not restart the scroll. Only
    // the pointer is kept, so the string must outlive its use here.
    if (std::strcmp(textId, m_text) != 0) {
        m_text = textId;
        m_offset = 0.0f;
        m_limit = kCycleFrames;
        m_counter = 0;
    }
    float width = GetKeyConfigCanvas().MeasureText(m_text);
    // The factor corrects the measured width for the language: 500 measured at 1.02 counts as 510.
    // An index outside 0 to 8 leaves the width as measured.
    if (language >= 0 && language < 9)
        width *= widths.factor[language];
    // A text that fits leaves the counter and the offset alone; both were zeroed when the id
    // changed.
    if (width <= kVisibleWidth) {
        m_scrolling = 0;
        return;
    }
    m_scrolling = 1;
    const int32_t c = m_counter;
    if (c < kWaitFrames) {
        if (c < m_limit)
            ++m_counter;
    } else if (width - m_offset > kVisibleWidth) {
        // The counter rests at kWaitFrames meanwhile. A text 100 units wider than the visible
        // width moves until the offset reaches at least 100, and may pass it by less than one
        // step.
        m_offset += kScrollStep;
    } else if (c == kCycleFrames) {
        // The rest at the end is over: back to the start, where a zero counter makes the text wait
        // again before it moves.
        m_offset = 0.0f;
        m_counter = 0;
        m_limit = kCycleFrames;
    } else if (c < m_limit) {
        // The end of the text is visible; counting on from kWaitFrames to kCycleFrames holds it
        // there.
        ++m_counter;
    }
}

} // namespace Scene::Options
