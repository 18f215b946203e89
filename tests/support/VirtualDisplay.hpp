#pragma once
// A display for windows when none is given: uses $DISPLAY when set, otherwise starts a private
// Xvfb server (on the first free display number) for the life of this object. Tests and
// benchmarks use it so they can open real windows on machines without a screen; Mesa's software
// renderer is selected (LIBGL_ALWAYS_SOFTWARE=1) unless the caller already chose.

#include <sys/types.h>
#include <string>

namespace dashra {

class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // True when a display is available afterwards; `error` says why not. With `ownServer` a private
  // server is started even when $DISPLAY is set (for when that display does not work).
  bool Ensure(std::string& error, bool ownServer = false);
  bool StartedServer() const { return pid_ > 0; }
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace dashra
