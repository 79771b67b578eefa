#pragma once
// The final result's live show: a fixed script of steps (an intro, the awards, the standings
// revealed from the bottom with drum rolls, spotlights, confetti and the winner jingle, then
// the standings table). Each step asks the commentator for one line, changes the stage and
// may set a wait; the path through the standings follows how the four sides are tied.
//
// The timeline knows nothing of the managers: it speaks to a `ResultShowStage`, which the
// result scene's player implements on its stage (and the tests with a recorder).
#include <cstdint>

#include "TZSrc/Result/ResultAwards.h"

// What the show does to the stage, the commentator and the sound.
class ResultShowStage {
public:
    virtual ~ResultShowStage() = default;

    // A commentary line: cue `cue` for no player, lingering `frames`.
    virtual void Cue(int32_t cue, int32_t frames) = 0;

    // Result characters (side 0..3, member 0..4).
    virtual void SetAllMotions(const char* motion) = 0;
    virtual void SetSideMotions(int32_t side, const char* motion) = 0;
    virtual void SetMemberMotion(int32_t side, int32_t member, const char* motion) = 0;
    virtual void SetAllColours(uint32_t colour) = 0;
    virtual void SetSideColour(int32_t side, uint32_t colour) = 0;
    virtual void SetMemberColour(int32_t side, int32_t member, uint32_t colour) = 0;

    // Back objects: stage set 0..2 (with the rainbow monitor on for 2), floor set 0 (A) or
    // 1 (B), the audience's motion, the celebration word of the effects.
    virtual void SelectStageSet(int32_t set) = 0;
    virtual void SelectFloorSet(int32_t set) = 0;
    virtual void SetAudience(const char* motion) = 0;
    virtual void SetCelebration(int32_t on) = 0;

    // Stage objects: every spotlight off; the side's placing spotlight (or the big one)
    // onto the side's place and on; the side's award spotlight onto the member and on; one
    // coloured light on or off as it is; all four on in the side colours, or off; the four
    // widened for the standings.
    virtual void HideSpotlights() = 0;
    virtual void PlaceSpotlight(int32_t side, bool big) = 0;
    virtual void PlaceAwardSpotlight(int32_t side, int32_t member) = 0;
    virtual void SetColouredLight(int32_t light, bool on) = 0;
    virtual void SetColouredLights(bool on) = 0;
    virtual void WidenColouredLights() = 0;
    // Confetti at the member's place, half a unit up.
    virtual void SpawnConfetti(int32_t side, int32_t member) = 0;

    // Sounds: an effect by number, the music's volume, the winner jingle.
    virtual void PlaySound(int32_t id) = 0;
    virtual void StopSound(int32_t id) = 0;
    virtual void FadeMusic(int32_t volume, int32_t frames) = 0;
    virtual void PlayJingle() = 0;

    // The big monitor's title and points.
    virtual void ShowTitle(const char* image) = 0;
    virtual void ShrinkTitle() = 0;
    virtual void HideTitle(bool fast) = 0;
    virtual void ShowPoints(int32_t score, bool big) = 0;
    virtual void HidePoints(bool fast) = 0;

    // Rows of the name board and the monitor together: cleared; a standings row (placing
    // image 0..3 for 1st..4th, the side, its score); an award row (the winner and the
    // award's points); shown; closed.
    virtual void ResetRows() = 0;
    virtual void AddStandingRow(int32_t image, int32_t side, int32_t score) = 0;
    virtual void AddAwardRow(int32_t side, int32_t member, int32_t points) = 0;
    virtual void ShowRows() = 0;
    virtual void CloseRows(bool fast) = 0;
};

class ResultShowTimeline {
public:
    static constexpr int32_t kPartOver = 8;
    static constexpr int32_t kDrumPeriod = 114;
    static constexpr uint32_t kColourNormal = 0xffe0e0e0u;
    static constexpr uint32_t kColourDimmed = 0xffa0a0a0u;
    static constexpr uint32_t kColourLit = 0xffffffffu;

