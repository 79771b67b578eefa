/*
 * Runs a scripted live show as a state machine over a part and a step number. Update acts on
 * frames when the commentator is idle: it counts out any wait, then StepShow runs one step, which
 * calls the stage and either advances the step or jumps with Go. Start must come first, because it
 * copies the awards and ranking that later steps read. The intro leads to the awards, NextAward
 * walks their slots, and the tie counts then choose a path through the standings to the table.
 * Parts with a drum roll share their opening steps through kRolls, while UpdateDrum times the loop
 * sound separately.
 */
#include "TZSrc/Result/ResultShowTimeline.h"

#include "TZSrc/Result/VantoResultChoices.h"

namespace {

using S = ResultShowStage;

// The bound WinnerOf checks: members 0 to 4 count as winners, anything else as none.
constexpr int32_t kMembers = 5;

// The over part sits in the middle of the numbering and the tie parts come after it, so a part
// must be tested by equality, not by order.
enum Part : int32_t {
    kIntro = 0,
    kAward = 1,
    kStandingsIntro = 2,
    kFourth = 3,
    kThird = 4,
    kWinner = 5,
    kSecond = 6,
    kTable = 7,
    kOver = ResultShowTimeline::kPartOver,
    kFourTied = 9,
    kThreeTiedFirst = 10,
    kTwoTiedFirst = 11,
    kOneFirstThreeSecond = 12,
    kTwoTiedSecond = 13,
    kTwoTiedThird = 14,
};

enum Sound : int32_t { kDrumStart = 70, kDrumLoop = 71, kReveal = 72, kCheer = 41, kFanfare = 73 };

// These bits also name lights 0 to 3 one by one, but LightsOf treats the full mask as a separate
// case with its own stage call.
constexpr uint32_t kAllLights = 0xf;

// The reveal's `sound` with the cheer, stage set 1 and the audience up.
void Revealed(S& stage, int32_t sound)
{
    stage.PlaySound(sound);
    stage.PlaySound(kCheer);
    stage.SelectStageSet(1);
    stage.SetAudience("normal");
}

// The cheer, the celebration, stage set 2 and the jingle.
void Celebrate(S& stage)
{
    stage.PlaySound(kCheer);
    stage.SetCelebration(1);
    // No later step of the show selects another stage set once the first place is celebrated, so
    // set 2 stays up through the table.
    stage.SelectStageSet(2);
    stage.PlayJingle();
}

// A placing done: the stage reset, its rows closed fast, the audience calm.
void CloseRanking(S& stage)
{
    ResultShowTimeline::ResetStage(stage);
    stage.CloseRows(true);
    stage.SetAudience("calm");
}

// The celebration over: everyone resting in the normal colour, no spotlight.
void CelebrationOver(S& stage)
{
    stage.SetCelebration(0);
    stage.SetAllMotions("100");
    stage.SetAllColours(ResultShowTimeline::kColourNormal);
    stage.HideSpotlights();
}

// The celebration over with floor set B and the audience calm.
void StandingsOver(S& stage)
{
    CelebrationOver(stage);
    stage.SelectFloorSet(1);
    stage.SetAudience("calm");
}

} // namespace

// How every standings part opens, before its sides are revealed: its lead lines, the drum
// roll under some of the coloured lights, the points of the rank to come on the monitor, and
// a line as the points go. These are the part's first steps; its own steps follow.
struct ResultShowTimeline::Roll {
    int32_t part;
    int32_t lines[2];       // the lead lines (0: only one)
    uint32_t lights;        // a mask of the coloured lights (kAllLights: all four in the side colours)
    int32_t drumWait;       // the frames the roll waits before the points
    int32_t rank;           // whose points show
    bool big;               // the winner's big points
    int32_t pointsFrames;   // how long the points line lingers
    int32_t goneLine;       // the line as the points go
    // Set for the four-way tie, the one standings path that reaches the table without ToTable,
    // which otherwise hides the title.
    bool titleGoes = false; // the title goes with the points

    // Lead lines plus the drum, the points and the line as they go. One lead gives 4, so the
    // part's own cases start at step 4; the winner's two leads give 5, so its cases start at 5.
    // Adding or removing a lead line means renumbering those cases.
    int32_t Steps() const { return (lines[1] != 0 ? 2 : 1) + 3; }
};

