/*
 * Speaks commentary lines over a match, with a subtitle and an animated portrait. One JSON table
 * holds both the variants of each cue and the words that fill them, grouped by ID. RequestCue
 * draws a variant, resolves its words and starts or queues it; Update advances the current line
 * frame by frame and, when none is being spoken, starts a queued one. A line is a chain of voice
 * files walked by current.position, while the subtitle count runs on its own timer. Reset empties
 * the table, so the lines have to be loaded after it.
 */
#include "TZSrc/Scene/MainGame/game_LiveManagerRemake.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "QXLib/Core/QX_CRandom.h"
#include "QXLib/Core/QX_Util.h"
#include "QXLib/System/QX_Report.h"
#include "TZSrc/Character/gameCharacter.h"
#include "TZSrc/Character/gameCharacterManager.h"
#include "TZSrc/GameState/GameState.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/cons_LocalizeText.h"
#include "TZSrc/Scene/Consumer/cons_TextDrawParam.h"
#include "TZSrc/Scene/MainGame/Didaz/game_DidazInherentManager.h"
#include "TZSrc/Scene/MainGame/MainGameSequenceManager.h"
#include "TZSrc/Scene/MainGame/MatchCharacter.h"
#include "TZSrc/Scene/MainGame/game_MainGameCommon.h"
#include "TZSrc/Sound/SoundFrontEnd.h"
#include "TZSrc/Sound/SoundSweeps.h"

namespace {

constexpr int32_t kSlots = LiveLineRecord::kSlots;
// These two cues are introductions: StartLine records the UID a player got, and ChooseVariant
// keeps it from being drawn again for another player until Reset.
constexpr int32_t kIntroCue = 110;
constexpr int32_t kEaterIntroCue = 4100;
// A voice that could not be started still holds its part this long.
constexpr int32_t kUnplayedVoiceFrames = 10;
// What the subtitle shows for a word that is not given (the text layer's empty insert);
// a silenced word is not part of the line's length.
constexpr int32_t kEmptyInsertLetters = 11;
constexpr const char* kRestPortrait = "Live0_Woman.hip";

game_MainGameCommon* Hub() { return game_MainGameCommon::GetInstance(); }

bool IsPlayer(int32_t player) { return player >= 0 && player < GameState::kPlayerCount; }

int32_t CharacterIdOf(int32_t player) { return GetGameState()->GetPlayerCharaId(player); }

// Players without a second character both give -1, so ComputeSameCharacter counts them as the same
// pair if their first characters match.
int32_t PartnerCharacterIdOf(int32_t player)
{
    const GameCharaEntry* entry = GetGameState()->GetPlayerSecondChara(player);
    return entry != nullptr ? entry->chara : -1;
}

// The first player whose result rank is 1 (-1 when none).
int32_t SecondPlacePlayer()
{
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        const gameCharacter* c = CharacterOf(i);
        if (c != nullptr && c->GetRank() == 1)
            return i;
    }
    return -1;
}

int32_t PresentPlayerCount()
{
    int32_t n = 0;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i)
        n += GetGameState()->IsMatchPlayerPresent(i) ? 1 : 0;
    return n;
}

// The player placed `place` in the round before the current one (Redorore only; 0 when
// none, as the placing query answers).
int32_t PreviousRoundPlayer(int32_t place)
{
    const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
    if (sequence == nullptr || GetGameType() != kGameTypeRedorore)
        return 0;
    return sequence->GetRedororePlacedPlayer(sequence->GetRoundNo() - 1, place);
}

// The index in the table is the face value itself, so the order has to match the kFace constants
// and the arithmetic in UpdatePortrait. An unlisted name becomes the normal face instead of
// refusing the document.
int32_t FaceOf(const std::string& name)
{
    static const char* const kNames[] = {"Normal", "Surprise", "Excited", "VeryExcited", "Smile", "None"};
    for (int32_t i = 0; i < 6; ++i) {
        if (name == kNames[i])
            return i;
    }
    return game_LiveManagerRemake::kFaceNormal;
}

