/*
 * Keeps a settings file as a list of lines, so that changing one key leaves the text of the other
 * lines alone. Classify turns each raw line into a header, a key or neither; lookups scan that
 * list, and Text joins the raw strings again. The file functions build on the in-memory ones: Load
 * fills a document, GetString and GetUInt read from it, and WriteString runs Load, Set and Save in
 * that order. The parsed name and value have to agree with raw, which is why Set builds its lines
 * through Classify.
 */
#include "platform/Ini.h"

#include "platform/PathsIO.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

} // namespace

Ini::Line Ini::Classify(std::string raw, bool first)
{
    Line line;
    line.raw = std::move(raw);
    std::string_view s = line.raw;
    // The UTF-8 byte order mark is skipped for matching only; raw keeps it, so Text writes it
    // back.
    if (first && s.substr(0, 3) == "\xEF\xBB\xBF")
        s.remove_prefix(3);
    s = Trim(s);
    if (s.empty() || s.front() == ';')
        return line;
    if (s.front() == '[') {
        // A '[' line without ']' stays kind 0 and so does not end the section before it. Text
        // after the ']' is ignored.
        const size_t close = s.find(']');
        if (close != std::string_view::npos) {
            line.kind = 1;
            line.name = std::string(Trim(s.substr(1, close - 1)));
        }
        return line;
    }
    const size_t eq = s.find('=');
    if (eq == std::string_view::npos)
        return line;
    const std::string_view key = Trim(s.substr(0, eq));
    if (key.empty())
        return line;
    std::string_view value = Trim(s.substr(eq + 1));
    // The length check keeps a lone quote from counting as both ends. One pair is removed, after
    // trimming, so blanks inside the quotes survive.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    line.kind = 2;
    line.name = std::string(key);
    line.value = std::string(value);
    return line;
}

Ini::Ini(std::string_view text)
{
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        const bool lastLine = end == std::string_view::npos;
        if (lastLine)
            end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        bool crlf = false;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            crlf = true;
        }
        // Only a first line that ends in a line feed decides the ending; a file with mixed endings
        // comes back from Text with this one throughout.
        if (first && !lastLine)
            eol_ = crlf ? "\r\n" : "\n";
        lines_.push_back(Classify(std::string(raw), first));
        first = false;
        // Steps past the line feed, so "a\nb\n" gives two lines and no empty third.
        pos = end + 1;
    }
}

int Ini::FindSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == 1 && SameName(lines_[i].name, section))
            return int(i);
    return -1;
}

std::optional<std::string> Ini::Get(std::string_view section, std::string_view key) const
{
    const int start = FindSection(Trim(section));
    if (start < 0)
        return std::nullopt;
    key = Trim(key);
    // The scan stops at the next header, so a key that sits only in a later section of the same
    // name is not found.
    for (size_t i = size_t(start) + 1; i < lines_.size() && lines_[i].kind != 1; ++i)
        if (lines_[i].kind == 2 && SameName(lines_[i].name, key))
            return lines_[i].value;
    return std::nullopt;
}

bool Ini::Set(std::string_view section, std::string_view key, std::string_view value)
{
    section = Trim(section);
    key = Trim(key);
    // Refuses text that would parse as something else on the next Load: a line break would start a
    // new line, '=' would cut the key short, and a leading ';' or '[' would make the line a
    // comment or a header.
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.empty() ||
        key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '[' ||
        section.find(']') != std::string_view::npos)
        return false;
    // The value is written as given, but Classify trims and unquotes the parsed copy, so setting "
    // 5 " reads back as "5" at once, just as after a reload.
    const std::string text = std::string(key) + "=" + std::string(value);
    int start = FindSection(section);
    if (start < 0) {
        lines_.push_back(Classify("[" + std::string(section) + "]", lines_.empty()));
        lines_.push_back(Classify(text, false));
        return true;
    }
    size_t end = size_t(start) + 1;   // one past the section's last line
    // Starts at the header, so an empty section gets its key right below it. With the header at 0,
    // keys at 1 and 2 and a blank at 3, this ends as 2 and the new line goes in at 3.
    size_t lastFilled = size_t(start);
    for (; end < lines_.size() && lines_[end].kind != 1; ++end) {
        if (lines_[end].kind == 2 && SameName(lines_[end].name, key)) {
            lines_[end] = Classify(text, end == 0);
            return true;
        }
        if (!Trim(lines_[end].raw).empty())
            lastFilled = end;
    }
    // New keys go right after the section's last non-blank line, so blank separator
    // lines stay between sections.
    lines_.insert(lines_.begin() + std::ptrdiff_t(lastFilled + 1), Classify(text, false));
    return true;
}

