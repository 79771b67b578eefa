/*
 * Runs the end of a play as a state machine on each player's record type. Update looks at the type
 * once per frame: a continue offer counts down until EndContinue settles the totals and asks the
 * rankings, then the record moves to name entry or straight to finished. NameEntryStep writes
 * letters into the record, RegisterName passes them to the rankings and GameOver closes the play.
 * The entries array holds the timers, letter cursor and blink state beside the records;
 * EndContinue prepares an entry before NameEntryStep uses it.
 */
#include "TZSrc/Credit/GAME_CCreditTask.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "TZSrc/GameState/GameState.h"
#include "TZSrc/GameState/PlayRecordData.h"
#include "TZSrc/Input/GAME_KeyControler.h"
#include "zel/configuration/GAME_KeyDefaults.h"
#include "TZSrc/Sound/SoundFrontEnd.h"

namespace {

// Compared with "greater than", so the flag flips every 60th frame.
constexpr int32_t kBlinkFrames = 59;
constexpr int32_t kShownFrames = 150;
constexpr int32_t kHiddenFrames = 30;
constexpr int32_t kCoinCooldown = 30;
constexpr int32_t kFramesPerDigit = 120;
constexpr int32_t kLetterInputLimit = 1740;
constexpr int32_t kButtonLeft = 8;
constexpr int32_t kButtonRight = 2;
constexpr int32_t kRepeatDelay = 8;
constexpr int32_t kRepeatInterval = 4;

const char kSigns[] = "!?&$@+-%/=.()";

const char* const kBannedNames[] = {"AAA", "ASS", "IN",  "UTU", "ETA", "ERO", "ELO", "OSI",
                                    "KAN", "KYO", "JAP", "SEX", "POA", "KKK", "XXX"};

GamePlayer* Player(int32_t player) { return GetGameState()->GetPlayer(player); }

PlayDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return PlayDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool IsPlayTimeCounted(int32_t player)
{
    GameState* state = GetGameState();
    return state->matchMode == 1 && !state->AreTwoPlayersPlaying() && state->IsPlayerPlaying(player) &&
           Player(player)->setupWords[1] == 2;
}

} // namespace

// Each range subtracts its own first index: 26 gives "Z", 27 gives "0" and 49 the last of the 13
// signs. Index 58 gives code 24 and 59 gives 26, so code 25 is left out. An index outside the
// table gives a blank.
char GAME_CCreditTask::AlphabetCode(int32_t index)
{
    if (index <= 0 || index >= kAlphabetSize - 1)
        return ' ';
    if (index <= 26)
        return char('A' + index - 1);
    if (index <= 36)
        return char('0' + index - 27);
    if (index <= 49)
        return kSigns[index - 37];
    if (index <= 58)
        return char(16 + index - 50);
    return char(26 + index - 59);
}

bool GAME_CCreditTask::IsBannedName(const char name[3])
{
    char text[4] = {name[0], name[1], name[2], 0};
    // A name of fewer letters ends in blanks; compare without them.
    for (int i = 2; i >= 0 && text[i] == ' '; --i)
        text[i] = 0;
    // The match is exact after trimming: "IN" plus a blank is found, a blank followed by "IN" is
    // not.
    for (const char* banned : kBannedNames)
        if (std::strcmp(text, banned) == 0)
            return true;
    return false;
}

int32_t GAME_CCreditTask::Update()
{
    if (++blinkCounter > kBlinkFrames) {
        blinkCounter = 0;
        blinkFlag ^= 1;
    }
    ++showCounter;
    if (shown ? showCounter >= kShownFrames : showCounter >= kHiddenFrames) {
        shown ^= 1;
        showCounter = 0;
    }

    IsActive();

    // A coin reported during the cooldown triggers nothing here. Set to 30 in frame N, the counter
    // is back at 0 after frame N+30, so frame N+31 is the first that can react again.
    if (IsCoinInserted() && coinCooldown == 0) {
        coinCooldown = kCoinCooldown;
        OnCoin();
        PlaySound(4, 2, "401_credit.wav", nullptr, nullptr, 25);
        blinkCounter = 0;
        blinkFlag = 1;
        showCounter = 0;
        shown = 1;
    } else if (coinCooldown != 0) {
        --coinCooldown;
    }

    GameState* game = GetGameState();
    for (int32_t player = 0; player < GameState::kPlayerCount; ++player) {
        GamePlayer* record = Player(player);
        // The type is read once, so a change made by a step below takes effect in the next frame.
        switch (record->type) {
        case kTypeContinue: {
            if (IsContinuePressed(player))
                record->continueCountdown = kContinueFrames;
            if ((game->flags & 1) && !(game->flags & 0x10000)) {
                --record->continueCountdown;
                // Digits run from 10 down to 1, each 120 frames long. A press below 8 jumps to the
                // top of the next digit: 800 is digit 7, becomes 719 and reads as 6. At digit 1
                // the result is -1, which ends the offer at once.
                const int32_t digit = record->continueCountdown / kFramesPerDigit + 1;
                GAME_KeyControler* keys = game->GetPlayerKeyControler(player);
                if (digit < 8 && keys && keys->IsTriggerMask(kButtonMask))
                    record->continueCountdown = digit * kFramesPerDigit - 121;
                if (record->continueCountdown < 1)
                    EndContinue(player);
            }
            break;
        }
        case kTypeNameEntry:
            NameEntryStep(player);
            break;
        case kTypeFinished:
            if (game->sceneId == 5) {
                game->ResetPlayer(player);
                ClearPlayer(player);
                // With players 0 and 1 finished in the same frame, this fails after player 0's
                // reset because player 1 still has its finished type.
                if (Player(0)->type == 0 && Player(1)->type == 0)
                    OnPlayEnded();
            }
            break;
        default:
            break;
        }
    }
    return 0;
}

