#include "engine/system/shared_library.hpp"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* fileName) : fileName_(fileName) {
  // Every function is bound now, so a library that lacks one fails here and not at its first call;
  // its names stay out of the program's global scope.
  handle_ = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : fileName_ + " could not be opened";
  }
}

void* SharedLibrary::find(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* found = dlsym(handle_, name);
  if (!found && error_.empty()) error_ = fileName_ + " has no " + name;
  return found;
}

}  // namespace eng
