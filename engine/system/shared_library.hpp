#pragma once
#include <string>
#include <utility>

namespace eng {

// A shared library the program opens itself, by its file name, the first time it needs it, instead
// of one the loader maps at start-up together with every library it pulls in. It stays open for the
// rest of the process (nothing closes it: threads and handlers of the library may outlive any
// owner). Libraries opened this way are opened once through a function-local static, so any thread
// may be the first.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* fileName);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points `function` at the library's function of that name; false, with error() saying why, when
  // the library did not open or has no such function.
  template <class Function>
  bool bind(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(find(name));
    return function != nullptr;
  }
  // Why the library or a function of it could not be had; empty while all went well.
  const std::string& error() const { return error_; }

 private:
  void* find(const char* name);

  std::string fileName_;
  void* handle_ = nullptr;
  std::string error_;
};

// The functions of a library opened on first use: a record that derives from this one adds a
// pointer for each. `ok` only when the library opened and every one was found.
struct LibraryFunctions {
  bool ok = false;
  std::string error;  // why not, when not
};

// Opens the library and fills the record through `bind(file, functions)`, which binds each function
// and may set the library up; a false answer leaves the record not ok, with the reason.
template <class Functions, class Bind>
Functions openLibrary(const char* fileName, Bind&& bind) {
  Functions functions;
  SharedLibrary file(fileName);
  functions.ok = std::forward<Bind>(bind)(file, functions);
  if (!functions.ok && functions.error.empty()) functions.error = file.error();
  return functions;
}

}  // namespace eng
