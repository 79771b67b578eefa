#pragma once
// The fakes moved to tests/support/CharacterFakes.h (the character rig shares them).
#include "support/CharacterFakes.h"
