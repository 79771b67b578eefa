#pragma once
// The game layer's reports of broken invariants and bad data. Both format the message
// (printf style, cut to 5,119 characters) and hand "TZ_Assert\n file - <file>\n line -
// <line>\n<message>\n" to the engine's reports:
//   TzAssertFatal  the fatal report: "assert.txt", the "Error" box, the program ends (the
//                  engine ends it after the frame; callers must not go on using what failed).
//   TzAssertWarn   the non-fatal twin: only appended to "assert.txt"; the caller goes on.
// GameAssertContinue, which the UI code uses for descriptors it mends in place, is the
// warning: a mended descriptor is logged, never shown in a box.
#include "QXLib/System/QX_Report.h"

void TzAssertFatal(const char* file, int line, const char* format, ...) QX_PRINTF_LIKE(3, 4);
void TzAssertWarn(const char* file, int line, const char* format, ...) QX_PRINTF_LIKE(3, 4);
void GameAssertContinue(const char* file, int line, const char* format, ...) QX_PRINTF_LIKE(3, 4);