// As with FaceOf, the table order has to match the kSp constants that ResolveWord tests. An
// unlisted name falls back to kSpS1Eater.
int32_t SpecialOf(const std::string& name)
{
    static const char* const kNames[] = {"s1_Eater", "s2_Eater", "s2s3_2nd", "s0s1_PreRound1st", "s0s1_PreRound4th", ""};
    for (int32_t i = 0; i < 6; ++i) {
        if (name == kNames[i])
            return i;
    }
    return game_LiveManagerRemake::kSpS1Eater;
}

// A missing key or a value of the wrong type throws out of here; LoadLines catches it and refuses
// the whole document, not just this entry.
LiveLineRecord ReadEntry(const nlohmann::json& entry)
{
    // A fraction outside the 32-bit range has no defined conversion: saturated at the 64-bit
    // range, its low bits kept as an integer's are.
    const auto number = [&entry](const char* key) {
        const nlohmann::json& value = entry.at(key);
        // The fraction is dropped and the low 32 bits are kept: 4294967298.5 becomes 4294967298,
        // which is 2^32 + 2, and so reads as 2.
        if (value.is_number_float())
            return static_cast<int32_t>(static_cast<uint32_t>(TruncateSaturating(value.get<double>())));
        return value.get<int32_t>();
    };
    // Order values keep their low byte only: 258 is stored as 2 and -1 as 255.
    const auto order = [&number](const char* key) { return static_cast<uint8_t>(number(key) & 0xff); };
    const auto flag = [&entry](const char* key) { return entry.at(key).get<std::string>() == "o" ? 1 : 0; };
    LiveLineRecord r;
    r.ID = number("ID");
    r.Ins = flag("Ins");
    r.Pri = number("Pri");
    r.UID = number("UID");
    r.RPOnly = flag("RPOnly");
    r.Prop = number("Prop");
    static const char* const kConv[kSlots] = {"Conv_s0", "Conv_s1", "Conv_s2", "Conv_s3"};
    static const char* const kOrd[kSlots] = {"Ord_s0", "Ord_s1", "Ord_s2", "Ord_s3"};
    for (int32_t k = 0; k < kSlots; ++k) {
        r.Conv[k] = number(kConv[k]);
        r.Ord[k] = order(kOrd[k]);
    }
    r.Ord_nm = order("Ord_nm");
    r.Ord_l = order("Ord_l");
    r.Ord_c = order("Ord_c");
    r.Ord_r = order("Ord_r");
    r.Face = FaceOf(entry.at("Face").get<std::string>());
    r.TagData = number("TagData");
    r.sp = SpecialOf(entry.at("sp").get<std::string>());
    return r;
}

// A kind of zero or less marks a slot without a word; such slots are neither resolved nor counted
// in the subtitle.
bool IsWordKindSet(int32_t kind) { return kind > 0; }

} // namespace

game_LiveManagerRemake::game_LiveManagerRemake() { Reset(); }

game_LiveManagerRemake::~game_LiveManagerRemake() { lines.clear(); }

// Also run by the constructor, so the game state and the save data manager must exist before this
// object does. It forgets the current line without stopping its sound; Stop is what silences the
// voice.
void game_LiveManagerRemake::Reset()
{
    frameCount = 0;
    enabled = 1;
    unusedWord = 2;
    current.Clear();
    ClearQueue();
    textLength = -1;
    textShown = -1;
    textTicks = 0;
    voiceLength = -1;
    voiceFrames = -1;
    lines.clear();
    std::snprintf(portraitName, sizeof portraitName, "%s", kRestPortrait);
    // 0 stands for no introduction yet, so an introduction variant with UID 0 is refused while a
    // slot still holds it.
    std::fill(std::begin(introUID), std::end(introUID), 0);
    lastID = 0;
    lastUID = 0;
    voiceName[0] = '\0';
    ComputeSameCharacter();
    const int32_t language = CSaveDataManager::GetInstance()->GetLanguage();
    // Number of updates per subtitle letter: with 6, a new letter appears every sixth frame; with
    // 2, every second one.
    textDivisor = (language == 1 || (language >= 5 && language <= 8)) ? 2 : 6;
}

