// A bounded load run of the match server: many matches of two players at once against one node,
// then against two nodes sharing Redis. Every player signs in, then all search their pools at once
// with `joinOrCreate`, as the game does; the two players a room pairs then trade score updates, one
// answering the other. Reports matchmaking time and peer round trip (median, 90th, 99th percentile,
// worst), the messages lost, and the CPU the server nodes and the client processes used in each
// phase with the load average: on a busy machine the figures follow the CPU the processes get. The
// players run in several worker processes, so the figures measure the server and not one busy
// client process; each worker's event-loop delay while playing shows whether it kept up (a client
// late to read its messages adds its own delay to the round trips). Every server runs on this
// machine's loopback address and is stopped by the run. The run ends with one table of every setup.
//   server/node_modules/.bin/node bench/match_load.mjs [--matches 500] [--pings 20] [--interval MS]
//     [--settle MS] [--warmup N] [--workers 4] [--nodes one|two|both] [--node-warm-up-rooms N]
// --interval: each match sends one round trip per interval (default 500 ms), the matches spread
// evenly over it; 0 sends the next as soon as the last came back (saturation; a connection that
// outruns the server's message allowance, a burst of 300 and then 20 a second, is dropped, so more
// than about 150 round trips back to back measure that limit, not the latency).
// --settle: the pause between the last seat and the first round trip (default 2000 ms), so the
// round trips measure matches under way rather than the tail of a thousand searches at once; 0
// measures them together.
// --warmup: round trips each match makes before the measured ones (default 0: every round trip from
// a match's first counts). The table shows the first second of play on its own too.
// --nodes: one node, two nodes over Redis, or both in turn (default).
// --node-warm-up-rooms: the matches each node plays against itself before it is ready (default: the
// node's own); 0 starts the nodes cold.
import { fork } from 'node:child_process';
import { readFileSync } from 'node:fs';
import os from 'node:os';
import { monitorEventLoopDelay } from 'node:perf_hooks';
import { parseArgs } from 'node:util';
import { fileURLToPath } from 'node:url';
import { options, player, startNode, startRedis } from '../server/test/support.js';

const { values } = parseArgs({
  options: {
    matches: { type: 'string', default: '500' },
    pings: { type: 'string', default: '20' },
    interval: { type: 'string', default: '500' },
    settle: { type: 'string', default: '2000' },
    workers: { type: 'string', default: '4' },
    warmup: { type: 'string', default: '0' },
    nodes: { type: 'string', default: 'both' },  // one, two or both
    'node-warm-up-rooms': { type: 'string' },
    worker: { type: 'string' },  // internal: this process plays matches for the run
  },
});
const MATCHES = Number(values.matches);
const PINGS = Number(values.pings);
const WARMUP = Number(values.warmup);
const INTERVAL_MS = Number(values.interval);
const SETTLE_MS = Number(values.settle);
const WORKERS = Math.max(1, Math.min(Number(values.workers), MATCHES));
const NODE_WARM_UP_ROOMS = values['node-warm-up-rooms'] === undefined ? null : Number(values['node-warm-up-rooms']);
const RUN_LIMIT_MS = 120000;
const DELAY_RESOLUTION_MS = 10;
const ANSWER_LIMIT_MS = 5000;
const sleep = (ms) => new Promise((r) => setTimeout(r, Math.max(0, ms)));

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

// --- a worker: its share of the players, matched through the pools

