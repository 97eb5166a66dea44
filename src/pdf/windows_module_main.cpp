#include <windows.h>

// cairo linked into the module statically has no DllMain of its own to set up its locks:
// the module's does it, before any entry is called.
extern "C" void _cairo_mutex_initialize(void);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) _cairo_mutex_initialize();
  return TRUE;
}
