#pragma once

#include <QString>

// The program's version, one number for every place that shows it.
namespace AppVersion {

// The full version, "1.0.0": what --version prints and the package carries.
QString Full();
// Major and minor only, "1.0": what the about box shows.
QString Short();

}  // namespace AppVersion
