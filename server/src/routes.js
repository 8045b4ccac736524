// The server's own HTTP routes beside matchmaking: sign-in, sign-out, the list of online players
// and the lookup of an invite code. Every route but sign-in needs the token issued for the name.
import { createEndpoint, createRouter, matchMaker } from '@colyseus/core';
import { bearerToken } from './identity.js';
import { roomOfCode } from './invite_codes.js';
import { OPEN_PRIVATE, OPEN_PUBLIC } from './match_room.js';

function json(status, value) {
  const text = JSON.stringify(value);
  return new Response(text, { status, headers: { 'content-type': 'application/json', 'content-length': String(Buffer.byteLength(text)) } });
}

function bodyOf(ctx) {
  return ctx.body !== null && typeof ctx.body === 'object' ? ctx.body : {};
}

// The address a request came from, as the socket saw it. The routes see only a copy of the request's
// headers, so every request is stamped on arrival; a client's own header of that name is replaced.
const PEER_HEADER = 'x-lintrel-peer-address';
export function stampPeerAddresses(httpServer) {
  httpServer.prependListener('request', (req) => {
    req.headers[PEER_HEADER] = req.socket?.remoteAddress ?? 'unknown';
  });
}

function peerAddress(ctx) {
  return ctx.request?.headers?.get?.(PEER_HEADER) ?? 'unknown';
}

export function matchRoutes(identity) {
  const signedIn = async (ctx) => {
    const userName = bodyOf(ctx).userName;
    return identity.verify(bearerToken(ctx.request.headers), userName);
  };

  const login = createEndpoint('/lintrel/login', { method: 'POST' }, async (ctx) => {
    const result = await identity.login(bearerToken(ctx.request.headers), bodyOf(ctx).userName, peerAddress(ctx));
    if (result.refused === 'too many sign-ins') return json(429, { error: result.refused });
    if (result.refused) return json(401, { error: result.refused });
    return json(200, result);
  });

  const logout = createEndpoint('/lintrel/logout', { method: 'POST' }, async (ctx) => {
    const userName = await signedIn(ctx);
    if (!userName) return json(401, { error: 'not signed in' });
    await identity.markOffline(userName);
    return json(200, {});
  });

  const online = createEndpoint('/lintrel/online', { method: 'POST' }, async (ctx) => {
    const userName = await signedIn(ctx);
    if (!userName) return json(401, { error: 'not signed in' });
    await identity.markOnline(userName);
    return json(200, { users: await identity.online() });
  });

  // A code names a room only while that room is open (privately, or publicly for the kinds that carry
  // a code) and has a free place.
  const code = createEndpoint('/lintrel/code', { method: 'POST' }, async (ctx) => {
    const userName = await signedIn(ctx);
    if (!userName) return json(401, { error: 'not signed in' });
    const roomId = await roomOfCode(matchMaker.presence, bodyOf(ctx).code);
    const [room] = roomId ? await matchMaker.query({ roomId }) : [];
    const meta = room?.metadata;
    if (!meta || (meta.open !== OPEN_PRIVATE && meta.open !== OPEN_PUBLIC) || room.locked || room.clients >= room.maxClients) {
      return json(404, { error: 'no such room' });
    }
    return json(200, {
      roomId,
      ownerId: meta.ownerId,
      members: meta.members,
      properties: { playerGroup: meta.playerGroup, open: meta.open, gameType: meta.gameType, matchType: meta.matchType },
    });
  });

  return createRouter({ login, logout, online, code }, { openapi: { disabled: true } });
}
