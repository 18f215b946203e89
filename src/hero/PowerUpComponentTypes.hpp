#pragma once

namespace dashra {

class ComponentRegistry;

// Content names and fields of the power-up components: ItemAddHero (the attachment table of a
// worn model), PlaySparksSkis (a board's sparks), PanelShowUseItem (a progress panel) and
// ButtonItemBuy (an in-run item button).
void RegisterPowerUpComponents(ComponentRegistry& registry);

}  // namespace dashra
