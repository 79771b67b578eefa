#include "TZSrc/Title/game_PrivacyPolicySequence.h"

#include <cstring>

#include "platform/Shell.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Title/PolicyWindow.h"
#include "TZSrc/Title/game_PolicyDataManager.h"
#include "TZSrc/UI/Popup/CmnNoticePopups.h"
#include "TZSrc/UI/UIObjectAnimationManager.h"

namespace Scene::Title {

using Common::UI::NoticePopupController;
using Common::UI::UIObjectAnimationManager;

// ---- Parts ----------------------------------------------------------------------------------

bool OneTimeAgreementController::IsAgreed(uint32_t version) const
{
    CSaveDataManager* save = CSaveDataManager::GetInstance();
    return save && save->IsPolicyAgreed(version);
}

void OneTimeAgreementController::Agree(uint32_t version)
{
    if (CSaveDataManager* save = CSaveDataManager::GetInstance())
        save->AgreePolicyVersion(version);
}

bool WebBrowserControllerPC::Open() { return plat::OpenUrl(kPolicyPageUrl); }

game_PrivacyPolicySequence::SequencePartsContainer::~SequencePartsContainer() { Clear(); }

void game_PrivacyPolicySequence::SequencePartsContainer::Clear()
{
    m_agreement.reset();
    m_version.reset();
    m_browser.reset();
}

void game_PrivacyPolicySequence::SequencePartsContainer::Set(IWebBrowserController* browser,
                                                             IPrivacyPolicyVersionProvider* version,
                                                             IPrivacyPolicyAgreementController* agreement,
                                                             bool lookOnly)
{
    Clear();
    m_browser.reset(browser);
    m_version.reset(version);
    m_agreement.reset(agreement);
    m_lookOnly = lookOnly ? 1 : 0;
}

void game_PrivacyPolicySequence::SequencePartsContainer::SetUpOneTimeParts()
{
    Set(new WebBrowserControllerPC(), new ConstVersionProvider(), new OneTimeAgreementController(), false);
}

void game_PrivacyPolicySequence::SequencePartsContainer::SetUpLookOnlyParts()
{
    Set(new WebBrowserControllerPC(), new ConstVersionProvider(), new OptionalAgreementController(), true);
}

void game_PrivacyPolicySequence::SequencePartsContainer::SetUpMockParts()
{
    Set(new WebBrowserControllerPC(), new PrivacyPolicyVersionProviderMock(), new MockAgreementController(), false);
}

// ---- Sequence -------------------------------------------------------------------------------

struct game_PrivacyPolicySequence::Impl {
    int32_t state = kStateIdle;
    int32_t step = kStepEnter;
    NoticePopupController popup;
    UIObjectAnimationManager animations;
    game_PolicyDataManager data;
    game_PrivacyPolicyWindowView window;
    game_PrivacyPolicyInput input;
    std::unique_ptr<ISequencePartsContainer> parts;
    char warningTextId[64] = {};