// Every standings part's roll.
const ResultShowTimeline::Roll* ResultShowTimeline::RollOf(int32_t part)
{
    static constexpr Roll kRolls[] = {
        // part, lead lines, lights, drum wait, rank, big, points frames, line as they go
        {kFourth, {9044}, 1, 120, 3, false, 60, 9059},
        {kThird, {9048}, 3, 240, 2, false, 60, 9059},
        {kTwoTiedThird, {9044}, 1, 120, 2, false, 60, 9059},
        {kWinner, {9052, 9053}, kAllLights, 120, 0, true, 120, 9060},
        {kTwoTiedFirst, {9052, 9053}, kAllLights, 120, 0, false, 120, 9060},
        {kThreeTiedFirst, {9048}, 0, 240, 0, false, 60, 9059},
        {kOneFirstThreeSecond, {9044}, 1, 120, 1, false, 60, 9059},
        {kTwoTiedSecond, {9048}, 3, 120, 1, false, 60, 9059},
        {kFourTied, {9044}, 1, 120, 0, false, 60, 9059, true},
    };
    // Intro, award, standings intro, second place and table have no entry and get null, so
    // StepShow goes straight to their own steps.
    for (const Roll& roll : kRolls)
        if (roll.part == part)
            return &roll;
    return nullptr;
}

void ResultShowTimeline::Start(S& stage, const ResultAwards::Table awards, const ResultRanking& ranking)
{
    for (int32_t slot = 0; slot < ResultAwards::kSlots; ++slot)
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            awards_[slot][side] = awards[slot][side];
    ranking_ = ranking;
    part = kIntro;
    step = 0;
    // One before slot 0, so the first NextAward starts its search from the beginning of the table.
    awardSlot = -1;
    // Equal counters mean no wait, so the intro's first step runs on the first idle frame.
    waitCounter = waitTarget = 0;
    drum = 0;
    // The period of 0 equals the counter, so the first UpdateDrum call takes the resetting branch
    // and loads the real period.
    drumCounter = drumPeriod = 0;
    drumLights_ = 0;
    ResetStage(stage);
}

bool ResultShowTimeline::Update(S& stage, bool commentatorIdle)
{
    // Waits stand still while a line is being spoken, so a step's wait adds to its line instead of
    // overlapping it.
    if (!commentatorIdle)
        return false;
    if (waitCounter == waitTarget) {
        // Checked after the idle test and the wait, so the closing line of the table finishes
        // before the show reports its end.
        if (IsOver())
            return true;
        StepShow(stage);
    } else if (waitCounter < waitTarget) {
        ++waitCounter;
    } else {
        // A counter past its target is pulled back at the cost of one idle frame; the next idle
        // frame runs the step.
        waitCounter = waitTarget;
    }
    return false;
}

void ResultShowTimeline::UpdateDrum(S& stage)
{
    // The loop sounds at counter 0, the counter climbs to 114 in 114 calls, and one more call
    // resets it, which gives the 115-frame cycle. With the drum off the counter is held at 0, so
    // the next roll starts its loop at once.
    if (drum != 0 && drumCounter != drumPeriod) {
        if (drumCounter == 0)
            stage.PlaySound(kDrumLoop);
        ++drumCounter;
    } else {
        drumCounter = 0;
        drumPeriod = kDrumPeriod;
    }
}

// Rows, title, points, audience and the drum are not touched here. Callers that need them changed
// do it themselves, as CloseRanking does for the rows and audience.
void ResultShowTimeline::ResetStage(S& stage)
{
    stage.SetCelebration(0);
    stage.SetAllMotions("100");
    stage.SetAllColours(kColourNormal);
    stage.SelectStageSet(0);
    stage.SelectFloorSet(1);
    stage.HideSpotlights();
    stage.SetColouredLights(false);
}

// Replaces a wait under way instead of adding to it. Wait(60) uses up 60 idle frames and the next
// step runs on the 61st.
void ResultShowTimeline::Wait(int32_t frames)
{
    waitCounter = 0;
    waitTarget = frames;
}

// Leaves the wait alone, so a Wait set before or after the jump still delays the new part's first
// step. Callers that end with ++step must return right after this, or the new part would start at
// step 1.
void ResultShowTimeline::Go(int32_t nextPart, int32_t nextStep)
{
    part = nextPart;
    step = nextStep;
}

