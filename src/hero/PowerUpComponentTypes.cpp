// Content names and fields of the power-up components.

#include "hero/PowerUpComponentTypes.hpp"

#include <string>

#include "core/ItemAddHero.hpp"
#include "hero/PanelShowUseItem.hpp"
#include "hero/PlaySparksSkis.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "progression/ButtonItemBuy.hpp"

namespace dashra {

namespace {

using Json = PrefabReader::Json;

// Leaves the output untouched unless the value reads as three numbers, so a bad vector never
// half-overwrites a default.
bool ReadVector(const Json& value, Vector3& out) {
  float f[3];
  if (!PrefabReader::Numbers(value, 3, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

// setupItem: [{ "codeBody", "nameBoneAdd", "localPoint", "localAngle", "localScale" }, ...]
void ReadSetupItem(ItemAddHero& c, PrefabReader& r) {
  const Json* list = r.Raw("setupItem");
  // A missing list is no error: the component keeps the attachments it has.
  if (!list) return;
  if (!list->is_array()) {
    r.Error("setupItem", "expected a list of attachment records");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    std::string where = "record " + std::to_string(i) + ": ";
    if (!entry.is_object()) {
      r.Error("setupItem", where + "expected an object");
      continue;
    }
    SetupItemBody record;
    bool ok = true;
    // Walks the keys that are present rather than asking for the expected ones, so a misspelled
    // key is reported instead of silently ignored. Reading goes on after a fault, so one pass
    // reports every bad key of a record.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      if (key == "codeBody" || key == "nameBoneAdd") {
        if (!v.is_string() || v.get<std::string>().empty()) {
          r.Error("setupItem", where + "'" + key + "' must be a non-empty text");
          ok = false;
        } else {
          (key == "codeBody" ? record.codeBody : record.nameBoneAdd) = v.get<std::string>();
        }
      } else if (key == "localPoint" || key == "localAngle" || key == "localScale") {
        Vector3& out = key == "localPoint" ? record.localPoint
                                           : (key == "localAngle" ? record.localAngle : record.localScale);
        if (!ReadVector(v, out)) {
          r.Error("setupItem", where + "'" + key + "' must be three numbers");
          ok = false;
        }
      } else {
        r.Error("setupItem", where + "unknown field '" + key + "'");
        ok = false;
      }
    }
    if (record.codeBody.empty() || record.nameBoneAdd.empty()) {
      // Reported only when nothing else was wrong: an empty 'codeBody' has already had its own
      // message and would otherwise be named twice.
      if (ok) r.Error("setupItem", where + "needs 'codeBody' and 'nameBoneAdd'");
      ok = false;
    }
    // Records are kept whole or dropped: with three records and a fault in 'record 1', the first
    // and third are still added. Positions in messages count from 0.
    if (ok) c.setupItem.push_back(record);
  }
}

}  // namespace

void RegisterPowerUpComponents(ComponentRegistry& registry) {
  registry.Register<ItemAddHero>("ItemAddHero", ReadSetupItem);
  registry.Register<PlaySparksSkis>("PlaySparksSkis", [](PlaySparksSkis& c, PrefabReader& r) {
    r.NodeRef("parLeft", c.parLeft);
    r.NodeRef("parRight", c.parRight);
  });
  // Only this flag comes from content; the slot, the item and the duration are set by
  // Modules::SetPanelShowItem when it opens a panel.
  registry.Register<PanelShowUseItem>("PanelShowUseItem", [](PanelShowUseItem& c, PrefabReader& r) {
    r.Field("handleContent", c.handleContent);
  });
  registry.Register<ButtonItemBuy>("ButtonItemBuy", [](ButtonItemBuy& c, PrefabReader& r) {
    r.Field("codeItem", c.codeItem);
    // An empty code is accepted without a message. Any other unknown code is reported, but stays
    // in the field.
    if (!c.codeItem.empty() && c.codeItem != "headStart" && c.codeItem != "scoreBooster")
      r.Error("codeItem", "expected headStart or scoreBooster");
  });
}

}  // namespace dashra
