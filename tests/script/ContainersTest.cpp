// Script containers: growth in fixed steps, reserve, stacks and deep copies.
#include <gtest/gtest.h>

#include "script/Containers.h"

using VeskScript::LLStack;
using VeskScript::Stack;
using VeskScript::Vector;

TEST(Vector, GrowsByItsStepKeepingOrder) {
  Vector<int, 25> v;
  EXPECT_EQ(v.capacity, 0u);
  EXPECT_EQ(v.items, nullptr);
  for (int i = 0; i < 25; ++i) v.append(i);
  EXPECT_EQ(v.capacity, 25u);
  v.append(25);
  EXPECT_EQ(v.capacity, 50u);
  ASSERT_EQ(v.count, 26u);
  for (unsigned i = 0; i < 26; ++i) EXPECT_EQ(v.index(i), static_cast<int>(i));
}

TEST(Vector, ReserveMakesExactlyThatManyAndNeverShrinks) {
  Vector<int, 10> v;
  v.append(7);
  v.reserve(3);
  EXPECT_EQ(v.capacity, 10u) << "a smaller reserve changes nothing";
  v.reserve(33);
  EXPECT_EQ(v.capacity, 33u);
  EXPECT_EQ(v.count, 1u);
  EXPECT_EQ(v.index(0), 7);
}

TEST(Vector, CopyIsDeepAndSafeOnItself) {
  Vector<int, 5> a;
  for (int i = 0; i < 7; ++i) a.append(i * i);
  Vector<int, 5> b;
  b.append(99);
  b = a;
  a.index(0) = -1;
  EXPECT_EQ(b.count, 7u);
  EXPECT_EQ(b.capacity, 10u);
  EXPECT_EQ(b.index(0), 0);
  EXPECT_EQ(b.index(6), 36);

  b = b;
  EXPECT_EQ(b.count, 7u);
  EXPECT_EQ(b.index(6), 36);

  Vector<int, 5> empty;
  b = empty;
  EXPECT_EQ(b.items, nullptr);
  EXPECT_EQ(b.count, 0u);
  EXPECT_EQ(b.capacity, 0u);
}

TEST(Stack, PopOnlyLowersTheCount) {
  Stack<int> s;
  s.pop();
  EXPECT_EQ(s.count, 0u);
  s.push(1);
  s.push(2);
  EXPECT_EQ(s.top(), 2);
  s.pop();
  EXPECT_EQ(s.top(), 1);
  EXPECT_EQ(s.items[1], 2) << "the popped element stays in its slot";
  s.push(3);
  EXPECT_EQ(s.top(), 3);
  EXPECT_EQ(s.count, 2u);
}

// Counts live instances, to see what a container destroys.
struct Tracked {
  static int live;
  int value = 0;
  Tracked() { ++live; }
  Tracked(const Tracked& o) : value(o.value) { ++live; }
  Tracked& operator=(const Tracked&) = default;
  ~Tracked() { --live; }
};
int Tracked::live = 0;

TEST(LLStack, DestructionFreesEveryNode) {
  Tracked::live = 0;
  {
    LLStack<Tracked> s;
    for (int i = 0; i < 3; ++i) s.push();
    EXPECT_EQ(Tracked::live, 3);
    EXPECT_EQ(s.count, 3u);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(LLStack, CopyIsDeepAndKeepsOrder) {
  LLStack<int> a;
  for (int i = 1; i <= 3; ++i) {
    a.push();
    a.top() = i;
  }
  LLStack<int> b;
  b.push();
  b.top() = 42;
  b = a;
  a.top() = -1;
  ASSERT_EQ(b.count, 3u);
  int expected = 3;
  for (auto* n = b.head; n; n = n->next) EXPECT_EQ(n->item, expected--);
  EXPECT_EQ(expected, 0);

  b = b;
  EXPECT_EQ(b.count, 3u);
  EXPECT_EQ(b.top(), 3);

  LLStack<int> c(b);
  b.pop();
  EXPECT_EQ(c.count, 3u);
  EXPECT_EQ(c.top(), 3);
}