// Mask 3 switches lights 0 and 1 singly, mask 0 switches none, and the full mask uses the call
// that gives the side colours.
void ResultShowTimeline::LightsOf(S& stage, uint32_t lights, bool on)
{
    if (lights == kAllLights) {
        stage.SetColouredLights(on);
        return;
    }
    for (int32_t light = 0; light < 4; ++light)
        if (lights & (1u << light))
            stage.SetColouredLight(light, on);
}

void ResultShowTimeline::DrumIn(S& stage, uint32_t lights, int32_t wait)
{
    drum = 1;
    // Remembered so that DrumStops turns off the same lights this roll turned on.
    drumLights_ = lights;
    stage.PlaySound(kDrumStart);
    // The music stays down until DrumOut or a part's own fade brings it back. The rolls that lead
    // straight to a first place skip that, so the jingle plays over faded music.
    stage.FadeMusic(0, 15);
    stage.SelectFloorSet(0);
    LightsOf(stage, lights, true);
    stage.SetAllMotions("010A");
    stage.SetAllColours(kColourDimmed);
    stage.SetAudience("stop");
    Wait(wait);
}

void ResultShowTimeline::DrumStops(S& stage)
{
    drum = 0;
    stage.StopSound(kDrumLoop);
    LightsOf(stage, drumLights_, false);
}

void ResultShowTimeline::DrumOut(S& stage)
{
    DrumStops(stage);
    stage.FadeMusic(100, 60);
    stage.SelectFloorSet(1);
    Revealed(stage, kReveal);
}

// Tied sides share a score, so the first match will do. A rank nobody holds gives 0, so each roll
// must name a rank that exists in its tie: the four-way tie asks for rank 0, not rank 3.
int32_t ResultShowTimeline::ScoreOfRank(int32_t rank) const
{
    for (const ResultRanking::Side& side : ranking_.sides)
        if (side.rank == rank)
            return side.score;
    return 0;
}

// The placing image is separate from the rank, which lets a tie show its sides under a lower
// placing first: ThreeTiedFirst passes rank 0 with image 2, then later image 0. Colours of the
// other sides are left as they were, so after a roll they stay dimmed.
void ResultShowTimeline::RevealRank(S& stage, int32_t rank, bool big, const char* motion, int32_t image)
{
    stage.ResetRows();
    for (int32_t side = 0; side < ResultAwards::kSides; ++side) {
        if (ranking_.sides[side].rank != rank)
            continue;
        stage.PlaceSpotlight(side, big);
        stage.SetSideColour(side, kColourLit);
        if (motion)
            stage.SetSideMotions(side, motion);
        stage.AddStandingRow(image, side, ranking_.sides[side].score);
    }
    stage.ShowRows();
}

void ResultShowTimeline::RevealAfterDrum(S& stage, int32_t rank)
{
    DrumOut(stage);
    // Must precede RevealRank, which overrides this motion for the sides of the rank; the other
    // way round, everyone would end up with the same motion.
    stage.SetAllMotions("015A");
    RevealRank(stage, rank, false, "005A", rank);
    Wait(120);
}

// Unlike DrumOut, this neither raises the music nor changes the stage set and audience, which
// WinnersCheer handles in the following step.
void ResultShowTimeline::WinnersRevealed(S& stage, bool big)
{
    DrumStops(stage);
    stage.SelectFloorSet(1);
    stage.PlaySound(kFanfare);
    RevealRank(stage, 0, big, nullptr, 0);
    Wait(60);
}

void ResultShowTimeline::SidesOfRankMotion(S& stage, int32_t rank, const char* motion)
{
    for (int32_t side = 0; side < ResultAwards::kSides; ++side)
        if (ranking_.sides[side].rank == rank)
            stage.SetSideMotions(side, motion);
}

void ResultShowTimeline::WinnersCheer(S& stage)
{
    Celebrate(stage);
    stage.SetAudience("normal");
    stage.SetAllMotions("015A");
    SidesOfRankMotion(stage, 0, "005A");
}

void ResultShowTimeline::ToTable(S& stage, int32_t wait)
{
    stage.CloseRows(false);
    stage.HideTitle(false);
    Wait(wait);
    Go(kTable);
}

// Valid only while awardSlot is a real slot, that is, during the award part; NextAward leaves it
// at or past kSlots when the awards run out.
int32_t ResultShowTimeline::WinnerOf(int32_t side) const
{
    const int32_t member = awards_[awardSlot][side];
    return member >= 0 && member < kMembers ? member : -1;
}

