#include "allocationCounter.h"

#include <cstdlib>
#include <new>

// Kept apart from the tests, so that no allocation is inlined into them.
namespace {

bool g_counting = false;
int g_allocations = 0;

void* allocate(std::size_t size)
{
    if (g_counting)
        ++g_allocations;
    return std::malloc(size ? size : 1);
}

} // namespace

void startCountingAllocations()
{
    g_allocations = 0;
    g_counting = true;
}

int stopCountingAllocations()
{
    g_counting = false;
    return g_allocations;
}

// Every plain form is replaced, so that each allocation and its release meet
// in malloc and free (the sanitizers check that they match).
void* operator new(std::size_t size)
{
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
