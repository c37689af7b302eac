// VeskScript containers: the growable array, the array stack and the linked stack that hold
// every table of the script engine.
//
// They grow in fixed steps (the template's N) instead of doubling and never shrink, so a
// table reaches its high-water mark once and then runs without allocating. A Stack pop only
// lowers the count: the element stays in its slot and is overwritten by the next push. Index
// access is unchecked; every caller keeps its own bound.
//
// Fixed steps must not make a long table cost time in the square of its length, since the
// compiler appends to its tables one element at a time. So growth never copies the elements
// in use: elements that are plain bytes (opcodes, code indices, label ids) live in one block
// that growth reallocates, which the allocator extends in place where it can; other elements
// live in a block with room ahead, doubled when it runs out, so growth usually only
// constructs the new slots and otherwise moves the elements once. The capacity reads exactly
// as the steps say either way.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace VeskScript {

template <typename T, unsigned N>
class Vector {
  static_assert(N > 0, "a Vector needs a growth step");
  // Elements that growth may move as bytes, by reallocating their block.
  static constexpr bool BYTEWISE = std::is_trivially_copyable<T>::value;
  static_assert(!BYTEWISE || alignof(T) <= alignof(std::max_align_t),
                "a reallocated block keeps only the allocator's alignment");

 public:
  T* items = nullptr;     // capacity elements, every slot constructed
  unsigned count = 0;     // elements in use, at 0 .. count - 1
  unsigned capacity = 0;  // allocated elements

  Vector() = default;
  Vector(const Vector& other) { copyFrom(other); }
  // Takes the other's count and capacity and copies its elements in use; safe on itself.
  Vector& operator=(const Vector& other) {
    if (this != &other) copyFrom(other);
    return *this;
  }
  virtual ~Vector() { release(); }

  // Copies [element] into slot count, growing by N first when the array is full. A reference
  // into this Vector must be copied by the caller before it is appended, since growth may
  // move the elements.
  void append(const T& element) {
    if (count + 1 > capacity) growTo(capacity + N, false);
    items[count] = element;
    ++count;
  }
  T& index(unsigned i) { return items[i]; }
  const T& index(unsigned i) const { return items[i]; }
  // Makes the array exactly [n] elements when it is smaller; count does not change.
  void reserve(unsigned n) {
    if (capacity < n) growTo(n, true);
  }

 private:
  // Slots the block has space for, the capacity constructed ones among them; beyond the
  // capacity only for elements that are not plain bytes.
  unsigned room = 0;

  // Makes the capacity [n], constructing the new slots; [exact] leaves no room beyond it.
  void growTo(unsigned n, bool exact) {
    if constexpr (BYTEWISE) {
      void* block = std::realloc(items, sizeof(T) * n);
      if (!block) throw std::bad_alloc();
      items = static_cast<T*>(block);
      room = n;
    } else if (n > room) {
      // The room doubles (as far as the count type reaches), so a long table is moved only
      // a few times.
      unsigned size = n;
      if (!exact && room < 0x80000000u && 2 * room > n) size = 2 * room;
      moveTo(static_cast<T*>(::operator new(sizeof(T) * size)), size);
    }
    for (unsigned i = capacity; i < n; ++i) new (items + i) T();
    capacity = n;
  }
  // Moves the elements in use into [fresh], a raw block of [size] slots, and frees the old
  // block; fresh's slots from count on stay raw, so the capacity is count until they are
  // constructed.
  void moveTo(T* fresh, unsigned size) {
    for (unsigned i = 0; i < count; ++i) new (fresh + i) T(std::move(items[i]));
    destroyBlock();
    items = fresh;
    room = size;
    capacity = count;
  }
  void copyFrom(const Vector& other) {
    release();
    if (other.capacity == 0) return;
    growTo(other.capacity, true);
    for (unsigned i = 0; i < other.count; ++i) items[i] = other.items[i];
    count = other.count;
  }
  // Destroys every constructed slot and frees the block.
  void destroyBlock() {
    if constexpr (BYTEWISE) {
      std::free(items);
    } else {
      for (unsigned i = 0; i < capacity; ++i) items[i].~T();
      ::operator delete(items);
    }
  }
  void release() {
    destroyBlock();
    items = nullptr;
    count = 0;
    capacity = 0;
    room = 0;
  }
};

// An array stack; the top is the element at count - 1.
template <typename T>
class Stack : public Vector<T, 25> {
 public:
  void push(const T& element) { this->append(element); }
  // Only called on a non-empty stack.
  T& top() { return this->items[this->count - 1]; }
  // Lowers the count; does nothing on an empty stack. The element is not destroyed.
  void pop() {
    if (this->count > 0) --this->count;
  }
};

// A linked stack of heap nodes, for records that must not move while others are pushed.
template <typename T>
class LLStack {
 public:
  struct Node {
    T item;
    Node* next;  // the node below
  };

  Node* head = nullptr;  // the top node, null when empty
  unsigned count = 0;

  LLStack() = default;
  LLStack(const LLStack& other) { copyFrom(other); }
  // Copies every node deeply, keeping their order; safe on itself.
  LLStack& operator=(const LLStack& other) {
    if (this != &other) {
      clear();
      copyFrom(other);
    }
    return *this;
  }
  virtual ~LLStack() { clear(); }

  // Links a node with a freshly constructed T above the head; the caller then fills top().
  void push() {
    head = new Node{T(), head};
    ++count;
  }
  T& top() { return head->item; }
  // Only called when a node exists.
  void pop() {
    Node* gone = head;
    head = gone->next;
    delete gone;
    --count;
  }
  void clear() {
    while (head) pop();
  }

 private:
  // Appends copies of the other's nodes below this stack's last node, top first, so the
  // copy keeps the order.
  void copyFrom(const LLStack& other) {
    Node** link = &head;
    while (*link) link = &(*link)->next;
    for (const Node* n = other.head; n; n = n->next) {
      *link = new Node{n->item, nullptr};
      link = &(*link)->next;
      ++count;
    }
  }
};

}  // namespace VeskScript
