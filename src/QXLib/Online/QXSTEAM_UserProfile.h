#pragma once
// The user profile on the online client: opens the client's overlay on the page of the
// user whose card the profile screens show.
#include <cstdint>
#include <memory>

#include "QXLib/Online/QX_CUserProfile.h"

class QXSTEAM_UserProfile final : public QX_CUserProfile {
public:
    struct Impl {
        uint64_t user = 0;
    };

    static QXSTEAM_UserProfile* GetInstance();

    QXSTEAM_UserProfile();
    ~QXSTEAM_UserProfile() override;

    // Asks the client to show the overlay's "steamid" page of the set user; nothing
    // without one. The "local" and "test" clients have no overlay to show.
    void ShowProfile() override;
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    int32_t ReservedC() override { return 0; }

    void SetUserId(uint64_t user);
    uint64_t GetUserId() const { return m_impl ? m_impl->user : 0; }
    // True unless the overlay is shown.
    bool IsOverlayClosed() const;

    // The client's call that opens the overlay on a page (dialog name, user). Installed by
    // the online client's overlay support; until then ShowProfile asks nothing.
    using OverlayOpener = bool (*)(const char* dialog, uint64_t user);
    static void SetOverlayOpener(OverlayOpener opener);

private:
    std::unique_ptr<Impl> m_impl;
};
