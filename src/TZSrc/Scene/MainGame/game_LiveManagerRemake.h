#pragma once
// Live commentary (manager 12 of the match): the announcer's short spoken lines with a
// subtitle revealed letter by letter and an animated portrait.
//
// Lines come from "Live.json": an array of entry objects (an object whose values are
// entries reads the same), each with the keys "ID", "Ins", "Pri", "UID", "RPOnly", "Prop",
// "Conv_s0".."Conv_s3", "Ord_s0".."Ord_s3", "Ord_nm", "Ord_l", "Ord_c", "Ord_r", "Face",
// "TagData" and "sp". "Ins" and "RPOnly" are set by the string "o"; "Face" and "sp" are
// names; the rest are numbers. Several entries may share an ID (the variants of a cue);
// an entry whose ID is a word kind (10-13, 20-22, 30-33, 40, 50, 60, 61) is a spoken word
// standing for its TagData. A line plays its parts by order number as the voices
// "Live_%03d" (UID or a word's UID, with "_l", "_c", "_r" for the pieces around the
// words) and shows the text "LIVE_%03d" of its UID with its words inserted.
//
// The document is checked whole at the boundary (LoadLines): a parse error, a missing key
// or a wrong type is one fatal report naming "Live.json" with the library's text, and no
// entry of that document is kept.
#include <cstddef>
#include <cstdint>
#include <map>

#include "TZSrc/Common/gameManager.h"

// One entry of "Live.json".
struct LiveLineRecord {
    static constexpr int32_t kSlots = 4;
    int32_t ID = 0;
    int32_t Ins = 0;
    int32_t Pri = 0;
    int32_t UID = 0;
    int32_t RPOnly = 0;
    int32_t Prop = 0;
    int32_t Conv[kSlots] = {};
    uint8_t Ord[kSlots] = {};
    uint8_t Ord_nm = 0;
    uint8_t Ord_l = 0;
    uint8_t Ord_c = 0;
    uint8_t Ord_r = 0;
    int32_t Face = 0;
    int32_t TagData = 0;
    int32_t sp = 0;
};

// A queued or playing line: its record and what the request resolved.
struct LiveLineSlot {
    LiveLineRecord line;
    int32_t value[LiveLineRecord::kSlots] = {-1, -1, -1, -1};
    int32_t word[LiveLineRecord::kSlots] = {};
    int32_t silent[LiveLineRecord::kSlots] = {};
    int32_t position = 0;
    int32_t player = -1;
    int32_t age = 0;
    int32_t linger = 30;
    int32_t stream = 1;

    bool IsFree() const { return line.ID == 0; }
    void Clear() { *this = LiveLineSlot(); }
};

class game_LiveManagerRemake : public gameManager {
public:
    static constexpr int32_t kQueueSlots = 8;
    static constexpr int32_t kQueueFrames = 120;
    // Word kinds.
    static constexpr int32_t kWordPlayerFirst = 10, kWordPlayerLast = 13;
    static constexpr int32_t kWordCharacterFirst = 20, kWordCharacterLast = 22;
    static constexpr int32_t kWordFillerFirst = 30, kWordFillerLast = 33;
    static constexpr int32_t kWordRound = 40;
    static constexpr int32_t kWordDishes = 50;
    static constexpr int32_t kWordFillerA = 60, kWordFillerB = 61;
    // Faces.
    enum Face : int32_t { kFaceNormal = 0, kFaceSurprise = 1, kFaceExcited = 2, kFaceVeryExcited = 3, kFaceSmile = 4, kFaceNone = 5 };
    // Special selections of the word slots.
    enum Special : int32_t {
        kSpS1Eater = 0,
        kSpS2Eater = 1,
        kSpS2S3Second = 2,
        kSpPreRoundFirst = 3,
        kSpPreRoundLast = 4,
        kSpNone = 5,
    };

    game_LiveManagerRemake();
    ~game_LiveManagerRemake() override;
    int Init() override;
    int Update() override;
    int Release() override;

    // Reads "Live.json" (`size` bytes) and adds its entries; false (after the fatal report)
    // when the document is refused.
    bool LoadLines(const char* text, size_t size);
    // The loader's hand-over: the document's text, null when the match has none.
    virtual void SetLiveData(const char* text, size_t size);
    // Queues a line of the cue for the player (-1 none).
    virtual void RequestCue(int32_t cue, int32_t player, int32_t lingerFrames, int32_t stream);
    // The match's enable word (requests are ignored and the queue emptied while it is 0).
    virtual void SetMode(int32_t value) { enabled = value; }
    // A line plays.
    virtual bool IsBusy() const { return current.line.ID != 0; }
    // Ends the current line at once.
    virtual void Stop();
    bool IsTextDone() const { return !IsBusy() || textShown >= textLength; }
    void ShowWholeText();

    // ---- What the HUD and the tests read ----
    const LiveLineSlot& GetCurrent() const { return current; }
    const LiveLineSlot& GetQueued(int32_t i) const { return queue[i >= 0 && i < kQueueSlots ? i : 0]; }
    int32_t GetTextLength() const { return textLength; }
    int32_t GetTextShown() const { return textShown; }
    int32_t GetTextDivisor() const { return textDivisor; }
    int32_t GetVoiceLength() const { return voiceLength; }
    int32_t GetVoiceFrames() const { return voiceFrames; }
    int32_t GetEnabled() const { return enabled; }
    int32_t GetIntroUID(int32_t player) const { return introUID[player & 3]; }
    int32_t IsSameCharacter(int32_t player) const { return sameCharacter[player & 3]; }
    const char* GetPortraitName() const { return portraitName; }
    const char* GetVoiceName() const { return voiceName; }
    size_t GetLineCount() const { return lines.size(); }
    // The UID of the word entry of that kind standing for `value` (0 when none; see
    // FindWord).
    int32_t FindWord(int32_t kind, int32_t value) const;

protected:
    // The sound and text the manager uses; tests replace them. PlayVoice answers the
    // started cue's length in frames, or -1 when it could not be started.
    virtual int32_t PlayVoice(const char* name);
    virtual void StopVoice();
    // The laid-out length (letters) of the subtitle text `uid` with the words inserted
    // (a null word id: nothing given for that slot).
    virtual int32_t MeasureSubtitle(int32_t uid, const int32_t words[LiveLineRecord::kSlots],
                                    const bool given[LiveLineRecord::kSlots]) const;

private:
    void Reset();
    void ComputeSameCharacter();
    bool ChooseVariant(int32_t cue, LiveLineSlot& slot) const;
    bool IsExcludedBySettings() const;
    void ResolveWord(int32_t kind, int32_t player, int32_t k, int32_t sp, LiveLineSlot& slot) const;
    void StartLine(const LiveLineSlot& slot);
    bool PlayNextPart();
    int32_t MeasureLine() const;
    void ClearQueue();
    void UpdatePortrait();

    int32_t frameCount = 0;
    int32_t enabled = 0;
    int32_t unusedWord = 2;
    LiveLineSlot current;
    LiveLineSlot queue[kQueueSlots];
    int32_t sameCharacter[4] = {};
    int32_t textLength = -1;
    int32_t textShown = -1;
    int32_t textTicks = 0;
    int32_t textDivisor = 6;
    int32_t voiceLength = -1;
    int32_t voiceFrames = -1;
    // Equal keys keep their read order (multimap insertion goes after its equals).
    std::multimap<int32_t, LiveLineRecord> lines;
    char portraitName[32] = {};
    int32_t introUID[4] = {};
    int32_t lastID = 0;
    int32_t lastUID = 0;
    char voiceName[32] = {};
};
