#pragma once

#include <memory>
#include <string>

#include "web/http/web_exchange.h"

// The routes the explorer's server hands its requests to.
namespace vortanex::web {

// The explorer's routes with the drawing module the program loads for its PDFs (for the
// charts and the PDF download, loaded on first use) and the system's clock; `program` names
// the program and its version on the calculation sheets.
std::unique_ptr<Routes> explorerRoutesForServer(const std::string& program);

}  // namespace vortanex::web
