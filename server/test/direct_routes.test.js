import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { options, player, startNode } from './support.js';

// A JSON request is answered by the direct path; the same request as another JSON type goes through
// the router. Both must give the same answer.
const DIRECT = 'application/json';
const ROUTED = 'application/vnd.lintrel+json';

describe('the direct path and the router answer alike', { timeout: 60000 }, () => {
  let node, member;
  before(async () => {
    node = await startNode();
    member = await player(node.url, 'dr-1');
  });
  after(async () => { await node.stop(); });

  async function ask(route, type, body, token) {
    const headers = { 'content-type': type, origin: 'http://lintrel.test' };
    if (token !== undefined) headers.authorization = `Bearer ${token}`;
    const response = await fetch(`${node.url}${route}`, { method: 'POST', headers, body });
    const text = await response.text();
    return {
      status: response.status,
      body: text === '' ? null : JSON.parse(text),
      cors: response.headers.get('access-control-allow-origin'),
      retryAfter: response.headers.get('retry-after'),
    };
  }

  test('refusals of the server\'s routes and of matchmaking', async () => {
    const join = (extra) => JSON.stringify(options(member, { playerGroup: 21, gameType: 'multideathmatch', ...extra }));
    const cases = [
      { what: 'a sign-in with a bad name', route: '/lintrel/login', body: '{"userName":""}', status: 401 },
      { what: 'the online list with a wrong token', route: '/lintrel/online', body: '{"userName":"dr-1"}', token: 'W'.repeat(43), status: 401 },
      { what: 'a sign-out with no token', route: '/lintrel/logout', body: '{"userName":"dr-1"}', status: 401 },
      { what: 'a join with no token', route: '/matchmake/joinOrCreate/match', body: join(), status: 525 },
      { what: 'a join with another player\'s name', route: '/matchmake/joinOrCreate/match', body: join({ userName: 'dr-2' }), token: member.token, status: 525 },
      { what: 'a join with bad options', route: '/matchmake/create/match', body: join({ playerGroup: 1 }), token: member.token, status: 526 },
      { what: 'a seat in a room that is not there', route: '/matchmake/joinById/nosuchroom', body: join(), token: member.token, status: 522 },
      { what: 'a search of an unknown room name', route: '/matchmake/joinOrCreate/nosuchname', body: join(), token: member.token, status: 520 },
    ];
    for (const c of cases) {
      const direct = await ask(c.route, DIRECT, c.body, c.token);
      const routed = await ask(c.route, ROUTED, c.body, c.token);
      assert.equal(direct.status, c.status, `${c.what}: ${JSON.stringify(direct.body)}`);
      assert.deepEqual(direct, routed, c.what);
      assert.equal(direct.cors, 'http://lintrel.test', c.what);
    }
  });

  test('a sign-in, the online list and a seat that is taken', async () => {
    const again = await ask('/lintrel/login', DIRECT, '{"userName":"dr-1"}', member.token);
    assert.deepEqual(again.body, { token: member.token, userName: 'dr-1' });
    const online = await ask('/lintrel/online', DIRECT, '{"userName":"dr-1"}', member.token);
    assert.equal(online.status, 200);
    assert.ok(online.body.users.includes('dr-1'));
    const seat = await ask('/matchmake/create/match', DIRECT, JSON.stringify(options(member, { playerGroup: 21 })), member.token);
    assert.equal(seat.status, 200);
    assert.deepEqual(Object.keys(seat.body).sort(), ['name', 'processId', 'publicAddress', 'roomId', 'sessionId']);
    const room = await member.client.consumeSeatReservation(seat.body);
    assert.equal(room.roomId, seat.body.roomId);
    await room.leave();
  });

  test('bodies the direct path leaves to the router', async () => {
    const cases = [
      { what: 'unreadable JSON', body: '{"userName":', status: 400 },
      // The router reads a JSON text as the text itself, which is no JSON.
      { what: 'a JSON text', body: '"dr-1"', status: 400 },
      { what: 'a JSON list', body: '["dr-1"]', status: 401 },
    ];
    for (const c of cases) {
      const answer = await ask('/lintrel/login', DIRECT, c.body);
      assert.equal(answer.status, c.status, c.what);
    }
  });
});
