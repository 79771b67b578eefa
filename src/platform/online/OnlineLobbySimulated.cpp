// Lobbies and messages between the simulated users of one process: the "test" back end
// (several users, controllable loss and delay) and the "local" back end (its one user).
#include "platform/online/OnlineLobbyBackend.h"
#include "platform/online/OnlineSimulated.h"
#include "platform/online/OnlineTestNetwork.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plat::online {

namespace detail {

namespace {

// Keeps the lobbies, mailboxes, invitations and connections of the users in one process in plain
// memory, with no network. Calls act as the base back end's active user, so a test switches that
// user to play both sides. What concerns another user goes through Notify into that user's event
// queue, and Poll hands a queue over only while its user is active. Sent messages wait in
// inFlight_ until the pump count reaches their due value, then enter the receiver's mailbox
// through Arrive. Test controls, reached by the free functions at the end, add loss, delay and
// injected messages.
class SimulatedLobbies final : public LobbyBackend {
public:
    SimulatedLobbies(SimulatedBackend& base, bool hasOverlay)
        : base_(base), users_(base.UserCount()), hasOverlay_(hasOverlay)
    {
    }

    // ---- test controls ----
    void SetDelay(uint32_t pumps) { delay_ = pumps; }
    void SetLoss(uint32_t percent, uint32_t seed)
    {
        // Capped at 100, where Lose drops every unreliable message, since a remainder modulo 100
        // is below 100.
        lossPercent_ = std::min<uint32_t>(percent, 100);
        lossState_ = seed;
    }
    void DropNext(uint32_t count) { dropNext_ = count; }
    void SetFriends(size_t a, size_t b, bool friends)
    {
        if (a >= users_.size() || b >= users_.size() || a == b)
            return;
        if (friends) {
            // Stored in both directions, so GetFriendRelationship needs one lookup whichever of
            // the two is active.
            friends_.insert({a, b});
            friends_.insert({b, a});
        } else {
            friends_.erase({a, b});
            friends_.erase({b, a});
        }
    }
    // Goes straight to the mailbox: no delay or loss applies, and nothing is added to sent_. The
    // sender need not be one of the simulated users.
    void Inject(size_t to, UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data)
    {
        if (to < users_.size())
            Arrive(to, sender, senderIsUser, channel, std::move(data));
    }
    std::vector<test::SentMessage> Sent() const { return sent_; }
    void ClearSent() { sent_.clear(); }
    LobbyId DialogLobby() const { return users_[Me()].inviteDialog; }
    // Plays the player's pick in the invite dialog opened by ActivateInviteDialog. An index out of
    // range leaves the dialog open; any other pick closes it, even when the invitation is then
    // refused, as it is when users pick themselves.
    bool ChooseInvitee(size_t index)
    {
        PerUser& me = users_[Me()];
        if (me.inviteDialog == 0 || index >= users_.size())
            return false;
        const LobbyId lobby = me.inviteDialog;
        me.inviteDialog = 0;
        return InviteUserToLobby(lobby, IdOf(index));
    }
    std::vector<test::OverlayRequest> Overlays() const { return users_[Me()].overlays; }
    size_t LobbyCount() const { return lobbies_.size(); }

    // ---- LobbyBackend ----
    void Poll() override
    {
        // One counter serves all users: a pump advances message time whoever is active.
        ++pump_;
        // Messages whose time has come, in the order they were sent.
        for (auto it = inFlight_.begin(); it != inFlight_.end();) {
            // The whole queue is scanned, because due values need not be ascending: after the
            // delay is lowered from 5 to 0, a newer message can be due before an older one.
            if (it->due <= pump_) {
                // Runs before the event queue is drained below, so a session request raised for
                // the active user goes out in this same pump. Messages for other users also reach
                // their mailboxes here, but their requests wait until those users pump.
                Arrive(it->to, it->from, true, it->channel, std::move(it->data));
                it = inFlight_.erase(it);
            } else {
                ++it;
            }
        }
        // The simulated users are who they say: a connection asked for is proven at the
        // asking user's next pump.
        for (auto& [user, up] : users_[Me()].links)
            up = true;
        // The active user's client hands its events to the pump.
        auto& events = users_[Me()].events;
        while (!events.empty()) {
            QueueEvent(events.front().first, 0, std::move(events.front().second), false);
            events.pop_front();
        }
    }

