// artgen --out DIR [--sheet FILE] MANIFEST_DIR: draws the placeholder art listed in the manifests.
#include <iostream>
#include <string>
#include <vector>

#include "tools/artgen/artgen.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return artgen::runCommandLine(arguments, [](const std::string& line) { std::cerr << "artgen: " << line << '\n'; });
}
