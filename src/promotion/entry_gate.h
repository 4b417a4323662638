#pragma once
// The touch gate over a scene's first seconds, as the exit panel and the more-apps panel keep
// it: shut when the panel is made, opened when those seconds are over unless a panel still
// covers the scene. A panel closed within them leaves the gate shut until their end: a back
// press and its undo in the first moments must not let the scene answer early.
namespace promotion {

class EntryGate {
 public:
  // The scene's first seconds begin: the gate shuts.
  void begin();
  // They are over: the gate opens unless a panel still `covered` the scene (its close opens it).
  void end(bool covered);
  // A panel has closed and settled: the gate opens, unless the first seconds are not over yet.
  void panelClosed() const;

 private:
  bool entering_ = false;
};

}  // namespace promotion
