// The two room kinds: "user" (one per connected client: its identity, its calls and the peer
// messages addressed to it) and "lobby" (one per lobby, kept on the process that made it,
// its record written through to the shared store so that every process can search it and
// answer its data).
import { Room, matchMaker, ErrorCode, CloseCode } from '@colyseus/core';
import sodium from 'libsodium-wrappers-sumo';
import { OneTimeTokens, userIdOfKey, verify, randomBytes, hex, CHALLENGE_BYTES } from './identity.js';
import * as rules from './rules.js';
import { STORAGE_CALLS } from './storage.js';

export const PROOF_SECONDS = 5;
export const TOKEN_SECONDS = 30;
export const PROCESS_ALIVE_SECONDS = 3;
const RECORD_SECONDS = 3600;
// A lobby id has the shape of a chat room's id (universe 1, type 8, the lobby flag).
const LOBBY_ID_BASE = (1n << 56n) | (8n << 52n) | (0x20000n << 32n);

// Shared keys in the store.
export const keys = {
  lobby: (id) => `ferrolune:lobby:${id}`,
  lobbies: 'ferrolune:lobbies',
  nextLobby: 'ferrolune:lobby-next',
  owned: (user) => `ferrolune:owned:${user}`,
  member: (user) => `ferrolune:in:${user}`,
  process: (id) => `ferrolune:process:${id}`,
  processes: 'ferrolune:processes',
  inbox: (user) => `ferrolune:inbox:${user}`,
};

// Settings every room reads (set once by the process at start).
export const settings = { serverName: '', sessionSecret: null, storage: null };

function refuse(client, why) {
  // The framework's own error code, then the connection closes; the process goes on.
  client.error(ErrorCode.INVALID_PAYLOAD, why);
  client.leave(CloseCode.WITH_ERROR);
}

export async function processAlive(presence, processId) {
  return (await presence.get(keys.process(processId))) != null;
}

export async function readLobby(presence, id) {
  const text = await presence.get(keys.lobby(id));
  if (text == null) return undefined;
  try { return JSON.parse(text); } catch { return undefined; }
}

// The records a search may list: those whose process is alive. Records of a lost process
// stay (their data can still be read) but are not offered.
export async function liveLobbies(presence) {
  const ids = await presence.smembers(keys.lobbies);
  const records = await Promise.all(ids.map((id) => readLobby(presence, id)));
  const processes = new Map();
  const out = [];
  for (let i = 0; i < ids.length; i++) {
    const r = records[i];
    if (!r) { await presence.srem(keys.lobbies, ids[i]); continue; }
    if (!processes.has(r.processId)) processes.set(r.processId, processAlive(presence, r.processId));
    out.push([r, processes.get(r.processId)]);
  }
  const alive = [];
  for (const [r, p] of out) if (await p) alive.push(r);
  return alive;
}

export class UserRoom extends Room {
  maxClients = 1;
  maxMessagesPerSecond = 600;

  onCreate() {
    this.setPrivate(true);
    this.user = null;
    this.onMessage('*', (client, type, message) => this.onAny(client, type, message));
  }

  async onJoin(client) {
    this.challenges = new OneTimeTokens(this.presence, 'ferrolune:challenge:', TOKEN_SECONDS);
    this.tickets = new OneTimeTokens(this.presence, 'ferrolune:ticket:', TOKEN_SECONDS);
    this.creations = new OneTimeTokens(this.presence, 'ferrolune:create:', TOKEN_SECONDS);
    this.challenge = await this.challenges.issue({ room: this.roomId });
    client.send('challenge', { server: settings.serverName, challenge: Buffer.from(this.challenge, 'hex') });
    this.proofTimer = this.clock.setTimeout(() => {
      if (!this.user) {
        client.error(ErrorCode.AUTH_FAILED, 'no proof of identity in time');
        client.leave(CloseCode.WITH_ERROR);
      }
    }, PROOF_SECONDS * 1000);
  }

  async onLeave() {
    this.proofTimer?.clear();
    if (this.storageSession) settings.storage?.forget(this.storageSession);
    if (this.user && this.inbox) await this.presence.unsubscribe(keys.inbox(this.user), this.inbox);
  }

