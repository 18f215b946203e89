#pragma once

namespace dashra {

class ComponentRegistry;

// Content names and fields of the catalogue records: SkisInformation, ListCharacterUse and
// ListMissionsChallenge.
void RegisterProgressionComponents(ComponentRegistry& registry);

}  // namespace dashra
