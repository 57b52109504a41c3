// Recordings from outside (a file someone sends with a bug report): reading never
// crashes, and whatever reads writes back to a text that reads to the same thing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto r = yolka::readRecording(in, "fuzz", error);
  if (!r) return 0;
  const std::string written = yolka::recordingText(*r);
  std::istringstream again(written);
  const auto back = yolka::readRecording(again, "written", error);
  if (!back || yolka::recordingText(*back) != written) {
    std::fprintf(stderr, "recording does not round-trip (%s):\n%s\n", error.c_str(), written.c_str());
    std::abort();
  }
  return 0;
}
