#include "app/export/pages.h"

namespace ke::exporting {

void registerExportPages() {}

}  // namespace ke::exporting
