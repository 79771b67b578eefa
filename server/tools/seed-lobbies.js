// Writes `count` public lobby records into a stack's Redis, as lobby rooms write them, owned
// by made-up users on a live server process (searches list only those): the search
// benchmark's fixture.
//   node seed-lobbies.js REDIS_URL COUNT
import { RedisPresence } from '@colyseus/redis-presence';
import { keys } from '../src/rooms.js';

const [url, count] = process.argv.slice(2);
if (!url || !count) {
  console.error('usage: seed-lobbies.js REDIS_URL COUNT');
  process.exit(2);
}
const presence = new RedisPresence(url);
let processId;
for (const id of await presence.smembers(keys.processes)) if (await presence.get(keys.process(id))) processId = id;
if (!processId) {
  console.error('seed-lobbies: no live server process');
  process.exit(1);
}
const base = (1n << 56n) | (8n << 52n) | (0x20000n << 32n) | 0x70000000n;
const writes = [];
for (let i = 0; i < Number(count); i++) {
  const lobby = (base + BigInt(i)).toString();
  const record = { lobby, roomId: `seed${i}`, processId, owner: String(76561202000000000n + BigInt(i)), type: 2, limit: 4,
    joinable: true, members: [String(76561202000000000n + BigInt(i))], data: { level: String(i % 10), mode: 'seeded' }, memberData: {} };
  writes.push(presence.setex(keys.lobby(lobby), JSON.stringify(record), 600), presence.sadd(keys.lobbies, lobby));
}
await Promise.all(writes);
presence.shutdown();
process.exit(0);
