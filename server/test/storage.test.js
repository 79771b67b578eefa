// Storage semantics against a private PostgreSQL on loopback.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { Stack } from '../tools/stack.js';
import { openStorage, migrate } from '../src/storage.js';
import { FILE_PIECE, ROWS_PAGE, validMessage } from '../src/rules.js';

let stack, folder, storage;
const A = '76561202099536312', B = '76561202099536313', C = '76561202099536314';
let request = 1;
const call = (user, type, fields, session = {}) => {
  const m = { request: request++, ...fields };
  assert.ok(validMessage(type, m), `${type} is a valid message`);
  return storage.call(user, type, m, session);
};

// Uploads a whole file in pieces, as the client does.
async function upload(user, type, data, fields = {}) {
  const session = {};
  let r;
  for (let offset = 0; offset < data.length || offset === 0; offset += FILE_PIECE) {
    r = await call(user, type, { ...fields, offset, total: data.length, data: data.subarray(offset, offset + FILE_PIECE) }, session);
    assert.equal(r.ok, true);
    if (data.length === 0) break;
  }
  assert.equal(r.done, true);
  return r;
}

before(async () => {
  folder = mkdtempSync(path.join(os.tmpdir(), 'ferrolune-storage-'));
  stack = new Stack(folder);
  await stack.startPostgres();
  storage = await openStorage(stack.postgres);
});

after(async () => {
  await storage?.close();
  await stack?.stop();
  rmSync(folder, { recursive: true, force: true });
});

test('the schema is applied once, however many processes start', async () => {
  await Promise.all([migrate(storage.pool), migrate(storage.pool)]);
  const r = await storage.pool.query('SELECT version FROM schema_versions ORDER BY version');
  assert.deepEqual(r.rows.map((x) => x.version), [1]);
});

test('files: the owner\'s own, whole across pieces, never another user\'s', async () => {
  const big = Buffer.alloc(FILE_PIECE * 2 + 5).map((_, i) => i % 251);
  await upload(A, 'fileWrite', big, { name: 'blob' });
  const first = await call(A, 'fileRead', { name: 'blob', offset: 0, size: FILE_PIECE });
  assert.equal(first.total, big.length);
  const last = await call(A, 'fileRead', { name: 'blob', offset: FILE_PIECE * 2, size: FILE_PIECE });
  assert.deepEqual(Buffer.concat([first.data, (await call(A, 'fileRead', { name: 'blob', offset: FILE_PIECE, size: FILE_PIECE })).data, last.data]), big);
  // B's file of the same name is B's own; B never reads A's.
  assert.deepEqual(await call(B, 'fileRead', { name: 'blob', offset: 0, size: 10 }), { ok: true, found: false });
  await upload(B, 'fileWrite', Buffer.from('b'), { name: 'blob' });
  assert.equal((await call(A, 'fileRead', { name: 'blob', offset: 0, size: 10 })).total, big.length);
  // An empty file exists.
  await upload(A, 'fileWrite', Buffer.alloc(0), { name: 'empty' });
  assert.deepEqual(await call(A, 'fileRead', { name: 'empty', offset: 0, size: 10 }), { ok: true, found: true, total: 0, data: Buffer.alloc(0) });
});

test('an upload\'s pieces come in order, within the size announced', async () => {
  const session = {};
  const piece = Buffer.alloc(10);
  const cases = [
    [{ offset: 0, total: 30, data: piece }, true],
    [{ offset: 20, total: 30, data: piece }, false], // a gap
    [{ offset: 10, total: 30, data: piece }, false], // the upload was dropped
    [{ offset: 0, total: 5, data: piece }, false],   // more than announced
    [{ offset: 0, total: 100 * 1024 * 1024 + 1, data: piece }, false],
  ];
  for (const [fields, ok] of cases) {
    const m = { request: request++, name: 'order', ...fields };
    const r = validMessage('fileWrite', m) ? await storage.call(A, 'fileWrite', m, session) : { ok: false };
    assert.equal(r.ok, ok, JSON.stringify(fields.offset) + '/' + fields.total);
  }
  assert.equal((await call(A, 'fileRead', { name: 'order', offset: 0, size: 1 })).found, false);
  assert.equal(storage.staged, 0);
});

