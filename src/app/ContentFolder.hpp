#pragma once
// Where the game's content folder is when --content does not say, found from the program's own
// place so that nothing of the build machine is baked in: first <program's folder>/content (the
// build tree, where the build links it to the sources' content/, or an unpacked copy), then the
// installed data folder, <program's folder>/<DASHRA_CONTENT_FROM_PROGRAM> (../share/dashra/content
// for a usual prefix), then <program's folder>/../content (the test and benchmark programs one
// folder below the build tree's top).

#include <string>

namespace dashra {

namespace ContentFolder {
// The first of the places above that is a folder; the installed one when none is (loading it
// then names the missing files).
std::string Find();
// The same search from a given program path.
std::string FindFrom(const std::string& programPath);
}  // namespace ContentFolder

}  // namespace dashra
