// Who a player is: the server issues a random token to an install on its first login and binds the
// install's player names to it. Only a hash of each token is kept, in the presence store, so the
// store (Redis when several nodes run) never holds a usable secret.
import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';
import { isUserName } from './rules.js';

const TOKENS = 'lintrel:tokens';   // token hash -> "1"
const NAMES = 'lintrel:names';     // player name -> token hash
const ONLINE = 'lintrel:online';   // player name -> last seen, ms
export const ONLINE_FOR_MS = 10 * 60 * 1000;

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
  constructor(presence, now = () => Date.now()) {
    this.presence = presence;
    this.now = now;
  }

  // A login under a player name. Without a token the install gets a new one. A name already bound
  // to another install's token is refused; so is an unknown token (the install then asks anew).
  async login(token, userName) {
    if (!isUserName(userName)) return { refused: 'bad name' };
    let issued = null;
    let hash;
    if (token === null) {
      issued = randomBytes(32).toString('base64url');
      hash = hashOf(issued);
      await this.presence.hset(TOKENS, hash, '1');
    } else {
      hash = hashOf(token);
      if (!(await this.presence.hget(TOKENS, hash))) return { refused: 'unknown token' };
    }
    const owner = await this.presence.hget(NAMES, userName);
    if (owner && !sameHash(owner, hash)) return { refused: 'name taken' };
    if (!owner) await this.presence.hset(NAMES, userName, hash);
    await this.markOnline(userName);
    return { token: issued ?? token, userName };
  }

  // The player name a token may act as, or null.
  async verify(token, userName) {
    if (token === null || !isUserName(userName)) return null;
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
