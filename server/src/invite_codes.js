// Invite codes: short, case-insensitive codes drawn at random for a private room and kept in the
// presence store (so every node can look them up), removed when the room goes.
import { randomInt } from 'node:crypto';

const CODES = 'lintrel:codes';  // code -> room id
const ALPHABET = '0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ';
export const CODE_LENGTH = 5;
const CODE = /^[0-9A-Za-z]{1,12}$/;

function draw() {
  let code = '';
  for (let i = 0; i < CODE_LENGTH; i++) code += ALPHABET[randomInt(ALPHABET.length)];
  return code;
}

// The code as the room keeps it, or null when the text cannot be a code.
export function normaliseCode(text) {
  return typeof text === 'string' && CODE.test(text) ? text.toUpperCase() : null;
}

export async function issueCode(presence, roomId) {
  for (let attempt = 0; attempt < 20; attempt++) {
    const code = draw();
    if (!(await presence.hget(CODES, code))) {
      await presence.hset(CODES, code, roomId);
      return code;
    }
  }
  throw new Error('no free invite code');
}

export async function roomOfCode(presence, code) {
  const clean = normaliseCode(code);
  return clean ? presence.hget(CODES, clean) : null;
}

export async function dropCode(presence, code) {
  if (code) await presence.hdel(CODES, code);
}
