#pragma once
// Creates the record-store library's objects by class identity. The library is loaded on
// the first creation (from KEIL05LIB_PATH, else beside the program, else the loader's search
// path) and stays loaded until the process ends.

#include <memory>
#include <string>

#include "library/class_ids.h"
#include "platform/ado/error.h"

namespace ke::com {

// Throws ke::ado::Error (kClassNotRegistered for an unknown identity, or when the library
// cannot be loaded).
void* createRaw(const KEIL05LIB::Guid& classId);

template <class Interface>
std::unique_ptr<Interface> create(const KEIL05LIB::Guid& classId) {
  return std::unique_ptr<Interface>(static_cast<Interface*>(createRaw(classId)));
}

// One implicit instance per process, made on first use and kept.
template <class Interface>
Interface& appObject(const KEIL05LIB::Guid& classId) {
  static Interface* instance = create<Interface>(classId).release();
  return *instance;
}

// Path of the library file that was (or would be) loaded.
std::string libraryPath();

// Another component library made the same way: a shared library with one C-linkage factory
// of the signature KEIL05LIB::FactoryFn. It is loaded from the environment variable when
// set, else beside the program, else the loader's search path, and stays loaded.
struct ComponentLibrary {
  const char* file;         // e.g. "libKEENVIO.so"
  const char* environment;  // variable that may name the file instead
  const char* factory;      // name of the factory symbol
};

// Throws ke::ado::Error as createRaw above.
void* createRaw(const ComponentLibrary& library, const KEIL05LIB::Guid& classId);

template <class Interface>
std::unique_ptr<Interface> create(const ComponentLibrary& library, const KEIL05LIB::Guid& classId) {
  return std::unique_ptr<Interface>(static_cast<Interface*>(createRaw(library, classId)));
}

std::string libraryPath(const ComponentLibrary& library);

}  // namespace ke::com
