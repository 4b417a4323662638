#include "engine/object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {
int scopeDepth = 0;
std::vector<Object*>& deferredObjects() {
  static std::vector<Object*> objects;
  return objects;
}

// Weak references read null from the moment deletion begins, so that code run by a destructor
// further down the class chain is never handed a half-destroyed object.
void destroy(Object* object) {
  object->liveness()->object = nullptr;
  delete object;
}
}  // namespace

Object::Object() : liveness_(std::make_shared<detail::Liveness>()) { liveness_->object = this; }

Object::~Object() { liveness_->object = nullptr; }

void Object::release() {
  if (--references_ > 0) return;
  if (ReleasePool::deferring()) {
    ReleasePool::defer(this);
  } else {
    destroy(this);
  }
}

ReleasePool::Scope::Scope() { ++scopeDepth; }

ReleasePool::Scope::~Scope() {
  if (--scopeDepth == 0) drain();
}

bool ReleasePool::deferring() { return scopeDepth > 0; }

void ReleasePool::defer(Object* object) {
  if (object->queued_) return;
  object->queued_ = true;
  deferredObjects().push_back(object);
}

void ReleasePool::drain() {
  // Deleting one object may release others; keep going until nothing is left.
  auto& objects = deferredObjects();
  while (!objects.empty()) {
    std::vector<Object*> batch;
    batch.swap(objects);
    ++scopeDepth;  // releases made by destructors join the next batch
    for (Object* o : batch) {
      o->queued_ = false;
      if (o->referenceCount() <= 0) destroy(o);
    }
    --scopeDepth;
  }
}

std::size_t ReleasePool::pending() { return deferredObjects().size(); }

std::string className(const Object& object) {
  const char* mangled = typeid(object).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

}  // namespace engine
