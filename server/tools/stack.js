// A private service stack on this machine: a Redis, optionally a PostgreSQL, and server
// processes, each on a free loopback port, their files in one folder. Used by the server's
// tests, the game's tests and scripts/server; no system service is touched.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync, existsSync, readdirSync, chmodSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { randomBytes } from 'node:crypto';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const LOOPBACK = '127.0.0.1';

// Every address of the stack is this machine's loopback address; anything else is refused,
// so a test can never reach (or expose itself to) another machine.
export function requireLoopback(host) {
  if (host !== LOOPBACK) throw new Error(`stack: only ${LOOPBACK} is allowed, not ${host}`);
  return host;
}

export function freePort(host = LOOPBACK) {
  requireLoopback(host);
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, host, () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

function waitForPort(port, ms, child, name) {
  const until = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const attempt = () => {
      if (child && child.exitCode !== null) return reject(new Error(`stack: ${name} exited with ${child.exitCode}`));
      const s = net.connect(port, LOOPBACK);
      s.once('connect', () => { s.destroy(); resolve(); });
      s.once('error', () => {
        s.destroy();
        if (Date.now() > until) reject(new Error(`stack: ${name} did not listen on ${port} within ${ms} ms`));
        else setTimeout(attempt, 50);
      });
    };
    attempt();
  });
}

function postgresBin() {
  const base = '/usr/lib/postgresql';
  if (!existsSync(base)) throw new Error('stack: PostgreSQL is not installed (scripts/test installs it)');
  const versions = readdirSync(base).sort((a, b) => Number(b) - Number(a));
  return path.join(base, versions[0], 'bin');
}

export class Stack {
  constructor(folder, { node = process.execPath, log = 'ignore' } = {}) {
    this.folder = folder;
    this.node = node;
    this.log = log;
    this.children = [];
    this.servers = [];
  }

  spawn(name, command, args, options = {}) {
    const out = this.log === 'inherit' ? 'inherit' : 'ignore';
    const child = spawn(command, args, { stdio: ['ignore', out, out], ...options });
    child.stackName = name;
    this.children.push(child);
    return child;
  }

  async startRedis() {
    const dir = path.join(this.folder, 'redis');
    mkdirSync(dir, { recursive: true });
    this.redisPort = await freePort();
    const child = this.spawn('redis', 'redis-server', ['--port', String(this.redisPort), '--bind', requireLoopback(LOOPBACK),
      '--dir', dir, '--save', '', '--appendonly', 'no', '--protected-mode', 'yes']);
    await waitForPort(this.redisPort, 10000, child, 'redis');
    this.redisUrl = `redis://${LOOPBACK}:${this.redisPort}`;
  }

