#pragma once
// The profile screen's pages run on fakes: a host that records sounds, guide lines, footer
// guides, header images, named objects and notes and hands out popups the test closes; the
// main pad's keys pressed by the test; the tutorial's images taken as loaded and its seen
// flag in a word of the test's; the online flow, session and clock of the profile's online
// tests. The fixture puts everything back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../ProfileOnlineFakes.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfileInfoStates.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileState.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/UI/Toggle/game_ToggleButtonGroup.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace profile_screen_test {

using namespace Scene::Profile;

class FakeKeys final : public ProfileKeySource {
public:
    bool IsTrigger(int32_t key) override { return triggered.count(key) != 0; }
    bool IsRepeat(int32_t key) override { return triggered.count(key) != 0 || repeating.count(key) != 0; }
    std::set<int32_t> triggered;
    std::set<int32_t> repeating;
};

// One popup the host handed out: what it was opened with and how the test closes it.
struct PopupRecord {
    int32_t kind = -1;
    std::string text;
    bool open = false;
    bool released = false;
    bool destroyed = false;
    // Set by the test: the window ends its closing in the popup's next update.
    bool closing = false;
    int32_t answer = 0;
    std::string button;
};

class FakePopup final : public SimplePopup {
public:
    explicit FakePopup(std::shared_ptr<PopupRecord> record) : m_record(std::move(record)) {}
    ~FakePopup() override { m_record->destroyed = true; }
    void Open(const char* textId) override
    {
        m_record->text = textId;
        m_record->open = true;
    }
    bool Update() override
    {
        if (m_record->closing)
            m_record->open = false;
        return m_record->open;
    }
    bool IsActive() const override { return m_record->open && !m_record->released; }
    void Release() override
    {
        m_record->released = true;
        m_record->open = false;
    }
    int32_t GetAnswer() const override { return m_record->answer; }
    void SetButtonText(const char* textId) override { m_record->button = textId; }

private:
    std::shared_ptr<PopupRecord> m_record;
};

// One pick-one popup the host handed out: its title and groups, and how the test closes it.
struct ItemPopupRecord {
    std::string title;
    std::vector<Scene::Common::UI::ToggleGroupDesc> groups;
    bool open = false;
    bool released = false;
    // Set by the test: the window closes in the next update, decided on (group, index) or
    // with the back key (decided false).
    bool closing = false;
    bool decided = false;
    int32_t group = 0;
    int32_t index = 0;
};

class FakeItemPopup final : public ItemPopup {
public:
    explicit FakeItemPopup(std::shared_ptr<ItemPopupRecord> record) : m_record(std::move(record)) {}
    void Open(const char* titleId, const std::vector<Scene::Common::UI::ToggleGroupDesc>& groups) override
    {
        m_record->title = titleId;
        m_record->groups = groups;
        m_record->open = true;
    }
    bool Update() override
    {
        if (m_record->closing)
            m_record->open = false;
        return m_record->open;
    }
    bool IsDecided() const override { return m_record->decided; }
    int32_t GetDecidedGroup() const override { return m_record->group; }
    int32_t GetDecidedIndex() const override { return m_record->index; }
    void Release() override
    {
        m_record->released = true;
        m_record->open = false;
    }

private:
    std::shared_ptr<ItemPopupRecord> m_record;
};

class FakeHost final : public ProfileScreenHost {
public:
    void PlaySound(const char* cue) override { sounds.push_back(cue); }
    void Speak(const char* textId, int32_t) override { spoken.push_back(textId); }
    void SetFooterGuides(const FooterGuide* guides, size_t count) override
    {
        footer.clear();
        for (size_t i = 0; i < count; ++i)
            footer.push_back(std::string(guides[i].textId) + "/" + std::to_string(guides[i].glyph));
    }
    void PushHeaderImage(const char* name) override { header.push_back(name); }
    void PopHeaderImage() override
    {
        if (!header.empty())
            header.pop_back();
    }
    void BindNamedObject(int32_t slot, const char* name) override
    {
        if (bound.count(slot) == 0)
            bound[slot] = name;
    }
    void ReleaseNamedObject(int32_t slot) override { bound.erase(slot); }
    bool IsProfileTutorialFlagSet() override { return (*flags & kTutorialMask) != 0; }
    std::unique_ptr<SimplePopup> CreatePopup(int32_t kind) override
    {
        if (kind != ConfirmPopupState::kKindYesNo && kind != ConfirmPopupState::kKindSaveQuestion &&
            kind != ConfirmPopupState::kKindNotice && kind != ConfirmPopupState::kKindMessage)
            return nullptr;
        popups.push_back(std::make_shared<PopupRecord>());
        popups.back()->kind = kind;
        return std::make_unique<FakePopup>(popups.back());
    }
    std::unique_ptr<ItemPopup> CreateItemPopup() override
    {
        itemPopups.push_back(std::make_shared<ItemPopupRecord>());
        return std::make_unique<FakeItemPopup>(itemPopups.back());
    }
    void Note(const char* text) override { notes.push_back(text); }

