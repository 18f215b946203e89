// Content names and fields of the engine's own components.

#include "platform/engine/Animation.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/ScrollRect.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

namespace {

// Reads the fields that Image, RawImage and Text have in common; their readers call it before
// their own fields.
void ReadGraphic(Graphic& g, PrefabReader& r) {
  r.Field("color", g.color);
  r.Field("raycastTarget", g.raycastTarget);
  bool enabled = true;  // a picture switched on later by the code starts off
  r.Field("enabled", enabled);
  // The component has no node while it is being read, so SetEnabled only stores the flag and no
  // hook runs here.
  g.SetEnabled(enabled);
}

}  // namespace

// Built once, on the first call, and returned by mutable reference, so types and layers added by
// callers stay for the rest of the run.
ComponentRegistry& ComponentRegistry::Default() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    RegisterEngineComponents(r);
    return r;
  }();
  return registry;
}

// Each reader runs on a freshly constructed component, so the member initialisers act as the
// defaults. The strings are the names that content uses: changing one changes the content format,
// while the C++ member behind it can be renamed freely. Registering a type name again replaces its
// earlier entry.
void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<RectTransform>("RectTransform", [](RectTransform& c, PrefabReader& r) {
    r.Field("anchorMin", c.anchorMin);
    r.Field("anchorMax", c.anchorMax);
    r.Field("pivot", c.pivot);
    r.Field("anchoredPosition", c.anchoredPosition);
    // Content calls this "size", but it fills sizeDelta.
    r.Field("size", c.sizeDelta);
    bool stretch = false;
    r.Field("stretch", stretch);
    // Applied after the explicit fields, so whatever SetStretch writes wins over them.
    if (stretch) c.SetStretch();
  });
  registry.Register<Canvas>("Canvas", [](Canvas& c, PrefabReader& r) {
    r.Field("referenceSize", c.referenceSize);
    r.Field("sortingOrder", c.sortingOrder);
  });
  registry.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& c, PrefabReader& r) {
    r.Field("alpha", c.alpha, 0, 1);
    r.Field("interactable", c.interactable);
    r.Field("blocksRaycasts", c.blocksRaycasts);
  });
  registry.Register<Image>("Image", [](Image& c, PrefabReader& r) {
    ReadGraphic(c, r);
    r.Field("sprite", c.sprite);
    // The table ties content words to enum values, so a new FillMethod needs a row here before
    // content can select it.
    r.EnumField("fillMethod", c.fillMethod,
                {{"none", FillMethod::none},
                 {"horizontal", FillMethod::horizontal},
                 {"vertical", FillMethod::vertical},
                 {"radial360", FillMethod::radial360}});
    r.Field("fillAmount", c.fillAmount, 0, 1);
    r.Field("fillClockwise", c.fillClockwise);
    // The range covers the four radial origins; a horizontal fill has a meaning only for 0 and 1.
    r.Field("fillOrigin", c.fillOrigin, 0, 3);
    r.Field("preserveAspect", c.preserveAspect);
    r.Field("clipChildren", c.clipChildren);
  });
  // Only the shared graphic fields come from content; anything else on a RawImage has to be set by
  // code.
  registry.Register<RawImage>("RawImage", [](RawImage& c, PrefabReader& r) { ReadGraphic(c, r); });
  registry.Register<Text>("Text", [](Text& c, PrefabReader& r) {
    ReadGraphic(c, r);
    r.Field("text", c.text);
    // Content picks one of two font slots, not a font by its own name.
    r.EnumField("font", c.font, {{"A", FontSlot::a}, {"B", FontSlot::b}});
    r.Field("fontSize", c.fontSize, 4, 400);
    r.EnumField("alignment", c.alignment,
                {{"upperLeft", TextAlignment::upperLeft},
                 {"upperCenter", TextAlignment::upperCenter},
                 {"upperRight", TextAlignment::upperRight},
                 {"middleLeft", TextAlignment::middleLeft},
                 {"middleCenter", TextAlignment::middleCenter},
                 {"middleRight", TextAlignment::middleRight},
                 {"lowerLeft", TextAlignment::lowerLeft},
                 {"lowerCenter", TextAlignment::lowerCenter},
                 {"lowerRight", TextAlignment::lowerRight}});
    r.Field("outline", c.outline);
    r.Field("useGradient", c.useGradient);
    r.Field("gradientEndColor", c.gradientEndColor);
  });
  // targetGraphicIsSelf is not read, so a button built from content keeps the default true and
  // tints the Graphic on its own node.
  registry.Register<Button>("Button", [](Button& c, PrefabReader& r) {
    r.Field("interactable", c.interactable);
    r.Field("normalColor", c.normalColor);
    r.Field("pressedColor", c.pressedColor);
    r.Field("disabledColor", c.disabledColor);
  });
  registry.Register<Slider>("Slider", [](Slider& c, PrefabReader& r) {
    r.Field("minValue", c.minValue);
    r.Field("maxValue", c.maxValue);
    r.Field("wholeNumbers", c.wholeNumbers);
    // The fallback is the minValue just read rather than zero: a slider from 2 to 10 with no value
    // given starts from 2.
    float value = c.minValue;
    r.Field("value", value);
    // Set last, once the limits and wholeNumbers hold their final values, and through the setter
    // rather than by writing a member.
    c.SetValueWithoutNotify(value);
  });
  registry.Register<ScrollRect>("ScrollRect", [](ScrollRect& c, PrefabReader& r) {
    r.NodeRef("content", c.content);
    r.Field("horizontal", c.horizontal);
    r.Field("vertical", c.vertical);
  });
  registry.Register<InputField>("InputField", [](InputField& c, PrefabReader& r) {
    r.Field("text", c.text);
    r.Field("characterLimit", c.characterLimit, 0, 1000);
  });
  // There is nothing to configure. Register tests the reader before calling it, so a null one
  // leaves the component as constructed.
  registry.Register<PointerArea>("PointerArea", nullptr);
  registry.Register<AudioSource>("AudioSource", [](AudioSource& c, PrefabReader& r) {
    r.Field("volume", c.volume, 0, 1);
    r.Field("pitch", c.pitch, -3, 3);
    r.Field("loop", c.loop);
    r.Field("playOnAwake", c.playOnAwake);
    std::string clip;
    r.Field("clip", clip);
    // An empty name means a source without a sound and is no error. A name that was given is
    // reported when the library has no such sound, and also when the reader has no asset library
    // at all. The component is still created either way.
    if (!clip.empty()) {
      if (r.Assets()) c.clip = r.Assets()->Sound(clip);
      if (!c.clip) r.Error("clip", "no sound named '" + clip + "'");
    }
  });
  registry.Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& c, PrefabReader& r) {
    r.Field("duration", c.duration, 0, 3600);
    r.Field("loop", c.loop);
    r.Field("playOnAwake", c.playOnAwake);
    r.Field("emissionRate", c.emissionRate, 0, 10000);
    r.Field("burstCount", c.burstCount, 0, 10000);
    r.Field("startLifetime", c.startLifetime, 0, 60);
    // Speed, like gravityModifier below, accepts negative values, unlike the counts, sizes and
    // times around it.
    r.Field("startSpeed", c.startSpeed, -1000, 1000);
    r.Field("startSize", c.startSize, 0, 100);
    r.Field("startColor", c.startColor);
    r.Field("endColor", c.endColor);
    r.Field("gravityModifier", c.gravityModifier, -100, 100);
    r.Field("shapeRadius", c.shapeRadius, 0, 1000);
    r.Field("direction", c.direction);
    r.Field("spread", c.spread, 0, 1);
    // The lower bound is 1, so zero is outside the range here although the emission counts allow
    // it.
    r.Field("maxParticles", c.maxParticles, 1, 100000);
    r.Field("worldSpace", c.worldSpace);
  });
  registry.Register<Animation>("Animation", [](Animation& c, PrefabReader& r) {
    std::vector<std::string> names;
    r.Field("clips", names);
    // Each unknown name gets its own error and is skipped, while the others keep their order. With
    // "run", "bad" and "jump", where "bad" is unknown, clips holds run at index 0 and jump at
    // index 1, so positions can differ from the content list.
    for (auto& n : names) {
      ClipPtr clip = r.Assets() ? r.Assets()->Clip(n) : nullptr;
      if (!clip)
        r.Error("clips", "no animation clip named '" + n + "'");
      else
        c.clips.push_back(clip);
    }
    r.Field("useRealTime", c.useRealTime);
  });
  registry.Register<Animator>("Animator", [](Animator& c, PrefabReader& r) {
    std::string name;
    r.Field("controller", name);
    // Follows the same rule as the audio clip: no name is accepted silently, but a name that
    // cannot be resolved is reported and leaves the controller null.
    if (!name.empty()) {
      c.controller = r.Assets() ? r.Assets()->Controller(name) : nullptr;
      if (!c.controller) r.Error("controller", "no animator controller named '" + name + "'");
    }
    r.Field("updateRealTime", c.updateRealTime);
    r.Field("speed", c.speed, 0, 100);
  });
  registry.Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& c, PrefabReader& r) {
    r.Field("model", c.model);
    r.Field("tint", c.tint);
    r.Field("emissive", c.emissive);
    // A MeshRenderer has a tint instead of a Graphic's colour, so it reads the enabled flag itself
    // rather than through ReadGraphic.
    bool enabled = true;
    r.Field("enabled", enabled);
    c.SetEnabled(enabled);
  });
  registry.Register<ShadowBlob>("ShadowBlob", [](ShadowBlob& c, PrefabReader& r) {
    r.Field("size", c.size);
    r.Field("opacity", c.opacity, 0, 1);
    r.Field("color", c.color);
  });
  registry.Register<Camera>("Camera", [](Camera& c, PrefabReader& r) {
    // The limits leave out 0 and 180 degrees, where the tangent used by a perspective projection
    // gives no usable scale. The near plane likewise stays above zero.
    r.Field("fieldOfView", c.fieldOfView, 1, 179);
    r.Field("nearClip", c.nearClip, 0.001f, 100);
    r.Field("farClip", c.farClip, 0.01f, 100000);
    r.Field("depth", c.depth);
    r.Field("backgroundColor", c.backgroundColor);
    r.Field("drawSky", c.drawSky);
  });
  // Boxes never turn, so a collider's node and its ancestors may not be rotated.
  registry.Register<BoxCollider>(
      "BoxCollider",
      [](BoxCollider& c, PrefabReader& r) {
        r.Field("center", c.center);
        r.Field("size", c.size);
        // Bounds would silently drop a minus sign, so a negative size is caught here. One bad axis
        // replaces the whole size: (2, -1, 3) becomes (1, 1, 1). Zero passes and gives a flat box.
        if (c.size.x < 0 || c.size.y < 0 || c.size.z < 0) {
          r.Error("size", "must not be negative");
          c.size = Vector3::One();
        }
        r.Field("isTrigger", c.isTrigger);
        bool enabled = true;
        r.Field("enabled", enabled);
        c.SetEnabled(enabled);
      },
      true);
  registry.Register<Rigidbody>("Rigidbody", [](Rigidbody& c, PrefabReader& r) {
    r.Field("isKinematic", c.isKinematic);
    r.Field("useGravity", c.useGravity);
    r.Field("simulated", c.simulated);
    r.Field("interpolate", c.interpolate);
    // The lower bound keeps the mass above zero.
    r.Field("mass", c.mass, 0.0001f, 1e6f);
    r.Field("velocity", c.velocity);
    bool freezeX = false, freezeY = false, freezeZ = false;
    r.Field("freezePositionX", freezeX);
    r.Field("freezePositionY", freezeY);
    r.Field("freezePositionZ", freezeZ);
    // Packs the three switches into one bit mask, replacing any previous value: freezing x and z
    // gives freezePositionX | freezePositionZ, and no switch gives 0.
    c.constraints = (freezeX ? freezePositionX : 0u) | (freezeY ? freezePositionY : 0u) |
                    (freezeZ ? freezePositionZ : 0u);
  });
}

}  // namespace dashra
