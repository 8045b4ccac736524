// Starts one node: node src/main.js [--host 127.0.0.1] [--port N] [--redis redis://127.0.0.1:P]
// [--reconnect-seconds S] [--warm-up-rooms N]. Port 0 lets the system choose a free port. Once the node
// answers it prints one line, "listening on HOST:PORT", with the port it is bound to (after a line on
// its warm-up).
import { parseArgs } from 'node:util';
import { startMatchServer } from './server.js';

function numberOption(values, name, low, high) {
  const text = values[name];
  const value = Number(text);
  if (!/^\d+$/.test(text) || value < low || value > high) {
    console.error(`--${name} takes a whole number from ${low} to ${high}, not "${text}"`);
    process.exit(2);
  }
  return value;
}

let values;
try {
  ({ values } = parseArgs({
    options: {
      host: { type: 'string', default: process.env.LINTREL_MATCH_HOST ?? '127.0.0.1' },
      port: { type: 'string', default: process.env.LINTREL_MATCH_PORT ?? '2567' },
      redis: { type: 'string', default: process.env.LINTREL_MATCH_REDIS },
      'reconnect-seconds': { type: 'string', default: '20' },
      // Matches the node plays against itself before it is ready (warm_up.js); 0 starts it cold.
      'warm-up-rooms': { type: 'string', default: '20' },
    },
    strict: true,
    allowPositionals: false,
  }));
} catch (error) {
  console.error(error.message);
  process.exit(2);
}

const host = values.host;
const port = numberOption(values, 'port', 0, 65535);
const reconnectSeconds = numberOption(values, 'reconnect-seconds', 0, 3600);
const warmUpRooms = numberOption(values, 'warm-up-rooms', 0, 200);
const redisUrl = values.redis ?? null;

const node = await startMatchServer({ host, port, redisUrl, reconnectSeconds, warmUpRooms });
if (node.warmUp.rooms > 0) {
  console.log(`warmed up with ${node.warmUp.played} of ${node.warmUp.rooms} matches in ${(node.warmUp.ms / 1000).toFixed(1)} s`);
}
console.log(`listening on ${host}:${node.port}`);
const stop = async () => { await node.stop(); process.exit(0); };
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
