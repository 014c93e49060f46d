#pragma once
// The pages of the contracting project and its contracts, registered by name with the shell at
// start-up.

namespace ke::contracting {

void registerContractingPages();

}  // namespace ke::contracting
