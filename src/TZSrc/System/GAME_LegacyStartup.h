#pragma once
// What the start-up needs of the legacy menu layer: the localized texts' work buffers, the
// resident data load, the resident image groups, the save sequence that loads the save
// data, and the window-open sound. The consumer layer answers (Scene/Consumer,
// ConsumerServices); tests install their own with SetLegacyStartup.
#include <cstdint>

class ILegacyStartup {
public:
    virtual ~ILegacyStartup() = default;
    // cons_LocalizeText::AllocateBuffers.
    virtual void AllocateTextBuffers() = 0;
    // cons_Base::LoadResidentData with the layer's resident data package.
    virtual void StartResidentLoad() = 0;
    // cons_Base::IsLoadFinished.
    virtual bool IsLoadFinished() = 0;
    // cons_Base::LoadImageGroups.
    virtual void LoadImageGroups() = 0;
    // SaveSequenceState::IsRunning, StartStep1, StartStep58.
    virtual bool IsSaveSequenceRunning() = 0;
    virtual void StartSaveSequenceStep1() = 0;
    virtual void StartSaveSequenceStep58() = 0;
    // PlaySeWindowOpen.
    virtual void PlaySeWindowOpen() = 0;
};

ILegacyStartup& GetLegacyStartup();
// nullptr restores the consumer layer. The caller keeps ownership.
void SetLegacyStartup(ILegacyStartup* startup);
