/*
 * Builds the table of named model recipes from JSON and answers lookups in it. LoadDirectory
 * passes each file to LoadFile, which reads it and hands the document to LoadJson; there each
 * entry is checked, its parts go through ReadPart, and a valid recipe is stored at once. Errors
 * gather in the caller's list while loading goes on, so one run shows the problems of all entries.
 * Recipes from earlier calls stay, and names must be unique across them.
 */
#include "platform/engine/ModelLibrary.hpp"

#include <algorithm>

#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

namespace {

using Json = nlohmann::json;

std::string Message(const std::string& file, const std::string& model, const std::string& field,
                    const std::string& what) {
  return file + ": " + model + ": field '" + field + "': " + what;
}

bool IsRound(ModelShape s) {
  return s == ModelShape::cylinder || s == ModelShape::sphere || s == ModelShape::cone;
}

// Reads one part; problems are reported with the field as "parts[i].<name>".
bool ReadPart(const Json& object, const std::string& file, const std::string& model, size_t index,
              ModelPart& part, std::vector<std::string>& errors) {
  const std::string prefix = "parts[" + std::to_string(index) + "]";
  if (!object.is_object()) {
    errors.push_back(Message(file, model, prefix, "expected an object"));
    return false;
  }
  // A separate list lets this part's messages be rewritten below and shows whether this part
  // failed, whatever the caller's list already holds.
  std::vector<std::string> found;
  PrefabReader reader(object, file, model, found);
  reader.EnumField("shape", part.shape,
                   {{"box", ModelShape::box},
                    {"cylinder", ModelShape::cylinder},
                    {"wedge", ModelShape::wedge},
                    {"sphere", ModelShape::sphere},
                    {"cone", ModelShape::cone}});
  // An absent shape would otherwise pass unnoticed as the default box.
  if (!reader.Has("shape")) reader.Error("shape", "missing");
  reader.Field("size", part.size);
  reader.Field("position", part.position);
  reader.Field("rotation", part.rotation);
  reader.Field("color", part.color);
  // Depends on the shape read above, so the shape must stay first. Without "segments" the default
  // 12 remains and a box raises no error.
  if (reader.Has("segments") && !IsRound(part.shape))
    reader.Error("segments", "only round shapes have segments");
  reader.Field("segments", part.segments, 3, 64);
  reader.Field("emissive", part.emissive);
  // Tests the final value, so an omitted size passes with its default of 1 on each axis.
  if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0)
    reader.Error("size", "every extent must be above 0");
  reader.Finish();
  // PrefabReader names the bare key; say which part it belongs to.
  const std::string marker = "field '";
  for (std::string& e : found) {
    size_t at = e.find(marker);
    // For the third part, "field 'size'" becomes "field 'parts[2].size'". A message without the
    // marker is passed on unchanged.
    if (at != std::string::npos) e.insert(at + marker.size(), prefix + ".");
    errors.push_back(std::move(e));
  }
  // Moving the strings out leaves their emptied elements in the list, so its size still tells
  // whether there were errors.
  return found.empty();
}

}  // namespace

bool ModelLibrary::LoadJson(const Json& document, const std::string& file, std::vector<std::string>& errors) {
  if (!document.is_object()) {
    errors.push_back(file + ": expected an object with a list \"models\"");
    return false;
  }
  if (!document.contains("models")) return true;  // another reader's file (animation clips)
  const Json& list = document["models"];
  if (!list.is_array()) {
    errors.push_back(file + ": field 'models': expected a list");
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    // Stands in for the name in messages until a usable one is read, so an unnamed entry can still
    // be found by its position.
    std::string label = "models[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      errors.push_back(file + ": " + label + ": expected an object");
      ok = false;
      continue;
    }
    ModelRecipe recipe;
    recipe.file = file;
    bool valid = true;
    if (std::string name = JsonFiles::TextField(entry, "name"); !name.empty()) {
      recipe.name = name;
      label = recipe.name;
    } else {
      errors.push_back(Message(file, label, "name", "expected a non-empty text"));
      valid = false;
    }
    // Good recipes are stored as soon as they are read, so this also finds duplicates within one
    // file. The first valid definition stays; a rejected one does not reserve its name.
    if (valid && models_.count(recipe.name)) {
      const ModelRecipe& other = models_[recipe.name];
      errors.push_back(Message(file, label, "name", "already defined in " + other.file));
      valid = false;
    }
    for (auto& [key, value] : entry.items())
      if (key != "name" && key != "parts") {
        // Reporting unknown keys catches misspellings, which would otherwise be ignored.
        errors.push_back(Message(file, label, key, "unknown field"));
        valid = false;
      }
    // The contains test must come first, because [] on a const object requires the key to exist.
    if (!entry.contains("parts") || !entry["parts"].is_array() || entry["parts"].empty()) {
      errors.push_back(Message(file, label, "parts", "expected a non-empty list of parts"));
      valid = false;
    } else {
      const Json& parts = entry["parts"];
      // Reading goes on after a bad part so that all of them are reported; the recipe is then
      // dropped as a whole.
      for (size_t p = 0; p < parts.size(); ++p) {
        ModelPart part;
        if (ReadPart(parts[p], file, label, p, part, errors))
          recipe.parts.push_back(part);
        else
          valid = false;
      }
    }
    // std::move is only a cast, so recipe.name is still intact when it serves as the key.
    if (valid) models_[recipe.name] = std::move(recipe);
    ok = ok && valid;
  }
  return ok;
}

bool ModelLibrary::LoadFile(const std::string& path, std::vector<std::string>& errors) {
  std::optional<Json> document = JsonFiles::Read(path, errors);
  return document && LoadJson(*document, path, errors);
}

bool ModelLibrary::LoadDirectory(const std::string& directory, std::vector<std::string>& errors) {
  std::vector<std::string> files;
  if (!JsonFiles::InFolder(directory, files, errors)) return false;
  bool ok = true;
  // LoadFile stands left of && so that it runs even after an earlier file failed. Files come in
  // sorted order, which fixes which of two equal names is kept.
  for (const std::string& f : files) ok = LoadFile(f, errors) && ok;
  return ok;
}

void ModelLibrary::Add(ModelRecipe recipe) {
  std::string name = recipe.name;
  // Overwrites without the duplicate check or the validation that LoadJson makes.
  models_[name] = std::move(recipe);
}

const ModelRecipe* ModelLibrary::Find(const std::string& name) const {
  // Map entries do not move when others are added, so the pointer stays good during later loads.
  // Add under the same name changes the recipe it points to.
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

std::vector<std::string> ModelLibrary::Names() const {
  std::vector<std::string> names;
  // The map is sorted by key, so the names come out in alphabetical byte order.
  for (auto& [name, recipe] : models_) names.push_back(name);
  return names;
}

}  // namespace dashra
