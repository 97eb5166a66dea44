/*
 * Runs the command-line PDF tools through popen and pulls values out of their text output with
 * plain string searches. placedWords walks the bounding-box HTML of pdftotext word by word,
 * bookmarks walks the JSON of qpdf, and pageCount and pageSizes read pdfinfo lines. renderPage has
 * pdftoppm write a PGM into a given folder and loads its pixels.
 */
#include "pdf_tools.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace vortanex::testing {

ToolResult runTool(const std::string& command) {
  ToolResult result;
  FILE* pipe = popen(command.c_str(), "r");
  // A failed popen leaves status -1 and no output; a tool ended by a signal also gives -1. Only
  // standard output is read, so a tool's standard error reaches the test's own unless the command
  // redirects it.
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Splits on any run of whitespace, so line breaks and spacing do not matter to a comparison.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string pageText(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  // The same number for -f and -l limits the text to that one page; "-" sends it to standard
  // output.
  return runTool("pdftotext -raw -f " + p + " -l " + p + " '" + pdf + "' -").output;
}

namespace {

// The text between `key` and the next `end` at or after `from`; `from` moves past it.
std::optional<std::string> between(const std::string& text, const std::string& key,
                                   const std::string& end, std::size_t& from) {
  // Each call starts at `from`, so repeated calls walk through the text in order. Example: in
  // `a="1" b="2"`, key `b="` and end `"` from 0 give "2" and leave `from` just past the last
  // quote.
  const std::size_t start = text.find(key, from);
  if (start == std::string::npos) return std::nullopt;
  const std::size_t stop = text.find(end, start + key.size());
  if (stop == std::string::npos) return std::nullopt;
  from = stop + end.size();
  return text.substr(start + key.size(), stop - start - key.size());
}

std::string unescaped(std::string text) {
  // &amp; is replaced last so that "&amp;lt;" becomes "&lt;" and not "<".
  for (auto [entity, plain] : {std::pair<std::string, std::string>{"&quot;", "\""},
                               {"&lt;", "<"},
                               {"&gt;", ">"},
                               {"&apos;", "'"},
                               {"&amp;", "&"}}) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;) {
      text.replace(at, entity.size(), plain);
    }
  }
  return text;
}

}  // namespace

std::vector<PlacedWord> placedWords(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  const std::string html =
      runTool("pdftotext -bbox -f " + p + " -l " + p + " '" + pdf + "' -").output;
  std::vector<PlacedWord> words;
  std::size_t at = 0;
  while (true) {
    PlacedWord word;
    // The four attributes are read in order after each "<word xMin=", each search starting where
    // the last stopped, so `at` ends just after the `">` closing the tag and the word's text runs
    // from there to </word>.
    const auto xMin = between(html, "<word xMin=\"", "\"", at);
    const auto yMin = between(html, "yMin=\"", "\"", at);
    const auto xMax = between(html, "xMax=\"", "\"", at);
    const auto yMax = between(html, "yMax=\"", "\">", at);
    const std::size_t close = html.find("</word>", at);
    // The walk ends at the first word that lacks any attribute or its closing tag.
    if (!xMin || !yMin || !xMax || !yMax || close == std::string::npos) break;
    words.push_back({unescaped(html.substr(at, close - at)), std::stod(*xMin), std::stod(*yMin),
                     std::stod(*xMax), std::stod(*yMax)});
    // Resuming at </word> makes the next search start past this word.
    at = close;
  }
  return words;
}

int pageCount(const std::string& pdf) {
  // pdfinfo's standard error is merged in so its messages stay out of the test output; a nonzero
  // status or no "Pages:" line gives -1, and stoi skips the spaces after the colon.
  const ToolResult info = runTool("pdfinfo '" + pdf + "' 2>&1");
  std::size_t at = 0;
  const auto pages = between(info.output, "Pages:", "\n", at);
  if (info.status != 0 || !pages) return -1;
  return std::stoi(*pages);
}

std::vector<PageSize> pageSizes(const std::string& pdf) {
  // The wide page range makes pdfinfo print one size line per page; any other line fails the check
  // below and is skipped.
  const ToolResult info = runTool("pdfinfo -f 1 -l 100000 '" + pdf + "'");
  std::vector<PageSize> sizes;
  std::istringstream lines(info.output);
  for (std::string line; std::getline(lines, line);) {
    // "Page    1 size: 612 x 792 pts (letter)"
    std::istringstream in(line);
    std::string page, size, by;
    int number = 0;
    PageSize got;
    // Only the first six fields are read, so the units and paper name at the end of the line are
    // ignored.
    if (in >> page >> number >> size >> got.width >> by >> got.height && page == "Page" &&
        size == "size:" && by == "x") {
      sizes.push_back(got);
    }
  }
  return sizes;
}

std::vector<Bookmark> bookmarks(const std::string& pdf) {
  const std::string json = runTool("qpdf --json --json-key=outlines '" + pdf + "'").output;
  std::vector<Bookmark> found;
  std::size_t at = 0;
  while (true) {
    // Each bookmark is a destpageposfrom1 value paired with the next title after it, so the page
    // has to come before the title in each outline entry; the walk stops at the first entry
    // missing either.
    const auto page = between(json, "\"destpageposfrom1\": ", ",", at);
    const auto title = between(json, "\"title\": \"", "\"", at);
    if (!page || !title) break;
    found.push_back({std::stoi(*page), *title});
  }
  return found;
}

GreyImage renderPage(const std::string& pdf, int page, const std::string& folder) {
  const std::string p = std::to_string(page);
  const std::string prefix = folder + "/page-" + p;
  // With -singlefile pdftoppm writes prefix.pgm with no page number added, and -gray makes that a
  // greyscale PGM.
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
  // get() takes the single whitespace byte that ends the header, so the pixel bytes start right
  // after it.
  in.get();
  if (magic != "P5" || maxValue != 255) throw std::runtime_error("not an 8-bit PGM");
  // A maximum of 255 means one byte per pixel, width times height in all.
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  in.read(reinterpret_cast<char*>(image.pixels.data()),
          static_cast<std::streamsize>(image.pixels.size()));
  return image;
}

}  // namespace vortanex::testing
