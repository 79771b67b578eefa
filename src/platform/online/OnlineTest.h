#pragma once
// The "test" online back end: several simulated users connected inside one process. The
// process acts as one of them at a time (user 0 after the start); tests switch users to
// play the other side of an exchange, and drive what a real client would do on its own
// (the overlay, the text input's dismissal, the server clock).
#include "platform/online/Online.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plat::online::test {

struct User {
    std::string persona;
    std::string country = "US";
    std::string language = "english";
    bool loggedOn = true;
};

// The users the next Start of the "test" back end connects. An empty list (the default)
// means four users "Player 1" to "Player 4".
void SetUsers(std::vector<User> users);
// The id user `index` gets: an individual account id, the same in every run.
UserId UserIdOf(size_t index);

// Controls of the running test back end; they do nothing while it does not run.
bool IsRunning();
size_t UserCount();
// From now on the process acts as this user (an index out of range is ignored).
void SetActiveUser(size_t index);
size_t ActiveUser();
// A fixed server time; nullopt follows the wall clock (the default).
void SetServerTime(std::optional<uint32_t> seconds);
// A beta branch name; "" is the default branch.
void SetBetaName(const std::string& name);
// The gamepad text input opens only in big-picture mode (off by default).
void SetBigPictureMode(bool on);
// Words the text filter replaces with one '*' per character.
void SetFilteredWords(std::vector<std::string> words);
// The active user's text input.
bool IsTextInputShowing();
uint32_t TextInputCharMax();
std::string TextInputExisting();
// Closes the active user's text input; a submitted text is cut to the input's character
// limit. The dismissal event is delivered by the next RunCallbacks.
void DismissTextInput(bool submitted, const std::string& text);
// Posts the overlay event with this active byte (1 shown, 0 hidden); delivered by the
// next RunCallbacks.
void ShowOverlay(uint8_t active);
// The users user `index` was marked as having played with, in order.
std::vector<UserId> PlayedWith(size_t index);

} // namespace plat::online::test
