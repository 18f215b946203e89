// Linked into the test programs that open windows or draw text.

#include <dlfcn.h>

#include <initializer_list>

// Mesa, fontconfig and SDL keep process-wide caches until exit; they are not the code under test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGL\nleak:libEGL\nleak:libgallium\nleak:swrast_dri\nleak:dri\nleak:"
         "libLLVM\n"
         "leak:libfontconfig\nleak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:libglapi\n";
}

namespace {
// Keeps Mesa's driver mapped at exit so leak reports can name (and the list above suppress) it.
[[maybe_unused]] const bool driversPinned = [] {
  for (const char* driver :
       {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
    dlopen(driver, RTLD_NOW | RTLD_NODELETE);
  return true;
}();
}  // namespace
