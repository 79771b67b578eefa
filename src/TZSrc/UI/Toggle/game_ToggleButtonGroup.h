#pragma once
// Groups of toggle buttons and the descriptors owners build them from. A group decides
// which of its buttons are on: kind 0 leaves each button to itself, kinds 1 and 2 keep
// exactly one on (kind 2 also lets one button at a time play its preview). Groups hold
// their buttons without owning them; a button's id is its index in the group.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Scene::Common::UI {

class game_ToggleButton;

struct ToggleButtonDesc {
    char label[32] = {};
    char description[64] = {};
    bool initialOn = false;
    bool defaultOn = false;
    bool enabled = true;   // carrot kinds only
    int32_t style = 0;     // carrot kinds only
    // What the popups read besides the value: a locked element is passed over by decide,
    // one that is not selectable is refused with the buzzer.
    bool locked = false;
    bool selectable = true;
};

struct ToggleGroupDesc {
    char title[32] = {};
    int32_t kind = 0;
    std::vector<ToggleButtonDesc> buttons;
    int32_t m_LineButtonNum = 1;
};

// Descriptor kinds and the group kinds they make.
enum ToggleDescKind : int32_t {
    kToggleCheck = 0,
    kToggleRadio = 1,
    kToggleRadioUnchecked = 2,
    kToggleBgm = 3,
    kToggleCarrot = 4,
    kToggleCarrotUnchecked = 5,
};
enum ToggleGroupKind : int32_t { kGroupIndependent = 0, kGroupRadio = 1, kGroupExclusivePlay = 2 };

// The group kind a descriptor kind makes; -1 for a kind above 5 (no buttons).
int32_t ToggleGroupKindOf(int32_t descKind);

// The mended copy of a descriptor: buttons per line at least 1; for kinds 1, 3 and 4 and
// unknown kinds with buttons, exactly one button initially on and exactly one on by
// default. Every mend is reported through GameAssertContinue under `sourcePath`. A group
// without buttons has nothing to mend and is reported as empty.
ToggleGroupDesc ValidateToggleGroupDesc(const ToggleGroupDesc& desc, const char* sourcePath);

class game_ToggleButtonGroup {
public:
    struct Record {
        bool defaultOn = false;
        char description[64] = {};
        bool locked = false;
        bool selectable = true;
    };

    game_ToggleButtonGroup() = default;
    virtual ~game_ToggleButtonGroup() = default;

    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetKind() const { return m_kind; }
    void SetLineButtonNum(int32_t count) { m_lineButtonNum = count; }
    int32_t GetLineButtonNum() const { return m_lineButtonNum; }

    // The button's id becomes the current count; the group does not take ownership.
    void AddButton(game_ToggleButton* button, const Record& record);
    // The selection rule; false for null, a stranger or a disabled button.
    bool Press(game_ToggleButton* button, bool animate);
    // Kind 2 only: a silent button starts and silences the others; the playing one stops.
    void TogglePlaying(game_ToggleButton* button, bool animate);
    bool IsEnabled(const game_ToggleButton* button) const;
    // Null for an empty description or a stranger.
    const char* GetDescription(const game_ToggleButton* button) const;
    // Bit i = button i is on.
    void GetStates(std::vector<bool>& out) const;
    void ResetToDefaults();
    void ClearAll();
    void SetAllPlaying(bool playing);

    size_t GetButtonCount() const { return m_buttons.size(); }
    game_ToggleButton* GetButton(size_t index) const { return index < m_buttons.size() ? m_buttons[index] : nullptr; }
    const Record* GetRecord(size_t index) const { return index < m_records.size() ? &m_records[index] : nullptr; }
    // The record of a button of the group; null for a stranger.
    const Record* FindRecord(const game_ToggleButton* button) const
    {
        const int32_t index = IndexOf(button);
        return index < 0 ? nullptr : &m_records[size_t(index)];
    }

private:
    // The button's index in the group, or -1.
    int32_t IndexOf(const game_ToggleButton* button) const;

    int32_t m_kind = kGroupIndependent;
    std::vector<game_ToggleButton*> m_buttons;
    std::vector<Record> m_records;
    int32_t m_lineButtonNum = 1;
};

} // namespace Scene::Common::UI
