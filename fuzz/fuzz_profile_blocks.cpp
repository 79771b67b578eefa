// libFuzzer target: the public profile blocks and the history records of players met as the
// profile's online data takes them. The input's first 512 bytes are a block, put both into
// the lobby information's own profile and into peer connection slot 0; every further 80
// bytes are one history record (kind, character, time, user id, used flag, 32-unit name).
// The block is read through the check, fetched into the save record and taken by the
// store's sync and registration (online); the history is fetched.
#include <algorithm>
#include <cstring>

#include "FuzzHarness.h"
#include "TZSrc/Network/GAME_CNetworkCtrl.h"
#include "TZSrc/Network/NetSession.h"
#include "TZSrc/Network/NetworkFlow.h"
#include "TZSrc/Profile/ProfileStore.h"
#include "TZSrc/Save/CSaveDataManager.h"
#include "TZSrc/UI/Online/OnlineDataBlocks.h"

namespace {

namespace online = Scene::Common::Online;

class OnlineFlow final : public INetworkFlowRequests {
public:
    char* OutgoingChatText() override { return chat; }
    int32_t PushRequest(int32_t) override
    {
        NetworkFlow::GetInstance().profileUploadAck = 1;
        return 1;
    }
    bool IsOnline() override { return true; }
    char chat[NetworkFlow::kChatTextSize] = {};
};

constexpr size_t kRecordBytes = 84;

void FillRecord(NetSession::PlayerMet& record, const uint8_t* bytes)
{
    record.matchKind = bytes[0];
    std::memcpy(&record.character, bytes + 1, sizeof record.character);
    std::memcpy(&record.time, bytes + 3, sizeof record.time);
    std::memcpy(&record.userId, bytes + 11, sizeof record.userId);
    record.used = bytes[19];
    std::memcpy(record.name, bytes + 20, sizeof record.name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static NetSession* session = [] {
        fuzz_harness::Init();
        return new NetSession();
    }();
    static GAME_CNetworkCtrl ctrl;
    static OnlineFlow flow;
    ctrl.Bind(session, nullptr, nullptr);
    SetNetworkCtrl(&ctrl);
    SetNetworkFlowRequests(&flow);
    CSaveDataManager::GetInstance()->ResetManagerForTests();

    uint8_t block[online::kProfileBlockBytes] = {};
    std::memcpy(block, data, std::min(size, sizeof block));
    std::memcpy(session->PtrLobbyInfo()->ownProfile, block, sizeof block);
    session->peerConnections[0] = NetSession::PeerConnection();
    std::memcpy(session->peerConnections[0].profile, block, sizeof block);
    session->historyEnabled = 1;
    for (NetSession::PlayerMet& record : session->playersMet)
        record = NetSession::PlayerMet();
    const size_t records = size > sizeof block ? (size - sizeof block) / kRecordBytes : 0;
    for (size_t i = 0; i < records && i < size_t(NetSession::kPlayersMet); ++i)
        FillRecord(session->playersMet[i], data + sizeof block + i * kRecordBytes);

    const online::ProfileFields f = online::ReadProfileBlock(block);
    fuzz_harness::Sink(f.titleId);
    fuzz_harness::Sink(f.name[online::kNameUnits - 1]);
    {
        online::game_OnlineProfileData own;
        online::game_OnlineAssist assist;
        assist.Attach(&own);
        assist.RequestFetch(nullptr);
        while (assist.Poll() && assist.state != online::game_OnlineAssist::kDone) {
        }
    }
    {
        Scene::Profile::Store store;
        store.CreateOnlineBlocks();
        store.Load();
        for (int i = 0; i < 8 && store.GetQueuedStepCount() > 0; ++i)
            store.Update();
        Scene::Profile::Store registration;
        registration.Prepare();
        for (int i = 0; i < 8 && registration.RunRegistration() == Scene::Profile::Store::kRegistering; ++i) {
        }
    }
    {
        online::game_OnlineMatchingData history;
        online::game_OnlineAssist assist;
        assist.Attach(&history);
        assist.RequestFetch(nullptr);
        for (int i = 0; i < 200 && assist.state != online::game_OnlineAssist::kDone; ++i)
            assist.Poll();
        while (history.Next())
            fuzz_harness::Sink(history.current->character);
    }

    SetNetworkFlowRequests(nullptr);
    SetNetworkCtrl(nullptr);
    return 0;
}
