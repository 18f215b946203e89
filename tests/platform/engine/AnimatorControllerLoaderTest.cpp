/*
 * Checks that controller descriptions in JSON become usable state machines, and that faulty ones
 * are turned down with a precise message. Text is parsed and handed to the loader together with an
 * asset library, which supplies clips by name and receives the finished controllers and inline
 * clips. One test reads the loaded data field by field, another lets a loaded controller drive an
 * animator through real frames, and the rest feed in mistakes. Throughout, a file counts as a
 * whole: a single error leaves the library as it was.
 */
#include "platform/engine/AnimatorControllerLoader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Animator.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// A pop-up machine in the content format, with a clip on the node itself and on a child.
const char* kGoodFile = R"({
  "controllers": [
    { "name": "Pop", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "tracks": [ { "alpha": [[0, 1]] }, { "node": "Body", "scale": [[0, 1]] } ] },
        { "name": "Open", "length": 0.5,
          "events": [ { "time": 0, "name": "Opening" }, { "time": 0.5, "name": "Opened" } ],
          "tracks": [
            { "alpha": [[0, 0], [0.25, 1]] },
            { "node": "Body", "scale": [[0, 0.5], [0.5, [1, 2, 1]]], "position": [[0, [0, -40]], [0.5, [0, 0, 0]]],
              "rotation": [[0, 90], [0.5, [0, 0, 0]]] } ] },
        { "name": "Shown" },
        { "name": "Close", "length": 0.25, "loop": false, "events": [ { "time": 0.25, "name": "Hide" } ] }
      ],
      "transitions": [
        { "from": "*", "trigger": "TriOpen", "to": "Open" },
        { "from": "Open", "to": "Shown" },
        { "from": "*", "trigger": "TriClose", "to": "Close" } ] },
    { "name": "Spin", "defaultState": "Turn",
      "states": [ { "name": "Turn", "length": 1, "loop": true, "clip": "turn" } ] }
  ]
})";

// Keeps the library beside the result, so that a test can look at what the loader returned and at
// what it registered.
struct Loaded {
  AssetLibrary assets;
  AnimatorControllerLoadResult result;
  // The file name is used for messages only; nothing is opened. Json::parse throws on malformed
  // text, so syntax errors are tested through LoadFile instead.
  explicit Loaded(const char* json, const std::string& file = "ui/animators.json") {
    // The clip "turn" has to be in the library before loading, because the Spin controller refers
    // to it by name and an unknown name is an error.
    auto turn = std::make_shared<AnimationClip>();
    turn->name = "turn";
    assets.AddClip(turn);
    AnimatorControllerLoader loader(assets);
    result = loader.LoadJson(Json::parse(json), file);
  }
};

