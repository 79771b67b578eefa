#pragma once
// One player's action bindings on one device: the player's pad, or, for the first player
// only, the keyboard. A page of rows (KeyConfigText) with OK and Default under it: a row is
// rebound by selecting it, pressing decide and then the new button or key; OK writes the
// working copy back and ends the panel, Default loads the defaults and keeps it open,
// cancel on the buttons ends it without saving. A panel in pad mode whose pad goes away
// ends without saving. The four-player popup creates, feeds and draws the panels.
#include <cstdint>

#include "TZSrc/Profile/Options/KeyBindingData.h"
#include "TZSrc/Profile/Options/KeyConfigText.h"
#include "TZSrc/UI/SelectFocusAnim.h"
#include "TZSrc/UI/game_ElementList.h"

namespace Scene::Options {

class game_KeyConfigSettingElement;

// The buttons' part of both panels: OK and Default side by side under the rows.
struct KeyConfigButtons {
    int32_t okSelected = 1;
    int32_t focused = 1;
    int32_t pending = 0;
    SelectFocusAnim focus;

    void Setup();
    // Draws both at the panel's origin; `buttonY` the design offset of their row.
    void Draw(float x, float y, float s, float buttonY, int32_t player, uint8_t alpha, float depth,
              int32_t layer) const;
};

// The header strip with its player icon and the description line, drawn by both panels.
void DrawKeyConfigHeader(float x, float y, float s, int32_t player, uint8_t alpha, const DescriptionLine& line,
                         float depth, int32_t layer);
// The element list both panels set up over their rectangle (cursor mode, the pad's mask).
void SetupKeyConfigList(Common::UI::game_ElementList& list, float x, float y, float w, float h, int32_t pad);

// What both panels are made of: the rows in their list, OK and Default, the description
// line, the scale and alpha the popup drives, and the input of the buttons and of moving
// between the buttons and the rows.
class KeyConfigPanelBase {
public:
    enum State : int32_t { kLoaded = 0, kActive = 1, kFinishedOk = 2, kFinishedCancel = 3 };

    KeyConfigPanelBase();
    virtual ~KeyConfigPanelBase();
    KeyConfigPanelBase(const KeyConfigPanelBase&) = delete;
    KeyConfigPanelBase& operator=(const KeyConfigPanelBase&) = delete;

    void Destroy();
    void SetScale(float s);
    void SetAlpha(uint8_t a);

    int32_t GetState() const { return m_state; }
    bool IsWaiting() const { return m_waiting != 0; }
    bool IsOnButtons() const { return m_buttons.focused != 0; }
    bool IsOkSelected() const { return m_buttons.okSelected != 0; }
    int32_t GetPad() const { return m_pad; }
    int32_t GetCursor() const;
    int32_t GetRowCount() const { return m_rowCount; }
    const DescriptionLine& GetDescription() const { return m_description; }
    game_KeyConfigSettingElement* GetRow(int32_t row) const;
    float GetScale() const { return m_scale; }
    uint8_t GetAlpha() const { return m_alpha; }

protected:
    static constexpr int32_t kMaxRows = 15;

    // The list over the rectangle and the buttons; the rows are added after.
    void InitView(int32_t player, int32_t pad, float x, float y, float w, float h);
    void AddRow(game_KeyConfigSettingElement* row);
    // Cursor to row 0 unselected, focus on OK, description cleared, not waiting.
    void ResetView();
    // The Start shortcut: OK pressed at once.
    void StartOk();
    // The buttons' input: to the rows, decide, cancel (state 3), OK and Default.
    void UpdateButtons();
    // Leaves the rows for the buttons past either end; else the list moves its cursor.
    void MoveOnRows(int32_t row);
    void DrawView(float buttonY, float depth, int32_t layer);
    virtual bool Trigger(int32_t code) const;
    virtual bool Repeat(int32_t code) const;

    // One frame of either panel: the first frame after a load only makes it active, a
    // finished panel does nothing, a lost device ends it, a pressed button plays its press out
    // and then acts; otherwise Start, the buttons or the rows take the input, and the
    // description follows.
    void UpdatePanel();
    // The menu-key panel reads the keyboard, which never goes; the player panel overrides it
    // with its pad's connection.
    virtual bool DeviceLost() const { return false; }
    // OK (`ok`) or Default, once its press has played.
    virtual void ActOnButton(bool ok) = 0;
    virtual void UpdateRows() = 0;
    virtual void ChooseDescription() = 0;
    // Decide on a key row starts its wait for a new button or key; true when it did.
    bool StartWaiting(game_KeyConfigSettingElement* row);
    // The waiting row takes `value` in the working copy (rebind with swap) and stops waiting.
    void TakeValue(uint8_t* copy, int32_t count, game_KeyConfigSettingElement* row, uint8_t value,
                   int32_t excludedSlot);

    int32_t m_pad = 0;
    int32_t m_player = 0;
    Common::UI::game_ElementList m_list;
    game_KeyConfigSettingElement* m_rows[kMaxRows] = {};
    int32_t m_rowCount = 0;
    float m_scale = 1.0f;
    uint8_t m_alpha = 0xFF;
    DescriptionLine m_description;
    KeyConfigButtons m_buttons;
    float m_rect[4] = {};
    int32_t m_state = kLoaded;
    int32_t m_waiting = 0;

private:
    void FocusList(bool lastRow);
};

class KeyConfigPanel : public KeyConfigPanelBase {
public:
    void Init(int32_t pageKind, int32_t player, int32_t pad, float x, float y, float w, float h);
    void Reload();
    void Reload(int32_t pad);
    void SetPadMode(bool padMode);
    void Update() { UpdatePanel(); }
    void Draw(float depth, int32_t layer);

    bool IsPadMode() const { return m_padMode != 0; }
    const uint8_t* GetWorkingCopy() const { return m_copy; }

private:
    bool DeviceLost() const override;
    void ActOnButton(bool ok) override;
    void UpdateRows() override;
    void ChooseDescription() override;

    uint8_t m_copy[key_binding::kActionSlotCount] = {};
    int32_t m_pageKind = 0;
    int32_t m_padMode = 1;
};

} // namespace Scene::Options