    // The show at its first step with the stage reset.
    void Start(ResultShowStage& stage, const ResultAwards::Table awards, const ResultRanking& ranking);

    // One frame while the commentator is idle (nothing happens otherwise): the next step
    // once the wait is over, else the wait counts on. True once the show is over.
    bool Update(ResultShowStage& stage, bool commentatorIdle);
    // The current step, whatever the wait.
    void StepShow(ResultShowStage& stage);
    // The advance key with no line showing: the wait ends now.
    void EndWait() { waitCounter = waitTarget = 0; }
    // The drum loop's frame: while the drum rolls, its loop sound every 115 frames.
    void UpdateDrum(ResultShowStage& stage);
    // The show handed over to the report: the drum stops rolling.
    void StopDrum() { drum = 0; }

    // The default look: no celebration, everyone resting in the normal colour, stage set
    // 0, floor set B, every spotlight and coloured light off.
    static void ResetStage(ResultShowStage& stage);

    bool IsOver() const { return part == kPartOver; }

    int32_t part = 0;
    int32_t step = 0;
    int32_t awardSlot = -1;
    int32_t waitCounter = 0;
    int32_t waitTarget = 0;
    int32_t drum = 0;
    int32_t drumCounter = 0;
    int32_t drumPeriod = 0;

private:
    struct Roll;
    static const Roll* RollOf(int32_t part);
    // One of the first steps of a standings part, as its roll says.
    void RollStep(ResultShowStage& stage, const Roll& roll);

    void Wait(int32_t frames);
    void Go(int32_t nextPart, int32_t nextStep = 0);
    // The drum roll begins: `lights` is a mask of the coloured lights (0xf: all four in
    // the side colours).
    void DrumIn(ResultShowStage& stage, uint32_t lights, int32_t wait);
    // The roll ends: its loop stops and its lights go off (the music and floor stay).
    void DrumStops(ResultShowStage& stage);
    // The roll ends into a reveal: the music back, floor set B, the reveal sound.
    void DrumOut(ResultShowStage& stage);
    void LightsOf(ResultShowStage& stage, uint32_t lights, bool on);
    int32_t ScoreOfRank(int32_t rank) const;
    // The rows cleared, then every side of the rank: its spotlight and colour, five members'
    // motion (null: none), its row with the placing image; the rows shown.
    void RevealRank(ResultShowStage& stage, int32_t rank, bool big, const char* motion, int32_t image);
    // A placing after its roll: the rank's sides cheer among the others clapping.
    void RevealAfterDrum(ResultShowStage& stage, int32_t rank);
    // The first place after its roll: the fanfare, the winners lit, no motion yet.
    void WinnersRevealed(ResultShowStage& stage, bool big);
    void SidesOfRankMotion(ResultShowStage& stage, int32_t rank, const char* motion);
    // Celebrate with the audience up, the winners cheering among the others clapping.
    void WinnersCheer(ResultShowStage& stage);
    // The rows and the title go; after `wait` frames the standings table.
    void ToTable(ResultShowStage& stage, int32_t wait);
    // The current award's winning member of the side, or -1.
    int32_t WinnerOf(int32_t side) const;
    void NextAward(ResultShowStage& stage);
    void AwardReveal(ResultShowStage& stage);

    void Intro(ResultShowStage& stage);
    void Award(ResultShowStage& stage);
    void StandingsIntro(ResultShowStage& stage);
    void Fourth(ResultShowStage& stage);
    void ThirdOrTiedThird(ResultShowStage& stage, bool tied);
    void Winner(ResultShowStage& stage);
    void Second(ResultShowStage& stage);
    void Table(ResultShowStage& stage);
    void FourTied(ResultShowStage& stage);
    void ThreeTiedFirst(ResultShowStage& stage);
    void TwoTiedFirst(ResultShowStage& stage);
    void OneFirstThreeSecond(ResultShowStage& stage);
    void TwoTiedSecond(ResultShowStage& stage);

    ResultAwards::Table awards_ = {};
    ResultRanking ranking_;
    uint32_t drumLights_ = 0;
};
