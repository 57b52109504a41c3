#include "app/Game.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "app/DesktopInterface.h"
#include "app/ParseNumber.h"
#include "app/Soak.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DesktopEvents.h"
#include "engine/ads/Ads.h"
#include "engine/ads/local/LocalAdProvider.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/os/Os.h"
#include "engine/os/posix/DesktopOsBackend.h"
#include "engine/prefs/sqlite/SqlitePrefStore.h"
#include "game/localization/Localization.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Scenes.h"

namespace yolka {

std::unique_ptr<PrefStore> openPrefs(const AppOptions& o) {
  if (o.prefsPath == ":memory:") return std::make_unique<MemoryPrefStore>();
  std::filesystem::path path = o.prefsPath;
  if (path.empty())
    path = o.dataDir.empty() ? SqlitePrefStore::defaultPath() : std::filesystem::path(o.dataDir) / "prefs.db";
  return std::make_unique<SqlitePrefStore>(path);
}

bool loadStartScene(Runtime& rt, const AppOptions& o) {
  if (!o.layoutsDir.empty()) setLayoutDirectory(o.layoutsDir);
  registerScenes(rt.scenes());
  // One service for the whole run, before the first scene, so every scene's labels find it.
  Localization& texts = Localization::ensure(rt);
  if (!o.lang.empty()) texts.setLanguage(o.lang == "ru" ? SystemLanguage::Russian : SystemLanguage::English);
  if (o.scene.empty()) return rt.scenes().loadNow(0);
  int index = 0;
  if (parseWhole(o.scene, index)) return rt.scenes().loadNow(index);
  return rt.scenes().loadNow(o.scene);
}

void printScenes(std::ostream& out) {
  Runtime rt;
  registerScenes(rt.scenes());
  for (const auto& e : rt.scenes().entries()) out << e.buildIndex << " " << e.name << "\n";
}

int runHeadless(const AppOptions& o) {
  const size_t errorsBefore = errorLineCount();
  auto prefs = openPrefs(o);
  Prefs::use(prefs.get());
  int code = 0;
  {
    Runtime rt;
    rt.random().setSeed(o.seed);
    rt.time().maximumDeltaTime = std::max(rt.time().maximumDeltaTime, o.dt);
    installHeadlessModules(rt);
    if (!loadStartScene(rt, o)) {
      std::cerr << "yolka: no scene '" << (o.scene.empty() ? "0" : o.scene) << "'\n";
      Prefs::use(nullptr);
      return 2;
    }
    Console console(rt, *prefs);
    console.setStepper(
        [&rt, dt = o.dt](int n) {
          for (int k = 0; k < n && !quitRequested(); ++k) rt.step(dt);
        },
        o.dt);
    addConsoleCommands(console);
    console.setStopCheck([] { return quitRequested(); });  // the game's Exit ends a scripted run too

    if (!o.script.empty()) {
      Console::Status s;
      if (o.script == "-") {
        s = console.runScript(std::cin, std::cout, std::cerr);
      } else {
        std::ifstream file(o.script);
        if (!file) {
          std::cerr << "yolka: cannot read script " << o.script << "\n";
          Prefs::use(nullptr);
          return 2;
        }
        s = console.runScript(file, std::cout, std::cerr);
      }
      if (s == Console::Status::Error) code = 2;
      if (s == Console::Status::ExpectFailed) code = 1;
    }
    if (code != 2 && o.autoplay) {
      const AutoplayReport report = runAutoplay(rt, o.dt, o.autoplayMinutes, o.seed, o.guided);
      printAutoplayReport(std::cout, report);
      if (report.end != AutoplayReport::End::Finished && code == 0) code = 1;
    }
    if (code != 2 && o.soakMinutes) {
      const SoakReport report = runSoak(rt, o.dt, *o.soakMinutes, o.seed);
      printSoakReport(std::cout, report);
      if (report.errors > 0 && code == 0) code = 1;
    }
    if (code != 2) {
      long long frames = 0;
      if (o.frames) frames = *o.frames;
      if (o.seconds) frames = static_cast<long long>(std::ceil(*o.seconds / o.dt - 1e-6));
      for (long long k = 0; k < frames && !quitRequested(); ++k) rt.step(o.dt);
    }
    std::cout.flush();
  }
  prefs->flush();
  Prefs::use(nullptr);
  if (o.strict && code == 0 && errorLineCount() > errorsBefore) {
    std::cerr << "yolka: --strict: " << errorLineCount() - errorsBefore << " error line(s) were logged\n";
    code = 1;
  }
  return code;
}

int runDesktopGame(const AppOptions& o, const DesktopOptions& desktop) {
  auto prefs = openPrefs(o);
  Prefs::use(prefs.get());
  int code = 0;
  {
    Runtime rt;
    rt.random().setSeed(o.seed);
    // Real sound and the real browser (headless runs keep the silent, recording defaults).
    AudioSystem& audio = rt.emplaceModule<AudioSystem>(rt, openOpenAlBackend());
    rt.module<DesktopEvents>().paused.connect([&audio](bool p) { p ? audio.pauseAll() : audio.resumeAll(); });
    // Adverts: a local stand-in that shows a full-screen placeholder for a few seconds.
    rt.emplaceModule<Ads>(rt, makeLocalAdProvider());
    rt.emplaceModule<OsServices>(rt, std::make_unique<DesktopOsBackend>()).setQuitHandler([] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;  // the window loop ends on it after this frame
      SDL_PushEvent(&quit);
    });
    if (!loadStartScene(rt, o)) {
      std::cerr << "yolka: no scene '" << (o.scene.empty() ? "0" : o.scene) << "'\n";
      Prefs::use(nullptr);
      return 2;
    }
    if (Localization* texts = Localization::Instance())
      logInfo("localization: " + languageName(texts->Language()) + " texts (" +
              (!o.lang.empty()             ? "--lang"
               : texts->fromStoredChoice() ? "the player's choice"
                                           : "the device's language") +
              ")");
    Console console(rt, *prefs);
    addConsoleCommands(console);
    DesktopInterface ui(rt, &console);
    code = runDesktop(rt, desktop);
  }
  prefs->flush();
  Prefs::use(nullptr);
  return code;
}

}  // namespace yolka
