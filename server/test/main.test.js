import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { post, startNode } from './support.js';

const serverDir = path.dirname(path.dirname(fileURLToPath(import.meta.url)));

test('asked for port 0, a node prints the port the system gave it and answers there', async () => {
  const node = await startNode();
  try {
    assert.ok(node.port > 0);
    assert.equal((await post(node.url, '/lintrel/login', { userName: 'port-1' })).status, 200);
  } finally {
    await node.stop();
  }
});

test('wrong arguments stop the server with a message before it binds anything', () => {
  const cases = [
    [['--port', 'http'], /--port takes a whole number/],
    [['--port', '65536'], /--port takes a whole number/],
    [['--port', '-1'], /--port|argument/],
    [['--reconnect-seconds', '1.5'], /--reconnect-seconds takes a whole number/],
    [['--warm-up-rooms', 'many'], /--warm-up-rooms takes a whole number/],
    [['--warm-up-rooms', '201'], /--warm-up-rooms takes a whole number/],
    [['--colour', 'red'], /Unknown option/],
    [['stray'], /positional/],
  ];
  for (const [args, message] of cases) {
    const run = spawnSync(process.execPath, ['src/main.js', '--host', '127.0.0.1', ...args], { cwd: serverDir, encoding: 'utf8', timeout: 10000 });
    assert.equal(run.status, 2, `${args.join(' ')}: ${run.stderr}`);
    assert.match(run.stderr, message, args.join(' '));
    assert.doesNotMatch(run.stdout, /listening/);
  }
});
