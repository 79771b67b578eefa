#pragma once
// The network log: time-stamped lines for the log service. Each line is the prefix
// "[%04d/%02d/%02d %02d:%02d:%02d.%03d]" with the local date and time, the formatted
// message and "\n".
//
// The formats are the program's own; the formatter understands %d, %i, %u, %x, %X with the
// length prefixes h, l and ll, flags '-' and '0', a width, and %%. Each conversion takes
// the next argument (as its own type, so a mismatched length prefix cannot misread it); a
// conversion without an argument left prints nothing.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class CNetworkLog {
public:
    static CNetworkLog& GetInstance();

    void Write(std::u16string_view format, int32_t a);
    void Write(std::u16string_view format, uint64_t a);
    void Write(std::u16string_view format, int32_t a, uint64_t b);
    void Write(std::u16string_view format, int32_t a, int32_t b, int32_t c);

    // One argument of a line.
    struct Arg {
        Arg(int32_t v) : isSigned(true), value(uint64_t(int64_t(v))) {}
        Arg(uint64_t v) : isSigned(false), value(v) {}
        bool isSigned;
        uint64_t value;
    };
    // Any other argument list.
    void Write(std::u16string_view format, std::initializer_list<Arg> args) { WriteLine(format, args); }

    // The whole line (prefix, message, "\n") for the current local time.
    static std::u16string FormatLine(std::u16string_view format, std::initializer_list<Arg> args);
    // The message alone.
    static std::u16string FormatMessage(std::u16string_view format, std::initializer_list<Arg> args);

private:
    CNetworkLog() = default;
    void WriteLine(std::u16string_view format, std::initializer_list<Arg> args);
};
