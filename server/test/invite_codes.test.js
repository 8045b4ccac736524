import { test } from 'node:test';
import assert from 'node:assert/strict';
import { LocalPresence } from '@colyseus/core';
import { ALPHABET, CODE_LENGTH, issueCode, normaliseCode, roomOfCode } from '../src/invite_codes.js';

test('a typed code reads the same in either case and with look-alike letters', () => {
  const cases = [
    ['7K3M9QXZ', '7K3M9QXZ'],
    ['7k3m9qxz', '7K3M9QXZ'],
    ['O0IL1o', '001110'],  // O is zero; I and L are one
    ['', null],
    ['7K3M-9QXZ', null],
    [' 7K3M9QXZ', null],
    ['A'.repeat(13), null],
    [42, null],
    [null, null],
    [{ toUpperCase: () => 'X' }, null],
  ];
  for (const [typed, expected] of cases) assert.equal(normaliseCode(typed), expected, JSON.stringify(typed));
});

test('issued codes are long, drawn from the alphabet without look-alikes, and found as typed', async () => {
  assert.equal(ALPHABET.length, 32);
  assert.doesNotMatch(ALPHABET, /[ILOU]/);
  assert.ok(CODE_LENGTH >= 8, 'guessing must take years at the lookup allowance');
  const presence = new LocalPresence();
  const seen = new Set();
  for (let i = 0; i < 200; i++) {
    const code = await issueCode(presence, `room${i}`);
    assert.match(code, new RegExp(`^[${ALPHABET}]{${CODE_LENGTH}}$`));
    seen.add(code);
  }
  assert.equal(seen.size, 200);
  const [first] = seen;
  assert.equal(await roomOfCode(presence, first.toLowerCase()), 'room0');
  assert.equal(await roomOfCode(presence, first.replace(/0/g, 'O').replace(/1/g, 'l')), 'room0');
});
