// The direct path of the HTTP routes a game calls (sign-in, matchmaking, the server's own routes): a
// well-formed JSON request is answered straight from Node's request and response. The server's
// router turns every request into a Fetch Request and Response with web streams, which cost a
// burst of sign-ins and searches about a third of its time. Anything else (another method, content type or path, an
// empty or unreadable body, a body that is not a JSON object) goes on to the router with the body
// already read, and gets the router's answer as before.
import { createAuthContext, matchMaker } from '@colyseus/core';

// As the router reads a body as JSON (and the body reader before it).
const JSON_TYPE = /^application\/([a-z0-9.+-]*\+)?json/;
const MATCHMAKE = /^\/matchmake\/([A-Za-z]+)\/([A-Za-z0-9_-]+)$/;

function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function corsHeaders(req) {
  const controller = matchMaker.controller;
  const get = (name) => req.headers[name.toLowerCase()] ?? null;
  return { ...controller.DEFAULT_CORS_HEADERS, ...controller.getCorsHeaders({ get }) };
}

function send(req, res, { status, value, headers = {} }) {
  const text = value === undefined ? '' : JSON.stringify(value);
  res.writeHead(status, {
    ...corsHeaders(req),
    'content-type': 'application/json',
    'content-length': Buffer.byteLength(text),
    ...headers,
  });
  res.end(text);
}

// A seat reservation, as the matchmaking route answers it.
function matchmaking(transport, method, roomName) {
  return async (headers, body, req) => {
    try {
      const seat = await matchMaker.controller.invokeMethod(method, roomName, body, createAuthContext({ headers, req }));
      if (transport.protocol !== undefined) seat.protocol = transport.protocol;
      if (transport.fingerprint !== undefined) seat.fingerprint = transport.fingerprint;
      return { status: 200, value: seat };
    } catch (error) {
      // The matchmaker's refusals carry their own statuses (520-526).
      const status = Number.isInteger(error.code) && error.code >= 400 && error.code <= 599 ? error.code : 500;
      return { status, value: { code: error.code, error: error.message } };
    }
  };
}

function routeOf(url, routes, transport) {
  if (Object.hasOwn(routes, url)) return routes[url];
  const match = MATCHMAKE.exec(url);
  if (!match || !matchMaker.controller.exposedMethods.includes(match[1])) return null;
  if (matchMaker.state !== matchMaker.MatchMakerState.READY) return null;
  return matchmaking(transport, match[1], match[2]);
}

// Returns a request handler that answers what it can and hands the rest to `next`.
export function directRoutes(routes, transport) {
  return (req, res, next) => {
    const type = req.headers['content-type'] ?? '';
    const route = req.method === 'POST' && Number(req.headers['content-length']) > 0 &&
      req.headers['transfer-encoding'] === undefined && type.includes('application/json') &&
      JSON_TYPE.test(type.toLowerCase()) ? routeOf(req.url, routes, transport) : null;
    if (!route) return next();
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('error', () => {});  // cut off: there is no one left to answer
    req.on('end', () => {
      const raw = Buffer.concat(chunks).toString('utf8');
      let body;
      try {
        body = JSON.parse(raw);
      } catch {
        body = raw;
      }
      if (!isPlainObject(body)) {
        req.body = body;
        return next();
      }
      // A route that fails is logged and answered 500, as the router does.
      route(req.headers, body, req).then((answer) => send(req, res, answer), (error) => {
        console.error('a route failed:', error);
        send(req, res, { status: 500 });
      });
    });
  };
}