    CallHandle CreateLobby(int32_t lobbyType, int32_t maxMembers) override
    {
        Lobby lobby;
        // The counter only moves forward, so the number of a closed lobby is not handed out again
        // to a new one (short of 32-bit wraparound).
        lobby.id = MakeLobbyId(nextAccount_++);
        lobby.owner = Me();
        lobby.type = lobbyType;
        lobby.limit = maxMembers;
        lobby.members.push_back(Me());
        lobbies_.push_back(std::move(lobby));
        const CallHandle call = NewCallHandle();
        LobbyCreated result;
        result.result = kResultOk;
        // Read from the stored lobby, since the local one has been moved from.
        result.lobby = lobbies_.back().id;
        PostResult(call, result);
        return call;
    }

    // The outcome, failure included, travels in the LobbyEnter result, so the caller gets a handle
    // in every case. Other members learn of the newcomer by event; the newcomer gets only the
    // result.
    CallHandle JoinLobby(LobbyId id) override
    {
        const CallHandle call = NewCallHandle();
        LobbyEnter result;
        result.lobby = id;
        Lobby* lobby = Find(id);
        if (lobby == nullptr) {
            result.response = kEnterDoesntExist;
        } else if (IsIn(*lobby, Me())) {
            // Tested before the limit, so a member of a full lobby still gets success. Joining
            // again adds no second entry and tells nobody.
            result.response = kEnterSuccess;
        } else if (int32_t(lobby->members.size()) >= lobby->limit) {
            // With a limit of 2 and two members inside, a third user ends here.
            result.response = kEnterFull;
        } else {
            lobby->members.push_back(Me());
            result.response = kEnterSuccess;
            LobbyChatUpdate update;
            update.lobby = id;
            update.changed = IdOf(Me());
            update.makingChange = IdOf(Me());
            update.stateChange = kMemberEntered;
            for (size_t m : lobby->members)
                if (m != Me())
                    Notify(m, update);
        }
        PostResult(call, result);
        return call;
    }

    void LeaveLobby(LobbyId id) override
    {
        auto it = std::find_if(lobbies_.begin(), lobbies_.end(), [&](const Lobby& l) { return l.id == id; });
        if (it == lobbies_.end() || !IsIn(*it, Me()))
            return;
        LobbyChatUpdate update;
        update.lobby = id;
        update.changed = IdOf(Me());
        update.makingChange = IdOf(Me());
        update.stateChange = kMemberLeft;
        // Taken before anything is erased, as erasing the lobby invalidates the iterator.
        const bool owner = it->owner == Me();
        // The others are told while the member list still exists. When the owner goes, this is the
        // one event they get: the lobby is then gone, and looking up its id finds nothing.
        for (size_t m : it->members)
            if (m != Me())
                Notify(m, update);
        if (owner) {
            // The owner keeps the room: when it goes, the room closes and everybody is out.
            lobbies_.erase(it);
            return;
        }
        it->members.erase(std::remove(it->members.begin(), it->members.end(), Me()), it->members.end());
        // Someone who leaves and joins again starts without member data.
        it->memberData.erase(Me());
    }

    void AddDistanceFilter(int32_t) override {}

    void AddNumericalFilter(std::string_view key, int32_t value, int32_t comparison) override
    {
        users_[Me()].filters.push_back(NumericFilter{std::string(key), value, comparison});
    }

