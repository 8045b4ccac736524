// The rooms' listings in Redis, as the core's Redis driver keeps them (one hash of every room's
// listing), and beside them an index of the rooms a search may join: the listings of the rooms that
// are neither locked (full, or closed by a member) nor private. A search reads only that index. The
// core's driver read and parsed every room's listing for each search: with 500 matches under way
// and a thousand players searching at once, that was most of what two nodes did while seating.
// A listing and its index entry are written together, in one transaction.
import { randomBytes } from 'node:crypto';
import { RedisDriver } from '@colyseus/redis-driver';
import { Query } from '@colyseus/redis-driver/Query';
import { initializeRoomCache } from '@colyseus/core';

export const LISTINGS_KEY = 'roomcaches';
export const OPEN_LISTINGS_KEY = 'roomcaches:open';
const IDS_PER_COMMAND = 500;
const LOCK_PREFIX = 'lintrel:search-lock:';
// A lock lapses after this long (its node may be gone); a node waits for it no longer than that.
const LOCK_MS = 5000;
const LOCK_POLL_MS = 3;
const RELEASE_IF_HELD = "if redis.call('get', KEYS[1]) == ARGV[1] then return redis.call('del', KEYS[1]) end return 0";
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function isOpen(listing) {
  return !listing.locked && !listing.private;
}

// A search asks for rooms that are neither locked nor private (and of a name and pool); anything
// else is asked of every listing.
function asksForOpenRooms(conditions) {
  return conditions.roomId === undefined && conditions.locked === false && conditions.private === false;
}

export class OpenRoomsDriver extends RedisDriver {
  findOne(conditions, sortOptions) {
    if (!asksForOpenRooms(conditions)) return super.findOne(conditions, sortOptions);
    const query = new Query(this.openRooms(), conditions);
    if (sortOptions) query.sort(sortOptions);
    return query;
  }

  // Every search reads the index afresh (the query picks name and pool): a read shared with an
  // earlier search could miss the room that search just opened or filled.
  async openRooms() {
    const listings = await this._client.hgetall(OPEN_LISTINGS_KEY);
    return Object.values(listings ?? {}).map((text) => initializeRoomCache(JSON.parse(text)));
  }

  // A lock shared by every node of this store, held until the function it resolves to is called.
  async holdLock(name) {
    const key = LOCK_PREFIX + name;
    const token = randomBytes(12).toString('hex');
    const giveUpAt = Date.now() + LOCK_MS;
    while (!(await this._client.set(key, token, 'PX', LOCK_MS, 'NX'))) {
      if (Date.now() > giveUpAt) return async () => {};
      await sleep(LOCK_POLL_MS);
    }
    return async () => { await this._client.eval(RELEASE_IF_HELD, 1, key, token); };
  }

  async persist(room) {
    if (!room.roomId) return false;
    await this.write(room);
    return true;
  }

  async update(room, operations) {
    for (const [field, value] of Object.entries(operations.$set ?? {})) room[field] = value;
    for (const [field, value] of Object.entries(operations.$inc ?? {})) room[field] += value;
    await this.write(room);
    return true;
  }

  write(room) {
    const text = JSON.stringify(room);
    const transaction = this._client.multi().hset(LISTINGS_KEY, room.roomId, text);
    if (isOpen(room)) transaction.hset(OPEN_LISTINGS_KEY, room.roomId, text);
    else transaction.hdel(OPEN_LISTINGS_KEY, room.roomId);
    return transaction.exec();
  }

  async remove(roomId) {
    const [[, removed]] = await this._client.multi().hdel(LISTINGS_KEY, roomId).hdel(OPEN_LISTINGS_KEY, roomId).exec();
    return removed > 0;
  }

  // The listings of a node that is gone.
  async cleanup(processId) {
    const ids = (await this.query({ processId })).map((listing) => listing.roomId);
    for (let i = 0; i < ids.length; i += IDS_PER_COMMAND) {
      const some = ids.slice(i, i + IDS_PER_COMMAND);
      await this._client.multi().hdel(LISTINGS_KEY, ...some).hdel(OPEN_LISTINGS_KEY, ...some).exec();
    }
  }

  async clear() {
    await this._client.del(LISTINGS_KEY, OPEN_LISTINGS_KEY);
  }
}
