#pragma once
// The scenes the harnesses of the "lan" back end play in (DetachedLan, OnlineLanWire.h): the
// back end and one peer with identities of their own (fixed seeds, so that every run and
// replay speaks the same keys), connected through the whole handshake, and a lobby both are
// in: one the back end owns and the peer joined, or one the peer owns, announced to the back
// end and joined by it. In the messages of an input a lobby id of 0 stands for the scene's
// lobby (its own lobby's id is drawn at random by the back end).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzHarness.h"
#include "platform/online/OnlineLanWire.h"
#include "platform/online/OnlineLobby.h"

namespace fuzz_lan {

namespace lan = plat::online::detail::lan;
using plat::online::LobbyId;
using plat::online::UserId;
using plat::online::detail::Identity;
using plat::online::detail::LobbyData;

enum class Lobby : uint8_t { kNone = 0, kOwned = 1, kPeers = 2 };

// An identity from a seed whose first byte is `first`.
inline Identity MadeIdentity(uint8_t first)
{
    Identity made;
    uint8_t seed[32] = {};
    seed[0] = first;
    if (!made.FromSeed(seed))
        std::abort();
    return made;
}

// The identities, made once (their ids cost a slow digest each).
inline const Identity& Own()
{
    static const Identity identity = MadeIdentity(1);
    return identity;
}
inline const Identity& Peer()
{
    static const Identity identity = MadeIdentity(2);
    return identity;
}

// The set-up of every "lan" harness: the private working folder and both identities.
inline void Initialize()
{
    fuzz_harness::Init();
    Own();
    Peer();
}

// The peer's lobby id.
inline LobbyId PeersLobby() { return plat::online::detail::MakeLobbyId(4242); }

// A lobby's whole state as its owner sends it (kState and kJoinReply): the owner, type,
// limit, data, the members with their endpoints and each member's data.
inline void WriteState(lan::Writer& w, UserId owner, const std::vector<UserId>& members, const LobbyData& data,
                       const LobbyData& memberData)
{
    w.U64(owner);
    w.I32(plat::online::kLobbyPublic);
    w.I32(4);
    w.Data(data);
    w.U16(uint16_t(members.size()));
    for (UserId m : members) {
        w.U64(m);
        w.U32(0);
        w.U16(0);
    }
    w.U16(memberData.empty() ? 0 : 1);
    if (!memberData.empty()) {
        w.U64(members.back());
        w.Data(memberData);
    }
}

// The peer's state of its lobby with the back end in it: the given data and member-data
// sections as the wire carries them (either may be malformed; the member data are the
// peer's own).
inline std::vector<uint8_t> PeersState(const std::vector<uint8_t>& data, const std::vector<uint8_t>& memberData)
{
    lan::Writer w;
    w.U64(Peer().User());
    w.I32(plat::online::kLobbyPublic);
    w.I32(4);
    w.Bytes(data.data(), data.size());
    w.U16(2);
    for (UserId m : {Peer().User(), Own().User()}) {
        w.U64(m);
        w.U32(0);
        w.U16(0);
    }
    if (memberData.empty()) {
        w.U16(0);
    } else {
        w.U16(1);
        w.U64(Peer().User());
        w.Bytes(memberData.data(), memberData.size());
    }
    return std::move(w.Out());
}

// An announcement body of the peer's lobby with the given data section (already encoded).
inline std::vector<uint8_t> AnnouncementBody(uint64_t sequence, const uint8_t* data, size_t size, int32_t members = 1)
{
    lan::Writer w;
    w.U64(PeersLobby());
    w.U64(sequence);
    w.U16(lan::DetachedLan::kPeerPort);
    w.I32(plat::online::kLobbyPublic);
    w.I32(4);
    w.I32(members);
    w.Bytes(data, size);
    return std::move(w.Out());
}

class Scene {
public:
    explicit Scene(Lobby lobby) : lan_(Own(), Peer())
    {
        if (!lan_.Connect(lobby != Lobby::kPeers))
            std::abort();   // the honest handshake must hold
        auto& lobbies = lan_.Lobbies();
        if (lobby == Lobby::kOwned) {
            lobbies.CreateLobby(plat::online::kLobbyPublic, 4);
            lan_.Poll();
            // The lobby just made is the back end's only one (its id is drawn at random).
            if (lan_.Rooms().size() != 1)
                std::abort();
            lobby_ = lan_.Rooms().front();
            Control(lan::kJoin, lobby_, {});
        } else if (lobby == Lobby::kPeers) {
            lobby_ = PeersLobby();
            lan::Writer data;
            data.Data(LobbyData{{"name", "peer"}});
            const std::vector<uint8_t> body = AnnouncementBody(1, data.Out().data(), data.Out().size());
            const std::vector<uint8_t> datagram = lan_.PeerDatagram(lan::kAnnounce, body.data(), body.size());
            lan_.Datagram(datagram.data(), datagram.size());
            lobbies.JoinLobby(lobby_);
            lan_.Poll();
            lan::Writer reply;
            reply.U32(plat::online::kEnterSuccess);
            WriteState(reply, lan_.Peer(), {lan_.Peer(), lan_.Self()}, LobbyData{{"name", "peer"}}, {});
            Control(lan::kJoinReply, lobby_, reply.Out());
            lan_.Poll();
        }
    }

    lan::DetachedLan& Lan() { return lan_; }
    LobbyId GetLobby() const { return lobby_; }

    // A control message of the peer (kind, lobby id, fields), opened by the back end.
    void Control(uint8_t kind, LobbyId id, const std::vector<uint8_t>& fields)
    {
        lan::Writer w;
        w.U8(kind);
        w.U64(id);
        w.Bytes(fields.data(), fields.size());
        lan_.Opened(lan::kControlChannel, w.Out().data(), w.Out().size());
    }
    // A message of the peer on the channel; on the control channel a lobby id of 0 is the
    // scene's lobby.
    void Message(uint8_t channel, std::vector<uint8_t> bytes)
    {
        if (channel == lan::kControlChannel && bytes.size() >= 9) {
            bool zero = true;
            for (size_t i = 1; i < 9; ++i)
                zero = zero && bytes[i] == 0;
            if (zero)
                for (size_t i = 0; i < 8; ++i)
                    bytes[1 + i] = uint8_t(lobby_ >> (8 * i));
        }
        lan_.Opened(channel, bytes.data(), bytes.size());
    }

    // What the game reads of the lobby: members, data and member data.
    uint64_t ReadLobby(const std::vector<std::string>& keys)
    {
        auto& lobbies = lan_.Lobbies();
        uint64_t sum = uint32_t(lobbies.GetNumLobbyMembers(lobby_)) + uint32_t(lobbies.GetLobbyMemberLimit(lobby_)) +
                       lobbies.GetLobbyOwner(lobby_);
        for (int32_t i = -1; i <= lobbies.GetNumLobbyMembers(lobby_) && i < 300; ++i) {
            const UserId member = lobbies.GetLobbyMemberByIndex(lobby_, i);
            for (const std::string& key : keys)
                sum += lobbies.GetLobbyMemberData(lobby_, member, key).size();
        }
        for (const std::string& key : keys)
            sum += uint32_t(plat::online::detail::LobbyValueAsInt(lobbies.GetLobbyData(lobby_, key)));
        return sum;
    }

private:
    lan::DetachedLan lan_;
    LobbyId lobby_ = 0;
};

} // namespace fuzz_lan
