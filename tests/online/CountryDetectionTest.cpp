// The player's country as the game decides it at start-up: guessed from the system language
// while none is stored, and replaced by the country the geocoding service finds for the device's
// position. The service is a local fixture server started by the test (plain http, allowed only
// through the tests' override); what the game keeps is read from the profile store on disk.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "online/GetCountryPlayer.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "support/GameHarness.hpp"
#include "support/LocaleScope.hpp"

namespace dashra {
namespace {

// A geocoding service on a loopback port answering every query with one body.
class GeocodingFixture {
 public:
  GeocodingFixture() {
    server_.Get("/maps/api/geocode/xml",
                [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(mutex_);
                  targets_.push_back(request.target);
                  response.set_content(body_, "application/xml");
                });
    // Bound and listening here: a query made before the thread accepts it waits in the backlog.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~GeocodingFixture() {
    server_.stop();
    thread_.join();
  }
  void Answer(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
  }
  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string body_;
  std::vector<std::string> targets_;
};

std::string StoredCountry(GameHarness& game) {
  auto store = SqlitePreferencesStore::Open(game.folder.Path() + "/data/dashra/player/prefs.sqlite");
  return store ? store->GetString("CodeCountry").value_or("<missing>") : "<no store>";
}

std::string Component(const std::string& shortName, const std::string& type) {
  return "<address_component><long_name>" + shortName + " long</long_name><short_name>" + shortName +
         "</short_name><type>" + type + "</type><type>political</type></address_component>";
}

// A reverse-geocoding answer: status, then a first result of a locality, an administrative area
// and the country, and a second result of another country.
std::string Answer(const std::string& status, const std::string& country = "DE") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse><status>" + status +
         "</status><result>" + "<type>street_address</type><formatted_address>Somewhere</formatted_address>" +
         Component("Mitte", "locality") + Component("BE", "administrative_area_level_1") +
         Component(country, "country") + "</result><result>" + Component("AT", "country") +
         "</result></GeocodeResponse>";
}

class CountryDetectionTest : public ::testing::Test {
 protected:
  // Starts the game once with location off (the language guess stores the first code), then
  // again with location at this position.
  void StartTwice(const std::string& secondAddress, float latitude, float longitude, bool plainHttp = true) {
    game_.Launch();
    game_.Seconds(0.5);
    firstCode_ = StoredCountry(game_);
    game_.Quit();
    game_.options.settings = {"browserCommand=true",
                              "locationEnabled=true",
                              "locationLatitude=" + std::to_string(latitude),
                              "locationLongitude=" + std::to_string(longitude),
                              "geocodingUrl=" + secondAddress,
                              std::string("geocodingPlainHttpForTests=") + (plainHttp ? "true" : "false")};
    game_.Launch();
  }
  // Waits for the query, then for its answer to be taken: in real time, as the answer comes over
  // a socket however fast the game's frames run.
  void WaitForQuery() {
    ASSERT_TRUE(game_.RunUntil([this] { return !service_.Targets().empty(); }, 5)) << "no query";
    auto* country = Scene::Current()->Root().GetComponentInChildren<GetCountryPlayer>();
    ASSERT_NE(country, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (country->asking && std::chrono::steady_clock::now() < deadline) {
      game_.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(country->asking) << "the answer was never taken";
  }

  testing::LocaleScope french_{"fr_FR.UTF-8"};
  GeocodingFixture service_;
  GameHarness game_;
  std::string firstCode_;
};

TEST_F(CountryDetectionTest, AnEnglishSystemWithoutLocationStoresUS) {
  testing::LocaleScope english("en_US.UTF-8");
  game_.Launch();
  game_.Seconds(1);
  EXPECT_EQ(StoredCountry(game_), "US");
  EXPECT_TRUE(service_.Targets().empty());
}

TEST_F(CountryDetectionTest, TheCountryOfTheFirstResultReplacesTheStoredCode) {
  service_.Answer(Answer("OK"));
  StartTwice(service_.Address(), 52.52f, 13.405f);
  EXPECT_EQ(firstCode_, "FR") << "the language guess";
  WaitForQuery();
  EXPECT_EQ(service_.Targets(),
            std::vector<std::string>{"/maps/api/geocode/xml?latlng=52.52,13.405&sensor=true"});
  EXPECT_EQ(StoredCountry(game_), "DE") << "the country component's short name, not the locality's";
}

TEST_F(CountryDetectionTest, SouthAndWestAreSentWithAMinus) {
  service_.Answer(Answer("OK", "CL"));
  StartTwice(service_.Address(), -33.4489f, -70.6693f);
  WaitForQuery();
  EXPECT_EQ(service_.Targets(),
            std::vector<std::string>{"/maps/api/geocode/xml?latlng=-33.4489,-70.6693&sensor=true"});
  EXPECT_EQ(StoredCountry(game_), "CL");
}

// Answers the game does not take: the stored code stays as it was.
TEST_F(CountryDetectionTest, AnAnswerNotTakenChangesNothing) {
  std::string oversized = Answer("OK");
  oversized.insert(oversized.find("<result>"),
                   "<!--" + std::string(GetCountryPlayer::maxAnswerBytes, 'x') + "-->");
  const std::pair<const char*, std::string> answers[] = {
      {"status other than OK, with results", Answer("ZERO_RESULTS")},
      {"malformed XML", Answer("OK").substr(0, 200)},
      {"no country component", "<GeocodeResponse><status>OK</status><result>" +
                                   Component("Mitte", "locality") + "</result></GeocodeResponse>"},
      {"larger than the cap", oversized},
  };
  for (const auto& [what, body] : answers) {
    SCOPED_TRACE(what);
    GameHarness game;
    service_.Answer(body);
    const size_t queriesBefore = service_.Targets().size();
    game.Launch();
    EXPECT_EQ(StoredCountry(game), "FR");
    game.Quit();
    game.options.settings = {"browserCommand=true",
                             "locationEnabled=true",
                             "locationLatitude=48.85",
                             "locationLongitude=2.35",
                             "geocodingUrl=" + service_.Address(),
                             "geocodingPlainHttpForTests=true"};
    game.Launch();
    ASSERT_TRUE(game.RunUntil([&] { return service_.Targets().size() > queriesBefore; }, 5)) << "no query";
    game.Seconds(1);
    EXPECT_EQ(StoredCountry(game), "FR");
  }
}

// Without the tests' override the service is asked over https only: a plain-http address sends
// nothing and the code stays.
TEST_F(CountryDetectionTest, APlainHttpAddressIsNotAsked) {
  service_.Answer(Answer("OK"));
  StartTwice(service_.Address(), 52.52f, 13.405f, false);
  game_.Seconds(3);
  EXPECT_TRUE(service_.Targets().empty());
  EXPECT_EQ(StoredCountry(game_), "FR");
}

TEST(CountryDetectionNumbersTest, NumbersAreWrittenInTheShortestFormOfAtMostSevenDigits) {
  const std::pair<float, const char*> cases[] = {
      {52.52f, "52.52"},         {-33.4489f, "-33.4489"}, {0.0f, "0"}, {180.0f, "180"}, {-0.5f, "-0.5"},
      {12.3456789f, "12.34568"}, {1.0f / 3, "0.3333333"},
  };
  for (auto [value, text] : cases) EXPECT_EQ(GetCountryPlayer::NumberText(value), text) << value;
}

TEST(CountryDetectionNumbersTest, OnlyHttpsAddressesAreAskedUnlessTheTestsOverrideIsOn) {
  struct Case {
    const char* address;
    bool plainHttpForTests, asked;
  };
  const Case cases[] = {
      {"https://maps.googleapis.com", false, true}, {"HTTPS://example.org/", false, true},
      {"http://127.0.0.1:8787", false, false},      {"http://127.0.0.1:8787", true, true},
      {"ftp://example.org", true, false},           {"file:///etc/passwd", true, false},
      {"maps.googleapis.com", true, false},         {"", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetCountryPlayer::AllowedAddress(c.address, c.plainHttpForTests), c.asked)
        << c.address << (c.plainHttpForTests ? " (override on)" : "");
}

}  // namespace
}  // namespace dashra
