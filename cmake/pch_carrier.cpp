// Compiled only to build a precompiled header the test targets reuse.
