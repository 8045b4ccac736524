// Counts requests per key in fixed time windows kept in the presence store, so every node of one
// Redis counts against the same allowance. A key names a caller (a hashed token, an address); the
// counts expire on their own once their window has passed.
export class WindowLimit {
  constructor(presence, name, { limit, windowSeconds }, now = () => Date.now()) {
    this.presence = presence;
    this.name = name;
    this.limit = limit;
    this.windowMs = windowSeconds * 1000;
    this.now = now;
  }

  // True while the key is within its allowance for the current window; counts the request.
  async take(key) {
    const window = Math.floor(this.now() / this.windowMs);
    const count = await this.presence.hincrbyex(`lintrel:limit:${this.name}:${window}`, key, 1,
      Math.ceil((2 * this.windowMs) / 1000));
    return Number(count) <= this.limit;
  }

  // Seconds until the current window ends, for a Retry-After answer.
  retryAfterSeconds() {
    return Math.max(1, Math.ceil((this.windowMs - (this.now() % this.windowMs)) / 1000));
  }
}