// Also called from the intro, so with no award to give the show goes directly to the standings.
void ResultShowTimeline::NextAward(S& stage)
{
    awardSlot = NextAwardSlot(awards_, awardSlot);
    if (awardSlot < ResultAwards::kSlots) {
        Go(kAward);
        return;
    }
    stage.WidenColouredLights();
    Go(kStandingsIntro);
}

void ResultShowTimeline::StepShow(S& stage)
{
    // Roll steps are handled before the switch, and the part's own method first runs once step
    // reaches Steps().
    if (const Roll* roll = RollOf(part); roll != nullptr && step < roll->Steps()) {
        RollStep(stage, *roll);
        ++step;
        return;
    }
    switch (part) {
    case kIntro: Intro(stage); break;
    case kAward: Award(stage); break;
    case kStandingsIntro: StandingsIntro(stage); break;
    case kFourth: Fourth(stage); break;
    case kThird: ThirdOrTiedThird(stage, false); break;
    case kTwoTiedThird: ThirdOrTiedThird(stage, true); break;
    case kWinner: Winner(stage); break;
    case kSecond: Second(stage); break;
    case kTable: Table(stage); break;
    case kFourTied: FourTied(stage); break;
    case kThreeTiedFirst: ThreeTiedFirst(stage); break;
    case kTwoTiedFirst: TwoTiedFirst(stage); break;
    case kOneFirstThreeSecond: OneFirstThreeSecond(stage); break;
    case kTwoTiedSecond: TwoTiedSecond(stage); break;
    default: Go(kOver); break;
    }
}

void ResultShowTimeline::RollStep(S& stage, const Roll& roll)
{
    // Takes the three fixed steps off again. With two lead lines, steps 0 and 1 speak, 2 starts
    // the drum, 3 shows the points and 4 hides them.
    const int32_t leads = roll.Steps() - 3;
    if (step < leads) {
        stage.Cue(roll.lines[step], 120);
    } else if (step == leads) {
        DrumIn(stage, roll.lights, roll.drumWait);
    } else if (step == leads + 1) {
        stage.Cue(9058, roll.pointsFrames);
        stage.ShowPoints(ScoreOfRank(roll.rank), roll.big);
    } else {
        stage.Cue(roll.goneLine, 60);
        stage.HidePoints(true);
        if (roll.titleGoes)
            stage.HideTitle(true);
    }
}

void ResultShowTimeline::Intro(S& stage)
{
    switch (step) {
    case 0: stage.Cue(9000, 120); stage.SetAllMotions("015A"); break;
    case 1: stage.Cue(9001, 120); stage.SetAllMotions("010A"); break;
    case 2:
        stage.Cue(9002, 120);
        stage.ShowTitle("Report_PersonText.hip");
        stage.SetAllMotions("012A");
        break;
    case 3: stage.Cue(9003, 120); break;
    case 4: stage.Cue(9004, 120); stage.SetAllMotions("002A"); break;
    case 5: stage.Cue(9005, 120); break;
    default:
        stage.HideTitle(true);
        Wait(10);
        NextAward(stage);
        return;
    }
    ++step;
}

void ResultShowTimeline::AwardReveal(S& stage)
{
    const bool best = awardSlot == ResultAwards::kSlotBestWinner;
    const ResultAwards::SlotInfo& info = ResultAwards::GetSlotInfo(awardSlot);
    DrumOut(stage);
    stage.SetAllMotions(best ? "004A" : "011A");
    stage.ResetRows();
    // Sides are not exclusive: each side with a winning member gets its own spotlight, confetti
    // and row, and a side without one is skipped.
    for (int32_t side = 0; side < ResultAwards::kSides; ++side) {
        const int32_t member = WinnerOf(side);
        if (member < 0)
            continue;
        stage.PlaceAwardSpotlight(side, member);
        stage.SpawnConfetti(side, member);
        stage.SetMemberColour(side, member, kColourLit);
        if (best) {
            stage.SetMemberMotion(side, member, "005A");
        } else {
            // The whole side first, then the winner, since the side's motion covers the winner too
            // and would replace it.
            stage.SetSideMotions(side, "015A");
            stage.SetMemberMotion(side, member, "002A");
        }
        stage.AddAwardRow(side, member, info.points);
    }
    stage.ShowRows();
}

