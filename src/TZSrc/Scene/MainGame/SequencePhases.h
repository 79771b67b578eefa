#pragma once
// The match sequence's phases: the main phase (what one frame of the outer machine does,
// the fades around the match) and the sub-phase (the match's story). The match trace writes
// both as numbers ("F match phase M S"), so the values stay. Light on purpose: every piece
// of the match that asks where the story stands includes it.
#include <cstdint>

enum SequenceMainPhase : uint8_t {
    kMainFadeInStart = 0,   // the opening fade is asked for
    kMainFadingIn = 1,      // the opening fade runs
    kMainRunning = 2,       // the story (the sub-phases) runs
    kMainFadeOutStart = 3,  // a stage change's fade-out is asked for
    kMainFadingOut = 4,     // the fade-out runs
    kMainStageSetup = 5,    // the next stage is set up behind the black screen
};

enum SequenceSubPhase : uint8_t {
    kSubWaitRule = 0,        // waits for the rule's how-to-play panel
    kSubIntroCue = 1,        // the opening's first commentary cue
    kSubEntry = 2,           // the players enter
    kSubIntroduction = 3,    // each player is introduced
    kSubCountdown = 4,       // the countdown to play
    kSubPlay = 5,            // play
    kSubResultShow = 6,      // the result is shown
    kSubResultPose = 7,      // the winners pose
    kSubQuit = 8,            // a player quit the match from the pause menu
    kSubExtraComment = 9,    // the closing commentary
    kSubResultHandOver = 10, // the result is handed to the result screens
    kSubEnd = 11,            // the match has ended
};
