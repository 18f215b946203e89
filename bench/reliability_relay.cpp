// The relay's figures under a flood of garbage from many addresses, printed as one Markdown
// section (what was done, the figures, the bar, PASS or FAIL); the exit status is 1 when the bar
// fails. Races stream on the real relay (bench/RaceLoad) alone, then beside flooders on other
// loopback addresses (all of 127/8 reaches the relay): ENet peers that say hello and then send
// garbage, coming back whenever they are cut off; sockets sending datagrams that are not ENet;
// and peers that connect and never say hello, coming back whenever they are let go.

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RaceLoad.hpp"
#include "RawPeer.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::bench {
namespace {

using relay::DisconnectCode;
using relay::Kind;
using relay::Writer;
using testing::RawPeer;
using testing::ScoreServerProcess;
using Clock = std::chrono::steady_clock;

constexpr int races = 100;
constexpr int addressesEach = 100;  // garbage peers, datagram sockets, silent peers
constexpr double frameAgeBarMs = 200;
constexpr double deliveredBar = 0.99;
constexpr auto measured = std::chrono::seconds(10);

std::string Loopback(int block, int host) {
  return "127.0." + std::to_string(block) + "." + std::to_string(host);
}

// One flooding address: its current peer, and what became of the ones before.
struct Flooder {
  std::string address;
  std::unique_ptr<RawPeer> peer;
  bool hello = false;
  Clock::time_point connectedAt;
  int connections = 0;
  int cutOff = 0;             // disconnected for its packets (code 2) after being admitted
  int refusedAtOnce = 0;      // disconnected as it connected: its address is cooling off
  int letGo = 0;              // disconnected for no hello (code 1)
  double longestSilence = 0;  // seconds from connecting to being let go
};

struct Flood {
  std::vector<Flooder> garbage, silent;
  std::uint64_t garbagePackets = 0;
  std::uint64_t datagrams = 0;
};

void Reconnect(Flooder& flooder, int port) {
  flooder.peer = std::make_unique<RawPeer>(flooder.address.c_str());
  flooder.peer->Connect(port);
  flooder.hello = false;
  flooder.connectedAt = Clock::now();
  ++flooder.connections;
}

// Pumps a flooder's peer; when it was disconnected, counts why and connects again.
void Tend(Flooder& flooder, int port, bool sendsGarbage, Flood& flood) {
  RawPeer& peer = *flooder.peer;
  peer.Pump();
  if (peer.disconnectCode) {
    const auto code = static_cast<DisconnectCode>(*peer.disconnectCode);
    if (code == DisconnectCode::badPackets) {
      // Admitted first, then cut off; or refused as it connected.
      int& count = peer.Count(Kind::welcome) > 0 ? flooder.cutOff : flooder.refusedAtOnce;
      ++count;
    }
    if (code == DisconnectCode::refused) {
      ++flooder.letGo;
      flooder.longestSilence = std::max(
          flooder.longestSilence, std::chrono::duration<double>(Clock::now() - flooder.connectedAt).count());
    }
    Reconnect(flooder, port);
    return;
  }
  if (!sendsGarbage || !peer.Connected()) return;
  if (!flooder.hello) {
    peer.Send(Writer(Kind::hello).Text("v1.0"));
    flooder.hello = true;
  }
  for (int i = 0; i < 20; ++i) {
    peer.Send(relay::Bytes{1, 200, static_cast<unsigned char>(i)});
    ++flood.garbagePackets;
  }
}

void RunFlood(int port, std::atomic<bool>& stop, Flood& flood) {
  for (int i = 1; i <= addressesEach; ++i) {
    flood.garbage.emplace_back().address = Loopback(1, i);
    flood.silent.emplace_back().address = Loopback(3, i);
  }
  for (Flooder& flooder : flood.garbage) Reconnect(flooder, port);
  for (Flooder& flooder : flood.silent) Reconnect(flooder, port);
  std::vector<int> sockets;
  for (int i = 1; i <= addressesEach; ++i) {
    int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, Loopback(2, i).c_str(), &from.sin_addr);
    bind(udp, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockets.push_back(udp);
  }
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  relay::Bytes datagram(1200);
  std::uint32_t noise = 12345;
  while (!stop) {
    for (Flooder& flooder : flood.garbage) Tend(flooder, port, true, flood);
    for (Flooder& flooder : flood.silent) Tend(flooder, port, false, flood);
    // About 20 000 datagrams a second in all.
    for (int udp : sockets) {
      for (int k = 0; k < 2; ++k) {
        for (auto& byte : datagram)
          byte = static_cast<unsigned char>((noise = noise * 1103515245 + 12345) >> 24);
        sendto(udp, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        ++flood.datagrams;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (int udp : sockets) close(udp);
}

std::string RaceRow(const char* what, const RaceFigures& f) {
  char text[300];
  std::snprintf(text, sizeof text, "| %s | %.1f %% of %.0f/s | %.2f / %.2f / %.2f ms | %.0f %% |", what,
                100 * f.DeliveredShare(), static_cast<double>(f.sent) / f.seconds, f.p50Ms, f.p99Ms,
                f.oldestMs, 100 * f.relayCpu);
  return text;
}

}  // namespace
}  // namespace dashra::bench

int main() {
  using namespace dashra::bench;
  std::printf("## Relay: a flood of garbage from many addresses\n\n");
  ScoreServerProcess relay(DASHRA_RELAY);
  std::string error;
  if (!relay.Start({"--listen", "127.0.0.1:0"}, error)) {
    std::fprintf(stderr, "relay: %s\n", error.c_str());
    return 1;
  }
  const std::string address = "127.0.0.1:" + std::to_string(relay.Port());
  const RaceFigures alone = RunRaces(address, relay.Pid(), races, std::chrono::seconds(5));

  Flood flood;
  std::atomic<bool> stop{false};
  const auto floodStart = Clock::now();
  std::thread flooder([&] { RunFlood(relay.Port(), stop, flood); });
  const RaceFigures flooded = RunRaces(address, relay.Pid(), races, measured);
  stop = true;
  flooder.join();
  const double floodSeconds = std::chrono::duration<double>(Clock::now() - floodStart).count();
  const bool stopped = relay.Stop() == 0;
  if (!alone.started || !flooded.started) {
    std::fprintf(stderr, "the races did not start; the relay's log:\n%s\n", relay.Log().c_str());
    return 1;
  }

  int garbageConnections = 0, cutOff = 0, refusedAtOnce = 0, garbageNeverCut = 0;
  for (const Flooder& f : flood.garbage) {
    garbageConnections += f.connections;
    cutOff += f.cutOff;
    refusedAtOnce += f.refusedAtOnce;
    garbageNeverCut += f.cutOff == 0 ? 1 : 0;
  }
  int silentConnections = 0, letGo = 0;
  double longestSilence = 0;
  for (const Flooder& f : flood.silent) {
    silentConnections += f.connections;
    letGo += f.letGo;
    longestSilence = std::max(longestSilence, f.longestSilence);
  }
  std::printf(
      "%d races (%d players on the game's realtime client, %zu-byte frames ten times a second each way) "
      "on one relay with its default limits, measured alone for 5 s, then for %lld s beside a flood of "
      "%.1f s from %d loopback addresses: %d ENet peers that say hello and then send garbage (%llu "
      "packets), connecting again whenever they are disconnected; %d sockets sending random 1200-byte "
      "datagrams (%llu, about %.0f a second); %d peers that connect and never say hello, connecting "
      "again whenever they are let go.\n\n",
      races, 2 * races, raceFrameBytes, static_cast<long long>(measured.count()), floodSeconds,
      3 * addressesEach, addressesEach, static_cast<unsigned long long>(flood.garbagePackets), addressesEach,
      static_cast<unsigned long long>(flood.datagrams), static_cast<double>(flood.datagrams) / floodSeconds,
      addressesEach);
  std::printf("| races | frames delivered | frame age p50 / p99 / oldest | relay CPU (one core) |\n");
  std::printf("|---|---|---|---|\n");
  std::printf("%s\n%s\n\n", RaceRow("alone", alone).c_str(), RaceRow("beside the flood", flooded).c_str());
  std::printf(
      "- garbage peers: %d connections; %d cut off for their packets (disconnect code 2), %d of the "
      "addresses never cut off; %d connections from an address cooling off refused at once\n"
      "- silent peers: %d connections, %d let go for no hello (code 1), the longest after %.1f s\n",
      garbageConnections, cutOff, garbageNeverCut, refusedAtOnce, silentConnections, letGo, longestSilence);
  const bool met = flooded.DeliveredShare() >= deliveredBar && flooded.oldestMs < frameAgeBarMs &&
                   garbageNeverCut == 0 && refusedAtOnce > 0 && letGo >= addressesEach &&
                   longestSilence < 6.5 && stopped;
  std::printf(
      "\nBar: beside the flood at least %.0f %% of the frames are delivered and none is older than %.0f ms; "
      "every garbage address is cut off and refused when it comes back; every silent peer is let go within "
      "6.5 s. **%s**\n\n",
      100 * deliveredBar, frameAgeBarMs, met ? "PASS" : "FAIL");
  return met ? 0 : 1;
}
