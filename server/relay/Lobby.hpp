#pragma once
// The relay's rooms and who is in which: create, join by name, join a random open room with
// space, leave. Rooms hold at most maxPlayersPerRoom players; a room's first member is its
// master, so mastership passes to the longest-staying player when the master leaves; an empty
// room is removed. No networking here: the relay tells the peers what happened.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dashra::relay {

using PeerId = std::uint32_t;

struct NetworkObject {
  std::uint32_t actor = 0;
  std::uint32_t viewId = 0;
  std::string templateName;
};

struct Room {
  struct Member {
    PeerId peer = 0;
    std::uint32_t actor = 0;  // numbered from 1 in the order the players joined this room
  };

  std::string name;
  std::uint64_t sequence = 0;  // creation order
  bool open = true;
  int maxPlayers = 2;
  std::vector<Member> members;  // join order; never empty while the room exists
  std::uint32_t nextActor = 1;
  // Objects instantiated in the room, given to players who join later; at most maxObjects.
  std::vector<NetworkObject> objects;
  static constexpr std::size_t maxObjects = 32;

  std::uint32_t MasterActor() const { return members.empty() ? 0 : members.front().actor; }
  bool HasSpace() const { return static_cast<int>(members.size()) < maxPlayers; }
  const Member* Find(PeerId peer) const;
};

class Lobby {
 public:
  // The room entered, or why none was.
  struct Outcome {
    Room* room = nullptr;
    std::string failure;
  };
  // An empty name lets the lobby choose one.
  Outcome Create(PeerId peer, const std::string& name, int maxPlayers);
  Outcome Join(PeerId peer, const std::string& name);
  // The oldest open room with space.
  Outcome JoinRandom(PeerId peer);

  struct Departure {
    std::string roomName;
    std::uint32_t actor = 0;
    Room* room = nullptr;  // the room left, or nullptr when it was removed (it became empty)
    bool masterChanged = false;
  };
  // nullopt when the peer was in no room.
  std::optional<Departure> Leave(PeerId peer);

  Room* RoomOf(PeerId peer) const;
  void SetOpen(Room& room, bool open);
  // The rooms in creation order, at most `most`.
  std::vector<const Room*> Listed(std::size_t most) const;
  std::size_t RoomCount() const { return byName_.size(); }
  std::size_t WaitingCount() const { return waiting_.size(); }

 private:
  Outcome Enter(Room& room, PeerId peer);
  // Keeps the room's place among the waiting rooms in step with its open flag and players.
  void Refresh(Room& room);

  std::unordered_map<std::string, std::unique_ptr<Room>> byName_;
  std::map<std::uint64_t, Room*> bySequence_;
  std::map<std::uint64_t, Room*> waiting_;  // open and with space, by creation order
  std::unordered_map<PeerId, Room*> roomOf_;
  std::uint64_t nextSequence_ = 1;
};

}  // namespace dashra::relay
