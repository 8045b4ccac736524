// The allowance of invite-code tries, one for the two doors a code opens: a lookup of a code
// (routes.js) and a join of a private room by its id with a code (match_room.js). Both count
// against the same allowance of the caller's address and of its install token, in the presence
// store, so every node of one Redis counts alike: guessing a private room's code through the join
// is as slow as guessing it through the lookup (see invite_codes.js).
import { createHash } from 'node:crypto';
import { QuietWindowLimit } from './rate_limit.js';

// Tries allowed before a minute's quiet: a player types a few codes at most, so these leave room
// for typing errors while guessing stays hopeless.
export const CODE_TRIES_PER_TOKEN = { limit: 10, windowSeconds: 60 };
export const CODE_TRIES_PER_ADDRESS = { limit: 30, windowSeconds: 60 };

// A token is counted, and kept with a seat, by its hash: neither the store nor a seat holds the
// credential itself.
export function tokenKey(token) {
  return createHash('sha256').update(String(token ?? '')).digest('hex');
}

export class CodeTries {
  constructor(presence) {
    this.byAddress = new QuietWindowLimit(presence, 'code-address', CODE_TRIES_PER_ADDRESS);
    this.byToken = new QuietWindowLimit(presence, 'code-token', CODE_TRIES_PER_TOKEN);
  }

  // Counts a try of an address (signed in or not); true while the address is within its allowance.
  takeAddress(address) {
    return this.byAddress.take(address);
  }

  // Counts a try of a signed-in install, by its token's key; true while it is within its allowance.
  takeToken(key) {
    return this.byToken.take(key);
  }

  // Counts a try against both; true while both are within their allowance.
  async take(address, key) {
    const [addressWithin, tokenWithin] = await Promise.all([this.takeAddress(address), this.takeToken(key)]);
    return addressWithin && tokenWithin;
  }

  // True while neither has gone past its allowance; counts nothing.
  async within(address, key) {
    const [addressWithin, tokenWithin] = await Promise.all([this.byAddress.within(address), this.byToken.within(key)]);
    return addressWithin && tokenWithin;
  }

  retryAfterSeconds() {
    return Math.max(this.byAddress.retryAfterSeconds(), this.byToken.retryAfterSeconds());
  }
}
