// A board row's picture: downloaded, cut to its lower-left corner, kept in the board's picture
// list; the default picture stays when there is none to show or the row is gone.

#include "LocalAnswerServer.hpp"
#include "ScoreClientFixture.hpp"
#include "online/PictureDownload.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/RawImage.hpp"
#include "support/CaseName.hpp"
#include "support/TestPictures.hpp"

namespace dashra::testing {
namespace {

constexpr std::uint8_t blue[4] = {0, 0, 255, 255};

// A PNG whose lower-left quarter is blue and the rest red.
std::string QuarteredPng(int width, int height) {
  return PngOf(width, height, [width, height](int x, int y) {
    const bool lowerLeft = x < width / 2 && y >= height / 2;  // rows from the top
    return lowerLeft ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255};
  });
}

enum class Shown { defaultPicture, lowerLeftQuarter, wholePicture };

struct PictureCase {
  std::string name;
  std::string path;  // served at the address; "Null": the row has no picture
  LocalAnswerServer::Answer answer;
  bool rowDestroyed = false;  // the board was rebuilt before the picture arrived
  Shown shown = Shown::defaultPicture;
};
void PrintTo(const PictureCase& c, std::ostream* out) {
  *out << c.name;
}

class RowPictures : public ScoreClientFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(RowPictures, ShowTheLowerLeftCornerOfTheirPictureOrKeepTheDefault) {
  const PictureCase& c = GetParam();
  LocalAnswerServer local;
  local.Set(c.path, c.answer);
  const std::string address = c.path == "Null" ? "Null" : local.BaseUrl() + c.path;

  // A row of a board that had a blank line before it: its picture slot is 2.
  Node* avatar = scene.CreateNode("Avatar");
  avatar->AddComponent<Image>()->sprite = "AvatarNull";
  auto* raw = avatar->AddComponent<RawImage>();
  raw->color = Color::Clear();
  auto pictures = std::make_shared<PictureList>(2);
  DownloadPicture(*screen, avatar, address, pictures, 2);
  if (c.rowDestroyed) scene.DestroyImmediate(avatar);
  ASSERT_TRUE(RunUntilDone(screen));

  if (c.path == "Null") {
    EXPECT_TRUE(local.Requests().empty());
  }
  if (c.shown == Shown::defaultPicture) {
    EXPECT_EQ(pictures->size(), 2u);
    if (!c.rowDestroyed) {
      EXPECT_EQ(raw->texture, nullptr);
      EXPECT_EQ(avatar->GetComponent<Image>()->sprite, "AvatarNull");
    }
    return;
  }
  // The whole picture is kept in its slot; the row shows at most 128 x 128 of it.
  ASSERT_EQ(pictures->size(), 3u);
  std::shared_ptr<const Texture> kept = (*pictures)[2];
  ASSERT_TRUE(kept && raw->texture);
  EXPECT_EQ(raw->color.a, 1.0f);
  if (c.shown == Shown::wholePicture) {
    EXPECT_EQ(raw->texture->width, kept->width);
    EXPECT_EQ(raw->texture->height, kept->height);
    EXPECT_EQ(raw->texture->rgba, kept->rgba);
    return;
  }
  EXPECT_EQ(kept->width, 2 * pictureMaxSize);
  EXPECT_EQ(raw->texture->width, pictureMaxSize);
  EXPECT_EQ(raw->texture->height, pictureMaxSize);
  for (size_t i = 0; i < raw->texture->rgba.size(); i += 4)
    ASSERT_TRUE(std::equal(blue, blue + 4, &raw->texture->rgba[i])) << "pixel " << i / 4;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RowPictures,
    ::testing::Values(
        PictureCase{"large picture",
                    "/ann.png",
                    {200, QuarteredPng(256, 256), "image/png"},
                    false,
                    Shown::lowerLeftQuarter},
        PictureCase{"small picture",
                    "/small.png",
                    {200, QuarteredPng(64, 32), "image/png"},
                    false,
                    Shown::wholePicture},
        PictureCase{"no picture", "Null", {}}, PictureCase{"missing picture", "/gone.png", {404, ""}},
        PictureCase{"not a picture", "/text.png", {200, "no picture here"}},
        PictureCase{"row destroyed meanwhile", "/ann.png", {200, QuarteredPng(256, 256), "image/png"}, true}),
    ByCaseName{});

}  // namespace
}  // namespace dashra::testing