    // Lists public lobbies with a free place that pass the filters, in creation order. The list
    // replaces the user's previous one, so indexes for GetLobbyByIndex refer to the latest
    // request.
    CallHandle RequestLobbyList() override
    {
        PerUser& me = users_[Me()];
        me.results.clear();
        for (const Lobby& l : lobbies_) {
            if (l.type != kLobbyPublic || int32_t(l.members.size()) >= l.limit)
                continue;
            if (PassesFilters(l.data, me.filters))
                me.results.push_back(l.id);
        }
        // Filters count for one request; the next search starts with none.
        me.filters.clear();
        const CallHandle call = NewCallHandle();
        LobbyMatchList result;
        result.lobbiesMatching = static_cast<uint32_t>(me.results.size());
        PostResult(call, result);
        return call;
    }

    LobbyId GetLobbyByIndex(int32_t index) override
    {
        const auto& results = users_[Me()].results;
        // A negative index becomes a huge size_t and fails the range check, giving 0.
        return size_t(index) < results.size() ? results[size_t(index)] : 0;
    }

    // Open to users outside the lobby, unlike GetLobbyMemberData. A missing lobby, a missing key
    // and an empty value all read as an empty string.
    std::string GetLobbyData(LobbyId id, std::string_view key) override
    {
        const Lobby* lobby = Find(id);
        if (lobby == nullptr)
            return {};
        auto it = lobby->data.find(key);
        return it != lobby->data.end() ? it->second : std::string();
    }

    // Only the owner may write, and only within the LobbyDataAllows limits. True means the value
    // is now in place, whether or not it changed.
    bool SetLobbyData(LobbyId id, std::string_view key, std::string_view value) override
    {
        Lobby* lobby = Find(id);
        if (lobby == nullptr || lobby->owner != Me() || !LobbyDataAllows(lobby->data, key, value))
            return false;
        auto it = lobby->data.find(key);
        if (it != lobby->data.end() && it->second == value)
            return true; // unchanged: nobody is told
        lobby->data[std::string(key)] = std::string(value);
        LobbyDataUpdate update;
        update.lobby = id;
        // The lobby's own id in the member field marks a change of lobby data; SetLobbyMemberData
        // puts a user id there.
        update.member = id;
        update.success = 1;
        // The writer is a member too and receives the event with the others.
        for (size_t m : lobby->members)
            Notify(m, update);
        return true;
    }

    std::string GetLobbyMemberData(LobbyId id, UserId member, std::string_view key) override
    {
        const Lobby* lobby = Find(id);
        const std::optional<size_t> index = IndexOf(member);
        // The asker must be in the lobby; the member asked about need not be, and then simply has
        // no data.
        if (lobby == nullptr || !index || !IsIn(*lobby, Me()))
            return {};
        auto data = lobby->memberData.find(*index);
        if (data == lobby->memberData.end())
            return {};
        auto it = data->second.find(key);
        return it != data->second.end() ? it->second : std::string();
    }

    void SetLobbyMemberData(LobbyId id, std::string_view key, std::string_view value) override
    {
        Lobby* lobby = Find(id);
        if (lobby == nullptr || !IsIn(*lobby, Me()))
            return;
        // Creates an empty entry on first use, even if the value is then refused; readers see the
        // same empty string either way.
        LobbyData& data = lobby->memberData[Me()];
        if (!LobbyDataAllows(data, key, value))
            return;
        data[std::string(key)] = std::string(value);
        LobbyDataUpdate update;
        update.lobby = id;
        update.member = IdOf(Me());
        update.success = 1;
        // Sent even when the value is the same as before, unlike SetLobbyData.
        for (size_t m : lobby->members)
            Notify(m, update);
    }

    int32_t GetNumLobbyMembers(LobbyId id) override
    {
        const Lobby* lobby = Find(id);
        return lobby ? int32_t(lobby->members.size()) : 0;
    }

    UserId GetLobbyMemberByIndex(LobbyId id, int32_t index) override
    {
        const Lobby* lobby = Find(id);
        if (lobby == nullptr || !IsIn(*lobby, Me()) || size_t(index) >= lobby->members.size())
            return 0;
        return IdOf(lobby->members[size_t(index)]);
    }

