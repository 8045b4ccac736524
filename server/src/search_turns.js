// The searches of one pool (a room name and its filter values) take turns. The core's joinOrCreate
// lets the searches of a pool that arrive together wait for one of them to open a room; then all
// but one lose the race for its seat and search again after a random pause that doubles each time
// (up to seconds), and a search that waited half a second opens a room of its own, which nobody
// may join once the rest are paired. In turns, every search sees the rooms the search before it
// opened or filled, and none loses a seat race. Within a node the turns are a queue per pool;
// across nodes, a node holds the pool's lock in the shared store while it runs a few turns.

// Turns a node runs under one hold of a shared lock, so the other nodes get theirs soon.
const TURNS_PER_HOLD = 8;
// A search still running after this long no longer holds up the turns after it.
export const TURN_LIMIT_MS = 5000;

function settledOrLate(promise, ms) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, ms); });
  return Promise.race([promise.then(() => {}, () => {}), late]).finally(() => clearTimeout(timer));
}

export class SearchTurns {
  // sharedLock(key) resolves, once the lock is held, to a function that lets it go; none for one
  // node alone.
  constructor(sharedLock = null, { turnLimitMs = TURN_LIMIT_MS } = {}) {
    this.sharedLock = sharedLock;
    this.turnLimitMs = turnLimitMs;
    this.queues = new Map();
  }

  // Runs search() in the pool's turn; resolves or rejects as it does.
  run(pool, search) {
    let queue = this.queues.get(pool);
    if (!queue) {
      queue = [];
      this.queues.set(pool, queue);
      this.drain(pool, queue);
    }
    return new Promise((resolve, reject) => queue.push(() => {
      const running = Promise.resolve().then(search);
      running.then(resolve, reject);
      return running;
    }));
  }

  async drain(pool, queue) {
    await null;  // the first search is queued before its turn comes
    while (queue.length > 0) {
      const release = this.sharedLock ? await this.sharedLock(pool).catch(() => null) : null;
      try {
        for (let turn = 0; turn < TURNS_PER_HOLD && queue.length > 0; turn++) {
          await settledOrLate(queue.shift()(), this.turnLimitMs);
        }
      } finally {
        await release?.().catch(() => {});
      }
    }
    this.queues.delete(pool);
  }
}

// Every joinOrCreate of the matchmaker (from the router and from the direct path alike) runs in its
// pool's turn; the other methods and room names the matchmaker does not know run at once.
export function searchesTakeTurns(matchMaker, sharedLock = null) {
  const turns = new SearchTurns(sharedLock);
  const { controller } = matchMaker;
  const invoke = controller.invokeMethod.bind(controller);
  controller.invokeMethod = (method, roomName, options = {}, auth = undefined) => {
    if (method !== 'joinOrCreate') return invoke(method, roomName, options, auth);
    let pool;
    try {
      pool = `${roomName}:${JSON.stringify(matchMaker.getHandler(roomName).getFilterOptions(options))}`;
    } catch {
      return invoke(method, roomName, options, auth);
    }
    return turns.run(pool, () => invoke(method, roomName, options, auth));
  };
  return turns;
}
