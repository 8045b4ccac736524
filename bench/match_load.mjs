// A bounded load run of the match server: many matches of two players at once against one node,
// then against two nodes sharing Redis. Every server runs on this machine's loopback address and is
// stopped by the run. Reports matchmaking time and peer round trip (median, 99th percentile) and
// the messages lost.
//   server/node_modules/.bin/node bench/match_load.mjs [--matches 500] [--pings 20] [--interval MS]
import { options, player, startNode, startRedis } from '../server/test/support.js';

// The peer messages of one sender as they come, and the next one within a time limit.
function fromSender(room, sender) {
  const queue = [];
  const waiters = [];
  room.onMessage('peer', (message) => {
    if (message.sender !== sender) return;
    const waiter = waiters.shift();
    if (waiter) waiter(message); else queue.push(message);
  });
  return (limitMs) => (queue.length
    ? Promise.resolve(queue.shift())
    : new Promise((resolve) => {
      const timer = setTimeout(() => { waiters.splice(waiters.indexOf(done), 1); resolve(null); }, limitMs);
      const done = (m) => { clearTimeout(timer); resolve(m); };
      waiters.push(done);
    }));
}

function argument(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}
const MATCHES = argument('matches', 500);
const PINGS = argument('pings', 20);
// 0: every match sends its next ping as soon as the last came back (saturation); otherwise each
// match pings once per interval, the matches spread evenly over it.
const INTERVAL_MS = argument('interval', 0);
const sleep = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));
const RUN_LIMIT_MS = 120000;

function percentile(sorted, p) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// One match: both players search the same pool; then the guest pings and the owner answers.
async function oneMatch(urls, index, stats) {
  const pool = 2 + (index % 24);  // spread over the plain pools
  const opts = { playerGroup: pool, gameType: 'multideathmatch', matchType: 'casual' };
  const a = await player(urls[0], `la-${index}`);
  const b = await player(urls[urls.length - 1], `lb-${index}`);
  const start = performance.now();
  const roomA = await a.client.create('match', options(a, opts));
  const roomB = await b.client.joinById(roomA.roomId, options(b, opts));
  stats.matchmaking.push(performance.now() - start);
  // Round trips are measured once every match is in its room, so all of them run at once.
  stats.arrived(index);
  await stats.allArrived;

  const atOwner = fromSender(roomA, b.userName);
  const atGuest = fromSender(roomB, a.userName);
  roomA.onMessage('joined', () => {});
  if (INTERVAL_MS > 0) await sleep((index * INTERVAL_MS) / MATCHES);
  for (let i = 0; i < PINGS; i++) {
    if (INTERVAL_MS > 0 && i > 0) await sleep(INTERVAL_MS - (performance.now() - stats.lastPing[index]));
    stats.lastPing[index] = performance.now();
    const sent = performance.now();
    roomB.send('peer', { payload: { command: 'updatescore', body: { score: i } } });
    stats.sent++;
    // The owner sees the guest's score and answers with its own.
    if (!(await atOwner(5000))) { stats.lost++; continue; }
    stats.received++;
    roomA.send('peer', { payload: { command: 'updatescore', body: { score: i } } });
    stats.sent++;
    if (!(await atGuest(5000))) { stats.lost++; continue; }
    stats.received++;
    stats.roundTrips.push(performance.now() - sent);
  }
  await Promise.all([roomA.leave(), roomB.leave()]);
}

async function run(label, urls) {
  const stats = { matchmaking: [], roundTrips: [], sent: 0, received: 0, lost: 0, failed: 0, lastPing: [] };
  let waiting = MATCHES;
  let release;
  stats.allArrived = new Promise((r) => { release = r; });
  const counted = new Set();
  stats.arrived = (index) => {
    if (counted.has(index)) return;
    counted.add(index);
    if (--waiting === 0) release();
  };
  const started = performance.now();
  const all = Array.from({ length: MATCHES }, (_, i) => oneMatch(urls, i, stats).catch(() => { stats.failed++; stats.arrived(i); }));
  await Promise.race([Promise.all(all), new Promise((r) => setTimeout(r, RUN_LIMIT_MS))]);
  const mm = [...stats.matchmaking].sort((x, y) => x - y);
  const rt = [...stats.roundTrips].sort((x, y) => x - y);
  const f = (v) => v.toFixed(1);
  const pace = INTERVAL_MS > 0 ? `one every ${INTERVAL_MS} ms` : 'back to back';
  console.log(`${label}: ${MATCHES} matches at once, ${PINGS} round trips each (${pace}), ${f((performance.now() - started) / 1000)} s`);
  console.log(`  matchmaking ms: median ${f(percentile(mm, 50))}, p99 ${f(percentile(mm, 99))} (${mm.length} matched, ${stats.failed} failed)`);
  console.log(`  round trip ms:  median ${f(percentile(rt, 50))}, p99 ${f(percentile(rt, 99))} (${rt.length} measured)`);
  console.log(`  messages: ${stats.sent} sent, ${stats.received} received, ${stats.lost} lost`);
}

const single = await startNode();
try {
  await run('one node', [single.url]);
} finally {
  await single.stop();
}

const redis = await startRedis();
const nodeA = await startNode({ redisUrl: redis.url });
const nodeB = await startNode({ redisUrl: redis.url });
try {
  await run('two nodes over Redis', [nodeA.url, nodeB.url]);
} finally {
  await nodeA.stop();
  await nodeB.stop();
  await redis.stop();
}
process.exit(0);
