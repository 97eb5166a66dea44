/*
 * Starts fontconfig; a failure becomes a message, and success an empty string.
 */
#include "pdf/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace vortanex::pdf {

std::string setUpFontConfiguration() {
  if (FcInit() != FcTrue) return "fontconfig cannot be set up";
  return {};
}

}  // namespace vortanex::pdf
