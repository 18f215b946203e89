/*
 * Keeps four indexes over one set of rooms. byName_ owns them; bySequence_, waiting_ and roomOf_
 * hold plain pointers, so their entries have to go before the room does. Create, Join and
 * JoinRandom turn away a peer that is already in a room and otherwise end in Enter, which adds the
 * member and lets Refresh update waiting_. Leave reverses this and drops the room with its last
 * member.
 */
#include "Lobby.hpp"

#include <algorithm>

#include "platform/services/RelayProtocol.hpp"

namespace dashra::relay {

const Room::Member* Room::Find(PeerId peer) const {
  for (const Member& member : members) {
    if (member.peer == peer) return &member;
  }
  return nullptr;
}

Lobby::Outcome Lobby::Create(PeerId peer, const std::string& name, int maxPlayers) {
  if (roomOf_.contains(peer)) return {nullptr, "already in a room"};
  if (maxPlayers < 1 || maxPlayers > maxPlayersPerRoom) return {nullptr, "a room holds 1 or 2 players"};
  std::string chosen = name;
  if (chosen.empty()) {
    // Sequences only grow, so at most a few tries pass names players took themselves.
    do chosen = "Room-" + std::to_string(nextSequence_++);
    while (byName_.contains(chosen));
  } else if (byName_.contains(chosen)) {
    return {nullptr, "a room named " + chosen + " exists"};
  }
  auto room = std::make_unique<Room>();
  room->name = chosen;
  // Drawn from the same counter as the chosen name, so the two differ: the first unnamed room is
  // "Room-1" with sequence 2, and the next is "Room-3" with sequence 4.
  room->sequence = nextSequence_++;
  room->maxPlayers = maxPlayers;
  Room& created = *room;
  bySequence_[created.sequence] = &created;
  byName_[chosen] = std::move(room);
  return Enter(created, peer);
}

Lobby::Outcome Lobby::Join(PeerId peer, const std::string& name) {
  if (roomOf_.contains(peer)) return {nullptr, "already in a room"};
  auto found = byName_.find(name);
  if (found == byName_.end()) return {nullptr, "no room named " + name};
  Room& room = *found->second;
  if (!room.open) return {nullptr, "the room is closed"};
  if (!room.HasSpace()) return {nullptr, "the room is full"};
  return Enter(room, peer);
}

Lobby::Outcome Lobby::JoinRandom(PeerId peer) {
  if (roomOf_.contains(peer)) return {nullptr, "already in a room"};
  if (waiting_.empty()) return {nullptr, "no open room with space"};
  // No check of the room is needed: Refresh keeps closed and full rooms out of waiting_, and the
  // map's order puts the oldest first.
  return Enter(*waiting_.begin()->second, peer);
}

Lobby::Outcome Lobby::Enter(Room& room, PeerId peer) {
  // nextActor is not wound back when a player leaves: after actors 1 and 2, if 2 leaves, the next
  // to join is 3.
  room.members.push_back({peer, room.nextActor++});
  roomOf_[peer] = &room;
  Refresh(room);
  return {&room, ""};
}

std::optional<Lobby::Departure> Lobby::Leave(PeerId peer) {
  auto found = roomOf_.find(peer);
  if (found == roomOf_.end()) return std::nullopt;
  Room& room = *found->second;
  roomOf_.erase(found);
  Departure departure;
  departure.roomName = room.name;
  // Read before the member is erased, because the master is whoever stands first in members.
  const std::uint32_t masterBefore = room.MasterActor();
  auto member = std::find_if(room.members.begin(), room.members.end(),
                             [peer](const Room::Member& m) { return m.peer == peer; });
  departure.actor = member->actor;
  room.members.erase(member);
  // Otherwise a player joining later would be given objects whose owner has gone.
  std::erase_if(room.objects, [&](const NetworkObject& object) { return object.actor == departure.actor; });
  if (room.members.empty()) {
    waiting_.erase(room.sequence);
    bySequence_.erase(room.sequence);
    byName_.erase(room.name);  // destroys the room
    return departure;
  }
  departure.room = &room;
  departure.masterChanged = room.MasterActor() != masterBefore;
  Refresh(room);
  return departure;
}

Room* Lobby::RoomOf(PeerId peer) const {
  auto found = roomOf_.find(peer);
  return found == roomOf_.end() ? nullptr : found->second;
}

void Lobby::SetOpen(Room& room, bool open) {
  room.open = open;
  Refresh(room);
}

std::vector<const Room*> Lobby::Listed(std::size_t most) const {
  std::vector<const Room*> rooms;
  for (auto it = bySequence_.begin(); it != bySequence_.end() && rooms.size() < most; ++it) {
    rooms.push_back(it->second);
  }
  return rooms;
}

void Lobby::Refresh(Room& room) {
  if (room.open && room.HasSpace()) {
    waiting_[room.sequence] = &room;
  } else {
    waiting_.erase(room.sequence);
  }
}

}  // namespace dashra::relay
