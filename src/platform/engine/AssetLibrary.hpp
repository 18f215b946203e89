/*
 * Keeps shared clips, controllers and sounds in three maps, keyed by each asset's own name. Adding
 * a name again replaces the map's entry, while holders of the earlier shared pointer keep that
 * asset alive. Lookups go through Get, which returns null for an unknown name.
 */
#pragma once
// Named shared assets that content refers to: animation clips, animator controllers and sounds.
// Filled at load time; read while building scene objects.

#include <map>
#include <memory>
#include <string>

#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/AnimatorController.hpp"
#include "platform/engine/AudioClip.hpp"

namespace dashra {

class AssetLibrary {
 public:
  // The name is read before the assignment moves the pointer into the map, so the argument must
  // not be null.
  void AddClip(ClipPtr clip) { clips_[clip->name] = std::move(clip); }
  void AddController(AnimatorControllerPtr controller) {
    controllers_[controller->name] = std::move(controller);
  }
  void AddSound(std::shared_ptr<const AudioClip> sound) { sounds_[sound->name] = std::move(sound); }

  ClipPtr Clip(const std::string& name) const { return Get(clips_, name); }
  AnimatorControllerPtr Controller(const std::string& name) const { return Get(controllers_, name); }
  std::shared_ptr<const AudioClip> Sound(const std::string& name) const { return Get(sounds_, name); }

 private:
  template <class Map>
  static typename Map::mapped_type Get(const Map& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
  }
  std::map<std::string, ClipPtr> clips_;
  std::map<std::string, AnimatorControllerPtr> controllers_;
  std::map<std::string, std::shared_ptr<const AudioClip>> sounds_;
};

}  // namespace dashra
