#include "DisplayFixture.hpp"

#include <dlfcn.h>

#include <cstdlib>
#include <new>

// Mesa, fontconfig and SDL keep process-wide caches until exit; they are not the code under test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\nleak:libGL\nleak:libEGL\nleak:libgallium\nleak:swrast_dri\nleak:dri\nleak:"
         "libLLVM\n"
         "leak:libfontconfig\nleak:libSDL2\nleak:libX11\nleak:libxcb\nleak:libdbus\nleak:libglapi\n";
}

namespace dashra::testing {

namespace {
struct Shared {
  VirtualDisplay display;
  std::unique_ptr<Window> window;
  std::string error;
  bool tried = false;
};
Shared& State() {
  static Shared* s = new Shared();  // the window outlasts every test; closed by the environment below
  return *s;
}
// Closes the window and stops a private display server after the last test.
class DisplayEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    State().window.reset();
    State().display.~VirtualDisplay();
    new (&State().display) VirtualDisplay();
  }
};
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);
}  // namespace

Window* DisplayFixture::window() {
  return State().window.get();
}

void DisplayFixture::SetUp() {
  Shared& s = State();
  if (!s.tried) {
    s.tried = true;
    // Keep Mesa's driver mapped at exit so leak reports can name (and the list above suppress) it.
    for (const char* driver :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
      dlopen(driver, RTLD_NOW | RTLD_NODELETE);
    if (s.display.Ensure(s.error)) {
      WindowOptions options;
      options.vsync = false;
      options.resizable = false;
      s.window = Window::Open(options, s.error);
      // A $DISPLAY that does not work: try a private server before giving up.
      if (!s.window && !s.display.StartedServer() && s.display.Ensure(s.error, true))
        s.window = Window::Open(options, s.error);
    }
  }
  if (!s.window) GTEST_SKIP() << "no display: " << s.error;
  s.window->MakeCurrent();
}

bool Near(const std::uint8_t* p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

}  // namespace dashra::testing
