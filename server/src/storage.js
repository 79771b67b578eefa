// Remote files, shared files, leaderboards, stats and achievements in PostgreSQL, with the
// semantics the game's own database keeps (docs/platform.md, "Stats, leaderboards and
// storage"). Every statement is parameterised; the caller is always the proven user, so a
// user writes only its own files, rows and stats.
import pg from 'pg';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { MAX_FILE, ROWS_PAGE } from './rules.js';

const schemaFolder = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'sql');
// Every process applies the schema files at start; one at a time, under this lock.
const SCHEMA_LOCK = 0x4665726f;
// What all connections of a process may hold in unfinished uploads at once.
const MAX_STAGED = 512 * 1024 * 1024;

// The numbered schema files ("001-name.sql", ...) in order.
export function schemaFiles(folder = schemaFolder) {
  return readdirSync(folder).filter((f) => /^[0-9]{3}-[a-z0-9-]+\.sql$/.test(f)).sort()
    .map((f) => ({ version: Number(f.slice(0, 3)), file: path.join(folder, f) }));
}

// Applies the schema files the database has not seen yet, each in one transaction.
export async function migrate(pool, folder = schemaFolder) {
  const c = await pool.connect();
  try {
    await c.query('SELECT pg_advisory_lock($1)', [SCHEMA_LOCK]);
    await c.query('CREATE TABLE IF NOT EXISTS schema_versions (version integer PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now())');
    const done = new Set((await c.query('SELECT version FROM schema_versions')).rows.map((r) => r.version));
    for (const { version, file } of schemaFiles(folder)) {
      if (done.has(version)) continue;
      await c.query('BEGIN');
      try {
        await c.query(readFileSync(file, 'utf8'));
        await c.query('INSERT INTO schema_versions (version) VALUES ($1)', [version]);
        await c.query('COMMIT');
      } catch (e) {
        await c.query('ROLLBACK');
        throw new Error(`schema ${path.basename(file)}: ${e.message}`);
      }
    }
  } finally {
    await c.query('SELECT pg_advisory_unlock($1)', [SCHEMA_LOCK]).catch(() => {});
    c.release();
  }
}

export async function openStorage(config) {
  const pool = new pg.Pool({
    host: config.host, port: config.port, user: config.user, password: config.password, database: config.database,
    max: 8, connectionTimeoutMillis: 10000,
  });
  // A lost database connection fails the calls that use it, never the process.
  pool.on('error', (e) => console.error(`ferrolune server: storage: ${e.message}`));
  await migrate(pool);
  return new Storage(pool);
}

const piece = (data, offset, size) => data.subarray(Math.min(offset, data.length), Math.min(offset + size, data.length));

function rowOut(r) {
  return { user: r.owner, rank: Number(r.rank), score: r.score, details: r.details, ugc: r.ugc == null ? '' : String(r.ugc) };
}

function boardOut(b) {
  return { id: b.id, name: b.name, sort: b.sort, display: b.display };
}

// The board's order: descending boards high scores first, ascending boards low scores
// first; equal scores by when they were set, earlier first.
const RANKED = `SELECT owner, score, details, ugc,
    row_number() OVER (ORDER BY CASE WHEN b.sort = 2 THEN -r.score::bigint ELSE r.score::bigint END, r.seq) AS rank
  FROM board_rows r JOIN boards b ON b.id = r.board WHERE r.board = $1`;

export class Storage {
  constructor(pool) {
    this.pool = pool;
    this.staged = 0;
  }

  // One call of the proven user; `session` is the connection's own state (its unfinished
  // upload). Answers the reply's fields.
  call(user, type, m, session) { return CALLS[type].call(this, user, m, session); }

  q(text, values) { return this.pool.query(text, values); }

  // A piece of an upload; the whole once its last piece arrived (else undefined). Pieces
  // come in order; anything else drops the upload.
  stage(session, kind, name, m) {
    let u = session.upload;
    if (m.offset === 0) {
      this.drop(session);
      if (m.total > MAX_FILE) return { refused: 'too large' };
      if (this.staged + m.total > MAX_STAGED) return { refused: 'busy' };
      u = session.upload = { kind, name, total: m.total, pieces: [], received: 0 };
      this.staged += m.total;
    }
    if (!u || u.kind !== kind || u.name !== name || u.total !== m.total || u.received !== m.offset ||
        m.offset + m.data.length > m.total) {
      this.drop(session);
      return { refused: 'upload out of order' };
    }
    u.pieces.push(Buffer.from(m.data));
    u.received += m.data.length;
    if (u.received < u.total) return {};
    this.drop(session);
    return { whole: Buffer.concat(u.pieces, u.total) };
  }

  drop(session) {
    if (session.upload) this.staged -= session.upload.total;
    session.upload = undefined;
  }

  // A connection went: its unfinished upload goes with it.
  forget(session) { this.drop(session); }

  async board(id) {
    const r = await this.q('SELECT id, name, sort, display FROM boards WHERE id = $1', [id]);
    return r.rows[0];
  }

  async close() { await this.pool.end(); }
}

