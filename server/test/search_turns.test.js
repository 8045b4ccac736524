import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { SearchTurns } from '../src/search_turns.js';
import { options, player, startNode, startRedis } from './support.js';

// A search that ends when told, and records when it ran.
function search(log, name) {
  let end;
  const ended = new Promise((resolve, reject) => { end = { resolve, reject }; });
  const run = () => { log.push(`${name} starts`); return ended.then((value) => { log.push(`${name} ends`); return value; }); };
  return { run, end };
}
const tick = () => new Promise((resolve) => setImmediate(resolve));

describe('searches taking turns', () => {
  test('the searches of a pool run one at a time, in order; another pool runs beside them', async () => {
    const turns = new SearchTurns();
    const log = [];
    const [a1, a2, b1] = [search(log, 'a1'), search(log, 'a2'), search(log, 'b1')];
    const results = [turns.run('a', a1.run), turns.run('a', a2.run), turns.run('b', b1.run)];
    await tick();
    assert.deepEqual(log, ['a1 starts', 'b1 starts']);
    a2.end.resolve('seat a2');
    a1.end.resolve('seat a1');
    b1.end.resolve('seat b1');
    assert.deepEqual(await Promise.all(results), ['seat a1', 'seat a2', 'seat b1']);
    assert.deepEqual(log, ['a1 starts', 'b1 starts', 'a1 ends', 'b1 ends', 'a2 starts', 'a2 ends']);
  });

  test('a search that fails, or never ends, holds up the next only so long', async () => {
    const turns = new SearchTurns(null, { turnLimitMs: 50 });
    const log = [];
    const [failing, hanging, last] = [search(log, 'failing'), search(log, 'hanging'), search(log, 'last')];
    failing.end.reject(new Error('no seat'));
    const results = [turns.run('a', failing.run), turns.run('a', hanging.run), turns.run('a', last.run)];
    await assert.rejects(results[0], /no seat/);
    last.end.resolve('seat');
    assert.equal(await results[2], 'seat');
    assert.deepEqual(log, ['failing starts', 'hanging starts', 'last starts', 'last ends']);
  });

  test("each turn holds the pool's shared lock, and lets it go", async () => {
    const held = [];
    const turns = new SearchTurns(async (pool) => { held.push(`hold ${pool}`); return async () => { held.push(`let go ${pool}`); }; });
    const log = [];
    const one = search(log, 'one');
    one.end.resolve();
    await turns.run('p', one.run);
    await tick();
    assert.deepEqual(held, ['hold p', 'let go p']);
  });

  // Both players of every room, and no one left alone: on one node, and on two sharing Redis.
  for (const nodes of [1, 2]) {
    test(`a burst of searches of one pool pairs every player (${nodes} node${nodes > 1 ? 's' : ''})`, async () => {
      const redis = nodes > 1 ? await startRedis() : null;
      const started = await Promise.all(Array.from({ length: nodes }, () => startNode({ redisUrl: redis?.url ?? null })));
      try {
        const players = await Promise.all(Array.from({ length: 16 }, (_, i) => player(started[i % nodes].url, `burst-${nodes}-${i}`)));
        const rooms = await Promise.all(players.map((p) => p.client.joinOrCreate('match', options(p, { playerGroup: 40, matchType: 'ranked' }))));
        const sizes = new Map();
        for (const room of rooms) sizes.set(room.roomId, (sizes.get(room.roomId) ?? 0) + 1);
        assert.deepEqual([...sizes.values()], Array(8).fill(2));
        await Promise.all(rooms.map((room) => room.leave()));
      } finally {
        await Promise.all(started.map((node) => node.stop()));
        await redis?.stop();
      }
    });
  }
});
