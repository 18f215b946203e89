#pragma once
// The wire form of the race relay, shared by dashra-relay and the game's realtime client (see
// server/relay/PROTOCOL.md): message kinds, limits, the typed argument values, and a writer and a
// bounds-checked reader of packets. Every packet starts with the protocol version byte and the
// message kind; integers are little-endian; a text is a 16-bit length and its bytes. Nothing here
// includes the game, so that the relay can include it alone.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dashra::relay {

constexpr std::uint8_t protocolVersion = 1;
// The game version the relay admits unless told otherwise.
constexpr std::string_view defaultGameVersion = "v1.0";

// ENet channels: everything but the view stream goes reliable and in order on the control
// channel; view frames go unreliable and sequenced (a late frame is dropped, not delivered after a
// newer one) on the stream channel.
constexpr std::uint8_t controlChannel = 0;
constexpr std::uint8_t streamChannel = 1;
constexpr std::size_t channelCount = 2;

// Limits, in bytes of a whole packet unless said otherwise.
constexpr std::size_t maxRpcBytes = 64 * 1024;   // any control-channel packet
constexpr std::size_t maxFrameBytes = 4 * 1024;  // a view-stream packet
constexpr std::size_t maxNameBytes = 64;         // room names, RPC method names, template names, versions
constexpr std::size_t maxReasonBytes = 256;
constexpr int maxPlayersPerRoom = 2;
constexpr std::size_t maxListedRooms = 100;  // rooms in one room list
// View identifiers of network-instantiated objects are actor * viewsPerActor + n (n from 1), so
// that two peers never hand out the same one; identifiers below viewsPerActor are the scene's.
constexpr std::uint32_t viewsPerActor = 1000;

enum class Kind : std::uint8_t {
  // client -> relay
  hello = 1,        // text gameVersion
  listRooms = 2,    // -
  createRoom = 3,   // text name (empty: the relay names it), u8 maxPlayers (1..maxPlayersPerRoom)
  joinRoom = 4,     // text name
  joinRandom = 5,   // -
  leaveRoom = 6,    // -
  setRoomOpen = 7,  // u8 open (0 or 1); master only
  rpc = 8,          // u8 target, u32 viewId, text method, values
  instantiate = 9,  // u32 viewId, text templateName
  viewFrame = 10,   // u32 viewId, payload (the rest of the packet); stream channel only
  // relay -> client
  welcome = 64,         // -
  refused = 65,         // text reason; the relay disconnects the peer after it
  roomList = 66,        // u16 count, count x (text name, u8 players, u8 maxPlayers, u8 open)
  joined = 67,          // text name, u8 created, u8 maxPlayers, u8 open, u32 ownActor,
                        // u32 masterActor, u8 count, count x u32 actor (join order)
  joinFailed = 68,      // u8 operation, text reason
  playerEntered = 69,   // u32 actor
  playerLeft = 70,      // u32 actor, u32 masterActor (the master after the leave)
  roomOpen = 71,        // u8 open
  rpcDelivered = 72,    // u32 senderActor, u8 senderIsMaster, u32 viewId, text method, values
  instantiated = 73,    // u32 actor, u32 viewId, text templateName
  frameDelivered = 74,  // u32 actor, u32 viewId, payload; stream channel
};

enum class Target : std::uint8_t { all = 0, others = 1, master = 2 };
enum class Operation : std::uint8_t { create = 1, join = 2, random = 3 };

// Sent as the data of an ENet disconnect.
enum class DisconnectCode : std::uint32_t { normal = 0, refused = 1, badPackets = 2, relayStopping = 3 };

inline const char* DisconnectText(std::uint32_t code) {
  switch (static_cast<DisconnectCode>(code)) {
    case DisconnectCode::normal:
      return "disconnected";
    case DisconnectCode::refused:
      return "refused by the relay";
    case DisconnectCode::badPackets:
      return "too many malformed packets";
    case DisconnectCode::relayStopping:
      return "the relay is stopping";
  }
  return "disconnected";
}

using Bytes = std::vector<unsigned char>;
// A typed RPC argument: text, bytes, integer or float. On the wire a type byte (1 to 4, in this
// order) and then a text, a u32 length and the bytes, an i32 or an IEEE f32.
using Value = std::variant<std::string, Bytes, std::int32_t, float>;

class Writer {
 public:
  explicit Writer(Kind kind) {
    data_.reserve(64);
    data_.push_back(protocolVersion);
    data_.push_back(static_cast<unsigned char>(kind));
  }

