#pragma once

#include "design/span_sweep.h"

// Where the rows of a case fall on its pages: 36, 36 and 31 rows on pages 1, 2 and 3.
namespace vortanex {

inline constexpr int rowsPerPage = 36;
inline constexpr int pagesPerCase = 3;
static_assert(spansPerCase > (pagesPerCase - 1) * rowsPerPage &&
              spansPerCase <= pagesPerCase * rowsPerPage);

// True when the row of this index (0-based within its case) is the first of a page.
constexpr bool startsPage(int rowIndex) {
  return rowIndex % rowsPerPage == 0 && rowIndex < pagesPerCase * rowsPerPage;
}

// The page (1-based) on which the row of this index stands.
constexpr int pageOfRow(int rowIndex) {
  return rowIndex / rowsPerPage + 1;
}

}  // namespace vortanex
