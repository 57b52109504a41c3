#pragma once
// Operating-system services for components: the system browser, quitting and
// the system language. They go to the current runtime's OsServices module
// (OsServices.h), whose default back-end does nothing but record, so headless
// runs never open a browser.

#include <string>
#include <string_view>

namespace yolka {

// Opens an http:// or https:// address in the system browser. Anything else is
// refused with a log line. True when the browser was asked.
bool openUrl(std::string_view url);
// Asks the application to end after the current frame.
void quit();
bool quitRequested();
// False where the application cannot end itself (the web build): a Quit button hides.
bool canQuit();
// The device's language as an English name: "Russian", "English", "German" ...
// ("Unknown" when the locale names no language we know).
std::string systemLanguage();

}  // namespace yolka
