// libFuzzer target: what the online service sends the "server" back end, read as the back
// end reads it. The first byte picks the reader (and, for a seat reservation, whether the
// configured address is wss:// or ws://); the rest is the input: 0 a seat reservation (its
// JSON), 1 a lobby's state frame, 2 a peer message frame, 3 the challenge and the welcome
// frames, 4 storage answers (a page of a board's rows, a board).
#include "platform/online/OnlineServer.h"
#include "platform/online/OnlineServerLink.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace server = plat::online::detail::server;
    using plat::online::detail::StoreApi;
    if (size == 0)
        return 0;
    const std::vector<uint8_t> frame(data + 1, data + size);
    uint64_t sum = 0;
    switch (data[0] % 5) {
    case 0: {
        server::Url configured;
        std::string why;
        server::ParseUrl(data[0] & 0x80 ? "wss://example.org" : "ws://127.0.0.1:2567", configured, why);
        server::Seat seat;
        if (server::ParseSeat(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()), configured,
                              seat, why))
            sum += size_t(seat.address.port) + seat.address.host.size() + seat.roomId.size() + seat.sessionId.size();
        sum += why.size();
        break;
    }
    case 1: {
        server::LobbyView view;
        if (server::DecodeStateFrame(frame, view)) {
            sum += view.members.size() + size_t(view.limit);
            for (const auto& [key, value] : view.data)
                sum += key.size() + size_t(plat::online::detail::LobbyValueAsInt(value));
            for (const auto& [member, memberData] : view.memberData)
                sum += member + memberData.size();
        }
        break;
    }
    case 2: {
        server::PeerMessage message;
        if (server::DecodeMessageFrame(frame, message))
            sum += message.from + message.data.size() + size_t(message.channel);
        break;
    }
    case 3: {
        std::string name;
        std::vector<uint8_t> challenge;
        plat::online::UserId user = 0;
        int64_t time = 0;
        if (server::DecodeChallengeFrame(frame, name, challenge))
            sum += name.size() + challenge.size();
        if (server::DecodeWelcomeFrame(frame, user, time))
            sum += user + uint64_t(time);
        break;
    }
    default: {
        std::vector<StoreApi::Row> rows;
        StoreApi::Board board;
        if (server::DecodeRowsReply(frame, rows))
            for (const StoreApi::Row& row : rows)
                sum += row.user + uint64_t(row.rank) + row.details.size() + row.ugc;
        if (server::DecodeBoardReply(frame, board))
            sum += board.id + board.name.size();
        break;
    }
    }
    volatile uint64_t sink = sum;
    (void)sink;
    return 0;
}
