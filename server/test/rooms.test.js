// The rooms against a private Redis and two server processes on loopback.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Stack } from '../tools/stack.js';
import { User, RoomConnection } from './client.js';

let stack, folder, a, b;

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), 'ferrolune-rooms-'));
  stack = new Stack(folder, { log: process.env.FERROLUNE_SERVER_LOG ? 'inherit' : 'ignore' });
  await stack.startRedis();
  a = await stack.startServer('a');
  b = await stack.startServer('b');
});

after(async () => {
  await stack?.stop();
  rmSync(folder, { recursive: true, force: true });
});

test('a proof with the connection\'s challenge admits the id the key derives', async () => {
  const seed = new Uint8Array(32).map((_, i) => i);
  const u = await User.connect(a.url, seed);
  const w = await u.prove();
  assert.equal(w.user, '76561202099536312');
  assert.ok(Math.abs(w.time - Date.now() / 1000) < 5);
  await u.room.close();
});

test('a signature over another key, a second proof and a silent connection are refused', async () => {
  const forger = await User.connect(a.url);
  const victim = await User.connect(a.url);
  // The forger names the victim's key but can only sign with its own.
  forger.room.send('prove', { key: Buffer.from(victim.keys.publicKey), signature: Buffer.from(forger.sign(forger.challenge, victim.keys.publicKey)) });
  assert.equal(await forger.room.closed, 4002);

  await victim.prove();
  victim.room.send('prove', { key: Buffer.from(victim.keys.publicKey), signature: Buffer.from(victim.sign()) });
  assert.equal(await victim.room.closed, 4002);

  const silent = await User.connect(a.url);
  const started = Date.now();
  assert.equal(await silent.room.closed, 4002);
  assert.ok(Date.now() - started < 8000);
});

test('calls before the proof and malformed messages close only that connection', async () => {
  const early = await User.connect(a.url);
  early.room.send('time', { request: 1 });
  assert.equal(await early.room.closed, 4002);
  for (const [type, message] of [['time', { request: -1 }], ['send', { to: 'x', channel: 0, reliable: true, data: Buffer.alloc(1) }],
    ['nonsense', {}], ['search', { request: 1, slots: 1, max: 10, filters: 'none' }]]) {
    const u = await User.connect(a.url);
    await u.prove();
    u.room.send(type, message);
    assert.equal(await u.room.closed, 4002, type);
  }
  const still = await User.connect(a.url);
  await still.prove();
  assert.equal((await still.call('time', {})).ok, true);
  await still.room.close();
});

test('users on two processes meet in a lobby found by a filter, see data and exchange messages', async () => {
  const owner = await User.connect(b.url);
  await owner.prove();
  const guest = await User.connect(a.url);
  await guest.prove();

  const made = await owner.call('createLobby', { type: 2, limit: 4 });
  assert.equal(made.ok, true);
  const ownerLobby = await owner.joinLobby(b.url, made);
  await ownerLobby.next('state');
  ownerLobby.send('setData', { key: 'level', value: '7' });
  const withData = await ownerLobby.next('state');
  assert.equal(withData.data.level, '7');

  const none = await guest.call('search', { slots: 1, max: 50, filters: [{ key: 'level', value: 8, comparison: 2 }] });
  assert.ok(!none.lobbies.some((l) => l.lobby === made.lobby));
  const found = await guest.call('search', { slots: 1, max: 50, filters: [{ key: 'level', value: 7, comparison: 0 }] });
  assert.ok(found.lobbies.some((l) => l.lobby === made.lobby && l.owner === owner.id));

  const ticket = await guest.call('joinTicket', { lobby: made.lobby });
  assert.equal(ticket.ok, true);
  const guestLobby = await guest.joinLobby(a.url, ticket);
  const seen = await guestLobby.next('state');
  assert.deepEqual(seen.members, [owner.id, guest.id]);
  // The ticket admits once.
  await assert.rejects(guest.joinLobby(a.url, ticket));

  guestLobby.send('setMemberData', { key: 'ready', value: '1' });
  let s;
  do s = await ownerLobby.next('state'); while (!s.memberData[guest.id]?.ready);
  // Only the owner sets lobby data.
  guestLobby.send('setData', { key: 'level', value: '1' });
  assert.equal((await guestLobby.next('refused')).type, 'setData');

  for (const channel of [0, 1, 2]) for (const reliable of [true, false]) {
    guest.room.send('send', { to: owner.id, channel, reliable, data: Buffer.from([channel, reliable ? 1 : 0]) });
    const m = await owner.room.next('message');
    assert.equal(m.from, guest.id);
    assert.deepEqual([m.channel, m.reliable, [...m.data]], [channel, reliable, [channel, reliable ? 1 : 0]]);
  }

  const bindingA = await owner.call('binding', { peer: guest.id });
  const bindingB = await guest.call('binding', { peer: owner.id });
  assert.deepEqual([...bindingA.binding], [...bindingB.binding]);

  await ownerLobby.close();
  const closed = await guestLobby.next('closed');
  assert.equal(closed.reason, 'owner left');
  await guest.room.close();
  await owner.room.close();
});

test('lobbies cannot be made through matchmaking, only by a user room', async () => {
  await assert.rejects(RoomConnection.open(a.url, 'create', 'lobby', { create: 'f'.repeat(64) }));
  await assert.rejects(RoomConnection.open(a.url, 'create', 'lobby', { owner: '1', type: 2, limit: 4, lobby: '1' }));
});

test('one identity owns at most four lobbies', async () => {
  const u = await User.connect(a.url);
  await u.prove();
  const made = [];
  for (let i = 0; i < 5; i++) made.push(await u.call('createLobby', { type: 2, limit: 2 }));
  assert.deepEqual(made.map((m) => m.ok), [true, true, true, true, false]);
  await u.room.close();
});

test('a lost process\'s lobby is closed for its members, unlisted, and its data still readable', async () => {
  const c = await stack.startServer('c');
  const owner = await User.connect(c.url);
  await owner.prove();
  const reader = await User.connect(a.url);
  await reader.prove();
  const made = await owner.call('createLobby', { type: 2, limit: 4 });
  const ownerLobby = await owner.joinLobby(c.url, made);
  await ownerLobby.next('state');
  ownerLobby.send('setData', { key: 'mark', value: '12345' });
  await ownerLobby.next('state');
  const filter = [{ key: 'mark', value: 12345, comparison: 0 }];
  assert.equal((await reader.call('search', { slots: 1, max: 10, filters: filter })).lobbies.length, 1);

  stack.kill(c);
  await ownerLobby.closed;
  const started = Date.now();
  for (;;) {
    const r = await reader.call('search', { slots: 1, max: 10, filters: filter });
    if (r.lobbies.length === 0) break;
    assert.ok(Date.now() - started < 5000, 'still listed');
    await new Promise((res) => setTimeout(res, 200));
  }
  const data = await reader.call('lobbyData', { lobby: made.lobby });
  assert.equal(data.lobby.data.mark, '12345');
  assert.equal((await reader.call('joinTicket', { lobby: made.lobby })).ok, false);
  await reader.room.close();
});
