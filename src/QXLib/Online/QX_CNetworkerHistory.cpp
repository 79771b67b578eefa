// The networker's history of received text messages.
#include "QXLib/Online/OnlineNeighbours.h"
#include "QXLib/Online/PlayerListManager.h"
#include "QXLib/Online/QX_CNetworker.h"
#include "zel/application/Online.h"

#include <cstdio>

namespace {

constexpr int kUnits = 32; // each text field: 31 units and a terminating 0

// The decimal value of three characters as the C library reads a number: an optional
// sign and the digits up to the first other character. False when there are no digits.
bool ThreeDigitValue(const char16_t* p, int32_t& out)
{
    int i = 0;
    bool negative = false;
    // The sign takes one of the three characters: "-12" gives -12, "+07" gives 7, and "1x3" gives
    // 1.
    if (p[i] == u'-' || p[i] == u'+')
        negative = p[i++] == u'-';
    int32_t v = 0;
    int digits = 0;
    for (; i < 3 && p[i] >= u'0' && p[i] <= u'9'; ++i, ++digits)
        v = v * 10 + int32_t(p[i] - u'0');
    if (digits == 0)
        return false;
    out = negative ? -v : v;
    return true;
}

bool StartsWith(const char16_t* text, char16_t kind)
{
    // The tests run left to right and stop at the first 0, so a short text is not read past its
    // end. They also ensure the three characters that ThreeDigitValue reads.
    return text[0] == u'^' && text[1] == kind && text[2] == u':' && text[3] != 0 && text[4] != 0 && text[5] != 0;
}

void CopyUnits(char16_t* out, std::u16string_view text)
{
    size_t n = 0;
    for (; n < text.size() && n < size_t(kUnits - 1) && text[n] != 0; ++n)
        out[n] = text[n];
    // Filling the rest with zeros terminates the field and removes older text; a 40-unit text
    // keeps its first 31 units.
    for (; n < size_t(kUnits); ++n)
        out[n] = 0;
}

} // namespace

int32_t QX_CNetworker::AddMessage(const QX_UserID& sender, const char16_t* text, uint32_t value)
{
    if (PlayerListManager::GetInstance().IsBlocked(sender))
        return 1;
    if (IsPermitted(8) == 0 || IsPermitted(1) == 0)
        return 0;
    ILocalizedText* texts = GetLocalizedText();
    if (texts == nullptr || texts->IsBusy())
        return 0;

    // Runs from the oldest slot down, so each entry is copied before it is overwritten. The checks
    // above come first, so a dropped message leaves the history unchanged.
    for (int i = kHistorySize - 1; i > 0; --i)
        m_history[i] = m_history[i - 1];
    MessageEntry& entry = m_history[0];
    entry.Clear();
    const uint64_t id = sender.ToU64();
    if (id != 0) {
        entry.sender = sender;
        const zel::arithmetic::FixedName name = zel::application::Online::GetInstance().GetPlayerName(id);
        CopyUnits(entry.senderName, name.View());
    }
    const std::u16string_view body = text ? std::u16string_view(text) : std::u16string_view();
    CopyUnits(entry.text, body);
    entry.value = value;
    entry.serial = m_historySerial;
    entry.localized = 0;
    entry.isNew = 1;

    int32_t n = 0;
    // "^t:007" stores the id "Online_Msg_07", not its text, and "^t:100" gives "Online_Msg_100",
    // since %02d is a minimum width. Characters after the third digit are lost with the replaced
    // text. "^t:102" is out of range and stays as received, with localized 0.
    if (StartsWith(entry.text, u't') && ThreeDigitValue(entry.text + 3, n) && n >= 0 && n <= 101) {
        char id8[kUnits] = {};
        std::snprintf(id8, sizeof id8, "Online_Msg_%02d", n);
        for (int i = 0; i < kUnits; ++i)
            entry.text[i] = char16_t(static_cast<unsigned char>(id8[i]));
        entry.text[kUnits - 1] = 0;
        entry.localized = 1;
    } else if (StartsWith(entry.text, u's') && ThreeDigitValue(entry.text + 3, n) && n >= 0 && n <= 101) {
        char id8[16];
        std::snprintf(id8, sizeof id8, "STMP_%04d", n);
        // Unlike the branch above, this stores the looked-up text itself, cut to 31 units.
        CopyUnits(entry.text, texts->Lookup(id8));
        entry.stamp = 1;
        entry.stampNumber = uint16_t(n);
        entry.localized = 1;
    }

    // The first stored message answers 0 and the second 1; from the 31st on the answer stays 30,
    // while the serial keeps counting.
    const int32_t before = int32_t(m_historyCount);
    if (m_historyCount < uint32_t(kHistorySize))
        ++m_historyCount;
    ++m_historySerial;
    return before;
}