async function playWorker({ urls, matches }) {
  const stats = { matchmaking: [], roundTrips: [], firstSecond: [], clientDelayMs: [NaN, NaN], sent: 0, received: 0, lost: 0, failed: 0, unpaired: 0, cpuMs: [0, 0, 0] };
  const seated = [];
  const cpuMs = () => { const { user, system } = process.cpuUsage(); return (user + system) / 1000; };
  const nextWord = () => new Promise((resolve) => process.once('message', resolve));
  // Every player signs in first, as a game does when it starts; the searches start together once
  // all players of every worker are signed in, so they are timed without sign-ins between them.
  const signedIn = await Promise.all(matches.flatMap((i) => ['a', 'b'].map((side, s) =>
    player(urls[s % urls.length], `l${side}-${i}`).then((p) => ({ p, i }), () => null))));
  stats.failed += signedIn.filter((entry) => entry === null).length;
  stats.cpuMs[0] = cpuMs();
  process.send({ signedIn: true });
  await nextWord();
  // Both players of match i search pool i (spread over the plain pools), one through each node.
  await Promise.all(signedIn.filter(Boolean).map(async ({ p, i }) => {
    try {
      const opts = { playerGroup: 2 + (i % 24), gameType: 'multideathmatch', matchType: 'casual' };
      const start = performance.now();
      const room = await p.client.joinOrCreate('match', options(p, opts));
      stats.matchmaking.push(performance.now() - start);
      room.onMessage('*', () => {});  // joined, left: not measured
      seated.push({ p, room });
    } catch {
      stats.failed++;
    }
  }));
  stats.cpuMs[1] = cpuMs() - stats.cpuMs[0];
  process.send({ arrived: true });
  await nextWord();

  // The players that share a room: the later one pings, the earlier one answers. A player left
  // alone in a room (the pool paired the others first) is counted as unpaired.
  const delay = monitorEventLoopDelay({ resolution: DELAY_RESOLUTION_MS });
  delay.enable();
  const playStarted = performance.now();
  const byRoom = new Map();
  for (const s of seated) byRoom.set(s.room.roomId, [...(byRoom.get(s.room.roomId) ?? []), s]);
  const pairs = [...byRoom.values()].filter((members) => members.length === 2);
  stats.unpaired = seated.length - 2 * pairs.length;
  await Promise.all(pairs.map(async ([owner, guest], index) => {
    const atOwner = fromSender(owner.room, guest.p.userName);
    const atGuest = fromSender(guest.room, owner.p.userName);
    if (INTERVAL_MS > 0) await sleep((index * INTERVAL_MS) / pairs.length);
    let last = performance.now();
    for (let i = 0; i < WARMUP + PINGS; i++) {
      if (INTERVAL_MS > 0 && i > 0) await sleep(INTERVAL_MS - (performance.now() - last));
      last = performance.now();
      guest.room.send('peer', { payload: { command: 'updatescore', body: { score: i } } });
      stats.sent++;
      if (!(await atOwner(ANSWER_LIMIT_MS))) { stats.lost++; continue; }
      stats.received++;
      owner.room.send('peer', { payload: { command: 'updatescore', body: { score: i } } });
      stats.sent++;
      if (!(await atGuest(ANSWER_LIMIT_MS))) { stats.lost++; continue; }
      stats.received++;
      if (i < WARMUP) continue;
      stats.roundTrips.push(performance.now() - last);
      if (last - playStarted < 1000) stats.firstSecond.push(performance.now() - last);
    }
  }));
  stats.cpuMs[2] = cpuMs() - stats.cpuMs[0] - stats.cpuMs[1];
  delay.disable();
  // The histogram holds each wait of its timer; the delay is what went beyond the timer's own time.
  stats.clientDelayMs = [delay.percentile(99), delay.max].map((ns) => Math.max(0, ns / 1e6 - DELAY_RESOLUTION_MS));
  await Promise.all(seated.map((s) => s.room.leave().catch(() => {})));
  process.send({ stats });
}

if (values.worker) {
  await playWorker(JSON.parse(values.worker));
  process.exit(0);
}

// --- the run: workers started, their searches started together once all are signed in, their play
// once all are seated, their figures merged

