#pragma once
// The menu sounds every screen plays: one call plays any effect by name, one call per
// common effect plays its fixed file. All go to the sound front end as type 4, channel 2,
// with the play word 57; whatever the front end does with a missing cue is final.
#include <cstdint>

#include "TZSrc/Scene/Consumer/cons_Name32.h"


// The cue slot the front end reports (0 when it reports nothing).
int32_t PlaySeByName(Name32 name);

int PlaySeConfirm();     // "se000.wav"
int PlaySeDecide();      // "se001.wav"
int PlaySeCursor();      // "se002.wav"
int PlaySeWindowOpen();  // "se004.wav"
int PlaySeCancel();      // "se007.wav"
int PlaySeBuzzer();      // "se008.wav"
int PlaySe015();         // "se015.wav"
int PlaySe023();         // "se023.wav"
int PlaySe024();         // "se024.wav"
int PlaySeWaitTick();    // "se531.wav"
int PlaySe3010();        // "se3010.wav"
