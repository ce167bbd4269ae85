// A program that links failing_allocator.cpp has an operator new that fails on request, for tests of what
// a program does when memory runs out.
#pragma once

namespace calcscreen::test {

// The count-th allocation from now fails (operator new throws std::bad_alloc, its nothrow form returns
// null), once; 0 fails none.
void FailAllocation(long count);

// True when the allocation asked for has failed.
bool AllocationFailed();

} // namespace calcscreen::test
