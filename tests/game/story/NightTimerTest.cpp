// The night's clock, its record and the triggers along the way, and the walker
// game's countdown.

#include <string>

#include <gtest/gtest.h>

#include "engine/ads/Ads.h"
#include "engine/ads/scripted/ScriptedAdProvider.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/common/StoredKeys.h"
#include "game/economy/InitDeal.h"
#include "game/economy/InitializationAds.h"
#include "game/household/Pechka.h"
#include "game/player/Outline.h"  // the stove is an Interactive
#include "game/story/NightTriggers.h"
#include "game/story/TimerMiss.h"
#include "game/story/timerGame.h"
#include "tests/game/story/StoryNight.h"

namespace yolka::test {
namespace {

Text& textOn(Runtime& rt, const char* name, const char* text = "") {
  Text& t = rt.createObject(name).add<Text>();
  t.text = text;
  return t;
}

// A clock with its labels and record panel, and the player's two trigger bodies.
struct Clock : TestWorld {
  timerGame* timer = nullptr;
  Text* min = nullptr;
  Text* sec = nullptr;
  Text* recMin = nullptr;
  Text* recSec = nullptr;
  GameObject* panel = nullptr;
  GameObject* player = nullptr;   // "Player"
  GameObject* player1 = nullptr;  // "Player1"

