#pragma once

// Benchmark inputs the compiler cannot know: each round reads them from memory.
//
// A benchmark's input that lives in a local variable, or in a constant, lets the compiler
// fold it into the code, hoist the work out of the loop, or even never store it and pass
// whatever the stack holds. FromMemory hands the input's address through an empty asm
// statement that may read and change any memory: the compiler must store the input
// before it and load it afresh after it, in every round. What it gives is a reference to
// the input itself, so that nothing is copied.

namespace vantrel::bench {

template <typename Value> Value& FromMemory(Value& input) {
    Value* address = &input;
    asm volatile("" : "+r"(address) : : "memory");
    return *address;
}

} // namespace vantrel::bench
