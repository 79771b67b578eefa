#pragma once
// A scrolling list of rows with the toggle popup that reorders or filters it, as the
// profile's list windows pair them: while the popup is open it takes the input and the
// list does not move; the window decides what the popup's answer does to the rows.
#include <cstdint>
#include <cstddef>
#include <memory>

namespace Scene::Common::UI {
class game_ElementBase;
class game_ElementList;
class ToggleButtonPopupController;
struct ScrollViewParam;
}

namespace Scene::Profile {

class ListWithPopup {
public:
    // How a frame of Update ended: the popup still open (or none open), or closed with
    // "GB_OK" or any other way. A closed popup counts as open until Close.
    enum class Step : uint8_t { kNone, kAccepted, kDismissed };

    ListWithPopup();
    ~ListWithPopup();
    ListWithPopup(const ListWithPopup&) = delete;
    ListWithPopup& operator=(const ListWithPopup&) = delete;

    // A fresh list laid out by `layout`, and an empty popup.
    void Create(const Common::UI::ScrollViewParam& layout);
    // The popup opens and takes the input from the next Update.
    void Open();
    void Close() { m_open = 0; }
    // One frame: the popup's while it is open, else the list's own input unless paused.
    Step Update(bool paused, int32_t pad);
    // Empties the list and puts its scroll and cursor back at the top.
    void ClearRows();
    // At `alpha` (0..1), the list's own layout moved by (x - shiftX, y - shiftY).
    void Draw(float x, float y, float shiftX, float shiftY, float depth, float alpha, int32_t layer);
    void SelectCurrentRow();
    void ReleasePopupWindow();
    // The rows, the list and the popup (its window first).
    void Release();

    bool IsOpen() const { return m_open != 0; }
    Common::UI::game_ElementList* List() const { return m_list.get(); }
    Common::UI::ToggleButtonPopupController* Popup() const { return m_popup.get(); }
    // The row under the cursor; null without a list or on an empty one.
    Common::UI::game_ElementBase* CurrentElement() const;
    template <class Row>
    Row* Current() const
    {
        return static_cast<Row*>(CurrentElement());
    }

private:
    std::unique_ptr<Common::UI::game_ElementList> m_list;
    std::unique_ptr<Common::UI::ToggleButtonPopupController> m_popup;
    uint8_t m_open = 0;
};

// The first button turned on in one group of the popup's first tab; -1 when none is.
int32_t FirstOnInGroup(const Common::UI::ToggleButtonPopupController& popup, size_t group);

} // namespace Scene::Profile
