#pragma once
// The save sequence's screens. The sequence fills a SaveSequenceRequest for each screen and
// hands it to its SaveSequenceUIHolder, which turns it into one UI object (a wait, yes/no,
// choice or notice popup, or the saving indicator), updates it each frame and reads the
// player's answer. The objects themselves are made by the installed maker (the common
// popups and the save icon); without one a request shows nothing and never answers.
#include <cstdint>
#include <memory>

struct SaveSequenceRequest {
    static constexpr int32_t kTextBytes = 32;   // texts keep at most 31 characters
    static constexpr int32_t kMaxItems = 3;
    enum Kind : int32_t { kNone = 0, kWait = 1, kYesNo = 2, kSelect = 3, kNotice = 4, kSaving = 5 };

    struct Item {
        char text[kTextBytes] = {};
        int32_t value = 0;
    };

    int32_t kind = kNone;
    char title[kTextBytes] = {};
    char message[kTextBytes] = {};
    Item items[kMaxItems];
    int32_t itemCount = 0;
    int32_t ownerValue = 0;              // the pad that operates the popup
    char ownerName[kTextBytes] = {};     // the exclusive name the popup reads input under

    void ClearItems();
    // Stores the choice at itemCount; a fourth choice is refused.
    void AddItem(const char* text, int32_t value);
    // okText with value 1, ngText with value 2; empty ones become "MSGW_OK" and "MSGW_NG".
    void AddOkNgItems(const char* okText, const char* ngText);
    // A non-empty extra becomes a choice of value 2: the wait popup's extra line.
    void MakeWait(const char* titleText, const char* messageText, const char* extra);
    void MakeYesNo(const char* messageText, const char* okText, const char* ngText);
    void MakeSelect(const char* messageText);
    void MakeNotice(const char* messageText, const char* buttonText);
    void MakeSaving();

    // The text of the last choice with this value; null when none has it.
    const char* LastItemText(int32_t value) const;
};

// Copies at most 31 characters and zero-fills the rest (null counts as empty).
void CopySaveSequenceText(char (&to)[SaveSequenceRequest::kTextBytes], const char* from);

namespace CSaveSequenceUI {

class UIController {
public:
    virtual ~UIController() = default;
    virtual void SetOwner(int32_t value, const char (&name)[SaveSequenceRequest::kTextBytes]) = 0;
    virtual void Open() = 0;
    virtual void Update() = 0;
    // 0 while no answer; else the value of the answer.
    virtual int32_t GetAnswer() = 0;
    // A shown wait popup's title and message replaced in place (its extra line kept); true
    // when this object is such a popup.
    virtual bool ReplaceWaitTexts(const char* title, const char* message)
    {
        (void)title, (void)message;
        return false;
    }
};

// Makes the object for a request of kind 1 to 5 (not yet opened); null when it cannot.
using Maker = std::unique_ptr<UIController> (*)(const SaveSequenceRequest& request);
void SetMaker(Maker maker);
Maker GetMaker();

} // namespace CSaveSequenceUI

class SaveSequenceUIHolder {
public:
    // Deletes the object; answer 0; the shown request emptied.
    void Reset();
    // The object's update, then its answer is kept.
    void Poll();
    // The object takes the screen (the previous one deleted), then opens.
    void Install(std::unique_ptr<CSaveSequenceUI::UIController> object);
    // Shows a request of kind 1 to 5 (others are refused: false). A wait request over a
    // shown wait popup only replaces its title and message.
    bool Show(const SaveSequenceRequest& request);

    CSaveSequenceUI::UIController* GetCurrent() const { return m_current.get(); }
    const SaveSequenceRequest& GetShownRequest() const { return m_shown; }
    int32_t GetAnswer() const { return m_answer; }

private:
    std::unique_ptr<CSaveSequenceUI::UIController> m_current;
    SaveSequenceRequest m_shown;
    int32_t m_answer = 0;
};
