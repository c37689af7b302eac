// Script containers: growth in fixed steps, reserve, stacks and deep copies.
#include <gtest/gtest.h>

#include <string>

#include "script/Containers.h"
#include "script/Value.h"

using VeskScript::LLStack;
using VeskScript::Stack;
using VeskScript::Value;
using VeskScript::Vector;

// With a step of 25 the first append allocates exactly 25 slots and the 26th grows the table to
// 50, so capacity stays the count rounded up to a multiple of 25; an untouched Vector holds no
// storage at all.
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
  // A request below the current capacity is ignored; 33 is then taken as given, not rounded up to
  // the step of 10 (which would give 40), and the one element in use survives the move.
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
  // Assigning the 7-element table replaces b's own element and gives b the source's capacity of
  // 10, two steps of 5; the later write to a shows the two no longer share storage.
  b = a;
  a.index(0) = -1;
  EXPECT_EQ(b.count, 7u);
  EXPECT_EQ(b.capacity, 10u);
  EXPECT_EQ(b.index(0), 0);
  EXPECT_EQ(b.index(6), 36);

  // Self-assignment is checked to keep all seven elements readable.
  b = b;
  EXPECT_EQ(b.count, 7u);
  EXPECT_EQ(b.index(6), 36);

  Vector<int, 5> empty;
  // Taking on an empty table releases the storage outright, leaving no items pointer and no
  // capacity, as for a table never appended to.
  b = empty;
  EXPECT_EQ(b.items, nullptr);
  EXPECT_EQ(b.count, 0u);
  EXPECT_EQ(b.capacity, 0u);
}

namespace {

// A plain record that growth may move as bytes; its default is not all zero bits.
struct Marked {
  // These defaults differ from zero, so a slot filled with zero bytes instead of a
  // default-constructed element shows up in SlotsBeyondTheCountHoldDefaultElements.
  int value = 7;
  int other = -1;
};

// Appends [total] elements made by [make] one by one, checking after each append that the
// capacity is the count rounded up to the step; then that every element kept its place.
template <typename T, unsigned N, typename Make>
void checkGrowthStepByStep(Vector<T, N>& v, unsigned total, Make make) {
  for (unsigned i = 0; i < total; ++i) {
    v.append(make(i));
    ASSERT_EQ(v.count, i + 1);
    // Worked case for N = 7: after the 8th element i is 7, so the expected capacity is (7 / 7 + 1)
    // * 7 = 14.
    ASSERT_EQ(v.capacity, (i / N + 1) * N) << "after " << i + 1 << " elements";
  }
  for (unsigned i = 0; i < total; ++i) ASSERT_TRUE(v.index(i) == make(i)) << i;
}

// Declared after the template but still found at instantiation by argument-dependent lookup, since
// Marked lives in this same anonymous namespace.
bool operator==(const Marked& a, const Marked& b) {
  return a.value == b.value && a.other == b.other;
}

}  // namespace

TEST(Vector, CapacityFollowsTheStepAtEveryAppend) {
  Vector<Marked, 7> plain;
  checkGrowthStepByStep(plain, 1000, [](unsigned i) { return Marked{static_cast<int>(i), 1}; });
  Vector<std::string, 13> texts;
  checkGrowthStepByStep(texts, 1000, [](unsigned i) {
    return std::string(i % 40, 'x') + std::to_string(i);  // short and heap-held texts
  });
  // Passing a Stack deduces its element type and step, so the same rounding rule is checked for
  // stacks.
  Stack<Marked> stack;
  checkGrowthStepByStep(stack, 100, [](unsigned i) { return Marked{static_cast<int>(i), 2}; });
}

TEST(Vector, SlotsBeyondTheCountHoldDefaultElements) {
  Vector<Marked, 5> v;
  v.append(Marked{1, 1});
  // With one element in 5 slots, slots 1 to 4 must already hold the default 7; likewise slots 6 to
  // 9 after growing to 10, slots 10 to 22 after reserving 23, and empty strings in reserved text
  // slots.
  for (unsigned i = 1; i < v.capacity; ++i) EXPECT_EQ(v.items[i].value, 7) << i;
  for (int i = 0; i < 5; ++i) v.append(Marked{2, 2});
  ASSERT_EQ(v.capacity, 10u);
  for (unsigned i = 6; i < 10; ++i) EXPECT_EQ(v.items[i].other, -1) << "grown slot " << i;
  v.reserve(23);
  for (unsigned i = 10; i < 23; ++i) EXPECT_EQ(v.items[i].value, 7) << "reserved slot " << i;
  Vector<std::string, 4> texts;
  texts.append("a");
  texts.reserve(9);
  for (unsigned i = 1; i < 9; ++i) EXPECT_EQ(texts.items[i], "") << i;
}

