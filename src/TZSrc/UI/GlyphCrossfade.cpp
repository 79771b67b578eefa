/*
 * Defines the input style word, 0 at start-up, which GlyphKeyContext aliases.
 */
#include "TZSrc/UI/GlyphCrossfade.h"

int32_t GlyphInputStyle = 0;