TEST(AnimatorControllerLoaderTest, ReadsStatesEventsTransitionsAndInlineClips) {
  Loaded l(kGoodFile);
  ASSERT_TRUE(l.result.Ok()) << l.result.errors[0];
  ASSERT_EQ(l.result.controllers.size(), 2u);
  // Taken from the library and not from the result, which also proves that the controller was
  // registered under its name.
  AnimatorControllerPtr pop = l.assets.Controller("Pop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->defaultState, "Idle");
  ASSERT_EQ(pop->states.size(), 4u);
  // Points into the states owned by pop, so it is valid only as long as pop is held.
  const AnimatorStateDef* open = pop->FindState("Open");
  ASSERT_NE(open, nullptr);
  EXPECT_FLOAT_EQ(open->length, 0.5f);
  ASSERT_EQ(open->events.size(), 2u);
  EXPECT_EQ(open->events[1].name, "Opened");
  EXPECT_FLOAT_EQ(open->events[1].time, 0.5f);
  ASSERT_EQ(pop->transitions.size(), 3u);
  // Transitions keep the order of the file, so index 1 is the one from Open to Shown, which was
  // written without a trigger.
  EXPECT_EQ(pop->transitions[1].from, "Open");
  EXPECT_TRUE(pop->transitions[1].trigger.empty());  // at the end of Open

  // The inline clip: named after controller and state, spanning the state, one track per node.
  ASSERT_NE(open->clip, nullptr);
  EXPECT_EQ(open->clip->name, "Pop/Open");
  // The same clip object is in the library under its full name, so other users of the library can
  // reach an inline clip too.
  EXPECT_EQ(l.assets.Clip("Pop/Open"), open->clip);
  // The alpha keys end at 0.25, yet the clip lasts the full half second of its state.
  EXPECT_FLOAT_EQ(open->clip->length, 0.5f);
  ASSERT_EQ(open->clip->tracks.size(), 2u);
  const BoneTrack& own = open->clip->tracks[0];
  // An empty name stands for the node that carries the animator; other tracks name a child.
  EXPECT_EQ(own.bone, "");
  ASSERT_EQ(own.alphas.size(), 2u);
  const BoneTrack& body = open->clip->tracks[1];
  EXPECT_EQ(body.bone, "Body");
  EXPECT_EQ(body.scales[0].value, (Vector3{0.5f, 0.5f, 0.5f}));  // one number: uniform
  EXPECT_EQ(body.scales[1].value, (Vector3{1, 2, 1}));
  EXPECT_EQ(body.positions[0].value, (Vector3{0, -40, 0}));        // two numbers: z = 0
  // The angle is turned into a quaternion and back, hence a comparison with a tolerance.
  EXPECT_NEAR(body.rotations[0].value.EulerAngles().z, 90, 1e-3);  // one number: about z

  // A state without a length ends its clip at its last key; a state may name a loaded clip.
  EXPECT_FLOAT_EQ(pop->FindState("Idle")->clip->length, 0);
  // A state needs neither tracks nor a clip; it then simply has a null clip.
  EXPECT_EQ(pop->FindState("Shown")->clip, nullptr);
  // Compares pointers: the state shares the loaded clip and does not hold a copy.
  EXPECT_EQ(l.assets.Controller("Spin")->FindState("Turn")->clip, l.assets.Clip("turn"));
}

TEST(AnimatorControllerLoaderTest, ALoadedControllerDrivesAnAnimatorAndItsChildren) {
  Loaded l(kGoodFile);
  ASSERT_TRUE(l.result.Ok());
  // The clock is global, so time left over from an earlier test is cleared before frames are
  // counted.
  Time::Reset();
  Scene scene;
  Node* box = scene.CreateNode("Box");
  Node* body = scene.CreateNode("Body", box);
  auto* group = box->AddComponent<CanvasGroup>();
  // The box stays inactive until the controller and the listener are in place, so the animator
  // first runs fully set up and no event is missed.
  box->SetActive(false);
  auto* animator = box->AddComponent<Animator>();
  animator->controller = l.assets.Controller("Pop");
  std::vector<std::string> events;
  // The listener only records names. It hides nothing itself, which matters for the last check of
  // this test.
  animator->AddEventListener([&](const std::string& e, const std::string&) { events.push_back(e); });
  box->SetActive(true);
  animator->SetTrigger("TriOpen");
  scene.Frame(0.05f);
  scene.Frame(0.2f);  // 0.15 s into Open (the frame is clamped to 0.1 s)
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  // Alpha goes from 0 to 1 in 0.25 s, so at 0.15 s it is 0.15 / 0.25 = 0.6.
  EXPECT_NEAR(group->alpha, 0.6f, 1e-3);
  // The scale goes from 0.5 to 1 in 0.5 s: 0.5 + 0.5 * 0.3 = 0.65.
  EXPECT_NEAR(body->localScale.x, 0.65f, 1e-3);
  // The same 0.3 of the way from -40 to 0 leaves -28.
  EXPECT_NEAR(body->localPosition.y, -28, 1e-3);
  // Four frames of 0.1 s bring the time to 0.55 s, past the 0.5 s of Open, so the transition
  // without a trigger fires.
  for (int i = 0; i < 4; ++i) scene.Frame(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Shown");
  // Events at the very start and at the very end of a state both fire, and once each, although no
  // frame falls exactly on 0.5 s.
  EXPECT_EQ(events, (std::vector<std::string>{"Opening", "Opened"}));
  animator->SetTrigger("TriClose");
  // Three frames make 0.3 s, enough to pass the "Hide" event at 0.25 s.
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(box->ActiveSelf());  // the end of Close hides the box
}

// A message is built as file, path inside the file, field and reason. The path goes as deep as the
// mistake, such as C/A/event 0, and an index stands in where a controller has no name. The texts
// are compared in full, so a change of wording in the loader has to be made here as well.
TEST(AnimatorControllerLoaderTest, EachKindOfMistakeIsNamedWithFileControllerAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each case breaks one thing in an otherwise valid controller.
  const Case cases[] = {
      {R"({"controllers": [{"defaultState": "A", "states": [{"name": "A"}]}]})",
       "bad.json: (controller 0): field 'name': every controller needs a name"},
      {R"({"controllers": [{"name": "C", "states": [{"name": "A"}]}]})",
       "bad.json: C: field 'defaultState': every controller needs a default state"},
      {R"({"controllers": [{"name": "C", "defaultState": "B", "states": [{"name": "A"}]}]})",
       "bad.json: C: field 'defaultState': no state named 'B'"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": []}]})",
       "bad.json: C: field 'states': expected a list of at least one state"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}], "colour": 1}]})",
       "bad.json: C: field 'colour': unknown field"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}, {"name": "A"}]}]})",
       "bad.json: C/A: field 'name': a state named 'A' comes earlier in this controller"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "length": -1}]}]})",
       "bad.json: C/A: field 'length': value -1 out of range [0, 3600]"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "loop": "yes"}]}]})",
       "bad.json: C/A: field 'loop': expected true or false"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "lenght": 1}]}]})",
       "bad.json: C/A: field 'lenght': unknown field"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "E"}]}]}]})",
       "bad.json: C/A/event 0: field 'time': time 2 is after the end of the state (1 s)"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "events": [{"time": 0}]}]}]})",
       "bad.json: C/A/event 0: field 'name': every event needs a name"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "clip": "walk"}]}]})",
       "bad.json: C/A: field 'clip': no animation clip named 'walk' has been loaded"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "clip": "turn", "tracks": [{"alpha": [[0, 1]]}]}]}]})",
       "bad.json: C/A: field 'clip': give either a clip by name or inline tracks, not both"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "tracks": [{"node": "B"}]}]}]})",
       "bad.json: C/A/track B: field 'node': a track needs keys: position, scale, rotation or alpha"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "tracks": [{"node": "B", "alpha": [[0, 1]]}, {"node": "B", "alpha": [[0, 0]]}]}]}]})",
       "bad.json: C/A/track B: field 'node': this node already has a track in this state"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "tracks": [{"node": "B", "scale": [[0, [1, 1]]]}]}]}]})",
       "bad.json: C/A/track B: field 'scale': key 0: expected [time, s] or [time, [x, y, z]]"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "tracks": [{"alpha": [[0, 1.5]]}]}]}]})",
       "bad.json: C/A/track (own node): field 'alpha': key 0: expected [time, alpha 0..1]"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "length": 1, "tracks": [{"position": [[0, [0, 0]], [1.5, [0, 1]]]}]}]}]})",
       "bad.json: C/A/track (own node): field 'position': key 1: time 1.5 is after the end of the state (1 "
       "s)"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "tracks": [{"rotation": [[0.5, 0], [0.25, 90]]}]}]}]})",
       "bad.json: C/A/track (own node): field 'rotation': key 1: times must not go back (0.25 after 0.5)"},
      {R"({"controllers": [{"name": "C", "defaultState": "A",
           "states": [{"name": "A", "tracks": [{"position": [[0, [1e30, 0]]]}]}]}]})",
       "bad.json: C/A/track (own node): field 'position': key 0: expected [time, [x, y]] or [time, [x, y, "
       "z]]"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "tracks": [{"alpha": []}]}]}]})",
       "bad.json: C/A/track (own node): field 'alpha': expected a list of keys [time, alpha 0..1]"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}],
           "transitions": [{"from": "X", "trigger": "T", "to": "A"}]}]})",
       "bad.json: C/transition 0: field 'from': no state named 'X'"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}],
           "transitions": [{"from": "*", "trigger": "T", "to": "Y"}]}]})",
       "bad.json: C/transition 0: field 'to': no state named 'Y'"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "*", "to": "B"}]}]})",
       "bad.json: C/transition 0: field 'from': a transition at the end of a state needs that state, not "
       "\"*\""},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A"}]}]})",
       "bad.json: C/transition 0: field 'to': a state without length that goes back to itself at its end "
       "repeats "
       "forever"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A", "length": 1}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B"}, {"from": "A", "to": "A"}]}]})",
       "bad.json: C/transition 1: field 'from': state 'A' already has a transition at its end"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "trigger": "", "to": "A"}]}]})",
       "bad.json: C/transition 0: field 'trigger': an empty trigger is never set"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}],
           "transitions": [{"from": "A", "on": "T", "to": "A"}]}]})",
       "bad.json: C/transition 0: field 'on': unknown field"},
      {R"({"controllers": [{"name": "C", "defaultState": "A", "states": [{"name": "A"}]},
                           {"name": "C", "defaultState": "A", "states": [{"name": "A"}]}]})",
       "bad.json: C: field 'name': a controller named 'C' comes earlier in this file"},
      {R"({"controllers": [{"name": "Pop", "defaultState": "A", "states": [{"name": "A"}]}]})",
       "bad.json: Pop: field 'name': a controller named 'Pop' is already loaded"},
      {R"({"controllers": {"name": "C"}})",
       "bad.json: (file): field 'controllers': expected a list of controllers"},
      {R"({"controllers": [], "version": 2})", "bad.json: (file): field 'version': unknown field"},
      {R"({"states": []})", "bad.json: expected an object with a list \"controllers\""},
      {R"({"controllers": [7]})", "bad.json: (controller 0): a controller must be an object"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh library, so that nothing an earlier case loaded can cause or hide an
    // error.
    AssetLibrary assets;
    auto turn = std::make_shared<AnimationClip>();
    // Needed by the case that gives both a clip and tracks: the name must be known there, so that
    // the clash is the only mistake. The clip "walk" of another case is left out on purpose.
    turn->name = "turn";
    assets.AddClip(turn);
    // Stands for a controller from an earlier file, for the case that defines Pop a second time.
    auto earlier = std::make_shared<AnimatorController>();
    earlier->name = "Pop";
    assets.AddController(earlier);
    AnimatorControllerLoader loader(assets);
    AnimatorControllerLoadResult result = loader.LoadJson(Json::parse(c.json), "bad.json");
    ASSERT_FALSE(result.Ok()) << c.json;
    // Only the first error is compared; a case may lead to further ones.
    EXPECT_EQ(result.errors[0], c.message) << c.json;
    EXPECT_TRUE(result.controllers.empty());
    EXPECT_EQ(assets.Controller("C"), nullptr) << c.json;  // nothing of a faulty file is kept
    // The same pointer as before: a rejected file does not replace a controller that was already
    // loaded under that name.
    EXPECT_EQ(assets.Controller("Pop"), earlier);
  }
}

