#pragma once
// Reads and validates the model recipes of content/models/*.json:
//   { "models": [ { "name": "coin", "parts": [ { "shape": "cylinder", "size": [1, 0.2, 1], ... } ] } ] }
// Every problem is reported as "<file>: <model>: field '<f>': <what>"; a model with an error is
// not added, the others of the file are. Top-level keys other than "models" belong to other
// readers of the folder (animation clips) and are left alone.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ModelRecipe.hpp"

namespace dashra {

class ModelLibrary {
 public:
  // Every *.json of the folder, in name order. False when any error was found (or the folder
  // cannot be read); the valid models are kept either way.
  bool LoadDirectory(const std::string& directory, std::vector<std::string>& errors);
  bool LoadFile(const std::string& path, std::vector<std::string>& errors);
  // `file` names the source in messages.
  bool LoadJson(const nlohmann::json& document, const std::string& file, std::vector<std::string>& errors);
  // Adds or replaces a model made in code (tests, generated content).
  void Add(ModelRecipe recipe);

  const ModelRecipe* Find(const std::string& name) const;
  std::vector<std::string> Names() const;
  size_t Size() const { return models_.size(); }

 private:
  std::map<std::string, ModelRecipe> models_;
};

}  // namespace dashra
