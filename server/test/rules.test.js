// Message shapes, lobby-data limits, filters and the id digest, without any service.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import sodium from 'libsodium-wrappers-sumo';
import * as rules from '../src/rules.js';
import { ready, userIdOfKey, verify, transcript, OneTimeTokens } from '../src/identity.js';
import { LocalPresence } from '@colyseus/core';

const bytes = (n) => Buffer.alloc(n, 1);
const id = '76561202099536312';

test('message shapes', () => {
  const cases = [
    ['prove', { key: bytes(32), signature: bytes(64) }, true],
    ['prove', { key: bytes(31), signature: bytes(64) }, false],
    ['prove', { key: 'a'.repeat(32), signature: bytes(64) }, false],
    ['prove', { key: bytes(32), signature: bytes(64), extra: 1 }, false],
    ['time', { request: 0 }, true],
    ['time', { request: 2 ** 32 }, false],
    ['time', { request: 1.5 }, false],
    ['time', [1], false],
    ['time', null, false],
    ['createLobby', { request: 1, type: 2, limit: 250 }, true],
    ['createLobby', { request: 1, type: 2, limit: 251 }, false],
    ['createLobby', { request: 1, type: 4, limit: 4 }, false],
    ['createLobby', { request: 1, type: 2, limit: 0 }, false],
    ['send', { to: id, channel: 2, reliable: false, data: bytes(rules.MAX_MESSAGE) }, true],
    ['send', { to: id, channel: 2, reliable: false, data: bytes(rules.MAX_MESSAGE + 1) }, false],
    ['send', { to: id, channel: 3, reliable: false, data: bytes(1) }, false],
    ['send', { to: '0', channel: 0, reliable: false, data: bytes(1) }, false],
    ['send', { to: '18446744073709551616', channel: 0, reliable: false, data: bytes(1) }, false],
    ['send', { to: id, channel: 0, reliable: 1, data: bytes(1) }, false],
    ['search', { request: 1, slots: 1, max: 256, filters: [{ key: 'k', value: -5, comparison: -2 }] }, true],
    ['search', { request: 1, slots: 1, max: 257, filters: [] }, false],
    ['search', { request: 1, slots: 1, max: 10, filters: [{ key: 'k', value: 2 ** 31, comparison: 0 }] }, false],
    ['search', { request: 1, slots: 1, max: 10, filters: [{ key: 'k', value: 1, comparison: 4 }] }, false],
    ['search', { request: 1, slots: 1, max: 10, filters: Array(rules.MAX_FILTERS + 1).fill({ key: 'k', value: 1, comparison: 0 }) }, false],
    ['setData', { key: 'k'.repeat(255), value: 'v'.repeat(8192) }, true],
    ['setData', { key: 'k'.repeat(256), value: '' }, false],
    ['setData', { key: '', value: 'v' }, false],
    ['setData', { key: 'k', value: 'v'.repeat(8193) }, false],
    ['setData', { key: 'k', value: 'é'.repeat(4097) }, false],
    ['fileWrite', { request: 1, name: 'save.bin', offset: 0, total: 100 * 1024 * 1024, data: bytes(rules.FILE_PIECE) }, true],
    ['fileWrite', { request: 1, name: 'save.bin', offset: 0, total: 100 * 1024 * 1024 + 1, data: bytes(1) }, false],
    ['fileWrite', { request: 1, name: 'save.bin', offset: 0, total: 1, data: bytes(rules.FILE_PIECE + 1) }, false],
    ['fileRead', { request: 1, name: '../other', offset: 0, size: 1 }, false],
    ['fileRead', { request: 1, name: 'a\\b', offset: 0, size: 1 }, false],
    ['fileRead', { request: 1, name: 'a\0b', offset: 0, size: 1 }, false],
    ['fileRead', { request: 1, name: '..', offset: 0, size: 1 }, false],
    ['fileRead', { request: 1, name: 'n'.repeat(256), offset: 0, size: 1 }, false],
    ['fileRead', { request: 1, name: 'n', offset: -1, size: 1 }, false],
    ['readShare', { request: 1, handle: '1', offset: 0, size: rules.FILE_PIECE }, true],
    ['readShare', { request: 1, handle: 1, offset: 0, size: 1 }, false],
    ['writeStats', { request: 1, values: { stat_01: 1 }, unlock: ['achievement_01'] }, true],
    ['writeStats', { request: 1, values: { stat_01: 2 ** 31 }, unlock: [] }, false],
    ['writeStats', { request: 1, values: { ['s'.repeat(129)]: 1 }, unlock: [] }, false],
    ['writeStats', { request: 1, values: [1], unlock: [] }, false],
    ['writeStats', { request: 1, values: {}, unlock: [''] }, false],
    ['createBoard', { request: 1, name: 'TOTAL_FAN', sort: 2, display: 1 }, true],
    ['createBoard', { request: 1, name: 'TOTAL_FAN', sort: 3, display: 1 }, false],
    ['rowsByRank', { request: 1, board: 1, first: -(2 ** 31), last: 2 ** 31 - 1 }, true],
    ['rowsByRank', { request: 1, board: 0, first: 1, last: 2 }, false],
    ['putRow', { request: 1, board: 1, score: -5, details: Array(64).fill(1) }, true],
    ['putRow', { request: 1, board: 1, score: -5, details: Array(65).fill(1) }, false],
    ['putRow', { request: 1, board: 1, score: 1.5, details: [] }, false],
    ['rowOf', { request: 1, board: 1, user: id }, true],
    ['setRowUgc', { request: 1, board: 1, handle: 'x' }, false],
    ['toString', {}, false],
    ['__proto__', {}, false],
  ];
  for (const [type, message, valid] of cases) assert.equal(rules.validMessage(type, message), valid, `${type} ${JSON.stringify(message)?.slice(0, 80)}`);
});

