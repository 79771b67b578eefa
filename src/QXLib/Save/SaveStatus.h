#pragma once
// Status numbers of the save jobs (the save-data manager's result word after a job).
#include <cstdint>

namespace SaveStatus {
constexpr int32_t kDone = 0;
constexpr int32_t kReadFailed = 104;     // read: folder or file missing, or fewer bytes
constexpr int32_t kWriteFailed = 105;    // write: folder or file cannot be created or written
constexpr int32_t kNoSpace = 106;        // write: not enough free space for a new file
constexpr int32_t kMissing = 109;        // existence test: the file is not there
constexpr int32_t kExists = 110;         // existence test: the file is there
constexpr int32_t kDeleteFailed = 111;   // delete: the file cannot be deleted
// Statuses this system adds so that a refused or damaged file is reported as such and a
// request that cannot be served does not wait for ever.
constexpr int32_t kWrongSize = 120;      // read: the file's size (or the record's size
                                         // word) is not the expected one
constexpr int32_t kWrongMagic = 121;     // read: the save record lacks its magic "Save"
constexpr int32_t kBadVersion = 122;     // read: the record's major version differs
constexpr int32_t kBadCheckSum = 123;    // read: the checksum test fails
constexpr int32_t kNotServed = 124;      // the operation has no job (operations 5, 6, 8),
                                         // or what a replay job needs is not available
constexpr int32_t kNoReplaySlot = 125;   // replay save: every list entry is protected
constexpr int32_t kNoSuchEntry = 126;    // the request's number names no replay entry or
                                         // story file
} // namespace SaveStatus
