// Builds one node of the match server. Alone it keeps everything in memory; given a Redis address
// it shares rooms, codes and identities with every other node of that Redis.
import { createServer } from 'node:http';
import { Server, LocalPresence, LocalDriver, matchMaker } from '@colyseus/core';
import { WebSocketTransport } from '@colyseus/ws-transport';
import { CodeTries } from './code_tries.js';
import { guardRequests } from './http_guard.js';
import { Identity } from './identity.js';
import { MatchRoom } from './match_room.js';
import { directRoutes } from './direct_routes.js';
import { lintrelRoutes, matchRoutes } from './routes.js';
import { searchesTakeTurns } from './search_turns.js';
import { warmUp } from './warm_up.js';

// Connections are pinged in this many groups spread over the ping interval, not all at once: with
// a thousand players a burst of pings held every message behind it for tens of milliseconds.
const PING_GROUPS = 20;

// The HTTP server is bound before the match server is built, so a node asked for port 0 knows the
// port the system gave it and tells it (as its public address) to every other node.
class BoundTransport extends WebSocketTransport {
  listen(_port, _hostname, _backlog, listeningListener) {
    listeningListener?.();
    return this;
  }

  // As the transport's own: a connection that misses its pongs that many times is closed.
  autoTerminateUnresponsiveClients(pingInterval, pingMaxRetries) {
    let group = 0;
    let nextGroup = 0;
    this.pingInterval = setInterval(() => {
      for (const client of this.wss.clients) {
        client.pingGroup ??= nextGroup++ % PING_GROUPS;
        if (client.pingGroup !== group) continue;
        if (client.pingCount >= pingMaxRetries) {
          client.terminate();
          continue;
        }
        client.pingCount++;
        client.ping(() => {});
      }
      group = (group + 1) % PING_GROUPS;
    }, pingInterval / PING_GROUPS);
  }
}

function bind(httpServer, port, host) {
  return new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(port, host, () => {
      httpServer.off('error', reject);
      resolve(httpServer.address().port);
    });
  });
}

// The allowance of new installs per address may be set for a node (a load run signs in a thousand
// players from one address); without it the identity's own applies.
function wholeFromEnv(name) {
  const value = Number(process.env[name]);
  return Number.isInteger(value) && value > 0 ? value : undefined;
}

export async function startMatchServer({ host = '127.0.0.1', port = 0, redisUrl = null, reconnectSeconds = 20,
  newInstallsPerMinute = wholeFromEnv('LINTREL_NEW_INSTALLS_PER_MINUTE'), warmUpRooms = 0 } = {}) {
  let presence = new LocalPresence();
  let driver = new LocalDriver();
  if (redisUrl) {
    const { RedisPresence } = await import('@colyseus/redis-presence');
    const { OpenRoomsDriver } = await import('./open_rooms_driver.js');
    presence = new RedisPresence(redisUrl);
    driver = new OpenRoomsDriver(redisUrl);
  }
  const identity = new Identity(presence, undefined, { newInstallsPerMinute });
  const codeTries = new CodeTries(presence);
  MatchRoom.identity = identity;
  MatchRoom.codeTries = codeTries;
  MatchRoom.reconnectSeconds = reconnectSeconds;

  const httpServer = createServer();
  const transport = new BoundTransport({ server: httpServer, maxPayload: 4096 });
  const boundPort = await bind(httpServer, port, host);
  const server = new Server({
    transport,
    presence,
    driver,
    publicAddress: `${host}:${boundPort}`,
    greet: false,
    gracefullyShutdown: false,
  });
  const routes = lintrelRoutes(identity, presence, codeTries);
  server.router = matchRoutes(identity, presence, routes);
  server.define('match', MatchRoom).filterBy(['playerGroup']);
  searchesTakeTurns(matchMaker, redisUrl ? (pool) => driver.holdLock(pool) : null);
  await server.listen(boundPort, host);
  // Ahead of every route, including the ones the listen above bound.
  guardRequests(httpServer, directRoutes(routes, transport));
  const warmUpStarted = performance.now();
  const warmedUp = await warmUp(`http://${host}:${boundPort}`, warmUpRooms);
  return {
    server,
    identity,
    port: boundPort,
    warmUp: { rooms: warmUpRooms, played: warmedUp, ms: performance.now() - warmUpStarted },
    stop: () => server.gracefullyShutdown(false),
    matchMaker,
  };
}
