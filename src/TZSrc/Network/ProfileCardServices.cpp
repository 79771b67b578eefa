#include "TZSrc/Network/ProfileCardServices.h"

#include "QXLib/Core/QX_UserID.h"
#include "QXLib/System/QX_Timer.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Online/GAMESTEAM_COnlineStorageTransfer.h"
#include "TZSrc/Online/OnlineEnvFile.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/Scene/Consumer/SaveSequenceState.h"
#include "zel/ServiceRegistry.h"
#include "zel/domain/service/WordFilter.h"

int32_t ProfileCardServices::StartRead(const void* key, uint64_t owner, int32_t mode, uint8_t* card, uint32_t size,
                                       uint32_t* received)
{
    // The storage tells the own card from another player's by the owner: the mode names
    // nothing more on this platform.
    (void)mode;
    return GAMESTEAM_COnlineStorageTransfer::GetInstance()->StartRead(key, QX_UserID::FromU64(owner), card, size,
                                                                      received);
}

int32_t ProfileCardServices::PollRead(const void* key)
{
    return GAMESTEAM_COnlineStorageTransfer::GetInstance()->PollRead(key);
}

void ProfileCardServices::FilterText(uint64_t owner, const char16_t* in, char16_t* out, uint32_t units)
{
    if (units == 0)
        return;
    out[0] = 0;
    if (auto* filter = zel::GetServices().WordFilter())
        filter->Filter(owner, in, out, units);
}

int32_t ProfileCardServices::GetValueMax() { return OnlineEnvFile::GetInstance().GetClampMax(); }
int32_t ProfileCardServices::GetValueMin() { return OnlineEnvFile::GetInstance().GetClampMin(); }

void ProfileCardServices::GetPlayerName(char16_t (&out)[32])
{
    out[0] = 0;
    if (const CSaveDataManager* save = CSaveDataManager::GetInstance())
        save->GetProfileName(out);
}

void ProfileCardServices::MakeDefaultPlayerName()
{
    SystemData* record = CSaveDataManager::GetInstance() != nullptr ? GetSystemData() : nullptr;
    if (record == nullptr)
        return;
    // The name only: the card gives a nameless save a name, it does not register the
    // player. The registration time stays as it was, so a first run still registers
    // through the profile store once the flow is online (and publishes its profile).
    Scene::Profile::Store::WriteDefaultPlayerName(record->profile);
    SaveSequenceState::GetInstance().RequestAutoSave();
}

void ProfileCardServices::GetSaveWords(uint32_t (&out)[2])
{
    const CSaveDataManager* save = CSaveDataManager::GetInstance();
    const uint64_t time = save != nullptr ? uint64_t(save->GetRegistrationTime()) : 0;
    out[0] = uint32_t(time);
    out[1] = uint32_t(time >> 32);
}

uint64_t ProfileCardServices::Now()
{
    QXWin_Timer timer;
    QX_DateTime now{};
    timer.GetDateTime(&now);
    return uint64_t(now.time);
}

bool ProfileCardServices::IsOnlineBattle() { return ::IsOnlineBattle(); }

int32_t ProfileCardServices::GetQuickMatchGameType() { return NetworkFlow::GetInstance().selectedCompetition; }

void InstallProfileCardServices()
{
    static ProfileCardServices services;
    SetProfileCardServices(&services);
}
