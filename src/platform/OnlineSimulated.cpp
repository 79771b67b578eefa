/*
 * Runs an online platform's file, text input, overlay and leaderboard calls inside the process,
 * with no network. Each asynchronous request does its work at once, takes a handle from
 * NewCallHandle and passes the outcome to PostResult under that handle. A returned handle of 0
 * means the arguments were refused and no result will follow. File bytes come from a FileStore,
 * held in memory or on disk, while boards and shared files sit in the backend for all its users.
 * Bytes and rows a caller fetches later wait in the state behind Me(), so the request must come
 * before the matching read.
 */
#include "platform/OnlineSimulated.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat::online::detail {

namespace {

// Larger remote files are refused (the game's blobs are a few kilobytes).
constexpr size_t kMaxRemoteFileSize = 100u << 20;
// More users than this in one request gets handle 0, not a shortened list.
constexpr int32_t kMaxUsersPerDownload = 100;
constexpr int32_t kMaxDetails = 64;
// Measured in bytes, so a name with multi-byte characters reaches the limit sooner.
constexpr size_t kMaxBoardName = 128;

// Files are keyed by user and name together, so two users can hold different contents under the
// same name. Nothing outlives the object.
class MemoryFileStore final : public FileStore {
public:
    bool Read(UserId user, const std::string& name, std::vector<uint8_t>& out) override
    {
        auto it = files_.find({user, name});
        if (it == files_.end())
            return false;
        out = it->second;
        return true;
    }
    bool Write(UserId user, const std::string& name, const uint8_t* data, size_t size) override
    {
        files_[{user, name}] = std::vector<uint8_t>(data, data + size);
        return true;
    }

private:
    std::map<std::pair<UserId, std::string>, std::vector<uint8_t>> files_;
};

// Loops because write may take only part of the data: if 4 of 10 bytes go out, the next pass
// starts 4 bytes on with 6 left. An interrupted call is retried and other errors end the loop with
// false, perhaps after some bytes were written.
bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Files are found by name alone; the user id plays no part in the path. The name is joined to the
// folder as it stands, so callers must check it first, as the backend does with
// IsValidRemoteFileName.
class DiskFileStore final : public FileStore {
public:
    explicit DiskFileStore(std::string folder) : folder_(std::move(folder)) {}

    bool Read(UserId, const std::string& name, std::vector<uint8_t>& out) override
    {
        const std::string path = folder_ + "/" + name;
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f)
            return false;
        // The checks use the open descriptor, so they describe the very file being read. S_ISREG
        // matters because fopen can succeed on a directory in read mode.
        struct stat st {};
        bool ok = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxRemoteFileSize;
        if (ok) {
            // The buffer is resized before the read, so after a short read it holds partial data;
            // out is meaningful only when true is returned.
            out.resize(size_t(st.st_size));
            ok = out.empty() || std::fread(out.data(), 1, out.size(), f) == out.size();
        }
        std::fclose(f);
        return ok;
    }

    // Written beside the file and renamed over it, so a failed write never leaves half a file.
    bool Write(UserId, const std::string& name, const uint8_t* data, size_t size) override
    {
        // A failure here is not reported separately: without the folder, the open below fails and
        // returns false.
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        const std::string path = folder_ + "/" + name;
        const std::string temp = path + ".tmp";
        // O_TRUNC discards whatever an earlier interrupted write left in the temporary file.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        // The data is flushed before the rename, so the final name is not switched to contents
        // that have not yet reached the disk.
        bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
        // close stands on the left of the && so that it runs even after a failed write; its own
        // error also counts as failure.
        ok = (::close(fd) == 0) && ok;
        if (ok)
            ok = std::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok)
            std::remove(temp.c_str());
        return ok;
    }

private:
    std::string folder_;
};

// Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. A two-byte
// letter therefore counts as one.
size_t Utf8Length(std::string_view text)
{
    size_t n = 0;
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
            // Stops at the start of the character after the last one kept, so that one's
            // continuation bytes are included. With "aéb" and a count of 2, the loop breaks at b
            // and returns 3 bytes.
            if (seen == count)
                break;
            ++seen;
        }
    }
    return text.substr(0, i);
}

} // namespace

std::unique_ptr<FileStore> MakeMemoryFileStore() { return std::make_unique<MemoryFileStore>(); }
std::unique_ptr<FileStore> MakeDiskFileStore(std::string folder)
{
    return std::make_unique<DiskFileStore>(std::move(folder));
}