    int32_t GetLobbyMemberLimit(LobbyId id) override
    {
        const Lobby* lobby = Find(id);
        return lobby ? lobby->limit : 0;
    }

    UserId GetLobbyOwner(LobbyId id) override
    {
        const Lobby* lobby = Find(id);
        return lobby ? IdOf(lobby->owner) : 0;
    }

    // Returns true even for an unknown lobby; the failure shows as success 0 in the event. The
    // event arrives at the asking user's next pump, not during the call.
    bool RequestLobbyData(LobbyId id) override
    {
        LobbyDataUpdate update;
        update.lobby = id;
        update.member = id;
        update.success = Find(id) != nullptr ? 1 : 0;
        Notify(Me(), update);
        return true;
    }

    int32_t GetFriendRelationship(UserId user) override
    {
        const std::optional<size_t> index = IndexOf(user);
        return index && friends_.count({Me(), *index}) ? kRelationshipFriend : kRelationshipNone;
    }

    bool ActivateOverlayToUser(std::string_view dialog, UserId user) override
    {
        if (!hasOverlay_)
            return false;
        users_[Me()].overlays.push_back(test::OverlayRequest{std::string(dialog), user});
        return true;
    }

    bool ActivateInviteDialog(LobbyId id) override
    {
        const Lobby* lobby = Find(id);
        if (!hasOverlay_ || lobby == nullptr || !IsIn(*lobby, Me()))
            return false;
        users_[Me()].inviteDialog = id;
        return true;
    }

    bool InviteUserToLobby(LobbyId id, UserId invitee) override
    {
        const Lobby* lobby = Find(id);
        const std::optional<size_t> index = IndexOf(invitee);
        if (lobby == nullptr || !index || *index == Me() || !IsIn(*lobby, Me()))
            return false;
        // Remembered with the inviter, so IsInvitedToLobby answers only for invitations the active
        // user has sent.
        users_[Me()].invited.insert({id, invitee});
        // The invitee's client shows the invitation, and the player accepts it.
        GameLobbyJoinRequested request;
        request.lobby = id;
        request.friendId = IdOf(Me());
        // Only queues the join request; the invitee becomes a member by calling JoinLobby.
        Notify(*index, request);
        return true;
    }

    bool IsInvitedToLobby(LobbyId id, UserId invitee) override
    {
        return users_[Me()].invited.count({id, invitee}) != 0;
    }

    int32_t ConnectToUser(UserId user) override
    {
        const std::optional<size_t> to = IndexOf(user);
        if (!to || *to == Me())
            return kConnectionNone;
        // Leaves an existing link untouched, so repeated calls are harmless: the first returns
        // connecting, and calls after this user's next pump return up.
        const auto [link, added] = users_[Me()].links.try_emplace(user, false);
        (void)added;
        return link->second ? kConnectionUp : kConnectionConnecting;
    }

    // Only looks: unlike ConnectToUser it starts no link.
    int32_t GetConnectionState(UserId user) override
    {
        const auto& links = users_[Me()].links;
        const auto link = links.find(user);
        if (link == links.end())
            return kConnectionNone;
        return link->second ? kConnectionUp : kConnectionConnecting;
    }

    // An unknown receiver is refused and not recorded. A lost message still returns kResultOk, as
    // a real sender would not know; the loss shows only in the record.
    int32_t SendMessageToUser(UserId user, const void* data, uint32_t size, int32_t flags, int32_t channel) override
    {
        const std::optional<size_t> to = IndexOf(user);
        if (!to)
            return kResultNoConnection;
        test::SentMessage record;
        record.from = IdOf(Me());
        record.to = user;
        record.channel = channel;
        record.flags = flags;
        record.size = size;
        // Sending opens our side of the session: the peer's answers are not held back.
        users_[Me()].mailbox.Accept(user);
        // The flag is tested first, so reliable messages use up no forced drop and do not advance
        // the random sequence. After DropNext(2), a reliable message passes and the next two
        // unreliable ones are lost.
        if ((flags & kSendReliable) == 0 && Lose()) {
            record.lost = true;
            sent_.push_back(record);
            return kResultOk;
        }
        sent_.push_back(record);
        const auto* p = static_cast<const uint8_t*>(data);
        // Sent at pump 5 with delay 2, a message is due at pump 8; with delay 0 it arrives at pump
        // 6, never within the call. The bytes are copied, so the caller may reuse its buffer.
        inFlight_.push_back(InFlight{pump_ + 1 + delay_, *to, IdOf(Me()), channel, std::vector<uint8_t>(p, p + size)});
        return kResultOk;
    }

