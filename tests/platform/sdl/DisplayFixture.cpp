#include "DisplayFixture.hpp"

#include <cstdlib>
#include <new>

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
