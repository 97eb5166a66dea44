#pragma once

#include <memory>

#include "web/web_exchange.h"

// The routes the explorer's server hands its requests to.
namespace vortanex::web {

// The explorer's routes with the drawing module the program loads for its PDFs (for the
// charts and the PDF download, loaded on first use) and the system's clock.
std::unique_ptr<Routes> explorerRoutesForServer();

}  // namespace vortanex::web
