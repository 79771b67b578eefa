// The LAN handshake and its sealed session, between two in-memory sides: what proves an
// identity, what a man in the middle or an impostor gets, and which sealed messages open.
#include "platform/online/OnlineHandshake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::online::detail::Handshake;
using plat::online::detail::Identity;
using plat::online::detail::Session;

Identity Make()
{
    Identity identity;
    EXPECT_TRUE(identity.Generate());
    return identity;
}

// Runs both sides' handshakes to the end; true when both accepted the other.
bool Complete(Handshake& dialler, Handshake& listener)
{
    if (!listener.TakeHello(dialler.Hello().data(), dialler.Hello().size()) ||
        !dialler.TakeHello(listener.Hello().data(), listener.Hello().size()))
        return false;
    const std::vector<uint8_t> a = dialler.Auth();
    const std::vector<uint8_t> b = listener.Auth();
    return listener.TakeAuth(a.data(), a.size()) && dialler.TakeAuth(b.data(), b.size());
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(OnlineHandshake, BothSidesProveTheirKeysAndShareOneSealedSession)
{
    const Identity alice = Make(), bob = Make();
    Handshake dialler(alice, true, 4000), listener(bob, false, 5000);
    ASSERT_TRUE(Complete(dialler, listener));
    EXPECT_EQ(listener.PeerKey(), alice.Public());
    EXPECT_EQ(dialler.PeerKey(), bob.Public());
    EXPECT_EQ(listener.PeerPort(), 4000);
    EXPECT_EQ(dialler.PeerPort(), 5000);

    Session a = dialler.TakeSession(), b = listener.TakeSession();
    EXPECT_EQ(a.GetBinding(), b.GetBinding());
    std::vector<uint8_t> out;
    for (uint8_t channel = 0; channel < Session::kChannels; ++channel) {
        const std::vector<uint8_t> sealed = a.Seal(channel, Bytes("hello").data(), 5);
        EXPECT_EQ(sealed.size(), 5 + Session::kOverhead);
        EXPECT_EQ(b.Open(channel, sealed.data(), sealed.size(), out), Session::Opened::kOk) << int(channel);
        EXPECT_EQ(out, Bytes("hello"));
        const std::vector<uint8_t> back = b.Seal(channel, Bytes("back").data(), 4);
        EXPECT_EQ(a.Open(channel, back.data(), back.size(), out), Session::Opened::kOk) << int(channel);
        EXPECT_EQ(out, Bytes("back"));
        const std::vector<uint8_t> ahead = b.Seal(channel, Bytes("ahead").data(), 5);
        EXPECT_EQ(b.Open(channel, ahead.data(), ahead.size(), out), Session::Opened::kForged)
            << "one direction's key does not open the other's messages";
    }
}

TEST(OnlineHandshake, EachConnectionHasItsOwnKeysAndBinding)
{
    const Identity alice = Make(), bob = Make();
    Handshake d1(alice, true, 1), l1(bob, false, 2), d2(alice, true, 1), l2(bob, false, 2);
    ASSERT_TRUE(Complete(d1, l1));
    ASSERT_TRUE(Complete(d2, l2));
    Session first = d1.TakeSession(), second = l2.TakeSession();
    Session firstPeer = l1.TakeSession();
    EXPECT_NE(first.GetBinding(), second.GetBinding());
    // A message recorded on one connection is noise on the next, same two users or not.
    const std::vector<uint8_t> recorded = first.Seal(3, Bytes("join").data(), 4);
    std::vector<uint8_t> out;
    EXPECT_EQ(second.Open(3, recorded.data(), recorded.size(), out), Session::Opened::kForged);
    EXPECT_EQ(firstPeer.Open(3, recorded.data(), recorded.size(), out), Session::Opened::kOk);
}

TEST(OnlineHandshake, AnImpostorOrAManInTheMiddleIsRefused)
{
    const Identity alice = Make(), bob = Make(), mallory = Make();
    {
        // Mallory names Alice's key but can only sign with its own.
        Handshake impostor(mallory, true, 1), listener(bob, false, 2);
        std::vector<uint8_t> hello = impostor.Hello();
        std::copy(alice.Public().begin(), alice.Public().end(), hello.begin() + 2);
        ASSERT_TRUE(listener.TakeHello(hello.data(), hello.size()));
        ASSERT_TRUE(impostor.TakeHello(listener.Hello().data(), listener.Hello().size()));
        const std::vector<uint8_t> auth = impostor.Auth();
        EXPECT_FALSE(listener.TakeAuth(auth.data(), auth.size()));
    }
    {
        // A relay swaps in its own key-exchange key: the signed transcripts no longer agree.
        Handshake dialler(alice, true, 1), listener(bob, false, 2), relay(mallory, true, 1);
        std::vector<uint8_t> hello = dialler.Hello();
        std::copy(relay.Hello().begin() + 34, relay.Hello().begin() + 66, hello.begin() + 34);
        ASSERT_TRUE(listener.TakeHello(hello.data(), hello.size()));
        ASSERT_TRUE(dialler.TakeHello(listener.Hello().data(), listener.Hello().size()));
        const std::vector<uint8_t> auth = dialler.Auth();
        EXPECT_FALSE(listener.TakeAuth(auth.data(), auth.size()));
        const std::vector<uint8_t> back = listener.Auth();
        EXPECT_FALSE(dialler.TakeAuth(back.data(), back.size()));
    }
    {
        // An auth from another connection (same two users) does not carry over.
        Handshake d1(alice, true, 1), l1(bob, false, 2), d2(alice, true, 1), l2(bob, false, 2);
        ASSERT_TRUE(Complete(d1, l1));
        ASSERT_TRUE(l2.TakeHello(d2.Hello().data(), d2.Hello().size()));
        const std::vector<uint8_t> old = d1.Auth();
        EXPECT_FALSE(l2.TakeAuth(old.data(), old.size()));
    }
}

TEST(OnlineHandshake, MalformedHellosAndAuthsAreRefused)
{
    const Identity alice = Make(), bob = Make();
    const Handshake reference(alice, true, 1);
    struct Case {
        const char* name;
        std::vector<uint8_t> hello;
    };
    const std::vector<uint8_t> shortHello(reference.Hello().begin(), reference.Hello().end() - 1);
    std::vector<uint8_t> longHello = reference.Hello();
    longHello.push_back(0);
    std::vector<uint8_t> otherKind = reference.Hello();
    otherKind[0] = plat::online::detail::kWireAuth;
    std::vector<uint8_t> otherVersion = reference.Hello();
    otherVersion[1] = Handshake::kVersion + 1;
    std::vector<uint8_t> zeroExchange = reference.Hello();
    std::fill(zeroExchange.begin() + 34, zeroExchange.begin() + 66, 0); // gives an all-zero secret
    const Case cases[] = {
        {"empty", {}},
        {"one byte short", shortHello},
        {"one byte long", longHello},
        {"another kind", otherKind},
        {"another version", otherVersion},
        {"a low-order exchange key", zeroExchange},
    };
    for (const Case& c : cases) {
        Handshake listener(bob, false, 2);
        EXPECT_FALSE(listener.TakeHello(c.hello.data(), c.hello.size())) << c.name;
        const std::vector<uint8_t> auth(Handshake::kAuthSize, plat::online::detail::kWireAuth);
        EXPECT_FALSE(listener.TakeAuth(auth.data(), auth.size())) << c.name << ": no auth before a hello";
    }
    Handshake dialler(alice, true, 1), listener(bob, false, 2);
    ASSERT_TRUE(listener.TakeHello(dialler.Hello().data(), dialler.Hello().size()));
    EXPECT_FALSE(listener.TakeHello(dialler.Hello().data(), dialler.Hello().size())) << "a second hello";
    ASSERT_TRUE(dialler.TakeHello(listener.Hello().data(), listener.Hello().size()));
    std::vector<uint8_t> auth = dialler.Auth();
    std::vector<uint8_t> flipped = auth;
    flipped[20] ^= 1;
    EXPECT_FALSE(listener.TakeAuth(flipped.data(), flipped.size()));
    EXPECT_FALSE(listener.TakeAuth(auth.data(), auth.size() - 1));
    EXPECT_TRUE(listener.TakeAuth(auth.data(), auth.size()));
}

class SealedSession : public testing::Test {
protected:
    void SetUp() override
    {
        const Identity alice = Make(), bob = Make();
        Handshake dialler(alice, true, 1), listener(bob, false, 2);
        ASSERT_TRUE(Complete(dialler, listener));
        sender = dialler.TakeSession();
        receiver = listener.TakeSession();
    }
    std::vector<uint8_t> Seal(uint8_t channel, const std::string& text)
    {
        return sender.Seal(channel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    Session::Opened Open(uint8_t channel, const std::vector<uint8_t>& sealed)
    {
        return receiver.Open(channel, sealed.data(), sealed.size(), out);
    }
    Session sender, receiver;
    std::vector<uint8_t> out;
};

TEST_F(SealedSession, ChangedMessagesDoNotOpen)
{
    const std::vector<uint8_t> good = Seal(1, "a message of the game");
    struct Case {
        const char* name;
        size_t at; // byte flipped (npos: none)
        size_t keep;
        uint8_t channel;
    };
    const size_t npos = size_t(-1);
    const Case cases[] = {
        {"a counter byte", 0, good.size(), 1},
        {"a ciphertext byte", 10, good.size(), 1},
        {"the last tag byte", good.size() - 1, good.size(), 1},
        {"cut by one byte", npos, good.size() - 1, 1},
        {"shorter than the overhead", npos, Session::kOverhead - 1, 1},
        {"moved to another channel", npos, good.size(), 2},
        {"a channel that does not exist", npos, good.size(), uint8_t(Session::kChannels)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bad(good.begin(), good.begin() + std::ptrdiff_t(c.keep));
        if (c.at != npos)
            bad[c.at] ^= 0x20;
        EXPECT_EQ(receiver.Open(c.channel, bad.data(), bad.size(), out), Session::Opened::kForged) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    EXPECT_EQ(Open(1, good), Session::Opened::kOk) << "forgeries spend none of the sender's counters";
    EXPECT_EQ(std::string(out.begin(), out.end()), "a message of the game");
}

TEST_F(SealedSession, RepeatsAndMessagesBehindTheWindowAreRefused)
{
    std::vector<std::vector<uint8_t>> sealed;
    for (uint64_t i = 0; i < Session::kWindow + 10; ++i)
        sealed.push_back(Seal(0, "m" + std::to_string(i)));
    // Out of order within the window is fine (unreliable messages may overtake).
    EXPECT_EQ(Open(0, sealed[5]), Session::Opened::kOk);
    EXPECT_EQ(Open(0, sealed[3]), Session::Opened::kOk);
    EXPECT_EQ(Open(0, sealed[5]), Session::Opened::kReplayed);
    EXPECT_EQ(Open(0, sealed[3]), Session::Opened::kReplayed);
    EXPECT_EQ(Open(0, sealed.back()), Session::Opened::kOk);
    EXPECT_EQ(Open(0, sealed[4]), Session::Opened::kReplayed) << "fell behind the window";
    EXPECT_EQ(Open(0, sealed[sealed.size() - 2]), Session::Opened::kOk);
    // Other channels count on their own.
    const std::vector<uint8_t> other = Seal(2, "x");
    EXPECT_EQ(Open(2, other), Session::Opened::kOk);
    EXPECT_EQ(Open(2, other), Session::Opened::kReplayed);
}

} // namespace
