// A bare client of the framework's protocol for the tests: the matchmaking request, the
// WebSocket to the process the reservation names, JOIN_ROOM, and msgpack room messages.
import { pack, unpackMultiple } from 'msgpackr';
import sodium from 'libsodium-wrappers-sumo';
import { transcript } from '../src/identity.js';

const JOIN_ROOM = 10, ERROR = 11, ROOM_DATA = 13;

export async function reserve(base, method, room, options = {}) {
  const http = base.replace(/^ws/, 'http');
  const r = await fetch(`${http}/matchmake/${method}/${room}`, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(options),
  });
  const body = await r.json();
  if (!r.ok) throw Object.assign(new Error(body.error ?? `matchmaking ${r.status}`), { code: body.code });
  return body;
}

export class RoomConnection {
  static async open(base, method, room, options) {
    const seat = await reserve(base, method, room, options);
    const c = new RoomConnection(seat);
    await c.connect();
    return c;
  }
  constructor(seat) {
    this.seat = seat;
    this.queue = [];
    this.waiters = [];
    this.errors = [];
    this.closed = new Promise((resolve) => { this.onClosed = resolve; });
  }
  connect() {
    const ws = new WebSocket(`ws://${this.seat.publicAddress}/${this.seat.processId}/${this.seat.roomId}?sessionId=${this.seat.sessionId}`);
    ws.binaryType = 'arraybuffer';
    this.ws = ws;
    return new Promise((resolve, reject) => {
      ws.onmessage = (e) => {
        const b = new Uint8Array(e.data);
        if (b[0] === JOIN_ROOM) { ws.send(new Uint8Array([JOIN_ROOM])); resolve(); return; }
        if (b[0] === ERROR) { this.errors.push(unpackAll(b.subarray(1))); return; }
        if (b[0] !== ROOM_DATA) return;
        const [type, message] = unpackAll(b.subarray(1));
        this.deliver({ type, message });
      };
      ws.onclose = (e) => { this.closeCode = e.code; this.onClosed(e.code); reject(new Error(`closed ${e.code}`)); this.deliver(null); };
    });
  }
  deliver(m) {
    const i = this.waiters.findIndex((w) => m === null || w.type === m.type);
    if (m === null) { this.waiters.splice(0).forEach((w) => w.reject(new Error(`closed ${this.closeCode}`))); return; }
    if (i >= 0) this.waiters.splice(i, 1)[0].resolve(m.message);
    else this.queue.push(m);
  }
  next(type, ms = 5000) {
    const i = this.queue.findIndex((m) => m.type === type);
    if (i >= 0) return Promise.resolve(this.queue.splice(i, 1)[0].message);
    if (this.closeCode !== undefined) return Promise.reject(new Error(`closed ${this.closeCode}`));
    return new Promise((resolve, reject) => {
      const w = { type, resolve, reject };
      this.waiters.push(w);
      setTimeout(() => { const at = this.waiters.indexOf(w); if (at >= 0) { this.waiters.splice(at, 1); reject(new Error(`no ${type} within ${ms} ms`)); } }, ms);
    });
  }
  send(type, message) {
    const t = pack(type), m = pack(message);
    const b = new Uint8Array(1 + t.length + m.length);
    b[0] = ROOM_DATA; b.set(t, 1); b.set(m, 1 + t.length);
    this.ws.send(b);
  }
  sendRaw(bytes) { this.ws.send(bytes); }
  close() { this.ws.close(); return this.closed; }
}

// Room data is a msgpack type then an optional msgpack payload; an error its code and text.
function unpackAll(bytes) { return bytes.length ? unpackMultiple(bytes) : []; }

let nextRequest = 1;
// A proven user: a user room whose identity the key proved.
export class User {
  static async connect(base, seed) {
    await sodium.ready;
    const u = new User();
    u.keys = seed ? sodium.crypto_sign_seed_keypair(seed) : sodium.crypto_sign_keypair();
    u.room = await RoomConnection.open(base, 'create', 'user', {});
    const { server, challenge } = await u.room.next('challenge');
    u.server = server;
    u.challenge = challenge;
    return u;
  }
  sign(challenge = this.challenge, key = this.keys.publicKey, secret = this.keys.privateKey) {
    return sodium.crypto_sign_detached(transcript(this.server, challenge, key), secret);
  }
  async prove() {
    this.room.send('prove', { key: Buffer.from(this.keys.publicKey), signature: Buffer.from(this.sign()) });
    const w = await this.room.next('welcome');
    this.id = w.user;
    return w;
  }
  async call(type, fields) {
    const request = nextRequest++;
    this.room.send(type, { request, ...fields });
    for (;;) {
      const r = await this.room.next('reply');
      if (r.request === request) return r;
    }
  }
  async joinLobby(base, ticketReply) {
    const seat = await reserve(base, 'joinById', ticketReply.roomId, { ticket: ticketReply.ticket });
    const c = new RoomConnection(seat);
    await c.connect();
    return c;
  }
}
