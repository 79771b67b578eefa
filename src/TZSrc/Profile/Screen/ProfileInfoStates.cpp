/*
 * Runs two pages of the profile screen, another player's card and the tutorial. The card page
 * starts its view on entry and polls it each frame; when the view reports true, the script object
 * is bound and the decide key can close the card. Closing by key takes two waits in a row, one in
 * CloseAfter and one in Pop, before the page leaves the stack. The tutorial page opens its
 * tutorial object on entry, pops itself once that is no longer active, and releases it in Leave.
 */
#include "TZSrc/Profile/Screen/ProfileInfoStates.h"

#include "TZSrc/Profile/OtherPlayerProfileView.h"
#include "TZSrc/Profile/Screen/ProfileButtonHandlers.h"
#include "TZSrc/Profile/Screen/ProfileControllerService.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/UI/Tutorial/game_TutorialTopics.h"

namespace Scene::Profile {

namespace {

using C = ControllerService;
// The tutorial's layout words: fade in and out frames, the pages' centre.
constexpr float kTutorialFadeIn = 30.0f;
constexpr float kTutorialFadeOut = 20.0f;
constexpr float kTutorialCentreX = 960.0f;
constexpr float kTutorialCentreY = 540.0f;

} // namespace

// ---- Another player's card ---------------------------------------------------------------

PlayerInfoState::PlayerInfoState(ControllerService& controller)
    : State(controller), m_view(std::make_unique<OtherPlayerProfileView>())
{
}

PlayerInfoState::~PlayerInfoState() = default;

void PlayerInfoState::Enter()
{
    State::Enter();
    // The user id is read here, so it must be in the model before the page is entered.
    m_view->Start(m_model.selectedUserId);
    m_handlers.onKey11 = [this] { m_view->OpenPlatformProfile(); };
}

void PlayerInfoState::Update()
{
    if (m_view->Update()) {
        // Bound before the event is raised, so whoever reacts to the event can already find the
        // object.
        m_controller.GetHost().BindNamedObject(ProfileSlot::kPlayerInformation, "PlayerInformation");
        m_handlers.onDecide = [this] { CloseAfter(C::kSoundDecide); };
        m_controller.SetEvent(ProfileEvent::kSubPage, 0);
    }
    // The platform's overlay has the keys while it is open.
    if (!m_view->IsPlatformProfileOpen())
        State::Update();
}

// Releases the slot without checking whether the card ever got as far as being bound.
void PlayerInfoState::Leave(int32_t)
{
    m_controller.GetHost().ReleaseNamedObject(ProfileSlot::kPlayerInformation);
    m_view->ReleaseTitlePlate();
}

// Skips the closing wait and its sound, but the page stays on the stack until Pop's own wait has
// run out.
bool PlayerInfoState::Interrupt(int32_t)
{
    Pop();
    return true;
}

void PlayerInfoState::OnBack() { CloseAfter(C::kSoundBack); }

void PlayerInfoState::CloseAfter(const char* sound)
{
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kCloseFrames);
    wait.ExitStay([this] { Pop(); });
    m_controller.SetEvent(ProfileEvent::kClosing, 2);
    m_controller.PlaySound(sound);
}

void PlayerInfoState::Pop()
{
    WaitState& wait = m_controller.GetStates().GetWait();
    wait.WaitFrames(kPopFrames);
    // After CloseAfter this sets up the same wait object again from inside its own exit callback.
    wait.ExitStay([this] {
        // Cleared directly because SetEvent ignores a 0; otherwise the 4 given below would still
        // be there for the next page.
        m_model.eventParam = 0;
        m_controller.PopPage();
        m_controller.ActivatePage();
    });
    // Raised as the wait begins, not when the page is popped.
    m_controller.SetEvent(ProfileEvent::kClosed, 4);
}

// ---- The tutorial ------------------------------------------------------------------------

TutorialPlayerInfoState::TutorialPlayerInfoState(ControllerService& controller)
    : State(controller), m_tutorial(std::make_unique<Scene::Common::UI::game_TutorialProfile>())
{
    m_tutorial->Setup();
    m_tutorial->fadeInFrames = kTutorialFadeIn;
    m_tutorial->fadeOutFrames = kTutorialFadeOut;
    m_tutorial->pages.centreX = kTutorialCentreX;
    m_tutorial->pages.centreY = kTutorialCentreY;
}

TutorialPlayerInfoState::~TutorialPlayerInfoState() = default;

void TutorialPlayerInfoState::Enter()
{
    State::Enter();
    m_controller.GetHost().BindNamedObject(ProfileSlot::kTutorial, "Tutorial");
    // A release gave the pages back: they are built again for a later opening.
    if (!m_tutorial->built)
        m_tutorial->Setup();
    m_tutorial->Open();
}

void TutorialPlayerInfoState::Update()
{
    m_tutorial->Update();
    // Checked after the tutorial's own update, so the page closes in the same frame in which the
    // tutorial ends.
    if (m_tutorial->active == 0) {
        m_controller.PopPage();
        m_controller.ActivatePage();
    }
}

void TutorialPlayerInfoState::Leave(int32_t)
{
    m_controller.GetHost().ReleaseNamedObject(ProfileSlot::kTutorial);
    // Gives the pages back; Enter looks at the built flag to decide whether to set them up again.
    m_tutorial->Release();
}

bool TutorialPlayerInfoState::IsAvailable() const { return !m_tutorial->IsSkipped(); }

void TutorialPlayerInfoState::Draw(int32_t layer) const { m_tutorial->Draw(layer); }

} // namespace Scene::Profile
