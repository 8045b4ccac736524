// Randomised frames and bodies, the kind a hostile or broken client sends: malformed, truncated,
// oversized and out of order. Whatever comes in, the server stays up, answers every request with a
// considered status, and relays only well-formed messages tagged with their real sender. A failing
// run prints its seed; LINTREL_FUZZ_SEED=N replays it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import net from 'node:net';
import { pack } from 'msgpackr';
import { validChat, validPeerPayload } from '../src/rules.js';
import { FRAME, eventually, inbox, options, player, post, rawSeat, roomData, startNode } from './support.js';

const SEED = Number(process.env.LINTREL_FUZZ_SEED ?? Date.now() % 1000000);
const RUN_MS = 3000;

// A small seeded generator (mulberry32), so a failing run can be replayed.
function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  const pick = (list) => list[int(list.length)];
  const bytes = (n) => Buffer.from(Array.from({ length: n }, () => int(256)));
  const text = (n) => Array.from({ length: n }, () => String.fromCodePoint(pick([0, 9, 34, 92, 0x41 + int(26), 0xe9, 0x1f600, 0xd800 + int(2)]))).join('');
  function value(depth = 0) {
    const kinds = ['null', 'bool', 'int', 'float', 'text', 'list', 'map', 'command', 'huge'];
    switch (pick(depth > 3 ? kinds.slice(0, 5) : kinds)) {
      case 'null': return null;
      case 'bool': return next() < 0.5;
      case 'int': return pick([0, -1, 1, 2 ** 31, -(2 ** 53), Number.MAX_SAFE_INTEGER, int(100)]);
      case 'float': return pick([0.5, -0, 1e308, NaN, Infinity, -Infinity]);
      case 'text': return text(int(12));
      case 'list': return Array.from({ length: int(4) }, () => value(depth + 1));
      case 'map': {
        const out = {};
        for (let i = int(5); i > 0; i--) out[pick(['command', 'body', 'seed', 'events', 'score', 'userId', 'sender', 'text', 'open', 'payload', '__proto__', 'constructor', text(3)])] = value(depth + 1);
        return out;
      }
      case 'command': return command(depth);
      default: return text(3000 + int(3000));
    }
  }
  // A command close to what a game sends, with a forged sender and now and then a wrong part.
  function command(depth) {
    const name = pick(['qdw.playerready', 'qdw.playeraccepted', 'startgame', 'updatescore', 'sendevent', 'readyforturn', 'nope']);
    const body = { updatescore: { score: int(99999), userId: 'fz-host' }, sendevent: pick(['meteors', 'nova']) }[name] ?? {};
    const payload = { command: name, body: next() < 0.8 ? body : value(depth + 1), sender: 'fz-host' };
    if (name === 'startgame') payload.seed = next() < 0.8 ? int(1000) : value(depth + 1);
    return { payload, sender: 'fz-host' };
  }
  return { next, int, pick, bytes, text, value, command };
}

const TYPES = ['peer', 'chat', 'info', 'props', 'delete', 'shout', '', '__proto__', 'x'.repeat(40)];

// One frame of a kind chosen at random.
function randomFrame(g) {
  switch (g.int(13)) {
    case 0: return g.bytes(g.int(40));                                      // noise
    case 1: { const f = roomData(g.pick(TYPES), g.value()); return f.subarray(0, g.int(f.length)); }  // truncated
    case 2: return roomData(g.pick(TYPES), g.value());                      // well framed, odd content
    case 3: return Buffer.concat([Buffer.from([FRAME.ROOM_DATA, 0xdb, 0xff, 0xff, 0xff, 0x7f]), g.bytes(8)]);  // a type longer than the frame
    case 4: return Buffer.from([g.pick([FRAME.JOIN_ROOM, FRAME.LEAVE_ROOM, FRAME.PING, 11, 17, 19, 20, 21, 255])]);  // out of order
    case 5: return Buffer.concat([Buffer.from([21, g.int(256)]), roomData(g.pick(TYPES), g.value()).subarray(1)]);  // a request
    case 6: return Buffer.concat([Buffer.from([FRAME.ROOM_DATA, 0xa4]), Buffer.from('peer'), pack(g.value()).subarray(0, 3)]);
    case 7: return g.bytes(4097 + g.int(4000));                             // oversized
    case 8: return roomData('peer', g.value());
    default: return roomData(g.pick(['peer', 'peer', 'chat']), g.next() < 0.7 ? g.command(0) : { text: g.text(g.int(20)) });
  }
}

function randomBody(g) {
  switch (g.int(6)) {
    case 0: return g.bytes(g.int(64));
    case 1: return JSON.stringify(g.value()).slice(0, g.int(40));  // truncated JSON
    case 2: return JSON.stringify(g.value());
    case 3: return JSON.stringify({ userName: g.pick(['fz-1', g.text(30), '']), code: g.value(), ...options({ userName: 'fz-1' }) });
    case 4: return 'x'.repeat(17 * 1024 + g.int(4096));              // oversized
    default: return '{"userName":' + '['.repeat(2000);              // deep nesting
  }
}

const ROUTES = ['/lintrel/login', '/lintrel/logout', '/lintrel/online', '/lintrel/code', '/matchmake/joinOrCreate/match',
  '/matchmake/create/match', '/matchmake/join/match', '/matchmake/joinById/nosuchroom', '/matchmake/reconnect/x',
  '/matchmake/joinOrCreate/__proto__', '/matchmake/', '/nowhere', '/'];
