# Writes the files of the explorer's page into one C++ source as byte arrays, so the program
# carries its page. Run by the build with:
#   cmake -DOUTPUT=<file.cpp> -DPAGE_DIR=<dir> -DFILES="index.html;explorer.css;..." -P embed_page.cmake
set(text "// Made by the build from src/web/page/ (embed_page.cmake); edit those files instead.\n")
string(APPEND text "#include \"web/explorer/page_files.h\"\n\nnamespace vortanex::web {\nnamespace {\n\n")
set(index 0)
set(entries "")
foreach(name IN LISTS FILES)
  file(READ "${PAGE_DIR}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x..," 16 sixteen)  # CMake's expressions have no counted repeats
  string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
  # One more element so an empty file still makes a valid array.
  string(APPEND text "constexpr unsigned char file${index}[] = {\n    ${bytes}0x00};\n\n")
  string(APPEND entries "    {\"${name}\", file${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND text "struct Entry {\n  std::string_view name;\n  const unsigned char* bytes;\n"
                   "  std::size_t size;\n};\n\nconstexpr Entry entries[] = {\n${entries}};\n\n"
                   "}  // namespace\n\n")
string(APPEND text "std::optional<std::string_view> pageFile(std::string_view name) {\n"
                   "  for (const Entry& entry : entries) {\n"
                   "    if (entry.name == name) {\n"
                   "      return std::string_view(reinterpret_cast<const char*>(entry.bytes), entry.size);\n"
                   "    }\n  }\n  return std::nullopt;\n}\n\n}  // namespace vortanex::web\n")
# Rewrite only a changed source, so a build without page edits compiles nothing.
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
