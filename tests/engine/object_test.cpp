// Owning and weak references, and deletion deferred to the end of a release scope.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::EngineTest;

// Notes its deletion; may own another object.
class Tracked : public Object {
 public:
  Tracked(std::string name, std::vector<std::string>* deleted) : name_(std::move(name)), deleted_(deleted) {}
  ~Tracked() override {
    owned = nullptr;  // releases it from inside this destructor
    deleted_->push_back(name_);
  }
  Ref<Tracked> owned;

 private:
  std::string name_;
  std::vector<std::string>* deleted_;
};

class ObjectTest : public EngineTest {
 protected:
  Ref<Tracked> tracked(const std::string& name) { return make<Tracked>(name, &deleted); }
  std::vector<std::string> deleted;
};

TEST_F(ObjectTest, AWeakReferenceToAReleasedObjectReadsNull) {
  auto object = tracked("a");
  WeakRef<Tracked> weak(object);
  WeakRef<Tracked> copy = weak;
  EXPECT_EQ(weak.get(), object.get());
  object = nullptr;
  EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(copy.alive());
  EXPECT_FALSE(weak.lock());
  EXPECT_EQ(WeakRef<Tracked>().get(), nullptr);
}

// A base that looks itself up through a weak reference while being deleted.
class SelfWatcher : public Object {
 public:
  explicit SelfWatcher(Object** seen) : seen_(seen) {}
  ~SelfWatcher() override { *seen_ = self.get(); }
  WeakRef<SelfWatcher> self;

 private:
  Object** seen_;
};
class DerivedWatcher : public SelfWatcher {
 public:
  using SelfWatcher::SelfWatcher;
  std::vector<int> parts{1, 2, 3};  // already destroyed when the base destructor runs
};

TEST_F(ObjectTest, AnObjectBeingDeletedIsNoLongerHandedOutByWeakReferences) {
  for (bool inScope : {false, true}) {
    SCOPED_TRACE(inScope ? "deferred" : "at once");
    Object* seen = reinterpret_cast<Object*>(&deleted);  // anything but null
    {
      std::optional<ReleasePool::Scope> scope;
      if (inScope) scope.emplace();
      auto watcher = make<DerivedWatcher>(&seen);
      watcher->self = watcher.get();
    }
    EXPECT_EQ(seen, nullptr);
  }
}

TEST_F(ObjectTest, AReleaseInsideAScopeWaitsUntilTheScopeCloses) {
  WeakRef<Tracked> weak;
  {
    ReleasePool::Scope outer;
    {
      ReleasePool::Scope inner;
      auto object = tracked("a");
      weak = object;
      object = nullptr;
      EXPECT_TRUE(weak.alive());
      EXPECT_EQ(ReleasePool::pending(), 1u);
    }
    EXPECT_TRUE(weak.alive()) << "only the outermost scope deletes";
    EXPECT_TRUE(deleted.empty());
  }
  EXPECT_FALSE(weak.alive());
  EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
  EXPECT_EQ(ReleasePool::pending(), 0u);
}

TEST_F(ObjectTest, AnObjectRetainedAgainBeforeTheScopeClosesSurvives) {
  Ref<Tracked> kept;
  WeakRef<Tracked> weak;
  {
    ReleasePool::Scope scope;
    auto object = tracked("a");
    weak = object;
    object = nullptr;
    kept = weak.lock();
    // Dropped and taken again within the same scope: still one entry in the pool.
    kept = nullptr;
    kept = weak.lock();
  }
  EXPECT_TRUE(weak.alive());
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(kept->referenceCount(), 1);
  kept = nullptr;  // outside any scope: at once
  EXPECT_EQ(deleted, (std::vector<std::string>{"a"}));
}

TEST_F(ObjectTest, ReleasingOneObjectFromAnothersDestructorIsFine) {
  WeakRef<Tracked> weakLast;
  {
    ReleasePool::Scope scope;
    // A chain: each object owns the next, the last one is owned by the first object only.
    auto first = tracked("0");
    Tracked* at = first.get();
    for (int i = 1; i < 50; ++i) {
      at->owned = tracked(std::to_string(i));
      at = at->owned.get();
    }
    weakLast = at;
    first = nullptr;
    EXPECT_TRUE(deleted.empty());
  }
  ASSERT_EQ(deleted.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(deleted[i], std::to_string(i));
  EXPECT_FALSE(weakLast.alive());
  EXPECT_EQ(ReleasePool::pending(), 0u);

  // Outside a scope the chain goes at once, just as well.
  auto first = tracked("x");
  first->owned = tracked("y");
  first = nullptr;
  EXPECT_EQ(deleted.size(), 52u);
}

// A Ref converts up to a base on its own; down, only through refCast, which checks.
static_assert(std::is_convertible_v<Ref<Tracked>, Ref<Object>>);
static_assert(!std::is_constructible_v<Ref<Tracked>, Ref<Object>>);

TEST_F(ObjectTest, RefsCopyMoveAndCastKeepTheCountRight) {
  auto object = tracked("a");
  {
    Ref<Tracked> copy = object;
    Ref<Object> base = copy;
    EXPECT_EQ(object->referenceCount(), 3);
    Ref<Tracked> back = refCast<Tracked>(base);
    EXPECT_EQ(back.get(), object.get());
    EXPECT_FALSE(refCast<Tracked>(make<Object>())) << "a down-cast to what it is not gives null";
    Ref<Tracked> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(object->referenceCount(), 4);
    moved = moved;  // self-assignment keeps it
    EXPECT_EQ(object->referenceCount(), 4);
  }
  EXPECT_EQ(object->referenceCount(), 1);
  EXPECT_TRUE(deleted.empty());
}

}  // namespace
