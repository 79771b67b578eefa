#pragma once
// Internal to the platform layer: an online client simulated inside the process. The
// "local" back end is one of these with the machine's single user; the "test" back end
// connects several simulated users and lets tests act as any of them. Their remote files,
// shared files, leaderboards and stats are the storage half's (OnlineStorageBackend.h).
#include "platform/online/OnlineBackend.h"

#include <optional>
#include <vector>

namespace plat::online::detail {

struct SimulatedUser {
    UserId id = 0;
    std::string persona;
    std::string country;
    std::string language = "english";
    bool loggedOn = true;
};

class SimulatedBackend final : public Backend {
public:
    SimulatedBackend(const char* name, std::vector<SimulatedUser> users);

    // ---- controls (the test back end exposes these) ----
    size_t UserCount() const { return users_.size(); }
    SimulatedUser& User(size_t index) { return users_.at(index); }
    size_t ActiveUser() const { return active_; }
    void SetActiveUser(size_t index);
    void SetServerTime(std::optional<uint32_t> seconds) { serverTime_ = seconds; }
    void SetBetaName(std::string name) { betaName_ = std::move(name); }
    void SetBigPictureMode(bool on) { bigPicture_ = on; }
    void SetFilteredWords(std::vector<std::string> words) { filteredWords_ = std::move(words); }
    bool IsTextInputShowing() const { return Me().textInputShowing; }
    uint32_t TextInputCharMax() const { return Me().textInputCharMax; }
    std::string TextInputExisting() const { return Me().textInputExisting; }
    // Closes the active user's text input (submitted or cancelled); the text is cut to the
    // character limit the input was opened with. Nothing when no input is showing.
    void DismissTextInput(bool submitted, std::string_view text);
    void ShowOverlay(uint8_t active);
    const std::vector<UserId>& PlayedWith(size_t index) const { return transient_.at(index).playedWith; }

    // ---- Backend ----
    const char* Name() const override { return name_; }
    bool IsLoggedOn() override { return users_[active_].loggedOn; }
    UserId GetUserId() override { return users_[active_].id; }
    std::string GetPersonaName() override { return users_[active_].persona; }
    std::string GetFriendPersonaName(UserId user) override;
    void SetPlayedWith(UserId user) override;
    std::string GetIpCountry() override { return users_[active_].country; }
    uint32_t GetServerRealTime() override;
    std::string GetCurrentGameLanguage() override { return users_[active_].language; }
    std::string GetCurrentBetaName() override { return betaName_; }

    bool IsInBigPictureMode() override { return bigPicture_; }
    bool ShowGamepadTextInput(int32_t inputMode, int32_t lineMode, std::string_view description, uint32_t charMax,
                              std::string_view existingText) override;
    bool GetEnteredGamepadText(std::string& text) override;
    int32_t FilterText(int32_t context, UserId source, std::string_view input, std::string& out) override;

private:
    // What one user's client keeps between calls.
    struct Transient {
        std::vector<UserId> playedWith;
        bool textInputShowing = false;
        uint32_t textInputCharMax = 0;
        std::string textInputExisting;
        std::optional<std::string> enteredText;
    };

    Transient& Me() { return transient_[active_]; }
    const Transient& Me() const { return transient_[active_]; }

    const char* name_;
    std::vector<SimulatedUser> users_;
    std::vector<Transient> transient_;
    size_t active_ = 0;
    std::optional<uint32_t> serverTime_;
    std::string betaName_;
    bool bigPicture_ = false;
    std::vector<std::string> filteredWords_;
};

} // namespace plat::online::detail
