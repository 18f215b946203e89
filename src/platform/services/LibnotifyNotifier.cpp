/*
 * Shows desktop notifications through a libnotify loaded at run time. Open loads the library,
 * looks up the calls and initialises it; a notifier exists only when all of that worked, so Show
 * uses the pointers without checking them. The Library object owns the handle and closes it on
 * early returns as well.
 */
#include "platform/services/LibnotifyNotifier.hpp"

#include <dlfcn.h>

#include <type_traits>

#include "platform/engine/Log.hpp"

namespace dashra {

// The few libnotify and GObject calls used, by their C signatures (opaque pointers only).
struct LibnotifyNotifier::Library {
  void* handle = nullptr;
  int (*init)(const char* appName) = nullptr;
  void (*uninit)() = nullptr;
  void* (*create)(const char* summary, const char* body, const char* icon) = nullptr;
  int (*show)(void* notification, void** error) = nullptr;
  void (*unref)(void* object) = nullptr;
  void (*freeError)(void* error) = nullptr;

  ~Library() {
    // Must come before dlclose, which may unmap the code this pointer leads to.
    if (uninit) uninit();
    if (handle) dlclose(handle);
  }
};

std::unique_ptr<Notifier> LibnotifyNotifier::Open(const std::string& applicationName) {
  auto library = std::make_unique<Library>();
  library->handle = dlopen("libnotify.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library->handle) return nullptr;
  auto symbol = [&](auto& into, const char* name) {
    // The target field gives the type for the cast; decltype yields a reference here, which has to
    // be stripped first.
    into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(dlsym(library->handle, name));
    return into != nullptr;
  };
  // GObject's and GLib's calls are found through libnotify's own dependencies.
  if (!symbol(library->init, "notify_init") || !symbol(library->uninit, "notify_uninit") ||
      !symbol(library->create, "notify_notification_new") ||
      !symbol(library->show, "notify_notification_show") || !symbol(library->unref, "g_object_unref") ||
      !symbol(library->freeError, "g_error_free")) {
    LogInfo("notifications", "libnotify lacks a call the game needs; no notifications");
    return nullptr;
  }
  if (!library->init(applicationName.c_str())) {
    // A failed init leaves nothing to undo, so the destructor only closes the handle.
    library->uninit = nullptr;
    return nullptr;
  }
  return std::unique_ptr<Notifier>(new LibnotifyNotifier(std::move(library)));
}

LibnotifyNotifier::LibnotifyNotifier(std::unique_ptr<Library> library) : library_(std::move(library)) {}
LibnotifyNotifier::~LibnotifyNotifier() = default;

bool LibnotifyNotifier::Show(const std::string& title, const std::string& body) {
  void* notification = library_->create(title.c_str(), body.c_str(), "com.velmorquix.Dashra");
  if (!notification) return false;
  void* error = nullptr;
  bool shown = library_->show(notification, &error) != 0;
  // The error and the notification both belong to the caller and are released whether or not it
  // was shown.
  if (error) library_->freeError(error);
  library_->unref(notification);
  if (!shown) LogInfo("notifications", "the desktop's notification service did not answer");
  return shown;
}

}  // namespace dashra
