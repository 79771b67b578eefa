#pragma once
// One read-only document (by default the licence) in the policy window, with a single
// button that closes it. Opened once per owner (data and animations stay loaded), then
// started and closed any number of times; the owner updates and draws it while active.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "QXLib/File/FileBufferSlots.h"

namespace Scene::Title {

class game_PrivacyPolicyWindowView;
class game_PrivacyPolicyInput;

struct LicenseWindowParam {
    int32_t animationSlot = kSlotPolicyAnimation;
    int32_t documentSlot = kSlotLicenseDocument;
    char patternName[32] = "license";
};

class game_LicenseUI {
public:
    enum State : int32_t { kStateIdle = 0, kStateOpening = 1, kStateShowing = 2, kStateClosing = 3 };

    game_LicenseUI();
    virtual ~game_LicenseUI();
    game_LicenseUI(const game_LicenseUI&) = delete;
    game_LicenseUI& operator=(const game_LicenseUI&) = delete;

    // From the file buffers the description names (null: the default description).
    void OpenLicense(const LicenseWindowParam* param);
    // The same from given contents.
    void OpenLicenseFrom(const void* animationPackage, size_t packageSize, std::string_view documents,
                         const char* patternName);
    void StartLicense();
    void UpdateLicense();
    void DrawLicense(float depth, int32_t layer);
    bool IsActive() const;

    int32_t GetState() const;
    bool IsLoaded() const;
    game_PrivacyPolicyWindowView& Window();
    game_PrivacyPolicyInput& Input();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Scene::Title