  async onAny(client, type, message) {
    if (!rules.validMessage(type, message)) return refuse(client, `malformed ${String(type).slice(0, 32)} message`);
    if (type === 'prove') return this.prove(client, message);
    if (!this.user) return refuse(client, 'not proven');
    try {
      await this.handle(client, type, message);
    } catch (e) {
      console.error(`ferrolune server: ${type} failed: ${e?.message ?? e}`);
      if (Object.hasOwn(message, 'request')) client.send('reply', { request: message.request, ok: false });
    }
  }

  async prove(client, { key, signature }) {
    if (this.user) return refuse(client, 'already proven');
    const challenge = this.challenge;
    // Taken from the store first: a challenge answers one proof, right or wrong.
    const issued = await this.challenges.take(challenge);
    if (!issued || issued.room !== this.roomId ||
        !verify(settings.serverName, Buffer.from(challenge, 'hex'), key, signature)) {
      client.error(ErrorCode.AUTH_FAILED, 'identity not proven');
      client.leave(CloseCode.WITH_ERROR);
      return;
    }
    this.user = userIdOfKey(key).toString();
    this.proofTimer?.clear();
    this.inbox = (m) => {
      if (!m || typeof m.data !== 'string') return;
      client.send('message', { from: m.from, channel: m.channel, reliable: m.reliable, data: Buffer.from(m.data, 'base64') });
    };
    await this.presence.subscribe(keys.inbox(this.user), this.inbox);
    client.send('welcome', { user: this.user, time: nowSeconds() });
  }

  async handle(client, type, m) {
    const reply = (fields) => client.send('reply', { request: m.request, ...fields });
    switch (type) {
      case 'time':
        return reply({ ok: true, time: nowSeconds() });
      case 'send':
        // Attributed to the proven sender; one publisher per sender keeps each channel's order.
        return this.presence.publish(keys.inbox(m.to), {
          from: this.user, channel: m.channel, reliable: m.reliable, data: Buffer.from(m.data).toString('base64'),
        });
      case 'createLobby': {
        if ((await this.presence.scard(keys.owned(this.user))) >= rules.MAX_LOBBIES_OWNED)
          return reply({ ok: false, why: 'too many lobbies' });
        const account = Number(await this.presence.incr(keys.nextLobby)) % 0xffffffff + 1;
        const lobby = (LOBBY_ID_BASE | BigInt(account)).toString();
        // Only this call can make a lobby: the room takes its settings from a one-time token,
        // never from what a client's own matchmaking request would name.
        const create = await this.creations.issue({ owner: this.user, type: m.type, limit: m.limit, lobby });
        const room = await matchMaker.createRoom('lobby', { create });
        const ticket = await this.tickets.issue({ user: this.user, roomId: room.roomId });
        return reply({ ok: true, lobby, roomId: room.roomId, ticket });
      }
      case 'joinTicket': {
        const r = await readLobby(this.presence, m.lobby);
        if (!r || !(await processAlive(this.presence, r.processId))) return reply({ ok: false, why: 'no such lobby' });
        if (!r.joinable || r.members.length >= r.limit) return reply({ ok: false, why: 'full' });
        const ticket = await this.tickets.issue({ user: this.user, roomId: r.roomId });
        return reply({ ok: true, lobby: m.lobby, roomId: r.roomId, ticket });
      }
      case 'search': {
        const found = rules.searchLobbies(await liveLobbies(this.presence), m.filters, m.slots, m.max);
        return reply({ ok: true, lobbies: found.map(publicView) });
      }
      case 'lobbyData': {
        const r = await readLobby(this.presence, m.lobby);
        return r ? reply({ ok: true, lobby: publicView(r) }) : reply({ ok: false, why: 'no such lobby' });
      }
      case 'binding': {
        // The same value for both users of a pair, from a secret only the servers know.
        const [a, b] = [BigInt(this.user), BigInt(m.peer)].sort((x, y) => (x < y ? -1 : x > y ? 1 : 0));
        const binding = sodium.crypto_generichash(32, `ferrolune binding ${a} ${b}`, settings.sessionSecret);
        return reply({ ok: true, binding: Buffer.from(binding) });
      }
      default:
        if (!STORAGE_CALLS.includes(type)) return refuse(client, 'unknown call');
        if (!settings.storage) return reply({ ok: false, why: 'no storage' });
        return reply(await settings.storage.call(this.user, type, m, (this.storageSession ??= {})));
    }
  }
}

function publicView(r) {
  return { lobby: r.lobby, owner: r.owner, type: r.type, limit: r.limit, joinable: r.joinable, members: r.members,
    data: r.data, memberData: r.memberData };
}

