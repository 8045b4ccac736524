// Before a node says it is ready it plays a few short matches against itself over loopback. V8 runs
// every function interpreted at first and compiles it only once it has run often: a cold node spent
// about twice the CPU per relayed message in the first second of a thousand players' matches, and
// their round trips climbed past 100 ms until the message path was compiled. The warm-up goes the
// way a game goes: a seat over HTTP, the room's socket and its join hand-shake, score updates relayed
// back and forth, a consented leave.
// Its players sign in with an identity of their own kept in memory, and its rooms are of a kind
// nobody else can be seated in (the seat needs that identity's token), made on this node and
// removed with their kind when done, so nothing of the warm-up is left in the shared store or in
// the list of players online.
import { LocalPresence, Protocol, getMessageBytes, matchMaker } from '@colyseus/core';
import { Identity } from './identity.js';
import { MatchRoom } from './match_room.js';

export const WARM_UP_ROOM = 'lintrel-warm-up';
// A room's two players trade this many round trips: each connection stays well inside its
// message allowance (a burst of 300).
const ROUND_TRIPS_PER_ROOM = 100;
// A node that cannot warm up in this time (a very busy machine) starts anyway.
const WARM_UP_LIMIT_MS = 4000;
// The rooms' sockets are closed once their players have left, within this time.
const LEAVE_LIMIT_MS = 1000;

class WarmUpRoom extends MatchRoom {
  static identity = null;

  static onAuth(token, options) {
    return MatchRoom.admit(WarmUpRoom.identity, token, options);
  }
}

const matchOptions = (userName) => ({
  userName,
  playerGroup: 24,
  gameType: 'multibestfive',
  matchType: 'casual',
  card: { badge: 'assets/badges/star_badge.png', badgeSmall: 'assets/badges/star_badge_small.png', name: 'warm-up', level: 1, eloRating: 1200 },
});

async function seat(baseUrl, roomId, player) {
  const response = await fetch(`${baseUrl}/matchmake/joinById/${roomId}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', authorization: `Bearer ${player.token}` },
    body: JSON.stringify(matchOptions(player.userName)),
  });
  const answer = await response.json();
  if (response.status !== 200) throw new Error(`warm-up seat refused: ${answer.error}`);
  return answer;
}

// The start of every relayed peer command's frame.
const PEER_HEADER = getMessageBytes.raw(Protocol.ROOM_DATA, 'peer');

// A room socket that has answered the join hand-shake; a handler given to `onPeerFrom` runs for each
// peer command the named player sent.
function openSocket(baseUrl, reservation) {
  const socket = new WebSocket(`${baseUrl.replace('http', 'ws')}/${reservation.processId}/${reservation.roomId}?sessionId=${reservation.sessionId}`);
  socket.binaryType = 'arraybuffer';
  const handlers = [];
  return new Promise((resolve, reject) => {
    socket.addEventListener('error', () => reject(new Error('warm-up socket failed')), { once: true });
    socket.addEventListener('message', (event) => {
      const frame = Buffer.from(event.data);
      if (frame[0] === Protocol.JOIN_ROOM) {
        socket.send(Uint8Array.of(Protocol.JOIN_ROOM));
        resolve({
          socket,
          onPeerFrom: (name, handler) => handlers.push([Buffer.from(name), handler]),
          closed: new Promise((done) => socket.addEventListener('close', done, { once: true })),
        });
        return;
      }
      if (!frame.subarray(0, PEER_HEADER.length).equals(PEER_HEADER)) return;
      for (const [name, handler] of handlers) if (frame.includes(name)) handler();
    });
  });
}

const scoreFrame = (score) => getMessageBytes.raw(Protocol.ROOM_DATA, 'peer', { payload: { command: 'updatescore', body: { score } } });

async function playOneRoom(baseUrl, index, opened) {
  const owner = await WarmUpRoom.identity.login(null, `warmup-o${index}`, 'warm-up');
  const guest = await WarmUpRoom.identity.login(null, `warmup-g${index}`, 'warm-up');
  const room = await matchMaker.handleCreateRoom(WARM_UP_ROOM, matchOptions(owner.userName));
  const ownerSocket = await openSocket(baseUrl, await seat(baseUrl, room.roomId, owner));
  opened.push(ownerSocket);
  const guestSocket = await openSocket(baseUrl, await seat(baseUrl, room.roomId, guest));
  opened.push(guestSocket);
  await new Promise((resolve) => {
    let score = 0;
    ownerSocket.onPeerFrom(guest.userName, () => ownerSocket.socket.send(scoreFrame(score)));
    guestSocket.onPeerFrom(owner.userName, () => {
      if (++score >= ROUND_TRIPS_PER_ROOM) return resolve();
      guestSocket.socket.send(scoreFrame(score));
    });
    guestSocket.socket.send(scoreFrame(score));
  });
  [guestSocket, ownerSocket].forEach(leave);
  await Promise.all([guestSocket.closed, ownerSocket.closed]);
}

// A consented leave: the room does not hold the seat for a reconnection.
function leave({ socket }) {
  if (socket.readyState === WebSocket.OPEN) socket.send(Uint8Array.of(Protocol.LEAVE_ROOM));
}

function within(promise, ms) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(false), ms); });
  return Promise.race([promise.then(() => true), late]).finally(() => clearTimeout(timer));
}

// Plays `rooms` matches at once against the node at baseUrl (whose match server is listening) and
// tells how many were played to the end. Failures are not fatal: the warm-up only makes the first
// matches faster.
export async function warmUp(baseUrl, rooms) {
  let played = 0;
  if (rooms <= 0) return played;
  WarmUpRoom.identity = new Identity(new LocalPresence(), undefined, { newInstallsPerMinute: 2 * rooms });
  matchMaker.defineRoomType(WARM_UP_ROOM, WarmUpRoom);
  const opened = [];
  const matches = Array.from({ length: rooms }, (_, i) => playOneRoom(baseUrl, i, opened).then(() => { played++; }));
  const allEnded = await within(Promise.allSettled(matches), WARM_UP_LIMIT_MS);
  opened.forEach(leave);
  const allLeft = await within(Promise.all(opened.map(({ closed }) => closed)), LEAVE_LIMIT_MS);
  if (allEnded && allLeft) {
    matchMaker.removeRoomType(WARM_UP_ROOM);
  } else {
    // A room still under way needs its kind until it goes; the kind now seats nobody.
    WarmUpRoom.identity = new Identity(new LocalPresence());
  }
  return played;
}
