// The server's configuration: a JSON file (its path in FERROLUNE_SERVER_CONFIG or the first
// argument). Addresses, TLS files and the stores' credentials come only from here.
import { readFileSync } from 'node:fs';

const fail = (why) => { throw new Error(`configuration: ${why}`); };

export function readConfig(path) {
  if (!path) fail('no file named (FERROLUNE_SERVER_CONFIG or the first argument)');
  let c;
  try { c = JSON.parse(readFileSync(path, 'utf8')); } catch (e) { fail(`${path}: ${e.message}`); }
  const text = (v, name) => (typeof v === 'string' && v.length > 0 ? v : fail(`${name} must be a non-empty text`));
  const port = (v, name) => (Number.isInteger(v) && v >= 1 && v <= 65535 ? v : fail(`${name} must be a port 1..65535`));
  const out = {
    serverName: text(c.serverName, 'serverName'),
    host: text(c.listen?.host, 'listen.host'),
    port: port(c.listen?.port, 'listen.port'),
    publicAddress: text(c.publicAddress, 'publicAddress'),
    redis: text(c.redis, 'redis'),
    postgres: undefined,
    tls: undefined,
  };
  if (c.postgres !== undefined) {
    const p = c.postgres;
    if (typeof p !== 'object' || p === null || Array.isArray(p)) fail('postgres must be an object');
    out.postgres = { host: text(p.host, 'postgres.host'), port: port(p.port, 'postgres.port'), user: text(p.user, 'postgres.user'),
      password: typeof p.password === 'string' ? p.password : fail('postgres.password must be a text'),
      database: text(p.database, 'postgres.database') };
  }
  const secret = text(c.sessionSecret, 'sessionSecret');
  if (!/^[0-9a-f]{64}$/.test(secret)) fail('sessionSecret must be 64 hexadecimal digits');
  out.sessionSecret = Buffer.from(secret, 'hex');
  if (c.tls !== undefined) {
    out.tls = { cert: readFileSync(text(c.tls.cert, 'tls.cert')), key: readFileSync(text(c.tls.key, 'tls.key')) };
  }
  return out;
}
