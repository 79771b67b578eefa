/*
 * Stands in for the final result's stage and turns the show's requests into plain data that a test
 * compares afterwards. Requests are sorted by kind into separate lists, so order is kept within
 * one list but not between, say, `sounds` and `trace`. Operations with an empty body leave no mark
 * at all. The lists only grow during the object's life, and the show's questions are answered from
 * public fields the test can set beforehand.
 */
#pragma once
// A stage for the final result's show that only records what the show asks of it: the
// cues, a readable trace of who moves and is shown, the spotlights, points, titles and rows.
#include <algorithm>
#include <string>
#include <vector>

#include "TZSrc/Result/ResultShowFlow.h"

namespace test_support {

// Records the show's requests: the cues, the parts the show passes through, and a readable
// trace of the stage operations that say who is shown.
class RecordingStage : public ResultFlowStage {
public:
    void Cue(int32_t cue, int32_t frames) override
    {
        // Both lists grow together, so `cueFrames[i]` is the frame count given with `cues[i]`.
        cues.push_back(cue);
        cueFrames.push_back(frames);
    }
    void SetAllMotions(const char* m) override { Note("motions " + std::string(m)); }
    void SetSideMotions(int32_t side, const char* m) override { Note("side " + std::to_string(side) + " " + m); }
    void SetMemberMotion(int32_t side, int32_t member, const char* m) override
    {
        Note("member " + std::to_string(side) + "." + std::to_string(member) + " " + m);
    }
    void SetAllColours(uint32_t) override {}
    void SetSideColour(int32_t side, uint32_t colour) override
    {
        // Any other colour is dropped, so `lit` gives the sides in the order they were lit, not
        // which ones are lit now.
        if (colour == ResultShowTimeline::kColourLit)
            lit.push_back(side);
    }
    void SetMemberColour(int32_t, int32_t, uint32_t) override {}
    void SelectStageSet(int32_t set) override { Note("stage set " + std::to_string(set)); }
    void SelectFloorSet(int32_t) override {}
    void SetAudience(const char* m) override { Note("audience " + std::string(m)); }
    void SetCelebration(int32_t on) override { celebration = on; }
    void HideSpotlights() override {}
    void PlaceSpotlight(int32_t side, bool big) override { spots.push_back((big ? "big " : "") + std::to_string(side)); }
    void PlaceAwardSpotlight(int32_t side, int32_t member) override
    {
        Note("award spot " + std::to_string(side) + "." + std::to_string(member));
    }
    void SetColouredLight(int32_t light, bool on) override { Note("light " + std::to_string(light) + (on ? " on" : " off")); }
    void SetColouredLights(bool on) override { allLights = on; }
    void WidenColouredLights() override { ++widened; }
    void SpawnConfetti(int32_t side, int32_t member) override
    {
        Note("confetti " + std::to_string(side) + "." + std::to_string(member));
    }
    void PlaySound(int32_t id) override { sounds.push_back(id); }
    // A stop goes into the same list as the starts, with its sign turned: playing 12 and then
    // stopping it leaves 12, -12.
    void StopSound(int32_t id) override { sounds.push_back(-id); }
    void FadeMusic(int32_t volume, int32_t frames) override
    {
        Note("music " + std::to_string(volume) + "/" + std::to_string(frames));
    }
    void PlayJingle() override { ++jingles; }
    void ShowTitle(const char* image) override { titles.push_back(image); }
    void ShrinkTitle() override {}
    void HideTitle(bool) override {}
    void ShowPoints(int32_t score, bool big) override { points.push_back((big ? "big " : "") + std::to_string(score)); }
    void HidePoints(bool) override {}
    // Opens a new empty entry and keeps the earlier ones, so each reset starts another string in
    // `rows` and the last string is the table being filled.
    void ResetRows() override { rows.emplace_back(); }
    void AddStandingRow(int32_t image, int32_t side, int32_t score) override
    {
        // The image number is written one higher than it was passed: image 0, side 2, score 15
        // becomes "1:2=15".
        Row(std::to_string(image + 1) + ":" + std::to_string(side) + "=" + std::to_string(score));
    }
    void AddAwardRow(int32_t side, int32_t member, int32_t awardPoints) override
    {
        Row(std::to_string(side) + "." + std::to_string(member) + "+" + std::to_string(awardPoints));
    }
    void ShowRows() override {}
    void CloseRows(bool) override {}

    void FinishAnimations() override { ++finished; }
    int32_t BeginHandOver() override
    {
        Note("hand-over begins");
        // The id comes back in the "hand-over 7 ends" note, so the trace shows whether the show
        // returned the one it was given.
        return handOverId;
    }
    void EndHandOver(int32_t id) override { Note("hand-over " + std::to_string(id) + " ends"); }
    void PlayConfirm() override { ++confirms; }
    void ClearEffects() override { Note("effects cleared"); }
    // Answers from the field alone; `PlayJingle` only counts, so a test sets and clears `jingle`
    // itself to move the show past a wait.
    bool IsJinglePlaying() override { return jingle; }
    void AddAchievement(int32_t n, int32_t amount) override
    {
        Note("achievement " + std::to_string(n) + " +" + std::to_string(amount));
    }
    void SetAchievement(int32_t n, int32_t value) override
    {
        Note("achievement " + std::to_string(n) + " = " + std::to_string(value));
    }

    void Note(const std::string& s) { trace.push_back(s); }
    void Row(const std::string& s)
    {
        // A row added before any `ResetRows` still needs a string to go into, as `back()` on an
        // empty vector is undefined.
        if (rows.empty())
            rows.emplace_back();
        // The space goes only between rows: "1:2=15" followed by "2:0=9" reads "1:2=15 2:0=9".
        if (!rows.back().empty())
            rows.back() += " ";
        rows.back() += s;
    }
    // The cues from the first one of `from` on.
    std::vector<int32_t> CuesFrom(int32_t from) const
    {
        // When `from` was never cued, `find` gives the end and the result is empty.
        const auto at = std::find(cues.begin(), cues.end(), from);
        return std::vector<int32_t>(at, cues.end());
    }

    std::vector<int32_t> cues, cueFrames, sounds;
    std::vector<std::string> trace, spots, points, titles, rows;
    std::vector<int32_t> lit;
    // `celebration` holds the last value set, while `widened`, `jingles`, `finished` and
    // `confirms` count calls.
    int32_t celebration = 0, widened = 0, jingles = 0, finished = 0, confirms = 0, handOverId = 7;
    bool jingle = false;
    bool allLights = false;
};

} // namespace test_support