  // The clock's references are set inside the build scope, and the frame after it runs the start
  // hooks, so the clock starts with its labels linked. That frame is far too short to count a
  // second.
  explicit Clock(int minutes = 0, int second = 0) {
    {
      Runtime::BuildScope scope(rt);
      min = &textOn(rt, "Min", "00");
      sec = &textOn(rt, "Sec", "00");
      recMin = &textOn(rt, "RecMin");
      recSec = &textOn(rt, "RecSec");
      panel = &rt.createObject("Record");
      panel->setActive(false);
      timer = &rt.createObject("Timer").add<timerGame>();
      timer->minutes = minutes;
      timer->second = second;
      timer->minutes_txt = *min;
      timer->second_txt = *sec;
      timer->minutes_record = *recMin;
      timer->second_record = *recSec;
      timer->recordObj = *panel;
      player = &body("Player");
      player1 = &body("Player1");
    }
    frames(1);
  }
  GameObject& body(const char* tag) {
    GameObject& o = rt.createObject(tag);
    o.setTag(tag);
    o.add<SphereCollider>();
    return o;
  }
  template <class T>
  T& zone(const char* name) {
    // Puts a script of type T on a new object with a trigger box. The box's place does not matter,
    // because enter hands the contact over directly.
    GameObject& o = rt.createObject(name);
    o.add<BoxCollider>().isTrigger = true;
    return o.add<T>();
  }
  // Sends the entry with the sphere collider of who, so who must come from body(). The zones tell
  // the two bodies apart by tag.
  void enter(Component& zone, GameObject& who) {
    rt.sendTrigger(zone.gameObject(), *who.get<SphereCollider>(), true);
  }
  // Shows a time on the clock as if it had counted there.
  void at(int minutes, int second) {
    // Sets the counters and the labels together, so a test that reads either one sees the same
    // time.
    timer->minutes = minutes;
    timer->second = second;
    min->text = timerGame::twoDigits(minutes);
    sec->text = timerGame::twoDigits(second);
  }
};

TEST(NightClock, CountsWholeSecondsIntoMinutesWithTwoDigitLabels) {
  // Starting at 0:57, one second gives 58 and two more reach 60, which folds into 1:00. Nine and
  // then ten seconds later the label goes from a padded 09 to 10.
  Clock c(0, 57);
  c.seconds(1.0);
  EXPECT_EQ(c.sec->text, "58");
  c.seconds(2.0);
  EXPECT_EQ(c.timer->minutes, 1);
  EXPECT_EQ(c.timer->second, 0);
  EXPECT_EQ(c.min->text, "01");
  EXPECT_EQ(c.sec->text, "00");
  c.seconds(9.0);
  EXPECT_EQ(c.sec->text, "09");
  c.seconds(1.0);
  EXPECT_EQ(c.sec->text, "10");
}

TEST(NightClock, StopZonePausesAndResumesAndLeavesTheLabels) {
  Clock c(2, 5);
  auto& pause = c.zone<stopTimerTrigger>("StopClock");
  pause.stop = true;
  // The flag is left at its default here, which makes this the zone that lets the clock run again.
  auto& resume = c.zone<stopTimerTrigger>("GoClock");
  c.frames(1);
  c.seconds(1.0);
  EXPECT_EQ(c.sec->text, "06");

  c.enter(pause, *c.player1);  // not the player's trigger body
  c.seconds(1.0);
  EXPECT_EQ(c.timer->second, 7);

  // The clock had reached 2:07, and five seconds with it paused must change neither the number nor
  // the label.
  c.enter(pause, *c.player);
  c.seconds(5.0);
  EXPECT_EQ(c.timer->second, 7);
  EXPECT_EQ(c.sec->text, "07");

  c.enter(resume, *c.player);
  c.seconds(1.0);
  EXPECT_EQ(c.timer->second, 8);
}

// One finish against one stored record. The shown strings are the record after the finish: the new
// time if it replaced the old one, otherwise the old one, padded to two digits.
struct RecordCase {
  const char* name;
  int recMin, recSec;  // stored before; recMin < 0: empty store
  int min, sec;        // the finish
  bool replaced;
  const char* shownMin;
  const char* shownSec;
};

// Minutes are compared before seconds, so 11:59 beats 12:05 although its seconds are higher. A
// stored record with a zero in either part is replaced even by a longer time: 5:45 overwrites 5:00
// and 40:00 overwrites 0:30. For equal times a replaced and a kept record look the same.
TEST(NightRecord, ShortestTimeWinsByTheStoredMinutesAndSeconds) {
  const RecordCase cases[] = {
      {"empty store", -1, 0, 47, 13, true, "47", "13"},
      {"one second faster", 12, 31, 12, 30, true, "12", "30"},
      {"the same time", 12, 30, 12, 30, true, "12", "30"},
      {"one second slower", 12, 29, 12, 30, false, "12", "29"},
      {"a whole minute faster", 12, 5, 11, 59, true, "11", "59"},
      {"a minute slower", 12, 59, 13, 0, false, "12", "59"},
      {"record of whole minutes", 5, 0, 5, 45, true, "05", "45"},
      {"record of no minutes", 0, 30, 40, 0, true, "40", "00"},
      {"kept record with small numbers", 3, 7, 4, 0, false, "03", "07"},
  };
  for (const RecordCase& k : cases) {
    SCOPED_TRACE(k.name);
    Clock c;
    // A negative recMin leaves both keys unset, which is different from a stored 0.
    if (k.recMin >= 0) {
      c.prefs.setInt(keys::kRecMin, k.recMin);
      c.prefs.setInt(keys::kRecSec, k.recSec);
    }
    c.at(k.min, k.sec);
    c.enter(c.zone<stopGameTrigger>("Finish"), *c.player1);

    // The panel opens and the clock stops whether or not the record was beaten.
    EXPECT_TRUE(c.panel->activeSelf());
    EXPECT_TRUE(c.timer->stop);
    EXPECT_EQ(c.recMin->text, k.shownMin);
    EXPECT_EQ(c.recSec->text, k.shownSec);
    const int storedMin = k.replaced ? k.min : k.recMin;
    const int storedSec = k.replaced ? k.sec : k.recSec;
    // The fallback of -1 tells a missing key from a stored 0, which matters for the 40:00 finish.
    EXPECT_EQ(c.prefs.getInt(keys::kRecMin, -1), storedMin);
    EXPECT_EQ(c.prefs.getInt(keys::kRecSec, -1), storedSec);
  }
}

TEST(NightRecord, FinishMarksTheStoredLevelAndFreezesTheClock) {
  for (int level : {-1, 0, 4}) {  // -1: no level stored, so 2
    Clock c;
    if (level >= 0) c.prefs.setInt(keys::kSl, level);
    auto& finish = c.zone<stopGameTrigger>("Finish");
    c.enter(finish, *c.player);  // the trigger body is not the finishing one
    EXPECT_FALSE(c.panel->activeSelf());

    c.at(3, 30);
    c.enter(finish, *c.player1);
    // The finish is marked under a key made from the stored level, and level 2 stands in when none
    // is stored.
    EXPECT_EQ(c.prefs.getInt(keys::slzh(level < 0 ? 2 : level), 0), 1) << level;
    c.seconds(3.0);
    EXPECT_EQ(c.timer->second, 30);
    EXPECT_EQ(c.sec->text, "30");

    // A second entry finds its own time stored and stores it again.
    c.enter(finish, *c.player1);
    EXPECT_EQ(c.prefs.getInt(keys::kRecMin, 0), 3);
    EXPECT_EQ(c.prefs.getInt(keys::kRecSec, 0), 30);
  }
}

TEST(NightRecord, MissingPanelStoresNothingAndSaysWhy) {
  Clock c;
  // The link is cut after the start hooks have run, so the trigger meets the missing panel at the
  // finish itself. The record must not be written in that case.
  c.timer->recordObj = nullptr;
  c.at(1, 2);
  LogCapture log;
  c.enter(c.zone<stopGameTrigger>("Finish"), *c.player1);
  EXPECT_FALSE(c.prefs.hasKey(keys::kRecMin));
  EXPECT_TRUE(log.contains("recordObj")) << log.text();
}

TEST(NightTriggers, WithoutAClockTheyDoNothingButLog) {
  TestWorld w;
  stopTimerTrigger* pause = nullptr;
  stopGameTrigger* finish = nullptr;
  GameObject* p = nullptr;
  {
    Runtime::BuildScope scope(w.rt);
    pause = &w.rt.createObject("StopClock").add<stopTimerTrigger>();
    finish = &w.rt.createObject("Finish").add<stopGameTrigger>();
    p = &w.rt.createObject("Player");
    p->setTag("Player");
  }
  Collider& body = p->add<SphereCollider>();
  LogCapture log;
  w.rt.sendTrigger(pause->gameObject(), body, true);
  // The same body is retagged, since the pause zone answers to "Player" and the finish to
  // "Player1". Each trigger then logs one line about the clock it cannot find, which gives two.
  p->setTag("Player1");
  w.rt.sendTrigger(finish->gameObject(), body, true);
  EXPECT_EQ(linesWith(log, "timerGame"), 2) << log.text();
}

// ---------------------------------------------------------------- start and advert triggers

TEST(NightTriggers, StartZoneStartsTheNightAndStocksTheStoveByItsFlags) {
  // gcont decides whether the night starts and gpech whether the stove gets its 10 logs. The mixed
  // cases show that neither flag depends on the other.
  const struct { bool gcont, gpech; } cases[] = {{true, true}, {true, false}, {false, true}};
  for (const auto& k : cases) {
    StoryNight n;
    Pechka* stove = nullptr;
    gamestartscript* start = nullptr;
    {
      Runtime::BuildScope scope(n.rt);
      stove = &n.object("Stove").add<Pechka>();
      GameObject& zone = n.object("StartZone");
      zone.add<BoxCollider>().isTrigger = true;
      start = &zone.add<gamestartscript>();
      start->gamecontrol = *n.gc;
      start->pechka = *stove;
      start->gcont = k.gcont;
      start->gpech = k.gpech;
    }
    n.frames(1);
    GameObject& body = n.thing("Player");
    n.touch(start->gameObject(), *n.player1);  // "Player1" is not the start's tag
    n.touch(start->gameObject(), body);
    // Hunger drains once a second while the night runs, so after two ticks a fill below 1 proves
    // that the controller was started.
    n.tick(2);
    EXPECT_EQ(n.golod->fill() < 1.0f, k.gcont) << k.gcont << k.gpech;
    EXPECT_EQ(stove->drovaCount, k.gpech ? 10.0f : 0.0f) << k.gcont << k.gpech;
  }
}

TEST(NightTriggers, AdvertZoneShowsAnInterstitialOnEveryEntry) {
  StoryNight n;
  InitTrigger* ad = nullptr;
  {
    Runtime::BuildScope scope(n.rt);
    GameObject& zone = n.object("Bridge");
    zone.add<BoxCollider>().isTrigger = true;
    ad = &zone.add<InitTrigger>();
  }
  n.frames(1);
  GameObject& body = n.thing("Player");
  // Counting from here leaves out any advert shown while the scene started. Of the three entries
  // below two come from the tagged body, and both must show an advert: the zone is not used up by
  // the first.
  const int before = n.sdk->shows(Ads::INTERSTITIAL);
  n.touch(ad->gameObject(), body);
  n.touch(ad->gameObject(), *n.player1);
  n.touch(ad->gameObject(), body);
  EXPECT_EQ(n.sdk->shows(Ads::INTERSTITIAL) - before, 2);
}

// ---------------------------------------------------------------- countdown

struct Countdown : TestWorld {
  TimerMiss* timer = nullptr;
  Text* min = nullptr;
  Text* sec = nullptr;
  GameObject* finish = nullptr;

