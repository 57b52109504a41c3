/*
 * Runs the game without a window or in one, from the same options. Both runners open the
 * preferences, build and seed a Runtime, install its modules, load the start scene and then attach
 * a Console. A Recorder, where there is one, is made before the scene loads, because it must hold
 * the stored preferences as they were before the run could change them. The Runtime lives in an
 * inner block, so it and everything that refers to it are gone before the preferences are let go.
 */
#include "app/Game.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Console.h"
#include "app/ConsoleCommands.h"
#include "app/DesktopInterface.h"
#include "app/ParseNumber.h"
#include "app/Recorder.h"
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
#include "game/environment/GameOptions.h"
#include "game/localization/Localization.h"
#include "scenes/LayoutLoader.h"
#include "scenes/Scenes.h"

namespace yolka {

// An explicit prefsPath wins, then prefs.db inside dataDir, then the store's default place. With
// no prefsPath and a dataDir of /tmp/a the file is /tmp/a/prefs.db. The caller owns the store and
// must keep it alive for as long as Prefs uses it.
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
  // "ru" picks Russian and any other text picks English. An empty option leaves the language that
  // Localization settled on by itself.
  if (!o.lang.empty()) texts.setLanguage(o.lang == "ru" ? SystemLanguage::Russian : SystemLanguage::English);
  GameOptions::applyStored(rt);  // the player's volumes hold from the first sound on
  if (o.scene.empty()) return rt.scenes().loadNow(0);
  int index = 0;
  // A scene given as a number is a build index, so "3" loads index 3 and "Menu" is looked up by
  // name. A scene whose name is a plain number can thus be reached by index alone.
  if (parseWhole(o.scene, index)) return rt.scenes().loadNow(index);
  return rt.scenes().loadNow(o.scene);
}

// The Runtime here just holds the registry. No scene is loaded, so it needs no modules and no
// preferences.
void printScenes(std::ostream& out) {
  Runtime rt;
  registerScenes(rt.scenes());
  for (const auto& e : rt.scenes().entries()) out << e.buildIndex << " " << e.name << "\n";
}

// Gathers what a replay has to start from. Call it after maximumDeltaTime has its final value and
// before the start scene loads, or the recording would begin from preferences that the run itself
// had written.
Recording recordingStart(const Runtime& rt, const AppOptions& o, const PrefStore& prefs) {
  Recording r;
  r.seed = o.seed;
  r.scene = o.scene;
  r.layouts = o.layoutsDir;
  r.lang = o.lang;
  r.maxDeltaTime = rt.time().maximumDeltaTime;
  r.prefs = storedKeys(prefs);
  return r;
}

// The folder follows dataDir, or else the place of the default preference file. A prefsPath given
// on its own does not move it.
std::filesystem::path recordingsFolder(const AppOptions& o) {
  const std::filesystem::path data =
      o.dataDir.empty() ? SqlitePrefStore::defaultPath().parent_path() : std::filesystem::path(o.dataDir);
  return data / "recordings";
}

namespace {

// What F9 in the window marks to watch from.
constexpr double kSavedMinutes = 2.0;

// A bot's run that went wrong leaves its recording behind, and says where.
void keepFailedRun(const Recorder& recorder, const AppOptions& o, const char* bot, const std::string& where,
                   const PrefStore& prefs, std::ostream& out) {
  std::filesystem::path path = o.record;
  if (path.empty()) {
    std::error_code ec;
    // With an error_code this reports failure without throwing. If the folder could not be made,
    // the write below fails and its reason is logged.
    std::filesystem::create_directories(recordingsFolder(o), ec);
    std::string scene = o.scene.empty() ? "0" : o.scene;
    // A slash in a scene's name would point into a subfolder, so "a/b" becomes "a_b".
    std::replace(scene.begin(), scene.end(), '/', '_');
    // The process id keeps apart runs of the same bot, scene and seed that go on side by side, as
    // in soak-0-seed7-4242.yrec.
    path = recordingsFolder(o) / (std::string(bot) + "-" + scene + "-seed" + std::to_string(o.seed) + "-" +
                                  std::to_string(::getpid()) + ".yrec");
  }
  std::string error;
  if (writeRecordingText(recorder.text(0.0, true, where, &prefs), path.string(), error))
    out << bot << ": the run's recording: " << path.string() << " (replay: yolka --replay " << path.string()
        << ")\n";
  else
    logError(std::string(bot) + ": the run's recording was not kept: " + error);
}

// Asks through the console's own command, so the recording holds the words a person would read
// there. Its error stream is dropped, and the final newline goes so that the text stays one line.
std::string whereLine(Console& console) {
  std::ostringstream where, ignored;
  console.execute("where", where, ignored);
  std::string line = where.str();
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return line;
}

}  // namespace

