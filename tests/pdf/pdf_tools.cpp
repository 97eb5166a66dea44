/*
 * Runs the system's command-line PDF tools through `popen` and turns their output into test data.
 * `runTool` captures a command's whole standard output and exit status. The page helpers build
 * `pdftotext` and `pdftoppm` commands for one page, with file names inside single quotes.
 * `placedWords` pulls words and their boxes out of the `-bbox` markup with a regex and undoes its
 * entities. `renderPage` writes a grey PGM into the given folder and reads its pixels back.
 * `wordsOf` splits text on whitespace.
 */
#include "pdf_tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vortanex::testing {

ToolResult runTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // When `popen` fails, the result keeps status -1 and empty output.
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  // `pclose` gives a wait status: a normal exit yields its exit code, and any other end, such as a
  // signal, yields -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // `>>` skips runs of whitespace, so "a  b\n" gives {"a", "b"}, and empty or blank text gives no
  // words.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string pageText(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  // Equal `-f` and `-l` limit extraction to one page, and the final `-` sends the text to standard
  // output.
  return runTool("pdftotext -raw -f " + p + " -l " + p + " '" + pdf + "' -").output;
}

std::vector<PlacedWord> placedWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string html =
      runTool("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -").output;
  // The regex is compiled once. It matches only when the four attributes come in this order, and
  // the coordinates match digits and dots only.
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PlacedWord> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    std::string text = m[5];
    // "&amp;" comes last so that "&amp;lt;" turns into "&lt;" and is not taken further to "<".
    for (auto [entity, plain] : {std::pair<std::string, std::string>{"&quot;", "\""},
                                 {"&lt;", "<"},
                                 {"&gt;", ">"},
                                 {"&apos;", "'"},
                                 {"&amp;", "&"}}) {
      // Each search starts again from the front, and the loop repeats until no occurrence is left.
      for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
        text.replace(at, entity.size(), plain);
      }
    }
    // Groups 1 to 4 are the coordinates in attribute order, and group 5 is the unescaped text.
    words.push_back({text, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return words;
}

GreyImage renderPage(const std::string& pdf, int page, const std::string& folder) {
  const std::string p = std::to_string(page);
  // With `-singlefile`, `pdftoppm` writes prefix plus ".pgm" with no page suffix, which is the
  // name read below.
  const std::string prefix = folder + "/page-" + p;
  // `-r 72` gives one pixel per point, so pixel positions line up with `PlacedWord` coordinates.
  if (runTool("pdftoppm -r 72 -gray -singlefile -f " + p + " -l " + p + " '" + pdf + "' '" +
              prefix + "'")
          .status != 0) {
    throw std::runtime_error("pdftoppm failed");
  }
  std::ifstream in(prefix + ".pgm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  GreyImage image;
  in >> magic >> image.width >> image.height >> maxValue;
  // Skips the single whitespace byte after the header, so that the binary pixels start where the
  // read begins.
  in.get();
  if (magic != "P5" || maxValue != 255) throw std::runtime_error("not an 8-bit PGM");
  // One byte per pixel. For example, 612 by 792 points gives 484704 bytes.
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  in.read(reinterpret_cast<char*>(image.pixels.data()),
          static_cast<std::streamsize>(image.pixels.size()));
  return image;
}

}  // namespace vortanex::testing