  async startPostgres() {
    const bin = postgresBin();
    // Its own folder in the stack's, the data and the socket in it.
    const root = path.join(this.folder, 'postgres');
    const data = path.join(root, 'data');
    mkdirSync(root, { recursive: true });
    this.pgPort = await freePort();
    this.pgPassword = randomBytes(16).toString('hex');
    const pwfile = path.join(root, 'password');
    writeFileSync(pwfile, this.pgPassword, { mode: 0o600 });
    // PostgreSQL refuses to run as root: then it runs as the postgres user of its package,
    // which owns only its own folder (the stack's folder lets it pass, not list).
    const as = {};
    if (process.getuid && process.getuid() === 0) {
      as.uid = Number(execFileSync('id', ['-u', 'postgres']));
      as.gid = Number(execFileSync('id', ['-g', 'postgres']));
      chmodSync(this.folder, 0o711);
      execFileSync('chown', ['-R', `${as.uid}:${as.gid}`, root]);
    }
    execFileSync(path.join(bin, 'initdb'), ['-D', data, '-U', 'ferrolune', '--pwfile', pwfile, '-A', 'scram-sha-256', '-E', 'UTF8',
      '--no-sync'], { stdio: 'ignore', ...as });
    const args = ['-D', data, '-p', String(this.pgPort), '-h', requireLoopback(LOOPBACK), '-k', root,
      '-c', 'fsync=off', '-c', 'synchronous_commit=off', '-c', 'full_page_writes=off', '-c', 'logging_collector=on', '-c', `log_directory=${root}`, '-c', 'log_filename=postgres.log'];
    const child = this.spawn('postgres', path.join(bin, 'postgres'), args, as);
    await waitForPort(this.pgPort, 20000, child, 'postgres');
    // The port opens before the database takes connections ("starting up").
    const until = Date.now() + 20000;
    for (;;) {
      try {
        execFileSync(path.join(bin, 'pg_isready'), ['-q', '-h', LOOPBACK, '-p', String(this.pgPort)], { stdio: 'ignore' });
        break;
      } catch (e) {
        if (Date.now() > until) throw new Error('stack: postgres did not take connections within 20 s');
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    }
    this.postgres = { host: LOOPBACK, port: this.pgPort, user: 'ferrolune', password: this.pgPassword, database: 'postgres' };
  }

  // A certificate of its own for 127.0.0.1 (and localhost), for serving wss://. No system
  // store trusts it: a client takes it only when told to (SSL_CERT_FILE).
  makeCertificate() {
    const dir = path.join(this.folder, 'tls');
    mkdirSync(dir, { recursive: true });
    this.tls = { cert: path.join(dir, 'cert.pem'), key: path.join(dir, 'key.pem') };
    execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
      '-subj', '/CN=localhost', '-addext', `subjectAltName=DNS:localhost,IP:${LOOPBACK}`, '-days', '2',
      '-keyout', this.tls.key, '-out', this.tls.cert], { stdio: 'ignore' });
  }

  // A server process; its configuration file names only loopback addresses.
  async startServer(name) {
    const port = await freePort();
    const config = {
      serverName: 'ferrolune-test',
      listen: { host: requireLoopback(LOOPBACK), port },
      publicAddress: `${LOOPBACK}:${port}`,
      redis: this.redisUrl,
      sessionSecret: this.sessionSecret ??= randomBytes(32).toString('hex'),
    };
    if (this.postgres) config.postgres = this.postgres;
    if (this.tls) config.tls = this.tls;
    const file = path.join(this.folder, `${name}.json`);
    writeFileSync(file, JSON.stringify(config), { mode: 0o600 });
    const child = this.spawn(name, this.node, [path.join(here, '..', 'src', 'main.js'), file]);
    await waitForPort(port, 20000, child, name);
    const server = { name, port, url: `${this.tls ? 'wss' : 'ws'}://${LOOPBACK}:${port}`, child };
    this.servers.push(server);
    return server;
  }

  kill(server) {
    server.child.kill('SIGKILL');
  }

  async stop() {
    const exits = this.children.filter((c) => c.exitCode === null && c.signalCode === null)
      .map((c) => new Promise((resolve) => { c.once('exit', resolve); c.kill('SIGTERM'); }));
    const timer = setTimeout(() => this.children.forEach((c) => c.kill('SIGKILL')), 5000);
    await Promise.all(exits);
    clearTimeout(timer);
  }
}

// As a program: starts the stack with `servers` server processes in a folder and prints
// one line per address; stops everything on SIGINT or SIGTERM. --postgres adds the storage,
// --tls serves wss:// with a certificate of its own (its file printed).
//   node stack.js FOLDER [SERVERS] [--postgres] [--tls]
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, count = '2'] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
  if (!folder) { console.error('usage: stack.js FOLDER [SERVERS] [--postgres] [--tls]'); process.exit(2); }
  const stack = new Stack(path.resolve(folder), { log: 'inherit' });
  const stop = async () => { await stack.stop(); process.exit(0); };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  // A test that is killed cannot stop its stack: the stack goes when its starter does.
  const starter = process.ppid;
  setInterval(() => { if (process.ppid !== starter) stop(); }, 500).unref();
  try {
    await stack.startRedis();
    console.log(`redis ${stack.redisUrl}`);
    if (process.argv.includes('--postgres')) { await stack.startPostgres(); console.log(`postgres 127.0.0.1:${stack.pgPort}`); }
    if (process.argv.includes('--tls')) { stack.makeCertificate(); console.log(`tls ${stack.tls.cert}`); }
    for (let i = 0; i < Number(count); i++) {
      const server = await stack.startServer(`server-${i + 1}`);
      console.log(`server ${server.url} ${server.child.pid}`);
    }
    console.log('ready');
  } catch (e) {
    console.error(e.message);
    await stack.stop();
    process.exit(1);
  }
}
