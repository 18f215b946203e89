/*
 * Feeds prefab JSON to PrefabLoader and checks both the node trees it builds and the exact text of
 * its errors. A load takes parsed Json plus a label, or a file path, and returns root nodes and
 * error strings. The loader builds into the Scene it is given and looks up component and layer
 * names in a registry, so both exist before it does. Loaded templates can then be fetched by name
 * or copied through a "prefab" entry.
 */
#include <gtest/gtest.h>

#include "platform/engine/Image.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ScrollRect.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

TEST(PrefabLoaderTest, BuildsADetachedTemplateWithComponentsChildrenAndReferences) {
  Scene scene;
  ComponentRegistry registry = ComponentRegistry::Default();
  // Must come before the load: a "layer" name the registry lacks is an error, as the "Water" case
  // below shows.
  registry.RegisterLayer("Overlay", 7);  // the engine knows no layer name of its own
  PrefabLoader loader(scene, registry);
  Json json = Json::parse(R"({
    "name": "List", "layer": "Overlay", "position": [1, 2, 3], "scale": [2, 2, 2],
    "components": [ { "type": "RectTransform", "size": [200, 300] },
                    { "type": "ScrollRect", "content": "Viewport/Content" } ],
    "children": [ { "name": "Viewport", "components": [ { "type": "Image", "enabled": false } ], "children": [
                    { "name": "Content", "active": false,
                      "components": [ { "type": "Text", "text": "Hi", "font": "B", "color": "#ff8000" } ] } ] } ]
  })");
  PrefabLoadResult result = loader.LoadJson(json, "ui/list.json");
  // The streamed errors[0] is evaluated only when the check fails, so a successful load never
  // indexes the empty vector.
  ASSERT_TRUE(result.Ok()) << result.errors[0];
  ASSERT_EQ(result.roots.size(), 1u);
  Node* list = result.roots[0];
  EXPECT_FALSE(list->ActiveInHierarchy());  // a template never runs
  EXPECT_EQ(list->layer, 7);
  EXPECT_EQ(list->localPosition, (Vector3{1, 2, 3}));
  Node* content = list->Find("Content");
  ASSERT_NE(content, nullptr);
  EXPECT_FALSE(content->ActiveSelf());
  // The path is relative to the node carrying the ScrollRect and names a child declared after the
  // component, so the pointer can only be filled once the children exist.
  EXPECT_EQ(list->GetComponent<ScrollRect>()->content, content);
  Text* text = content->GetComponent<Text>();
  EXPECT_EQ(text->text, "Hi");
  EXPECT_EQ(text->font, FontSlot::b);
  // Hex 80 is 128, so green is 128 / 255, about 0.502; the tolerance absorbs float rounding.
  EXPECT_NEAR(text->color.g, 128 / 255.0f, 1e-6);
  // Without an "enabled" key a component is enabled, and its own flag stays true although its node
  // is inactive.
  EXPECT_TRUE(text->Enabled());
  EXPECT_FALSE(list->Find("Viewport")->GetComponent<Image>()->Enabled());  // a picture the code shows later

  Node* copy = scene.Instantiate(*list, nullptr);
  EXPECT_EQ(copy->GetComponent<ScrollRect>()->content, copy->Find("Content"));
  EXPECT_FALSE(copy->Find("Viewport")->GetComponent<Image>()->Enabled());
  EXPECT_EQ(loader.Template("List"), list);
}