int game_LiveManagerRemake::Init()
{
    Reset();
    return 1;
}

int game_LiveManagerRemake::Release()
{
    lines.clear();
    return 1;
}

// Flags each present player whose character another present player also uses; in Didaz the second
// character must match too. ResolveWord reads the flags to decide whether a player word is spoken.
// They are computed only in Reset, so a later change of players or characters needs another Reset.
void game_LiveManagerRemake::ComputeSameCharacter()
{
    GameState* state = GetGameState();
    const bool eaters = GetGameType() == kGameTypeDidaz;
    for (int32_t i = 0; i < GameState::kPlayerCount; ++i) {
        sameCharacter[i] = 0;
        if (!state->IsMatchPlayerPresent(i))
            continue;
        for (int32_t j = 0; j < GameState::kPlayerCount; ++j) {
            if (j == i || !state->IsMatchPlayerPresent(j))
                continue;
            if (CharacterIdOf(i) == CharacterIdOf(j) && (!eaters || PartnerCharacterIdOf(i) == PartnerCharacterIdOf(j)))
                sameCharacter[i] = 1;
        }
    }
}

// A null text counts as success and adds nothing. Entries are added to those already in the table,
// so loading twice without Reset doubles them. Iterating an object document visits its values, and
// its keys are ignored.
bool game_LiveManagerRemake::LoadLines(const char* text, size_t size)
{
    if (text == nullptr)
        return true;
    // Checked whole before anything is kept: a refused document leaves the table as it was.
    std::vector<LiveLineRecord> read;
    try {
        const nlohmann::json document = nlohmann::json::parse(text, text + size);
        if (!document.is_array() && !document.is_object())
            throw std::invalid_argument("the document is neither an array nor an object of entries");
        for (const nlohmann::json& entry : document) {
            if (!entry.is_object())
                throw std::invalid_argument("an entry is not an object");
            read.push_back(ReadEntry(entry));
        }
    } catch (const std::exception& e) {
        ReportFatalError("Live.json cannot be read: %s", e.what());
        return false;
    }
    for (const LiveLineRecord& r : read)
        lines.emplace(r.ID, r);
    return true;
}

void game_LiveManagerRemake::SetLiveData(const char* text, size_t size) { LoadLines(text, size); }

void game_LiveManagerRemake::ClearQueue()
{
    for (LiveLineSlot& slot : queue)
        slot.Clear();
}

// Tells whether the match rules rule out variants marked RPOnly. Which rule is read, and which
// values count, depends on the game type; a type not listed here excludes nothing.
bool game_LiveManagerRemake::IsExcludedBySettings() const
{
    const GameState* state = GetGameState();
    switch (GetGameType()) {
    case kGameTypeRun:
    case kGameTypeDidaz:
        return state->GetMatchRule(0) == 1;
    case kGameTypeRedorore:
        return state->GetMatchRule(1) == 1;
    case kGameTypeBasket: {
        const int32_t word = state->GetMatchRule(1);
        return word == 1 || word == 3 || word == 5;
    }
    default:
        return false;
    }
}

