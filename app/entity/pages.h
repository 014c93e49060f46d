#pragma once
// The pages of the entity: import, data pages, bank account and promoter centre, registered by name
// with the shell at start-up.

namespace ke::entity {

void registerEntityPages();

}  // namespace ke::entity