// Steps are chosen with Go instead of counted up. A usual award runs 0, 1, 2, 3, 4, 5, 6, 7; the
// best winner takes 8 between 1 and 2 for an extra line. Step 7 has no case of its own and falls
// to the default, which closes the award.
void ResultShowTimeline::Award(S& stage)
{
    const int32_t slot = awardSlot;
    const bool best = slot == ResultAwards::kSlotBestWinner;
    const ResultAwards::SlotInfo& info = ResultAwards::GetSlotInfo(slot);
    const int32_t cue = info.firstCue;
    switch (step) {
    case 0:
        stage.Cue(cue, 120);
        ResetStage(stage);
        stage.ShowTitle(info.titleImage);
        Go(kAward, 1);
        break;
    case 1: stage.Cue(cue + 1, 120); Go(kAward, best ? 8 : 2); break;
    case 8: stage.Cue(9035, 120); Go(kAward, 2); break;
    case 2:
        // With a first cue c, a usual award speaks c, c + 1 and c + 2, while the best winner
        // speaks c, c + 1, 9035 and 9036.
        stage.Cue(best ? 9036 : cue + 2, 120);
        stage.ShrinkTitle();
        Go(kAward, 3);
        break;
    case 3: DrumIn(stage, 1, 120); Go(kAward, 4); break;
    case 4: stage.Cue(9037, 60); Go(kAward, 5); break;
    case 5:
        AwardReveal(stage);
        Wait(240);
        Go(kAward, 6);
        break;
    case 6:
        stage.Cue(slot == ResultAwards::kSlotRepeatedLast ? 9039 : best ? 9040 : 9038, 120);
        if (best) {
            stage.SetAllMotions("011A");
            for (int32_t side = 0; side < ResultAwards::kSides; ++side) {
                const int32_t member = WinnerOf(side);
                if (member < 0)
                    continue;
                stage.SetSideMotions(side, "015A");
                stage.SetMemberMotion(side, member, "005A_stop");
            }
        }
        Go(kAward, 7);
        break;
    default:
        stage.CloseRows(true);
        stage.HideTitle(true);
        stage.SetAudience("calm");
        Wait(10);
        NextAward(stage);
        break;
    }
}

void ResultShowTimeline::StandingsIntro(S& stage)
{
    switch (step) {
    case 0:
        stage.Cue(9041, 120);
        stage.ShowTitle("Report_TeamText.hip");
        ResetStage(stage);
        break;
    case 1: stage.Cue(9042, 120); break;
    default: {
        stage.Cue(9043, 120);
        stage.ShrinkTitle();
        // Counts are sides per rank, and a tie leaves the ranks after it empty: two firsts and two
        // thirds give 2, 0, 2, 0 and go to kTwoTiedThird. What remains has a lone fourth place, so
        // kFourth is the fallback.
        const int32_t* count = ranking_.count;
        if (count[0] == 4)
            Go(kFourTied);
        else if (count[0] == 1 && count[1] == 3)
            Go(kOneFirstThreeSecond);
        else if ((count[0] == 1 || count[0] == 2) && count[2] == 2)
            Go(kTwoTiedThird);
        else
            Go(kFourth);
        return;
    }
    }
    ++step;
}

// Each standings part below begins at the step after its roll (kRolls).

void ResultShowTimeline::Fourth(S& stage)
{
    switch (step) {
    case 4: RevealAfterDrum(stage, 3); break;
    case 5: stage.Cue(9045, 120); break;
    case 6: stage.Cue(9046, 60); break;
    default: {
        stage.Cue(9047, 120);
        CloseRanking(stage);
        const int32_t* count = ranking_.count;
        // Three firsts are tested before two seconds. Ranks 0, 1, 1, 3 give kTwoTiedSecond; ranks
        // 0, 0, 2, 3 match neither test and go on to kThird.
        Go(count[0] == 3 ? kThreeTiedFirst : count[1] == 2 ? kTwoTiedSecond : kThird);
        return;
    }
    }
    ++step;
}

