/*
 * Cuts script arguments into parts, numbers and points. A point list passes through
 * StripWhitespace, ExtractGroups and ParsePoint, which itself uses SplitText and ParseFloat.
 * Results are appended to the caller's vectors, which are not cleared first.
 */
#include "AdvSrc/AdvLib/script/ScriptText.h"

#include <cerrno>
#include <cstdlib>
#include <locale.h>
#include <regex>

namespace advlib {
namespace {

// The numeric locale every script number is read with: the C locale's "." decimal point.
// Made on first use and never released, so a read during shutdown still has it.
locale_t ScriptNumberLocale()
{
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

std::string StripWhitespace(const std::string& text)
{
    // Static, so the expression is compiled once and not on every call.
    static const std::regex space(R"(\s)", std::regex::ECMAScript);
    return std::regex_replace(text, space, "");
}

void SplitText(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts)
{
    // The delimiter is a pattern, so a character such as "." or "|" must be escaped to split on
    // itself, and a malformed pattern throws std::regex_error.
    const std::regex expression(delimiter, std::regex::ECMAScript);
    // With -1 the iterator gives the texts between matches; it drops an empty last part and
    // gives the whole text when nothing matches, which is the contract above.
    const std::sregex_token_iterator end;
    for (std::sregex_token_iterator it(text.begin(), text.end(), expression, -1); it != end; ++it) {
        parts.push_back(it->str());
    }
}

bool ParseFloat(const char* text, float& value)
{
    value = 0.0f;
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    // strtof_l reports a range error only through errno, so errno is zeroed for the call and the
    // caller's value put back. "1e50" sets ERANGE and fails with `value` still 0.
    const int savedErrno = errno;
    errno = 0;
    const float read = strtof_l(text, &end, ScriptNumberLocale());
    const bool outOfRange = errno == ERANGE;
    errno = savedErrno;
    if (outOfRange || end == text) {
        return false;
    }
    value = read;
    return true;
}

bool ParsePoint(const std::string& text, ScriptPoint& point)
{
    // "1,2,3" is the shortest text that can hold three numbers.
    if (text.size() < 5) {
        return false;
    }
    std::vector<std::string> parts;
    SplitText(text, ",", parts);
    if (parts.size() < 3) {
        return false;
    }
    // Read into a local, so a bad third number leaves the caller's point untouched.
    ScriptPoint read;
    if (!ParseFloat(parts[0].c_str(), read.x) || !ParseFloat(parts[1].c_str(), read.y) ||
        !ParseFloat(parts[2].c_str(), read.z)) {
        return false;
    }
    point = read;
    return true;
}

void ExtractGroups(const std::string& text, char open, char close, std::vector<std::string>& groups)
{
    // "(1,2,3)x(4" gives "1,2,3", then "x", then stops at the unclosed bracket.
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] == open) {
            if (at + 1 == text.size()) {
                ++at;
                continue;
            }
            const std::size_t closing = text.find(close, at + 1);
            if (closing == std::string::npos) {
                return;
            }
            groups.push_back(text.substr(at + 1, closing - at - 1));
            at = closing + 1;
        } else {
            const std::size_t opening = text.find(open, at);
            if (opening == std::string::npos) {
                groups.push_back(text.substr(at));
                return;
            }
            groups.push_back(text.substr(at, opening - at));
            at = opening;
        }
    }
}

// "(1,2,3)(4,5)" appends one point and answers 1; a bare "1,2,3" also counts as a group.
int ParsePointList(const std::string& text, std::vector<ScriptPoint>& points)
{
    std::vector<std::string> groups;
    ExtractGroups(StripWhitespace(text), '(', ')', groups);
    for (const std::string& group : groups) {
        ScriptPoint point;
        if (ParsePoint(group, point)) {
            points.push_back(point);
        }
    }
    return groups.empty() ? 0 : 1;
}

}  // namespace advlib