namespace {

// Counts the copies and moves made of it.
struct CopyCounter {
  static int copies;
  static int moves;
  int value = 0;
  CopyCounter() = default;
  explicit CopyCounter(int v) : value(v) {}
  CopyCounter(const CopyCounter& o) : value(o.value) { ++copies; }
  CopyCounter(CopyCounter&& o) noexcept : value(o.value) { ++moves; }
  CopyCounter& operator=(const CopyCounter& o) {
    value = o.value;
    ++copies;
    return *this;
  }
  CopyCounter& operator=(CopyCounter&& o) noexcept {
    value = o.value;
    ++moves;
    return *this;
  }
};
int CopyCounter::copies = 0;
int CopyCounter::moves = 0;

}  // namespace

// Growing must not copy the elements in use again at every step: a long table would cost
// time in the square of its length.
TEST(Vector, GrowthMovesElementsInsteadOfCopyingThem) {
  CopyCounter::copies = 0;
  CopyCounter::moves = 0;
  Vector<CopyCounter, 3> v;
  const CopyCounter element(5);
  // 300 appends with a step of 3 grow the table 99 times, at counts 3, 6, … 297; copying the
  // elements in use each time would add 3 + 6 + … + 297 = 14850 copies to the 300 made by append.
  for (int i = 0; i < 300; ++i) v.append(element);
  EXPECT_EQ(CopyCounter::copies, 300) << "one copy per append, none when growing";
  EXPECT_EQ(v.capacity, 300u);
  for (unsigned i = 0; i < v.count; ++i) ASSERT_EQ(v.index(i).value, 5) << i;
}

TEST(Vector, ValuesKeepTheirFormsThroughGrowth) {
  Vector<Value, 25> v;
  for (int i = 0; i < 60; ++i) {
    if (i % 2) v.append(Value(static_cast<double>(i)));
    else v.append(Value("t" + std::to_string(i) + std::string(30, 'x')));
  }
  ASSERT_EQ(v.capacity, 75u);
  for (int i = 0; i < 60; ++i) {
    Value& e = v.index(static_cast<unsigned>(i));
    if (i % 2) {
      // Number values hold no valid text until read; ReadText then produces it from the number, so
      // 1 gives "1". Text values hold no valid number.
      EXPECT_FALSE(e.strValid) << i;
      EXPECT_EQ(VeskScript::ReadNum(e), i) << i;
      EXPECT_EQ(VeskScript::ReadText(e), std::to_string(i)) << i;
    } else {
      EXPECT_FALSE(e.numValid) << i;
      EXPECT_EQ(e.str, "t" + std::to_string(i) + std::string(30, 'x')) << i;
    }
  }
}

TEST(Vector, CopiesOfGrownTablesOfTexts) {
  Vector<std::string, 4> a;
  for (int i = 0; i < 9; ++i) a.append(std::string(20, static_cast<char>('a' + i)));
  // The copy takes over the grown capacity of 12, three steps of 4, for 9 elements; the 13th
  // append then grows it by one step to 16.
  Vector<std::string, 4> b(a);
  a.index(0) = "changed";
  ASSERT_EQ(b.count, 9u);
  EXPECT_EQ(b.capacity, 12u);
  EXPECT_EQ(b.index(0), std::string(20, 'a'));
  EXPECT_EQ(b.index(8), std::string(20, 'i'));
  b.append("tenth");
  b.append("eleventh");
  b.append("twelfth");
  b.append("thirteenth");
  EXPECT_EQ(b.capacity, 16u);
  EXPECT_EQ(b.index(12), "thirteenth");
  EXPECT_EQ(b.index(1), std::string(20, 'b'));
}

TEST(Stack, PopOnlyLowersTheCount) {
  Stack<int> s;
  // Popping an empty stack leaves the count at 0 rather than wrapping; otherwise pop only lowers
  // the count, so the next push overwrites the old slot.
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
  // live rises on every construction, copies included, and falls on every destruction; assignment
  // leaves it unchanged.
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
    // push takes no argument: each call default-constructs the new node's item, so three pushes
    // make three live Tracked.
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
  // Walking from head yields 3, 2, 1: the copy keeps the top-first order, and b's earlier 42 is
  // gone.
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