// The --record file is tried by opening it for appending, which creates a missing file but leaves
// the contents of an existing one alone until the run is over.
int runHeadless(const AppOptions& o) {
  // The count may already be above zero, so --strict looks at the difference from here.
  const size_t errorsBefore = errorLineCount();
  // Refused before the run rather than lost after it.
  if (!o.record.empty() && !std::ofstream(o.record, std::ios::app)) {
    std::cerr << "yolka: --record: cannot write " << o.record << "\n";
    return 2;
  }
  auto prefs = openPrefs(o);
  Prefs::use(prefs.get());
  int code = 0;
  {
    Runtime rt;
    rt.random().setSeed(o.seed);
    // A cap of 0.1 with a dt of 0.25 becomes 0.25, while a smaller dt leaves it alone. It has to
    // happen before recordingStart, which copies the cap.
    rt.time().maximumDeltaTime = std::max(rt.time().maximumDeltaTime, o.dt);
    installHeadlessModules(rt);
    // The bots always record, to leave a failed run's replay behind.
    std::unique_ptr<Recorder> recorder;
    if (!o.record.empty() || o.soakMinutes || o.autoplay)
      recorder = std::make_unique<Recorder>(rt, recordingStart(rt, o, *prefs));
    if (!loadStartScene(rt, o)) {
      std::cerr << "yolka: no scene '" << (o.scene.empty() ? "0" : o.scene) << "'\n";
      // Prefs must drop its pointer before the return destroys the store. The other early return
      // below does the same.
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
    // The recorder is declared before the console and so outlives it, which keeps this plain
    // pointer valid.
    if (recorder) console.addLineObserver([r = recorder.get()](std::string_view l) { r->consoleLine(l); });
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
      // Code 2 skips the bots and the extra frames below. Code 1 lets them run and stays the
      // result.
      if (s == Console::Status::Error) code = 2;
      if (s == Console::Status::ExpectFailed) code = 1;
    }
    bool botFailed = false;
    const char* bot = o.autoplay ? "autoplay" : "soak";
    if (code != 2 && o.autoplay) {
      const size_t errorsBeforeBot = errorLineCount();
      const AutoplayReport report = runAutoplay(rt, o.dt, o.autoplayMinutes, o.seed, o.guided);
      printAutoplayReport(std::cout, report);
      // Logged errors alone are enough to keep the recording of an autoplay run that finished, but
      // they do not change the exit code. That is left to --strict.
      botFailed = report.end != AutoplayReport::End::Finished || errorLineCount() > errorsBeforeBot;
      if (report.end != AutoplayReport::End::Finished && code == 0) code = 1;
    }
    if (code != 2 && o.soakMinutes) {
      const SoakReport report = runSoak(rt, o.dt, *o.soakMinutes, o.seed);
      printSoakReport(std::cout, report);
      botFailed = report.errors > 0;
      if (report.errors > 0 && code == 0) code = 1;
    }
    if (code != 2) {
      long long frames = 0;
      if (o.frames) frames = *o.frames;
      // The small subtraction absorbs rounding in the division: 60.0000001 gives 60 frames, not
      // 61, while 3.33 still rounds up to 4. When both options are given, seconds replace frames.
      if (o.seconds) frames = static_cast<long long>(std::ceil(*o.seconds / o.dt - 1e-6));
      for (long long k = 0; k < frames && !quitRequested(); ++k) rt.step(o.dt);
    }
    // A failed bot's recording goes to the --record path if there is one, so the second branch
    // need not write it again. A bot that did well without --record leaves no file.
    if (recorder && botFailed) {
      keepFailedRun(*recorder, o, bot, whereLine(console), *prefs, std::cout);
    } else if (recorder && !o.record.empty()) {
      std::string error;
      if (!writeRecordingText(recorder->text(0.0, true, whereLine(console), prefs.get()), o.record, error)) {
        std::cerr << "yolka: --record: " << error << "\n";
        if (code == 0) code = 1;
      }
    }
    std::cout.flush();
  }
  // The Runtime has been destroyed by now, so a preference stored during its teardown is flushed
  // too.
  prefs->flush();
  Prefs::use(nullptr);
  // An earlier failure keeps its own code, since this looks at runs that would otherwise return 0.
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
    // The game's Exit takes the same way out as closing the window, so the recording and the
    // preferences below are still written.
    rt.emplaceModule<OsServices>(rt, std::make_unique<DesktopOsBackend>()).setQuitHandler([] {
      SDL_Event quit{};
      quit.type = SDL_QUIT;  // the window loop ends on it after this frame
      SDL_PushEvent(&quit);
    });
    // The window always records, so that F9 can keep the last minutes of whatever just happened.
    Recording start = recordingStart(rt, o, *prefs);
    start.adverts = "local";  // a replay shows the same stand-ins, which stop the game's time as these do
    Recorder recorder(rt, start);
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
    console.addLineObserver([&recorder](std::string_view l) { recorder.consoleLine(l); });
    DesktopInterface ui(rt, &console);
    // The callback is kept by ui and refers to ui itself and to the recorder, which is declared
    // earlier and so outlives it.
    ui.setSaveRecording([&recorder, &o, &ui] {
      std::error_code ec;
      std::filesystem::create_directories(recordingsFolder(o), ec);
      char stamp[32];
      const std::time_t now = std::time(nullptr);
      // The stamp takes fifteen characters and a terminator, well inside the buffer. Year first
      // and seconds last makes the names sort by time.
      std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
      const std::string path = (recordingsFolder(o) / (std::string("session-") + stamp + ".yrec")).string();
      std::string error;
      // The mark is given in seconds: 2.0 minutes become 120.
      if (recorder.save(path, error, kSavedMinutes * 60.0)) {
        logInfo("recording: saved the session to " + path + " (the last " +
                std::to_string(int(kSavedMinutes)) + " minutes marked; yolka --replay " + path + ")");
        ui.notify("Recording saved: " + path);
      } else {
        logError("recording: " + error);
        ui.notify("The recording was not saved: " + error);
      }
    });
    if (o.inspect) ui.openInspector(*o.inspect);
    code = runDesktop(rt, desktop);
    // Written while the runtime, recorder and console still exist. A failure here is logged but
    // leaves the exit code as the window loop returned it, unlike in the headless run.
    if (!o.record.empty()) {
      std::string error;
      if (writeRecordingText(recorder.text(0.0, true, whereLine(console), prefs.get()), o.record, error))
        logInfo("recording: " + o.record + " (yolka --replay " + o.record + ")");
      else
        logError("--record: " + error);
    }
  }
  prefs->flush();
  Prefs::use(nullptr);
  return code;
}

}  // namespace yolka
