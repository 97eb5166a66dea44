#pragma once

#include <string>
#include <vector>

// Files on the real disk as the end-to-end tests read and prepare them.
namespace vortanex::testing {

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// The names in `folder`, sorted; and those of them not in `known`.
std::vector<std::string> namesIn(const std::string& folder);
std::vector<std::string> otherFiles(const std::string& folder,
                                    const std::vector<std::string>& known);

// Replaces the date and time stamps of the title records with fixed text.
std::string maskStamps(const std::string& report);

}  // namespace vortanex::testing
