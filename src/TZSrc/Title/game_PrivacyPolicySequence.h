#pragma once
// The user-agreement and privacy-policy sequence: two documents shown one after the other
// in the policy window, and the record that the user agreed to them. It is no task: its
// owner constructs it, loads it once, and per showing hands it a parts container, starts
// it and calls Update and Draw every frame while IsActive.
//
// What it needs from outside comes in the parts container: which document version is
// current, whether and how agreement is recorded, and the web page opener. The one-time
// parts (first start: stored in the save record, shown only until agreed), the look-only
// parts (both documents with one button each, nothing stored) and the mock parts (the UI
// test screen: agreement kept in the controller only) are the three sets.
//
// Declining shows a warning and returns to the same page; only agreeing leads on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "QXLib/File/FileBufferSlots.h"

namespace Scene::Common::UI {
class NoticePopupController;
}

namespace Scene::Title {

class game_PrivacyPolicyWindowView;
class game_PrivacyPolicyInput;
class game_PolicyDataManager;

class IPrivacyPolicyVersionProvider {
public:
    virtual ~IPrivacyPolicyVersionProvider() = default;
    virtual bool Request() = 0;
    virtual void Update() = 0;
    virtual bool IsReady() const = 0;
    virtual uint32_t GetVersion() const = 0;
};

// The documents shipped with the program are version 100.
class ConstVersionProvider : public IPrivacyPolicyVersionProvider {
public:
    static constexpr uint32_t kVersion = 100;
    bool Request() override { return true; }
    void Update() override {}
    bool IsReady() const override { return true; }
    uint32_t GetVersion() const override { return kVersion; }
};

class PrivacyPolicyVersionProviderMock : public ConstVersionProvider {
public:
    uint32_t GetVersion() const override { return 1; }
};

class IPrivacyPolicyAgreementController {
public:
    virtual ~IPrivacyPolicyAgreementController() = default;
    virtual bool NeedsAgreement(uint32_t version) const = 0;
    virtual bool IsAgreed(uint32_t version) const = 0;
    virtual void Agree(uint32_t version) = 0;
};

// Agreement kept in the save record's agreed version (never lowered; the save file is
// written by the screen that runs the sequence).
class OneTimeAgreementController : public IPrivacyPolicyAgreementController {
public:
    bool NeedsAgreement(uint32_t version) const override { return !IsAgreed(version); }
    bool IsAgreed(uint32_t version) const override;
    void Agree(uint32_t version) override;
};

class OptionalAgreementController : public OneTimeAgreementController {
public:
    bool NeedsAgreement(uint32_t) const override { return true; }
};

class MockAgreementController : public IPrivacyPolicyAgreementController {
public:
    bool NeedsAgreement(uint32_t version) const override { return !IsAgreed(version); }
    bool IsAgreed(uint32_t version) const override { return m_agreed >= version; }
    void Agree(uint32_t version) override { m_agreed = version; }
    uint32_t GetAgreedVersion() const { return m_agreed; }

private:
    uint32_t m_agreed = 0;
};

class IWebBrowserController {
public:
    virtual ~IWebBrowserController() = default;
    virtual bool Open() = 0;
    virtual bool IsBusy() const = 0;
    virtual void Finish() = 0;
    virtual bool IsFailed() const = 0;
};

// Opens the documents' page in the desktop's browser.
class WebBrowserControllerPC : public IWebBrowserController {
public:
    static constexpr const char* kPolicyPageUrl = "https://ferrolune.invalid/placeholder-policy/";
    bool Open() override;
    bool IsBusy() const override { return false; }
    void Finish() override {}
    bool IsFailed() const override { return false; }
};

class game_PrivacyPolicySequence {
public:
    enum State : int32_t {
        kStateIdle = 0,
        kStateVersionCheck = 1,
        kStateUserAgreement = 2,
        kStatePrivacyPolicy = 3,
        kStateWebPage = 4,
        kStateFinish = 5,
    };
    enum PageStep : int32_t {
        kStepEnter = 0,
        kStepOpening = 1,
        kStepInput = 2,
        kStepClosing = 3,
        kStepWarning = 4,
        kStepClosed = 5,
        kStepWarningShown = 6,
    };
    static constexpr int32_t kAnimationSlot = kSlotPolicyAnimation;
    static constexpr int32_t kDocumentSlot = kSlotPolicyDocument;

    class ISequencePartsContainer {
    public:
        virtual ~ISequencePartsContainer() = default;
        virtual bool IsComplete() const = 0;
        virtual IWebBrowserController* GetWebBrowserController() const = 0;
        virtual IPrivacyPolicyVersionProvider* GetVersionProvider() const = 0;
        virtual IPrivacyPolicyAgreementController* GetAgreementController() const = 0;
        virtual bool IsLookOnly() const = 0;
    };

    class SequencePartsContainer : public ISequencePartsContainer {
    public:
        ~SequencePartsContainer() override;
        void SetUpOneTimeParts();
        void SetUpLookOnlyParts();
        void SetUpMockParts();

        bool IsComplete() const override { return m_browser && m_version && m_agreement; }
        IWebBrowserController* GetWebBrowserController() const override { return m_browser.get(); }
        IPrivacyPolicyVersionProvider* GetVersionProvider() const override { return m_version.get(); }
        IPrivacyPolicyAgreementController* GetAgreementController() const override { return m_agreement.get(); }
        bool IsLookOnly() const override { return m_lookOnly != 0; }
        // Any part may be replaced (tests use their own).
        void Set(IWebBrowserController* browser, IPrivacyPolicyVersionProvider* version,
                 IPrivacyPolicyAgreementController* agreement, bool lookOnly);

    private:
        void Clear();
        std::unique_ptr<IWebBrowserController> m_browser;
        std::unique_ptr<IPrivacyPolicyVersionProvider> m_version;
        std::unique_ptr<IPrivacyPolicyAgreementController> m_agreement;
        uint8_t m_lookOnly = 0;
    };

    game_PrivacyPolicySequence();
    virtual ~game_PrivacyPolicySequence();
    game_PrivacyPolicySequence(const game_PrivacyPolicySequence&) = delete;
    game_PrivacyPolicySequence& operator=(const game_PrivacyPolicySequence&) = delete;

    // From the file buffers of the window animations and the documents, which the owning
    // scene has loaded.
    void Load();
    // The same from given contents (a broken or missing one loads nothing of it).
    void LoadFrom(const void* animationPackage, size_t packageSize, std::string_view documents);
    // Takes ownership; a container held before is deleted.
    void SetParts(ISequencePartsContainer* parts);
    void Start();
    void Update();
    void Draw(float depth, int32_t layer);
    bool IsActive() const;
    bool IsAgreed() const;

    // Reads of the state, for the screens' tests and the web page's control.
    int32_t GetState() const;
    int32_t GetStep() const;
    void SetState(int32_t state, int32_t step);
    const char* GetWarningTextId() const;
    ISequencePartsContainer* GetParts() const;
    game_PrivacyPolicyWindowView& Window();
    game_PrivacyPolicyInput& Input();
    game_PolicyDataManager& Data();
    Common::UI::NoticePopupController& Popup();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Scene::Title
