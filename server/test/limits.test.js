import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { MESSAGE_BURST, MESSAGES_PER_SECOND } from '../src/message_allowance.js';
import { FRAME, eventually, inbox, options, player, post, rawSeat, roomData, startNode } from './support.js';

// Each node here counts its own allowances, so no other test spends them.
describe('allowances per client', { timeout: 60000 }, () => {
  let node;
  before(async () => { node = await startNode(); });
  after(async () => { await node.stop(); });

  test('code lookups beyond the allowance of a token, then of an address, are refused with 429', async () => {
    const [host, guesser, neighbour] = await Promise.all(['lh-1', 'lg-1', 'ln-1'].map((n) => player(node.url, n)));
    const opts = { privateGame: true, playerGroup: 22, gameType: 'multideathmatch' };
    const roomH = await host.client.create('match', options(host, opts));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode } = await info.next();

    // A hundred lookups within a second from one token: ninety guesses at once, then the right code.
    const lookup = (code) => post(node.url, '/lintrel/code', { userName: guesser.userName, code }, guesser.token);
    const guesses = await Promise.all(Array.from({ length: 90 }, (_, i) => lookup(`ZZZZ${String(i).padStart(4, '0')}`)));
    const right = await Promise.all(Array.from({ length: 10 }, () => lookup(inviteCode)));
    assert.equal(guesses.filter((a) => a.status === 404).length, 10, 'the allowance of a token is answered');
    assert.equal(guesses.filter((a) => a.status === 429).length, 80);
    assert.ok(right.every((a) => a.status === 429), 'the right code sent past the allowance is never answered');
    assert.ok([...guesses, ...right].filter((a) => a.status === 429).every((a) => a.body.error === 'too many lookups'));

    // The address has spent its own allowance too: another install there is refused at once.
    const other = await post(node.url, '/lintrel/code', { userName: neighbour.userName, code: inviteCode }, neighbour.token);
    assert.equal(other.status, 429);
    const unsigned = await fetch(`${node.url}/lintrel/code`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: '{}' });
    assert.equal(unsigned.status, 429, 'lookups without a token count against the address');
    assert.ok(Number(unsigned.headers.get('retry-after')) >= 1);
    // A header naming another address changes nothing.
    const spoofed = await fetch(`${node.url}/lintrel/code`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', 'x-lintrel-peer-address': '10.0.0.9', 'x-forwarded-for': '10.0.0.9', authorization: `Bearer ${neighbour.token}` },
      body: JSON.stringify({ userName: neighbour.userName, code: inviteCode }),
    });
    assert.equal(spoofed.status, 429);

    roomH.send('info');
    assert.deepEqual((await info.next()).members.map((m) => m.userId), ['lh-1'], 'nobody joined the private room');
    await roomH.leave();
  });

  test('a connection sending past its allowance is dropped with the error close code and leaves at once', async () => {
    const [a, b] = await Promise.all(['fa-1', 'fb-1'].map((n) => player(node.url, n)));
    const opts = { playerGroup: 23, gameType: 'multibestthree' };
    const roomA = await a.client.create('match', options(a, opts));
    const roomB = await b.client.joinById(roomA.roomId, options(b, opts));
    const peerA = inbox(roomA, 'peer');
    const leftA = inbox(roomA, 'left');
    const closedB = new Promise((resolve) => roomB.onLeave((code) => resolve(code)));
    roomB.onMessage('*', () => {});

    const sendingSince = performance.now();
    for (let i = 0; i < 2000; i++) roomB.send('peer', { payload: { command: 'updatescore', body: { score: i } } });
    assert.equal(await closedB, 4002);
    // The opponent is told at once, not after the reconnection window.
    assert.deepEqual(await leftA.next(), { userId: 'fb-1' });
    // The burst, and what the steady rate adds back while a loaded machine takes the sends in.
    const refilled = Math.ceil(MESSAGES_PER_SECOND * (performance.now() - sendingSince) / 1000);
    assert.ok(peerA.pending() <= MESSAGE_BURST + refilled + 5, `${peerA.pending()} of 2000 relayed`);
    const info = inbox(roomA, 'room');
    roomA.send('info');
    assert.deepEqual((await info.next()).members.map((m) => m.userId), ['fa-1']);

    // A game's own pace stays well inside the allowance.
    const c = await player(node.url, 'fc-1');
    let roomC = null;
    const join = async () => (roomC = await c.client.joinById(roomA.roomId, options(c, opts)).catch(() => null)) !== null;
    assert.ok(await eventually(join), 'the freed place is open again');
    const peerC = inbox(roomC, 'peer');
    for (let i = 0; i < 5; i++) roomC.send('peer', { payload: { command: 'sendevent', body: 'meteors' } });
    for (let i = 0; i < 5; i++) assert.equal((await peerC.next()).payload.body, 'meteors');
    await Promise.all([roomA.leave(), roomC.leave()]);
  });

  test('a message sent before the join hand-shake completes is never relayed', async () => {
    const [host, guest] = await Promise.all(['ea-1', 'eb-1'].map((n) => player(node.url, n)));
    const opts = { playerGroup: 23, gameType: 'multibestthree' };
    const roomH = await host.client.create('match', options(host, opts));
    const peerH = inbox(roomH, 'peer');
    const chatH = inbox(roomH, 'chat');
    const score = (n) => roomData('peer', { payload: { command: 'updatescore', body: { score: n } } });

    const raw = await rawSeat(node.url, guest, 'joinById', roomH.roomId, options(guest, opts));
    raw.send(score(1));  // before the server has even offered the join
    assert.ok(await eventually(() => raw.frames.some((f) => f[0] === FRAME.JOIN_ROOM)), 'the server offers the join');
    raw.send(score(2));  // offered, not yet answered
    raw.send(roomData('chat', { text: 'early' }));
    raw.send(roomData('props', { open: 0 }));
    raw.send(Buffer.from([FRAME.JOIN_ROOM]));
    raw.send(score(3));

    assert.deepEqual(await peerH.next(), { sender: 'eb-1', payload: { command: 'updatescore', body: { score: 3, userId: 'eb-1' } } });
    assert.equal(chatH.pending(), 0);
    const info = inbox(roomH, 'room');
    roomH.send('info');
    assert.equal((await info.next()).properties.open, 1, 'a command sent early changed nothing');
    raw.socket.close();
    await roomH.leave();
  });
});

