// Starts match-server nodes (and Redis, for several nodes) on free loopback ports, as child
// processes stopped by their process ids, and signs players in through the server's own routes.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Client } from '@colyseus/sdk';
import { pack } from 'msgpackr';

const serverDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const LOOPBACK = '127.0.0.1';

export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, LOOPBACK, () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function waitForLine(child, pattern, what) {
  return new Promise((resolve, reject) => {
    let seen = '';
    const onData = (chunk) => {
      seen += chunk;
      const match = pattern.exec(seen);
      if (match) { child.stdout.off('data', onData); resolve(match); }
    };
    child.stdout.on('data', onData);
    child.once('exit', (code) => reject(new Error(`${what} exited (${code}): ${seen}`)));
  });
}

function stopper(child) {
  return () => new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.once('exit', () => resolve());
    process.kill(child.pid, 'SIGTERM');
  });
}

// A node on a port the system chooses, read back from the line the node prints once it answers.
// Quiet: the node's own error log (of frames it refused) is not shown. The tests start their nodes
// cold unless they ask for a warm-up (warmUpRooms; null leaves the node its own default).
// Every player of a test run signs in from loopback as a new install: the node allows as many as the
// run needs unless a test asks for the allowance it checks.
export async function startNode({ redisUrl = null, reconnectSeconds = 20, quiet = false, newInstallsPerMinute = 1000000, warmUpRooms = 0 } = {}) {
  const args = ['src/main.js', '--host', LOOPBACK, '--port', '0', '--reconnect-seconds', String(reconnectSeconds)];
  if (warmUpRooms !== null) args.push('--warm-up-rooms', String(warmUpRooms));
  if (redisUrl) args.push('--redis', redisUrl);
  const env = { ...process.env, LINTREL_NEW_INSTALLS_PER_MINUTE: String(newInstallsPerMinute) };
  const child = spawn(process.execPath, args, { cwd: serverDir, env, stdio: ['ignore', 'pipe', quiet ? 'ignore' : 'inherit'] });
  child.stdout.setEncoding('utf8');
  const [printed, port] = await waitForLine(child, /^[^]*^listening on 127\.0\.0\.1:(\d+)$/m, 'match server');
  return { port: Number(port), url: `http://${LOOPBACK}:${port}`, pid: child.pid, printed, stop: stopper(child) };
}

export async function startRedis() {
  const port = await freePort();
  const dir = mkdtempSync(path.join(os.tmpdir(), 'lintrel-redis-'));
  const child = spawn('redis-server', ['--port', String(port), '--bind', LOOPBACK, '--dir', dir,
    '--save', '', '--appendonly', 'no'], { stdio: ['ignore', 'pipe', 'inherit'] });
  child.stdout.setEncoding('utf8');
  await waitForLine(child, /Ready to accept connections/, 'redis-server');
  const stop = stopper(child);
  return { url: `redis://${LOOPBACK}:${port}`, stop: async () => { await stop(); rmSync(dir, { recursive: true, force: true }); } };
}

export async function post(url, route, body, token = null) {
  const headers = { 'content-type': 'application/json' };
  if (token) headers.authorization = `Bearer ${token}`;
  const response = await fetch(`${url}${route}`, { method: 'POST', headers, body: JSON.stringify(body) });
  return { status: response.status, body: await response.json() };
}

export function card(name, level = 5) {
  return { badge: 'assets/badges/star_badge.png', badgeSmall: 'assets/badges/star_badge_small.png', name, level, eloRating: 1200 };
}

// A signed-in player: its token, and an SDK client that sends it.
export async function player(url, userName) {
  const { status, body } = await post(url, '/lintrel/login', { userName });
  if (status !== 200) throw new Error(`login refused: ${JSON.stringify(body)}`);
  const client = new Client(url);
  client.http.authToken = body.token;
  return { userName, token: body.token, client };
}

export function options(p, extra = {}) {
  return { userName: p.userName, playerGroup: 24, gameType: 'multibestfive', matchType: 'casual', card: card(p.userName.slice(0, 10)), ...extra };
}

// Collects the messages of a type as they come, and waits for the next one.
export function inbox(room, type) {
  const queue = [];
  const waiters = [];
  room.onMessage(type, (message) => {
    const waiter = waiters.shift();
    if (waiter) waiter(message); else queue.push(message);
  });
  return {
    next: () => (queue.length ? Promise.resolve(queue.shift()) : new Promise((resolve) => waiters.push(resolve))),
    pending: () => queue.length,
  };
}

// Frames as a client speaks them on the room's socket, for tests that talk to the server the way
// no well-behaved client would.
export const FRAME = { JOIN_ROOM: 10, LEAVE_ROOM: 12, ROOM_DATA: 13, PING: 18 };

// A room message: the type as a short string (under 32 bytes; a longer one makes a malformed frame),
// then the msgpack payload.
export function roomData(type, payload) {
  const name = Buffer.from(type, 'utf8');
  const body = payload === undefined ? Buffer.alloc(0) : pack(payload);
  return Buffer.concat([Buffer.from([FRAME.ROOM_DATA, 0xa0 | name.length]), name, body]);
}

// A seat taken over HTTP and the room's socket opened by hand: nothing is answered for the caller,
// not even the join hand-shake. Frames received are kept in order.
export async function rawSeat(url, p, method, room, opts) {
  const response = await fetch(`${url}/matchmake/${method}/${room}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${p.token}` },
    body: JSON.stringify(opts),
  });
  const seat = await response.json();
  if (response.status !== 200) throw new Error(`seat refused: ${JSON.stringify(seat)}`);
  const socket = new WebSocket(`${url.replace('http', 'ws')}/${seat.processId}/${seat.roomId}?sessionId=${seat.sessionId}`);
  socket.binaryType = 'arraybuffer';
  const frames = [];
  const closed = new Promise((resolve) => socket.addEventListener('close', (event) => resolve(event.code)));
  socket.addEventListener('message', (event) => frames.push(new Uint8Array(event.data)));
  await new Promise((resolve, reject) => {
    socket.addEventListener('open', resolve, { once: true });
    socket.addEventListener('error', reject, { once: true });
  });
  return { seat, socket, frames, closed, send: (bytes) => socket.send(bytes) };
}

// Waits by wall time for a condition, bounded; false when the time ran out.
export async function eventually(condition, limitMs = 5000) {
  const until = Date.now() + limitMs;
  while (Date.now() < until) {
    if (await condition()) return true;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return condition();
}
