/*
 * Holds the users configured for the next start, turns them into a simulated back end, and
 * forwards the test controls to it. SetUsers has to come before the start, because MakeTestBackend
 * reads the list only while building. Each control looks the back end up afresh through Running,
 * so with none active it has no effect or returns zero, false or empty.
 */
#include "platform/online/OnlineTest.h"

#include "platform/online/OnlineSimulated.h"

#include <cstring>

namespace plat::online {

namespace {

std::vector<test::User>& ConfiguredUsers()
{
    static std::vector<test::User> users;
    return users;
}

// Not owned: the caller of MakeTestBackend holds the object, and nothing here resets this pointer
// when it goes away.
detail::SimulatedBackend* g_running = nullptr;

detail::SimulatedBackend* Running()
{
    detail::Backend* active = detail::ActiveBackend();
    // The pointer may be stale, so it is compared, not dereferenced. The name check covers another
    // back end allocated at the same address.
    if (g_running == nullptr || active != g_running || std::strcmp(active->Name(), "test") != 0)
        return nullptr;
    return g_running;
}

} // namespace

namespace detail {

std::unique_ptr<Backend> MakeTestBackend(const StartOptions&)
{
    // A copy, so the default players never enter the configured list.
    std::vector<test::User> configured = ConfiguredUsers();
    if (configured.empty()) {
        for (int i = 1; i <= 4; ++i)
            configured.push_back(test::User{"Player " + std::to_string(i)});
    }
    std::vector<SimulatedUser> users;
    for (size_t i = 0; i < configured.size(); ++i) {
        SimulatedUser u;
        u.id = test::UserIdOf(i);
        u.persona = configured[i].persona;
        u.country = configured[i].country;
        u.language = configured[i].language;
        u.loggedOn = configured[i].loggedOn;
        users.push_back(std::move(u));
    }
    auto backend = std::make_unique<SimulatedBackend>("test", std::move(users));
    g_running = backend.get();
    return backend;
}

} // namespace detail

namespace test {

void SetUsers(std::vector<User> users) { ConfiguredUsers() = std::move(users); }

// Index 0 gives 0x01100001000003E9, whose low 32 bits are account 1001; index 1 ends in 3EA.
UserId UserIdOf(size_t index)
{
    // Universe 1, individual account, instance 1, account 1001 + index.
    return (uint64_t(1) << 56) | (uint64_t(1) << 52) | (uint64_t(1) << 32) | uint32_t(1001 + index);
}

bool IsRunning() { return Running() != nullptr; }
size_t UserCount() { return Running() ? Running()->UserCount() : 0; }

void SetActiveUser(size_t index)
{
    if (Running())
        Running()->SetActiveUser(index);
}

// 0 is also the first user's index; IsRunning tells the two cases apart.
size_t ActiveUser() { return Running() ? Running()->ActiveUser() : 0; }

void SetServerTime(std::optional<uint32_t> seconds)
{
    if (Running())
        Running()->SetServerTime(seconds);
}

void SetBetaName(const std::string& name)
{
    if (Running())
        Running()->SetBetaName(name);
}

void SetBigPictureMode(bool on)
{
    if (Running())
        Running()->SetBigPictureMode(on);
}

void SetFilteredWords(std::vector<std::string> words)
{
    if (Running())
        Running()->SetFilteredWords(std::move(words));
}

bool IsTextInputShowing() { return Running() && Running()->IsTextInputShowing(); }
uint32_t TextInputCharMax() { return Running() ? Running()->TextInputCharMax() : 0; }
std::string TextInputExisting() { return Running() ? Running()->TextInputExisting() : std::string(); }

void DismissTextInput(bool submitted, const std::string& text)
{
    if (Running())
        Running()->DismissTextInput(submitted, text);
}

void ShowOverlay(uint8_t active)
{
    if (Running())
        Running()->ShowOverlay(active);
}

std::vector<UserId> PlayedWith(size_t index)
{
    if (!Running() || index >= Running()->UserCount())
        return {};
    return Running()->PlayedWith(index);
}

} // namespace test

} // namespace plat::online
