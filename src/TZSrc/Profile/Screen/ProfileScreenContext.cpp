/*
 * Builds, steps and tears down the profile screen and serves as the host its pages call. Build
 * binds the script objects and makes the menu parts before the controller with its pages. Update
 * clears the last frame's events, steps the menu parts and then the controller, and reports the
 * end once the page stack is empty. The getters for the scene body give 0, false or null while
 * nothing is built.
 */
#include "TZSrc/Profile/Screen/ProfileScreenContext.h"

#include <cstdio>

#include "QXLib/File/FileBufferSlots.h"
#include "QXLib/File/FileBufferTable.h"
#include "TZSrc/Profile/Screen/ProfileInfoStates.h"
#include "TZSrc/Profile/Screen/ProfilePopups.h"
#include "TZSrc/Profile/Screen/ProfileScreenIds.h"
#include "TZSrc/Profile/Screen/ProfileScreenModel.h"
#include "TZSrc/Profile/Screen/ProfileStateManager.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_SeShortcuts.h"
#include "TZSrc/Scene/Fade/Fade.h"
#include "TZSrc/Scene/GAME_CETCManager.h"
#include "TZSrc/Scene/GAME_CETCObjParam.h"
#include "TZSrc/UI/game_MenuBackground.h"
#include "TZSrc/UI/game_MenuFooter.h"
#include "TZSrc/UI/game_MenuHeader.h"
#include "TZSrc/UI/game_UserResource.h"

