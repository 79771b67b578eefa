// The save sequence's busy word for the static-body tests, which see the scene framework's
// seam of the same name and so cannot include the sequence itself.
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"

void SaveSequenceState_SetBusyForTests(bool busy)
{
    SaveSequenceState::GetInstance().pendingSaves = busy ? SaveSequenceState::kPendingSystemData : 0;
}