// Weighted draw among the eligible variants of a cue, in two passes that must use the same filter
// or the sum would not fit the walk. With Prop 30, 50 and 20 the draw is from 1 to 100: a 60
// passes 30, is reached at 80 and takes the second. False means that nothing can be said, and
// slot.line is left alone.
bool game_LiveManagerRemake::ChooseVariant(int32_t cue, LiveLineSlot& slot) const
{
    const bool settingsExclude = IsExcludedBySettings();
    const bool introduction = cue == kIntroCue || cue == kEaterIntroCue;
    const auto eligible = [&](const LiveLineRecord& r) {
        if (r.RPOnly != 0 && settingsExclude)
            return false;
        if (introduction && std::find(std::begin(introUID), std::end(introUID), r.UID) != std::end(introUID))
            return false;
        // The variant spoken last is not repeated at once. A cue whose only variant was the last
        // line therefore stays silent until some other line has been spoken.
        return !(r.ID == lastID && r.UID == lastUID);
    };
    const auto range = lines.equal_range(cue);
    int64_t sum = 0;
    for (auto it = range.first; it != range.second; ++it) {
        if (eligible(it->second))
            sum += std::max(it->second.Prop, 0);
    }
    if (sum <= 0)
        return false;
    // Drawing from 1, not 0, keeps a variant of weight 0 from being chosen, since a running sum of
    // 0 never reaches the draw.
    const int32_t r = GetRandRange(1, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)), slot.stream);
    int64_t running = 0;
    for (auto it = range.first; it != range.second; ++it) {
        if (!eligible(it->second))
            continue;
        running += std::max(it->second.Prop, 0);
        if (running >= r) {
            slot.line = it->second;
            return true;
        }
    }
    return false;
}

// Fills value[k], the number FindWord later matches against TagData, and for player words also
// silent[k]. The requesting player is the default; sp then replaces it for certain positions k,
// such as the second-placed player at 2 and 3. Where no branch applies, the slot keeps what it
// had.
void game_LiveManagerRemake::ResolveWord(int32_t kind, int32_t player, int32_t k, int32_t sp, LiveLineSlot& slot) const
{
    int32_t& v = slot.value[k];
    int32_t& silent = slot.silent[k];
    // A player word is spoken only if another present player has the same character. An invalid
    // player, such as the -1 from SecondPlacePlayer, is silent.
    const auto silentFor = [this](int32_t p) { return IsPlayer(p) && sameCharacter[p] != 0 ? 0 : 1; };
    if (kind >= kWordPlayerFirst && kind <= kWordPlayerLast) {
        if (player != -1) {
            v = player;
            silent = silentFor(v);
        }
        if (sp == kSpNone)
            return;
        if (sp == kSpS2S3Second && (k == 2 || k == 3)) {
            v = SecondPlacePlayer();
            silent = silentFor(v);
        } else if ((sp == kSpS1Eater && k == 1) || (sp == kSpS2Eater && k == 2)) {
            if (player != -1)
                v = player;
        } else if ((sp == kSpPreRoundFirst || sp == kSpPreRoundLast) && (k == 0 || k == 1)) {
            // Places count from 0, so the last one is the number of present players less one:
            // place 2 with three players.
            v = PreviousRoundPlayer(sp == kSpPreRoundFirst ? 0 : PresentPlayerCount() - 1);
            silent = silentFor(v);
        }
    } else if (kind >= kWordCharacterFirst && kind <= kWordCharacterLast) {
        if (player != -1)
            v = CharacterIdOf(player);
        if (sp == kSpS2S3Second && (k == 2 || k == 3))
            v = CharacterIdOf(SecondPlacePlayer());
        else if ((sp == kSpS1Eater && k == 1) || (sp == kSpS2Eater && k == 2))
            v = player != -1 ? PartnerCharacterIdOf(player) : v;
        else if ((sp == kSpPreRoundFirst || sp == kSpPreRoundLast) && (k == 0 || k == 1))
            v = CharacterIdOf(PreviousRoundPlayer(sp == kSpPreRoundFirst ? 0 : PresentPlayerCount() - 1));
    } else if ((kind >= kWordFillerFirst && kind <= kWordFillerLast) || kind == kWordFillerA || kind == kWordFillerB) {
        v = 0;
    } else if (kind == kWordRound) {
        // The round query reads 255 in the last round; the round spoken is the real one.
        const MainGameSequenceManager* sequence = Hub()->GetSequenceManager();
        v = GetGameType() == kGameTypeRedorore && sequence != nullptr ? (sequence->GetRoundNo() & 0xff) + 1 : 1;
    } else if (kind == kWordDishes) {
        const game_DidazInherentManager* eating = Hub()->GetDidazManager();
        if (eating != nullptr && IsPlayer(player)) {
            const int32_t count = eating->GetEatenCount(player);
            // Only multiples of five are taken: 10 dishes set the value to 10, while 7 leave it
            // unchanged.
            if (count % 5 == 0)
                v = count;
        }
    }
}

