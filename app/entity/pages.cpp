#include "app/entity/pages.h"

namespace ke::entity {

void registerEntityPages() {}

}  // namespace ke::entity
