// One server process: reads its configuration, joins the shared store and serves the two
// room kinds on its address. Several processes on one store make one service.
import http from 'node:http';
import https from 'node:https';
import { Server, matchMaker } from '@colyseus/core';
import { WebSocketTransport } from '@colyseus/ws-transport';
import { RedisPresence } from '@colyseus/redis-presence';
import { RedisDriver } from '@colyseus/redis-driver';
import { readConfig } from './config.js';
import { ready } from './identity.js';
import { UserRoom, LobbyRoom, settings, keys, PROCESS_ALIVE_SECONDS } from './rooms.js';
import { MAX_MESSAGE } from './rules.js';
import { openStorage } from './storage.js';

let config;
try {
  config = readConfig(process.env.FERROLUNE_SERVER_CONFIG || process.argv[2]);
} catch (e) {
  console.error(`ferrolune server: ${e.message}`);
  process.exit(1);
}
await ready;
settings.serverName = config.serverName;
settings.sessionSecret = config.sessionSecret;
if (config.postgres) {
  try {
    settings.storage = await openStorage(config.postgres);
  } catch (e) {
    console.error(`ferrolune server: storage: ${e.message}`);
    process.exit(1);
  }
}
else console.error('ferrolune server: no postgres in the configuration: storage calls are refused');

const web = config.tls ? https.createServer({ cert: config.tls.cert, key: config.tls.key }) : http.createServer();
const presence = new RedisPresence(config.redis);
const server = new Server({
  // Room messages carry peer messages of up to 512 KiB, plus their framing.
  transport: new WebSocketTransport({ server: web, maxPayload: MAX_MESSAGE + 4096 }),
  presence,
  driver: new RedisDriver(config.redis),
  publicAddress: config.publicAddress,
  greet: false,
  // A lobby lives on the process of the user room that asked for it.
  selectProcessIdToCreateRoom: async () => matchMaker.processId,
});
server.define('user', UserRoom);
server.define('lobby', LobbyRoom);
await server.listen(config.port, config.host);

// Searches list a process's lobbies only while it says it is alive.
const alive = () => presence.setex(keys.process(matchMaker.processId), '1', PROCESS_ALIVE_SECONDS);
await alive();
await presence.sadd(keys.processes, matchMaker.processId);
setInterval(alive, 1000).unref();
console.error(`ferrolune server: ${config.serverName} process ${matchMaker.processId} listening on ${config.host}:${config.port}`);
