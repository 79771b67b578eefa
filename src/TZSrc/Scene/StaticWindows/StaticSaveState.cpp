// The scene framework's view of the save sequence, installed with the static windows: the
// scene controller starts no scene while a save runs or waits.
#include "TZSrc/Legacy/SceneSaveSeam.h"
#include "TZSrc/Scene/Consumer/SaveSequenceQueries.h"

namespace {

class SequenceState final : public ISaveSequenceState {
public:
    bool IsRunning() override { return IsSaveSequenceRunning(); }
    bool IsBusy() override { return IsSaveSequenceBusy(); }
};

} // namespace

void InstallStaticSaveState(bool install)
{
    static SequenceState state;
    SceneSaveSeam::Install(install ? &state : nullptr);
}
