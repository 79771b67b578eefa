// What a client may send: every message's shape, types and sizes, and the lobby rules the
// game's client keeps too (data limits, numerical filters), so both ends agree.

export const MAX_LOBBY_KEY = 255;
export const MAX_LOBBY_VALUE = 8192;
export const MAX_LOBBY_DATA = 16384;
export const MAX_LOBBY_MEMBERS = 250;
export const MAX_MESSAGE = 0x80000;
export const MESSAGE_CHANNELS = 3;
export const MAX_SEARCH_RESULTS = 256;
export const MAX_FILTERS = 32;
export const MAX_LOBBIES_OWNED = 4;
export const LOBBY_TYPES = [0, 1, 2, 3]; // private, friends only, public, invisible
export const LOBBY_PUBLIC = 2;
export const COMPARISONS = [-2, -1, 0, 1, 2, 3];
// Storage: files of up to 100 MiB travel in pieces that fit a frame.
export const MAX_FILE = 100 * 1024 * 1024;
export const FILE_PIECE = 256 * 1024;
export const MAX_FILE_NAME = 255;
export const MAX_NAME = 128; // stats, achievements, boards
export const MAX_STATS = 256;
export const MAX_DETAILS = 64;
export const ROWS_PAGE = 1000;
export const SORT_METHODS = [1, 2]; // ascending, descending

const utf8 = new TextEncoder();
const bytesOf = (s) => utf8.encode(s).length;

const isInt = (v, lo, hi) => Number.isInteger(v) && v >= lo && v <= hi;
const isText = (v, max) => typeof v === 'string' && bytesOf(v) <= max;
const isBytes = (v, min, max) => v instanceof Uint8Array && v.length >= min && v.length <= max;
// Ids travel as decimal text: 64 bits do not fit a JavaScript number.
const isId = (v) => typeof v === 'string' && /^[1-9][0-9]{0,19}$/.test(v) && BigInt(v) < (1n << 64n);
const isRequest = (v) => isInt(v, 0, 0xffffffff);
const isInt32 = (v) => isInt(v, -0x80000000, 0x7fffffff);
const isName = (v) => typeof v === 'string' && v.length > 0 && bytesOf(v) <= MAX_NAME;
// A remote file's name as the client allows it: 1-255 bytes, no folder separators or NUL.
const isFileName = (v) => typeof v === 'string' && v.length > 0 && bytesOf(v) <= MAX_FILE_NAME && v !== '.' && v !== '..' &&
  !/[/\\\0]/.test(v);
const isOffset = (v) => isInt(v, 0, MAX_FILE);
const isPiece = (v) => isBytes(v, 0, FILE_PIECE);
const isBoard = (v) => isInt(v, 1, 0x7fffffff);

// field name -> check. A message must be a plain object with exactly these fields.
const SHAPES = {
  prove: { key: (v) => isBytes(v, 32, 32), signature: (v) => isBytes(v, 64, 64) },
  time: { request: isRequest },
  createLobby: { request: isRequest, type: (v) => LOBBY_TYPES.includes(v), limit: (v) => isInt(v, 1, MAX_LOBBY_MEMBERS) },
  joinTicket: { request: isRequest, lobby: isId },
  search: {
    request: isRequest,
    slots: (v) => isInt(v, 0, MAX_LOBBY_MEMBERS),
    max: (v) => isInt(v, 0, MAX_SEARCH_RESULTS),
    filters: (v) => Array.isArray(v) && v.length <= MAX_FILTERS && v.every(isFilter),
  },
  lobbyData: { request: isRequest, lobby: isId },
  send: {
    to: isId,
    channel: (v) => isInt(v, 0, MESSAGE_CHANNELS - 1),
    reliable: (v) => typeof v === 'boolean',
    data: (v) => isBytes(v, 0, MAX_MESSAGE),
  },
  binding: { request: isRequest, peer: isId },
  // Storage calls (the caller's own files, rows and stats; anybody's shared files and rows).
  fileRead: { request: isRequest, name: isFileName, offset: isOffset, size: (v) => isInt(v, 0, FILE_PIECE) },
  fileWrite: { request: isRequest, name: isFileName, offset: isOffset, total: isOffset, data: isPiece },
  addShare: { request: isRequest, offset: isOffset, total: isOffset, data: isPiece },
  readShare: { request: isRequest, handle: isId, offset: isOffset, size: (v) => isInt(v, 0, FILE_PIECE) },
  readStats: { request: isRequest },
  writeStats: {
    request: isRequest,
    values: (v) => isPlain(v) && Object.keys(v).length <= MAX_STATS && Object.entries(v).every(([k, x]) => isName(k) && isInt32(x)),
    unlock: (v) => Array.isArray(v) && v.length <= MAX_STATS && v.every(isName),
  },
  findBoard: { request: isRequest, name: isName },
  createBoard: { request: isRequest, name: isName, sort: (v) => SORT_METHODS.includes(v), display: (v) => isInt(v, 0, 3) },
  getBoard: { request: isRequest, board: isBoard },
  countRows: { request: isRequest, board: isBoard },
  rowsByRank: { request: isRequest, board: isBoard, first: isInt32, last: isInt32 },
  rowOf: { request: isRequest, board: isBoard, user: isId },
  putRow: { request: isRequest, board: isBoard, score: isInt32, details: (v) => Array.isArray(v) && v.length <= MAX_DETAILS && v.every(isInt32) },
  setRowUgc: { request: isRequest, board: isBoard, handle: isId },
  // Lobby room messages.
  setData: { key: (v) => isText(v, MAX_LOBBY_KEY) && v.length > 0, value: (v) => isText(v, MAX_LOBBY_VALUE) },
  setMemberData: { key: (v) => isText(v, MAX_LOBBY_KEY) && v.length > 0, value: (v) => isText(v, MAX_LOBBY_VALUE) },
  setLobbyType: { type: (v) => LOBBY_TYPES.includes(v) },
  setLimit: { limit: (v) => isInt(v, 1, MAX_LOBBY_MEMBERS) },
  setJoinable: { joinable: (v) => typeof v === 'boolean' },
};

