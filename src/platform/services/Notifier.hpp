#pragma once
// Desktop notifications: a title and a line of text shown by the desktop's notification service.

#include <memory>
#include <string>

namespace dashra {

class Notifier {
 public:
  virtual ~Notifier() = default;
  // False when the notification could not be shown.
  virtual bool Show(const std::string& title, const std::string& body) = 0;
};

// Shows nothing: where no notification service can be reached, and in headless runs.
class NoNotifier : public Notifier {
 public:
  bool Show(const std::string&, const std::string&) override { return false; }
};

}  // namespace dashra
