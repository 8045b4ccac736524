import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { card, inbox, options, player, post, startNode } from './support.js';

describe('match rooms on one node', () => {
  let node;
  before(async () => { node = await startNode(); });
  after(async () => { await node.stop(); });

  test('sign-in issues a token per install and keeps each name to its install', async () => {
    const first = await post(node.url, '/lintrel/login', { userName: 'kim-100' });
    assert.equal(first.status, 200);
    assert.match(first.body.token, /^[A-Za-z0-9_-]{40,}$/);
    const again = await post(node.url, '/lintrel/login', { userName: 'kim-100' }, first.body.token);
    assert.equal(again.status, 200);
    const other = await post(node.url, '/lintrel/login', { userName: 'kim-100' });
    assert.equal(other.status, 401, 'a second install cannot take the name');
    const forged = await post(node.url, '/lintrel/login', { userName: 'kim-200' }, 'x'.repeat(43));
    assert.equal(forged.status, 401);
    const tooLong = await post(node.url, '/lintrel/login', { userName: 'n'.repeat(26) });
    assert.equal(tooLong.status, 401);
  });

  test('a join needs the token of its name and complete options', async () => {
    const ann = await player(node.url, 'ann-1');
    const bob = await player(node.url, 'bob-1');
    await assert.rejects(ann.client.joinOrCreate('match', options(bob)), /onAuth|not signed in/);
    const { card: _, ...noCard } = options(ann);
    await assert.rejects(ann.client.joinOrCreate('match', noCard), /bad join options/);
    await assert.rejects(ann.client.joinOrCreate('match', { ...options(ann), playerGroup: 99 }), /bad join options/);
    await assert.rejects(ann.client.joinOrCreate('match', { ...options(ann), card: { ...card('ann'), badge: '../../etc/passwd' } }), /bad join options/);
    await assert.rejects(ann.client.joinOrCreate('match', { ...options(ann), card: { ...card('ann'), level: 41 } }), /bad join options/);
  });

  test('two players of one pool meet in one room; another pool never meets them', async () => {
    const [a, b, c] = await Promise.all(['pa-1', 'pb-1', 'pc-1'].map((n) => player(node.url, n)));
    await assert.rejects(a.client.join('match', options(a, { playerGroup: 8 })), /no rooms found|521|not found/i);
    const roomA = await a.client.create('match', options(a, { playerGroup: 8, matchType: 'ranked' }));
    const roomC = await c.client.joinOrCreate('match', options(c, { playerGroup: 9, gameType: 'battleroyale', matchType: 'ranked' }));
    const joinedA = inbox(roomA, 'joined');
    const roomB = await b.client.join('match', options(b, { playerGroup: 8, matchType: 'ranked' }));
    assert.equal(roomB.roomId, roomA.roomId);
    assert.notEqual(roomC.roomId, roomA.roomId);
    assert.deepEqual(await joinedA.next(), { userId: 'pb-1' });
    const info = inbox(roomB, 'room');
    roomB.send('info');
    const room = await info.next();
    assert.equal(room.ownerId, 'pa-1');
    assert.deepEqual(room.members.map((m) => m.userId), ['pa-1', 'pb-1']);
    assert.deepEqual(room.properties, { playerGroup: 8, open: 1, gameType: 'multibestfive', matchType: 'ranked' });
    await Promise.all([roomA.leave(), roomB.leave(), roomC.leave()]);
  });

  test('players searching one pool all at once are paired two by two', async () => {
    const players = await Promise.all(Array.from({ length: 12 }, (_, i) => player(node.url, `burst-${i}`)));
    const rooms = await Promise.all(players.map((p) => p.client.joinOrCreate('match', options(p, { playerGroup: 14, matchType: 'ranked' }))));
    const sizes = new Map();
    for (const room of rooms) sizes.set(room.roomId, (sizes.get(room.roomId) ?? 0) + 1);
    assert.deepEqual([...sizes.values()], Array(6).fill(2));
    await Promise.all(rooms.map((room) => room.leave()));
  });

  test('peer commands and chat reach every member with the sender the server knows', async () => {
    const [a, b] = await Promise.all(['ra-1', 'rb-1'].map((n) => player(node.url, n)));
    const roomA = await a.client.create('match', options(a, { playerGroup: 23, gameType: 'multibestthree' }));
    const roomB = await b.client.joinById(roomA.roomId, options(b, { playerGroup: 23, gameType: 'multibestthree' }));
    const peerA = inbox(roomA, 'peer');
    const peerB = inbox(roomB, 'peer');
    const chatA = inbox(roomA, 'chat');

    roomB.send('peer', { sender: 'ra-1', payload: { command: 'qdw.playerready', sender: 'ra-1' } });
    for (const box of [peerA, peerB]) {
      assert.deepEqual(await box.next(), { sender: 'rb-1', payload: { command: 'qdw.playerready' } });
    }
    roomB.send('peer', { payload: { command: 'updatescore', body: { score: '1,200', userId: 'ra-1' } } });
    assert.deepEqual((await peerA.next()).payload.body, { score: '1,200', userId: 'rb-1' });
    assert.equal((await peerB.next()).payload.command, 'updatescore', 'the sender gets its own copy');
    roomB.send('chat', { sender: 'ra-1', text: '{"preliminaryScore":10}' });
    assert.deepEqual(await chatA.next(), { sender: 'rb-1', text: '{"preliminaryScore":10}' });

    // Refused: the guest starting the match, the owner answering for the guest, unknown or large commands.
    roomB.send('peer', { payload: { command: 'startgame', seed: 5 } });
    roomA.send('peer', { payload: { command: 'qdw.playeraccepted' } });
    roomA.send('peer', { payload: { command: 'rm -rf' } });
    roomA.send('peer', { payload: { command: 'sendevent', body: 'nova' } });
    roomA.send('peer', { payload: { command: 'updatescore', body: { score: 'x'.repeat(3000) } } });
    roomA.send('shout', { text: 'hi' });
    roomA.send('peer', { payload: { command: 'startgame', seed: 42.5, events: {} } });
    assert.deepEqual(await peerB.next(), { sender: 'ra-1', payload: { command: 'startgame', seed: 42.5, events: {} } });
    assert.equal(peerB.pending(), 0);
    await Promise.all([roomA.leave(), roomB.leave()]);
  });

  test('a private room is found by its code only, while open; the owner alone deletes it', async () => {
    const [host, guest, stranger] = await Promise.all(['ha-1', 'ga-1', 'sa-1'].map((n) => player(node.url, n)));
    const roomH = await host.client.create('match', options(host, { privateGame: true, playerGroup: 22, gameType: 'multideathmatch' }));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode, properties } = await info.next();
    assert.equal(properties.open, 3);
    assert.match(inviteCode, /^[0-9A-HJKMNP-TV-Z]{8}$/);

    await assert.rejects(stranger.client.join('match', options(stranger, { playerGroup: 22, gameType: 'multideathmatch' })));
    await assert.rejects(stranger.client.joinById(roomH.roomId, options(stranger, { playerGroup: 22, gameType: 'multideathmatch' })), /invite code/);
    assert.equal((await post(node.url, '/lintrel/code', { userName: guest.userName, code: 'ZZZZZZ' }, guest.token)).status, 404);
    assert.equal((await post(node.url, '/lintrel/code', { userName: guest.userName, code: inviteCode }, stranger.token)).status, 401);
    const lookup = await post(node.url, '/lintrel/code', { userName: guest.userName, code: inviteCode.toLowerCase() }, guest.token);
    assert.equal(lookup.status, 200);
    assert.equal(lookup.body.roomId, roomH.roomId);
    assert.equal(lookup.body.ownerId, 'ha-1');
    assert.equal(lookup.body.properties.gameType, 'multideathmatch');

    const roomG = await guest.client.joinById(lookup.body.roomId, options(guest, { playerGroup: 22, gameType: 'multideathmatch', inviteCode }));
    assert.equal((await post(node.url, '/lintrel/code', { userName: guest.userName, code: inviteCode }, guest.token)).status, 404, 'a full room is no longer offered');

    const deletedG = inbox(roomG, 'deleted');
    roomG.send('delete');  // not the owner: nothing happens
    roomH.send('delete');
    assert.deepEqual(await deletedG.next(), { roomId: roomH.roomId });
  });

  test('a public casual Death Match or Best of 3 room has a code a friend joins by; other public rooms none', async () => {
    const [host, friend, other, joiner, ranked] = await Promise.all(['hp-1', 'fp-1', 'op-1', 'jp-1', 'rp-1'].map((n) => player(node.url, n)));
    const roomH = await host.client.joinOrCreate('match', options(host, { playerGroup: 22, gameType: 'multideathmatch' }));
    const info = inbox(roomH, 'room');
    roomH.send('info');
    const { inviteCode, properties } = await info.next();
    assert.equal(properties.open, 1);
    assert.match(inviteCode, /^[0-9A-HJKMNP-TV-Z]{8}$/);
    const lookup = await post(node.url, '/lintrel/code', { userName: friend.userName, code: inviteCode }, friend.token);
    assert.equal(lookup.status, 200);
    assert.equal(lookup.body.roomId, roomH.roomId);
    const roomF = await friend.client.joinById(lookup.body.roomId, options(friend, { playerGroup: 22, gameType: 'multideathmatch', inviteCode }));
    assert.equal(roomF.roomId, roomH.roomId);

    // Anyone of the pool still joins such a room without its code.
    const roomO = await other.client.joinOrCreate('match', options(other, { playerGroup: 23, gameType: 'multibestthree' }));
    const roomJ = await joiner.client.joinOrCreate('match', options(joiner, { playerGroup: 23, gameType: 'multibestthree' }));
    assert.equal(roomJ.roomId, roomO.roomId);

    const roomR = await ranked.client.joinOrCreate('match', options(ranked, { playerGroup: 3, gameType: 'multideathmatch', matchType: 'ranked' }));
    const rankedInfo = inbox(roomR, 'room');
    roomR.send('info');
    assert.equal((await rankedInfo.next()).inviteCode, null, 'a ranked room has no code');
  });

  test('closing: any member closes, only the owner reopens', async () => {
    const [a, b, c] = await Promise.all(['ca-1', 'cb-1', 'cc-1'].map((n) => player(node.url, n)));
    const battle = { playerGroup: 25, gameType: 'battleroyale' };
    const roomA = await a.client.create('match', options(a, battle));
    const roomB = await b.client.join('match', options(b, battle));
    roomB.send('props', { open: 0 });
    const info = inbox(roomB, 'room');
    roomB.send('info');
    assert.equal((await info.next()).properties.open, 0);
    await assert.rejects(c.client.join('match', options(c, battle)));
    roomB.send('props', { open: 1 });
    roomB.send('info');
    assert.equal((await info.next()).properties.open, 0);
    const infoA = inbox(roomA, 'room');
    roomA.send('props', { open: 1 });
    roomA.send('info');
    assert.equal((await infoA.next()).properties.open, 1);
    const roomC = await c.client.join('match', options(c, battle));
    assert.equal(roomC.roomId, roomA.roomId);
    await Promise.all([roomA.leave(), roomB.leave(), roomC.leave()]);
  });

  test('the online list names each signed-in player once, only for the signed-in', async () => {
    const p = await player(node.url, 'on-1');
    await post(node.url, '/lintrel/login', { userName: 'on-1' }, p.token);
    const list = await post(node.url, '/lintrel/online', { userName: 'on-1' }, p.token);
    assert.equal(list.status, 200);
    assert.equal(list.body.users.filter((n) => n === 'on-1').length, 1);
    assert.equal((await post(node.url, '/lintrel/online', { userName: 'on-1' })).status, 401);
    await post(node.url, '/lintrel/logout', { userName: 'on-1' }, p.token);
    assert.ok(!(await post(node.url, '/lintrel/online', { userName: 'ann-1' }, (await player(node.url, 'on-2')).token)).body.users?.includes('on-1'));
  });
});