// Pairs one bad entry per case with its exact message: label, node path, then the component type
// in brackets if one of its own values is bad. A "fillAmount" of 2 on child B gives "panel.json:
// A/B [Image]: ...", while an unknown type or an unresolved reference names just the node.
TEST(PrefabLoaderTest, MalformedContentIsRejectedWithFileEntryAndField) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"name": "A", "components": [{"type": "Teleporter"}]})",
       "panel.json: A: field 'components': unknown component type 'Teleporter'"},
      {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Image", "fillAmount": 2}]}]})",
       "panel.json: A/B [Image]: field 'fillAmount': value 2 out of range [0, 1]"},
      {R"({"name": "A", "components": [{"type": "Text", "fontSize": "big"}]})",
       "panel.json: A [Text]: field 'fontSize': expected an integer"},
      {R"({"name": "A", "components": [{"type": "Image", "colour": "#ffffff"}]})",
       "panel.json: A [Image]: field 'colour': unknown field"},
      {R"({"name": "A", "position": [1, 2]})",
       "panel.json: A: field 'position': expected 3 numbers, each within ±10000"},
      {R"({"name": "A", "layer": "Water"})", "panel.json: A: field 'layer': unknown layer 'Water'"},
      {R"({"name": "A", "components": [{"type": "ScrollRect", "content": "Nowhere"}]})",
       "panel.json: A: field 'content': no node at path 'Nowhere'"},
      {R"({"name": "A", "prefab": "Missing"})",
       "panel.json: A: field 'prefab': no template named 'Missing' has been loaded"},
      {R"({"name": "A", "components": [{"type": "Text", "font": "C"}]})",
       "panel.json: A [Text]: field 'font': expected one of: A, B"},
      {R"({"position": [0, 0, 0]})", "panel.json: (unnamed): field 'name': every node needs a name"},
      {R"({"name": "A", "components": [{"type": 5}]})",
       "panel.json: A: field 'components': a component needs a \"type\": the name of its type"},
      {R"({"name": "A", "position": [0, 0, 1e30]})",
       "panel.json: A: field 'position': expected 3 numbers, each within ±10000"},
      {R"({"name": "A", "scale": [1, 20000, 1]})",
       "panel.json: A: field 'scale': expected 3 numbers, each within ±10000"},
      {R"({"name": "A", "components": [{"type": "BoxCollider", "center": [0, -1e30, 0]}]})",
       "panel.json: A [BoxCollider]: field 'center': expected 3 numbers, each within ±10000"},
      {R"({"name": "A", "components": [{"type": "BoxCollider", "size": [1e30, 1, 1]}]})",
       "panel.json: A [BoxCollider]: field 'size': expected 3 numbers, each within ±10000"},
      {R"({"name": "A", "components": [{"type": "Slider", "maxValue": 1e30}]})",
       "panel.json: A [Slider]: field 'maxValue': value 1e+30 out of range [-10000, 10000]"},
  };
  for (const Case& c : cases) {
    // A new scene and loader per case keep templates from leaking into the next one, since nearly
    // all cases reuse the name "A".
    Scene scene;
    PrefabLoader loader(scene, ComponentRegistry::Default());
    PrefabLoadResult result = loader.LoadJson(Json::parse(c.json), "panel.json");
    ASSERT_FALSE(result.Ok()) << c.json;
    EXPECT_EQ(result.errors[0], c.message) << c.json;
    // A failed load hands back no roots, even when part of the tree was well formed, like A in the
    // A/B case.
    EXPECT_TRUE(result.roots.empty());
  }
}

TEST(PrefabLoaderTest, ANodeCarriesAFewComponentsNotAPastedList) {
  // Tries both sides of the limit: 16 components load and 17 fail. The expected text spells out
  // both numbers, so a new limit means editing it too.
  for (size_t count : {PrefabLoader::maxComponentsPerNode, PrefabLoader::maxComponentsPerNode + 1}) {
    Json node = {{"name", "A"}, {"components", Json::array()}};
    // The doubled braces build a one-key object; single braces would push an array of two strings.
    for (size_t i = 0; i < count; ++i) node["components"].push_back({{"type", "BoxCollider"}});
    Scene scene;
    PrefabLoader loader(scene, ComponentRegistry::Default());
    PrefabLoadResult result = loader.LoadJson(node, "coin.json");
    if (count <= PrefabLoader::maxComponentsPerNode)
      EXPECT_TRUE(result.Ok()) << result.errors.front();
    else
      EXPECT_EQ(result.errors,
                std::vector<std::string>{"coin.json: A: field 'components': 17 components; a node "
                                         "carries at most 16"});
  }
}

TEST(PrefabLoaderTest, UnreadableOrInvalidFilesAreReported) {
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  PrefabLoadResult missing = loader.LoadFile("/nonexistent/box.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0], "/nonexistent/box.json: cannot be read");
  std::string path = testing::TempDir() + "/broken.json";
  FILE* f = std::fopen(path.c_str(), "w");
  // The text is ten characters long and stops where a value should begin, so the parser reports
  // column 11, just past the end.
  std::fputs("{ \"name\": ", f);
  std::fclose(f);
  EXPECT_EQ(loader.LoadFile(path).errors.at(0),
            path +
                ": line 1, column 11: syntax error while parsing value - unexpected end of input; "
                "expected '[', '{', or a literal");
}

TEST(PrefabLoaderTest, APrefabReferenceStartsFromACopyOfTheTemplate) {
  Scene scene;
  PrefabLoader loader(scene, ComponentRegistry::Default());
  // Coin stands before Row in the array, so it is already loaded when Row's child asks for it by
  // name.
  ASSERT_TRUE(loader
                  .LoadJson(Json::parse(R"({"templates": [
      {"name": "Coin", "scale": [0.5, 0.5, 0.5], "children": [{"name": "Mesh"}]},
      {"name": "Row", "children": [{"name": "Coin1", "prefab": "Coin", "position": [0, 0, 2]}]}]})"),
                            "c.json")
                  .Ok());
  Node* coin1 = loader.Template("Row")->Find("Coin1");
  ASSERT_NE(coin1, nullptr);
  // The Coin1 entry gives no scale, so 0.5 comes from Coin, while its own "position" replaces the
  // copied one.
  EXPECT_EQ(coin1->localScale.x, 0.5f);
  EXPECT_EQ(coin1->localPosition.z, 2);
  EXPECT_NE(coin1->FindChild("Mesh"), nullptr);
}

}  // namespace
}  // namespace dashra
