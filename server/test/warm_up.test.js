import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Redis } from 'ioredis';
import { options, player, post, startNode, startRedis } from './support.js';

const WARM_UP_ROOMS = 4;

// Everything a Redis holds, as text: every key with its value.
async function storeText(url) {
  const store = new Redis(url);
  try {
    const keys = await store.keys('*');
    const entries = await Promise.all(keys.map(async (key) => {
      const type = await store.type(key);
      if (type === 'hash') return [key, await store.hgetall(key)];
      if (type === 'string') return [key, await store.get(key)];
      if (type === 'set') return [key, await store.smembers(key)];
      if (type === 'list') return [key, await store.lrange(key, 0, -1)];
      return [key, type];
    }));
    return JSON.stringify(entries);
  } finally {
    store.disconnect();
  }
}

describe('nodes that warm up before they are ready', () => {
  let redis, one, nodeA, nodeB;
  before(async () => {
    redis = await startRedis();
    [one, nodeA, nodeB] = await Promise.all([
      startNode({ warmUpRooms: WARM_UP_ROOMS }),
      startNode({ redisUrl: redis.url, warmUpRooms: WARM_UP_ROOMS }),
      startNode({ redisUrl: redis.url, warmUpRooms: WARM_UP_ROOMS }),
    ]);
  });
  after(async () => {
    await Promise.all([one?.stop(), nodeA?.stop(), nodeB?.stop()]);
    await redis?.stop();
  });

  test('play every warm-up match to its end before the ready line', () => {
    for (const node of [one, nodeA, nodeB]) {
      assert.match(node.printed, new RegExp(`^warmed up with ${WARM_UP_ROOMS} of ${WARM_UP_ROOMS} matches in [0-9.]+ s$`, 'm'));
    }
  });

  test('leave no room, player or kind of room of the warm-up behind', async () => {
    const text = await storeText(redis.url);
    assert.doesNotMatch(text, /warm/i, 'the shared store holds nothing of the warm-ups');
    assert.doesNotMatch(text, /"roomcaches"/, 'and no room listing');
    for (const [node, name] of [[one, 'cold-1'], [nodeA, 'cold-2'], [nodeB, 'cold-3']]) {
      const p = await player(node.url, name);
      const online = await post(node.url, '/lintrel/online', { userName: name }, p.token);
      assert.equal(online.status, 200);
      assert.ok(online.body.users.every((user) => !/warm/.test(user)), `online: ${online.body.users}`);
      const asked = await post(node.url, '/matchmake/joinOrCreate/lintrel-warm-up', options(p), p.token);
      assert.notEqual(asked.status, 200, 'the warm-up kind of room is gone');
      // The warm-up's pool and kind of match: a search finds no room left from it.
      const room = await p.client.joinOrCreate('match', options(p));
      const info = new Promise((resolve) => room.onMessage('room', resolve));
      room.send('info');
      assert.deepEqual((await info).members.map((m) => m.userId), [name]);
      await room.leave();
    }
  });
});
