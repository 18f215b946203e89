// The local social provider reads its file in the profile folder the way the game must read
// anything from outside: bounded and checked, refused whole with the reason, never crashing; and it
// answers logins, graph requests and dialogs as the real network does.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/LocalSocialService.hpp"
#include "platform/services/ServicesTestSupport.hpp"

namespace dashra {
namespace {

// A fragment without outer braces, which File completes. It must stay defined above kRefused,
// whose rows call File while they are initialised: within one source file, such objects are
// initialised in the order of their definitions.
const std::string kPlayer =
    R"("player": {"id": "1001", "firstName": "Ana", "picture": "https://example.org/ana.png",
                  "accessToken": "SECRET-TOKEN-5551"})";

// Both arguments are pasted in as raw JSON, so a case can pass a wrong type such as 3 for the
// list. Text in `more` must bring its own leading comma: "[]" with `, "admin": true` gives
// {"player": {...}, "friends": [], "admin": true}.
std::string File(const std::string& friends, const std::string& more = "") {
  return "{" + kPlayer + ", \"friends\": " + friends + more + "}";
}

// One file content that must be refused. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits.
struct Refused {
  const char* name;
  std::string content;
  const char* reason;  // part of the problem the provider gives
};
// Most rows break one thing in an otherwise complete file, so the reason can be tied to that
// field. Oversized is well-formed JSON padded with maxFileBytes spaces, which leaves its size as
// the fault. DeeplyNested has balanced brackets, 10000 deep, and must come back as a refusal, not
// as a stack overflow.
const Refused kRefused[] = {
    {"NotJson", "{\"player\": ", "was refused: line 1"},
    {"NotAnObject", "[1, 2]", "expected an object"},
    {"NoPlayer", R"({"friends": []})", "player: expected an object"},
    {"EmptyName",
     R"({"player": {"id": "1", "firstName": "", "picture": "p", "accessToken": "t"}, "friends": []})",
     "player.firstName: expected 1 to 64 bytes"},
    {"IdWithASeparator", R"({"player": {"id": "1,2", "firstName": "A", "picture": "p", "accessToken": "t"},
                             "friends": []})",
     "player.id: expected letters, digits"},
    {"FriendsNotAList", File("3"), "friends: expected a list"},
    {"NegativeScore", File(R"([{"id": "2", "name": "Bo", "score": -1}])"), "friends[0].score"},
    {"FriendIdWithASeparator", File(R"([{"id": "2,3", "name": "Bo", "score": 1}])"), "friends[0].id"},
    {"UnknownField", File("[]", R"(, "admin": true)"), "unknown field 'admin'"},
    {"PlayerScoreNotWhole",
     R"({"player": {"id": "1", "firstName": "A", "picture": "p", "accessToken": "t", "score": 1.5},
         "friends": []})",
     "player.score: expected a whole number"},
    {"LoggedInNotAFlag", File("[]", R"(, "loggedIn": "yes")"), "loggedIn: expected true or false"},
    {"Oversized", File("[]", ", \"inviteCount\": 1" + std::string(LocalSocialService::maxFileBytes, ' ')),
     "larger than"},
    {"DeeplyNested", std::string(10000, '[') + std::string(10000, ']'), "was refused"},
};
// GoogleTest finds this by the argument's type and uses it to print the parameter. Without it the
// output would show the struct's raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
  *os << c.name;
}

class LocalSocialRefusedTest : public ::testing::TestWithParam<Refused> {
 protected:
  // GoogleTest builds a new fixture for each parameter, so no case sees another's file.
  testing::TempFolder folder;
};

TEST_P(LocalSocialRefusedTest, IsRefusedWholeWithTheReasonAndTheLoginSaysWhy) {
  const Refused& c = GetParam();
  const std::string path = folder.Path() + "/social.json";
  testing::WriteBytes(path, c.content);
  LocalSocialService social(path);
  EXPECT_NE(social.Problem().find(c.reason), std::string::npos) << social.Problem();
  EXPECT_NE(social.Problem().find(path), std::string::npos) << social.Problem();
  // The rows built with File do contain this token, so a message that quoted the content would be
  // caught.
  EXPECT_EQ(social.Problem().find("SECRET-TOKEN"), std::string::npos);
  SocialService::Answer login;
  // The answer is read right after the call, so the callback must have run before the call
  // returns. If it did not, the error would stay empty and the check below would fail.
  social.LogInWithReadPermissions({"public_profile"}, [&](const SocialService::Answer& a) { login = a; });
  EXPECT_FALSE(social.IsLoggedIn());
  EXPECT_NE(login.error.find("not logged in"), std::string::npos);
  EXPECT_TRUE(social.Friends().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, LocalSocialRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalSocialServiceTest, WithoutTheFileNothingIsLoggedInAndEveryAnswerNamesTheFileToCreate) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/social.json";
  LocalSocialService social(path);
  std::vector<SocialService::Answer> answers;
  // Answers are appended, not overwritten, so the count of four shows that no request went
  // unanswered.
  auto keep = [&](const SocialService::Answer& a) { answers.push_back(a); };
  social.LogInWithReadPermissions({"public_profile"}, keep);
  social.Api("/me?fields=first_name", keep);
  social.AppRequest("Come", 100, "INVITE", keep);
  social.ShareLink("text", keep);
  ASSERT_EQ(answers.size(), 4u);
  for (const SocialService::Answer& a : answers) {
    EXPECT_NE(a.error.find("not logged in"), std::string::npos) << a.error;
    EXPECT_NE(a.error.find(path), std::string::npos) << a.error;
  }
  EXPECT_EQ(social.AccessTokenUserId(), "");
}