function percentile(sorted, p) {
  if (sorted.length === 0) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// CPU time a process has used so far, in ms (Linux: user and system clock ticks of /proc/PID/stat).
function cpuMsOf(pid) {
  try {
    const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
    return ((Number(fields[11]) + Number(fields[12])) * 1000) / 100;
  } catch {
    return NaN;
  }
}

function spread(values) {
  const sorted = [...values].sort((x, y) => x - y);
  const f = (v) => v.toFixed(1);
  return `median ${f(percentile(sorted, 50))}, p90 ${f(percentile(sorted, 90))}, p99 ${f(percentile(sorted, 99))}, worst ${f(sorted.at(-1) ?? NaN)}`;
}

// The figures depend on what else the machine runs: the run reports the load average and the CPU
// the server nodes and the client processes used, while seating and while playing.
async function run(label, urls, serverPids) {
  const started = performance.now();
  const load = os.loadavg()[0];
  const serverCpu = () => serverPids.reduce((sum, pid) => sum + cpuMsOf(pid), 0);
  const cpuAtStart = serverCpu();
  let cpuAtSignedIn = NaN;
  let cpuAtSeated = NaN;
  let seatedAt = NaN;
  // Whole pools go to one worker, so both players of a room are in the same worker.
  const pools = 24;
  const workers = Array.from({ length: WORKERS }, (_, w) => w);
  const shares = workers.map(() => []);
  for (let i = 0; i < MATCHES; i++) shares[(i % pools) % WORKERS].push(i);
  const children = [];
  const merged = { matchmaking: [], roundTrips: [], firstSecond: [], clientDelayMs: [0, 0], sent: 0, received: 0, lost: 0, failed: 0, unpaired: 0, cpuMs: [0, 0, 0] };
  let signedIn = 0;
  let arrived = 0;
  const finished = [];
  for (const w of workers) {
    if (shares[w].length === 0) continue;
    const job = { urls, matches: shares[w] };
    const child = fork(fileURLToPath(import.meta.url), ['--worker', JSON.stringify(job), '--interval', String(INTERVAL_MS),
      '--pings', String(PINGS), '--warmup', String(WARMUP), '--matches', String(MATCHES)], { stdio: ['ignore', 'inherit', 'inherit', 'ipc'] });
    children.push(child);
    finished.push(new Promise((resolve) => {
      child.on('message', (m) => {
        if (m.signedIn && ++signedIn === children.length) {
          cpuAtSignedIn = serverCpu();
          for (const c of children) c.send({ search: true });
        }
        if (m.arrived && ++arrived === children.length) {
          cpuAtSeated = serverCpu();
          seatedAt = performance.now();
          setTimeout(() => { for (const c of children) c.send({ go: true }); }, SETTLE_MS);
        }
        if (m.stats) {
          for (const key of ['matchmaking', 'roundTrips', 'firstSecond']) merged[key].push(...m.stats[key]);
          merged.clientDelayMs = merged.clientDelayMs.map((ms, k) => Math.max(ms, m.stats.clientDelayMs[k]));
          for (const key of ['sent', 'received', 'lost', 'failed', 'unpaired']) merged[key] += m.stats[key];
          m.stats.cpuMs.forEach((ms, phase) => { merged.cpuMs[phase] += ms; });
          resolve();
        }
      });
      child.on('exit', resolve);
    }));
  }
  const timedOut = await Promise.race([Promise.all(finished).then(() => false), sleep(RUN_LIMIT_MS).then(() => true)]);
  const cpuAtEnd = serverCpu();
  const endedAt = performance.now();
  for (const child of children) if (child.exitCode === null) process.kill(child.pid, 'SIGTERM');
  const f = (v) => v.toFixed(1);
  const pace = INTERVAL_MS > 0 ? `one every ${INTERVAL_MS} ms` : 'back to back';
  const warm = WARMUP > 0 ? ` after ${WARMUP} unmeasured` : '';
  console.log(`${label}: ${MATCHES} matches at once, ${PINGS} round trips each${warm} (${pace}), ${WORKERS} client processes, ${SETTLE_MS} ms settling, ${f((performance.now() - started) / 1000)} s${timedOut ? ' (stopped at the time limit)' : ''}`);
  console.log(`  matchmaking ms: ${spread(merged.matchmaking)} (${merged.matchmaking.length} seated, ${merged.failed} failed, ${merged.unpaired} unpaired)`);
  console.log(`  round trip ms:  ${spread(merged.roundTrips)} (${merged.roundTrips.length} measured)`);
  console.log(`    first second of play: ${spread(merged.firstSecond)} (${merged.firstSecond.length} measured)`);
  console.log(`  client event-loop delay while playing: p99 ${f(merged.clientDelayMs[0])} ms, worst ${f(merged.clientDelayMs[1])} ms (the worst of the client processes)`);
  console.log(`  messages: ${merged.sent} sent, ${merged.received} received, ${merged.lost} lost`);
  const share = (ms, from, to) => `${f(ms / 1000)} s (${((100 * ms) / (to - from)).toFixed(0)} % of a core)`;
  console.log(`  server CPU: sign-ins ${f((cpuAtSignedIn - cpuAtStart) / 1000)} s, searches ${f((cpuAtSeated - cpuAtSignedIn) / 1000)} s, whole seating ${share(cpuAtSeated - cpuAtStart, started, seatedAt)}, playing ${share(cpuAtEnd - cpuAtSeated, seatedAt, endedAt)}; ` +
    `client processes: starting and sign-ins ${f(merged.cpuMs[0] / 1000)} s, searches ${f(merged.cpuMs[1] / 1000)} s, playing ${f(merged.cpuMs[2] / 1000)} s; load average ${load.toFixed(1)} at the start, ${os.loadavg()[0].toFixed(1)} at the end`);
  const sorted = (list) => [...list].sort((x, y) => x - y);
  const [seats, trips, first] = [sorted(merged.matchmaking), sorted(merged.roundTrips), sorted(merged.firstSecond)];
  const ms = (list, p) => f(percentile(list, p));
  return [label, `${load.toFixed(1)} / ${os.loadavg()[0].toFixed(1)}`,
    `${ms(seats, 50)} / ${ms(seats, 99)}`, `${merged.failed} / ${merged.unpaired}`,
    `${ms(trips, 50)} / ${ms(trips, 90)} / ${ms(trips, 99)} / ${f(trips.at(-1) ?? NaN)}`, ms(first, 99), String(merged.lost),
    `${f((cpuAtSeated - cpuAtStart) / 1000)} / ${f((cpuAtEnd - cpuAtSeated) / 1000)}`,
    `${f(merged.clientDelayMs[0])} / ${f(merged.clientDelayMs[1])}`];
}

// One Markdown table of every setup run.
function printTable(rows) {
  const head = ['setup', 'load average (start / end)', 'matchmaking ms (median / p99)', 'failed / unpaired',
    'round trip ms (median / p90 / p99 / worst)', 'round trip p99 ms, first second', 'lost',
    'server CPU s (seating / playing)', 'client delay ms (p99 / worst)'];
  const pace = INTERVAL_MS > 0 ? `one every ${INTERVAL_MS} ms` : 'back to back';
  const nodes = NODE_WARM_UP_ROOMS === null ? 'nodes warmed as they warm by default'
    : NODE_WARM_UP_ROOMS === 0 ? 'nodes started cold' : `nodes warmed with ${NODE_WARM_UP_ROOMS} matches each`;
  console.log(`\n${MATCHES} matches, ${PINGS} round trips each (${pace})${WARMUP > 0 ? ` after ${WARMUP} unmeasured` : ''}, ${WORKERS} client processes, ${nodes}:`);
  for (const row of [head, head.map(() => '---'), ...rows]) console.log(`| ${row.join(' | ')} |`);
}

const rows = [];
if (values.nodes !== 'two') {
  const single = await startNode({ quiet: true, warmUpRooms: NODE_WARM_UP_ROOMS });
  try {
    rows.push(await run('one node', [single.url], [single.pid]));
  } finally {
    await single.stop();
  }
}

if (values.nodes !== 'one') {
const redis = await startRedis();
const nodeA = await startNode({ redisUrl: redis.url, quiet: true, warmUpRooms: NODE_WARM_UP_ROOMS });
const nodeB = await startNode({ redisUrl: redis.url, quiet: true, warmUpRooms: NODE_WARM_UP_ROOMS });
try {
  rows.push(await run('two nodes over Redis', [nodeA.url, nodeB.url], [nodeA.pid, nodeB.pid]));
} finally {
  await nodeA.stop();
  await nodeB.stop();
  await redis.stop();
}
}
printTable(rows);
process.exit(0);