// transient_ takes its size from the users_ member because the parameter has already been moved
// from. This needs users_ to be declared before transient_ in the class.
SimulatedBackend::SimulatedBackend(const char* name, std::vector<SimulatedUser> users,
                                   std::unique_ptr<FileStore> files)
    : name_(name), users_(std::move(users)), transient_(users_.size()), files_(std::move(files))
{
}

// An index past the end is ignored and the previous user stays active.
void SimulatedBackend::SetActiveUser(size_t index)
{
    if (index < users_.size())
        active_ = index;
}

// Id 0 never matches, even if a user in the list carries it.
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

// A value set in serverTime_ replaces the system clock, which gives repeatable times.
uint32_t SimulatedBackend::GetServerRealTime()
{
    if (serverTime_)
        return *serverTime_;
    return static_cast<uint32_t>(std::time(nullptr));
}

// Returns false and changes nothing outside big picture mode. Otherwise the request stays open
// until DismissTextInput ends it.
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

// Closes the open text request and posts the event; without an open request it does nothing.
// Submitted text is cut to textInputCharMax characters, but submittedLength is in bytes: a limit
// of 2 turns "aéb" into "aé" with length 3. Cancelling clears the stored text, so
// GetEnteredGamepadText then returns false.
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

// Replaces each match with one star per character and returns the number of stars written. The
// match is by exact bytes, so case matters. Filtering "bad" in "bad, bad" gives "***, ***" and
// returns 6. Later words search text already starred by earlier ones.
int32_t SimulatedBackend::FilterText(int32_t, UserId, std::string_view input, std::string& out)
{
    out.assign(input);
    int32_t count = 0;
    for (const std::string& word : filteredWords_) {
        // An empty word would be found at every position and the search would not advance.
        if (word.empty())
            continue;
        const std::string stars(Utf8Length(word), '*');
        // Resumes after the stars, not after the old word length, because a multi-byte word
        // shrinks when replaced. Skipping them also keeps a filtered word made of stars from
        // matching its own replacement for ever.
        for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + stars.size())) {
            out.replace(at, word.size(), stars);
            count += static_cast<int32_t>(stars.size());
        }
    }
    return count;
}

// Existence means a full read succeeds, so a disk file that is over the size limit or unreadable
// counts as absent.
bool SimulatedBackend::FileExists(std::string_view name)
{
    std::vector<uint8_t> data;
    return IsValidRemoteFileName(name) && files_->Read(GetUserId(), std::string(name), data);
}

// Gives -1 for a bad name or failed read, which keeps an empty file's 0 distinct.
int32_t SimulatedBackend::GetFileSize(std::string_view name)
{
    std::vector<uint8_t> data;
    if (!IsValidRemoteFileName(name) || !files_->Read(GetUserId(), std::string(name), data))
        return -1;
    return static_cast<int32_t>(data.size());
}

// Copies the requested range now and keeps it under the call handle until FileReadAsyncComplete
// collects it, so a later write does not change it. A failed read stores nothing, and collecting
// it returns false.
CallHandle SimulatedBackend::FileReadAsync(std::string_view name, uint32_t offset, uint32_t size)
{
    if (!IsValidRemoteFileName(name))
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileRead result;
    result.call = call;
    result.offset = offset;
    result.size = size;
    std::vector<uint8_t> data;
    if (!files_->Read(GetUserId(), std::string(name), data)) {
        result.result = kResultFileNotFound;
    } else if (uint64_t(offset) + size > data.size()) {
        result.result = kResultInvalidParam;
    } else {
        Me().reads[call] = std::vector<uint8_t>(data.begin() + offset, data.begin() + offset + size);
        result.result = kResultOk;
    }
    PostResult(call, result);
    return call;
}

// The size must equal the one requested. A mismatch or null buffer leaves the bytes in place for
// another try, while success removes them, so each read can be collected once.
bool SimulatedBackend::FileReadAsyncComplete(CallHandle read, void* buffer, uint32_t size)
{
    auto& reads = Me().reads;
    auto it = reads.find(read);
    if (it == reads.end() || buffer == nullptr || it->second.size() != size)
        return false;
    if (size > 0)
        std::memcpy(buffer, it->second.data(), size);
    reads.erase(it);
    return true;
}

// The size cap is the one the disk store applies when reading, so a file accepted here is not too
// large to read back.
CallHandle SimulatedBackend::FileWriteAsync(std::string_view name, const void* data, uint32_t size)
{
    if (!IsValidRemoteFileName(name) || (data == nullptr && size > 0) || size > kMaxRemoteFileSize)
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileWritten result;
    result.result = files_->Write(GetUserId(), std::string(name), static_cast<const uint8_t*>(data), size)
                        ? kResultOk
                        : kResultFail;
    PostResult(call, result);
    return call;
}