// The request is dropped without notice when commentary is disabled, the same cue and player
// already wait, no slot is free, or no variant can be drawn. The free slot is required even for a
// line that would interrupt and never use it.
void game_LiveManagerRemake::RequestCue(int32_t cue, int32_t player, int32_t lingerFrames, int32_t stream)
{
    if (enabled == 0)
        return;
    LiveLineSlot* free = nullptr;
    for (LiveLineSlot& slot : queue) {
        if (!slot.IsFree() && slot.line.ID == cue && slot.player == player)
            return;
    }
    for (LiveLineSlot& slot : queue) {
        if (slot.IsFree()) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr)
        return;
    LiveLineSlot slot;
    slot.stream = stream;
    if (!ChooseVariant(cue, slot))
        return;
    // Words are resolved now, not when the line starts, so a queued line still speaks of the ranks
    // and counts at the time of the request.
    for (int32_t k = 0; k < kSlots; ++k) {
        if (IsWordKindSet(slot.line.Conv[k]))
            ResolveWord(slot.line.Conv[k], player, k, slot.line.sp, slot);
    }
    slot.player = player;
    slot.linger = lingerFrames;
    // An interrupting line needs a strictly higher priority than the one being spoken; on a tie it
    // is dropped, not queued. When it does start, the waiting lines are discarded.
    if (slot.line.Ins != 0) {
        if (IsBusy() && current.line.Pri >= slot.line.Pri)
            return;
        StartLine(slot);
        ClearQueue();
        return;
    }
    *free = slot;
}

// Returns the UID of the table entry for a word, which names both its voice file and its subtitle
// insert; 0 means none was found. The word kind serves as the ID to look under, and the entry is
// picked by TagData, except for fillers.
int32_t game_LiveManagerRemake::FindWord(int32_t kind, int32_t value) const
{
    if (kind <= 0)
        return 0;
    const auto range = lines.equal_range(kind);
    const bool filler = (kind >= kWordFillerFirst && kind <= kWordFillerLast) || kind == kWordFillerA || kind == kWordFillerB;
    if (filler) {
        const auto n = std::distance(range.first, range.second);
        if (n == 0)
            return 0;
        auto it = range.first;
        // Fillers rotate with the frame counter: with 4 entries, frame 125 gives index 1, the
        // second one.
        std::advance(it, frameCount % n);
        return it->second.UID;
    }
    const bool tagged = (kind >= kWordPlayerFirst && kind <= kWordPlayerLast) ||
                        (kind >= kWordCharacterFirst && kind <= kWordCharacterLast) || kind == kWordRound ||
                        kind == kWordDishes;
    if (!tagged)
        return 0;
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second.TagData == value)
            return it->second.UID;
    }
    return 0;
}

// Replaces whatever is being spoken. The slot must not be a reference to current, because Stop
// clears current before the copy is made.
void game_LiveManagerRemake::StartLine(const LiveLineSlot& slot)
{
    Stop();
    current = slot;
    for (int32_t k = 0; k < kSlots; ++k)
        current.word[k] = FindWord(current.line.Conv[k], current.value[k]);
    // Needs the word UIDs found just above, since the inserted words count towards the length.
    textLength = MeasureLine();
    textTicks = textDivisor;
    textShown = 1;
    // A line without a part to play is dropped here, before it is recorded as the last one, so the
    // same variant may be drawn again.
    if (!PlayNextPart()) {
        current.Clear();
        return;
    }
    if ((current.line.ID == kIntroCue || current.line.ID == kEaterIntroCue) && IsPlayer(current.player))
        introUID[current.player] = current.line.UID;
    lastID = current.line.ID;
    lastUID = current.line.UID;
}

