/*
 * Reads, writes and lists files on the real disk for the end-to-end tests, and masks the date and
 * time stamps in report title records so that reports from different runs compare equal. Each
 * function stands alone and keeps no state between calls.
 */
#include "test_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vortanex::testing {

std::string readFile(const std::string& path) {
  // A file that cannot be opened gives no bytes to insert, so it reads as an empty string rather
  // than throwing.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool fileExists(const std::string& path) {
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting lets a test compare the list with a fixed one.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> otherFiles(const std::string& folder,
                                    const std::vector<std::string>& known) {
  std::vector<std::string> names = namesIn(folder);
  std::erase_if(names, [&](const std::string& name) {
    return std::find(known.begin(), known.end(), name) != known.end();
  });
  return names;
}

std::string maskStamps(const std::string& report) {
  // Title records print as LF "dd-MON-yy " and LF "hh:mm:ss  PLANS".
  const auto digits = [](const std::string& text, std::size_t at) {
    return at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
           std::isdigit(static_cast<unsigned char>(text[at + 1]));
  };
  std::string masked = report;
  for (std::size_t at = masked.find('\n'); at != std::string::npos;
       at = masked.find('\n', at + 1)) {
    const std::size_t s = at + 1;
    // A time stamp needs 15 characters from the line start, and later lines start further on, so
    // once one line is too short no later line can match.
    if (masked.size() < s + 15) break;
    // Only the digits, dashes and space are checked; the three month characters between the dashes
    // may be anything.
    if (digits(masked, s) && masked[s + 2] == '-' && masked[s + 6] == '-' &&
        digits(masked, s + 7) && masked[s + 9] == ' ') {
      // Each replacement keeps the text's length, so the positions find has already walked stay
      // valid.
      masked.replace(s, 9, "dd-MON-yy");
    } else if (digits(masked, s) && masked[s + 2] == ':' && digits(masked, s + 3) &&
               masked[s + 5] == ':' && digits(masked, s + 6) &&
               masked.compare(s + 8, 7, "  PLANS") == 0) {
      masked.replace(s, 8, "hh:mm:ss");
    }
  }
  return masked;
}

}  // namespace vortanex::testing