test('shared files are copies under handles never reused, read with their owner', async () => {
  const one = await upload(A, 'addShare', Buffer.from('first'));
  const two = await upload(A, 'addShare', Buffer.from('second'));
  assert.ok(BigInt(two.handle) > BigInt(one.handle));
  const r = await call(C, 'readShare', { handle: one.handle, offset: 0, size: 100 });
  assert.equal(r.owner, A);
  assert.equal(r.data.toString(), 'first');
  assert.equal((await call(C, 'readShare', { handle: '999999', offset: 0, size: 1 })).found, false);
});

test('boards rank by score, then by the time the score was set; pages of rows', async () => {
  const made = await call(A, 'createBoard', { name: 'Fans', sort: 2, display: 1 });
  // A second creation keeps the first one's sort method.
  assert.deepEqual((await call(B, 'createBoard', { name: 'Fans', sort: 1, display: 3 })).board, made.board);
  const board = made.board.id;
  await call(A, 'putRow', { board, score: 10, details: [1, 2] });
  await call(B, 'putRow', { board, score: 20, details: [] });
  await call(C, 'putRow', { board, score: 10, details: [] });
  let rows = (await call(A, 'rowsByRank', { board, first: -5, last: 10 })).rows;
  assert.deepEqual(rows.map((r) => [r.user, r.rank, r.score]), [[B, 1, 20], [A, 2, 10], [C, 3, 10]]);
  assert.deepEqual(rows[1].details, [1, 2]);
  // Setting the same score again sets it later: A now ranks after C.
  await call(A, 'putRow', { board, score: 10, details: [] });
  rows = (await call(A, 'rowsByRank', { board, first: 2, last: 3 })).rows;
  assert.deepEqual(rows.map((r) => r.user), [C, A]);
  assert.equal((await call(C, 'rowOf', { board, user: A })).row.rank, 3);
  assert.equal((await call(C, 'rowOf', { board, user: '5' })).found, false);
  assert.equal((await call(C, 'countRows', { board })).count, 3);

  const low = (await call(A, 'createBoard', { name: 'Times', sort: 1, display: 3 })).board.id;
  await call(A, 'putRow', { board: low, score: 300, details: [] });
  await call(B, 'putRow', { board: low, score: -4, details: [] });
  assert.deepEqual((await call(A, 'rowsByRank', { board: low, first: 1, last: 2 })).rows.map((r) => r.user), [B, A]);
  // One answer holds at most a page of rows.
  assert.ok((await call(A, 'rowsByRank', { board: low, first: 1, last: 2147483647 })).rows.length <= ROWS_PAGE);

  assert.equal((await call(A, 'putRow', { board: 999999, score: 1, details: [] })).ok, false);
  assert.equal((await call(A, 'findBoard', { name: 'Nobody made this' })).found, false);
  assert.equal((await call(A, 'getBoard', { board })).board.name, 'Fans');
});

test('only the owner of a shared file attaches it, to their own row', async () => {
  const board = (await call(A, 'createBoard', { name: 'Attach', sort: 2, display: 1 })).board.id;
  await call(A, 'putRow', { board, score: 1, details: [] });
  const mine = (await upload(A, 'addShare', Buffer.from('a'))).handle;
  const theirs = (await upload(B, 'addShare', Buffer.from('b'))).handle;
  assert.equal((await call(A, 'setRowUgc', { board, handle: theirs })).ok, false);
  assert.equal((await call(B, 'setRowUgc', { board, handle: theirs })).ok, false); // B has no row
  assert.equal((await call(A, 'setRowUgc', { board, handle: mine })).ok, true);
  // A new score keeps the attached file.
  await call(A, 'putRow', { board, score: 2, details: [] });
  assert.equal((await call(B, 'rowOf', { board, user: A })).row.ugc, mine);
});

test('stats and achievements are the caller\'s own, written together', async () => {
  assert.deepEqual(await call(A, 'readStats', {}), { ok: true, stats: {}, achievements: [] });
  await call(A, 'writeStats', { values: { stat_01: 1, stat_00: 1 }, unlock: ['achievement_01'] });
  await call(A, 'writeStats', { values: { stat_00: 2 }, unlock: ['achievement_01'] });
  assert.deepEqual(await call(A, 'readStats', {}), { ok: true, stats: { stat_01: 1, stat_00: 2 }, achievements: ['achievement_01'] });
  assert.deepEqual(await call(B, 'readStats', {}), { ok: true, stats: {}, achievements: [] });
});
