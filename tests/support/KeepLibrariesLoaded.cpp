// Sanitizer builds only (the test executables and the game). LeakSanitizer names
// the library of a leak only while that library is still loaded, and SDL unloads
// the GL driver and D-Bus before the leak check at exit: their allocations would
// show as "<unknown module>", which no suppression can match. Defined in the
// executable, this dlclose wins over libc's and keeps every library mapped to the
// end, so scripts/lsan.supp can name them.

extern "C" int dlclose(void*) {
  return 0;
}