    bool LookOnly() const { return parts && parts->IsLookOnly(); }
    void Page(const char* document, int32_t next);
};

void game_PrivacyPolicySequence::Impl::Page(const char* document, int32_t next)
{
    switch (step) {
    case kStepEnter: {
        PolicyWindowParam param;
        const bool lookOnly = LookOnly();
        param.twoButtons = !lookOnly;
        CSaveDataManager* save = CSaveDataManager::GetInstance();
        data.FillSequenceParam(document, save ? save->GetLanguageCode() : "jpn", lookOnly, param, warningTextId);
        for (PolicyButtonCallbacks& b : param.buttons)
            b.refused = [] { PlaySeBuzzer(); };
        if (lookOnly) {
            param.buttons[0].finished = [this] { step = kStepClosing; };
            param.buttons[1].finished = nullptr;
        } else {
            param.buttons[0].finished = [this] { step = kStepWarning; };
            param.buttons[1].finished = [this] { step = kStepClosing; };
        }
        window.Initialize(false);
        window.SetActive(true);
        window.BuildPolicyWindow(param, animations);
        input.Attach(&window);
        input.Reset();
        window.UnfocusAll();
        window.Open();
        PlaySeWindowOpen();
        step = kStepOpening;
        break;
    }
    case kStepOpening:
        if (!window.IsAnimationPlaying()) {
            window.Focus(input.CurrentPart());
            step = kStepInput;
        }
        break;
    case kStepInput:
        if (!window.IsBusy())
            input.Update(kMainPad);
        break;
    case kStepClosing:
        window.PlayAnimation("out");
        step = kStepClosed;
        break;
    case kStepWarning:
        window.UnfocusAll();
        popup.SetMessage(warningTextId, "GB_OK", NoticePopupController::kKindButton);
        popup.Open();
        step = kStepWarningShown;
        break;
    case kStepClosed:
        if (!window.IsAnimationPlaying()) {
            state = next;
            step = kStepEnter;
        }
        break;
    case kStepWarningShown:
        if (popup.GetState() != NoticePopupController::kStateIdle)
            popup.Update();
        else
            step = kStepOpening;
        break;
    default:
        break;
    }
}

game_PrivacyPolicySequence::game_PrivacyPolicySequence() : m_impl(std::make_unique<Impl>())
{
    m_impl->window.SetActive(false);
}

game_PrivacyPolicySequence::~game_PrivacyPolicySequence() = default;

void game_PrivacyPolicySequence::Load()
{
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    LoadFrom(buffers.GetBuffer(kAnimationSlot), size_t(buffers.GetSize(kAnimationSlot)), FileBufferText(kDocumentSlot));
}

void game_PrivacyPolicySequence::LoadFrom(const void* animationPackage, size_t packageSize, std::string_view documents)
{
    Impl& d = *m_impl;
    LoadWindowAnimations(d.animations, animationPackage, packageSize);
    d.data.LoadPolicyData(documents);
    d.window.SetActive(false);
    d.input.Attach(&d.window);
    d.input.SetCallback(0, [](game_PrivacyPolicyWindowView& window, int32_t part) {
        window.Decide(part);
        if (part != kPartScrollView)
            PlaySeConfirm();
    });
}

void game_PrivacyPolicySequence::SetParts(ISequencePartsContainer* parts) { m_impl->parts.reset(parts); }

void game_PrivacyPolicySequence::Start()
{
    Impl& d = *m_impl;
    d.state = kStateVersionCheck;
    d.step = 0;
    if (d.LookOnly()) {
        d.input.SetCallback(1, nullptr);
        d.input.SetCallback(2, [](game_PrivacyPolicyWindowView& window, int32_t) {
            window.Decide(kPartButton0);
            PlaySeDecide();
        });
    } else {
        d.input.SetCallback(2, nullptr);
        d.input.SetCallback(1, [](game_PrivacyPolicyWindowView& window, int32_t) {
            window.Decide(kPartButton1);
            PlaySeConfirm();
        });
    }
}

void game_PrivacyPolicySequence::Update()
{
    Impl& d = *m_impl;
    ISequencePartsContainer* parts = d.parts.get();
    // Without a complete container nothing can be asked: the sequence waits.
    const bool ready = parts && parts->IsComplete();
    switch (d.state) {
    case kStateVersionCheck:
        if (!ready)
            break;
        if (d.step == 0) {
            parts->GetVersionProvider()->Request();
            d.step = 1;
        } else if (d.step == 1) {
            parts->GetVersionProvider()->Update();
            if (parts->GetVersionProvider()->IsReady())
                d.step = 2;
        } else {
            d.step = 0;
            const uint32_t version = parts->GetVersionProvider()->GetVersion();
            d.state = parts->GetAgreementController()->NeedsAgreement(version) ? kStateUserAgreement : kStateIdle;
        }
        break;
    case kStateUserAgreement:
        d.Page("useragreement", kStatePrivacyPolicy);
        break;
    case kStatePrivacyPolicy:
        d.Page("privacypolicy", kStateFinish);
        break;
    case kStateWebPage:
        if (!ready)
            break;
        if (d.step == 0) {
            parts->GetWebBrowserController()->Open();
            d.step = 1;
        } else if (!parts->GetWebBrowserController()->IsBusy()) {
            parts->GetWebBrowserController()->Finish();
            d.window.Focus(d.input.CurrentPart());
            d.state = kStatePrivacyPolicy;
            d.step = 0;
        }
        break;
    case kStateFinish:
        if (ready && !parts->IsLookOnly())
            parts->GetAgreementController()->Agree(parts->GetVersionProvider()->GetVersion());
        d.state = kStateIdle;
        d.step = 0;
        break;
    default:
        d.window.SetActive(false);
        break;
    }
    d.window.UpdateTree();
}

void game_PrivacyPolicySequence::Draw(float depth, int32_t layer)
{
    if (m_impl->window.IsActive())
        DrawCentred(m_impl->window, depth, layer);
}

bool game_PrivacyPolicySequence::IsActive() const { return m_impl->state != kStateIdle; }

bool game_PrivacyPolicySequence::IsAgreed() const
{
    const ISequencePartsContainer* parts = m_impl->parts.get();
    if (!parts || !parts->IsComplete() || !parts->GetVersionProvider()->IsReady())
        return false;
    return parts->GetAgreementController()->IsAgreed(parts->GetVersionProvider()->GetVersion());
}

int32_t game_PrivacyPolicySequence::GetState() const { return m_impl->state; }
int32_t game_PrivacyPolicySequence::GetStep() const { return m_impl->step; }
void game_PrivacyPolicySequence::SetState(int32_t state, int32_t step)
{
    m_impl->state = state;
    m_impl->step = step;
}
const char* game_PrivacyPolicySequence::GetWarningTextId() const { return m_impl->warningTextId; }
game_PrivacyPolicySequence::ISequencePartsContainer* game_PrivacyPolicySequence::GetParts() const
{
    return m_impl->parts.get();
}
game_PrivacyPolicyWindowView& game_PrivacyPolicySequence::Window() { return m_impl->window; }
game_PrivacyPolicyInput& game_PrivacyPolicySequence::Input() { return m_impl->input; }
game_PolicyDataManager& game_PrivacyPolicySequence::Data() { return m_impl->data; }
NoticePopupController& game_PrivacyPolicySequence::Popup() { return m_impl->popup; }

} // namespace Scene::Title