CallHandle SimulatedBackend::FileShare(std::string_view name)
{
    if (!IsValidRemoteFileName(name))
        return 0;
    const CallHandle call = NewCallHandle();
    RemoteFileShared result;
    std::vector<uint8_t> data;
    if (files_->Read(GetUserId(), std::string(name), data)) {
        const UgcHandle handle = ++lastUgc_;
        // The share owns its own copy of the bytes, so later writes to the file leave it
        // unchanged. Sharing the same name again creates a new handle.
        shares_[handle] = Share{GetUserId(), std::move(data)};
        result.result = kResultOk;
        result.file = handle;
    } else {
        result.result = kResultFileNotFound;
    }
    PostResult(call, result);
    return call;
}

// Copies the shared bytes into the state behind Me(), which is where UgcRead looks. Downloading
// again replaces that copy.
CallHandle SimulatedBackend::UgcDownload(UgcHandle file, uint32_t)
{
    const CallHandle call = NewCallHandle();
    UgcDownloaded result;
    result.file = file;
    auto it = shares_.find(file);
    if (it == shares_.end()) {
        result.result = kResultFileNotFound;
    } else {
        Me().ugc[file] = it->second.data;
        result.result = kResultOk;
        result.size = static_cast<int32_t>(it->second.data.size());
        result.owner = it->second.owner;
    }
    PostResult(call, result);
    return call;
}

// Returns the bytes copied, or 0 for a file not downloaded or an offset at or past the end.
// Depending on action, the downloaded copy is then dropped, and further reads need a new download.
int32_t SimulatedBackend::UgcRead(UgcHandle file, void* buffer, int32_t size, uint32_t offset, int32_t action)
{
    auto& ugc = Me().ugc;
    auto it = ugc.find(file);
    if (it == ugc.end())
        return 0;
    const std::vector<uint8_t>& data = it->second;
    int32_t copied = 0;
    if (buffer != nullptr && size > 0 && offset < data.size()) {
        copied = static_cast<int32_t>(std::min<size_t>(size_t(size), data.size() - offset));
        std::memcpy(buffer, data.data() + offset, size_t(copied));
    }
    // With 10 bytes, a read of 4 at offset 4 ends at 8 and is unfinished; a read of 4 at offset 8
    // copies 2, reaches 10 and is finished.
    const bool finished = uint64_t(offset) + uint64_t(copied) >= data.size();
    if (action == kUgcReadClose || (action == kUgcReadContinueUntilFinished && finished))
        ugc.erase(it);
    return copied;
}

// A handle is the board's index plus one, leaving 0 for no board. Removing or reordering boards
// would make handles already given out point elsewhere.
SimulatedBackend::Board* SimulatedBackend::FindBoard(LeaderboardHandle board)
{
    if (board == 0 || board > boards_.size())
        return nullptr;
    return &boards_[board - 1];
}

// The rank is one plus the number of rows ahead, and 0 means the user has no row. On a descending
// board with user 3 at 50 and users 5 and 9 at 40, user 5 ranks 2 and user 9 ranks 3.
int32_t SimulatedBackend::RankOf(const Board& board, UserId user) const
{
    auto self = board.rows.find(user);
    if (self == board.rows.end())
        return 0;
    int32_t rank = 1;
    for (const auto& [id, row] : board.rows) {
        const bool ahead = board.sortMethod == kSortAscending ? row.score < self->second.score
                                                              : row.score > self->second.score;
        // Equal scores keep the order of the user ids.
        if (ahead || (row.score == self->second.score && id < user))
            ++rank;
    }
    return rank;
}

// An existing board keeps its sort method and display type, whatever is passed. For a new one, any
// sort method other than ascending is stored as descending.
CallHandle SimulatedBackend::FindOrCreateLeaderboard(std::string_view name, int32_t sortMethod, int32_t displayType)
{
    if (name.empty() || name.size() > kMaxBoardName)
        return 0;
    const CallHandle call = NewCallHandle();
    LeaderboardFound result;
    for (size_t i = 0; i < boards_.size(); ++i)
        if (boards_[i].name == name)
            result.board = i + 1;
    if (result.board == 0) {
        Board board;
        board.name = std::string(name);
        board.sortMethod = sortMethod == kSortAscending ? kSortAscending : kSortDescending;
        board.displayType = displayType;
        boards_.push_back(std::move(board));
        result.board = boards_.size();
    }
    result.found = 1;
    PostResult(call, result);
    return call;
}

