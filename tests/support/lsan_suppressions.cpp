// fontconfig keeps its configuration for the life of the process and frees none of it at exit;
// leak checking in sanitizer builds looks past it.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