const CALLS = {
  async fileRead(user, m) {
    const r = await this.q('SELECT data FROM files WHERE owner = $1 AND name = $2', [user, m.name]);
    if (!r.rows.length) return { ok: true, found: false };
    const data = r.rows[0].data;
    return { ok: true, found: true, total: data.length, data: piece(data, m.offset, m.size) };
  },

  async fileWrite(user, m, session) {
    const s = this.stage(session, 'file', m.name, m);
    if (s.refused) return { ok: false, why: s.refused };
    if (!s.whole) return { ok: true, done: false };
    await this.q(`INSERT INTO files (owner, name, data) VALUES ($1, $2, $3)
      ON CONFLICT (owner, name) DO UPDATE SET data = excluded.data`, [user, m.name, s.whole]);
    return { ok: true, done: true };
  },

  async addShare(user, m, session) {
    const s = this.stage(session, 'share', '', m);
    if (s.refused) return { ok: false, why: s.refused };
    if (!s.whole) return { ok: true, done: false };
    const r = await this.q('INSERT INTO shares (owner, data) VALUES ($1, $2) RETURNING handle', [user, s.whole]);
    return { ok: true, done: true, handle: String(r.rows[0].handle) };
  },

  async readShare(user, m) {
    const r = await this.q('SELECT owner, data FROM shares WHERE handle = $1', [m.handle]);
    if (!r.rows.length) return { ok: true, found: false };
    const { owner, data } = r.rows[0];
    return { ok: true, found: true, owner, total: data.length, data: piece(data, m.offset, m.size) };
  },

  async readStats(user) {
    const [stats, achievements] = await Promise.all([
      this.q('SELECT name, value FROM stats WHERE owner = $1', [user]),
      this.q('SELECT name FROM achievements WHERE owner = $1', [user]),
    ]);
    const values = {};
    for (const r of stats.rows) values[r.name] = r.value;
    return { ok: true, stats: values, achievements: achievements.rows.map((r) => r.name) };
  },

  // The values and the unlocked achievements together, or nothing.
  async writeStats(user, m) {
    const c = await this.pool.connect();
    try {
      await c.query('BEGIN');
      for (const [name, value] of Object.entries(m.values))
        await c.query(`INSERT INTO stats (owner, name, value) VALUES ($1, $2, $3)
          ON CONFLICT (owner, name) DO UPDATE SET value = excluded.value`, [user, name, value]);
      for (const name of m.unlock)
        await c.query(`INSERT INTO achievements (owner, name, unlocked_at) VALUES ($1, $2, $3)
          ON CONFLICT (owner, name) DO NOTHING`, [user, name, Math.floor(Date.now() / 1000)]);
      await c.query('COMMIT');
    } catch (e) {
      await c.query('ROLLBACK').catch(() => {});
      throw e;
    } finally {
      c.release();
    }
    return { ok: true };
  },

  async findBoard(user, m) {
    const r = await this.q('SELECT id, name, sort, display FROM boards WHERE name = $1', [m.name]);
    return r.rows.length ? { ok: true, found: true, board: boardOut(r.rows[0]) } : { ok: true, found: false };
  },

  // Made once: a board that exists keeps its sort method and display type.
  async createBoard(user, m) {
    await this.q('INSERT INTO boards (name, sort, display) VALUES ($1, $2, $3) ON CONFLICT (name) DO NOTHING',
      [m.name, m.sort, m.display]);
    const r = await this.q('SELECT id, name, sort, display FROM boards WHERE name = $1', [m.name]);
    return { ok: true, board: boardOut(r.rows[0]) };
  },

  async getBoard(user, m) {
    const b = await this.board(m.board);
    return b ? { ok: true, found: true, board: boardOut(b) } : { ok: true, found: false };
  },

  async countRows(user, m) {
    const r = await this.q('SELECT count(*)::integer AS n FROM board_rows WHERE board = $1', [m.board]);
    return { ok: true, count: r.rows[0].n };
  },

  // Ranks [first, last], at most a page of them (the client asks page by page).
  async rowsByRank(user, m) {
    const first = Math.max(m.first, 1);
    const last = Math.min(m.last, first + ROWS_PAGE - 1);
    if (last < first) return { ok: true, rows: [] };
    const r = await this.q(`SELECT * FROM (${RANKED}) ranked WHERE rank BETWEEN $2 AND $3 ORDER BY rank`, [m.board, first, last]);
    return { ok: true, rows: r.rows.map(rowOut) };
  },

  async rowOf(user, m) {
    const r = await this.q(`SELECT * FROM (${RANKED}) ranked WHERE owner = $2`, [m.board, m.user]);
    return r.rows.length ? { ok: true, found: true, row: rowOut(r.rows[0]) } : { ok: true, found: false };
  },

  // The caller's own row: its score and details (set now, so it ranks after equal scores
  // set earlier); an attached file stays attached.
  async putRow(user, m) {
    if (!(await this.board(m.board))) return { ok: false, why: 'no such board' };
    await this.q(`INSERT INTO board_rows (board, owner, score, details, seq) VALUES ($1, $2, $3, $4, nextval('board_row_order'))
      ON CONFLICT (board, owner) DO UPDATE SET score = excluded.score, details = excluded.details, seq = excluded.seq`,
    [m.board, user, m.score, m.details]);
    return { ok: true };
  },

  // Only the owner of a shared file attaches it, and only to their own row.
  async setRowUgc(user, m) {
    const r = await this.q(`UPDATE board_rows SET ugc = $3 WHERE board = $1 AND owner = $2
      AND EXISTS (SELECT 1 FROM shares WHERE handle = $3 AND owner = $2)`, [m.board, user, m.handle]);
    return r.rowCount === 1 ? { ok: true } : { ok: false, why: 'not yours' };
  },
};

export const STORAGE_CALLS = Object.keys(CALLS);
