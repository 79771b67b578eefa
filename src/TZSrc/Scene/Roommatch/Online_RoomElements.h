#pragma once
// The rows of the room windows (create a room, search for rooms, enter a found room): list
// items of a game_ElementList, 62.67 units high, with a title on the left and a value on the
// right, and a focus frame while selected.
//
//   Online_EnterRoomElement   read-only: a title and the text of its value
//   Online_SearchRoomElement  a choice: the value steps through [min, max] with Left and
//                             Right (wrapping) between two arrows that bob while idle and
//                             push out for 12 frames after a step
//   Online_CreateRoomElement  a choice as above, or a text row: a player-typed text with a
//                             pencil while selected and a dotted underline always
//
// Each window has its own table of row titles, values and descriptions (RoomRowTable); a
// row looks its texts up there by its row number, so a row number outside the table or a
// value outside the row's values shows the first value.
//
// The buttons-focused word is the list's way of telling its rows that the window's buttons
// hold the focus: SetOwner sets it (non-null) or clears it on every row together.
#include <cstdint>

#include "TZSrc/Scene/Roommatch/RoomRowParts.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"
#include "TZSrc/UI/game_Sprite.h"
#include "TZSrc/UI/game_TextWidgets.h"

namespace Scene::Roommatch::UI {

struct RoomRowTable {
    const char* title;
    const char* const* values;
    int32_t valueCount;
    const char* const* descriptions;
};
struct RoomRowTables {
    const RoomRowTable* rows;
    int32_t count;
    // The row's entry; null outside the table.
    const RoomRowTable* Row(int32_t row) const { return row >= 0 && row < count ? &rows[row] : nullptr; }
    const char* Title(int32_t row) const;
    // The value's text; the first for a value outside the row's (a text row's 255).
    const char* Value(int32_t row, int32_t value) const;
    const char* Description(int32_t row, int32_t value) const;
};
// The three windows' tables, indexed by row number.
const RoomRowTables& CreateRoomRowTables();
const RoomRowTables& SearchRoomRowTables();
const RoomRowTables& EnterRoomRowTables();
// The room info popup's rows: the enter-room rows with the friend places shown as with or
// without.
const RoomRowTables& RoomInfoRowTables();

class Online_RoomRow : public Common::UI::game_ElementBase {
public:
    static constexpr float kRowHeight = 62.666668f;
    // The draw-flag word of every part: stencil value 5 in the low byte.
    static constexpr uint32_t kPartDrawWord = 0x10205u;
    static constexpr uint32_t kValueColour = 0xFF794016u;

    ~Online_RoomRow() override = default;
    void Initialize() override;
    void Update() override;
    void Draw(float x, float y, float depth, int32_t layer) override;
    void Release() override {}
    void SetSelect(bool selected) override;
    // Non-null: the window's buttons have the focus.
    virtual void SetOwner(const void* owner) { buttonsFocused = owner != nullptr ? 1 : 0; }

    int32_t GetRowNumber() const { return m_row; }
    int32_t GetValue() override { return 0; }
    int32_t GetCurrentValue() const { return m_value; }
    void SetCurrentValue(int32_t value) { m_value = value; }
    bool IsSelected() const { return m_selected != 0; }
    const char* GetTitleId() const { return m_titleId; }
    // The text id the value place shows.
    const char* GetValueTextId() const { return m_tables->Value(m_row, m_value); }
    const char* GetDescriptionId() const { return m_tables->Description(m_row, m_value == 255 ? 0 : m_value); }
    const SelectFocusAnim& GetFocus() const { return m_focus; }

    int32_t buttonsFocused = 0;

protected:
    Online_RoomRow(const RoomRowTables& tables, int32_t row, int32_t value);
    // The parts between the value and the focus frame (arrows, pencil, underline).
    virtual void DrawExtras(float, float, float, int32_t) {}
    // The value place: the value's text.
    virtual void DrawValue(float x, float y, float depth, int32_t layer);
    // Gives the part the depth, layer and draw word and draws it at the row's place.
    void DrawPart(Common::UI::game_UIObject& part, float x, float y, float depth, int32_t layer) const;
    uint32_t RowColour() const { return (uint32_t(alpha) << 24) | (kValueColour & 0x00FFFFFFu); }