test('lobby data stays within its limits', () => {
  const data = {};
  for (let i = 0; i < 2; i++) data[`k${i}`] = 'v'.repeat(8000);
  assert.equal(rules.lobbyDataBytes(data), 16004);
  assert.equal(rules.lobbyDataAllows(data, 'k2', 'v'.repeat(378)), true);
  assert.equal(rules.lobbyDataAllows(data, 'k2', 'v'.repeat(379)), false);
  // Replacing a value counts only the new one.
  assert.equal(rules.lobbyDataAllows(data, 'k0', 'v'.repeat(8192)), true);
  assert.equal(rules.lobbyDataAllows(data, 'k', 'v'.repeat(8193)), false);
  assert.equal(rules.lobbyDataAllows({}, 'k'.repeat(256), ''), false);
});

test('values read as numbers and filters compare as the client does', () => {
  const numbers = [['12', 12], ['-7', -7], ['+3', 3], ['12abc', 12], ['abc', 0], ['', 0], ['-', 0], ['2147483647', 2147483647],
    ['2147483648', 0], ['-2147483648', -2147483648], ['-2147483649', 0], ['99999999999999999999', 0], [undefined, 0]];
  for (const [text, value] of numbers) assert.equal(rules.lobbyValueAsInt(text), value, String(text));
  const data = { level: '5' };
  const cases = [[-2, 5, true], [-2, 4, false], [-1, 6, true], [-1, 5, false], [0, 5, true], [0, 4, false],
    [1, 4, true], [1, 5, false], [2, 5, true], [2, 6, false], [3, 4, true], [3, 5, false]];
  for (const [comparison, value, passes] of cases)
    assert.equal(rules.passesFilters(data, [{ key: 'level', value, comparison }]), passes, `${comparison} ${value}`);
  assert.equal(rules.passesFilters({}, [{ key: 'missing', value: 0, comparison: 0 }]), true);
});

test('searches list public, joinable lobbies with room, at most 256', () => {
  const lobby = (over) => ({ type: 2, joinable: true, limit: 4, members: ['1'], data: { n: '1' }, ...over });
  const records = [lobby({ type: 0 }), lobby({ joinable: false }), lobby({ members: ['1', '2', '3', '4'] }), lobby({ data: { n: '2' } }), lobby({})];
  assert.equal(rules.searchLobbies(records, [{ key: 'n', value: 1, comparison: 0 }], 1, 10).length, 1);
  assert.equal(rules.searchLobbies(records, [], 3, 10).length, 2);
  assert.equal(rules.searchLobbies(records, [], 4, 10).length, 0);
  assert.equal(rules.searchLobbies(Array(300).fill(lobby({})), [], 1, 256).length, 256);
});

test('the id digest of a fixed seed (the vector the game\'s tests check too)', async () => {
  await ready;
  const seed = new Uint8Array(32).map((_, i) => i);
  const { publicKey, privateKey } = sodium.crypto_sign_seed_keypair(seed);
  assert.equal(Buffer.from(publicKey).toString('hex'), '03a107bff3ce10be1d70dd18e74bc09967e4d6309ba50d5f1ddc8664125531b8');
  assert.equal(userIdOfKey(publicKey).toString(), id);
  const challenge = new Uint8Array(32).fill(7);
  const signature = sodium.crypto_sign_detached(transcript('s', challenge, publicKey), privateKey);
  assert.equal(verify('s', challenge, publicKey, signature), true);
  // Another server's name, another challenge or another key: not this proof.
  assert.equal(verify('t', challenge, publicKey, signature), false);
  assert.equal(verify('s', new Uint8Array(32), publicKey, signature), false);
  assert.equal(verify('s', challenge, sodium.crypto_sign_keypair().publicKey, signature), false);
});

test('a challenge or ticket is taken once, and never when unknown or malformed', async () => {
  await ready;
  const tokens = new OneTimeTokens(new LocalPresence(), 'p:', 1);
  const t = await tokens.issue({ user: '5' });
  assert.deepEqual(await tokens.take(t), { user: '5' });
  assert.equal(await tokens.take(t), undefined);
  assert.equal(await tokens.take('0'.repeat(64)), undefined);
  assert.equal(await tokens.take({}), undefined);
  assert.equal(await tokens.take('p:*'), undefined);
});