void ResultShowTimeline::ThirdOrTiedThird(S& stage, bool tied)
{
    // The tied thirds take one line more before their rows close.
    const int32_t closing = tied ? 7 : 6;
    // Step 4 reveals and step 5 speaks. A lone third closes at 6 and leaves at 7; tied thirds
    // speak 9076 at 6, close at 7 and leave at 8.
    if (step == 4) {
        RevealAfterDrum(stage, 2);
    } else if (step == 5) {
        stage.Cue(tied ? 9075 : 9049, 120);
    } else if (step < closing) {
        stage.Cue(9076, 120);
    } else if (step == closing) {
        CloseRanking(stage);
        stage.Cue(9050, 120);
    } else {
        stage.Cue(9051, 120);
        // Both third-place parts end here, so the top is either two tied firsts or one winner with
        // a lone second.
        Go(ranking_.count[0] == 2 ? kTwoTiedFirst : kWinner);
        return;
    }
    ++step;
}

void ResultShowTimeline::Winner(S& stage)
{
    switch (step) {
    case 5: WinnersRevealed(stage, true); break;
    case 6:
        stage.Cue(9054, 240);
        WinnersCheer(stage);
        // Has to follow WinnersCheer, which gives the same motion to all sides but the winners.
        SidesOfRankMotion(stage, 1, "011A");
        break;
    default:
        // The audience is not calmed here, so it stays up through the second place until the
        // table's first step.
        CelebrationOver(stage);
        stage.SelectFloorSet(1);
        stage.CloseRows(true);
        Wait(60);
        Go(kSecond);
        return;
    }
    ++step;
}

// Second place has no drum roll: the winner is already known, so its row appears together with the
// first line.
void ResultShowTimeline::Second(S& stage)
{
    switch (step) {
    case 0:
        stage.Cue(9055, 120);
        stage.SetAllMotions("015A");
        RevealRank(stage, 1, false, "005A", 1);
        break;
    case 1: stage.Cue(9056, 120); break;
    case 2: stage.Cue(9057, 60); break;
    default:
        stage.PlaySound(kCheer);
        stage.SetAllMotions("100");
        stage.SetAllColours(kColourNormal);
        stage.HideSpotlights();
        ToTable(stage, 30);
        return;
    }
    ++step;
}

void ResultShowTimeline::Table(S& stage)
{
    switch (step) {
    case 0:
        stage.Cue(9061, 120);
        stage.SetAudience("calm");
        stage.ResetRows();
        // Going rank by rank sorts the rows, with ties in side order. Sides ranked 2, 0, 0, 3 are
        // listed as 1, 2, 0, 3 with images 0, 0, 2, 3.
        for (int32_t rank = 0; rank < ResultAwards::kSides; ++rank)
            for (int32_t side = 0; side < ResultAwards::kSides; ++side)
                if (ranking_.sides[side].rank == rank)
                    stage.AddStandingRow(rank, side, ranking_.sides[side].score);
        stage.ShowRows();
        break;
    case 1: stage.Cue(9062, 120); break;
    case 2: stage.Cue(9063, 120); break;
    case 3:
        stage.SetAllMotions("002A");
        SidesOfRankMotion(stage, 0, "005A");
        stage.PlaySound(kCheer);
        stage.SetAudience("normal");
        Wait(60);
        break;
    default:
        stage.Cue(9064, 120);
        stage.CloseRows(false);
        // Update still returns false until the commentator has finished this last line.
        Go(kOver);
        return;
    }
    ++step;
}

void ResultShowTimeline::FourTied(S& stage)
{
    switch (step) {
    case 4:
        // Everyone shown fourth at first, in no spotlight.
        DrumStops(stage);
        stage.PlaySound(kReveal);
        stage.ResetRows();
        for (int32_t side = 0; side < ResultAwards::kSides; ++side)
            stage.AddStandingRow(3, side, ranking_.sides[side].score);
        stage.ShowRows();
        Wait(60);
        break;
    case 5: stage.Cue(9065, 120); stage.SetAllMotions("006A_head"); break;
    case 6: stage.Cue(9066, 60); stage.CloseRows(true); break;
    case 7:
        stage.Cue(9067, 120);
        Celebrate(stage);
        stage.PlaySound(kFanfare);
        stage.SelectFloorSet(1);
        stage.SetAudience("normal");
        RevealRank(stage, 0, false, nullptr, 0);
        // All four sides hold rank 0 here, so one motion for everyone serves the winners and no
        // per-side motion is passed above.
        stage.SetAllMotions("005A");
        break;
    case 8: stage.Cue(9068, 120); break;
    default:
        stage.Cue(9061, 120);
        StandingsOver(stage);
        // Enters the table at step 1 because its opening line was just spoken and the four
        // first-place rows are still showing; step 0 would clear them and build them again.
        Go(kTable, 1);
        return;
    }
    ++step;
}

