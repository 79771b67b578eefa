// The "local" online back end: the user at this machine, alone. It always starts.
//
// - User id: a stable 64-bit id, made once and kept as decimal text in "online/user.id"
//   in the save folder. It has the shape of an individual account id (universe 1, account
//   type 1, instance 1, a random non-zero account number), so it passes every id check.
// - Persona name: the configured name, else the login name.
// - Language: the configured one when it is one of the game's nine names, else the one
//   the system locale names; country: the locale's territory.
// - Overlay and gamepad text input: never shown (the game uses its own on-screen keyboard).
// - Remote files, shared files, leaderboards and stats: the database "online/online.db" in
//   the save folder (the storage half, OnlineStorageBackend.h).
#include "platform/online/OnlineLobbyBackend.h"
#include "platform/online/OnlineSimulated.h"
#include "platform/Paths.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace plat::online::detail {

namespace {

constexpr const char* kLanguages[] = {"japanese", "english", "tchinese", "koreana",  "schinese",
                                      "french",   "italian", "german",   "spanish"};

bool IsGameLanguage(std::string_view name)
{
    for (const char* l : kLanguages)
        if (name == l)
            return true;
    return false;
}

// The save folder, where the save files and configs.ini are; empty when the system names
// no data home (then, as with the save files, nothing is written anywhere).
std::string DefaultSaveFolder()
{
    const std::string home = Paths::DataHome();
    return home.empty() ? std::string() : home + "/Kiv Gala Sprint/Save";
}

// The locale that names the user's language: LC_ALL, LC_MESSAGES, then LANG.
std::string LocaleName()
{
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return "";
}

// "ll_CC.codeset@modifier" -> ("ll", "CC").
void SplitLocale(const std::string& locale, std::string& language, std::string& territory)
{
    std::string head = locale.substr(0, locale.find_first_of(".@"));
    const size_t underscore = head.find('_');
    language = head.substr(0, underscore);
    territory = underscore == std::string::npos ? "" : head.substr(underscore + 1);
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : territory)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string LanguageFromLocale(const std::string& locale)
{
    std::string language, territory;
    SplitLocale(locale, language, territory);
    if (language == "ja")
        return "japanese";
    if (language == "ko")
        return "koreana";
    if (language == "zh")
        return territory == "TW" || territory == "HK" || territory == "MO" ? "tchinese" : "schinese";
    if (language == "fr")
        return "french";
    if (language == "it")
        return "italian";
    if (language == "de")
        return "german";
    if (language == "es")
        return "spanish";
    return "english";
}

std::string CountryFromLocale(const std::string& locale)
{
    std::string language, territory;
    SplitLocale(locale, language, territory);
    if (territory.size() == 2 && std::isupper(static_cast<unsigned char>(territory[0])) &&
        std::isupper(static_cast<unsigned char>(territory[1])))
        return territory;
    return "";
}

std::string LoginName()
{
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    return "Player";
}

constexpr uint64_t kIndividualIdBase = (uint64_t(1) << 56) | (uint64_t(1) << 52) | (uint64_t(1) << 32);

bool IsLocalIdShape(uint64_t id) { return (id & 0xFFFFFFFF00000000ull) == kIndividualIdBase && uint32_t(id) != 0; }

uint64_t NewLocalId()
{
    std::random_device random;
    uint32_t account = 0;
    while (account == 0)
        account = random();
    return kIndividualIdBase | account;
}

// The id kept in the file, or 0 when the file is missing or does not hold one.
uint64_t ReadId(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return 0;
    std::string text;
    std::getline(in, text, '\0');
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || !IsLocalIdShape(v))
        return 0;
    return v;
}

bool WriteId(const std::string& folder, const std::string& path, uint64_t id)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string temp = path + ".tmp";
    const std::string text = std::to_string(id) + "\n";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

uint64_t LoadOrMakeId(const std::string& folder)
{
    const std::string path = folder + "/user.id";
    const bool existed = std::filesystem::exists(path);
    uint64_t id = ReadId(path);
    if (id != 0)
        return id;
    if (existed)
        std::fprintf(stderr, "online: %s does not hold a user id; a new id replaces it\n", path.c_str());
    id = NewLocalId();
    if (!WriteId(folder, path, id))
        std::fprintf(stderr, "online: cannot write %s; the user id holds for this run only\n", path.c_str());
    return id;
}

} // namespace

std::unique_ptr<Backend> MakeLocalBackend(const StartOptions& options)
{
    return MakeLocalBackendNamed("local", options);
}

std::string OnlineFolder(const StartOptions& options)
{
    const std::string saveFolder = options.saveFolder.empty() ? DefaultSaveFolder() : options.saveFolder;
    return saveFolder.empty() ? std::string() : saveFolder + "/online";
}

std::unique_ptr<Backend> MakeLocalBackendNamed(const char* name, const StartOptions& options, UserId id)
{
    const std::string folder = OnlineFolder(options);
    const std::string locale = LocaleName();

    SimulatedUser user;
    if (id != 0) {
        user.id = id;
    } else if (folder.empty()) {
        std::fprintf(stderr, "online: no data folder (neither XDG_DATA_HOME nor HOME names one); the user id and "
                             "the online data hold for this run only\n");
        user.id = NewLocalId();
    } else {
        user.id = LoadOrMakeId(folder);
    }
    user.persona = options.personaName.empty() ? LoginName() : options.personaName;
    user.language = IsGameLanguage(options.language) ? options.language : LanguageFromLocale(locale);
    user.country = CountryFromLocale(locale);
    user.loggedOn = true;

    std::vector<SimulatedUser> users{user};
    return std::make_unique<SimulatedBackend>(name, std::move(users));
}

} // namespace plat::online::detail
