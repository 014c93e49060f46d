#include "platform/com/class_factory.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace ke::com {
namespace {

constexpr const char* kLibraryFile = "libKEIL05LIB.so";

std::string programDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

KEIL05LIB::FactoryFn loadFactory() {
  static std::mutex m;
  static KEIL05LIB::FactoryFn factory = nullptr;
  std::lock_guard lock(m);
  if (factory) return factory;
  const std::string path = libraryPath();
  // Kept loaded until the process ends: objects and their code must outlive any release.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) handle = dlopen(kLibraryFile, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    throw ke::ado::Error(KEIL05LIB::kClassNotRegistered,
                         "No se puede cargar la librería " + std::string(kLibraryFile) + ".");
  }
  factory = reinterpret_cast<KEIL05LIB::FactoryFn>(dlsym(handle, KEIL05LIB::kFactorySymbol));
  if (!factory) {
    throw ke::ado::Error(KEIL05LIB::kClassNotRegistered,
                         "La librería " + std::string(kLibraryFile) + " no es válida.");
  }
  return factory;
}

}  // namespace

std::string libraryPath() {
  if (const char* env = std::getenv("KEIL05LIB_PATH"); env && *env) return env;
  const std::string dir = programDirectory();
  return dir.empty() ? std::string(kLibraryFile) : dir + "/" + kLibraryFile;
}

void* createRaw(const KEIL05LIB::Guid& classId) {
  void* object = nullptr;
  const std::int32_t rc = loadFactory()(&classId, &object);
  if (rc != 0 || !object) {
    throw ke::ado::Error(rc != 0 ? rc : KEIL05LIB::kClassNotRegistered,
                         "No se puede crear el objeto: clase no registrada.");
  }
  return object;
}

}  // namespace ke::com
