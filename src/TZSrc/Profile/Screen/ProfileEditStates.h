#pragma once
// The profile's small editing pages: the play-time window (day, time from, time to side by
// side, moved with left and right) and the tag window (three tags one under the other, moved
// with up and down), the pick-one popup page each of their entries opens, and the notice page
// that shows a one-button message over the page below and runs a callback once it is closed.
//
// A pick-one page writes the chosen value into the working copy only when an item was
// decided; the back key leaves the value as it was. Items whose value is -1 show as unknown
// and can not be chosen.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/Profile/Screen/ProfileState.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"

namespace Scene::Common::UI {
struct ToggleGroupDesc;
}

namespace Scene::Profile {

class ItemPopup;
class SimplePopup;

// Page 5: the player name entry over the working copy; the keyboard and its popups take the
// input, so the page has no buttons of its own.
class PlayerNameEditState final : public State {
public:
    explicit PlayerNameEditState(ControllerService& controller);
    void Enter() override;
    void Update() override;
    bool Interrupt(int32_t) override;
};

class PlayStyleWindowState : public State {
public:
    static constexpr int32_t kItems = 3;
    static constexpr int32_t kDecideFrames = 13;

    // Time window: rows 7, 8, 9 moved with left and right; tag window: 11, 12, 13 with up and
    // down.
    PlayStyleWindowState(ControllerService& controller, bool tags);
    void Enter() override;
    int32_t GetCursor() const override;
    void Update() override;
    bool Interrupt(int32_t) override;
    void OnDecide() override;

    const bool isTagWindow;
    const int32_t rows[kItems];
    int32_t selectedPage = 0;

private:
    uint8_t& Cursor() const;
    void MoveCursor(int16_t direction, bool newlyPressed);
};

class MainWindowTimeState final : public PlayStyleWindowState {
public:
    explicit MainWindowTimeState(ControllerService& controller) : PlayStyleWindowState(controller, false) {}
};

class MainWindowTagState final : public PlayStyleWindowState {
public:
    explicit MainWindowTagState(ControllerService& controller) : PlayStyleWindowState(controller, true) {}
};

// The groups a pick-one record shows over the current value in its target.
std::vector<Scene::Common::UI::ToggleGroupDesc> BuildPopupItemGroups(const PopupItemRecord& record);

class PopupItemState final : public State {
public:
    PopupItemState(ControllerService& controller, PopupItemRecord record);
    ~PopupItemState() override;
    void Enter() override;
    void Update() override;
    bool Interrupt(int32_t) override;
    const PopupItemRecord& GetRecord() const { return m_record; }
    ItemPopup* GetPopup() const { return m_popup.get(); }

private:
    PopupItemRecord m_record;
    std::unique_ptr<ItemPopup> m_popup;
};

class NoticePopupState final : public State {
public:
    using Callback = std::function<void(ControllerService&)>;
    explicit NoticePopupState(ControllerService& controller);
    ~NoticePopupState() override;

    void SetTexts(const char* messageId, const char* buttonId);
    void SetCallback(Callback callback) { m_onClosed = std::move(callback); }
    void Enter() override;
    void Update() override;
    // Closes the notice at once (the callback runs as after an answer).
    bool Interrupt(int32_t) override;
    SimplePopup* GetPopup() const { return m_popup.get(); }

private:
    void Finish();

    std::unique_ptr<SimplePopup> m_popup;
    char m_message[64] = {};
    char m_button[64] = {};
    Callback m_onClosed;
};

} // namespace Scene::Profile
