#include "app/projects/pages.h"

namespace ke::projects {

void registerProjectsPages() {}

}  // namespace ke::projects
