#pragma once

#include <optional>
#include <string_view>

// The files of src/web/page/, carried in the program (written into a source by the build).
namespace vortanex::web {

// The bytes of the page's file of that name ("index.html", "explorer.css", "explorer.js", ...),
// or nullopt for a name the page does not have.
std::optional<std::string_view> pageFile(std::string_view name);

}  // namespace vortanex::web
