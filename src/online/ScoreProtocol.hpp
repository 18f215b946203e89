#pragma once
// The wire form of the score server, shared by the game's client and dashra-score-server: the
// paths after the server's base address, the form fields, the fixed "table" values and the answer
// texts. Only constants live here, so that the server can include it without the game.

#include <string_view>

namespace dashra::ScoreProtocol {

// Paths after the base address (scheme and host).
constexpr std::string_view pathPostScore = "/VelmorDashra/Velmor/SQL/PostScoreTV.php";
constexpr std::string_view pathWorldBoard = "/VelmorDashra/Velmor/SQL/GetScoreWorldTV.php";
constexpr std::string_view pathCountryBoard = "/VelmorDashra/Velmor/SQL/GetScoreCountryTV.php";
constexpr std::string_view pathRaceBoard = "/VelmorDashra/Velmor/SQL/GetDataMultiplayerTV.php";
constexpr std::string_view pathMissions = "/VelmorDashra/Velmor/SQL/GetMissions1.1.php";
constexpr std::string_view pathChallenge = "/VelmorDashra/Velmor/SQL/GetChallenge1.1.php";
constexpr std::string_view pathChangeLink = "/VelmorDashra/Velmor/SQL/ChangeLink.php";
// Appended to pathChangeLink: the address the server redirects to the game's store page.
constexpr std::string_view storeRedirectQuery = "?index=0";

// Form field names.
constexpr std::string_view fieldTable = "table";
constexpr std::string_view fieldIdUser = "idUser";
constexpr std::string_view fieldName = "name";
constexpr std::string_view fieldAvatar = "avatar";
constexpr std::string_view fieldScore = "score";
constexpr std::string_view fieldCountry = "country";
constexpr std::string_view fieldWin = "win";
constexpr std::string_view fieldLose = "lose";
constexpr std::string_view fieldFail = "fail";
constexpr std::string_view fieldLimit = "limit";
constexpr std::string_view fieldDate = "date";

// The "table" value of the score post and the three boards, of the mission and of the challenge query.
constexpr std::string_view tableScores = "usetovvelmor";
constexpr std::string_view tableMissions = "missionsirun";
constexpr std::string_view tableChallenge = "challengeirun";

// Rows the game asks for on every board ("limit"), and the most the server ever answers.
constexpr int boardRows = 50;

// A name, picture address or country the player does not have is sent as this text.
constexpr std::string_view noValue = "Null";

// Answers: a post that was kept; a board, mission or challenge the server has nothing for.
constexpr std::string_view answerDone = "Done";
constexpr std::string_view answerNothing = "null";

// Board answers are rows joined by lineSeparator (no trailing one), each row's fields joined by
// fieldSeparator; mission and challenge records are fields joined by fieldSeparator.
constexpr char lineSeparator = '\n';
constexpr char fieldSeparator = ';';
constexpr int missionFields = 6;
constexpr int challengeFields = 5;
// The characters a mission or challenge record may hold: the game keeps the record in its profile,
// whose check copies can hold only digits, Latin letters and these five marks (a record with any
// other character would be taken but lost at the next start).
constexpr std::string_view recordCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";
// Reward kinds of missions and challenges: 0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters.
constexpr int rewardKinds = 5;

}  // namespace dashra::ScoreProtocol
