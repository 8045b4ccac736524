// What a match room, a join and a relayed message may contain. Everything from a client passes
// through here before the room acts on it; anything else is dropped.

export const GAME_TYPES = {
  multideathmatch: 2,
  multibestthree: 2,
  multibestfive: 2,
  multirankedbuyin: 2,
  battleroyale: 20,
};
export const MATCH_TYPES = ['casual', 'ranked'];

// The pools of the game's bracket table: ranked levels 1-4 .. 20 and levels 21-40 (which play in
// their own pools 71-83), then casual.
const POOL_RANGES = [[2, 25], [26, 70], [71, 83]];
export function isPlayerGroup(value) {
  return Number.isInteger(value) && POOL_RANGES.some(([low, high]) => value >= low && value <= high);
}

// Peer commands a member may relay, with who may send each. "owner" commands start the match and
// its turns; "guest" ones answer the owner.
export const PEER_COMMANDS = {
  'qdw.playerready': 'any',
  'qdw.playeraccepted': 'guest',
  'qdw.engameleave': 'any',
  startgame: 'owner',
  startturn: 'owner',
  readyforturn: 'guest',
  updatescore: 'any',
  sendevent: 'any',
  // The first version of the game's match module still speaks these two.
  gamecomplete: 'any',
  leavegame: 'any',
};
export const BOARD_EVENTS = ['asteroid', 'meteors', 'anomaly', 'blackhole'];

export const MAX_PAYLOAD_BYTES = 2048;
export const MAX_CHAT_BYTES = 3072;
export const MAX_USER_NAME = 25;
export const MAX_LEVEL = 40;
export const MAX_RATING = 100000;

const USER_NAME = /^[\x20-\x7e]{1,25}$/;
const BADGE = /^assets\/badges\/[a-z0-9_]{1,40}\.png$/;
// A card name is drawn on the opponent's screen: no control or format characters (bidirectional
// overrides and isolates among them) but the two joiners that emoji and some scripts need, no
// private-use, surrogate or unassigned code points (whose look no device can know), at most as
// many letters (each with its marks) as a profile name holds and at most 160 bytes. The game holds
// a profile's name to the same rule as it is typed and as it goes on the card (the cases of
// test/card_names.json are both sides' own).
const CARD_NAME_CHARACTERS = /^(?:[\u200c\u200d]|[^\p{Cc}\p{Cf}\p{Cs}\p{Co}\p{Cn}\u2028\u2029])+$/u;
export const MAX_CARD_NAME_LETTERS = 10;
const MAX_CARD_NAME_BYTES = 160;
const letters = new Intl.Segmenter('en', { granularity: 'grapheme' });

export function isCardName(value) {
  if (typeof value !== 'string' || value.length === 0 || Buffer.byteLength(value, 'utf8') > MAX_CARD_NAME_BYTES) return false;
  if (!CARD_NAME_CHARACTERS.test(value)) return false;
  let count = 0;
  for (const _ of letters.segment(value)) if (++count > MAX_CARD_NAME_LETTERS) return false;
  return true;
}

export function isUserName(value) {
  return typeof value === 'string' && USER_NAME.test(value);
}

function isPlainObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function byteSize(value) {
  return Buffer.byteLength(JSON.stringify(value), 'utf8');
}

// The player card a member publishes: five known keys, each checked; a badge outside the bundled
// badge pictures is refused, so no peer can point another device at a file of its choice.
export function validCard(card) {
  if (!isPlainObject(card)) return null;
  const { badge, name, level, eloRating, badgeSmall } = card;
  if (typeof badge !== 'string' || !BADGE.test(badge)) return null;
  if (typeof badgeSmall !== 'string' || !BADGE.test(badgeSmall)) return null;
  if (!isCardName(name)) return null;
  if (!Number.isInteger(level) || level < 1 || level > MAX_LEVEL) return null;
  if (typeof eloRating !== 'number' || !Number.isFinite(eloRating) || eloRating < 0 || eloRating > MAX_RATING) return null;
  return { badge, name, level, eloRating, badgeSmall };
}

// The options of a join or create: the pool, the game and match type and the card. Missing or
// wrong options are refused, so a join can never match a room by an absent filter.
export function validJoinOptions(options) {
  if (!isPlainObject(options)) return null;
  const { playerGroup, gameType, matchType, userName } = options;
  if (!isPlayerGroup(playerGroup)) return null;
  if (!(gameType in GAME_TYPES) || !MATCH_TYPES.includes(matchType)) return null;
  if (!isUserName(userName)) return null;
  const card = validCard(options.card);
  if (!card) return null;
  return { playerGroup, gameType, matchType, userName, card, privateGame: options.privateGame === true };
}

// A peer command: {command, body?, seed?, events?}, with nothing else and nothing large. The sender
// is never part of it: the room adds the sender from the connection.
export function validPeerPayload(payload) {
  if (!isPlainObject(payload)) return null;
  const { command } = payload;
  if (typeof command !== 'string' || !(command in PEER_COMMANDS)) return null;
  if (byteSize(payload) > MAX_PAYLOAD_BYTES) return null;
  const clean = { command };
  if ('body' in payload) {
    const body = payload.body;
    if (!(isPlainObject(body) || typeof body === 'string')) return null;
    if (command === 'sendevent' && !BOARD_EVENTS.includes(body)) return null;
    if (command === 'updatescore' && isPlainObject(body)) {
      if (!['string', 'number'].includes(typeof body.score)) return null;
      clean.body = { score: body.score };
    } else {
      clean.body = body;
    }
  }
  if (command === 'startgame') {
    // The first version of the match module starts without a seed.
    if ('seed' in payload) {
      if (typeof payload.seed !== 'number' || !Number.isFinite(payload.seed)) return null;
      clean.seed = payload.seed;
    }
    if ('events' in payload) {
      if (!isPlainObject(payload.events)) return null;
      clean.events = payload.events;
    }
  }
  return clean;
}

// Room chat: one text (the game sends its turn record as JSON text), bounded in size.
export function validChat(message) {
  if (!isPlainObject(message) || typeof message.text !== 'string') return null;
  if (Buffer.byteLength(message.text, 'utf8') > MAX_CHAT_BYTES) return null;
  return message.text;
}

// Who may send a command, given whether the sender owns the room.
export function maySend(command, isOwner) {
  const who = PEER_COMMANDS[command];
  return who === 'any' || (who === 'owner' && isOwner) || (who === 'guest' && !isOwner);
}
