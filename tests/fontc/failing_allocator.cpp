// operator new and delete replaced for the whole program, over malloc and free, with one failure on request.
#include "failing_allocator.hpp"

#include <cstdlib>
#include <new>

namespace {

long allocationsToFailure = 0; // counted down by each allocation; 0 when none is to fail
bool allocationFailed = false;

void* Allocate(std::size_t size)
{
    if (allocationsToFailure > 0 && --allocationsToFailure == 0) {
        allocationFailed = true;
        return nullptr;
    }
    return std::malloc(size == 0 ? 1 : size);
}

} // namespace

namespace calcscreen::test {

void FailAllocation(long count)
{
    allocationsToFailure = count;
    allocationFailed = false;
}

bool AllocationFailed() { return allocationFailed; }

} // namespace calcscreen::test

void* operator new(std::size_t size)
{
    if (void* block = Allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
