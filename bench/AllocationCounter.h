#pragma once

// Heap allocations made through operator new by this program since it started: the benchmarks
// replace the global operator new to count them, so a benchmark can report how many its
// measured frames made (it should read 0 in steady play). Allocations Bullet makes through its
// own allocator are not counted.
long AllocationsSoFar();