// Moves to the next position and plays the part whose order byte equals it. With UID 42, word[0]
// 7, Ord_s0 1, Ord_l 2 and Ord_r 3, the chain is Live_007.wav, Live_042_l.wav, Live_042_r.wav; if
// word 0 is silenced, it begins with Live_042_l.wav. False means that no part has this position,
// yet the position stays advanced.
bool game_LiveManagerRemake::PlayNextPart()
{
    const LiveLineRecord& r = current.line;
    // Each silenced word moves on to the next position at once; the chain has at most one
    // part per order byte.
    for (int32_t guard = 0; guard <= kSlots + 4; ++guard) {
        const int32_t n = ++current.position;
        // Formatted straight into a name as wide as voiceName: the longest part name (a
        // ten-digit negative number with "_l.wav") has 22 characters, and anything longer
        // would be cut to the 31 the voice name holds.
        char name[sizeof voiceName] = {};
        bool skip = false;
        // Word slots are tested before the line's own parts, so a slot wins if both carry the same
        // order number.
        for (int32_t k = 0; k < kSlots && name[0] == '\0' && !skip; ++k) {
            if (r.Ord[k] != n)
                continue;
            if (current.silent[k] != 0)
                skip = true;
            else
                std::snprintf(name, sizeof name, "Live_%03d.wav", current.word[k]);
        }
        if (skip)
            continue;
        if (name[0] == '\0') {
            if (r.Ord_nm == n)
                std::snprintf(name, sizeof name, "Live_%03d.wav", r.UID);
            else if (r.Ord_l == n)
                std::snprintf(name, sizeof name, "Live_%03d_l.wav", r.UID);
            else if (r.Ord_c == n)
                std::snprintf(name, sizeof name, "Live_%03d_c.wav", r.UID);
            else if (r.Ord_r == n)
                std::snprintf(name, sizeof name, "Live_%03d_r.wav", r.UID);
        }
        if (name[0] == '\0')
            return false;
        std::memcpy(voiceName, name, sizeof voiceName);
        const int32_t length = PlayVoice(voiceName);
        voiceLength = length >= 0 ? length : kUnplayedVoiceFrames;
        voiceFrames = 0;
        return true;
    }
    return false;
}

// Length of the subtitle in letters, which caps textShown. Each silenced word takes off the
// letters of its empty insert: a measured 40 with one silenced word gives 29. The result is kept
// from going below 0.
int32_t game_LiveManagerRemake::MeasureLine() const
{
    bool given[kSlots] = {};
    int32_t silenced = 0;
    for (int32_t k = 0; k < kSlots; ++k) {
        if (!IsWordKindSet(current.line.Conv[k]))
            continue;
        if (current.silent[k] != 0)
            ++silenced;
        else
            given[k] = true;
    }
    return std::max(MeasureSubtitle(current.line.UID, current.word, given) - kEmptyInsertLetters * silenced, 0);
}

int32_t game_LiveManagerRemake::MeasureSubtitle(int32_t uid, const int32_t words[LiveLineRecord::kSlots],
                                                const bool given[LiveLineRecord::kSlots]) const
{
    char ids[kSlots + 1][16] = {};
    std::snprintf(ids[kSlots], sizeof ids[kSlots], "LIVE_%03d", uid);
    // The subtitle's draw parameters are the request's defaults (100, 100, 0.5, 286, 36).
    TextDrawParam request;
    request.textId = ids[kSlots];
    for (int32_t k = 0; k < kSlots; ++k) {
        if (!given[k])
            continue;
        std::snprintf(ids[k], sizeof ids[k], "LIVE_%03d", words[k]);
        request.insertIds[k] = ids[k];
    }
    cons_LocalizeText::MeasureText(&request);
    return request.tokenCount;
}

