#pragma once
// Notifications through libnotify, loaded when the game starts if the machine has it (the game
// neither links nor needs it): Open() gives nullptr when the library or a notification service is
// missing, and the game then does without.

#include <memory>
#include <string>

#include "platform/services/Notifier.hpp"

namespace dashra {

class LibnotifyNotifier : public Notifier {
 public:
  static std::unique_ptr<Notifier> Open(const std::string& applicationName);
  ~LibnotifyNotifier() override;

  bool Show(const std::string& title, const std::string& body) override;

 private:
  struct Library;
  explicit LibnotifyNotifier(std::unique_ptr<Library> library);
  std::unique_ptr<Library> library_;
};

}  // namespace dashra
