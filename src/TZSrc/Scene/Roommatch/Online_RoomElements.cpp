/*
 * Supplies the list rows of the create, search, enter and room info windows, with the constant
 * text tables behind them. A row keeps a pointer to its window's table and looks its text ids up
 * by row number and current value, so storing a new value is enough to change what is drawn. The
 * base row's Draw runs one fixed sequence, and derived rows supply their own value and extras
 * inside it. The concrete constructors run Initialize themselves, while the shared protected ones
 * leave it to the class being built. Choices move through StepValue, which wraps inside the limits
 * given to SetRange.
 */
#include "TZSrc/Scene/Roommatch/Online_RoomElements.h"

#include <algorithm>

#include "QXLib/Text/ImmediateText.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Roommatch/RoomRowParts.h"

namespace Scene::Roommatch::UI {

namespace {

using namespace Common::UI;

// Half of the 85.333336 image height, so a slice centred here starts at the row's top. The images
// are taller than kRowHeight (62.67) and reach about 22.67 units past it.
constexpr float kMiddleY = 42.666668f;
constexpr float kValueX = 586.0f;
constexpr float kArrowScale = 0.7f;
constexpr float kLeftArrowX = 356.66667f, kRightArrowX = 836.66667f;
constexpr uint32_t kTextFlags = 0x101u;
constexpr uint32_t kUnderlineColour = 0xFF7C778Eu;

void PlaceSlice(game_SliceSprite& part, const char* image, float x, float width, const float (&insets)[4])
{
    PlaceRowSlice(part, image, x, kMiddleY, width, 85.333336f, insets);
}

// ---- Tables --------------------------------------------------------------------------------

constexpr const char* kPurposeValues[] = {"Online_Anyone", "Online_Gachi", "Online_Free", "Online_Practice",
                                          "Online_WithFriend"};
// Entry i describes entry i of kPurposeValues, so the two must be reordered together. PurposeValue
// in the room info code returns these same indices, for example 2 for "Online_Free".
constexpr const char* kPurposeTexts[] = {"Online_Anyone_Text", "Online_Gachi_Text", "Online_Free_Text",
                                         "Online_Practice_Text", "Online_WithFriend_Text"};
constexpr const char* kWorldValues[] = {"Online_SearchCondition_World_all", "Online_SearchCondition_World_near"};
constexpr const char* kWorldTexts[] = {"Online_Setting_world_all_text", "Online_Setting_world_near_text"};
// On comes first: a set flag is value 0 and a cleared one is value 1, which is how RoomInfoValues
// fills it.
constexpr const char* kCustomValues[] = {"Online_SearchCondition_Custom_on", "Online_SearchCondition_Custom_off"};
constexpr const char* kCustomTexts[] = {"Online_Setting_custom_on_text", "Online_Setting_custom_0ff_text"};
// The single value of the text rows. Their value 255 is outside the table and so falls back to
// this entry; the typed text is drawn by the create row itself.
constexpr const char* kEmpty[] = {"empty"};
constexpr const char* kNameTexts[] = {"Online_Roommatch_Menu_make_text"};
constexpr const char* kKeywordTexts[] = {"Online_Keyword_Text"};
// Value 0 is none and 1 to 3 are the places. The three non-zero values share one description.
constexpr const char* kPrivateValues[] = {"Online_None", "Online_1P", "Online_2P", "Online_3P"};
constexpr const char* kPrivateTexts[] = {"Online_RoomInfo_PrivateOFF", "Online_RoomInfo_PrivateON",
                                         "Online_RoomInfo_PrivateON", "Online_RoomInfo_PrivateON"};

// Has "Online_Anything" in front, so the indices are one higher than in kPurposeValues:
// "Online_Gachi" is 1 there and 2 here. A search value can't be used as a create value
// unconverted.
constexpr const char* kSearchPurposeValues[] = {"Online_Anything", "Online_Anyone",   "Online_Gachi",
                                                "Online_Free",     "Online_Practice", "Online_WithFriend"};
constexpr const char* kSearchPurposeTexts[] = {
    "Online_SearchCondition_Anything_Text", "Online_SearchCondition_Anyone_Text",
    "Online_SearchCondition_Gachi_Text",    "Online_SearchCondition_Free_Text",
    "Online_SearchCondition_Practice_Text", "Online_SearchCondition_Friend_Text"};
constexpr const char* kSearchWorldTexts[] = {"Online_SearchCondition_World_all_text",
                                             "Online_SearchCondition_World_near_text"};
// The extra first entry shifts on to 1 and off to 2, against 0 and 1 in kCustomValues.
constexpr const char* kSearchCustomValues[] = {"Online_SearchCondition_Custom_Any", "Online_SearchCondition_Custom_on",
                                               "Online_SearchCondition_Custom_off"};
constexpr const char* kSearchCustomTexts[] = {"Online_SearchCondition_Custom_Any_text",
                                              "Online_SearchCondition_Custom_on_text",
                                              "Online_SearchCondition_Custom_off_text"};
constexpr const char* kSearchPrivateValues[] = {"Online_SearchCondition_Custom_Any", "Online_RoomInfo_PrivateOFF"};
constexpr const char* kSearchPrivateTexts[] = {"Online_SearchCondition_Private_all_text",
                                               "Online_SearchCondition_Private_off_text"};
// With comes first here, the reverse of kPrivateTexts, where index 0 is the off text.
constexpr const char* kEnterPrivateTexts[] = {"Online_RoomInfo_PrivateON", "Online_RoomInfo_PrivateOFF"};
constexpr const char* kInfoPrivateValues[] = {"Option_With", "Option_WithOut"};

// Both arrays must deduce the same N, so a value without a description, or the reverse, doesn't
// compile. That lets Value and Description check against the one valueCount, which is also at
// least 1.
template <size_t N>
constexpr RoomRowTable Row(const char* title, const char* const (&values)[N], const char* const (&texts)[N])
{
    return {title, values, int32_t(N), texts};
}

constexpr const char* kPurposeTitle = "Online_Room_Details_Purpose";
constexpr const char* kWorldTitle = "Online_Setting_world_title";
constexpr const char* kCustomTitle = "Online_Setting_custom_title";
constexpr const char* kPrivateTitle = "Online_Plate_privat";

// The position in the array is the row number: 0 name, 1 keyword, 2 purpose, 3 world, 4 custom, 5
// private. Moving an entry changes which texts an existing row number shows.
constexpr RoomRowTable kCreateRows[] = {
    Row("Online_Room_Details_Roomname", kEmpty, kNameTexts), Row("Online_Keyword", kEmpty, kKeywordTexts),
    Row(kPurposeTitle, kPurposeValues, kPurposeTexts),       Row(kWorldTitle, kWorldValues, kWorldTexts),
    Row(kCustomTitle, kCustomValues, kCustomTexts),           Row(kPrivateTitle, kPrivateValues, kPrivateTexts),
};
// There are no text rows here, so purpose is row 0 instead of row 2 as in kCreateRows.
constexpr RoomRowTable kSearchRows[] = {
    Row(kPurposeTitle, kSearchPurposeValues, kSearchPurposeTexts),
    Row(kWorldTitle, kWorldValues, kSearchWorldTexts),
    Row(kCustomTitle, kSearchCustomValues, kSearchCustomTexts),
    Row(kPrivateTitle, kSearchPrivateValues, kSearchPrivateTexts),
};
// The private row borrows the on and off values of the custom row, with its own descriptions.
constexpr RoomRowTable kEnterRows[] = {
    Row(kPurposeTitle, kPurposeValues, kPurposeTexts),
    Row(kWorldTitle, kWorldValues, kWorldTexts),
    Row(kCustomTitle, kCustomValues, kCustomTexts),
    Row(kPrivateTitle, kCustomValues, kEnterPrivateTexts),
};

// Differs from kEnterRows only in the values of the last row.
constexpr RoomRowTable kInfoRows[] = {
    Row(kPurposeTitle, kPurposeValues, kPurposeTexts),
    Row(kWorldTitle, kWorldValues, kWorldTexts),
    Row(kCustomTitle, kCustomValues, kCustomTexts),
    Row(kPrivateTitle, kInfoPrivateValues, kEnterPrivateTexts),
};

} // namespace

const char* RoomRowTables::Title(int32_t row) const
{
    const RoomRowTable* r = Row(row);
    return r ? r->title : "";
}

// An unknown row gives an empty string, an unknown value the row's first text. In kInfoRows, row 0
// with value 7 fails the check against 5 values and gives "Online_Anyone".
const char* RoomRowTables::Value(int32_t row, int32_t value) const
{
    const RoomRowTable* r = Row(row);
    if (!r)
        return "";
    return r->values[value >= 0 && value < r->valueCount ? value : 0];
}

const char* RoomRowTables::Description(int32_t row, int32_t value) const
{
    const RoomRowTable* r = Row(row);
    if (!r)
        return "";
    return r->descriptions[value >= 0 && value < r->valueCount ? value : 0];
}

// The table is a static constant, so the reference stays valid for the whole run. Rows depend on
// that, as they store its address in m_tables.
const RoomRowTables& CreateRoomRowTables()
{
    static constexpr RoomRowTables tables{kCreateRows, int32_t(std::size(kCreateRows))};
    return tables;
}

const RoomRowTables& SearchRoomRowTables()
{
    static constexpr RoomRowTables tables{kSearchRows, int32_t(std::size(kSearchRows))};
    return tables;
}

const RoomRowTables& RoomInfoRowTables()
{
    static constexpr RoomRowTables tables{kInfoRows, int32_t(std::size(kInfoRows))};
    return tables;
}

const RoomRowTables& EnterRoomRowTables()
{
    static constexpr RoomRowTables tables{kEnterRows, int32_t(std::size(kEnterRows))};
    return tables;
}

// ---- Common row ----------------------------------------------------------------------------

Online_RoomRow::Online_RoomRow(const RoomRowTables& tables, int32_t row, int32_t value)
    : m_tables(&tables), m_titleId(tables.Title(row)), m_row(row), m_value(value)
{
    height = kRowHeight;
    // The same 5 as the low byte of kPartDrawWord; the arrows build their draw word from this
    // field.
    maskValue = 5;
    selectable = 1;
    alpha = 255;
    scale = 1.0f;
    m_focus.Init();
}

// Places both the focused and the plain look once; Draw then picks between them, so a selection
// change needs no new layout.
void Online_RoomRow::Initialize()
{
    m_focus.Configure(16.0f);
    static constexpr float kBackgroundInsets[4] = {26.0f, 48.0f, 12.0f, 32.0f};
    static constexpr float kPatternInsets[4] = {28.0f, 0.0f, 10.0f, 128.0f};
    // The centre is half the width (873.33 / 2 = 436.67), which puts the left edge at the row's
    // origin. The patterns do the same with 324 / 2 = 162.
    PlaceSlice(m_backgroundFocused, "Common_ListButtonBg_01.hip", 436.66667f, 873.33333f, kBackgroundInsets);
    PlaceSlice(m_background, "Common_ListButtonBg_00.hip", 436.66667f, 873.33333f, kBackgroundInsets);
    PlaceSlice(m_patternFocused, "Common_ListButtonPattern_01.hip", 162.0f, 324.0f, kPatternInsets);
    PlaceSlice(m_pattern, "Common_ListButtonPattern_00.hip", 162.0f, 324.0f, kPatternInsets);
    PlaceRowFrame(m_frame);
    PlaceRowText(m_titleText, 160.0f, kMiddleY, 0xFFFFFFFFu);
    m_titleText.SetTextID(m_titleId, false);
    PlaceRowText(m_valueText, kValueX, kMiddleY, kValueColour);
    m_valueText.SetTextID(GetValueTextId(), false);
}

void Online_RoomRow::SetSelect(bool selected)
{
    m_selected = selected ? 1 : 0;
    m_focus.SetFocused(selected);
}

// The focus animation stands still while the row isn't selected, when its frame isn't drawn
// either.
void Online_RoomRow::Update()
{
    if (m_selected)
        m_focus.Update();
}

void Online_RoomRow::DrawPart(game_UIObject& part, float x, float y, float depth, int32_t layer) const
{
    DrawRowPart(part, x, y, depth, layer, scale, alpha);
}

// Sets the id and colour again on each draw, so SetCurrentValue and a changed alpha need no
// refresh call. RowColour replaces only the top byte: alpha 128 gives 0x80794016.
void Online_RoomRow::DrawValue(float x, float y, float depth, int32_t layer)
{
    m_valueText.SetTextID(GetValueTextId(), false);
    m_valueText.SetTextColour(RowColour());
    DrawPart(m_valueText, x, y, depth, layer);
}

// Goes from back to front: background, pattern, title, value, extras, then the focus frame.
// DrawValue and DrawExtras are the places where derived rows step in.
void Online_RoomRow::Draw(float x, float y, float depth, int32_t layer)
{
    for (game_SliceSprite* part : {&m_backgroundFocused, &m_background, &m_patternFocused, &m_pattern})
        part->SetDrawModeWord(kPartDrawWord);
    m_titleText.SetDrawModeWord(kPartDrawWord);
    m_valueText.SetDrawModeWord(kPartDrawWord);
    DrawPart(m_selected ? m_backgroundFocused : m_background, x, y, depth, layer);
    DrawPart(m_selected ? m_patternFocused : m_pattern, x, y, depth, layer);
    DrawPart(m_titleText, x, y, depth, layer);
    DrawValue(x, y, depth, layer);
    DrawExtras(x, y, depth, layer);
    if (!m_selected)
        return;
    static constexpr float kFrameRect[4] = {-3.333333f, 5.333333f, 882.66667f, 72.0f};
    DrawRowFocusFrame(m_frame, m_focus, kFrameRect, kPartDrawWord, x, y, depth, layer, scale, alpha);
}

Online_EnterRoomElement::Online_EnterRoomElement(int32_t row, int32_t value)
    : Online_RoomRow(EnterRoomRowTables(), row, value)
{
    Online_EnterRoomElement::Initialize();
}

// ---- Choice row ----------------------------------------------------------------------------

Online_SearchRoomElement::Online_SearchRoomElement(const RoomRowTables& tables, int32_t row, int32_t value)
    : Online_RoomRow(tables, row, value)
{
}

// The protected constructor it delegates to doesn't call Initialize, so that
// Online_CreateRoomElement can run its own version, once, from its own constructor.
Online_SearchRoomElement::Online_SearchRoomElement(int32_t row, int32_t value)
    : Online_SearchRoomElement(SearchRoomRowTables(), row, value)
{
    Online_SearchRoomElement::Initialize();
}

void Online_SearchRoomElement::Initialize()
{
    Online_RoomRow::Initialize();
    m_arrows.direction = 0;
    PlaceRowSprite(m_leftArrow, "Common_Arrow_00.hip", kLeftArrowX, kMiddleY);
    m_leftArrow.SetScale(kArrowScale, kArrowScale);
    PlaceRowSprite(m_rightArrow, "Common_Arrow_00.hip", kRightArrowX, kMiddleY);
    // The negative x scale mirrors the left arrow's image, so one picture serves both sides.
    m_rightArrow.SetScale(-kArrowScale, kArrowScale);
}

// Both ends are included. The current value is neither clamped nor replaced; ResetToDefault is
// what brings in the default. Until this is called the range is 0 to 0, and a step from 0 stays at
// 0.
void Online_SearchRoomElement::SetRange(int32_t min, int32_t max, int32_t def)
{
    m_min = min;
    m_max = max;
    m_default = def;
}

void Online_SearchRoomElement::SetSelect(bool selected)
{
    m_arrows.Select(selected);
    Online_RoomRow::SetSelect(selected);
}

// Replaces the base version instead of calling it, so it has to advance the focus animation as
// well as the arrows.
void Online_SearchRoomElement::Update()
{
    if (!m_selected)
        return;
    m_arrows.Tick();
    m_focus.Update();
}

// Push comes first because the branch reads the direction from m_arrows. With a range of 0 to 5, a
// step right from 5 gives 0 and a step left from 0 gives 5. It answers 1 and plays the sound even
// if the range holds a single value.
int32_t Online_SearchRoomElement::StepValue(int32_t direction)
{
    m_arrows.Push(direction);
    if (m_arrows.direction) {
        m_value = m_value + 1 > m_max ? m_min : m_value + 1;
    } else {
        m_value = m_value - 1 < m_min ? m_max : m_value - 1;
    }
    PlaySeCursor();
    return 1;
}

void Online_SearchRoomElement::ArrowOffsets(float* left, float* right) const { m_arrows.Offsets(left, right); }

void Online_SearchRoomElement::DrawArrows(float x, float y, float depth, int32_t layer)
{
    float left = 0.0f, right = 0.0f;
    ArrowOffsets(&left, &right);
    // With maskValue at 5 this equals kPartDrawWord (0x10205).
    const uint32_t word = 0x10200u | maskValue;
    m_leftArrow.SetDrawModeWord(word);
    m_rightArrow.SetDrawModeWord(word);
    // The offsets are subtracted on the left and added on the right, so both arrows move outward.
    // They are applied to the fixed places, so nothing adds up from frame to frame.
    m_leftArrow.SetPosition(kLeftArrowX - left, kMiddleY);
    m_rightArrow.SetPosition(kRightArrowX + right, kMiddleY);
    DrawPart(m_leftArrow, x, y, depth, layer);
    DrawPart(m_rightArrow, x, y, depth, layer);
}

void Online_SearchRoomElement::DrawExtras(float x, float y, float depth, int32_t layer)
{
    if (m_selected)
        DrawArrows(x, y, depth, layer);
}

// ---- Create row ----------------------------------------------------------------------------

Online_CreateRoomElement::Online_CreateRoomElement(int32_t row, const char16_t* initialText, int32_t kind,
                                                   int32_t value)
    : Online_SearchRoomElement(CreateRoomRowTables(), row, value), m_kind(kind)
{
    SetText(initialText);
    // Copies the already cut text, not the argument, so a reset restores exactly what the row
    // first showed.
    std::copy(std::begin(m_text), std::end(m_text), std::begin(m_initialText));
    Online_CreateRoomElement::Initialize();
}

Online_CreateRoomElement::Online_CreateRoomElement(int32_t row, int32_t kind, int32_t value)
    : Online_SearchRoomElement(CreateRoomRowTables(), row, value), m_kind(kind)
{
    Online_CreateRoomElement::Initialize();
}

// Places the arrows, pencil and underline for both kinds of row; DrawExtras decides which are
// seen.
void Online_CreateRoomElement::Initialize()
{
    Online_SearchRoomElement::Initialize();
    PlaceRowSprite(m_pencil, "Common_Pencil_00.hip", 843.33333f, kMiddleY);
    m_pencil.SetSize(85.333336f, 85.333336f);
    PlaceRowSprite(m_underline, "Common_DotLine_00.hip", 592.66667f, 62.666668f);
    m_underline.SetSize(518.66667f, 21.333334f);
    m_underline.SetColour(kUnderlineColour);
    m_underline.SetDrawMode(game_Sprite::kDrawModeTiled);
    m_underline.SetTilingUV({0, 1}, {0, 0});
}

// Clears first, so a shorter text leaves no tail of the old one. The text must not point into
// m_text, which is already empty when reading starts.
void Online_CreateRoomElement::SetText(const char16_t* text)
{
    std::fill(std::begin(m_text), std::end(m_text), u'\0');
    for (int32_t i = 0; text && i < kTextUnits && text[i] != u'\0'; ++i)
        m_text[i] = text[i];
    // The last unit is kept for the terminator: of a 40-unit text, 31 units remain.
    m_text[kTextUnits - 1] = u'\0';
}

// A text row answers 0, without a sound or any arrow movement.
int32_t Online_CreateRoomElement::StepValue(int32_t direction)
{
    return IsTextRow() ? 0 : Online_SearchRoomElement::StepValue(direction);
}

// A text row gets its first text back and keeps its value.
void Online_CreateRoomElement::ResetToDefault()
{
    if (IsTextRow())
        std::copy(std::begin(m_initialText), std::end(m_initialText), std::begin(m_text));
    else
        Online_SearchRoomElement::ResetToDefault();
}

// Goes by the value, not the kind: a row shows its typed text only while its value is kTextValue,
// so a text row has to be created with 255.
void Online_CreateRoomElement::DrawValue(float x, float y, float depth, int32_t layer)
{
    if (m_value != kTextValue) {
        Online_RoomRow::DrawValue(x, y, depth, layer);
        return;
    }
    if (m_text[0] == u'\0')
        return;
    // Draws straight through the font call instead of DrawPart, so the row's scale must be applied
    // to the offsets here.
    DrawFontTextEx(m_text, x + kValueX * scale, y + kMiddleY * scale, layer, kTextFlags, depth, RowColour(), scale, 0,
                   int32_t(kPartDrawWord), nullptr, 1, QX_TEXT_NO_LIMIT);
}

void Online_CreateRoomElement::DrawExtras(float x, float y, float depth, int32_t layer)
{
    if (!IsTextRow()) {
        Online_SearchRoomElement::DrawExtras(x, y, depth, layer);
        return;
    }
    if (m_selected) {
        m_pencil.SetDrawModeWord(kPartDrawWord);
        DrawPart(m_pencil, x, y, depth, layer);
    }
    m_underline.SetDrawModeWord(kPartDrawWord);
    DrawPart(m_underline, x, y, depth, layer);
}

} // namespace Scene::Roommatch::UI
