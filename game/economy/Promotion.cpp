/*
 * Opens the menu's promotion and review-request panels from two stored numbers, and sends link
 * buttons to web pages. Each component reads its number once, in start, so a value stored later
 * changes a panel only at the next start. All the links, fixed or picked from the title table, go
 * through openPage, which checks the address before the engine opens it.
 */
#include "game/economy/Promotion.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/os/Os.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/StoredKeys.h"

namespace yolka {

void QRK4Chek::start() {
  chek = Prefs::getInt(keys::kQrk4, keys::kQrk4Default);
  // The panel is only ever switched on here; with a non-zero value it keeps the state the scene
  // gave it.
  if (chek == 0) qrk4UI->setActive(true);
  menu->setActive(true);
}

void QRK4Chek::close() {
  Prefs::setInt(keys::kQrk4, 1);
}

void QRK4Chek::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("chek", chek);
  v.field("qrk4UI", qrk4UI);
  v.field("menu", menu);
  v.op("close", this, &QRK4Chek::close);
}

// A title's position is the number openTitle takes, and its first string is the operation name
// that reflect offers. Reordering the rows changes what a numbered button opens; renaming one
// changes the name a button must be bound to.
const PromotedTitle web::kTitles[18] = {
    {"Snowball", "https://play.google.com/store/apps/details?id=games.yolka.snowball"},
    {"IceFishing", "https://play.google.com/store/apps/details?id=games.yolka.icefishing"},
    {"Sauna", "https://play.google.com/store/apps/details?id=games.yolka.sauna"},
    {"Dacha", "https://play.google.com/store/apps/details?id=games.yolka.dacha"},
    {"Kolobok", "https://play.google.com/store/apps/details?id=games.yolka.kolobok"},
    {"Troika", "https://play.google.com/store/apps/details?id=games.yolka.troika"},
    {"Matryoshka", "https://play.google.com/store/apps/details?id=games.yolka.matryoshka"},
    {"Samovar", "https://play.google.com/store/apps/details?id=games.yolka.samovar"},
    {"Blini", "https://play.google.com/store/apps/details?id=games.yolka.blini"},
    {"Babka", "https://play.google.com/store/apps/details?id=games.yolka.babka"},
    {"Domovoy", "https://play.google.com/store/apps/details?id=games.yolka.domovoy"},
    {"Leshy", "https://play.google.com/store/apps/details?id=games.yolka.leshy"},
    {"Kikimora", "https://play.google.com/store/apps/details?id=games.yolka.kikimora"},
    {"Vodyanoy", "https://play.google.com/store/apps/details?id=games.yolka.vodyanoy"},
    {"Rusalka", "https://play.google.com/store/apps/details?id=games.yolka.rusalka"},
    {"Koschei", "https://play.google.com/store/apps/details?id=games.yolka.koschei"},
    {"QRK4", "https://play.google.com/store/apps/details?id=games.yolka.qrk4"},
    {"QRK4Desktop", "https://store.steampowered.com/app/2400000/QRK4/"},
};

namespace {
void openPage(std::string_view url) {
  // Only secure pages leave the game.
  if (!url.starts_with("https://")) {
    logWarning("web: not opening \"" + std::string(url) + "\": only https pages are linked");
    return;
  }
  openUrl(url);
}
}  // namespace

void web::start() {
  index = Prefs::getInt(keys::kOtz, keys::kOtzDefault);
  if (index == 2) otzv->setActive(true);
}

// Stores the new count but leaves the panel alone: going from 1 to 2 shows it at the next start,
// and a further step to 3 keeps it from being shown at later ones.
void web::indexplus() {
  ++index;
  Prefs::setInt(keys::kOtz, index);
}

void web::VK() {
  openPage(kVk);
}
void web::ytb() {
  openPage(kYoutube);
}
void web::telega() {
  openPage(kTelegram);
}
void web::GP() {
  openPage(kStorePage);
}

void web::openTitle(int k) {
  // The size is cast to int so that a negative k is compared as signed. With 18 rows, 17 opens the
  // last page, while 18 is logged with the range 0..17.
  if (k < 0 || k >= int(std::size(kTitles))) {
    logWarning("web: no promoted title " + std::to_string(k) + " (0.." +
               std::to_string(std::size(kTitles) - 1) + ")");
    return;
  }
  openPage(kTitles[k].url);
}

void web::reflect(Visitor& v) {
  Component::reflect(v);
  v.field("index", index);
  v.field("otzv", otzv);
  v.op("indexplus", this, &web::indexplus);
  v.op("VK", this, &web::VK);
  v.op("ytb", this, &web::ytb);
  v.op("telega", this, &web::telega);
  v.op("GP", this, &web::GP);
  v.op("openTitle", this, &web::openTitle);
  // One operation per button of the promotion panel, named after its title.
  for (int k = 0; k < int(std::size(kTitles)); ++k) {
    if (!v.wantsOperation(kTitles[k].op)) continue;
    Operation op;
    // k is captured by value because the call comes after the loop variable is gone. A call with
    // arguments returns false and opens nothing.
    op.call = [this, k](std::span<const Value> args) {
      if (!args.empty()) return false;
      openTitle(k);
      return true;
    };
    v.visitOperation(kTitles[k].op, op);
  }
}

}  // namespace yolka
