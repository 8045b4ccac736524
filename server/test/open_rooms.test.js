import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Redis } from 'ioredis';
import { LISTINGS_KEY, OPEN_LISTINGS_KEY } from '../src/open_rooms_driver.js';
import { eventually, inbox, options, player, startNode, startRedis } from './support.js';

// The index of rooms a search may join, beside every room's listing, on two nodes sharing Redis.
describe('the index of open rooms', () => {
  let redis, store, nodeA, nodeB;
  before(async () => {
    redis = await startRedis();
    store = new Redis(redis.url);
    nodeA = await startNode({ redisUrl: redis.url });
    nodeB = await startNode({ redisUrl: redis.url });
  });
  after(async () => {
    store?.disconnect();
    await nodeA?.stop();
    await nodeB?.stop();
    await redis?.stop();
  });

  const indexed = async (roomId) => {
    // Both read in one transaction: the driver writes the two in one, and two separate reads can
    // fall either side of a write.
    const [[, listing], [, open]] = await store.multi().hget(LISTINGS_KEY, roomId).hget(OPEN_LISTINGS_KEY, roomId).exec();
    if (open !== null) assert.equal(open, listing, 'an index entry is the room listing as it stands');
    return { listed: listing !== null, open: open !== null };
  };
  const becomes = async (roomId, expected, what) => {
    assert.ok(await eventually(async () => {
      const now = await indexed(roomId);
      return now.listed === expected.listed && now.open === expected.open;
    }), `${what}: ${JSON.stringify(await indexed(roomId))}`);
  };
  const OPEN = { listed: true, open: true };
  const NOT_OPEN = { listed: true, open: false };
  const GONE = { listed: false, open: false };

  test('follows a room as it fills, locks, opens again, empties and goes', async () => {
    const [owner, guest, other] = await Promise.all([player(nodeA.url, 'open-o'), player(nodeB.url, 'open-g'), player(nodeB.url, 'open-x')]);
    const pool = { playerGroup: 30, matchType: 'ranked' };
    const roomO = await owner.client.joinOrCreate('match', options(owner, pool));
    const id = roomO.roomId;
    await becomes(id, OPEN, 'one of two seats taken');
    const roomG = await guest.client.joinOrCreate('match', options(guest, pool));
    assert.equal(roomG.roomId, id);
    await becomes(id, NOT_OPEN, 'full');
    await roomG.leave();
    await becomes(id, OPEN, 'a seat free again');
    roomO.send('props', { open: 0 });
    await becomes(id, NOT_OPEN, 'closed by a member');
    const elsewhere = await other.client.joinOrCreate('match', options(other, pool));
    assert.notEqual(elsewhere.roomId, id, 'a search does not find a closed room');
    await elsewhere.leave();
    roomO.send('props', { open: 1 });
    await becomes(id, OPEN, 'opened again by its owner');
    roomO.send('props', { open: 3 });
    await becomes(id, NOT_OPEN, 'made private');
    await roomO.leave();
    await becomes(id, GONE, 'empty');
  });

  test('never holds a private room', async () => {
    const host = await player(nodeA.url, 'open-p');
    const room = await host.client.create('match', options(host, { privateGame: true, playerGroup: 31 }));
    const info = inbox(room, 'room');
    room.send('info');
    assert.equal((await info.next()).properties.open, 3);
    await becomes(room.roomId, NOT_OPEN, 'private');
    await room.leave();
  });

  test("drops a node's rooms once the node is gone, and a search opens a new room", async () => {
    const nodeC = await startNode({ redisUrl: redis.url });
    const [stranded, searcher] = await Promise.all([player(nodeC.url, 'open-s'), player(nodeA.url, 'open-t')]);
    const pool = { playerGroup: 32, matchType: 'ranked' };
    const gone = (await stranded.client.joinOrCreate('match', options(stranded, pool))).roomId;
    await becomes(gone, OPEN, 'a room of the node about to go');
    process.kill(nodeC.pid, 'SIGKILL');
    const room = await searcher.client.joinOrCreate('match', options(searcher, pool));
    assert.notEqual(room.roomId, gone);
    await becomes(gone, GONE, "the gone node's room");
    await becomes(room.roomId, OPEN, 'the new room');
    await room.leave();
  });
});
