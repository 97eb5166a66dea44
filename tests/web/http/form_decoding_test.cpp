/*
 * Checks how decodeForm reads a query text. '+' becomes a space, and percent escapes decode to any
 * byte, NUL included. Empty pieces between '&' are dropped, a name without '=' gets an empty
 * value, only the first '=' divides, and repeated names keep their order. An incomplete or non-hex
 * escape anywhere refuses the whole text. splitTarget is checked to split at the first '?' and to
 * give an empty query when there is none.
 */
#include "web/http/form_decoding.h"

#include <gtest/gtest.h>

namespace vortanex::web {
namespace {

struct FormCase {
  std::string_view text;
  std::optional<Parameters> expected;
};

TEST(FormDecoding, NamesAndValuesAreDecodedInOrder) {
  const FormCase cases[] = {
      {"wheel=16+20&cover=2", Parameters{{"wheel", "16 20"}, {"cover", "2"}}},
      {"a=%2C%41&a=x", Parameters{{"a", ",A"}, {"a", "x"}}},
      {"&&a&b=", Parameters{{"a", ""}, {"b", ""}}},
      {"a=1=2", Parameters{{"a", "1=2"}}},
      {"n%00=%00", Parameters{{std::string("n\0", 2), std::string("\0", 1)}}},
      {"", Parameters{}},
      {"a=%4", std::nullopt},
      {"a=%", std::nullopt},
      {"a=%G1", std::nullopt},
      {"%zz=1", std::nullopt},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(decodeForm(c.text), c.expected) << c.text;
  }
}

TEST(FormDecoding, TargetSplitsAtTheFirstQuestionMark) {
  EXPECT_EQ(splitTarget("/api/design?wheel=1?2"),
            (std::pair<std::string_view, std::string_view>{"/api/design", "wheel=1?2"}));
  EXPECT_EQ(splitTarget("/"), (std::pair<std::string_view, std::string_view>{"/", ""}));
}

}  // namespace
}  // namespace vortanex::web
