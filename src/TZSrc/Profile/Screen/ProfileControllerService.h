#pragma once
// The hub of the profile screen: the page stack (page ids, pushed and popped at the back),
// the state manager that runs the page of the top id, the profile store with the player's
// working copy, the button table, the model shared with the script objects, the plate of
// the chosen title and the scrolling name text. Pages talk to each other only through it.
//
// Input stays off from Build until the opening fade is over and the guide has said its
// default line (SpeakDefault); the screen ends when the page stack is empty. Losing the
// online connection unwinds the pages to the top menu.
//
// A page id without a state (0, 3, or outside 1-19) is never pushed: the push is refused
// with the buzzer and a note, once per page, on stderr.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace Scene::Profile {

class ItemPopup;
class ProfileButtonHandlers;
class ProfileStateManager;
class ScrollingNameText;
class SimplePopup;
class Store;
class TitlePlate;
struct ProfileScreenModel;

// A footer guide: its text id and its glyph (an index of the footer's glyph table).
struct FooterGuide {
    const char* textId;
    int32_t glyph;
};

// What the pages reach of the screen around them: its sounds, the guide character, the
// footer's guides, the header's image stack, the script objects bound by name, the
// tutorial's seen flag, the popups and the notes on stderr. The screen context is the game's;
// tests stand in their own.
class ProfileScreenHost {
public:
    virtual ~ProfileScreenHost() = default;
    virtual void PlaySound(const char* cue) = 0;
    virtual void Speak(const char* textId, int32_t face) = 0;
    virtual void SetFooterGuides(const FooterGuide* guides, size_t count) = 0;
    virtual void PushHeaderImage(const char* name) = 0;
    virtual void PopHeaderImage() = 0;
    virtual void BindNamedObject(int32_t slot, const char* name) = 0;
    virtual void ReleaseNamedObject(int32_t slot) = 0;
    virtual bool IsProfileTutorialFlagSet() = 0;
    // A popup of that kind (SimplePopup's kinds); null for another kind.
    virtual std::unique_ptr<SimplePopup> CreatePopup(int32_t kind) = 0;
    // The pick-one list popup (the common toggle-select popup unless a test stands in one).
    virtual std::unique_ptr<ItemPopup> CreateItemPopup();
    // "profile: <text>" on stderr.
    virtual void Note(const char* text) = 0;
};

class ControllerService {
public:
    enum Page : int32_t {
        kPageNone = 0,
        kPageTutorial = 1,
        kPageTop = 2,
        kPageEdit = 4,
        kPageNameEdit = 5,
        kPagePlayTime = 6,
        kPageDay = 7,
        kPageTimeFrom = 8,
        kPageTimeTo = 9,
        kPageTags = 10,
        kPageTag1 = 11,
        kPageTag2 = 12,
        kPageTag3 = 13,
        kPageTitles = 14,
        kPageHistory = 15,
        kPageCharacters = 16,
        kPageConfirm = 17,
        kPagePlayerInfo = 18,
        kPageNotice = 19,
    };
    static constexpr int32_t kLastPage = kPageNotice;
    static constexpr const char* kSoundDecide = "se000.wav";
    static constexpr const char* kSoundBack = "se001.wav";
    static constexpr const char* kSoundCursor = "se002.wav";
    static constexpr const char* kSoundWindow = "se004.wav";
    static constexpr const char* kSoundRefused = "se008.wav";
    static constexpr float kNameTextWidth = 910.0f;
    static constexpr int32_t kEventBits = 8;

    explicit ControllerService(ProfileScreenHost& host);
    virtual ~ControllerService();
    ControllerService(const ControllerService&) = delete;
    ControllerService& operator=(const ControllerService&) = delete;

    // The handlers (disabled), the store with its online blocks and the working copy, the
    // model, the pages, the title plate, the name text; then page 2 is pushed and entered.
    void Build();
    void Update();
    // Takes everything down (also done by the destructor).
    void Release();
    bool IsBuilt() const { return m_states != nullptr; }

    // False for 0 and for a page without a state; else the previous page is the top.
    bool PushPage(int32_t pageId);
    void PopPage();
    void ActivatePage();
    void RequestReturnToTop();
    // Whether a page id has a state to run.
    bool IsPageBuilt(int32_t pageId) const;
    // The buzzer, and once per page the note that the page has no state.
    void RefuseUnbuiltPage(int32_t pageId);

    // Bits 0-7 (another bit is refused with the error report); a non-zero parameter is kept.
    void SetEvent(int32_t bit, int32_t param);
    void ClearEvents();
    bool IsEvent(int32_t bit) const;
    // The cursor moved by delta and wrapped into lo..hi; the old value becomes the model's
    // previous cursor.
    uint8_t MoveCursor(uint8_t cursor, int32_t delta, int32_t lo, int32_t hi);
    void SetTitleId(int32_t titleId);
    void RefreshTitlePlate();
    void SetFooterGuides(const FooterGuide* guides, size_t count);
    template <size_t N>
    void SetFooterGuides(const FooterGuide (&guides)[N])
    {
        SetFooterGuides(guides, N);
    }
    // After the opening fade: input on and the default line, unless the tutorial has the
    // screen.
    void SpeakDefault();
    void Speak(const char* textId);
    void PlaySound(const char* cue);
    bool HasSpokenDefault() const { return m_spokeDefault != 0; }
    // The store's online assist is online.
    bool IsOnline() const;

    int32_t GetTopPageId() const { return m_pages.empty() ? kPageNone : m_pages.back(); }
    int32_t GetPreviousPage() const { return m_previousPage; }
    const std::deque<int32_t>& GetPages() const { return m_pages; }
    int32_t GetCurrentCursor() const;
    int32_t GetListMode() const;

    ProfileScreenHost& GetHost() const { return m_host; }
    ProfileScreenModel& GetModel() const { return *m_model; }
    ProfileButtonHandlers& GetHandlers() const { return *m_handlers; }
    Store& GetStore() const { return *m_store; }
    ProfileStateManager& GetStates() const { return *m_states; }
    TitlePlate* GetTitlePlate() const { return m_titlePlate.get(); }
    ScrollingNameText* GetNameText() const { return m_nameText.get(); }

private:
    struct PlateDeleter {
        void operator()(TitlePlate* plate) const;
    };

    ProfileScreenHost& m_host;
    std::deque<int32_t> m_pages;
    int32_t m_previousPage = kPageNone;
    std::unique_ptr<ProfileButtonHandlers> m_handlers;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<ProfileScreenModel> m_model;
    std::unique_ptr<ProfileStateManager> m_states;
    std::unique_ptr<TitlePlate, PlateDeleter> m_titlePlate;
    std::unique_ptr<ScrollingNameText> m_nameText;
    uint8_t m_spokeDefault = 0;
    uint8_t m_wasOnline = 0;
    // Bit n: the note for unbuilt page n was given.
    uint32_t m_unbuiltNoted = 0;
};

} // namespace Scene::Profile
