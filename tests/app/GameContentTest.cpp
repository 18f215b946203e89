// Loading the game's content as a launch does, from a copy of content/ with one fault in it: each
// fault is refused with a line naming its file (and entry), and nothing aborts.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/GameContent.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/ServicesTestSupport.hpp"
#include "support/CaseName.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// The game's content, copied so that a case may break it.
class ContentCopy {
 public:
  // folder_ is a member and so exists before this body runs. Each instance copies the whole
  // content tree, so cases cannot see one another's faults.
  ContentCopy() {
    std::filesystem::copy(DASHRA_SOURCE_DIR "/content", Dir(), std::filesystem::copy_options::recursive);
  }
  std::string Dir() const { return folder_ / "content"; }
  std::string Path(const std::string& relative) const { return Dir() + "/" + relative; }
  // The last argument lets the parser skip comments in the content files. They are lost when Write
  // puts the parsed value back.
  Json Read(const std::string& relative) const {
    return Json::parse(testing::ReadBytes(Path(relative)), nullptr, true, true);
  }
  // Written with an indent of one, so line numbers in an edited file need not match the authored
  // one.
  void Write(const std::string& relative, const Json& json) const {
    testing::WriteBytes(Path(relative), json.dump(1));
  }
  void Edit(const std::string& relative, const std::function<void(Json&)>& edit) const {
    Json json = Read(relative);
    edit(json);
    Write(relative, json);
  }
  // The first component of `type` on a file's first template.
  void EditComponent(const std::string& relative, const std::string& type,
                     const std::function<void(Json&)>& edit) const {
    // Takes both layouts of a prefab file: one with a "templates" list, of which the first is
    // used, or one that is itself a single template.
    Edit(relative, [&](Json& json) {
      Json& root = json.contains("templates") ? json["templates"][0] : json;
      // Returning at the first match keeps later components of that type unchanged and skips the
      // failure below.
      for (Json& c : root["components"])
        if (c["type"] == type) return edit(c);
      // FAIL leaves just this lambda. Edit still writes the file back and the case goes on, but it
      // is marked as failed.
      FAIL() << relative << " has no " << type;
    });
  }
  // Puts a folder where the file was, so the path still exists but cannot be read as a file. This
  // is a different fault from Remove, after which nothing is there.
  void MakeFolder(const std::string& relative) const {
    std::filesystem::remove(Path(relative));
    std::filesystem::create_directory(Path(relative));
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(Path(relative)); }
  // Builds a new scene and content on every call, so a test can load, edit and load again without
  // carrying anything over. The problem list is the whole result.
  std::vector<std::string> Load() const {
    Scene scene;
    GameContent content;
    std::vector<std::string> problems;
    content.Load(scene, Dir(), problems);
    return problems;
  }

 private:
  testing::TempFolder folder_;
};

// A catalogue: the first component of the template of that name in a prefab file.
void EditCatalogue(const ContentCopy& c, const char* file, const char* name,
                   const std::function<void(Json&)>& edit) {
  // Looks the template up by name but takes its component by place, so the catalogue has to stay
  // the first component of its template.
  c.Edit(file, [&](Json& j) {
    for (Json& t : j["templates"])
      if (t["name"] == name) return edit(t["components"][0]);
    FAIL() << "no " << name;
  });
}
// The catalogue of characters and boards, and the one of mission items and challenge letters.
void EditCast(const ContentCopy& c, const std::function<void(Json&)>& edit) {
  EditCatalogue(c, "prefabs/Cast.json", "ListCharacterUse", edit);
}
void EditDailyItems(const ContentCopy& c, const std::function<void(Json&)>& edit) {
  EditCatalogue(c, "prefabs/DailyItems.json", "ListMissionsChallenge", edit);
}

// One matching line is enough. A fault may bring further problems with it, and those do not fail
// the case.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// One way to break the content and the complaint it must cause. The fault gets a const copy, which
// is why the editing methods of ContentCopy are const: they change files, not the object.
struct FaultCase {
  const char* name;
  std::function<void(const ContentCopy&)> fault;
  // Relative to the copy's content folder, which the test puts in front.
  const char* problem;  // a part of the line that names it
};

class ContentFaults : public ::testing::TestWithParam<FaultCase> {};

// The fault goes in before the load. The expected text is searched with the full content path
// before it, so a complaint that names another file does not count.
TEST_P(ContentFaults, AreRefusedByName) {
  ContentCopy content;
  GetParam().fault(content);
  std::vector<std::string> problems = content.Load();
  EXPECT_TRUE(Mentions(problems, content.Dir() + "/" + GetParam().problem))
      << (problems.empty() ? std::string("no problem") : problems.front());
}

