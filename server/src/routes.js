// The server's own HTTP routes beside matchmaking: sign-in, sign-out, the list of online players
// and the lookup of an invite code. Every route but sign-in needs the token issued for the name.
import { createHash } from 'node:crypto';
import { createEndpoint, createRouter, matchMaker } from '@colyseus/core';
import { peerAddress } from './http_guard.js';
import { bearerToken } from './identity.js';
import { roomOfCode } from './invite_codes.js';
import { OPEN_PRIVATE, OPEN_PUBLIC } from './match_room.js';
import { QuietWindowLimit } from './rate_limit.js';

// Code lookups allowed before a minute's quiet: a player types a few codes at most, so these leave
// room for typing errors while guessing stays hopeless (see invite_codes.js).
export const CODE_LOOKUPS_PER_TOKEN = { limit: 10, windowSeconds: 60 };
export const CODE_LOOKUPS_PER_ADDRESS = { limit: 30, windowSeconds: 60 };

function json(status, value) {
  const text = JSON.stringify(value);
  return new Response(text, { status, headers: { 'content-type': 'application/json', 'content-length': String(Buffer.byteLength(text)) } });
}

function bodyOf(ctx) {
  return ctx.body !== null && typeof ctx.body === 'object' ? ctx.body : {};
}

function tooMany(limit) {
  const response = json(429, { error: 'too many lookups' });
  response.headers.set('retry-after', String(limit.retryAfterSeconds()));
  return response;
}

export function matchRoutes(identity, presence = matchMaker.presence) {
  const lookupsByAddress = new QuietWindowLimit(presence, 'code-address', CODE_LOOKUPS_PER_ADDRESS);
  const lookupsByToken = new QuietWindowLimit(presence, 'code-token', CODE_LOOKUPS_PER_TOKEN);

  const signedIn = async (ctx) => {
    const userName = bodyOf(ctx).userName;
    return identity.verify(bearerToken(ctx.request.headers), userName);
  };

  const login = createEndpoint('/lintrel/login', { method: 'POST' }, async (ctx) => {
    const result = await identity.login(bearerToken(ctx.request.headers), bodyOf(ctx).userName);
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
  // a code) and has a free place. Every lookup counts against its address, signed in or not, and
  // then against its token; one over either allowance is refused unanswered.
  const code = createEndpoint('/lintrel/code', { method: 'POST' }, async (ctx) => {
    if (!(await lookupsByAddress.take(peerAddress(ctx.request.headers)))) return tooMany(lookupsByAddress);
    const userName = await signedIn(ctx);
    if (!userName) return json(401, { error: 'not signed in' });
    const tokenHash = createHash('sha256').update(bearerToken(ctx.request.headers)).digest('hex');
    if (!(await lookupsByToken.take(tokenHash))) return tooMany(lookupsByToken);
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