// Takes a snapshot of rows and ranks for GetDownloadedLeaderboardEntry. Entries follow the order
// of the users array and users without a row are left out, so entryCount can be below count and an
// index need not match the request.
CallHandle SimulatedBackend::DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, const UserId* users,
                                                                int32_t count)
{
    if (count < 0 || count > kMaxUsersPerDownload || (users == nullptr && count > 0))
        return 0;
    const CallHandle call = NewCallHandle();
    LeaderboardScoresDownloaded result;
    result.board = board;
    const Board* b = FindBoard(board);
    if (b == nullptr) {
        PostResult(call, result, true);
        return call;
    }
    Downloaded downloaded;
    for (int32_t i = 0; i < count; ++i) {
        auto it = b->rows.find(users[i]);
        if (it == b->rows.end())
            continue;
        LeaderboardEntry entry;
        entry.user = users[i];
        entry.globalRank = RankOf(*b, users[i]);
        entry.score = it->second.score;
        entry.detailCount = static_cast<int32_t>(it->second.details.size());
        entry.ugc = it->second.ugc;
        downloaded.entries.push_back(entry);
        // Pushed together with the entry, so one index serves both lists.
        downloaded.details.push_back(it->second.details);
    }
    result.entries = NewCallHandle();
    result.entryCount = static_cast<int32_t>(downloaded.entries.size());
    Me().downloads[result.entries] = std::move(downloaded);
    PostResult(call, result);
    return call;
}

// detailCount in the entry is the full stored number even when fewer are copied: with 5 details
// and maxDetails 3, the buffer gets 3 and detailCount says 5. The download is kept, so entries can
// be read repeatedly.
bool SimulatedBackend::GetDownloadedLeaderboardEntry(EntriesHandle entries, int32_t index, LeaderboardEntry& out,
                                                     int32_t* details, int32_t maxDetails)
{
    auto it = Me().downloads.find(entries);
    if (it == Me().downloads.end() || index < 0 || size_t(index) >= it->second.entries.size())
        return false;
    out = it->second.entries[size_t(index)];
    if (details != nullptr && maxDetails > 0) {
        const std::vector<int32_t>& d = it->second.details[size_t(index)];
        std::copy_n(d.begin(), std::min<size_t>(d.size(), size_t(maxDetails)), details);
    }
    return true;
}

CallHandle SimulatedBackend::UploadLeaderboardScore(LeaderboardHandle board, int32_t method, int32_t score,
                                                    const int32_t* details, int32_t detailCount)
{
    if (detailCount < 0 || detailCount > kMaxDetails || (details == nullptr && detailCount > 0))
        return 0;
    const CallHandle call = NewCallHandle();
    LeaderboardScoreUploaded result;
    result.board = board;
    result.score = score;
    Board* b = FindBoard(board);
    if (b == nullptr) {
        PostResult(call, result, true);
        return call;
    }
    const UserId me = GetUserId();
    auto it = b->rows.find(me);
    // Taken before the row changes; it is 0 on a user's first upload.
    result.globalRankPrevious = RankOf(*b, me);
    bool replace = it == b->rows.end() || method == kUploadForceUpdate;
    if (!replace) {
        // Only a strictly better score replaces the old one, so a tie keeps the old details too.
        // On a descending board holding 40, uploads of 30 or 40 change nothing, yet the call still
        // reports success.
        replace = b->sortMethod == kSortAscending ? score < it->second.score : score > it->second.score;
    }
    if (replace) {
        Row& row = b->rows[me]; // an attached file stays attached
        row.score = score;
        row.details.assign(details, details + detailCount);
        result.scoreChanged = 1;
    }
    result.globalRankNew = RankOf(*b, me);
    result.success = 1;
    PostResult(call, result);
    return call;
}

// Needs a score row for the user, so an upload must come first, and a file that the same user
// shared. Anything else on a known board gives kResultFail and leaves the row as it was.
CallHandle SimulatedBackend::AttachLeaderboardUgc(LeaderboardHandle board, UgcHandle file)
{
    const CallHandle call = NewCallHandle();
    LeaderboardUgcSet result;
    result.board = board;
    Board* b = FindBoard(board);
    if (b == nullptr) {
        PostResult(call, result, true);
        return call;
    }
    auto row = b->rows.find(GetUserId());
    auto share = shares_.find(file);
    if (row == b->rows.end() || share == shares_.end() || share->second.owner != GetUserId()) {
        result.result = kResultFail;
    } else {
        row->second.ugc = file;
        result.result = kResultOk;
    }
    PostResult(call, result);
    return call;
}

} // namespace plat::online::detail