function isFilter(f) {
  return isPlain(f) && Object.keys(f).length === 3 && isText(f.key, MAX_LOBBY_KEY) && isInt(f.value, -0x80000000, 0x7fffffff) &&
    COMPARISONS.includes(f.comparison);
}

function isPlain(v) {
  return v !== null && typeof v === 'object' && !Array.isArray(v) && !(v instanceof Uint8Array);
}

// Whether a message of this type has the right shape; unknown types never do.
export function validMessage(type, message) {
  const shape = Object.hasOwn(SHAPES, type) ? SHAPES[type] : undefined;
  if (!shape || !isPlain(message)) return false;
  const keys = Object.keys(message);
  if (keys.length !== Object.keys(shape).length) return false;
  return keys.every((k) => Object.hasOwn(shape, k) && shape[k](message[k]));
}

export const messageTypes = Object.keys(SHAPES);

export function lobbyDataBytes(data) {
  let n = 0;
  for (const [k, v] of Object.entries(data)) n += bytesOf(k) + bytesOf(v);
  return n;
}

// Whether setting key to value keeps a lobby's (or a member's) data within its limits.
export function lobbyDataAllows(data, key, value) {
  if (bytesOf(key) === 0 || bytesOf(key) > MAX_LOBBY_KEY || bytesOf(value) > MAX_LOBBY_VALUE) return false;
  let total = lobbyDataBytes(data);
  if (Object.hasOwn(data, key)) total -= bytesOf(key) + bytesOf(data[key]);
  return total + bytesOf(key) + bytesOf(value) <= MAX_LOBBY_DATA;
}

// A value's number: an optional sign and leading digits within 32 bits; anything else is 0.
export function lobbyValueAsInt(text) {
  const m = /^([+-]?)([0-9]+)/.exec(text ?? '');
  if (!m) return 0;
  const v = BigInt(m[1] === '-' ? '-' + m[2] : m[2]);
  if (v > 0x7fffffffn || v < -0x80000000n) return 0;
  return Number(v);
}

export function passesFilters(data, filters) {
  for (const f of filters) {
    const v = Object.hasOwn(data, f.key) ? lobbyValueAsInt(data[f.key]) : 0;
    let ok;
    switch (f.comparison) {
      case -2: ok = v <= f.value; break;
      case -1: ok = v < f.value; break;
      case 0: ok = v === f.value; break;
      case 1: ok = v > f.value; break;
      case 2: ok = v >= f.value; break;
      case 3: ok = v !== f.value; break;
      default: ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

// The lobbies a search lists: public, joinable, with room for the slots asked for, passing
// every filter; at most max of them, in the order given.
export function searchLobbies(records, filters, slots, max) {
  const out = [];
  for (const r of records) {
    if (out.length >= Math.min(max, MAX_SEARCH_RESULTS)) break;
    if (r.type !== LOBBY_PUBLIC || !r.joinable) continue;
    if (r.members.length + Math.max(slots, 1) > r.limit) continue;
    if (passesFilters(r.data, filters)) out.push(r);
  }
  return out;
}
