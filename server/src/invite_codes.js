// Invite codes: case-insensitive codes drawn at random for a room and kept in the presence store (so
// every node can look them up), removed when the room goes. Eight characters of an alphabet without
// the look-alikes I, L, O and U give 32^8 (about 10^12) codes: at the lookup allowance of one
// address (routes.js) finding one of a hundred open rooms by guessing takes centuries. A typed O
// counts as 0 and a typed I or L as 1, so a code read off a screen is typed right either way.
import { randomInt } from 'node:crypto';

const CODES = 'lintrel:codes';  // code -> room id
export const ALPHABET = '0123456789ABCDEFGHJKMNPQRSTVWXYZ';
export const CODE_LENGTH = 8;
const TYPED = /^[0-9A-Za-z]{1,12}$/;
const LOOK_ALIKES = { O: '0', I: '1', L: '1' };

function draw() {
  let code = '';
  for (let i = 0; i < CODE_LENGTH; i++) code += ALPHABET[randomInt(ALPHABET.length)];
  return code;
}

// The code as the room keeps it, or null when the text cannot be a code.
export function normaliseCode(text) {
  if (typeof text !== 'string' || !TYPED.test(text)) return null;
  return text.toUpperCase().replace(/[OIL]/g, (c) => LOOK_ALIKES[c]);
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
