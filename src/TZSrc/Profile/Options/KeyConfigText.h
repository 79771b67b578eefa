#pragma once
// The pages of the key configuration and the one-line description above each page.
//
// An action page is a list of rows, each bound to one slot of the player's working copy
// (key_binding); kind 0 is the common page the four-player popup builds, kinds 1..4 the
// pages of the four game types. The menu-key page has the 15 keyboard menu keys. The
// description line explains the row or button under the cursor and, when the text is
// wider than its strip, waits 120 frames, scrolls left at 2/3 unit a frame until its end
// shows, waits until its counter reaches 240 and starts over.
#include <cstdint>

namespace Scene::Options {

constexpr int32_t kActionPageKinds = 5;
constexpr int32_t kMaxActionRows = 12;

struct KeyConfigRow {
    const char* label;
    const char* secondLabel;   // switch rows: shown while the byte is not 0; else ""
    int32_t slot;              // working-copy byte
    int32_t isSwitch;
};

// Rows of action page `kind` (0..4; 0 outside); answers the row count.
int32_t GetActionPageRows(int32_t kind, const KeyConfigRow** rows);
// The description of row `row` of page `kind` ("" for the switch row or past the end).
const char* GetActionDescription(int32_t kind, int32_t row);
// Label and description of menu-key row 0..14 (row 0 outside).
const char* GetMenuKeyLabel(int32_t row);
const char* GetMenuKeyDescription(int32_t row);

constexpr const char* kDescriptionSave = "Option_KeyConfig_Save";
constexpr const char* kDescriptionDefault = "Option_KeyConfig_Default";
constexpr const char* kDescriptionTechnical = "Option_Technical_Text";
constexpr const char* kDescriptionCasual = "Option_Casual_Text";
constexpr const char* kDescriptionWaitingKey = "Option_KYCF_Keyboard";

// How much wider a text measures per language, set by the panel that owns the line.
struct DescriptionWidthFactors {
    float factor[9];
};
// The action panel's (1.02 for English, Korean, French, Italian, German, Spanish) and the
// menu-key panel's (1.0148 for English, French, German; 1.02 for Korean, Italian, Spanish).
extern const DescriptionWidthFactors kActionDescriptionWidths;
extern const DescriptionWidthFactors kMenuKeyDescriptionWidths;

class DescriptionLine {
public:
    static constexpr float kVisibleWidth = 433.3f;
    static constexpr int32_t kWaitFrames = 120;
    static constexpr int32_t kCycleFrames = 240;
    static constexpr float kScrollStep = 2.0f / 3.0f;

    void Clear();
    // Chooses `textId` (a new one restarts the scroll) and runs one frame of the scroll with
    // the width measured on the canvas times the language's factor.
    void Step(const char* textId, const DescriptionWidthFactors& widths, int32_t language);

    const char* GetText() const { return m_text; }
    float GetOffset() const { return m_offset; }
    int32_t GetCounter() const { return m_counter; }
    int32_t GetLimit() const { return m_limit; }
    bool IsScrolling() const { return m_scrolling != 0; }

private:
    const char* m_text = "";
    float m_offset = 0.0f;
    int32_t m_counter = 0;
    int32_t m_limit = kCycleFrames;
    int32_t m_scrolling = 0;
};

} // namespace Scene::Options