    const RoomRowTables* m_tables;
    const char* m_titleId = "";
    int32_t m_selected = 0;
    int32_t m_row = 0;
    int32_t m_value = 0;
    SelectFocusAnim m_focus;
    Common::UI::game_SliceSprite m_backgroundFocused, m_background, m_patternFocused, m_pattern, m_frame;
    Common::UI::game_LocalizedText m_titleText, m_valueText;
};

class Online_EnterRoomElement final : public Online_RoomRow {
public:
    Online_EnterRoomElement(int32_t row, int32_t value);
};

class Online_SearchRoomElement : public Online_RoomRow {
public:
    enum ArrowMode : int32_t { kArrowNone = ChoiceArrows::kNone, kArrowIdle = ChoiceArrows::kIdle,
                               kArrowPush = ChoiceArrows::kPush };
    static constexpr int32_t kIdleLength = ChoiceArrows::kIdleLength;
    static constexpr int32_t kPushLength = ChoiceArrows::kPushLength;

    Online_SearchRoomElement(int32_t row, int32_t value);
    void Initialize() override;
    void Update() override;
    void SetSelect(bool selected) override;

    void SetRange(int32_t min, int32_t max, int32_t def);
    // 1 right, 0 left; answers 1 when the value stepped.
    virtual int32_t StepValue(int32_t direction);
    virtual void ResetToDefault() { m_value = m_default; }
    // The arrows' outward offsets this frame (left, right).
    void ArrowOffsets(float* left, float* right) const;

    int32_t GetArrowMode() const { return m_arrows.mode; }
    int32_t GetArrowFrame() const { return m_arrows.frame; }
    int32_t GetArrowLength() const { return m_arrows.length; }
    int32_t GetPushDirection() const { return m_arrows.direction; }
    int32_t GetMin() const { return m_min; }
    int32_t GetMax() const { return m_max; }
    int32_t GetDefault() const { return m_default; }

protected:
    Online_SearchRoomElement(const RoomRowTables& tables, int32_t row, int32_t value);
    void DrawExtras(float x, float y, float depth, int32_t layer) override;
    void DrawArrows(float x, float y, float depth, int32_t layer);

    ChoiceArrows m_arrows;
    int32_t m_max = 0, m_min = 0, m_default = 0;
    Common::UI::game_Sprite m_leftArrow, m_rightArrow;
};

class Online_CreateRoomElement final : public Online_SearchRoomElement {
public:
    static constexpr int32_t kTextUnits = 32;
    static constexpr int32_t kTextValue = 255;
    enum Kind : int32_t { kChoice = 0, kText = 1 };

    // A text row: the text (32 units, cut and terminated) is both the text and the initial
    // text. Null reads as empty.
    Online_CreateRoomElement(int32_t row, const char16_t* initialText, int32_t kind, int32_t value);
    // A choice row; both texts empty.
    Online_CreateRoomElement(int32_t row, int32_t kind, int32_t value);
    void Initialize() override;

    int32_t StepValue(int32_t direction) override;
    void ResetToDefault() override;

    int32_t GetKind() const { return m_kind; }
    bool IsTextRow() const { return m_kind == kText; }
    const char16_t* GetText() const { return m_text; }
    const char16_t* GetInitialText() const { return m_initialText; }
    // Copies up to 32 units, stopping at the terminator; the rest is cleared.
    void SetText(const char16_t* text);

private:
    void DrawValue(float x, float y, float depth, int32_t layer) override;
    void DrawExtras(float x, float y, float depth, int32_t layer) override;

    int32_t m_kind = kChoice;
    Common::UI::game_Sprite m_pencil, m_underline;
    char16_t m_text[kTextUnits] = {};
    char16_t m_initialText[kTextUnits] = {};
};

} // namespace Scene::Roommatch::UI
