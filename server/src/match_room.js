// One match room: two players (twenty in Battle Royale) of one pool. The room relays peer commands
// and chat to every member, tagged with the sender taken from the connection, and answers the
// members' questions about the room. Only the owner (the creator) may start the match and its
// turns, reopen the room or delete it.
import { ClientState, CloseCode, Room, ServerError, ErrorCode } from '@colyseus/core';
import { GAME_TYPES, maySend, validChat, validJoinOptions, validPeerPayload } from './rules.js';
import { tokenKey } from './code_tries.js';
import { peerAddress } from './http_guard.js';
import { dropCode, issueCode, normaliseCode } from './invite_codes.js';
import { MessageAllowance } from './message_allowance.js';

export const OPEN_PUBLIC = 1;
export const OPEN_PRIVATE = 3;
export const CLOSED = 0;

const PATCH_MS = 250;

// The kinds of public room that carry an invite code too.
function offersCode({ gameType, matchType }) {
  return matchType === 'casual' && (gameType === 'multideathmatch' || gameType === 'multibestthree');
}

export class MatchRoom extends Room {
  // Set by the server before the room is defined.
  static identity = null;
  static codeTries = null;
  static reconnectSeconds = 20;

  static onAuth(token, options, context) {
    return MatchRoom.admit(MatchRoom.identity, token, options, context);
  }

  // Runs before a seat is given: the token must be the one the identity issued for that player
  // name, and the options must be complete and well formed. The seat keeps the address it was asked
  // from and its token's key, against which a code tried at the join counts.
  static async admit(identity, token, options, context) {
    const clean = validJoinOptions(options);
    if (!clean) throw new ServerError(ErrorCode.APPLICATION_ERROR, 'bad join options');
    const userId = await identity.verify(token, clean.userName);
    if (!userId) throw new ServerError(ErrorCode.AUTH_FAILED, 'not signed in');
    return { userId, card: clean.card, address: peerAddress(context?.headers), tokenKey: tokenKey(token) };
  }

  async onCreate(options) {
    const clean = validJoinOptions(options);
    if (!clean) throw new ServerError(ErrorCode.APPLICATION_ERROR, 'bad room options');
    this.maxClients = GAME_TYPES[clean.gameType];
    // The rooms keep no state to patch; the interval only moves the room's clock, and at the
    // default 20 a second it cost every room a timer call each 50 ms.
    this.patchRate = PATCH_MS;
    this.autoDispose = true;
    this.ownerId = clean.userName;
    this.properties = {
      playerGroup: clean.playerGroup,
      open: clean.privateGame ? OPEN_PRIVATE : OPEN_PUBLIC,
      gameType: clean.gameType,
      matchType: clean.matchType,
    };
    this.members = new Map();  // player name -> card, in joining order
    this.inviteCode = null;
    if (clean.privateGame) await this.setPrivate(true);
    // A friend may join a private room, and a public casual single game or best of three, by its code.
    if (clean.privateGame || offersCode(clean)) this.inviteCode = await issueCode(this.presence, this.roomId);
    await this.publishMetadata();

    this.onJoinedMessage('peer', (client, message) => this.relayPeer(client, message));
    this.onJoinedMessage('chat', (client, message) => this.relayChat(client, message));
    // Answers wait for a property change under way, so a member that changed them reads them back.
    this.settled = Promise.resolve();
    this.onJoinedMessage('info', async (client) => {
      await this.settled;
      client.send('room', this.information());
    });
    this.onJoinedMessage('props', (client, message) => {
      this.settled = this.settled.then(() => this.changeProperties(client, message));
    });
    this.onJoinedMessage('delete', (client) => this.deleteByOwner(client));
    this.onMessage('*', () => {});  // unknown message types are dropped
  }

  // Every frame a connection sends is counted against its allowance. A connection past it is
  // dropped with the error close code (which its game reports as a lost connection), the way the
  // core drops one over its own per-second count: its frames are no longer read, it leaves, then it
  // is closed.
  _onMessage(client, buffer) {
    client.allowance ??= new MessageAllowance();
    if (client.allowance.take()) return super._onMessage(client, buffer);
    if (client.flooded) return undefined;
    client.flooded = true;
    const socket = client.ref;
    socket.removeAllListeners('message');
    socket.removeListener('close', socket.onleave);
    return this._onLeave(client, CloseCode.WITH_ERROR).then(() => {
      if (client.ref === socket) client.leave(CloseCode.WITH_ERROR);
    });
  }

