/*
 * Turns the bytes of a room socket message into a Frame and builds the bytes of outgoing ones.
 * parse() moves a cursor over the input: the code byte picks which header fields are read, and
 * what follows a room message's type is copied out undecoded. A failed read marks the Reader and
 * leaves it at the end, so later fields cannot be read from the wrong place and one look at ok()
 * covers the whole header.
 */
#include "engine/net/match_wire.hpp"

#include <cstring>

namespace eng::matchwire {
namespace {

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  std::size_t offset() const { return at_; }
  bool atEnd() const { return at_ >= bytes_.size(); }

  std::uint8_t byte() {
    if (at_ >= bytes_.size()) return fail(), 0;
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint64_t little(int count) {
    std::uint64_t value = 0;
    // The lowest byte comes first: 2c 01 gives 0x2c + (0x01 << 8) = 300.
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return value;
  }
  std::string raw(std::size_t count) {
    // Compared with what is left: at_ never passes the size, so the subtraction cannot wrap,
    // however large a length the frame claims.
    if (count > bytes_.size() - at_) return fail(), std::string();
    std::string out = bytes_.substr(at_, count);
    at_ += count;
    return out;
  }
  std::string string() {
    std::uint8_t prefix = byte();
    std::size_t length = 0;
    // The low five bits are the length, 0 to 31: prefix 0xa5 announces five bytes.
    if ((prefix & 0xe0) == 0xa0) length = prefix & 0x1f;
    else if (prefix == 0xd9) length = little(1);
    else if (prefix == 0xda) length = little(2);
    else if (prefix == 0xdb) length = little(4);
    else return fail(), std::string();
    return raw(length);
  }
  double number() {
    std::uint8_t prefix = byte();
    if (prefix < 0x80) return prefix;
    // One-byte negatives: 0xff gives 255 - 256 = -1, and 0xe0 gives -32.
    if (prefix >= 0xe0) return static_cast<int>(prefix) - 0x100;
    switch (prefix) {
      case 0xcc: return static_cast<double>(little(1));
      case 0xcd: return static_cast<double>(little(2));
      case 0xce: return static_cast<double>(little(4));
      case 0xcf: return static_cast<double>(little(8));
      case 0xd0: return static_cast<std::int8_t>(little(1));
      case 0xd1: return static_cast<std::int16_t>(little(2));
      case 0xd2: return static_cast<std::int32_t>(little(4));
      case 0xd3: return static_cast<double>(static_cast<std::int64_t>(little(8)));
      case 0xca: {
        auto bits = static_cast<std::uint32_t>(little(4));
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
      case 0xcb: {
        std::uint64_t bits = little(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
      default: return fail(), 0;
    }
  }

 private:
  void fail() { ok_ = false; at_ = bytes_.size(); }
  // Held by reference, so the bytes must outlive the Reader.
  const std::string& bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

bool isStringPrefix(std::uint8_t b) { return (b & 0xe0) == 0xa0 || b == 0xd9 || b == 0xda || b == 0xdb; }

}  // namespace

Frame parse(const std::string& bytes) {
  Frame frame;
  Reader in(bytes);
  frame.code = in.byte();
  switch (frame.code) {
    case kJoinRoom: {
      // [token length][token][serializer length][serializer][state and sections, skipped]
      std::size_t tokenLength = in.byte();
      frame.reconnectionToken = in.raw(tokenLength);
      std::size_t serializerLength = in.byte();
      in.raw(serializerLength);
      break;
    }
    case kError:
      frame.errorCode = static_cast<long long>(in.number());
      if (!in.atEnd()) frame.errorMessage = in.string();
      break;
    case kRoomData: {
      if (in.atEnd()) return frame;
      // Looked at without moving on, since string() and number() each read the prefix themselves;
      // the test for the end above keeps the index in range.
      auto prefix = static_cast<std::uint8_t>(bytes[in.offset()]);
      if (isStringPrefix(prefix)) frame.type = in.string();
      else frame.type = std::to_string(static_cast<long long>(in.number()));
      if (in.ok()) frame.payload = bytes.substr(in.offset());
      break;
    }
    case kLeaveRoom:
    case kPing:
      break;
    default:
      return frame;
  }
  frame.valid = in.ok();
  return frame;
}

std::string roomData(const std::string& type, const std::string& msgpackPayload) {
  std::string out(1, static_cast<char>(kRoomData));
  std::size_t length = type.size();
  if (length < 0x20) {
    out += static_cast<char>(0xa0 | length);
  } else if (length < 0x100) {
    out += static_cast<char>(0xd9);
    out += static_cast<char>(length);
  } else {
    out += static_cast<char>(0xda);
    // Low byte first, as little() reads it: a length of 300 goes out as 2c 01.
    out += static_cast<char>(length & 0xff);
    out += static_cast<char>((length >> 8) & 0xff);
  }
  out += type;
  out += msgpackPayload;
  return out;
}

std::string single(Code code) { return std::string(1, static_cast<char>(code)); }

}  // namespace eng::matchwire
