#pragma once
// yolka --list-components: every component class with the file that declares it,
// its fields (type, default, gloss, required or optional) and its bound operations.

#include <iosfwd>
#include <string_view>

namespace yolka {

// Only the classes whose name is nameFilter when it is not empty. False when none matched.
bool printComponents(std::ostream& out, std::string_view nameFilter = {});

}  // namespace yolka