void ResultShowTimeline::ThreeTiedFirst(S& stage)
{
    switch (step) {
    case 4:
        DrumStops(stage);
        stage.SelectFloorSet(1);
        Revealed(stage, kFanfare);
        stage.SetAllMotions("006A_head");
        // Rank 0 under image 2: the three leaders first appear as thirds, and step 7 shows them
        // again as firsts after step 6 has closed these rows.
        RevealRank(stage, 0, false, nullptr, 2);
        Wait(120);
        break;
    case 5: stage.Cue(9065, 120); break;
    case 6: stage.Cue(9066, 120); stage.CloseRows(true); break;
    case 7:
        stage.Cue(9069, 120);
        Celebrate(stage);
        stage.SetAllMotions("015A");
        RevealRank(stage, 0, false, "005A", 0);
        break;
    case 8: stage.Cue(9070, 120); break;
    case 9: stage.Cue(9071, 120); break;
    case 10: stage.Cue(9071, 60); break;
    default:
        StandingsOver(stage);
        ToTable(stage, 60);
        return;
    }
    ++step;
}

void ResultShowTimeline::TwoTiedFirst(S& stage)
{
    switch (step) {
    case 5: WinnersRevealed(stage, false); break;
    // The wait counts only once the commentator is idle, and no line is spoken in this step, so
    // the cheer holds for 60 frames.
    case 6: WinnersCheer(stage); Wait(60); break;
    case 7: stage.Cue(9072, 120); break;
    case 8: stage.Cue(9073, 120); break;
    case 9: stage.Cue(9074, 60); break;
    default:
        StandingsOver(stage);
        ToTable(stage, 60);
        return;
    }
    ++step;
}

void ResultShowTimeline::OneFirstThreeSecond(S& stage)
{
    switch (step) {
    case 4:
        DrumStops(stage);
        // The three seconds are not the climax, so the music returns for them and step 10 fades it
        // again before the jingle.
        stage.FadeMusic(100, 60);
        stage.SelectFloorSet(1);
        stage.PlaySound(kFanfare);
        stage.SetAudience("normal");
        stage.SetAllMotions("015A");
        RevealRank(stage, 1, false, "005A", 1);
        Wait(120);
        break;
    case 5: stage.Cue(9077, 120); break;
    case 6: stage.Cue(9078, 60); break;
    case 7: stage.PlaySound(kCheer); Wait(60); break;
    // CloseRanking puts out the seconds' spotlights and returns colours to normal, so step 10
    // lights the winner alone.
    case 8: stage.Cue(9079, 120); CloseRanking(stage); break;
    case 9: stage.Cue(9060, 60); break;
    case 10:
        // There is no second drum roll before the winner on this path, so the fade that DrumIn
        // would have made is done here.
        stage.FadeMusic(0, 15);
        Celebrate(stage);
        stage.SetAudience("normal");
        stage.SetAllMotions("015A");
        RevealRank(stage, 0, true, "005A", 0);
        Wait(60);
        break;
    case 11: stage.Cue(9054, 240); break;
    default:
        CelebrationOver(stage);
        ToTable(stage, 60);
        return;
    }
    ++step;
}

void ResultShowTimeline::TwoTiedSecond(S& stage)
{
    switch (step) {
    case 4: RevealAfterDrum(stage, 1); break;
    case 5: stage.Cue(9080, 120); break;
    case 6: stage.Cue(9081, 120); break;
    case 7: stage.Cue(9079, 120); CloseRanking(stage); break;
    // The same line a roll speaks as its points go, used here without a roll; the music fades one
    // step ahead of the fanfare and jingle.
    case 8: stage.Cue(9059, 120); stage.FadeMusic(0, 15); break;
    case 9:
        stage.PlaySound(kFanfare);
        Celebrate(stage);
        stage.SetAudience("normal");
        stage.SetAllMotions("015A");
        RevealRank(stage, 0, true, "005A", 0);
        Wait(240);
        break;
    case 10: stage.Cue(9054, 120); break;
    default:
        StandingsOver(stage);
        // Closes the rows and title now, so the table starts on an empty board after 60 idle
        // frames.
        ToTable(stage, 60);
        return;
    }
    ++step;
}
