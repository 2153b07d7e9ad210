#pragma once

// Heap allocations the whole process has made so far. A benchmark that links AllocationCount.cpp
// counts every operator new, so it can print what one frame allocates.
long long allocationCount();