// Returns the voice's length, or -1 if it did not start; PlayNextPart then uses a fixed time, so
// the line still moves on.
int32_t game_LiveManagerRemake::PlayVoice(const char* name)
{
    int32_t bank = -1, cue = -1;
    if (PlaySlot1ByName(name, &bank, &cue, 0) == 0)
        return -1;
    return GetSoundCueLength(bank, cue);
}

void game_LiveManagerRemake::StopVoice() { StopSlot1(); }

// Leaves the queue alone, so a waiting line can start at the next Update.
void game_LiveManagerRemake::Stop()
{
    current.Clear();
    textLength = -1;
    textShown = -1;
    voiceLength = -1;
    voiceFrames = -1;
    voiceName[0] = '\0';
    StopVoice();
}

// The tick count has to move along with the shown count, because Update derives textShown from it
// and would otherwise shrink the text again on the next frame.
void game_LiveManagerRemake::ShowWholeText()
{
    if (!IsBusy())
        return;
    textShown = textLength;
    textTicks = textLength * textDivisor;
}

// The order matters: the current line advances first, then a new one may start, then the waiting
// lines age, and the portrait comes last so that it shows this frame's state.
int game_LiveManagerRemake::Update()
{
    ++frameCount;
    if (IsBusy()) {
        ++textTicks;
        textShown = std::min(textTicks / textDivisor, textLength);
        ++voiceFrames;
        // PlayNextPart resets the voice timer when it finds a part, so the last test is reached
        // only once the chain has run out. With a last voice of 90 frames and a linger of 30, the
        // text stays until frame 120.
        if (voiceFrames >= voiceLength && !PlayNextPart() && voiceFrames >= voiceLength + current.linger)
            Stop();
    }
    // A line that ended above leaves room for the next one in the same frame.
    if (!IsBusy() && enabled != 0) {
        int32_t best = -1, highest = INT32_MIN, count = 0;
        for (int32_t i = 0; i < kQueueSlots; ++i) {
            if (queue[i].IsFree() || queue[i].line.Pri < highest)
                continue;
            highest = queue[i].line.Pri;
            best = i;
            ++count;
        }
        if (best >= 0) {
            if (count > 1) {
                const int32_t n = GetRandRange(1, count, queue[best].stream);
                for (int32_t i = 0, seen = 0; i < kQueueSlots; ++i) {
                    if (!queue[i].IsFree() && queue[i].line.Pri == highest && ++seen == n) {
                        best = i;
                        break;
                    }
                }
            }
            const LiveLineSlot chosen = queue[best];
            StartLine(chosen);
            ClearQueue();
        }
    }
    // Disabling drops the waiting lines but lets the one being spoken run to its end.
    if (enabled == 0)
        ClearQueue();
    for (LiveLineSlot& slot : queue) {
        // Aging follows the choice above, so a line gets its last chance to start in the very
        // frame in which it expires.
        if (!slot.IsFree() && ++slot.age >= kQueueFrames)
            slot.Clear();
    }
    UpdatePortrait();
    return 1;
}

// The face moves only while a voice part is running; during the linger time the rest portrait is
// shown, though the text is still up.
void game_LiveManagerRemake::UpdatePortrait()
{
    if (!IsBusy() || voiceFrames >= voiceLength || current.line.Face == kFaceNone ||
        current.line.Face < kFaceNormal || current.line.Face > kFaceNone) {
        std::snprintf(portraitName, sizeof portraitName, "%s", kRestPortrait);
        return;
    }
    const int32_t face = current.line.Face;
    // The normal face cycles through pictures 0 to 3, six frames each. The others alternate
    // between two pictures from 2 + 2 * face on: face 2 at frame 20 gives 8 / 6 = 1, plus 6, so
    // picture 7.
    const int32_t index = face == kFaceNormal ? (frameCount % 24) / 6 : (frameCount % 12) / 6 + 2 + 2 * face;
    std::snprintf(portraitName, sizeof portraitName, "Live%d_Woman.hip", index);
}
