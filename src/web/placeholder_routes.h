#pragma once

#include <memory>

#include "web/web_exchange.h"

// The routes the explorer's server hands its requests to.
namespace vortanex::web {

std::unique_ptr<Routes> explorerRoutesForServer();

}  // namespace vortanex::web
