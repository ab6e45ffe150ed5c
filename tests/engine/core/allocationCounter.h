#pragma once
// Counts the allocations of this test program between a start and a stop.

void startCountingAllocations();
// The number of allocations since the start.
int stopCountingAllocations();
