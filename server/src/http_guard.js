// Runs ahead of every HTTP route: stamps each request with the address it came from (overwriting
// any header of that name a client sent), so the routes can count per address, and refuses bodies
// larger than any the game sends before they are read. The direct path (direct_routes.js), when
// given, answers the requests it knows before the router.
export const PEER_ADDRESS_HEADER = 'x-lintrel-peer-address';
export const MAX_BODY_BYTES = 16 * 1024;

export function peerAddress(headers) {
  return headers?.get?.(PEER_ADDRESS_HEADER) ?? headers?.[PEER_ADDRESS_HEADER] ?? 'unknown';
}

function refuse(res, status, error) {
  const text = JSON.stringify({ error });
  res.writeHead(status, { 'content-type': 'application/json', 'content-length': Buffer.byteLength(text), connection: 'close' });
  res.end(text);
}

export function guardRequests(httpServer, direct = null) {
  const routes = httpServer.listeners('request');
  httpServer.removeAllListeners('request');
  httpServer.on('request', (req, res) => {
    req.headers[PEER_ADDRESS_HEADER] = req.socket.remoteAddress ?? 'unknown';
    const declared = req.headers['content-length'];
    if (declared !== undefined && !(Number(declared) <= MAX_BODY_BYTES)) return refuse(res, 413, 'body too large');
    // A body of unknown length is counted as it comes and cut off past the limit.
    if (declared === undefined && req.headers['transfer-encoding'] !== undefined) {
      let seen = 0;
      req.on('data', (chunk) => {
        seen += chunk.length;
        if (seen > MAX_BODY_BYTES) req.destroy();
      });
    }
    const next = () => { for (const route of routes) route.call(httpServer, req, res); };
    if (direct) direct(req, res, next); else next();
  });
}
