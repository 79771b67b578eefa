/*
 * Answers the online client calls from memory, always for whichever user is active. Each user has
 * a Transient at the same index, and Me picks the active one, so switching users also switches
 * text input and played-with lists. Text input runs in order: ShowGamepadTextInput opens it,
 * DismissTextInput stores the result and posts an event, and GetEnteredGamepadText reads it.
 */
#include "platform/online/OnlineSimulated.h"

#include <algorithm>
#include <ctime>

namespace plat::online::detail {

namespace {

size_t Utf8Length(std::string_view text)
{
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so "é" (C3 A9) counts as one.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, size_t count)
{
    size_t i = 0;
    for (size_t seen = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of the character after the limit, so none is split: "aéb"
            // with count 2 yields three bytes.
            if (seen == count)
                break;
            ++seen;
        }
    }
    return text.substr(0, i);
}

} // namespace

// transient_ is sized from users_, which works because users_ is declared, and so initialized,
// first.
SimulatedBackend::SimulatedBackend(const char* name, std::vector<SimulatedUser> users)
    : name_(name), users_(std::move(users)), transient_(users_.size())
{
}

void SimulatedBackend::SetActiveUser(size_t index)
{
    if (index < users_.size())
        active_ = index;
}

std::string SimulatedBackend::GetFriendPersonaName(UserId user)
{
    for (const SimulatedUser& u : users_)
        if (u.id == user && user != 0)
            return u.persona;
    return "[unknown]";
}

void SimulatedBackend::SetPlayedWith(UserId user)
{
    auto& list = Me().playedWith;
    if (std::find(list.begin(), list.end(), user) == list.end())
        list.push_back(user);
}

uint32_t SimulatedBackend::GetServerRealTime()
{
    if (serverTime_)
        return *serverTime_;
    return static_cast<uint32_t>(std::time(nullptr));
}

bool SimulatedBackend::ShowGamepadTextInput(int32_t, int32_t, std::string_view, uint32_t charMax,
                                            std::string_view existingText)
{
    if (!bigPicture_)
        return false;
    Transient& me = Me();
    me.textInputShowing = true;
    me.textInputCharMax = charMax;
    me.textInputExisting = std::string(existingText);
    return true;
}

void SimulatedBackend::DismissTextInput(bool submitted, std::string_view text)
{
    Transient& me = Me();
    if (!me.textInputShowing)
        return;
    me.textInputShowing = false;
    GamepadTextInputDismissed event;
    event.submitted = submitted;
    if (submitted) {
        me.enteredText = std::string(FirstCharacters(text, me.textInputCharMax));
        // Counts bytes, whereas the limit above counts characters.
        event.submittedLength = static_cast<uint32_t>(me.enteredText->size());
    } else {
        me.enteredText.reset();
    }
    PostEvent(event);
}

void SimulatedBackend::ShowOverlay(uint8_t active)
{
    OverlayActivated event;
    event.active = active;
    PostEvent(event);
}

bool SimulatedBackend::GetEnteredGamepadText(std::string& text)
{
    if (!Me().enteredText)
        return false;
    text = *Me().enteredText;
    return true;
}

int32_t SimulatedBackend::FilterText(int32_t, UserId, std::string_view input, std::string& out)
{
    out.assign(input);
    int32_t count = 0;
    for (const std::string& word : filteredWords_) {
        if (word.empty())
            continue;
        const std::string stars(Utf8Length(word), '*');
        // The search resumes after the stars, so even the word "*" cannot loop forever. Filtering
        // "bad" in "bad bad" gives "*** ***" and returns 6.
        for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + stars.size())) {
            out.replace(at, word.size(), stars);
            count += static_cast<int32_t>(stars.size());
        }
    }
    return count;
}

} // namespace plat::online::detail
