// Starts one node: node src/main.js [--host 127.0.0.1] --port N [--redis redis://127.0.0.1:P]
// [--reconnect-seconds S]. Prints "listening HOST:PORT" once it answers.
import { startMatchServer } from './server.js';

function argument(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const host = argument('host', process.env.LINTREL_MATCH_HOST ?? '127.0.0.1');
const port = Number(argument('port', process.env.LINTREL_MATCH_PORT ?? '2567'));
const redisUrl = argument('redis', process.env.LINTREL_MATCH_REDIS ?? null);
const reconnectSeconds = Number(argument('reconnect-seconds', '20'));

const node = await startMatchServer({ host, port, redisUrl, reconnectSeconds });
console.log(`listening ${host}:${node.port}`);
const stop = async () => { await node.stop(); process.exit(0); };
process.on('SIGTERM', stop);
process.on('SIGINT', stop);
