#pragma once

// How the process holds its memory.

namespace tidewheel::inline runtime {

// For a program that runs the application in a process of its own; runInWindow() does it.
void setUpAllocator();

// Gives the pages that the allocator holds free back to the system, such as a closed screen's.
void returnFreedMemory();

}  // namespace tidewheel::inline runtime