    static constexpr uint32_t kTutorialMask = 0x80;
    uint32_t* flags = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> spoken;
    std::vector<std::string> footer;
    std::vector<std::string> header;
    std::map<int32_t, std::string> bound;
    std::vector<std::shared_ptr<PopupRecord>> popups;
    std::vector<std::shared_ptr<ItemPopupRecord>> itemPopups;
    std::vector<std::string> notes;
};

class ProfileScreenTest : public profile_test::ProfileOnlineTest {
protected:
    using Page = ControllerService::Page;
    using Keys = std::initializer_list<int32_t>;
    static constexpr int32_t kDecide = ProfileButtonHandlers::kKeyDecide;
    static constexpr int32_t kBack = ProfileButtonHandlers::kKeyBack;
    static constexpr int32_t kUp = ProfileButtonHandlers::kKeyUp;
    static constexpr int32_t kDown = ProfileButtonHandlers::kKeyDown;
    static constexpr int32_t kStart = ProfileButtonHandlers::kKeyStart;
    static constexpr int32_t kNorth = ProfileButtonHandlers::kKeyNorth;

    void SetUp() override
    {
        profile_test::ProfileOnlineTest::SetUp();
        Current() = this;
        host.flags = &m_flags;
        SetProfileKeySource(&keys);
        Scene::Common::UI::TutorialServices services;
        services.fileSize = [](const char*) -> int64_t { return -1; };
        services.registerImage = [](const char*, const uint8_t*, uint32_t) { return false; };
        services.isFlagSet = [](uint32_t mask) { return (Current()->m_flags & mask) != 0; };
        services.setFlag = [](uint32_t mask) { Current()->m_flags |= mask; };
        services.keyTrigger = [](int32_t button) { return Current()->keys.triggered.count(button) != 0; };
        services.playConfirm = [] {};
        m_tutorialBefore = Scene::Common::UI::SetTutorialServices(&services);
    }
    void TearDown() override
    {
        controller.reset();
        Scene::Common::UI::SetTutorialServices(&m_tutorialBefore);
        SetProfileKeySource(nullptr);
        Current() = nullptr;
        profile_test::ProfileOnlineTest::TearDown();
    }

    // The screen built; with the tutorial seen the opening is over at once (input on).
    void Build(bool tutorialSeen = true)
    {
        SetTutorialSeen(tutorialSeen);
        controller = std::make_unique<ControllerService>(host);
        controller->Build();
        if (controller->GetTopPageId() == Page::kPageTutorial) {
            // The tutorial's images taken as loaded: it fades in at once.
            Scene::Common::UI::game_TutorialProfile& tutorial = States().GetTutorial().GetTutorial();
            tutorial.imagesLoaded = 1;
            tutorial.Open();
        }
        controller->SpeakDefault();
    }
    // One frame as the screen context runs it, with keys newly pressed and keys held.
    void Frame(Keys pressed = {}, Keys held = {})
    {
        keys.triggered = pressed;
        keys.repeating = held;
        controller->ClearEvents();
        controller->Update();
        keys.triggered.clear();
        keys.repeating.clear();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            Frame();
    }
    // Frames until the wait state lets the pages run again (at most `limit`).
    int32_t RunWait(int32_t limit = 100)
    {
        int32_t n = 0;
        while (States().GetWait().IsWaiting() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Decide, then the frames of its wait.
    void Decide()
    {
        Frame({kDecide});
        RunWait();
    }

    // The save record's tutorial flag word as the tutorial and the host read it.
    void SetTutorialSeen(bool seen) { m_flags = seen ? FakeHost::kTutorialMask : 0; }
    bool IsTutorialSeen() const { return (m_flags & FakeHost::kTutorialMask) != 0; }

    ProfileStateManager& States() const { return controller->GetStates(); }
    ProfileScreenModel& Model() const { return controller->GetModel(); }
    int32_t Top() const { return controller->GetTopPageId(); }
    std::vector<int32_t> Stack() const { return {controller->GetPages().begin(), controller->GetPages().end()}; }
    bool Sounded(const std::string& cue) const
    {
        for (const std::string& s : host.sounds)
            if (s == cue)
                return true;
        return false;
    }
    std::shared_ptr<PopupRecord> LastPopup() const { return host.popups.empty() ? nullptr : host.popups.back(); }
    // The popup on screen closes with that answer; the confirm state delivers it next frame.
    void Answer(int32_t answer)
    {
        ASSERT_NE(LastPopup(), nullptr);
        LastPopup()->answer = answer;
        LastPopup()->closing = true;
        Frame();
    }

    FakeHost host;
    FakeKeys keys;
    std::unique_ptr<ControllerService> controller;

private:
    static ProfileScreenTest*& Current()
    {
        static ProfileScreenTest* current = nullptr;
        return current;
    }
    uint32_t m_flags = 0;
    Scene::Common::UI::TutorialServices m_tutorialBefore;
};

} // namespace profile_screen_test
