#pragma once
// Counts the program's heap allocations, for benchmarks that report how many a frame
// makes. Include it in one file of a benchmark program only: it replaces operator new.
#include <atomic>
#include <cstdlib>
#include <new>

// GCC pairs the replaced operator new with the library's delete and warns; both are ours.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long long> g_allocations{0};

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