    int32_t ReceiveMessagesOnChannel(int32_t channel, NetworkingMessage** out, int32_t max) override
    {
        return users_[Me()].mailbox.Receive(channel, out, max);
    }

    bool AcceptSessionWithUser(UserId user) override
    {
        users_[Me()].mailbox.Accept(user);
        return true;
    }

private:
    struct Lobby {
        LobbyId id = 0;
        // Users are kept as indexes into users_ here and in members and memberData; IdOf and
        // IndexOf convert at the interface.
        size_t owner = 0;
        int32_t type = kLobbyPublic;
        int32_t limit = 0;
        // The order holds because the creator is added first, joiners go to the end, and the lobby
        // closes when its owner leaves.
        std::vector<size_t> members; // the owner first
        LobbyData data;
        std::map<size_t, LobbyData> memberData;
    };
    struct PerUser {
        std::vector<NumericFilter> filters;
        std::vector<LobbyId> results;
        // Events are type-erased; the shared_ptr made in Notify keeps the right deleter, and the
        // EventKind says what the pointer refers to.
        std::deque<std::pair<EventKind, std::shared_ptr<const void>>> events;
        Mailbox mailbox;
        std::set<std::pair<LobbyId, UserId>> invited;
        LobbyId inviteDialog = 0;
        std::vector<test::OverlayRequest> overlays;
        std::map<UserId, bool> links; // connections asked for: up, or on their way
    };
    struct InFlight {
        uint64_t due = 0;
        size_t to = 0;
        UserId from = 0;
        int32_t channel = 0;
        std::vector<uint8_t> data;
    };

    size_t Me() const { return base_.ActiveUser(); }
    UserId IdOf(size_t index) const { return base_.User(index).id; }
    std::optional<size_t> IndexOf(UserId id) const
    {
        // Id 0 matches nobody.
        for (size_t i = 0; i < base_.UserCount(); ++i)
            if (id != 0 && base_.User(i).id == id)
                return i;
        return std::nullopt;
    }
    // The pointer is good only until lobbies_ changes: creating or closing a lobby can move the
    // others.
    Lobby* Find(LobbyId id)
    {
        for (Lobby& l : lobbies_)
            if (l.id == id)
                return &l;
        return nullptr;
    }
    static bool IsIn(const Lobby& lobby, size_t user)
    {
        return std::find(lobby.members.begin(), lobby.members.end(), user) != lobby.members.end();
    }
    template <class Event>
    void Notify(size_t user, const Event& event)
    {
        users_[user].events.emplace_back(Event::kKind, std::make_shared<Event>(event));
    }
    void Arrive(size_t to, UserId from, bool senderIsUser, int32_t channel, std::vector<uint8_t> data)
    {
        // Only the first held message of a sender raises a session request; later ones wait behind
        // it without another event until Accept.
        if (users_[to].mailbox.Deliver(from, senderIsUser, channel, std::move(data)) == Mailbox::Arrival::HeldFirst) {
            SessionRequest request;
            request.remote = from;
            Notify(to, request);
        }
    }
    bool Lose()
    {
        // Forced drops come before the random draw and leave its state alone, so a seed gives the
        // same sequence afterwards.
        if (dropNext_ > 0) {
            --dropNext_;
            return true;
        }
        if (lossPercent_ == 0)
            return false;
        lossState_ = lossState_ * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly (the lowest just alternates), so they
        // are shifted out. From seed 0 the first state is 1013904223; shifted it is 3960563,
        // remainder 63, so the message is lost at 64 percent or more.
        return (lossState_ >> 8) % 100 < lossPercent_;
    }

