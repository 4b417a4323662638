#pragma once
// Reference-counted objects, owning references (Ref) and weak references (WeakRef).
//
// Lifetime rule: when the last Ref to an object goes away inside a frame (or inside an
// input dispatch), the object is not deleted at once but at the end of that frame, so a
// call-back may safely drop the node it is running on. Outside any frame it is deleted
// at once.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and its weak references; cleared when the object is deleted.
struct Liveness {
  Object* object = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void retain() { ++references_; }
  // Drops one reference; at zero the object is deleted (deferred inside a frame).
  void release();
  int referenceCount() const { return references_; }
  // The token weak references hold; its object is null once this object is deleted.
  const std::shared_ptr<detail::Liveness>& liveness() const { return liveness_; }

 private:
  friend class ReleasePool;
  int references_ = 0;
  bool queued_ = false;  // waiting in the release pool
  std::shared_ptr<detail::Liveness> liveness_;
};

// Owning reference. Ref<T>() is null.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* object) : object_(object) { if (object_) object_->retain(); }
  Ref(const Ref& other) : Ref(other.object_) {}
  // Up-casts only (Ref<Sprite> to Ref<Node>); a down-cast is refCast, which checks.
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~Ref() { reset(); }
  Ref& operator=(Ref other) noexcept { std::swap(object_, other.object_); return *this; }

  void reset() { if (auto* o = std::exchange(object_, nullptr)) o->release(); }
  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.object_ == nullptr; }

 private:
  T* object_ = nullptr;
};

// Wraps an object that may already be referenced elsewhere.
template <class T>
Ref<T> retained(T* object) { return Ref<T>(object); }

// Allocates without throwing; null when memory runs out.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
  return Ref<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

template <class T, class U>
Ref<T> refCast(const Ref<U>& from) { return Ref<T>(dynamic_cast<T*>(from.get())); }

// Non-owning reference that can tell that its object is gone.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* object) { if (object) liveness_ = object->liveness(); }
  WeakRef(const Ref<T>& object) : WeakRef(object.get()) {}
  // The object, or null once its deletion has begun.
  T* get() const { return liveness_ && liveness_->object ? static_cast<T*>(liveness_->object) : nullptr; }
  bool alive() const { return get() != nullptr; }
  Ref<T> lock() const { return Ref<T>(get()); }
  void reset() { liveness_.reset(); }

 private:
  std::shared_ptr<detail::Liveness> liveness_;
};

// The demangled class name of an object ("MainMenu").
std::string className(const Object& object);

// Deferred deletion: while a Scope is open, objects whose last reference goes away are kept
// until the outermost Scope closes.
class ReleasePool {
 public:
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };
  static bool deferring();
  static void defer(Object* object);
  // Deletes every deferred object that still has no reference.
  static void drain();
  static std::size_t pending();
};

}  // namespace engine