// The valid controller comes first, so the loader has to check the whole file before it registers
// anything; adding each controller as it is read would leave Good behind.
TEST(AnimatorControllerLoaderTest, AFileWithOneFaultyControllerAddsNothing) {
  const char* json = R"({"controllers": [
    {"name": "Good", "defaultState": "A", "states": [{"name": "A", "tracks": [{"alpha": [[0, 1]]}]}]},
    {"name": "Bad", "defaultState": "Z", "states": [{"name": "A"}]}]})";
  AssetLibrary assets;
  AnimatorControllerLoader loader(assets);
  AnimatorControllerLoadResult result = loader.LoadJson(Json::parse(json), "two.json");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(assets.Controller("Good"), nullptr);
  // The inline clip of the valid controller must be held back as well, or it would stay in the
  // library without its controller.
  EXPECT_EQ(assets.Clip("Good/A"), nullptr);
}

// File problems come back as entries in errors, not as exceptions, and each begins with the path
// that was asked for.
TEST(AnimatorControllerLoaderTest, UnreadableAndInvalidFilesAreReported) {
  AssetLibrary assets;
  AnimatorControllerLoader loader(assets);
  std::string missing = ::testing::TempDir() + "/no-such-animators.json";
  EXPECT_EQ(loader.LoadFile(missing).errors, (std::vector<std::string>{missing + ": cannot be read"}));
  std::string broken = ::testing::TempDir() + "/broken-animators.json";
  // The stream is a temporary, destroyed at the end of this statement, which writes out and closes
  // the file before LoadFile reads it.
  std::ofstream(broken) << "{ \"controllers\": [ ";
  // The text has 19 characters, so the input ends at column 20. The rest of the sentence is worded
  // by the JSON library and can change with it.
  EXPECT_EQ(loader.LoadFile(broken).errors,
            (std::vector<std::string>{broken + ": line 1, column 20: syntax error while parsing value - "
                                               "unexpected end of input; expected '[', '{', or a literal"}));
  // EXPECT does not leave the test, so the file is removed even after a mismatch.
  std::filesystem::remove(broken);
}

}  // namespace
}  // namespace dashra
