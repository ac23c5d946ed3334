// QorBenchHeaders.cpp - the unit that compiles the benchmarks' precompiled headers.