namespace Scene::Profile {

namespace ui = Scene::Common::UI;

// Constructor and destructor are defined here because the header only forward-declares the menu
// classes, and unique_ptr needs the complete types to delete them.
ProfileScreenContext::ProfileScreenContext() = default;

ProfileScreenContext::~ProfileScreenContext() { Teardown(); }

void ProfileScreenContext::Build()
{
    // A repeated Build starts from nothing; on the first call there is nothing to tear down.
    Teardown();
    // The table must have its size before the first bind, since BindNamedObject ignores a slot
    // outside it.
    m_objects.assign(ProfileSlot::kCount, 0);
    BindNamedObject(ProfileSlot::kHeader, "Header");
    BindNamedObject(ProfileSlot::kFooter, "Footer");
    BindNamedObject(ProfileSlot::kBackground, "BG");
    BindNamedObject(ProfileSlot::kUserResource, "UserResource");
    m_background = std::make_unique<ui::game_MenuBackground>();
    m_background->Load(kBackgroundMode);
    m_header = std::make_unique<ui::game_MenuHeader>();
    FileBufferTable& buffers = FileBufferTable::GetInstance();
    // The image database must already be in its file buffer slot; it is not loaded here.
    m_header->Setup("Profile_HeaderText.hip", buffers.GetBuffer(kSlotHeaderDatabase),
                    size_t(buffers.GetSize(kSlotHeaderDatabase)), "ui_headerimage_database");
    m_footer = std::make_unique<ui::game_MenuFooter>();
    m_footer->Initialize(1, nullptr, nullptr);
    // Made after the header and footer: the host calls of the pages skip silently while either is
    // missing, so a guide or header image set too early would be lost.
    m_controller = std::make_unique<ControllerService>(*this);
    m_controller->Build();
    m_resource = std::make_unique<ui::game_UserResource>();
    m_resource->Setup(false);
    m_resource->UpdateAmounts();
    m_resource->UpdateLayout();
    m_resource->SetPivot(1.0f, 0.5f);
}

bool ProfileScreenContext::Update()
{
    // An unbuilt screen counts as ended.
    if (!IsBuilt())
        return true;
    // Cleared before the pages run, so bits set by the controller's step below stay readable until
    // the next Update.
    m_controller->ClearEvents();
    m_background->Update();
    m_header->Update();
    m_footer->Update();
    m_resource->UpdateTree();
    // The opening guide line waits until the fade has finished.
    if (!m_controller->HasSpokenDefault() && IsFadeFinished())
        m_controller->SpeakDefault();
    m_controller->Update();
    // Asked after the controller's step, so popping the last page ends the screen in the same
    // frame.
    return m_controller->GetPages().empty();
}

void ProfileScreenContext::Teardown()
{
    // The controller goes first, while the header, footer and object slots still exist, so pages
    // being released can still use their host.
    if (m_controller)
        m_controller->Release();
    m_controller.reset();
    if (m_header)
        m_header->Release();
    if (m_footer)
        m_footer->Reset();
    m_background.reset();
    m_header.reset();
    m_footer.reset();
    m_resource.reset();
    // Frees the four objects bound in Build and whatever a page left bound; empty slots are
    // skipped.
    for (size_t slot = 0; slot < m_objects.size(); ++slot)
        ReleaseNamedObject(int32_t(slot));
    m_objects.clear();
}

void ProfileScreenContext::PlaySound(const char* cue) { PlaySeByName(MakeName32(cue)); }

void ProfileScreenContext::Speak(const char* textId, int32_t face)
{
    if (m_footer)
        m_footer->GetGuideCharacter().Speak(textId, face);
}

void ProfileScreenContext::SetFooterGuides(const FooterGuide* guides, size_t count)
{
    if (!m_footer)
        return;
    // The guides are replaced, not added to, so a count of 0 leaves the footer without guides.
    m_footer->ClearGuides();
    for (size_t i = 0; i < count; ++i)
        m_footer->AddGuide(guides[i].textId, guides[i].glyph);
    m_footer->LayoutGuides();
}

void ProfileScreenContext::PushHeaderImage(const char* name)
{
    if (m_header)
        m_header->PushImage(name);
}

void ProfileScreenContext::PopHeaderImage()
{
    if (m_header)
        m_header->PopImage();
}

void ProfileScreenContext::BindNamedObject(int32_t slot, const char* name)
{
    // Binding over a filled slot would lose the old id, and that object could no longer be deleted
    // through the table.
    if (slot < 0 || size_t(slot) >= m_objects.size() || m_objects[size_t(slot)] != 0)
        return;
    GAME_CETCObjParam* object = GAME_CETCManager::GetInstance().CreateObjectByName(name, 0, 0);
    if (!object)
        std::fprintf(stderr, "profile: the scene script has no entry \"%s\"\n", name);
    // An id of 0 marks the slot as empty, so a later bind tries again.
    m_objects[size_t(slot)] = object ? object->id : 0;
}

void ProfileScreenContext::ReleaseNamedObject(int32_t slot)
{
    if (slot < 0 || size_t(slot) >= m_objects.size() || m_objects[size_t(slot)] == 0)
        return;
    GAME_CETCManager::GetInstance().DeleteObjectByID(m_objects[size_t(slot)]);
    // Zeroed so that a second release does nothing and the slot can be bound anew.
    m_objects[size_t(slot)] = 0;
}

bool ProfileScreenContext::IsProfileTutorialFlagSet()
{
    return CSaveDataManager::GetInstance()->IsFlagSet(int32_t(kTutorialMask)) != 0;
}

std::unique_ptr<SimplePopup> ProfileScreenContext::CreatePopup(int32_t kind) { return CreateSimplePopup(kind); }

void ProfileScreenContext::Note(const char* text) { std::fprintf(stderr, "profile: %s\n", text); }

bool ProfileScreenContext::IsEvent(int32_t bit) const { return m_controller && m_controller->IsEvent(bit); }

bool ProfileScreenContext::IsEventParam(int32_t value) const
{
    return m_controller && m_controller->GetModel().eventParam == value;
}

uint8_t ProfileScreenContext::GetMenuPreviousCursor() const
{
    return m_controller ? m_controller->GetModel().previousCursor : 0;
}

int32_t ProfileScreenContext::GetCurrentCursor() const { return m_controller ? m_controller->GetCurrentCursor() : 0; }

int32_t ProfileScreenContext::GetTopPageId() const { return m_controller ? m_controller->GetTopPageId() : 0; }

bool ProfileScreenContext::IsOnline() const { return m_controller && m_controller->IsOnline(); }

void ProfileScreenContext::DrawTutorial(int32_t layer) const
{
    // A controller can exist before its pages are built, hence both checks.
    if (m_controller && m_controller->IsBuilt())
        m_controller->GetStates().GetTutorial().Draw(layer);
}

// The view belongs to the player-info page, so do not keep the pointer past Teardown.
OtherPlayerProfileView* ProfileScreenContext::GetPlayerInfoView() const
{
    return m_controller && m_controller->IsBuilt() ? &m_controller->GetStates().GetPlayerInfo().GetView() : nullptr;
}

int32_t ProfileScreenContext::GetObjectId(int32_t slot) const
{
    return slot >= 0 && size_t(slot) < m_objects.size() ? m_objects[size_t(slot)] : 0;
}

ProfileScreenContext& GetProfileScreenContext()
{
    // Made on the first call and kept for the run; Build and Teardown start and end a screen in
    // it.
    static ProfileScreenContext context;
    return context;
}

} // namespace Scene::Profile