    SimulatedBackend& base_;
    // Sized once at construction and indexed like the base back end's users.
    std::vector<PerUser> users_;
    bool hasOverlay_;
    std::vector<Lobby> lobbies_; // in creation order
    uint32_t nextAccount_ = 1;
    uint64_t pump_ = 0;
    std::deque<InFlight> inFlight_;
    uint32_t delay_ = 0;
    uint32_t lossPercent_ = 0;
    uint32_t lossState_ = 0;
    uint32_t dropNext_ = 0;
    std::set<std::pair<size_t, size_t>> friends_;
    std::vector<test::SentMessage> sent_;
};

// The name is compared because the "local" back end runs the same class; a cast alone would let
// the test controls act on it.
SimulatedLobbies* RunningTest()
{
    Backend* base = ActiveBackend();
    if (base == nullptr || std::strcmp(base->Name(), "test") != 0)
        return nullptr;
    return dynamic_cast<SimulatedLobbies*>(ActiveLobbies());
}

} // namespace

// The result keeps a reference to the base half, which must outlive it. Null when the base is of
// another kind.
std::unique_ptr<LobbyBackend> MakeSimulatedLobbies(const StartOptions& options, Backend& base)
{
    auto* simulated = dynamic_cast<SimulatedBackend*>(&base);
    if (simulated == nullptr)
        return nullptr;
    // Only the test back end has an overlay to open pages and invite dialogs in.
    return std::make_unique<SimulatedLobbies>(*simulated, options.backend == "test");
}

} // namespace detail

namespace test {

// Like the controls below, does nothing unless the "test" back end is running. Messages already on
// their way keep the due time they were given.
void SetMessageDelay(uint32_t pumps)
{
    if (auto* t = detail::RunningTest())
        t->SetDelay(pumps);
}

void SetMessageLoss(uint32_t percent, uint32_t seed)
{
    if (auto* t = detail::RunningTest())
        t->SetLoss(percent, seed);
}

void DropNextMessages(uint32_t count)
{
    if (auto* t = detail::RunningTest())
        t->DropNext(count);
}

void SetFriends(size_t a, size_t b, bool friends)
{
    if (auto* t = detail::RunningTest())
        t->SetFriends(a, b, friends);
}

void InjectMessage(size_t toUser, UserId sender, bool senderIsUser, int32_t channel, std::vector<uint8_t> data)
{
    if (auto* t = detail::RunningTest())
        t->Inject(toUser, sender, senderIsUser, channel, std::move(data));
}

// A copy, so it does not follow later sends. Lost messages are in it, marked as lost.
std::vector<SentMessage> SentMessages()
{
    auto* t = detail::RunningTest();
    return t ? t->Sent() : std::vector<SentMessage>();
}

void ClearSentMessages()
{
    if (auto* t = detail::RunningTest())
        t->ClearSent();
}

// The lobby whose invite dialog the active user has open, or 0.
LobbyId InviteDialogLobby()
{
    auto* t = detail::RunningTest();
    return t ? t->DialogLobby() : 0;
}

bool ChooseInvitee(size_t userIndex)
{
    auto* t = detail::RunningTest();
    return t && t->ChooseInvitee(userIndex);
}

std::vector<OverlayRequest> OverlayRequests()
{
    auto* t = detail::RunningTest();
    return t ? t->Overlays() : std::vector<OverlayRequest>();
}

// Counts lobbies of all users and types, including full ones that a search leaves out.
size_t LobbyCount()
{
    auto* t = detail::RunningTest();
    return t ? t->LobbyCount() : 0;
}

} // namespace test

} // namespace plat::online