std::string Ini::Text() const
{
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += eol_;
    }
    return out;
}

std::string Ini::ReadString(std::string_view section, std::string_view key, std::string_view def,
                            size_t bufferSize) const
{
    std::string value(def);
    if (auto v = Get(section, key))
        value = *v;
    if (const size_t nul = value.find('\0'); nul != std::string::npos)
        value.resize(nul);
    if (bufferSize == 0)
        return {};
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

uint32_t Ini::ReadUInt(std::string_view section, std::string_view key, uint32_t def) const
{
    const std::string text = ReadString(section, key, "", 256);
    std::string_view s = Trim(text);
    if (s.empty())
        return def;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint32_t base = 10;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    uint32_t v = 0;
    for (char c : s) {
        uint32_t d;
        if (c >= '0' && c <= '9')
            d = uint32_t(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = uint32_t(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = uint32_t(c - 'A' + 10);
        else
            break;
        v = v * base + d;   // wraps, as the profile function's conversion does
    }
    // Unsigned negation wraps, so "-0x10" gives 0xFFFFFFF0.
    return negative ? 0u - v : v;
}

Ini::FileState Ini::Load(const std::string& path, Ini& out, std::string* why, size_t limit)
{
    // Cleared first, so a failed read leaves an empty document and not the caller's old one.
    out = Ini();
    std::string text;
    FileProblem problem = FileProblem::None;
    int error = 0;
    bool tooLarge = false;
    if (ReadWholeFile(path, text, limit, &problem, &error, &tooLarge)) {
        out = Ini(text);
        return FileState::Read;
    }
    if (tooLarge) {
        if (why)
            *why = "is larger than " + std::to_string(limit) + " bytes, too large for a settings file";
        return FileState::TooLarge;
    }
    if (problem == FileProblem::Missing)
        return FileState::Missing;
    if (why)
        *why = DescribeFileProblem(problem, error);
    return FileState::Unreadable;
}

bool Ini::Save(const std::string& path, const Ini& doc)
{
    // No file name (no data folder on this system): nothing to write to.
    if (path.empty())
        return false;
    const std::string out = doc.Text();
    const std::string temporary = TemporaryPathOf(path);
    // A temporary left by a write cut short is simply written over.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // Keep the original's mode, or an ordinary user file's.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    // The data has to reach the disk before ReplaceFile runs; otherwise a crash could leave the
    // real name on incomplete content.
    bool ok = WriteAll(fd, out) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write, and its own error counts
    // as a failure.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ReplaceFile(temporary, path);
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}

std::string Ini::GetString(const std::string& path, std::string_view section, std::string_view key,
                           std::string_view def, size_t bufferSize)
{
    Ini doc;
    // The returned state can be ignored because each failure leaves doc empty, which makes the
    // read give def.
    Load(path, doc);
    return doc.ReadString(section, key, def, bufferSize);
}

uint32_t Ini::GetUInt(const std::string& path, std::string_view section, std::string_view key, uint32_t def)
{
    Ini doc;
    Load(path, doc);
    return doc.ReadUInt(section, key, def);
}

bool Ini::WriteString(const std::string& path, std::string_view section, std::string_view key,
                      std::string_view value)
{
    if (path.empty())
        return false;
    Ini doc;
    const FileState state = Load(path, doc);
    // TooLarge and Unreadable leave doc empty as well, so saving it would replace the whole file
    // with a single key.
    if (state != FileState::Read && state != FileState::Missing)
        return false;
    const std::string before = state == FileState::Read ? doc.Text() : std::string();
    if (!doc.Set(section, key, value))
        return false;
    // Compares text, not values: setting 1 over "key = 1" still saves, since the line becomes
    // "key=1". A missing file skips this test and goes on to Save.
    if (state == FileState::Read && doc.Text() == before)
        return true;
    return Save(path, doc);
}

} // namespace plat
