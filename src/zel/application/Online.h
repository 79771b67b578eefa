#pragma once
// The online facade: user identity and names, region and area, language, sign-in, the
// shared profile blob, the server time, the on-screen keyboard and the text filter, and the
// user-name exchange between peers. Every operation reaches the platform through the
// service registry; a service that is not installed answers with the neutral value.
#include <cstdint>
#include <string_view>
#include <vector>

#include "zel/arithmetic/FixedName.h"
#include "zel/design_patterns/Singleton.h"
#include "zel/domain/TimeValue.h"

namespace zel::application {

// Regions derived from the player's country.
enum : int32_t {
    kRegionJapan = 1,
    kRegionAmericas = 2,
    kRegionAsiaOceania = 3,
    kRegionOther = 4,
};

// Input devices the input-monitor task records.
enum : int32_t {
    kInputDeviceNone = 0,
    kInputDevicePad = 1,
    kInputDeviceKeyboard = 2,
};

class Online : public design_patterns::Singleton<Online> {
public:
    void SetPlayedWith(uint64_t user);
    uint64_t GetOwnId();
    bool IsOwnId(uint64_t user);
    // 1 Japan, 2 the Americas, 3 East/South-East Asia and Oceania, 4 anywhere else.
    int32_t GetRegion();
    // The lobbies' area code: Japan 0, the Americas 1, other 2, Asia and Oceania 3.
    int32_t GetAreaCode();
    // The game language id of the online client's language.
    int32_t GetLanguage();
    // The local user's own name, else the cached name of the user; while that is empty and
    // the id is valid, a name request goes to the user and the empty name is returned (the
    // answer fills the cache later).
    arithmetic::FixedName GetPlayerName(uint64_t user);
    // 0 when signed in, 100 when not.
    int32_t GetSignInError();

    // The shared profile blob: the own blob for the local user's id, another user's
    // otherwise. The buffer must stay valid until IsProfileBlobBusy turns false.
    void LoadProfileBlob(void* buffer, uint32_t size, uint64_t owner);
    void SaveProfileBlob(const void* data, uint32_t size, uint64_t owner);
    bool IsProfileBlobBusy();
    uint8_t GetProfileBlobResult();
    void UpdateProfileBlob();

    void GetServerTime(domain::TimeValue& out);

    // Opens the online client's on-screen keyboard over `text` (maxLength units with the
    // terminator) for a pad player. 0 for a null text, when the keyboard is not available,
    // when the player last used anything but a pad, or when it could not be shown; else 1.
    int32_t ShowVirtualKeyboard(char16_t* text, uint32_t maxLength);
    bool IsVirtualKeyboardShowing();
    // How the last shown keyboard closed: true when a text was submitted.
    bool WasVirtualKeyboardSubmitted();
    // The online client's text filter; returns 0.
    int32_t FilterText(uint64_t source, const char16_t* input, char16_t* output, uint32_t outputSize);

    // Name request (0x44) from a peer: answered with the own name (0x45).
    void OnNameRequest(uint64_t sender, const uint8_t* data, uint32_t size);
    // Name answer (0x45): the name is cached for the sender.
    void OnNameAnswer(uint64_t sender, const uint8_t* data, uint32_t size);

    // Sends a message through the peer-to-peer service; false when it is not installed.
    static bool SendToPeer(uint64_t user, const std::vector<uint8_t>& message);

    // The input-monitor task's record of the last used device (kInputDevice...). Until it
    // installs its query, no device counts as used.
    using LastInputDeviceQuery = int32_t (*)();
    static void SetLastInputDeviceQuery(LastInputDeviceQuery query);

protected:
    friend class design_patterns::Singleton<Online>;
    Online() = default;
};

// The region of a two-letter country code (the Americas are tested first, then Japan,
// then Asia and Oceania).
int32_t RegionOfCountry(std::string_view country);
int32_t AreaCodeOfRegion(int32_t region);

// Hands a peer message of the online service (pings 0x41 to 0x43, names 0x44 and 0x45)
// to its handler. False for any other type.
bool HandlePeerMessage(uint64_t sender, const uint8_t* data, uint32_t size);

} // namespace zel::application