  Countdown(float minutes, float second) {
    {
      Runtime::BuildScope scope(rt);
      min = &textOn(rt, "Min");
      sec = &textOn(rt, "Sec");
      finish = &rt.createObject("FinishKT");
      finish->setActive(false);
      timer = &rt.createObject("Countdown").add<TimerMiss>();
      timer->minutes = minutes;
      timer->second = second;
      timer->minutes_txt = *min;
      timer->second_txt = *sec;
      timer->finishKT = *finish;
    }
    frames(1);
  }
};

// 58 + 5 is 63, and the tick takes it to 62. The labels are written before the fold, so they show
// 00 and 62 while the fields already hold 1 and 0; the 2 seconds above sixty are dropped. The next
// tick goes from 1:00 to 0:59.
TEST(Countdown, AddedSecondsAboveSixtyFoldIntoOneMinuteAndTheRestIsLost) {
  Countdown c(0.0f, 58.0f);
  c.timer->second += 5.0f;  // a walker caught
  c.seconds(1.0);
  EXPECT_EQ(c.min->text, "00");
  EXPECT_EQ(c.sec->text, "62");
  EXPECT_EQ(c.timer->minutes, 1.0f);
  EXPECT_EQ(c.timer->second, 0.0f);
  c.seconds(1.0);
  EXPECT_EQ(c.min->text, "00");
  EXPECT_EQ(c.sec->text, "59");
}

TEST(Countdown, ShowsTheFinishAtZeroOnceAndGoesOnBelow) {
  Countdown c(1.0f, 1.0f);
  // 1:01 becomes 1:00 here. Zero seconds alone do not end the countdown; the minutes must be zero
  // as well.
  c.seconds(1.0);
  EXPECT_EQ(c.sec->text, "00");
  EXPECT_EQ(c.min->text, "01");
  EXPECT_FALSE(c.finish->activeSelf());
  c.seconds(1.0);
  EXPECT_EQ(c.min->text, "00");
  EXPECT_EQ(c.sec->text, "59");
  c.seconds(59.0);
  EXPECT_TRUE(c.finish->activeSelf());
  EXPECT_EQ(c.sec->text, "00");
  // Hidden by hand to show that the next tick does not bring it back. That tick goes from 0:00 to
  // minutes -1 and seconds 59, and the padding puts its 0 in front of the minus sign, giving
  // "0-1".
  c.finish->setActive(false);
  c.seconds(1.0);
  EXPECT_FALSE(c.finish->activeSelf());
  EXPECT_EQ(c.min->text, "0-1");
  EXPECT_EQ(c.sec->text, "59");
}

TEST(Countdown, EachExtraStartRunsAnotherCountdown) {
  Countdown c(2.0f, 30.0f);
  // The first countdown keeps running beside this one, so each second takes off two: 30 - 2 * 3 =
  // 24.
  c.timer->timeStart();
  c.seconds(3.0);
  EXPECT_EQ(c.timer->second, 24.0f);
  EXPECT_EQ(c.sec->text, "24");
}

TEST(Countdown, LabelsUseTheShortestText) {
  // A value below ten gets a leading 0 before its shortest text, whatever that text is: 7.5
  // becomes "07.5" and -2 becomes "0-2".
  EXPECT_EQ(TimerMiss::label(62.0f), "62");
  EXPECT_EQ(TimerMiss::label(7.0f), "07");
  EXPECT_EQ(TimerMiss::label(7.5f), "07.5");
  EXPECT_EQ(TimerMiss::label(10.0f), "10");
  EXPECT_EQ(TimerMiss::label(-2.0f), "0-2");
}

}  // namespace
}  // namespace yolka::test
