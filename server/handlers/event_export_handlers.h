#pragma once

namespace fulvane::http {
class EndpointRegistry;
}

namespace fulvane::handlers {

// A month of the club's events as a file: "export_eventos_pdf.php",
// "export_eventos_excel.php" and "export_eventos_csv.php" (GET with codEqui,
// year, month and an optional codCat list).
void registerEventExportHandlers(http::EndpointRegistry& api);

} // namespace fulvane::handlers
