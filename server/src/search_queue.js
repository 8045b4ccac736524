// Searches of one pool on one node run one after another. Run together, every search that found no
// room waited for the same newly created room, all but one then missed its single free place, and
// each backed off at random for up to seconds before trying again: a burst of players in one pool
// took many seconds to pair. Queued, each search sees the seats the one before it took.
const SEARCH = /^\/matchmake\/joinOrCreate\/[^/?]+/;
const LONGEST_TURN_MS = 3000;  // a search that takes longer does not hold its pool back further

export function isSearch(req) {
  return req.method === 'POST' && SEARCH.test(req.url ?? '');
}

export class SearchQueue {
  constructor() {
    this.tails = new Map();  // pool -> promise of the last queued search's end
  }

  // Reads the search's body (already bounded in size by the caller), keeps it on the request for the
  // routes, and runs the routes once the pool's earlier searches have been answered.
  admit(req, res, run) {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('error', () => {});
    req.on('end', () => {
      const text = Buffer.concat(chunks).toString('utf8');
      let body;
      try {
        body = JSON.parse(text || '{}');
      } catch {
        body = text;
      }
      req.body = body;
      const pool = body !== null && typeof body === 'object' ? String(body.playerGroup) : 'none';
      const before = this.tails.get(pool) ?? Promise.resolve();
      const done = before.then(() => new Promise((resolve) => {
        const timer = setTimeout(resolve, LONGEST_TURN_MS);
        const finish = () => { clearTimeout(timer); resolve(); };
        res.once('finish', finish);
        res.once('close', finish);
        run();
      }));
      this.tails.set(pool, done);
      done.then(() => { if (this.tails.get(pool) === done) this.tails.delete(pool); });
    });
  }
}
