#pragma once
// What the online flow offers besides its flows: leaderboard requests and reads through its
// ranking back end, the after-match upload job, the record of the players met in an online
// match, the server-side checks of the player and team names, and the own profile card's
// upload.
#include <cstdint>

#include "QXLib/Core/QX_UserID.h"

class GAMESTEAM_CRanking;

namespace NetworkFlow {

// The flow's leaderboard back end, made with the record.
GAMESTEAM_CRanking& GetRanking();

// One held leaderboard row as the ranking screen copies it.
struct RankingEntryRecord {
    QX_UserID user;
    int32_t position = 0; // 0-based: global rank - 1
    int32_t spare = 0;
    int64_t score = 0;
    int32_t zeros[4] = {};
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value1Again = 0; // board 71 only
    int32_t value2Again = 0;
    char16_t name[32] = {};
};
// 0 found, 1 not held (position and the last two zero words cleared, the rest kept).
int32_t ReadRankingEntry(int32_t position, RankingEntryRecord& out);
// The user's own 0-based position on the board last downloaded (-1 when none is held).
int32_t GetOwnRankIndex();
// 2 after a failed download, 1 while no valid download is held, else 0.
int32_t GetRankingState();
// Asks for rows of board selector 0, 1 or 2 (boards 1, 3 and 2) around a position, or of
// the user's friends; the number of rows asked for (0 when nothing was asked).
int32_t RequestRanking(int32_t position, int32_t selector, int32_t unused, bool friends);
// The next request asks for the user's own entry.
void RequestRankingRefresh();

// The after-match upload job (kind 1 a room battle, 0 a quick match): 0 -> 1 -> 3 (the own
// card's upload) -> 4, one state a frame; 1 while it must go on or a save is pending.
void InitUploadJob(int32_t kind);
int32_t RankingUploadJob();
// The own card made from the save record, sealed and uploaded; the upload's start answer.
int32_t StartProfileUpload();
// The storage's answer about the last upload: -100 busy, 0 done, 100 failed.
int32_t PollProfileUpload();
// Request 11 served (uploaded, failed or offline): the acknowledgement and request-result
// words become 1.
void AcknowledgeProfileUpload();
// The players met in the match just ended, by the upload job's kind, and the own card's
// counts.
void RecordMatchPlayers();
// The local character's result byte as a match outcome (1, 2, 0; any other 3).
int32_t OutcomeOfResultByte(int32_t resultByte);

// The server's text check of team name n (0-4) of the save record, or of the player name
// (from the save record, or from the verify text source); their start answers (0 started).
int32_t VerifyTeamName(int32_t n);
int32_t VerifyPlayerName(bool fromSave);

// The room's host keeps the lobby in step with its room (once a frame in the room flow):
// the rules published again when the free places or the private members changed or the
// room's mode was asked to change; else a pending rule change taken into the session.
void SyncRoomRules();
// On the session host only: the room rules of RoomParameters written into the session
// header's two mode words and the server's lobby state (published on its next update), and
// the member list sent again.
void PublishRoomRules();
// On the session host only: the room's rule lock (the room scene locks the rules while its
// members choose) kept in the server's lobby state; in a room match (match kind 0 of the
// server's mode word) it is published too, as 1 or 0.
void SetRoomRuleLock(int32_t value);
// The room kind's code in bits 4-7 of the mode word: kind 1 -> 1, 2 -> 2, 4 -> 3, 3 -> 4,
// 5 -> 5, any other 0.
uint32_t RoomKindCode(int32_t roomKind);

} // namespace NetworkFlow