  Writer& U8(std::uint8_t value) {
    data_.push_back(value);
    return *this;
  }
  Writer& U16(std::uint16_t value) { return Little(value, 2); }
  Writer& U32(std::uint32_t value) { return Little(value, 4); }
  Writer& I32(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
  Writer& F32(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Little(bits, 4);
  }
  // Texts longer than a u16 length can say are cut; callers keep to the limits above.
  Writer& Text(std::string_view text) {
    std::size_t size = std::min<std::size_t>(text.size(), 0xFFFF);
    U16(static_cast<std::uint16_t>(size));
    return Raw(text.data(), size);
  }
  Writer& Raw(const void* data, std::size_t size) {
    auto* bytes = static_cast<const unsigned char*>(data);
    data_.insert(data_.end(), bytes, bytes + size);
    return *this;
  }
  Writer& Values(const std::vector<Value>& values) {
    U8(static_cast<std::uint8_t>(std::min<std::size_t>(values.size(), 0xFF)));
    for (std::size_t i = 0; i < values.size() && i < 0xFF; ++i) {
      const Value& value = values[i];
      U8(static_cast<std::uint8_t>(value.index() + 1));
      if (auto* text = std::get_if<std::string>(&value)) {
        Text(*text);
      } else if (auto* bytes = std::get_if<Bytes>(&value)) {
        U32(static_cast<std::uint32_t>(bytes->size()));
        Raw(bytes->data(), bytes->size());
      } else if (auto* integer = std::get_if<std::int32_t>(&value)) {
        I32(*integer);
      } else {
        F32(std::get<float>(value));
      }
    }
    return *this;
  }

  const Bytes& Data() const { return data_; }

 private:
  Writer& Little(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data_.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return *this;
  }

  Bytes data_;
};

// Reads one packet field by field. A read past the end, a text over its limit or a bad value marks
// the packet failed and gives zeros from then on; Finish() says whether the whole packet was read
// exactly, so callers act on a packet only after it.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {
    if (size_ < 2 || data_[0] != protocolVersion) {
      failed_ = true;
      return;
    }
    kind_ = data_[1];
    at_ = 2;
  }

  std::uint8_t KindByte() const { return kind_; }
  bool Failed() const { return failed_; }
  std::size_t Offset() const { return at_; }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
  std::uint32_t U32() { return Little(4); }
  std::int32_t I32() { return static_cast<std::int32_t>(Little(4)); }
  float F32() {
    std::uint32_t bits = Little(4);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  bool Flag() {
    std::uint8_t value = U8();
    if (value > 1) failed_ = true;
    return value == 1;
  }
  std::string Text(std::size_t maxBytes) {
    std::size_t size = U16();
    if (size > maxBytes) failed_ = true;
    if (!Has(size)) return {};
    std::string text(reinterpret_cast<const char*>(data_ + at_), size);
    at_ += size;
    return text;
  }
  // The rest of the packet.
  Bytes Rest() {
    Bytes rest(data_ + at_, data_ + size_);
    at_ = size_;
    return rest;
  }
  // Skips the rest of the packet (whose shape is the sender's business).
  void SkipRest() { at_ = size_; }
  std::vector<Value> Values() {
    std::vector<Value> values;
    ReadValues(&values);
    return values;
  }
  // Reads past the values, checking their shape as Values() does, without keeping them.
  void SkipValues() { ReadValues(nullptr); }

  // The packet was well formed and read to its last byte.
  bool Finish() const { return !failed_ && at_ == size_; }

 private:
  // A u8 count of typed values; each is added to `keep` unless it is null. A text's u16 length is
  // always within maxRpcBytes.
  void ReadValues(std::vector<Value>* keep) {
    const std::size_t count = U8();
    for (std::size_t i = 0; i < count && !failed_; ++i) {
      const std::uint8_t type = U8();
      switch (type) {
        case 1:
        case 2: {
          const bool text = type == 1;
          const std::size_t size = text ? U16() : U32();
          if (!Has(size)) break;
          const unsigned char* bytes = data_ + at_;
          at_ += size;
          if (!keep) break;
          if (text)
            keep->emplace_back(std::string(reinterpret_cast<const char*>(bytes), size));
          else
            keep->emplace_back(Bytes(bytes, bytes + size));
          break;
        }
        case 3: {
          const std::int32_t value = I32();
          if (keep && !failed_) keep->emplace_back(value);
          break;
        }
        case 4: {
          const float value = F32();
          if (keep && !failed_) keep->emplace_back(value);
          break;
        }
        default:
          failed_ = true;
      }
    }
  }
  bool Has(std::size_t count) {
    if (failed_ || size_ - at_ < count) {
      failed_ = true;
      return false;
    }
    return true;
  }
  std::uint32_t Little(int bytes) {
    if (!Has(static_cast<std::size_t>(bytes))) return 0;
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(data_[at_ + i]) << (8 * i);
    at_ += static_cast<std::size_t>(bytes);
    return value;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::uint8_t kind_ = 0;
  bool failed_ = false;
};

}  // namespace dashra::relay
