#pragma once
// The game's side of the profile cards (IProfileCardServices): the card read through the
// online storage transfer, the platform's word filter, the online environment file's value
// bounds, the save record's player name and registration time, the wall clock, the game
// state's online battle and the online flow's quick-match competition. The network
// start-up installs it with the program's controller.
#include "QXLib/Online/ProfileCardSlot.h"

class ProfileCardServices final : public IProfileCardServices {
public:
    int32_t StartRead(const void* key, uint64_t owner, int32_t mode, uint8_t* card, uint32_t size,
                      uint32_t* received) override;
    int32_t PollRead(const void* key) override;
    void FilterText(uint64_t owner, const char16_t* in, char16_t* out, uint32_t units) override;
    int32_t GetValueMax() override;
    int32_t GetValueMin() override;
    void GetPlayerName(char16_t (&out)[32]) override;
    // The localized default name with its letter, saved at the next auto-save.
    void MakeDefaultPlayerName() override;
    // The save record's registration time, low word first.
    void GetSaveWords(uint32_t (&out)[2]) override;
    uint64_t Now() override;
    bool IsOnlineBattle() override;
    int32_t GetQuickMatchGameType() override;
};

// The program's services, installed for the process.
void InstallProfileCardServices();
