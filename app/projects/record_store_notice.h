#pragma once
// The project record store (ClsIL) a page's step needs, with the one way the user is told when
// it cannot be made: text 5048 for "ClsIL" with the factory's reason, the hourglass off.

#include <memory>

#include "library/interfaces.h"

namespace ke::projects {

// A new record store, or nullptr once the user has been told.
std::unique_ptr<KEIL05LIB::_ClsIL> nuevoClsIL();
// A new record store into ModVar::goClsIL; false once the user has been told.
bool creaClsIL();

}  // namespace ke::projects
