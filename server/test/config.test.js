// The configuration file: every field checked, a malformed one named.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { readConfig } from '../src/config.js';

test('a malformed configuration names its field', () => {
  const folder = mkdtempSync(path.join(os.tmpdir(), 'ferrolune-config-'));
  const good = {
    serverName: 's', listen: { host: '127.0.0.1', port: 2567 }, publicAddress: '127.0.0.1:2567', redis: 'redis://127.0.0.1:6379',
    sessionSecret: 'ab'.repeat(32), postgres: { host: '127.0.0.1', port: 5432, user: 'u', password: '', database: 'd' },
  };
  const cases = [
    [{}, null],
    [{ serverName: '' }, 'serverName'],
    [{ listen: { host: '127.0.0.1', port: 0 } }, 'listen.port'],
    [{ sessionSecret: 'ab' }, 'sessionSecret'],
    [{ postgres: [] }, 'postgres must be an object'],
    [{ postgres: { ...good.postgres, port: '5432' } }, 'postgres.port'],
    [{ postgres: { ...good.postgres, password: 5 } }, 'postgres.password'],
    [{ postgres: { ...good.postgres, database: undefined } }, 'postgres.database'],
  ];
  try {
    for (const [change, field] of cases) {
      const file = path.join(folder, 'c.json');
      writeFileSync(file, JSON.stringify({ ...good, ...change }));
      if (field === null) assert.equal(readConfig(file).postgres.database, 'd');
      else assert.throws(() => readConfig(file), (e) => e.message.includes(field), field);
    }
    writeFileSync(path.join(folder, 'bad.json'), '{');
    assert.throws(() => readConfig(path.join(folder, 'bad.json')), /bad\.json/);
    assert.throws(() => readConfig(undefined), /no file named/);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
