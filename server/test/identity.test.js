// Sign-in: an install's own token, names kept to their install and released after long disuse, the
// allowance of new installs per address, and the names a card may show.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { Identity, NAME_KEPT_FOR_MS } from '../src/identity.js';
import { isCardName } from '../src/rules.js';
import { card, options, player, post, startNode } from './support.js';

const ownToken = () => randomBytes(32).toString('hex');

// The part of the presence store that identities use, in memory and without timers: counts expire
// only when the test says a quiet window has passed.
class MemoryPresence {
  constructor() { this.hashes = new Map(); this.counts = new Map(); }
  hash(key) { if (!this.hashes.has(key)) this.hashes.set(key, new Map()); return this.hashes.get(key); }
  async hset(key, field, value) { this.hash(key).set(field, value); }
  async hget(key, field) { return this.hash(key).get(field) ?? null; }
  async hdel(key, field) { this.hash(key).delete(field); }
  async hgetall(key) { return Object.fromEntries(this.hash(key)); }
  async hincrbyex(key, field, by) {
    const n = (this.counts.get(`${key}/${field}`) ?? 0) + by;
    this.counts.set(`${key}/${field}`, n);
    return n;
  }
  quietWindowPassed() { this.counts.clear(); }
}

describe('sign-in identities', () => {
  test('an install that made its own token signs in again with it after the first answer was lost', async () => {
    const identity = new Identity(new MemoryPresence());
    const token = ownToken();
    const first = await identity.login(token, 'zoe-1');
    assert.deepEqual(first, { token, userName: 'zoe-1' });
    // The answer never reached the game: it asks again with the token it kept.
    assert.deepEqual(await identity.login(token, 'zoe-1'), { token, userName: 'zoe-1' });
    assert.equal(await identity.verify(token, 'zoe-1'), 'zoe-1');
    assert.deepEqual(await identity.login(ownToken(), 'zoe-1'), { refused: 'name taken' });
  });

  test('a bound name goes to another install only after it has gone unused for the whole period', async () => {
    let now = 1_000_000;
    const identity = new Identity(new MemoryPresence(), () => now);
    const first = ownToken(), second = ownToken();
    await identity.login(first, 'kept-1');
    now += NAME_KEPT_FOR_MS - 1;
    assert.deepEqual(await identity.login(second, 'kept-1'), { refused: 'name taken' });
    await identity.login(first, 'kept-1');  // a use starts the period afresh
    now += NAME_KEPT_FOR_MS - 1;
    assert.deepEqual(await identity.login(second, 'kept-1'), { refused: 'name taken' });
    now += 1;
    assert.deepEqual(await identity.login(second, 'kept-1'), { token: second, userName: 'kept-1' });
    assert.equal(await identity.verify(first, 'kept-1'), null, 'the old install no longer acts as the name');
  });

  test('new installs are limited per address until a quiet minute; known installs and other addresses are not', async () => {
    const presence = new MemoryPresence();
    const identity = new Identity(presence, undefined, { newInstallsPerMinute: 3 });
    const known = ownToken();
    await identity.login(known, 'known-1', '10.0.0.1');
    await identity.login(null, 'anon-1', '10.0.0.1');
    await identity.login(ownToken(), 'own-1', '10.0.0.1');
    assert.deepEqual(await identity.login(null, 'anon-2', '10.0.0.1'), { refused: 'too many sign-ins' });
    assert.deepEqual(await identity.login(ownToken(), 'own-2', '10.0.0.1'), { refused: 'too many sign-ins' });
    assert.equal((await identity.login(known, 'known-1', '10.0.0.1')).userName, 'known-1');
    assert.equal((await identity.login(null, 'anon-3', '10.0.0.2')).userName, 'anon-3');
    presence.quietWindowPassed();
    assert.equal((await identity.login(null, 'anon-2', '10.0.0.1')).userName, 'anon-2');
  });

  test('card names: letters of any script with their marks, never control or format characters', () => {
    const cases = [
      ['Zoë', true], ['Δημήτρα', true], ['さくら', true], ['e\u0301'.repeat(10), true], ['👩‍👩‍👧', true],
      ['e\u0301'.repeat(11), false], ['abcdefghijk', false], ['', false],
      ['evil\u202Egnp', false], ['a\u202Ab', false], ['a\u2066b', false], ['a\u2069', false],
      ['zero\u200Bwidth', false], ['bom\uFEFF', false], ['tab\t', false], ['del\x7F', false],
    ];
    for (const [name, ok] of cases) assert.equal(isCardName(name), ok, JSON.stringify(name));
  });
});

describe('sign-in over HTTP', () => {
  let node;
  before(async () => { node = await startNode(); });
  after(async () => { await node.stop(); });

  test('the first sign-in with a token of the install\'s own keeps working when repeated', async () => {
    const token = ownToken();
    const first = await post(node.url, '/lintrel/login', { userName: 'own-100' }, token);
    assert.equal(first.status, 200);
    assert.equal(first.body.token, token);
    const retry = await post(node.url, '/lintrel/login', { userName: 'own-100' }, token);
    assert.equal(retry.status, 200);
    const online = await post(node.url, '/lintrel/online', { userName: 'own-100' }, token);
    assert.equal(online.status, 200);
    assert.ok(online.body.users.includes('own-100'));
  });

  test('a card whose name holds bidirectional or format characters is refused at the join', async () => {
    const p = await player(node.url, 'bidi-1');
    for (const name of ['a\u202Eb', 'x\u2067y', 'soft\u00ADhy']) {
      await assert.rejects(p.client.joinOrCreate('match', { ...options(p), card: card(name) }), /bad join options/, JSON.stringify(name));
    }
    const room = await p.client.joinOrCreate('match', { ...options(p), card: card('Δημήτρα') });
    await room.leave();
  });
});

describe('the allowance of new installs over HTTP', () => {
  const ALLOWANCE = 20;
  let node;
  before(async () => { node = await startNode({ newInstallsPerMinute: ALLOWANCE }); });
  after(async () => { await node.stop(); });

  test('counts by the address the connection came from, whatever address a request claims', async () => {
    const statuses = [];
    for (let i = 0; i <= ALLOWANCE; ++i) {
      const answer = await fetch(`${node.url}/lintrel/login`, {
        method: 'POST',
        headers: { 'content-type': 'application/json', 'x-lintrel-peer-address': `10.9.0.${i}`, 'x-forwarded-for': `10.8.0.${i}` },
        body: JSON.stringify({ userName: `many-${i}` }),
      });
      statuses.push(answer.status);
    }
    assert.deepEqual(statuses.slice(0, ALLOWANCE), Array(ALLOWANCE).fill(200));
    assert.equal(statuses[ALLOWANCE], 429);
    // A token of its own that the server does not know yet is a new install as well.
    const own = await post(node.url, '/lintrel/login', { userName: 'own-0' }, ownToken());
    assert.equal(own.status, 429);
  });
});
