import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { inbox, options, player, post, startNode, startRedis } from './support.js';

describe('two nodes sharing Redis', () => {
  let redis, nodeA, nodeB;
  before(async () => {
    redis = await startRedis();
    nodeA = await startNode({ redisUrl: redis.url });
    nodeB = await startNode({ redisUrl: redis.url });
  });
  after(async () => {
    await nodeA?.stop();
    await nodeB?.stop();
    await redis?.stop();
  });

  test('a private room on one node is joined by code from the other', async () => {
    const host = await player(nodeA.url, 'host-7');
    const guest = await player(nodeB.url, 'guest-7');
    const opts = { privateGame: true, playerGroup: 23, gameType: 'multibestthree' };
    const roomH = await host.client.create('match', options(host, opts));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode } = await info.next();

    const lookup = await post(nodeB.url, '/lintrel/code', { userName: guest.userName, code: inviteCode }, guest.token);
    assert.equal(lookup.status, 200);
    const roomG = await guest.client.joinById(lookup.body.roomId, options(guest, { ...opts, inviteCode }));
    assert.equal(roomG.roomId, roomH.roomId);

    const peerH = inbox(roomH, 'peer');
    const chatG = inbox(roomG, 'chat');
    roomG.send('peer', { payload: { command: 'qdw.playeraccepted' } });
    assert.deepEqual(await peerH.next(), { sender: 'guest-7', payload: { command: 'qdw.playeraccepted' } });
    roomH.send('chat', { text: 'turn one' });
    assert.deepEqual(await chatG.next(), { sender: 'host-7', text: 'turn one' });

    const online = await post(nodeA.url, '/lintrel/online', { userName: host.userName }, host.token);
    assert.ok(online.body.users.includes('guest-7'), 'a player signed in at the other node is online');
    await Promise.all([roomH.leave(), roomG.leave()]);
  });

  test("a token's lookup allowance is one for all nodes", async () => {
    const guesser = await player(nodeA.url, 'guess-7');
    const answers = [];
    for (let i = 0; i < 20; i++) {
      const url = i % 2 ? nodeB.url : nodeA.url;
      answers.push((await post(url, '/lintrel/code', { userName: guesser.userName, code: `QQQQ${String(i).padStart(4, '0')}` }, guesser.token)).status);
    }
    assert.equal(answers.filter((s) => s === 404).length, 10);
    assert.equal(answers.filter((s) => s === 429).length, 10);
  });

  test('two players searching one pool through different nodes meet', async () => {
    const a = await player(nodeA.url, 'pool-a');
    const b = await player(nodeB.url, 'pool-b');
    const roomA = await a.client.joinOrCreate('match', options(a, { playerGroup: 4, matchType: 'ranked' }));
    const roomB = await b.client.joinOrCreate('match', options(b, { playerGroup: 4, matchType: 'ranked' }));
    assert.equal(roomB.roomId, roomA.roomId);
    await Promise.all([roomA.leave(), roomB.leave()]);
  });
});
