/*
 * Formats printf-like UTF-16 messages and hands each finished line to the log service. The Write
 * overloads wrap their values as Arg and go through WriteLine, which has FormatLine put the local
 * time before the text from FormatMessage. FormatMessage parses the format itself and leaves the
 * digits of one conversion to AppendConversion.
 */
#include "QXLib/Online/CNetworkLog.h"

#include <cstdio>

#include "zel/ServiceRegistry.h"
#include "zel/domain/TimeValue.h"
#include "zel/domain/service/Log.h"

CNetworkLog& CNetworkLog::GetInstance()
{
    static CNetworkLog log;
    return log;
}

namespace {

void AppendAscii(std::u16string& out, const char* text)
{
    // Going through unsigned char keeps a byte above 127 from being sign-extended into a wrong
    // unit.
    for (; *text; ++text)
        out.push_back(char16_t(static_cast<unsigned char>(*text)));
}

// One conversion: flags, width, length prefix and the conversion letter.
void AppendConversion(std::u16string& out, bool leftAlign, bool zeroPad, int width, int lengthBits, char16_t conv,
                      const CNetworkLog::Arg& arg)
{
    char digits[32];
    uint64_t v = arg.value;
    bool negative = false;
    if (conv == u'd' || conv == u'i') {
        int64_t s = int64_t(v);
        // The length prefix cuts the value before its sign is read: 65535 becomes -1 with h and
        // stays 65535 without it.
        if (lengthBits == 16)
            s = int16_t(s);
        else if (lengthBits == 32)
            s = int32_t(s);
        negative = s < 0;
        // Subtracting from zero in unsigned arithmetic gives the magnitude even of the lowest
        // 64-bit value, whose signed negation would overflow.
        v = negative ? uint64_t(0) - uint64_t(s) : uint64_t(s);
        std::snprintf(digits, sizeof digits, "%llu", static_cast<unsigned long long>(v));
    } else {
        // An int32_t argument is stored sign-extended to 64 bits, so -1 with %x has to be cut back
        // here to print ffffffff.
        if (lengthBits == 16)
            v = uint16_t(v);
        else if (lengthBits == 32)
            v = uint32_t(v);
        const char* form = conv == u'x' ? "%llx" : conv == u'X' ? "%llX" : "%llu";
        std::snprintf(digits, sizeof digits, form, static_cast<unsigned long long>(v));
    }
    std::string body = digits;
    // The sign counts toward the width: -5 with %04d has length 2 and pad 2, which gives -005.
    const int length = int(body.size()) + (negative ? 1 : 0);
    const int pad = width > length ? width - length : 0;
    std::string text;
    if (leftAlign) {
        text = (negative ? "-" : "") + body + std::string(size_t(pad), ' ');
    } else if (zeroPad) {
        text = (negative ? "-" : "") + std::string(size_t(pad), '0') + body;
    } else {
        text = std::string(size_t(pad), ' ') + (negative ? "-" : "") + body;
    }
    AppendAscii(out, text.c_str());
}

} // namespace

std::u16string CNetworkLog::FormatMessage(std::u16string_view format, std::initializer_list<Arg> args)
{
    std::u16string out;
    auto next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        const char16_t c = format[i];
        if (c != u'%') {
            out.push_back(c);
            continue;
        }
        size_t j = i + 1;
        if (j < format.size() && format[j] == u'%') {
            out.push_back(u'%');
            i = j;
            continue;
        }
        bool leftAlign = false, zeroPad = false;
        for (; j < format.size() && (format[j] == u'-' || format[j] == u'0'); ++j)
            (format[j] == u'-' ? leftAlign : zeroPad) = true;
        int width = 0;
        // Digits are taken only while the width is below 1000, so it cannot overflow and ends at
        // 9999 or less.
        for (; j < format.size() && format[j] >= u'0' && format[j] <= u'9' && width < 1000; ++j)
            width = width * 10 + int(format[j] - u'0');
        // Without a prefix a conversion takes 32 bits, so a uint64_t printed with plain %u shows
        // only its low half.
        int lengthBits = 32;
        if (j < format.size() && format[j] == u'h') {
            lengthBits = 16;
            ++j;
        } else if (j + 1 < format.size() && format[j] == u'l' && format[j + 1] == u'l') {
            lengthBits = 64;
            j += 2;
        } else if (j < format.size() && format[j] == u'l') {
            lengthBits = 64; // long is 64 bits here
            ++j;
        }
        // A format that ends inside a conversion loses that piece; the text before it is kept.
        if (j >= format.size())
            break;
        const char16_t conv = format[j];
        if (conv == u'd' || conv == u'i' || conv == u'u' || conv == u'x' || conv == u'X') {
            if (next != args.end())
                AppendConversion(out, leftAlign, zeroPad, width, lengthBits, conv, *next++);
        } else {
            // Not a conversion the log knows: kept as written.
            out.append(format.substr(i, j - i + 1));
        }
        // i stops on the conversion letter, and the loop's own ++i steps past it.
        i = j;
    }
    return out;
}

std::u16string CNetworkLog::FormatLine(std::u16string_view format, std::initializer_list<Arg> args)
{
    zel::domain::CalendarTime t;
    zel::domain::TimeValue::Now().ToLocalCalendar(t);
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "[%04d/%02d/%02d %02d:%02d:%02d.%03d]", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.millisecond);
    std::u16string line;
    AppendAscii(line, prefix);
    line += FormatMessage(format, args);
    line.push_back(u'\n');
    return line;
}

void CNetworkLog::WriteLine(std::u16string_view format, std::initializer_list<Arg> args)
{
    const std::u16string line = FormatLine(format, args);
    // Without a log service the line is dropped.
    if (auto* log = zel::GetServices().Log())
        log->Write(line);
}

void CNetworkLog::Write(std::u16string_view format, int32_t a) { WriteLine(format, {Arg(a)}); }
void CNetworkLog::Write(std::u16string_view format, uint64_t a) { WriteLine(format, {Arg(a)}); }
void CNetworkLog::Write(std::u16string_view format, int32_t a, uint64_t b) { WriteLine(format, {Arg(a), Arg(b)}); }
void CNetworkLog::Write(std::u16string_view format, int32_t a, int32_t b, int32_t c)
{
    WriteLine(format, {Arg(a), Arg(b), Arg(c)});
}