TEST(LocalSocialServiceTest, ALoggedInPlayerGetsTheProfileAndTheDialogsAnswerAsTheRealOnes) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/social.json";
  // Builds friends f1 to f5 with scores 100 to 500. The comma goes before each entry but the
  // first, as JSON allows none after the last.
  std::string friends = "[";
  for (int i = 1; i <= 5; ++i)
    friends += std::string(i > 1 ? "," : "") + R"({"id": "f)" + std::to_string(i) +
               R"(", "name": "F", "score": )" + std::to_string(i * 100) + "}";
  testing::WriteBytes(path, File(friends + "]", R"(, "inviteCount": 3)"));
  LocalSocialService social(path);
  ASSERT_EQ(social.Problem(), "");
  EXPECT_FALSE(social.IsLoggedIn()) << "an earlier login holds only when the file says so";
  SocialService::Answer answer;
  // Each answer overwrites the one before, so it has to be checked before the next request is
  // made.
  auto keep = [&](const SocialService::Answer& a) { answer = a; };
  social.LogInWithReadPermissions({"public_profile"}, keep);
  EXPECT_EQ(answer.error, "");
  EXPECT_TRUE(social.IsLoggedIn());
  EXPECT_EQ(social.AccessTokenUserId(), "1001");
  social.Api("/me?fields=first_name", keep);
  EXPECT_EQ(answer.data["first_name"], "Ana");
  EXPECT_EQ(social.PictureAddress("1001", 128, 128), "https://example.org/ana.png");
  // The file has five friends and an inviteCount of 3, and the limit of 100 does not bind, so the
  // first three are invited. With a limit of 2 below, the limit is the smaller number and two
  // remain. The ids come back joined by commas, so an id with a comma inside could not be told
  // from two ids.
  social.AppRequest("Come", 100, "INVITE", keep);
  EXPECT_EQ(nlohmann::json::parse(answer.result)["to"], "f1,f2,f3");
  social.AppRequest("Come", 2, "INVITE", keep);
  EXPECT_EQ(nlohmann::json::parse(answer.result)["to"], "f1,f2") << "the dialog's limit holds";
  social.ShareLink("text", keep);
  EXPECT_TRUE(nlohmann::json::parse(answer.result).contains("postId"));
  // Only the last answer, that of the shared link, is still held here.
  EXPECT_EQ(answer.result.find("SECRET-TOKEN"), std::string::npos);
}

TEST(LocalSocialServiceTest, APlayerWhoCancelsTheLoginStaysLoggedOut) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/social.json";
  // The player entry itself is valid, so it is loginAnswer alone that keeps the login from
  // succeeding. Cancelling is reported by its own flag, apart from the error text.
  testing::WriteBytes(path, File("[]", R"(, "loginAnswer": "cancel")"));
  LocalSocialService social(path);
  SocialService::Answer answer;
  social.LogInWithReadPermissions({"public_profile"}, [&](const SocialService::Answer& a) { answer = a; });
  EXPECT_TRUE(answer.cancelled);
  EXPECT_FALSE(social.IsLoggedIn());
}

// The scores the network keeps for the game: the player's own entry appears with the first post;
// a post replaces it; the game's scores list is every entry, highest first, at most the limit.
TEST(LocalSocialServiceTest, TheNetworkKeepsThePostedScoreAndListsTheScoresHighestFirst) {
  testing::TempFolder folder;
  const std::string path = folder.Path() + "/social.json";
  // With loggedIn set to true the requests below need no login first. The player has no score in
  // this file.
  testing::WriteBytes(path, File(R"([{"id": "2", "name": "Bo Lind", "score": 700},
                                     {"id": "3", "name": "Cy", "score": 300}])",
                                 R"(, "loggedIn": true)"));
  LocalSocialService social(path);
  ASSERT_EQ(social.Problem(), "");
  // Returning the answer by value works because the callback fills the local variable before Api
  // returns.
  auto get = [&](const std::string& graph) {
    SocialService::Answer answer;
    social.Api(graph, [&](const SocialService::Answer& a) { answer = a; });
    return answer;
  };
  // The score is sent as text, which lets the bad values below reach the service unchanged.
  auto post = [&](const std::string& score) {
    SocialService::Answer answer;
    social.ApiPost("/me/scores", {{"score", score}}, [&](const SocialService::Answer& a) { answer = a; });
    return answer;
  };
  // A player without a score gets an empty list, not an error.
  EXPECT_EQ(get("/1001/scores").data, nlohmann::json::parse(R"({"data": []})"));
  // Empty text, a negative number, a fraction and trailing letters are each answered with an
  // error.
  for (const char* bad : {"", "-5", "12.5", "9x"}) EXPECT_NE(post(bad).error, "") << bad;
  EXPECT_EQ(post("500").error, "");
  EXPECT_EQ(get("/1001/scores").data["data"][0]["score"], 500);
  // The posted 500 has to land between the friends' 700 and 300, so an entry merely added at
  // either end would fail. The player's name here is the file's firstName.
  EXPECT_EQ(get("/app/scores?fields=score,user.limit(30)").data, nlohmann::json::parse(R"({"data": [
      {"score": 700, "user": {"id": "2", "name": "Bo Lind"}},
      {"score": 500, "user": {"id": "1001", "name": "Ana"}},
      {"score": 300, "user": {"id": "3", "name": "Cy"}}]})"));
  // The limit is taken from the request's own text: three entries exist and two are returned.
  EXPECT_EQ(get("/app/scores?fields=score,user.limit(2)").data["data"].size(), 2u);
}

}  // namespace
}  // namespace dashra
