#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The movement of a line printer's paper under the records' carriage control.
namespace vortanex::pdf {

// A line that shows something: its place on the page and its text without the control.
struct PrintedLine {
  int line = 0;  // 1 to the lines of a page
  std::string text;
};

// Carriage control, the first character of a record:
//   "1" a new page, the text on its first line     "0" one blank line, then the text
//   "+" over the line printed last                 anything else: the next line
// An empty record counts as " ". The first record of all starts the first page, whatever
// its control. A line that would pass the last line of the page goes to line 1 of a new page.
class LinePrinter {
 public:
  // Hands over a finished page's lines that show something, in the order printed.
  using PageDone = std::function<void(std::span<const PrintedLine>)>;

  LinePrinter(int linesPerPage, PageDone pageDone);

  void print(std::string_view record);
  // The open page, if any, is finished; the next record starts a new page.
  void endPage();
  bool pageOpen() const { return pageOpen_; }

 private:
  void startPage();

  int linesPerPage_;
  PageDone pageDone_;
  bool pageOpen_ = false;
  int line_ = 0;                    // the line printed last on the open page; 0 before the first
  std::vector<PrintedLine> lines_;  // reused from page to page: only the first used_ count
  std::size_t used_ = 0;
};

}  // namespace vortanex::pdf
