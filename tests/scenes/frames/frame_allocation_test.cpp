// Every registered scene, once settled, runs its frames without touching the
// heap. The scene list is read from the registry, so scenes added later are
// held to the same rule without anyone listing them here. The survival games
// are played by a hand as a player would, over a long window: their spawners
// make and remove copies all game long, and that cycle must not allocate either.
// And a story night played by the autoplay bot, once every kind of thing in it
// has happened once, allocates nothing either.

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "app/ConsoleCommands.h"
#include "engine/core/CountingNew.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefStore.h"
#include "scenes/Scenes.h"
#include "tests/support/HeadlessScenes.h"
#include "tests/support/PlayingHand.h"

namespace {
std::atomic<long>& gAllocations = yolka::detail::gHeapAllocations;
// While set, the first few distinct call stacks are kept for the failure message.
std::atomic<bool> gTracing{false};
constexpr int kTraces = 16, kDepth = 16;
void* gTrace[kTraces][kDepth];
int gTraceDepth[kTraces];
int gTraceCount = 0;
thread_local bool tInTrace = false;

// Called by the counting operator new after each allocation it counts.
// While set, only the allocations past this game time of that runtime are kept (a night's start is not
// counted).
const yolka::Runtime* gTracedRuntime = nullptr;
double gTraceFrom = 0.0;
void note() {
  if (!gTracing.load(std::memory_order_relaxed) || gTraceCount >= kTraces || tInTrace) return;
  if (gTracedRuntime && gTracedRuntime->time().time < gTraceFrom) return;
  tInTrace = true;
  void* frames[kDepth];
  const int depth = backtrace(frames, kDepth);
  bool seen = false;
  for (int k = 0; k < gTraceCount && !seen; ++k)
    seen = gTraceDepth[k] == depth && std::equal(frames, frames + depth, gTrace[k]);
  if (!seen) {
    std::copy(frames, frames + depth, gTrace[gTraceCount]);
    gTraceDepth[gTraceCount++] = depth;
  }
  tInTrace = false;
}
[[maybe_unused]] const bool gHooked = (yolka::detail::gAllocationHook = note, true);
}  // namespace

namespace yolka::test {
namespace {

// "binary(_ZN5yolka...+0x12) [0x...]" -> "yolka::...": the frames of our code only, unless
// YOLKA_TRACE_ALL is set (library frames, gtest and the allocator too).
std::string frameName(const char* symbol) {
  std::string line(symbol);
  const size_t open = line.find('('), plus = line.find('+', open);
  if (open == std::string::npos || plus == std::string::npos) return {};
  const std::string mangled = line.substr(open + 1, plus - open - 1);
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return std::getenv("YOLKA_TRACE_ALL") || name.rfind("yolka::", 0) == 0 ? name : std::string{};
}

std::string traces() {
  std::ostringstream s;
  for (int k = 0; k < gTraceCount; ++k) {
    s << "allocated at:\n";
    char** names = backtrace_symbols(gTrace[k], gTraceDepth[k]);
    for (int i = 1; names && i < gTraceDepth[k]; ++i)
      if (std::string n = frameName(names[i]); !n.empty()) s << "  " << n << "\n";
    std::free(names);
  }
  return s.str();
}

std::vector<std::string> sceneNames() {
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  std::vector<std::string> names;
  {
    Runtime rt;
    registerScenes(rt.scenes());
    for (const auto& e : rt.scenes().entries()) names.push_back(e.name);
  }
  Prefs::use(nullptr);
  return names;
}

class SteadyFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(SteadyFrame, AllocatesNothing) {
  setLogSink([](LogLevel, std::string_view) {});
  {
    void* warm[1];
    backtrace(warm, 1);  // the first call loads the unwinder, which allocates
  }
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  long counted = -1;
  {
    Runtime rt;
    openHeadlessScenes(rt);
    ASSERT_TRUE(rt.scenes().loadNow(GetParam()));
    const PlayWindow w = playWindowOf(GetParam());
    auto frame = [&](int k) {
      if (w.hand) w.hand(rt, k);
      rt.step(1.0f / 60.0f);
    };
    for (int k = 0; k < w.settle; ++k) frame(k);
    gAllocations = 0;
    gTraceCount = 0;
    gTracing = true;
    for (int k = 0; k < w.counted; ++k) frame(w.settle + k);
    gTracing = false;
    counted = gAllocations.load();
  }
  Prefs::use(nullptr);
  setLogSink({});
  EXPECT_EQ(counted, 0) << GetParam() << " allocates in its steady frames\n" << traces();
}

// A night played by the autoplay bot, twice in one run: the first reaches every pool, cache and shared
// mesh the night's events need; the second, from the same seed, allocates nothing once started (the
// bot's own deciding set aside, its presses and calls counted as the game's). On level 0 nothing kills,
// so both nights run to the same end.
TEST(NightWithTheBot, TheSecondNightAllocatesNothing) {
  setLogSink([](LogLevel, std::string_view) {});
  MemoryPrefStore prefs;
  Prefs::use(&prefs);
  prefs.setInt("sl", 0);
  AutoplayReport second;
  {
    Runtime rt;
    openHeadlessScenes(rt);
    for (int night = 0; night < 2; ++night) {
      ASSERT_TRUE(rt.scenes().loadNow("village"));
      if (night == 1) {
        // The stacks of what the counted frames take (the bot's own deciding shows up here too).
        gTraceCount = 0;
        gTracing = true;
        gTracedRuntime = &rt;
        gTraceFrom = rt.time().time + AutoplayReport::kWarmSeconds;
      }
      second = runAutoplay(rt, 1.0f / 60.0f, 30.0, 1);
      gTracing = false;
      gTracedRuntime = nullptr;
      ASSERT_EQ(second.end, AutoplayReport::End::Finished) << "night " << night + 1;
    }
  }
  Prefs::use(nullptr);
  setLogSink({});
  EXPECT_EQ(second.allocations, 0) << traces() << "in " << second.allocatingFrames << " frames, the first at "
                                   << second.firstAllocationAt << " s of the night";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SteadyFrame, ::testing::ValuesIn(sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n;
                           for (char c : i.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

}  // namespace
}  // namespace yolka::test
