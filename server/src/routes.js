// The server's own HTTP routes beside matchmaking: sign-in, sign-out, the list of online players
// and the lookup of an invite code. Every route but sign-in needs the token issued for the name.
import { createEndpoint, createRouter, matchMaker } from '@colyseus/core';
import { CodeTries, tokenKey } from './code_tries.js';
import { peerAddress } from './http_guard.js';
import { bearerToken } from './identity.js';
import { roomOfCode } from './invite_codes.js';
import { OPEN_PRIVATE, OPEN_PUBLIC } from './match_room.js';

// An answer of a route: its status, the JSON value of its body and any further headers. The same
// answers go out through the router and through the direct path (direct_routes.js).
function answer(status, value, headers = {}) {
  return { status, value, headers };
}

function bodyOf(body) {
  return body !== null && typeof body === 'object' ? body : {};
}

function tooMany(tries) {
  return answer(429, { error: 'too many lookups' }, { 'retry-after': String(tries.retryAfterSeconds()) });
}

// The routes by path, each taking the request's headers (a plain object or Fetch Headers) and its
// parsed body.
// The code lookups count against the allowance that the joins of private rooms by code count against
// too (code_tries.js).
export function lintrelRoutes(identity, presence = matchMaker.presence, codeTries = new CodeTries(presence)) {

  const signedIn = (headers, body) => identity.verify(bearerToken(headers), bodyOf(body).userName);

  const login = async (headers, body) => {
    const result = await identity.login(bearerToken(headers), bodyOf(body).userName, peerAddress(headers));
    if (result.refused === 'too many sign-ins') return answer(429, { error: result.refused });
    if (result.refused) return answer(401, { error: result.refused });
    return answer(200, result);
  };

  const logout = async (headers, body) => {
    const userName = await signedIn(headers, body);
    if (!userName) return answer(401, { error: 'not signed in' });
    await identity.markOffline(userName);
    return answer(200, {});
  };

  const online = async (headers, body) => {
    const userName = await signedIn(headers, body);
    if (!userName) return answer(401, { error: 'not signed in' });
    await identity.markOnline(userName);
    return answer(200, { users: await identity.online() });
  };

  // A code names a room only while that room is open (privately, or publicly for the kinds that carry
  // a code) and has a free place. Every lookup counts against its address, signed in or not, and
  // then against its token; one over either allowance is refused unanswered.
  const code = async (headers, body) => {
    if (!(await codeTries.takeAddress(peerAddress(headers)))) return tooMany(codeTries);
    const userName = await signedIn(headers, body);
    if (!userName) return answer(401, { error: 'not signed in' });
    if (!(await codeTries.takeToken(tokenKey(bearerToken(headers))))) return tooMany(codeTries);
    const roomId = await roomOfCode(matchMaker.presence, bodyOf(body).code);
    const [room] = roomId ? await matchMaker.query({ roomId }) : [];
    const meta = room?.metadata;
    if (!meta || (meta.open !== OPEN_PRIVATE && meta.open !== OPEN_PUBLIC) || room.locked || room.clients >= room.maxClients) {
      return answer(404, { error: 'no such room' });
    }
    return answer(200, {
      roomId,
      ownerId: meta.ownerId,
      members: meta.members,
      properties: { playerGroup: meta.playerGroup, open: meta.open, gameType: meta.gameType, matchType: meta.matchType },
    });
  };

  return { '/lintrel/login': login, '/lintrel/logout': logout, '/lintrel/online': online, '/lintrel/code': code };
}

function response({ status, value, headers }) {
  const text = JSON.stringify(value);
  return new Response(text, {
    status,
    headers: { 'content-type': 'application/json', 'content-length': String(Buffer.byteLength(text)), ...headers },
  });
}

// The same routes on the server's router, for every request the direct path leaves to it.
export function matchRoutes(identity, presence = matchMaker.presence, routes = lintrelRoutes(identity, presence)) {
  const endpoints = {};
  for (const [path, route] of Object.entries(routes)) {
    endpoints[path.slice(path.lastIndexOf('/') + 1)] = createEndpoint(path, { method: 'POST' },
      async (ctx) => response(await route(ctx.request.headers, ctx.body)));
  }
  return createRouter(endpoints, { openapi: { disabled: true } });
}
