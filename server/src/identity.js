// Who a connection is: the client proves the key its user id is derived from by signing a
// transcript that names this server, a challenge the server made (once, shortly valid) and
// the key. The id digest is the LAN back end's, so one key file gives one id everywhere.
import sodium from 'libsodium-wrappers-sumo';

export const ready = sodium.ready;

const ID_SALT = new TextEncoder().encode('ferrolune lan id');
const ID_OPS = 2;
const ID_MEMORY = 256 * 1024;
const INDIVIDUAL_ID_BASE = (1n << 56n) | (1n << 52n) | (1n << 32n);
const TRANSCRIPT_DOMAIN = new TextEncoder().encode('ferrolune server auth 1');

export const CHALLENGE_BYTES = 32;
export const KEY_BYTES = 32;
export const SIGNATURE_BYTES = 64;

// The user id (a BigInt) a 32-byte Ed25519 public key proves.
export function userIdOfKey(key) {
  const digest = sodium.crypto_pwhash(16, key, ID_SALT, ID_OPS, ID_MEMORY, sodium.crypto_pwhash_ALG_ARGON2ID13);
  const view = new DataView(digest.buffer, digest.byteOffset, digest.byteLength);
  for (let at = 0; at < 16; at += 4) {
    const account = view.getUint32(at, true);
    if (account !== 0) return INDIVIDUAL_ID_BASE | BigInt(account);
  }
  return INDIVIDUAL_ID_BASE | 1n;
}

// The bytes the client signs: domain, server name (length-prefixed), challenge, key.
export function transcript(serverName, challenge, key) {
  const name = new TextEncoder().encode(serverName);
  const out = new Uint8Array(TRANSCRIPT_DOMAIN.length + 2 + name.length + challenge.length + key.length);
  let at = 0;
  out.set(TRANSCRIPT_DOMAIN, at); at += TRANSCRIPT_DOMAIN.length;
  out[at++] = name.length & 0xff; out[at++] = name.length >> 8;
  out.set(name, at); at += name.length;
  out.set(challenge, at); at += challenge.length;
  out.set(key, at);
  return out;
}

export function verify(serverName, challenge, key, signature) {
  if (key.length !== KEY_BYTES || signature.length !== SIGNATURE_BYTES || challenge.length !== CHALLENGE_BYTES) return false;
  try {
    return sodium.crypto_sign_verify_detached(signature, transcript(serverName, challenge, key), key);
  } catch {
    return false;
  }
}

export function randomBytes(n) { return sodium.randombytes_buf(n); }
export function hex(bytes) { return Buffer.from(bytes).toString('hex'); }

// Challenges and tickets live in the shared store so that any process can check them; each
// is taken once (the delete that removes it is what admits it).
export class OneTimeTokens {
  constructor(presence, prefix, seconds) {
    this.presence = presence;
    this.prefix = prefix;
    this.seconds = seconds;
  }
  async issue(value) {
    const token = hex(randomBytes(CHALLENGE_BYTES));
    await this.presence.setex(this.prefix + token, JSON.stringify(value ?? true), this.seconds);
    return token;
  }
  // The value the token was issued with, or undefined when unknown, expired or already taken.
  async take(token) {
    if (typeof token !== 'string' || !/^[0-9a-f]{64}$/.test(token)) return undefined;
    const key = this.prefix + token;
    const value = await this.presence.get(key);
    if (value == null) return undefined;
    // The counter is atomic in the store: only the first taker reads 1, on whichever process.
    const takers = await this.presence.hincrbyex(key + ':taken', 'n', 1, this.seconds);
    if (Number(takers) !== 1) return undefined;
    try { return JSON.parse(value); } catch { return undefined; }
  }
}
