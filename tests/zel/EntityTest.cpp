/*
 * Checks the lobby and search entities, the generator behind their ids, the in-memory repositories
 * that hold them and the factories that make them. An id of four zero words means no entity, so a
 * lookup that finds nothing hands back a default entity whose Verify is false. Repositories are
 * keyed by id and exchange copies with their callers. The report log, the working folder and the
 * global repositories are shared by the process, so the tests that touch them reset or replace
 * them.
 */
#include "zel/Repositories.h"
#include "zel/arithmetic/Xor128.h"
#include "zel/domain/entity/Entity.h"
#include "zel/domain/factory/Factory.h"
#include "zel/infrastructure/onmemory/FindLobby.h"
#include "zel/infrastructure/onmemory/MatchLobby.h"

#include "QXLib/System/QX_Report.h"
#include "ZelTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

namespace entity = zel::domain::entity;
using zel::infrastructure::onmemory::FindLobby;
using zel::infrastructure::onmemory::MatchLobby;

// The arguments fill words[0] to words[3] in that order, which matters where ids are compared word
// by word.
entity::EntityId Id(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    entity::EntityId id;
    id.words[0] = a;
    id.words[1] = b;
    id.words[2] = c;
    id.words[3] = d;
    return id;
}

// Only the fields the lookups use are set; the rest, such as ping at -1, keep their defaults and
// serve the copy test.
entity::MatchLobby Lobby(const entity::EntityId& id, uint64_t steamId, uint64_t owner)
{
    entity::MatchLobby lobby;
    lobby.id = id;
    lobby.state = entity::kEntityDone;
    lobby.steamLobbyId = steamId;
    lobby.record.ownerId = owner;
    return lobby;
}

TEST(Entity, DefaultsAreTheEmptyLookupResult)
{
    // These defaults are what a failed Find must leave in its output, so changing one changes what
    // callers see for a missing entity.
    const entity::MatchLobby lobby;
    EXPECT_FALSE(lobby.Verify());
    EXPECT_EQ(lobby.state, -1);
    EXPECT_EQ(lobby.steamLobbyId, 0u);
    EXPECT_EQ(lobby.ping, -1);
    EXPECT_EQ(lobby.pingPhase, 0);
    EXPECT_EQ(lobby.record.lobbyName.limit, 40u);
    EXPECT_TRUE(lobby.record.password.empty());
    const entity::FindLobby search;
    EXPECT_EQ(search.state, -1);
    EXPECT_TRUE(search.results.empty());
}

TEST(Entity, AnyNonZeroWordMakesAnId)
{
    // One word is enough, whether first or last; testing a single word would turn valid ids away.
    EXPECT_FALSE(Id(0, 0, 0, 0).Verify());
    EXPECT_TRUE(Id(0, 0, 0, 1).Verify());
    EXPECT_TRUE(Id(1, 0, 0, 0).Verify());
}