// Statuses with a meaning for the client; a 5xx outside the matchmaker's own 520-526 would be a
// handler that failed.
const CONSIDERED = (status) => (status >= 200 && status < 500) || (status >= 520 && status <= 526);

// A request cut off mid-body, or with a length it never sends.
function truncatedRequest(port, g) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      const body = '{"userName":"fz-2","code":"ABCD';
      socket.write(`POST ${g.pick(ROUTES)} HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: ${body.length + 1 + g.int(100)}\r\n\r\n${body.slice(0, g.int(body.length))}`);
      setTimeout(() => socket.destroy(), 20 + g.int(50));
    });
    socket.on('error', () => {});
    socket.on('close', resolve);
  });
}

describe(`hostile input (seed ${SEED})`, { timeout: 60000 }, () => {
  let node, host, room, peers, chats;
  const fuzzers = [];
  before(async () => {
    node = await startNode({ reconnectSeconds: 0, quiet: true });
    host = await player(node.url, 'fz-host');
    for (let i = 0; i < 6; i++) fuzzers.push(await player(node.url, `fz-${i}`));
    room = await host.client.create('match', options(host, { playerGroup: 25, gameType: 'battleroyale' }));
    room.onMessage('*', () => {});
    peers = inbox(room, 'peer');
    chats = inbox(room, 'chat');
  });
  after(async () => { await node.stop(); });

  test('room frames', async () => {
    const g = generator(SEED);
    const until = Date.now() + RUN_MS;
    for (let round = 0; Date.now() < until; round++) {
      const fuzzer = fuzzers[round % fuzzers.length];
      const raw = await rawSeat(node.url, fuzzer, 'joinById', room.roomId, options(fuzzer, { playerGroup: 25, gameType: 'battleroyale' }))
        .catch(() => null);  // still seated from an earlier round: refused, which is fine
      if (!raw) continue;
      const answerAt = g.int(12);
      for (let i = 0; i < 12 && raw.socket.readyState === WebSocket.OPEN; i++) {
        if (i === answerAt) raw.send(Buffer.from([FRAME.JOIN_ROOM]));
        raw.send(randomFrame(g));
        if (g.int(4) === 0) await new Promise((resolve) => setTimeout(resolve, g.int(30)));
      }
      raw.socket.close();
      await raw.closed;
    }

    // The room still works for a well-behaved member, and held only what is well formed.
    const sent = { command: 'sendevent', body: 'blackhole' };  // no fuzzed frame sends this
    room.send('peer', { payload: sent });
    const names = new Set(fuzzers.map((f) => f.userName).concat(host.userName));
    let mine = null;
    let relayed = 0;
    while (!mine) {
      const message = await peers.next();
      assert.deepEqual(Object.keys(message).sort(), ['payload', 'sender']);
      assert.ok(names.has(message.sender), `sender ${message.sender}`);
      const { payload } = message;
      // The room writes the sender into a score it relays; the rest is what the rules accept.
      if (payload.command === 'updatescore' && typeof payload.body === 'object') {
        assert.equal(payload.body.userId, message.sender);
        assert.deepEqual(validPeerPayload(payload), { ...payload, body: { score: payload.body.score } });
      } else {
        assert.deepEqual(validPeerPayload(payload), payload, 'a relayed command is one the rules accept');
      }
      // Fuzzed frames all claim the host as sender: only the host's own message may carry it.
      if (message.sender === host.userName) {
        assert.deepEqual(message.payload, sent);
        mine = message;
      } else {
        relayed++;
      }
    }
    console.log(`${relayed} fuzzed commands relayed`);
    while (chats.pending() > 0) {
      const chat = await chats.next();
      assert.ok(names.has(chat.sender));
      assert.equal(validChat({ text: chat.text }), chat.text);
    }
  });

  test('HTTP routes', async () => {
    const g = generator(SEED + 1);
    const until = Date.now() + RUN_MS;
    const statuses = new Map();
    while (Date.now() < until) {
      if (g.int(8) === 0) {
        await truncatedRequest(node.port, g);
        continue;
      }
      const route = g.pick(ROUTES);
      const headers = { 'content-type': g.pick(['application/json', 'text/plain', 'application/json; charset=utf-16']) };
      if (g.int(2)) headers.authorization = g.pick([`Bearer ${fuzzers[0].token}`, 'Bearer ', `Bearer ${'A'.repeat(300)}`, 'Basic x']);
      const method = g.pick(['POST', 'POST', 'POST', 'GET', 'PUT', 'OPTIONS']);
      const response = await fetch(`${node.url}${route}`, { method, headers, body: method === 'GET' ? undefined : randomBody(g), signal: AbortSignal.timeout(5000) })
        .catch((error) => ({ status: error.name === 'TimeoutError' ? 'timeout' : 'closed', text: async () => '' }));
      await response.text();
      statuses.set(response.status, (statuses.get(response.status) ?? 0) + 1);
      assert.ok(response.status === 'closed' || CONSIDERED(response.status), `${method} ${route}: ${response.status}`);
    }
    assert.ok(statuses.has(413), 'an oversized body is refused as such');
    // Still serving.
    assert.equal((await post(node.url, '/lintrel/online', { userName: fuzzers[1].userName }, fuzzers[1].token)).status, 200);
    assert.ok(await eventually(async () => (await fetch(`${node.url}/__healthcheck`)).status === 200));
  });
});
