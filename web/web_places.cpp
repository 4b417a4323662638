// A browser has no pictures folder: photos are offered as downloads (see main.cpp).
#include "harness/desktop_places.h"

namespace host {

std::string picturesFolder() { return ""; }

}  // namespace host