TEST(Xor128, FollowsThePublishedSequence)
{
    zel::arithmetic::Xor128 g;
    const uint32_t expected[] = {3701687786u, 458299110u, 2500872618u, 3633119408u, 516391518u};
    for (uint32_t v : expected)
        EXPECT_EQ(g.Next(), v);
    // A new generator starts the same sequence again, so the first float comes from the first
    // output above: 3701687786 / 2^32 is about 0.861866.
    zel::arithmetic::Xor128 f;
    EXPECT_FLOAT_EQ(f.NextFloat(), 0.86186624f);
    for (int i = 0; i < 1000; ++i) {
        const float x = f.NextFloat();
        // Zero is allowed and one is not, so scaling a float to an index range cannot be planned
        // around reaching the upper end.
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}

TEST(Entity, NewIdsTakeTheGeneratorOutputsInReverse)
{
    // After four steps the generator's state is its last four outputs, so the next id
    // follows from the previous one.
    const entity::EntityId a = entity::NewEntityId();
    // No other id may be drawn between the two calls, because both take four steps of one shared
    // generator.
    const entity::EntityId b = entity::NewEntityId();
    // The oldest output sits in words[3] and the newest in words[0], so loading them backwards
    // restores the state x, y, z, w from just after the first id.
    uint32_t x = a.words[3], y = a.words[2], z = a.words[1], w = a.words[0];
    uint32_t out[4];
    for (uint32_t& o : out) {
        // The same step as the generator's: t is mixed from the oldest word, the others move down
        // one place, and the new output becomes w.
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        o = w;
    }
    // out[3] was produced last and therefore comes first in the id.
    EXPECT_EQ(b.words[0], out[3]);
    EXPECT_EQ(b.words[1], out[2]);
    EXPECT_EQ(b.words[2], out[1]);
    EXPECT_EQ(b.words[3], out[0]);
}

TEST(Repository, StoringTheSameIdAgainKeepsOneElementWithTheNewFields)
{
    MatchLobby repo;
    repo.Store(Lobby(Id(1, 2, 3, 4), 100, 7));
    // The same id replaces the element: the size stays 1, and both the lobby id and the owner id
    // come from the second store.
    repo.Store(Lobby(Id(1, 2, 3, 4), 200, 8));
    EXPECT_EQ(repo.Size(), 1u);
    entity::MatchLobby found;
    repo.Find(found, Id(1, 2, 3, 4));
    EXPECT_EQ(found.steamLobbyId, 200u);
    EXPECT_EQ(found.record.ownerId, 8u);
}

TEST(Repository, CopiesAreIndependentOfTheStore)
{
    MatchLobby repo;
    entity::MatchLobby lobby = Lobby(Id(0, 0, 0, 9), 5, 6);
    repo.Store(lobby);
    // Changed after the store, so a repository that kept a reference would now return 77.
    lobby.ping = 77;
    entity::MatchLobby found;
    repo.Find(found, lobby.id);
    EXPECT_EQ(found.ping, -1);
    // The second half checks the other direction: editing a found lobby must not reach the stored
    // one.
    found.ping = 88;
    entity::MatchLobby again;
    repo.Find(again, lobby.id);
    EXPECT_EQ(again.ping, -1);
}

TEST(Repository, RemovedAndMissingIdsFindTheEmptyEntity)
{
    FindLobby repo;
    entity::FindLobby search;
    search.id = Id(5, 5, 5, 5);
    search.state = entity::kEntityDone;
    search.results.push_back(Id(1, 1, 1, 1));
    repo.Store(search);
    repo.Remove(search);
    entity::FindLobby found;
    // Dirtied on purpose: a miss has to overwrite the output, not just leave it alone, or the
    // stale 2 would survive.
    found.state = 2;
    repo.Find(found, search.id);
    EXPECT_EQ(found.state, -1);
    EXPECT_FALSE(found.Verify());
    EXPECT_TRUE(found.results.empty());

    repo.Store(search);
    repo.RemoveById(search.id);
    repo.Find(found, search.id);
    EXPECT_FALSE(found.Verify());
    repo.RemoveById(Id(9, 9, 9, 9)); // nothing there: nothing happens

    repo.Store(search);
    repo.Clear();
    EXPECT_EQ(repo.Size(), 0u);
}

TEST(Repository, LookupsByLobbyAndOwnerReturnAMatchOrTheEmptyLobby)
{
    MatchLobby repo;
    repo.Store(Lobby(Id(0, 0, 0, 1), 100, 7));
    // Owner 7 has two lobbies. Which one is returned is left open, but asking again must give the
    // same one.
    repo.Store(Lobby(Id(0, 0, 0, 2), 200, 7));
    repo.Store(Lobby(Id(0, 0, 0, 3), 300, 9));
    entity::MatchLobby found;
    repo.FindByLobbyId(found, 300);
    EXPECT_EQ(found.id, Id(0, 0, 0, 3));
    repo.FindByOwnerId(found, 7);
    EXPECT_TRUE(found.id == Id(0, 0, 0, 1) || found.id == Id(0, 0, 0, 2));
    entity::MatchLobby first;
    repo.FindByOwnerId(first, 7);
    EXPECT_EQ(first.id, found.id) << "always the first in the store's order";
    // found still holds a match here, so this also shows that a miss clears the earlier result.
    repo.FindByLobbyId(found, 999);
    EXPECT_FALSE(found.Verify());
    EXPECT_EQ(found.state, -1);
    // No stored lobby has owner 0, and asking for it must not match by accident.
    repo.FindByOwnerId(found, 0);
    EXPECT_FALSE(found.Verify());
}

TEST(Repository, StoringWithoutAnIdIsAFatalReportAndStoresNothing)
{
    zel_test::TempDir dir;
    // The report is written as assert.txt into the working folder. Locals are destroyed in reverse
    // order, so inDir goes before the folder it points at.
    zel_test::ScopedChdir inDir(dir.Path());
    // Cleared first so that an earlier report cannot satisfy the check below, and again at the end
    // so that this one does not reach later tests.
    QX_ResetReportLogForTests();
    MatchLobby repo;
    repo.Store(Lobby(Id(0, 0, 0, 0), 1, 2));
    EXPECT_EQ(repo.Size(), 0u);
    EXPECT_TRUE(QX_HadFatalReport());
    std::ifstream in(dir.Path() / "assert.txt");
    std::stringstream text;
    text << in.rdbuf();
    // The text must name the failed condition and the place it came from, not merely exist.
    EXPECT_NE(text.str().find("entity.Verify()"), std::string::npos);
    EXPECT_NE(text.str().find("zel_infrastructure_onmemory"), std::string::npos);
    QX_ResetReportLogForTests();
}

TEST(Factory, MakesFreshEntitiesFromTheirRecords)
{
    entity::LobbyDataRecord record;
    record.ownerId = 42;
    record.version = 3;
    const entity::MatchLobby a = zel::domain::factory::GetFactories().matchLobby.Create(record);
    // Made from the same record as a, yet it must get an id of its own: the id comes from the
    // generator, not from the record's contents.
    const entity::MatchLobby b = zel::domain::factory::GetFactories().matchLobby.Create(record);
    EXPECT_TRUE(a.Verify());
    EXPECT_FALSE(a.id == b.id);
    EXPECT_EQ(a.state, entity::kEntityCreated);
    EXPECT_EQ(a.record.ownerId, 42u);
    EXPECT_EQ(a.record.version, 3);
    // What the record does not supply stays at its default until the lobby really exists: no lobby
    // id, no ping, no members.
    EXPECT_EQ(a.steamLobbyId, 0u);
    EXPECT_EQ(a.ping, -1);
    EXPECT_EQ(a.memberCount, 0);

    entity::LobbySearchParams params;
    params.matchType = 1;
    const entity::FindLobby s = zel::domain::factory::GetFactories().findLobby.Create(params);
    EXPECT_TRUE(s.Verify());
    EXPECT_EQ(s.state, entity::kEntityCreated);
    EXPECT_EQ(s.params.matchType, 1);
    EXPECT_TRUE(s.results.empty());
}

TEST(Repositories, CreatingThemFillsBothStores)
{
    zel::CreateRepositories();
    ASSERT_NE(zel::GetRepositories().matchLobby, nullptr);
    ASSERT_NE(zel::GetRepositories().findLobby, nullptr);
    // Kept only to compare addresses; after the second call the store it pointed to has been
    // replaced, so it must not be dereferenced.
    auto* before = zel::GetRepositories().matchLobby.get();
    zel::CreateRepositories();
    EXPECT_NE(zel::GetRepositories().matchLobby.get(), before);
}

} // namespace