  // A handler for messages of members that have completed the join hand-shake; anything a
  // connection sends before that is dropped unread.
  onJoinedMessage(type, handler) {
    this.onMessage(type, (client, message) => {
      if (client.state === ClientState.JOINED) return handler(client, message);
    });
  }

  async onJoin(client, options) {
    const { userId, card } = client.auth;
    if (options.gameType !== this.properties.gameType || options.matchType !== this.properties.matchType) {
      throw new ServerError(ErrorCode.APPLICATION_ERROR, 'another kind of match');
    }
    // A private room takes its creator and then only players who know its code.
    if (this.properties.open === OPEN_PRIVATE && userId !== this.ownerId) await this.checkCode(client, options);
    // Checked and taken with nothing awaited between, so one player is seated once.
    if (this.members.has(userId)) throw new ServerError(ErrorCode.APPLICATION_ERROR, 'already in the room');
    this.members.set(userId, card);
    this.constructor.identity.markOnline(userId);
    this.broadcast('joined', { userId }, { except: client });
    return this.publishMetadata();
  }

  // A code tried at the join counts as a lookup of it does: a wrong one is counted, and past the
  // allowance every try is refused alike, the right code too, so the answer never tells which was
  // right.
  async checkCode(client, options) {
    const { address, tokenKey: key } = client.auth;
    const tries = this.constructor.codeTries;
    if (normaliseCode(options.inviteCode) !== this.inviteCode) {
      const within = !tries || await tries.take(address, key);
      throw new ServerError(ErrorCode.AUTH_FAILED, within ? 'invite code needed' : 'too many code tries');
    }
    if (tries && !(await tries.within(address, key))) {
      throw new ServerError(ErrorCode.AUTH_FAILED, 'too many code tries');
    }
  }

  // A connection the server closed for an error (too many messages, an unreadable frame) is not
  // held open for a reconnection: its player is gone at once.
  async onDrop(client, code) {
    if (code === CloseCode.WITH_ERROR) {
      this.memberGone(client);
      return;
    }
    try {
      await this.allowReconnection(client, MatchRoom.reconnectSeconds);
    } catch {
      this.memberGone(client);
    }
  }

  onLeave(client) {
    this.memberGone(client);
  }

  async onDispose() {
    await dropCode(this.presence, this.inviteCode);
  }

  memberGone(client) {
    const userId = client.auth?.userId;
    if (!userId || !this.members.delete(userId)) return;
    this.broadcast('left', { userId });
    this.publishMetadata();
  }

  isOwner(client) {
    return client.auth.userId === this.ownerId;
  }

  relayPeer(client, message) {
    const payload = validPeerPayload(message?.payload);
    if (!payload || !maySend(payload.command, this.isOwner(client))) return;
    const sender = client.auth.userId;
    if (payload.command === 'updatescore' && typeof payload.body === 'object') payload.body.userId = sender;
    this.broadcast('peer', { sender, payload });
  }

  relayChat(client, message) {
    const text = validChat(message);
    if (text === null) return;
    this.broadcast('chat', { sender: client.auth.userId, text });
  }

  // Any member may close the room (the joiner closes it once it knows its opponent); only the owner
  // may open it again, publicly or privately.
  async changeProperties(client, message) {
    const open = message?.open;
    if (![CLOSED, OPEN_PUBLIC, OPEN_PRIVATE].includes(open)) return;
    if (open !== CLOSED && !this.isOwner(client)) return;
    if (open === this.properties.open) return;
    this.properties = { ...this.properties, open };
    if (open === CLOSED) {
      await this.lock();
    } else {
      await this.setPrivate(open === OPEN_PRIVATE);
      if (open === OPEN_PRIVATE && !this.inviteCode) this.inviteCode = await issueCode(this.presence, this.roomId);
      await this.unlock();
    }
    await this.publishMetadata();
  }

  deleteByOwner(client) {
    if (!this.isOwner(client)) return;
    this.broadcast('deleted', { roomId: this.roomId });
    this.lock();
    this.disconnect();
  }

  information() {
    return {
      roomId: this.roomId,
      ownerId: this.ownerId,
      inviteCode: this.inviteCode,
      maxClients: this.maxClients,
      properties: this.properties,
      members: [...this.members].map(([userId, card]) => ({ userId, card })),
    };
  }

  // The whole record each time: the listing's metadata is replaced, never merged.
  publishMetadata() {
    return this.setMetadata({
      ...this.properties,
      ownerId: this.ownerId,
      inviteCode: this.inviteCode,
      members: [...this.members.keys()],
    });
  }
}
