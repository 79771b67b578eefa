// The engine's user ids get their display names from the online facade.
#include "QXLib/Core/QX_UserID.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "zel/application/Online.h"

const char16_t* QX_UserID::GetName() const
{
    // One zero-terminated copy per user, so the text stays valid until that user's name is
    // asked again.
    static std::unordered_map<uint64_t, std::array<char16_t, zel::arithmetic::FixedName::kCapacity + 1>> names;
    const zel::arithmetic::FixedName name = zel::application::Online::GetInstance().GetPlayerName(ToU64());
    auto& slot = names[ToU64()];
    const std::u16string_view units = name.View();
    std::copy(units.begin(), units.end(), slot.begin());
    slot[units.size()] = u'\0';
    return slot.data();
}
