#pragma once
// Internal to the platform layer: an online client simulated inside the process. The
// "local" back end is one of these with the machine's single user and its remote files
// on disk; the "test" back end connects several simulated users, all in memory, and lets
// tests act as any of them.
#include "platform/OnlineBackend.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace plat::online::detail {

// Remote files, per user.
class FileStore {
public:
    virtual ~FileStore() = default;
    // False when the file does not exist (or cannot be read).
    virtual bool Read(UserId user, const std::string& name, std::vector<uint8_t>& out) = 0;
    // False when the file could not be written; the previous contents then stay.
    virtual bool Write(UserId user, const std::string& name, const uint8_t* data, size_t size) = 0;
};

std::unique_ptr<FileStore> MakeMemoryFileStore();
// Every user's files in one folder (the local back end has one user).
std::unique_ptr<FileStore> MakeDiskFileStore(std::string folder);

struct SimulatedUser {
    UserId id = 0;
    std::string persona;
    std::string country;
    std::string language = "english";
    bool loggedOn = true;
};

class SimulatedBackend final : public Backend {
public:
    SimulatedBackend(const char* name, std::vector<SimulatedUser> users, std::unique_ptr<FileStore> files);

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

    bool FileExists(std::string_view name) override;
    int32_t GetFileSize(std::string_view name) override;
    CallHandle FileReadAsync(std::string_view name, uint32_t offset, uint32_t size) override;
    bool FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size) override;
    CallHandle FileWriteAsync(std::string_view name, const void* data, uint32_t size) override;
    CallHandle FileShare(std::string_view name) override;
    CallHandle UgcDownload(UgcHandle file, uint32_t priority) override;
    int32_t UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action) override;

    CallHandle FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType) override;
    CallHandle DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users,
                                                  int32_t count) override;
    bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out, int32_t* details,
                                       int32_t maxDetails) override;
    CallHandle UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score, const int32_t* details,
                                      int32_t detailCount) override;
    CallHandle AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file) override;

private:
    struct Row {
        int32_t score = 0;
        std::vector<int32_t> details;
        UgcHandle ugc = kUgcNone;
    };
    struct Board {
        std::string name;
        int32_t sortMethod = kSortDescending;
        int32_t displayType = kDisplayNumeric;
        std::map<UserId, Row> rows;
    };
    struct Share {
        UserId owner = 0;
        std::vector<uint8_t> data; // the file as it was when shared
    };
    struct Downloaded {
        std::vector<LeaderboardEntry> entries;
        std::vector<std::vector<int32_t>> details;
    };
    // What one user's client keeps between calls.
    struct Transient {
        std::unordered_map<CallHandle, std::vector<uint8_t>> reads;
        std::unordered_map<EntriesHandle, Downloaded> downloads;
        std::unordered_map<UgcHandle, std::vector<uint8_t>> ugc;
        std::vector<UserId> playedWith;
        bool textInputShowing = false;
        uint32_t textInputCharMax = 0;
        std::string textInputExisting;
        std::optional<std::string> enteredText;
    };

    Transient& Me() { return transient_[active_]; }
    const Transient& Me() const { return transient_[active_]; }
    Board* FindBoard(LeaderboardHandle board);
    // 1-based rank of a user's row in its board's order.
    int32_t RankOf(const Board& board, UserId user) const;

    const char* name_;
    std::vector<SimulatedUser> users_;
    std::vector<Transient> transient_;
    std::unique_ptr<FileStore> files_;
    size_t active_ = 0;
    std::vector<Board> boards_; // handle = index + 1
    std::unordered_map<UgcHandle, Share> shares_;
    UgcHandle lastUgc_ = 0;
    std::optional<uint32_t> serverTime_;
    std::string betaName_;
    bool bigPicture_ = false;
    std::vector<std::string> filteredWords_;
};

} // namespace plat::online::detail
