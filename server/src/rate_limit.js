// Counts requests per caller (a hashed token, an address) in the presence store, so every node of one
// Redis counts against the same allowance. A caller's count lasts until it has been quiet for a whole
// window: one that keeps asking past its allowance stays refused until it stops for that long.
export class QuietWindowLimit {
  constructor(presence, name, { limit, windowSeconds }) {
    this.presence = presence;
    this.name = name;
    this.limit = limit;
    this.windowSeconds = windowSeconds;
  }

  // True while the caller is within its allowance; counts the request either way.
  async take(key) {
    const count = await this.presence.hincrbyex(this.keyOf(key), 'n', 1, this.windowSeconds);
    return Number(count) <= this.limit;
  }

  // True while the caller has not gone past its allowance; counts nothing.
  async within(key) {
    return Number((await this.presence.hget(this.keyOf(key), 'n')) ?? 0) <= this.limit;
  }

  keyOf(key) {
    return `lintrel:limit:${this.name}:${key}`;
  }

  // The soonest a refused caller may ask again, for a Retry-After answer.
  retryAfterSeconds() {
    return this.windowSeconds;
  }
}
