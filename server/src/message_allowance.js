// How many messages a connection may send: a burst, then a steady rate (a token bucket). A game at
// its own pace sends a message or two a second; one whose clock runs fast, as the match tests run
// it, sends a whole game's scores (about a hundred) within a second, which the burst takes in.
export const MESSAGE_BURST = 300;
export const MESSAGES_PER_SECOND = 20;

export class MessageAllowance {
  constructor(now = () => performance.now(), burst = MESSAGE_BURST, perSecond = MESSAGES_PER_SECOND) {
    this.now = now;
    this.burst = burst;
    this.perMs = perSecond / 1000;
    this.tokens = burst;
    this.at = now();
  }

  // True when one more message is allowed now; spends it.
  take() {
    const now = this.now();
    this.tokens = Math.min(this.burst, this.tokens + (now - this.at) * this.perMs);
    this.at = now;
    if (this.tokens < 1) return false;
    this.tokens -= 1;
    return true;
  }
}
