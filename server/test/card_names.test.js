// The name a player card carries: the game and the server hold it to one rule. The cases are the
// game's own (its C++ tests read the same file): whatever the game keeps of a typed name, the server
// takes; whatever the game would change, the server refuses.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { isCardName } from '../src/rules.js';
import { card, options, player, startNode } from './support.js';

const { cases } = JSON.parse(readFileSync(new URL('./card_names.json', import.meta.url), 'utf8'));

describe('card names', () => {
  test('the server takes every name the game keeps and refuses every one it would change', () => {
    for (const { typed, kept, why } of cases) {
      assert.equal(isCardName(kept), true, `kept: ${why}`);
      assert.equal(isCardName(typed), typed === kept, `typed: ${why}`);
    }
  });

  test('a lone surrogate, an empty name and a name that is not a text are refused', () => {
    for (const name of ['Zo\uD800e', 'Zoe\uDC00', '', null, 7, ['Zoe']]) assert.equal(isCardName(name), false, JSON.stringify(name));
  });
});

describe('card names at the join', () => {
  let node;
  before(async () => { node = await startNode(); });
  after(async () => { await node.stop(); });

  test('a card whose name the game would have cut is refused, and what the game keeps of it joins', async () => {
    const p = await player(node.url, 'names-1');
    for (const { typed, kept, why } of cases.filter((c) => c.typed !== c.kept)) {
      await assert.rejects(p.client.joinOrCreate('match', { ...options(p), card: card(typed) }), /bad join options/, why);
      const room = await p.client.joinOrCreate('match', { ...options(p), card: card(kept) });
      await room.leave();
    }
  });
});
