#pragma once

namespace dashra {

class ComponentRegistry;

// Content names and fields of the hero's components: HeroController, SwipeInput, CallAniRandom,
// HeroGravity. Clip fields name clips of the loader's AssetLibrary.
void RegisterHeroComponents(ComponentRegistry& registry);

}  // namespace dashra
