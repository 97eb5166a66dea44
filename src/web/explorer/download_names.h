#pragma once

#include <string>
#include <string_view>

#include "job/design_inputs.h"

// The file name a download is offered under, saying what is inside.
namespace vortanex::web {

// "slab-design-3125-cases.pdf"; a job of one case is named by its values:
// "slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-continuous.rpt" ("-simple" when the
// slab is not continuous). Only letters, digits, '.', '-' and '_': a token that needs no
// quoting, with no path in it.
std::string downloadName(const DesignInputs& inputs, std::string_view extension);

}  // namespace vortanex::web
