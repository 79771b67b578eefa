#pragma once
// The questions and notices of the profile screen. A page opens the shared confirm-popup
// state with a popup kind, a message and an answer callback; the state manager then runs
// that state instead of the page while the popup is up, and the callback gets the answer
// once it has closed. The popups are thin wrappers of the common popup controllers.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "TZSrc/Profile/Screen/ProfileState.h"

namespace Scene::Common::UI {
struct ToggleGroupDesc;
}

namespace Scene::Profile {

class SimplePopup {
public:
    virtual ~SimplePopup() = default;
    // The message and choices set, the window opened.
    virtual void Open(const char* textId) = 0;
    // One frame; true while the window is still open or opening.
    virtual bool Update() = 0;
    virtual bool IsActive() const = 0;
    // The window handed back at once.
    virtual void Release() = 0;
    virtual int32_t GetAnswer() const = 0;
    // The text of the popup's one button (the notice kinds); others ignore it.
    virtual void SetButtonText(const char*) {}
};

// The pick-one list popup of the play-time and tag pages.
class ItemPopup {
public:
    virtual ~ItemPopup() = default;
    // The title and the groups set, the window opened.
    virtual void Open(const char* titleId, const std::vector<Scene::Common::UI::ToggleGroupDesc>& groups) = 0;
    // One frame; true while the window is still open or opening.
    virtual bool Update() = 0;
    // Closed with an item decided (not with the back key).
    virtual bool IsDecided() const = 0;
    // The decided item: its group and its index in the group.
    virtual int32_t GetDecidedGroup() const = 0;
    virtual int32_t GetDecidedIndex() const = 0;
    // The window handed back at once.
    virtual void Release() = 0;
};

// The pick-one popup over the common toggle-select popup.
std::unique_ptr<ItemPopup> CreateToggleItemPopup();

// The popups of the kinds ConfirmPopupState takes (yes/no, the save question, the notice);
// null for another kind.
std::unique_ptr<SimplePopup> CreateSimplePopup(int32_t kind);

class ConfirmPopupState final : public State {
public:
    // kKindMessage: a notice with the button text of SetButtonText (the notice page's).
    enum Kind : int32_t { kKindYesNo = 0, kKindSaveQuestion = 1, kKindNotice = 3, kKindMessage = 4 };
    // The save question's answers (any other answer is its cancel).
    enum Answer : int32_t { kAnswerSave = 0, kAnswerDiscard = 1, kAnswerCancel = 2 };
    using AnswerCallback = std::function<void(int32_t answer)>;

    explicit ConfirmPopupState(ControllerService& controller);
    ~ConfirmPopupState() override;

    // False, and the popup shown stays, while a popup is active; false for an unknown kind.
    bool Open(int32_t kind, AnswerCallback onAnswer, const char* textId);
    bool IsPopupActive() const;
    void Enter() override {}
    void Update() override;
    // The window given back at once; no answer is delivered.
    bool Interrupt(int32_t) override;
    SimplePopup* GetPopup() const { return m_popup.get(); }

private:
    std::unique_ptr<SimplePopup> m_popup;
    AnswerCallback m_onAnswer;
};

} // namespace Scene::Profile
