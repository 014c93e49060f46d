/*
 * Loads component libraries on demand and creates objects through the factory function each one
 * exports. createRaw asks loadFactory for that function, which finds the file by libraryPath and
 * remembers the symbol. Failures throw and are not remembered, so a later call tries again.
 */
#include "platform/com/class_factory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace ke::com {
namespace {

constexpr const char* kLibraryFile = "libKEIL05LIB.so";

// Gives an empty string when the link cannot be read; libraryPath then falls back to the bare file
// name.
std::string programDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

const ComponentLibrary kKeil05Lib{kLibraryFile, "KEIL05LIB_PATH", KEIL05LIB::kFactorySymbol};

KEIL05LIB::FactoryFn loadFactory(const ComponentLibrary& library) {
  static std::mutex m;
  static std::map<std::string, KEIL05LIB::FactoryFn> factories;
  // Held during dlopen too, so a library's initializers must not create objects through this
  // factory. The map is keyed by file name alone: two descriptions of one file share the symbol
  // found first.
  std::lock_guard lock(m);
  if (auto it = factories.find(library.file); it != factories.end()) return it->second;
  const std::string path = libraryPath(library);
  // Kept loaded until the process ends: objects and their code must outlive any release.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  // A name without a slash makes dlopen use the loader's search path, also after a failed path
  // from the environment.
  if (!handle) handle = dlopen(library.file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    throw ke::ado::Error(KEIL05LIB::kClassNotRegistered,
                         "No se puede cargar la librería " + std::string(library.file) + ".");
  }
  auto factory = reinterpret_cast<KEIL05LIB::FactoryFn>(dlsym(handle, library.factory));
  if (!factory) {
    throw ke::ado::Error(KEIL05LIB::kClassNotRegistered,
                         "La librería " + std::string(library.file) + " no es válida.");
  }
  factories[library.file] = factory;
  return factory;
}

}  // namespace

std::string libraryPath() { return libraryPath(kKeil05Lib); }

std::string libraryPath(const ComponentLibrary& library) {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv(library.environment); env && *env) return env;
  const std::string dir = programDirectory();
  return dir.empty() ? std::string(library.file) : dir + "/" + library.file;
}

void* createRaw(const KEIL05LIB::Guid& classId) { return createRaw(kKeil05Lib, classId); }

void* createRaw(const ComponentLibrary& library, const KEIL05LIB::Guid& classId) {
  void* object = nullptr;
  const std::int32_t rc = loadFactory(library)(&classId, &object);
  // A nonzero factory result becomes the error's number; success with a null object is reported as
  // kClassNotRegistered.
  if (rc != 0 || !object) {
    throw ke::ado::Error(rc != 0 ? rc : KEIL05LIB::kClassNotRegistered,
                         "No se puede crear el objeto: clase no registrada.");
  }
  return object;
}

}  // namespace ke::com
