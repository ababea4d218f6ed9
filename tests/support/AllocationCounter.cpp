/*
 * Replaces the global new and delete operators with versions over malloc and free that add one to
 * a shared counter for each request, and reports the running total. In an address sanitizer build
 * the operators are left alone, so the total stays at 0 and callers must ask allocationsCounted
 * first.
 */
#include "support/AllocationCounter.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with this macro, Clang through __has_feature; that check is nested
// because a compiler lacking it could not parse the expression.
#define DUSK_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DUSK_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

uint64_t testsupport::allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

#ifdef DUSK_SANITIZER_ALLOCATOR

bool testsupport::allocationsCounted() { return false; }

#else

bool testsupport::allocationsCounted() { return true; }

namespace {
void* allocate(std::size_t size) noexcept {
    // Counted before malloc runs, so a failed request counts too.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    return std::malloc(size ? size : 1);
}
void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every form of new funnels here; the aligned forms are left to the library (the game uses none).
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

#endif
