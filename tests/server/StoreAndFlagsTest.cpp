// The store redirect and the country flags the world board points at.

#include "GameClient.hpp"
#include "ScoreServerFixture.hpp"

namespace dashra::testing {
namespace {

class StoreAndFlagsTest : public ScoreServerFixture {
 protected:
  // A flag as the game gets it: downloaded and decoded into a picture.
  std::shared_ptr<const Texture> Flag(const std::string& url) {
    auto request = Await(client_.Get(url));
    EXPECT_TRUE(request->IsDone()) << url;
    EXPECT_EQ(request->Error(), "") << url;
    return request->IsDone() ? request->Image() : nullptr;
  }
  CurlHttpClient client_;
};

TEST_P(StoreAndFlagsTest, TheStoreAddressRedirectsToTheStorePage) {
  const std::string link(P::pathChangeLink);
  Reply store = Get(link + "?index=0");
  EXPECT_EQ(store.status, 302);
  EXPECT_EQ(store.location, storeUrl);
  for (const std::string& other : {link + "?index=1", link, link + "?index=0&x=1"}) {
    Reply reply = Get(other);
    EXPECT_EQ(reply.status, 404) << other;
    EXPECT_EQ(reply.body, "null") << other;
    EXPECT_EQ(reply.location, "") << other;
  }
  EXPECT_EQ(PostRaw(P::pathChangeLink, "index=0").status, 405);
}

TEST_P(StoreAndFlagsTest, EveryCountryTheGameCanSendHasAFlagPicture) {
  // The guesses from every system language the game knows, countries a location gives, and the
  // neutral flag.
  for (const char* code :
       {"ZA", "SA", "US", "BY", "BJ", "ES", "CN", "HK", "DK", "BE", "EE", "FU", "FI", "FR",  "DE",
        "JR", "IL", "HU", "IS", "ID", "IT", "JP", "KR", "LV", "LT", "NO", "PL", "PT", "RO",  "RU",
        "SP", "SK", "SI", "SE", "TH", "TR", "UA", "VN", "GB", "BR", "NZ", "ZW", "XK", "Null"}) {
    auto picture = Flag(FlagUrl(code));
    ASSERT_TRUE(picture && picture->Valid()) << code;
    EXPECT_EQ(picture->width, 96) << code;
    EXPECT_EQ(picture->height, 64) << code;
  }
  for (const char* missing : {"ZZ.png", "FR.jpg", "fr.png", "FR", "../FR.png"}) {
    Reply reply = Get(std::string("/VelmorDashra/Velmor/Flags/") + missing);
    EXPECT_EQ(reply.status, 404) << missing;
  }
}

TEST_P(StoreAndFlagsTest, FlagsShowTheirCountrysColours) {
  struct Pixel {
    const char* code;
    double u, v;  // where, as fractions of the width and the height
    std::uint8_t r, g, b;
  };
  const Pixel pixels[] = {
      {"FR", 0.15, 0.5, 0x00, 0x38, 0xA8},  {"FR", 0.5, 0.5, 0xFF, 0xFF, 0xFF},
      {"FR", 0.85, 0.5, 0xD2, 0x10, 0x34},  {"JP", 0.5, 0.5, 0xD2, 0x10, 0x34},
      {"JP", 0.05, 0.05, 0xFF, 0xFF, 0xFF}, {"DE", 0.5, 0.1, 0x00, 0x00, 0x00},
      {"DE", 0.5, 0.9, 0xF7, 0xB7, 0x18},   {"UA", 0.5, 0.2, 0x00, 0x38, 0xA8},
      {"UA", 0.5, 0.8, 0xFC, 0xD1, 0x16},   {"Null", 0.01, 0.01, 0xC8, 0xC8, 0xC8},
      {"Null", 0.5, 0.5, 0xFF, 0xFF, 0xFF},
  };
  for (const Pixel& pixel : pixels) {
    auto picture = Flag(FlagUrl(pixel.code));
    ASSERT_TRUE(picture && picture->Valid()) << pixel.code;
    auto x = static_cast<int>(pixel.u * picture->width);
    auto y = static_cast<int>(pixel.v * picture->height);
    const std::uint8_t* rgba = &picture->rgba[static_cast<std::size_t>((y * picture->width + x) * 4)];
    EXPECT_EQ((std::array<int, 3>{rgba[0], rgba[1], rgba[2]}),
              (std::array<int, 3>{pixel.r, pixel.g, pixel.b}))
        << pixel.code << " at " << pixel.u << ", " << pixel.v;
  }
  // The game's code for Greek speakers shows the flag of Greece.
  EXPECT_EQ(Flag(FlagUrl("JR"))->rgba, Flag(FlagUrl("GR"))->rgba);
}

TEST_P(StoreAndFlagsTest, EveryWorldBoardLineNamesAFlagThatIsServed) {
  Player player;
  for (const char* country : {"US", "JR", "ZZ", "Null"}) {
    player.idUser = std::string("device-") + country;
    player.name = country;
    player.country = country;
    ASSERT_EQ(PostScore(player).body, "Done");
  }
  // A code without a flag of its own shows the neutral one.
  const std::vector<std::string> flags = {FlagUrl("US"), FlagUrl("JR"), FlagUrl("Null"), FlagUrl("Null")};
  EXPECT_EQ(World().body, "US;Null;100;" + flags[0] + "\nJR;Null;100;" + flags[1] + "\nZZ;Null;100;" +
                              flags[2] + "\nNull;Null;100;" + flags[3]);
  for (const std::string& flag : flags) {
    auto picture = Flag(flag);
    EXPECT_TRUE(picture && picture->Valid()) << flag;
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreAndFlagsTest, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace dashra::testing