// The cases lean on the authored content: places in lists, codes such as 002, and counts such as
// 11 texts or 10 boards. A change to the content can call for a change here. Where two lists
// belong together, a case changes both unless the mismatch is the fault it is after.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFaults,
    ::testing::Values(
        FaultCase{"text table is a folder", [](auto& c) { c.MakeFolder("text/texts.json"); },
                  "text/texts.json: not a regular file"},
        // A text the game shows in some language but not another, or a translation that would
        // lose the colour, the filled-in number or the line break its label is laid out for.
        FaultCase{"a key has ten languages",
                  [](auto& c) { c.Edit("text/texts.json", [](Json& j) { j["menuPlay"].erase(10); }); },
                  "text/texts.json: menuPlay: expected a list of 11 texts"},
        FaultCase{"an empty translation",
                  [](auto& c) { c.Edit("text/texts.json", [](Json& j) { j["shopButtonBuy"][7] = ""; }); },
                  "text/texts.json: shopButtonBuy in JP: the text is empty"},
        FaultCase{"a translation loses a colour tag",
                  [](auto& c) {
                    // The place in a key's list is the language: 1 is RU here, and the
                    // neighbouring cases use 2 for FR, 3 for DE, 6 for SA and 7 for JP. This text
                    // has no colour tags at all, and the missing closing tag is the one looked
                    // for.
                    c.Edit("text/texts.json", [](Json& j) { j["menuNoteKeys"][1] = "Нажми кнопку: КЛЮЧИ."; });
                  },
                  "text/texts.json: menuNoteKeys in RU: '</color>' of the English text is missing"},
        FaultCase{"a translation loses the number mark",
                  [](auto& c) { c.Edit("text/texts.json", [](Json& j) { j["playWinXTimes"][3] = "SIEGE"; }); },
                  "text/texts.json: playWinXTimes in DE: '?' of the English text is missing"},
        FaultCase{"a translation adds a mark to fill in",
                  [](auto& c) {
                    // The reverse of the case before: the mark stands in the translation and not
                    // in the English text, so nothing would be known to fill it in.
                    c.Edit("text/texts.json", [](Json& j) { j["topNoName"][2] = "{coinBonusInvite} nom"; });
                  },
                  "text/texts.json: topNoName in FR: '{coinBonusInvite}' is not in the English text"},
        FaultCase{"a card loses a line",
                  [](auto& c) {
                    c.Edit("text/texts.json", [](Json& j) {
                      // The name and the first measure are joined by a space where a line break
                      // belongs, leaving two breaks in the text. The key holds a list of items, so
                      // the complaint carries the item's index, [1], as well as the language.
                      j["heroInfoHoverboard"]["items"][1][6] = "Outspace SL الطول: 80 سم\nالعرض: 25 سم\nالوزن: 2.2 كغ";
                    });
                  },
                  "text/texts.json: heroInfoHoverboard[1] in SA: a line break of the English text is missing"},
        FaultCase{"catalogue file is a folder", [](auto& c) { c.MakeFolder("catalogue/track.json"); },
                  "catalogue/track.json: not a regular file"},
        FaultCase{"prefab file is a folder", [](auto& c) { c.MakeFolder("catalogue/prefabs/pickups.json"); },
                  "catalogue/prefabs/pickups.json: not a regular file"},
        FaultCase{"layout file is a folder", [](auto& c) { c.MakeFolder("ui/screens.json"); },
                  "ui/screens.json: not a regular file"},
        FaultCase{"empty layout entry",
                  [](auto& c) { c.Edit("ui/manifest.json", [](Json& j) { j["layouts"].push_back(""); }); },
                  "ui/manifest.json: manifest: field 'layouts': an empty entry names no file"},
        FaultCase{"page is not a text",
                  [](auto& c) { c.Edit("ui/manifest.json", [](Json& j) { j["page"] = true; }); },
                  "ui/manifest.json: manifest: field 'page': expected a text"},
        FaultCase{"component type is a number",
                  [](auto& c) {
                    // The component is found by its type before that type is overwritten. With no
                    // usable type left, the complaint can name just the template and its
                    // 'components' field.
                    c.EditComponent("prefabs/Chaser.json", "EnemyController", [](Json& e) { e["type"] = 5; });
                  },
                  "prefabs/Chaser.json: Chaser: field 'components': a component needs a \"type\""},
        FaultCase{"syntax error",
                  [](auto& c) { testing::WriteBytes(c.Path("prefabs/Weather.json"), "{\n \"name\":\n}"); },
                  "prefabs/Weather.json: line 3, column 1: syntax error"},
        FaultCase{"no chaser", [](auto& c) { c.Remove("prefabs/Chaser.json"); },
                  "prefabs: no template named 'Chaser' (the chaser)"},
        FaultCase{"no camera", [](auto& c) { c.Remove("prefabs/Camera.json"); },
                  "prefabs: no template named 'MainCamera' (the follow camera)"},
        FaultCase{"no weather", [](auto& c) { c.Remove("prefabs/Weather.json"); },
                  "prefabs: no template named 'Weather' (the weather)"},
        FaultCase{"no power up panel",
                  [](auto& c) {
                    // The panel shares its file with other templates, so it is renamed; removing
                    // the file, as for the chaser, would take the others away too.
                    c.Edit("ui/hud_templates.json", [](Json& j) {
                      for (Json& t : j["templates"])
                        if (t["name"] == "panelShowEatItemsLeft") t["name"] = "somethingElse";
                    });
                  },
                  "ui: no template named 'panelShowEatItemsLeft' (the left power-up panel)"},
        FaultCase{
            "bend range upside down",
            [](auto& c) {
              // The lower end is raised to 0.002, above the authored upper end of 0.0016. The
              // complaint names maxYBend although minYBend was edited, since the upper end is
              // checked against the lower.
              c.EditComponent("prefabs/Camera.json", "CurvedController",
                              [](Json& e) { e["minYBend"] = 0.002; });
            },
            "prefabs/Camera.json: MainCamera [CurvedController]: field 'maxYBend': value 0.0016 is below "
            "minYBend 0.002"},
        FaultCase{"far off collider centre",
                  [](auto& c) {
                    c.Edit("catalogue/prefabs/pickups.json", [](Json& j) {
                      // The list has the right length, so it is the size of the 1e30 that gets it
                      // refused. Component 1 of the first template is the coin's BoxCollider, as
                      // the expected line shows.
                      j["templates"][0]["components"][1]["center"] = {0, 1e30, 0};
                    });
                  },
                  "catalogue/prefabs/pickups.json: Coin [BoxCollider]: field 'center': expected 3 numbers"},
        FaultCase{
            "far off chaser spot",
            [](auto& c) {
              // A finite number far outside the field's range. The message prints it in the short
              // form, -1e+30.
              c.EditComponent("prefabs/Chaser.json", "EnemyController",
                              [](Json& e) { e["pointZFar"] = -1e30; });
            },
            "prefabs/Chaser.json: Chaser [EnemyController]: field 'pointZFar': value -1e+30 out of range"},
        FaultCase{
            "a pickups components pasted over and over",
            [](auto& c) {
              c.Edit("catalogue/prefabs/pickups.json", [](Json& j) {
                // The coin has two components, so 200 more copies of the second make the 202 in
                // the message, against a limit of 16.
                Json& components = j["templates"][0]["components"];
                // Pushing an element of the array onto that same array is allowed: it is a
                // std::vector underneath, which copes with this even when it has to grow.
                for (int i = 0; i < 200; ++i) components.push_back(components[1]);
              });
            },
            "catalogue/prefabs/pickups.json: Coin: field 'components': 202 components; a node carries at "
            "most 16"},
        FaultCase{"cast names a missing character",
                  [](auto& c) { EditCast(c, [](Json& l) { l["listHeroUse"][3] = "Hero999"; }); },
                  "prefabs: ListCharacterUse: listHeroUse: no template named 'Hero999'"},
        FaultCase{"cast lists a character as a board",
                  [](auto& c) { EditCast(c, [](Json& l) { l["listSkisUse"][4] = "Hero004"; }); },
                  "prefabs: ListCharacterUse: listSkisUse: 'Hero004' is not a catalogue entry"},
        FaultCase{"two characters share a code",
                  [](auto& c) {
                    // Another character already has the code 002, so giving it to the second
                    // template makes a pair. The controller is searched by type, so its place
                    // among the components does not matter.
                    c.Edit("prefabs/Cast.json", [](Json& j) {
                      for (Json& comp : j["templates"][1]["components"])
                        if (comp["type"] == "HeroController") comp["idHero"] = "002";
                    });
                  },
                  "prefabs: ListCharacterUse: listHeroUse: code 002 is used twice"},
        FaultCase{"no starting board",
                  [](auto& c) {
                    // The board and its tile colour go together. Dropping the board alone would
                    // also make the two lists differ in length, which is the fault of the next
                    // case.
                    EditCast(c, [](Json& l) {
                      l["listSkisUse"].erase(0);
                      l["tileSkis"].erase(0);
                    });
                  },
                  "prefabs: ListCharacterUse: listSkisUse: no entry with the starting code 001"},
        FaultCase{"a board without its tile colours",
                  [](auto& c) { EditCast(c, [](Json& l) { l["tileSkis"].erase(9); }); },
                  "prefabs: ListCharacterUse: listSkisUse: 10 entries but 9 tile colours"},
        FaultCase{"a character that jumps lower than the one the track is checked for",
                  [](auto& c) {
                    // Template 2 of the cast file is Hero004, as the complaint shows. Its jump is
                    // compared with that of Hero, because the track is checked once, with Hero's
                    // measures.
                    c.Edit("prefabs/Cast.json", [](Json& j) {
                      for (Json& comp : j["templates"][2]["components"])
                        if (comp["type"] == "HeroController") comp["jumpNormalHeight"] = 3.0;
                    });
                  },
                  "prefabs: Hero004: jumps, changes lane, rolls or is sized unlike Hero"},
        FaultCase{"a mission item without its token",
                  [](auto& c) { EditDailyItems(c, [](Json& l) { l["missionModels"][2] = "MissionToken9"; }); },
                  "prefabs: ListMissionsChallenge: missions 2: no template named 'MissionToken9'"},
        FaultCase{"a mission item without its picture",
                  [](auto& c) { EditDailyItems(c, [](Json& l) { l["missionIcons"][1] = ""; }); },
                  "prefabs: ListMissionsChallenge: missions 1: no picture"},
        FaultCase{"no mission items",
                  [](auto& c) {
                    // Both lists are emptied, so they still agree in length and the complaint is
                    // that there are no items.
                    EditDailyItems(c, [](Json& l) {
                      l["missionIcons"] = Json::array();
                      l["missionModels"] = Json::array();
                    });
                  },
                  "prefabs: ListMissionsChallenge: missions: no mission item"},
        FaultCase{"a letter listed twice",
                  [](auto& c) { EditDailyItems(c, [](Json& l) { l["letters"][1] = "A"; }); },
                  "prefabs: ListMissionsChallenge: letters 'A': listed twice"},
        FaultCase{"two letters in one entry",
                  [](auto& c) { EditDailyItems(c, [](Json& l) { l["letters"][0] = "AB"; }); },
                  "prefabs: ListMissionsChallenge: letters 'AB': not a single letter"},
        FaultCase{"a letter without its model",
                  [](auto& c) { EditDailyItems(c, [](Json& l) { l["letterModels"].erase(25); }); },
                  "prefabs: ListMissionsChallenge: letters: 26 letters but 25 models"},
        FaultCase{"a tile colour that is not one",
                  [](auto& c) { EditCast(c, [](Json& l) { l["tileHero"][2] = "#12 blue"; }); },
                  "prefabs/Cast.json: ListCharacterUse [ListCharacterUse]: field 'tileHero': expected"}),
    testing::ByCaseName{});

// Checks that the fairness of the track is worked out from the hero's prefab and not from fixed
// numbers: a weaker jump must give more blocked places.
TEST(GameContentTest, TheTrackIsJudgedByWhatTheHerosPrefabMakesItDo) {
  ContentCopy content;
  // Keeps just the complaints about blocked track. The edit may cause others, such as characters
  // that no longer match Hero, and they must not count.
  auto unfair = [](const std::vector<std::string>& problems) {
    std::vector<std::string> lines;
    for (const std::string& p : problems)
      if (p.find("no way through") != std::string::npos) lines.push_back(p);
    return lines;
  };
  // Loaded before the edit, from the same copy, as the number to compare with.
  std::vector<std::string> authored = unfair(content.Load());
  // A hero that jumps one unit high clears no barrier: rows of them are now in the way.
  content.EditComponent("prefabs/Hero.json", "HeroController", [](Json& h) { h["jumpNormalHeight"] = 1.0; });
  std::vector<std::string> weak = unfair(content.Load());
  // Compared with the first count and not with zero, so the test does not depend on how many such
  // lines the authored track gives.
  EXPECT_GT(weak.size(), authored.size());
}

}  // namespace
}  // namespace dashra