void GAME_CCreditTask::GetEntryScore(int32_t player, int32_t* type, int32_t* character, int64_t* score)
{
    *type = 2;
    *character = GetGameState()->GetPlayerCharaId(player);
    *score = Player(player)->countTotal;
}

void GAME_CCreditTask::EndContinue(int32_t player)
{
    GamePlayer* record = Player(player);
    if (!record->noCount && IsPlayTimeCounted(player)) {
        const int64_t total = record->playTimeTotal + record->playTime;
        // A sum above INT32_MAX or below zero is stored as INT32_MAX.
        record->playTimeTotal = (total > INT32_MAX || total < 0) ? INT32_MAX : total;
    }
    // Must come before GetEntryScore, which reads countTotal: 900 with 50 pending is ranked as
    // 950. Clearing the pending count keeps it from being added twice.
    record->countTotal += record->pendingCount;
    record->pendingCount = 0;
    GetPlayRecordData()->AddPlayDate(Today());

    int32_t type = 0, character = 0;
    int64_t score = 0;
    GetEntryScore(player, &type, &character, &score);
    if (!GetPlayRecordData()->WouldEnterRanking(type, character, score, 0)) {
        GameOver(player);
        return;
    }
    record->type = kTypeNameEntry;
    // Copies three blanks and the terminator, so a short name stays padded with blanks.
    std::memcpy(record->name, "   ", 4);
    Entry& e = entries[player];
    e.countdown = 0;
    e.registered = 0;
    e.letterPosition = 0;
    e.currentLetter = 1;
}

void GAME_CCreditTask::GameOver(int32_t player)
{
    GamePlayer* record = Player(player);
    // Keeps a play from being counted again once the record is finished.
    if (record->type == 0 || record->type == kTypeFinished)
        return;
    const int32_t mode = GetGameState()->matchMode;
    if (mode == 1 || mode == 3)
        GetPlayRecordData()->CountPlay();
    record->type = kTypeFinished;
    entries[player].countdown = kFinishedFrames;
}

void GAME_CCreditTask::NameEntryStep(int32_t player)
{
    Entry& e = entries[player];
    GamePlayer* record = Player(player);
    // c is the value before the decrement, while the blink tests use the one after it. For a
    // registered name, 180 gives 179 waiting calls (c from 180 to 2), and the next call, with c at
    // 1, ends the game.
    const int32_t c = e.countdown--;
    if (c >= 2) {
        if (e.registered) {
            if (e.countdown % 15 == 0)
                e.nameBlink ^= 1;
            return;
        }
        if (e.countdown % 6 == 0)
            e.nameBlink ^= 1;
        GAME_KeyControler* keys = GetGameState()->GetPlayerKeyControler(player);
        if (!keys)
            return;
        // Moving wraps between 0 and 63, and a move returns early, so a confirm in the same frame
        // is not taken.
        if (keys->IsRepeatMask(GAME_GetButtonMask(kButtonLeft), kRepeatDelay, kRepeatInterval)) {
            e.currentLetter = e.currentLetter == 0 ? kAlphabetSize - 1 : e.currentLetter - 1;
            return;
        }
        if (keys->IsRepeatMask(GAME_GetButtonMask(kButtonRight), kRepeatDelay, kRepeatInterval)) {
            e.currentLetter = e.currentLetter == kAlphabetSize - 1 ? 0 : e.currentLetter + 1;
            return;
        }
        // Confirms are ignored while c is above 1740. The position check keeps writes inside the
        // three letters, and the third letter registers the name at once.
        if (c <= kLetterInputLimit && keys->IsTriggerMask(kButtonMask) && e.letterPosition < 3) {
            record->name[e.letterPosition++] = AlphabetCode(e.currentLetter);
            if (e.letterPosition >= 3)
                RegisterName(player);
        }
        return;
    }
    if (e.registered) {
        GameOver(player);
        return;
    }
    if (e.letterPosition == 0)
        std::memcpy(record->name, kDefaultName, 3);
    RegisterName(player);
}

void GAME_CCreditTask::RegisterName(int32_t player)
{
    Entry& e = entries[player];
    GamePlayer* record = Player(player);
    if (IsBannedName(record->name))
        std::memcpy(record->name, kDefaultName, 3);
    // The default name is copied without its terminator, so the end is set here before the name is
    // handed on.
    record->name[3] = 0;
    int32_t type = 0, character = 0;
    int64_t score = 0;
    GetEntryScore(player, &type, &character, &score);
    e.registered = GetPlayRecordData()->EnterRanking(type, character, score, 0, 0, record->name) != 0 ? 1 : 0;
    e.countdown = kFinishedFrames;
}
