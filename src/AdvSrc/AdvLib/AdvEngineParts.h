#pragma once
// The parts of the story engine: the message window (CAdvText.h), the picture objects and
// the screen effect (object/).
#include "AdvSrc/AdvLib/CAdvText.h"
#include "AdvSrc/AdvLib/object/CAdvObjectList.h"
#include "AdvSrc/AdvLib/object/CAdvScreenEffect.h"
