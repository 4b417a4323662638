#pragma once
// Starting the desktop's own programs (xdg-user-dir, xdg-open) with an argument vector, never
// through a shell, so that no text the game passes can change what runs.
#include <optional>
#include <string>
#include <vector>

namespace host {

// Runs `arguments` (arguments[0] looked up on PATH), waits for it and returns what it wrote on
// standard output (at most 64 KiB); nothing when it could not start or did not exit with 0.
// Standard input is empty. For quick programs only: it blocks until the program exits.
std::optional<std::string> runAndRead(const std::vector<std::string>& arguments);
// Starts `arguments` without waiting; false when it could not start. Programs started this way
// are reaped by later calls (and by reapStartedPrograms), so none lingers as a zombie.
bool startDetached(const std::vector<std::string>& arguments);
// Collects the programs startDetached started that have exited since; never blocks.
void reapStartedPrograms();

}  // namespace host
