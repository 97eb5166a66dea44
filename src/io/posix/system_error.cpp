#include <cstring>

#include "io/system_error.h"

namespace vortanex {

std::string systemErrorText(int error) {
  char buffer[256];
  // GNU strerror_r returns the message, not necessarily in `buffer`.
  return strerror_r(error, buffer, sizeof buffer);
}

}  // namespace vortanex
