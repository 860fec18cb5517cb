// Linked into the window programs of a sanitizer build only. Qt and the session bus keep
// allocations until the process ends by design, so the leak scan at exit would report them and
// hold the program for a second after its window closed. The window tests run the same way;
// the cores' tests keep the scan.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
