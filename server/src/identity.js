// Who a player is: each install signs in with a random token of its own (made and kept before its
// first sign-in, so an answer lost on the way never locks it out) and binds its player names to
// that token. An install without a token is issued one. Only a hash of each token is kept, in the
// presence store, so the store (Redis when several nodes run) never holds a usable secret.
import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';
import { QuietWindowLimit } from './rate_limit.js';
import { isUserName } from './rules.js';

const TOKENS = 'lintrel:tokens';     // token hash -> "1"
const NAMES = 'lintrel:names';       // player name -> token hash
const NAME_USED = 'lintrel:nameused'; // player name -> last sign-in under it, ms
const ONLINE = 'lintrel:online';     // player name -> last seen, ms
export const ONLINE_FOR_MS = 10 * 60 * 1000;
// A name nobody has signed in under for this long may be taken by another install.
export const NAME_KEPT_FOR_MS = 90 * 24 * 60 * 60 * 1000;
// Sign-ins that make a new install known, per address, before a minute's quiet.
export const NEW_INSTALLS_PER_MINUTE = 100;
// An install's own token carries at least 32 random bytes (43 characters of base64url, 64 of hex).
const OWN_TOKEN = /^[A-Za-z0-9_-]{43,200}$/;

function hashOf(token) {
  return createHash('sha256').update(token, 'utf8').digest('hex');
}

function sameHash(a, b) {
  return a.length === b.length && timingSafeEqual(Buffer.from(a), Buffer.from(b));
}

export function bearerToken(headers) {
  const value = headers?.authorization ?? headers?.get?.('authorization') ?? '';
  const match = /^Bearer ([A-Za-z0-9_-]{20,200})$/.exec(value);
  return match ? match[1] : null;
}

export class Identity {
  constructor(presence, now = () => Date.now(), { newInstallsPerMinute = NEW_INSTALLS_PER_MINUTE } = {}) {
    this.presence = presence;
    this.now = now;
    this.newInstalls = new QuietWindowLimit(presence, 'new-install-address', { limit: newInstallsPerMinute, windowSeconds: 60 });
  }

  // A sign-in under a player name from an address. A token the server does not know yet becomes
  // the install's own (the same token again later finds its names); without a token the install is
  // issued one. Both count against the address's allowance of new installs. A name bound to another
  // install's token is refused until it has gone unused for NAME_KEPT_FOR_MS.
  async login(token, userName, address = 'unknown') {
    if (!isUserName(userName)) return { refused: 'bad name' };
    let issued = null;
    let hash;
    if (token === null) {
      if (!(await this.mayAddInstall(address))) return { refused: 'too many sign-ins' };
      issued = randomBytes(32).toString('base64url');
      hash = hashOf(issued);
      await this.presence.hset(TOKENS, hash, '1');
    } else {
      hash = hashOf(token);
      if (!(await this.presence.hget(TOKENS, hash))) {
        if (!OWN_TOKEN.test(token)) return { refused: 'unknown token' };
        if (!(await this.mayAddInstall(address))) return { refused: 'too many sign-ins' };
        await this.presence.hset(TOKENS, hash, '1');
      }
    }
    const owner = await this.presence.hget(NAMES, userName);
    if (owner && !sameHash(owner, hash) && !(await this.nameReleased(userName))) return { refused: 'name taken' };
    if (!owner || !sameHash(owner, hash)) await this.presence.hset(NAMES, userName, hash);
    await this.presence.hset(NAME_USED, userName, String(this.now()));
    await this.markOnline(userName);
    return { token: issued ?? token, userName };
  }

  // Counted in the presence store, so that every node counts against one allowance.
  async mayAddInstall(address) {
    return this.newInstalls.take(address);
  }

  async nameReleased(userName) {
    const used = Number(await this.presence.hget(NAME_USED, userName));
    // A binding from before use was recorded counts as used now, so it is kept a full period.
    if (!Number.isFinite(used) || used <= 0) {
      await this.presence.hset(NAME_USED, userName, String(this.now()));
      return false;
    }
    return this.now() - used >= NAME_KEPT_FOR_MS;
  }

  // The player name a token may act as, or null. A join without a token reaches here with none
  // at all (undefined), not null.
  async verify(token, userName) {
    if (typeof token !== 'string' || !isUserName(userName)) return null;
    const owner = await this.presence.hget(NAMES, userName);
    if (!owner || !sameHash(owner, hashOf(token))) return null;
    return userName;
  }

  async markOnline(userName) {
    await this.presence.hset(ONLINE, userName, String(this.now()));
  }

  async markOffline(userName) {
    await this.presence.hdel(ONLINE, userName);
  }

  // Names seen within the online window, each once, sorted.
  async online() {
    const all = (await this.presence.hgetall(ONLINE)) ?? {};
    const since = this.now() - ONLINE_FOR_MS;
    return Object.entries(all)
      .filter(([, seen]) => Number(seen) >= since)
      .map(([name]) => name)
      .sort();
  }
}
