/*
 * Answers the game's questions about users, region, language, profile blob, keyboard and text
 * filter by forwarding them to services looked up on each call, with a fixed answer when a service
 * is missing. Peer messages enter through HandlePeerMessage, which picks the handler by type.
 * Names travel in a circle: GetPlayerName sends a request, the other side's OnNameRequest answers
 * it, OnNameAnswer caches the name, and a later GetPlayerName finds it. The one piece of state
 * kept here is the input device query, which decides whether the on-screen keyboard may open.
 */
#include "zel/application/Online.h"

#include <string_view>

#include "zel/ServiceRegistry.h"
#include "zel/application/Language.h"
#include "zel/application/Matchmaking.h"
#include "zel/application/PeerMessages.h"
#include "zel/application/PeerPingTable.h"
#include "zel/domain/service/DCode.h"
#include "zel/domain/service/Online.h"
#include "zel/domain/service/P2P.h"
#include "zel/domain/service/VirtualKeyboard.h"
#include "zel/domain/service/WordFilter.h"

namespace zel::application {

namespace {

// While this is null, ShowVirtualKeyboard sees kInputDeviceNone and does not open the keyboard.
Online::LastInputDeviceQuery g_lastInputDevice = nullptr;

domain::service::Online* OnlineService() { return GetServices().Online(); }

constexpr std::string_view kAmericas[] = {"AG", "BS", "BB", "BZ", "CA", "CR", "CU", "DM", "DO", "SV", "GD", "GT",
                                          "HT", "HN", "JM", "MX", "NI", "PA", "KN", "LC", "VC", "TT", "US", "AR",
                                          "BO", "BR", "CL", "CO", "EC", "PY", "PE", "UY", "VE"};
constexpr std::string_view kAsiaOceania[] = {"CN", "KR", "HK", "TW", "MN", "ID", "SG",
                                             "TH", "PH", "VN", "MY", "AU", "NZ"};

// The array length is deduced, so lists of different lengths share this search and a code can be
// added without changing a count.
template <size_t N>
bool Contains(const std::string_view (&list)[N], std::string_view code)
{
    for (std::string_view c : list)
        if (c == code)
            return true;
    return false;
}

} // namespace

// Codes are compared exactly, in upper case: "US" gives 2, while "us" or an empty country falls
// through to 4. No code stands in two of the lists, so the order of the tests does not affect the
// result.
int32_t RegionOfCountry(std::string_view country)
{
    if (Contains(kAmericas, country))
        return kRegionAmericas;
    if (country == "JP")
        return kRegionJapan;
    if (Contains(kAsiaOceania, country))
        return kRegionAsiaOceania;
    return kRegionOther;
}

// Area codes are not region numbers minus one: "AU" is region 3 and area 3, but "FR" is region 4
// and area 2. An unknown region number also gives 2.
int32_t AreaCodeOfRegion(int32_t region)
{
    switch (region) {
    case kRegionJapan:
        return 0;
    case kRegionAmericas:
        return 1;
    case kRegionAsiaOceania:
        return 3;
    default:
        return 2;
    }
}

void Online::SetPlayedWith(uint64_t user)
{
    if (auto* s = OnlineService())
        s->SetPlayedWith(user);
}

uint64_t Online::GetOwnId()
{
    auto* s = OnlineService();
    return s ? s->GetOwnId() : 0;
}

bool Online::IsOwnId(uint64_t user)
{
    auto* s = OnlineService();
    return s && s->IsOwnId(user);
}

// The temporary country string lives until the call returns, and the result is a plain number, so
// no view outlives it.
int32_t Online::GetRegion()
{
    auto* s = OnlineService();
    return RegionOfCountry(s ? s->GetIPCountry() : std::string());
}

int32_t Online::GetAreaCode() { return AreaCodeOfRegion(GetRegion()); }

int32_t Online::GetLanguage()
{
    auto* s = OnlineService();
    return LanguageFromClientName(s ? s->GetGameLanguage() : std::string());
}

// The own id is tested first, so the local user never sends a name request to itself. Every call
// made while the name is still empty sends another request, and this call still returns the empty
// name.
arithmetic::FixedName Online::GetPlayerName(uint64_t user)
{
    auto* s = OnlineService();
    if (!s)
        return arithmetic::FixedName();
    if (s->IsOwnId(user))
        return s->GetOwnName();
    arithmetic::FixedName name = s->GetUserName(user);
    if (name.View().empty() && s->IsValidId(user))
        SendToPeer(user, EncodeNameRequest());
    return name;
}

// A missing service counts as not signed in and gives 100.
int32_t Online::GetSignInError()
{
    auto* s = OnlineService();
    return s && s->IsSignedIn() ? 0 : 100;
}

// Without the service the buffer stays untouched, IsProfileBlobBusy answers false and
// GetProfileBlobResult 0, so a caller waiting for the end of the load does not hang.
void Online::LoadProfileBlob(void* buffer, uint32_t size, uint64_t owner)
{
    auto* d = GetServices().DCode();
    if (!d)
        return;
    if (IsOwnId(owner))
        d->DownloadOwn(buffer, size, owner);
    else
        d->DownloadOther(buffer, size, owner);
}

void Online::SaveProfileBlob(const void* data, uint32_t size, uint64_t owner)
{
    if (auto* d = GetServices().DCode())
        d->Upload(data, size, owner);
}

bool Online::IsProfileBlobBusy()
{
    auto* d = GetServices().DCode();
    return d && d->IsBusy();
}

uint8_t Online::GetProfileBlobResult()
{
    auto* d = GetServices().DCode();
    return d ? d->GetResult() : 0;
}

void Online::UpdateProfileBlob()
{
    if (auto* d = GetServices().DCode()) {
        d->UpdateFirst();
        d->UpdateSecond();
    }
}

void Online::GetServerTime(domain::TimeValue& out)
{
    // Reset first, so that without a service the caller gets the default time and not an old
    // value.
    out = domain::TimeValue{};
    if (auto* s = OnlineService())
        s->GetServerTime(out);
}

int32_t Online::ShowVirtualKeyboard(char16_t* text, uint32_t maxLength)
{
    auto* k = GetServices().VirtualKeyboard();
    if (text == nullptr || k == nullptr || !k->IsAvailable())
        return 0;
    const int32_t device = g_lastInputDevice ? g_lastInputDevice() : kInputDeviceNone;
    if (device != kInputDevicePad)
        return 0;
    // Reporting 1 for a keyboard that did not open would make the caller wait for text
    // that never comes; the answer follows whether it is showing.
    return k->Show(u"", text, maxLength) ? 1 : 0;
}

bool Online::IsVirtualKeyboardShowing()
{
    auto* k = GetServices().VirtualKeyboard();
    return k && k->IsShowing();
}

bool Online::WasVirtualKeyboardSubmitted()
{
    auto* k = GetServices().VirtualKeyboard();
    return k && k->WasSubmitted();
}

// Without a filter the output is not written at all, so the caller must fill it beforehand if it
// wants a usable text, as FillSearchRows does.
int32_t Online::FilterText(uint64_t source, const char16_t* input, char16_t* output, uint32_t outputSize)
{
    if (auto* f = GetServices().WordFilter())
        return f->Filter(source, input, output, outputSize);
    return 0;
}

void Online::OnNameRequest(uint64_t sender, const uint8_t* data, uint32_t size)
{
    auto* s = OnlineService();
    if (!s || !DecodeNameRequest(data, size))
        return;
    SendToPeer(sender, EncodeNameAnswer(s->GetOwnName()));
}

// The message carries no user id; the name is stored under the sender the transport reported. A
// message of the wrong shape leaves the cache unchanged.
void Online::OnNameAnswer(uint64_t sender, const uint8_t* data, uint32_t size)
{
    auto* s = OnlineService();
    arithmetic::FixedName name;
    if (!s || !DecodeNameAnswer(data, size, name))
        return;
    s->CacheUserName(sender, name);
}

// True means the message was handed to the service, not that it arrived.
bool Online::SendToPeer(uint64_t user, const std::vector<uint8_t>& message)
{
    auto* p = GetServices().P2P();
    if (!p)
        return false;
    p->SendMessage(user, message.data(), uint32_t(message.size()));
    return true;
}

void Online::SetLastInputDeviceQuery(LastInputDeviceQuery query) { g_lastInputDevice = query; }

// True says the type belongs here, not that the message was good: a name request of 10 bytes
// returns true, though its decoder drops it. A message under 4 bytes has type 0 and returns false.
bool HandlePeerMessage(uint64_t sender, const uint8_t* data, uint32_t size)
{
    switch (MessageType(data, size)) {
    case kMsgPingRequest:
        Matchmaking::GetInstance().OnPingRequest(sender, data, size);
        return true;
    case kMsgLobbyPingAnswer:
        Matchmaking::GetInstance().OnLobbyPingAnswer(sender, data, size);
        return true;
    case kMsgPeerPingAnswer:
        PeerPingTable::GetInstance().OnPeerPingAnswer(sender, data, size);
        return true;
    case kMsgNameRequest:
        Online::GetInstance().OnNameRequest(sender, data, size);
        return true;
    case kMsgNameAnswer:
        Online::GetInstance().OnNameAnswer(sender, data, size);
        return true;
    default:
        return false;
    }
}

} // namespace zel::application
