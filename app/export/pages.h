#pragma once
// The pages of the export and the printing of the application, registered by name with the shell at
// start-up.

namespace ke::exporting {

void registerExportPages();

}  // namespace ke::exporting
