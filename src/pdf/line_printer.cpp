/*
 * Turns carriage-control records into numbered lines and keeps those with visible text for the
 * open page. They go to pageDone when a page ends by '1', by overflow or by endPage().
 */
#include "pdf/line_printer.h"

#include <utility>

namespace vortanex::pdf {

LinePrinter::LinePrinter(int linesPerPage, PageDone pageDone)
    : linesPerPage_(linesPerPage), pageDone_(std::move(pageDone)) {}

void LinePrinter::print(std::string_view record) {
  const char control = record.empty() ? ' ' : record.front();
  if (control == '1') {
    // endPage() does nothing with no page open, so a leading '1' just opens the first page.
    endPage();
    startPage();
    line_ = 1;
  } else {
    if (!pageOpen_) startPage();
    if (control == '0') {
      line_ += 2;
    } else if (control == '+') {
      if (line_ == 0) line_ = 1;
    } else {
      line_ += 1;
    }
    if (line_ > linesPerPage_) {
      endPage();
      startPage();
      line_ = 1;
    }
  }

  const std::string_view text = record.empty() ? record : record.substr(1);
  // Blank text still moved the line but is not stored.
  if (text.find_first_not_of(' ') == std::string_view::npos) return;
  if (used_ == lines_.size()) lines_.emplace_back();
  PrintedLine& printed = lines_[used_++];
  printed.line = line_;
  printed.text.assign(text);
}

void LinePrinter::endPage() {
  if (!pageOpen_) return;
  pageOpen_ = false;
  // The span lives only during the callback, since lines_ is reused for the next page.
  pageDone_(std::span<const PrintedLine>(lines_.data(), used_));
  used_ = 0;
}

void LinePrinter::startPage() {
  pageOpen_ = true;
  line_ = 0;
  used_ = 0;
}

}  // namespace vortanex::pdf
