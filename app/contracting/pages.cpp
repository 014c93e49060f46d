#include "app/contracting/pages.h"

namespace ke::contracting {

void registerContractingPages() {}

}  // namespace ke::contracting
