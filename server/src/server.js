// Builds one node of the match server. Alone it keeps everything in memory; given a Redis address
// it shares rooms, codes and identities with every other node of that Redis.
import { Server, LocalPresence, LocalDriver, matchMaker } from '@colyseus/core';
import { WebSocketTransport } from '@colyseus/ws-transport';
import { Identity } from './identity.js';
import { MatchRoom } from './match_room.js';
import { matchRoutes, stampPeerAddresses } from './routes.js';

export async function startMatchServer({ host = '127.0.0.1', port = 0, redisUrl = null, reconnectSeconds = 20,
  newInstallsPerMinute } = {}) {
  let presence = new LocalPresence();
  let driver = new LocalDriver();
  if (redisUrl) {
    const { RedisPresence } = await import('@colyseus/redis-presence');
    const { RedisDriver } = await import('@colyseus/redis-driver');
    presence = new RedisPresence(redisUrl);
    driver = new RedisDriver(redisUrl);
  }
  const identity = new Identity(presence, undefined, { newInstallsPerMinute });
  MatchRoom.identity = identity;
  MatchRoom.reconnectSeconds = reconnectSeconds;

  const transport = new WebSocketTransport({ maxPayload: 4096 });
  const server = new Server({
    transport,
    presence,
    driver,
    publicAddress: `${host}:${port}`,
    greet: false,
    gracefullyShutdown: false,
  });
  server.router = matchRoutes(identity);
  server.define('match', MatchRoom).filterBy(['playerGroup']);
  await server.listen(port, host);
  stampPeerAddresses(transport.server);
  return {
    server,
    identity,
    port,
    stop: () => server.gracefullyShutdown(false),
    matchMaker,
  };
}
