// Stands in for the browser opener in tests: writes its parent's pid and every
// argument it got, one per line, to the file named by YOLKA_URL_RECORD.

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

int main(int argc, char** argv) {
  const char* path = std::getenv("YOLKA_URL_RECORD");
  if (!path) return 2;
  FILE* f = std::fopen(path, "a");
  if (!f) return 3;
  std::fprintf(f, "%ld\n", long(getppid()));
  for (int k = 1; k < argc; ++k) std::fprintf(f, "%s\n", argv[k]);
  std::fclose(f);
  return 0;
}
