#pragma once

namespace dashra {

class ComponentRegistry;

// Content names and fields of the catalogue records: SkisInformation and ListCharacterUse.
void RegisterProgressionComponents(ComponentRegistry& registry);

}  // namespace dashra