test('a connection has a burst of messages, then a steady rate', async () => {
  const { MessageAllowance } = await import('../src/message_allowance.js');
  let now = 0;
  const allowance = new MessageAllowance(() => now, 5, 2);
  const takes = (n) => Array.from({ length: n }, () => allowance.take()).filter(Boolean).length;
  assert.equal(takes(8), 5, 'the burst');
  now += 499;
  assert.equal(takes(3), 0, 'half a message has come back in 499 ms at 2 a second');
  now += 1;
  assert.equal(takes(3), 1);
  now += 60000;
  assert.equal(takes(10), 5, 'a long quiet gives the burst back, no more');
});

// Each test has a node of its own: the tries of one would spend the loopback address's allowance of
// the next.
describe('invite codes tried at the join', { timeout: 60000 }, () => {
  let node;
  // The client library warns of every refused join (also once its promise has settled); here the
  // refusals are the point.
  let warn;
  beforeEach(async () => {
    node = await startNode();
    warn = console.warn;
    console.warn = () => {};
  });
  afterEach(async () => {
    console.warn = warn;
    await node.stop();
  });

  // A join of the private room by its id with a code, answered 'joined' or with the refusal.
  const codeTries = (room, opts) => (p, code) =>
    p.client.joinById(room.roomId, options(p, { ...opts, privateGame: false, inviteCode: code }))
      .then(async (joined) => { await joined.leave(); return 'joined'; }, (error) => error.message);

  test('count against the allowance of the code lookups, and past it the right code is refused too', async () => {
    const [host, guesser, friend] = await Promise.all(['jh-1', 'jg-1', 'jf-1'].map((n) => player(node.url, n)));
    const opts = { privateGame: true, playerGroup: 22, gameType: 'multideathmatch' };
    const roomH = await host.client.create('match', options(host, opts));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode } = await info.next();
    const tryCode = codeTries(roomH, opts);

    // The room's id is known, its code is not: ten wrong codes are each refused as wrong...
    const wrong = [];
    for (let i = 0; i < 10; i++) wrong.push(await tryCode(guesser, `ZZZZ${String(i).padStart(4, '0')}`));
    assert.ok(wrong.every((m) => /invite code needed/.test(m)), wrong.join(', '));
    // ...and then the allowance is spent: a wrong code and the right one get the same refusal.
    assert.match(await tryCode(guesser, 'ZZZZ9999'), /too many code tries/);
    assert.match(await tryCode(guesser, inviteCode), /too many code tries/);
    // One allowance for both doors: the lookup is refused as well.
    const lookup = await post(node.url, '/lintrel/code', { userName: guesser.userName, code: inviteCode }, guesser.token);
    assert.equal(lookup.status, 429);

    // Another install at the address still has the address's remaining tries: it looks the code up
    // and joins with it.
    const found = await post(node.url, '/lintrel/code', { userName: friend.userName, code: inviteCode }, friend.token);
    assert.equal(found.status, 200);
    const roomF = await friend.client.joinById(found.body.roomId, options(friend, { ...opts, privateGame: false, inviteCode }));
    roomH.send('info');
    assert.deepEqual((await info.next()).members.map((m) => m.userId), ['jh-1', 'jf-1'], 'only the friend joined');
    await Promise.all([roomF.leave(), roomH.leave()]);
  });

  test('past the address allowance every install there is refused at the join', async () => {
    const host = await player(node.url, 'kh-1');
    const opts = { privateGame: true, playerGroup: 22, gameType: 'multibestthree' };
    const roomH = await host.client.create('match', options(host, opts));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode } = await info.next();
    const tryCode = codeTries(roomH, opts);
    // Installs of one address, each within its own allowance of 10, share the address's 30.
    const guessers = await Promise.all(Array.from({ length: 4 }, (_, i) => player(node.url, `kg-${i}`)));
    const answers = [];
    for (const g of guessers) for (let i = 0; i < 8; i++) answers.push(await tryCode(g, `YYYY${String(i).padStart(4, '0')}`));
    assert.equal(answers.filter((m) => /invite code needed/.test(m)).length, 30);
    assert.equal(answers.filter((m) => /too many code tries/.test(m)).length, 2);
    const late = await player(node.url, 'kg-9');
    assert.match(await tryCode(late, inviteCode), /too many code tries/, 'a fresh install there is refused too');
    roomH.send('info');
    assert.deepEqual((await info.next()).members.map((m) => m.userId), ['kh-1']);
    await roomH.leave();
  });
});