function nowSeconds() { return Math.floor(Date.now() / 1000); }

export class LobbyRoom extends Room {
  maxMessagesPerSecond = 600;

  async onCreate(options) {
    const made = await new OneTimeTokens(this.presence, 'ferrolune:create:', TOKEN_SECONDS).take(options?.create);
    if (!made) throw new Error('lobbies are made through a user room');
    const { owner, type, limit, lobby } = made;
    this.setPrivate(true);
    this.maxClients = limit;
    this.tickets = new OneTimeTokens(this.presence, 'ferrolune:ticket:', TOKEN_SECONDS);
    this.record = { lobby, roomId: this.roomId, processId: matchMaker.processId, owner, type, limit, joinable: true,
      members: [], data: {}, memberData: {} };
    this.closed = false;
    await this.write();
    await this.presence.sadd(keys.lobbies, lobby);
    await this.presence.sadd(keys.owned(owner), lobby);
    this.onMessage('*', (client, t, message) => this.onAny(client, t, message));
    // The record outlives a lost process for a while, so its data can still be read.
    this.refresh = this.clock.setInterval(() => this.write(), (RECORD_SECONDS / 4) * 1000);
  }

  async onAuth(client, options) {
    if (!options || typeof options.ticket !== 'string') throw new Error('no ticket');
    const t = await this.tickets.take(options.ticket);
    if (!t || t.roomId !== this.roomId) throw new Error('ticket refused');
    const elsewhere = await this.presence.get(keys.member(t.user));
    if (elsewhere != null && elsewhere !== this.record.lobby) {
      const other = await readLobby(this.presence, elsewhere);
      if (other && (await processAlive(this.presence, other.processId))) throw new Error('already in a lobby');
    }
    if (this.record.members.includes(t.user)) throw new Error('already a member');
    return { user: t.user };
  }

  async onJoin(client, options, auth) {
    client.userData = { user: auth.user };
    this.record.members.push(auth.user);
    this.record.memberData[auth.user] = {};
    await this.presence.setex(keys.member(auth.user), this.record.lobby, RECORD_SECONDS);
    await this.changed();
  }

  async onLeave(client) {
    const user = client.userData?.user;
    if (!user) return;
    await this.presence.del(keys.member(user));
    this.record.members = this.record.members.filter((u) => u !== user);
    delete this.record.memberData[user];
    if (user === this.record.owner && !this.closed) {
      // The owner keeps the lobby: without it the lobby ends for everybody.
      this.closed = true;
      this.broadcast('closed', { lobby: this.record.lobby, reason: 'owner left', by: user });
      await this.forget();
      this.disconnect();
      return;
    }
    if (!this.closed) await this.changed();
  }

  async onDispose() {
    this.refresh?.clear();
    if (!this.closed) await this.forget();
  }

  async forget() {
    await this.presence.del(keys.lobby(this.record.lobby));
    await this.presence.srem(keys.lobbies, this.record.lobby);
    await this.presence.srem(keys.owned(this.record.owner), this.record.lobby);
  }

  write() { return this.presence.setex(keys.lobby(this.record.lobby), JSON.stringify(this.record), RECORD_SECONDS); }

  async changed() {
    await this.write();
    this.broadcast('state', publicView(this.record));
  }

  async onAny(client, type, m) {
    if (!rules.validMessage(type, m)) return refuse(client, `malformed ${String(type).slice(0, 32)} message`);
    const user = client.userData?.user;
    const r = this.record;
    const owner = user === r.owner;
    switch (type) {
      case 'setData':
        if (!owner || !rules.lobbyDataAllows(r.data, m.key, m.value)) return client.send('refused', { type });
        r.data[m.key] = m.value;
        break;
      case 'setMemberData':
        if (!rules.lobbyDataAllows(r.memberData[user], m.key, m.value)) return client.send('refused', { type });
        r.memberData[user][m.key] = m.value;
        break;
      case 'setLobbyType':
        if (!owner) return client.send('refused', { type });
        r.type = m.type;
        break;
      case 'setLimit':
        if (!owner || m.limit < r.members.length) return client.send('refused', { type });
        r.limit = m.limit;
        this.maxClients = m.limit;
        break;
      case 'setJoinable':
        if (!owner) return client.send('refused', { type });
        r.joinable = m.joinable;
        break;
      default:
        return refuse(client, 'unknown lobby call');
    }
    await this.changed();
  }
}
