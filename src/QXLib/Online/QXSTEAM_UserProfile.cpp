/*
 * Opens the overlay on a user's page through an installed function pointer. The user id belongs to
 * the object and is set with SetUserId before ShowProfile, while the pointer is shared by the
 * whole program.
 */
#include "QXLib/Online/QXSTEAM_UserProfile.h"

#include "QXLib/Online/QX_SmartPointer.h"
#include "zel/application/Overlay.h"

namespace {
// Stays null until SetOverlayOpener is called, and ShowProfile returns early until then.
QXSTEAM_UserProfile::OverlayOpener g_opener = nullptr;
} // namespace

QXSTEAM_UserProfile* QXSTEAM_UserProfile::GetInstance()
{
    static QX_SmartPointer<QXSTEAM_UserProfile> pointer(new QXSTEAM_UserProfile);
    return pointer.Get();
}

QXSTEAM_UserProfile::QXSTEAM_UserProfile() : m_impl(std::make_unique<Impl>()) {}

QXSTEAM_UserProfile::~QXSTEAM_UserProfile() = default;

void QXSTEAM_UserProfile::SetOverlayOpener(OverlayOpener opener) { g_opener = opener; }

void QXSTEAM_UserProfile::ShowProfile()
{
    if (!m_impl || g_opener == nullptr)
        return;
    g_opener("steamid", m_impl->user);
}

void QXSTEAM_UserProfile::SetUserId(uint64_t user)
{
    if (m_impl)
        m_impl->user = user;
}

bool QXSTEAM_UserProfile::IsOverlayClosed() const { return !zel::application::IsOverlayActive(); }
