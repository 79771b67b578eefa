#pragma once
// What text entry needs of the legacy menu layer: the two text-entry sounds and its window
// frame. The legacy layer installs the implementation; until then nothing plays and no
// frame is drawn.
#include <cstdint>

class ITextEntryLegacyServices {
public:
    virtual ~ITextEntryLegacyServices() = default;
    // "se001.wav": text entry cancelled.
    virtual void PlaySeDecide() = 0;
    // "se000.wav": text entry confirmed.
    virtual void PlaySeConfirm() = 0;
    // A legacy window frame of the kind, centred on (centreX, centreY).
    virtual void DrawWindowFrame(int32_t kind, float centreX, float centreY, float width, float height,
                                 uint32_t layer) = 0;
};

// Null when nothing is installed. The caller keeps ownership.
ITextEntryLegacyServices* GetTextEntryLegacyServices();
void SetTextEntryLegacyServices(ITextEntryLegacyServices* services);
