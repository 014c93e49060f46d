#pragma once
// The pages of the project lists and the insertion project, registered by name with the shell at
// start-up.

namespace ke::projects {

void registerProjectsPages();

}  // namespace ke::projects
