-- Remote files, shared files, leaderboards, stats and achievements. User ids are the
-- clients' 64-bit ids as decimal text (the service derives them from the proven key).
CREATE TABLE files (
  owner text NOT NULL,
  name text NOT NULL,
  data bytea NOT NULL,
  PRIMARY KEY (owner, name)
);

-- A shared file is a copy made when it was shared; its handle is never reused.
CREATE TABLE shares (
  handle bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  owner text NOT NULL,
  data bytea NOT NULL
);

CREATE TABLE boards (
  id integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  name text NOT NULL UNIQUE,
  sort integer NOT NULL,
  display integer NOT NULL
);

-- seq orders equal scores: the score set earlier ranks first.
CREATE SEQUENCE board_row_order;
CREATE TABLE board_rows (
  board integer NOT NULL REFERENCES boards (id),
  owner text NOT NULL,
  score integer NOT NULL,
  details integer[] NOT NULL,
  seq bigint NOT NULL,
  ugc bigint REFERENCES shares (handle),
  PRIMARY KEY (board, owner)
);
CREATE INDEX board_rows_order ON board_rows (board, score, seq);

CREATE TABLE stats (
  owner text NOT NULL,
  name text NOT NULL,
  value integer NOT NULL,
  PRIMARY KEY (owner, name)
);

CREATE TABLE achievements (
  owner text NOT NULL,
  name text NOT NULL,
  unlocked_at bigint NOT NULL,
  PRIMARY KEY (owner, name)
);
